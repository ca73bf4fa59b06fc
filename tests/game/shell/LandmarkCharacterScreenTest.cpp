// The sample landmark characters in the game started on the sample data, with the real video
// layer: the ferryman's clip as the player sees it after a fixed number of ticks, and a click on
// him asking for his next lists. The landmark's own scene is stood in for by a frame that
// records what the characters send it.
//
// The golden picture is remade with QM_UPDATE_GOLDEN=1 (see SampleGame.h).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/controls/TplList.h"
#include "engine/controls/Wind.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/Util.h"
#include "engine/media/SmackerFrame.h"
#include "engine/resources/LibMgr.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleMgr.h"
#include "game/landmarks/LmCharFrm.h"
#include "game/landmarks/LmCharHost.h"
#include "game/shell/QM3Appl.h"
#include "game/travel/Party.h"
#include "game/travel/Travel.h"
#include "platform/windows/Input.h"
#include "platform/windows/Window.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/support/TestEnv.h"

namespace {

// The landmark's scene: a backdrop of one colour over the screen above the control bar that
// keeps the characters' captions and notes each list a character asks for.
class SceneStandIn : public CFrame, public CLmCharHost {
public:
    SceneStandIn() : CFrame(4, 933, CRect(0, 0, 400, 640), false) { SetBackColor(kBackdrop); }
    void SetOwner(CBaseObj* owner) override
    {
        CFrame::SetOwner(owner);
        if (owner)
            RegisterLiveObject(this);
    }
    bool HandleMessage(CMessage& m, CBaseObj* sender) override
    {
        if (m.GetId() == CLmCharFrm::kMsgShowList && dynamic_cast<CLmCharFrm*>(sender))
            lists.push_back(static_cast<int32_t>(m.GetParam(1)));
        return true;
    }
    void DrawContent(CDrawEnv* env, const CRect&) override { DrawBackground(env); }
    std::unique_ptr<CStr> ShowCaption(std::unique_ptr<CStr> text) override
    {
        captions.push_back(text ? text->GetText() : "");
        return nullptr;
    }

    static constexpr uint32_t kBackdrop = 10 + 36 * 4 + 6 * 3 + 2; // the plank wall's colour
    std::vector<int32_t> lists;
    std::vector<std::string> captions;
};

class LandmarkCharacterScreen : public shelltest::SampleGameScreen {
protected:
    void SetUp() override
    {
        CUtil::SetRandomSeed(1);
        SampleGameScreen::SetUp();
        scene = new SceneStandIn;
        GetMainWnd()->AddChild(scene, true);
    }
    // Builds a character list on the scene and starts the character.
    CLmCharFrm* Place(int32_t listId)
    {
        CTplList list(listId, CLibMgr::kAllLibraries, GetRsrcCache());
        auto* character = dynamic_cast<CLmCharFrm*>(list.Build(scene, scene, 0));
        if (character)
            character->StartMovie();
        return character;
    }
    void Tick(int n)
    {
        for (int i = 0; i < n; ++i) {
            qmtest::Clock().Advance(17);
            appl->PumpMessage(true);
        }
    }
    // Queues a click at the game window's point (a modal run takes it from the queue).
    static void QueueClick(int x, int y)
    {
        const plat::Point at = plat::ClientToScreen(GetMainWnd()->GetOwnerWnd()->GetHwnd(), {x, y});
        plat::InjectMouseButton(plat::MouseButton::Left, true, at);
        plat::InjectMouseButton(plat::MouseButton::Left, false, at);
    }
    static void Click(const CFrame& frame)
    {
        const CRect& r = frame.GetDrawnRect();
        QueueClick(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + r.GetHeight() / 2);
    }

    SceneStandIn* scene = nullptr;
};

TEST_F(LandmarkCharacterScreen, TheFerrymanPlaysHisClipAndAClickAsksForHisNextList)
{
    CLmCharFrm* ferryman = Place(10130);
    ASSERT_NE(ferryman, nullptr);
    ASSERT_TRUE(ferryman->HasVideo()) << "the clip opened";
    EXPECT_EQ(ferryman->GetDrawnRect(), CRect(130, 40, 290, 160));
    EXPECT_EQ(scene->captions.size(), 1u);

    // Six frames at 6 a second: the fourth shows after half a second (30 ticks).
    Tick(30);
    EXPECT_TRUE(ferryman->GetVideo()->IsPlaying());
    shelltest::ExpectGameWindowGolden("landmark-ferryman.png", 400);

    // His first continue value names person 3, one of the sample trip's travellers; his second
    // hides him and shows him at his raft.
    const auto* travel = GetModuleMgr()->GetModuleAs<CTravel>(CModuleMgr::kTravel);
    ASSERT_TRUE(travel->IsPersonListed(3));
    Click(*ferryman);
    Tick(2);
    EXPECT_EQ(scene->lists, (std::vector<int32_t>{10136, 60136})) << "the queue delivers the later first";
    EXPECT_FALSE(ferryman->IsShown());
}

// A click on the ferryman greets Doc Harlan (list 60136, his first continue value's person 3)
// when Doc is one of the trip's eight travellers, the people drawn at its start, whether or not
// he is in the party; with Doc not among them it only sends the ferryman down to his raft.
TEST_F(LandmarkCharacterScreen, TheFerrymanGreetsDocHarlanWhenHeIsOneOfTheTripsTravellers)
{
    constexpr int16_t kDoc = 3;
    auto* travel = GetModuleMgr()->GetModuleAs<CTravel>(CModuleMgr::kTravel);
    const CParty* party = travel->GetParty();
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "Doc travels" : "Doc does not travel");
        // The travellers drawn again, a seed after another, until Doc is (or is not) among them.
        for (int32_t seed = 1; travel->IsPersonListed(kDoc) != listed; ++seed) {
            ASSERT_LT(seed, 100);
            CUtil::SetRandomSeed(seed);
            travel->DrawTravellers();
        }
        for (int16_t slot = 0; slot < CParty::kMaxMembers; ++slot)
            ASSERT_FALSE(party->GetMember(slot) && party->GetMember(slot)->GetId() == kDoc)
                << "not in the party";
        scene->lists.clear();
        CLmCharFrm* ferryman = Place(10130);
        ASSERT_NE(ferryman, nullptr);
        Tick(30);
        Click(*ferryman);
        Tick(2);
        EXPECT_EQ(scene->lists,
                  listed ? (std::vector<int32_t>{10136, 60136}) : (std::vector<int32_t>{10136}));
        ferryman->Destroy();
    }
}

TEST_F(LandmarkCharacterScreen, TheTradersPopupAddsAPersonAndTheWandererPlaysOneOfHisClips)
{
    CLmCharFrm* trader = Place(10131);
    ASSERT_NE(trader, nullptr);
    EXPECT_TRUE(trader->HasVideo());
    CLmCharFrm* wanderer = Place(10132);
    ASSERT_NE(wanderer, nullptr);
    EXPECT_TRUE(wanderer->HasVideo());
    Tick(2);

    // The popup opens beside the trader, pulled back inside the screen's 640 columns (641 less
    // its width of 300), and its "Jonas Vail" button (at 160, 124 in the popup) adds person 15
    // to the party.
    CParty* party = GetModuleMgr()->GetModuleAs<CTravel>(CModuleMgr::kTravel)->GetParty();
    ASSERT_EQ(party->GetMember(1), nullptr);
    Click(*trader);
    QueueClick(341 + 160 + 30, 200 + 124 + 8);
    Tick(2);
    ASSERT_NE(party->GetMember(1), nullptr);
    EXPECT_EQ(party->GetMember(1)->GetId(), 15);
    EXPECT_EQ(scene->lists, (std::vector<int32_t>{10137}));
}

// The trader's popup offers only the townsfolk no trip draws as its travellers (persons 5, 8,
// 12 and 15), so it never names one the companion choice lists; it has no money line, which
// would show "$ 0" for them; and placed at the game area's right edge (641 less its width) its
// colour box, border included, ends inside the area's 640 columns.
TEST_F(LandmarkCharacterScreen, TheTradersPopupOffersTownsfolkOnlyAndItsBoxEndsInsideTheGameArea)
{
    CTplList list(CLmCharFrm::kBesidePopup, CLibMgr::kAllLibraries, GetRsrcCache());
    std::unique_ptr<CBaseObj> built(list.Build(nullptr, scene, 0));
    auto* popup = dynamic_cast<CFrame*>(built.get());
    ASSERT_NE(popup, nullptr);
    std::vector<int32_t> offered;
    for (int32_t id = CLmCharFrm::kFirstPick; id < CLmCharFrm::kFirstPick + CLmCharFrm::kPickCount; ++id)
        if (popup->FindObject(CBaseObj::kAnyKind, id))
            offered.push_back(id - (CLmCharFrm::kFirstPick - 1));
    EXPECT_EQ(offered, (std::vector<int32_t>{5, 8, 12, 15}));
    EXPECT_EQ(popup->FindObject(CBaseObj::kAnyKind, CLmCharFrm::kMoneyText), nullptr);
    const CFrame* box = popup->FindObject(CBaseObj::kAnyKind, 10280);
    ASSERT_NE(box, nullptr);
    const int32_t left = 641 - popup->GetDrawnRect().GetWidth();
    EXPECT_LE(left + box->GetDrawnRect().GetRight() - popup->GetDrawnRect().GetLeft(), 640);
}

} // namespace
