/*
 * Exercises caption frames, and text buttons built on them, in the controls fixture with its test
 * font, where each character measures 6 wide and 8 high. The tests check that a caption's bounds
 * follow its text and pad, and that a button's caption colour follows hover on ticks and the
 * enabled state. They check that a button built from a template notifies only at the release, and
 * that stacks or screens of many buttons change state at once but repaint once per layer at the
 * next pump. The last test checks that an idle loop sleeps between ticks.
 */
#include <gtest/gtest.h>

#include "engine/controls/BTplList.h"
#include "engine/controls/input/CaptionFrame.h"
#include "engine/controls/input/TextBtnFrame.h"
#include "engine/controls/kinds/TemplateKinds.h"
#include "engine/framework/Stopwatch.h"
#include "engine/framework/Str.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/resources/RsrcBlock.h"
#include "platform/windows/MessageQueue.h"
#include "tests/engine/controls/input/ControlsKit.h"
#include "tests/engine/resources/DefinitionText.h"

namespace {

using namespace ctest;

// Three distinct colour numbers, so Color() can tell which state last coloured the caption:
// normal, hovered or disabled.
constexpr int32_t kNormal = 20, kHilite = 21, kDim = 22;

class TextBtnFrameTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        InstallTestFont();
    }
    // "AB" at (50, 40) with pad 2: 16 x 12.
    CTextBtnFrame* Button()
    {
        return Add(new CTextBtnFrame(6, CPoint(50, 40), std::make_unique<CStr>("AB"), 90, target, 5, 2,
                                     kNormal, kHilite, kDim));
    }
    // Reads the colour the button last set on its caption, cast so it compares directly with the
    // three constants.
    int32_t Color(const CTextBtnFrame& b) const
    {
        return static_cast<int32_t>(b.GetCaption()->GetTextColor());
    }
};

TEST_F(TextBtnFrameTest, CaptionsSizeThemselvesToTheirTextAndPad)
{
    // Width is the text width plus the pad on each side, 40 + 2 x 3 = 46; with pad 0 in the second
    // case it stays 40.
    EXPECT_EQ(CCaptionFrame::SizeFor(40, FontInfo{10, 3, 0, 13}, 3), CPoint(46, 19));
    EXPECT_EQ(CCaptionFrame::SizeFor(40, FontInfo{10, 3, 2, 13}, 0), CPoint(40, 15));

    CCaptionFrame caption(1, CPoint(10, 20), std::make_unique<CStr>("AB"), 5, 3, false);
    EXPECT_EQ(wtest::Str(caption.GetBounds()), "20,10,34,28"); // 12 + 6 wide, 8 + 6 high
    EXPECT_EQ(caption.GetHJust(), 1);
    EXPECT_EQ(caption.GetVJust(), 1);
    CCaptionFrame blank(2, CPoint(0, 0), nullptr, 5, 0, false); // one space
    EXPECT_STREQ(blank.PeekText()->GetText(), " ");
    // With pad 0 the single space alone sets the size: 8 high and 6 wide at the origin.
    EXPECT_EQ(wtest::Str(blank.GetBounds()), "0,0,8,6");
    // Adopting longer text resizes at once and keeps the top-left corner: 4 x 6 + 2 x 3 = 30 wide,
    // so the right edge moves from 28 to 40.
    caption.AdoptText(std::make_unique<CStr>("ABAB"));
    EXPECT_EQ(wtest::Str(caption.GetBounds()), "20,10,34,40");
}

TEST_F(TextBtnFrameTest, TheColourFollowsThePointerAndTheEnabledState)
{
    CTextBtnFrame* b = Button();
    // Rectangles print as top, left, bottom, right: 12 + 2 x 2 = 16 wide, from 50 to 66, and 8 + 4
    // = 12 high, from 40 to 52.
    EXPECT_EQ(wtest::Str(b->GetBounds()), "40,50,52,66");
    EXPECT_EQ(Color(*b), kNormal);
    Move(66, 52); // the far corner counts as over
    // Hover is polled on ticks, so the colour changes only after a tick passes.
    Ticks(1);
    EXPECT_EQ(Color(*b), kHilite);
    // One pixel past the right edge is outside, so the next tick restores the normal colour.
    Move(67, 52);
    Ticks(1);
    EXPECT_EQ(Color(*b), kNormal);

    Move(55, 45);
    // Disabling recolours at once, without a tick, even with the pointer over the button.
    b->Enable(false);
    EXPECT_EQ(Color(*b), kDim);
    Ticks(3); // a disabled button ignores the pointer
    EXPECT_EQ(Color(*b), kDim);
    b->Enable(true);
    EXPECT_EQ(Color(*b), kNormal); // until the next tick finds the pointer over it
    Ticks(1);
    EXPECT_EQ(Color(*b), kHilite);

    // A new label resizes the button as AdoptText does a caption: right edge 50 + 24 + 4 = 78.
    b->SetLabel(std::make_unique<CStr>("ABAB"));
    EXPECT_EQ(wtest::Str(b->GetBounds()), "40,50,52,78");
    EXPECT_STREQ(b->GetCaption()->PeekText()->GetText(), "ABAB");
}

TEST_F(TextBtnFrameTest, ItNotifiesOnceAtTheReleaseWhateverItsTemplateSays)
{
    // Registers the template kinds so Build can turn the row below into a control.
    RegisterAllTemplateKinds();
    // Kind 0x23: the push values with "whentosend" 1, the label, fontid, colours, pad.
    CBTplList list(deftext::MakeBlock("35, 7, 0, 9, 0, 0, 0, 0, 40, 50, 0, 0,  0, 900, 91, 4, 5, 1, "
                                      "\"AB\", 5, 20, 21, 22, 2\n",
                                      "TPL", 71));
    list.Build(root, nullptr, 0);
    auto* b = dynamic_cast<CTextBtnFrame*>(wnd->FindControlById(7));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetWhenToSend(), CPushFrame::kSendOnRelease);
    EXPECT_EQ(wtest::Str(b->GetBounds()), "40,50,52,66");
    // Pressing inside the button sends nothing; the only note comes at the release.
    Down(55, 45);
    EXPECT_TRUE(target->notes.empty());
    Up(55, 45);
    ASSERT_EQ(target->notes.size(), 1u);
    EXPECT_EQ(target->notes[0].id, 91);
    EXPECT_EQ(target->Words(2), std::vector<MsgWord>{0});
    EXPECT_EQ(target->Words(0), std::vector<MsgWord>{4});
}

// A layer of the window's stack that counts how often it is drawn.
class CountedLayer : public CFrame {
public:
    explicit CountedLayer(int& draws) : CFrame(5, kNewId, CRect(20, 20, 120, 200), false), draws_(draws) {}
    // Each draw of the layer's own content adds one to the counter shared by all layers.
    void DrawContent(CDrawEnv*, const CRect&) override { ++draws_; }

private:
    // Refers to a counter owned by the test, which must outlive the layer.
    int& draws_;
};

TEST_F(TextBtnFrameTest, LayersPushedOverLayersOfButtonsArePaintedOnceAtTheEnd)
{
    // Each push disables the buttons of the layer below. Painted button by button, each paint
    // drawing every layer under the button, n layers cost about n x n draws.
    constexpr int kLayers = 100;
    int draws = 0;
    std::vector<CountedLayer*> layers;
    std::vector<CTextBtnFrame*> firstButtons;
    for (int i = 0; i < kLayers; ++i) {
        auto* layer = new CountedLayer(draws);
        for (int16_t b = 0; b < 4; ++b) {
            auto* button =
                new CTextBtnFrame(6, CPoint(static_cast<int16_t>(30 + 40 * b), 40),
                                  std::make_unique<CStr>("AB"), 90, target, 5, 2, kNormal, kHilite, kDim);
            layer->AddChild(button, false);
            if (b == 0)
                firstButtons.push_back(button);
        }
        // Pushing draws nothing by itself; the count stays 0 until the pump below.
        wnd->PushFrame(layer, false);
        layers.push_back(layer);
    }
    EXPECT_EQ(draws, 0);
    wtest::PumpAll();
    EXPECT_EQ(draws, kLayers); // one paint of the whole stack
    EXPECT_EQ(Color(*firstButtons[kLayers - 2]), kDim);
    EXPECT_EQ(Color(*firstButtons[kLayers - 1]), kNormal);

    draws = 0;
    for (int i = kLayers; i-- > 0;) {
        wnd->PopFrame(layers[static_cast<size_t>(i)]);
        delete layers[static_cast<size_t>(i)];
        if (i == kLayers - 1) {
            // Popping the top layer re-enables the buttons of the layer now on top at once, before
            // any pump.
            EXPECT_EQ(Color(*firstButtons[kLayers - 2]), kNormal);
        }
    }
    // No pump runs during the pops, so none of them draws.
    EXPECT_EQ(draws, 0);
}

TEST_F(TextBtnFrameTest, AScreenOfManyButtonsIsPaintedOnceWhenItsWindowLosesTheActivation)
{
    // As a landmark screen of many copies of its buttons does when the store window opens.
    constexpr int kCopies = 100;
    int draws = 0;
    std::vector<CTextBtnFrame*> buttons;
    for (int i = 0; i < kCopies; ++i) {
        auto* copy = new CountedLayer(draws);
        auto* button = new CTextBtnFrame(6, CPoint(30, 40), std::make_unique<CStr>("AB"), 90, target, 5, 2,
                                         kNormal, kHilite, kDim);
        copy->AddChild(button, false);
        root->AddChild(copy, false);
        buttons.push_back(button);
    }
    wtest::PumpAll();
    // The first pump's paint is discounted so only the repaints after deactivation and activation
    // are counted.
    draws = 0;
    wnd->Deactivate();
    // Deactivation dims the buttons at once yet draws nothing until the next pump, which draws
    // each copy once.
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(Color(*buttons.back()), kDim);
    wtest::PumpAll();
    EXPECT_EQ(draws, kCopies);
    draws = 0;
    wnd->Activate();
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(Color(*buttons.front()), kNormal);
    wtest::PumpAll();
    EXPECT_EQ(draws, kCopies);
}

TEST_F(TextBtnFrameTest, AnIdleProgramWithAShownButtonSleepsBetweenTicks)
{
    wtest::TestAppl app(log);
    Button();
    int waits = 0;
    // Counts each call the message queue makes to its event source while the app pumps.
    plat::GetMessageQueue().SetEventSource([&](plat::MessageQueue&, uint64_t) { ++waits; });
    const uint32_t start = GetTick();
    // Ten ticks with only the hover poll pending give about one wait per tick, hence the range 10
    // to 12.
    app.PumpFor(10);
    // A pass that finds only the hover poll due sleeps until the next tick.
    EXPECT_GE(waits, 10);
    EXPECT_LE(waits, 12);
    EXPECT_GE(GetTick() - start, 10u);
    // Removes the counting source so later tests run with the queue's own.
    plat::GetMessageQueue().SetEventSource(nullptr);
}

} // namespace
