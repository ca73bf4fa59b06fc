// A saved trip loaded into the game started on the sample data: the travel screen it resumes on
// a segment shows the loaded trip's route map at once, as a travel hour would leave it, and no
// popup opened for the trip that ran before. A saved game read through before it replaces the
// running one (CheckSavedGame): cut short anywhere it is told as its load tells it, and the
// running trip, its disc and its random draws stay as they were; a whole one replaces nothing.
// The game and qmsave read and refuse the same files, a module record alike wherever the check
// is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/framework/DeferredDelete.h"
#include "engine/framework/FileSpecs.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/Util.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/Module.h"
#include "game/base/ModuleMgr.h"
#include "game/base/save/QM3Doc.h"
#include "game/shell/GameSaveHost.h"
#include "game/shell/QM3Appl.h"
#include "game/shell/SavedGameCheck.h"
#include "game/travel/Party.h"
#include "game/travel/RouteObj.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"
#include "platform/windows/MessageBox.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"
#include "tools/save/QmSave.h"

namespace fs = std::filesystem;

namespace {

// What the route map shows: its sequence, entry and frame, and whether its background is up.
struct MapShown {
    int16_t seq = -1;
    int16_t entry = -1;
    int16_t frame = -1;
    bool background = false;
    bool operator==(const MapShown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MapShown& m)
{
    return out << "seq " << m.seq << " entry " << m.entry << " frame " << m.frame
               << (m.background ? " with" : " without") << " background";
}

// The game past its start, the travel screen current and shown, the party on segment 2 with the
// route map over the screen.
class TravelLoad : public shelltest::SampleGameScreen {
protected:
    // Disc 1, where the game starts, and disc 2, which the saved game names, are in their drives.
    void PrepareData(const fs::path& folder) override
    {
        shelltest::AddSampleDisc(folder, 1);
        shelltest::AddSampleDisc(folder, 2);
    }
    void SetUp() override
    {
        CUtil::SetRandomSeed(5);
        SampleGameScreen::SetUp();
        ASSERT_NE(Travel(), nullptr);
        HideOpeningScreen();
        // The travel module current with nothing waiting under it, as on the trail (a saved
        // game's module record switches to what waits).
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        while (GetModuleMgr()->Pop() != -1) {
        }
        Travel()->SetSuspended(false);
        Travel()->Enable(true, false, false);
        Travel()->Show(false);
        Travel()->GetParty()->GetSupplies()->AddItem(CParty::kDraughtAnimals, 6);
        Travel()->StartRouteObj();
        Travel()->ArriveAtNode(2);
    }

    // Travel hours as the screen's timer runs them, without events (whose dialogs would wait
    // for the player).
    static void TravelHours(int hours)
    {
        for (int hour = 0; hour < hours; ++hour) {
            Travel()->AdvanceDay(0);
            Travel()->GetRouteObj()->Step();
        }
    }
    static MapShown Shown()
    {
        const CRouteObj* map = Travel()->GetRouteObj();
        if (!map)
            return {};
        return {map->GetShownSeq(), map->GetShownEntry(), map->GetShownFrame(),
                map->GetBackground() != nullptr};
    }
    static std::string Path() { return "C:\\MAPPED.QM3"; }
    // The running game saved under Path(); its bytes.
    static std::string Save()
    {
        CQM3Doc doc("Trail");
        doc.SetName(std::make_unique<CStr>("On the trail"));
        // A journey on the trail is saved on disc 2: a new game's disc is never saved.
        doc.SetDisc(2);
        doc.SetFileSpec(std::make_unique<CFileSpec>(Path().c_str()));
        EXPECT_EQ(doc.Save(0, nullptr), CDoc::kOk);
        return qmtest::ReadWholeFile(qmtest::TempDir() / "MAPPED.QM3");
    }
    static int16_t Load()
    {
        CQM3Doc doc(std::make_unique<CFileSpec>(Path().c_str()));
        return doc.Load();
    }
    // Reads the bytes through as the saved game chosen (CheckSavedGame); its code.
    static int16_t Check(const std::string& bytes)
    {
        std::ofstream(qmtest::TempDir() / "CHOSEN.QM3", std::ios::binary) << bytes;
        CQM3Doc doc(std::make_unique<CFileSpec>("C:\\CHOSEN.QM3"));
        return CheckSavedGame(doc);
    }
    // A saved game's parts as the game writes them: the header, the diary, the trip, the end.
    struct Parts {
        std::string head;
        std::string diary;
        std::string trip;
        std::string end;
    };
    static Parts Split(const std::string& whole)
    {
        const size_t diaryAt = 52;
        const size_t tripAt =
            diaryAt + 6 +
            ((static_cast<uint8_t>(whole[diaryAt + 4]) << 8) | static_cast<uint8_t>(whole[diaryAt + 5]));
        EXPECT_EQ(whole.substr(tripAt, 2), std::string("\0\2", 2));
        EXPECT_EQ(whole.substr(whole.size() - 2), std::string("\0\3", 2));
        return {whole.substr(0, diaryAt), whole.substr(diaryAt, tripAt - diaryAt),
                whole.substr(tripAt, whole.size() - 2 - tripAt), std::string("\0\3", 2)};
    }
    // The next five draws of the random generator.
    static std::vector<int32_t> NextDraws()
    {
        std::vector<int32_t> draws;
        for (int i = 0; i < 5; ++i)
            draws.push_back(CUtil::Random(1, 1000000));
        return draws;
    }
};

// Saved some way along segment 2, the trip goes on onto the next segment; loaded, the map shows
// the saved place at once, whether it showed the trip that ran on before the load or is made by
// it.
TEST_F(TravelLoad, ALoadedTripShowsItsRouteMapAtOnce)
{
    TravelHours(60);
    const MapShown saved = Shown();
    ASSERT_TRUE(saved.background);
    ASSERT_GT(saved.frame, 0);
    Save();

    Travel()->ArriveAtNode(3);
    TravelHours(20);
    ASSERT_NE(Shown().entry, saved.entry) << "the map has moved on";
    ASSERT_EQ(Load(), CDoc::kOk);
    EXPECT_EQ(Shown(), saved) << "over the map of the trip that ran on";

    Travel()->ResetTripState();
    ASSERT_EQ(Travel()->GetRouteObj(), nullptr);
    ASSERT_EQ(Load(), CDoc::kOk);
    EXPECT_EQ(Shown(), saved) << "on a map the load makes";
}

// A pace or rations popup open when a game is loaded or a new trip starts chose for the trip that
// ran before: the load and the reset close it, so that it does not stand over the new trip.
TEST_F(TravelLoad, APopupOpenBeforeALoadOrANewTripIsClosed)
{
    Save();
    struct Case {
        const char* what;
        int32_t popup;
        std::function<void()> replace;
    } cases[] = {
        {"the pace popup, a load", CTravel::kMsgPace, [] { ASSERT_EQ(Load(), CDoc::kOk); }},
        {"the rations popup, a load", CTravel::kMsgRations, [] { ASSERT_EQ(Load(), CDoc::kOk); }},
        {"the pace popup, a new trip", CTravel::kMsgPace, [] { Travel()->ResetTrip(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            CDispatchScope scope;
            CMessage open(c.popup, -1);
            Travel()->HandleMessage(open, nullptr);
        }
        ASSERT_NE(Travel()->GetChoicePopup(), nullptr);
        c.replace();
        EXPECT_EQ(Travel()->GetChoicePopup(), nullptr);
    }
}

// Cut in the header, the name, the disc, the diary, the trip record's fields, its party, its
// weather, its route progress, and the end's tag: each told once, nothing of the running trip
// replaced, and the draws that follow are those of a run that made no check (the check draws
// none and gives the game its own draws back); the whole game reads and replaces nothing either.
TEST_F(TravelLoad, ASavedGameReadThroughFirstLeavesTheRunningTripAsItWas)
{
    TravelHours(30);
    const std::string whole = Save();
    TravelHours(10);
    const std::string running = Save();
    ASSERT_NE(running, whole);
    const int32_t disc = GetGameAppl()->GetCurrentDisc();
    CUtil::SetRandomSeed(9);
    const std::vector<int32_t> unchecked = NextDraws();

    const size_t size = whole.size();
    for (const size_t cut : {size_t{10}, size_t{30}, size_t{50}, size_t{60}, size / 3, size / 2, size * 3 / 4,
                             size - 20, size - 1}) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(size));
        plat::GetScriptedMessageBoxes().Clear();
        CUtil::SetRandomSeed(9);
        EXPECT_NE(Check(whole.substr(0, cut)), CDoc::kOk);
        EXPECT_EQ(NextDraws(), unchecked) << "the draws after a check, against a run that made none";
        EXPECT_EQ(plat::GetScriptedMessageBoxes().Log().size(), 1u) << "the load's message";
        EXPECT_EQ(Save(), running) << "the running trip";
        EXPECT_EQ(GetGameAppl()->GetCurrentDisc(), disc);
    }

    plat::GetScriptedMessageBoxes().Clear();
    CUtil::SetRandomSeed(9);
    EXPECT_EQ(Check(whole), CDoc::kOk);
    EXPECT_EQ(NextDraws(), unchecked) << "the draws after a check, against a run that made none";
    EXPECT_TRUE(plat::GetScriptedMessageBoxes().Log().empty());
    EXPECT_EQ(Save(), running) << "a check applies nothing";
}

// The same files given to the game (its check, then its load where the check passes) and to
// qmsave: both read the records in any order and more than once, the trip also from the travel
// module's entry of record 0, and both refuse a game whose end comes before its trip or whose
// disc is a new game's. A refusal tells the game's message and leaves the running trip as it
// was; a file the check passed loads to its end.
TEST_F(TravelLoad, TheGameAndQmsaveReadTheSameFiles)
{
    TravelHours(30);
    const std::string whole = Save();
    const auto [head, diary, trip, end] = Split(whole);
    // Record 0 with one entry, the travel module's, holding the trip as record 2 does.
    const std::string modules = std::string("\0\0\0\12\0\1\0\12\0\0\0\0", 12) + trip.substr(2);
    std::string discOne = whole;
    discOne[51] = 1;
    std::string endTag = whole;
    endTag[head.size() + 1] = 3; // one bit of the diary's tag

    const struct {
        const char* what;
        std::string bytes;
        bool reads;
    } cases[] = {
        {"as saved", whole, true},
        {"the diary after the trip", head + trip + diary + end, true},
        {"the trip twice", head + diary + trip + trip + end, true},
        {"the trip in record 0 too", head + modules + diary + trip + end, true},
        {"the trip in record 0 alone", head + modules + diary + end, true},
        {"the end before the trip", endTag, false},
        {"no trip", head + diary + end, false},
        {"the trip after the end", head + diary + end + trip + end, false},
        {"disc 1", discOne, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string qmsave = "read";
        try {
            ShowSavedGame(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
        } catch (const std::runtime_error& e) {
            qmsave = e.what();
        }
        EXPECT_EQ(qmsave == "read", c.reads) << "qmsave: " << qmsave;

        // The running trip some hours past the file's.
        TravelHours(5);
        const std::string running = Save();
        ASSERT_NE(running, whole);
        plat::GetScriptedMessageBoxes().Clear();
        const int16_t checked = Check(c.bytes);
        if (!c.reads) {
            EXPECT_NE(checked, CDoc::kOk);
            ASSERT_EQ(plat::GetScriptedMessageBoxes().Log().size(), 1u);
            EXPECT_EQ(plat::GetScriptedMessageBoxes().Log()[0].text, "The saved game cannot be read.");
            EXPECT_EQ(Save(), running) << "the running trip";
            continue;
        }
        EXPECT_EQ(checked, CDoc::kOk);
        CQM3Doc doc(std::make_unique<CFileSpec>("C:\\CHOSEN.QM3"));
        EXPECT_EQ(doc.Load(), CDoc::kOk);
        EXPECT_TRUE(plat::GetScriptedMessageBoxes().Log().empty());
        EXPECT_EQ(Save(), whole) << "the game loaded";
    }
}

// The modules of the running game as a check made during a journey finds them: over a hunt, a
// fishing or a landmark every module may stand; on the trail the travel module stands alone. A
// load meets its game with every module standing the same way.
class RunningModules : public CGameSaveHost {
public:
    explicit RunningModules(bool every) : every_(every) {}
    bool HasModule(int16_t i) const override { return every_ || i == CModuleMgr::kTravel; }

private:
    bool every_;
};

// How a game loaded goes on: its current module and whether it is suspended, whether the opening
// screen is still there, and the module waiting to run.
struct GoesOn {
    int16_t current = -1;
    bool suspended = false;
    bool opening = false;
    int16_t pending = -1;
    bool operator==(const GoesOn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const GoesOn& g)
{
    return out << "current " << g.current << (g.suspended ? " suspended" : "")
               << (g.opening ? ", opening" : "") << ", pending " << g.pending;
}

// Record 0 naming each module (the travel module's entry holding the trip), its entry left
// running or suspended: the check made over a hunt (every module standing) and on the trail, the
// load in a game window made anew (the opening screen over the travel module, as Ctrl+O and a
// fresh run's Continue meet it, and with every module standing) and qmsave give it one verdict:
// only the opening screen and the travel module are read. A game read goes on as the game
// without the record does, on the trip's screen, running; a refused one leaves the running trip
// as it was.
TEST_F(TravelLoad, TheCheckTheLoadAndQmsaveReadAModuleRecordAlike)
{
    TravelHours(30);
    const std::string whole = Save();
    const auto [head, diary, trip, end] = Split(whole);
    // Record 0 with one entry, the current module's: its index, its frame kind and its state.
    const auto withRecord = [&](int16_t module, int16_t state) {
        std::string record;
        for (const int16_t v : {int16_t{CQM3Doc::kTagModules}, module, int16_t{1}, module, int16_t{0}, state})
            record += {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
        if (module == CQM3Doc::kTravelModule)
            return head + record + trip.substr(2) + diary + end;
        return head + record + diary + trip + end;
    };
    // Loaded as the game loads a saved game: in a game window made anew, then the screen in front
    // left for the trip's.
    const auto loadFresh = [&](const std::string& bytes) {
        std::ofstream(qmtest::TempDir() / "CHOSEN.QM3", std::ios::binary) << bytes;
        SendMsg(*appl, 2, 0, 0, nullptr);
        CQM3Doc doc(std::make_unique<CFileSpec>("C:\\CHOSEN.QM3"));
        const int16_t code = doc.Load();
        if (code == CDoc::kOk)
            SendMsg(*GetMainWnd(), CMainWnd::kMsgLeaveModule, 0, 0, appl.get());
        return code;
    };
    const auto goesOn = [] {
        CModuleMgr* manager = GetModuleMgr();
        const CModule* current = manager->GetModule(manager->GetCurModule());
        return GoesOn{manager->GetCurModule(), current && current->GetState() == CModule::kStateSuspended,
                      manager->GetModule(0) != nullptr, manager->PeekPending()};
    };
    ASSERT_EQ(loadFresh(whole), CDoc::kOk);
    const GoesOn plain = goesOn();
    ASSERT_EQ(plain, (GoesOn{CModuleMgr::kTravel, false, false, -1}));

    CSaveGameHost& game = GetSaveGameHost();
    for (int16_t module = 0; module < CModuleMgr::kModuleCount; ++module) {
        for (const int16_t state : {0, 3}) {
            const bool reads = module == 0 || module == CModuleMgr::kTravel;
            if (state == 3 && !reads)
                continue;
            SCOPED_TRACE("module " + std::to_string(module) + " in state " + std::to_string(state));
            const std::string bytes = withRecord(module, state);
            std::string qmsave = "read";
            try {
                ShowSavedGame(std::vector<uint8_t>(bytes.begin(), bytes.end()));
            } catch (const std::runtime_error& e) {
                qmsave = e.what();
            }
            EXPECT_EQ(qmsave == "read", reads) << "qmsave: " << qmsave;

            const std::string running = Save();
            for (const bool every : {true, false}) {
                SCOPED_TRACE(every ? "checked over a hunt" : "checked on the trail");
                plat::GetScriptedMessageBoxes().Clear();
                RunningModules modules(every);
                SetSaveGameHost(&modules);
                const int16_t checked = Check(bytes);
                SetSaveGameHost(&game);
                EXPECT_EQ(checked == CDoc::kOk, reads);
                EXPECT_EQ(plat::GetScriptedMessageBoxes().Log().size(), reads ? 0u : 1u);
                EXPECT_EQ(Save(), running) << "the running trip";
            }

            // The load reads by the same rule, whatever modules its game holds: in the game window
            // made anew, and with a host that holds every module.
            for (const bool every : {false, true}) {
                SCOPED_TRACE(every ? "loaded with every module held" : "loaded in a game window made anew");
                plat::GetScriptedMessageBoxes().Clear();
                RunningModules modules(true);
                if (every)
                    SetSaveGameHost(&modules);
                const int16_t loaded = loadFresh(bytes);
                SetSaveGameHost(&game);
                EXPECT_EQ(loaded == CDoc::kOk, reads);
                if (reads) {
                    EXPECT_EQ(goesOn(), plain) << "against the game without the record";
                    EXPECT_EQ(Save(), whole) << "the game loaded";
                }
            }
        }
    }
}

} // namespace
