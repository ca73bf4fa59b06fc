// Replacing a file's contents (the game's settings, printed pages and screenshots), as a person
// other than root does it (tests/support/AsPerson.h).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <sys/resource.h>

#include "platform/files/FileReplace.h"
#include "tests/support/AsPerson.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FolderContents.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"

namespace file_replace_test {

namespace fs = std::filesystem;

namespace {

// The folders a file is replaced in: "open", where the person may make files, holding files of
// the person's own beside the person's "shot.png.tmp", a "settings.tmp" that is a link to the
// person's file "kept", a link "link" to "real" and a link "dangling" to nothing; and
// "closed", where the person may make no file, holding a "shot.png" and a "shot.png.tmp" the
// person may write.
void MakeFolders(const fs::path& root)
{
    const fs::path open = root / "open";
    const std::map<std::string, unsigned> files = {
        {"open/shot.png", 0640},       {"open/shot.png.tmp", 0644}, {"open/settings", 0600},
        {"open/kept", 0644},           {"open/real", 0640},         {"closed/shot.png", 0666},
        {"closed/shot.png.tmp", 0666},
    };
    for (const auto& [name, mode] : files) {
        qmtest::WriteFile(root / name, name.ends_with(".tmp") || name.ends_with("kept") ? "mine" : "old");
        qmtest::SetMode(root / name, mode);
        if (!qmtest::GiveToPerson(root / name))
            ADD_FAILURE() << "cannot give the person " << name;
    }
    fs::create_symlink("kept", open / "settings.tmp");
    fs::create_symlink("real", open / "link");
    fs::create_symlink("made", open / "dangling");
    qmtest::SetMode(open, 0777);
    qmtest::SetMode(root / "closed", 0555);
    qmtest::SetMode(qmtest::TempDir(), 0755);
    qmtest::SetMode(root, 0755);
}

const std::map<std::string, std::string> kFoldersAsMade = {
    {"closed", "555 folder"},
    {"closed/shot.png", "666 old"},
    {"closed/shot.png.tmp", "666 mine"},
    {"open", "777 folder"},
    {"open/dangling", "link made"},
    {"open/kept", "644 mine"},
    {"open/link", "link real"},
    {"open/real", "640 old"},
    {"open/settings", "600 old"},
    {"open/settings.tmp", "link kept"},
    {"open/shot.png", "640 old"},
    {"open/shot.png.tmp", "644 mine"},
};

} // namespace

// A file is replaced through a new file of a name no file held, which takes the old one's
// permissions: a file of the person's beside it ("NAME.tmp", a file or a link) stays as it was
// (the old way wrote NAME.tmp, through a link too, and left every file 644), a link keeps being
// a link and its target is replaced, and a failure removes only what the replacement made.
TEST(FileReplace, OnlyTheFileNamedChangesAndALinkStaysALink)
{
    struct Case {
        const char* what;
        const char* file;                           // below the row's folder; its new bytes "new"
        bool durable;                               // synced to the disk
        rlim_t sizeLimit;                           // a disk with room for this many bytes a file; 0: room
        int error;                                  // the answer
        std::map<std::string, std::string> changed; // entries after, where they differ from before
    };
    const Case cases[] = {
        {"beside the person's NAME.tmp, its permissions kept",
         "open/shot.png",
         false,
         0,
         0,
         {{"open/shot.png", "640 new"}}},
        {"beside a NAME.tmp that is a link", "open/settings", true, 0, 0, {{"open/settings", "600 new"}}},
        {"a link, its target replaced", "open/link", true, 0, 0, {{"open/real", "640 new"}}},
        {"a link to nothing, its target made", "open/dangling", false, 0, 0, {{"open/made", "644 new"}}},
        {"a new file", "open/new", false, 0, 0, {{"open/new", "644 new"}}},
        {"a full disk keeps the old contents", "open/shot.png", true, 2, EFBIG, {}},
        {"a folder that takes no new file", "closed/shot.png", false, 0, EACCES, {}},
    };
    const std::vector<uint8_t> bytes{'n', 'e', 'w'};
    std::vector<std::function<std::string()>> works;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const fs::path root = qmtest::TempDir() / ("row" + std::to_string(i));
        MakeFolders(root);
        works.push_back([file = root / c.file, &bytes, c]() -> std::string {
            const auto full = c.sizeLimit ? std::make_unique<qmtest::FileSizeLimit>(c.sizeLimit) : nullptr;
            return std::strerror(plat::ReplaceFileContents(file, bytes, c.durable));
        });
    }
    const std::vector<std::string> answers = qmtest::AsPerson(works);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const fs::path root = qmtest::TempDir() / ("row" + std::to_string(i));
        EXPECT_EQ(answers[i], std::strerror(c.error));
        std::map<std::string, std::string> expected = kFoldersAsMade;
        for (const auto& [name, entry] : c.changed)
            expected[name] = entry;
        EXPECT_EQ(qmtest::FolderEntries(root), expected);
        qmtest::SetMode(root / "closed", 0755); // so that the test's folder can be removed
    }
}

} // namespace file_replace_test
