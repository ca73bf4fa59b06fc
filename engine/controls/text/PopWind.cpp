/*
 * Runs one help popup window. ShowFor remembers a frame and starts a delay timer; OnTimer then
 * calls ShowNow when the mouse is still on that frame, and a delay below 1 calls ShowNow directly.
 * ShowNow gives the frame to the content, sizes the popup to its root frame and places it with
 * Place and PlaceFor. The file-level pointer g_popup points to the latest popup made. pending_ and
 * shownFor_ are cleared by ForgetFrame and HideFor so that no stale frame is used. A pause hides a
 * shown popup, and Restore shows it again.
 */
#include "engine/controls/text/PopWind.h"

#include "engine/controls/Frame.h"
#include "engine/controls/text/PopTextList.h"
#include "engine/framework/Stopwatch.h"
#include "engine/framework/TimerEvent.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Window.h"

namespace {

// The rectangle of the CPopTextList that is made when no content frame is given.
const CRect kDefaultRect(0, 0, 40, 200);

// Set by each constructor; the destructor clears it only while it still points to that popup.
CPopWind* g_popup = nullptr;

} // namespace

CPopWind::CPopWind(CFrame* content, const CPoint* position, CWind* owner, MsgWord contentValue)
    : CWind(kTypePopup, content, position, CWindOptions{}), ownerWnd_(owner)
{
    if (!content)
        SetFrame(new CPopTextList(kContentId, kDefaultRect, static_cast<uint32_t>(contentValue)));
    Create(kTypePopup, nullptr,
           plat::style::Popup | plat::style::Disabled | plat::style::Border | plat::style::SysMenu,
           plat::exstyle::TopMost, owner);
    g_popup = this;
}

CPopWind::~CPopWind()
{
    // The timer holds this popup as its callback argument, so it is deleted first.
    timer_.reset();
    if (g_popup == this)
        g_popup = nullptr;
}

CPopWind* CPopWind::GetPopup() { return g_popup; }

CPopContent* CPopWind::GetContent() { return dynamic_cast<CPopContent*>(GetFirstFrame()); }

void CPopWind::ShowFor(CFrame* frame)
{
    if (!frame)
        return;
    // The owner is taken from the first frame shown, then kept.
    if (!ownerWnd_)
        ownerWnd_ = frame->GetOwnerWnd();
    if (!ownerWnd_ || frame->GetHelpId() == 0)
        return;
    if (delay_ < 1) {
        ShowNow(frame);
        return;
    }
    // A later ShowFor replaces the pending frame, and the timer is made anew with the full delay.
    pending_ = frame;
    StartTimer(static_cast<uint32_t>(delay_), nullptr);
}

void CPopWind::ShowNow(CFrame* frame)
{
    CPoint mouse;
    if (ownerWnd_)
        ownerWnd_->GetCursorPos(mouse, true);
    // Any case without help dismisses the popup, which hides it when it is shown.
    if (!frame || frame->GetHelpId() == 0 || !frame->GetOwner()) {
        Dismiss();
        return;
    }
    CPopContent* content = GetContent();
    if (content) {
        content->SetSource(frame);
        // A frame whose help record is missing shows no popup.
        if (!content->HasHelp()) {
            Dismiss();
            return;
        }
    }
    // The popup takes its root frame's size before it is placed, since the placement uses that
    // size.
    if (CFrame* root = GetFirstFrame())
        MoveResize(root->GetDrawnRect().GetWidth(), root->GetDrawnRect().GetHeight());
    Place(mouse, frame);
    // The kModeNoMove mode keeps the current position; without content, the point clamped by
    // PlaceFor is used.
    if (!content || content->GetPlacementMode() != kModeNoMove)
        SetPosition(mouse.GetH(), mouse.GetV());
    plat::BringToTop(GetHwnd());
    ShowWnd();
    // Recorded so that HideFor and ForgetFrame can tell which frame's help is shown.
    shownFor_ = frame;
}

void CPopWind::StartTimer(uint32_t period, CStopwatch*)
{
    // The clock argument is ignored; the timer always runs on the real clock.
    timer_ = std::make_unique<CTimerEvent>(period, &TimerCallback, this, GetRealClock());
}

bool CPopWind::TimerCallback(void* popup) { return static_cast<CPopWind*>(popup)->OnTimer(); }

bool CPopWind::OnTimer()
{
    CPoint mouse;
    if (ownerWnd_)
        ownerWnd_->GetCursorPos(mouse, false);
    // Copied first because CancelPending clears pending_.
    CFrame* frame = pending_;
    // The wait fires once, whatever comes of it.
    CancelPending();
    // The help shows only if the mouse is still inside the frame's drawn rectangle when the delay
    // ends.
    if (frame && frame->GetDrawnRect().ContainsPoint(mouse))
        ShowNow(frame);
    return true;
}

void CPopWind::Dismiss()
{
    pausedShown_ = false;
    shownFor_ = nullptr;
    // When the popup is shown, a pending show is left in place.
    if (IsShown())
        Hide();
    else
        CancelPending();
}

void CPopWind::ForgetFrame(const CFrame* frame)
{
    CWind::ForgetFrame(frame);
    if (CPopContent* content = GetContent())
        content->ForgetSource(frame);
    // Both pointers are cleared so that a deleted frame is never shown or matched later.
    if (frame && frame == pending_)
        CancelPending();
    if (frame && frame == shownFor_)
        shownFor_ = nullptr;
}

void CPopWind::HideFor(const CFrame* frame)
{
    if (!frame)
        return;
    if (frame == pending_)
        CancelPending();
    // Dismissing also clears pausedShown_, so a resume does not bring back help for a frame that
    // is gone.
    if (frame == shownFor_ && IsShownOrPaused())
        Dismiss();
}

void CPopWind::CancelPending()
{
    pending_ = nullptr;
    timer_.reset();
}

void CPopWind::Activate() { plat::BringToTop(GetHwnd()); }

void CPopWind::OnAppPause()
{
    if (IsShown()) {
        Hide();
        pausedShown_ = true;
    }
    // A pending show is always dropped by a pause, whether or not the popup was shown.
    CancelPending();
}

void CPopWind::Restore()
{
    if (pausedShown_) {
        pausedShown_ = false;
        ShowWnd();
    }
    CWind::Restore();
}

void CPopWind::Place(CPoint& point, CFrame* frame)
{
    CFrame* root = GetFirstFrame();
    if (!root || !frame)
        return;
    CRect onScreen = frame->GetDrawnRect();
    // The frame's rectangle is converted to screen coordinates through its owner window.
    if (CWind* window = frame->GetOwnerWnd())
        window->LocalToScreenRect(onScreen);
    CPopContent* content = GetContent();
    // The screen a player sees is the area the display presents (the game's window, when the
    // desktop is larger), so the popup is kept on that area, placed in its coordinates.
    const plat::Rect area = plat::GetPresentedArea();
    const auto left = static_cast<int16_t>(area.left), top = static_cast<int16_t>(area.top);
    // Coordinates are made relative to the presented area and shifted back afterwards: with the
    // area at left 100, top 50, the point (300, 200) becomes (200, 150).
    onScreen.Offset(static_cast<int16_t>(-left), static_cast<int16_t>(-top));
    const CPoint inArea(static_cast<int16_t>(point.GetH() - left), static_cast<int16_t>(point.GetV() - top));
    const CPoint placed =
        PlaceFor(content ? content->GetPlacementMode() : kModeNoMove, inArea, root->GetDrawnRect().GetWidth(),
                 root->GetDrawnRect().GetHeight(), onScreen, area.right - area.left, area.bottom - area.top);
    point = CPoint(static_cast<int16_t>(placed.GetH() + left), static_cast<int16_t>(placed.GetV() + top));
}

CPoint CPopWind::PlaceFor(int32_t mode, const CPoint& point, int16_t width, int16_t height,
                          const CRect& frame, int32_t screenWidth, int32_t screenHeight)
{
    const int32_t ph = point.GetH(), pv = point.GetV(), w = width, hgt = height;
    // The popup's left edge when centred on the frame: a frame from 10 to 110 and a width of 40
    // give (120 − 40) / 2 = 40.
    const int32_t centreH = (frame.GetLeft() + frame.GetRight() - w) / 2;
    const int32_t centreV = (frame.GetTop() + frame.GetBottom() - hgt) / 2;
    int32_t h = ph, v = pv;
    switch (mode) {
    // Modes 0 to 3 place the popup above, below, to the left of or to the right of the point;
    // modes 5 to 8 place it the same ways around the frame; mode 9 centres it on the frame; any
    // other mode leaves it at the point.
    case 0: h = ph - w / 2, v = pv - hgt - 4; break;
    case 1: h = ph - w / 2, v = pv + 10; break;
    case 2: h = ph - w - 4, v = pv - hgt / 2; break;
    case 3: h = ph + w + 10, v = pv - hgt / 2; break;
    case 5: h = centreH, v = frame.GetTop() - hgt - 4; break;
    case 6: h = centreH, v = frame.GetBottom() + 4; break;
    case 7: h = frame.GetLeft() - w - 4, v = centreV; break;
    case 8: h = frame.GetRight() + 4, v = centreV; break;
    case 9: h = centreH, v = centreV; break;
    default: break;
    }
    // Kept on the screen, in this order; off the top or bottom it flips below or above the
    // point.
    if (h < 0)
        h = 1;
    if (h > screenWidth - w)
        h = screenWidth - w - 1;
    if (v < 0)
        v = pv + 10;
    if (v > screenHeight - hgt)
        v = pv - hgt - 4;
    return CPoint(static_cast<int16_t>(h), static_cast<int16_t>(v));
}
