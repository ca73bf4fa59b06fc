#pragma once
// CSaveDlg: the save dialog, the saved-game slots with the controls of their screen: the list
// of slots (a string list box), the field in which the player names the game (an edit
// element) and the OK button. The list shows the slots' names; picking a slot puts its name in
// the field, shows the field and gives it the focus, and enables the OK button, which stays
// disabled until a slot is chosen. OK takes the field's text as the game's name and reports
// the choice. A screen may leave out any of the three controls (the open dialog has no field).
// A dialog that opens on a chosen slot (the open game's) selects the name in the field when
// the field first takes the focus, so that what the player types replaces it; the screen has
// the field notify the dialog with kMsgNameField.
#include <cstdint>

#include "game/base/SaveListFrm.h"

class CEditField;
class CInputFrame;
class CStrListBox;

class CSaveDlg : public CSaveListFrm {
public:
    // The name field's notification (word 2: focus gained 0, lost 1).
    static constexpr int32_t kMsgNameField = 1107;

    // The ids of the screen's list, name field and OK button follow the slot frame's values.
    CSaveDlg(int32_t id, const CPoint& at, CBaseObj* notifyTarget, int32_t resultMessage,
             const CStr& folderName, const CTplRec* slotFiles, int32_t nameOffset, int32_t nameLength,
             const CStr* currentFile, int32_t screenList, uint32_t libraryMask, bool existingOnly,
             int32_t listId, int32_t nameFieldId, int32_t okId);

    bool HandleMessage(CMessage& message, CBaseObj* sender) override;
    // Attached to a window with a slot chosen, the name field takes the focus.
    void SetOwner(CBaseObj* owner) override;

    CStrListBox* GetList() const { return list_; }
    CEditField* GetNameField() const { return nameField_; }
    CInputFrame* GetOkButton() const { return okButton_; }
    bool IsOkEnabled() const { return okEnabled_; }

private:
    // The chosen slot's name in the name field, the field shown and focused, OK enabled.
    void ShowChosenSlot();
    void FocusNameField();
    void EnableOk(bool enable);

    CStrListBox* list_ = nullptr;
    CEditField* nameField_ = nullptr;
    CInputFrame* okButton_ = nullptr;
    bool okEnabled_ = true;
    // The field holds the chosen slot's name, put in before it had a widget (which takes a
    // text unselected): it is selected when the field first takes the focus.
    bool selectOnFocus_ = false;
};
