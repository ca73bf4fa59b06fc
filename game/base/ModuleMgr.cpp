/*
 * Runs the module lifecycle. Request pushes a module type on the stack, and Activate pops the top
 * type and either resumes that module or builds it. SwitchClose ends the current module, and
 * SwitchSuspend suspends it and pushes it back, before each activates the next. While a module is
 * built a full-screen message covers the game window, and MakeWayForDialog and PutAwayScreenUnder
 * let a dialog that comes up then stand over the suspended module's screen. Every take-down goes
 * through DestroyModule, which hides a module and defers its frame's deletion.
 */
#include "game/base/ModuleMgr.h"

#include "engine/controls/Wind.h"
#include "engine/controls/text/PopWind.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/resources/TplRecLoader.h"
#include "game/base/CtrlBarFrm.h"
#include "game/base/Module.h"
#include "game/base/ModuleBackFrm.h"
#include "game/base/ModuleConstructors.h"
#include "game/base/ModuleLinks.h"

namespace {

// The control bar's strip along the bottom, rows 401 to 480 across the full 640 width (top, left,
// bottom, right).
const CRect kCtrlBarRect(401, 0, 480, 640);
constexpr int32_t kBuildingMessage = 0;
constexpr int32_t kMessagePicture = 318;
constexpr int16_t kMessageFont = 19;

// Any open help popup is dismissed; with none open this does nothing.
void DismissHelp()
{
    if (CPopWind* popup = CPopWind::GetPopup())
        popup->Dismiss();
}

} // namespace

CModuleMgr::CModuleMgr(CFrame* gameWindow, int16_t capacity) : CIdStack(capacity), gameWindow_(gameWindow) {}

CModuleMgr::~CModuleMgr()
{
    // The game goes with its manager: no module taken down here settles into the trip.
    closingGame_ = true;
    HideMessage();
    // The control bar is taken down before any module, the order CMenuCloseTarget::GiveBack relies
    // on when it judges which earlier close target is still live.
    if (ctrlBar_) {
        CFrame* bar = ctrlBar_->GetGraphic();
        bar->RemoveFromParent();
        bar->Destroy();
        ctrlBar_ = nullptr;
    }
    // Destroys the current module, then each type popped off the stack, until Pop answers -1 on an
    // empty stack.
    while (current_ != -1) {
        DestroyModule(current_);
        current_ = Pop();
    }
    // Suspended modules lie on the stack below the current one; none is left behind.
    for (int32_t i = 0; i < kModuleCount; ++i)
        DestroyModule(i);
}

CModule* CModuleMgr::GetModule(int32_t i) const
{
    return ValidSlot(i) ? modules_[static_cast<size_t>(i)] : nullptr;
}

bool CModuleMgr::Request(int32_t i)
{
    // A type that is already pending is not queued twice; Push may also refuse when the stack is
    // full.
    if (Contains(static_cast<int16_t>(i)))
        return false;
    return Push(static_cast<int16_t>(i));
}

void CModuleMgr::MakeCtrlBar()
{
    ctrlBar_ = new CCtrlBarFrm(kCtrlBarRect);
    gameWindow_->AddChild(ctrlBar_->GetGraphic(), true);
    ctrlBar_->GetGraphic()->OnAttach();
}

bool CModuleMgr::Activate()
{
    const int16_t i = Pop();
    // An empty stack leaves everything as it was.
    if (i == -1)
        return false;
    // The control bar is built on the first activation that finds none.
    if (!ctrlBar_)
        MakeCtrlBar();
    if (CModule* module = GetModule(i)) {
        current_ = i;
        // An existing module is resumed only when a switch suspended it; otherwise it simply
        // becomes current again.
        if (module->GetState() == CModule::kStateSuspended)
            module->Resume();
        HideMessage();
    } else {
        // The first build shows no message. Each later build covers the screen, unless a message
        // such as PrepareSwitch's is already up. SuppressNextMessage clears the flag, which also
        // keeps the next build silent.
        if (!firstActivation_)
            firstActivation_ = true;
        else if (!messageFrame_)
            ShowMessage(kBuildingMessage);
        // When the build fails, current_ keeps its value: -1 after a switch.
        if (CreateModule(i))
            current_ = i;
        HideMessage();
        // Hides again any suspended screen that MakeWayForDialog showed during the build.
        PutAwayScreenUnder();
    }
    // The bar is set up for whatever is current afterwards, -1 when a build after a switch failed.
    if (ctrlBar_)
        ctrlBar_->SetupForModule(current_);
    // Answers false whatever was activated.
    return false;
}

bool CModuleMgr::SwitchClose()
{
    DismissHelp();
    // A switch needs both a current module and a pending one; otherwise nothing changes.
    if (current_ == -1 || Peek() == -1)
        return false;
    CModule* module = GetModule(current_);
    // Query(0) lets the module refuse; it then stays current and the pending type stays queued.
    if (module && !module->Query(0))
        return false;
    DestroyModule(current_);
    current_ = -1;
    Activate();
    return true;
}

bool CModuleMgr::SwitchSuspend()
{
    const int32_t old = current_;
    // A module that is already suspended is not suspended again: Suspend would save
    // kStateSuspended over its real state, and Resume would then bring back the suspended state.
    if (CModule* module = GetModule(old); module && module->GetState() != CModule::kStateSuspended)
        module->Suspend();
    current_ = -1;
    // leaving_ tells MakeWayForDialog which screen to show while Activate builds the new module;
    // it is cleared as soon as Activate returns.
    leaving_ = old;
    Activate();
    leaving_ = -1;
    // The suspended type goes back on the stack, so it is activated again when the new module
    // closes; the Peek check keeps it from being pushed twice.
    if (Peek() != old)
        Push(static_cast<int16_t>(old));
    return false;
}

bool CModuleMgr::DestroyModule(int32_t i)
{
    CModule* module = GetModule(i);
    if (!module)
        return true;
    // The other modules are set up with the travel module's trip (the module factory hands it
    // to them), so they are hidden and destroyed first: each one's Hide still finds the trip.
    // Their destructors must not read it: a destruction deferred during a message frees the
    // queued objects in any order.
    if (i == kTravel)
        for (int32_t other = 0; other < kModuleCount; ++other)
            if (other != kTravel)
                DestroyModule(other);
    module->Hide();
    // The slot is cleared before the take-down, so GetModule no longer answers a module whose
    // frame is going.
    modules_[static_cast<size_t>(i)] = nullptr;
    // Taken out of the window now, freed once no handler of it can still be running.
    module->GetGraphic()->Destroy();
    return true;
}

std::unique_ptr<CStr> CModuleMgr::GetMessageText(int32_t n) const
{
    std::unique_ptr<CTplRec> list = CreateTplRec(kMessageList, 0xFFFFFFFFu, false);
    // The string list is loaded on each call; the answer is null when the list cannot be made.
    return list ? list->GetEntryString(n) : nullptr;
}

void CModuleMgr::ShowMessage(int32_t n) { ShowMessageText(GetMessageText(n)); }

void CModuleMgr::ShowMessageText(std::unique_ptr<CStr> text)
{
    if (!text)
        text = std::make_unique<CStr>("Default string!");
    // A message already up is replaced, never stacked.
    HideMessage();
    // A full 640 x 480 cover in colour 0 with no border bits.
    messageFrame_ = new CModuleBackFrm(-2, CRect(0, 0, 480, 640), 0, 0);
    gameWindow_->AddChild(messageFrame_, true);
    messageFrame_->Layout(kMessagePicture, std::move(text), kMessageFont);
}

void CModuleMgr::HideMessage()
{
    if (!messageFrame_)
        return;
    // The member is cleared before Destroy, so nothing reaches the frame through the manager once
    // its take-down has begun.
    CModuleBackFrm* frame = messageFrame_;
    messageFrame_ = nullptr;
    frame->Destroy();
}

void CModuleMgr::MakeWayForDialog()
{
    // Acts only while a build message is up.
    if (!messageFrame_)
        return;
    HideMessage();
    // The suspended module's screen is shown as it was left (disabled, standing still); the new
    // module, not built yet, has nothing to show.
    CModule* under = current_ == -1 ? GetModule(leaving_) : nullptr;
    CFrame* screen = under ? under->GetGraphic() : nullptr;
    // A screen already shown is left alone and not recorded, so PutAwayScreenUnder hides only what
    // this call showed.
    if (screen && !screen->IsShown()) {
        screen->Show(false);
        shownUnder_ = leaving_;
    }
}

void CModuleMgr::PutAwayScreenUnder()
{
    // GetModule(-1) answers null, so with nothing shown this only resets the mark.
    CModule* under = GetModule(shownUnder_);
    shownUnder_ = -1;
    if (under)
        under->GetGraphic()->Hide(false, true);
}

void CModuleMgr::PrepareSwitch(int32_t type)
{
    DismissHelp();
    int32_t message = -1;
    switch (type) {
    // Each of types 3, 4, 6, 7 and 8 shows its own entry of the message list; for example, type 4
    // shows entry 2.
    case 3: message = 6; break;
    case 4: message = 2; break;
    case 6: message = 3; break;
    case 7: message = 4; break;
    case 8: message = 5; break;
    // The landmark type picks its message from the travel module's current landmark and does not
    // suspend the travel module. Any other landmark shows nothing and keeps the next build silent.
    case kLandmark:
        if (const auto* travel = GetModuleAs<CTravelLink>(kTravel)) {
            const int32_t landmark = travel->GetLandmarkId();
            if (landmark == 10108)
                ShowMessage(1);
            else if (landmark == -52)
                ShowMessage(7);
            else
                SuppressNextMessage();
        }
        return;
    // Other types get neither a message nor a suspension.
    default: return;
    }
    // The travel module is suspended only when it is the current one.
    if (current_ == kTravel)
        if (CModule* travel = GetModule(kTravel))
            travel->Suspend();
    ShowMessage(message);
}

bool CModuleMgr::CreateModule(int32_t i)
{
    if (!ValidSlot(i))
        return false;
    // An existing module is reported as built without being built again.
    if (GetModule(i))
        return true;
    const CRect rect = ModuleRect(i);
    CModule* module = MakeModule(i, rect, *this);
    if (!module)
        return false;
    modules_[static_cast<size_t>(i)] = module;
    CFrame* graphic = module->GetGraphic();
    gameWindow_->AddChild(graphic, true);
    // A frame module is attached with OnAttach. An animated one first gets the game window's
    // drawing environment, then Start, once per build.
    if (module->IsFrameModule()) {
        graphic->OnAttach();
    } else {
        if (auto* anim = dynamic_cast<CAnimFrame*>(graphic))
            anim->SetDrawEnv(gameWindow_->GetDrawEnv());
        module->Start();
    }
    // Redraws the whole game window; any open help popup is then shown for it again, over the
    // module just added.
    gameWindow_->Draw(true);
    if (CPopWind* popup = CPopWind::GetPopup())
        popup->ShowFor(gameWindow_);
    return true;
}
