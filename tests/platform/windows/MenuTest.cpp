/*
 * These tests check the platform menu layer in three areas: the menu model itself, how a window's
 * menu strip changes its client area, and menu tracking driven by injected mouse and keyboard
 * input. MenuWindow builds nested menus, attaches the strip to a shown top-level window, pumps
 * messages and then clears its recorder, so each test sees only the messages its own input causes.
 * The tests inject input, read tracking state through GetMenuTracking, and pump again before
 * checking Commands, because a picked item reaches the recorder as a Command message.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/windows/Desktop.h"
#include "platform/windows/Input.h"
#include "platform/windows/Menu.h"
#include "platform/windows/Metrics.h"
#include "platform/windows/Window.h"
#include "tests/support/WindowTestKit.h"

namespace {

using plat::MenuHandle;
using plat::Point;
using plat::Rect;
using plat::WindowHandle;
namespace msg = plat::msg;
namespace key = plat::key;

// Integer midpoint that truncates: {10, 20, 31, 41} gives (20, 30).
Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A main window with the strip "&File | &Game" ; File: Open, -, Grey (greyed), Recent >
// (First); Game: New (checked).
struct MenuWindow {
    // Collects the messages the window receives; it is cleared at the end of the constructor.
    wintest::Recorder rec;
    // Each handle is created in declaration order before the constructor body runs, and the body
    // fills them.
    MenuHandle strip = plat::CreateMenu();
    MenuHandle file = plat::CreateMenu();
    MenuHandle recent = plat::CreateMenu();
    MenuHandle game = plat::CreateMenu();
    WindowHandle window = 0;

    MenuWindow()
    {
        // Positional fields after text and id are popup, separator, greyed and checked, so File
        // holds Open at index 0, the separator at 1, Grey at 2 and Recent at 3.
        plat::AppendMenuItem(recent, {"First", 31});
        plat::AppendMenuItem(file, {"&Open\tCtrl+O", 11});
        plat::AppendMenuItem(file, {"-", 0, 0, true});
        plat::AppendMenuItem(file, {"Grey", 13, 0, false, true});
        plat::AppendMenuItem(file, {"Recent", 14, recent});
        plat::AppendMenuItem(game, {"&New", 21, 0, false, false, true});
        plat::AppendMenuItem(strip, {"&File", 1, file});
        plat::AppendMenuItem(strip, {"&Game", 2, game});
        // The window spans 640 by 480, and the client-area test below relies on these sizes.
        window = wintest::MakeTopLevel("Main", {80, 60, 720, 540});
        plat::SetWindowMenu(window, strip);
        plat::ShowWindow(window, plat::ShowCommand::Show);
        wintest::PumpAll();
        // Clearing here drops the creation and show messages, so tests count only what they
        // trigger.
        rec.Clear();
    }

    // Returns the wParam of each recorded Command in arrival order, which is the id of each picked
    // item.
    std::vector<uintptr_t> Commands() const
    {
        std::vector<uintptr_t> ids;
        for (const wintest::Seen& s : rec.Of(msg::Command))
            ids.push_back(s.wParam);
        return ids;
    }
};

// A popup handle that is not a live menu, or that is the menu itself, is refused, so the count
// stays at 2.
TEST(Menu, ModelKeepsItemsAndDestroysItsPopups)
{
    const MenuHandle top = plat::CreateMenu();
    const MenuHandle sub = plat::CreateMenu();
    EXPECT_TRUE(plat::AppendMenuItem(top, {"A", 1}));
    EXPECT_TRUE(plat::AppendMenuItem(top, {"Sub", 2, sub}));
    EXPECT_FALSE(plat::AppendMenuItem(top, {"Bad", 3, 999})); // a popup that is not a menu
    EXPECT_FALSE(plat::AppendMenuItem(top, {"Self", 4, top}));
    EXPECT_EQ(plat::GetMenuItemCount(top), 2);
    EXPECT_TRUE(plat::CheckMenuItem(top, 0, true));
    EXPECT_TRUE(plat::EnableMenuItem(top, 0, false));
    EXPECT_TRUE(plat::ModifyMenuItem(top, 0, 7, "B"));
    const std::optional<plat::MenuItem> item = plat::GetMenuItem(top, 0);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->text, "B");
    EXPECT_EQ(item->id, 7u);
    EXPECT_TRUE(item->checked);
    EXPECT_TRUE(item->grayed);
    // Index 2 is one past the last item, so it fails like a negative index.
    EXPECT_FALSE(plat::CheckMenuItem(top, 2, true));
    EXPECT_FALSE(plat::GetMenuItem(top, -1).has_value());

    EXPECT_TRUE(plat::DestroyMenu(top));
    EXPECT_FALSE(plat::IsMenu(sub));
    EXPECT_FALSE(plat::DestroyMenu(sub)); // gone with its menu
    // Destroying top also destroys sub, and a dead handle reports a count of -1.
    EXPECT_EQ(plat::GetMenuItemCount(top), -1);
}

TEST(Menu, TheStripTakesItsHeightFromTheClientArea)
{
    MenuWindow m;
    // With the strip the client height is 461 and without it 480, so the strip takes 19 pixels.
    EXPECT_EQ(plat::GetClientRect(m.window), (Rect{0, 0, 640, 461}));
    plat::SetWindowMenu(m.window, 0);
    EXPECT_EQ(plat::GetClientRect(m.window), (Rect{0, 0, 640, 480}));
    // Removing the menu causes exactly one Size message.
    EXPECT_EQ(m.rec.Of(msg::Size).size(), 1u);
    // The strip is drawn across the top, in the menu colour, below the caption.
    plat::SetWindowMenu(m.window, m.strip);
    // The point (700, 70) lies inside the window near its top, where the strip is drawn; 7 is the
    // pixel value this test expects there.
    EXPECT_EQ(plat::DesktopPixel(700, 70), 7);
    EXPECT_EQ(plat::GetPresentedArea(), (Rect{80, 60, 720, 540}));
}

TEST(Menu, APressOnTheStripOpensItsMenuAndAReleaseOnAnItemPicksIt)
{
    MenuWindow m;
    const Rect fileItem = plat::GetWindowRect(m.window);
    // Ten pixels right of the window's left edge at y 70 falls on the first strip item, File.
    plat::InjectMouseMove({fileItem.left + 10, 70});
    plat::InjectMouseButton(plat::MouseButton::Left, true, {fileItem.left + 10, 70});
    wintest::PumpAll();
    // A release over the strip item that opened the menu leaves the menu open.
    plat::InjectMouseButton(plat::MouseButton::Left, false, {fileItem.left + 10, 70});
    ASSERT_TRUE(plat::GetMenuTracking().has_value());
    EXPECT_EQ(m.rec.Of(msg::InitMenu).size(), 1u);
    EXPECT_EQ(m.rec.Of(msg::InitMenu)[0].wParam, m.strip);
    EXPECT_EQ(plat::GetMenuTracking()->openMenus, (std::vector<MenuHandle>{m.strip, m.file}));
    // The open menu shows below the strip item, above the window.
    const Rect open = plat::GetMenuItemScreenRect(0, 0);
    // The first argument selects the menu level: -1 is the strip, 0 is the first opened menu and 1
    // is the one opened from it.
    EXPECT_EQ(open.top, plat::GetMenuItemScreenRect(-1, 0).bottom + plat::GetMetrics().fixedFrame);
    EXPECT_EQ(plat::DesktopPixel(open.left + 2, open.top + 2), 7);

    // A release on the greyed item does nothing; hovering the popup item opens its menu.
    plat::InjectMouseMove(Centre(plat::GetMenuItemScreenRect(0, 2)));
    // Item 2 of File is Grey.
    plat::InjectMouseButton(plat::MouseButton::Left, false, Centre(plat::GetMenuItemScreenRect(0, 2)));
    EXPECT_TRUE(plat::GetMenuTracking().has_value());
    // Item 3 is Recent, and hovering it opens a third menu level.
    plat::InjectMouseMove(Centre(plat::GetMenuItemScreenRect(0, 3)));
    EXPECT_EQ(plat::GetMenuTracking()->openMenus.size(), 3u);
    const Point first = Centre(plat::GetMenuItemScreenRect(1, 0));
    plat::InjectMouseMove(first);
    plat::InjectMouseButton(plat::MouseButton::Left, true, first);
    plat::InjectMouseButton(plat::MouseButton::Left, false, first);
    EXPECT_FALSE(plat::GetMenuTracking().has_value());
    wintest::PumpAll();
    EXPECT_EQ(m.Commands(), (std::vector<uintptr_t>{31}));
    // A Command sent from a menu carries 0 in lParam.
    EXPECT_EQ(m.rec.Of(msg::Command)[0].lParam, 0);
    EXPECT_TRUE(m.rec.Of(msg::LButtonDown).empty());  // the menu took every press
    EXPECT_EQ(plat::GetTopLevelWindows().size(), 1u); // its popups are gone
}

TEST(Menu, F10AndTheArrowKeysWalkTheMenus)
{
    MenuWindow m;
    plat::PressKey(key::F10);
    wintest::PumpAll();
    ASSERT_TRUE(plat::GetMenuTracking().has_value());
    // F10 highlights strip item 0 without opening its menu.
    EXPECT_EQ(plat::GetMenuTracking()->stripItem, 0);
    EXPECT_EQ(plat::GetMenuTracking()->openMenus.size(), 1u); // highlighted, not open

    plat::PressKey(key::Down); // opens File on its first item
    EXPECT_EQ(plat::GetMenuTracking()->highlighted, (std::vector<int>{0, 0}));
    plat::PressKey(key::Down); // skips the separator, stops on the greyed item
    EXPECT_EQ(plat::GetMenuTracking()->highlighted.back(), 2);
    plat::PressKey(key::Enter); // greyed: nothing
    EXPECT_TRUE(plat::GetMenuTracking().has_value());
    // Because Grey has no popup, Right moves on to the next strip item.
    plat::PressKey(key::Right); // File's highlighted item opens nothing: on to Game
    EXPECT_EQ(plat::GetMenuTracking()->stripItem, 1);
    EXPECT_EQ(plat::GetMenuTracking()->openMenus.back(), m.game);
    plat::PressKey(key::Escape); // closes Game, the strip stays highlighted
    EXPECT_EQ(plat::GetMenuTracking()->openMenus.size(), 1u);
    plat::PressKey(key::Left);
    plat::PressKey(key::Enter); // opens File
    plat::PressKey(key::Down);
    plat::PressKey(key::Enter); // picks Open
    EXPECT_FALSE(plat::GetMenuTracking().has_value());
    wintest::PumpAll();
    EXPECT_EQ(m.Commands(), (std::vector<uintptr_t>{11}));
    EXPECT_TRUE(m.rec.Of(msg::KeyDown).empty()); // the open menu took the keys
}

TEST(Menu, LetterKeysPickAndAPressElsewhereCloses)
{
    MenuWindow m;
    plat::PressKey(key::F10);
    wintest::PumpAll();
    // The letter matches the mnemonic marked with & in "&Game".
    plat::InjectChar('g'); // opens Game
    EXPECT_EQ(plat::GetMenuTracking()->openMenus.back(), m.game);
    plat::InjectChar('n'); // picks New
    wintest::PumpAll();
    EXPECT_EQ(m.Commands(), (std::vector<uintptr_t>{21}));

    plat::PressKey(key::F10);
    wintest::PumpAll();
    // The point (700, 300) is inside the window but outside every menu, so the press only ends
    // tracking.
    plat::Click({700, 300});
    EXPECT_FALSE(plat::GetMenuTracking().has_value());
    wintest::PumpAll();
    EXPECT_TRUE(m.rec.Of(msg::LButtonDown).empty());
    // Only the New command from earlier was recorded.
    EXPECT_EQ(m.Commands().size(), 1u);
}

TEST(Menu, DestroyingTheWindowEndsTheMenu)
{
    MenuWindow m;
    plat::PressKey(key::F10);
    wintest::PumpAll();
    plat::PressKey(key::Down);
    // A menu is open when the window is destroyed.
    plat::DestroyWindow(m.window);
    EXPECT_FALSE(plat::GetMenuTracking().has_value());
    EXPECT_TRUE(plat::GetTopLevelWindows().empty());
    EXPECT_TRUE(plat::IsMenu(m.strip)); // menus belong to their maker, not the window
}

} // namespace
