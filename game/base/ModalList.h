#pragma once
// Screens and dialogs made from a template list. A list built without a parent makes a
// dialog: its first object is the dialog frame, run modally over the top window, and its
// result is the id of the control that ended it.
#include <cstdint>
#include <memory>

class CBaseObj;
class CFrame;
class CImageFrame;
class CWind;

// Builds the list under `root` (null: its first object stands alone) with `owner` hearing its
// controls; the first object when it is a frame, else null (anything else built is deleted).
CFrame* BuildListFrame(int32_t listId, CFrame* root, CBaseObj* owner);
// Builds the list's screen without a parent (`owner` hearing its controls) and gives it to
// `holder`, which takes the screen's place and size at depth 0 while the screen stays where its
// template puts it; the screen, or null when the list makes no frame.
CFrame* BuildHeldScreen(int32_t listId, uint32_t libraryMask, CFrame& holder, CBaseObj* owner);
// The dialog of the list (built without a parent), not yet run; null when the list makes no
// dialog frame. The module manager's full-screen message makes way for it first
// (CModuleMgr::MakeWayForDialog).
std::unique_ptr<CImageFrame> MakeModalList(int32_t listId, CBaseObj* target);
// Builds the list with the target as its objects' notify target, runs the dialog in
// DialogWindow and deletes it; 0 when the list makes no dialog frame.
int32_t RunModalList(int32_t listId, CBaseObj* target);
// The window the game's dialogs stand in (CWind::GetDialogWnd): the active one, as a store's
// window stands over the game's and takes the input while it is up; else the top window.
CWind* DialogWindow();
// Runs the dialog over DialogWindow, centred, with its control `cancelId` the window's cancel
// control while it runs, so that Esc presses it as a click does; the window's cancel control of
// before is its cancel control again afterwards. Answers the run's result.
int32_t RunWithCancel(CImageFrame& dialog, int32_t cancelId);
