/*
 * Holds the application's process-wide state (the quit flag, menu bar, border, window-frame
 * switch, loop watch and nested-loop count) and implements CAppl. CAppl reaches the subsystems
 * beside it only through the ApplHooks entries, and an entry that is empty is skipped. The
 * constructor creates the managers and clocks, Init must follow before the program runs, and the
 * destructor tears them down. Run and PumpFor drive CBaseAppl::PumpMessage. The application owns
 * the current palette and deletes the palette it replaces.
 */
#include "engine/framework/Appl.h"

#include "engine/framework/EngineStrings.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Stopwatch.h"
#include "engine/framework/TimerEvent.h"

namespace {

bool g_quit = false;
CMenuBar* g_menuBar = nullptr;
uint8_t g_screenBorder = 0;
bool g_useMenuBar = true;
LoopWatch g_loopWatch = nullptr;
int32_t g_nestedLoops = 0;

// An empty std::function entry is skipped here rather than called, so calling it never throws
// bad_function_call.
template <class F, class... Args> void Call(const F& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace

ApplHooks& GetApplHooks()
{
    // Created on first use, so the hooks exist before any static code reads them; ResetApplGlobals
    // overwrites this object in place.
    static ApplHooks hooks;
    return hooks;
}

void SetQuitRequested(bool quit) { g_quit = quit; }
bool IsQuitRequested() { return g_quit; }

void SetLoopWatch(LoopWatch watch) { g_loopWatch = watch; }

void WatchLoop(const char* loop, uint32_t startTick)
{
    if (g_loopWatch)
        g_loopWatch(loop, startTick);
}

CNestedLoop::CNestedLoop() { ++g_nestedLoops; }
CNestedLoop::~CNestedLoop() { --g_nestedLoops; }

bool CanTakeDownScreens()
{
    const CBaseAppl* appl = GetApplication();
    // Depth 1 is the main loop's own pass and 0 is outside any pass. A loop that a handler pumps
    // without a CNestedLoop still raises the depth to 2 and blocks this.
    return g_nestedLoops == 0 && (!appl || appl->GetPumpDepth() <= 1);
}
bool IsAppPaused() { return AreMessagesHeld(); }

void SetMenuBar(CMenuBar* menuBar)
{
    // The old bar is deleted only when a different one replaces it, so setting the same bar again
    // keeps it alive, and null deletes the current one.
    if (g_menuBar && g_menuBar != menuBar)
        Call(GetApplHooks().deleteMenuBar, g_menuBar);
    g_menuBar = menuBar;
}

CMenuBar* GetMenuBar() { return g_menuBar; }

void SetScreenBorder(uint8_t restored)
{
    g_screenBorder = restored;
    Call(GetApplHooks().showBorderWnd, restored != 0);
}

uint8_t GetScreenBorder() { return g_screenBorder; }

void SetUseMenuBar(bool use)
{
    g_useMenuBar = use;
    if (!use)
        SetScreenBorder(0);
}

bool UseMenuBar() { return g_useMenuBar; }

void ResetApplGlobals()
{
    g_quit = false;
    g_menuBar = nullptr;
    g_screenBorder = 0;
    g_useMenuBar = true;
    GetApplHooks() = ApplHooks{};
    SetCommandLine({});
}

CAppl::CAppl(const ApplRequirements* requirements) : CBaseAppl(requirements)
{
    const ApplHooks& hooks = GetApplHooks();
    Call(hooks.defineRecordFormats);
    SetEngineStringList(nullptr);
    ::SetMessagesHeld(false);
    Call(hooks.createCursorMgr);
    Call(hooks.createLibMgr);
    msgMgr_ = std::make_unique<CMsgMgr>();
    CreateClocks();
}

CAppl::~CAppl()
{
    const ApplHooks& hooks = GetApplHooks();
    // Teardown restores the border window first; SetMenuBar(nullptr) deletes the menu bar through
    // its hook.
    Call(hooks.showBorderWnd, true);
    msgMgr_.reset();
    SetMenuBar(nullptr);
    Call(hooks.deleteFonts);
    Call(hooks.setDefaultCursor);
    Call(hooks.deleteCursorMgr);
    if (palette_)
        Call(hooks.deletePalette, palette_);
    palette_ = nullptr;
    Call(hooks.deleteLibMgr);
    idleTimer_.reset();
    DeleteClocks();
    SetEngineStringList(nullptr);
}

void CAppl::Init(int32_t paletteId)
{
    const ApplHooks& hooks = GetApplHooks();
    // An unset libraryCount hook counts as no library. StartupError shows string 14 and does not
    // return.
    if (!hooks.libraryCount || hooks.libraryCount() == 0)
        StartupError(14);
    Call(hooks.loadEngineStrings);
    paletteId_ = paletteId;
    if (hooks.createPalette)
        palette_ = hooks.createPalette(paletteId, 0xFFFFFFFFu);
    Call(hooks.initFonts);
    CreateMenuBar();
    Call(hooks.createScratchDC);
}

void CAppl::CreateMenuBar()
{
    const ApplHooks& hooks = GetApplHooks();
    // The current bar is detached, then deleted by SetMenuBar(nullptr), before the new one is
    // built. OnMenuBarCreated gets null when buildMenuBar is empty.
    if (GetMenuBar()) {
        Call(hooks.detachMenuBar, GetMenuBar());
        SetMenuBar(nullptr);
    }
    CMenuBar* bar = hooks.buildMenuBar ? hooks.buildMenuBar() : nullptr;
    SetMenuBar(bar);
    OnMenuBarCreated(bar);
}

bool CAppl::HandleMessage(CMessage& message, CBaseObj*)
{
    const int32_t id = message.GetId();
    // Focus commands count as handled even when no sendToActiveFocus hook is set.
    if (id >= kMsgFocusFirst && id <= kMsgFocusLast) {
        Call(GetApplHooks().sendToActiveFocus, id);
        return true;
    }
    if (id == kMsgQuit) {
        SetQuitRequested(true);
        return true;
    }
    return false;
}

void CAppl::Pause()
{
    const ApplHooks& hooks = GetApplHooks();
    // Pause and Resume mirror each other step for step: message hold, game clock, hot keys, then
    // windows.
    SetMessagesHeld(true);
    GetGameClock()->Pause();
    if (GetMenuBar())
        Call(hooks.suspendHotKeys, GetMenuBar(), true);
    Call(hooks.pauseAllWindows);
}

void CAppl::Resume()
{
    const ApplHooks& hooks = GetApplHooks();
    SetMessagesHeld(false);
    GetGameClock()->Resume();
    if (GetMenuBar())
        Call(hooks.suspendHotKeys, GetMenuBar(), false);
    Call(hooks.restoreAllWindows);
}

void CAppl::SetRegistered(bool registered)
{
    if (registered)
        RegisterLiveObject(this);
    else
        UnregisterLiveObject(this);
}

void CAppl::Run()
{
    const uint32_t start = GetTick();
    do {
        PumpMessage(true);
        WatchLoop("CAppl::Run", start);
    } while (!IsQuitRequested());
    idleTimer_.reset();
}

void CAppl::PumpFor(int16_t ticks)
{
    // For example, tick 1000 and ticks 5 give an end of 1006. Negative ticks are sign-extended, so
    // -1 gives an end of 1000 and the loop below never runs.
    const uint32_t end = GetTick() + 1u + static_cast<uint32_t>(static_cast<int32_t>(ticks));
    // A nested PumpFor may end earlier than this one, never later.
    const std::optional<uint32_t> outer = pumpEndTick_;
    // The signed difference keeps the comparison right across tick wraparound. An outer end of
    // 1010 and an end of 1006 store 1006, while an end of 1020 keeps 1010.
    if (!outer || static_cast<int32_t>(end - *outer) < 0)
        pumpEndTick_ = end;
    // While this wait runs, CanTakeDownScreens answers false.
    const CNestedLoop nested;
    // This loop runs to its own end; pumpEndTick_ only caps how long each pass may sleep.
    while (!IsQuitRequested() && static_cast<int32_t>(GetTick() - end) < 0)
        PumpMessage(true);
    // Puts back the enclosing PumpFor's end, or none, for its remaining passes.
    pumpEndTick_ = outer;
}

int32_t CAppl::LowMemoryNotice(int32_t)
{
    ShowMessageBox("The application is running low on memory.", "Low Memory", CMsgBox::kIconExclamation,
                   CMsgBox::kButtonsOk, 1);
    return 0;
}

void CAppl::OnIdleTimer() { SetQuitRequested(true); }

bool CAppl::IdleCallback(void* appl)
{
    static_cast<CAppl*>(appl)->OnIdleTimer();
    return true;
}

void CAppl::StartIdleTimer(uint32_t period)
{
    // The old timer is destroyed before the new one is created, so two never exist at once.
    idleTimer_.reset();
    idleTimer_ = std::make_unique<CTimerEvent>(period, &CAppl::IdleCallback, this, GetGameClock());
}

void CAppl::SetMessagesHeld(bool held) { ::SetMessagesHeld(held); }

bool CAppl::SetPalette(int32_t id, uint32_t libraryMask)
{
    const ApplHooks& hooks = GetApplHooks();
    // The same id answers false without creating anything.
    if (id == paletteId_ || !hooks.createPalette)
        return false;
    CPalette* palette = hooks.createPalette(id, libraryMask);
    // Without an isPaletteValid hook, every created palette is deleted and false is answered.
    if (palette && hooks.isPaletteValid && hooks.isPaletteValid(palette))
        return InstallPalette(palette, id);
    if (palette)
        Call(hooks.deletePalette, palette);
    return false;
}

bool CAppl::InstallPalette(CPalette* palette, int32_t id)
{
    if (!palette)
        return false;
    const ApplHooks& hooks = GetApplHooks();
    paletteId_ = id;
    CPalette* previous = palette_;
    palette_ = palette;
    // Windows switch to the new palette before the previous one is deleted, and the same pointer
    // is never deleted.
    Call(hooks.setPaletteAllWindows, palette);
    if (previous && previous != palette)
        Call(hooks.deletePalette, previous);
    return true;
}
