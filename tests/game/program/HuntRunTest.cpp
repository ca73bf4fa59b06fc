// The hunting run: the game program, headless with a fixed seed, runs golden/hunt.txt (a new
// game buys both guns at the outfitting store, the shotgun with two bags of shot and the rifle
// with two boxes of bullets, and a powder horn; on the trail at node 2 it presses Hunt, takes
// the shotgun in the weapon choice, scrolls the panorama by the mouse at its edge after the deer
// placed at the start, shoots a deer that has come near there, and leaves with the result window, its OK,
// the trail again and a save into slot 1); every picture the script takes must equal its
// golden beside the script, and no message box may come up on the way. The slot must equal
// golden/hunt-slot1.qm3 and its qmsave text hunt-slot1.qmsave.txt, whose supplies hold the
// deer's meat and the shot less the one fired, the bullets untouched.
//
// The pictures' goldens are remade by the command in the script's header:
//   build/test/game/qm3 --headless --seed 1 --script tests/game/program/golden/hunt.txt
// run from the source folder with a fresh XDG_CONFIG_HOME and XDG_DATA_HOME; the slot's by
// running this test with QM_UPDATE_GOLDEN=1.
//
// golden/ready-hunt.txt (seed 1) hunts with nothing but the ready outfit, whose hunting kit is
// the party's one gun. Two more runs show the hunts the other nodes and the events bring:
// golden/small-game.txt (seed 1) hunts the rabbits and ducks of node 3, a duck shot falling to
// the ground, and golden/herd.txt (seed 124) takes a buffalo stampede's third choice into a
// herd hunt. Their pictures are remade by the commands in their scripts' headers.
// golden/no-powder.txt (seed 99) takes the stampede's hunt without a gunpowder horn: the hunt is
// refused, and the diary tells the choice, not a hunt. A shot fired
// into the reload ends the hunt with its result window saying why (hunt-accident.png, remade by
// this test with QM_UPDATE_GOLDEN=1). A hunt after eight visits to the options, whose field
// would have had the id that made a strip's id -1, ends through its result window's OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(HuntRun, TheHuntButtonAtNode2ShootsADeerAndTheMeatIsSaved)
{
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "hunt.txt", {"--headless", "--seed", "1"},
                                {"hunt-store.png", "hunt-choice.png", "hunt-start.png", "hunt-field.png",
                                 "hunt-shot.png", "hunt-result.png", "hunt-trail.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("arrive 1848-04-01 2"), std::string::npos) << run.out;
    qm3test::ExpectSlotAsGolden(
        qm3test::SlotFile(1), "hunt-slot1",
        "QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='HuntRun*'");
    const std::string saved =
        qmtest::ReadWholeFile(qmtest::SourceDir() / "tests/game/program/golden/hunt-slot1.qmsave.txt");
    EXPECT_NE(saved.find("item 167 54 "), std::string::npos) << "the deer's 54 pounds of meat";
    EXPECT_NE(saved.find("item 179 1 24 "), std::string::npos) << "two bags of 25 shot, one fired";
    EXPECT_NE(saved.find("item 23 6 0 "), std::string::npos)
        << "the rifle's bullets untouched: the two boxes bought and the ready outfit's four";
}

TEST(HuntRun, TheReadyOutfitAloneHuntsWithItsRifle)
{
    // golden/ready-hunt.txt buys nothing: the ready outfit's kit is the party's one gun, so Hunt
    // asks for none and the rifle shoots the deer of node 2.
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "ready-hunt.txt", {"--headless", "--seed", "1"},
                                {"ready-hunt-field.png", "ready-hunt-shot.png", "ready-hunt-result.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("arrive 1848-04-01 2"), std::string::npos) << run.out;
}

TEST(HuntRun, AShotIntoTheReloadEndsTheHuntWithItsResultWindowSayingWhy)
{
    // hunt.txt up to the choice of the shotgun; a shot at nothing, and a second one while the
    // bar's gun reloads.
    const std::string toHunt = qmtest::GoldenScriptTo("hunt.txt", "press 5911");
    ASSERT_NE(toHunt, "");
    const std::filesystem::path picture = qmtest::TempDir() / "hunt-accident.png";
    const std::string script = toHunt + "tick 5\nclick 320 300\ntick 7\nclick 320 300\ntick 10\nscreenshot " +
                               picture.string() + "\npress 5912\ntick 10\n";
    const qmtest::ProgramRun run = qmtest::RunProgram(
        QM3_PROGRAM, {"--headless", "--seed", "1", "--script", qmtest::WriteScript(script).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    qmtest::ExpectGoldenPicture(picture, qmtest::SourceDir() / "tests/game/program/golden/hunt-accident.png");
}

TEST(HuntRun, AHuntAfterEightVisitsToTheOptionsEndsThroughItsResultWindow)
{
    // A new game, then the control bar's Options and Done eight times: each visit takes six
    // generated ids, so that the hunt's field would take the id -101, which made its far strip's
    // id -1, and that strip took the result window's OK (its Enter too) for itself: the window
    // stayed up and the second Hunt found no button under it. With seven visits it passed.
    std::string script = "tick 10\npress 421\ntick 2\npress 428\ntick 5\npress 10104\ntick 3\nkey Enter\n"
                         "tick 5\nkey Ctrl+A\ntype Ada Quill\nkey Enter\ntick 2\nkey Enter\ntick 5\n";
    for (int visit = 0; visit < 8; ++visit)
        script += "press 5002\ntick 2\npress 5424\ntick 2\n";
    const std::string hunt = "press 9104\ntick 60\npress 5003\ntick 5\nkey Enter\ntick 10\n";
    script += hunt + hunt;
    const qmtest::ProgramRun run = qmtest::RunProgram(
        QM3_PROGRAM, {"--headless", "--seed", "1", "--script", qmtest::WriteScript(script).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
}

TEST(HuntRun, Node3HasSmallGameAndAShotDuckFallsToTheGround)
{
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "small-game.txt", {"--headless", "--seed", "1"},
                                {"small-game-duck.png", "small-game-duck-falls.png", "small-game-rabbit.png",
                                 "small-game-result.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("arrive 1848-04-08 3"), std::string::npos) << run.out;
}

TEST(HuntRun, AStampedesThirdChoiceHuntsTheHerd)
{
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "herd.txt", {"--headless", "--seed", "124"},
                                {"herd-stampede.png", "herd-field.png", "herd-shot.png", "herd-result.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("resolve 1848-04-05 16 2 "), std::string::npos) << "the stampede's third choice\n"
                                                                           << run.out;
}

TEST(HuntRun, AStampedesHuntRefusedForWantOfPowderIsToldAsTheChoiceInTheDiary)
{
    const qmtest::ProgramRun run =
        qmtest::RunGoldenScript(QM3_PROGRAM, "no-powder.txt", {"--headless", "--seed", "99"},
                                {"no-powder-refused.png", "no-powder-diary.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("resolve 1848-04-02 16 2 "), std::string::npos) << "the stampede's third choice\n"
                                                                           << run.out;
    qm3test::ExpectSlotAsGolden(
        qm3test::SlotFile(1), "no-powder-slot1",
        "QM_UPDATE_GOLDEN=1 build/test/tests/test_game_program --gtest_filter='HuntRun.*Powder*'");
    const std::string saved =
        qmtest::ReadWholeFile(qmtest::SourceDir() / "tests/game/program/golden/no-powder-slot1.qmsave.txt");
    EXPECT_NE(saved.find("stampeded toward us.\\r\\nWe went after the stragglers.\\r\\n"), std::string::npos)
        << saved;
}

} // namespace
