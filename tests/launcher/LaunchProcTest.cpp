/*
 * Tests tour::CLaunchProc, which finds a program from a name or a path and starts it in the
 * program's own folder with at most one document argument. On failure it reports an errno code
 * through GetLastError. Spawns are recorded by plat::RecordSpawns; given a second argument, they
 * fail with that code. The file also tests ProgramFailureText's placeholder replacement and the
 * lookup of an installed product's folder in the machine settings.
 */
#include "launcher/LaunchProc.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/files/Files.h"
#include "platform/programs/Programs.h"
#include "platform/programs/Settings.h"
#include "platform/system/SystemInfo.h"
#include "tests/launcher/TourFolder.h"

namespace fs = std::filesystem;

namespace {

class LaunchProc : public TourFolder {
protected:
    void SetUp() override
    {
        TourFolder::SetUp();
        // Files written with true are the ones that start; notes and ReadMe.txt, written with
        // false, fail with EACCES below.
        Write("quillgame", "x", true);
        Write("tools.exe", "x", true);
        Write("bin/helper", "x", true);
        Write("ReadMe.txt", "x", false);
        Write("notes", "x", false);
    }
};

TEST_F(LaunchProc, StartsTheFoundProgramInItsOwnFolderWithOneDocument)
{
    struct Case {
        const char* program;
        std::optional<std::string> document;
        fs::path path;
        std::vector<std::string> args;
    };
    // A .EXE suffix is dropped when only the bare name exists, while tools.exe keeps its own, and
    // a drive path maps into the tour folder. A document that names a file in the folder becomes
    // its full path. Any other text goes through unchanged as one argument.
    const Case cases[] = {
        {"quillgame", std::nullopt, "quillgame", {}},
        {"quillgame.EXE", std::nullopt, "quillgame", {}},
        {"tools.exe", std::nullopt, "tools.exe", {}},
        {"C:\\bin\\helper", std::nullopt, "bin/helper", {}},
        {"quillgame", "ReadMe.txt", "quillgame", {(tour_ / "ReadMe.txt").string()}},
        {"quillgame", "my trip; rm -rf $(x) > y", "quillgame", {"my trip; rm -rf $(x) > y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        plat::ResetPrograms();
        plat::RecordSpawns(true);
        tour::CLaunchProc launcher(c.program, c.document);
        ASSERT_TRUE(launcher.Run()) << launcher.GetLastError();
        ASSERT_EQ(plat::GetRecordedSpawns().size(), 1u);
        const plat::SpawnRequest& request = plat::GetRecordedSpawns()[0];
        // In every case the folder is the program's parent.
        EXPECT_EQ(request.program, (tour_ / c.path).lexically_normal());
        EXPECT_EQ(request.args, c.args);
        EXPECT_EQ(request.folder, (tour_ / c.path).parent_path());
    }
}

TEST_F(LaunchProc, FailsWithTheReasonAndStartsNothing)
{
    struct Case {
        const char* program;
        int spawnError;
        int error;
    };
    // A missing file gives ENOENT and a file that cannot start gives EACCES, both before any
    // spawn. A spawn error is passed back, and the attempt is still recorded.
    const Case cases[] = {
        {"nothere", 0, ENOENT},
        {"notes", 0, EACCES},
        {"ReadMe.txt", 0, EACCES},
        {"quillgame", ENOMEM, ENOMEM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        plat::ResetPrograms();
        plat::RecordSpawns(true, c.spawnError);
        tour::CLaunchProc launcher(c.program, std::nullopt);
        EXPECT_FALSE(launcher.Run());
        EXPECT_EQ(launcher.GetLastError(), c.error);
        EXPECT_EQ(plat::GetRecordedSpawns().size(), c.spawnError ? 1u : 0u);
    }
}

// Stands in for the open-file dialog.
class ChoosingLaunchProc : public tour::CLaunchProc {
public:
    // An empty program name makes Run ask ChooseProgram for one.
    explicit ChoosingLaunchProc(std::optional<std::string> choice)
        : CLaunchProc("", std::nullopt), choice_(std::move(choice))
    {
    }
    // nullopt plays the cancelled dialog.
    std::optional<std::string> ChooseProgram() override { return choice_; }

private:
    std::optional<std::string> choice_;
};

TEST_F(LaunchProc, WithoutAProgramStartsTheOneTheUserChooses)
{
    ChoosingLaunchProc chosen("C:\\quillgame");
    EXPECT_TRUE(chosen.Run());
    EXPECT_EQ(plat::GetRecordedSpawns().at(0).program, tour_ / "quillgame");

    ChoosingLaunchProc document("C:\\ReadMe.txt");
    // A chosen document fails in the same way as a named one.
    EXPECT_FALSE(document.Run());
    EXPECT_EQ(document.GetLastError(), EACCES);

    ChoosingLaunchProc cancelled(std::nullopt);
    EXPECT_FALSE(cancelled.Run());
    // Only the first run spawned, since the recordings are not reset between the three runs.
    EXPECT_EQ(plat::GetRecordedSpawns().size(), 1u);
}

TEST_F(LaunchProc, ReplacesThePlaceholderInTheFailureText)
{
    struct Case {
        const char* failure;
        const char* placeholder;
        size_t commandSize;
        const char* text;
    };
    // Every occurrence of the placeholder is replaced, and the inserted command is not searched
    // again, so "gamegame" becomes two copies of quillgame. A command size of 4 leaves the text as
    // it is, and an empty placeholder replaces nothing.
    const Case cases[] = {
        {"PROGRAM could not start.", "PROGRAM", 9, "quillgame could not start."},
        {"PROGRAM, PROGRAM!", "PROGRAM", 9, "quillgame, quillgame!"},
        {"PROGRAM could not start.", "PROGRAM", 4, "PROGRAM could not start."},
        {"Could not start.", "", 9, "Could not start."},
        {"gamegame", "game", 9, "quillgamequillgame"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tour::ProgramFailureText(c.failure, c.placeholder, "quillgame", c.commandSize), c.text);
}

TEST_F(LaunchProc, FindsAnInstalledProductInTheMachineSettings)
{
    // With no settings key, neither the product nor a program path is found.
    EXPECT_FALSE(tour::IsProductInstalled("Quillmark", "3.0"));
    EXPECT_FALSE(tour::InstalledProgramPath("Quillmark", "qm3"));

    std::unique_ptr<plat::SettingsKey> key;
    ASSERT_EQ(plat::CreateSettingsKey(plat::SettingsPart::Machine, "SOFTWARE\\KVL\\Quillmark", "", key),
              plat::SettingsStatus::Ok);
    // An empty version asks only for the product key, while 3.0 needs its own subkey.
    EXPECT_TRUE(tour::IsProductInstalled("Quillmark", ""));
    EXPECT_FALSE(tour::IsProductInstalled("Quillmark", "3.0"));
    EXPECT_FALSE(tour::InstalledProgramPath("Quillmark", "qm3")); // no "Path" yet

    // The final zero is dropped when the path is read back, and the program name is joined
    // straight after the trailing backslash.
    const std::string path("C:\\bin\\", 8); // written with its final zero
    ASSERT_EQ(key->Write("Path", plat::SettingsType::String,
                         std::span(reinterpret_cast<const uint8_t*>(path.data()), path.size())),
              plat::SettingsStatus::Ok);
    std::unique_ptr<plat::SettingsKey> version;
    // The key path is given in lower case and is still found, so the lookup does not depend on
    // case.
    ASSERT_EQ(
        plat::CreateSettingsKey(plat::SettingsPart::Machine, "software\\kvl\\quillmark\\3.0", "", version),
        plat::SettingsStatus::Ok);
    EXPECT_TRUE(tour::IsProductInstalled("Quillmark", "3.0"));
    EXPECT_EQ(tour::InstalledProgramPath("Quillmark", "helper"), "C:\\bin\\helper");

    // The returned path then runs like any other drive path.
    tour::CLaunchProc launcher(*tour::InstalledProgramPath("Quillmark", "helper"), std::nullopt);
    EXPECT_TRUE(launcher.Run());
    EXPECT_EQ(plat::GetRecordedSpawns().at(0).program, tour_ / "bin" / "helper");
}

} // namespace
