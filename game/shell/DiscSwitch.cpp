/*
 * Makes the given disc the current one, asking the player for it when it is missing. A disc below
 * 1 needs no media: disc-masked libraries are dropped only if the disc changes. For a real disc,
 * sounds are stopped and a prompt frame looks for it. A disc that is found and already current
 * keeps its libraries. Otherwise the disc's libraries are removed, the prompt runs modally if the
 * disc was not found, and the folder given is scanned for data and language libraries. Finding
 * none offers an optional save, sets the disc to -1, resets the trip and returns false.
 */
#include "game/shell/DiscSwitch.h"

#include <memory>

#include "engine/controls/ImageFrame.h"
#include "engine/controls/Wind.h"
#include "engine/framework/FileSpecs.h"
#include "engine/framework/Str.h"
#include "game/base/DiscPromptFrm.h"
#include "game/base/DriveLibMgr.h"
#include "game/base/GameGlobals.h"
#include "game/base/LibraryDiscovery.h"
#include "game/base/SoundSlots.h"
#include "game/shell/QM3Appl.h"
#include "game/shell/SavePrompt.h"
#include "game/travel/Travel.h"

namespace {

// A sound that never reports its end is not waited for longer than this.
constexpr uint64_t kSoundStopWaitMs = 500;
constexpr int32_t kPromptResult = 1000;

// Shows the prompt until the disc is found or the player gives up.
void RunPrompt(CDiscPromptFrm& prompt)
{
    CImageFrame holder(-2, CPoint(0, 0), true);
    holder.AddChild(&prompt, false);
    holder.Run(CWind::GetTopWnd(), true);
    holder.RemoveChild(prompt);
}

} // namespace

bool SwitchAppDisc(int32_t disc, bool offerSave)
{
    CQM3Appl* appl = GetGameAppl();
    CDriveLibMgr* manager = GetDriveLibMgr();
    if (!appl || !manager)
        return false;
    if (disc < 1) {
        if (disc != appl->GetCurrentDisc())
            manager->RemoveLibrariesWithMask(CDriveLibMgr::kDiscMaskBit);
        appl->SetCurrentDisc(disc);
        return true;
    }
    StopAndEmptySlots(kSoundStopWaitMs);

    auto prompt = std::make_unique<CDiscPromptFrm>(-2, CPoint(0, 0), appl, kPromptResult, manager, disc, disc,
                                                   0xFFFFFFFFu);
    std::unique_ptr<CFileSpec> folder = prompt->GetResult();
    // The prompt's first result is the disc's folder if it is already reachable, or null before
    // the player has been asked.
    if (folder && disc == appl->GetCurrentDisc())
        return true;
    manager->RemoveLibrariesWithMask(CDriveLibMgr::kDiscMaskBit);
    if (!folder) {
        RunPrompt(*prompt);
        folder = prompt->GetResult();
    }
    prompt.reset();

    int16_t count = 0;
    if (folder) {
        if (const CStr* name = appl->GetDiscFolderName(); name && name->GetLength() > 0)
            folder->Append(name->GetText());
        const LibraryCounts found = ScanGameLibraries(*manager, *folder, disc);
        // Example: one data library and no language library give 1, enough to switch; zero of each
        // fails.
        count = static_cast<int16_t>(found.data + found.language);
    }
    if (count < 1) {
        if (offerSave)
            PromptSave(SaveOffer::BeforeQuit);
        appl->SetCurrentDisc(-1);
        if (CTravel* travel = GetTravelModule())
            travel->ResetTrip();
        return false;
    }
    appl->SetCurrentDisc(disc);
    return true;
}
