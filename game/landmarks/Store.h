#pragma once
// CStore: what a landmark's store holds while the party is there: the market of the store's
// goods, up to three ready-made outfits (each a market of its own) with the values they were
// worth when the store opened, and the cart of what the player has picked. The landmark module
// owns one (CStoreHolder) and the store window asks it through the module's slot.
#include <array>
#include <cstdint>
#include <memory>

class CMarket;
class CParty;
class CSupplyList;

// A unit price in whole cents: the integer part of (price + 0.005) x 100, the nearest cent.
int32_t PriceInCents(double price);

class CStore {
public:
    static constexpr int16_t kOutfitCount = 3;
    using Outfits = std::array<std::unique_ptr<CMarket>, kOutfitCount>;

    // Takes the markets over (any may be null); keeps each outfit's stock value. No cart yet.
    CStore(std::unique_ptr<CMarket> market, Outfits outfits);
    ~CStore();
    CStore(const CStore&) = delete;
    CStore& operator=(const CStore&) = delete;

    // The store's stock.
    CMarket* GetMarket() const { return market_.get(); }
    // Outfit i (0..2) and its value (the stock value kept when the store was made); null and
    // 0 for an outfit the store lacks.
    CMarket* GetOutfitMarket(int16_t i) const;
    double GetOutfitValue(int16_t i) const;
    // Empties the cart (a new one replaces the old).
    void NewCart();
    // The cart's count of an item type, set as CSupplyList::SetItemCount sets it; nothing
    // without a cart.
    void SetCartCount(int16_t type, int16_t count, double priceFactor);
    // The cart's total of an item type (0 without a cart).
    int16_t GetCartCount(int16_t type) const;
    // For each market line in order, n = the cart's count of its item type: when n is above 0
    // and the charge, n times the price in whole cents, is at most the party's money, the party
    // pays it and gets n of the item, and the line gives up n (a line emptied is removed, so
    // the line after it is examined at the same place). Shows the wait cursor meanwhile; the
    // cart is left as it is.
    void Purchase(CParty& party);

private:
    static bool ValidOutfit(int16_t i) { return i >= 0 && i < kOutfitCount; }

    std::unique_ptr<CMarket> market_;
    Outfits outfits_;
    std::array<double, kOutfitCount> outfitValues_ = {};
    std::unique_ptr<CSupplyList> cart_;
};

// A module that keeps a store while the party is at a trading landmark (the landmark module in
// slot 9): the store window asks it for the store, null where the landmark has none.
class CStoreHolder {
public:
    virtual CStore* GetStore() const = 0;

protected:
    ~CStoreHolder() = default;
};
