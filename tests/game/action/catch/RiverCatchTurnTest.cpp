// A catch turn of the river catch module (type 6) on the sample data, in a game window of its
// own with the travel screen standing at node 7 (its water kind 0 is the module's river 2, its
// catch stock that of the trout and the pike). A short cast lands on the river and the lure
// sinks, a trout takes it, a press lands it and the catch window opens; keeping it adds its
// weight to the total. While the window is up the control bar's Leave is greyed and the module
// is not left. A settings record that leaves out a picture, a sound or the catch texts fishes
// without them. The window's golden picture is made again with
//   QM_UPDATE_GOLDEN=1 build/test/tests/test_game_action_catch --gtest_filter='RiverCatchTurn*'
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/controls/Frame.h"
#include "engine/controls/TopWnd.h"
#include "engine/controls/kinds/TemplateKinds.h"
#include "engine/controls/text/EngineHooks.h"
#include "engine/framework/Appl.h"
#include "engine/framework/DeferredDelete.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RawParser.h"
#include "game/action/catch/PlayAnim.h"
#include "game/action/catch/PlayField.h"
#include "game/action/catch/PlayImage.h"
#include "game/action/catch/PlaySpriteWnd.h"
#include "game/action/catch/PlaySprites.h"
#include "game/action/catch/PlayTargets.h"
#include "game/action/catch/RiverPlayModule.h"
#include "game/base/CtrlBarFrm.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleConstructors.h"
#include "game/base/ModuleMgr.h"
#include "game/base/SoundSlots.h"
#include "game/travel/Travel.h"
#include "platform/files/Files.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Window.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/game/base/FakeSound.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr int32_t kRiverCatch = 6;
constexpr int16_t kFishingNode = 7;
// A step of the module's clock, long enough for a frame of the landing ring.
constexpr uint32_t kStepTicks = 8;
constexpr uint32_t kShadowed = 0x41;
// The game's palette ("CLT").
constexpr int32_t kGamePalette = 1008;

class RiverCatchTurn : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallEngineHooks();
        RegisterAllTemplateKinds();
        appl = std::make_unique<CAppl>();
        plat::SetDrives({{'C', qmtest::SourceDir() / "data" / "game", plat::DriveKind::Fixed},
                         {'D', qmtest::TempDir(), plat::DriveKind::Fixed}});
        // A settings record of the test's own is found before the sample's.
        if (!settings.empty()) {
            qmtest::FolderLibraryWriter(qmtest::TempDir() / "Own").Add("STR", 9500, settings);
            GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("D:\\Own"));
        }
        GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("C:\\QM3Data"));
        GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("C:\\QM3Lang"));
        SetSoundFactory([this](int32_t id, bool streamed) -> std::unique_ptr<CSndObj> {
            return std::make_unique<shelltest::FakeSound>(id, streamed, sounds, 0);
        });
        SetModuleConstructor(CModuleMgr::kTravel,
                             [](const CRect& rect, CModuleMgr&) -> CModule* { return new CTravel(rect); });
        SetModuleConstructor(kRiverCatch, [](const CRect& rect, CModuleMgr& manager) -> CModule* {
            return new CRiverPlayModule(rect, TravelModuleOf(manager));
        });
        // The game's palette, fonts and definition records, as the game starts.
        appl->Init(kGamePalette);
        for (const int32_t id : {99, 91, 90, 20, 100, 1, 2, 5})
            CRawParser::ParseResource("VAL", id, CLibMgr::kAllLibraries);
        GameGlobals& g = Game();
        g.mainWnd = new CMainWnd(CMainWnd::kId, CRect(0, 0, 480, 640));
        // Painted through an off-screen picture, which the river scene draws into.
        g.topWnd = new CTopWnd(nullptr, g.mainWnd, nullptr, kShadowed);
        g.topWnd->Activate();
        g.moduleMgr = new CModuleMgr(g.mainWnd, 12);
        ASSERT_TRUE(g.moduleMgr->CreateModule(CModuleMgr::kTravel));
        g.moduleMgr->GetModuleAs<CTravel>(CModuleMgr::kTravel)->PlaceOnNode(kFishingNode);
        CUtil::SetRandomSeed(1);
        CDispatchScope scope;
        SendMsg(*g.mainWnd, CMainWnd::kMsgRequestModule, kRiverCatch, 1, nullptr);
    }
    void TearDown() override
    {
        GameGlobals& g = Game();
        // The module shows the catch's results as it goes: OK (9611) closes them.
        wtest::Later ok([] {
            CFrame* window = GetMainWnd()->GetOwnerWnd()->GetTopFrame();
            SendMsg(*window, kMsgEndModal, 0, 0, window->FindObject(CBaseObj::kAnyKind, 9611));
        });
        delete g.moduleMgr;
        g.moduleMgr = nullptr;
        delete g.topWnd;
        g.topWnd = nullptr;
        g.mainWnd = nullptr;
        DeleteAllSounds();
        SetSoundFactory(nullptr);
        appl.reset();
    }
    static CRiverPlayModule* Module() { return GetModuleMgr()->GetModuleAs<CRiverPlayModule>(kRiverCatch); }
    // A button going down (1) or up (0).
    static void Mouse(CRiverPlayModule& module, int kind)
    {
        CMessage press(kMsgMouse, 0, 0, -1);
        press.SetParam(kind, 2);
        module.HandleMessage(press, nullptr);
    }
    // The game window's top rows, drawn now, against tests/game/action/catch/golden/NAME.
    static void ExpectWindowGolden(const char* name, int rows)
    {
        CWind* window = GetMainWnd()->GetOwnerWnd();
        GetMainWnd()->Draw(true);
        plat::UpdateWindow(window->GetHwnd());
        const plat::Point origin = plat::ClientToScreen(window->GetHwnd(), {0, 0});
        const plat::Rect shot = plat::Rect::FromSize(origin.x, origin.y, 640, rows);
        const std::filesystem::path made = qmtest::TempDir() / name;
        ASSERT_TRUE(plat::WriteDesktopPng(made, &shot));
        qmtest::ExpectGoldenPicture(
            made, qmtest::SourceDir() / "tests" / "game" / "action" / "catch" / "golden" / name,
            qmtest::GoldenColours::Ignored);
    }

    // A short cast: true when it landed on the river and started a catch turn.
    static bool Cast(CRiverPlayModule& module)
    {
        Mouse(module, 1);
        for (int i = 0; i < 6; ++i)
            module.Step();
        Mouse(module, 0);
        for (int i = 0; i < 12 && module.GetPhase() == CRiverPlayModule::kCasting; ++i)
            module.Step();
        return module.GetPhase() == CRiverPlayModule::kCatchTurn;
    }
    // In a catch turn: the lure sinks, a trout of 3.7 pounds takes it and a press lands it.
    static void LandATrout(CRiverPlayModule& module);
    // The control bar's Leave button.
    static CFrame* Leave()
    {
        CFrame* bar = GetCtrlBar();
        return bar ? bar->FindAs<CFrame>(CCtrlBarFrm::kLeaveButton) : nullptr;
    }

    shelltest::Log sounds;
    std::unique_ptr<CAppl> appl;
    // The definition text of the settings record "STR" 9500 in place of the sample's; empty:
    // the sample's.
    std::string settings;
};

void RiverCatchTurn::LandATrout(CRiverPlayModule& module)
{
    CPlayField& field = *module.GetPlayField();
    // The lure sinks past its landing depth and goes on down.
    for (int i = 0; i < 12 && field.GetLure()->GetState() != CSpriteFrm::kGoingDown; ++i) {
        qmtest::Clock().Advance(kStepTicks * 17);
        module.Step();
    }
    ASSERT_EQ(field.GetLure()->GetState(), CSpriteFrm::kGoingDown);
    // A trout called to the lure and already there takes it at the next step.
    CPlayTargetSet& targets = *field.GetTargets();
    targets.RemoveAll();
    PlayTarget* trout = targets.AddTarget(0);
    ASSERT_NE(trout, nullptr);
    const CSpriteFrm* lure = field.GetLure();
    trout->creature->MoveTo(lure->GetH(), lure->GetV(), lure->GetZ());
    trout->state = PlayTarget::kCalled;
    CUtil::SetDrawSource([](int32_t lo, int32_t, int32_t) { return lo == 20 ? 37 : lo; });
    trout->creature->PickWeight(0);
    CUtil::SetDrawSource(nullptr);
    module.Step();
    ASSERT_EQ(field.GetHooked(), trout);
    Mouse(module, 1);
    module.Step();
    ASSERT_NE(field.GetCatchWindow(), nullptr);
}

} // namespace

TEST_F(RiverCatchTurn, CastBitePressShowsTheCatchWindowAndKeepAddsTheWeight)
{
    ASSERT_NE(Module(), nullptr);
    CRiverPlayModule& module = *Module();
    ASSERT_EQ(module.GetWaterKind(), 2);
    ASSERT_TRUE(Cast(module)) << "a cast of " << module.GetRod()->GetDistance();
    CPlayField& field = *module.GetPlayField();
    ASSERT_EQ(field.GetLoadFailed(), 0);
    EXPECT_EQ(field.GetTargets()->GetTypeCount(), 2);
    LandATrout(module);
    if (HasFatalFailure())
        return;
    ExpectWindowGolden("river-catch-window.png", 440);

    CMessage keep(CPlayImage::kMsgKeep, 0, 0, -1);
    module.HandleMessage(keep, nullptr);
    EXPECT_EQ(field.GetCatchWindow(), nullptr);
    EXPECT_EQ(field.GetResult(), CPlayField::kCatchKept);
    EXPECT_EQ(field.GetCatchWhole(), 3);
    EXPECT_EQ(field.GetCatchTenths(), 7);
}

TEST_F(RiverCatchTurn, LeaveWaitsGreyedWhileTheCatchWindowIsUp)
{
    ASSERT_NE(Module(), nullptr);
    CRiverPlayModule& module = *Module();
    ASSERT_NE(Leave(), nullptr);
    EXPECT_TRUE(Leave()->IsEnabled());
    ASSERT_TRUE(Cast(module));
    LandATrout(module);
    if (HasFatalFailure())
        return;
    module.Step();
    EXPECT_FALSE(Leave()->IsEnabled());
    // Asked to close (as Leave asks the module manager), the module stays, and so does the fish.
    EXPECT_FALSE(module.Query(0));
    ASSERT_NE(module.GetPlayField()->GetCatchWindow(), nullptr);

    CMessage keep(CPlayImage::kMsgKeep, 0, 0, -1);
    module.HandleMessage(keep, nullptr);
    module.Step();
    EXPECT_TRUE(Leave()->IsEnabled());
    EXPECT_EQ(module.GetPlayField()->GetCatchWhole(), 3);
}

namespace {

// A settings record that leaves out one piece: entry `entry` empty, or with `cut` the record
// ending before it.
struct LeftOut {
    int16_t entry;
    bool cut;
    const char* piece;
    // The piece is not there; null: nothing to look at but a catch made without it.
    std::function<bool(CRiverPlayModule&)> absent;
};

void PrintTo(const LeftOut& c, std::ostream* out) { *out << c.piece << (c.cut ? " (record cut)" : ""); }

// The sample's settings record with the case's entry left out.
std::string SettingsLeavingOut(const LeftOut& c)
{
    std::ifstream in(qmtest::SourceDir() / "data/game/QM3Data/STR/009500.STR");
    std::string text;
    int entry = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '"')
            continue;
        if (entry == c.entry && c.cut)
            break;
        text += (entry == c.entry ? std::string("\"\"") : line) + "\n";
        ++entry;
    }
    return text;
}

class RiverCatchLeftOut : public RiverCatchTurn, public ::testing::WithParamInterface<LeftOut> {
protected:
    void SetUp() override
    {
        settings = SettingsLeavingOut(GetParam());
        RiverCatchTurn::SetUp();
    }
};

} // namespace

TEST_P(RiverCatchLeftOut, TheModuleFishesWithoutThePiece)
{
    ASSERT_NE(Module(), nullptr);
    CRiverPlayModule& module = *Module();
    if (!module.GetRod()) {
        // Without a rod nothing is cast; the bank stays and takes its steps.
        for (int i = 0; i < 20; ++i)
            module.Step();
        EXPECT_EQ(module.GetPhase(), CRiverPlayModule::kCasting);
    } else {
        ASSERT_TRUE(Cast(module));
        if (module.GetPlayField()->GetLure()) {
            LandATrout(module);
            if (HasFatalFailure())
                return;
            CMessage keep(CPlayImage::kMsgKeep, 0, 0, -1);
            module.HandleMessage(keep, nullptr);
            EXPECT_EQ(module.GetPlayField()->GetCatchWhole(), 3);
        } else {
            // Without a lure nothing bites: a press ends the turn.
            Mouse(module, 1);
            for (int i = 0; i < 4; ++i)
                module.Step();
        }
    }
    if (GetParam().absent) {
        EXPECT_TRUE(GetParam().absent(module));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, RiverCatchLeftOut,
    ::testing::Values(
        LeftOut{6, false, "marker",
                [](CRiverPlayModule& m) { return m.GetPlayField()->GetLure()->GetMarker() == nullptr; }},
        LeftOut{10, false, "rod", [](CRiverPlayModule& m) { return m.GetRod() == nullptr; }},
        LeftOut{11, false, "holder",
                [](CRiverPlayModule& m) { return m.GetPlayField()->GetHolder() == nullptr; }},
        LeftOut{12, false, "surface strip", nullptr},
        LeftOut{13, false, "lure",
                [](CRiverPlayModule& m) {
                    return m.GetPlayField()->GetLure() == nullptr && m.GetPlayField()->GetLoadFailed() == -1;
                }},
        LeftOut{15, false, "scene overlay", nullptr}, LeftOut{18, false, "catch texts", nullptr},
        LeftOut{18, true, "catch texts and sounds", nullptr}, LeftOut{19, false, "rod sound", nullptr},
        LeftOut{20, false, "landing sound", nullptr}, LeftOut{21, false, "catch sound", nullptr},
        LeftOut{21, true, "catch sound", nullptr}),
    [](const ::testing::TestParamInfo<LeftOut>& info) {
        return "Entry" + std::to_string(info.param.entry) + (info.param.cut ? "AndAfter" : "");
    });
