// Every landmark screen of the sample data as a player meets it with captions on: the screen
// built with its characters, whose captions show, then each list its characters and buttons
// show over it, in the order a visit shows them. Nothing a player needs may be covered: no
// caption and no list lies over a button or under a character's clip (a clip draws straight
// to the window, over whatever lies beneath it), and no clip lies over a button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/controls/Frame.h"
#include "engine/controls/input/InputFrame.h"
#include "engine/framework/Options.h"
#include "engine/framework/Str.h"
#include "engine/framework/Util.h"
#include "game/base/GameGlobals.h"
#include "game/base/ModuleConstructors.h"
#include "game/base/ModuleMgr.h"
#include "game/landmarks/Landmark.h"
#include "game/landmarks/LmCharFrm.h"
#include "game/landmarks/LmSceneFrm.h"
#include "tests/game/landmarks/TableTravel.h"
#include "tests/game/shell/SampleGame.h"

namespace landmarklayouttest {
namespace {

// A list shown over the screen as the landmark shows it: `replaced` (0 none) goes first.
struct Shown {
    int32_t replaced;
    int32_t list;
};
struct Visit {
    const char* what;
    int32_t screen;
    std::vector<Shown> shown;
};

// The landmark screens of the sample data, each with what its characters and buttons show.
const Visit kVisits[] = {
    {"the outfitting store: the three answers about the trail ahead, then the trader's word",
     10101,
     {{210110, 210110}, {210111, 210111}, {210112, 210112}, {10131, 10137}}},
    {"the outfitting store when the companions brought no oxen", 10105, {}},
    {"the trading post: the storekeeper's word on his prices, then his news of the trail ahead",
     10300,
     {{10331, 2337}, {210113, 210113}}},
    {"the ferry landing: the ferryman greets Doc, goes to his raft and gives his word",
     10400,
     {{10130, 60136}, {10130, 10136}, {10136, 2338}}},
    {"the camp: the wanderer sits down and tells his story", 10500, {{10132, 10133}, {10133, 10143}}},
    {"the camp: the wanderer walks on and leaves a word",
     10500,
     {{10132, 10134}, {10134, 10135}, {10134, 10145}, {10134, 10146}}},
    {"Doc Harlan's and Wade Hollis's list, and what each says", 15837, {{0, 15850}, {0, 15851}}},
    {"the random characters' lists", 15831, {}},
    {"", 15832, {}},
    {"", 15833, {}},
    {"", 15834, {}},
    {"", 15835, {}},
    {"", 15839, {}},
};

// What lies on the screen, by what may not cover what.
struct Layout {
    std::vector<const CFrame*> buttons, clips, covers;
};

void Collect(const CFrame& frame, const std::vector<int32_t>& lists, Layout& layout)
{
    for (CFrame* child : ChildFrames(frame)) {
        if (!child->IsShown())
            continue;
        if (dynamic_cast<const CInputFrame*>(child))
            layout.buttons.push_back(child);
        else if (dynamic_cast<const CLmCharFrm*>(child))
            layout.clips.push_back(child);
        else if (std::find(lists.begin(), lists.end(), child->GetId()) != lists.end())
            layout.covers.push_back(child);
        Collect(*child, lists, layout);
    }
}

std::string Describe(const CFrame& frame)
{
    const CRect& r = frame.GetDrawnRect();
    std::ostringstream out;
    out << frame.GetId() << " (" << r.GetTop() << ", " << r.GetLeft() << ", " << r.GetBottom() << ", "
        << r.GetRight() << ")";
    return out.str();
}

void ExpectApart(const std::vector<const CFrame*>& above, const std::vector<const CFrame*>& below,
                 const char* how)
{
    for (const CFrame* a : above)
        for (const CFrame* b : below)
            EXPECT_FALSE(a->GetDrawnRect().Intersect(b->GetDrawnRect()))
                << Describe(*a) << " " << how << " " << Describe(*b);
}

class LandmarkLayout : public shelltest::SampleGameScreen {
protected:
    void SetUp() override
    {
        CUtil::SetRandomSeed(1);
        SetModuleConstructor(CModuleMgr::kTravel, [](const CRect& rect, CModuleMgr&) -> CModule* {
            return new lmtest::TableTravel(rect);
        });
        SetModuleConstructor(CModuleMgr::kLandmark, [](const CRect& rect, CModuleMgr& manager) -> CModule* {
            return new CLandmark(rect, TravelModuleOf(manager));
        });
        SampleGameScreen::SetUp();
        ASSERT_NE(Travel(), nullptr);
        // Doc Harlan (3) and Wade Hollis (9) among those met, so that their lists are offered.
        Travel()->SetTable({1, 2, 3, 9, 11, 16, 4, 6}, true);
        Travel()->PlaceOnNode(2);
        SetOption("closecap", true);
    }
    static lmtest::TableTravel* Travel()
    {
        return GetModuleMgr()->GetModuleAs<lmtest::TableTravel>(CModuleMgr::kTravel);
    }
    static CLandmark* Landmark() { return GetModuleMgr()->GetModuleAs<CLandmark>(CModuleMgr::kLandmark); }
    static void Enter(int32_t screen)
    {
        GetModuleMgr()->DestroyModule(CModuleMgr::kLandmark);
        Travel()->SetLandmarkId(screen);
        GetModuleMgr()->CreateModule(CModuleMgr::kLandmark);
    }
    // Checks what covers what on the landmark's screen now; the caption counts as a cover.
    static void ExpectNothingCovered(const std::vector<int32_t>& lists)
    {
        Layout layout;
        Collect(*Landmark(), lists, layout);
        if (auto* scene = dynamic_cast<CLmSceneFrm*>(Landmark()->GetScreen());
            scene && scene->GetCaptionWindow())
            layout.covers.push_back(scene->GetCaptionWindow());
        EXPECT_FALSE(layout.buttons.empty());
        ExpectApart(layout.covers, layout.buttons, "lies over the button");
        ExpectApart(layout.covers, layout.clips, "lies under the clip");
        ExpectApart(layout.clips, layout.buttons, "draws over the button");
    }
};

TEST_F(LandmarkLayout, NoCaptionOrListCoversAButtonOrLiesUnderAClip)
{
    for (const Visit& visit : kVisits) {
        SCOPED_TRACE(std::string(visit.what) + " (" + std::to_string(visit.screen) + ")");
        Enter(visit.screen);
        ASSERT_NE(Landmark(), nullptr);
        ASSERT_NE(Landmark()->GetScreen(), nullptr);
        ASSERT_EQ(Landmark()->GetScreen()->GetId(), visit.screen);
        // A scene whose characters said nothing gets a caption all the same: its place is the
        // caption window's, the same on every scene.
        auto* scene = dynamic_cast<CLmSceneFrm*>(Landmark()->GetScreen());
        if (scene && !scene->GetCaptionWindow()) {
            EXPECT_EQ(scene->ShowCaption(std::make_unique<CStr>("Good day to you.")), nullptr);
        }
        std::vector<int32_t> lists;
        ExpectNothingCovered(lists);
        for (const Shown& shown : visit.shown) {
            SCOPED_TRACE(shown.list);
            Landmark()->ShowOverlay(shown.replaced, shown.list);
            ASSERT_NE(Landmark()->GetScreen()->FindObject(CBaseObj::kAnyKind, shown.list), nullptr);
            lists.push_back(shown.list);
            ExpectNothingCovered(lists);
        }
    }
}

} // namespace
} // namespace landmarklayouttest
