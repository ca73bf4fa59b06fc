/*
 * Computes the chance and draws for each hill and river choice of a stop scene, using fixed tables
 * by difficulty or condition, facts the caller gathers and a shared informed flag. RollCrossing
 * and RollHill store the last crossing kind in the shared state, then draw against CrossingChance
 * or HillChance. A failed crossing takes its outcome from FailureFor's two-way row.
 * EventForOutcome later turns an outcome into a mishap or route event whose flags depend on the
 * remembered kind, and IsOutcomeOf and RememberChoice restore a saved pending choice.
 */
#include "game/travel/SceneChoices.h"

#include <array>

#include "engine/framework/Util.h"

namespace scene {

namespace {

// Crossing kinds, remembered as the last choice made.
constexpr int16_t kKindThird = 9, kKindFord = 11, kKindFerry = 23;
// A crossing's outcomes: across (9), then the failures up to 15.
constexpr int16_t kCrossed = 9, kLastCrossingFailure = 15;
// These are the penalties for an uninformed party, for rain on a ford, for an overloaded ford, and
// for each bad hill condition.
constexpr int16_t kUninformed = 10, kFordRain = 5, kFordOverload = 15, kHillPenalty = 25;
// Early landmarks with shallow rivers need no raft.
constexpr int16_t kRaftLandmark = 48, kRaftDepth = 24;

using ByCondition = std::array<int16_t, 5>;

// A value by condition 1..5; any other condition gives `other`.
int16_t ForCondition(const ByCondition& table, int16_t condition, int16_t other = 0)
{
    // Condition 3 picks table[2].
    return condition >= 1 && condition <= 5 ? table[static_cast<size_t>(condition - 1)] : other;
}

int16_t Draw100() { return static_cast<int16_t>(CUtil::Random(1, 100)); }

// The failure outcomes of a crossing: A, and B when the second draw lies above X.
struct FailureRow {
    int16_t a, b, x;
};

// The third choice always fails with 15, since its x of 100 is never exceeded. Example: a ford at
// depth 28 with condition 3 gives {14, 13, 50}, so a second draw above 50 gives 13 and any other
// gives 14.
FailureRow FailureFor(int16_t kind, int16_t d, int16_t k)
{
    static constexpr ByCondition kShallowX = {100, 100, 75, 50, 25};
    if (kind == kKindThird)
        return {15, 15, 100};
    if (d <= 24)
        return {11, 13, ForCondition(kShallowX, k)};
    if (kind == kKindFord) {
        if (d > 30)
            return {12, 10, ForCondition({100, 100, 50, 25, 0}, k)};
        static constexpr std::array<FailureRow, 5> kDeepFord = {
            {{11, 14, 75}, {11, 14, 50}, {14, 13, 50}, {14, 13, 25}, {13, 13, 0}}};
        // A condition outside 1..5 falls back to outcome 13.
        return k >= 1 && k <= 5 ? kDeepFord[static_cast<size_t>(k - 1)] : FailureRow{13, 13, 0};
    }
    // Past this point only the ferry remains: deeper than 30 steps it always fails with 10.
    if (d > 30)
        return {10, 10, 100};
    if (k == 1)
        return {11, 11, 100};
    if (k >= 2 && k <= 4)
        return {11, 13, ForCondition({0, 75, 50, 25, 0}, k)};
    return {13, 13, 0};
}

int16_t CrossingKind(int32_t choice)
{
    switch (choice) {
    case kFord: return kKindFord;
    case kFerry: return kKindFerry;
    default: return kKindThird;
    }
}

// The choice's own chance, before the penalties and the skill bonus.
int32_t BaseCrossingChance(int32_t choice, const CrossingFacts& f)
{
    if (choice == kFord) {
        // Fords up to 4 steps deep use the easier table, fords exactly 5 steps deep use the harder
        // one, and deeper fords have no chance.
        if (f.depthSteps < 5)
            return ForCondition({99, 97, 95, 85, 75}, f.condition);
        if (f.depthSteps == 5)
            return ForCondition({97, 95, 85, 75, 50}, f.condition);
        return 0;
    }
    if (choice == kFerry)
        return ForCondition({99, 99, 95, 90, 85}, f.condition);
    // For the third choice, risk grows with supply weight and width. A weight of 12000 and width
    // of 900 give 3 + 3 = 6, halved to 3 after more than 20 freezing days; a high of 35 then adds
    // 3, for a chance of 94.
    int32_t risk = f.supplyWeight / 4000 + f.width / 300;
    if (f.freezingDays > 20)
        risk /= 2;
    if (f.high > 32)
        risk += f.high - 32;
    return 100 - risk;
}

struct HillRow {
    int32_t choice;
    int16_t kind;
    ByCondition chance; // by difficulty 1..5
};
constexpr std::array<HillRow, 7> kHillRows = {{{351, 6, {97, 75, 50, 0, 0}},
                                               {352, 18, {97, 92, 75, 50, 0}},
                                               {353, 29, {97, 92, 87, 75, 50}},
                                               {354, 26, {75, 75, 75, 95, 90}},
                                               {356, 8, {97, 75, 50, 0, 0}},
                                               {357, 10, {97, 92, 75, 50, 0}},
                                               {358, 26, {75, 75, 97, 92, 85}}}};

const HillRow* FindHillRow(int32_t choice)
{
    // Choices not in the table, crossings and looks included, give null.
    for (const HillRow& row : kHillRows)
        if (row.choice == choice)
            return &row;
    return nullptr;
}

// The B choices (356-358) and the B look (355) lie at or above 355.
bool IsHillB(int32_t choice) { return choice >= 355; }

} // namespace

SharedChoiceState& GetSharedChoiceState()
{
    static SharedChoiceState state;
    return state;
}

void ResetSharedChoiceState() { GetSharedChoiceState() = SharedChoiceState{}; }

int16_t CrossingChance(int32_t choice, const CrossingFacts& facts)
{
    const int16_t kind = CrossingKind(choice);
    int32_t c = BaseCrossingChance(choice, facts);
    // The ferry never takes the uninformed penalty. For example, a ford at depth 3 with condition
    // 2 starts at 97 and drops to 87 uninformed, then to 82 in rain.
    if (kind != kKindFerry && !GetSharedChoiceState().informed)
        c -= kUninformed;
    if (kind == kKindFord) {
        if (facts.precipToday != 0)
            c -= kFordRain;
        if (facts.overloaded)
            c -= kFordOverload;
    }
    // Skill closes half the gap to 100: 82 becomes 82 + 9 = 91.
    if (facts.skilled)
        c += (100 - c) / 2;
    return static_cast<int16_t>(c);
}

ChoiceRoll RollCrossing(int32_t choice, const CrossingFacts& facts)
{
    const int16_t kind = CrossingKind(choice);
    GetSharedChoiceState().lastKind = kind;
    ChoiceRoll roll;
    roll.chance = CrossingChance(choice, facts);
    roll.outcome = kCrossed;
    // A draw at or below the chance succeeds, so a chance of 0 or less never does.
    roll.success = Draw100() <= roll.chance;
    if (!roll.success) {
        const FailureRow row = FailureFor(kind, facts.depthSteps, facts.condition);
        // The second draw picks between the row's A and B outcomes.
        roll.outcome = Draw100() > row.x ? row.b : row.a;
    }
    return roll;
}

int16_t HillChance(int32_t choice, const HillFacts& facts)
{
    const HillRow* row = FindHillRow(choice);
    // An unknown choice, or a difficulty outside 1..5, starts from 0.
    int32_t c = row ? ForCondition(row->chance, facts.difficulty) : 0;
    if (!GetSharedChoiceState().informed)
        c -= kUninformed;
    if (facts.overloaded)
        c -= kHillPenalty;
    if (facts.wetOrSnow)
        c -= kHillPenalty;
    return static_cast<int16_t>(c);
}

ChoiceRoll RollHill(int32_t choice, const HillFacts& facts)
{
    const bool b = IsHillB(choice);
    if (const HillRow* row = FindHillRow(choice))
        GetSharedChoiceState().lastKind = row->kind;
    ChoiceRoll roll;
    roll.chance = HillChance(choice, facts);
    roll.outcome = b ? 1 : 5;
    // Both draws must pass, so a chance of 75 succeeds about 56% of the time (0.75 × 0.75). A
    // failed first draw gives 6, or 2 for B; a failed second draw gives 7, or 3 for B.
    if (Draw100() > roll.chance)
        roll.outcome = b ? 2 : 6;
    else if (Draw100() > roll.chance)
        roll.outcome = b ? 3 : 7;
    roll.success = roll.outcome == (b ? 1 : 5);
    return roll;
}

bool IsOutcomeOf(int32_t choice, int32_t outcome, bool river)
{
    // A hill choice's outcomes are its success code and the two codes after it, and only away from
    // a river.
    if (FindHillRow(choice)) {
        const int16_t success = IsHillB(choice) ? 1 : 5;
        return !river && outcome >= success && outcome <= success + 2;
    }
    // Crossings are choices 416 to 418, with outcomes 9 to 15 at a river; the raft and the looks
    // match nothing.
    const bool crossing = choice >= kFord && choice <= kRiverThird;
    return crossing && river && outcome >= kCrossed && outcome <= kLastCrossingFailure;
}

void RememberChoice(int32_t choice)
{
    const HillRow* row = FindHillRow(choice);
    // Choices outside the hill table take a crossing kind, which is the third choice's kind for
    // anything other than the ford or ferry.
    GetSharedChoiceState().lastKind = row ? row->kind : CrossingKind(choice);
}

bool RaftNeedsModule(int16_t landmarkNumber, int16_t rawDepth)
{
    return landmarkNumber >= kRaftLandmark || rawDepth >= kRaftDepth;
}

int16_t AdviceIndex(int16_t difficulty, bool adviceFlag, bool snow, bool wetGround)
{
    // With the advice flag, difficulty 1-5 maps to 0-4, and without it to 15-19. Snow adds 10,
    // otherwise wet ground adds 5: difficulty 3 with snow and no flag gives 27. Anything outside
    // 0..30 gives 31.
    int32_t index = adviceFlag ? difficulty - 1 : difficulty + 14;
    if (snow)
        index += 10;
    else if (wetGround)
        index += 5;
    return index < 0 || index > 30 ? 31 : static_cast<int16_t>(index);
}

std::string DepthText(int16_t depthSteps)
{
    // For 2001 steps, whole is 1000 and the digits "1000" get a comma before the last three, plus
    // ".5" because the count is odd: "1,000.5". For -3, division and remainder truncate toward
    // zero, giving "-1.5".
    const int32_t whole = depthSteps / 2;
    const std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string text = whole < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    if (depthSteps % 2 != 0)
        text += ".5";
    return text;
}

std::optional<OutcomeEvent> EventForOutcome(int16_t outcome, std::optional<int16_t> difficulty,
                                            std::optional<int16_t> condition)
{
    // After a ford, the mishaps for outcomes 10, 12, 13 and 14 clear flagB; after any other kind
    // they set it.
    const bool fordKind = GetSharedChoiceState().lastKind == kKindFord;
    auto mishap = [](int16_t type, int32_t spread, int32_t base, bool a, bool b) {
        // The amount is the base plus Random(0, spread): outcome 6 at difficulty 4 gives 20 plus a
        // draw from Random(0, 20).
        return OutcomeEvent{false, type, static_cast<int16_t>(CUtil::Random(0, spread) + base), a, b};
    };
    switch (outcome) {
    case 2:
    case 6:
        if (difficulty)
            return mishap(90, 20, 5 * *difficulty, false, false);
        break;
    case 3:
    case 7:
        if (difficulty)
            return mishap(73, 20, 5 * *difficulty, false, false);
        break;
    case 10:
    case 13:
        if (condition)
            return mishap(90, 20, 2 * *condition, true, !fordKind);
        break;
    // Outcome 11 raises route event 94 instead of a mishap and needs no node value.
    case 11: return OutcomeEvent{true, 94, 0, false, false};
    case 12:
    case 14:
        if (condition)
            return mishap(85, 30, 2 * *condition, true, !fordKind);
        break;
    case 15:
        if (condition)
            return mishap(96, 30, 5 * *condition, true, false);
        break;
    // The success codes 1, 5 and 9, and any unknown code, raise nothing.
    default: break;
    }
    return std::nullopt;
}

} // namespace scene
