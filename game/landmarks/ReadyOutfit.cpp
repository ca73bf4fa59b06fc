// The ready outfit's draws and purchases, shared by the landmark's popup and the screenless trip.
#include "game/landmarks/ReadyOutfit.h"

#include <algorithm>

#include "engine/framework/Util.h"
#include "game/travel/Market.h"
#include "game/travel/Party.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Trip.h"

namespace {

// The family outfit: stock record 102, price column 1, at most 205 lines, people factor 5.
constexpr int16_t kOutfitStock = 102;
// Together with `kOutfitStock`, the arguments of the family outfit's `CMarket` in
// `MakeFamilyOutfit`.
constexpr int16_t kOutfitPriceColumn = 1;
constexpr int16_t kOutfitLineLimit = 205;
constexpr int16_t kOutfitPeople = 5;
// An item id: a market line with this id becomes party money instead of a supply item.
constexpr int16_t kDollars = 35;
// Draws allowed for one entry before the table counts as unable to give it.
constexpr int kMostDraws = 3001;

} // namespace

bool IsPairPerson(int16_t id) { return CTrip::GetPartner(id) != 0; }

std::unique_ptr<CMarket> MakeFamilyOutfit()
{
    return std::make_unique<CMarket>(kOutfitStock, kOutfitPriceColumn, kOutfitLineLimit, kOutfitPeople);
}

std::optional<CompanionEntries> DrawCompanions(const CTrip& trip)
{
    CompanionEntries entries = {-1, -1, -1, -1};
    for (size_t i = 0; i < entries.size(); ++i) {
        // Skips an entry already filled as the partner of the entry before it.
        if (entries[i] >= 0)
            continue;
        const auto taken = entries.begin() + static_cast<std::ptrdiff_t>(i);
        const auto eligible = [&](int16_t index) {
            const int16_t id = trip.GetPersonId(index);
            // A table index already taken by an earlier entry cannot be drawn again. Entries from
            // `i` on are still -1 at this point, or are skipped.
            if (std::find(entries.begin(), taken, index) != taken)
                return false;
            if (!IsPairPerson(id))
                return true;
            // A pair person needs the following entry for the partner, so never for the last
            // entry, and only when the partner is in the table.
            return i + 1 < entries.size() && trip.IsPersonListed(CTrip::GetPartner(id));
        };
        int16_t index = -1;
        // At most 3001 random draws over the whole person table. If none is eligible, the function
        // returns no entries at all.
        for (int draws = 0; draws < kMostDraws && index < 0; ++draws) {
            const auto drawn = static_cast<int16_t>(CUtil::Random(0, CTrip::kPersonCount - 1, 1));
            if (eligible(drawn))
                index = drawn;
        }
        if (index < 0)
            return std::nullopt;
        entries[i] = index;
        const int16_t partner = CTrip::GetPartner(trip.GetPersonId(index));
        if (partner != 0)
            entries[i + 1] = trip.FindPerson(partner);
    }
    return entries;
}

void TakeGoodsOf(const CTrip& trip, int16_t personId)
{
    CParty* party = trip.GetParty();
    // Markets are indexed from 0, person ids from 1, so person 3 uses market 2.
    const CMarket* market = trip.GetMarket(static_cast<int16_t>(personId - 1));
    if (!party || !market)
        return;
    for (int16_t line = 0; line < market->GetItemCount(); ++line) {
        if (market->GetItemId(line) == kDollars)
            party->AddMoney(market->GetQuantity(line));
        else
            party->GetSupplies()->AddItem(market->GetItemId(line), market->GetQuantity(line), 0.0);
    }
}

void TakeCompanions(CTrip& trip, const CompanionEntries& entries)
{
    CParty* party = trip.GetParty();
    if (!party)
        return;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto slot = static_cast<int16_t>(i + 1);
        const int16_t id = trip.GetPersonId(entries[i]);
        // Any member already in slot `i + 1` is replaced by the drawn person.
        party->DeleteMember(slot);
        party->CreateMember(slot, id);
        TakeGoodsOf(trip, id);
    }
    // Comes after the loop because `TakeGoodsOf` reads every companion's market.
    trip.DeleteMarkets();
    // The count becomes 5, one more than the slots 1 to 4 filled above.
    party->SetMemberCount(static_cast<int16_t>(entries.size() + 1));
}

void BuyOutfit(CParty& party, const CMarket& outfit)
{
    for (int16_t line = 0; line < outfit.GetItemCount(); ++line) {
        const int16_t quantity = outfit.GetQuantity(line);
        party.GetSupplies()->AddItem(outfit.GetItemId(line), quantity, 0.0);
        // Paid in single precision, whatever the party holds (its money stops at 0).
        const float cost = static_cast<float>(quantity) * static_cast<float>(outfit.GetPrice(line));
        // Example: quantity 3 at price 2.5 charges 7.5, even when the party holds less.
        party.AddMoney(-static_cast<double>(cost));
    }
}
