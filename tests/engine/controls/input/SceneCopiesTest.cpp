// Many copies of a scene template (a panel of four text buttons) built from one template list
// on a window: when the window loses and takes back the activation, as a landmark screen does
// when the store window opens over it, the window is painted a fixed number of times, each
// paint drawing every copy once, so the work grows with the number of copies and not with its
// square. The paints are counted, not timed.
#include <gtest/gtest.h>

#include <string>

#include "engine/controls/BTplList.h"
#include "engine/controls/kinds/TemplateKinds.h"
#include "engine/graphics/DrawEnv.h"
#include "tests/engine/controls/input/ControlsKit.h"
#include "tests/engine/resources/DefinitionText.h"

namespace scene_copies_test {

namespace {

// The window's frame, counting how often a paint draws it.
class CountedRoot : public CFrame {
public:
    explicit CountedRoot(int& draws) : CFrame(5, kNewId, CRect(0, 0, 480, 640), false), draws_(draws) {}
    void DrawContent(CDrawEnv*, const CRect&) override { ++draws_; }

private:
    int& draws_;
};

// `copies` panels (frame kind 1) of four literal text buttons (kind 0x23) each, stacked.
std::string SceneCopies(int copies)
{
    std::string text;
    for (int i = 0; i < copies; ++i) {
        const int panel = 1000 + 5 * i;
        const int top = 2 * i;
        text += "1, " + std::to_string(panel) + ", 0, 9, 0, 0, 0, 0, " + std::to_string(top) + ", 0, " +
                std::to_string(top + 20) + ", 200\n";
        for (int b = 1; b <= 4; ++b)
            text += "35, " + std::to_string(panel + b) + ", " + std::to_string(panel) + ", 9, 0, 0, 0, 0, " +
                    std::to_string(top) + ", " + std::to_string(40 * b) +
                    ", 0, 0,  0, 900, 91, 4, 5, 1, \"AB\", 5, 20, 21, 22, 2\n";
    }
    return text;
}

class SceneCopiesTest : public ctest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        ctest::InstallTestFont();
        RegisterAllTemplateKinds();
    }

    // The paints of a window holding `copies` copies while it loses and takes back the
    // activation.
    static int PaintsOverActivation(int copies)
    {
        int draws = 0;
        auto* counted = new CountedRoot(draws);
        CWind* window = wtest::MakeWindow(CWind::kTypeTopLevel, counted);
        plat::ActivateWindow(window->GetHwnd());
        CBTplList list(deftext::MakeBlock(SceneCopies(copies), "TPL", 72));
        list.Build(counted, nullptr, 0);
        wtest::PumpAll();
        draws = 0;
        window->Deactivate();
        wtest::PumpAll();
        window->Activate();
        wtest::PumpAll();
        delete window;
        return draws;
    }
};

} // namespace

TEST_F(SceneCopiesTest, TwiceTheCopiesArePaintedAsOftenSoTheWorkGrowsLinearly)
{
    const int hundred = PaintsOverActivation(100);
    const int twoHundred = PaintsOverActivation(200);
    EXPECT_GE(hundred, 1);
    EXPECT_LE(hundred, 4);
    EXPECT_EQ(twoHundred, hundred) << hundred;
}

} // namespace scene_copies_test
