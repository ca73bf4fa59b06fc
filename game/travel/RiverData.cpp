/*
 * Builds one day's river crossing. The constructor copies the 39 words of the "RVR" record and
 * starts the depth, width and swiftness at their normal values. ApplyWetness moves them within wet
 * or dry ranges, and the constructor then cuts, clamps and freezes them before it works out the
 * services and the two fees. CrossingConditions::Of gathers the inputs from the date, the weather
 * and the party, and Saturate brings every widened sum back into 16 bits.
 */
#include "game/travel/RiverData.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/framework/Date.h"
#include "engine/framework/Util.h"
#include "game/travel/GameRecord.h"
#include "game/travel/Party.h"
#include "game/travel/Weather.h"

namespace {

// A spread this many steps of wetness or more takes the range's thirds, not its halves.
constexpr int32_t kLargeStep = 3;
constexpr int16_t kMinSwiftness = 1;
constexpr int16_t kMaxSwiftness = 5;

struct Range {
    int32_t low;
    int32_t high;
};

} // namespace

// The month is set first because the wetness is measured against that month's normal; a null date
// leaves month 0 for that lookup.
CrossingConditions CrossingConditions::Of(const CDate* date, const CWeather* weather, const CParty* party)
{
    CrossingConditions c;
    if (date)
        c.month = date->GetMonth();
    if (weather) {
        c.wet = int32_t{weather->GetPrecipSum(CWeather::kHistoryDays)} - weather->GetNormalPrecip(c.month);
        c.snowDepth = weather->GetSnowDepth();
        c.freezingDays = weather->CountFreezingDays();
    }
    if (party) {
        c.hasParty = true;
        c.animals = int32_t{party->GetItem132Total()} + party->GetItem182Total();
        c.members = party->CountMembers(true);
    }
    return c;
}

CRiverData::CRiverData(int16_t id, const CrossingConditions& conditions)
{
    const CGameRecord record("RVR", id);
    for (int i = 0; i < kValueCount; ++i)
        values_[static_cast<size_t>(i)] = record.Short(2 * i);
    // The normal depth is scaled by 6/5 and truncated, so a normal of 25 starts at 30.
    // ApplyWetness replaces this depth and the width unless the wetness is exactly 0.
    depth_ = Saturate(int64_t{GetValue(kDepthNormal)} * 6 / 5);
    width_ = GetValue(kWidthNormal);
    swiftness_ = GetValue(kSwiftness);
    ApplyWetness(conditions);
    width_ = CutWidth(width_);
    // The order matters here. The swiftness is clamped to 1-5 before Freeze runs, so a frozen
    // river keeps its 0. SetServices runs after Freeze, so a frozen river runs no service.
    depth_ = std::max<int16_t>(depth_, 1);
    swiftness_ = std::clamp(swiftness_, kMinSwiftness, kMaxSwiftness);
    Freeze(conditions);
    SetServices(conditions.month);
    // Fee 1 takes words 31-34 and fee 2 takes words 35-38, each read as base, extra, per animal
    // and per member.
    fee1_ = FeeFrom(kFee1Base, conditions);
    fee2_ = FeeFrom(kFee2Base, conditions);
    for (int i = 0; i < kCrossingValueCount; ++i)
        crossing_[static_cast<size_t>(i)] = GetValue(kCrossingValues + i);
}

int16_t CRiverData::Saturate(int64_t value)
{
    // For example, 40000 becomes 32767 and -40000 becomes -32768.
    return static_cast<int16_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

void CRiverData::ApplyWetness(const CrossingConditions& conditions)
{
    const int32_t wet = conditions.wet;
    // Truncated toward zero: a month 50 drier than normal is step 0.
    const int32_t step = (wet + 99) / 100;
    // The swiftness moves before the early return, but wetness 0 gives step 0, so that case leaves
    // the river at its normal values. Wetness from -1 to -99 also has step 0, yet it still draws
    // from the dry ranges.
    swiftness_ = Saturate(int64_t{swiftness_} + step);
    if (wet == 0)
        return;
    const int32_t dLow = GetValue(kDepthLow), dNormal = GetValue(kDepthNormal), dHigh = GetValue(kDepthHigh);
    const int32_t wLow = GetValue(kWidthLow), wNormal = GetValue(kWidthNormal), wHigh = GetValue(kWidthHigh);
    Range depth{}, width{};
    if (wet > 0) {
        // Wet days raise the lower bound from low to halfway between low and normal, or to a third
        // of the way from normal to low at step 3 or more; dry days mirror this on the upper
        // bound. With low 10, normal 20, high 40 and wetness 300 (step 3), the depth range is
        // 16-40.
        const bool large = step >= kLargeStep;
        depth = {large ? (dLow + 2 * dNormal) / 3 : (dNormal + dLow) / 2, dHigh};
        width = {large ? (wLow + 2 * wNormal) / 3 : (wNormal + wLow) / 2, wHigh};
    } else {
        const bool large = -step >= kLargeStep;
        depth = {dLow, large ? (dHigh + 2 * dNormal) / 3 : (dNormal + dHigh) / 2};
        width = {wLow, large ? (wHigh + 2 * wNormal) / 3 : (wNormal + wHigh) / 2};
    }
    // One draw r places both depth and width at the same fraction r/100 of their ranges. With the
    // depth range 16-40 and r 50, the depth is 16 + 24 x 50 x 6 / 500 = 30, truncated.
    const int64_t r = CUtil::Random(0, 100, 2);
    // The spread of the depth takes the same factor 6/5 as the normal depth.
    depth_ = Saturate(depth.low + (int64_t{depth.high} - depth.low) * r * 6 / 500);
    width_ = Saturate(width.low + (int64_t{width.high} - width.low) * r / 100);
}

void CRiverData::Freeze(const CrossingConditions& conditions)
{
    // Freezing needs some snow and more freezing days than width / 250 + 5, so a width of 1000
    // needs at least 10. The width has already been cut by this point.
    if (conditions.snowDepth != 0 && conditions.freezingDays > width_ / 250 + 5) {
        swiftness_ = 0;
        frozen_ = 1;
    }
}

bool CRiverData::RunsIn(int16_t month, int first, int last) const
{
    // The month window is inclusive at both ends, and a frozen river (swiftness 0) runs no service
    // in any month.
    return swiftness_ != 0 && month >= GetValue(first) && month <= GetValue(last);
}

void CRiverData::SetServices(int16_t month)
{
    service1_ = RunsIn(month, kService1First, kService1Last);
    // Service 2 keeps its value word only while it runs, so a 0 here means either it does not run
    // or its value is 0.
    service2_ = RunsIn(month, kService2First, kService2Last) ? GetValue(kService2Value) : 0;
}

int16_t CRiverData::FeeFrom(int first, const CrossingConditions& conditions) const
{
    return PartyFee(GetValue(first), GetValue(first + 1), GetValue(first + 2), GetValue(first + 3),
                    conditions);
}

int16_t CRiverData::PartyFee(int32_t base, int32_t extra, int32_t perAnimal, int32_t perMember,
                             const CrossingConditions& conditions)
{
    if (!conditions.hasParty)
        return Saturate(base);
    // The sum is worked in 64 bits before saturating. Base 100, extra 50, 25 per animal for 4
    // animals and 10 per member for 5 members give 300.
    return Saturate(int64_t{base} + extra + int64_t{perAnimal} * conditions.animals +
                    int64_t{perMember} * conditions.members);
}

int16_t CRiverData::CutWidth(int32_t width)
{
    // Each band cuts down, never up: 937 gives 900, 430 gives 400 and 73 gives 70. Anything below
    // 10, negatives included, gives 10.
    if (width > 900)
        width -= width % 100;
    else if (width > 200)
        width -= width % 50;
    else if (width > 50)
        width -= width % 10;
    return static_cast<int16_t>(std::max(10, width));
}
