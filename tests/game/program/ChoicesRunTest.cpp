// The choices the Enter-only runs never take, in the built game program from a new game. The
// first run takes those of the screens and stops: the pace and rations popups, a stay at camp,
// the hill's way down, the ferry, the trading post visited and a rest of two days through the
// days dialog, which Esc cancels first (script golden/choices.txt). The second takes those only
// events offer: a broken axle traded for with a traveller, a rest from the camp, the load
// lightened through the discard dialog and the wagon floated over the river, then saves the
// game (script golden/choices-events.txt). The third shows what the sample events tell:
// thirst's choices, the thieves' title, the quicksand ahead, the ox sunk in it and pulled out
// (script golden/events.txt). The fourth gives the medicine an illness asks for (script
// golden/medicine.txt). The scripts' heads give the commands that remake their pictures.
#include <string>

#include <gtest/gtest.h>

#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(ChoicesRun, PaceRationsCampTheHillsWayDownTheFerryAVisitAndARest)
{
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "choices.txt", {"--headless", "--seed", "1"},
                                {"choices-pace.png", "choices-rations.png", "choices-camp.png",
                                 "choices-hill.png", "choices-ferry.png", "choices-visit.png",
                                 "choices-days.png", "choices-rest.png", "choices-end.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The rest kept the party at Sentinel Rock (node 8) two days before it went on.
    EXPECT_NE(run.out.find("arrive 1848-04-21 8\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("arrive 1848-04-23 9\n"), std::string::npos) << run.out;
}

TEST(ChoicesRun, ATradeWithATravellerARestFromCampTheDiscardDialogAndTheFloat)
{
    const qmtest::ProgramRun run = qmtest::RunGoldenScript(
        QM3_PROGRAM, "choices-events.txt", {"--headless", "--seed", "181"},
        {"choices-events-axle.png", "choices-events-trade.png", "choices-events-traded.png",
         "choices-events-days.png", "choices-events-stuck.png", "choices-events-discard.png",
         "choices-events-float.png", "choices-events-end.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    // The broken axle (13) took its third choice, the trade, and the days went on; after 15 days
    // of rest the mud (94) took its second, the discard, and came again. The float left the river
    // (scene 20200, built again after the visit to the landing) for node 7 with no mishap's event
    // between.
    for (const char* line : {"resolve 1848-04-11 13 2 3\nevent 1848-04-12 ", "resolve 1848-04-29 94 1 2\n",
                             "scene 1848-05-11 20200\narrive 1848-05-11 7\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    qm3test::ExpectSlotAsGolden(
        qm3test::SlotFile(1), "choices-events-slot1",
        "QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='ChoicesRun*'");
}

TEST(ChoicesRun, TheSampleEventsSayWhatHappenedAndShowTheirOwnPictures)
{
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "events.txt", {"--headless", "--seed", "6"},
                                {"events-thirst.png", "events-thieves.png", "events-quicksand.png",
                                 "events-ox.png", "events-ox-result.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Thirst (89) and the thieves (86) took their first choices; the ox in quicksand (5) its
    // second, pulling it out.
    for (const char* line : {"resolve 1848-04-18 89 0 3\n", "resolve 1848-04-26 86 0 3\n",
                             "event 1848-05-10 67\n", "resolve 1848-05-14 5 1 3\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

TEST(ChoicesRun, AnIllnessTakesTheMedicineOnBoard)
{
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "medicine.txt", {"--headless", "--seed", "24"},
                                {"medicine-event.png", "medicine-given.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    // The cold (8) took its third choice, the medicine.
    EXPECT_NE(run.out.find("resolve 1848-04-05 8 2 "), std::string::npos) << run.out;
    qm3test::ExpectSlotAsGolden(
        qm3test::SlotFile(1), "medicine-slot1",
        "QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='ChoicesRun.*Medicine*'");
    const std::string saved =
        qmtest::ReadWholeFile(qmtest::SourceDir() / "tests/game/program/golden/medicine-slot1.qmsave.txt");
    EXPECT_NE(saved.find("came down with a bad cold.\\r\\nWe gave the medicine.\\r\\n"), std::string::npos)
        << saved;
}

} // namespace
