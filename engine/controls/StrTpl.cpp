/*
 * Builds titled-window templates: CTWind reads the window values and CTemplateText reads the
 * title, capped at kMaxTitle. The two registrar readers differ only in the literal flag. MakeTitle
 * and FindParent resolve the template when the window is made.
 */
#include "engine/controls/StrTpl.h"

#include "engine/controls/BTplList.h"
#include "engine/controls/Wind.h"
#include "engine/framework/Str.h"
#include "engine/resources/RawParser.h"

CStrTpl::CStrTpl(int32_t kind, CRawParser* parser, bool literal)
    : CTWind(kind, parser), title_(parser, literal, kMaxTitle)
{
}

std::unique_ptr<CStr> CStrTpl::MakeTitle() const
{
    // A copy, so the caller owns a string independent of the template.
    if (const CStr* literal = title_.GetLiteral())
        return std::make_unique<CStr>(*literal);
    std::unique_ptr<CStr> text;
    // Without a template list, or when the list gives no entry, the result stays null.
    if (CBTplList* list = GetTplList())
        list->GetString(title_.GetStrLibMsk(), title_.GetStrListId(), title_.GetStrIndex(), nullptr, &text,
                        nullptr);
    return text;
}

CWind* CStrTpl::FindParent() const
{
    // When no window has the parent id, the active window is the fallback.
    if (CWind* parent = CWind::FindWnd(GetParentId()))
        return parent;
    return CWind::GetActiveWnd();
}

CTObj* CStrTpl::ReadByReference(int32_t kind, CRawParser* parser) { return new CStrTpl(kind, parser, false); }

CTObj* CStrTpl::ReadLiteral(int32_t kind, CRawParser* parser) { return new CStrTpl(kind, parser, true); }

std::optional<CPoint> PositionInParent(const CPoint* position, CWind* parent)
{
    if (!position)
        return std::nullopt;
    CPoint at = *position;
    // Without a parent the position is returned unchanged.
    if (parent)
        parent->LocalToScreenPt(at);
    return at;
}
