// The game application's commands: every engine message that reaches the application.
#include <string>

#include "engine/controls/EditTarget.h"
#include "engine/controls/ImageFrame.h"
#include "engine/controls/MenuBar.h"
#include "engine/controls/TopWnd.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Options.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/Printer.h"
#include "engine/media/SndMgr.h"
#include "engine/resources/RsrcCache.h"
#include "engine/resources/TplRecLoader.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModalList.h"
#include "game/base/ModuleMgr.h"
#include "game/base/SoundSlots.h"
#include "game/base/save/QM3Doc.h"
#include "game/landmarks/Landmark.h"
#include "game/shell/QM3Appl.h"
#include "game/shell/SavePrompt.h"
#include "game/travel/Travel.h"
#include "platform/windows/Desktop.h"

namespace {

// Menu items.
constexpr int32_t kItemEditTarget = 3010;
constexpr int32_t kItemScreenBorder = 4001;
constexpr int32_t kItemCaptions = 4002;
constexpr int32_t kItemSound = 4003;

constexpr int32_t kGameWindowId = 10;
constexpr uint32_t kTopWindowFlags = 0x41;
constexpr int32_t kKindDialog = 3;
constexpr int32_t kTextList = 6;

void CheckItem(int32_t item, bool check)
{
    if (CMenuBar* bar = GetMenuBar())
        bar->CheckItem(item, check);
}

void SetItemText(int32_t item, std::unique_ptr<CStr> text)
{
    if (CMenuBar* bar = GetMenuBar())
        bar->SetItemText(item, text ? std::move(text) : std::make_unique<CStr>(""));
}

template <class T> T* ModuleOf(int32_t type)
{
    CModuleMgr* manager = GetModuleMgr();
    // Null when there is no module manager, no module of that type, or the module is not a T.
    return manager ? dynamic_cast<T*>(manager->GetModule(type)) : nullptr;
}

// The window of message word 2, or the active engine window.
CWind* WindowToClose(CMessage& message)
{
    // A window pointer in word 2 is used only while it is still a live window; otherwise the
    // active window is closed, and nothing happens if that is null too.
    if (auto* window = message.GetParamPtr<CWind>(2); window && CWind::IsLiveWindow(window))
        return window;
    return CWind::GetActiveWnd();
}

} // namespace

bool CQM3Appl::CommandDispatch(CMessage& message, CBaseObj* sender)
{
    const int32_t id = message.GetId();
    switch (id) {
    // Negative ids are the engine's edit and file commands; the positive ones are game commands.
    case -36: EditTargetChanged(message); return true;
    case -29: EditTargetTextChanged(); return true;
    case -28:
    case -27:
    case -25:
    case -24:
    case -19:
    case -26: DoFileCommand(message); return true;
    case -12:
    // These two are consumed and do nothing.
    case -10: return true;
    case -11:
        // Like the other file keys, print set-up does nothing over the save and open dialogs.
        if (CPrinter* printer = Game().printer; printer && !IsSaveDialogUp())
            printer->PrintSetup();
        return true;
    case 2: OpenGameWindow(); return true;
    case 3: CloseGame(); return true;
    case 4: ToggleScreenBorder(); return true;
    case 6: ToggleCaptions(); return true;
    case 36: ToggleSound(); return true;
    case 201:
        if (CWind* window = WindowToClose(message)) {
            // The globals are cleared before Destroy so that nothing, GameWindow included, reaches
            // a destroyed top window.
            if (window == Game().topWnd) {
                Game().topWnd = nullptr;
                Game().mainWnd = nullptr;
            }
            window->Destroy();
        }
        return true;
    case 252: SetQuitRequested(true); return true;
    case 288:
        if (auto* landmark = ModuleOf<CLandmark>(CModuleMgr::kLandmark))
            landmark->ShowSuppliesList(message);
        return true;
    case 431:
        if (auto* landmark = ModuleOf<CLandmark>(CModuleMgr::kLandmark))
            landmark->OnChoiceListChange(message);
        return true;
    case 442:
        if (auto* landmark = ModuleOf<CLandmark>(CModuleMgr::kLandmark))
            landmark->ShowStockList(message);
        return true;
    // Trading with travellers, which the travel module runs.
    case CTravel::kMsgTrade:
    case CTravel::kMsgTraderItemPicked:
    case CTravel::kMsgOwnItemPicked:
    case CTravel::kMsgAcceptTrade:
    case CTravel::kMsgOwnListChange:
    case CTravel::kMsgTradeQuantity:
    case CTravel::kMsgFillTradeLists:
        if (auto* travel = ModuleOf<CTravel>(CModuleMgr::kTravel))
            travel->HandleTradeCommand(message, sender);
        return true;
    case 423: RunModalList(4002, this); return true;
    case kCmdNewGameKey:
    case kCmdOpenGameKey: FileKey(id); return true;
    case 1000:
    // Both ids end the modal loop that holds the sender, see EndModalFrom.
    case 1100: EndModalFrom(sender); return true;
    // Ids not listed here go to the base application.
    default: return CAppl::HandleMessage(message, sender);
    }
}

void CQM3Appl::EndModalFrom(CBaseObj* sender)
{
    // Walks up from the sender and sends kMsgEndModal, with the sender in word 2, to the first
    // ancestor of kind 3 only. A sender that is not a frame, or has no dialog above it, makes the
    // message go to everyone.
    auto* frame = dynamic_cast<CFrame*>(sender);
    for (CFrame* up = frame ? frame->GetParent() : nullptr; up; up = up->GetParent())
        if (up->GetKind() == static_cast<uint32_t>(kKindDialog)) {
            CMessage end(kMsgEndModal, 0, 0, -1);
            end.SetParamPtr(sender, 2);
            DeliverMessage(*up, end, sender, false);
            return;
        }
    CMessage end(kMsgEndModal, 0, 0, -1);
    BroadcastMessage(end, sender);
}

void CQM3Appl::OpenGameWindow()
{
    GameGlobals& g = Game();
    // A game window there is goes, its modules first, while their window stands.
    if (CMainWnd* old = g.mainWnd) {
        delete g.moduleMgr;
        g.moduleMgr = nullptr;
        g.mainWnd = nullptr;
        old->RemoveFromParent();
        old->Destroy();
        g.document = nullptr;
    }
    g.mainWnd = new CMainWnd(kGameWindowId, CRect(0, 0, 480, 640));
    // Only the first call creates the top window (id 1, closed through the application); later
    // calls swap the new main window into it.
    if (!g.topWnd) {
        g.topWnd = new CTopWnd(nullptr, g.mainWnd, nullptr, kTopWindowFlags);
        g.topWnd->StoreId(1);
        g.topWnd->SetCloseTarget(this);
        // The display shows this window's client area: the 640 x 480 game.
        plat::SetPresentedWindow(g.topWnd->GetHwnd());
    } else {
        g.topWnd->SetFrame(g.mainWnd);
    }
    if (g.topWnd) {
        CSndMgr::CreateDevice();
        g.mainWnd->CreateModuleMgr();
        // The module request needs the module manager that the line above creates.
        SendMsg(*g.mainWnd, CMainWnd::kMsgRequestModule, 0, 1, this);
        SetWindowTitle(g.topWnd);
        g.topWnd->Activate();
    }
    // The captions check follows the stored option. When captions are off, the global message
    // filter is reset.
    if (GetOption("closecap")) {
        CheckItem(kItemCaptions, true);
    } else {
        CheckItem(kItemCaptions, false);
        ResetGlobalMsgFilter();
    }
    SetScreenBorder(0);
    if (GetOption("soundon")) {
        CheckItem(kItemSound, true);
        CSndMgr::CreateDevice();
    } else {
        CheckItem(kItemSound, false);
    }
    CSndMgr::CreateDevice();
}

void CQM3Appl::CloseGame()
{
    GameGlobals& g = Game();
    CloseDocument();
    ClearEditTarget();
    CModuleMgr* manager = g.moduleMgr;
    if (!manager)
        return;
    // Modules are destroyed from the current one downward, each Pop giving the next index, until
    // the travel module or -1 is reached. Example: current 7 above landmark above travel destroys
    // 7, then the landmark, and stops at travel. The travel module is then made current and
    // pushed, so the game resumes there.
    int32_t index = manager->GetCurModule();
    {
        // The ClosingGame object is held only while modules are destroyed and ends before the
        // travel module is requested.
        const CModuleMgr::ClosingGame closing(*manager);
        while (index != CModuleMgr::kTravel && index != -1) {
            manager->DestroyModule(index);
            index = manager->Pop();
        }
    }
    manager->SetCurModule(CModuleMgr::kTravel);
    manager->Push(CModuleMgr::kTravel);
    manager->Request(0);
    manager->SwitchSuspend();
}

void CQM3Appl::ToggleScreenBorder()
{
    const bool on = GetOption("screenborder");
    // Each toggle reads the option, acts on the old value, stores the opposite and sets the menu
    // check to the new value.
    SetScreenBorder(on ? 1 : 0);
    SetOption("screenborder", !on);
    CheckItem(kItemScreenBorder, !on);
}

void CQM3Appl::ToggleCaptions()
{
    const bool on = GetOption("closecap");
    // Captions being switched off also reset the global message filter.
    if (on)
        ResetGlobalMsgFilter();
    CheckItem(kItemCaptions, !on);
    SetOption("closecap", !on);
}

void CQM3Appl::ToggleSound()
{
    const bool on = GetOption("soundon");
    if (on)
        StopAllSoundsAndDevice();
    else
        CSndMgr::CreateDevice();
    CheckItem(kItemSound, !on);
    SetOption("soundon", !on);
}

void CQM3Appl::EditTargetChanged(CMessage& message)
{
    GameGlobals& g = Game();
    // The old target is deactivated before it is replaced. Word 2 may be null, leaving no edit
    // target.
    if (g.editTarget)
        g.editTarget->Deactivate();
    g.editTarget = message.GetParamPtr<CEditTarget>(2);
    // The announcer keeps its text (an edit field holds the Undo item's text it announced).
    const CStr* announced = message.GetParamPtr<CStr>(3);
    std::unique_ptr<CStr> text = announced ? std::make_unique<CStr>(*announced) : nullptr;
    // With neither a target nor an announced text, entry 0 of text list 6 names the item; if that
    // list cannot be made, the item is blanked.
    if (!g.editTarget && !text)
        if (std::unique_ptr<CTplRec> list = CreateTplRec(kTextList, 0xFFFFFFFFu, false))
            text = list->GetEntryString(0);
    SetItemText(kItemEditTarget, std::move(text));
}

void CQM3Appl::EditTargetTextChanged()
{
    if (CEditTarget* target = Game().editTarget)
        SetItemText(kItemEditTarget, target->Undo());
}

void CQM3Appl::UpdateMenuChecks()
{
    // The edit item is enabled only while an edit target exists.
    CheckItem(kItemScreenBorder, GetScreenBorder() == 0);
    if (CMenuBar* bar = GetMenuBar())
        bar->EnableItem(kItemEditTarget, Game().editTarget != nullptr);
}

void CQM3Appl::Resume()
{
    // Sound resumes after the application does and is suspended before it pauses, so the two run
    // in mirror order.
    CAppl::Resume();
    CSndMgr::Resume();
}

void CQM3Appl::Pause()
{
    CSndMgr::Suspend();
    CAppl::Pause();
}

int32_t CQM3Appl::LowMemoryNotice(int32_t size)
{
    // Asks the image cache to free size bytes. The notice appears only the first time the cache
    // falls short and is never reset here. Example: size 1000, freed 400 shows the box and returns
    // 400.
    const int32_t freed = Game().imageCache ? Game().imageCache->FreeBytes(size) : 0;
    if (freed < size && !lowMemoryShown_) {
        lowMemoryShown_ = true;
        ShowMessageBox("Application is running low on memory.", "Flush Failed", CMsgBox::kIconStop,
                       CMsgBox::kButtonsOk, 1);
    }
    return freed;
}

void CQM3Appl::SetWindowTitle(CWind* topWindow)
{
    if (!topWindow)
        return;
    // The open game's name, or the default name.
    std::string text;
    if (const CQM3Doc* doc = Game().document; doc && doc->GetName())
        text = doc->GetName()->GetText();
    else if (const std::unique_ptr<CStr> name = GetString(3))
        text = name->GetText();
    // Only the part after the last backslash is kept: "C:\saves\trip1" gives the title "Quillmark
    // - trip1".
    if (const size_t slash = text.rfind('\\'); slash != std::string::npos)
        text = text.substr(slash + 1);
    // Message boxes are owned by the top window whose title is being set.
    if (CMsgBox* box = GetMsgBox())
        box->SetOwnerWnd(topWindow->GetHwnd());
    topWindow->SetTitle(std::make_unique<CStr>(("Quillmark - " + text).c_str()));
}
