/*
 * Tests a CAnimFrame that is the root of a window drawing through an off-screen bitmap. SetUp
 * gives the frame a striped background and attaches it to a SpyWind, then runs one update and a
 * paint so that every test starts from a drawn screen and an empty log. Sprites log each draw and
 * SpyWind logs each copy to the screen, so a test compares the log with the steps it expects and
 * reads screen pixels through Row. The tests cover the frame's flags and drawing environment, its
 * update and erase areas, child order and hit testing, stepping on the game clock, and modal
 * layers.
 */
#include <gtest/gtest.h>

#include "engine/controls/AnimFrame.h"
#include "engine/framework/Stopwatch.h"
#include "engine/framework/TimerEvent.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/OffScEnv.h"
#include "engine/graphics/Palette.h"
#include "engine/graphics/RsrcList.h"
#include "platform/windows/Desktop.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/support/TestEnv.h"

namespace {

using namespace wtest;

// One bitmap whose pixel (h, v) is 100 + h % 10: the background of the tests.
class StripedBitmap : public CRsrcColl {
public:
    // The rectangle takes the height before the width, so a 60-wide, 40-high bitmap is CRect(0, 0,
    // 40, 60), the same rectangle the animated frame gets in SetUp.
    StripedBitmap(int16_t width, int16_t height) : bitmap_(CRect(0, 0, height, width), CPoint(0, 0), 8, 1)
    {
        // The collection reports one entry, which matches GetEntry answering only for index 0.
        count_ = 1;
        // Rows are addressed through RowOffset rather than v * width, so any row padding in the
        // bitmap is skipped. Column 15, for example, gets 105 on every row, which is the value a
        // later test reads back at (15, 15).
        uint8_t* bits = bitmap_.LockBits();
        for (int v = 0; v < height; ++v)
            for (int h = 0; h < width; ++h)
                bits[bitmap_.RowOffset(v) + h] = static_cast<uint8_t>(100 + h % 10);
        // The bits are written only between LockBits and UnlockBits.
        bitmap_.UnlockBits();
    }
    CDibSect* GetEntry(int16_t index) override { return index == 0 ? &bitmap_ : nullptr; }
    // The index is ignored because there is only one entry.
    void GetEntrySize(CPoint& size, int16_t) override
    {
        size.Set(bitmap_.GetRect().GetWidth(), bitmap_.GetRect().GetHeight());
    }
    int32_t GetByteSize() override { return bitmap_.GetImageBytes(); }

private:
    CDibSect bitmap_;
};

// A sprite: a frame that fills its drawn rectangle with its colour.
class Sprite : public CFrame {
public:
    Sprite(Log& log, std::string name, const CRect& rect, uint8_t color)
        : CFrame(5, kNewId, rect, false), log_(log), name_(std::move(name))
    {
        // DrawBackground in DrawContent fills the drawn rectangle with this colour, which Row then
        // reads as its last digit.
        SetBackColor(color);
    }
    void DrawContent(CDrawEnv* env, const CRect&) override
    {
        // The draw is logged before painting, so the log keeps the order in which the frame
        // redraws its children.
        log_.push_back("draw " + name_);
        DrawBackground(env);
    }

private:
    Log& log_;
    std::string name_;
};

// A window that counts the copies from its off-screen bitmap to the screen.
class SpyWind : public CWind {
public:
    // kFlagOffScreen gives the window the off-screen bitmap the animated frame draws into, and
    // DrawClipped is the copy from that bitmap to the screen that the tests count.
    SpyWind(Log& log, CFrame* root) : CWind(kTypeTopLevel, root, nullptr, kFlagOffScreen), log_(log) {}
    void DrawClipped(const CRect& rect) override
    {
        log_.push_back("copy " + Str(rect));
        CWind::DrawClipped(rect);
    }

private:
    Log& log_;
};

class AnimFrameTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        anim = new CAnimFrame(CBaseObj::kNewId, CRect(0, 0, 40, 60), nullptr);
        anim->SetImage(new CRsrcList(new StripedBitmap(60, 40), 0), 0);
        wnd = new SpyWind(log, anim);
        uint32_t exStyle = 0;
        // GetStyle returns the style and fills exStyle through the reference, and both go to
        // Create.
        const uint32_t style = wnd->GetStyle(exStyle);
        wnd->Create(CWind::kTypeTopLevel, nullptr, style, exStyle, nullptr);
        wnd->ShowWnd();
        // The first step draws the background into the bitmap; the window's paint shows it.
        anim->Update(nullptr, false);
        // PumpAll handles the window's paint so the background reaches the screen, and the log is
        // then cleared so each test sees only its own draws and copies.
        PumpAll();
        log.clear();
    }
    // Only the window is deleted here.
    void TearDown() override { delete wnd; }

    Sprite* AddSprite(const char* name, CRect rect, uint8_t color)
    {
        // The sprite is added and one update is run, so it is already drawn and copied when the
        // test starts, and the log holds only what the test itself causes.
        auto* s = new Sprite(log, name, rect, color);
        anim->AddChild(s, false);
        anim->Update(nullptr, false);
        log.clear();
        return s;
    }
    uint8_t Pixel(int x, int y)
    {
        // The surface is read at client coordinates shifted by the client area's origin on that
        // surface.
        const plat::ClientTarget t = plat::GetClientTarget(wnd->GetHwnd());
        return t.surface->At(t.origin.x + x, t.origin.y + y);
    }
    // One character per pixel: 'b' background, else the colour's last digit.
    std::string Row(int y, int x0, int x1)
    {
        std::string out;
        for (int x = x0; x < x1; ++x) {
            const uint8_t p = Pixel(x, y);
            // Pixel 105 at x = 15 equals 100 + 15 % 10, so it prints 'b', while a sprite of colour
            // 33 prints '3'.
            out += p == 100 + x % 10 ? 'b' : static_cast<char>('0' + p % 10);
        }
        return out;
    }

    CAnimFrame* anim = nullptr;
    SpyWind* wnd = nullptr;
};

TEST_F(AnimFrameTest, StartsDirectTransparentWithOwnContentAndTheWindowsBitmap)
{
    EXPECT_EQ(anim->GetKind(), CAnimFrame::kKindAnim);
    EXPECT_TRUE(anim->IsDirect());
    EXPECT_TRUE(anim->IsTransparent());
    EXPECT_TRUE(anim->HasOwnContent());
    // The frame draws straight into the window's off-screen environment instead of owning one.
    EXPECT_EQ(anim->GetDrawEnv(), wnd->GetOffScreenEnv());
    EXPECT_EQ(Row(10, 0, 12), "bbbbbbbbbbbb");

    // The window makes a new bitmap on a palette change; the frame draws into the new one.
    plat::ColorTable colors = plat::GetDesktopPalette();
    CPalette palette(&colors);
    // The comparison after the palette change shows the frame picked up the new environment.
    CWind::SetPaletteAllWindows(&palette);
    EXPECT_EQ(anim->GetDrawEnv(), wnd->GetOffScreenEnv());
}

TEST_F(AnimFrameTest, AMoveOfTenPixelsIsCopiedAsOneUnionAndNothingChangedCopiesNothing)
{
    Sprite* sprite = AddSprite("s", {10, 10, 20, 20}, 33);
    EXPECT_EQ(Row(15, 8, 32), "bb3333333333bbbbbbbbbbbb");
    anim->Update(nullptr, true);
    EXPECT_EQ(log, Log{}); // nothing changed: no copy at all
    EXPECT_EQ(anim->GetUpdateArea()->GetCount(), 0);
    EXPECT_EQ(anim->GetEraseArea()->GetCount(), 0);

    // The old place (10,10,20,20) and the new one (10,20,20,30) are copied as their union
    // 10,10,20,30 in a single copy, with one draw of the sprite.
    sprite->MoveBy(10, 0, 0);
    anim->Update(nullptr, true);
    EXPECT_EQ(log, (Log{"draw s", "copy 10,10,20,30"}));
    EXPECT_EQ(Row(15, 8, 32), "bbbbbbbbbbbb3333333333bb");
}

TEST_F(AnimFrameTest, AHiddenChangedChildIsErasedAndNotDrawn)
{
    Sprite* sprite = AddSprite("s", {10, 10, 20, 20}, 33);
    // The hidden sprite's old rectangle is restored from the background and copied, but the sprite
    // itself is not drawn.
    sprite->Hide(false, false);
    anim->Update(nullptr, true);
    EXPECT_EQ(log, Log{"copy 10,10,20,20"});
    EXPECT_EQ(Row(15, 8, 22), "bbbbbbbbbbbbbb");
}

TEST_F(AnimFrameTest, AnUnchangedChildOverThePlaceAMovedChildLeftIsRedrawn)
{
    Sprite* mover = AddSprite("mover", {10, 10, 20, 20}, 33);
    // "under" covers columns 12 to 17 and rows 12 to 29, so it overlaps the mover's old place and
    // is redrawn after the mover. The copied union of the old place, the new place (10,30,20,40)
    // and under's rectangle is 10,10,30,40.
    AddSprite("under", {12, 12, 30, 18}, 44);
    mover->MoveBy(20, 0, 0);
    anim->Update(nullptr, true);
    EXPECT_EQ(log, (Log{"draw mover", "draw under", "copy 10,10,30,40"}));
    EXPECT_EQ(Row(15, 8, 42), "bbbb444444bbbbbbbbbbbb3333333333bb");
    EXPECT_EQ(Row(25, 8, 42), "bbbb444444bbbbbbbbbbbbbbbbbbbbbbbb");
}

TEST_F(AnimFrameTest, ARemovedChildsPlaceIsRestoredInTheBitmapAndShownByAFlush)
{
    Sprite* sprite = AddSprite("s", {10, 10, 20, 20}, 33);
    // The removed sprite is deleted by the test, so the frame must not touch it again in the next
    // Update.
    anim->RemoveChild(*sprite);
    delete sprite;
    anim->Update(nullptr, true);
    EXPECT_EQ(log, Log{}); // no child changed: the step copies nothing
    CDibSect* bitmap = wnd->GetOffScreenEnv()->GetBitmap();
    EXPECT_EQ(bitmap->GetPixel(15, 15), 105);
    // The restored pixels reach the screen only after an update rect is added and flushed. The
    // copy uses the flush rectangle (10,8,20,20), and the flush empties the update area.
    anim->AddUpdateRect({10, 10, 20, 20});
    anim->FlushUpdates({10, 8, 20, 20});
    EXPECT_EQ(log, Log{"copy 10,8,20,20"});
    EXPECT_EQ(Row(15, 8, 22), "bbbbbbbbbbbbbb");
    EXPECT_EQ(anim->GetUpdateArea()->GetCount(), 0);
}

TEST_F(AnimFrameTest, ChildrenInListOrderAndUnderAPoint)
{
    Sprite* back = AddSprite("back", {0, 0, 30, 30}, 33);
    Sprite* front = AddSprite("front", {10, 10, 20, 20}, 44);
    // Moving z by -1 brings "front" forward, but it still comes after "back" in the child list.
    front->MoveBy(0, 0, -1);
    EXPECT_EQ(anim->GetFirstChild(), back);
    EXPECT_EQ(anim->GetHeadChild(), back);
    EXPECT_EQ(anim->GetNextChild(back), front);
    EXPECT_EQ(anim->GetNextChild(front), nullptr);
    EXPECT_EQ(anim->GetPrevChild(front), back);
    EXPECT_EQ(anim->GetNthChild(1), front);
    EXPECT_EQ(anim->GetNthChild(2), nullptr);
    EXPECT_EQ(anim->FindChildAt(CPoint(15, 15), -1), front);
    // Passing back's id as the second argument returns back at a point where front would otherwise
    // answer.
    EXPECT_EQ(anim->FindChildAt(CPoint(15, 15), back->GetId()), back);
    EXPECT_EQ(anim->FindChildAt(CPoint(20, 20), -1), front); // edges included

    back->SetCursor(3);
    front->SetCursor(9);
    // A null point means the mouse is not over the frame, which gives cursor 0.
    EXPECT_EQ(anim->GetCursorAt(nullptr), 0); // the mouse is elsewhere
    const CPoint inside(15, 15), outside(25, 5), nowhere(50, 35);
    EXPECT_EQ(anim->GetCursorAt(&inside), 3); // the child nearest the head answers last
    EXPECT_EQ(anim->GetCursorAt(&outside), 3);
    EXPECT_EQ(anim->GetCursorAt(&nowhere), 0);
}

TEST_F(AnimFrameTest, StepsOnTheGameClockWhileUpdatingAndChildrenStepWithTheirParent)
{
    // The counter sits under an inner animated frame, so its step reaches it only through two
    // levels of stepping.
    auto* inner = new CAnimFrame(CBaseObj::kNewId, CRect(0, 0, 10, 10), nullptr);
    anim->AddChild(inner, false);
    struct Counter : CFrame {
        Counter() : CFrame(5, kNewId, CRect(1, 1, 2, 2), false) {}
        void Step() override { ++steps; }
        int steps = 0;
    };
    auto* counter = new Counter;
    inner->AddChild(counter, false);
    CreateClocks();
    anim->StartTimer(2, nullptr);
    // Advancing the test clock by 2 * 17 makes exactly one step due, as the count of 1 shows.
    qmtest::Clock().Advance(2 * 17);
    RunDueTimers();
    EXPECT_EQ(counter->steps, 1);
    // While the game clock is paused, no steps run however far the clock advances.
    GetGameClock()->Pause();
    qmtest::Clock().Advance(10 * 17);
    RunDueTimers();
    EXPECT_EQ(counter->steps, 1);
    GetGameClock()->Resume();
    // With updating switched off, the timer fires but no child steps.
    anim->SetUpdating(false);
    qmtest::Clock().Advance(2 * 17);
    RunDueTimers();
    EXPECT_EQ(counter->steps, 1);
    anim->SetUpdating(true);
    inner->SetUpdating(false); // the inner frame skips its own update, its children too
    qmtest::Clock().Advance(2 * 17);
    RunDueTimers();
    EXPECT_EQ(counter->steps, 1);
}

// A child whose step takes a sibling out of the frame and deletes it, or adds a new one.
struct Stepper : CFrame {
    Stepper(Log& log, std::string name)
        : CFrame(5, kNewId, CRect(1, 1, 2, 2), false), log(log), name(std::move(name))
    {
    }
    void Step() override
    {
        log.push_back("step " + name);
        // The cast assumes the stepper's parent is a CAnimFrame, which holds in the test because
        // steppers are only added to anim.
        auto* anim = static_cast<CAnimFrame*>(GetParent());
        if (removes) {
            // The sibling is removed before it is deleted, so the frame's list never holds a freed
            // child.
            anim->RemoveChild(*removes);
            delete removes;
            removes = nullptr;
        }
        if (adds) {
            anim->AddChild(adds, false);
            adds = nullptr;
        }
    }
    Log& log;
    std::string name;
    CFrame* removes = nullptr;
    CFrame* adds = nullptr;
};

TEST_F(AnimFrameTest, AChildTakenOutDuringTheStepsTakesNoStepAndOneAddedStepsFromTheNext)
{
    auto* oldest = new Stepper(log, "oldest");
    auto* middle = new Stepper(log, "middle");
    auto* newest = new Stepper(log, "newest");
    anim->AddChild(oldest, false);
    anim->AddChild(middle, false);
    anim->AddChild(newest, false);
    newest->removes = middle;
    newest->adds = new Stepper(log, "added");
    // Children step newest first. Middle is taken out during newest's step and takes none, and
    // "added" is not stepped in the same pass.
    anim->StepChildren();
    EXPECT_EQ(log, (Log{"step newest", "step oldest"}));
    log.clear();
    anim->StepChildren();
    // The child added in the previous pass is now the newest, so it steps first.
    EXPECT_EQ(log, (Log{"step added", "step newest", "step oldest"}));
}

TEST_F(AnimFrameTest, UnderAModalLayerTheFrameIsPaintedByTheWindowAndTakesNoSteps)
{
    // While the layer is pushed, anim stays enabled but is neither direct nor updating. Popping
    // the layer restores both flags.
    auto* layer = new LogFrame(log, "layer", {5, 5, 15, 15});
    wnd->PushFrame(layer, false);
    EXPECT_TRUE(anim->IsEnabled());
    EXPECT_FALSE(anim->IsDirect());
    EXPECT_FALSE(anim->IsUpdating());
    wnd->PopFrame(layer);
    EXPECT_TRUE(anim->IsDirect());
    EXPECT_TRUE(anim->IsUpdating());
    delete layer;
}

TEST_F(AnimFrameTest, BelowAnAncestorWithOwnContentTheFrameIsPaintedWithIt)
{
    // Because anim has its own content, the inner frame redraws whole and is not direct.
    auto* inner = new CAnimFrame(CBaseObj::kNewId, CRect(0, 0, 10, 10), nullptr);
    anim->AddChild(inner, false);
    EXPECT_TRUE(inner->IsRedrawWhole());
    EXPECT_FALSE(inner->IsDirect());
}

} // namespace
