// The landmark module in the game started on the sample data, at the outfitting store (10101)
// with a person table the test sets: the companion choice (426) with its check-list rule, the
// random companions and their outfit (427), the set-up values both popups share, and the
// supplies popup. The popups run modally; the tests act on them from inside their loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/controls/ImageFrame.h"
#include "engine/controls/StrTpl.h"
#include "engine/controls/StrTplWnd.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/Wind.h"
#include "engine/controls/input/InputFrame.h"
#include "engine/controls/input/RangeFrame.h"
#include "engine/controls/native/EditField.h"
#include "engine/controls/native/ListBoxCtl.h"
#include "engine/controls/native/StrListBox.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/framework/Util.h"
#include "engine/graphics/DrawEnv.h"
#include "game/base/CheckListCtl.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/Module.h"
#include "game/base/ModuleConstructors.h"
#include "game/base/ModuleLinks.h"
#include "game/base/ModuleMgr.h"
#include "game/base/SpinFrm.h"
#include "game/landmarks/InfoPanelCtl.h"
#include "game/landmarks/ItemListCtl.h"
#include "game/landmarks/Landmark.h"
#include "game/landmarks/LmSceneFrm.h"
#include "game/landmarks/LmTextWnd.h"
#include "game/landmarks/ReadyOutfit.h"
#include "game/landmarks/TradeListCtl.h"
#include "game/shell/QM3Appl.h"
#include "game/travel/Market.h"
#include "game/travel/Party.h"
#include "game/travel/PartyMember.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"
#include "tests/engine/controls/WindowsKit.h"
#include "tests/engine/resources/DefinitionText.h"
#include "tests/game/landmarks/TableTravel.h"
#include "tests/game/shell/SampleGame.h"
#include "tests/support/TestEnv.h"

namespace {

// Ids of the companion popup's elements, looked up through Element: the OK and Cancel buttons, the
// month and home-place combo boxes, the check list and the leader's name field.
constexpr int32_t kOk = 2322, kCancel = 2328, kMonth = 2323, kStart = 2324, kChecks = 2325, kName = 2329;
// Item id of oxen in the party's supplies and in the store's goods list; the oxenless test needs
// it at zero and the others add it.
constexpr int16_t kOxen = 132;

using lmtest::TableTravel;

// Each test starts the sample game with a TableTravel travel module and a CLandmark built on it,
// with a set person table and the party on node 2.
class LandmarkScreen : public shelltest::SampleGameScreen {
protected:
    void SetUp() override
    {
        // A fixed seed makes every later random draw repeat from run to run, which the
        // random-companions test relies on for its four picks.
        CUtil::SetRandomSeed(1);
        // Both constructors are registered before the base SetUp, so the modules it creates from
        // then on are these.
        SetModuleConstructor(CModuleMgr::kTravel, [](const CRect& rect, CModuleMgr&) -> CModule* {
            return new TableTravel(rect);
        });
        SetModuleConstructor(CModuleMgr::kLandmark, [](const CRect& rect, CModuleMgr& manager) -> CModule* {
            return new CLandmark(rect, TravelModuleOf(manager));
        });
        SampleGameScreen::SetUp();
        ASSERT_NE(Travel(), nullptr);
        // The order of these eight ids is the order of the check list's lines, which the
        // check-list cases address by line index 0 to 7.
        Travel()->SetTable({1, 2, 3, 11, 16, 18, 4, 6}, true);
        // On a segment of the route, so that the travel screen taken back travels on.
        Travel()->PlaceOnNode(2);
    }
    // Looked up on every call rather than kept, because setting out destroys the landmark module;
    // Landmark() then returns null, which several tests check.
    static TableTravel* Travel() { return GetModuleMgr()->GetModuleAs<TableTravel>(CModuleMgr::kTravel); }
    static CParty& Party() { return *Travel()->GetParty(); }
    static CLandmark* Landmark() { return GetModuleMgr()->GetModuleAs<CLandmark>(CModuleMgr::kLandmark); }
    // The landmark module at the outfitting store.
    static void EnterStore()
    {
        // The landmark id is set before the request so the module created reads the outfitting
        // store; the travel module is made current first so the request comes from the travel
        // screen.
        Travel()->SetLandmarkId(CLandmark::kOutfittingStore);
        GetModuleMgr()->SetCurModule(CModuleMgr::kTravel);
        SendMsg(*GetMainWnd(), CMainWnd::kMsgRequestModule, CModuleMgr::kLandmark, 1, nullptr);
    }
    static CFrame* Popup()
    {
        // The popup is the top window's top frame; null when no window is open, which makes
        // Element null too.
        CWind* top = CWind::GetTopWnd();
        return top ? top->GetTopFrame() : nullptr;
    }
    static CFrame* Element(int32_t id)
    {
        // Searches the whole popup for an element of any kind with this id.
        return Popup() ? Popup()->FindObject(CBaseObj::kAnyKind, id) : nullptr;
    }
    // Ends the popup as a press of the button does.
    static void Close(int32_t button) { SendMsg(*Popup(), -39, 0, 0, Element(button)); }
    // Runs the landmark message with `inside` acting on its popup once it shows.
    void RunPopup(int32_t message, std::function<void()> inside)
    {
        // The Later is created before the message because the popup runs its own modal loop:
        // SendMsg returns only after the popup closes, so the action must already be pending when
        // that loop starts.
        wtest::Later act(std::move(inside));
        SendMsg(*Landmark(), message, 0, 0, nullptr);
    }
    static std::vector<int16_t> Companions()
    {
        // Slot 0 holds the leader, so companions start at slot 1; a leader with two companions
        // gives a count of 3 and the ids of slots 1 and 2.
        std::vector<int16_t> ids;
        for (int16_t slot = 1; slot < Party().CountMembers(false); ++slot)
            ids.push_back(Party().GetMember(slot)->GetId());
        return ids;
    }
    static std::string Text(int32_t id)
    {
        // Falls back to "(none)" when the element is no text frame or has no text, so tests
        // compare plain strings without null checks.
        auto* text = dynamic_cast<CTextFrame*>(Element(id));
        const std::unique_ptr<CStr> value = text ? text->GetText() : nullptr;
        return value && value->GetText() ? value->GetText() : "(none)";
    }
    void Tick()
    {
        // Advances the test clock by 17 and pumps one message; tests tick twice after a popup
        // before checking whether the landmark module left.
        qmtest::Clock().Advance(17);
        appl->PumpMessage(true);
    }
};

// The check list keeps paired persons together and allows at most four checked; each case sets the
// lines, simulates one click and reads back checked and dimmed lines and the OK button.
TEST_F(LandmarkScreen, TheCheckListTakesPairsTogetherAndFourAtMost)
{
    EnterStore();
    ASSERT_NE(Landmark(), nullptr);
    ASSERT_NE(Landmark()->GetStore(), nullptr) << "the store";
    // Table lines: 0 person 1, 1: 2, 2: 3, 3: 11, 4: 16, 5: 18, 6: 4, 7: 6.
    struct Case {
        const char* what;
        std::vector<int> checked;
        int clicked;
        std::vector<int> after;
        std::vector<int> dimmed;
        bool ok;
    } cases[] = {
        {"person 1 with two others takes 16", {1, 2}, 0, {0, 1, 2, 4}, {3, 5, 6, 7}, true},
        {"person 11 with three others is undone", {1, 2, 6}, 3, {1, 2, 6}, {0, 3, 4, 5}, true},
        {"person 1 left leaves 16", {0, 4}, 0, {}, {}, false},
        {"a single person", {}, 1, {1}, {}, true},
    };
    std::vector<std::string> names;
    RunPopup(CLandmark::kMsgChooseCompanions, [&] {
        auto* checks = dynamic_cast<CCheckListCtl*>(Element(kChecks));
        ASSERT_NE(checks, nullptr);
        EXPECT_FALSE(Element(kOk)->IsEnabled()) << "only the leader so far";
        // Every line is checked first only to read all eight names in table order; the cases then
        // set their own states.
        for (int i = 0; i < 8; ++i)
            checks->SetState(i, CCheckListCtl::kChecked);
        const std::unique_ptr<CTplRec> lines = checks->GetCheckedLines();
        for (int32_t i = 0; i < lines->GetEntryCount(); ++i)
            names.push_back(lines->GetEntry(i)->GetText());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The player's click: the list toggles the line and tells the application (431).
            for (int i = 0; i < 8; ++i)
                checks->SetState(
                    i, std::count(c.checked.begin(), c.checked.end(), i) ? CCheckListCtl::kChecked : 0);
            // Selecting the line and toggling it plays the click, so the list's own pairing and
            // limit rules run rather than a plain SetState.
            checks->SetItemIndex(c.clicked);
            checks->Toggle();
            std::vector<int> after, dimmed;
            for (int i = 0; i < 8; ++i) {
                if (checks->GetState(i) & CCheckListCtl::kChecked)
                    after.push_back(i);
                if (checks->GetState(i) & CCheckListCtl::kDimmed)
                    dimmed.push_back(i);
            }
            EXPECT_EQ(after, c.after);
            EXPECT_EQ(dimmed, c.dimmed);
            EXPECT_EQ(Element(kOk)->IsEnabled(), c.ok);
        }
        Close(kCancel);
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Abel Cray", "Bess Lowry", "Doc Harlan", "Hank Birch",
                                               "Sadie Rourke", "Vera Lusk", "Ivy Stroud", "Lena Marsh"}));
    // Cancelled with person 2 checked: 2 joins all the same, nothing is taken, the store stays.
    EXPECT_EQ(Companions(), (std::vector<int16_t>{2}));
    // Two ticks let the module manager act on whatever the popup asked before the store is
    // checked.
    Tick();
    Tick();
    EXPECT_NE(Landmark(), nullptr);
}

// Choosing persons 2 and 3 moves their dollars into the party, empties the market slots and keeps
// the month, home place and name set in the popup.
TEST_F(LandmarkScreen, ChosenCompanionsBringTheirGoodsAndTheSetUpValuesAreKept)
{
    EnterStore();
    // The money before the popup; the persons' dollars must be added on top of it.
    const double money = Party().GetMoney();
    double dollars = 0;
    // A person's goods sit in the market slot at id - 1, so persons 2 and 3 are slots 1 and 2;
    // item 35 lines are summed as dollars.
    for (int16_t id : {2, 3}) {
        const CMarket& goods = *Travel()->GetMarket(static_cast<int16_t>(id - 1));
        for (int16_t line = 0; line < goods.GetItemCount(); ++line)
            if (goods.GetItemId(line) == 35)
                dollars += goods.GetQuantity(line);
    }
    // Two oxen let the party set out; without them the oxenless screen of the next test appears
    // instead.
    Party().GetSupplies()->AddItem(kOxen, 2);
    RunPopup(CLandmark::kMsgChooseCompanions, [&] {
        auto* checks = dynamic_cast<CCheckListCtl*>(Element(kChecks));
        checks->SetState(1, CCheckListCtl::kChecked);
        checks->SetState(2, CCheckListCtl::kChecked);
        // The month and the home place are combo boxes, their values counted from 1.
        dynamic_cast<CComboBox*>(Element(kMonth))->SetValue(3);
        dynamic_cast<CComboBox*>(Element(kStart))->SetValue(10);
        dynamic_cast<CEditField*>(Element(kName))->SetText(std::make_unique<CStr>("Ada Quill"), true);
        Close(kOk);
    });
    EXPECT_EQ(Companions(), (std::vector<int16_t>{2, 3}));
    EXPECT_DOUBLE_EQ(Party().GetMoney(), money + dollars);
    // Slot 0 being null shows the market slots were cleared once the chosen persons' goods moved
    // to the party.
    EXPECT_EQ(Travel()->GetMarket(0), nullptr) << "every market slot deleted";
    EXPECT_EQ(Travel()->GetStartDate()->GetMonth(), 5);
    EXPECT_EQ(Travel()->GetCurDate()->GetMonth(), 5);
    EXPECT_EQ(Party().GetMember(0)->GetStartCode(), 21);
    EXPECT_STREQ(Party().GetMember(0)->GetName().GetText(), "Ada Quill");
    // The module leaves.
    Tick();
    Tick();
    EXPECT_EQ(Landmark(), nullptr);
    EXPECT_EQ(GetModuleMgr()->GetCurModule(), CModuleMgr::kTravel);
}

// With no oxen the choice shows a message and the oxenless store screen; after two oxen are bought
// there, the same choice sets out.
TEST_F(LandmarkScreen, CompanionsWithoutOxenShowTheOxenlessScreenWhoseStoreSellsThem)
{
    EnterStore();
    // Precondition: the party carries no oxen, so OK must lead to the no-oxen message.
    ASSERT_EQ(Party().GetSupplies()->GetTotal(kOxen), 0);
    bool told = false;
    std::unique_ptr<wtest::Later> message;
    RunPopup(CLandmark::kMsgChooseCompanions, [&] {
        dynamic_cast<CCheckListCtl*>(Element(kChecks))->SetState(1, CCheckListCtl::kChecked);
        // A second Later, queued inside the companion popup, runs in the loop of the message that
        // OK brings up; message id 4033 marks it.
        message = std::make_unique<wtest::Later>([&] {
            told = Popup() && Popup()->GetId() == 4033;
            // The party does not set out: no "setting out" screen blanks the store behind
            // the message (landmark-no-oxen.png shows the store's scene around it).
            EXPECT_EQ(GetModuleMgr()->GetMessageFrame(), nullptr);
            shelltest::ExpectGameWindowGolden("landmark-no-oxen.png", 480);
            // A null button ends the message popup, after which the companion popup's OK finishes.
            SendMsg(*Popup(), -39, 0, 0, nullptr);
        });
        Close(kOk);
    });
    EXPECT_TRUE(told) << "the no-oxen message";
    ASSERT_NE(Landmark()->GetScreen(), nullptr);
    // The oxenless screen takes the store's place within the same module.
    EXPECT_EQ(Landmark()->GetScreen()->GetId(), 10105);
    // Slot 1 holds person 2's goods; they stay there because the party did not set out.
    EXPECT_NE(Travel()->GetMarket(1), nullptr) << "the goods stay with their owners";
    Tick();
    Tick();
    ASSERT_NE(Landmark(), nullptr) << "the store stays";

    // The screen's way on: Enter the store opens the store window, whose first goods are the
    // oxen; two bought, the companions chosen again set out with their goods.
    Party().AddMoney(100.0);
    // Element 10123 of the oxenless screen is the button that opens the store window.
    auto* enter = dynamic_cast<CInputFrame*>(Landmark()->GetScreen()->FindObject(CBaseObj::kAnyKind, 10123));
    ASSERT_NE(enter, nullptr);
    std::string first;
    {
        // Runs once the store window is up; it returns early if the window is not found, leaving
        // first empty so the check below fails.
        wtest::Later buy([&] {
            auto* store = dynamic_cast<CTradeListCtl*>(CWind::FindWnd(CLmSceneFrm::kStoreList));
            if (!store)
                return;
            CItemListCtl* list = store->GetFirstFrame()->FindAs<CItemListCtl>(CTradeListCtl::kList);
            first = list->GetRowItem(0) == kOxen ? "oxen" : "another item";
            auto* count = dynamic_cast<CSpinFrm*>(list->GetPanel(0)->GetCountControl());
            // Two steps up on row 0's count, then a buy, then a close ends the store window's
            // modal loop.
            count->Step(CSpinFrm::kUp, 2);
            SendMsg(*store, CTradeListCtl::kMsgBuy, 0, 0, nullptr);
            SendMsg(*store, -39, 0, 0, nullptr);
        });
        // The block bounds the Later's life to this one press.
        enter->SendNotify();
    }
    EXPECT_EQ(first, "oxen");
    EXPECT_EQ(Party().GetSupplies()->GetTotal(kOxen), 2);
    RunPopup(CLandmark::kMsgChooseCompanions, [&] {
        EXPECT_NE(dynamic_cast<CCheckListCtl*>(Element(kChecks))->GetState(1) & CCheckListCtl::kChecked, 0)
            << "the companion chosen before";
        Close(kOk);
    });
    EXPECT_EQ(Travel()->GetMarket(1), nullptr) << "the goods went to the party";
    Tick();
    Tick();
    EXPECT_EQ(Landmark(), nullptr) << "the party sets out";
}

// For each setup popup, every listed text is checked against the popup's left and right edges
// after justification is applied.
TEST_F(LandmarkScreen, TheSetUpPopupsWordsStayInsideTheirPlacesClearOfThePopupsEdge)
{
    // Each word of the companion choice and of the ready outfit's popup, as its font draws it,
    // lies inside its own rectangle and at least kMargin pixels inside the popup; a text that
    // wraps keeps its whole rectangle that far in.
    constexpr int16_t kMargin = 10;
    // Each popup is opened by its landmark message and lists the ids of the texts to measure; 4036
    // to 4038 appear in both.
    const struct {
        int32_t message;
        std::vector<int32_t> texts;
    } popups[] = {
        {CLandmark::kMsgChooseCompanions, {4035, 4036, 4037, 4038}},
        {CLandmark::kMsgRandomCompanions, {4039, 4340, 4341, 4342, 4343, 4036, 4037, 4038}},
    };
    EnterStore();
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup.message);
        RunPopup(popup.message, [&] {
            // The popup's drawn rectangle is the edge the margins are measured from.
            const CRect edge = Popup()->GetDrawnRect();
            CDrawEnv* env = Popup()->GetDrawEnv();
            ASSERT_NE(env, nullptr);
            for (const int32_t id : popup.texts) {
                SCOPED_TRACE(id);
                auto* text = dynamic_cast<CTextFrame*>(Element(id));
                ASSERT_NE(text, nullptr);
                ASSERT_NE(text->PeekText(), nullptr);
                const CRect& place = text->GetDrawnRect();
                int32_t left = place.GetLeft();
                int32_t right = place.GetRight();
                // Only a non-wrapping text is measured; a wrapping one keeps its whole rectangle
                // as left and right.
                if (!text->GetWrap()) {
                    env->SetFont(text->GetFontId());
                    const int32_t width = env->GetTextWidth(*text->PeekText());
                    EXPECT_LE(width, place.GetWidth()) << text->PeekText()->GetText();
                    // The drawn left follows the justification: a place with left 100 and width
                    // 200 holding a 120-pixel centered text gives left 140 and right 260;
                    // end-justified gives left 180.
                    left = text->GetHJust() == kJustifyCenter
                               ? place.GetLeft() + (place.GetWidth() - width) / 2
                           : text->GetHJust() == kJustifyEnd ? place.GetRight() - width
                                                             : place.GetLeft();
                    right = left + width;
                }
                EXPECT_GE(left - edge.GetLeft(), kMargin) << text->PeekText()->GetText();
                EXPECT_GE(edge.GetRight() - right, kMargin) << text->PeekText()->GetText();
            }
            Close(kCancel);
        });
        // Cancel must leave the module in place so the next popup can still be opened from the
        // store.
        ASSERT_NE(Landmark(), nullptr) << "Cancel keeps the store";
    }
}

// Random companions come in partner pairs, bring their dollars, and the paid family outfit
// includes six oxen.
TEST_F(LandmarkScreen, RandomCompanionsComeWithTheirPartnersAndAPaidOutfit)
{
    EnterStore();
    // Enough money for the outfit; each person's dollars (item 35) join with them.
    Party().AddMoney(5000.0);
    const double money = Party().GetMoney();
    // Indexed by person id, 1 to 19; ids with no market slot keep 0 dollars.
    std::vector<double> dollars(20, 0.0);
    for (int16_t id = 1; id < static_cast<int16_t>(dollars.size()); ++id)
        if (const CMarket* goods = Travel()->GetMarket(static_cast<int16_t>(id - 1)))
            for (int16_t line = 0; line < goods->GetItemCount(); ++line)
                if (goods->GetItemId(line) == 35)
                    dollars[static_cast<size_t>(id)] += goods->GetQuantity(line);
    std::vector<std::string> shown;
    std::vector<std::string> outfit;
    RunPopup(CLandmark::kMsgRandomCompanions, [&] {
        // The four companion texts the popup shows are read while it is open.
        for (int32_t id = 4340; id < 4344; ++id)
            shown.push_back(Text(id));
        // The outfit's list (288 with title 6 and 0) over the popup.
        wtest::Later look([&] {
            // The outfit list is a string list whose entries alternate quantity and name, so entry
            // 0 is the count and entry 1 the item.
            auto* list = dynamic_cast<CStrListBox*>(Element(12040));
            ASSERT_NE(list, nullptr);
            for (int32_t i = 0; i < list->GetList()->GetEntryCount(); ++i)
                outfit.push_back(list->GetList()->GetEntry(i)->GetText());
            SendMsg(*Popup(), -39, 0, 0, nullptr);
        });
        // The Later above is queued first because this list runs modally too; after it closes, OK
        // accepts the companions.
        SendMsg(*appl, 288, 6, 0, nullptr);
        Close(kOk);
    });
    // Four companions, each of them in the travel table, and each partner id that GetPartner
    // returns also among the chosen.
    ASSERT_EQ(Companions().size(), 4u);
    const std::vector<int16_t> ids = Companions();
    for (int16_t id : ids) {
        EXPECT_TRUE(Travel()->IsPersonListed(id)) << id;
        if (const int16_t partner = CTrip::GetPartner(id)) {
            EXPECT_NE(std::find(ids.begin(), ids.end(), partner), ids.end()) << id << " without " << partner;
        }
    }
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_EQ(outfit.front(), "6");
    EXPECT_EQ(outfit[1], "Oxen");
    EXPECT_EQ(Party().GetSupplies()->GetTotal(kOxen), 6);
    // Each line of the outfit paid at its price, in single precision.
    double expected = money;
    for (int16_t id : ids)
        expected += dollars[static_cast<size_t>(id)];
    // Prices come from the same family outfit the popup buys; each line's quantity times price is
    // taken in float, so 3 at 2.5 takes 7.5 from the expected money.
    const std::unique_ptr<CMarket> outfitPrices = MakeFamilyOutfit();
    for (int16_t line = 0; line < outfitPrices->GetItemCount(); ++line)
        expected -= static_cast<float>(outfitPrices->GetQuantity(line)) *
                    static_cast<float>(outfitPrices->GetPrice(line));
    EXPECT_LT(expected, money) << "the outfit costs something";
    // A tolerance of half a cent absorbs the float rounding of those products.
    EXPECT_NEAR(Party().GetMoney(), expected, 0.005);
    EXPECT_EQ(Travel()->GetMarket(0), nullptr) << "every market slot deleted";
    Tick();
    Tick();
    EXPECT_EQ(Landmark(), nullptr);
}

// The supplies list shows quantity then name for each item, with a thousands separator and the
// singular name for one.
TEST_F(LandmarkScreen, ThePartysSuppliesAreListedByQuantityAndName)
{
    EnterStore();
    // One ox and 1,200 of item 5 are added; the first pair and the last pair of the list are
    // checked.
    Party().GetSupplies()->AddItem(kOxen, 1);
    Party().GetSupplies()->AddItem(5, 1200);
    std::vector<std::string> lines;
    std::string title;
    wtest::Later look([&] {
        title = Text(10020);
        const CTplRec* list = dynamic_cast<CStrListBox*>(Element(12040))->GetList();
        for (int32_t i = 0; i < list->GetEntryCount(); ++i)
            lines.push_back(list->GetEntry(i)->GetText());
        SendMsg(*Popup(), -39, 0, 0, nullptr);
    });
    // Message 288 opens the supplies list modally; the Later above reads it and closes it from
    // inside.
    SendMsg(*appl, 288, 5, 1, nullptr);
    EXPECT_EQ(title, "What your wagon carries");
    // At least two pairs are needed for the first and last checks below.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "1,200");
    EXPECT_EQ(lines[1], "Flour");
    EXPECT_EQ(lines[lines.size() - 2], "1");
    EXPECT_EQ(lines.back(), "Ox") << "one ox: the singular name";
}

// A landmark module that only counts the notices its characters would get.
class NoticeCountingLandmark : public CFrameModule, public CLandmarkLink {
public:
    // Built in place of CLandmark so that only NotifyCharacters calls are observed.
    explicit NoticeCountingLandmark(const CRect& rect) : CFrameModule(rect) {}
    void NotifyCharacters() override { ++notices; }
    // Number of NotifyCharacters calls so far; the store test reads it before and while the store
    // window is up.
    int32_t notices = 0;
};

// The scene's store message tells the landmark module in its slot before the store window
// opens, wherever on the screen the scene stands: owned by the module, by a scene that built
// it, or by a plain frame of a template list. Without a landmark module the store still opens.
TEST_F(LandmarkScreen, TheScenesStoreMessageTellsTheLandmarkAndRunsTheStoreWindowAtItsCategory)
{
    // Every landmark module created from here on is the counting one, including the one created
    // just below.
    SetModuleConstructor(CModuleMgr::kLandmark, [](const CRect& rect, CModuleMgr&) -> CModule* {
        return new NoticeCountingLandmark(rect);
    });
    ASSERT_TRUE(GetModuleMgr()->CreateModule(CModuleMgr::kLandmark));
    auto* landmark = GetModuleMgr()->GetModuleAs<NoticeCountingLandmark>(CModuleMgr::kLandmark);
    ASSERT_NE(landmark, nullptr);
    // outer is a scene owned by the module; a scene owned by outer tests the case of a scene built
    // by another scene.
    CLmSceneFrm outer(2, CPoint(0, 0));
    outer.SetOwner(landmark);
    // plain is an ordinary frame owned by the module, for the case of a scene under a plain frame.
    CFrame plain(CFrame::kKindFrame, 3, CRect(0, 0, 480, 640), false);
    plain.SetOwner(landmark);
    struct Case {
        const char* what;
        CBaseObj* owner;
        bool withModule;
    } cases[] = {
        {"owned by the landmark module", landmark, true},
        {"built by a scene", &outer, true},
        {"under a plain frame", &plain, true},
        {"no landmark module", &plain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case detaches both frames before destroying the module, so neither keeps
        // pointing at it; landmark null then means no count is expected.
        if (!c.withModule) {
            outer.SetOwner(nullptr);
            plain.SetOwner(nullptr);
            GetModuleMgr()->DestroyModule(CModuleMgr::kLandmark);
            landmark = nullptr;
        }
        // Notices before this case; each case must add exactly one.
        const int32_t before = landmark ? landmark->notices : 0;
        CLmSceneFrm scene(1, CPoint(0, 0));
        scene.SetOwner(c.owner);
        int32_t category = -1;
        bool shown = false;
        int32_t noticesAtStore = -1;
        // Reads the store window while it is up: its category selector, whether it is shown and
        // the notice count at that moment, then closes it.
        wtest::Later act([&] {
            auto* store = dynamic_cast<CTradeListCtl*>(CWind::FindWnd(CLmSceneFrm::kStoreList));
            if (!store)
                return;
            category = store->GetFirstFrame()->FindAs<CRangeFrame>(CLmSceneFrm::kStoreSelector)->GetValue();
            shown = store->IsShown();
            noticesAtStore = landmark ? landmark->notices : 0;
            SendMsg(*store, -39, 0, 0, nullptr);
        });
        // The 3 passed with the message must become the selector's category.
        SendMsg(scene, CLmSceneFrm::kMsgOpenStore, 3, 0, nullptr);
        EXPECT_EQ(category, 3);
        EXPECT_TRUE(shown);
        // Equal counts at the store and afterwards show the notice came once and before the window
        // opened.
        EXPECT_EQ(noticesAtStore, landmark ? before + 1 : 0) << "told once, before the store opened";
        if (landmark) {
            EXPECT_EQ(landmark->notices, before + 1);
        }
        EXPECT_EQ(CWind::FindWnd(CLmSceneFrm::kStoreList), nullptr) << "the store window is gone";
    }
}

// The text window cycles through ten texts; stepping back from 0 gives 9 and stepping forward from
// 9 gives 0.
TEST_F(LandmarkScreen, TheTextWindowPagesThroughItsTenTextsWrappingAtBothEnds)
{
    // A window template (ID 9000) holding the text (5034) and the picture (5035) as the sample's
    // texts have them.
    const auto tpl = deftext::ReadTemplateText<CStrTpl>("9000, 0, -1, -1, 0x1, \"Along the trail\"\n",
                                                        &CStrTpl::ReadLiteral, CStrTplWnd::kKindLiteral);
    // Create builds the window from the template; its id must come from the template line.
    std::unique_ptr<CLmTextWnd> window(static_cast<CLmTextWnd*>(CLmTextWnd::Create(tpl.get())));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetId(), 9000);
    // The root frame holds one text frame with the window's text id, so the window has somewhere
    // to put each text it shows.
    auto* root = new CFrame(1, 9001, CRect(0, 0, 200, 300), false);
    auto* text = new CTextFrame(CLmTextWnd::kTextObject, CRect(0, 0, 40, 300), nullptr, 21, true, false);
    root->AddChild(text, false);
    window->SetFrame(root);
    window->ShowWnd();
    // Reads the text frame's current string; the window replaces it on each step.
    const auto shown = [&text] { return std::string(text->GetText()->GetText()); };
    const std::string first = shown();
    EXPECT_FALSE(first.empty());
    // Each step sends kMsgStep with the step in the first value and expects the window to handle
    // it.
    const auto step = [&window](int32_t by) {
        CMessage m(CLmTextWnd::kMsgStep, by, 0, -1);
        EXPECT_TRUE(window->HandleMessage(m, nullptr));
    };
    // From index 0 a step of -1 wraps to 9, the last text, which must differ from the first.
    step(-1);
    EXPECT_EQ(window->GetIndex(), 9);
    const std::string last = shown();
    EXPECT_NE(last, first);
    step(1);
    EXPECT_EQ(window->GetIndex(), 0);
    EXPECT_EQ(shown(), first);
    // Ten steps forward from 0 pass once round all ten texts and come back to 0.
    for (int i = 0; i < 10; ++i)
        step(1);
    EXPECT_EQ(window->GetIndex(), 0) << "9 + 1 wraps to 0";
    EXPECT_EQ(window->GetFlag(), 1);
}

} // namespace
