/*
 * Builds, queries and stores route events. A new event reads its "EVT" record, enables all nine
 * choice flags and draws its count. Its arguments and person are held through watched pointers, so
 * a deleted member or an ended condition reads as null or 0. Save writes the 40-byte form field by
 * field, and Load reads it back in the same order, finding the person again by id in the party.
 */
#include "game/travel/RouteEvent.h"

#include <array>
#include <utility>

#include "engine/framework/Doc.h"
#include "engine/framework/Util.h"
#include "game/travel/GameRecord.h"
#include "game/travel/HealthCond.h"
#include "game/travel/Party.h"
#include "game/travel/PartyMember.h"

// The address is kept as the number, but GetValue answers it only while the watched member lives.
CEventArg::CEventArg(CPartyMember* member) : value_(reinterpret_cast<MsgWord>(member)), member_(member) {}

CEventArg::CEventArg(CHealthCond* condition)
    : value_(reinterpret_cast<MsgWord>(condition)), condition_(condition)
{
}

// A supply list is not watched, only marked as a reference. GetValue answers its stored address,
// and a saved event writes 0 for it.
CEventArg::CEventArg(CSupplyList* supplies) : value_(reinterpret_cast<MsgWord>(supplies)), object_(true) {}

MsgWord CEventArg::GetValue() const
{
    // A member or condition answers through its watched pointer. Once the object is gone, or the
    // condition has ended, the null pointer is cast to 0 rather than the stale address.
    if (member_.WasSet())
        return reinterpret_cast<MsgWord>(GetMember());
    if (condition_.WasSet())
        return reinterpret_cast<MsgWord>(GetCondition());
    return value_;
}

CHealthCond* CEventArg::GetCondition() const
{
    CHealthCond* condition = condition_.Get();
    // A condition that still exists but is in its ended state reads as gone too.
    return condition && condition->GetState() != CHealthCond::kEnded ? condition : nullptr;
}

CRouteEvent::CRouteEvent(int16_t type, CEventArg first, CEventArg second, CPartyMember* person)
    : CRouteEvent(type)
{
    // All nine flags start enabled here. The type-only constructor leaves them all 0 for Load to
    // fill in.
    choiceFlags_.fill(1);
    count_ = static_cast<int16_t>(CUtil::Random(1, 100, 1));
    first_ = std::move(first);
    second_ = std::move(second);
    SetPerson(person);
    // An event the data does not describe has nothing to show: it ends at once.
    if (!hasRecord_)
        state_ = kFinished;
}

// Only the record is read; the other fields keep their defaults (step 0, state kNew) until a
// caller or Load sets them.
CRouteEvent::CRouteEvent(int16_t type) : type_(type) { ReadRecord(); }

void CRouteEvent::ReadRecord()
{
    const CGameRecord record("EVT", type_);
    hasRecord_ = record.Exists();
    // The 288 record bytes are read as 144 words at even byte offsets; Word later halves a byte
    // offset to index them.
    for (size_t i = 0; i < record_.size(); ++i)
        record_[i] = record.Short(static_cast<int32_t>(2 * i));
}

void CRouteEvent::SetPerson(CPartyMember* person) { person_ = CWatchedPtr<CPartyMember>(person); }

bool CRouteEvent::IsChoiceEnabled(int i) const
{
    return i >= 0 && i < kChoiceFlagCount && choiceFlags_[static_cast<size_t>(i)] != 0;
}

void CRouteEvent::SetChoiceFlag(int i, bool enabled)
{
    if (i >= 0 && i < kChoiceFlagCount)
        choiceFlags_[static_cast<size_t>(i)] = enabled ? 1 : 0;
}

int16_t CRouteEvent::ChoiceWord(int i, int32_t offset) const
{
    // Choice -1 lands 24 bytes before the first choice, at byte 6 plus the offset. Choice 2's text
    // number sits at byte 30 + 48 + 2 = 80, which is word 40.
    if (i < -1 || i >= kChoiceCount)
        return 0;
    return Word(kFirstChoice + kChoiceSize * i + offset);
}

namespace {

// A saved argument keeps only a number: an object it stood for is written as 0.
int32_t SavedNumber(const CEventArg& arg)
{
    return arg.IsReference() ? 0 : static_cast<int32_t>(arg.GetValue());
}

} // namespace

void CRouteEvent::Save(CDoc& doc) const
{
    const auto type = static_cast<int16_t>(type_);
    // The type is written twice, then the rest follows. Three shorts, two longs, step, count, nine
    // flags, spare and person id come to 40 bytes, which is kSavedSize. Load must read them in
    // this exact order.
    doc.WriteShort(type).WriteShort(type).WriteShort(static_cast<int16_t>(state_));
    doc.WriteLong(SavedNumber(first_)).WriteLong(SavedNumber(second_));
    doc.WriteShort(step_).WriteShort(count_);
    for (uint8_t flag : choiceFlags_)
        doc.WriteShort(flag);
    doc.WriteShort(spare_);
    const CPartyMember* person = person_.Get();
    // A person who is gone, or no person at all, is saved as id 0, which Load treats as no person.
    doc.WriteShort(person ? person->GetId() : 0);
}

std::unique_ptr<CRouteEvent> CRouteEvent::Load(CDoc& doc, const CParty* party)
{
    int16_t type = 0, typeAgain = 0, state = 0, step = 0, count = 0, spare = 0, personId = 0;
    int32_t first = 0, second = 0;
    std::array<int16_t, kChoiceFlagCount> flags = {};
    doc.ReadShort(type).ReadShort(typeAgain).ReadShort(state).ReadLong(first).ReadLong(second);
    doc.ReadShort(step).ReadShort(count);
    for (int16_t& flag : flags)
        doc.ReadShort(flag);
    doc.ReadShort(spare).ReadShort(personId);
    // Any read failure returns null before an event is made, so a partly read record never becomes
    // an event.
    if (doc.GetError() != CDoc::kOk)
        return nullptr;
    // The type-only constructor reads the record, so hasRecord_ is known for the state check
    // below. The count comes from the save, not from a new draw.
    auto event = std::make_unique<CRouteEvent>(type);
    // A state the queue does not know, or a type the data does not describe, ends the event.
    event->state_ = state >= kNew && state <= kFinished && event->hasRecord_ ? state : int32_t{kFinished};
    // The saved numbers come back as plain numbers, never as references.
    event->first_ = first;
    event->second_ = second;
    event->step_ = step;
    event->count_ = count;
    for (size_t i = 0; i < flags.size(); ++i)
        event->choiceFlags_[i] = flags[i] != 0 ? 1 : 0;
    event->spare_ = spare;
    // The loop searches the slots for the first member with the saved id. An id of 0 or a null
    // party leaves the event without a person.
    for (int16_t slot = 0; party && personId != 0 && slot < CParty::kMaxMembers; ++slot) {
        CPartyMember* member = party->GetMember(slot);
        if (member && member->GetId() == personId) {
            event->SetPerson(member);
            break;
        }
    }
    return event;
}
