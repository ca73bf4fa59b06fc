/*
 * Tests CFileSpec, a Windows-style path resolved through the drive mapping. It joins relative text
 * to the current folder, finds names without regard to case (x.sav finds X.SAV, game finds Game),
 * and keeps the status of its last filesystem query in GetError. It also wraps file and folder
 * creation, rename, move, delete and the open and save dialogs. The fixture maps drives C and E
 * onto temporary folders. The dialog tests queue answers in the scripted dialogs and read the
 * requests from their log.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/framework/EngineProfile.h"
#include "engine/framework/FileSpecs.h"
#include "platform/files/Files.h"
#include "platform/windows/Dialogs.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

class FileSpec : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = qmtest::TempDir() / "c";
        // The folder names on disk are capitalised, so lookups such as "C:\\game\\data" exercise
        // matching that ignores case.
        fs::create_directories(root_ / "Game" / "Data");
        fs::create_directories(qmtest::TempDir() / "e");
        plat::SetDrives(
            {{'C', root_, plat::DriveKind::Fixed}, {'E', qmtest::TempDir() / "e", plat::DriveKind::Fixed}});
    }
    fs::path root_;
};

// A spec without a path prints as "(null)", so string comparisons also work for that case.
std::string Path(const CFileSpec& spec) { return spec.GetPath() ? spec.GetPath() : "(null)"; }

TEST_F(FileSpec, SetPathJoinsRelativeTextsToTheCurrentFolder)
{
    ASSERT_TRUE(plat::SetCurrentFolder("C:\\game"));
    struct Case {
        const char* text;
        const char* path;
    };
    // "data\\x.sav" is joined to C:\\game. The drive-relative "C:x", the rooted "\\data\\x.sav",
    // the absolute "E:\\y" and the bare "x" keep their text as given.
    const Case cases[] = {
        {"data\\x.sav", "C:\\game\\data\\x.sav"},
        {"C:x", "C:x"},
        {"\\data\\x.sav", "\\data\\x.sav"},
        {"E:\\y", "E:\\y"},
        {"x", "x"},
    };
    for (const Case& c : cases) {
        CFileSpec spec(c.text);
        EXPECT_EQ(Path(spec), c.path) << c.text;
    }
    ASSERT_TRUE(plat::SetCurrentFolder("C:\\"));
    EXPECT_EQ(Path(CFileSpec("game")), "C:\\game");
    // Empty text and null both leave the spec without a path.
    EXPECT_EQ(Path(CFileSpec("")), "(null)");
    EXPECT_EQ(Path(CFileSpec(nullptr)), "(null)");
}

TEST_F(FileSpec, StatusTellsWhetherThePathExists)
{
    qmtest::WriteFile(root_ / "Game" / "Data" / "X.SAV", "x");
    CFileSpec found("C:\\game\\data\\x.sav");
    EXPECT_EQ(found.GetError(), CFileSpec::kOk);
    CFileSpec missing("C:\\game\\data\\y.sav");
    EXPECT_EQ(missing.GetError(), CFileSpec::kMissing);
    CFileSpec folder("C:\\game");
    // Append keeps the case it is given ("DATA") and checks the new path again, which updates the
    // status.
    folder.Append("DATA");
    EXPECT_EQ(Path(folder), "C:\\game\\DATA");
    EXPECT_EQ(folder.GetError(), CFileSpec::kOk);
    folder.Append("nothing");
    // The appended name does not exist, so the status becomes kMissing.
    EXPECT_EQ(folder.GetError(), CFileSpec::kMissing);
}

TEST_F(FileSpec, AppendAddsOneBackslash)
{
    CFileSpec a("C:\\dir\\");
    a.Append("name");
    EXPECT_EQ(Path(a), "C:\\dir\\name");
    CFileSpec b("C:\\dir");
    b.Append("name");
    EXPECT_EQ(Path(b), "C:\\dir\\name");
    // Null appends nothing, not even the separator.
    b.Append(nullptr);
    EXPECT_EQ(Path(b), "C:\\dir\\name");
    CFileSpec none(nullptr);
    none.Append("name");
    // A spec without a path gets the separator anyway, so the result starts with a backslash.
    EXPECT_EQ(Path(none), "\\name");
}

TEST_F(FileSpec, FileNamesAndFolders)
{
    struct Case {
        const char* path;
        const char* fileName;
        const char* folder;
    };
    // The file name is the text after the last backslash, and empty after a trailing one. For
    // "\\name.ext" and "C:name", RemoveFileName leaves the text unchanged, and "C:name" counts as
    // a file name in full.
    const Case cases[] = {
        {"C:\\dir\\name.ext", "name.ext", "C:\\dir\\"},
        {"C:\\name.ext", "name.ext", "C:\\"},
        {"\\name.ext", "name.ext", "\\name.ext"},
        {"C:name", "C:name", "C:name"},
        {"C:\\dir\\", "", "C:\\dir\\"},
    };
    for (const Case& c : cases) {
        CFileSpec spec(c.path);
        EXPECT_STREQ(spec.GetFileName()->GetText(), c.fileName) << c.path;
        spec.RemoveFileName();
        EXPECT_EQ(Path(spec), c.folder) << c.path;
    }
    // A spec without a path still returns a name object, and that name is empty.
    EXPECT_TRUE(CFileSpec(nullptr).GetFileName()->IsEmpty());
}

TEST_F(FileSpec, KindTests)
{
    qmtest::WriteFile(root_ / "Game" / "f.txt", "x");
    qmtest::WriteFile(root_ / "Game" / "ro.txt", "x");
    // Dropping every write permission makes the file read-only.
    fs::permissions(root_ / "Game" / "ro.txt",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    CFileSpec file("C:\\GAME\\F.TXT"), folder("C:\\game\\data"), missing("C:\\game\\nope"),
        readOnly("C:\\game\\ro.txt");
    EXPECT_TRUE(file.Exists() && file.IsFile() && !file.IsFolder());
    EXPECT_TRUE(folder.Exists() && folder.IsFolder() && !folder.IsFile());
    EXPECT_FALSE(missing.Exists() || missing.IsFile() || missing.IsFolder());
    // A letter that is not mapped to any drive never exists.
    EXPECT_FALSE(CFileSpec("Q:\\x").Exists());
    EXPECT_FALSE(file.IsReadOnly());
    EXPECT_EQ(file.GetError(), CFileSpec::kOk);
    EXPECT_TRUE(readOnly.IsReadOnly());
    // A missing path counts as read-only and sets the status to kFailed, while the check on a
    // writable file leaves kOk.
    EXPECT_TRUE(missing.IsReadOnly());
    EXPECT_EQ(missing.GetError(), CFileSpec::kFailed);
}

TEST_F(FileSpec, PathTestUnderBothProfiles)
{
    qmtest::WriteFile(root_ / "Game" / "f.txt", "x");
    qmtest::WriteFile(root_ / "Game" / "locked.txt", "x");
    fs::permissions(root_ / "Game" / "locked.txt", fs::perms::none);
    // Root can open a file that has no permissions, so the launcher's result for locked.txt
    // depends on it.
    const bool root = geteuid() == 0; // root opens any file
    ASSERT_TRUE(plat::SetCurrentFolder("E:\\"));
    struct Case {
        const char* path;
        bool game, launcher;
        const char* launcherPath; // the stored path afterwards (the game never changes it)
    };
    // The game profile finds locked.txt and keeps a trailing backslash. The launcher finds
    // locked.txt only as root and stores the path without its trailing backslash.
    const Case cases[] = {
        {"C:\\game\\f.txt", true, true, "C:\\game\\f.txt"},
        {"C:\\game\\locked.txt", true, root, "C:\\game\\locked.txt"},
        {"C:\\game\\data", true, true, "C:\\game\\data"},
        {"C:\\game\\data\\", true, true, "C:\\game\\data"},
        {"C:\\game\\nope", false, false, "C:\\game\\nope"},
        {"C:\\game\\nope\\", false, false, "C:\\game\\nope"},
    };
    for (const bool launcher : {false, true}) {
        SetEngineProfile(launcher ? LauncherProfile() : EngineProfile{});
        for (const Case& c : cases) {
            CFileSpec spec(c.path);
            EXPECT_EQ(spec.Exists(), launcher ? c.launcher : c.game) << c.path << " launcher " << launcher;
            EXPECT_EQ(Path(spec), launcher ? c.launcherPath : c.path) << c.path;
            // Neither profile changes the current folder while it tests a path.
            EXPECT_EQ(plat::GetCurrentFolder(), "E:\\");
        }
        CFileSpec none(nullptr);
        EXPECT_FALSE(none.Exists());
    }
}

TEST_F(FileSpec, CreateMakesFilesAndFoldersButNeverReplaces)
{
    CFileSpec file("C:\\game\\new.txt");
    // Create(true) makes an empty file.
    file.Create(true);
    EXPECT_EQ(file.GetError(), CFileSpec::kOk);
    EXPECT_TRUE(fs::is_regular_file(root_ / "Game" / "new.txt"));
    EXPECT_EQ(fs::file_size(root_ / "Game" / "new.txt"), 0u);

    CFileSpec folder("C:\\game\\saves");
    // Create(false, ...) makes a folder.
    folder.Create(false, 0x54455854, 0x43574945);
    EXPECT_EQ(folder.GetError(), CFileSpec::kOk);
    EXPECT_TRUE(fs::is_directory(root_ / "Game" / "saves"));

    // An existing path keeps both its file and the status the file spec had.
    CFileSpec later("C:\\game\\later.txt");
    later.IsReadOnly(); // not found: status 1
    qmtest::WriteFile(root_ / "Game" / "later.txt", "keep");
    later.Create(true);
    // The file already exists, so it is not replaced (it keeps its 4 bytes), and the spec keeps
    // the kFailed status it got from IsReadOnly.
    EXPECT_EQ(later.GetError(), CFileSpec::kFailed);
    EXPECT_EQ(fs::file_size(root_ / "Game" / "later.txt"), 4u);
    CFileSpec existing("C:\\game\\later.txt");
    existing.Create(true);
    // A fresh spec on the same existing file reports kOk, because its status came from finding the
    // file.
    EXPECT_EQ(existing.GetError(), CFileSpec::kOk);

    CFileSpec deep("C:\\game\\no\\such\\file");
    deep.Create(true);
    // Create does not make missing parent folders, and it fails on a drive that is not mapped.
    EXPECT_EQ(deep.GetError(), CFileSpec::kFailed);
    CFileSpec unknown("Q:\\file");
    unknown.Create(true);
    EXPECT_EQ(unknown.GetError(), CFileSpec::kFailed);
}

TEST_F(FileSpec, DeleteRenameAndMove)
{
    qmtest::WriteFile(root_ / "Game" / "a.txt", "a");
    qmtest::WriteFile(root_ / "Game" / "b.txt", "b");
    CFileSpec a("C:\\game\\a.txt");
    // A rename onto an existing file fails and keeps both the path and the file.
    EXPECT_EQ(a.Rename("C:\\game\\b.txt"), CFileSpec::kFailed); // never replaces a file
    EXPECT_EQ(a.GetError(), CFileSpec::kFailed);
    EXPECT_EQ(Path(a), "C:\\game\\a.txt");
    EXPECT_EQ(a.Rename(nullptr), CFileSpec::kFailed);

    // A successful rename also updates the spec's stored path.
    EXPECT_EQ(a.Rename("C:\\game\\c.txt"), CFileSpec::kOk);
    EXPECT_EQ(Path(a), "C:\\game\\c.txt");
    EXPECT_TRUE(fs::exists(root_ / "Game" / "c.txt"));
    EXPECT_FALSE(fs::exists(root_ / "Game" / "a.txt"));

    // MoveInto keeps the file name and replaces the folder, and the stored path follows.
    EXPECT_EQ(a.MoveInto(CFileSpec("C:\\game\\data")), CFileSpec::kOk);
    EXPECT_EQ(Path(a), "C:\\game\\data\\c.txt");
    EXPECT_TRUE(fs::exists(root_ / "Game" / "Data" / "c.txt"));
    // Into a folder given with its backslash, and onto another drive.
    EXPECT_EQ(a.MoveInto(CFileSpec("E:\\")), CFileSpec::kOk);
    EXPECT_EQ(Path(a), "E:\\c.txt");
    EXPECT_TRUE(fs::exists(qmtest::TempDir() / "e" / "c.txt"));
    // A target without a path makes the move fail.
    EXPECT_EQ(a.MoveInto(CFileSpec(nullptr)), CFileSpec::kFailed);

    CFileSpec b("C:\\game\\b.txt");
    // Delete returns 0 on success and an errno value otherwise, here ENOENT for a file that is
    // already gone.
    EXPECT_EQ(b.Delete(), 0);
    EXPECT_FALSE(fs::exists(root_ / "Game" / "b.txt"));
    EXPECT_EQ(b.Delete(), ENOENT);
    EXPECT_NE(CFileSpec("C:\\game\\data").Delete(), 0); // folders are not deleted
}

TEST(FileSpecDefault, NamesTheProgramFolder)
{
    // A default spec names the program folder with its own status, and a copy keeps both the path
    // and the status.
    CFileSpec spec;
    EXPECT_EQ(spec.GetError(), CFileSpec::kProgramFolder);
    EXPECT_STREQ(spec.GetPath(), "C:\\");
    CFileSpec copy(spec);
    EXPECT_STREQ(copy.GetPath(), "C:\\");
    EXPECT_EQ(copy.GetError(), CFileSpec::kProgramFolder);
}

// The save dialog takes its default extension, "sav", from the first pattern.
const CFileFilter kFilters[] = {{"Saved games", "*.sav"}, {"All files", "*.*"}};

TEST_F(FileSpec, OpenDialogStartsFromThePathAndTakesTheChoice)
{
    plat::ScriptedDialogs& dialogs = plat::GetScriptedDialogs();
    dialogs.QueueFile("C:\\game\\other.sav");
    CFileSpec spec("C:\\game\\first.sav");
    // The owner value 42 is passed through unchanged to the dialog request.
    EXPECT_EQ(spec.OpenDialog(kFilters, 2, "Open", 42), CFileSpec::kOk);
    // The chosen file replaces the spec's path.
    EXPECT_EQ(Path(spec), "C:\\game\\other.sav");
    ASSERT_EQ(dialogs.FileLog().size(), 1u);
    const plat::FileDialogRequest& asked = dialogs.FileLog()[0];
    EXPECT_EQ(asked.kind, plat::FileDialogKind::Open);
    EXPECT_EQ(asked.title, "Open");
    EXPECT_EQ(asked.owner, 42u);
    // The folder is the spec's folder without its trailing backslash, and the name field is its
    // file name.
    EXPECT_EQ(asked.initialFolder, "C:\\game");
    EXPECT_EQ(asked.fileName, "first.sav");
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[1].description, "All files");
    EXPECT_EQ(asked.filters[1].pattern, "*.*");
    // An open dialog gets no default extension; it requires an existing file and asks no overwrite
    // question.
    EXPECT_EQ(asked.defaultExtension, "");
    EXPECT_TRUE(asked.fileMustExist);
    EXPECT_FALSE(asked.confirmOverwrite);
}

TEST_F(FileSpec, SaveDialogAddsTheDefaultExtensionAndCancelKeepsThePath)
{
    plat::ScriptedDialogs& dialogs = plat::GetScriptedDialogs();
    dialogs.QueueFileCancel();
    dialogs.QueueFile("trip");
    CFileSpec spec("C:\\game\\first.sav");
    EXPECT_EQ(spec.SaveDialog(kFilters, 2, "Save", 0), CFileSpec::kCancelled);
    // A cancelled save dialog leaves the path unchanged.
    EXPECT_EQ(Path(spec), "C:\\game\\first.sav");
    EXPECT_EQ(spec.SaveDialog(kFilters, 2, "Save", 0), CFileSpec::kOk);
    // The bare answer "trip" ends up in the old folder with the default extension added.
    EXPECT_EQ(Path(spec), "C:\\game\\trip.sav");
    const plat::FileDialogRequest& asked = dialogs.FileLog()[0];
    EXPECT_EQ(asked.kind, plat::FileDialogKind::Save);
    EXPECT_EQ(asked.defaultExtension, "sav");
    EXPECT_TRUE(asked.folderMustExist && asked.confirmOverwrite && !asked.fileMustExist);
    // With nothing queued the dialog is cancelled.
    EXPECT_EQ(spec.SaveDialog(nullptr, 0, nullptr, 0), CFileSpec::kCancelled);
    EXPECT_TRUE(dialogs.FileLog()[2].filters.empty());
}

TEST_F(FileSpec, DialogNameFieldRules)
{
    struct Case {
        const char* path; // null: a spec without a path
        const char* folder;
        const char* name;
    };
    // "C:\\name.sav" gives the folder "C:" without its backslash. A rooted or drive-relative path
    // gives no folder and puts the whole text in the name field. A spec without a path leaves both
    // fields empty.
    const Case cases[] = {
        {"C:\\dir\\name.sav", "C:\\dir", "name.sav"},
        {"C:\\name.sav", "C:", "name.sav"},
        {"\\name.sav", "", "\\name.sav"},
        {"C:name.sav", "", "C:name.sav"},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        CFileSpec spec(c.path);
        spec.OpenDialog(nullptr, 0, "t", 0);
        const plat::FileDialogRequest& asked = plat::GetScriptedDialogs().FileLog().back();
        EXPECT_EQ(asked.initialFolder, c.folder) << (c.path ? c.path : "null");
        EXPECT_EQ(asked.fileName, c.name) << (c.path ? c.path : "null");
    }
    const std::string longName(300, 'n');
    CFileSpec spec(("C:\\dir\\" + longName).c_str());
    spec.OpenDialog(nullptr, 0, "t", 0);
    // A 300-character name is cut to 255 characters in the name field.
    EXPECT_EQ(plat::GetScriptedDialogs().FileLog().back().fileName.size(), 255u);
}

} // namespace
