#pragma once
// Saved records in the test's temporary folder: the bytes a writer leaves in a document, and
// a reader's error code over given bytes; weather models loaded from such records; whole saved
// games of a travel module written and opened through the game's document.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/base/save/SaveGameHost.h"

class CDate;
class CDoc;
class CTravel;
class CWeather;

namespace traveltest {

// The bytes `write` puts into a fresh document (no header).
std::string SaveBytes(const std::function<void(CDoc&)>& write);
// Runs `read` over a document holding exactly `bytes`; answers the document's error then.
int16_t LoadBytes(const std::string& bytes, const std::function<void(CDoc&)>& read);

// A weather model of `region` on `date`: `snow` on the ground and 30 days alike, highs 80 and
// lows 55 (none freezing) unless given, with `precip` today and none before.
struct SteadyDays {
    int16_t snow = 0;
    int16_t precip = 0;
    int16_t high = 80;
    int16_t low = 55;
};
std::unique_ptr<CWeather> SteadyWeather(int16_t region, const CDate& date, const SteadyDays& days = {});
// A month exactly as wet as the region's normal and nothing freezing: a river crossing keeps
// its normal month's depth and width (no draw) and its swiftness.
std::unique_ptr<CWeather> NormalMonthWeather(int16_t region, const CDate& date);

// The running game as the saved game sees it: one travel module.
class TravelHost : public CSaveGameHost {
public:
    explicit TravelHost(CTravel& travel) : travel_(&travel) { SetSaveGameHost(this); }
    ~TravelHost() override { SetSaveGameHost(nullptr); }
    TravelHost(const TravelHost&) = delete;
    TravelHost& operator=(const TravelHost&) = delete;

    void Use(CTravel& travel) { travel_ = &travel; }
    bool HasTravel() const override { return true; }
    // Through the module interface, as the game's host calls it.
    void SaveTravel(CQM3Doc& doc) override;
    void LoadTravel(CQM3Doc& doc) override;
    void UpdatePartyAfterLoad() override;
    void ResetTrip() override;

private:
    CTravel* travel_;
};

// Saves the game of `travel` through the document as D:\NAME (the test's folder); answers the
// file's bytes.
std::string SaveGame(TravelHost& host, CTravel& travel, const std::string& name);
// Opens the saved game D:\NAME into `travel` through the document; answers the load's result.
int16_t LoadGame(TravelHost& host, CTravel& travel, const std::string& name);

} // namespace traveltest
