// A stop's choice whose outcome clip plays, in the built game program: a game saved with Ctrl+S
// during the ferry's clip at the Tern River, opened from the command line, goes on past the
// river with the fare taken once, and its route map shows the trip at once.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"
#include "tools/PngImage.h"

namespace {

// The colours of the route map's strip above the route panel: the panel's one colour while no
// map is drawn, the map's ground, hills, river and line once it is.
size_t MapStripColours(const std::filesystem::path& picture)
{
    const IndexedImage image = ReadIndexedPng(picture);
    std::set<uint8_t> colours;
    for (int y = 5; y < 105 && y < image.height; ++y)
        for (int x = 5; x < 635 && x < image.width; ++x)
            colours.insert(image.pixels[static_cast<size_t>(y * image.width + x)]);
    return colours.size();
}

TEST(StopChoiceRun, AGameSavedDuringTheFerrysClipOpensPastTheRiverWithItsMapShown)
{
    // The ferry (305, 311) taken, and the game saved 60 ticks into its clip.
    const qmtest::ProgramRun saving = qm3test::PlaySeedOne(
        qm3test::ToTheTernRiverSteps() + "click 305 311\ntick 60\n" + qm3test::CtrlSSteps(1));
    ASSERT_EQ(saving.status, 0) << saving.err;
    const std::string saved = qm3test::QmSaveText(qm3test::SlotFile(1));
    ASSERT_NE(saved.find("party 5 184.49"), std::string::npos) << saved;

    const std::filesystem::path opened = qmtest::TempDir() / "opened.png";
    const qmtest::ProgramRun run =
        qm3test::PlaySeedOne("tick 5\nscreenshot " + opened.string() + "\n" + qm3test::CtrlSSteps(2),
                             {qm3test::SlotFile(1).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(MapStripColours(opened), 3u) << "the route map is drawn";
    const std::string after = qm3test::TakeSlot(2);
    EXPECT_NE(after.find("party 5 184.49"), std::string::npos) << "the fare taken once\n" << after;
    EXPECT_NE(after.find("\ntrip 20200 0 0 6 7 "), std::string::npos) << "past the river\n" << after;
}

} // namespace
