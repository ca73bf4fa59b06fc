/*
 * Implements the push button, check box and radio button on platform button widgets. The engine
 * keeps the caption and puts it into the widget whenever a widget exists. Default status is kept
 * in the owning window and in the widget style, which the widget takes only when it is made again
 * by re-owning. A radio keeps the group's previous choice and turns it off when it joins on or is
 * checked, then tells the window; templates of kinds 0x1a-0x21 pick the class by kind, odd kinds
 * carrying the caption in the template.
 */
#include "engine/controls/native/Button.h"

#include "engine/controls/Wind.h"
#include "engine/controls/input/SwitchFrame.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/resources/RawParser.h"
#include "platform/drawing/DrawContext.h"
#include "platform/widgets/Widgets.h"

namespace {

uint32_t PushStyle(bool isDefault)
{
    return plat::style::Child | (isDefault ? plat::wstyle::DefPushButton : 0u);
}

// Turns a group's previous choice off, whether it is a radio button or an engine radio frame.
void TurnOff(CWindControl* member)
{
    // Controls of any other type are left as they are.
    if (auto* box = dynamic_cast<CCheckBox*>(member))
        box->SetChecked(false);
    else if (auto* frame = dynamic_cast<CSwitchFrame*>(member))
        frame->SetOn(false, true, false);
}

} // namespace

CButton::CButton(int32_t id, const CRect& rect, int32_t notifyType, CBaseObj* target,
                 std::unique_ptr<CStr> text, int16_t fontId, bool isDefault)
    : CButton(kKindNativeButton, id, rect, notifyType, target, std::move(text), fontId)
{
    // The style is set after SetDefault, so it holds whether or not SetDefault ran.
    if (isDefault)
        SetDefault(true);
    SetWndStyle(PushStyle(isDefault));
}

CButton::CButton(int32_t controlKind, int32_t id, const CRect& rect, int32_t notifyType, CBaseObj* target,
                 std::unique_ptr<CStr> text, int16_t fontId)
    : CControl(controlKind, id, rect, notifyType, target, fontId), text_(std::move(text))
{
    SetInputMode(kInputFocusable);
    SetFlags(GetFlags() | kFlagTransparent);
    SetWndClass(plat::widgetclass::Button);
    SetWndStyle(PushStyle(false));
}

void CButton::PutText()
{
    // Without a widget or a caption nothing happens; captions set earlier arrive through
    // CreateWnd.
    if (!GetHwnd() || !text_)
        return;
    plat::SetWidgetText(GetHwnd(), MappedText(*text_));
    // The font is applied after the text, so the widget shows the converted caption in that font.
    ApplyFont();
}

void CButton::CreateWnd()
{
    CControl::CreateWnd();
    PutText();
}

void CButton::SetText(std::unique_ptr<CStr> text)
{
    text_ = std::move(text);
    PutText();
    if (CWind* window = GetOwnerWnd())
        window->Invalidate(&GetDrawnRect());
}

void CButton::SetTextColor(uint32_t color)
{
    // kOwnColors (-1) leaves the widget's own colours; anything else is a palette index used by
    // OnButtonColor.
    textColor_ = static_cast<int32_t>(color);
    if (GetHwnd())
        plat::InvalidateRect(GetHwnd(), nullptr, false);
}

intptr_t CButton::OnButtonColor(uintptr_t colorContext)
{
    auto* dc = reinterpret_cast<plat::DrawContext*>(colorContext);
    // Returning 0 leaves the painting to the widget's own colours.
    if (!dc || textColor_ == kOwnColors)
        return 0;
    // The palette is selected before the colour is set, so the index maps through the window's
    // palette.
    SelectOwnerPalette(*dc);
    dc->SetTextColor(CDrawEnv::ToColorRef(textColor_));
    return 1;
}

void CButton::SetDefault(bool isDefault)
{
    // An unchanged state does nothing, so no widget is remade.
    if (isDefault == IsDefault())
        return;
    StoreDefault(isDefault);
    CWind* window = GetOwnerWnd();
    if (window) {
        // Only the window's record is changed; a window holding another default leaves it unless
        // this button becomes the default.
        if (!isDefault && window->GetDefaultControl() == this)
            window->SetDefaultControl(nullptr);
        else if (isDefault && window->GetDefaultControl() != this)
            // The button it replaces stops counting itself the default (and changes its look).
            window->ReplaceDefaultControl(this);
    }
    SetWndStyle(PushStyle(isDefault));
    if (!window)
        return;
    // The widget takes the default button's look only when it is made.
    SetOwner(nullptr);
    SetOwner(window);
    window->Invalidate(&GetDrawnRect());
}

void CButton::Show(bool recurse)
{
    CControl::Show(recurse);
    // Reclaims the default in case another button took it while this one was hidden.
    if (CWind* window = GetOwnerWnd(); window && IsDefault() && window->GetDefaultControl() != this)
        window->ReplaceDefaultControl(this);
}

CCheckBox::CCheckBox(int32_t id, const CRect& rect, int32_t notifyType, CBaseObj* target,
                     std::unique_ptr<CStr> text, bool on, int16_t fontId)
    : CCheckBox(kKindCheckBox, id, rect, notifyType, target, std::move(text), on, fontId)
{
}

CCheckBox::CCheckBox(int32_t controlKind, int32_t id, const CRect& rect, int32_t notifyType, CBaseObj* target,
                     std::unique_ptr<CStr> text, bool on, int16_t fontId)
    : CButton(controlKind, id, rect, notifyType, target, std::move(text), fontId)
{
    SetWndStyle(plat::style::Child | plat::wstyle::CheckBox);
    // The range is 0 to 1; the value is stored without a notification.
    CControl::SetMax(1);
    StoreValue(on ? 1 : 0);
}

void CCheckBox::SetDefault(bool) { StoreDefault(false); }

void CCheckBox::SendNotify()
{
    GetNotifyMessage().SetParam(GetValue(), 3);
    // The widget's mark is kept in step with the value before the target hears of it.
    if (GetHwnd())
        plat::SetButtonCheck(GetHwnd(), GetValue() != 0);
    CInputFrame::SendNotify();
}

void CCheckBox::SetChecked(bool on) { SetValue(on ? 1 : 0); }

CRadioButton::CRadioButton(int32_t id, const CRect& rect, int32_t notifyType, CBaseObj* target,
                           std::unique_ptr<CStr> text, int32_t groupId, bool on, int16_t fontId)
    : CCheckBox(kKindNativeRadio, id, rect, notifyType, target, std::move(text), on, fontId),
      groupId_(groupId)
{
    SetWndStyle(plat::style::Child | plat::wstyle::RadioButton);
}

CRadioButton::~CRadioButton()
{
    if (CFrame* parent = GetParent())
        parent->RemoveChild(*this);
}

void CRadioButton::SetOwner(CBaseObj* owner)
{
    if (owner == GetOwner())
        return;
    // A chosen radio leaving its window clears the choice of every member of its group there, so
    // none keeps a pointer to it.
    if (CWind* old = GetOwnerWnd(); old && chosen_ == this)
        for (CList::Node* n = old->GetControls().GetHeadNode(); n; n = n->next)
            if (auto* member = static_cast<CWindControl*>(n->item);
                member->IsGrouped() && member->GetGroupId() == groupId_)
                member->SetGroupChoice(nullptr);
    auto* window = dynamic_cast<CWind*>(owner);
    // The group's choice in the new window, read before this radio is one of its members.
    CWindControl* current = window ? window->GetGroupValue(groupId_) : nullptr;
    const bool on = GetValue() != 0;
    // A radio that joins off records the group's current choice as the one to turn off when it is
    // checked.
    if (window && !on)
        chosen_ = current;
    CCheckBox::SetOwner(owner);
    if (!window || !on)
        return;
    // A radio that joins on turns the previous choice off, then becomes the group's choice.
    if (current && current != this)
        TurnOff(current);
    window->SelectInGroup(this);
}

void CRadioButton::SendNotify()
{
    // A click on the radio that is on already tells the target again that it is on.
    if (GetValue() != 0)
        CCheckBox::SendNotify();
    else
        SetChecked(true);
}

void CRadioButton::SetChecked(bool on)
{
    // An unchanged state returns early, so no duplicate notification is sent.
    if (on == (GetValue() != 0))
        return;
    // The previous choice is turned off and notifies before this radio's value changes.
    if (on && chosen_ && chosen_ != this)
        TurnOff(chosen_);
    SetValue(on ? 1 : 0);
    CCheckBox::SendNotify();
    if (CWind* window = GetOwnerWnd(); on && window)
        window->SelectInGroup(this);
}

CTObj* CButton::ReadTemplate(int32_t kind, CRawParser* parser)
{
    // The low bit of the kind marks a caption written in the template: 0x1f is a literal check
    // box, 0x20 a radio by reference. Other kinds give a push button.
    const bool literal = (kind & 1) != 0;
    if (kind == kKindCheckBoxRef || kind == kKindCheckBoxLit)
        return new CTCheckBox(kind, parser, literal);
    if (kind == kKindRadioRef || kind == kKindRadioLit)
        return new CTRadioButton(kind, parser, literal);
    return new CTButton(kind, parser, literal);
}

CBaseObj* CButton::Create(CTObj* tpl)
{
    auto* t = static_cast<CTButton*>(tpl);
    std::unique_ptr<CStr> text = t->GetText().Resolve(*t);
    // Radio is tested before check box because CTRadioButton derives from CTCheckBox.
    if (auto* radio = dynamic_cast<CTRadioButton*>(t))
        return new CRadioButton(t->GetId(), t->GetRect(), t->GetMsgType(), t->GetBuildOwner(),
                                std::move(text), radio->GetGroupId(), radio->GetSwitchOn(), t->GetFontId());
    if (auto* box = dynamic_cast<CTCheckBox*>(t))
        return new CCheckBox(t->GetId(), t->GetRect(), t->GetMsgType(), t->GetBuildOwner(), std::move(text),
                             box->GetSwitchOn(), t->GetFontId());
    auto* button = new CButton(t->GetId(), t->GetRect(), t->GetMsgType(), t->GetBuildOwner(), std::move(text),
                               t->GetFontId(), false);
    // Default kinds become the default after construction, through SetDefault.
    if (t->GetKind() == kKindDefaultRef || t->GetKind() == kKindDefaultLit)
        button->SetDefault(true);
    return button;
}

CTButton::CTButton(int32_t kind, CRawParser* parser, bool literal)
    : CTControl(kind, parser), text_(parser, literal, CTemplateText::kMaxWidgetText)
{
}

CTCheckBox::CTCheckBox(int32_t kind, CRawParser* parser, bool literal) : CTButton(kind, parser, literal)
{
    // Read after the fields of the button template.
    switchOn_ = parser->ReadShort("switchon");
}

CTRadioButton::CTRadioButton(int32_t kind, CRawParser* parser, bool literal)
    : CTCheckBox(kind, parser, literal)
{
    groupId_ = parser->ReadLong("groupid");
}
