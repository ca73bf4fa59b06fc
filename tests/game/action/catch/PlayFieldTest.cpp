/*
 * Tests the catch turn's play field, CPlayField, over a small folder library of settings, a scene,
 * two creature types, catch texts and the catch window's pictures. Start makes a field in the
 * module frame, sets its catch stock and starts it. BeginTurn, SinkLure and TargetOnLure then set
 * up a bite that the next Step makes, and Land carries one on through a press into the open catch
 * window. Messages reach the field through HandleMessage, and those it sends upward end up in
 * Parent's log. Parent holds the module frame as a child, so TearDown drops the field before
 * taking the frame out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/controls/AnimFrame.h"
#include "engine/framework/Message.h"
#include "engine/framework/Stopwatch.h"
#include "engine/framework/Util.h"
#include "game/action/catch/PlayField.h"
#include "game/action/catch/PlayImage.h"
#include "game/action/catch/PlaySceneObj.h"
#include "game/action/catch/PlaySprites.h"
#include "game/action/catch/PlayTargets.h"
#include "game/travel/AnimFigure.h"
#include "tests/engine/controls/anim/AnimTestKit.h"
#include "tests/engine/resources/DefinitionText.h"
#include "tests/support/FrameStripFixtures.h"
#include "tests/support/RleFixtures.h"
#include "tests/support/TestEnv.h"

namespace play_field_test {

namespace {

using namespace animtest;

// The draw phase is fixed at 2, the catch phase, so the field's sprites draw.
class ModuleFrame : public CAnimFrame, public CFigurePhase {
public:
    ModuleFrame() : CAnimFrame(90, CRect(0, 0, 400, 640), nullptr) {}
    int16_t GetDrawPhase() const override { return 2; }
};

// A frame under the module's frame that notes what it is sent.
class Parent : public CFrame {
public:
    Parent() : CFrame(CFrame::kKindFrame, 91, CRect(0, 0, 400, 640), false) {}
    // Records each message as id(p0,p1) with its first two parameters, and claims every message.
    bool HandleMessage(CMessage& message, CBaseObj*) override
    {
        log += std::to_string(message.GetId()) + "(" + std::to_string(message.GetParam(0)) + "," +
               std::to_string(message.GetParam(1)) + ") ";
        return true;
    }
    std::string log;
};

// A one-frame strip of w x h pixels all in colour 5, for pictures whose contents the tests never
// read.
std::string Picture(int16_t w, int16_t h)
{
    return Text(qmtest::MakeFrameStrip(
        {qmtest::CodedFrame(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, 5))}));
}

// Settings 9500; scene list 310 (water kind 1: scene 300, deepest 110, background 900);
// types "Pike" (bit 0) and "Trout" (bit 1); catch texts 320; the window's pictures.
class PlayFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        deftext::InstallEngineStrings();
        // Twenty-two settings lines for STR 9500, written as text with one number per line.
        const int values[22] = {0,   0,   0,   0,   0, 0, 600, 700, 0, 0,  0,
                                611, 612, 613, 310, 0, 0, 0,   320, 0, 20, 21};
        std::string settings;
        for (const int v : values)
            settings += std::to_string(v) + "\n";
        // Sixteen types in the same three-line layout as STR 700, a name followed by two ids, for
        // the test that loads one type per catch-stock bit.
        std::string sixteen;
        for (int i = 0; i < 16; ++i)
            sixteen += "Kind" + std::to_string(i) + "\n500\n800\n";
        const std::string rls = Text(qmtest::MakeRls({{2, 4, {0x03, 1, 0x03, 1}}}));
        const std::string seq =
            Text(SeqBytes({{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}}, {{0, 0, 0, 0, 0, 0}}));
        std::vector<deftext::Resource> resources = {
            {"STR", 9500, settings},
            {"STR", 700, "Pike\n501\n801\nTrout\n500\n800\n"},
            {"STR", 701, sixteen},
            {"STR", 500, "trout\n5\n0\n4\n2\n10\n20\n2\n1\n3\n"},
            {"STR", 501, "pike\n9\n1\n6\n3\n0\n20\n2\n0\n1\n"},
            {"STR", 310, "0\n300\n"},
            {"STR", 300, "Pool\nBank\n0\n0\n900\nend\n110\n"},
            {"STR", 320, "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\nA\nof\npounds\n"},
            {"CBM", 900, Picture(64, 40)},
            {"CBM", 800, Picture(200, 150)},
            {"CBM", 801, Picture(200, 150)},
            {"CBM", CPlayImage::kKeepImage, Picture(30, 10)},
            {"CBM", CPlayImage::kLetGoImage, Picture(20, 10)},
            {"CBM", CPlayImage::kAskImage, Picture(24, 12)},
        };
        // Each of these ids gets the one-cel image, its three-animation sequence and an empty cel
        // list, so the sprites and creatures loaded under these ids find their resources.
        for (const int id : {500, 501, 600, 611, 612, 613}) {
            resources.push_back({"RLS", id, rls});
            resources.push_back({"SEQ", id, seq});
            resources.push_back({"CEL", id, Text(CelBytes({}))});
        }
        deftext::AddFolderLibrary(resources);
        CUtil::SetRandomSeed(5);
        // The module frame goes under Parent so that messages the field sends upward can be
        // logged.
        parent.AddChild(&frame, false);
    }
    void TearDown() override
    {
        // The field goes first because it is made on the frame, which is then taken out of Parent.
        field.reset();
        parent.RemoveChild(frame);
    }

    CPlayField& Start(uint16_t stock = 3, bool suspended = false)
    {
        // Replaces any earlier field, so a test can call Start again for a fresh one; suspended
        // defers set-up until Resume.
        field = std::make_unique<CPlayField>(&frame, CRect(0, 0, 400, 640), 1);
        field->SetCatchStock(stock);
        field->Start(suspended);
        return *field;
    }
    // Steps until the lure has landed and gone on down (state 3).
    void SinkLure()
    {
        // Capped at eight steps, so a lure that never reaches kGoingDown ends the loop instead of
        // hanging the test.
        for (int i = 0; i < 8 && field->GetLure()->GetState() != CSpriteFrm::kGoingDown; ++i)
            field->Step();
    }
    // A target of the set on the lure: the next step hooks it.
    PlayTarget* TargetOnLure()
    {
        CPlayTargetSet* set = field->GetTargets();
        // Empties the set, adds one target of type 1 and puts its creature exactly at the lure's
        // position and depth.
        set->RemoveAll();
        PlayTarget* target = set->AddTarget(1);
        const CSpriteFrm* lure = field->GetLure();
        target->creature->MoveTo(lure->GetH(), lure->GetV(), lure->GetZ());
        return target;
    }
    bool Press(int kind = 1)
    {
        CMessage message(kMsgMouse, 0, 0, -1);
        // Parameter 2 holds the kind; the tests use 1 as a press and 0 as a release.
        message.SetParam(kind, 2);
        return field->HandleMessage(message);
    }
    bool Send(int32_t id)
    {
        CMessage message(id, 0, 0, -1);
        return field->HandleMessage(message);
    }
    // Hooks a target of the weight (tenths), presses and steps: the catch window opens.
    void Land(int32_t tenths, int16_t index = 1)
    {
        field->BeginTurn(0);
        SinkLure();
        PlayTarget* target = TargetOnLure();
        // The stub returns tenths for the draw starting at 20 and the low end of any other draw,
        // so PickWeight yields exactly tenths, with 37 giving 3 whole and 7 tenths. The Step below
        // hooks the target, and the press and next Step open the window.
        CUtil::SetDrawSource([tenths](int32_t lo, int32_t, int32_t) { return lo == 20 ? tenths : lo; });
        target->creature->PickWeight(index);
        CUtil::SetDrawSource(nullptr);
        field->Step();
        ASSERT_EQ(field->GetHooked(), target);
        Press();
        field->Step();
    }

    Parent parent;
    ModuleFrame frame;
    std::unique_ptr<CPlayField> field;
};

} // namespace

TEST_F(PlayFieldTest, SetUpMakesTheSceneTypesAndSprites)
{
    CPlayField& f = Start();
    // The depth 110 comes from scene 300's last line, and the type names follow STR 700 in its
    // order.
    EXPECT_EQ(f.GetScene()->GetMaxDepth(), 110);
    EXPECT_EQ(f.GetScene()->GetTypeNames(), (std::vector<std::string>{"Pike", "Trout"}));
    EXPECT_EQ(f.GetTargets()->GetTypeCount(), 2);
    ASSERT_NE(f.GetLure(), nullptr);
    EXPECT_EQ(f.GetLure()->GetZ(), 5);
    EXPECT_EQ(f.GetLure()->GetBottomDepth(), 90);
    EXPECT_EQ(f.GetHolder()->GetH(), 320);
    EXPECT_EQ(f.GetHolder()->GetZ(), 15);
    EXPECT_EQ(f.GetLoadFailed(), 0);
}

TEST_F(PlayFieldTest, CatchStockZeroSpawnsNothingAndAPressEndsTheTurn)
{
    // With stock 0 no type is loaded, so the turn starts empty. The press then returns false and
    // ends the turn as kNoCatch.
    CPlayField& f = Start(0);
    f.BeginTurn(0);
    EXPECT_EQ(f.GetTargets()->GetCount(), 0);
    EXPECT_EQ(f.GetTargets()->GetTypeCount(), 0);
    SinkLure();
    EXPECT_FALSE(Press());
    EXPECT_EQ(f.GetResult(), CPlayField::kNoCatch);
}

TEST_F(PlayFieldTest, PressesWhileTheLureSinksDoNothing)
{
    // States are forced onto the lure directly. While it is kSinking or kLanded, a press changes
    // neither the result nor the lure; once it is kPulled, a press ends the turn without a catch.
    CPlayField& f = Start(0);
    f.Step();
    for (const int16_t state : {CSpriteFrm::kSinking, CSpriteFrm::kLanded}) {
        f.GetLure()->SetState(state);
        Press();
        EXPECT_EQ(f.GetResult(), CPlayField::kRunning) << state;
        EXPECT_EQ(f.GetLure()->GetState(), state);
    }
    EXPECT_TRUE(Press(0)); // a release is taken
    f.GetLure()->SetState(CSpriteFrm::kPulled);
    Press();
    EXPECT_EQ(f.GetResult(), CPlayField::kNoCatch);
}

TEST_F(PlayFieldTest, ABiteIsReleasedAfterItsTickAndNoSecondBiteWhileHooked)
{
    CPlayField& f = Start();
    f.BeginTurn(0);
    SinkLure();
    PlayTarget* target = TargetOnLure();
    PlayTarget* other = f.GetTargets()->AddTarget(0);
    // Read before the Step, so the release window is measured from the bite itself: between 20 and
    // 50 ticks later.
    const uint32_t bitten = f.GetClock()->Elapsed();
    f.Step();
    ASSERT_EQ(f.GetHooked(), target);
    EXPECT_EQ(target->state, PlayTarget::kHooked);
    EXPECT_GE(target->releaseTick, bitten + 20);
    EXPECT_LE(target->releaseTick, bitten + 50);
    EXPECT_FALSE(f.GetLure()->IsShown());
    // The other target swims onto the lure too: called, it only moves.
    other->creature->MoveTo(f.GetLure()->GetH(), f.GetLure()->GetV(), f.GetLure()->GetZ());
    // The loop runs the clock to the first tick past releaseTick while a second target sits on the
    // lure, and the hook must stay with the first target throughout.
    while (f.GetClock()->Elapsed() <= target->releaseTick) {
        f.Step();
        EXPECT_EQ(f.GetHooked(), target);
        EXPECT_NE(other->state, PlayTarget::kHooked);
        qmtest::Clock().Advance(17);
    }
    other->state = PlayTarget::kRoaming; // else it bites the moment the lure is free
    f.Step();
    EXPECT_EQ(f.GetHooked(), nullptr);
    EXPECT_EQ(target->state, PlayTarget::kRoaming);
    EXPECT_TRUE(f.GetLure()->IsShown());
}

TEST_F(PlayFieldTest, ABiteHoldsForTenTicksMoreThanItsDraw)
{
    CPlayField& f = Start();
    f.BeginTurn(0);
    SinkLure();
    PlayTarget* target = TargetOnLure();
    // The bite's draw (10..40) gives its low end; every other draw its high end, so that no
    // target changes course.
    CUtil::SetDrawSource([](int32_t lo, int32_t hi, int32_t) { return lo == 10 && hi == 40 ? 10 : hi; });
    const uint32_t bitten = f.GetClock()->Elapsed();
    f.Step();
    ASSERT_EQ(f.GetHooked(), target);
    EXPECT_EQ(target->releaseTick, bitten + 20);
    qmtest::Clock().Advance(17 * 20);
    ASSERT_EQ(f.GetClock()->Elapsed(), bitten + 20);
    f.Step();
    EXPECT_EQ(f.GetHooked(), target) << "still on at its release tick";
    qmtest::Clock().Advance(17);
    f.Step();
    // The draw source is restored only after the last Step, so every draw during the checked steps
    // came from the stub.
    CUtil::SetDrawSource(nullptr);
    EXPECT_EQ(f.GetHooked(), nullptr) << "gone at the first step after it";
    EXPECT_EQ(target->state, PlayTarget::kRoaming);
}

TEST_F(PlayFieldTest, SuspendAndResumeWithTheCatchWindowOpenLeaveTheClockRunningAfterIt)
{
    // Each answer closes the window. In both loops, Suspend and Resume while the window is open
    // must leave the clock paused, and only the answer restarts it.
    for (const int32_t answer : {CPlayImage::kMsgKeep, CPlayImage::kMsgLetGo}) {
        CPlayField& f = Start();
        Land(37);
        ASSERT_NE(f.GetCatchWindow(), nullptr);
        f.Suspend();
        f.Resume();
        EXPECT_TRUE(f.GetClock()->IsPaused()) << "the window still holds it";
        EXPECT_TRUE(Send(answer));
        EXPECT_FALSE(f.GetClock()->IsPaused()) << answer;
        // The next bite gets away again.
        f.BeginTurn(0);
        SinkLure();
        PlayTarget* target = TargetOnLure();
        f.Step();
        ASSERT_EQ(f.GetHooked(), target);
        // 51 ticks is past the 50-tick high end of the release draw, so the hook must have let go
        // by the next Step.
        qmtest::Clock().Advance(17 * 51);
        f.Step();
        EXPECT_EQ(f.GetHooked(), nullptr) << answer;
    }
}

TEST_F(PlayFieldTest, KeepingTwoCatchesAddsTheirWholeUnitsAndTenthsApart)
{
    // Landing 37 and then 25 keeps 3.7 and 2.5. The wholes add to 3 + 2 = 5 and the tenths to 7 +
    // 5 = 12, kept apart, while the total of 6 counts the 12 tenths as one more whole.
    CPlayField& f = Start();
    Land(37);
    ASSERT_NE(f.GetCatchWindow(), nullptr);
    EXPECT_TRUE(f.GetClock()->IsPaused());
    EXPECT_FALSE(Press()); // mouse and keys are not the window's
    EXPECT_FALSE(Send(kMsgKey));
    EXPECT_TRUE(Send(CPlayImage::kMsgKeep));
    EXPECT_EQ(f.GetResult(), CPlayField::kCatchKept);
    EXPECT_EQ(f.GetCatchWindow(), nullptr);
    EXPECT_FALSE(f.GetClock()->IsPaused());
    Land(25);
    EXPECT_TRUE(Send(CPlayImage::kMsgKeep));
    EXPECT_EQ(f.GetCatchWhole(), 5);
    EXPECT_EQ(f.GetCatchTenths(), 12);
    EXPECT_EQ(f.GetCatchTotal(), 6);
    // Letting go ends the turn without a catch.
    Land(25);
    EXPECT_TRUE(Send(CPlayImage::kMsgLetGo));
    EXPECT_EQ(f.GetResult(), CPlayField::kNoCatch);
    EXPECT_EQ(f.GetCatchTotal(), 6);
}

TEST_F(PlayFieldTest, WindowMessagesCountOnlyWhileTheWindowIsOpen)
{
    // Before any catch, the window's answers are refused and the turn keeps running.
    CPlayField& f = Start();
    for (const int32_t id : {CPlayImage::kMsgKeep, CPlayImage::kMsgLetGo, CPlayImage::kMsgAsk})
        EXPECT_FALSE(Send(id)) << id;
    EXPECT_EQ(f.GetResult(), CPlayField::kRunning);
    Land(37);
    EXPECT_TRUE(Send(CPlayImage::kMsgAsk));
    // With the window open, kMsgAsk is taken and sends Parent message 102 with the parameters 4
    // and 1.
    EXPECT_EQ(parent.log, "102(4,1) ");
    EXPECT_NE(f.GetCatchWindow(), nullptr); // 265 leaves it open
}

TEST_F(PlayFieldTest, ACatchOfNoKnownTypeEndsTheTurnReleasingTheHook)
{
    CPlayField& f = Start();
    // With type index 7, the step that would open the window instead ends the turn, frees the hook
    // and shows the lure again.
    Land(37, 7); // a weight drawn for a type the place lacks
    EXPECT_EQ(f.GetCatchWindow(), nullptr);
    EXPECT_EQ(f.GetResult(), CPlayField::kNoCatch);
    EXPECT_EQ(f.GetHooked(), nullptr);
    EXPECT_FALSE(f.IsReelingIn());
    EXPECT_TRUE(f.GetLure()->IsShown());
}

TEST_F(PlayFieldTest, AFieldStartedSuspendedIsSetUpAtResume)
{
    // Started suspended, the field has no scene and Step does nothing; Resume builds it. A later
    // Suspend drops the lure and pauses the clock, and Resume brings both back.
    CPlayField& f = Start(3, true);
    EXPECT_EQ(f.GetScene(), nullptr);
    f.Step(); // nothing to step yet
    f.Resume();
    EXPECT_FALSE(f.IsSuspended());
    ASSERT_NE(f.GetScene(), nullptr);
    EXPECT_NE(f.GetLure(), nullptr);
    f.Suspend();
    EXPECT_EQ(f.GetLure(), nullptr);
    EXPECT_TRUE(f.GetClock()->IsPaused());
    f.Resume();
    EXPECT_NE(f.GetLure(), nullptr);
    EXPECT_FALSE(f.GetClock()->IsPaused());
}

TEST_F(PlayFieldTest, SixteenCatchStockBitsMakeFifteenTypes)
{
    // TypeNames for all sixteen bits of 0xFFFF gives sixteen names from STR 701, yet the set keeps
    // 15 types, so index 14 adds a target and index 15 returns null.
    const std::vector<std::string> names = CPlayField::TypeNames(0xFFFF, 701);
    EXPECT_EQ(names.size(), 16u);
    CPlayTargetSet set(CRect(0, 0, 400, 640), &frame, 110);
    set.LoadTypes(names, 701);
    EXPECT_EQ(set.GetTypeCount(), 15);
    EXPECT_NE(set.AddTarget(14), nullptr);
    EXPECT_EQ(set.AddTarget(15), nullptr);
}

TEST_F(PlayFieldTest, TheCatchTextNamesTheTypeInLowerCase)
{
    // CatchText joins the prefix, the lower-cased name, the middle text, the whole, a dot, the
    // tenths and the suffix, so 3 and 7 give 3.7 and 12 and 0 give 12.0.
    EXPECT_EQ(CPlayField::CatchText("A ", "Big TROUT", " of ", 3, 7, " pounds."),
              "A big trout of 3.7 pounds.");
    EXPECT_EQ(CPlayField::CatchText("", "Pike", "", 12, 0, ""), "pike12.0");
}

} // namespace play_field_test
