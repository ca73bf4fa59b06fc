#pragma once
// Saved records in the test's temporary folder: the bytes a writer leaves in a document, and
// a reader's error code over given bytes; weather models loaded from such records.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CDate;
class CDoc;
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

} // namespace traveltest
