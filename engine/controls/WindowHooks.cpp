#include "engine/controls/WindowHooks.h"

#include "engine/controls/BorderWnd.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuBar.h"
#include "engine/controls/Wind.h"
#include "engine/controls/WindHooks.h"
#include "engine/framework/ApplHooks.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/Str.h"
#include "engine/graphics/CursorMgr.h"
#include "engine/graphics/Printer.h"
#include "platform/windows/Window.h"

namespace {

// The main menu's "MNU" record.
constexpr int32_t kMainMenuId = 1000;

} // namespace

void InstallWindowHooks()
{
    ApplHooks& hooks = GetApplHooks();
    // Print dialogs stand where the game's own dialogs do: over a store's window while it is
    // up, which the top window under it would leave them behind.
    SetPrintOwnerSource([] {
        const CWind* owner = CWind::GetDialogWnd();
        return owner ? owner->GetHwnd() : plat::WindowHandle{0};
    });
    // Message boxes stand there too while one of the program's windows is active and shown;
    // else in the owner the program set (the game's window).
    SetMsgBoxOwnerSource([] {
        const CWind* active = CWind::GetShownActiveWnd();
        return active ? active->GetHwnd() : plat::WindowHandle{0};
    });
    hooks.buildMenuBar = [] { return new CMenuBar(new CMenu(kMainMenuId, 0xFFFFFFFFu, nullptr)); };
    hooks.detachMenuBar = [](CMenuBar* bar) { bar->SetWindow(0); };
    hooks.deleteMenuBar = [](CMenuBar* bar) { delete bar; };
    hooks.suspendHotKeys = [](CMenuBar* bar, bool suspend) { bar->SuspendHotKeys(suspend); };
    hooks.isHotKeyMessage = [](const plat::PlatMessage& m) { return m.message == plat::msg::HotKey; };
    hooks.invokeHotKey = [](CMenuBar* bar, uintptr_t hotKeyId) {
        if (CMenuItem* item = bar->FindHotKeyItem(static_cast<int32_t>(hotKeyId)))
            item->Invoke();
    };
    hooks.dispatchPlatformMessage = [](const plat::PlatMessage& m) { plat::DispatchWindowMessage(m); };
    hooks.pauseAllWindows = [] { CWind::PauseAllWindows(); };
    hooks.restoreAllWindows = [] { CWind::RestoreAllWindows(); };
    hooks.showBorderWnd = [](bool restored) { ShowBorderWnd(restored); };
    hooks.setPaletteAllWindows = [](CPalette* palette) { CWind::SetPaletteAllWindows(palette); };
    hooks.sendToActiveFocus = [](int32_t id) {
        if (CWind* active = CWind::GetActiveWnd())
            active->SendToFocus(id, 0, 0);
    };

    // The windows show the cursors of the program's cursor manager.
    WindHooks& wind = GetWindHooks();
    wind.setCursorId = [](int32_t id, uint32_t mask) {
        if (CCursorMgr* cursors = GetCursorList())
            cursors->SetCursorId(id, mask);
    };
    wind.findOrLoadCursor = [](int32_t id, uint32_t mask) {
        if (CCursorMgr* cursors = GetCursorList())
            cursors->FindOrLoadCursor(id, mask);
    };
    wind.applyCurrentCursor = [] {
        if (CCursorMgr* cursors = GetCursorList())
            cursors->ApplyCurrent();
    };
}
