// The river catch module (type 6) in the game started on the sample data: the rod's casting
// table, a cast behind the camera, a place without fish, and fishing at node 7 (water kind 0,
// the sample river as river 2) from the cast to the catch turn. The module's rules alone (the
// bites by a zone's catch level, the results texts by the members travelling) are tested beside
// it (tests/game/action/catch/RiverCatchRulesTest.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/controls/TextFrame.h"
#include "engine/controls/Wind.h"
#include "engine/framework/DeferredDelete.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "game/action/catch/PlayField.h"
#include "game/action/catch/PlaySpriteWnd.h"
#include "game/action/catch/RiverPlayModule.h"
#include "game/action/river/3DScene.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleMgr.h"
#include "game/travel/Party.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"
#include "platform/windows/MessageBox.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/game/shell/BrokenSettings.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/support/FolderLibraryWriter.h"

namespace river_play_module_test {

namespace {

constexpr int32_t kRiverCatch = 6;
constexpr int16_t kFishingNode = 7;

class RiverPlayModuleTest : public shelltest::SampleGameScreen {
protected:
    void SetUp() override
    {
        CUtil::SetRandomSeed(1);
        SampleGameScreen::SetUp();
        ASSERT_NE(Travel(), nullptr);
    }
    static CRiverPlayModule* Module()
    {
        return dynamic_cast<CRiverPlayModule*>(GetModuleMgr()->GetModule(kRiverCatch));
    }
    static CRiverPlayModule* Enter(int16_t node)
    {
        Travel()->PlaceOnNode(node);
        CDispatchScope scope;
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        SendMsg(*GetMainWnd(), CMainWnd::kMsgRequestModule, kRiverCatch, 1, nullptr);
        return Module();
    }
    // The fishing place's bank entered and stepped `steps` times, where a river the module
    // refuses shows one box saying `report`.
    static void ExpectRefused(int steps, const std::string& report)
    {
        plat::GetScriptedMessageBoxes().Clear();
        CRiverPlayModule* module = Enter(kFishingNode);
        ASSERT_NE(module, nullptr);
        for (int i = 0; i < steps; ++i)
            module->Step();
        const std::vector<plat::MessageBoxRequest>& boxes = plat::GetScriptedMessageBoxes().Log();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "CRiverPlayModule::Step.");
        EXPECT_EQ(boxes[0].text, report);
    }
    // The fishing place's bank entered and stepped three times, with no box: the bank is fished.
    static CRiverPlayModule* EnterAndStepWithoutAWord()
    {
        plat::GetScriptedMessageBoxes().Clear();
        CRiverPlayModule* module = Enter(kFishingNode);
        if (!module) {
            ADD_FAILURE() << "no catch module";
            return nullptr;
        }
        for (int i = 0; i < 3; ++i)
            module->Step();
        EXPECT_TRUE(plat::GetScriptedMessageBoxes().Log().empty());
        return module;
    }
    static void Mouse(CRiverPlayModule& module, int kind)
    {
        CMessage press(kMsgMouse, 0, 0, -1);
        press.SetParam(kind, 2);
        module.HandleMessage(press, nullptr);
    }
    // Leaves the module; the results window's text is noted and the window closed with OK.
    std::string Leave()
    {
        std::string shown;
        wtest::Later ok([&] {
            CFrame* window = GetMainWnd()->GetOwnerWnd()->GetTopFrame();
            auto* text = window ? window->FindAs<CTextFrame>(CRiverPlayModule::kResultsText) : nullptr;
            if (text && text->GetText())
                shown = text->GetText()->GetText();
            SendMsg(*window, kMsgEndModal, 0, 0, window->FindObject(CBaseObj::kAnyKind, 9611));
        });
        CDispatchScope scope;
        GetModuleMgr()->SwitchClose();
        return shown;
    }
};

} // namespace

TEST_F(RiverPlayModuleTest, HoldingTheButtonCastsFartherUntilItFails)
{
    CRiverPlayModule* module = Enter(kFishingNode);
    ASSERT_NE(module, nullptr);
    CPlaySpriteWnd* rod = module->GetRod();
    ASSERT_NE(rod, nullptr);
    // Pressed: wind-up (36), its three frames, then 108 and +36 a step to 252; the fifth step
    // held past that fails (-36).
    std::vector<int16_t> distances;
    for (int i = 0; i < 11; ++i) {
        rod->Step(true);
        distances.push_back(rod->GetDistance());
    }
    EXPECT_EQ(distances, (std::vector<int16_t>{36, 36, 36, 36, 108, 144, 180, 216, 252, -36, -36}));
    EXPECT_EQ(rod->GetState(), CPlaySpriteWnd::kWinding);
    // Let go: the cast animation, the sound, four settling steps, landed.
    std::vector<int16_t> states;
    for (int i = 0; i < 9; ++i) {
        rod->Step(false);
        states.push_back(rod->GetState());
    }
    EXPECT_EQ(states, (std::vector<int16_t>{6, 6, 6, 6, 7, 7, 7, 7, 8}));
    rod->Reset(CPlaySpriteWnd::kReelIn);
    rod->Step(false);
    EXPECT_EQ(rod->GetState(), CPlaySpriteWnd::kReady);
}

TEST_F(RiverPlayModuleTest, ACastBehindTheCameraLandsOffTheMap)
{
    CRiverPlayModule* module = Enter(kFishingNode);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetWaterKind(), 2);
    EXPECT_EQ(module->GetPhase(), CRiverPlayModule::kCasting);
    ASSERT_NE(module->GetScene(), nullptr);
    EXPECT_EQ(module->GetScene()->GetStatus(), C3DScene::kRunning);
    // The camera stands at the start cell (row 4): a cast at -36 lands behind it at row 1,
    // the map's legend rows. A river refused closes the fishing and a rod not made leaves it
    // without one: the case ends there.
    ASSERT_EQ(Module(), module) << "the fishing closed";
    CPlaySpriteWnd* rod = module->GetRod();
    ASSERT_NE(rod, nullptr) << "the fishing has no rod";
    for (int i = 0; i < 11; ++i)
        rod->Step(true);
    ASSERT_EQ(rod->GetDistance(), -36);
    EXPECT_EQ(module->SpotUnderCast(), CRiverPlayModule::kOffMap);
}

TEST_F(RiverPlayModuleTest, APlaceWithoutFishClosesAtOnceAndSaysSo)
{
    CRiverPlayModule* module = Enter(3);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetNoCatchHere(), 1);
    EXPECT_EQ(module->GetPlayField(), nullptr);
    module->Step();
    EXPECT_EQ(module->GetNoCatchHere(), 2);
    const int16_t fish = Travel()->GetParty()->GetSupplies()->GetTotal(91);
    EXPECT_EQ(Leave(), "There are no fish to be caught here.");
    EXPECT_EQ(Module(), nullptr);
    EXPECT_EQ(Travel()->GetParty()->GetSupplies()->GetTotal(91), fish);
}

TEST_F(RiverPlayModuleTest, ACastOnTheRiverStartsACatchTurnAndTheCatchGoesToTheSupplies)
{
    CRiverPlayModule* module = Enter(kFishingNode);
    ASSERT_NE(module, nullptr);
    Mouse(*module, 1);
    for (int i = 0; i < 6; ++i)
        module->Step();
    Mouse(*module, 0);
    for (int i = 0; i < 12 && module->GetPhase() == CRiverPlayModule::kCasting; ++i)
        module->Step();
    // A river refused closes the fishing, and a rod not made leaves it without one: the case
    // ends there, where the cast's distance would be read through no rod.
    ASSERT_EQ(Module(), module) << "the fishing closed";
    ASSERT_NE(module->GetRod(), nullptr) << "the fishing has no rod";
    ASSERT_EQ(module->GetPhase(), CRiverPlayModule::kCatchTurn)
        << "a cast of " << module->GetRod()->GetDistance();
    module->GetPlayField()->SetCatchTotal(3, 5);
    CSupplyList& supplies = *Travel()->GetParty()->GetSupplies();
    const auto catchHeld = [&] {
        return supplies.GetTotal(CSupplyList::kCatch) + supplies.GetTotal(CSupplyList::kSaltedCatch);
    };
    const int32_t before = catchHeld();
    const std::string shown = Leave();
    EXPECT_NE(shown.find("You caught 3 pounds of fish."), std::string::npos) << shown;
    EXPECT_NE(shown.find("In all, "), std::string::npos) << shown;
    EXPECT_GE(catchHeld(), before + 3);
}

namespace {

// The bank's river settings (STR 7021) written anew.
class RiverPlayWithoutAPiece : public RiverPlayModuleTest, public ::testing::WithParamInterface<const char*> {
protected:
    void PrepareData(const std::filesystem::path& copy) override
    {
        qmtest::ReplaceFile(shelltest::UnpackSampleLibrary(copy, "QM3Data") / "STR/007021.STR", GetParam());
    }
};

} // namespace

// A scenery list, raft figure or panorama picture that reads 0 is none, also where a line left
// out moved the next line's 0 up: the bank is fished without it, with no word.
TEST_P(RiverPlayWithoutAPiece, IsFished)
{
    CRiverPlayModule* module = EnterAndStepWithoutAWord();
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->GetScene(), nullptr);
    EXPECT_EQ(module->GetScene()->GetFailure(), "");
    EXPECT_EQ(module->GetScene()->GetStatus(), C3DScene::kRunning);
    EXPECT_EQ(module->GetPhase(), CRiverPlayModule::kCasting);
}

const char* const kBanksWithoutAPiece[] = {
    // No scenery list.
    "\"Cedar Run\" \"a bank\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" \"600\" \"0\" \"0\" \"7050\" \"0\" "
    "\"27\"\n",
    // No raft figure, as the sample bank.
    "\"Cedar Run\" \"a bank\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" \"600\" \"7030\" \"0\" \"7050\" \"0\" "
    "\"27\"\n",
    // No panorama picture.
    "\"Cedar Run\" \"a bank\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" \"600\" \"7030\" \"0\" \"0\" \"0\" "
    "\"27\"\n",
    // The panorama picture left out: the switch's 0 is read in its place.
    "\"Cedar Run\" \"a bank\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" \"600\" \"7030\" \"0\" \"0\" \"27\"\n",
};

INSTANTIATE_TEST_SUITE_P(Settings, RiverPlayWithoutAPiece, ::testing::ValuesIn(kBanksWithoutAPiece));

namespace {

// The type list holding the trout alone, where the node's catch stock takes the pike too.
class RiverPlayWithOneType : public RiverPlayModuleTest {
protected:
    void PrepareData(const std::filesystem::path& copy) override
    {
        qmtest::ReplaceFile(shelltest::UnpackSampleLibrary(copy, "QM3Data") / "STR/009701.STR",
                            "\"Trout\" \"9721\" \"9711\"\n");
    }
};

} // namespace

// A type list shorter than the catch stock reads the types it lacks as none: the bank is fished
// for the types it holds, with no word.
TEST_F(RiverPlayWithOneType, IsFishedForTheTypesTheListHolds)
{
    CRiverPlayModule* module = EnterAndStepWithoutAWord();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetPhase(), CRiverPlayModule::kCasting);
    ASSERT_NE(module->GetPlayField(), nullptr);
}

namespace {

// The catch place (STR 9703) as the sample's, with the lines after its background picture
// written as `tail`.
std::string CatchPlaceEnding(const char* tail)
{
    return std::string("\"Quiet pool\" \"under the cut bank\" \"0\" \"0\" \"9700\" ") + tail + "\n";
}

// The catch place (STR 9703) written anew.
class RiverPlayAtADepthTheBankTakes : public RiverPlayModuleTest,
                                      public ::testing::WithParamInterface<std::string> {
protected:
    void PrepareData(const std::filesystem::path& copy) override
    {
        qmtest::ReplaceFile(shelltest::UnpackSampleLibrary(copy, "QM3Data") / "STR/009703.STR", GetParam());
    }
};

} // namespace

// A catch place that gives no deepest depth (no "end" line, or none after it) or the depth 0
// keeps no creature in its field, as the rules read it: the bank is fished, with no word. So is
// a place of the deepest depth a number holds, 32767.
TEST_P(RiverPlayAtADepthTheBankTakes, IsFished)
{
    CRiverPlayModule* module = EnterAndStepWithoutAWord();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetPhase(), CRiverPlayModule::kCasting);
}

INSTANTIATE_TEST_SUITE_P(Places, RiverPlayAtADepthTheBankTakes,
                         ::testing::Values(CatchPlaceEnding("\"110\""), CatchPlaceEnding("\"end\""),
                                           CatchPlaceEnding("\"end\" \"0\""),
                                           CatchPlaceEnding("\"end\" \"32767\"")));

namespace {

// The bank's river settings (STR 7021) naming the raft figure as the rafted river's do, and a
// file of the sample river written anew, with the refusal the bank then gives.
struct BrokenBank {
    const char* file;
    const char* text;
    const char* report;
};

void PrintTo(const BrokenBank& b, std::ostream* out) { *out << b.file; }

class RiverPlayBrokenBank : public RiverPlayModuleTest, public ::testing::WithParamInterface<BrokenBank> {
protected:
    void PrepareData(const std::filesystem::path& copy) override
    {
        const std::filesystem::path library = shelltest::UnpackSampleLibrary(copy, "QM3Data");
        qmtest::ReplaceFile(library / "STR/007021.STR",
                            "\"Cedar Run\" \"a bank\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" \"600\" \"7030\" "
                            "\"7040\" \"7050\" \"0\" \"27\"\n");
        qmtest::ReplaceFile(library / GetParam().file, GetParam().text);
    }
};

} // namespace

// A part the bank cannot use is refused as a missing one is: an empty
// sequence or cel table ended the game as the raft figure was made, an empty list, sprite or
// picture left the bank without it.
TEST_P(RiverPlayBrokenBank, IsReportedAndNotFished)
{
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(
        1, std::string("This river cannot be fished: the river settings STR 7021 of river 2 name ") +
               GetParam().report + "."));
    CRiverPlayModule* module = Module();
    ASSERT_NE(module->GetScene(), nullptr);
    EXPECT_EQ(module->GetScene()->GetStatus(), C3DScene::kFailed);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RiverPlayBrokenBank,
    ::testing::Values(
        BrokenBank{"STR/007030.STR", "", "the scenery list STR 7030 (line 10), which is empty"},
        BrokenBank{"RLS/007040.RLS", "", "the raft figure RLS 7040 (line 11), which is empty"},
        BrokenBank{"SEQ/007040.SEQ", "", "the raft figure SEQ 7040 (line 11), which is empty"},
        BrokenBank{"CEL/007040.CEL", "", "the raft figure CEL 7040 (line 11), which is empty"},
        BrokenBank{"CBM/007050.CBM", "", "the panorama picture CBM 7050 (line 12), which is empty"},
        BrokenBank{"SEQ/007040.SEQ", "not a sequence",
                   "the raft figure SEQ 7040 (line 11), which does not read as a sequence"},
        BrokenBank{"CBM/007050.CBM", "not a picture",
                   "the panorama picture CBM 7050 (line 12), which does not read as a picture"},
        // Text where the panorama picture's number belongs names nothing.
        BrokenBank{"STR/007021.STR",
                   "\"Cedar Run\" \"a bank\"\n\"0\" \"0\" \"1\" \"0\" \"0\" \"1\" \"600\" \"7030\" \"0\" "
                   "\"none\" \"0\" \"27\"\n",
                   "the panorama picture \"none\" (line 12), which is no number"},
        // A scenery list naming a sprite that has no sequence ended the game as the scenery was
        // made.
        BrokenBank{"STR/007030.STR",
                   "\"-1\" \"-1\" \"-1\" \"-1\" \"5700\" \"5700\" \"5700\" \"-1\" \"-1\"\n"
                   "\"-1\" \"-1\" \"-1\" \"-1\" \"-1\" \"-1\" \"-1\" \"-1\"\n"
                   "\"[banks, boulders and snags]\" \"5700\" \"5700\" \"5700\"\n",
                   "the scenery list STR 7030 (line 10), whose sprite SEQ 5700 (line 5) is missing"},
        // A number below -1 names nothing, where the ripple was left out.
        BrokenBank{"STR/007030.STR",
                   "\"-1\" \"-1\" \"-1\" \"-1\" \"-3\" \"7060\" \"7060\" \"-1\" \"-1\"\n"
                   "\"-1\" \"-1\" \"-1\" \"-1\" \"-1\" \"-1\" \"-1\" \"-1\"\n"
                   "\"[banks, boulders and snags]\" \"7070\" \"7071\" \"7072\"\n",
                   "the scenery list STR 7030 (line 10), whose sprite RLS -3 (line 5) is missing"}));

namespace {

// The bank's river settings (STR 7021) with line `line` (from 1) written as `text`; the sample's
// other numbered lines stay.
std::string BankSettingsWith(size_t line, const char* text)
{
    return shelltest::SettingsWith({"Cedar Run", "a short run of quick water between grassy banks", "0", "0",
                                    "1", "0", "0", "1", "600", "7030", "0", "7050", "0", "27"},
                                   line - 1, text);
}

class RiverPlayBrokenBankSettings : public shelltest::BrokenSampleData<RiverPlayModuleTest> {};

} // namespace

// Words where the bank's river settings give a number read as -1, and the bank was fished by it
// without a word: the view turned from downstream, the water flattened, the default colours.
TEST_P(RiverPlayBrokenBankSettings, AreReportedAndNotFished)
{
    ASSERT_NO_FATAL_FAILURE(
        ExpectRefused(1, std::string("This river cannot be fished: ") + std::get<0>(GetParam()).why + "."));
    CRiverPlayModule* module = Module();
    ASSERT_NE(module->GetScene(), nullptr);
    EXPECT_EQ(module->GetScene()->GetStatus(), C3DScene::kFailed);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsNumbers, RiverPlayBrokenBankSettings,
    ::testing::Combine(
        ::testing::Values(
            shelltest::BrokenSettings{
                "sound level in words", "STR/007021.STR", BankSettingsWith(4, "soft"),
                "the river settings STR 7021 of river 2 give the sound level \"soft\" (line 4), which is no "
                "number"},
            shelltest::BrokenSettings{
                "roughness in words", "STR/007021.STR", BankSettingsWith(5, "calm"),
                "the river settings STR 7021 of river 2 give the roughness \"calm\" (line 5), which is no "
                "number"},
            shelltest::BrokenSettings{
                "heading in words", "STR/007021.STR", BankSettingsWith(7, "north"),
                "the river settings STR 7021 of river 2 give the downstream heading \"north\" (line 7), "
                "which is no number"},
            shelltest::BrokenSettings{
                "ground colour in words", "STR/007021.STR", BankSettingsWith(14, "green"),
                "the river settings STR 7021 of river 2 give the ground colour \"green\" (line 14), which "
                "is no number"}),
        ::testing::Bool()),
    shelltest::BrokenSettingsName);

namespace {

// The catch settings (STR 9500) with entry `entry` written as `text`, or ending before it
// when `text` is null; the sample's other entries stay.
std::string CatchSettingsWith(size_t entry, const char* text)
{
    return shelltest::SettingsWith({"0",    "9510", "9511", "9512", "0",    "0",    "9706", "9701",
                                    "0",    "0",    "9750", "9731", "9732", "9733", "9702", "0",
                                    "9705", "0",    "9704", "9743", "9741", "9742"},
                                   entry, text);
}

// Bytes of another kind of file (a picture of another format) where a record or picture belongs.
constexpr char kOtherBytes[] = {'\x89', 'P',  'N',  'G',  '\r', '\n', '\x1a', '\n',
                                '\0',   '\0', '\0', '\r', 'I',  'H',  'D',    'R'};

class RiverPlayBrokenSettings : public shelltest::BrokenSampleData<RiverPlayModuleTest> {};

} // namespace

// Settings the bank needs a list from that will not do ended the game on a fatal report as the
// module was made or the catch turn's field was set up: the river is refused at the first step,
// as one whose scene cannot be set up is, and left with no results.
TEST_P(RiverPlayBrokenSettings, AreReportedAndNotFished)
{
    ASSERT_NO_FATAL_FAILURE(
        ExpectRefused(2, std::string("This river cannot be fished: ") + std::get<0>(GetParam()).why + "."));
    CRiverPlayModule* module = Module();
    EXPECT_EQ(module->GetScene(), nullptr);
    EXPECT_EQ(module->GetPlayField(), nullptr);
    EXPECT_EQ(module->GetPhase(), CRiverPlayModule::kNotSetUp);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RiverPlayBrokenSettings,
    ::testing::Combine(
        ::testing::Values(
            shelltest::BrokenSettings{"settings taken out", "STR/009500.STR", std::nullopt,
                                      "the catch settings STR 9500 are missing"},
            shelltest::BrokenSettings{"settings of a comment", "STR/009500.STR",
                                      "// The catch settings, none yet.\n",
                                      "the catch settings STR 9500 are empty"},
            shelltest::BrokenSettings{
                "map list taken out", "STR/009510.STR", std::nullopt,
                "the catch settings STR 9500 name the map pictures' list STR 9510 (entry 1), "
                "which is missing"},
            shelltest::BrokenSettings{
                "type list taken out", "STR/009701.STR", std::nullopt,
                "the catch settings STR 9500 name the type list STR 9701 (entry 7), which is "
                "missing"},
            shelltest::BrokenSettings{
                "scene list taken out", "STR/009702.STR", std::nullopt,
                "the catch settings STR 9500 name the scene list STR 9702 (entry 14), which is "
                "missing"},
            shelltest::BrokenSettings{
                "message texts taken out", "STR/009705.STR", std::nullopt,
                "the catch settings STR 9500 name the message texts STR 9705 (entry 16), which "
                "is missing"},
            shelltest::BrokenSettings{
                "type list no number", "STR/009500.STR", CatchSettingsWith(7, "types"),
                "the catch settings STR 9500 name the type list \"types\" (entry 7), which is no "
                "number"},
            shelltest::BrokenSettings{
                "scene list no number", "STR/009500.STR", CatchSettingsWith(14, "scenes"),
                "the catch settings STR 9500 name the scene list \"scenes\" (entry 14), which is "
                "no number"},
            shelltest::BrokenSettings{
                "message texts no number", "STR/009500.STR", CatchSettingsWith(16, "texts"),
                "the catch settings STR 9500 name the message texts \"texts\" (entry 16), which "
                "is no number"},
            shelltest::BrokenSettings{
                "type list naming 0",
                "STR/009500.STR", CatchSettingsWith(7, "0"),
                "the catch settings STR 9500 name the type list STR 0 (entry 7), which is "
                "missing"},
            shelltest::BrokenSettings{
                "scene list naming 9799", "STR/009500.STR", CatchSettingsWith(14, "9799"),
                "the catch settings STR 9500 name the scene list STR 9799 (entry 14), which is "
                "missing"},
            shelltest::BrokenSettings{"settings ending before the type list", "STR/009500.STR",
                                      CatchSettingsWith(7, nullptr),
                                      "the catch settings STR 9500 end before the type list (entry 7)"},
            shelltest::BrokenSettings{"settings ending before the scene list", "STR/009500.STR",
                                      CatchSettingsWith(14, nullptr),
                                      "the catch settings STR 9500 end before the scene list (entry 14)"},
            shelltest::BrokenSettings{"settings ending before the message texts", "STR/009500.STR",
                                      CatchSettingsWith(16, nullptr),
                                      "the catch settings STR 9500 end before the message texts (entry 16)"}),
        ::testing::Bool()),
    shelltest::BrokenSettingsName);

// The catch parts a cast reads (the scene list's place for the water kind, the place's
// background picture, the types of the node's catch stock) that will not do, refused at the
// first step as the settings are. Before, a place or scene list missing or of other bytes left
// the catch turn without its field, a type list of other bytes left it without a fish, a type's
// sprite without its sequence ended the game, and the place's picture left out drew the
// creatures as smears across the sky: the results said nothing was caught, without a word.
INSTANTIATE_TEST_SUITE_P(
    CatchParts, RiverPlayBrokenSettings,
    ::testing::Combine(
        ::testing::Values(
            shelltest::BrokenSettings{
                "catch place taken out", "STR/009703.STR", std::nullopt,
                "the scene list STR 9702 names the catch place STR 9703 for water kind 2 (entry 2), "
                "which is missing"},
            shelltest::BrokenSettings{
                "scene list of other bytes", "STR/009702.STR", std::string(kOtherBytes, sizeof kOtherBytes),
                "the scene list STR 9702 ends before the catch place for water kind 2 (entry 2)"},
            shelltest::BrokenSettings{
                "scene list naming text", "STR/009702.STR", "\"9703\" \"9703\" \"pool\"\n",
                "the scene list STR 9702 names the catch place \"pool\" for water kind 2 (entry 2), "
                "which is no number"},
            shelltest::BrokenSettings{
                "catch place picture taken out", "CBM/009700.CBM", std::nullopt,
                "the catch place STR 9703 for water kind 2 names the background picture CBM 9700 "
                "(line 5), which is missing"},
            shelltest::BrokenSettings{
                "catch place picture of other bytes", "CBM/009700.CBM",
                std::string(kOtherBytes, sizeof kOtherBytes),
                "the catch place STR 9703 for water kind 2 names the background picture CBM 9700 "
                "(line 5), which does not read as a picture"},
            shelltest::BrokenSettings{
                "catch place picture naming text", "STR/009703.STR",
                "\"Quiet pool\" \"under the cut bank\" \"0\" \"0\" \"sky\" \"end\" \"110\"\n",
                "the catch place STR 9703 for water kind 2 names the background picture \"sky\" "
                "(line 5), which is no number"},
            shelltest::BrokenSettings{
                "catch place ending before its picture", "STR/009703.STR",
                "\"Quiet pool\" \"under the cut bank\"\n",
                "the catch place STR 9703 for water kind 2 ends before the background picture (line 5)"},
            // The deepest depth, after the "end" line: words read 0 and a depth above 32767 reads
            // below 0 in 16 bits, where no creature stays in the field: the bank was fished for
            // nothing.
            shelltest::BrokenSettings{
                "catch place depth in words", "STR/009703.STR", CatchPlaceEnding("\"end\" \"deep\""),
                "the catch place STR 9703 for water kind 2 gives the deepest depth \"deep\" (line 7), "
                "which is no number"},
            shelltest::BrokenSettings{
                "catch place depth below 0", "STR/009703.STR", CatchPlaceEnding("\"end\" \"-5\""),
                "the catch place STR 9703 for water kind 2 gives the deepest depth -5 (line 7), which "
                "is below 0"},
            shelltest::BrokenSettings{
                "catch place depth 32768", "STR/009703.STR", CatchPlaceEnding("\"end\" \"32768\""),
                "the catch place STR 9703 for water kind 2 gives the deepest depth 32768 (line 7), which "
                "is above 32767"},
            shelltest::BrokenSettings{
                "catch place depth 99999 after a line of weeds", "STR/009703.STR",
                CatchPlaceEnding("\"weeds\" \"end\" \"99999\""),
                "the catch place STR 9703 for water kind 2 gives the deepest depth 99999 (line 8), which "
                "is above 32767"},
            shelltest::BrokenSettings{
                "type list of other bytes", "STR/009701.STR", std::string(kOtherBytes, sizeof kOtherBytes),
                "the type list STR 9701 holds none of the types of the route node's catch stock 3"},
            shelltest::BrokenSettings{
                "type list naming a sprite the data lacks", "STR/009701.STR",
                "\"Trout\" \"9721\" \"9711\" \"Pike\" \"9799\" \"9712\"\n",
                "the type list STR 9701 names for \"Pike\" the sprite RLS 9799 (entry 4), which is missing"},
            shelltest::BrokenSettings{
                "type list naming a picture as text", "STR/009701.STR",
                "\"Trout\" \"9721\" \"card\" \"Pike\" \"9722\" \"9712\"\n",
                "the type list STR 9701 names for \"Trout\" the catch picture \"card\" (entry 2), which "
                "is no number"},
            shelltest::BrokenSettings{
                "type sequence taken out", "SEQ/009721.SEQ", std::nullopt,
                "the type list STR 9701 names for \"Trout\" the sprite SEQ 9721 (entry 1), which is missing"},
            shelltest::BrokenSettings{
                "type record taken out", "STR/009722.STR", std::nullopt,
                "the type list STR 9701 names for \"Pike\" the type record STR 9722 (entry 4), which is "
                "missing"},
            shelltest::BrokenSettings{
                "catch picture taken out", "CBM/009712.CBM", std::nullopt,
                "the type list STR 9701 names for \"Pike\" the catch picture CBM 9712 (entry 5), which is "
                "missing"}),
        ::testing::Bool()),
    shelltest::BrokenSettingsName);

} // namespace river_play_module_test
