/*
 * Runs a template-built dialog modally. The constructor creates a native modal-dialog window,
 * strips the resizing system commands when the size is fixed, and sets the title. RunModal then
 * pumps application messages until done_ is set. An end-modal message sets done_ and takes the
 * sender's id as the result, while Close sets done_ with result 0. running_ records whether a loop
 * is active, so Close allows deletion only outside one.
 */
#include "engine/controls/StrTplWnd.h"

#include "engine/controls/Frame.h"
#include "engine/controls/MenuBar.h"
#include "engine/controls/StrTpl.h"
#include "engine/framework/Appl.h"
#include "engine/framework/Stopwatch.h"
#include "engine/framework/Str.h"
#include "platform/windows/Window.h"

namespace {

// The system commands a dialog of fixed size does not offer.
constexpr uint32_t kResizingCommands[] = {plat::syscmd::Size, plat::syscmd::Minimize, plat::syscmd::Maximize,
                                          plat::syscmd::Restore};

} // namespace

CStrTplWnd::CStrTplWnd(std::unique_ptr<CStr> title, CFrame* root, const CPoint* position, CWind* parent,
                       uint32_t flags)
    : CWind(kTypeModalDialog, root, PointOrNull(PositionInParent(position, parent)), flags)
{
    uint32_t exStyle = 0;
    const uint32_t style = GetStyle(exStyle);
    Create(kTypeModalDialog, nullptr, style, exStyle, parent);
    // The commands are removed from the native handle, so this has to come after Create; only a
    // fixed-size dialog loses them.
    if (IsFixedSize())
        for (uint32_t command : kResizingCommands)
            plat::RemoveSystemCommand(GetHwnd(), command);
    SetTitle(std::move(title));
}

bool CStrTplWnd::HandleMessage(CMessage& message, CBaseObj* sender)
{
    if (message.GetId() != kMsgEndModal)
        return CWind::HandleMessage(message, sender);
    // The controls leave the window before the loop ends.
    if (CFrame* root = GetFirstFrame())
        root->SetOwner(nullptr);
    done_ = 1;
    // With no sender, result_ keeps whatever value it held before.
    if (sender)
        result_ = sender->GetId();
    return true;
}

bool CStrTplWnd::Close(bool ask)
{
    if (!CWind::Close(ask))
        return false;
    done_ = 1;
    result_ = 0;
    // Deleting the window now would pull it from under its running loop.
    return !running_;
}

int32_t CStrTplWnd::RunModal()
{
    done_ = 0;
    // Without a root frame no loop runs, and the previous result is returned again.
    if (!GetFirstFrame())
        return result_;
    // Saved and restored so that a nested RunModal leaves the outer loop still marked as running
    // when Close is called.
    const bool outerRunning = running_;
    running_ = true;
    {
        MenuBarDisabled menuBar;
        const CNestedLoop nested;
        Activate();
        CBaseAppl* app = GetApplication();
        const uint32_t start = GetTick();
        while (app && !IsQuitRequested() && !done_) {
            app->PumpMessage(true);
            WatchLoop("CStrTplWnd::RunModal", start);
        }
    }
    running_ = outerRunning;
    return result_;
}

CBaseObj* CStrTplWnd::CreateFromTemplate(CTObj* tpl)
{
    auto* t = static_cast<CStrTpl*>(tpl);
    const std::optional<CPoint> at = t->GetPosition();
    auto* wnd = new CStrTplWnd(t->MakeTitle(), nullptr, PointOrNull(at), t->FindParent(), t->GetFlags());
    wnd->SetId(t->GetId());
    return wnd;
}
