/*
 * Drives one landmark character. StartMovie builds its video as a child frame, shows the caption
 * and arms a one-shot timer whose firing schedules the first idle play. HandleMessage then routes
 * video events to OnVideoEvent, clicks to OnClick, and the character's own idle-play message to
 * the clip. Clicks open the popup, raise a click event or toggle the video, and events run the
 * record's stop or continue list entry by entry. A step that can delete the character is bracketed
 * by capturing its parent and checking IsGone, and AskToBeReplaced sets leaving_, which blocks
 * every later run.
 */
#include "game/landmarks/LmCharFrm.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/controls/ImageFrame.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/TplList.h"
#include "engine/controls/Wind.h"
#include "engine/framework/DeferredDelete.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/Util.h"
#include "engine/media/SmackerFrame.h"
#include "engine/resources/LibMgr.h"
#include "game/base/GameGlobals.h"
#include "game/base/save/QM3Doc.h"
#include "game/landmarks/LandmarkTrip.h"
#include "game/landmarks/LmCharDataRecord.h"
#include "game/landmarks/LmCharHost.h"
#include "game/landmarks/LmCharVideo.h"
#include "game/landmarks/TLmCharFrm.h"
#include "game/travel/Market.h"
#include "game/travel/Party.h"
#include "game/travel/Travel.h"

namespace {

// Continue and stop actions.
enum Action : int32_t {
    // Stop lists act on 5, 10, 11, 12, 13 and 15; continue lists on 3, 5, 7, 8, 9, 12, 13 and 15;
    // any other value is skipped by the default branches.
    kActPlay = 3,
    kActShowList = 5,
    kActShowLast = 7,
    kActTransition = 8,
    kActHideAndShow = 9,
    kActLastFrame = 10,
    kActFirstFrame = 11,
    kActRandomList = 12,
    kActMoraleList = 13,
    kActBroadcast = 15,
};

// The video flag every character's video gets; the video frame gives it no meaning.
constexpr uint32_t kCharacterVideoFlag = 0x80;
// A visit count's step in the landmark flag of a FILENAME RANDOM character.
constexpr int32_t kVisitStep = 10;
// Frame 999 is the clip's last.
constexpr int32_t kLastFrame = 999;
// Item type 35 is money; its quantity in a traveller's goods shows in the popup.
constexpr int16_t kMoneyItem = 35;
// The last party slot a person can join in (so a pair cannot start there).
constexpr int16_t kLastPartySlot = 4;
// A popup placed beside a character stays within the screen's width.
constexpr int32_t kScreenWidth = 640;

// Used when continue action 7 or 9 is not the final entry of its list.
constexpr const char* kLastOnlyText = "LM_KILL_N_LOAD_MSG has to be the last stop condition.";
constexpr const char* kLastOnlyCaption = "CTLmCharFrm::TemplateError.";

// Person ids of the continue values' person codes 1..20.
constexpr int16_t kPersonOfCode[20] = {7, 4, 15, 11, 16, 3, 20, 6, 5, 17, 1, 19, 12, 9, 10, 14, 18, 2, 8, 13};

// The quantity of money in the goods of market slot i; 0 without such a market or line.
int16_t MoneyInMarket(int16_t slot)
{
    const CTravel* travel = GetTravelModule();
    const CMarket* market = travel ? travel->GetMarket(slot) : nullptr;
    if (!market)
        return 0;
    // The first line holding money wins; a market with no money line gives 0, which the popup
    // shows as "$ 0".
    for (int16_t line = 0; line < market->GetItemCount(); ++line)
        if (market->GetItemId(line) == kMoneyItem)
            return market->GetQuantity(line);
    return 0;
}

} // namespace

CLmCharFrm::CLmCharFrm(int32_t id, const CPoint& at) : CFrame(kKind, id, at, true) { SetTakesInput(true); }

CLmCharFrm::~CLmCharFrm() = default;

void CLmCharFrm::SetDataRecord(std::unique_ptr<CLmCharDataRecord> record) { record_ = std::move(record); }

void CLmCharFrm::SetOwner(CBaseObj* owner)
{
    // Setting the same owner again returns early, so repeated calls do nothing.
    if (owner == GetOwner())
        return;
    CFrame::SetOwner(owner);
    // Losing the owner only detaches; registration happens only when a real owner arrives.
    if (!owner)
        return;
    RegisterLiveObject(this);
    // A video made before the character was on a window opens only now, with its size: the
    // character takes its rectangle, or clicks would find nothing of it to land on.
    if (video_)
        SetBounds(video_->GetDrawnRect());
}

int16_t CLmCharFrm::PersonOfCode(int32_t code)
{
    // Codes outside 1..20 give 0. For example, continue value 30512 gives code 3, which maps to
    // person 15.
    return code >= 1 && code <= 20 ? kPersonOfCode[code - 1] : 0;
}

// ---- The video ----

void CLmCharFrm::StartMovie()
{
    // Without a record nothing can be built, and with a video already present a second call builds
    // no second clip.
    if (!record_ || video_)
        return;
    CLmCharDataRecord& r = *record_;
    int32_t clipId = r.GetFileId();
    // In random mode the file id is only the first of a range of clips, and one of them is picked
    // here.
    if (r.GetFileMode() == CLmCharDataRecord::kFileRandom)
        clipId = ChooseRandomClip();
    uint32_t flags = r.GetFlags() | kCharacterVideoFlag;
    if (r.GetLoop())
        flags |= CSmackerFrame::kLoop;
    if (r.GetAutoPlay())
        flags |= CSmackerFrame::kAutoPlay;
    // When no video can be made, the character stays without one but still shows its caption and
    // starts the timer.
    if (std::unique_ptr<CSmackerFrame> made =
            MakeLmCharVideo(GetDrawnRect().TopLeft(), clipId, r.GetLibMask(), r.GetFileName(), flags)) {
        // Released because from here on it lives as a child; it is deleted by hand only after
        // being removed again below.
        CSmackerFrame* video = made.release();
        video->SetClickMode(0);
        video->SetVisible(true);
        // Being added gives it its owner, which opens the clip.
        AddChild(video, true);
        // A clip that failed to open is taken off and freed, leaving video_ null, so later Play,
        // Pause and ShowFrame calls are skipped.
        if (video->GetState() == CSmackerFrame::kNoMovie) {
            video->RemoveFromParent();
            delete video;
        } else {
            video_ = video;
            SetBounds(video->GetDrawnRect());
        }
    }
    // The uncaptioned range is inclusive: 210150 skips ShowCaption, while 210201 shows it.
    if (clipId < kFirstUncaptioned || clipId > kLastUncaptioned)
        ShowCaption();
    // OnTimer stops this timer the first time it fires, so it runs once.
    StartTimer(1, nullptr);
}

int32_t CLmCharFrm::ChooseRandomClip()
{
    // Called only from StartMovie after the record check, so record_ is set.
    CLmCharDataRecord& r = *record_;
    const int32_t base = r.GetFileId();
    const int32_t lines = r.GetLineCount();
    CQM3Doc* doc = GetCurDoc();
    // Without a document the stored count reads as -1, so every visit counts as the first and
    // nothing is saved.
    const int64_t stored = doc ? doc->GetLMFlag(base) : -1;
    // 11 after the first visit, 21 after the second...; a count that would pass the largest
    // number stays there.
    int64_t visits = stored < 1 ? kVisitStep : stored + kVisitStep;
    visits = std::min<int64_t>(visits, std::numeric_limits<int32_t>::max());
    // Even results are made odd. A stored 0 gives 10, then 11; 11 gives 21; 12 gives 22, then 23.
    if (visits % 2 == 0)
        ++visits;
    if (doc)
        doc->SetLMFlag(base, static_cast<int32_t>(visits));
    // (visits - 1) / 10 is the visit count: 11 gives 1 and 21 gives 2. With 2 lines, the second
    // visit turns clicks off.
    if ((visits - 1) / kVisitStep >= lines)
        r.SetClickMode(kClickNone);
    // Base 5000 with 3 lines picks one of 5000..5002.
    return CUtil::Random(base, base + lines - 1, 1);
}

void CLmCharFrm::ShowCaption()
{
    CLmCharDataRecord& r = *record_;
    auto* host = dynamic_cast<CLmCharHost*>(GetParent());
    // The caption is handed to a CLmCharHost parent, and the record keeps whatever the host
    // returns; any other parent gets nothing.
    if (host && r.GetCaption())
        r.SetCaption(host->ShowCaption(r.TakeCaption()));
    // The parent is redrawn even when there was no caption to show.
    if (CFrame* parent = GetParent())
        parent->Draw(false);
}

bool CLmCharFrm::OnTimer()
{
    StopTimer();
    // Only idle-mode records schedule a play on this first tick, waiting their pre-pause.
    if (record_ && record_->GetFileMode() == CLmCharDataRecord::kFileIdle) {
        ScheduleIdlePlay(static_cast<int16_t>(record_->GetPrePause()));
        if (video_)
            video_->Draw(true);
    }
    return true;
}

void CLmCharFrm::ScheduleIdlePlay(int16_t pause)
{
    // A pause of -30 waits exactly 30 ticks. A pause of 50 waits a random 0..50. A pause of 0
    // gives 0, which the clamp raises to 1, and -32768 is capped at 32767.
    int32_t delay = pause < 1 ? -static_cast<int32_t>(pause) : CUtil::Random(0, pause, 1);
    delay = std::clamp<int32_t>(delay, 1, std::numeric_limits<int16_t>::max());
    // The character's id travels in the message, so HandleMessage plays only its own idle
    // requests.
    SendMessageRecord(*this, kMsgIdlePlay, static_cast<int16_t>(delay), GetId(), 0, this);
}

// ---- Messages and clicks ----

bool CLmCharFrm::HandleMessage(CMessage& message, CBaseObj*)
{
    // What the actions delete waits until they are done.
    CDispatchScope scope;
    switch (message.GetId()) {
    case CSmackerFrame::kMsgVideoDone: return OnVideoEvent(static_cast<int32_t>(message.GetParam(0)));
    case kMsgMouse:
        // Only mouse messages whose third word is 1 count; clickCount_ rises before OnClick, so
        // ToggleVideo sees 1 on the first click.
        if (message.GetParam(2) == 1) {
            ++clickCount_;
            OnClick();
        }
        return false;
    case kMsgIdlePlay:
        // A 311 carrying another character's id, or arriving with no video, is ignored.
        if (message.GetParam(0) == GetId() && video_)
            video_->Play(1);
        return false;
    default: return false;
    }
}

bool CLmCharFrm::OnVideoEvent(int32_t event)
{
    if (!record_)
        return false;
    switch (event) {
    // Click events come from OnClick through SendEvent and run the continue list.
    case kEventClick: ProcessOnContinue(); return true;
    case kEventFinished:
        // An idle clip that finishes only waits its post-pause and plays again; its stop list does
        // not run.
        if (record_->GetFileMode() == CLmCharDataRecord::kFileIdle) {
            ScheduleIdlePlay(static_cast<int16_t>(record_->GetPostPause()));
            return false;
        }
        [[fallthrough]];
    case kEventPaused:
        // When the continue list has no play action, the next click runs the continue list or the
        // popup; the stop list runs in either case.
        if (!CheckCondition(kContinueList, kActPlay))
            record_->SetClickMode(kClickContinue);
        ProcessOnStop();
        return true;
    default: return false;
    }
}

void CLmCharFrm::SendEvent(int32_t event)
{
    // Delivered at once and back through HandleMessage, so the stop actions of a pause can run,
    // and may delete the character, before SendEvent returns.
    CMessage message(CSmackerFrame::kMsgVideoDone, event, 0, -1);
    DeliverMessage(*this, message, this, false);
}

void CLmCharFrm::OnClick()
{
    if (!record_)
        return;
    switch (record_->GetClickMode()) {
    case kClickContinue:
        // The first continue value picks the behaviour: 1028 opens the popup, while 2500 raises a
        // click event that runs the continue list.
        if (record_->GetContinueValue(0) < kPopupBelow)
            ShowPopup();
        else
            SendEvent(kEventClick);
        return;
    case kClickToggle:
    case kClickIdle: ToggleVideo(record_->GetClickMode() == kClickIdle); return;
    default: return;
    }
}

void CLmCharFrm::ToggleVideo(bool idleMode)
{
    // In click mode 4 a pause shows the clip's last frame and reports the clip finished.
    if (idleMode && video_)
        video_->SetClickMode(kClickIdle);
    // Since the count already includes this click, only the first click ever toggles, and a second
    // or later click leaves the video as it is.
    if (clickCount_ >= 2 || !video_)
        return;
    // The parent is captured first because the paused event below can run stop actions that remove
    // or delete the character.
    const CFrame* parent = GetParent();
    if (!video_->IsPlaying()) {
        video_->Play(0);
        SendEvent(kEventPlaying);
    } else {
        video_->Pause();
        SendEvent(kEventPaused);
    }
    // The click mode is reset only when the character and its video are still there.
    if (!IsGone(parent) && video_)
        video_->SetClickMode(0);
}

// ---- The popup and the party ----

void CLmCharFrm::ShowPopup()
{
    // Checked before the clip is stopped, so the resume button can restart only a clip that was
    // actually running.
    const bool wasPlaying = video_ && video_->IsPlaying();
    const int32_t listId = record_->GetPopupResId();
    // List 0 means no popup: the method returns and the clip keeps playing.
    if (listId == 0)
        return;
    if (wasPlaying)
        video_->Stop();
    int16_t slot = 0;
    std::unique_ptr<CImageFrame> popup;
    {
        CTplList list(listId, CLibMgr::kAllLibraries, GetRsrcCache());
        // The index of the first pick id present in the list picks the market shown. If 205 is
        // present and 202..204 are not, slot 3 is used; if none is present, slot 0 is used.
        for (int16_t i = 0; i < kPickCount; ++i)
            if (list.Find(kFirstPick + i)) {
                slot = i;
                break;
            }
        // The popup runs as a modal layer of its own, so it is built without a parent; the
        // character hears its controls.
        std::unique_ptr<CBaseObj> built(list.Build(nullptr, this, 0));
        // When the built object is not an image frame, it is freed when the block ends and the
        // method returns with the clip stopped.
        if (dynamic_cast<CImageFrame*>(built.get()))
            popup.reset(static_cast<CImageFrame*>(built.release()));
    }
    if (!popup)
        return;
    // Only list 1028 is moved beside the character; other popups keep their built position.
    if (listId == kBesidePopup)
        PlaceBeside(*popup);
    if (auto* money = dynamic_cast<CTextFrame*>(popup->FindObject(kAnyKind, kMoneyText))) {
        char text[16];
        // Any int16 amount, up to "$ -32768", fits in the 16-byte buffer.
        std::snprintf(text, sizeof text, "$ %hd", MoneyInMarket(slot));
        money->SetText(std::make_unique<CStr>(text));
    }
    const CFrame* parent = GetParent();
    const int32_t result = popup->Run(CWind::GetTopWnd(), false);
    // The popup is freed before anything else runs, since the modal run may already have removed
    // the character.
    popup.reset();
    if (IsGone(parent))
        return;
    // A result in 202..221 picks person result - 201, so 205 picks person 4.
    if (result >= kFirstPick && result < kFirstPick + kPickCount)
        OnPickMe(static_cast<int16_t>(result - (kFirstPick - 1)));
    else if (result == kResume && wasPlaying && video_)
        video_->Play(0);
}

void CLmCharFrm::PlaceBeside(CImageFrame& popup) const
{
    const CRect& me = GetDrawnRect();
    const int16_t width = popup.GetDrawnRect().GetWidth();
    // The popup's left edge sits at the character's right edge. With a right edge of 600 and a
    // width of 100, 700 passes 640, so the left edge moves to 541.
    int32_t h = me.GetRight();
    if (h + width > kScreenWidth)
        h = kScreenWidth + 1 - width;
    // The popup is a layer of the window, placed in the window's client coordinates.
    popup.MoveToPoint(
        CPoint(static_cast<int16_t>(h), static_cast<int16_t>(me.GetTop() + me.GetHeight() / 2)));
}

void CLmCharFrm::OnPickMe(int16_t personId)
{
    if (!record_)
        return;
    // Without a PICKME list the person is not added at all.
    if (record_->GetPickMeResId() == 0) {
        CTLmCharFrm::ErrorMessage("PickMe resource ID not found in template", "CLmCharFrm::OnPickMe()",
                                  record_.get());
        return;
    }
    CParty* party = GetTravelParty();
    if (!party)
        return;
    // A partner of 0 means the person joins alone.
    const int16_t partner = CTrip::GetPartner(personId);
    // Slots are scanned from 1. Finding the person already there ends the call, and the first
    // empty slot is where the person joins. With all four slots filled, nothing happens.
    for (int16_t slot = 1; slot <= kLastPartySlot; ++slot) {
        const CPartyMember* member = party->GetMember(slot);
        if (member && member->GetId() == personId)
            return;
        if (member)
            continue;
        // A pair needs this slot and the next; the count grows to take in whoever joins, so a
        // member who no longer travels keeps a place.
        const int16_t joining = partner ? 2 : 1;
        // A pair is refused outright when the first empty slot is 4 or its next slot is taken; no
        // later slot is tried. With slots 1, 2 and 4 filled, the pair does not join.
        if (partner && (slot == kLastPartySlot || party->GetMember(static_cast<int16_t>(slot + 1))))
            return;
        party->CreateMember(slot, personId);
        if (partner)
            party->CreateMember(static_cast<int16_t>(slot + 1), partner);
        // A pair joining at slot 2 raises the count to at least 4, even if fewer members are
        // counted.
        party->SetMemberCount(
            std::max<int16_t>(party->CountMembers(false), static_cast<int16_t>(slot + joining)));
        AskToBeReplaced(record_->GetPickMeResId(), 1);
        return;
    }
}

// ---- The actions ----

bool CLmCharFrm::CheckCondition(int32_t list, int32_t action) const
{
    // Any other list id is reported and the answer is false.
    if (list != kStopList && list != kContinueList) {
        CTLmCharFrm::ErrorMessage("Can only check for ONSTOP or ONCONTINUE commands",
                                  "CLmCharFrm::CheckCondition", record_.get());
        return false;
    }
    if (!record_)
        return false;
    const bool stop = list == kStopList;
    const int16_t count = stop ? record_->GetStopCount() : record_->GetContinueCount();
    for (int16_t i = 0; i < count; ++i)
        if ((stop ? record_->GetStopAction(i) : record_->GetContinueAction(i)) == action)
            return true;
    return false;
}

void CLmCharFrm::SendToParent(int32_t id, int32_t param1, int32_t param2, int16_t delay)
{
    // Without a parent, the message is dropped.
    if (CFrame* parent = GetParent())
        SendMessageRecord(*parent, id, delay, param1, param2, this);
}

void CLmCharFrm::AskToBeReplaced(int32_t listId, int16_t delay)
{
    // Set before sending, so any stop or continue run that starts afterwards returns at once.
    leaving_ = true;
    SendToParent(kMsgShowList, GetId(), listId, delay);
}

bool CLmCharFrm::IsGone(const CFrame* parent) const
{
    // A parent that has changed counts as gone, whether the character was removed or moved.
    if (GetParent() != parent)
        return true;
    // A pending delete on any ancestor counts too, since freeing that ancestor takes the character
    // with it.
    for (const CFrame* f = this; f; f = f->GetParent())
        if (IsDeletePending(f))
            return true;
    return false;
}

bool CLmCharFrm::BroadcastStored(bool delayed, const CFrame* parent)
{
    // The stored message is consumed, so a later broadcast entry in this or any run finds none and
    // answers true.
    std::unique_ptr<CMessage> message = record_->TakeStoredMessage();
    if (!message)
        return true;
    // Only a stop-list broadcast of a 102 waits a tick; continue broadcasts pass false and go out
    // as stored.
    if (delayed && message->GetId() == kMsgDelayedBroadcast)
        message->SetDelay(1);
    BroadcastMessage(*message, this);
    return !IsGone(parent);
}

void CLmCharFrm::ProcessOnStop()
{
    if (!record_ || leaving_)
        return;
    CDispatchScope scope;
    const CFrame* parent = GetParent();
    // Setting leaving_ does not end this loop, so a list of 5 then 10 both asks for its list and
    // shows the clip's last frame.
    for (int16_t i = 0; i < record_->GetStopCount(); ++i) {
        const int32_t value = record_->GetStopValue(i);
        switch (record_->GetStopAction(i)) {
        case kActShowList:
        case kActRandomList:
        case kActMoraleList: AskToBeReplaced(value, 1); break;
        case kActLastFrame:
            if (video_)
                video_->ShowFrame(kLastFrame, false);
            break;
        case kActFirstFrame:
            if (video_)
                video_->ShowFrame(1, false);
            break;
        case kActBroadcast:
            // The character is gone, so nothing after the broadcast may touch it.
            if (!BroadcastStored(true, parent))
                return;
            break;
        default: break;
        }
    }
}

void CLmCharFrm::ProcessOnContinue()
{
    if (!record_ || leaving_)
        return;
    CDispatchScope scope;
    const CFrame* parent = GetParent();
    // The count is read once and passed on, so each entry can tell whether it is the final one.
    const int16_t count = record_->GetContinueCount();
    for (int16_t i = 0; i < count; ++i)
        if (!RunContinueAction(i, count, parent))
            return;
}

bool CLmCharFrm::RunContinueAction(int16_t i, int16_t count, const CFrame* parent)
{
    const int32_t value = record_->GetContinueValue(i);
    const bool last = i == count - 1;
    switch (record_->GetContinueAction(i)) {
    case kActPlay:
        if (video_)
            video_->Play(1);
        return true;
    case kActShowList: {
        // Person code 0 (a value below 10000) always replaces the character. Otherwise it replaces
        // only when a travel module lists that person: 30512 needs person 15 listed.
        const int16_t person = PersonOfCode(value / 10000);
        const CTravel* travel = GetTravelModule();
        if (person == 0 || (travel && travel->IsPersonListed(person)))
            AskToBeReplaced(value, 0);
        return true;
    }
    case kActShowLast:
        // When it is not last, a message box warns and the run goes on.
        if (last)
            AskToBeReplaced(value, 0);
        else
            ShowMessageBox(kLastOnlyText, kLastOnlyCaption, CMsgBox::kIconExclamation, CMsgBox::kButtonsOk,
                           1);
        return true;
    case kActTransition: {
        int32_t kind = value;
        // Kinds other than 0 and 1 are reported and run as 0.
        if (kind != 0 && kind != 1) {
            CTLmCharFrm::ErrorMessage("Template data out of range for SCREEN_TRANS",
                                      "CLmCharFrm::ProcessOnContinue()", record_.get());
            kind = 0;
        }
        // The entry count is passed as the delay, so a list of 3 entries sends it with delay 3.
        SendToParent(kMsgTransition, kind, 2, count);
        return true;
    }
    case kActHideAndShow:
        // When it is not last, the error is reported and the run continues with the entry skipped.
        if (!last) {
            CTLmCharFrm::ErrorMessage(kLastOnlyText, kLastOnlyCaption, record_.get());
            return true;
        }
        Hide(false, false);
        SendToParent(kMsgTransition, 0, 2, -1);
        // The transition may already have removed the character; in that case the run ends before
        // any list is requested.
        if (IsGone(parent))
            return false;
        AskToBeReplaced(value, 0);
        return true;
    case kActRandomList:
    case kActMoraleList: AskToBeReplaced(value, 0); return true;
    case kActBroadcast: return BroadcastStored(false, parent);
    default: return true;
    }
}
