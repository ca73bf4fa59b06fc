/*
 * Drives the control bar. SetupForModule picks a template list for each module type. LoadElements
 * swaps the bar's children for that list's objects only when the set id changes, and the child
 * pointers the bar keeps are cleared together whenever the children go. OpenPanel builds the
 * options panel from a second list and runs it modally. HandleMessage's default case stores
 * panelChoice_ and ends that run, and OpenPanel reads the choice afterwards. In the hunt, the shot
 * icons and gun animation are found by id once the set loads; RemoveShot and SetShotCount then
 * drive them.
 */
#include "game/base/CtrlBarFrm.h"

#include "engine/controls/ImageFrame.h"
#include "engine/controls/ImageWnd.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/TplList.h"
#include "engine/controls/Wind.h"
#include "engine/controls/anim/SeqWnd.h"
#include "engine/controls/text/PopWind.h"
#include "engine/framework/Appl.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Options.h"
#include "engine/framework/Str.h"
#include "engine/graphics/ImgSet.h"
#include "engine/resources/LibMgr.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameImages.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleLinks.h"
#include "game/base/ModuleMgr.h"
#include "game/base/SoundSlots.h"

namespace {

// The bar is moved to this depth after attaching and after every element load, so rebuilding its
// children never leaves it at another depth.
constexpr int16_t kBarDepth = -50;
constexpr int32_t kShotSound = 5900;

// One options switch: the message that flips it, the option key it stores, the image ids for on
// and off, and the panel element that shows the image.
struct OptionToggle {
    int32_t message;
    const char* key;
    int32_t imageOn;
    int32_t imageOff;
    int32_t element;
};
// HandleMessage walks this to match a toggle message, and OpenPanel walks it to show the off image
// of each option that is off.
constexpr OptionToggle kToggles[] = {
    {CCtrlBarFrm::kMsgToggleMusic, "musicon", 275, 276, 10370},
    {CCtrlBarFrm::kMsgToggleSound, "soundon", 270, 271, 10371},
    {CCtrlBarFrm::kMsgToggleCaptions, "closecap", 265, 266, 10372},
};

// Both help helpers do nothing when no help popup exists.
void DismissHelp()
{
    if (CPopWind* popup = CPopWind::GetPopup())
        popup->Dismiss();
}

void ShowHelpFor(CFrame* frame)
{
    if (CPopWind* popup = CPopWind::GetPopup())
        popup->ShowFor(frame);
}

// The frame or its first descendant with the id.
CFrame* FindById(CFrame* frame, int32_t id)
{
    // Depth first, children in the order ChildFrames yields them. A null frame gives null, so
    // callers may pass panelContents_ while no panel is open.
    if (!frame)
        return nullptr;
    if (frame->GetId() == id)
        return frame;
    for (CFrame* child : ChildFrames(*frame))
        if (CFrame* found = FindById(child, id))
            return found;
    return nullptr;
}

// Builds a template list over the image cache with no owner; the bar hears its objects.
CFrame* BuildList(int32_t listId, CFrame* root, CBaseObj* target)
{
    CTplList list(listId, CLibMgr::kAllLibraries, GetRsrcCache());
    // A list whose root object is not a frame gives null, and callers check for that.
    return dynamic_cast<CFrame*>(list.Build(root, target, 0));
}

} // namespace

CCtrlBarFrm::CCtrlBarFrm(const CRect& rect) : CAnimModule(rect)
{
    // The bar takes its fixed id and is shown from the start; the settings that need a window wait
    // for OnAttach.
    StoreId(kId);
    SetShown(true);
}

CCtrlBarFrm::~CCtrlBarFrm()
{
    // The text line is deleted directly. Panel contents are deleted only when they hang under no
    // parent; otherwise they are left to their parent.
    delete textLine_;
    if (panelContents_ && panelContents_->GetParent() == nullptr)
        delete panelContents_;
    StopTimer();
}

// For example, types 6 and 8 both give 52000, and an unlisted type such as 5 gives 50000. Type 2
// gives 50000 when the travel route stands at landmark 4, else 55002.
int32_t CCtrlBarFrm::ElementSetFor(int32_t type, bool landmarkFour)
{
    switch (type) {
    case 2: return landmarkFour ? 50000 : 55002;
    case 3: return 57001;
    case 4: return 55001;
    case 6:
    case 8: return 52000;
    case 7: return 51000;
    default: return 50000;
    }
}

// Types 6 and 8 share 56000. Any unlisted type gets 57000, including the -1 that OpenPanel passes
// when there is no manager.
int32_t CCtrlBarFrm::PanelListFor(int32_t type)
{
    switch (type) {
    case 0: return 54000;
    case 4: return 55000;
    case 7: return 56001;
    case 6:
    case 8: return 56000;
    case 10: return 50001;
    default: return 57000;
    }
}

void CCtrlBarFrm::OnAttach()
{
    // The bar becomes the close target of the top window. It then stops taking input itself, and
    // its depth is applied again.
    if (CWind* window = GetMenuWnd())
        window->SetCloseTarget(this);
    SetTakesInput(false);
    Enable(true, false, false);
    SetTransparent(true);
    MoveTo(GetH(), GetV(), kBarDepth);
}

bool CCtrlBarFrm::AtLandmarkFour() const
{
    // Each link is checked: no parent, no manager or no travel module gives false.
    const CModuleMgr* manager = GetParent() ? GetModuleMgr() : nullptr;
    const auto* travel = manager ? manager->GetModuleAs<CTravelLink>(CModuleMgr::kTravel) : nullptr;
    return travel && travel->GetNodeLandmark() == 4;
}

void CCtrlBarFrm::SetupForModule(int32_t type)
{
    // The help popup is dismissed before the elements are replaced. It is shown again for the bar
    // at the end, after any per-type setup.
    DismissHelp();
    LoadElements(ElementSetFor(type, AtLandmarkFour()));
    switch (type) {
    case 0:
    case 1:
    case 5:
    case 9:
    case 10:
    case 11:
    // These types need no extra setup beyond transparency.
    case -1: SetTransparent(true); break;
    case 7: {
        // The hunt resets the count to 20 and collects its icons by id offset: id 5115 goes to
        // shots_[4], and id 5900 becomes the gun. It then starts the bar's timer.
        shotCount_ = kMaxShots;
        for (CFrame* child : ChildFrames(*this)) {
            const int32_t id = child->GetId();
            if (id >= kFirstShotId && id < kFirstShotId + kMaxShots)
                shots_[static_cast<size_t>(id - kFirstShotId)] = child;
            else if (id == kShotAnimId)
                shotAnim_ = child;
        }
        // The gun starts at rest, which GetShotState reports as 0.
        if (auto* gun = dynamic_cast<CSeqWnd*>(shotAnim_))
            gun->SetAnimation(kGunIdle);
        StartTimer(10, nullptr);
        break;
    }
    default: break;
    }
    ShowHelpFor(this);
}

void CCtrlBarFrm::ForgetElements()
{
    // Only the pointers are cleared; the frames themselves go through Destroy or through their
    // parent.
    panelContents_ = nullptr;
    textLine_ = nullptr;
    shots_.fill(nullptr);
    shotAnim_ = nullptr;
}

void CCtrlBarFrm::LoadElements(int32_t setId)
{
    // With the same set id the existing children, and whatever state they hold, stay; only the
    // depth is applied again.
    if (setId != elementSet_) {
        // The element that asked for this may still be dispatching: deferred deletion.
        for (CFrame* child : ChildFrames(*this))
            child->Destroy();
        // The pointers are cleared before the rebuild, so none of them names a destroyed child.
        // The bar is both root and target, so its new elements become its children and notify it.
        ForgetElements();
        BuildList(setId, this, this);
        elementSet_ = setId;
    }
    MoveTo(GetH(), GetV(), kBarDepth);
}

void CCtrlBarFrm::EnableElement(int32_t id, bool enable)
{
    if (CFrame* element = FindById(this, id))
        element->Enable(enable, true, false);
}

void CCtrlBarFrm::SetMessage(std::unique_ptr<CStr> text)
{
    // Any old line is destroyed first, so the bar shows at most one text line.
    if (textLine_) {
        textLine_->Destroy();
        textLine_ = nullptr;
    }
    if (text) {
        // The area is the drawn rect inset by 5 vertically and 50 horizontally. For example, top
        // 401, left 0, bottom 480 and right 640 give 406, 50, 475 and 590.
        CRect area = GetDrawnRect();
        area.Set(static_cast<int16_t>(area.GetTop() + 5), static_cast<int16_t>(area.GetLeft() + 50),
                 static_cast<int16_t>(area.GetBottom() - 5), static_cast<int16_t>(area.GetRight() - 50));
        textLine_ = new CTextFrame(-2, area, std::move(text), 16, false, false);
        textLine_->SetTextColor(50);
        textLine_->SetBackColor(30);
        textLine_->SetTransparent(false);
        textLine_->MoveTo(area.GetLeft(), area.GetTop(), -5);
        textLine_->SetHJust(1);
        textLine_->SetVJust(1);
        AddChild(textLine_, false);
    }
    // The bar is redrawn in both cases, so a null text erases the old line.
    Draw(false);
}

void CCtrlBarFrm::RemoveShot()
{
    // The sound plays before the count check, so firing with no shots left still sounds.
    PlaySoundEffect(kShotSound, kSoundStreamed, 255);
    if (shotCount_ <= 0)
        return;
    // The icon at the new count is hidden. From 20 shots the first call hides shots_[19] and
    // leaves 0-18 shown.
    --shotCount_;
    if (CFrame* icon = shots_[static_cast<size_t>(shotCount_)])
        icon->Hide(false, true);
    if (auto* gun = dynamic_cast<CSeqWnd*>(shotAnim_))
        gun->SetAnimation(kGunReload);
    Draw(true);
}

void CCtrlBarFrm::SetShotCount(int16_t n)
{
    // For example, -3 becomes 0 and 25 becomes 20. Only the icons below the count are shown; none
    // above it are hidden here.
    shotCount_ = n < 0 ? 0 : (n > kMaxShots ? kMaxShots : n);
    if (shotAnim_)
        shotAnim_->SetShown(true);
    for (int16_t i = 0; i < shotCount_; ++i)
        if (CFrame* icon = shots_[static_cast<size_t>(i)])
            icon->SetShown(true);
    Draw(true);
}

int16_t CCtrlBarFrm::GetShotState() const
{
    const auto* gun = dynamic_cast<const CSeqWnd*>(shotAnim_);
    if (!gun)
        return 0;
    const int16_t animation = gun->GetAnimation();
    // Any running animation other than idle counts as reloading; no animation, or no gun at all,
    // counts as at rest.
    return animation != CSeqWnd::kNoAnimation && animation != kGunIdle ? kShotReloading : 0;
}

void CCtrlBarFrm::SaveEnabled(bool flag, int32_t recurse)
{
    CAnimModule::SaveEnabled(flag, recurse);
    // The base class changes enabled states first. The open panel is then enabled again, so it
    // stays usable during its modal run.
    if (panel_)
        panel_->Enable(true, false, true);
}

void CCtrlBarFrm::ShowOptionImage(int32_t imageId, int32_t element)
{
    // FindById accepts a null panelContents_, so without a panel this returns quietly.
    auto* target = dynamic_cast<CImageWnd*>(FindById(panelContents_, element));
    if (!target)
        return;
    // Nothing is drawn when the image fails to load. On success the unique_ptr gives up its hold
    // when the image is handed to the element.
    if (std::unique_ptr<CImgSet> image = LoadImage("CBMP", 0, imageId, false, 1)) {
        target->SetImages(image.release(), true);
        target->Draw(true);
    }
}

void CCtrlBarFrm::ToggleOption(const char* key, int32_t imageOn, int32_t imageOff, int32_t element)
{
    // The option flips and is stored even when no panel element shows it.
    const bool on = !GetOption(key);
    SetOption(key, on);
    ShowOptionImage(on ? imageOn : imageOff, element);
}

void CCtrlBarFrm::OpenPanel()
{
    DismissHelp();
    // Any leftover contents are destroyed before a new list is built.
    if (panelContents_) {
        panelContents_->Destroy();
        panelContents_ = nullptr;
    }
    const int32_t type = GetModuleMgr() ? GetModuleMgr()->GetCurModule() : -1;
    // The list has no root and the bar as target, so the panel buttons' messages come to the bar's
    // HandleMessage.
    panelContents_ = BuildList(PanelListFor(type), nullptr, this);
    for (const OptionToggle& t : kToggles)
        if (!GetOption(t.key))
            ShowOptionImage(t.imageOff, t.element);
    CWind* top = GetMenuWnd();
    CFrame* screen = top ? top->GetFirstFrame() : nullptr;
    // The panel covers the drawn rect of the top window's first frame, or the bar's own rect when
    // there is none.
    panel_ = new CImageFrame(-2, screen ? screen->GetDrawnRect() : GetDrawnRect(), true);
    panel_->SetTakesInput(true);
    if (panelContents_) {
        // The contents are detached from wherever Build put them and placed under the panel.
        panelContents_->RemoveFromParent();
        panel_->AddChild(panelContents_, false);
    }
    ShowHelpFor(panelContents_);
    // The choice is reset before the modal run, so it reads 0 afterwards unless a panel button set
    // it.
    panelChoice_ = 0;
    panel_->Run(top, false);
    DismissHelp();
    // panel_ and panelContents_ are cleared before Destroy. SaveEnabled, HandleMessage and the
    // destructor therefore no longer reach the closing panel.
    CImageFrame* panel = panel_;
    panel_ = nullptr;
    panelContents_ = nullptr;
    panel->Destroy();
    if (CMainWnd* main = GetMainWnd()) {
        // Both choices ask the game window for a module with the current one suspended: guidebook
        // is module 4, trip status module 2.
        if (panelChoice_ == kChoiceGuidebook)
            SendMsg(*main, CMainWnd::kMsgRequestModule, 4, 1, this);
        else if (panelChoice_ == kChoiceTripStatus)
            SendMsg(*main, CMainWnd::kMsgRequestModule, 2, 1, this);
    }
}

bool CCtrlBarFrm::HandleMessage(CMessage& message, CBaseObj* sender)
{
    const int32_t id = message.GetId();
    // Toggle messages are matched first. Any other id the switch does not list falls to the
    // default, which acts only during the panel's run. Every message is reported handled.
    for (const OptionToggle& t : kToggles)
        if (id == t.message) {
            ToggleOption(t.key, t.imageOn, t.imageOff, t.element);
            return true;
        }
    CBaseAppl* appl = GetApplication();
    switch (id) {
    case kMsgOpenPanel: OpenPanel(); break;
    case kMsgQuit:
        if (appl)
            SendMsg(*appl, -26, 0, 0, this);
        break;
    case kMsgSave:
        if (appl)
            SendMsg(*appl, -27, 0, 0, this);
        break;
    default:
        if (panel_) {
            panelChoice_ = static_cast<int32_t>(message.GetParam(0));
            SendMsg(*panel_, kMsgEndModal, 0, 0, sender);
        }
        break;
    }
    (void)sender;
    return true;
}
