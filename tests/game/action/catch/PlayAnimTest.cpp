/*
 * Tests the catch creatures' steering and animation (CPlayAnim, CPlayAnimFrm), the lure and holder
 * sprites, and the strip item CPlayItem over a folder library built in SetUp. Each creature comes
 * from Make, which places it at (100, 100) and depth 50 on the shared PhaseFrame and draws from
 * the image set loaded from resource 40. The frame's phase decides whether anything draws, so the
 * drawing tests set it before each pass. A fixed random seed, and a replaced draw source where
 * needed, make the random draws repeatable. Each off-screen surface is read back as rows of
 * characters, one per pixel, with '.' where nothing was drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/controls/Frame.h"
#include "engine/controls/anim/Sequence.h"
#include "engine/framework/Util.h"
#include "engine/graphics/CachedImages.h"
#include "engine/graphics/ImgSet.h"
#include "engine/graphics/OffScEnv.h"
#include "engine/graphics/RleStretchDraw.h"
#include "game/action/catch/PlayAnim.h"
#include "game/action/catch/PlayItem.h"
#include "game/action/catch/PlaySprites.h"
#include "game/travel/AnimFigure.h"
#include "tests/engine/controls/anim/AnimTestKit.h"
#include "tests/engine/graphics/PixelText.h"
#include "tests/engine/resources/DefinitionText.h"
#include "tests/game/action/catch/PhaseFrame.h"
#include "tests/support/RleFixtures.h"
#include "tests/support/TestEnv.h"

namespace {

using namespace animtest;
using Rows = std::vector<std::string>;

using playtest::PhaseFrame;

// Weight bound 5 for type index 1 and 0 for every other index; the weight test's expected draw
// range of 20..50 ends at this bound counted in tenths.
class Species : public CPlaySpecies {
public:
    int16_t GetWeightBound(int16_t index) const override { return index == 1 ? 5 : 0; }
};

// "RLS"/"SEQ"/"CEL" 40: three cels (4 x 2 of colour 1, 2 x 2 of colour 2 and 3); sixteen
// animations, animation n playing frame n (cel n mod 3) for 1 tick; frame 16 (animation 16)
// steps by (4, 6, 8) for 2 ticks. "RLS" 41: a two-cel strip image.
class PlayAnimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        deftext::InstallEngineStrings();
        std::vector<Anim> anims;
        std::vector<Frame> frames;
        // Animation n plays frame n alone, and frame n shows cel n mod 3, so animation 4 shows cel
        // 1.
        for (int n = 0; n < 16; ++n) {
            anims.push_back({n, n, 1, 1});
            frames.push_back({n % 3, 0, 0, 0, 0, 0});
        }
        anims.push_back({16, 16, 1, 1});
        // Animation 16 plays this frame, cel 0 with the (4, 6, 8) steps that the speed-class test
        // scales.
        frames.push_back({0, 4, 6, 0, 2, 8});
        // These cels match the class comment; the drawing tests look for colours 1 and 2 in the
        // pixel rows.
        const std::vector<uint8_t> rls = qmtest::MakeRls(
            {{2, 4, {0x03, 1, 0x03, 1}}, {2, 2, {0x01, 2, 0x01, 2}}, {2, 2, {0x01, 3, 0x01, 3}}});
        // The strip tests expect cel 0 of this image to be 3 pixels wide in colour 4, which puts
        // the second strip at h 3.
        const std::vector<uint8_t> strip = qmtest::MakeRls({{1, 3, {0x02, 4}}, {1, 3, {0x02, 5}}});
        deftext::AddFolderLibrary({{"RLS", 40, Text(rls)},
                                   {"SEQ", 40, Text(SeqBytes(anims, frames))},
                                   {"CEL", 40, Text(CelBytes({}))},
                                   {"RLS", 41, Text(strip)}});
        // Loaded after the library is installed, because it reads RLS 40; every creature made by
        // Make shares it.
        images = LoadRleImgSet(nullptr, 40, 0xFFFFFFFF, -1, false);
        // A fixed seed repeats whatever random choices the creatures make while being built or
        // steered.
        CUtil::SetRandomSeed(7);
    }

    // The frame, the image set and the species are fixture members passed by pointer, so they
    // outlive each creature; MoveTo then sets the start position at depth 50.
    template <class Creature = CPlayAnimFrm> std::unique_ptr<Creature> Make(int16_t h = 100, int16_t v = 100)
    {
        auto creature = std::make_unique<Creature>(-2, CPoint(0, 0), &frame, images.get(), 40,
                                                   CRect(0, 0, 400, 640), &species);
        creature->MoveTo(h, v, 50);
        return creature;
    }

    PhaseFrame frame;
    Species species;
    std::unique_ptr<CImgSet> images;
};

} // namespace

TEST_F(PlayAnimTest, TheTurnTableTurnsOneStepAndClockwiseWhenFacingAway)
{
    // Turn(from, to) gives the next of eight directions when turning toward another: 255 when both
    // match, one step the nearer way otherwise, and one step clockwise when they are opposite, so
    // Turn(1, 5) is 2 and Turn(5, 1) is 6.
    const int16_t expected[8][8] = {
        {255, 2, 2, 2, 2, 8, 8, 8}, {1, 255, 3, 3, 3, 3, 1, 1}, {2, 2, 255, 4, 4, 4, 4, 2},
        {3, 3, 3, 255, 5, 5, 5, 5}, {6, 4, 4, 4, 255, 6, 6, 6}, {7, 7, 5, 5, 5, 255, 7, 7},
        {8, 8, 8, 6, 6, 6, 255, 8}, {1, 1, 1, 1, 7, 7, 7, 255},
    };
    // For example, from 3 the direction (3 + 3) % 8 + 1 = 7 is opposite, so the expected result is
    // 3 % 8 + 1 = 4.
    for (int16_t from = 1; from <= 8; ++from) {
        for (int16_t to = 1; to <= 8; ++to)
            EXPECT_EQ(CPlayAnim::Turn(from, to), expected[from - 1][to - 1]) << from << "->" << to;
        // Facing away: the next direction is one step clockwise.
        EXPECT_EQ(CPlayAnim::Turn(from, static_cast<int16_t>((from + 3) % 8 + 1)), from % 8 + 1) << from;
    }
    // Direction 0 is not among the eight and yields kFacing.
    EXPECT_EQ(CPlayAnim::Turn(0, 3), CPlayAnim::kFacing);
}

// With a current direction the result is one Turn step toward the direction the flags name, for
// example 3 toward up (1) is Turn(3, 1) = 2. A left flag while already facing 7 gives 255. Without
// a direction, the flag bits 1, 2, 4 and 8 give 1, 3, 5 and 7, and a pair gives the direction
// between them, so 9 gives 8. Both 0 and the opposing pair 5 give 5.
TEST_F(PlayAnimTest, NextDirectionFollowsTheOrientationOrTheFlagsAtOnce)
{
    struct Case {
        int16_t current;
        uint16_t flags;
        int16_t orientation;
        int16_t next;
    } cases[] = {
        {3, CPlayAnim::kUp, CPlayAnim::kVertical, 2},
        {3, CPlayAnim::kDown, CPlayAnim::kVertical, 4},
        {1, CPlayAnim::kLeft, CPlayAnim::kHorizontal, 8},
        {7, CPlayAnim::kLeft, CPlayAnim::kHorizontal, 255},
        {1, CPlayAnim::kDown | CPlayAnim::kRight, CPlayAnim::kDiagonal, 2},
        {5, CPlayAnim::kUp | CPlayAnim::kLeft, CPlayAnim::kDiagonal, 6},
        {5, CPlayAnim::kUp, CPlayAnim::kDiagonal, 255}, // no diagonal pair
        // Without a direction the flags name one at once.
        {0, 1, 3, 1},
        {0, 2, 3, 3},
        {0, 3, 3, 2},
        {0, 4, 3, 5},
        {0, 6, 3, 4},
        {0, 8, 3, 7},
        {0, 9, 3, 8},
        {0, 12, 3, 6},
        {0, 0, 3, 5},
        {0, 5, 3, 5},
    };
    // One creature serves all cases, because SetDirection resets the current direction before
    // each.
    auto creature = Make();
    for (const Case& c : cases) {
        creature->SetDirection(c.current);
        EXPECT_EQ(creature->NextDirection(c.flags, c.orientation), c.next) << c.current << "/" << c.flags;
    }
}

TEST_F(PlayAnimTest, AnimationForOfBothClasses)
{
    struct Case {
        int16_t direction;
        int16_t animation;
        bool flipped;
    } plain[] = {{2, 2, false}, {4, 4, false}, {5, 5, false}, {6, 4, true}, {7, 3, true},
                 {8, 2, true},  {0, 0, true},  {1, 1, true},  {5, 5, true}, {255, 255, true}};
    // CPlayAnim plays 6, 7 and 8 as the mirrored animations 4, 3 and 2 (each pair sums to 10),
    // while 2 and 4 play as numbered without mirroring. The cases run in order because 0, 1, 5 and
    // 255 keep whatever mirror flag the previous case left.
    auto a = Make<CPlayAnim>();
    for (const Case& c : plain) {
        EXPECT_EQ(a->AnimationFor(c.direction), c.animation) << c.direction;
        EXPECT_EQ(a->IsFlipped(), c.flipped) << c.direction; // 1 and 5 keep the mirroring
    }
    struct TurnCase {
        int16_t previous, direction, animation;
    } turns[] = {{1, 2, 1}, {7, 8, 7}, {8, 1, 0}, {3, 2, 15}, {1, 8, 9}, {2, 1, 8}, {4, 4, 13}, {5, 0, 255}};
    // CPlayAnimFrm picks a turning animation from the previous and the new direction and never
    // mirrors. Each one-step clockwise turn here gives the new direction minus one, so 8 to 1
    // gives 0, and a direction of 0 gives 255.
    auto f = Make<CPlayAnimFrm>();
    for (const TurnCase& c : turns) {
        f->SetDirection(c.previous);
        EXPECT_EQ(f->AnimationFor(c.direction), c.animation) << c.previous << "->" << c.direction;
        EXPECT_FALSE(f->IsFlipped());
    }
}

TEST_F(PlayAnimTest, NearAndArrivedRanges)
{
    struct Case {
        int16_t dx, dy;
        int32_t speedClass;
        bool arrived;
    } cases[] = {
        {0, 28, CPlayAnim::kCruise, true}, // 28 down is not near, but arrived (below 29)
        {0, 27, CPlayAnim::kSlow, true},    {27, 0, CPlayAnim::kSlow, true},
        {28, 0, CPlayAnim::kCruise, true},  {0, 29, CPlayAnim::kCruise, false},
        {29, 0, CPlayAnim::kCruise, false},
    };
    // Each case offsets the goal from the start at (100, 100). An offset of 27 on one axis gives
    // kSlow and 28 already kCruise, yet both count as arrived, which 29 no longer does. A fresh
    // creature per case keeps speed class and direction from carrying over.
    for (const Case& c : cases) {
        auto creature = Make();
        creature->SetHome(CRect(0, 0, 400, 640));
        creature->MoveToward(static_cast<int16_t>(100 + c.dx), static_cast<int16_t>(100 + c.dy), 50);
        EXPECT_EQ(creature->GetSpeedClass(), c.speedClass) << c.dx << "," << c.dy;
        EXPECT_EQ(creature->HasArrived(), c.arrived) << c.dx << "," << c.dy;
    }
}

TEST_F(PlayAnimTest, ATurnSelectsItsAnimationAndPausesTheSteering)
{
    auto creature = Make();
    creature->SetHome(CRect(0, 0, 400, 640));
    creature->SetDirection(1);
    // Goal far below: facing away, the creature turns clockwise to 2 (animation 1).
    creature->MoveToward(100, 300, 50);
    EXPECT_EQ(creature->GetDirection(), 2);
    EXPECT_EQ(creature->GetShownAnimation(), 1);
    EXPECT_EQ(creature->GetPauseCount(), 2);
    // The pause: two steps without steering.
    creature->MoveToward(100, 300, 50);
    creature->MoveToward(100, 300, 50);
    EXPECT_EQ(creature->GetDirection(), 2);
    EXPECT_EQ(creature->GetPauseCount(), 0);
    // Only after the pause count has run down to 0 does steering resume, turning one more step
    // from 2 to 3 toward the goal below.
    creature->MoveToward(100, 300, 50);
    EXPECT_EQ(creature->GetDirection(), 3);
}

TEST_F(PlayAnimTest, TheDepthGoalIsClampedIntoFloorAndCeiling)
{
    struct Case {
        int16_t goalZ;
        int16_t z;
    } cases[] = {{200, 52}, {0, 48}, {60, 52}};
    // From depth 50, one step moves 2 toward the goal after it is clamped into 30..75. So 200
    // becomes 75 and gives 52, 0 becomes 30 and gives 48, and 60 stays and gives 52.
    for (const Case& c : cases) {
        auto creature = Make();
        creature->SetHome(CRect(0, 0, 400, 640));
        creature->SetDirection(5);
        creature->SetAnimation(4); // a frame without steps
        creature->SetDepthRange(30, 75);
        creature->MoveToward(100, 300, c.goalZ); // straight down, moving: the flags' 2 in depth
        EXPECT_EQ(creature->GetZ(), c.z) << c.goalZ;
    }
    auto low = Make();
    low->SetDirection(5);
    low->SetAnimation(4);
    low->SetDepthRange(60, 75); // 50 lies at or below the floor: the creature goes deeper
    // Though the goal 40 lies shallower than the start at 50, the depth still grows by 2 to 52.
    low->MoveToward(100, 300, 40);
    EXPECT_EQ(low->GetZ(), 52);
}

TEST_F(PlayAnimTest, SpeedClassesScaleTheStepsAndClassTwoDoublesTheDelay)
{
    struct Case {
        int32_t speedClass;
        int16_t dh, dv, dz;
        uint32_t delay;
    } cases[] = {{1, 0, 0, 0, 2}, {2, 3, 4, 5, 4}, {3, 6, 8, 10, 2}, {4, 12, 16, 20, 2}, {5, 24, 32, 40, 2}};
    // The frame's steps plus the flag steps make (6, 8, 10) at class 3. Class 2 halves that to (3,
    // 4, 5), classes 4 and 5 double and quadruple it, and class 1 stays put. The frame's 2 ticks
    // become the delay, doubled to 4 at class 2.
    for (const Case& c : cases) {
        auto creature = Make();
        creature->SetAnimation(16);
        creature->SetSpeedClass(c.speedClass);
        // The delay is GetNextDue minus this reading, so the test clock must not advance between
        // the reading and Animate.
        const uint32_t now = creature->GetStopwatch()->Elapsed();
        // Frame steps (4, 6, 8) plus 2 right, 2 down and 2 deeper.
        creature->Animate(true, CPlayAnim::kRight | CPlayAnim::kDown | CPlayAnim::kDeeper);
        EXPECT_EQ(creature->GetH() - 100, c.dh) << c.speedClass;
        EXPECT_EQ(creature->GetV() - 100, c.dv) << c.speedClass;
        EXPECT_EQ(creature->GetZ() - 50, c.dz) << c.speedClass;
        EXPECT_EQ(creature->GetNextDue() - now, c.delay) << c.speedClass;
    }
    // Half a negative step rounds down (arithmetic shift): 2 left at class 2 is -1, flags only.
    auto creature = Make();
    creature->SetAnimation(16);
    creature->SetSpeedClass(2);
    creature->Animate(false, CPlayAnim::kLeft | CPlayAnim::kShallower);
    EXPECT_EQ(creature->GetH(), 99);
    EXPECT_EQ(creature->GetZ(), 49);
}

TEST_F(PlayAnimTest, PickWeightDrawsTheMeanOfThreeUpToTheBoundInTenths)
{
    std::vector<std::string> draws;
    // The replacement logs each draw's range and count and returns 37, which PickWeight splits
    // into 3 whole units and 7 tenths.
    CUtil::SetDrawSource([&](int32_t lo, int32_t hi, int32_t n) {
        draws.push_back(std::to_string(lo) + ".." + std::to_string(hi) + "x" + std::to_string(n));
        return 37;
    });
    auto creature = Make();
    // Draws made while the creature was built are cleared, so only PickWeight's draws are
    // compared.
    draws.clear();
    creature->PickWeight(1);
    CUtil::SetDrawSource(nullptr);
    EXPECT_EQ(draws, (std::vector<std::string>{"20..50x3"}));
    EXPECT_EQ(creature->GetWeightIndex(), 1);
    EXPECT_EQ(creature->GetWeightWhole(), 3);
    EXPECT_EQ(creature->GetWeightTenths(), 7);
}

TEST_F(PlayAnimTest, CreaturesDrawOnlyInTheCatchPhase)
{
    // ShowCel(1) asks for cel 1, but only the phase-2 pass draws it: a colour-2 pixel at (100,
    // 100) and a drawn cel of 1. Phases 0, 1 and 3 leave the surface blank and the drawn cel at 0.
    // Phase 2 comes last, so no earlier pass can have drawn the cel already.
    auto creature = Make();
    creature->ShowCel(1);
    for (const int16_t phase : {0, 1, 3, 2}) {
        frame.phase = phase;
        // A fresh surface per pass, so any pixel found can only come from that pass.
        COffScEnv env;
        env.Init(CRect(0, 0, 400, 640), nullptr, false);
        creature->DrawContent(&env, creature->GetDrawnRect());
        const Rows rows = qmtest::Pixels(*env.GetBitmap());
        EXPECT_EQ(rows[100].substr(100, 2), phase == 2 ? "22" : "..") << phase;
        EXPECT_EQ(creature->GetDrawnCel(), phase == 2 ? 1 : 0) << phase;
    }
}

TEST_F(PlayAnimTest, CreaturesAndTheStretchedSpritesFillTheirDrawnRectangle)
{
    // Cel 0 (4 x 2 of colour 1) on a drawn rectangle of half its width and height: drawn at
    // its own size it would reach past it.
    frame.phase = 2;
    auto creature = Make();
    // The lure and the holder own their images.
    CSpriteFrm lure(-2, CPoint(0, 0), &frame, LoadRleImgSet(nullptr, 40, 0xFFFFFFFF, -1, false).release(),
                    40);
    CSpriteFrm3 holder(-2, CPoint(0, 0), &frame, LoadRleImgSet(nullptr, 40, 0xFFFFFFFF, -1, false).release(),
                       40);
    // Each sprite gets cel 0 at (100, 100) and SetSize(2, 1). The rows around it must then show
    // one row of two 1s starting at column 100, with nothing on rows 99 and 101 or past column
    // 101.
    for (CSeqWnd* sprite : std::vector<CSeqWnd*>{creature.get(), &lure, &holder}) {
        sprite->SetCel(0);
        sprite->MoveTo(100, 100, 50);
        sprite->SetSize(2, 1);
        COffScEnv env;
        env.Init(CRect(0, 0, 400, 640), nullptr, false);
        sprite->DrawContent(&env, sprite->GetDrawnRect());
        const Rows rows = qmtest::Pixels(*env.GetBitmap());
        EXPECT_EQ((Rows{rows[99].substr(99, 6), rows[100].substr(99, 6), rows[101].substr(99, 6)}),
                  (Rows{"......", ".11...", "......"}))
            << typeid(*sprite).name();
    }
}

TEST_F(PlayAnimTest, StripsSitSideBySideAndStepEveryTenTicksWrapping)
{
    CFrame owner(CFrame::kKindFrame, 91, CRect(0, 0, 400, 640), false);
    CPlayItem item(&owner, 41);
    item.SetZ(7);
    item.Build();
    ASSERT_NE(item.GetStrip(1), nullptr);
    EXPECT_EQ(item.GetStrip(0)->GetH(), 0);
    EXPECT_EQ(item.GetStrip(1)->GetH(), 3);
    // The strips take the item's depth of 7 that was set before Build.
    EXPECT_EQ(item.GetStrip(1)->GetZ(), 7);
    std::string cels;
    // Each step is followed by 17 ms on the test clock, one tick. Cels change at ticks 0, 10, 20
    // and 30, so the very first step already moves both strips from cel 0 to 1.
    for (int t = 0; t < 31; ++t) {
        item.Step();
        cels += std::to_string(item.GetStrip(0)->GetCel()) + std::to_string(item.GetStrip(1)->GetCel());
        qmtest::Clock().Advance(17);
    }
    // Two cels: a step at ticks 0, 10, 20 and 30, wrapping.
    std::string expected;
    for (const char* cel : {"1", "0", "1"})
        for (int t = 0; t < 10; ++t)
            expected += std::string(cel) + cel;
    // Thirty steps give ten pairs each of cel 1, 0 and 1, and the thirty-first, at tick 30, wraps
    // both strips back to 0.
    EXPECT_EQ(cels, expected + "00");
}

TEST_F(PlayAnimTest, StripsDrawOnlyInTheCatchPhase)
{
    // The surface strip belongs to the catch turn: on the bank (phase 1) and before the module
    // is set up (0) it would draw over the bank's sky, under the results window too.
    CPlayItem item(&frame, 41);
    item.Build();
    item.SetDrawKind(0); // stretched: the cels' own colours
    ASSERT_NE(item.GetStrip(1), nullptr);
    for (const int16_t phase : {0, 1, 3, 2}) {
        frame.phase = phase;
        COffScEnv env;
        env.Init(CRect(0, 0, 400, 640), nullptr, false);
        // Both strips draw into one surface, so two 3-pixel strips of colour 4 side by side make
        // the six 4s of row 0 in phase 2.
        for (int32_t i = 0; i < CPlayItem::kStrips; ++i)
            item.GetStrip(i)->DrawContent(&env, item.GetStrip(i)->GetDrawnRect());
        EXPECT_EQ(qmtest::Pixels(*env.GetBitmap())[0].substr(0, 7), phase == 2 ? "444444." : ".......")
            << phase;
    }
}

TEST_F(PlayAnimTest, StripDrawKindsAndAStripWithoutItsImage)
{
    // Kind 1 maps to the remapped routine and 2 to the blended one, while 0 and 3 both fall to the
    // stretched one.
    EXPECT_EQ(CPlayAnimator::RoutineFor(1), &DrawRleRemapped);
    EXPECT_EQ(CPlayAnimator::RoutineFor(2), &DrawRleBlended);
    EXPECT_EQ(CPlayAnimator::RoutineFor(0), &DrawRleStretched);
    EXPECT_EQ(CPlayAnimator::RoutineFor(3), &DrawRleStretched);
    CFrame owner(CFrame::kKindFrame, 91, CRect(0, 0, 400, 640), false);
    // Resource 99 is absent from the library: Build leaves strip 0 null, and Step must still run
    // without any strip.
    CPlayItem missing(&owner, 99);
    missing.Build();
    missing.Step();
    EXPECT_EQ(missing.GetStrip(0), nullptr);
}
