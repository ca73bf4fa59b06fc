// The tests' golden pictures: what a failed comparison says and keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

#include "tests/support/GoldenPicture.h"
#include "tests/support/TestEnv.h"
#include "tools/PngImage.h"

namespace fs = std::filesystem;

namespace golden_picture_test {
namespace {

// A 4 x 3 picture of indices 0-11 over a grey ramp.
IndexedImage Picture()
{
    IndexedImage picture{4, 3, {}, {}};
    for (uint8_t i = 0; i < 12; ++i) {
        picture.pixels.push_back(i);
        picture.palette.push_back(PngColor{static_cast<uint8_t>(i * 20), static_cast<uint8_t>(i * 20),
                                           static_cast<uint8_t>(i * 20)});
    }
    return picture;
}

// These tests compare with goldens of their own: a run that remakes goldens must not write them.
class GoldenPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* update = std::getenv("QM_UPDATE_GOLDEN"))
            saved = update;
        unsetenv("QM_UPDATE_GOLDEN");
        WriteIndexedPng(golden, 4, 3, Picture().pixels, Picture().palette);
        fs::remove(kept);
    }
    void TearDown() override
    {
        if (saved)
            setenv("QM_UPDATE_GOLDEN", saved->c_str(), 1);
        std::error_code ec;
        fs::remove(kept, ec);
        // The folder of kept pictures too, unless another run keeps one there.
        fs::remove(kept.parent_path(), ec);
    }

    std::optional<std::string> saved;
    // Named after the process, as the picture kept is shared by every test run on the machine.
    const std::string name = "golden-picture-test-" + std::to_string(getpid()) + ".png";
    const fs::path golden = qmtest::TempDir() / name;
    const fs::path kept = fs::temp_directory_path() / "qm-made" / name;
};

TEST_F(GoldenPicture, AFailureSaysHowManyPixelsDifferAndWhereAndKeepsThePictureMade)
{
    EXPECT_TRUE(qmtest::MatchesGoldenPicture(Picture(), golden));
    EXPECT_FALSE(fs::exists(kept));

    IndexedImage made = Picture();
    made.pixels[1] = 11; // (1,0)
    made.pixels[10] = 0; // (2,2)
    const ::testing::AssertionResult result = qmtest::MatchesGoldenPicture(made, golden);
    EXPECT_FALSE(result);
    EXPECT_EQ(std::string(result.message()),
              name +
                  ": 2 of 12 pixels differ, in the box from (1,0) to (2,2), the first at "
                  "(1,0), index 11 where the golden has 1; the picture made is kept as " +
                  kept.string());
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(ReadIndexedPng(kept).pixels, made.pixels);
}

TEST_F(GoldenPicture, ColoursAndSizesAreComparedUnlessColoursAreIgnored)
{
    IndexedImage recoloured = Picture();
    recoloured.palette[5] = PngColor{1, 2, 3};
    EXPECT_EQ(std::string(qmtest::MatchesGoldenPicture(recoloured, golden).message()),
              name +
                  ": the palettes differ (12 and 12 colours), first at entry 5; the picture "
                  "made is kept as " +
                  kept.string());
    EXPECT_TRUE(qmtest::MatchesGoldenPicture(recoloured, golden, qmtest::GoldenColours::Ignored));

    IndexedImage narrow = Picture();
    narrow.width = 3;
    narrow.height = 4;
    EXPECT_EQ(std::string(qmtest::MatchesGoldenPicture(narrow, golden).message()),
              name + ": the picture made is 3x4, its golden 4x3; the picture made is kept as " +
                  kept.string());
}

TEST_F(GoldenPicture, AMissingGoldenIsAFailureThatKeepsThePictureMade)
{
    fs::remove(golden);
    EXPECT_FALSE(qmtest::MatchesGoldenPicture(Picture(), golden));
    EXPECT_TRUE(fs::exists(kept));
}

} // namespace
} // namespace golden_picture_test
