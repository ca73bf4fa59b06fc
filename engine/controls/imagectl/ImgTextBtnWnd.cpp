/*
 * Builds the image text button from its template and draws its label. The constructor works out,
 * relative to the button, the text rectangle shrunk by the pressed offset and a copy of it moved
 * by that offset; the getters place both on the window at the drawn corner. DrawContent draws the
 * image first, then the label in the colour for the current state. The template reads its fields
 * in the header's order, and Prepare and ApplyTo set the colours and the notification.
 */
#include "engine/controls/imagectl/ImgTextBtnWnd.h"

#include "engine/framework/Str.h"
#include "engine/graphics/DrawEnv.h"

namespace {

// The text area relative to the button (the whole button without a text rectangle) with the
// side the offset points to moved in by the offset, so that the area moved by the offset stays
// inside it.
CRect UpTextRect(const CRect* textRect, const CPoint* offset, const CPoint& size)
{
    // A missing rectangle means the whole button, (0, 0) to (height, width), with `size` carrying
    // width as h and height as v.
    CRect r = textRect ? *textRect : CRect(0, 0, size.GetV(), size.GetH());
    if (!offset)
        return r;
    const int16_t x = offset->GetH(), y = offset->GetV();
    // For example, a 0,0,40,100 rectangle with offset (2, 3) becomes 0,0,37,98, and the pressed
    // copy spans 3,2,40,100. Both have the same size and stay inside the area.
    if (x >= 0)
        r.SetRight(static_cast<int16_t>(r.GetRight() - x));
    else
        r.SetLeft(static_cast<int16_t>(r.GetLeft() - x));
    if (y >= 0)
        r.SetBottom(static_cast<int16_t>(r.GetBottom() - y));
    else
        r.SetTop(static_cast<int16_t>(r.GetTop() - y));
    return r;
}

CRect OnWindow(const CRect& relative, const CPoint& corner)
{
    CRect r = relative;
    r.Offset(corner.GetH(), corner.GetV());
    return r;
}

} // namespace

CImgTextBtnWnd::CImgTextBtnWnd(int32_t id, const CPoint& reference, CBaseObj* target, CImgSet* images,
                               std::unique_ptr<CStr> text, const CRect* textRect, const CPoint* pressedOffset,
                               int16_t fontId, int32_t hMode, int32_t vMode)
    : CImgBtnWnd(id, reference, kMessage, target, kSendOnRelease, images, hMode, vMode),
      text_(std::move(text)), fontId_(fontId)
{
    // Computed once from the size at construction, so both rectangles are kept relative and only
    // the corner moves.
    const CRect& drawn = GetDrawnRect();
    textRect_ = UpTextRect(textRect, pressedOffset, CPoint(drawn.GetWidth(), drawn.GetHeight()));
    pressedRect_ = textRect_;
    if (pressedOffset)
        pressedRect_.Offset(pressedOffset->GetH(), pressedOffset->GetV());
}

CImgTextBtnWnd::~CImgTextBtnWnd() = default;

CRect CImgTextBtnWnd::GetTextRect() const { return OnWindow(textRect_, GetDrawnRect().TopLeft()); }

CRect CImgTextBtnWnd::GetPressedTextRect() const { return OnWindow(pressedRect_, GetDrawnRect().TopLeft()); }

void CImgTextBtnWnd::DrawContent(CDrawEnv* env, const CRect& clip)
{
    CImgBtnWnd::DrawContent(env, clip);
    if (!env || !text_)
        return;
    // Counts as pressed only while enabled, so a disabled button always shows gray.
    const bool pressed = IsEnabled() && IsPressed();
    env->SetFont(fontId_);
    env->SetTextColor(!IsEnabled() ? grayColor_ : pressed ? downColor_ : upColor_);
    env->DrawTextAligned(pressed ? GetPressedTextRect() : GetTextRect(), text_->GetText(), text_->GetLength(),
                         kJustifyCenter, kJustifyCenter, kBkTransparent);
}

void CImgTextBtnWnd::SetColors(int32_t up, int32_t down, int32_t gray)
{
    upColor_ = up;
    downColor_ = down;
    grayColor_ = gray;
}

void CImgTextBtnWnd::SetText(std::unique_ptr<CStr> text)
{
    text_ = std::move(text);
    // Draws again so the new label appears.
    Draw(false);
}

CTObj* CImgTextBtnWnd::ReadByReference(int32_t kind, CRawParser* parser)
{
    return new CTImgTextBtnWnd(kind, parser, false);
}

CTObj* CImgTextBtnWnd::ReadLiteral(int32_t kind, CRawParser* parser)
{
    return new CTImgTextBtnWnd(kind, parser, true);
}

CBaseObj* CImgTextBtnWnd::Create(CTObj* tpl)
{
    auto* t = static_cast<CTImgTextBtnWnd*>(tpl);
    const CRect& r = t->GetRect();
    // The offset is copied into a local so that its address can be passed on.
    const CPoint offset = t->GetOffset();
    auto* button = new CImgTextBtnWnd(t->GetId(), r.TopLeft(), t->GetBuildOwner(), t->LoadImages().release(),
                                      t->ResolveText(), t->GetTextRect(), &offset, t->GetFontId(),
                                      r.GetBottom(), r.GetRight());
    button->SetColors(t->GetUpColor(), t->GetDownColor(), t->GetGrayColor());
    // Only the two default kinds make the button its window's default.
    if (t->GetKind() == kKindByReferenceDefault || t->GetKind() == kKindLiteralDefault)
        button->SetDefault(true);
    return button;
}

CTImgTextBtnWnd::CTImgTextBtnWnd(int32_t kind, CRawParser* parser, bool literal)
    : CTImgBtnWnd(kind, parser), text_(parser, literal, kTextField)
{
    fontId_ = parser->ReadShort("fontid");
    const int16_t top = parser->ReadShort("top"), left = parser->ReadShort("left");
    const int16_t bottom = parser->ReadShort("bottom"), right = parser->ReadShort("right");
    textRect_.Set(top, left, bottom, right);
    // Read into a local first because the template stores "y" before "x", and the order in which a
    // call's arguments are evaluated is unspecified.
    const int16_t y = parser->ReadShort("y");
    offset_.Set(parser->ReadShort("x"), y);
    upColor_ = parser->ReadLong("upcolor");
    downColor_ = parser->ReadLong("downcolor");
    grayColor_ = parser->ReadLong("graycolor");
}

CTImgTextBtnWnd::~CTImgTextBtnWnd() = default;

const CRect* CTImgTextBtnWnd::GetTextRect() const
{
    // An all-zero rectangle stands for "none", which makes the button use its whole area.
    const bool none = textRect_.GetTop() == 0 && textRect_.GetLeft() == 0 && textRect_.GetBottom() == 0 &&
                      textRect_.GetRight() == 0;
    return none ? nullptr : &textRect_;
}

void CTImgTextBtnWnd::Prepare()
{
    for (int32_t* color : {&upColor_, &downColor_, &grayColor_})
        if (*color == -1)
            *color = 0;
}

void CTImgTextBtnWnd::ApplyTo(CFrame* object)
{
    CTImgBtnWnd::ApplyTo(object);
    // Runs after the base class has applied the template's values, so message -13 replaces the
    // template's message.
    if (auto* button = dynamic_cast<CImgTextBtnWnd*>(object))
        button->SetNotifyType(CImgTextBtnWnd::kMessage);
}
