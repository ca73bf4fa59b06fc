#include "tests/game/program/GameCopy.h"

#include <gtest/gtest.h>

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
    return folder / "qm3";
}

fs::path GameWithDataWithout(const std::string& name, std::initializer_list<const char*> resources)
{
    const fs::path game = GameWith(name, {"qm3", "QM3Lang.lng", "QM3DISC1.MRK", "QM3DISC2.MRK", "QM3DISC"});
    const fs::path built = fs::path(QM3_PROGRAM).parent_path();
    const fs::path data = game.parent_path() / "QM3Data.qmd";
    std::ostringstream out, err;
    EXPECT_EQ(RunQmLib({"unpack", (built / "QM3Data.qmd").string(), data.string()}, out, err), 0)
        << err.str();
    for (const char* resource : resources)
        EXPECT_TRUE(fs::remove(data / resource)) << resource;
    return game;
}

} // namespace qm3test
