/*
 * Checks how drive-letter engine paths map to host paths and back. SetUp registers the drives, and
 * after that every path component is matched without regard to case, relative and rooted paths
 * start from the current folder, and ToEnginePath turns a host path back into an engine path.
 * Wildcard matching, filtered folder listings in their full and names-only forms, file times and
 * the test library writer's file names are each checked against fixed examples. Each TEST_F gets
 * its C drive in a fresh folder under TempDir().
 */
#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// Fixture whose C drive is TempDir()/c, so every "C:\..." path in these tests resolves inside the
// test's temporary folder.
class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = qmtest::TempDir() / "c";
        fs::create_directories(root_);
        // Each drive is a letter, a host folder and a kind; the folder behind E is never created,
        // and no test here uses E.
        plat::SetDrives(
            {{'C', root_, plat::DriveKind::Fixed}, {'E', qmtest::TempDir() / "e", plat::DriveKind::CdRom}});
    }
    fs::path root_;
};

TEST_F(Files, ResolvesEveryComponentWithoutRegardToCase)
{
    qmtest::WriteFile(root_ / "Data" / "Game.QMD", "x");
    // Either separator and any letter case reach the same file, and the spelling on disk is what
    // comes back.
    EXPECT_EQ(*plat::ToHostPath("C:\\DATA\\game.qmd"), root_ / "Data" / "Game.QMD");
    EXPECT_EQ(*plat::ToHostPath("c:/data/GAME.QMD"), root_ / "Data" / "Game.QMD");
    // A missing tail keeps its spelling so the file can be created.
    EXPECT_EQ(*plat::ToHostPath("C:\\data\\New\\Save.qm3"), root_ / "Data" / "New" / "Save.qm3");
    // Q is not a registered drive, so there is no host path at all, not an empty one.
    EXPECT_FALSE(plat::ToHostPath("Q:\\x").has_value());
}

TEST_F(Files, RelativeAndRootedPathsStartFromTheCurrentFolder)
{
    qmtest::WriteFile(root_ / "Data" / "Sub" / "f.txt", "x");
    // This succeeds only because "data" matches the existing "Data" folder; the current folder is
    // then reported in the spelling it was set with.
    ASSERT_TRUE(plat::SetCurrentFolder("C:\\data"));
    EXPECT_EQ(plat::GetCurrentFolder(), "C:\\data");
    EXPECT_EQ(*plat::ToHostPath("sub\\F.TXT"), root_ / "Data" / "Sub" / "f.txt");
    // "." and ".." are folded before the lookup: C:\data\..\data\.\sub is C:\data\sub.
    EXPECT_EQ(*plat::ToHostPath("..\\data\\.\\sub"), root_ / "Data" / "Sub");
    // A leading backslash starts at the root of the current folder's drive, not at the current
    // folder.
    EXPECT_EQ(*plat::ToHostPath("\\data"), root_ / "Data");
    EXPECT_FALSE(plat::SetCurrentFolder("C:\\nowhere"));
    // A failed change leaves the earlier current folder in place.
    EXPECT_EQ(plat::GetCurrentFolder(), "C:\\data");
    // ToEnginePath gives the spelling found on disk ("Data\Sub"), not the lowercase spelling that
    // was set as current; a drive root alone keeps its trailing backslash.
    EXPECT_EQ(*plat::ToEnginePath(root_ / "Data" / "Sub"), "C:\\Data\\Sub");
    EXPECT_EQ(*plat::ToEnginePath(root_), "C:\\");
}

TEST(Wildcards, MatchTheWindowsWay)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // "*.*" also matches a name with no dot and "file.*" matches "file" with no extension. Case is
    // ignored, "?" takes exactly one character, and "*.STR" rejects "strx" because the whole tail
    // must match.
    const Case cases[] = {
        {"*.*", "README", true},
        {"*.*", "file.txt", true},
        {"*", "anything.at.all", true},
        {"*.STR", "000008.str", true},
        {"*.STR", "000008.strx", false},
        {"000123*.CBM", "000123 house.cbm", true},
        {"000123*.CBM", "000124.CBM", false},
        {"file.*", "file", true},
        {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},
        {"*.qmd", "game.lng", false},
        {"a*b*c", "aXbYbZc", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST_F(Files, ListingsAreFilteredAndInOneOrder)
{
    for (const char* name : {"b.STR", "A.str", "c.txt", "a.STR"})
        qmtest::WriteFile(root_ / "lib" / name, "12345");
    fs::create_directories(root_ / "lib" / "Sub.str");
    // The pattern filters by name without regard to case, and a folder whose name matches is
    // listed as well; c.txt is left out.
    const auto entries = plat::ListFolder("C:\\LIB", "*.str");
    ASSERT_TRUE(entries.has_value());
    std::vector<std::string> names;
    for (const auto& e : *entries)
        names.push_back(e.name + (e.isFolder ? "/" : ""));
    // The names sort without regard to case, and A.str comes ahead of a.STR where the two tie; the
    // folder sorts among the files by its name.
    EXPECT_EQ(names, (std::vector<std::string>{"A.str", "a.STR", "b.STR", "Sub.str/"}));
    // A file's size is its byte count: 5 for "12345".
    EXPECT_EQ((*entries)[0].size, 5u);
    // A missing folder gives no value, which is not the same as an empty listing.
    EXPECT_FALSE(plat::ListFolder("C:\\missing").has_value());
}

// The names-only listing gives the names and folder flags of the full one; a link counts as what
// it leads to, as the full listing's look at each entry sees it.
TEST_F(Files, TheNamesOnlyListingAgreesWithTheFullOne)
{
    for (const char* name : {"b.STR", "A.str", "c.txt"})
        qmtest::WriteFile(root_ / "lib" / name, "12345");
    fs::create_directories(root_ / "lib" / "Sub.str");
    fs::create_directory_symlink(root_ / "lib" / "Sub.str", root_ / "lib" / "Linked.str");
    fs::create_symlink(root_ / "lib" / "A.str", root_ / "lib" / "File.str");
    // Three kinds of link: one to a folder, one to a file, and one whose target does not exist.
    fs::create_symlink(root_ / "lib" / "gone", root_ / "lib" / "Broken.str");
    const auto listed = [](const std::optional<std::vector<plat::FolderEntry>>& entries) {
        std::vector<std::string> names;
        for (const auto& e : *entries)
            names.push_back(e.name + (e.isFolder ? "/" : ""));
        return names;
    };
    const auto full = plat::ListFolder("C:\\LIB", "*.str");
    const auto names = plat::ListFolderNames("C:\\LIB", "*.str");
    ASSERT_TRUE(full.has_value());
    ASSERT_TRUE(names.has_value());
    // The link to a folder counts as a folder and the link to a file counts as a file; the broken
    // link also counts as a file.
    EXPECT_EQ(listed(names), (std::vector<std::string>{"A.str", "b.STR", "Broken.str", "File.str",
                                                       "Linked.str/", "Sub.str/"}));
    EXPECT_EQ(listed(names), listed(full));
    // The names-only listing leaves size at 0, while the full listing reads the 5 bytes.
    EXPECT_EQ((*names)[0].size, 0u);
    EXPECT_EQ((*full)[0].size, 5u);
    EXPECT_FALSE(plat::ListFolderNames("C:\\missing").has_value());
}

TEST_F(Files, FileTimesAreReadAndSet)
{
    qmtest::WriteFile(root_ / "t.bin", "x");
    // The time is set through one spelling of the path and read back through another, so both
    // calls resolve case the same way as ToHostPath.
    ASSERT_TRUE(plat::SetFileTime("C:\\T.BIN", 946684800));
    EXPECT_EQ(*plat::GetFileTime("c:\\t.bin"), 946684800);
    EXPECT_FALSE(plat::GetFileTime("C:\\none").has_value());
}

// FileName pads the number to six digits and cuts the type to three letters ("FONT" becomes
// "FON"). Add puts the file in a folder named after its type and adds its label after a space.
TEST(FolderLibraryWriter, NamesFilesBySixDigitsAndThreeLetterType)
{
    qmtest::FolderLibraryWriter lib(qmtest::TempDir() / "game.qmd");
    EXPECT_EQ(qmtest::FolderLibraryWriter::FileName("STR", 8), "000008.STR");
    EXPECT_EQ(qmtest::FolderLibraryWriter::FileName("FONT", 12), "000012.FON");
    EXPECT_EQ(lib.Add("CBM", 123, "xy", "house").filename(), "000123 house.CBM");
    EXPECT_TRUE(fs::exists(lib.Folder() / "CBM" / "000123 house.CBM"));
}

} // namespace
