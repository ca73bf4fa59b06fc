// The end-to-end trip: the game program, headless with a fixed seed, runs the trip script golden/trip.txt
// (a new game along the sample route: events answered, plants gathered, the ridge climbed with its outcome
// clip, the descent beyond it taken with locked wheels, the desert basin, the river forded and the wagon
// floated down its quiet reach, on to the trading post at Sentinel Rock, where its
// storekeeper is clicked and flour and dried buffalo meat are bought in its store, the guidebook's diary
// written, the trip status asked, the game saved into slot 1 through the control bar) and every picture the
// script takes must equal its golden beside the script; no message box may come up on the way, and the
// standard output (the events announced and resolved, the nodes reached, the stop scenes put up) must equal
// golden/trip-events.txt. Slot 1 must equal golden/trip-slot1.qm3 byte for byte and its qmsave text
// trip-slot1.qmsave.txt, whose party and item lines show the purchase (the money down 16.80 to 248.40, item
// 5 the flour, item 141 the dried buffalo meat) and whose scene flags the rough ground the party stands on.
// A second run opens slot 1 from the opening screen, travels the last stretches (the rough ground and the
// muddy bottomland, whose travel view is golden/trip-muddy.png, to the route's end) and saves slot 2:
// golden/trip-slot2.qm3 and trip-slot2.qmsave.txt, its output golden/trip-loaded-events.txt.
//
// The pictures' goldens are remade by the command in the script's header:
//   build/test/game/qm3 --headless --seed 1 --script tests/game/program/golden/trip.txt
// run from the source folder with a fresh XDG_CONFIG_HOME and XDG_DATA_HOME; the outputs', the
// slots' and the second run's picture's goldens by running this test with QM_UPDATE_GOLDEN=1:
//   QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='TripRun*'
// then look at the pictures and read the qmsave texts before committing them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace trip_run_test {

namespace fs = std::filesystem;

namespace {

const char* const kGoldenFolder = "tests/game/program/golden/";
const char* const kRemake = "build/test/tests/test_game_program --gtest_filter='TripRun*'";
// The step of the second run's travel after which the party is on the muddy stretch (node 11).
constexpr int kOnTheMuddyStretch = 50;

// The pictures the script takes, by file name.
std::vector<std::string> Screenshots(const std::string& script)
{
    std::vector<std::string> names;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        const std::string prefix = std::string("screenshot ") + kGoldenFolder;
        if (line.rfind(prefix, 0) == 0)
            names.push_back(line.substr(prefix.size()));
    }
    return names;
}

// The run's standard output against golden `name` (written first with QM_UPDATE_GOLDEN=1).
void ExpectOutputAsGolden(const qmtest::ProgramRun& run, const std::string& name)
{
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    EXPECT_EQ(run.out, qmtest::GoldenText(qmtest::SourceDir() / kGoldenFolder / name, run.out)) << name;
}

// Steps of 25 ticks (a travel hour each on the way), each answering what came up with Enter,
// that take the trip along the route's last stretches (the rough 70 miles and the muddy 70) to
// its end; on the muddy stretch the travel view is taken as picture `muddy`.
std::string OnToTheEnd(const fs::path& muddy)
{
    std::string steps;
    for (int i = 0; i < 150; ++i) {
        steps += "tick 25\nkey Enter\n";
        if (i == kOnTheMuddyStretch)
            steps += "screenshot " + muddy.string() + "\n";
    }
    return steps;
}

TEST(TripRun, ANewGameTravelsTheSampleRouteAsTheGoldensShow)
{
    const fs::path golden = qmtest::SourceDir() / kGoldenFolder;
    std::string script = qmtest::ReadWholeFile(golden / "trip.txt");
    const std::vector<std::string> pictures = Screenshots(script);
    ASSERT_FALSE(pictures.empty());
    const std::string folder = kGoldenFolder;
    for (size_t at = script.find(folder); at != std::string::npos; at = script.find(folder, at))
        script.replace(at, folder.size(), qmtest::TempDir().string() + "/");

    const qmtest::ProgramRun run =
        qmtest::RunProgram(QM3_PROGRAM, {"--headless", "--seed", "1", "--script",
                                         qmtest::WriteScript(script, "trip.txt").string()});
    // The route events met on the way, the nodes reached and the stops put up.
    ExpectOutputAsGolden(run, "trip-events.txt");
    for (const std::string& name : pictures) {
        SCOPED_TRACE(name);
        qmtest::ExpectGoldenPicture(qmtest::TempDir() / name, golden / name);
    }
    qm3test::ExpectSlotAsGolden(qm3test::SlotFile(1), "trip-slot1", kRemake);

    // The saved trip goes on in a new run of the program, over the muddy stretch (its travel view
    // the picture trip-muddy.png, written with QM_UPDATE_GOLDEN=1) to the route's end.
    const fs::path muddy = qmtest::TempDir() / "trip-muddy.png";
    const qmtest::ProgramRun loaded = qmtest::RunProgram(
        QM3_PROGRAM, {"--headless", "--seed", "1", "--script",
                      qmtest::WriteScript(qm3test::OpenSlotOneSteps() + OnToTheEnd(muddy) +
                                              qm3test::SaveSteps(2, "At the valley") + qm3test::QuitSteps(),
                                          "trip-loaded.txt")
                          .string()});
    ExpectOutputAsGolden(loaded, "trip-loaded-events.txt");
    qmtest::ExpectGoldenPicture(muddy, golden / "trip-muddy.png");
    qm3test::ExpectSlotAsGolden(qm3test::SlotFile(2), "trip-slot2", kRemake);
}

} // namespace

} // namespace trip_run_test
