#pragma once
// The outfitting store's ready outfit without its popup: four companions drawn from the trip's
// person table, their goods, and the family outfit bought into the supplies. The landmark's
// "Take a ready outfit" (427) draws and takes them around its set-up popup; the sample trip's
// balance test fits its screenless party out the same way.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class CMarket;
class CParty;
class CTrip;

using CompanionEntries = std::array<int16_t, 4>;

// Whether the person travels as a pair (has a partner who joins with them).
bool IsPairPerson(int16_t id);
// The ready-made family outfit's market (stock record, sound base and its lines).
std::unique_ptr<CMarket> MakeFamilyOutfit();
// Four entries of the person table: a pair person's partner takes the next entry, so a pair
// person is drawn only when the partner is listed, and never for the last entry. None when the
// table cannot give four.
std::optional<CompanionEntries> DrawCompanions(const CTrip& trip);
// The drawn become members 1 to 4 with their goods (money to the money); every market is
// deleted.
void TakeCompanions(CTrip& trip, const CompanionEntries& entries);
// A person's goods from their market into the party (dollars to the money).
void TakeGoodsOf(const CTrip& trip, int16_t personId);
// The outfit's lines into the supplies, paid from the party's money.
void BuyOutfit(CParty& party, const CMarket& outfit);
