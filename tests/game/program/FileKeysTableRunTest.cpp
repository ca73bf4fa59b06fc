// The file keys from every screen of a journey, as one table played headless: for each screen,
// what Ctrl+N, Ctrl+O (a whole slot, cancelled, a damaged slot), Ctrl+S and Ctrl+Q do there, the
// outcome of each a column of kScreens. Each outcome is told by the next save (qmsave's text): a
// fresh new game's, the opened slot's as a fresh run's Continue loads it (and, where the screen
// holds still, its picture), or the journey's own save made just before; or the keys do nothing
// (the window's picture stays as it was, its own way out still closes it and the journey then
// saves as in a run without the keys); or Ctrl+Q ends the program, with or without its offer to
// save. To stay cheap, the rows of a screen share one run (two for a window, three with the run
// without the keys), which starts near the screen from a saved game named on the command line or
// from the opening screen; a failing script line names the row that played it, and a run that
// does not end soon after its script is killed and fails.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/program/FixtureGame.h"
#include "tests/game/program/SavedGameSteps.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace file_keys_table_run_test {

namespace {

// What a key does on a screen.
enum class Does {
    NewGame,     // Ctrl+N: the next save equals a fresh new game's at the same point
    Opens,       // Ctrl+O on the whole slot 3: the next save equals the slot's as Continue loads it
    Keeps,       // Ctrl+O cancelled or on a damaged slot: the next save equals the one made just before
    Saves,       // Ctrl+S: the save dialog comes over the screen and writes the journey
    Nothing,     // the key does nothing: the screen's own way out still works, the journey as it was
    Quits,       // Ctrl+Q: the offer to save comes (the journey is saved in it), then the program ends
    QuitsAtOnce, // Ctrl+Q with no journey to save: the program ends with no offer
};

enum Key { kCtrlN, kCtrlOWhole, kCtrlOCancelled, kCtrlODamaged, kCtrlS, kCtrlQ, kKeyCount };

const char* const kKeyNames[kKeyCount] = {
    "Ctrl+N", "Ctrl+O on a whole slot", "Ctrl+O cancelled", "Ctrl+O on a damaged slot", "Ctrl+S", "Ctrl+Q"};

// Where a run starts: a saved game of golden/ named on the command line (it is also the whole
// slot that Ctrl+O opens, so that the run can come back onto the screen), node 2 of a new game
// (the trail, Ctrl+N's new game saved there; Ctrl+O opens golden/slot1.qm3), or the opening
// screen's new-game dialog (before the trail).
enum class From { Game, Node2, NewGameDialog };

// A screen of a journey and how a run gets onto it.
struct Screen {
    const char* name;
    From from;
    const char* game; // the saved game, when the run starts from one
    int seed;
    std::string to;    // from the start onto the screen
    std::string leave; // a window's own way out, to where the journey saves again; empty: a module
    std::string after; // from there to where the journey's save is compared
    std::array<Does, kKeyCount> does;
};

using D = Does;
// Modules: the keys act. Windows running a loop of their own: Ctrl+N and Ctrl+O do nothing.
constexpr std::array<Does, kKeyCount> kModule = {D::NewGame, D::Opens, D::Keeps,
                                                 D::Keeps,   D::Saves, D::Quits};
constexpr std::array<Does, kKeyCount> kWindow = {D::Nothing, D::Nothing, D::Nothing,
                                                 D::Nothing, D::Saves,   D::Quits};
// Before the trail there is no journey to save: Ctrl+S does nothing either.
constexpr std::array<Does, kKeyCount> kSetUp = {D::Nothing, D::Nothing, D::Nothing,
                                                D::Nothing, D::Nothing, D::QuitsAtOnce};

const std::string kNode2 = qm3test::NewGameToNode2Steps();
// The rest of a new game from the ready outfit's set-up popup to node 2.
const std::string kSetUpToNode2 = "key Enter\ntick 5\nkey Enter\ntick 2\nkey Enter\ntick 45\n";

// From the new-game dialog (seed 1): the store's guns and shot bought, a ready outfit, the leader
// named; a hunt (9104, its rifle 5911) whose aim follows the herd across the field and whose
// shot hits a deer.
std::string HuntWithADeerShot()
{
    std::string steps = "press 428\ntick 5\npress 10108\ntick 5\n";
    for (int i = 0; i < 7; ++i)
        steps += "click 497 80\ntick 2\n";
    for (const int y : {143, 170, 170, 197, 224, 224, 251})
        steps += "click 457 " + std::to_string(y) + "\ntick 2\n";
    steps += "press 902014\ntick 3\npress 902015\ntick 3\npress 10104\ntick 3\nkey Enter\ntick 5\n"
             "key Ctrl+A\ntype Ivo Brackwater\nkey Enter\ntick 2\nkey Enter\ntick 5\n"
             "press 9104\ntick 5\npress 5911\ntick 5\n";
    for (int i = 0; i < 8; ++i)
        steps += "move 4 200\ntick 12\nmove 320 200\ntick 24\n";
    return steps + "click 340 298\ntick 60\n";
}

// The table. The saved games: golden/slot1.qm3 on the trail; keys-river.qm3 and keys-rock.qm3 at
// the river's and Sentinel Rock's stop scenes (make-keys-games.txt); fish-slot1.qm3 past the
// river, where the route panel fishes and, with seed 22, a wheel breaks on 26 April.
const Screen kScreens[] = {
    {"TrailMoving", From::Game, "slot1.qm3", 1, "tick 10\n", "", "", kModule},
    // Options (5002), Guidebook (5420).
    {"Guidebook", From::Game, "slot1.qm3", 1, "press 5002\ntick 2\npress 5420\ntick 5\n", "", "", kModule},
    // Options (5002), Trip Status (5421).
    {"TripStatus", From::Game, "slot1.qm3", 1, "press 5002\ntick 2\npress 5421\ntick 5\n", "", "", kModule},
    {"TrailAtNode2", From::Node2, nullptr, 1, "", "", "", kModule},
    // The route panel's status panel over a new game's trail: Ctrl+O opens another journey, whose
    // date, miles and health the screen must show instead.
    {"StatusPanel", From::Node2, nullptr, 1, "click 581 360\ntick 3\n", "", "", kModule},
    // The route panel's Hunt (9104) after the store's guns and shot: a deer hit, its meat not yet
    // taken.
    {"Hunt", From::NewGameDialog, nullptr, 1, HuntWithADeerShot(), "", "", kModule},
    {"RiverStop", From::Game, "keys-river.qm3", 1, "tick 5\n", "", "", kModule},
    // Raft it (20207).
    {"Rafting", From::Game, "keys-river.qm3", 1, "tick 5\npress 20207\ntick 30\n", "", "", kModule},
    // Visit (21403): the trading post below the rock.
    {"Landmark", From::Game, "keys-rock.qm3", 1, "press 21403\ntick 10\n", "", "", kModule},
    // Its Enter the store (10303): the store window; Leave (902015).
    {"LandmarkStore", From::Game, "keys-rock.qm3", 1, "press 21403\ntick 10\npress 10303\ntick 10\n",
     "press 902015\ntick 5\n", "", kWindow},
    // The route panel's Fish (9105): the river's bank.
    {"Fishing", From::Game, "fish-slot1.qm3", 12, "press 9105\ntick 30\n", "", "", kModule},
    // The wheel's event: Trade for a new part (6334), the traveller's trade window; Done (10292).
    {"TradePopup", From::Game, "fish-slot1.qm3", 22, "tick 160\npress 6334\ntick 10\n",
     "press 10292\ntick 5\n", "", kWindow},
    // The trader of the outfitting store: his popup of townsfolk; Not now.
    {"CharacterPopup", From::NewGameDialog, nullptr, 5, "press 428\ntick 5\nclick 360 200\ntick 10\n",
     "click 400 371\ntick 5\n", "press 10104\ntick 3\n" + kSetUpToNode2, kSetUp},
    // A ready outfit (10104): the set-up popup; its OK (Enter).
    {"SetUpPopup", From::NewGameDialog, nullptr, 5, "press 428\ntick 5\npress 10104\ntick 3\n",
     "key Enter\ntick 5\n", "key Enter\ntick 2\nkey Enter\ntick 45\n", kSetUp},
};

fs::path Golden(const char* name) { return qmtest::SourceDir() / "tests/game/program/golden" / name; }
// The whole game Ctrl+O opens: the run's own saved game (so that the run can come back onto the
// screen), golden/slot1.qm3 for a run from the opening screen.
const char* OpenedGame(const Screen& screen) { return screen.from == From::Game ? screen.game : "slot1.qm3"; }

// The slots: 3 holds the whole game Ctrl+O opens, 5 the damaged one.
constexpr int kWholeSlot = 3;
constexpr int kDamagedSlot = 5;
int SlotRowY(int slot) { return 170 + 17 * (slot - 1); }

// The steps of each key; each offer to save is answered Don't Save (14001).
std::string CtrlNSteps() { return "key Ctrl+N\ntick 5\nseed 5\npress 14001\ntick 10\n"; }
std::string CtrlOSteps(const std::string& inOpen)
{
    return "key Ctrl+O\ntick 5\npress 14001\ntick 5\n" + inOpen + "tick 5\n";
}
std::string OpenSlotSteps(int slot)
{
    return "click 200 " + std::to_string(SlotRowY(slot)) + "\ntick 1\npress 14000\nseed 7\n";
}
// Ctrl+Q with its offer declined; a program still running after it meets a line that fails.
const std::string kCtrlQDeclined = "key Ctrl+Q\ntick 5\npress 14001\ntick 5\npress 999999\n";
// Ctrl+Q: the journey saved into `slot` in its offer; a program still running after it meets a
// line that fails.
std::string CtrlQSteps(int slot)
{
    return "key Ctrl+Q\ntick 5\nclick 200 " + std::to_string(SlotRowY(slot)) +
           "\ntick 1\nkey Ctrl+A\ntype Trip\npress 14000\ntick 5\npress 999999\n";
}
const char* const kBareKeys[kKeyCount] = {"Ctrl+N", "Ctrl+O", "Ctrl+O", "Ctrl+O", "Ctrl+S", "Ctrl+Q"};

// A run's script, its lines marked with the row they play, so that a failing line names its row.
class RunScript {
public:
    void Add(const std::string& row, const std::string& steps)
    {
        rows_.emplace_back(lines_ + 1, row);
        text_ += steps;
        for (const char c : steps)
            lines_ += c == '\n' ? 1 : 0;
    }
    const std::string& Text() const { return text_; }
    // The row whose steps hold line `line`.
    std::string RowAt(int line) const
    {
        std::string row = "the way onto the screen";
        for (const auto& [first, name] : rows_)
            if (first <= line)
                row = name;
        return row;
    }

private:
    std::string text_;
    int lines_ = 0;
    std::vector<std::pair<int, std::string>> rows_;
};

// Runs the script from the screen's start; a run that does not end soon after its script has
// ended (or within half a minute) is killed and fails.
qmtest::ProgramRun Play(const Screen& screen, int seed, const RunScript& script, const std::string& what)
{
    const fs::path ended = qmtest::TempDir() / "ended.png";
    fs::remove(ended);
    std::string text = script.Text() + "screenshot " + ended.string() + "\n";
    std::vector<std::string> args = {"--headless", "--seed", std::to_string(seed), "--script",
                                     qmtest::WriteScript(text).string()};
    if (screen.from == From::Game)
        args.push_back(Golden(screen.game).string());
    const pid_t pid = qmtest::StartProgram(QM3_PROGRAM, args, {}, "run");
    qmtest::ProgramRun run = qmtest::FinishProgram(pid, "run", {30000, ended, 5000});
    EXPECT_FALSE(run.killed) << what << ": the program did not end (" << fs::exists(ended)
                             << ": its script had ended)";
    EXPECT_EQ(run.status, 0) << what;
    // A failing script line names the row that played it.
    const std::string marker = "script.txt:";
    const size_t at = run.err.find(marker);
    if (at != std::string::npos) {
        const int line = std::stoi(run.err.substr(at + marker.size()));
        ADD_FAILURE() << what << ", " << script.RowAt(line) << ": " << run.err;
    } else {
        EXPECT_EQ(run.err, "") << what;
    }
    return run;
}

void PutSlot(int slot, const std::string& bytes)
{
    fs::create_directories(qm3test::SlotFile(slot).parent_path());
    std::ofstream(qm3test::SlotFile(slot), std::ios::binary) << bytes;
}

void ClearSlots()
{
    for (int slot = 1; slot <= 5; ++slot)
        fs::remove(qm3test::SlotFile(slot));
}

std::string SlotText(int slot)
{
    return fs::exists(qm3test::SlotFile(slot)) ? qm3test::QmSaveText(qm3test::SlotFile(slot)) : "";
}

// A fresh run's save at node 2 of a new game, its draws from seed 5.
const std::string& FreshNewGameSave()
{
    static const std::string save = [] {
        ClearSlots();
        const qmtest::ProgramRun run = qmtest::RunProgram(
            QM3_PROGRAM,
            {"--headless", "--seed", "5", "--script",
             qmtest::WriteScript(qm3test::OpeningSteps() + kNode2 + qm3test::CtrlSSteps(1)).string()});
        EXPECT_EQ(run.status, 0) << run.err;
        return qm3test::TakeSlot(1);
    }();
    return save;
}

// The steps after an open: a few ticks, the screen pictured, the game saved into `slot`.
std::string AfterOpenSteps(const fs::path& picture, int slot)
{
    return "tick 5\nscreenshot " + picture.string() + "\n" + qm3test::CtrlSSteps(slot);
}

// The game's save (and picture) just after a fresh run's Continue has opened it from slot 3.
struct Continued {
    std::string save;
    std::string picture;
};
const Continued& ContinuedGame(const char* game)
{
    static std::map<std::string, Continued> games;
    auto found = games.find(game);
    if (found != games.end())
        return found->second;
    ClearSlots();
    PutSlot(kWholeSlot, qmtest::ReadWholeFile(Golden(game)));
    const fs::path picture = qmtest::TempDir() / "continued.png";
    const qmtest::ProgramRun run = qmtest::RunProgram(
        QM3_PROGRAM, {"--headless", "--seed", "1", "--script",
                      qmtest::WriteScript("tick 10\npress 422\ntick 2\n" + OpenSlotSteps(kWholeSlot) +
                                          AfterOpenSteps(picture, 2))
                          .string()});
    EXPECT_EQ(run.status, 0) << run.err;
    return games[game] = {qm3test::TakeSlot(2), qmtest::ReadWholeFile(picture)};
}

std::string RowName(const Screen& screen, Key key)
{
    return std::string(screen.name) + ", " + kKeyNames[key];
}

// The row's steps as its outcome has them: the key alone where it should do nothing.
std::string KeySteps(const Screen& screen, Key key, const std::string& acting)
{
    return screen.does[key] == D::Nothing ? std::string("key ") + kBareKeys[key] + "\ntick 5\n" : acting;
}

// Ctrl+S's row: its save came, or (doing nothing) none did.
void ExpectSaved(const Screen& screen, Key key, int slot)
{
    if (screen.does[key] == D::Nothing) {
        EXPECT_FALSE(fs::exists(qm3test::SlotFile(slot))) << RowName(screen, key) << ": saved";
    } else {
        EXPECT_NE(SlotText(slot), "") << RowName(screen, key) << ": nothing saved";
    }
}

std::string Start(const Screen& screen)
{
    switch (screen.from) {
    case From::Game: return "";
    case From::Node2: return qm3test::OpeningSteps() + kNode2;
    case From::NewGameDialog: return qm3test::OpeningSteps();
    }
    return "";
}

bool IsWindow(const Screen& screen) { return !screen.leave.empty(); }

// A saved game cut short inside its trip record: it reads until then.
std::string DamagedGame()
{
    const std::string game = qm3test::FixtureGame();
    return game.substr(0, game.size() * 3 / 4);
}

void ExpectSave(int slot, const std::string& expected, const std::string& row, const char* against)
{
    const std::string text = SlotText(slot);
    EXPECT_NE(text, "") << row << ": nothing saved into slot " << slot;
    if (!text.empty()) {
        EXPECT_EQ(text, expected) << row << ": the save (slot " << slot << ") against " << against;
    }
}

// A save with Ctrl+S that lets no tick pass after it: on the trail time passes between ticks
// only, so the saves of a row and of the row before are of the same moment.
std::string SaveNowSteps(int slot)
{
    return "key Ctrl+S\ntick 5\nclick 200 " + std::to_string(SlotRowY(slot)) +
           "\ntick 1\nkey Ctrl+A\ntype Trip\npress 14000\n";
}

// A module's rows, in one run: Ctrl+S into slot 1; Ctrl+O cancelled, a tick, then Ctrl+S into 2
// (against 1); Ctrl+O on the damaged slot 5, a tick, then Ctrl+S into 5 (against 2); Ctrl+N, its new game
// saved at node 2 into 4 (against a fresh run's); Ctrl+O on the whole slot 3, the game saved into 3 at once
// (against a fresh run's Continue, the picture too); back on the screen, Ctrl+Q, its offer
// declined. Between the rows that replace the journey the run comes back onto the screen from its
// start: the whole slot opened again, node 2 of a new game, or a new game's dialog.
void PlayModule(const Screen& screen)
{
    EXPECT_EQ(screen.does[kCtrlN], D::NewGame)
        << RowName(screen, kCtrlN) << ": a module's run plays only a new game";
    EXPECT_EQ(screen.does[kCtrlOWhole], D::Opens)
        << RowName(screen, kCtrlOWhole) << ": a module's run plays only the open";
    ClearSlots();
    PutSlot(kWholeSlot, qmtest::ReadWholeFile(Golden(OpenedGame(screen))));
    PutSlot(kDamagedSlot, DamagedGame());
    const fs::path opened = qmtest::TempDir() / "opened.png";
    const std::string reseed = "seed " + std::to_string(screen.seed) + "\n";
    const std::string ctrlN = CtrlNSteps() + kNode2 + qm3test::CtrlSSteps(4);
    const std::string ctrlO = CtrlOSteps(OpenSlotSteps(kWholeSlot)) + AfterOpenSteps(opened, kWholeSlot);
    RunScript script;
    script.Add("the way onto the screen", Start(screen) + screen.to);
    script.Add(RowName(screen, kCtrlS), KeySteps(screen, kCtrlS, SaveNowSteps(1)));
    script.Add(RowName(screen, kCtrlOCancelled),
               KeySteps(screen, kCtrlOCancelled, "key Ctrl+O\ntick 5\npress 14001\ntick 5\npress 14001\n") +
                   "tick 1\n" + SaveNowSteps(2));
    script.Add(RowName(screen, kCtrlODamaged),
               KeySteps(screen, kCtrlODamaged,
                        "key Ctrl+O\ntick 5\npress 14001\ntick 5\n" + OpenSlotSteps(kDamagedSlot)) +
                   "tick 1\n" + SaveNowSteps(kDamagedSlot));
    switch (screen.from) {
    case From::Game:
        // Ctrl+N first: after it the whole slot brings the run back.
        script.Add(RowName(screen, kCtrlN), ctrlN);
        script.Add("the way back onto the screen",
                   CtrlOSteps(OpenSlotSteps(kWholeSlot)) + reseed + screen.to);
        script.Add(RowName(screen, kCtrlOWhole), ctrlO);
        script.Add("the way back onto the screen", reseed + screen.to);
        break;
    case From::Node2:
        script.Add(RowName(screen, kCtrlOWhole), ctrlO);
        script.Add("the way back onto the screen", CtrlNSteps() + kNode2 + screen.to);
        script.Add(RowName(screen, kCtrlN), ctrlN);
        script.Add("the way back onto the screen", screen.to);
        break;
    case From::NewGameDialog:
        script.Add(RowName(screen, kCtrlOWhole), ctrlO);
        script.Add("the way back onto the screen", CtrlNSteps() + reseed + screen.to);
        script.Add(RowName(screen, kCtrlN), ctrlN);
        script.Add("the way back onto the screen", CtrlNSteps() + reseed + screen.to);
        break;
    }
    script.Add(RowName(screen, kCtrlQ), KeySteps(screen, kCtrlQ, kCtrlQDeclined));
    const qmtest::ProgramRun run = Play(screen, screen.seed, script, screen.name);

    // The slots are read before the references are made (their runs use the slots too).
    std::string saves[6];
    for (int slot = 1; slot <= 5; ++slot)
        saves[slot] = SlotText(slot);
    const std::string openedPicture = fs::exists(opened) ? qmtest::ReadWholeFile(opened) : "";
    ExpectSaved(screen, kCtrlS, 1);
    EXPECT_EQ(saves[2], saves[1]) << RowName(screen, kCtrlOCancelled)
                                  << ": the save after it against the one before";
    EXPECT_EQ(saves[5], saves[2]) << RowName(screen, kCtrlODamaged)
                                  << ": the save after it against the one before";
    if (screen.does[kCtrlODamaged] == D::Keeps) {
        EXPECT_NE(run.out.find("The saved game cannot be read."), std::string::npos)
            << RowName(screen, kCtrlODamaged) << ": no word of the damaged slot\n"
            << run.out;
    }
    EXPECT_EQ(saves[4], FreshNewGameSave()) << RowName(screen, kCtrlN) << ": against a fresh run's new game";
    const Continued& continued = ContinuedGame(OpenedGame(screen));
    EXPECT_EQ(saves[3], continued.save)
        << RowName(screen, kCtrlOWhole) << ": against the game as a fresh run's Continue opens it";
    // The trail of slot1.qm3 holds still; the stop scenes' water moves with the clock.
    if (std::string(OpenedGame(screen)) == "slot1.qm3") {
        EXPECT_TRUE(openedPicture == continued.picture)
            << RowName(screen, kCtrlOWhole) << ": the screen after it against a fresh run's after Continue ("
            << opened.string() << ")";
    }
}

// The rows on a window: the keys that should do nothing, one after another; Ctrl+S into slot 2;
// then the window's own way out and the journey saved into 4, against a run without the keys.
void PlayWindowKeeping(const Screen& screen)
{
    // The run without the keys; before the trail, a fresh run's new game is one.
    std::string withoutKeys = FreshNewGameSave();
    if (screen.from != From::NewGameDialog) {
        ClearSlots();
        RunScript plain;
        plain.Add("the run without the keys",
                  Start(screen) + screen.to + screen.leave + screen.after + qm3test::CtrlSSteps(4));
        Play(screen, screen.seed, plain, std::string(screen.name) + ": the run without the keys");
        withoutKeys = SlotText(4);
        EXPECT_NE(withoutKeys, "") << screen.name << ": the run without the keys saved nothing";
    }

    ClearSlots();
    PutSlot(kWholeSlot, qmtest::ReadWholeFile(Golden(OpenedGame(screen))));
    PutSlot(kDamagedSlot, DamagedGame());
    RunScript script;
    script.Add("the way onto the screen", Start(screen) + screen.to);
    // The window's picture before the keys and after each: a key that does nothing leaves it as
    // it was.
    const auto picture = [](int n) { return qmtest::TempDir() / ("window-" + std::to_string(n) + ".png"); };
    script.Add("the way onto the screen", "screenshot " + picture(kKeyCount).string() + "\n");
    const Key nothing[] = {kCtrlN, kCtrlOWhole, kCtrlOCancelled, kCtrlODamaged};
    for (const Key key : nothing) {
        EXPECT_EQ(screen.does[key], D::Nothing)
            << RowName(screen, key) << ": a window's run plays only Nothing";
        script.Add(RowName(screen, key),
                   KeySteps(screen, key, "") + "screenshot " + picture(key).string() + "\n");
    }
    script.Add(RowName(screen, kCtrlS), KeySteps(screen, kCtrlS, qm3test::CtrlSSteps(2)));
    script.Add("the window's way out after the keys", screen.leave + screen.after + qm3test::CtrlSSteps(4));
    const qmtest::ProgramRun run =
        Play(screen, screen.seed, script, std::string(screen.name) + ": the keeping run");
    ExpectSave(4, withoutKeys, std::string(screen.name) + ", the keys that do nothing",
               "the run without the keys");
    ExpectSaved(screen, kCtrlS, 2);
    EXPECT_EQ(run.out.find("msgbox"), std::string::npos) << screen.name << ": " << run.out;
    const std::string before = qmtest::ReadWholeFile(picture(kKeyCount));
    for (const Key key : nothing) {
        EXPECT_TRUE(fs::exists(picture(key))) << RowName(screen, key) << ": no picture after the key";
        if (fs::exists(picture(key))) {
            EXPECT_TRUE(qmtest::ReadWholeFile(picture(key)) == before)
                << RowName(screen, key) << ": the screen changed (" << picture(key).string() << ")";
        }
    }

    // Ctrl+Q over the window.
    ClearSlots();
    RunScript quit;
    quit.Add("the way onto the screen", Start(screen) + screen.to);
    const bool offers = screen.does[kCtrlQ] == D::Quits;
    quit.Add(RowName(screen, kCtrlQ), offers ? CtrlQSteps(4) : "key Ctrl+Q\ntick 5\npress 999999\n");
    Play(screen, screen.seed, quit, RowName(screen, kCtrlQ));
    EXPECT_EQ(SlotText(4) != "", offers) << RowName(screen, kCtrlQ) << ": the journey saved in its offer";
}

TEST(FileKeysTableRun, EachFileKeyOnEachScreenActsOrDoesNothingAndNeverHangs)
{
    for (const Screen& screen : kScreens) {
        if (IsWindow(screen))
            PlayWindowKeeping(screen);
        else
            PlayModule(screen);
    }
}

TEST(FileKeysTableRun, EscInTheOfferOfCtrlNOrCtrlOGoesBackToTheJourney)
{
    // On the trail of a saved game: saved, the key, its offer pictured, Esc; the trail's picture
    // as before the key and the journey, saved again, as it was. The offer's picture is written
    // to the test's folder (offer-ctrl-n.png, offer-ctrl-o.png); to hold its words, compare it
    // with a golden of golden/ through qmtest::ExpectGoldenPicture.
    const Screen& trail = kScreens[0];
    for (const char* key : {"Ctrl+N", "Ctrl+O"}) {
        SCOPED_TRACE(key);
        ClearSlots();
        const std::string letter(1, static_cast<char>(std::tolower(key[5])));
        const fs::path offer = qmtest::TempDir() / ("offer-ctrl-" + letter + ".png");
        const fs::path before = qmtest::TempDir() / "before-the-key.png";
        const fs::path after = qmtest::TempDir() / "after-esc.png";
        RunScript script;
        // No tick passes between the two saves but in the dialogs: the trail's time stands.
        script.Add("the way onto the trail",
                   trail.to + SaveNowSteps(1) + "screenshot " + before.string() + "\n");
        const std::string row = std::string(key) + ", Esc in its offer";
        script.Add(row, std::string("key ") + key + "\ntick 5\nscreenshot " + offer.string() +
                            "\nkey Esc\nscreenshot " + after.string() + "\n" + SaveNowSteps(2));
        Play(trail, trail.seed, script, row);
        EXPECT_TRUE(fs::exists(offer)) << row << ": no picture of the offer";
        EXPECT_TRUE(fs::exists(after) && qmtest::ReadWholeFile(after) == qmtest::ReadWholeFile(before))
            << row << ": the trail does not show as before the key (" << after.string() << ")";
        ExpectSave(2, SlotText(1), row, "the save before it");
    }
}

} // namespace

} // namespace file_keys_table_run_test
