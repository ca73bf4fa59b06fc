// The trade window and the supplies-discard dialog in the game started on the sample data:
// application command 305 reaches the travel module, which runs the plain trader's window, and
// message 406 its discard dialog. Their golden pictures hold both windows over the travel
// screen; run the tests once with QM_UPDATE_GOLDEN=1 in the environment to write them again
// (text pixels depend on the fonts installed).
#include <gtest/gtest.h>

#include <utility>

#include "engine/controls/ImageFrame.h"
#include "engine/controls/Wind.h"
#include "engine/controls/input/ScrollBar.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleConstructors.h"
#include "game/base/ModuleLinks.h"
#include "game/base/ModuleMgr.h"
#include "game/base/TwoColListFrm.h"
#include "game/shell/QM3Appl.h"
#include "game/travel/Market.h"
#include "game/travel/Party.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"
#include "platform/windows/Input.h"
#include "platform/windows/Window.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/game/shell/SampleGame.h"

namespace {

// A landmark module that only counts the notices its characters would get.
class CountingLandmark : public CFrameModule, public CLandmarkLink {
public:
    explicit CountingLandmark(const CRect& rect) : CFrameModule(rect) {}
    void NotifyCharacters() override { ++notices; }
    int32_t notices = 0;
};

class TradeScreen : public shelltest::SampleGameScreen {
protected:
    void SetUp() override
    {
        // Neither the opening nor the travel screen is shown.
        ASSERT_NO_FATAL_FAILURE(SetUpWithOpeningHidden(3));
        CSupplyList& supplies = *Travel()->GetParty()->GetSupplies();
        supplies.AddItem(5, 12);  // flour
        supplies.AddItem(82, 1);  // rope
        supplies.AddItem(132, 4); // oxen
    }
};

TEST_F(TradeScreen, TheApplicationOpensThePlainTradersWindow)
{
    bool shown = false;
    wtest::Later look([&] {
        CFrame* window = Travel()->GetTradeWindow();
        ASSERT_NE(window, nullptr);
        shown = true;
        auto* own = dynamic_cast<CTwoColListFrm*>(window->FindObject(CBaseObj::kAnyKind, 12050));
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->GetItemCount(), 3);
        shelltest::ExpectGameWindowGolden("trade-window.png", 480);
        SendMsg(*window, kMsgEndModal, 0, 0, nullptr);
    });
    SendMsg(*appl, CTravel::kMsgTrade, 2, 0, nullptr);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Travel()->GetTradeWindow(), nullptr);
}

TEST_F(TradeScreen, EnterPressesTheDoneButtonWhichHasTheFocusAndClosesTheWindow)
{
    bool pressed = false;
    wtest::Later press([&] {
        CFrame* window = Travel()->GetTradeWindow();
        ASSERT_NE(window, nullptr);
        const CWind* game = window->GetOwnerWnd();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->GetDefaultControl(), nullptr);
        EXPECT_EQ(game->GetDefaultControl()->GetId(), 10292);
        ASSERT_NE(game->GetFocusControl(), nullptr);
        EXPECT_EQ(game->GetFocusControl()->GetId(), 10292) << "no list keeps Enter for itself";
        pressed = true;
        plat::PressKey(plat::key::Enter);
    });
    // A window Enter did not close is closed here, so the test ends either way.
    wtest::Later close(
        [&] {
            if (CFrame* window = Travel()->GetTradeWindow()) {
                ADD_FAILURE() << "Enter left the trade window open";
                SendMsg(*window, kMsgEndModal, 0, 0, nullptr);
            }
        },
        30);
    SendMsg(*appl, CTravel::kMsgTrade, 2, 0, nullptr);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(Travel()->GetTradeWindow(), nullptr);
}

TEST_F(TradeScreen, GoodsPastTheListsRowsAreReachedByItsScrollBar)
{
    CSupplyList& supplies = *Travel()->GetParty()->GetSupplies();
    for (const int16_t type : {6, 8, 16, 19, 25, 26, 33, 39, 40, 42})
        supplies.AddItem(type, 2);
    CTwoColListFrm* own = nullptr;
    int32_t topBefore = -1;
    // The first look clicks the bar's down arrow (its bottom end); the second sees the list moved.
    wtest::Later click([&] {
        CFrame* window = Travel()->GetTradeWindow();
        ASSERT_NE(window, nullptr);
        own = dynamic_cast<CTwoColListFrm*>(window->FindObject(CBaseObj::kAnyKind, 12050));
        ASSERT_NE(own, nullptr);
        ASSERT_GT(own->GetItemCount(), own->GetVisibleRows());
        ASSERT_NE(own->GetScrollBar(), nullptr);
        EXPECT_TRUE(own->GetScrollBar()->IsShown());
        topBefore = own->GetTopItem();
        const CRect& bar = own->GetScrollBar()->GetDrawnRect();
        const plat::Point at = plat::ClientToScreen(GetMainWnd()->GetOwnerWnd()->GetHwnd(),
                                                    {bar.GetRight() - 4, bar.GetBottom() - 4});
        plat::InjectMouseButton(plat::MouseButton::Left, true, at);
        plat::InjectMouseButton(plat::MouseButton::Left, false, at);
    });
    wtest::Later look(
        [&] {
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(topBefore, 0);
            EXPECT_EQ(own->GetTopItem(), 1) << "one row down";
            shelltest::ExpectGameWindowGolden("trade-window-scrolled.png", 480);
            SendMsg(*Travel()->GetTradeWindow(), kMsgEndModal, 0, 0, nullptr);
        },
        10);
    SendMsg(*appl, CTravel::kMsgTrade, 2, 0, nullptr);
    EXPECT_EQ(Travel()->GetTradeWindow(), nullptr);
}

TEST_F(TradeScreen, ALandmarksTraderTradesWithNoLandmarkModuleToTell)
{
    // A trader of a landmark's stock tells the landmark's characters when the landmark module
    // is there; with slot 9 empty the trade opens all the same.
    ASSERT_EQ(GetModuleMgr()->GetModule(CModuleMgr::kLandmark), nullptr);
    bool shown = false;
    wtest::Later look([&] {
        CFrame* window = Travel()->GetTradeWindow();
        ASSERT_NE(window, nullptr);
        shown = true;
        EXPECT_GT(Travel()->GetTraderMarket()->GetItemCount(), 0);
        SendMsg(*window, kMsgEndModal, 0, 0, nullptr);
    });
    SendMsg(*appl, CTravel::kMsgTrade, 1, 0, nullptr);
    EXPECT_TRUE(shown);
}

TEST_F(TradeScreen, OnlyALandmarksTraderTellsTheLandmarksCharacters)
{
    // With the landmark module in slot 9, a trader of a landmark's stock (1) tells its
    // characters as the trade begins; the plain trader (stock 2) is nobody's character.
    SetModuleConstructor(CModuleMgr::kLandmark, [](const CRect& rect, CModuleMgr&) -> CModule* {
        return new CountingLandmark(rect);
    });
    ASSERT_TRUE(GetModuleMgr()->CreateModule(CModuleMgr::kLandmark));
    auto* landmark = GetModuleMgr()->GetModuleAs<CountingLandmark>(CModuleMgr::kLandmark);
    ASSERT_NE(landmark, nullptr);
    for (const auto& [stock, notices] : {std::pair{2, 0}, std::pair{1, 1}, std::pair{2, 1}}) {
        wtest::Later close([&] { SendMsg(*Travel()->GetTradeWindow(), kMsgEndModal, 0, 0, nullptr); });
        SendMsg(*appl, CTravel::kMsgTrade, stock, 0, nullptr);
        EXPECT_EQ(landmark->notices, notices) << "after a trade with stock " << stock;
    }
}

TEST_F(TradeScreen, TheDiscardDialogListsTheGoodsOfTheCategory)
{
    bool shown = false;
    wtest::Later look([&] {
        CFrame* dialog = GetMainWnd()->GetOwnerWnd()->GetTopFrame();
        ASSERT_NE(dialog, nullptr);
        shown = dialog->FindObject(CBaseObj::kAnyKind, 933) != nullptr;
        shelltest::ExpectGameWindowGolden("discard-dialog.png", 480);
        SendMsg(*dialog, kMsgEndModal, 0, 0, nullptr);
    });
    // A route event asks for it while the travel screen runs (a suspended screen is disabled).
    Travel()->Enable(true, false, false);
    SendMsg(*Travel(), CTravel::kMsgDiscard, 1, 0, nullptr);
    EXPECT_TRUE(shown);
}

TEST_F(TradeScreen, EnterInTheDiscardDialogKeepsTheGoods)
{
    const CSupplyList& supplies = *Travel()->GetParty()->GetSupplies();
    const int16_t flour = supplies.GetTotal(5);
    bool pressed = false;
    wtest::Later press([&] {
        const CWind* game = GetMainWnd()->GetOwnerWnd();
        ASSERT_NE(game->GetFocusControl(), nullptr);
        EXPECT_EQ(game->GetFocusControl()->GetId(), 934) << "no list keeps Enter for itself";
        pressed = true;
        plat::PressKey(plat::key::Enter);
    });
    wtest::Later close(
        [&] {
            CFrame* dialog = GetMainWnd()->GetOwnerWnd()->GetTopFrame();
            if (dialog && dialog->FindObject(CBaseObj::kAnyKind, 934)) {
                ADD_FAILURE() << "Enter left the discard dialog open";
                SendMsg(*dialog, kMsgEndModal, 0, 0, nullptr);
            }
        },
        30);
    Travel()->Enable(true, false, false);
    SendMsg(*Travel(), CTravel::kMsgDiscard, 1, 0, nullptr);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(supplies.GetTotal(5), flour);
}

} // namespace
