#pragma once
// CStrTpl: the template of a titled window (kinds 0x32 to 0x37, and the game's dialogs): the
// window template's values ("parentid", "Y", "X", "flags"), then either the title written in
// the template (up to 512 bytes) or "strlistid", "strlibmsk" and "strindex", the string-list
// entry that holds it. Top-level, text and dialog windows read the same template.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/controls/TWind.h"
#include "engine/controls/TemplateText.h"
#include "engine/framework/Point.h"

class CWind;

class CStrTpl : public CTWind {
public:
    static constexpr int16_t kMaxTitle = 512;

    CStrTpl(int32_t kind, CRawParser* parser, bool literal);

    // A copy of the literal title, or the string-list entry the template names (resolved
    // through its template list); null when neither gives one.
    std::unique_ptr<CStr> MakeTitle() const;
    // The window whose id is "parentid", else the active window (null when there is none).
    CWind* FindParent() const;

    // The title as the template gives it: written out, or a string-list reference.
    const CTemplateText& GetTitle() const { return title_; }

    // The registrar's template readers.
    static CTObj* ReadByReference(int32_t kind, CRawParser* parser);
    static CTObj* ReadLiteral(int32_t kind, CRawParser* parser);

private:
    CTemplateText title_;
};

// The templates of top-level and text windows carry the same values.
using CTTopWnd = CStrTpl;
using CTTextWnd = CStrTpl;

// A position given relative to the parent's client area, moved to screen coordinates; the
// position as it is without a parent or a native parent window, none without a position.
std::optional<CPoint> PositionInParent(const CPoint* position, CWind* parent);
// The point the optional holds, or null.
inline const CPoint* PointOrNull(const std::optional<CPoint>& point) { return point ? &*point : nullptr; }
