#pragma once
// The save prompt that the game's file commands and journey keys share (they are the game
// application's, in JourneyKeys.cpp): the save and open dialogs and the offers to save, and
// the closing of the saved-game document. The document is the global document (GetCurDoc);
// the file commands and this prompt are the only places that make and delete it.
#include <functional>

class CQM3Doc;
class CSaveListFrm;

// What came of a save dialog, named for the button that gave it.
enum class SaveAnswer {
    Done,     // Save or Open: saved, or chosen (when opening); or nothing needed saving
    DontSave, // the offers' Don't Save: the player goes on without saving; or no game
    Cancel,   // Cancel: the save or the open is not made, and the offers go back to the journey
              // (what offered them does nothing)
    Failed,   // the save failed; its message was shown and the game is kept
};

// The dialogs of the saved games, by what they are for.
enum class SaveOffer {
    Save,          // Ctrl+S: save the journey, or Cancel (Esc) to go on without saving it
    BeforeQuit,    // the game closes: Save or Don't Save (Esc presses neither)
    BeforeNewGame, // a new journey follows: Save, Don't Save, or Cancel (Esc) back to this one
    BeforeOpen,    // a saved game follows: the same three
    Open,          // which saved game to open, or Cancel (Esc)
};

// Offers to save the open game, or (SaveOffer::Open) asks which saved game to open into it.
// A game on disc 1 is never offered a save: it is not a journey yet.
SaveAnswer PromptSave(SaveOffer offer);
// The same for the document given (null: none), which need not be the global one: the game
// to open is chosen into a document of its own while the journey keeps its document.
SaveAnswer PromptSaveFor(CQM3Doc* doc, SaveOffer offer);
// True while one of the dialogs above stands: the file keys do nothing over them, so that no
// second dialog lists the slots while the first may be writing one.
bool IsSaveDialogUp();

// Runs the save dialog until it reports; the game shows it modally over the top window.
using SaveDialogRunner = std::function<void(CSaveListFrm&)>;
// Installs the runner (tests script the player); an empty one restores the game's.
void SetSaveDialogRunner(SaveDialogRunner runner);

// Deletes the global document and clears it; a document that is loading is only forgotten
// (the file command that loads it deletes it when the load returns).
void CloseDocument();

// The template lists of the save dialogs: save, open, the offer before the game closes, and
// the offers before a new journey starts or a saved one is opened in place of the journey.
constexpr int32_t kSaveDialogList = 90;
constexpr int32_t kOpenDialogList = 91;
constexpr int32_t kForcedSaveDialogList = 92;
constexpr int32_t kNewGameOfferList = 93;
constexpr int32_t kOpenOfferList = 94;
// The string list of the slot file names.
constexpr int32_t kSlotFileList = 91;
// The save dialog's controls: the slot list, the name field, the OK button (Save, Open), the
// button beside it (Cancel in the save and open dialogs, Don't Save in the offers) and the
// offers' Cancel, back to the journey.
constexpr int32_t kSlotListId = 12000;
constexpr int32_t kNameFieldId = 13000;
constexpr int32_t kOkButtonId = 14000;
constexpr int32_t kCancelOrDontSaveButtonId = 14001;
constexpr int32_t kOfferCancelButtonId = 14002;
// The message the dialog sends the application when it ends.
constexpr int32_t kSaveDialogResult = 1100;
