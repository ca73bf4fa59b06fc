// Enter and Esc in the game's dialogs, pressed as a player presses them while the dialog stands
// over the game window. Enter presses a dialog's default button: the notices' OK and Back, the
// supplies list's OK, the raft's code word's OK, the save and open dialogs' Save and Open once a
// slot is chosen, and No in the start-over question. Esc ends a dialog that has a cancel control
// as that control's click does (the days to wait, from the travel screen and from a stop scene's
// Rest; the save and open dialogs; the companion choices; the raft's code word), and does
// nothing on the hunt's gun choice and the save offer before leaving the game, which have none.
// Some of them, and the drawn print set-up and box before a journey not yet on the trail is
// left, answer the same after the program lost the activation and got it back; and the letters
// typed into each dialog's field after that go on into the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/controls/Wind.h"
#include "engine/controls/input/InputFrame.h"
#include "engine/controls/native/EditField.h"
#include "engine/framework/Appl.h"
#include "engine/framework/FileSpecs.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/Util.h"
#include "engine/graphics/Printer.h"
#include "game/action/hunt/HuntModule.h"
#include "game/action/river/RiverEventObj.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModalList.h"
#include "game/base/ModuleMgr.h"
#include "game/base/save/QM3Doc.h"
#include "game/landmarks/Landmark.h"
#include "game/shell/QM3Appl.h"
#include "game/shell/SavePrompt.h"
#include "game/travel/Party.h"
#include "game/travel/PartyMember.h"
#include "game/travel/SceneFrame.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"
#include "platform/widgets/DrawnDialogs.h"
#include "platform/widgets/Widgets.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageQueue.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"

namespace dialog_keys_test {

namespace {

constexpr int32_t kHuntModule = 7;

// A dialog, how the game comes to run it, what is typed into it and the key pressed then,
// whether the key ends it, and whether the game then stands as the button the key stands for
// leaves it.
struct KeyCase {
    const char* name;
    const char* typed;
    uint8_t key;
    bool keyEnds;
    std::function<bool()> runAndCheck;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

CTravel* Travel() { return GetModuleMgr()->GetModuleAs<CTravel>(CModuleMgr::kTravel); }
CLandmark* Landmark() { return GetModuleMgr()->GetModuleAs<CLandmark>(CModuleMgr::kLandmark); }

void Send(CBaseObj& target, int32_t id)
{
    CDispatchScope scope;
    SendMsg(target, id, 0, 0, nullptr);
}

// A few passes of the game's loop, the fake clock a tick further each time.
void Tick(int n)
{
    for (int i = 0; i < n; ++i) {
        qmtest::Clock().Advance(17);
        GetApplication()->PumpMessage(true);
    }
}

void RequestModule(int32_t type)
{
    GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
    CDispatchScope scope;
    SendMsg(*GetMainWnd(), CMainWnd::kMsgRequestModule, type, 1, nullptr);
}

// The outfitting store's landmark module, with its popup of message `popup` run; the landmark
// module is still the current one a few ticks later unless the popup set the party out.
bool RunStorePopup(int32_t popup)
{
    Travel()->SetLandmarkId(CLandmark::kOutfittingStore);
    RequestModule(CModuleMgr::kLandmark);
    if (!Landmark())
        return false;
    const int16_t members = Travel()->GetParty()->CountMembers(false);
    Send(*Landmark(), popup);
    Tick(3);
    return Landmark() && GetModuleMgr()->GetCurModule() == CModuleMgr::kLandmark &&
           (popup != CLandmark::kMsgRandomCompanions || Travel()->GetParty()->CountMembers(false) == members);
}

// The save prompt for a game on the trail; with `slot`, the game is the one saved there, so the
// dialog opens with that slot chosen.
SaveAnswer RunSavePrompt(SaveOffer offer, const char* slot = nullptr)
{
    auto doc = std::make_unique<CQM3Doc>("On the trail");
    doc->SetDisc(2);
    if (slot)
        doc->SetFileSpec(std::make_unique<CFileSpec>((std::string("C:\\") + slot).c_str()));
    Game().document = doc.get();
    const SaveAnswer answer = PromptSave(offer);
    Game().document = nullptr;
    return answer;
}

// A slot that holds something, which the open dialog lists.
void FillSlot(const char* slot)
{
    const std::filesystem::path folder =
        qmtest::TempDir() / "share" / "kvl" / "Quillmark III" / "Saved Games";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / slot, std::ios::binary) << "no saved game";
}

// A list of the sample data run as a dialog; whether the control `ending` ended it.
bool RunList(int32_t list, int32_t ending) { return RunModalList(list, GetApplication()) == ending; }

constexpr uint8_t kEnter = plat::key::Enter;
constexpr uint8_t kEsc = plat::key::Escape;

const KeyCase kCases[] = {
    {"EnterLearnAboutTheTrail", nullptr, kEnter, true, [] { return RunList(4010, 4099); }},
    {"EnterTheTrailLiesAhead", nullptr, kEnter, true, [] { return RunList(4002, 4102); }},
    {"EnterNoOxen", nullptr, kEnter, true, [] { return RunList(4033, 4032); }},
    {"EscTravelDaysDialog", "7", kEsc, true,
     [] {
         Travel()->SetMode(CTrip::kStopped);
         CDispatchScope scope;
         CMessage ask(CTravel::kMsgAskWaitDays, 0);
         Travel()->HandleMessage(ask, nullptr);
         return Travel()->GetMode() == CTrip::kMoving && Travel()->GetWaitDays() == 0 &&
                GetModuleMgr()->GetCurModule() != CModuleMgr::kLandmark;
     }},
    {"EscStopSceneRest", "7", kEsc, true,
     [] {
         // The trading post's scene over the travel screen; its Rest (21404) asks for the days.
         Travel()->PlaceOnNode(8);
         Travel()->Enable(true, false, false);
         Travel()->Show(false);
         auto* scene = static_cast<CRouteSceneFrm*>(MakeSceneFrame(*Travel(), 21400));
         scene->OnAttach();
         Travel()->AddChild(scene, true);
         auto* rest = dynamic_cast<CInputFrame*>(scene->FindObject(CBaseObj::kAnyKind, 21404));
         if (!rest)
             return false;
         {
             CDispatchScope scope;
             rest->SendNotify();
         }
         return rest->IsEnabled() && Travel()->GetWaitDays() == 0 &&
                GetModuleMgr()->GetCurModule() != CModuleMgr::kLandmark;
     }},
    {"EscSaveDialog", nullptr, kEsc, true,
     [] { return RunSavePrompt(SaveOffer::Save) == SaveAnswer::Cancel; }},
    {"EscOpenDialog", nullptr, kEsc, true,
     [] { return RunSavePrompt(SaveOffer::Open) == SaveAnswer::Cancel; }},
    // The offers before a journey is replaced: Esc goes back to the journey, not on without it.
    {"EscNewGameOffer", nullptr, kEsc, true,
     [] { return RunSavePrompt(SaveOffer::BeforeNewGame) == SaveAnswer::Cancel; }},
    {"EscOpenOffer", nullptr, kEsc, true,
     [] { return RunSavePrompt(SaveOffer::BeforeOpen) == SaveAnswer::Cancel; }},
    {"EscCompanionChoice", nullptr, kEsc, true,
     [] { return RunStorePopup(CLandmark::kMsgChooseCompanions); }},
    {"EscRandomCompanions", nullptr, kEsc, true,
     [] { return RunStorePopup(CLandmark::kMsgRandomCompanions); }},
    {"EscRaftCodeWord", "WILD", kEsc, true,
     [] {
         CRiverEventObj flags(0);
         flags.AskCode();
         return flags.GetEnteredText() == nullptr;
     }},
    {"EnterSupplies", nullptr, kEnter, true,
     [] {
         // The party's supplies in the store's popup, its list (which takes keys) full.
         Travel()->GetParty()->GetSupplies()->AddItem(5, 100);
         Travel()->SetLandmarkId(CLandmark::kOutfittingStore);
         RequestModule(CModuleMgr::kLandmark);
         CDispatchScope scope;
         SendMsg(*GetApplication(), 288, 5, 1, nullptr);
         return true;
     }},
    {"EnterRaftCodeWord", "WILD", kEnter, true,
     [] {
         CRiverEventObj flags(0);
         flags.AskCode();
         return flags.GetEnteredText() && std::string(flags.GetEnteredText()->GetText()) == "WILD";
     }},
    {"EnterSaveDialog", nullptr, kEnter, true,
     [] { return RunSavePrompt(SaveOffer::Save, "SLOT5.QM3") == SaveAnswer::Done; }},
    {"EnterOpenDialog", nullptr, kEnter, true,
     [] {
         FillSlot("SLOT1.QM3");
         return RunSavePrompt(SaveOffer::Open, "SLOT1.QM3") == SaveAnswer::Done;
     }},
    {"EnterStartOver", nullptr, kEnter, true, [] { return !GetMainWnd()->AskStartOver(); }},
    // The test ends these itself once the key has left them up. The offer before an open picks
    // no slot, not even the journey's own: Enter, the default Save, writes nothing.
    {"EscSaveBeforeLeaving", nullptr, kEsc, false,
     [] { return RunSavePrompt(SaveOffer::BeforeQuit) == SaveAnswer::DontSave; }},
    {"EnterOpenOffer", nullptr, kEnter, false,
     [] { return RunSavePrompt(SaveOffer::BeforeOpen, "SLOT5.QM3") == SaveAnswer::DontSave; }},
    {"EscHuntGunChoice", nullptr, kEsc, false,
     [] {
         CSupplyList& supplies = *Travel()->GetParty()->GetSupplies();
         for (const int16_t item : {CHuntModule::kGun, CHuntModule::kAmmunition, CHuntModule::kSecondGun,
                                    CHuntModule::kSecondAmmunition, CHuntModule::kShotLimitItem})
             supplies.AddItem(item, 1);
         RequestModule(kHuntModule);
         Tick(3);
         return true;
     }},
};

// The sample game on the trail at node 2, a party of three.
class GameOnTheTrail : public shelltest::SampleGameScreen {
protected:
    void SetUp() override
    {
        CUtil::SetRandomSeed(1);
        SampleGameScreen::SetUp();
        ASSERT_NE(Travel(), nullptr);
        HideOpeningScreen();
        Travel()->PlaceOnNode(2);
        CParty& party = *Travel()->GetParty();
        for (int16_t slot = 1; slot <= 2; ++slot)
            party.CreateMember(slot, slot);
        party.SetMemberCount(3);
    }
    void TearDown() override
    {
        plat::GetMessageQueue().SetEventSource(nullptr);
        SampleGameScreen::TearDown();
    }
};

class DialogKeys : public GameOnTheTrail, public ::testing::WithParamInterface<KeyCase> {
protected:
    // Watches the game window's layers: the first dialog pushed over them gets the text typed
    // and the key. The test ends a dialog still up ten looks later, and counts and ends any that
    // comes after it.
    void PressKeyOnTheDialog(const char* typed, uint8_t key)
    {
        CWind* window = GetMainWnd()->GetOwnerWnd();
        const int32_t layers = window->GetLayerCount();
        plat::GetMessageQueue().SetEventSource([this, window, layers, typed, key, closed = false,
                                                looks = 0](plat::MessageQueue&, uint64_t) mutable {
            const bool up = window->GetLayerCount() > layers;
            if (dialogs == 0 && up) {
                dialogs = 1;
                if (switchProgram) {
                    plat::InjectAppActive(false);
                    plat::InjectAppActive(true);
                }
                if (typed)
                    plat::TypeText(typed);
                plat::PressKey(key);
            } else if (dialogs > 0 && !up) {
                closed = true;
            } else if (dialogs > 0 && (closed || ++looks == 10)) {
                if (closed)
                    ++dialogs;
                else
                    endedByTest = true;
                SendMsg(*window->GetTopFrame(), kMsgEndModal, 0, 0, nullptr);
            }
        });
    }

    int dialogs = 0;
    bool endedByTest = false;
    // The program loses the activation and gets it back before the dialog gets its key.
    bool switchProgram = false;
};

TEST_P(DialogKeys, EnterPressesTheDefaultButtonAndEscTheCancelControlWhereTheDialogHasOne)
{
    const KeyCase& c = GetParam();
    PressKeyOnTheDialog(c.typed, c.key);
    EXPECT_TRUE(c.runAndCheck()) << "the game does not stand as the key's button leaves it";
    EXPECT_EQ(dialogs, 1) << "the dialogs that came up";
    EXPECT_EQ(!endedByTest, c.keyEnds) << "the key ended the dialog";
    EXPECT_EQ(GetMainWnd()->GetOwnerWnd()->GetCancelControl(), nullptr)
        << "the cancel control outlived its dialog";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's own dialogs, which stand in the game's window, and the store's supplies popup over
// it keep their keys when the program loses the activation and gets it back (another program's
// window activated, or Alt+Enter) before the key.
std::vector<KeyCase> CasesNamed(const std::vector<std::string>& names)
{
    std::vector<KeyCase> picked;
    for (const KeyCase& c : kCases)
        if (std::find(names.begin(), names.end(), c.name) != names.end())
            picked.push_back(c);
    return picked;
}

class DialogKeysAfterAFocusChange : public DialogKeys {};

TEST_P(DialogKeysAfterAFocusChange, TheKeyStillAnswersTheDialog)
{
    const KeyCase& c = GetParam();
    switchProgram = true;
    PressKeyOnTheDialog(c.typed, c.key);
    EXPECT_TRUE(c.runAndCheck()) << "the game does not stand as the key's button leaves it";
    EXPECT_EQ(dialogs, 1) << "the dialogs that came up";
    EXPECT_EQ(!endedByTest, c.keyEnds) << "the key ended the dialog";
    EXPECT_FALSE(IsAppPaused()) << "the game resumed";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeysAfterAFocusChange,
                         ::testing::ValuesIn(CasesNamed({"EscCompanionChoice", "EscSaveDialog",
                                                         "EnterOpenDialog", "EnterSupplies"})),
                         [](const auto& info) { return std::string(info.param.name); });

void PressCtrl(uint8_t key)
{
    plat::InjectKey(plat::key::Control, true);
    plat::PressKey(key);
    plat::InjectKey(plat::key::Control, false);
}

// A key pressed once as many dialogs stand over the screen as `layers` says, and the top one
// holds no control `without` (when given); with key 0, the top dialog's control `press` is
// pressed instead.
struct KeyStep {
    int32_t layers;
    uint8_t key;
    bool ctrl;
    int32_t without = 0;
    int32_t press = 0;
};

bool TopHolds(CWind& window, int32_t id)
{
    CFrame* top = window.GetTopFrame();
    return id != 0 && top && top->FindObject(CBaseObj::kAnyKind, id);
}

void Take(CWind& window, const KeyStep& step)
{
    if (step.key == 0) {
        if (auto* control =
                dynamic_cast<CInputFrame*>(window.GetTopFrame()->FindObject(CBaseObj::kAnyKind, step.press)))
            control->SendNotify();
    } else if (step.ctrl) {
        PressCtrl(step.key);
    } else {
        plat::PressKey(step.key);
    }
}

// The journey, off the first disc, with keys pressed over the dialogs that come while `play`
// runs: each step once its count of dialogs stands, in order. A dialog left up ten looks after a
// step is ended by the test. Answers the counts as each step was taken, and whether the test
// had to end a dialog.
class KeysOverDialogs : public GameOnTheTrail {
protected:
    void SetUp() override
    {
        GameOnTheTrail::SetUp();
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        doc->SetDisc(2);
        Game().document = doc.get();
    }
    void TearDown() override
    {
        JourneyReplaced();
        Game().document = nullptr;
        GameOnTheTrail::TearDown();
    }
    // Whether a key gave the journey up for another. The game then deleted the journey's
    // document, and the fixture owns the one that stands now instead: a row that sees it ends its
    // case there, before the next row or the tear-down touches the freed document.
    bool JourneyReplaced()
    {
        if (GetCurDoc() == doc.get())
            return false;
        (void)doc.release();
        doc.reset(GetCurDoc());
        return true;
    }
    void Play(const std::vector<KeyStep>& steps, const std::function<void()>& play)
    {
        CWind* window = GetMainWnd()->GetOwnerWnd();
        const int32_t base = window->GetLayerCount();
        int looks = 0;
        plat::GetMessageQueue().SetEventSource([&](plat::MessageQueue&, uint64_t) {
            const int32_t up = window->GetLayerCount() - base;
            const size_t next = layersSeen.size();
            if (next < steps.size() && up == steps[next].layers && !TopHolds(*window, steps[next].without)) {
                layersSeen.push_back(up);
                looks = 0;
                Take(*window, steps[next]);
            } else if (up > 0 && ++looks == 10) {
                endedByTest = true;
                SendMsg(*window->GetTopFrame(), kMsgEndModal, 0, 0, nullptr);
            }
        });
        play();
        plat::GetMessageQueue().SetEventSource(nullptr);
    }

    std::unique_ptr<CQM3Doc> doc = std::make_unique<CQM3Doc>("Off the first disc");
    std::vector<int32_t> layersSeen;
    bool endedByTest = false;
};

// Ctrl+O pressed again over its own save offer and over its open dialog opens nothing more, nor
// do Ctrl+S and Ctrl+P (whose print set-up the journey itself opens): Esc in the offer goes back
// to the journey; after Don't Save, Esc closes the open dialog; and the journey runs on with its
// document.
TEST_F(KeysOverDialogs, CtrlOOverItsOwnDialogsDoesNotNest)
{
    Game().lastOpenResult = OpenResult::Loaded;
    Play({{0, 'P', true},
          {0, 'O', true},
          {1, 'O', true},
          {1, 'S', true},
          {1, 'P', true},
          {1, kEsc, false},
          {0, 'O', true},
          {1, 0, false, 0, kCancelOrDontSaveButtonId},
          {1, 'O', true, kOfferCancelButtonId},
          {1, 'S', true},
          {1, 'P', true},
          {1, kEsc, false}},
         [] { Tick(16); });
    EXPECT_EQ(layersSeen, (std::vector<int32_t>{0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(plat::GetScriptedDialogs().PrintLog().size(), 1u) << "print set-ups opened";
    EXPECT_FALSE(endedByTest) << "a dialog the keys left up";
    EXPECT_EQ(Game().lastOpenResult, OpenResult::Cancelled) << "the open dialog cancelled";
    EXPECT_EQ(GetCurDoc(), doc.get()) << "the journey's document";
    EXPECT_EQ(GetMainWnd()->GetOwnerWnd()->GetCancelControl(), nullptr);
}

// Over the store's companion choice (4031), whose Esc is its Cancel: Ctrl+O opens nothing there
// (a game opened would take the store down under the choice), Ctrl+S offers to save the
// journey, Esc closes that offer alone, and Esc then closes the companion choice, its cancel
// control the window's again once the offer over it has ended.
TEST_F(KeysOverDialogs, EscClosesADialogOverTheCompanionChoiceAndThenTheChoice)
{
    bool cancelled = false;
    Play({{1, 'O', true}, {1, 'S', true}, {2, kEsc, false}, {1, kEsc, false}},
         [&cancelled] { cancelled = RunStorePopup(CLandmark::kMsgRandomCompanions); });
    EXPECT_TRUE(cancelled) << "the choice ended as its Cancel ends it";
    EXPECT_EQ(layersSeen, (std::vector<int32_t>{1, 1, 2, 1}))
        << "the dialogs up as Ctrl+O, Ctrl+S, Esc, Esc came";
    EXPECT_FALSE(endedByTest) << "a dialog the keys left up";
    EXPECT_EQ(GetMainWnd()->GetOwnerWnd()->GetCancelControl(), nullptr)
        << "the cancel control outlived its dialog";
}

// The print set-up (Ctrl+P) and the box that asks before a journey not yet on the trail is left
// (Ctrl+N), drawn as the game shows them, after the program lost the activation and got it back
// (another program's window activated, or Alt+Enter): Esc closes them and Enter presses their
// default button (the print set-up's OK, the box's Cancel), and the journey stays.
TEST_F(KeysOverDialogs, DrawnDialogsKeepTheirKeysAfterTheProgramRegainsTheActivation)
{
    plat::InstallDrawnDialogs();
    plat::PrintSetupResult folder;
    folder.folder = qmtest::TempDir() / "prints";
    plat::SetDefaultPrinterChoice(folder);
    struct Row {
        const char* name;
        uint8_t ctrlKey;
        int16_t disc;
        uint8_t key;
        bool printerChosen;
    };
    const Row rows[] = {
        {"print set-up, Esc", 'P', 2, kEsc, false},
        {"print set-up, Enter", 'P', 2, kEnter, true},
        {"not set out yet, Esc", 'N', 1, kEsc, false},
        {"not set out yet, Enter", 'N', 1, kEnter, false},
    };
    for (const Row& r : rows) {
        doc->SetDisc(r.disc);
        SetPrinterChoice(std::nullopt);
        bool opened = false;
        bool stillUp = false;
        plat::QueueDialogInput([&opened] {
            opened = true;
            plat::InjectAppActive(false);
        });
        plat::QueueDialogInput([] { plat::InjectAppActive(true); });
        plat::QueueDialogInput([&r] { plat::PressKey(r.key); });
        plat::QueueDialogInput([&stillUp] { stillUp = true; });
        Tick(1);
        PressCtrl(r.ctrlKey);
        Tick(3);
        plat::ResetDialogInput();
        EXPECT_TRUE(opened) << r.name;
        EXPECT_FALSE(stillUp) << r.name << ": the key left the dialog up";
        EXPECT_EQ(GetPrinterChoice().has_value(), r.printerChosen) << r.name;
        EXPECT_FALSE(IsAppPaused()) << r.name;
        ASSERT_FALSE(JourneyReplaced()) << r.name << ": the key gave the journey up";
    }
}

// ---- Typing into a dialog's field after the activation lost and regained ----

// A dialog that holds a field: how the game comes to run it, a control the player clicks first
// (0: none; a slot list is clicked on its last slot, slot 5, which puts that slot's name in the
// name field and the key focus there; a field is clicked into), the text typed before the
// program loses the activation and after it got it back, the key that ends the dialog then,
// whether it ended so, and what the game took from the field.
struct TypingCase {
    const char* name;
    int32_t click;
    const char* before;
    const char* after;
    uint8_t key;
    std::function<bool()> run;
    std::function<std::string()> taken;
};

void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }

// The name the saved game in slot 5 of the saved games' folder holds.
std::string Slot5Name()
{
    const std::string bytes = qmtest::ReadWholeFile(qmtest::TempDir() / "share" / "kvl" / "Quillmark III" /
                                                    "Saved Games" / "SLOT5.QM3");
    if (bytes.size() <= static_cast<size_t>(CQM3Doc::kNameOffset))
        return "(no saved game)";
    return bytes.substr(static_cast<size_t>(CQM3Doc::kNameOffset)).c_str();
}

std::string LeaderName() { return Travel()->GetParty()->GetMember(0)->GetName().GetText(); }

// A journey on the trail offered a save, Save (Enter) pressed once a slot is picked.
TypingCase SaveOfferCase(const char* name, SaveOffer offer)
{
    return {name,     kSlotListId, "Before",
            "After",  kEnter,      [offer] { return RunSavePrompt(offer) == SaveAnswer::Done; },
            Slot5Name};
}

// A store's popup of the journey's set-up, its leader's name field clicked into, ended by Esc
// (the leader's name is taken however it ends).
TypingCase SetUpPopupCase(const char* name, int32_t popup)
{
    constexpr int32_t kLeaderNameField = 2329;
    return {name, kLeaderNameField, "Ada", "Bo", kEsc, [popup] { return RunStorePopup(popup); }, LeaderName};
}

// The code word the raft's code entry kept, once it has run.
std::string g_enteredCode;

const TypingCase kTypingCases[] = {
    SaveOfferCase("SaveDialog", SaveOffer::Save),
    SaveOfferCase("QuitOffer", SaveOffer::BeforeQuit),
    SaveOfferCase("NewGameOffer", SaveOffer::BeforeNewGame),
    SaveOfferCase("OpenOffer", SaveOffer::BeforeOpen),
    SetUpPopupCase("CompanionChoice", CLandmark::kMsgChooseCompanions),
    SetUpPopupCase("RandomCompanions", CLandmark::kMsgRandomCompanions),
    {"CompanionsNames", 0, "Ada", "Bo", kEnter,
     [] {
         // The first stop's scene asks the party's names, the leader's field first, a tick
         // after it is built.
         Travel()->PlaceOnNode(8);
         Travel()->Enable(true, false, false);
         Travel()->Show(false);
         auto* scene = static_cast<CRouteSceneFrm*>(MakeSceneFrame(*Travel(), CRouteSceneFrm::kNamingScene));
         scene->OnAttach();
         Travel()->AddChild(scene, true);
         Tick(3);
         return scene->NamesAsked();
     },
     LeaderName},
    {"TravelDaysDialog", 0, "1", "2", kEnter,
     [] {
         Travel()->SetMode(CTrip::kStopped);
         CDispatchScope scope;
         CMessage ask(CTravel::kMsgAskWaitDays, 0);
         Travel()->HandleMessage(ask, nullptr);
         return Travel()->GetMode() == CTrip::kStopped;
     },
     [] { return std::to_string(Travel()->GetWaitDays()); }},
    {"RaftCodeWord", 0, "WI", "LD", kEnter,
     [] {
         CRiverEventObj flags(0);
         flags.AskCode();
         g_enteredCode = flags.GetEnteredText() ? flags.GetEnteredText()->GetText() : "(none)";
         return true;
     },
     [] { return g_enteredCode; }},
};

enum class Away { Program, AltEnter };

class TypingAfterAFocusChange : public GameOnTheTrail,
                                public ::testing::WithParamInterface<std::tuple<TypingCase, Away>> {
protected:
    // The field that has the key focus, or null.
    static CEditField* FocusedField() { return dynamic_cast<CEditField*>(CWind::GetKeyFocus()); }
    static std::string FieldText()
    {
        const CEditField* field = FocusedField();
        const std::unique_ptr<CStr> text = field ? field->GetText() : nullptr;
        return text ? text->GetText() : "(no field has the key focus)";
    }
    // The player's click on control `id` of the dialog on top, near its bottom (where a slot
    // list shows its last slot), once it is on the screen; false while it is not yet. A control
    // with a widget of its own is clicked there, one the engine draws on the window.
    static bool ClickOn(CWind& window, int32_t id)
    {
        if (id == 0)
            return true;
        auto* control = dynamic_cast<CWindControl*>(window.GetTopFrame()->FindObject(CBaseObj::kAnyKind, id));
        if (!control || !control->IsShown())
            return false;
        const plat::WindowHandle widget = control->GetHwnd();
        if (widget && !plat::IsVisible(widget))
            return false;
        const CRect drawn = control->GetDrawnRect();
        const plat::Rect area =
            widget ? plat::GetClientRect(widget)
                   : plat::Rect{drawn.GetLeft(), drawn.GetTop(), drawn.GetRight(), drawn.GetBottom()};
        const plat::Point at{(area.left + area.right) / 2, area.bottom - 3};
        plat::Click(plat::ClientToScreen(widget ? widget : window.GetHwnd(), at));
        return true;
    }
    static void TakeTheActivationAwayAndBack(Away away)
    {
        if (away == Away::Program) {
            plat::InjectAppActive(false);
            plat::InjectAppActive(true);
            return;
        }
        plat::InjectKey(plat::key::Alt, true);
        plat::PressKey(plat::key::Enter);
        plat::InjectKey(plat::key::Alt, false);
    }
    // The field's text once `after` is typed where its caret (or selection) stands now.
    static std::string WithTyped(const char* after)
    {
        std::string text = FieldText();
        const CEditField* field = FocusedField();
        if (!field || !field->GetHwnd())
            return text;
        const auto [from, to] = plat::GetEditSelection(field->GetHwnd());
        return text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), after);
    }
    // Each step once the game waits for input with the first dialog up (the messages of the
    // step before handled): the click, the text before, the switch, the text after, then the
    // field's text is read and the key pressed. A dialog still up ten looks later is ended.
    void TypeAcrossTheSwitch(const TypingCase& c, Away away)
    {
        CWind* window = GetMainWnd()->GetOwnerWnd();
        const int32_t layers = window->GetLayerCount();
        plat::GetMessageQueue().SetEventSource(
            [this, window, layers, &c, away, step = 0, looks = 0](plat::MessageQueue&, uint64_t) mutable {
                if (window->GetLayerCount() <= layers || (step == 0 && !ClickOn(*window, c.click)))
                    return;
                switch (step++) {
                case 0: return;
                case 1: plat::TypeText(c.before); return;
                case 2:
                    expected = WithTyped(c.after);
                    TakeTheActivationAwayAndBack(away);
                    return;
                case 3: plat::TypeText(c.after); return;
                case 4:
                    typed = FieldText();
                    plat::PressKey(c.key);
                    return;
                default:
                    if (++looks == 10) {
                        endedByTest = true;
                        SendMsg(*window->GetTopFrame(), kMsgEndModal, 0, 0, nullptr);
                    }
                }
            });
    }

    std::string expected; // the field's text as the letters after the switch should leave it
    std::string typed;    // the field's text once they were typed
    bool endedByTest = false;
};

// The letters typed after the program lost the activation and got it back (another program's
// window activated, or Alt+Enter) go on into the field that had the key focus, at its caret, its
// text as it was; the game takes the whole text from the field (a slot is saved under the name
// typed).
TEST_P(TypingAfterAFocusChange, TheTypedTextReachesTheFieldThatHadTheFocus)
{
    const auto& [c, away] = GetParam();
    TypeAcrossTheSwitch(c, away);
    EXPECT_TRUE(c.run()) << "the dialog did not end as its key ends it";
    EXPECT_FALSE(endedByTest) << "the key left the dialog up";
    EXPECT_NE(expected.find(c.before), std::string::npos) << "the text typed before the switch: " << expected;
    EXPECT_EQ(typed, expected) << "the field after the switch";
    EXPECT_EQ(c.taken(), typed) << "what the game took from the field";
    EXPECT_FALSE(IsAppPaused());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TypingAfterAFocusChange,
                         ::testing::Combine(::testing::ValuesIn(kTypingCases),
                                            ::testing::Values(Away::Program, Away::AltEnter)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Away::Program ? "_Program" : "_AltEnter");
                         });

} // namespace

} // namespace dialog_keys_test
