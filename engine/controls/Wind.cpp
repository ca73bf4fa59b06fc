// CWind: construction, the window lists, the native window, titles, size and position.
#include "engine/controls/Wind.h"

#include <vector>

#include "engine/controls/BorderWnd.h"
#include "engine/controls/Frame.h"
#include "engine/controls/MenuBar.h"
#include "engine/controls/TWind.h"
#include "engine/controls/WindControl.h"
#include "engine/controls/WindGlobals.h"
#include "engine/controls/WndProc.h"
#include "engine/framework/Appl.h"
#include "engine/framework/DeferredDelete.h"
#include "engine/framework/Diag.h"
#include "engine/framework/EngineStrings.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/OffScEnv.h"
#include "engine/graphics/Palette.h"
#include "engine/graphics/WndEnv.h"
#include "engine/resources/TplRecLoader.h"
#include "platform/drawing/DrawContext.h"
#include "platform/windows/Input.h"
#include "platform/windows/Metrics.h"
#include "platform/windows/Window.h"

namespace wndglobals {

// The one State every window shares, built on the first call and kept for the program's life: the
// number counter, the top and active windows, and lists A, B and the activation list.
State& Get()
{
    static State state;
    return state;
}

// A list is made only when the first window joins it, so a null list pointer always means an empty
// list.
CWindList& EnsureList(std::unique_ptr<CWindList>& list)
{
    if (!list)
        list = std::make_unique<CWindList>();
    return *list;
}

// An emptied list is freed, which keeps the rule that a null pointer means empty; readers such as
// IsLiveWindow and GetWindowCount test for null before using a list.
void RemoveFromList(std::unique_ptr<CWindList>& list, CWind* wnd)
{
    if (!list)
        return;
    list->RemoveItem(wnd);
    if (list->IsEmpty())
        list.reset();
}

// Copies the window pointers head to tail, so a loop over the copy is not disturbed when a window
// joins or leaves the list meanwhile; a null list gives an empty vector.
std::vector<CWind*> Snapshot(const CWindList* list)
{
    std::vector<CWind*> out;
    if (list)
        for (CList::Node* n = list->GetHeadNode(); n; n = n->next)
            out.push_back(static_cast<CWind*>(n->item));
    return out;
}

} // namespace wndglobals

using wndglobals::Get;

namespace {

// Divides in 32 bits, truncating toward zero, then narrows: Half(1023) is 511 and Half(-3) is -1.
int16_t Half(int32_t v) { return static_cast<int16_t>(v / 2); }

// The client rectangle of a root frame, moved to the origin.
CRect ClientOf(const CFrame* root)
{
    if (!root)
        return CRect();
    CRect r = root->GetDrawnRect();
    r.ZeroOrigin();
    return r;
}

} // namespace

// Types 0 and 1 go to list A and all others to list B. The root is stored even when null, so index
// 0 of frames_ stays the root's slot for SetFrame. frameRect_ takes the root's size at origin 0,0,
// while lastClientRect_ keeps the root's rectangle as drawn.
CWind::CWind(int32_t type, CFrame* root, const CPoint* position, uint32_t flags)
    : CEventObj(kKindWindow, kNewId, nullptr), noPosition_(position == nullptr), wndFlags_(flags),
      number_(Get().nextNumber++), inListA_(type == kTypeTemplate || type == kTypeTopLevel),
      sizeLimits_(64, 64, 440, 640), type_(type)
{
    frames_.Add(root);
    frameRect_ = ClientOf(root);
    if (root)
        lastClientRect_ = root->GetDrawnRect();
    if (position)
        position_ = *position;
    // Runs before any native window exists; Create calls it again once the window and its device
    // context are there.
    SetupEnvironments();
    wndglobals::EnsureList(inListA_ ? Get().listA : Get().listB).AddTail(this);
    RegisterLiveObject(this);
}

CWind::CWind(int32_t type, CFrame* root, const CPoint* position, const CWindOptions& options)
    : CWind(type, root, position, FlagsFor(options))
{
}

// The minimize box is always set; for example shadowed and grow give 0x02 | 0x40 | 0x04 = 0x46.
uint32_t CWind::FlagsFor(const CWindOptions& options)
{
    uint32_t flags = kFlagMinimizeBox;
    if (options.shadowed)
        flags |= kFlagOffScreen;
    if (options.grow)
        flags |= kFlagResizable;
    if (options.close)
        flags |= kFlagClose;
    return flags;
}

CWind::~CWind() { Teardown(); }

void CWind::Destroy()
{
    Teardown();
    DeleteWhenSafe(this);
}

// Guarded by tornDown_, so Destroy followed by the destructor tears down once. The top window is
// cleared before Hide and the active window after it, and each frame is taken out of frames_ and
// unowned before it is destroyed, in reverse order.
void CWind::Teardown()
{
    if (tornDown_)
        return;
    tornDown_ = true;
    wndglobals::State& g = Get();
    UnregisterLiveObject(this);
    StopTimer();
    if (g.topWnd == this)
        g.topWnd = nullptr;
    Hide();
    if (g.activeWnd == this)
        g.activeWnd = nullptr;
    wndglobals::RemoveFromList(g.activation, this);
    // The window owns its frames; a frame may be among the callers of a handler that closes
    // the window, so each one is freed when it is safe.
    for (int32_t i = frames_.GetCount() - 1; i >= 0; --i) {
        auto* layer = static_cast<CFrame*>(frames_.GetAt(i));
        frames_.RemoveAt(i);
        if (!layer)
            continue;
        if (layer->GetOwner())
            layer->SetOwner(nullptr);
        layer->Destroy();
    }
    DeleteEnvironments();
    // The window object is cleared before destruction: the window is still in its list here, so
    // FromHandle would otherwise still hand this half torn-down CWind to the window procedure.
    if (plat::IsWindow(hwnd_)) {
        plat::SetWindowObject(hwnd_, nullptr);
        plat::DestroyWindow(hwnd_);
    }
    hwnd_ = 0;
    wndglobals::RemoveFromList(inListA_ ? g.listA : g.listB, this);
    // The global key focus is cleared only when it is one of this window's controls; a focus in
    // another window is left alone.
    if (CWindControl* focus = GetKeyFocus(); focus && HasControl(focus))
        SetKeyFocus(nullptr);
    controls_.RemoveAll();
    focusControl_ = defaultControl_ = cancelControl_ = nullptr;
    lastPressed_ = nullptr;
}

// A thin border is checked before the bare popup flag, so 0x10 wins when both are set. For example
// type 1 with flags 0x06 gives Caption | SysMenu | ThickFrame | MaximizeBox | MinimizeBox and an
// exStyle of 0.
uint32_t CWind::StyleFor(int32_t type, uint32_t flags, uint32_t& exStyle)
{
    using namespace plat::style;
    const uint32_t popupBorder = Popup | Border;
    const uint32_t popupCaption = Popup | Caption | SysMenu;
    const bool thin = (flags & kFlagThinBorder) != 0;
    const bool bare = (flags & kFlagPopup) != 0;
    switch (type) {
    case kTypeTopLevel: {
        exStyle = 0;
        if (thin)
            return popupBorder;
        if (bare)
            return Popup;
        uint32_t style = Caption | SysMenu;
        if (flags & kFlagResizable)
            style |= ThickFrame | MaximizeBox;
        if (flags & kFlagMinimizeBox)
            style |= MinimizeBox;
        return style;
    }
    case kTypeModalDialog:
        exStyle = plat::exstyle::DialogModalFrame | plat::exstyle::TopMost;
        return thin ? popupBorder : bare ? Popup : popupCaption;
    // Type 3 ignores the flags and leaves exStyle untouched.
    case kTypeDialog: return popupCaption;
    case kTypeTool:
        exStyle = plat::exstyle::TopMost | plat::exstyle::ToolWindow;
        if (thin)
            return popupBorder;
        if (bare)
            return Popup;
        // Only with the fixed-size flag does a tool window get the system menu.
        return (flags & kFlagFixedSize) ? popupCaption : (Popup | Caption);
    default: return 0;
    }
}

uint32_t CWind::GetStyle(uint32_t& exStyle) const { return StyleFor(type_, wndFlags_, exStyle); }

// Every window clips its children. A window with a parent also clips its siblings and is owned by
// the parent's native window; otherwise the border window, if any, owns it.
void CWind::Create(int32_t type, const CStr* title, uint32_t style, uint32_t exStyle, CWind* parent)
{
    if (hwnd_)
        return;
    wndglobals::State& g = Get();
    type_ = type;
    parent_ = parent;
    style |= plat::style::ClipChildren;
    plat::WindowHandle owner = 0;
    if (parent) {
        style |= plat::style::ClipSiblings;
        owner = parent->GetHwnd();
    } else if (CBorderWnd* border = GetBorderWnd()) {
        owner = border->GetHwnd();
    }
    plat::MenuHandle menu = 0;
    // Only the first parentless window of list A becomes the top window, and only that window can
    // carry the menu bar.
    if (inListA_ && !g.topWnd && !parent) {
        g.topWnd = this;
        if (CMenuBar* bar = GetMenuBar(); bar && UseMenuBar())
            menu = bar->GetHandle();
    }
    plat::Rect client;
    // The outer rectangle is derived from frameRect_'s client size, taking the style and the menu
    // into account, so the client area comes out at the size MoveResize kept.
    const plat::Rect outer = plat::OuterRectForClient(frameRect_.ToRECT(client), style, exStyle, menu != 0);
    plat::WindowParams spec;
    spec.className = (type == kTypeModalDialog || type == kTypeDialog) ? kDialogClassName : kWindowClassName;
    if (title) {
        // The title is mapped on a copy, so the caller's string is left unchanged.
        CStr text(*title);
        MapTitleText(text);
        spec.title = text.GetText();
    }
    spec.style = style;
    spec.exStyle = exStyle;
    spec.rect = outer;
    spec.parent = owner;
    spec.menu = menu;
    hwnd_ = plat::CreateWindow(spec);
    if (!hwnd_) {
        const char* text = GetEngineString(17);
        ReportError(kReportFatal, text ? text : "The window could not be created.", "Wind", 1404);
        return;
    }
    // Centring comes first; a position given at construction then overrides it in SetPosition
    // below.
    if (menu)
        GetMenuBar()->SetWindow(hwnd_);
    Center();
    // The environments are set up on the new window's device context, and the off-screen
    // bitmap made at the root frame's size.
    SetupEnvironments();
    // From here on FromHandle finds this window through its native window.
    plat::SetWindowObject(hwnd_, this);
    if (CFrame* root = GetFirstFrame())
        root->SetOwner(this);
    if (position_)
        SetPosition(position_->GetH(), position_->GetV());
}

CBaseObj* CWind::CreateFromTemplate(CTObj* tpl)
{
    auto* t = static_cast<CTWind*>(tpl);
    const std::optional<CPoint> at = t->GetPosition();
    // The optional's address is enough: the constructor copies the point into position_.
    auto* wnd = new CWind(kTypeTemplate, nullptr, at ? &*at : nullptr, t->GetFlags());
    wnd->SetId(t->GetId());
    return wnd;
}

CWind* CWind::FromHandle(plat::WindowHandle hwnd)
{
    auto* wnd = static_cast<CWind*>(plat::GetWindowObject(hwnd));
    // A stored object pointer counts only while the window is still in list A or B.
    return IsLiveWindow(wnd) ? wnd : nullptr;
}

bool CWind::IsLiveWindow(const CWind* wnd)
{
    if (!wnd)
        return false;
    const wndglobals::State& g = Get();
    return (g.listB && g.listB->Contains(wnd)) || (g.listA && g.listA->Contains(wnd));
}

// List B is searched in full before list A, so a window in B hides one in A with the same id.
CWind* CWind::FindWnd(int32_t id)
{
    const wndglobals::State& g = Get();
    for (CWind* w : wndglobals::Snapshot(g.listB.get()))
        if (w->GetId() == id || (id == 0 && w->type_ == kTypeTopLevel))
            return w;
    for (CWind* w : wndglobals::Snapshot(g.listA.get()))
        if (w->GetId() == id)
            return w;
    return nullptr;
}

// Indexes list B first, then list A: with 2 windows in B, n = 3 gives the second window of A.
CWind* CWind::GetWindowAt(int32_t n)
{
    const wndglobals::State& g = Get();
    const int32_t countB = g.listB ? g.listB->GetCount() : 0;
    if (n < 0)
        return nullptr;
    if (n < countB) {
        CListIter it(g.listB.get());
        return static_cast<CWind*>(it.Nth(n));
    }
    CListIter it(g.listA.get());
    return static_cast<CWind*>(it.Nth(n - countB));
}

int32_t CWind::GetWindowCount()
{
    const wndglobals::State& g = Get();
    return (g.listA ? g.listA->GetCount() : 0) + (g.listB ? g.listB->GetCount() : 0);
}

CWind* CWind::GetFirstShownWnd(bool fromListA)
{
    const CWindList* list = fromListA ? Get().listA.get() : Get().listB.get();
    // NextShown(nullptr) answers the first shown window of the list.
    return list ? list->NextShown(nullptr) : nullptr;
}

CWind* CWind::GetTopWnd() { return Get().topWnd; }
CWind* CWind::GetActiveWnd() { return Get().activeWnd; }

CWind* CWind::GetShownActiveWnd()
{
    CWind* active = GetActiveWnd();
    // The active pointer is checked against the lists, so a window that has left them is never
    // returned.
    return active && IsLiveWindow(active) && active->IsShown() ? active : nullptr;
}

CWind* CWind::GetDialogWnd()
{
    CWind* active = GetShownActiveWnd();
    return active ? active : GetTopWnd();
}
CWindList* CWind::GetActivationList() { return Get().activation.get(); }
CWindList* CWind::GetListA() { return Get().listA.get(); }
CWindList* CWind::GetListB() { return Get().listB.get(); }

// Searched from the top layer down, so a pushed layer's object wins over one with the same kind
// and id below it.
CFrame* CWind::FindObject(uint32_t kind, int32_t id)
{
    for (int32_t i = frames_.GetCount() - 1; i >= 0; --i)
        if (CFrame* layer = GetLayer(i))
            if (CFrame* found = layer->FindObject(kind, id))
                return found;
    return nullptr;
}

bool CWind::HandleMessage(CMessage& message, CBaseObj*)
{
    if (message.GetId() != kMsgSetTitle)
        return false;
    const auto listId = static_cast<int32_t>(message.GetParam(0));
    const auto entry = static_cast<int32_t>(message.GetParam(1));
    // The message counts as handled even when the string list does not load, and the title then
    // stays as it was.
    if (std::unique_ptr<CTplRec> list = CreateTplRec(listId, 0xFFFFFFFFu, false))
        SetTitle(list->GetEntryString(entry));
    return true;
}

void CWind::SendToFocus(int32_t id, MsgWord word2, MsgWord word3)
{
    // Nothing is sent when the focus control belongs to another window.
    CWindControl* focus = GetKeyFocus();
    if (!focus || !HasControl(focus))
        return;
    CMessage message(id, 0, 0, -1);
    message.SetParam(word2, 2);
    message.SetParam(word3, 3);
    DeliverMessage(*focus, message, nullptr, false);
}

void CWind::SetTitle(std::unique_ptr<CStr> title)
{
    if (!hwnd_)
        return;
    // Without a native window the title is dropped; a null title clears the caption.
    if (!title) {
        plat::SetTitle(hwnd_, "");
        return;
    }
    MapTitleText(*title);
    plat::SetTitle(hwnd_, title->GetText());
}

std::unique_ptr<CStr> CWind::GetTitle()
{
    // An empty caption answers null, the same as a window without a native window.
    const std::string text = hwnd_ ? plat::GetTitle(hwnd_) : std::string();
    if (text.empty())
        return nullptr;
    return std::make_unique<CStr>(text.c_str());
}

void CWind::GetCursorPos(CPoint& out, bool screen)
{
    plat::Point p = plat::GetCursorPos();
    // Without a native window the point stays in screen coordinates even when client ones were
    // asked for.
    if (!screen && hwnd_)
        p = plat::ScreenToClient(hwnd_, p);
    out.FromPOINT(p);
}

void CWind::ScreenToLocalPt(CPoint& point)
{
    if (!hwnd_)
        return;
    point.FromPOINT(plat::ScreenToClient(hwnd_, {point.GetH(), point.GetV()}));
}

void CWind::LocalToScreenPt(CPoint& point)
{
    if (!hwnd_)
        return;
    point.FromPOINT(plat::ClientToScreen(hwnd_, {point.GetH(), point.GetV()}));
}

// Each corner is converted by itself and the rectangle rebuilt from the two, so it keeps its size
// and only moves.
void CWind::ScreenToLocalRect(CRect& rect)
{
    CPoint a(rect.GetLeft(), rect.GetTop());
    CPoint b(rect.GetRight(), rect.GetBottom());
    ScreenToLocalPt(a);
    ScreenToLocalPt(b);
    rect.SetCorners(a, b);
}

void CWind::LocalToScreenRect(CRect& rect)
{
    CPoint a(rect.GetLeft(), rect.GetTop());
    CPoint b(rect.GetRight(), rect.GetBottom());
    LocalToScreenPt(a);
    LocalToScreenPt(b);
    rect.SetCorners(a, b);
}

// Bottom layer first, the reverse of FindObject's order.
void CWind::Broadcast(const CRect& a, const CRect& b)
{
    for (int32_t i = 0; i < frames_.GetCount(); ++i)
        if (CFrame* layer = GetLayer(i))
            layer->Broadcast(a, b);
}

void CWind::Invalidate(const CRect* rect)
{
    // Nothing is invalidated before the window is shown; the background is never erased.
    if (!shown_ || !hwnd_)
        return;
    plat::Rect r;
    plat::InvalidateRect(hwnd_, rect ? &rect->ToRECT(r) : nullptr, false);
}

void CWind::Validate(const CRect* rect)
{
    if (!shown_ || !hwnd_)
        return;
    plat::Rect r;
    plat::ValidateRect(hwnd_, rect ? &rect->ToRECT(r) : nullptr);
}

// With an empty frames_ the frame is appended, otherwise slot 0 is replaced. A null frame empties
// the root slot and leaves the size and position alone.
CFrame* CWind::SetFrame(CFrame* frame)
{
    CFrame* old = GetFirstFrame();
    if (old)
        old->SetOwner(nullptr);
    if (frames_.GetCount() == 0)
        frames_.Add(frame);
    else
        frames_.SetAt(0, frame);
    if (frame) {
        const CRect& drawn = frame->GetDrawnRect();
        MoveResize(drawn.GetWidth(), drawn.GetHeight());
        if (noPosition_)
            Center();
        frame->SetOwner(this);
    }
    return old;
}

// An unchanged size returns at once, so the environments are not rebuilt. Otherwise the native
// window grows by the client difference: a client of 300x200 asked to be 320x240 moves the outer
// right edge by 20 and the bottom by 40.
void CWind::MoveResize(int16_t width, int16_t height)
{
    if (frameRect_.GetWidth() == width && frameRect_.GetHeight() == height)
        return;
    // The size is kept even before the native window exists, so Create makes it this size.
    frameRect_.SetSize(width, height);
    if (plat::IsWindow(hwnd_)) {
        const plat::Rect client = plat::GetClientRect(hwnd_);
        const int32_t dw = width - client.Width();
        const int32_t dh = height - client.Height();
        if (dw != 0 || dh != 0) {
            const plat::Rect outer = plat::GetWindowRect(hwnd_);
            plat::SetWindowRect(hwnd_, {outer.left, outer.top, outer.right + dw, outer.bottom + dh});
        }
    }
    if (CFrame* root = GetFirstFrame()) {
        const CRect& drawn = root->GetDrawnRect();
        // The root is resized only when its size differs.
        if (drawn.GetWidth() != width || drawn.GetHeight() != height)
            root->SetSize(width, height);
    }
    ResizeEnvironments(width, height);
    Invalidate(nullptr);
}

// Without a live parent the outer rectangle is centred on the screen: on a 1024x768 screen a
// 300x220 window goes to 362, 274. With one, this window's client area is centred on the parent's
// client area, which is taken to begin at the parent's outer left edge and below its non-client
// height.
void CWind::Center()
{
    if (!plat::IsWindow(hwnd_))
        return;
    const plat::Rect outer = plat::GetWindowRect(hwnd_);
    int32_t x = 0;
    int32_t y = 0;
    if (!parent_ || !plat::IsWindow(parent_->hwnd_)) {
        const plat::Metrics m = plat::GetMetrics();
        x = Half(m.screenWidth) - Half(outer.Width());
        y = Half(m.screenHeight) - Half(outer.Height());
    } else {
        const plat::Rect parentOuter = plat::GetWindowRect(parent_->hwnd_);
        const CRect& parentClient = parent_->frameRect_;
        const int32_t parentNonClient = parentOuter.Height() - parentClient.GetHeight();
        const int32_t nonClient = outer.Height() - frameRect_.GetHeight();
        const int32_t cx = parentOuter.left + Half(parentClient.GetWidth());
        const int32_t cy = parentOuter.top + parentNonClient + Half(parentClient.GetHeight());
        x = cx - Half(frameRect_.GetWidth());
        y = cy - Half(frameRect_.GetHeight()) - nonClient;
    }
    plat::MoveWindowTo(hwnd_, x, y);
}

// The point is where the client's top-left corner goes: the outer window is raised by the whole
// non-client height, and nothing is taken off horizontally. frameRect_ keeps the point even when
// no native window exists.
void CWind::SetPosition(int16_t h, int16_t v)
{
    frameRect_.MoveTo(h, v);
    if (!plat::IsWindow(hwnd_))
        return;
    const int32_t nonClient = plat::GetWindowRect(hwnd_).Height() - plat::GetClientRect(hwnd_).Height();
    plat::MoveWindowTo(hwnd_, h, v - nonClient);
}

// The client origin's screen position plus the offset, narrowed to 16 bits.
void CWind::MoveBy(int16_t dh, int16_t dv)
{
    if (!plat::IsWindow(hwnd_))
        return;
    const plat::Point corner = plat::ClientToScreen(hwnd_, {0, 0});
    SetPosition(static_cast<int16_t>(corner.x + dh), static_cast<int16_t>(corner.y + dv));
}

CRect CWind::GetScreenClientRect()
{
    if (!plat::IsWindow(hwnd_))
        return CRect();
    const plat::Rect client = plat::GetClientRect(hwnd_);
    const plat::Point corner = plat::ClientToScreen(hwnd_, {0, 0});
    // The client size, placed at the client origin's screen position.
    return CRect(plat::Rect::FromSize(corner.x, corner.y, client.Width(), client.Height()));
}

CRect CWind::GetScreenRect()
{
    const plat::Metrics m = plat::GetMetrics();
    // CRect takes top, left, bottom, right, so this is 0, 0 to the screen height and width.
    return CRect(0, 0, static_cast<int16_t>(m.screenHeight), static_cast<int16_t>(m.screenWidth));
}

bool CWind::IsLeftButtonDown() { return plat::IsKeyDown(plat::key::LeftButton); }
