// The File menu's keys during a journey, played headless with fixed seeds. Ctrl+N offers to
// save the journey and then starts a new one as fresh as a new game in a new run: its first
// save equals, field for field (qmsave's text), the save of a fresh run at the same point, its draws seeded
// alike (the script's "seed" line where the fresh run has --seed), also when pressed in a hunt or a fishing,
// whose results go nowhere, and a hunt of the new journey pays out as a fresh run's does; a hunt after
// the game closed back to its opening screen (a Continue that failed in the trip, a start over) pays out too.
// Ctrl+O cancelled, or pointed at a damaged slot, leaves the journey running with its own document: a save
// made after equals one made before, and Ctrl+Q still offers to save it. Without a folder for the saved
// games, where no offer can be shown, both keys leave the journey as it was. Before the trail they ask
// whether to leave the journey instead: OK leaves it, Cancel keeps it. On the opening screen the keys
// press its New Game and Continue buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/game/program/FixtureGame.h"
#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace file_keys_run_test {

namespace {

const std::string kToNode2 = qm3test::NewGameToNode2Steps();
// From the new-game dialog: the wagon master (428), at Millbrook's outfitting store.
const std::string kToStore = "press 428\ntick 5\n";
const std::string kNewJourney = kToNode2 + "key Enter\ntick 10\n";
const std::string kOpening = qm3test::OpeningSteps();
const std::string kFromOpening = kOpening + kNewJourney;
// The route panel's Hunt (9104) at node 2: the ready outfit's rifle, no choice of gun.
const std::string kHunt = "press 9104\ntick 10\n";
// A hunt at node 2 with one shot at the field, left by Leave (5003) and its result window's OK
// (5912): the shot is paid for out of the rifle's bullets; then the party moves on.
const std::string kHuntedJourney = kToNode2 + kHunt +
                                   "click 320 250\ntick 20\npress 5003\ntick 5\npress 5912\ntick 10\n"
                                   "key Enter\ntick 10\n";

// A few days on, each dialog on the way answered with its default choice.
std::string DaysOn(int steps)
{
    std::string script;
    for (int i = 0; i < steps; ++i)
        script += "tick 25\nkey Enter\n";
    return script;
}

using qm3test::CtrlSSteps;
using qm3test::TakeSlot;

// Ctrl+Q, whose save offer must come: its Don't Save (14001) is pressed.
const std::string kCtrlQOffered = "key Ctrl+Q\ntick 5\npress 14001\ntick 2\n";

// The fixture game with one bit of its diary's tag set, which then reads as the end record,
// before the trip; and the same game with its disc byte reading 1, a new game's disc.
std::string EndBeforeTrip(std::string game)
{
    game[53] = 3;
    return game;
}

std::string OnNewGameDisc(std::string game)
{
    game[51] = 1;
    return game;
}

// The fixture game with a module record (record 0, which this game never writes) before its
// diary: one entry, module `module` in `state`, the travel module's holding the trip.
std::string WithModuleRecord(const std::string& game, char module, char state)
{
    std::string record = std::string("\0\0\0", 3) + module + std::string("\0\1\0", 3) + module +
                         std::string("\0\0\0", 3) + state;
    if (module == 10)
        record += qm3test::FixtureTrip();
    return game.substr(0, 52) + record + game.substr(52);
}

qmtest::ProgramRun RunQm3(const std::string& script, int seed)
{
    return qmtest::RunProgram(QM3_PROGRAM, {"--headless", "--seed", std::to_string(seed), "--script",
                                            qmtest::WriteScript(script).string()});
}

void ExpectCleanRun(const qmtest::ProgramRun& run)
{
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST(FileKeysRun, CtrlNDuringAJourneyStartsOneAsFreshAsANewRunDoes)
{
    // A fresh run's first save after the same steps of its journey, its draws from seed 5 on.
    std::map<std::string, std::string> freshSaves;
    const auto freshSave = [&](const std::string& journey) -> const std::string& {
        if (!freshSaves.count(journey)) {
            const qmtest::ProgramRun fresh = RunQm3(kOpening + journey + qm3test::SaveSteps(1, "Trip"), 5);
            ExpectCleanRun(fresh);
            freshSaves[journey] = TakeSlot(1);
        }
        return freshSaves[journey];
    };
    ASSERT_NE(freshSave(kNewJourney), "");
    ASSERT_NE(freshSave(kHuntedJourney).find("item 23 3 19 "), std::string::npos)
        << "the hunt's shot paid for: four boxes of 20 bullets, one fired";

    struct Case {
        const char* where;
        std::string journey; // from the start to where Ctrl+N is pressed
        int seed;            // the journey's seed
        std::string offer;   // the save offer's answer
        int offerSlot;       // the slot the offer saved into, 0 for none
        std::string then;    // the new journey up to its first save
    };
    const Case cases[] = {
        {"on the trail, the offer cancelled", kFromOpening + DaysOn(20), 1, "press 14001\n", 0, kNewJourney},
        {"on the trail, the journey saved in the offer", kFromOpening + DaysOn(20), 1,
         "click 200 187\ntick 1\ntype Old\npress 14000\ntick 2\n", 2, kNewJourney},
        {"in a hunt, the offer cancelled", kFromOpening + kHunt, 1, "press 14001\n", 0, kNewJourney},
        // The hunt closed with the old journey settles nothing; the new journey's own hunt does.
        {"in a hunt, then a hunt with a shot", kFromOpening + kHunt, 1, "press 14001\n", 0, kHuntedJourney},
        // The fishing run's bank with a pike kept: its catch goes nowhere.
        {"in a fishing, the offer cancelled",
         qmtest::GoldenScriptTo("fish.txt", "click 320 272") + "tick 5\n", 12, "press 14001\n", 0,
         kNewJourney},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_NE(c.journey, "");
        // The journey, then Ctrl+N; the draws start again from seed 5 as the offer waits.
        const qmtest::ProgramRun run = RunQm3(c.journey + "key Ctrl+N\ntick 5\nseed 5\n" + c.offer +
                                                  "tick 10\n" + c.then + qm3test::SaveSteps(1, "Trip"),
                                              c.seed);
        ExpectCleanRun(run);
        EXPECT_EQ(TakeSlot(1), freshSave(c.then)) << "the new journey's first save, against a fresh run's";
        if (c.offerSlot != 0) {
            EXPECT_NE(TakeSlot(c.offerSlot).find("name \"Old\""), std::string::npos) << "the journey saved";
        }
    }
}

// Before the trail the journey cannot be saved: at the outfitting store Ctrl+N and Ctrl+O ask
// whether to leave it. Cancel goes back to it as it was: set out afterwards, the journey saves as
// one whose key was never pressed. Ctrl+N's OK leaves it for the new-game dialog: the journey
// started there saves as a fresh run's, its draws from seed 5 on (the seed given before the key,
// as the new game is made while the key is handled).
TEST(FileKeysRun, BeforeTheTrailTheKeysAskWhetherToLeaveTheJourney)
{
    ASSERT_EQ(kToNode2.rfind(kToStore, 0), 0u);
    const std::string setOut = kToNode2.substr(kToStore.size());
    const qmtest::ProgramRun plain = RunQm3(kOpening + kToStore + "tick 5\n" + setOut + CtrlSSteps(1), 1);
    ExpectCleanRun(plain);
    const std::string kept = TakeSlot(1);
    const qmtest::ProgramRun fresh = RunQm3(kOpening + kToNode2 + CtrlSSteps(1), 5);
    ExpectCleanRun(fresh);
    const std::string started = TakeSlot(1);
    ASSERT_NE(kept, "");
    ASSERT_NE(started, kept);

    const std::string newGame = "msgbox \"New Game\" \"This journey has not set out yet and cannot be saved. "
                                "Leave it and start a new one?\" ";
    const std::string open = "msgbox \"Open Game\" \"This journey has not set out yet and cannot be saved. "
                             "Leave it and open a saved one?\" ";
    const struct {
        const char* key;
        const char* answer;
        const char* before; // script lines before the key
        std::string asks;   // the box as the run prints it
        std::string then;   // from the answer to node 2
        const std::string& saves;
    } cases[] = {
        {"Ctrl+N", "cancel", "", newGame + "cancel", setOut, kept},
        {"Ctrl+O", "cancel", "", open + "cancel", setOut, kept},
        // The wagon master is pressed again where it was pressed at the start: past the
        // double-click time, as a person does, or the press would be a later one of a burst.
        {"Ctrl+N", "ok", "tick 30\nseed 5\n", newGame + "ok", kToNode2, started},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ", " + c.answer);
        const qmtest::ProgramRun run = RunQm3(kOpening + kToStore + "answer " + c.answer + "\n" + c.before +
                                                  "key " + c.key + "\ntick 5\n" + c.then + CtrlSSteps(1),
                                              1);
        ExpectCleanRun(run);
        EXPECT_NE(run.out.find(c.asks), std::string::npos) << run.out;
        EXPECT_EQ(TakeSlot(1), c.saves) << "the journey saved at node 2";
    }
}

TEST(FileKeysRun, CtrlOCancelledOrOnADamagedSlotLeavesTheJourneyAsItWas)
{
    // Damaged saved games for slot 3: one cut short inside its trip record, which reads until
    // then; one whose diary's tag reads as the end, before the trip; one on a new game's disc;
    // one whose module record names the hunt, which a game loaded into never has (the check
    // must not ask the hunt that runs).
    const std::string game = qm3test::FixtureGame();
    const std::string endFirst = EndBeforeTrip(game);
    const std::string discOne = OnNewGameDisc(game);

    // The journey stands still at node 2 (on the trail, time would pass between the saves).
    struct Case {
        const char* what;
        std::string slot;   // slot 3's bytes
        std::string where;  // from node 2 to where Ctrl+O is pressed
        std::string inOpen; // the open dialog's answer
        const char* told;   // what the game tells, if anything
    };
    const std::string cut = game.substr(0, game.size() * 3 / 4);
    const std::string damaged = "click 200 204\ntick 1\npress 14000\n";
    const char* unread = "The saved game cannot be read.";
    const Case cases[] = {
        {"on the trail, the open dialog cancelled", cut, "", "press 14001\n", nullptr},
        {"on the trail, the damaged slot chosen", cut, "", damaged, unread},
        {"in a hunt, the damaged slot chosen", cut, kHunt, damaged, unread},
        {"on the trail, a slot whose end comes before its trip", endFirst, "", damaged, unread},
        {"on the trail, a slot on disc 1", discOne, "", damaged, unread},
        {"in a hunt, a slot whose module record names the hunt", WithModuleRecord(game, 7, 0), kHunt, damaged,
         unread},
    };
    fs::create_directories(qm3test::SlotFile(3).parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(qm3test::SlotFile(3), std::ios::binary) << c.slot;
        // Slot 1 before; Ctrl+O, its offer to save cancelled, the open dialog's answer; slot 2
        // after, and Ctrl+Q offers to save the journey.
        const qmtest::ProgramRun run = RunQm3(kOpening + kToNode2 + c.where + CtrlSSteps(1) +
                                                  "key Ctrl+O\ntick 5\npress 14001\ntick 5\n" + c.inOpen +
                                                  "tick 10\n" + CtrlSSteps(2) + kCtrlQOffered,
                                              1);
        ExpectCleanRun(run);
        EXPECT_EQ(run.out.find("msgbox") != std::string::npos, c.told != nullptr) << run.out;
        if (c.told) {
            EXPECT_NE(run.out.find(c.told), std::string::npos) << run.out;
        }
        const std::string before = TakeSlot(1);
        ASSERT_NE(before, "");
        EXPECT_EQ(TakeSlot(2), before) << "the journey saved after the open, against before it";
    }
}

// The opening screen's Continue and Ctrl+O during a journey read the same games alike: a game
// with a module record (record 0, which this game never writes, naming the travel module with
// the trip, its entry running or left suspended) opens as the game without it does, the
// journey's save after it that of a fresh run's Continue, and the trip runs on; a game whose end
// comes before its trip, or on a new game's disc, is refused by Continue too, and nothing is left
// to save.
TEST(FileKeysRun, ContinueAndCtrlOOpenAndRefuseTheSameGames)
{
    const std::string game = qm3test::FixtureGame();
    const std::string endFirst = EndBeforeTrip(game);
    const std::string discOne = OnNewGameDisc(game);
    const struct {
        const char* what;
        std::string slot; // slot 1's bytes
        bool opens;
    } cases[] = {
        {"as the game writes it", game, true},
        {"with a module record", WithModuleRecord(game, 10, 0), true},
        {"with a module record whose entry is left suspended", WithModuleRecord(game, 10, 3), true},
        {"its end before its trip", endFirst, false},
        {"on disc 1", discOne, false},
    };
    fs::create_directories(qm3test::SlotFile(1).parent_path());
    const std::string openSlotOne =
        "key Ctrl+O\ntick 5\npress 14001\ntick 5\nclick 200 170\ntick 1\npress 14000\ntick 10\n";
    // After an open the trip's screen moves the party on (Enter), its draws seeded alike; the
    // first game's save after it is that of every game opened.
    const std::string goOn = "seed 7\nkey Enter\ntick 30\n";
    std::string asWritten;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(qm3test::SlotFile(1), std::ios::binary) << c.slot;
        // Refused, there is no journey: Ctrl+S saves nothing.
        const qmtest::ProgramRun fresh =
            RunQm3(qm3test::OpenSlotOneSteps() +
                       (c.opens ? goOn + CtrlSSteps(2) + kCtrlQOffered : "key Ctrl+S\ntick 5\n"),
                   1);
        ExpectCleanRun(fresh);
        EXPECT_EQ(fresh.out.find("The saved game cannot be read.") == std::string::npos, c.opens)
            << fresh.out;
        if (!c.opens) {
            EXPECT_FALSE(fs::exists(qm3test::SlotFile(2))) << "a save after a refused Continue";
            continue;
        }
        const std::string continued = TakeSlot(2);
        if (asWritten.empty())
            asWritten = continued;
        EXPECT_EQ(continued, asWritten) << "Continue's game, against the game as the game writes it";
        const qmtest::ProgramRun opened =
            RunQm3(kOpening + kToNode2 + openSlotOne + goOn + CtrlSSteps(2) + kCtrlQOffered, 1);
        ExpectCleanRun(opened);
        EXPECT_EQ(opened.out.find("msgbox"), std::string::npos) << opened.out;
        EXPECT_EQ(TakeSlot(2), continued) << "the journey opened by Ctrl+O, against a fresh run's Continue";
    }
}

// A failed Continue and a start over close the game back to its opening screen (the trip reset
// in place, its modules taken down settling nothing); the next journey's hunt then pays out:
// its result window comes and the shot is paid for out of the rifle's bullets.
TEST(FileKeysRun, AHuntAfterTheGameClosedBackToItsOpeningPaysOut)
{
    const std::string game = qm3test::FixtureGame();
    const struct {
        const char* after;
        std::string steps; // from the start to the opening screen's New Game
        std::string slot;  // slot 1's bytes, if any
    } cases[] = {
        // Continue on a game cut short inside its trip: the trip read in part is thrown away.
        {"a Continue that failed", qm3test::OpenSlotOneSteps(), game.substr(0, game.size() * 3 / 4)},
        // The trip status (Options 5002, Trip Status 5421) to its start-over question: Yes (4902).
        {"a start over",
         kFromOpening + "press 5002\ntick 2\npress 5421\ntick 200\nclick 320 200\ntick 2\nclick 320 200\n"
                        "tick 2\npress 4902\ntick 10\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        if (!c.slot.empty()) {
            fs::create_directories(qm3test::SlotFile(1).parent_path());
            std::ofstream(qm3test::SlotFile(1), std::ios::binary) << c.slot;
        }
        const qmtest::ProgramRun run = RunQm3(c.steps + kOpening + kHuntedJourney + CtrlSSteps(1), 1);
        ExpectCleanRun(run);
        EXPECT_NE(TakeSlot(1).find("item 23 3 19 "), std::string::npos)
            << "the hunt's shot paid for: four boxes of 20 bullets, one fired";
    }
}

TEST(FileKeysRun, WithoutAFolderForTheSavedGamesCtrlNAndCtrlOLeaveTheJourneyAsItWas)
{
    // The data folder is a file: the saved games' folder cannot be made, so no offer can be
    // shown. At the river's stop scene, which holds still, each key tells so and the journey
    // stays: the picture after the keys is the one before them.
    const fs::path share = qmtest::TempDir() / "share";
    fs::remove_all(share);
    std::ofstream(share) << "x";
    const fs::path before = qmtest::TempDir() / "before.png";
    const fs::path after = qmtest::TempDir() / "after.png";
    const qmtest::ProgramRun run = qmtest::RunProgram(
        QM3_PROGRAM,
        {"--headless", "--seed", "1", "--script",
         qmtest::WriteScript("tick 5\nscreenshot " + before.string() +
                             "\nkey Ctrl+N\ntick 5\nkey Ctrl+O\ntick 5\nscreenshot " + after.string() + "\n")
             .string(),
         (qmtest::SourceDir() / "tests/game/program/golden/keys-river.qm3").string()});
    fs::remove(share);
    ExpectCleanRun(run);
    const std::string told = "The saved game cannot be written.";
    const size_t first = run.out.find(told);
    ASSERT_NE(first, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(told, first + 1), std::string::npos) << "told once for each key: " << run.out;
    EXPECT_EQ(qmtest::ReadWholeFile(after), qmtest::ReadWholeFile(before)) << "the journey's picture";
}

TEST(FileKeysRun, OnTheOpeningScreenTheKeysPressNewGameAndContinue)
{
    // Ctrl+O: the open dialog (its Cancel leaves the screen usable); Ctrl+N: the new-game
    // dialog, whose wagon master starts the journey, which Ctrl+Q then offers to save.
    const qmtest::ProgramRun run =
        RunQm3("tick 10\nkey Ctrl+O\ntick 2\npress 14001\ntick 5\nkey Ctrl+N\ntick 2\n" + kNewJourney +
                   kCtrlQOffered,
               1);
    ExpectCleanRun(run);
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("arrive 1848-04-01 2"), std::string::npos) << run.out;
}

} // namespace

} // namespace file_keys_run_test
