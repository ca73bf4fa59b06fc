/*
 * Implements the edit field over the edit widget together with its one-step undo. The initial text
 * waits in held_. CreateWnd takes its style from EditStyle and then gives the new widget the font,
 * the limit and the held text, and DestroyWnd moves the widget's text back into held_. Changes
 * arrive by two paths: HandleMessage for the Edit menu's engine messages and keys, and OnCommand
 * for the widget's own notifications. Both go through RecordUndo, which saves the text and
 * selection and announces the field, while typing_ groups consecutive keys into one record. Undo
 * swaps the saved text with the current one, and CTEditField reads its template values in order so
 * that ApplyTo can copy them onto a field.
 */
#include "engine/controls/native/EditField.h"

#include <tuple>

#include "engine/controls/Wind.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/resources/RawParser.h"
#include "engine/resources/TplRecLoader.h"
#include "platform/widgets/Widgets.h"

namespace {

// These are character codes, compared with WantsKey's key and with word 2 of the key message.
constexpr int32_t kKeyTab = 9;
constexpr int32_t kKeyEnter = 13;
constexpr int32_t kKeyEscape = 27;
// The Edit menu's commands.
constexpr int32_t kMsgSelectAll = -34, kMsgClear = -33, kMsgPaste = -32, kMsgCopy = -31, kMsgCut = -30;
// The widget's change notification shares its number with the cut message; paste and clear
// are the numbers of the paste and clear messages.
constexpr uint32_t kCodeCut = 0x0300, kCodePaste = 0x0302, kCodeClear = 0x0303;

// A template colour of -1 is the default.
int32_t OrDefault(int32_t color, int32_t fallback) { return color == -1 ? fallback : color; }

} // namespace

CEditField::CEditField(int32_t id, const CRect& rect, int32_t notifyType, CBaseObj* target,
                       std::unique_ptr<CStr> text, int16_t fontId, uint32_t undoMask, bool border,
                       int16_t maxChars, int32_t justification)
    : CControl(kKindEditField, id, rect, notifyType, target, fontId), held_(std::move(text)),
      maxChars_(maxChars), justification_(justification), undoMask_(undoMask)
{
    SetInputMode(3);
    SetWndClass(plat::widgetclass::Edit);
    // The border flag only adds borders; a frame that already has some keeps them.
    if (border && !HasBorder())
        SetBorder(kFlagBorders);
    // OnEditColor hands this brush to the widget, so it starts in the background colour, and
    // SetBackColor keeps the two in step.
    brush_.color = CDrawEnv::ToColorRef(static_cast<int32_t>(GetBackColor()));
    SetCursor(1);
}

uint32_t CEditField::EditStyle() const
{
    uint32_t style = plat::style::Child;
    // EditStyle is read at each CreateWnd, so a later SetMultiline takes effect only with the next
    // widget.
    if (multiline_)
        style |= plat::wstyle::MultiLine;
    if (HasBorder())
        style |= plat::style::Border;
    // Justification 1 centres and 2 aligns right; any other value adds no alignment style.
    if (justification_ == 1)
        style |= plat::wstyle::AlignCenter;
    else if (justification_ == 2)
        style |= plat::wstyle::AlignRight;
    return style;
}

void CEditField::PutHeldText()
{
    if (!held_)
        return;
    // The held text is mapped through the font's character map, put in selected whole, and then
    // dropped.
    const std::string text = MappedText(*held_);
    plat::SetWidgetText(GetHwnd(), text);
    plat::SetEditSelection(GetHwnd(), 0, static_cast<int32_t>(text.size()));
    // Once held_ is cleared, GetText and GetTextLength read the widget instead.
    held_.reset();
}

void CEditField::CreateWnd()
{
    // The style is set first because CControl::CreateWnd reads it when making the widget.
    SetWndStyle(EditStyle());
    CControl::CreateWnd();
    // If creation fails, the held text stays for a later attempt.
    if (!GetHwnd())
        return;
    ApplyFont();
    plat::SetEditLimit(GetHwnd(), maxChars_);
    PutHeldText();
}

void CEditField::DestroyWnd()
{
    // The text is read before the base destroys the widget, so it survives until the next
    // CreateWnd.
    if (GetHwnd())
        held_ = GetText();
    CControl::DestroyWnd();
}

void CEditField::SetText(std::unique_ptr<CStr> text, bool selectAll)
{
    // Without a widget the text is only held. A null text with a widget also lands here; it clears
    // held_ and leaves the widget's text alone.
    if (!GetHwnd() || !text) {
        held_ = std::move(text);
        return;
    }
    const std::string mapped = MappedText(*text);
    const auto length = static_cast<int32_t>(mapped.size());
    plat::SetWidgetText(GetHwnd(), mapped);
    // The length counts the mapped text: 5 characters give a selection of 0..5 with selectAll and
    // a caret at 5..5 without.
    plat::SetEditSelection(GetHwnd(), selectAll ? 0 : length, length);
}

std::unique_ptr<CStr> CEditField::GetText() const
{
    // The answer is a copy of held_, or an empty string, and held_ itself stays.
    if (!GetHwnd())
        return std::make_unique<CStr>(held_ ? *held_ : CStr());
    // Text read from the widget is not mapped back through the font's character map.
    return std::make_unique<CStr>(plat::GetWidgetText(GetHwnd()).c_str());
}

int32_t CEditField::GetTextLength() const
{
    return GetHwnd() ? plat::GetWidgetTextLength(GetHwnd()) : (held_ ? held_->GetLength() : 0);
}

bool CEditField::GetSel(int32_t& start, int32_t& end) const
{
    // Without a widget both ends are 0, so the answer is false.
    start = end = 0;
    if (GetHwnd())
        std::tie(start, end) = plat::GetEditSelection(GetHwnd());
    // A selection of 3..7 gives true, while a bare caret at 4..4 gives false.
    return end > start;
}

bool CEditField::CanCut() const
{
    int32_t start = 0, end = 0;
    return HasFocus() && GetSel(start, end);
}

bool CEditField::CanPaste() const { return HasFocus() && plat::ClipboardHasText(); }

bool CEditField::CanSelectAll() const { return HasFocus() && GetTextLength() > 0; }

bool CEditField::WantsKey(int32_t key)
{
    // Tab and Escape always stay with the window, and an unfocused field wants no key.
    if (!HasFocus() || key == kKeyTab || key == kKeyEscape)
        return false;
    // Enter reaches only a multi-line field, while the other keys reach any focused one.
    return key != kKeyEnter || multiline_;
}

void CEditField::Notify(int32_t state)
{
    GetNotifyMessage().SetParam(state, 2);
    SendNotify();
}

void CEditField::SetHasFocus(bool hasFocus)
{
    // Without a widget the focus change is not even stored.
    if (!GetHwnd() || hasFocus == HasFocus())
        return;
    CControl::SetHasFocus(hasFocus);
    CWind* window = GetOwnerWnd();
    // Only a visible, active window hears the change, though the stored focus changes regardless.
    if (window && plat::IsVisible(window->GetHwnd()) && window == CWind::GetActiveWnd())
        Notify(hasFocus ? kFocusGained : kFocusLost);
}

std::unique_ptr<CStr> CEditField::UndoText() const
{
    if (!HasFocus() || !undoable_)
        return nullptr;
    // String list 6 is built with the mask; redo_ 0 and kind 6 (cut), for example, give entry 3
    // followed by entry 6.
    std::unique_ptr<CTplRec> strings = CreateTplRec(kUndoStrings, undoMask_, false);
    if (!strings)
        return std::make_unique<CStr>("Undo ");
    // An entry the list lacks counts as empty.
    auto text = std::make_unique<CStr>();
    text->Append(strings->GetEntry(3 + redo_));
    text->Append(strings->GetEntry(GetEditTargetWord()));
    return text;
}

void CEditField::Announce()
{
    // The message carries only the text's address, so undoText_ keeps the text alive until the
    // next announcement.
    undoText_ = UndoText();
    Activate(reinterpret_cast<MsgWord>(undoText_.get()));
}

void CEditField::RecordUndo(uint16_t kind)
{
    if (!undoable_)
        return;
    // A new record always starts as an undo, not a redo.
    redo_ = 0;
    SetEditTargetWord(kind);
    Announce();
    // Callers record before acting on the widget, so this captures the state before the change.
    GetSel(savedStart_, savedEnd_);
    savedText_ = GetText();
}

std::unique_ptr<CStr> CEditField::Undo()
{
    if (!undoable_)
        return nullptr;
    const uint16_t kind = GetEditTargetWord();
    std::unique_ptr<CStr> keptText;
    int32_t keptStart = 0, keptEnd = 0;
    // Kind 0 keeps no state, so the edit target is cleared, yet the flag below still flips.
    if (kind == 0) {
        ClearEditTarget();
    } else {
        // The saved pair is taken out and the current one saved in its place, so the next call
        // swaps back; this is how redo works.
        keptText = std::move(savedText_);
        keptStart = savedStart_;
        keptEnd = savedEnd_;
        GetSel(savedStart_, savedEnd_);
        savedText_ = GetText();
        // With the typing run ended, the next key records afresh and replaces this pair.
        typing_ = 0;
    }
    // 0 becomes 1 and 1 becomes 0, so after an undo the item offers redo, and the reverse.
    redo_ = redo_ ? 0 : 1;
    // The text is built after the flip, so it names the next action.
    std::unique_ptr<CStr> text = UndoText();
    if (kind == kUndoTyping || kind == kUndoCut || kind == kUndoPaste || kind == kUndoClear ||
        kind == kUndoSelectAll) {
        // A missing saved text restores an empty field; the whole text is selected first and then
        // the saved selection is put back.
        SetText(keptText ? std::move(keptText) : std::make_unique<CStr>(), true);
        UpdateWindow();
        if (GetHwnd())
            plat::SetEditSelection(GetHwnd(), keptStart, keptEnd);
    }
    return text;
}

void CEditField::Deactivate()
{
    // Leaving the target drops the saved pair and the kind word, so this field cannot undo a
    // record that belongs elsewhere.
    CEditTarget::Deactivate();
    savedText_.reset();
    SetEditTargetWord(0);
    savedStart_ = savedEnd_ = 0;
    redo_ = 0;
    typing_ = 0;
}

void CEditField::DeleteSelection(uint16_t kind, void (*command)(plat::WindowHandle))
{
    RecordUndo(kind);
    // The command runs as a typing run of its own, ended with it.
    typing_ = 1;
    command(GetHwnd());
    typing_ = 0;
}

bool CEditField::HandleMessage(CMessage& message, CBaseObj* sender)
{
    // Without focus or a widget every message goes to the base.
    if (!HasFocus() || !GetHwnd())
        return CControl::HandleMessage(message, sender);
    const plat::WindowHandle hwnd = GetHwnd();
    switch (message.GetId()) {
    case kMsgSelectAll:
        // Each menu case answers true even when its test fails, so the message stops here.
        if (CanSelectAll()) {
            RecordUndo(kUndoSelectAll);
            plat::SetEditSelection(hwnd, 0, GetTextLength());
            // Ending the run makes the next key record a new state.
            typing_ = 0;
        }
        return true;
    case kMsgClear:
        if (CanClear())
            DeleteSelection(kUndoClear, &plat::EditClear);
        return true;
    case kMsgPaste:
        if (CanPaste()) {
            RecordUndo(kUndoPaste);
            plat::EditPaste(hwnd);
            typing_ = 0;
        }
        return true;
    case kMsgCopy:
        // Copy changes no text, so nothing is recorded.
        if (CanCopy()) {
            plat::EditCopy(hwnd);
            typing_ = 0;
        }
        return true;
    case kMsgCut:
        if (CanCut())
            DeleteSelection(kUndoCut, &plat::EditCut);
        return true;
    case kMsgKey:
        // On Enter the field notifies with state 2, and the key still goes to the base so the
        // window can act on it.
        GetNotifyMessage().SetParam(kEnter, 2);
        if (message.GetParam(2) == kKeyEnter) {
            SendNotify();
            return CControl::HandleMessage(message, sender);
        }
        // Only a run's first key records; typing "abc" records once before "a", so one Undo
        // removes all three.
        if (!typing_)
            RecordUndo(kUndoTyping);
        typing_ = 1;
        return true;
    default: return CControl::HandleMessage(message, sender);
    }
}

void CEditField::OnCommand(plat::WindowHandle, uint32_t, plat::WindowHandle, uint32_t code)
{
    switch (code) {
    // When the widget takes the key focus on its own, the window's focus control is brought in
    // line.
    case plat::notify::EditSetFocus:
        if (CWind* window = GetOwnerWnd())
            window->SetFocusControl(this);
        break;
    case kCodeCut:
        if (CanCut()) {
            RecordUndo(kUndoCut);
            typing_ = 0;
        }
        break;
    case kCodePaste:
        if (CanPaste())
            RecordUndo(kUndoPaste);
        break;
    case kCodeClear:
        if (CanClear())
            RecordUndo(kUndoClear);
        break;
    default: break;
    }
}

// A press ends the typing run, so the next key records a new state.
void CEditField::OnMouseDown(bool, CMessage&) { typing_ = 0; }

intptr_t CEditField::WndProc(plat::WindowHandle hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message == plat::msg::LButtonDown || message == plat::msg::LButtonDoubleClick)
        typing_ = 0;
    return CControl::WndProc(hwnd, message, wParam, lParam);
}

intptr_t CEditField::OnEditColor(uintptr_t colorContext)
{
    // A null context answers 0.
    auto* dc = reinterpret_cast<plat::DrawContext*>(colorContext);
    if (!dc)
        return 0;
    SelectOwnerPalette(*dc);
    // The palette goes in first, so the colour indices turn into the game's colours.
    dc->SetTextColor(CDrawEnv::ToColorRef(static_cast<int32_t>(textColor_)));
    dc->SetBkColor(CDrawEnv::ToColorRef(static_cast<int32_t>(GetBackColor())));
    // The answer is brush_'s address, which stays valid as long as the field.
    return reinterpret_cast<intptr_t>(&brush_);
}

void CEditField::SetTextColor(uint32_t color)
{
    textColor_ = color;
    // Only a repaint happens here; the colour reaches the widget through OnEditColor.
    if (GetHwnd())
        plat::InvalidateRect(GetHwnd(), nullptr, false);
}

void CEditField::SetBackColor(uint32_t color)
{
    CControl::SetBackColor(color);
    // The brush follows the background, so the widget's unpainted area matches the text
    // background.
    brush_.color = CDrawEnv::ToColorRef(static_cast<int32_t>(color));
    if (GetHwnd())
        plat::InvalidateRect(GetHwnd(), nullptr, false);
}

CTObj* CEditField::ReadTemplate(int32_t kind, CRawParser* parser)
{
    // Odd kinds (0x25, 0x27) carry their text literally, while even kinds refer to a string list.
    return new CTEditField(kind, parser, (kind & 1) != 0);
}

CBaseObj* CEditField::Create(CTObj* tpl)
{
    auto* t = static_cast<CTEditField*>(tpl);
    std::unique_ptr<CStr> text = t->GetText().Resolve(*t);
    // Kinds 0x26 and 0x27 make the edit element and every other kind a plain field; both get an
    // all-ones undo mask.
    if (t->GetKind() == CEditCtl::kKindRef || t->GetKind() == CEditCtl::kKindLit)
        return new CEditCtl(t->GetId(), t->GetRect(), t->GetMsgType(), t->GetBuildOwner(), std::move(text),
                            t->GetFontId(), 0xFFFFFFFF, t->GetBorder(), t->GetMaxChars(), t->GetHJust());
    return new CEditField(t->GetId(), t->GetRect(), t->GetMsgType(), t->GetBuildOwner(), std::move(text),
                          t->GetFontId(), 0xFFFFFFFF, t->GetBorder(), t->GetMaxChars(), t->GetHJust());
}

// Keeps the rectangle it was created with beside the frame's current one, which moves and resizes.
CEditCtl::CEditCtl(int32_t id, const CRect& rect, int32_t notifyType, CBaseObj* target,
                   std::unique_ptr<CStr> text, int16_t fontId, uint32_t undoMask, bool border,
                   int16_t maxChars, int32_t justification)
    : CEditField(id, rect, notifyType, target, std::move(text), fontId, undoMask, border, maxChars,
                 justification),
      createdRect_(rect)
{
}

uint32_t CEditCtl::EditStyle() const
{
    // The style is fixed: multiline_ and justification are not consulted.
    uint32_t style = plat::style::Child | plat::wstyle::MultiLine | plat::wstyle::AutoVScroll;
    if (HasBorder())
        style |= plat::style::Border;
    return style;
}

void CEditCtl::PutHeldText()
{
    if (!HeldText())
        return;
    // The text goes in as stored, without the font's character map and without a selection.
    plat::SetWidgetText(GetHwnd(), HeldText()->GetText());
    HeldText().reset();
}

CTEditField::CTEditField(int32_t kind, CRawParser* parser, bool literal)
    : CTControl(kind, parser), text_(parser, literal, CTemplateText::kMaxWidgetText)
{
    // The values are read in the resource's order; a colour of -1 gives text 0, background 255 and
    // frame 0.
    textColor_ = OrDefault(parser->ReadLong("textcolor"), 0);
    backColor_ = OrDefault(parser->ReadLong("bckcolor"), 255);
    frameColor_ = OrDefault(parser->ReadLong("frmcolor"), 0);
    maxChars_ = parser->ReadShort("maxchars");
    hJust_ = parser->ReadShort("hjust");
    // The flags are kept as read, and ApplyTo treats any nonzero value as set.
    multiline_ = parser->ReadShort("multiline flag");
    undoable_ = parser->ReadShort("undoable flag");
    border_ = parser->ReadShort("border flag");
}

void CTEditField::ApplyTo(CFrame* object)
{
    CTControl::ApplyTo(object);
    auto* field = dynamic_cast<CEditField*>(object);
    if (!field)
        return;
    if (border_ && !field->HasBorder())
        field->SetBorder(CFrame::kFlagBorders);
    field->SetMultiline(multiline_ != 0);
    field->SetUndoable(undoable_ != 0);
    field->SetTextColor(static_cast<uint32_t>(textColor_));
    // SetBackColor also refreshes the brush, and the frame colour becomes the fore colour.
    field->SetBackColor(static_cast<uint32_t>(backColor_));
    field->SetForeColor(static_cast<uint32_t>(frameColor_));
}
