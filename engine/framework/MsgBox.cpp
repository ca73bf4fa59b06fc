/*
 * Maps the engine's message-box codes onto the platform message-box service and back. It keeps the
 * registered CMsgBox and the owner source in file-level globals. Every box, whether shown through
 * an instance or through ShowMessageBox, ends in ShowBox, which builds one task-modal request. The
 * owner window is the owner source's answer when that is non-zero, else the instance's own owner,
 * else none.
 */
#include "engine/framework/MsgBox.h"

#include <utility>

#include "platform/windows/MessageBox.h"

namespace {

CMsgBox* g_msgBox = nullptr;
MsgBoxOwnerSource g_ownerSource;

// Answers 0 when no source is installed.
plat::WindowHandle SourceOwner() { return g_ownerSource ? g_ownerSource() : 0; }

plat::MbIcon IconOf(int16_t kind)
{
    switch (kind) {
    case CMsgBox::kIconStop: return plat::MbIcon::Error;
    case CMsgBox::kIconExclamation: return plat::MbIcon::Warning;
    case CMsgBox::kIconInformation: return plat::MbIcon::Information;
    case CMsgBox::kIconQuestion: return plat::MbIcon::Question;
    default: return plat::MbIcon::None;
    }
}

plat::MbButtons ButtonsOf(int16_t set)
{
    switch (set) {
    case CMsgBox::kButtonsOkCancel: return plat::MbButtons::OkCancel;
    case CMsgBox::kButtonsYesNo: return plat::MbButtons::YesNo;
    case CMsgBox::kButtonsYesNoCancel: return plat::MbButtons::YesNoCancel;
    default: return plat::MbButtons::Ok;
    }
}

// The 0-based default button. OK/Cancel has no third button, so 3 selects Cancel there;
// a button the set does not have falls back to the first.
int DefaultIndex(plat::MbButtons set, int16_t defaultButton)
{
    // Example: defaultButton 3 with Yes/No/Cancel gives index 2. defaultButton 2 with OK alone
    // gives index 1, which is past the single button, so the result is 0.
    int index = defaultButton == 2 ? 1 : defaultButton == 3 ? 2 : 0;
    if (set == plat::MbButtons::OkCancel && index == 2)
        index = 1;
    return index < static_cast<int>(plat::ButtonsOf(set).size()) ? index : 0;
}

int16_t ResultOf(plat::MbResult r)
{
    switch (r) {
    case plat::MbResult::Ok: return CMsgBox::kResultOk;
    case plat::MbResult::Cancel: return CMsgBox::kResultCancel;
    case plat::MbResult::Yes: return CMsgBox::kResultYes;
    case plat::MbResult::No: return CMsgBox::kResultNo;
    // Any other platform answer becomes kResultOther (-1).
    default: return CMsgBox::kResultOther;
    }
}

} // namespace

// The newest instance replaces any earlier registration.
CMsgBox::CMsgBox() { g_msgBox = this; }

CMsgBox::~CMsgBox()
{
    // Clears the registration only while it still points here, so destroying a replaced instance
    // leaves the newer one registered.
    if (g_msgBox == this)
        g_msgBox = nullptr;
}

int16_t CMsgBox::Show(const char* text, const char* caption, int16_t icon, int16_t buttons,
                      int16_t defaultButton) const
{
    return ShowBox(BoxOwner(), text, caption, icon, buttons, defaultButton);
}

plat::WindowHandle CMsgBox::BoxOwner() const
{
    const plat::WindowHandle active = SourceOwner();
    return active ? active : owner_;
}

int16_t CMsgBox::ShowBox(plat::WindowHandle owner, const char* text, const char* caption, int16_t icon,
                         int16_t buttons, int16_t defaultButton)
{
    plat::MessageBoxRequest req;
    req.text = text ? text : "";
    req.caption = caption ? caption : "";
    req.icon = IconOf(icon);
    req.buttons = ButtonsOf(buttons);
    req.defaultButton = DefaultIndex(req.buttons, defaultButton);
    req.taskModal = true;
    req.owner = owner;
    return ResultOf(plat::GetMessageBoxService().Show(req));
}

void SetMsgBoxOwnerSource(MsgBoxOwnerSource source) { g_ownerSource = std::move(source); }

CMsgBox* GetMsgBox() { return g_msgBox; }

int16_t ShowMessageBox(const char* text, const char* caption, int16_t icon, int16_t buttons,
                       int16_t defaultButton)
{
    // With no registered instance, the box stands in the owner source's window, or in none when
    // the source answers 0.
    return g_msgBox ? g_msgBox->Show(text, caption, icon, buttons, defaultButton)
                    : CMsgBox::ShowBox(SourceOwner(), text, caption, icon, buttons, defaultButton);
}

void ResetMsgBox()
{
    // Both globals are cleared, so later boxes have no instance and no owner source.
    g_msgBox = nullptr;
    g_ownerSource = {};
}
