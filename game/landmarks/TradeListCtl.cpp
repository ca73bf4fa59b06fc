/*
 * Runs the store's trade window on the store kept by the landmark module, holding no store of its
 * own. Buy and fill messages both gather the window's parts first (item list, category selector,
 * store, travel module with a party), then act on them. Filling saves the rows' counts into the
 * store's cart before clearing the list, so picks survive switching categories and are read back
 * into the rebuilt rows. Buying saves the picks, makes the store charge the party, starts a new
 * cart and refills the list from what remains. A new window always starts with an empty cart.
 */
#include "game/landmarks/TradeListCtl.h"

#include <string>

#include "engine/controls/StrTpl.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/input/RangeFrame.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/CursorMgr.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/TplRecLoader.h"
#include "game/base/GameGlobals.h"
#include "game/base/ModuleMgr.h"
#include "game/landmarks/ItemListCtl.h"
#include "game/landmarks/Store.h"
#include "game/travel/Market.h"
#include "game/travel/Party.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"

namespace {

// The store the landmark module (slot 9) keeps, null where there is no such module or it keeps
// none: the window keeps no store of its own, so whichever template list made it, it sells
// from the landmark's.
CStore* Store()
{
    const CModuleMgr* manager = GetModuleMgr();
    const CStoreHolder* holder =
        manager ? manager->GetModuleAs<CStoreHolder>(CModuleMgr::kLandmark) : nullptr;
    return holder ? holder->GetStore() : nullptr;
}

// The outfit of outfit row `row`: the outfits are listed first, one row for each the store
// has, so row r is the r-th outfit the store has (outfit r when it has all three).
const CMarket* OutfitOfRow(const CStore& store, int16_t row)
{
    // Example: a store with outfits 0 and 2 but not 1, asked for row 1. Outfit 0 decrements the
    // row to 0 without matching. Outfit 1 is null, and the short-circuit leaves the row alone.
    // Outfit 2 then matches and is returned.
    for (int16_t i = 0; i < CStore::kOutfitCount; ++i)
        if (const CMarket* outfit = store.GetOutfitMarket(i); outfit && row-- == 0)
            return outfit;
    return nullptr;
}

std::unique_ptr<CTplRec> LoadNames(int32_t id) { return CreateTplRec(id, CLibMgr::kAllLibraries, false); }

// The name of the category shown, in the window's kind text (empty for a category the names
// do not reach).
void ShowKindName(CFrame* root, int32_t category)
{
    auto* text = root ? root->FindAs<CTextFrame>(CTradeListCtl::kKindName) : nullptr;
    if (!text)
        return;
    const std::unique_ptr<CTplRec> names = LoadNames(CTradeListCtl::kKindNames);
    // A missing names record shows an empty text rather than nothing.
    text->SetText(std::make_unique<CStr>(names ? names->GetEntryText(category).c_str() : ""));
}

} // namespace

CTradeListCtl::CTradeListCtl(std::unique_ptr<CStr> title, const CPoint* position, CWind* parent,
                             uint32_t flags)
    : CStrTplWnd(std::move(title), nullptr, position, parent, flags)
{
    // A fresh cart for each window: picks from an earlier window are dropped, and without a store
    // nothing is set.
    if (CStore* store = Store())
        store->NewCart();
}

void CTradeListCtl::ShowWnd()
{
    CMessage fill(kMsgFill, 0, 0, -1);
    BroadcastMessage(fill, this);
    CStrTplWnd::ShowWnd();
}

bool CTradeListCtl::HandleMessage(CMessage& message, CBaseObj* sender)
{
    const int32_t id = message.GetId();
    // Every other message goes to the base window.
    if (id != kMsgBuy && id != kMsgFill)
        return CStrTplWnd::HandleMessage(message, sender);
    Parts parts;
    // The message is consumed even when a part is missing, and nothing changes then.
    if (!FindParts(parts))
        return true;
    if (id == kMsgBuy)
        Buy(parts);
    else
        Fill(parts);
    return true;
}

bool CTradeListCtl::FindParts(Parts& parts)
{
    CFrame* root = GetFirstFrame();
    if (!root)
        return false;
    parts.list = root->FindAs<CItemListCtl>(kList);
    parts.selector = root->FindAs<CRangeFrame>(kSelector);
    parts.store = Store();
    parts.travel = GetTravelModule();
    return parts.list && parts.selector && parts.store && parts.travel && parts.travel->GetParty();
}

void CTradeListCtl::SavePicks(const Parts& parts)
{
    for (int16_t row = 0; row < CItemListCtl::kMaxRows; ++row) {
        const int16_t item = parts.list->GetRowItem(row);
        const int16_t count = parts.list->GetRowCount(row);
        // A goods row's count is set into the cart even when 0, which clears an earlier pick of
        // that item.
        if (item >= 1 && item != CItemListCtl::kOutfitRow) {
            parts.store->SetCartCount(item, count, 0.0);
            continue;
        }
        if (item != CItemListCtl::kOutfitRow || count <= 0)
            continue;
        // An outfit picked puts each of its goods into the cart.
        const CMarket* outfit = OutfitOfRow(*parts.store, row);
        for (int16_t line = 0; outfit && line < outfit->GetItemCount(); ++line)
            parts.store->SetCartCount(outfit->GetItemId(line), outfit->GetQuantity(line), 0.0);
    }
}

void CTradeListCtl::Buy(const Parts& parts)
{
    {
        // The busy cursor covers only saving the picks; `Purchase` shows its own wait cursor.
        CBusyCursor busy;
        SavePicks(parts);
    }
    parts.store->Purchase(*parts.travel->GetParty());
    // The cart is emptied only after `Purchase` has read it, and the list is cleared before
    // `Fill`. The refill then rebuilds rows from the stock left after the purchase.
    parts.store->NewCart();
    parts.list->Clear();
    parts.list->ResetTotal();
    Fill(parts);
}

void CTradeListCtl::Fill(const Parts& parts)
{
    // Saving must come before `Clear`, or the counts on screen would be lost. `AddGoodsRows` reads
    // them back through `GetCartCount`.
    SavePicks(parts);
    parts.list->Clear();
    const int32_t category = parts.selector->GetValue();
    ShowKindName(GetFirstFrame(), category);
    // Outfits are offered only while the travel node is before `kOutfitsBefore`.
    if (category == kCategoryOutfits && parts.travel->GetNodeId() < kOutfitsBefore)
        AddOutfitRows(parts);
    else if (category >= kCategoryAll)
        AddGoodsRows(parts, category);
    ShowDollars(GetFirstFrame(), CItemListCtl::kMoneyText, parts.travel->GetParty()->GetMoney());
    parts.list->UpdateRows();
}

void CTradeListCtl::AddOutfitRows(const Parts& parts)
{
    const std::unique_ptr<CTplRec> names = LoadNames(kOutfitNames);
    for (int16_t i = 0; i < CStore::kOutfitCount; ++i) {
        // A store without the outfit has no row for it.
        if (!parts.store->GetOutfitMarket(i))
            continue;
        CItemRow row;
        row.stock = 1;
        // The outfit's value as kept when the store was made, not the current worth of its market.
        row.price = static_cast<float>(parts.store->GetOutfitValue(i));
        row.name = EntryTextOf(names.get(), i);
        row.itemType = CItemListCtl::kOutfitRow;
        // Both fields hold the outfit marker, which `SavePicks` uses to treat the row as an
        // outfit.
        row.line = CItemListCtl::kOutfitRow;
        parts.list->AddRow(row, false);
    }
}

void CTradeListCtl::AddGoodsRows(const Parts& parts, int32_t category)
{
    const CMarket* market = parts.store->GetMarket();
    if (!market)
        return;
    const std::unique_ptr<CTplRec> singular = LoadNames(kSingularNames);
    const std::unique_ptr<CTplRec> plural = LoadNames(kPluralNames);
    const CSupplyList& supplies = *parts.travel->GetParty()->GetSupplies();
    for (int16_t line = 0; line < market->GetItemCount(); ++line) {
        // Market categories count from 0 and the selector from 1, so selector value 3 shows lines
        // whose category is 2.
        if (category != kCategoryAll && market->GetCategory(line) + 1 != category)
            continue;
        CItemRow row;
        row.itemType = market->GetItemId(line);
        // A negative quantity is shown as 0 in stock.
        row.stock = market->GetQuantity(line) < 0 ? 0 : market->GetQuantity(line);
        row.owned = supplies.GetTotal(row.itemType);
        row.price = static_cast<float>(market->GetPrice(line));
        // Singular names for a stock of 0 or 1, plural from 2. Names are indexed by item type
        // minus 1.
        row.name = EntryTextOf(row.stock < 2 ? singular.get() : plural.get(), row.itemType - 1);
        row.line = line;
        // The count restores a pick saved to the cart before this refill.
        row.count = parts.store->GetCartCount(row.itemType);
        parts.list->AddRow(row, false);
    }
}

CBaseObj* CTradeListCtl::Create(CTObj* tpl)
{
    auto* t = static_cast<CStrTpl*>(tpl);
    const std::optional<CPoint> at = t->GetPosition();
    // A template without a position passes a null position.
    auto* window = new CTradeListCtl(t->MakeTitle(), PointOrNull(at), t->FindParent(), t->GetFlags());
    window->SetId(t->GetId());
    return window;
}
