/*
 * Holds a control's template text, read as a literal or as string-list reference fields, and turns
 * it into a string on demand through the frame template's lists.
 */
#include "engine/controls/TemplateText.h"

#include "engine/controls/TFrame.h"
#include "engine/resources/RawParser.h"

CTemplateText::CTemplateText(CRawParser* parser, bool literal, int16_t maxLength)
{
    if (literal) {
        literal_ = parser->ReadStr(maxLength);
    } else {
        strListId_ = parser->ReadLong("strlistid");
        strLibMask_ = static_cast<uint32_t>(parser->ReadLong("strlibmsk"));
        strIndex_ = parser->ReadLong("strindex");
    }
}

// A deep copy: the new object owns its own literal string.
CTemplateText::CTemplateText(const CTemplateText& other)
    : literal_(other.literal_ ? std::make_unique<CStr>(*other.literal_) : nullptr),
      strListId_(other.strListId_), strLibMask_(other.strLibMask_), strIndex_(other.strIndex_)
{
}

std::unique_ptr<CStr> CTemplateText::Resolve(const CTFrame& tpl) const
{
    if (literal_)
        return std::make_unique<CStr>(*literal_);
    std::unique_ptr<CStr> text;
    // text stays null when the template has no list, because GetStrListItem clears it first.
    tpl.GetStrListItem(strLibMask_, strListId_, strIndex_, nullptr, &text);
    return text;
}
