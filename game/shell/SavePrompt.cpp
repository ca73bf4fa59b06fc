#include "game/shell/SavePrompt.h"

#include "engine/controls/ImageFrame.h"
#include "engine/controls/Wind.h"
#include "engine/framework/FileSpecs.h"
#include "engine/resources/TplRecLoader.h"
#include "game/base/GameGlobals.h"
#include "game/base/ModalList.h"
#include "game/base/SaveDlg.h"
#include "game/base/save/QM3Doc.h"
#include "game/shell/QM3Appl.h"

namespace {

constexpr int32_t kSavePromptEntry = 4;
constexpr int32_t kFolderNameEntry = 16;

SaveDialogRunner g_runner;
bool g_dialogUp = false;

// What each offer shows, the button Esc presses (0: none), what the button beside OK answers
// (its Cancel, or the offers' Don't Save), and whether it opens on the slot the journey was
// saved in.
struct OfferDialog {
    int32_t list;
    int32_t escButton;
    SaveAnswer besideOk;
    bool onOwnSlot = true;
};

OfferDialog DialogFor(SaveOffer offer)
{
    switch (offer) {
    case SaveOffer::Save: return {kSaveDialogList, kCancelOrDontSaveButtonId, SaveAnswer::Cancel};
    // Don't Save would throw the journey away: Esc does not press it.
    case SaveOffer::BeforeQuit: return {kForcedSaveDialogList, 0, SaveAnswer::DontSave};
    case SaveOffer::BeforeNewGame: return {kNewGameOfferList, kOfferCancelButtonId, SaveAnswer::DontSave};
    // The offer before an open opens on no slot, so that no Enter to get past it writes the
    // journey over the game the player is about to open, which may well be the journey's own.
    case SaveOffer::BeforeOpen: return {kOpenOfferList, kOfferCancelButtonId, SaveAnswer::DontSave, false};
    case SaveOffer::Open: return {kOpenDialogList, kCancelOrDontSaveButtonId, SaveAnswer::Cancel};
    }
    return {kSaveDialogList, kCancelOrDontSaveButtonId, SaveAnswer::Cancel};
}

// What the dialog answers when Esc ends it; the offer as the game closes, where Esc presses
// nothing, lets it close unsaved.
SaveAnswer EscAnswer(const OfferDialog& shown)
{
    if (shown.escButton == kOfferCancelButtonId)
        return SaveAnswer::Cancel;
    return shown.escButton == 0 ? SaveAnswer::DontSave : shown.besideOk;
}

// The game's runner: the dialog runs modally in a holder frame.
void RunModally(CSaveListFrm& dialog, int32_t escButton)
{
    CImageFrame holder(-2, CPoint(0, 0), true);
    holder.AddChild(&dialog, false);
    if (escButton == 0)
        holder.Run(DialogWindow(), true);
    else
        RunWithCancel(holder, escButton);
    holder.RemoveChild(dialog);
}

// Marks a save dialog as standing for its lifetime.
class SaveDialogUp {
public:
    SaveDialogUp() : before_(g_dialogUp) { g_dialogUp = true; }
    ~SaveDialogUp() { g_dialogUp = before_; }
    SaveDialogUp(const SaveDialogUp&) = delete;
    SaveDialogUp& operator=(const SaveDialogUp&) = delete;

private:
    bool before_;
};

} // namespace

void SetSaveDialogRunner(SaveDialogRunner runner) { g_runner = std::move(runner); }

void CloseDocument()
{
    CQM3Doc* doc = Game().document;
    Game().document = nullptr;
    if (doc && !doc->IsLoading())
        delete doc;
}

SaveAnswer PromptSave(SaveOffer offer) { return PromptSaveFor(GetCurDoc(), offer); }

bool IsSaveDialogUp() { return g_dialogUp; }

SaveAnswer PromptSaveFor(CQM3Doc* doc, SaveOffer offer)
{
    if (!doc)
        return SaveAnswer::DontSave;
    const bool opening = offer == SaveOffer::Open;
    if (!opening && doc->GetDisc() == 1)
        return SaveAnswer::Done;
    const std::unique_ptr<CStr> folderName = GameString(kFolderNameEntry);
    const std::unique_ptr<CTplRec> slots = CreateTplRec(kSlotFileList, 0xFFFFFFFFu, false);
    const OfferDialog shown = DialogFor(offer);
    const std::unique_ptr<CStr> proposed =
        doc->HasFileSpec() && shown.onOwnSlot ? doc->GetFileName() : nullptr;
    CSaveDlg dialog(-2, CPoint(0, 0), GetGameAppl(), kSaveDialogResult, *folderName, slots.get(),
                    CQM3Doc::kNameOffset, CQM3Doc::kNameSize, proposed.get(), shown.list, 0xFFFFFFFFu,
                    opening, kSlotListId, kNameFieldId, kOkButtonId);
    if (dialog.GetStatus() != 0) {
        // The saved games' folder cannot be made: there is nothing to choose from. A save is
        // told that it cannot be written, as a save onto a full disk is. The player could not
        // choose, so the dialog answers as its Esc does: the offers before a new or an opened
        // journey go back to it, which nobody chose to give up; a save or an open is cancelled,
        // and the game closes all the same, as it does whatever the offer before it answers.
        if (!opening)
            CQM3Doc::ShowSaveFailure(CDoc::kStreamFailure);
        return EscAnswer(shown);
    }
    {
        const SaveDialogUp up;
        if (g_runner)
            g_runner(dialog);
        else if (dialog.HasScreen())
            RunModally(dialog, shown.escButton);
    }
    if (dialog.GetEnd() == CSaveListFrm::End::kBack)
        return SaveAnswer::Cancel;
    const CFileSpec* chosen = dialog.GetChosenSpec();
    if (dialog.GetEnd() == CSaveListFrm::End::kCancel || !chosen)
        return shown.besideOk;
    const CFileSpec* before = doc->GetFileSpec();
    if (!before || !before->GetPath() || CStr::CompareText(before->GetPath(), chosen->GetPath(), false) != 0)
        doc->SetFileSpec(std::make_unique<CFileSpec>(*chosen));
    doc->SetName(std::make_unique<CStr>(dialog.GetChosenName()));
    if (opening)
        return SaveAnswer::Done;
    const std::unique_ptr<CStr> prompt = GameString(kSavePromptEntry);
    CWind* active = CWind::GetActiveWnd();
    const int16_t code = doc->Save(active ? active->GetHwnd() : 0, prompt->GetText());
    return code == CDoc::kOk ? SaveAnswer::Done : SaveAnswer::Failed;
}
