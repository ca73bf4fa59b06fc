/*
 * Builds a native menu bar from a menu tree and keeps the two in step. The constructor appends one
 * native entry per top-level item. Later edits find an item by command id in the tree, then change
 * the native menu that holds it at the same position: the bar itself for top-level entries, else
 * the holder's popup. Disabling the whole bar is counted in depth_. enabledMask_ remembers which
 * of the first 32 top-level items were enabled, so the matching enable restores only those.
 */
#include "engine/controls/MenuBar.h"

#include <algorithm>

#include "engine/controls/Menu.h"
#include "engine/framework/Appl.h"
#include "engine/framework/Str.h"
#include "platform/windows/Window.h"

namespace {

// The pull-down takes the menu's name as its text and the popup CreatePopup returns, and is grayed
// when the model menu is disabled.
void AppendPullDown(plat::MenuHandle bar, CMenu& menu)
{
    plat::MenuItem entry;
    entry.text = menu.GetName().GetText();
    entry.popup = menu.CreatePopup();
    entry.grayed = !menu.IsEnabled();
    plat::AppendMenuItem(bar, entry);
}

} // namespace

// A null menu is replaced by an empty CMenu, so menu_ is never null and the other methods use it
// unchecked. Top-level menus become pull-downs; any other item appends itself as a direct entry of
// the bar.
CMenuBar::CMenuBar(CMenu* menu) : menu_(menu ? menu : new CMenu(0, nullptr)), bar_(plat::CreateMenu())
{
    for (int32_t i = 0; i < menu_->GetItemCount(); ++i) {
        CNamedItem* item = menu_->GetItem(i);
        if (item->GetKind() == CNamedItem::kKindMenu)
            AppendPullDown(bar_, *static_cast<CMenu*>(item));
        else
            static_cast<CMenuItem*>(item)->AppendTo(bar_);
    }
}

CMenuBar::~CMenuBar()
{
    menu_.reset();
    // The window's menu is cleared only if it still shows this bar, so a window given another menu
    // keeps it.
    if (plat::IsWindow(window_) && plat::GetWindowMenu(window_) == bar_)
        plat::SetWindowMenu(window_, 0);
    window_ = 0;
    if (plat::IsMenu(bar_))
        plat::DestroyMenu(bar_);
}

void CMenuBar::SetWindow(plat::WindowHandle window)
{
    // Only detaching (0) clears the old window's menu; attaching to a new window leaves the old
    // window's menu as it is.
    if (!window && plat::IsWindow(window_) && plat::GetWindowMenu(window_) == bar_)
        plat::SetWindowMenu(window_, 0);
    window_ = window;
    if (window)
        plat::SetWindowMenu(window, bar_);
}

void CMenuBar::AddMenu(CMenu* menu)
{
    if (!menu)
        return;
    // Appending to both the end of the tree and the end of the bar keeps model positions equal to
    // native positions, which the by-id edits rely on.
    menu_->AddItem(menu);
    AppendPullDown(bar_, *menu);
    Redraw();
}

plat::MenuHandle CMenuBar::NativeOf(const CMenu* menu) const
{
    // Entries of the top-level menu live in the bar; entries of any sub-menu live in that
    // sub-menu's popup.
    return menu == menu_.get() ? bar_ : menu->GetPopup();
}

void CMenuBar::RemoveCommand(int32_t commandId)
{
    CMenu* holder = nullptr;
    int32_t position = -1;
    if (!FindCommand(commandId, &holder, &position))
        return;
    // The native entry sits at the same position as the model's item; a sub-menu's popup
    // goes with the sub-menu's own destruction.
    plat::RemoveMenuItem(NativeOf(holder), position);
    holder->RemoveItem(position);
}

CMenuItem* CMenuBar::FindHotKeyItem(int32_t hotKeyId) { return menu_->FindByHotKey(hotKeyId); }

CNamedItem* CMenuBar::FindCommand(int32_t commandId, CMenu** menu, int32_t* position)
{
    return menu_->FindById(commandId, menu, position);
}

void CMenuBar::CheckItem(int32_t commandId, bool check)
{
    CMenu* holder = nullptr;
    int32_t position = -1;
    CNamedItem* item = FindCommand(commandId, &holder, &position);
    // Only plain items are checked; a sub-menu found by the id is left alone. SetItemText below
    // does the same.
    if (item && item->GetKind() == CNamedItem::kKindItem)
        static_cast<CMenuItem*>(item)->Check(NativeOf(holder), position, check);
}

void CMenuBar::EnableItem(int32_t commandId, bool enable)
{
    CMenu* holder = nullptr;
    int32_t position = -1;
    // Enable is on CNamedItem, so a sub-menu found by the id is enabled or disabled too.
    if (CNamedItem* item = FindCommand(commandId, &holder, &position))
        item->Enable(NativeOf(holder), position, enable);
}

void CMenuBar::SetItemText(int32_t commandId, std::unique_ptr<CStr> text)
{
    CMenu* holder = nullptr;
    int32_t position = -1;
    CNamedItem* item = FindCommand(commandId, &holder, &position);
    if (item && item->GetKind() == CNamedItem::kKindItem)
        static_cast<CMenuItem*>(item)->SetText(NativeOf(holder), position, std::move(text));
}

// Nesting by depth_: from 0, a disable goes to -1 and acts, and a second disable goes to -2 and
// does nothing. Then one enable goes to -1 and does nothing, and the next goes to 0 and restores.
// An enable at 0 keeps depth_ at 0.
void CMenuBar::Enable(bool enable)
{
    bool act = false;
    if (!enable) {
        --depth_;
        act = depth_ == -1;
    } else {
        if (depth_ < 0)
            ++depth_;
        act = depth_ == 0;
    }
    if (act) {
        // The mask has 32 bits, so only the first 32 top-level items are disabled and restored;
        // items past them keep their state.
        const int32_t count = std::min<int32_t>(menu_->GetItemCount(), 32);
        if (!enable)
            enabledMask_ = 0;
        for (int32_t i = 0; i < count; ++i) {
            CNamedItem* item = menu_->GetItem(i);
            if (!enable && item->IsEnabled()) {
                // Only items enabled at the outermost disable are recorded, so a menu that was
                // already disabled stays disabled after the matching enable.
                enabledMask_ |= 1u << i;
                item->Enable(bar_, i, false);
            } else if (enable && (enabledMask_ & (1u << i))) {
                item->Enable(bar_, i, true);
            }
        }
    }
    Redraw();
}

void CMenuBar::SuspendHotKeys(bool suspend) { menu_->SuspendHotKeys(suspend); }

void CMenuBar::Redraw()
{
    if (plat::IsWindow(window_))
        plat::DrawMenuStrip(window_);
}

void EnableMenuBar(bool enable)
{
    // With no menu bar, nothing happens.
    if (CMenuBar* bar = GetMenuBar())
        bar->Enable(enable);
}

MenuBarDisabled::MenuBarDisabled() { EnableMenuBar(false); }

MenuBarDisabled::~MenuBarDisabled() { EnableMenuBar(true); }
