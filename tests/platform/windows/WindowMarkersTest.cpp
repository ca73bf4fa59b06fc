/*
 * Checks that titled top-level windows hold a named lock built from their upper-cased class and
 * their title. The lock follows the title when it changes and is released when the last window of
 * that name goes. Its file sits in the settings folder, and FindWindow answers from these locks,
 * including one held by another process. The tests make their windows through a Recorder for the
 * class "TourClass" and read the lock state through NamedLock::IsHeld or the folder's ".lock"
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/programs/NamedLock.h"
#include "platform/programs/Settings.h"
#include "platform/windows/Window.h"
#include "tests/support/WindowTestKit.h"

namespace {

// Whether some holder (this program's window system or another process) has the lock.
bool Held(const std::string& name) { return plat::NamedLock::IsHeld(name); }

// The lock files in the settings folder.
std::vector<std::string> LockFiles()
{
    std::vector<std::string> files;
    // With the error_code overload, a missing settings folder gives an empty list instead of
    // throwing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(plat::GetSettingsFolder(), ec))
        if (entry.path().extension() == ".lock")
            files.push_back(entry.path().filename().string());
    return files;
}

TEST(WindowMarkers, TitledTopLevelWindowsHoldAMarkerThatFollowsTheTitle)
{
    wintest::Recorder recorder("TourClass");
    const plat::WindowHandle main =
        wintest::MakeTopLevel("Quillmark Tour", {10, 10, 200, 100}, 0, 0, "TourClass");
    const plat::WindowHandle child = wintest::MakeChild(main, {0, 0, 20, 20}, "TourClass");
    plat::SetTitle(child, "Inside");
    const plat::WindowHandle untitled = wintest::MakeTopLevel("", {10, 10, 200, 100}, 0, 0, "TourClass");
    ASSERT_TRUE(main && child && untitled);

    // The class part of the name is upper-cased while the title keeps its case; FindWindow matches
    // the class without regard to case but the title only as a whole.
    EXPECT_TRUE(Held("window\\TOURCLASS\\Quillmark Tour"));
    EXPECT_FALSE(Held("window\\TOURCLASS\\Inside")); // child windows are not marked
    EXPECT_EQ(plat::FindWindow("tourclass", "Quillmark Tour").window, main);
    EXPECT_FALSE(plat::FindWindow("TourClass", "Inside"));
    EXPECT_FALSE(plat::FindWindow("TourClass", "Quillmark"));

    plat::SetTitle(main, "Renamed");
    EXPECT_FALSE(Held("window\\TOURCLASS\\Quillmark Tour"));
    EXPECT_TRUE(Held("window\\TOURCLASS\\Renamed"));
    // A second window of the same name shares the marker until both are gone.
    plat::SetTitle(untitled, "Renamed");
    // Once main is destroyed, the marker stays held because the other window titled "Renamed"
    // still lives.
    plat::DestroyWindow(main);
    EXPECT_TRUE(Held("window\\TOURCLASS\\Renamed"));
    EXPECT_EQ(plat::FindWindow("TourClass", "Renamed").window, untitled);
    plat::DestroyWindow(untitled);
    EXPECT_FALSE(Held("window\\TOURCLASS\\Renamed"));
}

TEST(WindowMarkers, AMarkersFileGoesWithItsWindow)
{
    wintest::Recorder recorder("TourClass");
    const plat::WindowHandle window =
        wintest::MakeTopLevel("Quillmark - River", {10, 10, 200, 100}, 0, 0, "TourClass");
    ASSERT_TRUE(window);
    // The expected file name writes each backslash as %5C and each space as %20.
    EXPECT_EQ(LockFiles(), std::vector<std::string>{"window%5CTOURCLASS%5CQuillmark%20-%20River.lock"});
    plat::SetTitle(window, "The Store");
    EXPECT_EQ(LockFiles(), std::vector<std::string>{"window%5CTOURCLASS%5CThe%20Store.lock"});
    // FindWindow only looks: after the rename no file for the old title may appear.
    EXPECT_FALSE(plat::FindWindow("TourClass", "Quillmark - River")) << "asking makes no file";
    plat::DestroyWindow(window);
    EXPECT_EQ(LockFiles(), std::vector<std::string>{});
}

TEST(WindowMarkers, FindWindowSeesAMarkerHeldByAnotherProcess)
{
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    // The child closes the pipe ends it does not use; if it kept its own copy of done's write end,
    // its read below would never see end of file.
    if (other == 0) {
        // The other program: holds the marker until the test closes its pipe.
        close(ready[0]);
        close(done[1]);
        std::unique_ptr<plat::NamedLock> lock = plat::NamedLock::Create("window\\TOURCLASS\\Vespar Tour");
        const char ok = lock && lock->Acquire() ? '1' : '0';
        [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
        char byte;
        // Blocks until the parent closes done[1]; the read then returns 0, and the child exits,
        // which lets the lock go.
        n = read(done[0], &byte, 1);
        _exit(0);
    }
    close(ready[1]);
    close(done[0]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    const plat::FoundWindow found = plat::FindWindow("TourClass", "Vespar Tour");
    // The lock is held but no window of this process has the title, so FindWindow reports another
    // program and no handle.
    EXPECT_TRUE(found.otherProgram);
    EXPECT_EQ(found.window, 0u);
    close(done[1]);
    ASSERT_EQ(waitpid(other, nullptr, 0), other);
    close(ready[0]);
    // After waitpid the child has exited, so its lock is gone and nothing is found.
    EXPECT_FALSE(plat::FindWindow("TourClass", "Vespar Tour"));
}

} // namespace
