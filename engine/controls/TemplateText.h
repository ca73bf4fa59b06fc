#pragma once
// CTemplateText: the text a control's template gives it, either written in the template or a
// string-list reference ("strlistid", "strlibmsk", "strindex"); the template kind says which.
// Text frames, text buttons, image-text buttons and the widget controls read it the same way.
#include <cstdint>
#include <memory>

#include "engine/framework/Str.h"

class CRawParser;
class CTFrame;

class CTemplateText {
public:
    // A text written in a widget control's template keeps at most 511 characters.
    static constexpr int16_t kMaxWidgetText = 512;

    // Reads the literal text (up to maxLength - 1 characters) or the three reference fields, at
    // the parser's place.
    CTemplateText(CRawParser* parser, bool literal, int16_t maxLength);
    CTemplateText(const CTemplateText& other);
    CTemplateText& operator=(const CTemplateText&) = delete;

    // A copy of the literal text, or the entry it refers to through the template's string
    // lists; null when there is none.
    std::unique_ptr<CStr> Resolve(const CTFrame& tpl) const;

    // The literal text; null when the text is a string-list reference.
    const CStr* GetLiteral() const { return literal_.get(); }
    int32_t GetStrListId() const { return strListId_; }
    uint32_t GetStrLibMsk() const { return strLibMask_; }
    int32_t GetStrIndex() const { return strIndex_; }

private:
    std::unique_ptr<CStr> literal_;
    int32_t strListId_ = 0;
    uint32_t strLibMask_ = 0;
    int32_t strIndex_ = 0;
};
