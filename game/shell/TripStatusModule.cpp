/*
 * Shows the end-of-trip status screen. A timer reveals the rating panels one by one, each with a
 * line of text and a narration, and adds up good, trouble and want points from the ratings. Mouse
 * presses then step through closing pictures chosen from those points and from whether the route
 * was completed. The sequence ends either by leaving for the start-over choice or by resetting the
 * trip. step_ is the sequence shared by OnTimer and OnPress.
 */
#include "game/shell/TripStatusModule.h"

#include "engine/controls/ImageWnd.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/TplList.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/CursorMgr.h"
#include "engine/graphics/ImgSet.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/TplRecLoader.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameImages.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleMgr.h"
#include "game/shell/TripRating.h"
#include "game/travel/Travel.h"

namespace {

// This is the value of a mouse message's third parameter that counts as a press; other mouse
// messages are ignored.
constexpr int32_t kMousePress = 1;
// The narrations' play request.
constexpr uint32_t kNarrationFlags = 2;
constexpr uint8_t kNarrationLevel = 255;

} // namespace

CTripStatusModule::CTripStatusModule(const CRect& rect, CTravel* travel)
    : CFrameModule(rect), travel_(travel), busy_(std::make_unique<CBusyCursor>())
{
    // Sounds already playing fade out over kFadeTime. The busy cursor stays up until OnAttach has
    // built the screen.
    FadeOutSounds(nullptr, 0, kFadeTime);
}

CTripStatusModule::~CTripStatusModule()
{
    // The timer stops first so that no tick reaches a screen that is being freed. screen_ is
    // cleared before its frame is unlinked and deleted.
    StopTimer();
    busy_.reset();
    if (screen_) {
        CFrame* screen = screen_;
        screen_ = nullptr;
        screen->RemoveFromParent();
        delete screen;
    }
}

void CTripStatusModule::OnAttach()
{
    SetTakesInput(true);
    BuildScreen(kScreenList);
    // A reserved word of the trip, set only by saved games, adds to the score.
    if (travel_) {
        const int32_t word = travel_->GetReservedWord3();
        // Word 2 adds one good point and word 1 adds two; any other value adds none.
        if (word == 2)
            goodPoints_ = static_cast<int16_t>(goodPoints_ + 1);
        else if (word == 1)
            goodPoints_ = static_cast<int16_t>(goodPoints_ + 2);
    }
    if (screen_)
        screen_->UpdateWindow();
    // This ends the busy cursor made in the constructor, and the first tick starts the panels from
    // step 0.
    busy_.reset();
    step_ = 0;
    StartTimer(kPeriod, nullptr);
}

void CTripStatusModule::BuildScreen(int32_t listId)
{
    CTplList list(listId, CLibMgr::kAllLibraries, GetRsrcCache());
    // screen_ is null when the list builds nothing or its root is not a CFrame; every later use
    // checks for that.
    screen_ = dynamic_cast<CFrame*>(list.Build(this, this, 0));
    if (screen_)
        screen_->AfterBuild();
}

void CTripStatusModule::RemoveScreen(CBaseObj* sender)
{
    if (!screen_)
        return;
    CFrame* screen = screen_;
    screen_ = nullptr;
    // screen_ is cleared before the end-modal message goes out, so nothing reached from it sees
    // the old frame. With no screen the call does nothing.
    SendMsg(*screen, kMsgEndModal, 0, 0, sender);
    // Freed once the running dispatch has returned: the click may have come through it.
    screen->Destroy();
}

void CTripStatusModule::ShowPanel(int16_t panel)
{
    // Panel n uses string list kStringListBase + n, marker kMarkerBase + n and text line kTextBase
    // + n; panel 2, for example, sets marker kMarkerBase + 2 to frame 1. With no travel module the
    // panel is rated for no party and 0 days.
    const std::unique_ptr<CTplRec> list = CreateTplRec(kStringListBase + panel, CLibMgr::kAllLibraries, true);
    if (auto* marker = FindAs<CImageWnd>(kMarkerBase + panel))
        marker->SetFrame(1);
    const tripstatus::PanelRating rating = tripstatus::RatePanel(
        panel, travel_ ? travel_->GetParty() : nullptr, travel_ ? travel_->GetDaysOnRoute() : 0);
    narration_ = PlaySoundEffect(rating.sound, kNarrationFlags, kNarrationLevel);
    // With no list or no entry for the rating, the line keeps its old text, yet the narration
    // still plays and the points still count.
    std::unique_ptr<CStr> text = list ? list->GetEntryString(rating.rating) : nullptr;
    goodPoints_ = static_cast<int16_t>(goodPoints_ + rating.goodPoints);
    if (rating.counter == tripstatus::Counter::kTrouble)
        ++troublePoints_;
    else if (rating.counter == tripstatus::Counter::kWant)
        ++wantPoints_;
    if (auto* line = FindAs<CTextFrame>(kTextBase + panel); line && text)
        line->AdoptText(std::move(text));
    if (screen_)
        screen_->UpdateWindow();
}

bool CTripStatusModule::OnTimer()
{
    // A suspended screen holds its panels back, so that no narration plays over the screen
    // on top of it.
    if (GetState() == kStateSuspended)
        return true;
    // Step 0 shows panel 1 at once. After that, each tick waits until the narration has left its
    // slot and then shows the next panel, until step_ reaches kPanelCount.
    if (step_ == 0) {
        narration_ = {};
        ShowPanel(1);
        step_ = 1;
    } else if (step_ <= tripstatus::kPanelCount - 1) {
        if (!narration_ || !IsSoundInSlot(narration_)) {
            narration_ = {};
            ++step_;
            ShowPanel(step_);
        }
    } else {
        // The closing narrations play to their end: a later click no longer stops them.
        narration_ = {};
    }
    return true;
}

bool CTripStatusModule::IsRouteCompleted() const
{
    return travel_ && travel_->GetNodeId() >= tripstatus::kLastNode;
}

void CTripStatusModule::ShowPicture(int32_t imageId)
{
    std::unique_ptr<CImgSet> image = LoadImage("CBMP", 0, imageId, false, 0);
    if (CFrame* panels = FindObject(CBaseObj::kAnyKind, kPanelsObject))
        panels->Hide(true, true);
    if (auto* element = FindAs<CImageWnd>(kPictureElement); element && image)
        element->SetImages(image.release(), true);
    if (screen_)
        screen_->UpdateWindow();
}

void CTripStatusModule::OnPress(CBaseObj* sender)
{
    // Any press first silences a panel narration that is still playing. On a panel step that is
    // all a press does, and the next tick then shows the next panel.
    if (narration_ && IsSoundInSlot(narration_)) {
        StopSounds(nullptr, 0);
        narration_ = {};
    }
    const bool completed = IsRouteCompleted();
    switch (step_) {
    case 6: {
        const tripstatus::ClosingPicture closing =
            tripstatus::ChooseClosingPicture(goodPoints_, troublePoints_, wantPoints_, completed);
        ShowPicture(closing.image);
        if (closing.sound)
            narration_ = PlaySoundEffect(closing.sound, kNarrationFlags, kNarrationLevel);
        // The closing choice sets the next step as well as the image and its narration.
        step_ = closing.nextStep;
        break;
    }
    case 7:
        if (completed) {
            ShowPicture(tripstatus::ChooseFinalPicture(goodPoints_));
            step_ = 8;
        } else if (CMainWnd* main = GetMainWnd()) {
            // The game window closes this screen (it is freed once this click has been
            // handled) and asks whether to start over: nothing here may be touched after.
            SendMsg(*main, CMainWnd::kMsgLeaveModule, CMainWnd::kStartOverList, 0, this);
        }
        break;
    case 8:
        RemoveScreen(sender);
        // The whole screen is replaced by the closing list, and the press at kLastStep removes
        // that list too.
        BuildScreen(kClosingList);
        if (screen_)
            screen_->UpdateWindow();
        step_ = kLastStep;
        break;
    case kLastStep:
        RemoveScreen(sender);
        // The new trip closes the game back to the opening screen, this screen with it.
        if (travel_)
            travel_->ResetTrip();
        break;
    default: break;
    }
}

bool CTripStatusModule::HandleMessage(CMessage& message, CBaseObj* sender)
{
    if (message.GetId() == kMsgMouse && message.GetParam(2) == kMousePress)
        OnPress(sender);
    return true;
}

void CTripStatusModule::Suspend()
{
    CModule::Suspend();
    CBusyCursor busy;
}

void CTripStatusModule::Resume()
{
    CModule::Resume();
    CBusyCursor busy;
}
