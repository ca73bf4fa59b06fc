#pragma once
// CRiverEventObj: the 32 on/off option flags of a river module, switched by a code word the
// player types. AskCode shows the code-entry window (template list 7201) and keeps the typed
// word; MatchCode looks the word up in a string list of code words (the case of A-Z ignored,
// entries starting with "#" never match): the word at 0 turns every flag off, at 1..31 flips
// that flag, at 32 turns every flag on.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/framework/EventObj.h"
#include "engine/framework/Str.h"

class CRiverEventObj : public CEventObj {
public:
    static constexpr int32_t kEntryList = 7201;
    static constexpr int32_t kCancelButton = 635031;
    static constexpr int32_t kCodeField = 635038;
    static constexpr int32_t kFlagCount = 32;
    static constexpr int32_t kAllOff = 0;
    static constexpr int32_t kAllOn = 32;

    // Every flag off.
    explicit CRiverEventObj(int16_t value);

    // Takes every message and does nothing with it.
    bool HandleMessage(CMessage&, CBaseObj*) override { return true; }

    // Runs the code-entry window; its typed word is kept unless the window was cancelled.
    void AskCode();
    // Switches the flags by the kept word's position in "STR" recordId and forgets the word;
    // answers the position, -1 when nothing matched or no word was kept.
    int32_t MatchCode(int32_t recordId);

    bool GetFlag(int32_t i) const { return i >= 0 && i < kFlagCount && flags_[static_cast<size_t>(i)] != 0; }
    int16_t GetValue() const { return value_; }
    const CStr* GetEnteredText() const { return entered_.get(); }
    void SetEnteredText(std::unique_ptr<CStr> text) { entered_ = std::move(text); }

private:
    std::unique_ptr<CStr> entered_;
    std::array<uint8_t, kFlagCount> flags_{};
    int16_t value_;
};
