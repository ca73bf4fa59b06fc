// Resolution of a route event's step: the consequences of the choice the player took.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "engine/framework/Date.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/framework/Util.h"
#include "engine/resources/TplRecLoader.h"
#include "game/base/save/Diary.h"
#include "game/travel/EventGen.h"
#include "game/travel/EventResolve.h"
#include "game/travel/HealthCond.h"
#include "game/travel/Item.h"
#include "game/travel/Party.h"
#include "game/travel/PartyMember.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Trip.h"
#include "game/travel/Weather.h"

namespace {

std::ostream* g_eventLog = nullptr;

// Inclusive or not, the bounds go straight to CUtil::Random; most steps roll R(1, 100) or R(1,
// 10000) and compare the roll against a chance.
int32_t R(int32_t lo, int32_t hi) { return CUtil::Random(lo, hi); }

// Item types the steps look at.
enum : int16_t {
    kItemFlint = 6,
    kItemTools8 = 8,
    kItemShovel = 39,
    kItemAxe = 87,
    kItemSaw = 91,
    kItemHammer = 126,
    kItemRope = 141,
    kItemLantern = 159,
    kItemKit = 170,
    kItemCrowbar = 181,
    kItemCharm = 186,
    // BrokenPart uses this as the base of four consecutive part items: event types 12 to 15 map to
    // items 189 to 192, so type 14 checks and uses item 191.
    kItemYoke = 189,
};

// Skill values the steps look at.
enum : int32_t {
    kSkillFire = 1,
    kSkillWheelwright = 3,
    kSkillBlacksmith = 4,
    kSkillTracker = 5,
    kSkillScout = 6,
    kSkillHunter = 9,
};

// Condition kinds events give.
enum : int32_t {
    kBurns = 12,
    kCondition20 = 20,
    kInternalInjuries = 25,
    kLockJaw = 26,
    kRabies = 31,
};

// Scene flags of the food events (57, 58, 60), and of the weather repeats (109, 115).
constexpr int16_t kFlagNoFood = 0;
constexpr int16_t kFlagNoTag15 = 13;
constexpr int16_t kFlagNoMeat = 12;
constexpr int16_t kFlagSnowRepeat = 17;
constexpr int16_t kFlagRainRepeat = 18;
// The day's pace that costs morale when a wagon is damaged.
constexpr int16_t kSnowNoticeable = 149;
// Diary entries of a chosen step are the step's text number + 176.
constexpr int16_t kStepDiaryBase = 176;

// One resolution: the event, its step, and the morale, state and delay the step makes.
class Resolution {
public:
    // Member order matters here: trip_ is read from events before party_ and gen_ are taken from
    // it, and s_ is set before d_ reads the step's delay. The party pointer is dereferenced
    // without a check, so callers must make sure the trip has a party, as ResolveEvent does.
    Resolution(CTripEvents& events, CEventQueue& queue, CRouteEvent& event)
        : events_(events), trip_(events.GetTrip()), queue_(queue), event_(event), party_(*trip_.GetParty()),
          gen_(trip_.GetEventGen()), s_(event.GetStep()), d_(event.GetDelay(s_))
    {
    }

    void Run();

private:
    int32_t Type() const { return event_.GetType(); }
    bool Stopped() const { return trip_.GetMode() == CTrip::kStopped; }
    // True whenever the supply list holds any entry of the type; the amount is not looked at.
    bool Has(int16_t item) const { return party_.GetSupplies()->FindItem(item) != nullptr; }
    bool Skill(int32_t value) const { return party_.HasSkill(value); }
    // Run calls this first with the event's travel cap, and steps may call it again with their own
    // percent.
    void Cap(int16_t percent) { trip_.LowerDaySpeed(percent); }
    void Message(int16_t phrase)
    {
        // The result box gets no extra text, only the phrase and the name of the person the event
        // is about.
        events_.ShowResult(static_cast<int16_t>(Type()), phrase, nullptr, EventPersonName(event_, &party_));
    }
    // The step did not get the party through: the result box tells so, the event is shown
    // again without this choice, and the diary tells the result instead of the step's entry,
    // which says the step was done ("We cleared the trail.").
    void Failed(int16_t phrase)
    {
        Message(phrase);
        state_ = CRouteEvent::kShowAgain;
        event_.DisableChoice(s_);
        failedPhrase_ = phrase;
    }
    // Tells the chosen step in the diary: its entry, or the result of a failed step.
    void PostStepToDiary();
    // Queues a fresh event of the given type with zero arguments and no extra data; it is handled
    // by the queue, not by this resolution.
    void Post(int16_t type) { queue_.PostEvent(type, 0, 0, -1, 0, nullptr); }
    void Add(int16_t item, int16_t n) { party_.GetSupplies()->AddItem(item, n); }
    // Takes one package of the type when one is held.
    void TakeOne(int16_t item);
    // Whether the party holds enough food; several steps pick their morale from it.
    bool Food() const { return party_.HasEnoughFood(); }
    // The helpers of the generator answer "nothing happened"; without one nothing can.
    bool BreakdownNothing(int16_t percent) { return !gen_ || gen_->BreakdownRoll(percent); }
    // Same convention as BreakdownNothing: true means no injury came of the roll, and true when
    // there is no generator.
    bool InjuryNothing(int16_t percent) { return !gen_ || gen_->InjuryRoll(percent); }
    // Without a generator no animals are lost.
    void LoseAnimals(int16_t n, int16_t type)
    {
        if (gen_)
            gen_->LoseAnimals(n, type);
    }
    // A random travelling member gets the condition (none when nobody can).
    void RandomMemberGets(int32_t kind);
    // The event's health condition while it runs for a member of the party; null otherwise.
    CHealthCond* Condition() const
    {
        return CEventQueue::IsLiveCondition(event_.GetSecond(), &party_) ? event_.GetSecond().GetCondition()
                                                                         : nullptr;
    }
    // The member the event names while it is in the party.
    CPartyMember* Member(CPartyMember* m) const { return m && party_.IsMember(m) ? m : nullptr; }
    // Days between the date stored in the argument's value and today; for example a stored day
    // number of 100 and a current day of 107 gives 7. Without a current date it is 0.
    int32_t DaysSince(const CEventArg& arg) const
    {
        const CDate* date = trip_.GetCurDate();
        return date ? date->GetDayNumber() - static_cast<int32_t>(arg.GetValue()) : 0;
    }
    CWeather* Weather() const { return trip_.GetWeather(); }
    // The weather helpers answer 0 when the trip has no weather, so rain and temperature checks
    // then act as dry and as a zero degree day.
    int16_t PrecipSum(int16_t n) const { return Weather() ? Weather()->GetPrecipSum(n) : 0; }
    int16_t High() const { return Weather() ? Weather()->GetHigh(0) : 0; }
    int16_t Low() const { return Weather() ? Weather()->GetLow(0) : 0; }
    // Drops the given percent of the supplies and shows the given phrase; WagonFire passes 200,
    // and WagonLoss and event 69 pass the event's first value.
    void Lose(int16_t percent, int16_t phrase) { party_.GetSupplies()->LoseItems(percent, phrase, true); }

    void Generic();
    void Special();
    void Adjust();
    void WeatherRepeat();
    void ApplyDelay();

    void FoundItems();
    void Meat(bool takeAnimal);
    void Butcher() { Meat(true); }
    void ButcherOrNone();
    void ReturnedOrNotAnimals();
    void BrokenPart(int16_t part);
    void Stampede();
    void MemberDied();
    void ColdOrHeat(bool cold);
    void RocksOrTimbers();
    void WagonFire();
    void HeavyRain();
    void LeaderDied();
    void MissingLivestock();
    void MissingPerson();
    void Search(int32_t firstChance, int32_t laterChance, int16_t foundPhrase, int16_t notFoundPhrase);
    void NoFood();
    void PrairieFire();
    void Quicksand();
    void Reelection();
    void ConditionWorse();
    void WagonLoss();
    void Theft();
    void Overloaded();
    void SwitchAnimalsWhileWaiting();

    CTripEvents& events_;
    CTrip& trip_;
    CEventQueue& queue_;
    CRouteEvent& event_;
    CParty& party_;
    CEventGen* gen_;
    // The chosen step; negative when none was chosen, which Run checks before using it as a choice
    // index.
    int16_t s_;
    // Morale change collected by the steps; Run adds it to the party once, clamped to the int16
    // range.
    int32_t m_ = 0;
    // State written to the event after the steps and Adjust; it stays kFinished unless a step asks
    // for the event to be shown or resolved again.
    int32_t state_ = CRouteEvent::kFinished;
    // Delay of the step, read at construction and overwritten by WagonLoss: positive values are
    // hours lost, 0 is none, negative values stop the trip.
    int16_t d_;
    // Set in Run from whether a kItemCharm is held, and passed to every ApplyCause call.
    bool h186_ = false;
    // -1 while the step has not failed; Failed stores its phrase so PostStepToDiary writes the
    // result instead of the step's entry.
    int16_t failedPhrase_ = -1;
};

void Resolution::TakeOne(int16_t item)
{
    CSupplyList& supplies = *party_.GetSupplies();
    if (CItem* held = supplies.FindItem(item)) {
        held->RemovePackages(1);
        // Removing empty entries keeps Has from still seeing a type whose last package was taken.
        supplies.RemoveEmpty();
    }
}

void Resolution::RandomMemberGets(int32_t kind)
{
    // Nobody gets the condition when there is no generator or when it picks no member.
    if (CPartyMember* m = gen_ ? gen_->PickRandomMember() : nullptr)
        m->AddCondition(kind, 0);
}

void Resolution::Run()
{
    // Cleared on every resolution; only the third step of the stampede event sets it again.
    queue_.SetStampedeFlag(0);
    h186_ = Has(kItemCharm);
    // With no counted members the event ends at once: no morale, no delay, no diary entry.
    if (party_.CountMembers(true) == 0) {
        event_.SetState(CRouteEvent::kFinished);
        return;
    }
    // Without a chosen step the cap comes from the first choice.
    Cap(event_.GetTravelCap(s_ < 0 ? 0 : s_));
    const int32_t type = Type();
    // These types are resolved from the event's own tables of outcome kinds and morale; every
    // other type has its own code in Special.
    if (type == 2 || type == 4 || (type >= 8 && type <= 11) || (type >= 17 && type <= 21) || type == 25 ||
        type == 27 || type == 28 || (type >= 35 && type <= 38) || (type >= 40 && type <= 43) || type == 45 ||
        type == 49 || type == 50 || type == 51 || type == 54 || type == 55 || type == 59 || type == 61 ||
        type == 62 || (type >= 63 && type <= 65) || type == 68 || type == 75 || type == 77 || type == 78 ||
        type == 79 || type == 80 || type == 82 || type == 87 || type == 88 || type == 89 || type == 92 ||
        type == 93 || type == 97 || type == 98 || (type >= 108 && type <= 114))
        Generic();
    else
        Special();
    // Adjust runs after both paths and may change the state or the morale the step set.
    Adjust();
    // The state is read before it is overwritten below, so the step's diary entry is written only
    // on the event's first resolution and only when the step has a text number.
    if (s_ >= 0 && event_.GetState() == CRouteEvent::kNew && event_.GetTextNumber(s_) != 0)
        PostStepToDiary();
    event_.SetState(state_);
    // For example a collected change of -40000 is added as -32768.
    party_.AddMorale(static_cast<int16_t>(std::clamp<int32_t>(m_, -32768, 32767)));
    // Last because it may set the event's state itself, replacing the state written above.
    ApplyDelay();
}

void Resolution::PostStepToDiary()
{
    CDiary* diary = trip_.GetDiary();
    if (!diary)
        return;
    if (failedPhrase_ < 0) {
        // For example a step with text number 3 posts diary entry 179.
        diary->PostString(static_cast<int16_t>(event_.GetTextNumber(s_) + kStepDiaryBase));
        return;
    }
    // Below the event's own dated line, as the step's entry would be.
    const std::unique_ptr<CStr> result =
        CTripEvents::ResultPhrase(failedPhrase_, EventPersonName(event_, &party_));
    diary->AppendLine(result.get());
}

void Resolution::Generic()
{
    bool success = true;
    bool changesMorale = true;
    // Kinds 0 and any kind not listed count as success. Kinds 2 to 6 ask the generator, so without
    // one they succeed.
    switch (event_.GetOutcomeKind(s_)) {
    case 1: success = Food(); break;
    case 2: success = !gen_ || gen_->BreakdownChance(2); break;
    case 3: success = !gen_ || gen_->BreakdownChance(3); break;
    case 4: success = BreakdownNothing(5); break;
    case 5: success = BreakdownNothing(20); break;
    case 6: success = BreakdownNothing(34); break;
    case 7:
    case 8:
    // These kinds leave the morale at 0.
    case 9: changesMorale = false; break;
    // Succeeds while the party travels slower than the event's first value.
    case 10: success = party_.GetTravelRate() < event_.GetFirst().GetValue(); break;
    default: break;
    }
    if (changesMorale)
        m_ = success ? event_.GetSuccessMorale(s_) : event_.GetFailureMorale(s_);
    // When the event targets a health condition, the step's stage value is applied to it as long
    // as the condition is still live for a party member.
    if (event_.GetTargetKind() == CRouteEvent::kTargetCondition)
        if (CHealthCond* c = Condition())
            c->ApplyCause(event_.GetStageValue(s_), h186_);
}

void Resolution::Special()
{
    switch (Type()) {
    case 1:
        if (s_ == 1)
            FoundItems();
        break;
    case 3:
        if (s_ == 1)
            Meat(false);
        break;
    case 5: ReturnedOrNotAnimals(); break;
    case 6:
        if (s_ == 0)
            m_ = Food() ? 0 : -1;
        else if (s_ == 1) {
            Cap(33);
            // A tracker halves the chance of losing an animal, from below 30 to below 15.
            if (R(1, 100) < (Skill(kSkillTracker) ? 15 : 30))
                LoseAnimals(1, 42);
        } else if (s_ == 2) {
            trip_.BroadcastToScreens(CTripEvents::kMsgDiscard, 1);
            // The discard screen opens and the same event comes back afterwards.
            state_ = CRouteEvent::kShowAgain;
        }
        break;
    case 7:
        if (s_ == 0)
            m_ = party_.GetTravelRate() < event_.GetFirst().GetValue() ? -1 : 0;
        else if (s_ == 1 || s_ == 2) {
            // The second step always swaps one resting animal into the draught team; the first
            // does so only on the first waiting day of a stop.
            if (s_ == 2 || (Stopped() && trip_.GetWaitDays() == 0)) {
                Add(CParty::kDraughtAnimals, 1);
                TakeOne(CParty::kRestingAnimals);
            }
            if (s_ == 2)
                Cap(50);
            m_ = -1;
        } else if (s_ == 3) {
            Cap(100);
            // Faster than the first value costs -3 and slower costs -4.
            m_ = party_.GetTravelRate() < event_.GetFirst().GetValue() ? -4 : -3;
        } else if (s_ == 4) {
            Meat(false);
        }
        break;
    case 12:
    case 13:
    case 14:
    case 15: BrokenPart(static_cast<int16_t>(kItemYoke + Type() - 12)); break;
    case 16: Stampede(); break;
    case 22: MemberDied(); break;
    case 26:
        if (s_ == 0) {
            trip_.SetPost(0);
            m_ = 3;
        }
        break;
    case 29: ColdOrHeat(true); break;
    case 30: ColdOrHeat(false); break;
    case 31:
    case 32: RocksOrTimbers(); break;
    case 33: WagonFire(); break;
    case 34: HeavyRain(); break;
    case 39:
        // A resting animal is taken while any are counted in GetItem182Total, otherwise a draught
        // animal.
        TakeOne(party_.GetItem182Total() > 0 ? CParty::kRestingAnimals : CParty::kDraughtAnimals);
        m_ = -1;
        break;
    case 48:
    case 99: LeaderDied(); break;
    case 52: MissingLivestock(); break;
    case 53: MissingPerson(); break;
    case 57:
    case 58:
    case 60: NoFood(); break;
    case 66: PrairieFire(); break;
    case 67: Quicksand(); break;
    case 69: Lose(static_cast<int16_t>(event_.GetFirst().GetValue()), 35); break;
    case 72: Reelection(); break;
    case 73:
    case 74:
        // Event 73 gives internal injuries when the roll is below 6, and event 74 when it is below
        // 11.
        if (R(1, 100) < (Type() == 73 ? 6 : 11))
            RandomMemberGets(kInternalInjuries);
        break;
    case 76:
    case 83: ConditionWorse(); break;
    case 85:
    case 90:
    case 96: WagonLoss(); break;
    case 86: Theft(); break;
    case 94:
    case 95: Overloaded(); break;
    default: break;
    }
}

void Resolution::FoundItems()
{
    // The roll picks what is found; an empty find tells the player that nothing turned up and
    // costs one morale.
    std::unique_ptr<CSupplyList> found = CSupplyList::MakeFind(R(1, 100));
    if (!found || found->IsEmpty()) {
        Message(1);
        m_ = -1;
        return;
    }
    // The result text is entry 0 of the phrase list, a newline, then the names of the found items;
    // the items go into the party before the box is shown.
    const std::unique_ptr<CTplRec> phrases = CreateTplRec(CTripEvents::kPhraseList, 0xFFFFFFFFu, false);
    CStr text;
    if (const CStr* phrase = phrases ? phrases->GetEntry(0) : nullptr)
        text.Append(*phrase);
    text.Append(CStr("\n"));
    CSupplyList::AppendItemNames(text, *found);
    party_.TakeItems(*found);
    events_.ShowResult(static_cast<int16_t>(Type()), 0, &text);
}

void Resolution::Meat(bool takeAnimal)
{
    // Butchering takes an animal first and leaves the morale alone; hunting does not take one but
    // sets the morale.
    if (takeAnimal)
        TakeOne(party_.GetItem182Total() > 0 ? CParty::kRestingAnimals : CParty::kDraughtAnimals);
    // A hunter brings 200 to 300, anyone else 100 to 250.
    const int32_t amount = Skill(kSkillHunter) ? R(200, 300) : R(100, 250);
    party_.GetSupplies()->AddMeat(amount);
    if (!takeAnimal)
        m_ = Food() ? -3 : 0;
    const std::unique_ptr<CTplRec> phrases = CreateTplRec(CTripEvents::kPhraseList, 0xFFFFFFFFu, false);
    // The text is a newline, the amount and entry 2 of the phrase list; for example 240 is shown
    // as the number followed by that phrase.
    CStr text("\n");
    text.Append(CStr(amount, false));
    if (const CStr* phrase = phrases ? phrases->GetEntry(2) : nullptr)
        text.Append(*phrase);
    events_.ShowResult(static_cast<int16_t>(Type()), 2, &text);
}

void Resolution::ButcherOrNone()
{
    // When neither total holds anything there is nothing to butcher, and only phrase 37 is shown.
    if (party_.GetItem132Total() + party_.GetItem182Total() == 0)
        Message(37);
    else
        Butcher();
}

void Resolution::ReturnedOrNotAnimals()
{
    if (s_ == 0) {
        m_ = -1;
        return;
    }
    if (s_ != 1)
        return;
    // A lantern raises the chance from 25 to 75 and a tracker adds 25, so both together make 100.
    int32_t chance = (Has(kItemLantern) ? 75 : 25) + (Skill(kSkillTracker) ? 25 : 0);
    if (R(1, 100) > chance) {
        Message(4);
        m_ = -1;
    } else {
        queue_.ReturnAnimals(event_);
        Message(3);
    }
    if (InjuryNothing(5))
        m_ -= 2;
}

void Resolution::BrokenPart(int16_t part)
{
    if (s_ == 0) {
        // For example a wheelwright and one of the four tools give 10 + 40 + 5 = 55; both skills
        // and all four tools give 110.
        int32_t chance = 10 + (Skill(kSkillWheelwright) ? 40 : 0) + (Skill(kSkillBlacksmith) ? 40 : 0);
        for (int16_t tool : {kItemFlint, kItemAxe, kItemHammer, kItemKit})
            chance += Has(tool) ? 5 : 0;
        if (R(1, 100) > chance) {
            Message(11);
            // A held spare replaces the broken part; without one the event is shown again without
            // this choice.
            if (Has(part)) {
                Message(12);
                TakeOne(part);
            } else {
                state_ = CRouteEvent::kShowAgain;
                event_.DisableChoice(s_);
            }
        } else {
            m_ = 1;
        }
    } else if (s_ == 1) {
        // The second step uses a spare directly, with no roll.
        TakeOne(part);
    } else if (s_ == 2) {
        // The third step opens the trading screen for the party's stock.
        trip_.SendToApplication(CTripEvents::kCmdTrade, CTripEvents::kTradeStock, 0);
    }
}

void Resolution::Stampede()
{
    if (s_ == 0) {
        if (R(1, 100) < 6) {
            LoseAnimals(1, 42);
            m_ = -1;
        }
        // Starting from -5, a no-injury answer adds 3 and a no-breakdown answer adds 2; so both
        // give 0, or -1 when the animal was lost.
        m_ += (InjuryNothing(5) ? 3 : 0) + (BreakdownNothing(5) ? 2 : 0) - 5;
    } else if (s_ == 1) {
        Cap(event_.GetTravelCap(s_));
        if (Stopped())
            m_ = Food() ? 1 : -1;
    } else if (s_ == 2) {
        queue_.SetStampedeFlag(1);
        m_ = 2;
        trip_.SendToTravelFrame(CTripEvents::kMsgHunt);
    }
}

void Resolution::MemberDied()
{
    CPartyMember* person = Member(event_.GetPerson());
    if (!person)
        return;
    person->SetStatus(0);
    // Damage of one more than the member's health takes the health below zero.
    person->Damage(person->GetHealth() + 1);
    // The second step costs a third of the current morale, for example -20 at a morale of 60;
    // steps after the third count as -10.
    m_ = s_ == 0 ? -7 : s_ == 1 ? -(party_.GetMorale() / 3) : -10;
}

void Resolution::ColdOrHeat(bool cold)
{
    if (s_ == 0) {
        party_.AddDayStrain(35);
    } else if (s_ == 1) {
        Cap(50);
        party_.AddDayStrain(20);
    } else if (s_ == 2 && Stopped()) {
        // Waiting ends on cold days only when the wait count is -1 and the low is below 11, and on
        // hot days when the high is above 94.
        if (cold ? trip_.GetWaitDays() == -1 && Low() < 11 : High() > 94)
            trip_.SetWaitDays(0);
    }
}

void Resolution::RocksOrTimbers()
{
    const bool timbers = Type() == 32;
    // Timbers accept any of four tools, rocks only rope or a crowbar.
    const bool tools = timbers ? Has(kItemTools8) || Has(kItemSaw) || Has(kItemRope) || Has(kItemKit)
                               : Has(kItemRope) || Has(kItemCrowbar);
    const bool risky = trip_.GetTripRisk() > 50;
    if (s_ == 0) {
        if (R(1, 100) < 51) {
            Cap(25);
            m_ = BreakdownNothing(20) ? 2 : -2;
        } else {
            Failed(6);
            m_ = BreakdownNothing(30) ? -1 : -3;
        }
    } else if (s_ == 1) {
        // Tools and a trip risk over 50 each add 40, so the chance is 0, 40 or 80.
        const int32_t chance = (tools ? 40 : 0) + (risky ? 40 : 0);
        if (R(1, 100) > chance) {
            Failed(7);
        } else {
            m_ = 2;
            Cap(25);
        }
        // The injury chance is 5 when risky, otherwise 10 with tools, otherwise 0.
        const int16_t q = risky ? 5 : tools ? 10 : 0;
        m_ += InjuryNothing(q) ? 0 : -1;
    } else if (s_ == 2) {
        if (R(1, 100) > (Skill(kSkillScout) ? 50 : 25)) {
            Failed(8);
            m_ = BreakdownNothing(5) ? -1 : -3;
        } else {
            Cap(25);
            m_ = BreakdownNothing(5) ? 2 : 0;
        }
    } else if (s_ == 3) {
        m_ = -3;
        // Waiting ends early only while stopped and on a roll below 16.
        if (Stopped() && R(1, 100) < 16) {
            trip_.SetWaitDays(0);
            Message(9);
        }
    }
}

void Resolution::WagonFire()
{
    int32_t injury = 0;
    if (s_ == 0) {
        // Almost every roll loses 25 to 75 percent; the rest lose 200 percent under phrase 29.
        if (R(1, 100) < 99) {
            Lose(static_cast<int16_t>(R(25, 75)), 27);
            m_ = -1;
        } else {
            Lose(200, 29);
            m_ = -2;
        }
        injury = 20;
    } else if (s_ == 1) {
        if (R(1, 100) < 3) {
            m_ = -3;
        } else {
            const int16_t held = party_.GetItem132Total();
            Lose(200, 32);
            const int16_t left = party_.GetItem132Total();
            // The count of item 132 lost in the fire comes back as draught animals, for example 4
            // held and 1 left adds 3.
            if (held > left)
                Add(CParty::kDraughtAnimals, static_cast<int16_t>(held - left));
            m_ = -4;
        }
    }
    // Burns are rolled only for the first step, since injury stays 0 otherwise.
    if (R(1, 100) <= injury)
        RandomMemberGets(kBurns);
}

void Resolution::HeavyRain()
{
    if (s_ == 0) {
        // The fire skill halves the chance from 10 to 5.
        const int32_t chance = Skill(kSkillFire) ? 5 : 10;
        m_ = 1;
        Cap(25);
        if (R(1, 100) > chance) {
            // After a good roll, a second roll against the same chance can still queue event 94.
            if (R(1, 100) <= chance)
                Post(94);
        } else {
            if (gen_)
                gen_->RunWagonMishap(90, 10, true, false);
            m_ = -1;
        }
    } else if (s_ == 1) {
        if (R(1, 100) > (Skill(kSkillScout) ? 50 : 25)) {
            Failed(10);
            m_ = BreakdownNothing(5) ? -1 : -3;
        } else {
            Cap(25);
            m_ = BreakdownNothing(5) ? 2 : 0;
        }
    } else if (s_ == 2 && Stopped()) {
        // While stopped, three dry days decide the morale; any rain in that sum ends the waiting
        // instead.
        if (PrecipSum(3) == 0)
            m_ = Food() ? 1 : -1;
        else
            trip_.SetWaitDays(0);
    }
}

void Resolution::LeaderDied()
{
    if (CPartyMember* leader = party_.GetMember(0)) {
        leader->SetStatus(0);
        leader->Damage(leader->GetHealth() + 1);
    }
    // Both end the trip from inside the day's run of the queue: the queue stops walking once
    // the leader is gone, and the quit and the reset happen after the run has unwound.
    if (s_ == 0) {
        trip_.SendToApplication(CTripEvents::kCmdQuit, 0, 0);
    } else if (s_ == 1) {
        trip_.SetMode(CTrip::kNotOnRoute);
        trip_.PostToTravelFrame(CTripEvents::kMsgResetTrip);
    }
}

void Resolution::MissingLivestock()
{
    if (s_ == 0) {
        // Morale falls by 1 when the party travels at least as fast as the first value and by 2
        // otherwise.
        m_ = party_.GetTravelRate() >= event_.GetFirst().GetValue() ? -1 : -2;
    } else if (s_ == 1) {
        // A scout gives 80, a tracker 65, anyone else 50; a scout is checked first.
        const int32_t chance = Skill(kSkillScout) ? 80 : Skill(kSkillTracker) ? 65 : 50;
        if (R(1, 100) > chance) {
            Message(16);
            m_ = InjuryNothing(5) ? -1 : -2;
        } else {
            m_ = InjuryNothing(5) ? 0 : -1;
            queue_.ReturnAnimals(event_);
            Message(14);
        }
        // Whatever the search gave, a roll below 2 loses a member and costs 2 more morale.
        if (R(1, 100) < 2) {
            if (gen_)
                gen_->LoseMember();
            m_ -= 2;
        }
    } else if (s_ == 2 && Stopped()) {
        // Chances here are out of 10000: 500 on the first waiting day and 1 on later days.
        Search(500, 1, 18, 20);
    }
}

void Resolution::Search(int32_t firstChance, int32_t laterChance, int16_t foundPhrase, int16_t notFoundPhrase)
{
    // The recovery flag, once drawn set, stays set until the event ends.
    const auto draw = [this](int32_t chance) {
        if (queue_.GetRecoveryFlag() == 0 && R(1, 10000) <= chance)
            queue_.SetRecoveryFlag(1);
    };
    // On later waiting days only the flag is drawn and the morale falls; no message is shown.
    if (trip_.GetWaitDays() != 0) {
        m_ = -2;
        draw(laterChance);
        return;
    }
    draw(firstChance);
    if (queue_.GetRecoveryFlag() != 0) {
        // For a missing person the named member travels again; for other events the animals come
        // back.
        if (Type() == 53) {
            if (CPartyMember* person = Member(event_.GetFirst().GetMember()))
                person->SetStatus(CPartyMember::kStatusTravelling);
        } else {
            queue_.ReturnAnimals(event_);
        }
        Message(foundPhrase);
    } else {
        Message(notFoundPhrase);
        m_ = trip_.GetWaitDays() < 3 ? -1 : -2;
    }
}

void Resolution::MissingPerson()
{
    CPartyMember* person = Member(event_.GetFirst().GetMember());
    if (s_ == 0) {
        m_ = -20;
    } else if (s_ == 1) {
        if (!person)
            return;
        // With a scout the search always succeeds; without one a roll above 95 fails.
        if (R(1, 100) > (Skill(kSkillScout) ? 100 : 95)) {
            m_ = -8;
            Message(22);
        } else {
            m_ = 3;
            person->SetStatus(CPartyMember::kStatusTravelling);
            Message(21);
        }
        if (!InjuryNothing(5))
            m_ += 1;
    } else if (s_ == 2) {
        // Moving on instead of waiting clears the recovery flag that Search draws.
        if (!Stopped())
            queue_.SetRecoveryFlag(0);
        else if (person)
            Search(5000, 500, 23, 24);
    }
}

void Resolution::NoFood()
{
    const int32_t type = Type();
    // Each of the three events checks its own scene flag to see whether the shortage still holds.
    const int16_t flag = type == 57 ? kFlagNoFood : type == 58 ? kFlagNoTag15 : kFlagNoMeat;
    if (type != 58)
        m_ = event_.GetSuccessMorale(s_);
    if (s_ == 0) {
        if (type == 58)
            m_ = -2;
        if (!trip_.GetSceneFlag(flag))
            state_ = CRouteEvent::kFinished;
        else
            state_ = DaysSince(event_.GetFirst()) % 5 == 4 ? CRouteEvent::kNew : CRouteEvent::kResolveAgain;
        return;
    }
    if (type == 58) {
        if (s_ == 1)
            m_ = -2;
        else if (s_ == 2) {
            m_ = -1;
            trip_.SendToTravelFrame(CTripEvents::kMsgGather);
        }
        return;
    }
    if (s_ == 2)
        trip_.SendToTravelFrame(CTripEvents::kMsgHunt);
    else if (s_ == 3)
        ButcherOrNone();
    else if (s_ == 4 && type == 57)
        trip_.SendToTravelFrame(CTripEvents::kMsgGather);
}

void Resolution::PrairieFire()
{
    int32_t injury = 0;
    if (s_ == 0) {
        // A roll below 11 queues event 33 and costs 3 morale.
        if (R(1, 100) < 11) {
            Post(33);
            m_ = -3;
        } else {
            m_ = 1;
        }
        injury = 20;
    } else if (s_ == 1) {
        Cap(50);
        if (R(1, 100) < 6) {
            Post(33);
            m_ = -3;
        } else {
            m_ = 1;
        }
        injury = 10;
    } else if (s_ == 2 && Stopped()) {
        m_ = Food() ? 0 : -1;
        // While waiting, event 33 is queued only on a roll below 6 out of 1000.
        if (R(1, 1000) < 6)
            Post(33);
    }
    if (R(1, 100) <= injury)
        RandomMemberGets(kBurns);
}

void Resolution::Quicksand()
{
    const bool tracker = Skill(kSkillTracker);
    int32_t chance = 0;
    if (s_ == 0) {
        chance = tracker ? 5 : 10;
    } else if (s_ == 1 || s_ == 2) {
        Cap(s_ == 1 ? 50 : 75);
        chance = tracker ? 2 : 3;
    } else {
        return;
    }
    if (R(1, 100) <= chance)
        LoseAnimals(1, 5);
}

void Resolution::Reelection()
{
    if (s_ == 0) {
        trip_.SetPost(1);
        // These add to the party at once, outside m_.
        party_.AddMorale(40);
    } else if (s_ == 1) {
        trip_.SetPost(0);
        party_.AddMorale(20);
    }
}

void Resolution::ConditionWorse()
{
    CHealthCond* condition = Condition();
    if (!condition)
        return;
    if (Type() == 83) {
        // Event 83 applies cause 1 whatever the step, then sets the morale from the step.
        condition->ApplyCause(1, h186_);
        switch (s_) {
        case 0: m_ = -5; break;
        case 1: m_ = trip_.IsFresh() ? -5 : 0; break;
        case 2:
            trip_.SendToTravelFrame(CTripEvents::kMsgHunt);
            m_ = -3;
            break;
        case 3:
            m_ = -2;
            ButcherOrNone();
            break;
        case 4: trip_.SendToTravelFrame(CTripEvents::kMsgGather); break;
        default: break;
        }
        return;
    }
    switch (s_) {
    case 0:
        condition->ApplyCause(1, h186_);
        m_ = -4;
        break;
    case 1:
        condition->ApplyCause(2, h186_);
        m_ = trip_.IsFresh() ? -4 : 0;
        break;
    case 2:
        condition->ApplyCause(11, h186_);
        Cap(50);
        m_ = -4;
        break;
    case 3:
        condition->ApplyCause(3, h186_);
        m_ = -3;
        break;
    // The fifth step only sends the party to gather and applies no cause.
    case 4: trip_.SendToTravelFrame(CTripEvents::kMsgGather); break;
    case 5:
        condition->ApplyCause(24, h186_);
        m_ = -1;
        break;
    case 6:
        condition->ApplyCause(17, h186_);
        m_ = -4;
        break;
    default: break;
    }
}

void Resolution::WagonLoss()
{
    // Every step loses the event's first value in percent of the supplies before its own effects.
    Lose(static_cast<int16_t>(event_.GetFirst().GetValue()), 35);
    if (s_ == 0) {
        m_ = -1;
        if (!Has(kItemLantern) && !Has(kItemShovel)) {
            // Without a lantern and a shovel the delay is 24 hours and morale -2; with either one,
            // 12 hours.
            d_ = 24;
            m_ = -2;
        } else {
            d_ = 12;
        }
        // Pace 1 costs 1 more and pace 2 costs 2; for example no lantern or shovel at pace 2 makes
        // -4 so far.
        m_ -= trip_.GetPace() == 1 ? 1 : trip_.GetPace() == 2 ? 2 : 0;
        if (InjuryNothing(5))
            m_ -= 1;
    }
    if (R(1, 100) < 6)
        RandomMemberGets(kInternalInjuries);
}

void Resolution::Theft()
{
    if (s_ == 0) {
        m_ = -1;
    } else if (s_ == 1) {
        if (R(1, 100) < 11) {
            Message(33);
            m_ = 3;
        } else {
            Message(34);
            m_ = -2;
        }
    }
}

void Resolution::Overloaded()
{
    if (s_ == 0 && party_.GetLoadState() != CParty::kLoadWithinLimit) {
        Failed(36);
    } else if (s_ == 1) {
        trip_.BroadcastToScreens(CTripEvents::kMsgDiscard, 1);
        // Choice 0 may have been disabled by an earlier failure; after discarding it can be tried
        // again.
        event_.EnableChoice(0);
        state_ = CRouteEvent::kShowAgain;
    }
}

void Resolution::SwitchAnimalsWhileWaiting()
{
    // Only on the first waiting day of a stop.
    if (!Stopped() || trip_.GetWaitDays() != 0)
        return;
    // Half the time a resting animal joins the team; otherwise one more resting animal is counted
    // and morale falls by 2.
    if (R(1, 100) < 51) {
        Add(CParty::kDraughtAnimals, 1);
        TakeOne(CParty::kRestingAnimals);
    } else {
        Add(CParty::kRestingAnimals, 1);
        m_ = -2;
    }
}

void Resolution::Adjust()
{
    const int32_t type = Type();
    const CHealthCond* condition = Condition();
    if (type == 9 && s_ == 6)
        trip_.SendToTravelFrame(CTripEvents::kMsgHunt);
    if (type == 4 && R(1, 100) < 16)
        Post(39);
    if (type == 59 && DaysSince(event_.GetFirst()) > 7)
        state_ = CRouteEvent::kFinished;
    // Rabies and lockjaw need a live condition, whose person receives them.
    if ((type == 10 || type == 50) && R(1, 1000) < 6 && condition)
        condition->GetPerson()->AddCondition(kRabies, 0);
    // Lockjaw is never given for stage values 4 and 5.
    if ((type == 21 || type == 50) && event_.GetStageValue(s_) != 4 && event_.GetStageValue(s_) != 5 &&
        R(1, 100) < 6 && condition)
        condition->GetPerson()->AddCondition(kLockJaw, 0);
    if (type == 81 && Weather()) {
        const int16_t snow = Weather()->GetSnowDepth();
        // For example a first value of 200 gives 100, so a depth of 160 resolves the event again,
        // while a depth of 120 does not, being not above 149.
        if (snow > event_.GetFirst().GetValue() / 2 && snow > kSnowNoticeable)
            state_ = CRouteEvent::kResolveAgain;
    }
    if (type == 114 && R(1, 10000) < 21 && gen_)
        gen_->ButcherAnimal();
    if (type == 111 && R(1, 10000) < 11 && gen_)
        gen_->ButcherAnimal();
    if (type == 42 && s_ == 1)
        SwitchAnimalsWhileWaiting();
    if (type == 42 && s_ == 2) {
        Add(CParty::kDraughtAnimals, 1);
        TakeOne(CParty::kRestingAnimals);
    }
    if (type == 63) {
        if (s_ == 1) {
            SwitchAnimalsWhileWaiting();
        } else if (Stopped()) {
            if (R(1, 100) < 16)
                Post(39);
        } else {
            Add(CParty::kRestingAnimals, 1);
            TakeOne(CParty::kDraughtAnimals);
        }
    }
    if (type == 110 && s_ == 1)
        party_.AddDayStrain(25);
    if (type == 88 && s_ == 2) {
        if (PrecipSum(0) == 0) {
            party_.AddDayStrain(25);
            m_ = -1;
        } else {
            trip_.SetWaitDays(0);
        }
    }
    if (type == 113 && s_ == 2 && R(1, 100) < 51)
        state_ = CRouteEvent::kResolveAgain;
    // The next resolution of event 54 starts again from step 0.
    if (type == 54 && s_ == 1)
        event_.SetStep(0);
    if (type == 64)
        RandomMemberGets(kCondition20);
    // Last, so a weather repeat overrides any state set above.
    WeatherRepeat();
}

void Resolution::WeatherRepeat()
{
    const int32_t type = Type();
    bool again = false;
    switch (type) {
    case 109: again = trip_.GetSceneFlag(kFlagSnowRepeat); break;
    case 110: again = trip_.IsEventPossible(static_cast<int32_t>(101)); break;
    case 111:
    case 113:
    case 114: again = R(1, 100) < 51; break;
    case 112: again = PrecipSum(2) == 0 && Low() >= 25 && Low() <= 50 && R(1, 100) <= 15; break;
    case 115: again = trip_.GetSceneFlag(kFlagRainRepeat); break;
    default: return;
    }
    // A positive count forces a repeat, for example a count of 2 repeats twice before only the
    // roll decides; other types return before the count is touched.
    if (again || event_.GetCount() > 0)
        state_ = CRouteEvent::kResolveAgain;
    event_.SetCount(static_cast<int16_t>(event_.GetCount() - 1));
}

void Resolution::ApplyDelay()
{
    if (d_ > 0) {
        trip_.LoseHours(d_);
        return;
    }
    if (d_ == 0)
        return;
    // While stopped, a negative delay counts down the waiting days: 3 becomes 2 and resolves
    // again, 1 becomes 0 and finishes the event.
    if (Stopped()) {
        const auto days = static_cast<int16_t>(trip_.GetWaitDays() - 1);
        if (days <= 0) {
            event_.SetState(CRouteEvent::kFinished);
            trip_.SetWaitDays(0);
        } else {
            trip_.SetWaitDays(days);
            event_.SetState(CRouteEvent::kResolveAgain);
        }
    } else if (d_ == -2) {
        event_.SetState(CRouteEvent::kResolveAgain);
        trip_.StopForEvent(false);
    } else {
        trip_.StopForEvent(true);
    }
}

} // namespace

void SetEventLog(std::ostream* out) { g_eventLog = out; }

void WriteEventLogLine(const char* word, const CDate* date, std::initializer_list<int32_t> values)
{
    // Nothing is written until SetEventLog gives a stream.
    if (!g_eventLog)
        return;
    char day[32];
    // A missing date is written as zeros; the date is year, month and day, zero-padded.
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", date ? date->GetYear() : 0, date ? date->GetMonth() : 0,
                  date ? date->GetDay() : 0);
    *g_eventLog << word << ' ' << day;
    for (const int32_t value : values)
        *g_eventLog << ' ' << value;
    *g_eventLog << '\n' << std::flush;
}

CTripEvents::CTripEvents(CTrip& trip) : trip_(trip) {}

void CTripEvents::ResolveEvent(CEventQueue& queue, CRouteEvent& event)
{
    // Without a party the event only ends; it is logged either way.
    if (trip_.GetParty())
        Resolution(*this, queue, event).Run();
    else
        event.SetState(CRouteEvent::kFinished);
    // The logged state is the event's state after resolution, including any change made by
    // ApplyDelay.
    WriteEventLogLine("resolve", trip_.GetCurDate(), {event.GetType(), event.GetStep(), event.GetState()});
}
