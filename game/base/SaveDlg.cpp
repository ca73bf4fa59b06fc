/*
 * Makes the saved-game slot list frame a save dialog. Picking a slot fills a name field and
 * enables OK, and OK stores the field's first line as the chosen name before CSaveListFrm handles
 * it. The constructor finds the list, field and OK button by id and sets their starting state from
 * the slot already chosen. All other messages go to CSaveListFrm.
 */
#include "game/base/SaveDlg.h"

#include <memory>
#include <string>

#include "engine/controls/Wind.h"
#include "engine/controls/native/EditField.h"
#include "engine/controls/native/StrListBox.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"

namespace {

// The name field has several lines (Enter breaks the line); a game's name is the first.
CStr FirstLine(const CStr& text)
{
    // find_first_of answers npos when there is no line break, and substr then keeps the whole
    // text; for example, "abc\r\ndef" gives "abc".
    const std::string whole = text.GetText();
    return CStr(whole.substr(0, whole.find_first_of("\r\n")).c_str());
}

} // namespace

CSaveDlg::CSaveDlg(int32_t id, const CPoint& at, CBaseObj* notifyTarget, int32_t resultMessage,
                   const CStr& folderName, const CTplRec* slotFiles, int32_t nameOffset, int32_t nameLength,
                   const CStr* currentFile, int32_t screenList, uint32_t libraryMask, bool existingOnly,
                   int32_t listId, int32_t nameFieldId, int32_t okId)
    : CSaveListFrm(id, at, notifyTarget, resultMessage, folderName, slotFiles, nameOffset, nameLength,
                   currentFile, screenList, libraryMask, existingOnly)
{
    // Any of these lookups may answer null, and each later use is guarded.
    list_ = FindAs<CStrListBox>(listId);
    nameField_ = FindAs<CEditField>(nameFieldId);
    okButton_ = FindAs<CInputFrame>(okId);
    // Enter answers the dialog as its OK does once a slot is picked (the window presses its
    // default button only while it is enabled): a player types the name and presses Enter.
    if (okButton_)
        okButton_->SetDefault(true);
    if (list_) {
        list_->SetInputMode(0);
        // The list is filled from the display names only when the base frame's status is 0.
        if (GetStatus() == 0) {
            list_->SetList(std::make_unique<CTplRec>(GetDisplayNames()));
            list_->SetItemIndex(GetChosenIndex());
        }
    }
    // With no slot chosen (index below 0), OK starts disabled and the name field hidden, so
    // nothing is saved until a slot is picked.
    if (GetChosenIndex() < 0)
        EnableOk(false);
    if (nameField_) {
        if (!list_ || GetChosenIndex() < 0)
            nameField_->Hide(false, false);
        else
            nameField_->SetText(list_->GetCurrentString(), true);
        // Only a field that is shown selects all its text on its first focus.
        selectOnFocus_ = nameField_->IsShown();
    }
}

bool CSaveDlg::HandleMessage(CMessage& message, CBaseObj* sender)
{
    switch (message.GetId()) {
    case kMsgPick:
        // A pick whose third parameter is non-zero is left to the base frame.
        if (message.GetParam(2) != 0)
            break;
        Choose(static_cast<int32_t>(message.GetParam(0)));
        return true;
    case kMsgListPick:
        // The list gives the row in parameter 3; the name field and OK follow only when Choose
        // accepts it.
        if (Choose(static_cast<int32_t>(message.GetParam(3))))
            ShowChosenSlot();
        return true;
    case kMsgNameField:
        // As a field that takes the focus by Tab, the field selects all its text.
        if (selectOnFocus_ && message.GetParam(2) == CEditField::kFocusGained) {
            // Cleared after one use, so later focus gains leave the selection as the player left
            // it.
            selectOnFocus_ = false;
            SendMsg(*nameField_, CWind::kMsgSelectAll, 0, 0, this);
        }
        return true;
    case kMsgOk:
        // Only a shown field's text counts; the message then still goes on to the base frame.
        if (nameField_ && nameField_->IsShown())
            if (const std::unique_ptr<CStr> typed = nameField_->GetText())
                SetChosenName(FirstLine(*typed));
        break;
    default: break;
    }
    return CSaveListFrm::HandleMessage(message, sender);
}

void CSaveDlg::ShowChosenSlot()
{
    std::unique_ptr<CStr> name = list_ ? list_->GetCurrentString() : nullptr;
    // Without a list row, the name comes from the display names at the chosen index.
    if (!name)
        name = std::make_unique<CStr>(*GetDisplayNames().GetEntry(GetChosenIndex()));
    SetChosenName(*name);
    if (nameField_) {
        if (!nameField_->IsShown()) {
            nameField_->Show(false);
            // The field is focused only when it first appears, not when another slot is picked
            // while it is up.
            FocusNameField();
        }
        nameField_->SetText(std::move(name), true);
        nameField_->Draw(false);
    }
    // okEnabled_ mirrors the last EnableOk call, so the button is enabled only when it is not
    // already.
    if (!okEnabled_)
        EnableOk(true);
}

void CSaveDlg::SetOwner(CBaseObj* owner)
{
    CSaveListFrm::SetOwner(owner);
    // Focus waits for an owner, since FocusNameField needs the field to stand in a window.
    if (owner && GetChosenIndex() >= 0)
        FocusNameField();
}

void CSaveDlg::FocusNameField()
{
    // Does nothing when the field is missing or has no window yet.
    if (CWind* window = nameField_ ? nameField_->GetOwnerWnd() : nullptr)
        window->SetFocusControl(nameField_);
}

void CSaveDlg::EnableOk(bool enable)
{
    // The flag is kept even without an OK button, so the check in ShowChosenSlot stays consistent.
    okEnabled_ = enable;
    if (okButton_)
        okButton_->Enable(enable, true);
}
