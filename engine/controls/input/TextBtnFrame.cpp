/*
 * Builds a push button whose face is a caption child: the button's bounds follow the caption's,
 * and a timer started while the button is owned and enabled polls the cursor to switch the caption
 * between the normal, highlight and dim colours.
 */
#include "engine/controls/input/TextBtnFrame.h"

#include "engine/controls/TextFrame.h"
#include "engine/controls/Wind.h"
#include "engine/controls/input/CaptionFrame.h"
#include "engine/framework/Str.h"
#include "engine/resources/RawParser.h"

// The rect starts empty at the point; the bounds are taken from the caption once it is built.
CTextBtnFrame::CTextBtnFrame(int32_t id, const CPoint& at, std::unique_ptr<CStr> text, int32_t notifyType,
                             CBaseObj* target, int16_t fontId, int16_t pad, int32_t normalColor,
                             int32_t hiliteColor, int32_t dimColor)
    : CPushFrame(kKindPush, id, CRect(at.GetV(), at.GetH(), at.GetV(), at.GetH()), notifyType, target,
                 kSendOnRelease, false),
      caption_(new CCaptionFrame(kNewId, at, std::move(text), fontId, pad, false)), dimColor_(dimColor),
      hiliteColor_(hiliteColor), normalColor_(normalColor)
{
    SetFlags(GetFlags() | kFlagOwnContent);
    caption_->SetTextColor(static_cast<uint32_t>(normalColor));
    // The caption joins as a child before its drawn rect is read for the bounds.
    AddChild(caption_, false);
    SetBounds(caption_->GetDrawnRect());
}

CTextBtnFrame::~CTextBtnFrame() = default;

void CTextBtnFrame::SetOwner(CBaseObj* owner)
{
    if (owner == GetOwner())
        return;
    // The poll stops when the old owner is left and starts again on the new one.
    if (GetOwner())
        StopTimer();
    CPushFrame::SetOwner(owner);
    if (owner && IsEnabled())
        StartHover();
}

bool CTextBtnFrame::OnTimer()
{
    CWind* window = GetOwnerWnd();
    // Without an owning window there is no cursor to test.
    if (!window)
        return false;
    CPoint point;
    window->GetCursorPos(point, false);
    const CRect& r = GetDrawnRect();
    const bool over = point.GetH() >= r.GetLeft() && point.GetH() <= r.GetRight() &&
                      point.GetV() >= r.GetTop() && point.GetV() <= r.GetBottom();
    const auto color = static_cast<int32_t>(caption_->GetTextColor());
    // The colour changes only when it differs, so a pointer resting in place costs no repaint on
    // each tick.
    if (over && color != hiliteColor_)
        UpdateColor(true);
    else if (!over && color != normalColor_)
        UpdateColor(false);
    return true;
}

void CTextBtnFrame::Enable(bool enable, bool redraw, bool children)
{
    // An unchanged state neither restarts the timer nor repaints.
    if (enable == IsEnabled())
        return;
    if (enable)
        StartHover();
    else
        StopTimer();
    CPushFrame::Enable(enable, redraw, children);
    // Called after the base Enable so IsEnabled reads the new state: dim when disabled, normal
    // when enabled, until the next poll.
    UpdateColor(false);
}

void CTextBtnFrame::UpdateColor(bool over)
{
    const int32_t color = !IsEnabled() ? dimColor_ : over ? hiliteColor_ : normalColor_;
    caption_->SetTextColor(static_cast<uint32_t>(color));
    // A caption without an owner has no window to repaint.
    if (GetOwner())
        caption_->UpdateWindow();
}

void CTextBtnFrame::SetTextColors(int32_t normal, int32_t hilite)
{
    normalColor_ = normal;
    hiliteColor_ = hilite;
    UpdateColor(false);
}

void CTextBtnFrame::DrawContent(CDrawEnv*, const CRect&)
{
    caption_->SetFlags(IsTransparent() ? caption_->GetFlags() | kFlagTransparent
                                       : caption_->GetFlags() & ~kFlagTransparent);
}

void CTextBtnFrame::SetLabel(std::unique_ptr<CStr> text)
{
    caption_->AdoptText(std::move(text));
    // The button is resized to the new caption before it is redrawn.
    SetBounds(caption_->GetDrawnRect());
    Draw(false);
}

// By reference: the label is a string-list entry; ReadLiteral reads it written in the template.
CTObj* CTextBtnFrame::ReadByReference(int32_t kind, CRawParser* parser)
{
    return new CTTextBtnFrame(kind, parser, false);
}

CTObj* CTextBtnFrame::ReadLiteral(int32_t kind, CRawParser* parser)
{
    return new CTTextBtnFrame(kind, parser, true);
}

CBaseObj* CTextBtnFrame::Create(CTObj* tpl)
{
    auto* t = static_cast<CTTextBtnFrame*>(tpl);
    return new CTextBtnFrame(t->GetId(), t->GetRect().TopLeft(), t->ResolveText(), t->GetMsgType(),
                             t->GetBuildOwner(), t->GetFontId(), t->GetPad(), t->GetNormalColor(),
                             t->GetHiliteColor(), t->GetDimColor());
}

CTTextBtnFrame::CTTextBtnFrame(int32_t kind, CRawParser* parser, bool literal)
    : CTPushFrame(kind, parser), text_(parser, literal, CTTextFrame::kMaxText)
{
    // Read in this order after the push frame's values and the label.
    fontId_ = parser->ReadShort("fontid");
    normalColor_ = parser->ReadLong("normal color");
    hiliteColor_ = parser->ReadLong("hilite color");
    dimColor_ = parser->ReadLong("dim color");
    pad_ = parser->ReadShort("pad");
}

CTTextBtnFrame::~CTTextBtnFrame() = default;
