// Named locks: an flock on a file in the settings folder. A kept lock's file stays; a
// kWhileHeld lock's file is there only while somebody holds it. "Another program" is a raw
// descriptor on the lock file here, as a second process would have one.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/programs/NamedLock.h"
#include "platform/programs/Settings.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using plat::NamedLock;

constexpr const char* kName = "window\\TOURCLASS\\Vespar Tour";

TEST(NamedLock, IsAnFlockOnAFileNamedAfterTheLock)
{
    EXPECT_EQ(plat::NamedLock::FileFor("Software/KVL/Quillmark III/PerUser"),
              plat::GetSettingsFolder() / "Software%2FKVL%2FQuillmark%20III%2FPerUser.lock");
    EXPECT_NE(plat::NamedLock::FileFor("a b"), plat::NamedLock::FileFor("a_b"));

    auto lock = plat::NamedLock::Create("Software/KVL/Game");
    ASSERT_TRUE(lock);
    const auto file = plat::NamedLock::FileFor("Software/KVL/Game");
    ASSERT_TRUE(std::filesystem::exists(file));
    const int other = ::open(file.c_str(), O_RDWR); // another program's view of the lock
    ASSERT_GE(other, 0);
    ASSERT_TRUE(lock->Acquire());
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    lock->Release();
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);

    qmtest::WriteFile(qmtest::TempDir() / "blocker", "x");
    plat::SetSettingsFolder(qmtest::TempDir() / "blocker" / "sub");
    EXPECT_FALSE(plat::NamedLock::Create("x"));
}

TEST(NamedLock, AKeptLocksFileStaysWhenItIsLetGo)
{
    {
        auto lock = NamedLock::Create("Software/KVL/Game");
        ASSERT_TRUE(lock && lock->Acquire());
        lock->Release();
    }
    EXPECT_TRUE(fs::exists(NamedLock::FileFor("Software/KVL/Game")));
}

TEST(NamedLock, ALockHeldWhileItsFileIsThereOnlyWhileSomebodyHoldsIt)
{
    const fs::path file = NamedLock::FileFor(kName);
    auto first = NamedLock::Create(kName, NamedLock::File::kWhileHeld);
    auto second = NamedLock::Create(kName, NamedLock::File::kWhileHeld);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(fs::exists(file)) << "made before it is held";
    EXPECT_FALSE(NamedLock::IsHeld(kName));
    EXPECT_FALSE(fs::exists(file)) << "made by asking";

    ASSERT_TRUE(first->TryAcquire());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(NamedLock::IsHeld(kName));
    EXPECT_FALSE(second->TryAcquire());
    first->Release();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(NamedLock::IsHeld(kName));

    ASSERT_TRUE(second->Acquire());
    first->Release(); // not held: nothing, and another holder's file stays
    EXPECT_TRUE(NamedLock::IsHeld(kName));
    second.reset();
    EXPECT_FALSE(fs::exists(file)) << "let go as it is destroyed";
}

TEST(NamedLock, AnOpenerThatLocksAFileItsHolderRemovedHoldsNothing)
{
    // Another program opened the file while the holder had it, and locks it once the holder
    // has let go: the name no longer links to what it locked, so the lock is free for a new
    // holder, whose file is a new one.
    const fs::path file = NamedLock::FileFor(kName);
    auto holder = NamedLock::Create(kName, NamedLock::File::kWhileHeld);
    ASSERT_TRUE(holder && holder->TryAcquire());
    const int other = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    holder->Release();
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    struct stat named = {};
    EXPECT_NE(::stat(file.c_str(), &named), 0) << "removed before it was unlocked";

    auto next = NamedLock::Create(kName, NamedLock::File::kWhileHeld);
    ASSERT_TRUE(next && next->TryAcquire()) << "the old file's lock holds nothing";
    struct stat opened = {};
    ASSERT_EQ(::fstat(other, &opened), 0);
    ASSERT_EQ(::stat(file.c_str(), &named), 0);
    EXPECT_NE(opened.st_ino, named.st_ino);
    EXPECT_TRUE(NamedLock::IsHeld(kName));
    ::close(other);
}

// Whether someone waits for an flock on the file of inode `inode` (a "->" line of /proc/locks).
bool SomeoneWaitsOn(ino_t inode)
{
    std::ifstream locks("/proc/locks");
    const std::string file = ":" + std::to_string(inode) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("->") != std::string::npos && line.find(file) != std::string::npos)
            return true;
    return false;
}

TEST(NamedLock, AWaiterWhoseFileIsRemovedUnderItTakesTheLockOnANewOne)
{
    if (!std::ifstream("/proc/locks"))
        GTEST_SKIP() << "no /proc/locks to see the waiter by";
    // Another program holds the marker by its file.
    const fs::path file = NamedLock::FileFor(kName);
    qmtest::WriteFile(file, "");
    const int other = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    struct stat old = {};
    ASSERT_EQ(::fstat(other, &old), 0);

    // A holder here waits for it, on that file.
    auto waiter = NamedLock::Create(kName, NamedLock::File::kWhileHeld);
    ASSERT_TRUE(waiter);
    bool acquired = false;
    std::thread waiting([&] { acquired = waiter->Acquire(); });
    for (int i = 0; i < 10000 && !SomeoneWaitsOn(old.st_ino); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool waited = SomeoneWaitsOn(old.st_ino);

    // The other program lets go as a holder does: the file is removed, then unlocked.
    ::unlink(file.c_str());
    ::close(other);
    waiting.join();
    ASSERT_TRUE(waited) << "the waiter never waited on the file";
    ASSERT_TRUE(acquired);
    // It went round again: the lock it holds is the one the name links to, made anew.
    EXPECT_TRUE(fs::exists(file)) << "held on the removed file";
    EXPECT_TRUE(NamedLock::IsHeld(kName));
    waiter.reset();
    EXPECT_FALSE(fs::exists(file));
}

TEST(NamedLock, ManyWaitersForALockHeldWhileItsFileEachGetItEveryTime)
{
    // Each holder lets go by removing the file it holds, so a waiter woken on that file finds it
    // gone and goes round again, as often as others take the lock before it. Held a moment, the
    // lock gathers the others waiting on its file: a wait that gave up after a number of rounds
    // answered false 2 to 17 times in these 2400 calls, in each of ten runs.
    constexpr int kWaiters = 16;
    constexpr int kCalls = 150;
    std::atomic<int> ready{0};
    std::atomic<int> made{0};
    std::atomic<int> holders{0};
    std::atomic<int> falseReturns{0};
    std::atomic<int> twoHolders{0};
    std::vector<std::thread> waiters;
    for (int w = 0; w < kWaiters; ++w)
        waiters.emplace_back([&] {
            auto lock = NamedLock::Create(kName, NamedLock::File::kWhileHeld);
            made += lock != nullptr;
            ++ready;
            while (ready < kWaiters)
                std::this_thread::yield();
            for (int i = 0; lock && i < kCalls; ++i) {
                if (!lock->Acquire()) {
                    ++falseReturns;
                    continue;
                }
                twoHolders += ++holders > 1;
                std::this_thread::sleep_for(std::chrono::microseconds(20));
                --holders;
                lock->Release();
            }
        });
    for (std::thread& t : waiters)
        t.join();
    ASSERT_EQ(made, kWaiters);
    EXPECT_EQ(falseReturns, 0) << "of " << kWaiters * kCalls << " calls";
    EXPECT_EQ(twoHolders, 0);
    EXPECT_FALSE(fs::exists(NamedLock::FileFor(kName)));
}

TEST(NamedLock, AFileNobodyHoldsIsTakenOverOrRemoved)
{
    // A holder that died left its file (its lock went with its descriptors).
    const fs::path file = NamedLock::FileFor(kName);
    qmtest::WriteFile(file, "");
    EXPECT_FALSE(NamedLock::IsHeld(kName));
    EXPECT_FALSE(fs::exists(file)) << "asking removes what nobody holds";

    qmtest::WriteFile(file, "");
    auto lock = NamedLock::Create(kName, NamedLock::File::kWhileHeld);
    ASSERT_TRUE(lock && lock->TryAcquire());
    lock->Release();
    EXPECT_FALSE(fs::exists(file));

    // Held by another program through the file it made: told, and left alone.
    qmtest::WriteFile(file, "");
    const int other = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(NamedLock::IsHeld(kName));
    EXPECT_FALSE(lock->TryAcquire());
    EXPECT_TRUE(fs::exists(file));
    ::close(other);
}

TEST(NamedLock, ALockHeldWhileItsFileFailsWhereTheFolderCannotBeMade)
{
    qmtest::WriteFile(qmtest::TempDir() / "blocker", "x");
    plat::SetSettingsFolder(qmtest::TempDir() / "blocker" / "sub");
    EXPECT_FALSE(NamedLock::Create(kName, NamedLock::File::kWhileHeld));
    EXPECT_FALSE(NamedLock::IsHeld(kName));
}

} // namespace
