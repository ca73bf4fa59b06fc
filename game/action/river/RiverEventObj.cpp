/*
 * Lets the player switch the river flags by a code word. AskCode runs the entry window and keeps
 * the typed text in entered_; MatchCode, called after it, looks that text up in a code-word list
 * and forgets it whether or not it matched.
 */
#include "game/action/river/RiverEventObj.h"

#include "engine/controls/ImageFrame.h"
#include "engine/controls/native/EditField.h"
#include "engine/framework/TplRec.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/TplRecLoader.h"
#include "game/base/ModalList.h"

CRiverEventObj::CRiverEventObj(int16_t value) : CEventObj(kAnyKind, kNewId, nullptr), value_(value) {}

void CRiverEventObj::AskCode()
{
    const std::unique_ptr<CImageFrame> window = MakeModalList(kEntryList, this);
    if (!window)
        return;
    // Esc ends the window as its Cancel does.
    const int32_t ended = RunWithCancel(*window, kCancelButton);
    // The old word goes first, so a cancelled window leaves none and the next MatchCode answers
    // -1.
    entered_.reset();
    if (ended == kCancelButton)
        return;
    if (auto* field = window->FindAs<CEditField>(kCodeField))
        entered_ = field->GetText();
}

int32_t CRiverEventObj::MatchCode(int32_t recordId)
{
    if (!entered_ || !entered_->GetText() || entered_->GetText()[0] == '\0') {
        entered_.reset();
        return -1;
    }
    CTplRec codes;
    LoadTplRec(codes, recordId, CLibMgr::kAllLibraries, false);
    int32_t index = -1;
    for (int32_t i = 0; i < codes.GetEntryCount() && index < 0; ++i) {
        const CStr* entry = codes.GetEntry(i);
        // A "#" entry is a comment: it keeps the positions of the words after it.
        if (entry && entry->GetText() && entry->GetText()[0] != '#' && entry->Compare(*entered_) == 0)
            index = i;
    }
    // A word at entry 0 clears every flag and one at entry 32 sets every flag. One at entries
    // 1..31 flips that flag, so a word at entry 5 matched twice turns flag 5 on and off again.
    if (index == kAllOff || index == kAllOn)
        flags_.fill(index == kAllOn ? 1 : 0);
    else if (index > kAllOff && index < kAllOn)
        flags_[static_cast<size_t>(index)] ^= 1;
    entered_.reset();
    return index;
}
