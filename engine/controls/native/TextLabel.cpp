/*
 * Draws a label: an optionally opaque background, borders on any chosen sides, and a caption in
 * its own font, colour and horizontal justification. CTTextLabel reads a label's values from a
 * template, and Create copies them into a new CTextLabel. Drawing sets the environment's font and
 * colours for the label and puts them back afterwards.
 */
#include "engine/controls/native/TextLabel.h"

#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/Palette.h"
#include "engine/resources/RawParser.h"
#include "platform/windows/Metrics.h"

namespace {

// A caption written in a label template keeps at most 511 characters.
constexpr int16_t kMaxCaption = 512;
// A flag bit that marks a program colour as RGB rather than a palette index: r 0x12, g 0x34, b
// 0x56 give 0x10563412.
constexpr int32_t kRgbColor = 0x10000000;

// The program colour of a system colour: its nearest index in the palette, or the colour as
// RGB without one.
uint32_t SystemColor(CDrawEnv& env, plat::SysColor which)
{
    const plat::Rgb c = plat::GetSysColor(which);
    if (CPalette* palette = env.GetPalette())
        return palette->NearestIndex(c.r, c.g, c.b);
    return static_cast<uint32_t>(kRgbColor | c.r | (c.g << 8) | (c.b << 16));
}

} // namespace

CTextLabel::CTextLabel(int32_t id, const CRect& rect, std::unique_ptr<CStr> text, int16_t fontId,
                       int32_t justification)
    : CFrame(5, id, rect, false), text_(std::move(text)), fontId_(fontId), justification_(justification)
{
    // The flag is added to whatever flags CFrame set.
    SetFlags(GetFlags() | kFlagOwnContent);
}

void CTextLabel::TakeSystemColors(CDrawEnv& env)
{
    SetBackColor(SystemColor(env, plat::SysColor::ButtonFace));
    textColor_ = SystemColor(env, plat::SysColor::WindowText);
}

void CTextLabel::DrawContent(CDrawEnv* env, const CRect&)
{
    if (!env)
        return;
    // The environment's colours and font are saved here and restored at the end, so drawing that
    // follows this label keeps its own settings.
    const int32_t back = env->GetBkColor(), fore = env->GetForeColor();
    const int16_t font = env->GetFontId();
    // A transparent label takes the system colours again on every paint, replacing the colours its
    // template gave.
    if (IsTransparent())
        TakeSystemColors(*env);
    env->SetFont(fontId_);
    if (!IsTransparent())
        DrawBackground(env);
    // The border is drawn with the label's thickness; the pen goes back to width 1 for the caption
    // and anything drawn later.
    env->SetPenWidth(thickness_);
    DrawBorder(env);
    env->SetPenWidth(1);
    env->SetTextColor(static_cast<int32_t>(textColor_));
    env->SetBkColor(static_cast<int32_t>(GetBackColor()));
    if (text_) {
        CRect area = GetDrawnRect();
        // The caption is kept kCaptionInset pixels in from both the left and the right edge.
        area.SetLeft(static_cast<int16_t>(area.GetLeft() + kCaptionInset));
        area.SetRight(static_cast<int16_t>(area.GetRight() - kCaptionInset));
        env->DrawTextAligned(area, text_->GetText(), text_->GetLength(), static_cast<int16_t>(justification_),
                             0, kBkOpaque);
    }
    env->SetFont(font);
    env->SetTextColor(fore);
    env->SetBkColor(back);
}

void CTextLabel::DrawBorder(CDrawEnv* env)
{
    if (!env)
        return;
    CRect r = GetDrawnRect();
    const int16_t font = env->GetFontId();
    if (text_) {
        env->SetFont(fontId_);
        FontInfo info;
        env->GetFontMetrics(info, fontId_);
        // With a caption, the top border is lowered by half the font's line height so that it runs
        // through the caption's line: ascent 12 and descent 4 lower it by 8 pixels.
        r.SetTop(static_cast<int16_t>(r.GetTop() + (info.ascent + info.descent) / 2));
    }
    const int32_t fore = env->GetForeColor();
    env->SetTextColor(static_cast<int32_t>(GetForeColor()));
    const int16_t top = r.GetTop(), left = r.GetLeft();
    // Bottom and right lines are drawn on the last pixel inside the rectangle.
    const auto bottom = static_cast<int16_t>(r.GetBottom() - 1),
               right = static_cast<int16_t>(r.GetRight() - 1);
    const uint32_t flags = GetFlags();
    if (flags & kFlagBorderTop)
        env->DrawLine(top, left, top, right);
    if (flags & kFlagBorderLeft)
        env->DrawLine(top, left, bottom, left);
    if (flags & kFlagBorderBottom)
        env->DrawLine(bottom, left, bottom, right);
    if (flags & kFlagBorderRight)
        env->DrawLine(top, right, bottom, right);
    env->SetTextColor(fore);
    env->SetFont(font);
}

CTObj* CTextLabel::ReadTemplate(int32_t kind, CRawParser* parser) { return new CTTextLabel(kind, parser); }

CBaseObj* CTextLabel::Create(CTObj* tpl)
{
    auto* t = static_cast<CTTextLabel*>(tpl);
    // The label gets its own copy of the template's caption; a template without a caption gives a
    // label without one.
    auto* label = new CTextLabel(t->GetId(), t->GetRect(),
                                 t->GetText() ? std::make_unique<CStr>(*t->GetText()) : nullptr,
                                 t->GetFontId(), t->GetHJust());
    label->SetTextColor(static_cast<uint32_t>(t->GetTextColor()));
    label->SetBackColor(static_cast<uint32_t>(t->GetBackColor()));
    label->SetThickness(t->GetThickness());
    return label;
}

CTTextLabel::CTTextLabel(int32_t kind, CRawParser* parser) : CTFrame(kind, parser)
{
    text_ = parser->ReadStr(kMaxCaption);
    fontId_ = parser->ReadShort("fontid");
    textColor_ = parser->ReadLong("textcolor");
    backColor_ = parser->ReadLong("bckcolor");
    hJust_ = parser->ReadShort("hjust");
    thickness_ = parser->ReadShort("thickness");
    // A colour of -1 in the template is replaced with a fixed default: 255 for the background, 0
    // for the text.
    if (backColor_ == -1)
        backColor_ = 255;
    if (textColor_ == -1)
        textColor_ = 0;
}
