// The landmark's set-up popups: the companion choice (426) with its check-list rule (431), the
// random companions with a ready-made outfit (427), the departure month, name and start choice
// they share (RunSetupPopup), and the supplies and stock lists (288, 442).
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

#include "engine/controls/ImageFrame.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/Wind.h"
#include "engine/controls/input/RangeFrame.h"
#include "engine/controls/native/Control.h"
#include "engine/controls/native/EditField.h"
#include "engine/controls/native/StrListBox.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/framework/Util.h"
#include "engine/resources/TplRecLoader.h"
#include "game/base/CheckListCtl.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModalList.h"
#include "game/base/ModuleMgr.h"
#include "game/landmarks/Landmark.h"
#include "game/landmarks/ReadyOutfit.h"
#include "game/travel/Market.h"
#include "game/travel/Party.h"
#include "game/travel/PartyMember.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"

namespace {

// The popups and their elements.
constexpr int32_t kChoicePopup = 4030;
constexpr int32_t kRandomPopup = 4031;
constexpr int32_t kNoOxenPopup = 4033;
constexpr int32_t kOk = 2322;
constexpr int32_t kCancel = 2328;
constexpr int32_t kMonthControl = 2323;
constexpr int32_t kStartControl = 2324;
constexpr int32_t kCheckList = 2325;
constexpr int32_t kNameField = 2329;
// The random popup's name texts are 4340, 4341 and so on, one per drawn companion in draw order.
constexpr int32_t kFirstRandomName = 4340;
// The screen shown when the party has no oxen to go on with.
constexpr int32_t kNoOxenScreen = 10105;
// The full-screen message shown while the game sets out.
constexpr int32_t kSettingOutMessage = 9;
// Person names (entry = person id).
constexpr int32_t kPersonNames = 4033;
constexpr uint32_t kAllLibraries = 0xFFFFFFFFu;

// Four companions at most, so a party holds up to five people together with the leader in slot 0.
constexpr int16_t kMostCompanions = 4;
// The month control's value v means month v + 2.
constexpr int16_t kMonthOffset = 2;
// The start codes the start control's values 1..10 choose.
constexpr std::array<int32_t, 10> kStartCodes = {1, 15, 30, 22, 3, 26, 2, 6, 25, 21};

// The supplies popup: its title, its two-column list; the title lists.
constexpr int32_t kSuppliesPopup = 941;
constexpr int32_t kSuppliesTitle = 10020;
constexpr int32_t kSuppliesList = 12040;
constexpr int32_t kSingularNames = 600101;
constexpr int32_t kPluralNames = 600102;
constexpr int32_t kSuppliesTitles = 902005;

// The value of a value control (a native control or a range control); 0 for any other.
int32_t ValueOf(const CFrame* element)
{
    // A native control is checked before a range control.
    if (const auto* control = dynamic_cast<const CControl*>(element))
        return control->GetValue();
    if (const auto* range = dynamic_cast<const CRangeFrame*>(element))
        return range->GetValue();
    return 0;
}

void SetValueOf(CFrame* element, int32_t value)
{
    // A native control takes only 16 bits, so the value is cut to int16_t.
    if (auto* control = dynamic_cast<CControl*>(element))
        control->SetValue(static_cast<int16_t>(value));
    else if (auto* range = dynamic_cast<CRangeFrame*>(element))
        range->SetValue(value);
}

std::unique_ptr<CStr> PersonName(const CTplRec* names, int16_t personId)
{
    std::unique_ptr<CStr> name = names ? names->GetEntryString(personId) : nullptr;
    // A missing name record or entry gives an empty name rather than null.
    return name ? std::move(name) : std::make_unique<CStr>("");
}

// The item name, singular below 2.
std::unique_ptr<CStr> ItemName(const CTplRec* singular, const CTplRec* plural, int16_t type, int32_t count)
{
    // Counts 0 and 1 use the singular record, 2 and more the plural. The entry is type - 1, so
    // type 1 reads entry 0.
    const CTplRec* names = count < 2 ? singular : plural;
    std::unique_ptr<CStr> name = names ? names->GetEntryString(type - 1) : nullptr;
    return name ? std::move(name) : std::make_unique<CStr>("");
}

} // namespace

void CLandmark::DeletePopup() { popup_.reset(); }

// ---- 426: the companion choice ----

void CLandmark::ChooseCompanions()
{
    CParty* party = Party();
    if (!party)
        return;
    popup_ = MakeModalList(kChoicePopup, GetMainWnd());
    if (!popup_)
        return;
    auto* checks = popup_->FindAs<CCheckListCtl>(kCheckList);
    if (checks) {
        const std::unique_ptr<CTplRec> names = CreateTplRec(kPersonNames, kAllLibraries, false);
        auto list = std::make_unique<CTplRec>();
        for (int16_t i = 0; i < CTrip::kPersonCount; ++i)
            list->Add(PersonName(names.get(), travel_->GetPersonId(i)));
        checks->SetList(std::move(list));
        const int16_t companions = static_cast<int16_t>(party->CountMembers(false) - 1);
        // A full party (5 members) dims every person not yet chosen. With 3 or more companions, an
        // unchosen pair person is dimmed too.
        const bool full = party->CountMembers(true) == 5;
        for (int16_t i = 0; i < CTrip::kPersonCount; ++i) {
            const int16_t id = travel_->GetPersonId(i);
            bool isMember = false;
            for (int16_t slot = 1; slot <= companions; ++slot)
                if (const CPartyMember* m = party->GetMember(slot); m && m->GetId() == id)
                    isMember = true;
            uint16_t state = isMember ? CCheckListCtl::kChecked : 0;
            if (!isMember && (full || (companions >= 3 && IsPairPerson(id))))
                state |= CCheckListCtl::kDimmed;
            checks->SetState(i, state);
        }
    }
    // Passing the current member count disables OK when the party has only its leader.
    int32_t result = RunSetupPopup(*popup_, party->CountMembers(false));

    // The companions are rebuilt from the check states whatever the result. The check list belongs
    // to popup_, so it is read here, before DeletePopup.
    for (int16_t slot = 1; slot <= kMostCompanions; ++slot)
        party->DeleteMember(slot);
    std::vector<int16_t> chosen;
    // At most four checked people with a positive id are taken, in list order, into slots 1 to 4.
    for (int16_t i = 0; checks && i < CTrip::kPersonCount; ++i)
        if ((checks->GetState(i) & CCheckListCtl::kChecked) && travel_->GetPersonId(i) > 0 &&
            chosen.size() < static_cast<size_t>(kMostCompanions))
            chosen.push_back(travel_->GetPersonId(i));
    for (size_t n = 0; n < chosen.size(); ++n)
        party->CreateMember(static_cast<int16_t>(n + 1), chosen[n]);
    // The member count includes the leader, so with two chosen it is 3.
    party->SetMemberCount(static_cast<int16_t>(chosen.size() + 1));

    if (result == kOk) {
        // Without at least one draught animal the set-up is cancelled, but the companions just
        // chosen stay in the party.
        if (party->GetSupplies()->GetTotal(CParty::kDraughtAnimals) < 1) {
            // The party does not set out. The message, like every modal list, takes the
            // "setting out" screen down first, so it stands over the store's scene.
            RunModalList(kNoOxenPopup, this);
            SendMsg(*this, kMsgLoadScreen, kNoOxenScreen, 0, this);
            // Clearing the result keeps QueueLeaveModule from running, so the module stays on the
            // no-oxen screen.
            result = 0;
        } else {
            for (int16_t id : chosen)
                TakeGoodsOf(*travel_, id);
            // Markets are deleted only after every chosen companion's goods are taken.
            travel_->DeleteMarkets();
        }
    }
    DeletePopup();
    if (result == kOk)
        QueueLeaveModule(1);
}

void CLandmark::OnChoiceListChange(CMessage& message)
{
    // Only toggle notifications are handled. Other list changes, a missing popup or a missing trip
    // do nothing.
    if (message.GetParam(2) != CCheckListCtl::kToggled || !popup_ || !travel_)
        return;
    auto* checks = popup_->FindAs<CCheckListCtl>(kCheckList);
    if (!checks)
        return;
    int16_t count = 0;
    for (int16_t i = 0; i < CTrip::kPersonCount; ++i) {
        // All dims are cleared while the checked lines are counted. The dims are set again below
        // from the new count.
        checks->SetState(i, checks->GetState(i) & ~CCheckListCtl::kDimmed);
        if (checks->GetState(i) & CCheckListCtl::kChecked)
            ++count;
    }
    // The selection is taken as the line just toggled, so it is also the trip entry of the person.
    const auto clicked = static_cast<int16_t>(checks->GetSelection());
    const int16_t person = travel_->GetPersonId(clicked);
    const bool nowChecked = (checks->GetState(clicked) & CCheckListCtl::kChecked) != 0;
    const int16_t partner = CTrip::GetPartner(person);
    const int16_t partnerLine = partner != 0 ? travel_->FindPerson(partner) : -1;
    if (partner != 0) {
        const bool partnerChecked =
            partnerLine >= 0 && (checks->GetState(partnerLine) & CCheckListCtl::kChecked);
        // Unchecking a pair person also unchecks the partner. Checking one when the count,
        // including the new check, is already 4 undoes the check, because there is no room left
        // for the partner.
        if (!nowChecked) {
            if (partnerChecked) {
                checks->SetState(partnerLine, 0);
                --count;
            }
        } else if (count >= 4) {
            checks->SetState(clicked, 0);
            --count;
        } else if (partnerLine >= 0 && !partnerChecked) {
            checks->SetState(partnerLine, CCheckListCtl::kChecked);
            ++count;
        }
    }
    for (int16_t i = 0; i < CTrip::kPersonCount; ++i) {
        if (checks->GetState(i) & CCheckListCtl::kChecked)
            continue;
        // At 4 every unchecked line is dimmed. At 3 only pair persons are dimmed, since they need
        // two places.
        if (count == 4 || (count > 2 && IsPairPerson(travel_->GetPersonId(i))))
            checks->SetState(i, CCheckListCtl::kDimmed);
    }
    checks->Draw(true);
    if (CFrame* ok = popup_->FindObject(kAnyKind, kOk))
        ok->Enable(count > 0);
}

// ---- 427: random companions and an outfit ----

void CLandmark::TakeRandomCompanions()
{
    if (!travel_ || !travel_->GetParty())
        return;
    // The outfit market exists only while this popup runs. ShowSuppliesList shows its lines when
    // asked for anything other than the party's supplies.
    outfitMarket_ = MakeFamilyOutfit();
    const std::optional<CompanionEntries> entries = DrawCompanions(*travel_);
    popup_ = entries ? MakeModalList(kRandomPopup, GetMainWnd()) : nullptr;
    // With no companions drawn or no popup, the outfit is dropped and nothing changes.
    if (!popup_) {
        outfitMarket_.reset();
        return;
    }
    const std::unique_ptr<CTplRec> names = CreateTplRec(kPersonNames, kAllLibraries, false);
    for (size_t i = 0; i < entries->size(); ++i)
        if (auto* text = popup_->FindAs<CTextFrame>(kFirstRandomName + static_cast<int32_t>(i)))
            text->SetText(PersonName(names.get(), travel_->GetPersonId((*entries)[i])));
    // Passing 5 keeps OK enabled, because the companions are already settled by the draw.
    const int32_t result = RunSetupPopup(*popup_, 5);
    if (result == kOk) {
        // Companions and outfit are applied only on OK. Cancel leaves the party as it was.
        TakeCompanions(*travel_, *entries);
        BuyOutfit(*travel_->GetParty(), *outfitMarket_);
    }
    outfitMarket_.reset();
    DeletePopup();
    if (result == kOk)
        QueueLeaveModule(1);
}

// ---- The set-up popup ----

int32_t CLandmark::RunSetupPopup(CImageFrame& popup, int16_t memberCount)
{
    CPartyMember* leader = travel_->GetParty() ? travel_->GetParty()->GetMember(0) : nullptr;
    // Below two members (the leader alone) OK starts disabled.
    if (memberCount < 2)
        if (CFrame* ok = popup.FindObject(kAnyKind, kOk))
            ok->Enable(false);
    CFrame* month = popup.FindObject(kAnyKind, kMonthControl);
    if (month && travel_->GetStartDate())
        SetValueOf(month, travel_->GetStartDate()->GetMonth() - kMonthOffset);
    auto* name = popup.FindAs<CEditField>(kNameField);
    if (name && leader)
        name->SetText(std::make_unique<CStr>(leader->GetName()), false);
    CFrame* start = popup.FindObject(kAnyKind, kStartControl);
    if (start && leader) {
        // The start control shows the 1-based position of the leader's start code. For example,
        // code 30 is position 3. An unknown code leaves the control as it is.
        const auto* code = std::find(kStartCodes.begin(), kStartCodes.end(), leader->GetStartCode());
        if (code != kStartCodes.end())
            SetValueOf(start, static_cast<int32_t>(code - kStartCodes.begin()) + 1);
    }

    // Esc ends the popup as its Cancel does.
    const int32_t result = RunWithCancel(popup, kCancel);
    // The setting-out message appears only on OK, before the popup's values are written back.
    if (result == kOk)
        if (CModuleMgr* manager = GetModuleMgr())
            manager->ShowMessage(kSettingOutMessage);

    // Month, name and start code are written back whatever the result, including Cancel.
    if (month)
        travel_->SetStartMonth(static_cast<int16_t>(ValueOf(month) + kMonthOffset));
    if (name && leader)
        if (const std::unique_ptr<CStr> text = name->GetText())
            leader->SetName(text->GetText());
    if (start && leader) {
        const int32_t v = ValueOf(start);
        // A value outside 1 to 10 falls back to the first start code, 1. For example, value 3
        // gives code 30.
        leader->SetStartCode(kStartCodes[static_cast<size_t>(v >= 1 && v <= 10 ? v - 1 : 0)]);
    }
    return result;
}

// ---- 288 and 442: the supplies and stock lists ----

namespace {

struct SupplyLine {
    int16_t type;
    int32_t count;
};

void RunSuppliesPopup(const CStr& title, const std::vector<SupplyLine>& lines)
{
    const std::unique_ptr<CTplRec> singular = CreateTplRec(kSingularNames, kAllLibraries, false);
    const std::unique_ptr<CTplRec> plural = CreateTplRec(kPluralNames, kAllLibraries, false);
    const std::unique_ptr<CImageFrame> popup = MakeModalList(kSuppliesPopup, GetMainWnd());
    if (!popup)
        return;
    if (auto* text = popup->FindAs<CTextFrame>(kSuppliesTitle))
        text->SetText(std::make_unique<CStr>(title));
    if (auto* list = popup->FindAs<CStrListBox>(kSuppliesList)) {
        auto strings = std::make_unique<CTplRec>();
        for (const SupplyLine& line : lines) {
            // Each supply adds two strings, the count and then the name, so rows are half the
            // entry count.
            strings->Add(std::make_unique<CStr>(line.count, true));
            strings->Add(ItemName(singular.get(), plural.get(), line.type, line.count));
        }
        const int32_t rows = strings->GetEntryCount() / 2;
        list->SetList(std::move(strings));
        list->SetItemCount(rows);
    }
    // The popup runs modally over the top window, and the name records live until it closes.
    popup->Run(CWind::GetTopWnd(), true);
}

std::vector<SupplyLine> LinesOf(const CMarket* market)
{
    std::vector<SupplyLine> lines;
    // A null market gives no lines.
    for (int16_t line = 0; market && line < market->GetItemCount(); ++line)
        lines.push_back({market->GetItemId(line), market->GetQuantity(line)});
    return lines;
}

} // namespace

void CLandmark::ShowSuppliesList(CMessage& message)
{
    const std::unique_ptr<CTplRec> titles = CreateTplRec(kSuppliesTitles, kAllLibraries, false);
    std::unique_ptr<CStr> title =
        titles ? titles->GetEntryString(static_cast<int32_t>(message.GetParam(0))) : nullptr;
    std::vector<SupplyLine> lines;
    // Parameter 1 equal to 1 lists every supply type from 1 to 213 the party holds, with a total
    // above 0. Any other value lists the outfit market, which is empty outside the random
    // companions popup.
    if (message.GetParam(1) == 1) {
        const CParty* party = Party();
        for (int16_t type = 1; party && type <= 213; ++type)
            if (const int16_t total = party->GetSupplies()->GetTotal(type); total > 0)
                lines.push_back({type, total});
    } else {
        lines = LinesOf(outfitMarket_.get());
    }
    // A missing title record or entry gives an empty title.
    RunSuppliesPopup(title ? *title : CStr(""), lines);
}

void CLandmark::ShowStockList(CMessage& message)
{
    const CMarket* market =
        travel_ ? travel_->GetMarket(static_cast<int16_t>(message.GetParam(0) - 1)) : nullptr;
    RunSuppliesPopup(CStr(" "), LinesOf(market));
}
