/*
 * Makes per-test copies of the built game in the test's temp folder. GameWith links or copies the
 * named files from the program's build folder. GameWithDataChanged builds on it, then unpacks the
 * data library into a folder of the same name and rewrites or removes resources there. PackData
 * turns that folder back into a packed file, so it must come after GameWithDataChanged.
 * GameWithDataWithout only turns names into null-text changes.
 */
#include "tests/game/program/GameCopy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "tests/support/TestEnv.h"
#include "tools/QmLib.h"

namespace fs = std::filesystem;

namespace qm3test {

namespace {

// A hard link where the file system allows one, else a copy.
void LinkOrCopy(const fs::path& from, const fs::path& to)
{
    // The error_code overload keeps a failed link from throwing, so the copy below can run
    // instead.
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec)
        fs::copy(from, to, fs::copy_options::recursive);
}

} // namespace

fs::path GameWith(const std::string& name, std::initializer_list<const char*> files)
{
    const fs::path built = fs::path(QM3_PROGRAM).parent_path();
    const fs::path folder = qmtest::TempDir() / name;
    fs::create_directories(folder);
    for (const char* file : files)
        LinkOrCopy(built / file, folder / file);
    // Answers the program's path even when "qm3" is not among the files.
    return folder / "qm3";
}

fs::path GameWithDataChanged(const std::string& name, const std::vector<DataChange>& changes)
{
    const fs::path game = GameWith(name, {"qm3", "QM3Lang.lng", "QM3DISC1.MRK", "QM3DISC2.MRK", "QM3DISC"});
    const fs::path built = fs::path(QM3_PROGRAM).parent_path();
    // The unpacked folder takes the packed library's file name, so the program finds it in the
    // same place.
    const fs::path data = game.parent_path() / "QM3Data.qmd";
    std::ostringstream out, err;
    EXPECT_EQ(RunQmLib({"unpack", (built / "QM3Data.qmd").string(), data.string()}, out, err), 0)
        << err.str();
    for (const DataChange& change : changes) {
        // A missing resource fails the test but the loop goes on, and writing text then creates
        // the file.
        EXPECT_TRUE(fs::exists(data / change.resource)) << change.resource;
        if (change.text)
            std::ofstream(data / change.resource, std::ios::binary | std::ios::trunc) << change.text;
        else
            fs::remove(data / change.resource);
    }
    return game;
}

void PackData(const fs::path& game)
{
    const fs::path data = game.parent_path() / "QM3Data.qmd";
    const fs::path packed = game.parent_path() / "QM3Data.packed";
    std::ostringstream out, err;
    EXPECT_EQ(RunQmLib({"pack", data.string(), packed.string(), "--stamp", "0"}, out, err), 0) << err.str();
    // The folder must be gone before the packed file can take its name.
    fs::remove_all(data);
    fs::rename(packed, data);
}

fs::path GameWithDataWithout(const std::string& name, std::initializer_list<const char*> resources)
{
    std::vector<DataChange> removals;
    for (const char* resource : resources)
        removals.push_back({resource, nullptr});
    return GameWithDataChanged(name, removals);
}

} // namespace qm3test
