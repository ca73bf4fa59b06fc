// The game's file commands and keys: saving (-28, -27), quitting with a save offer (-26),
// the opening screen's new game (-24) and open (-25), the saved game a message names (-19),
// and Ctrl+N and Ctrl+O during a journey, which replace it.
//
// A journey is replaced in one step, ReplaceJourney: the game window is made anew, as the
// program's start makes it, with a fresh module manager, trip and opening screen, and the old
// window goes with every module, screen and panel of the old journey in it. Nothing of the old
// journey is settled as it goes (the closing-game mark), so no screen needs a rule of its own.
// The step is taken only from the main loop's own pass: a dialog or a window running a loop of
// its own (a store, a popup, an event) stands on the screens a replacement takes down, so the
// keys do nothing under one, as they do over the save dialogs.
#include <memory>

#include "engine/controls/EditTarget.h"
#include "engine/controls/TopWnd.h"
#include "engine/framework/Appl.h"
#include "engine/framework/FileSpecs.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleMgr.h"
#include "game/base/save/QM3Doc.h"
#include "game/shell/QM3Appl.h"
#include "game/shell/SavePrompt.h"
#include "game/shell/SavedGameCheck.h"
#include "game/shell/SmackerModule.h"

namespace {

// Entries of the game's message strings.
constexpr int32_t kDefaultNameEntry = 3;
constexpr int32_t kUnsavedNewGameEntry = 5;
constexpr int32_t kUnsavedOpenEntry = 6;
constexpr int32_t kNewGameCaptionEntry = 7;
constexpr int32_t kOpenCaptionEntry = 8;

void SetTitle()
{
    if (CQM3Appl* appl = GetGameAppl(); appl && Game().topWnd)
        appl->SetWindowTitle(Game().topWnd);
}

// Makes the document the global one.
CQM3Doc* Adopt(std::unique_ptr<CQM3Doc> doc)
{
    Game().document = doc.get();
    return doc.release();
}

// Loads the global document. A trip reset during the load forgets the document (command 3);
// it is deleted here then, and null returned.
CQM3Doc* LoadGlobal(CQM3Doc* doc, int16_t& code)
{
    code = doc->Load();
    if (Game().document != doc) {
        delete doc;
        return nullptr;
    }
    return doc;
}

// The game just loaded goes on where it was saved: the window names it, and the screen in front
// (the opening screen) is left for the trip's.
void GoOnWhereSaved()
{
    SetTitle();
    if (CMainWnd* main = Game().mainWnd)
        SendMsg(*main, CMainWnd::kMsgLeaveModule, 0, 0, GetGameAppl());
}

std::unique_ptr<CQM3Doc> NewDocument()
{
    const std::unique_ptr<CStr> name = GameString(kDefaultNameEntry);
    return std::make_unique<CQM3Doc>(name->GetText());
}

// Loads the global document, a saved game just chosen: the game goes on where it was saved,
// or the document is forgotten when the load fails.
void OpenChosen(CQM3Doc* doc)
{
    GameGlobals& g = Game();
    int16_t code = 0;
    doc = LoadGlobal(doc, code);
    if (code != CDoc::kOk || !doc) {
        g.lastOpenResult = OpenResult::Failed;
        CloseDocument();
        return;
    }
    g.lastOpenResult = OpenResult::Loaded;
    GoOnWhereSaved();
}

// True when the running journey can be replaced now: the key came to a pass of the main loop,
// not to a loop that a dialog or a window runs over the screens a replacement takes down.
bool CanReplaceJourney() { return CanTakeDownScreens() && !IsSaveDialogUp(); }

// A journey still on the first disc (setting out from the outfitting town) cannot be saved:
// the player is asked whether to leave it. OK goes on; Cancel (the default) goes back to it.
SaveAnswer AskToLeaveUnsavedJourney(SaveOffer offer)
{
    const bool opening = offer == SaveOffer::BeforeOpen;
    const std::unique_ptr<CStr> text = GameString(opening ? kUnsavedOpenEntry : kUnsavedNewGameEntry);
    const std::unique_ptr<CStr> caption = GameString(opening ? kOpenCaptionEntry : kNewGameCaptionEntry);
    const int16_t answer = ShowMessageBox(text->GetText(), caption->GetText(), CMsgBox::kIconQuestion,
                                          CMsgBox::kButtonsOkCancel, 2);
    return answer == CMsgBox::kResultOk ? SaveAnswer::DontSave : SaveAnswer::Cancel;
}

// The offer before a new journey or a saved one takes the running journey's place. The
// journey is given up only by Save or Don't Save (or OK to leave a journey not yet saved):
// Cancel, or a save that failed, keeps it.
bool OfferSaveBeforeReplacing(SaveOffer offer)
{
    const CQM3Doc* doc = GetCurDoc();
    const SaveAnswer answer = doc->GetDisc() == 1 ? AskToLeaveUnsavedJourney(offer) : PromptSave(offer);
    return answer == SaveAnswer::Done || answer == SaveAnswer::DontSave;
}

} // namespace

void CQM3Appl::DoFileCommand(CMessage& message)
{
    // No second save or open dialog over one that stands.
    if (IsSaveDialogUp())
        return;
    GameGlobals& g = Game();
    const int32_t id = message.GetId();
    switch (id) {
    case -28:
    case -27:
        if (g.document && PromptSave(SaveOffer::Save) == SaveAnswer::Done)
            ClearEditTarget();
        return;
    case -26:
        // Quitting follows whatever the answer, unless the save failed: the game is kept.
        if (PromptSave(SaveOffer::BeforeQuit) != SaveAnswer::Failed)
            SetQuitRequested(true);
        return;
    case -25:
    case -24: OpeningFileCommand(id); return;
    case -19: {
        std::unique_ptr<CFileSpec> spec(message.GetParamPtr<CFileSpec>(2));
        if (spec)
            OpenNamed(std::move(spec));
        return;
    }
    default:
        ShowMessageBox("Function not implemented", "Not Yet", CMsgBox::kIconStop, CMsgBox::kButtonsOk, 1);
        return;
    }
}

void CQM3Appl::OpeningFileCommand(int32_t id)
{
    GameGlobals& g = Game();
    g.lastOpenResult = OpenResult::Loaded;
    if (g.document) {
        if (PromptSave(SaveOffer::Save) == SaveAnswer::Failed)
            return;
        CloseDocument();
    }
    CQM3Doc* doc = Adopt(NewDocument());
    if (id == -24) {
        SetTitle();
        return;
    }
    if (PromptSave(SaveOffer::Open) != SaveAnswer::Done) {
        g.lastOpenResult = OpenResult::Cancelled;
        CloseDocument();
        return;
    }
    OpenChosen(doc);
}

void CQM3Appl::OpenNamed(std::unique_ptr<CFileSpec> spec)
{
    GameGlobals& g = Game();
    if (g.document) {
        if (PromptSave(SaveOffer::BeforeQuit) == SaveAnswer::Failed)
            return;
        CloseDocument();
    }
    CQM3Doc* doc = Adopt(std::make_unique<CQM3Doc>(std::move(spec)));
    int16_t code = 0;
    // A document whose load failed stays the global document.
    if (!LoadGlobal(doc, code) || code != CDoc::kOk)
        return;
    // The game opened goes on where it was saved, as one chosen in the open dialog does.
    GoOnWhereSaved();
}

void CQM3Appl::FileKey(int32_t command)
{
    CModuleMgr* manager = Game().moduleMgr;
    if (!manager || !Game().topWnd || !CanReplaceJourney())
        return;
    if (manager->GetCurModule() == 0) {
        if (auto* opening = manager->GetModuleAs<CSmackerModule>(0))
            opening->PressButton(command == kCmdNewGameKey ? CSmackerModule::kCmdNewGame
                                                           : CSmackerModule::kCmdOpenGame);
        return;
    }
    // Elsewhere a game without its document is no journey (a screen being built after a new or
    // opened game was taken down): there is nothing to replace.
    if (!GetCurDoc())
        return;
    if (command == kCmdNewGameKey)
        NewGameFromJourney();
    else
        OpenFromJourney();
}

void CQM3Appl::NewGameFromJourney()
{
    if (!OfferSaveBeforeReplacing(SaveOffer::BeforeNewGame))
        return;
    ReplaceJourney(nullptr);
    // The opening screen stands now: its new-game choice runs at once, as the key presses it
    // there, once the screen has had a pass to settle.
    const CMessage again(kCmdNewGameKey);
    DeliverMessageDelayed(*this, again, 1, nullptr);
}

void CQM3Appl::OpenFromJourney()
{
    GameGlobals& g = Game();
    if (!OfferSaveBeforeReplacing(SaveOffer::BeforeOpen))
        return;
    // The journey keeps its document until the chosen game has been read through: a cancel,
    // or a file that does not read, leaves the journey as it was.
    std::unique_ptr<CQM3Doc> chosen = NewDocument();
    if (PromptSaveFor(chosen.get(), SaveOffer::Open) != SaveAnswer::Done) {
        g.lastOpenResult = OpenResult::Cancelled;
        return;
    }
    if (CheckSavedGame(*chosen) != CDoc::kOk) {
        g.lastOpenResult = OpenResult::Failed;
        return;
    }
    ReplaceJourney(std::move(chosen));
}

void CQM3Appl::ReplaceJourney(std::unique_ptr<CQM3Doc> opened)
{
    CloseDocument();
    ClearEditTarget();
    // A new game window, as the program's start makes it: the opening screen over a new trip.
    // Every module of the old journey goes with its manager, which settles none into a trip.
    OpenGameWindow();
    // The saved game is loaded there as the opening screen's Continue loads it.
    if (opened)
        OpenChosen(Adopt(std::move(opened)));
}
