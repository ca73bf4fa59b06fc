/*
 * Draws a text inside a frame and builds such frames from their templates. CTTextFrame reads the
 * frame values, then the text as a literal or string-list reference, then font, colours,
 * justifications, wrap and border. Prepare replaces default colours. Create builds a text-less
 * frame, and TakeTemplateText fills it in. Every text setter ends in Changed, which marks the
 * frame changed and invalidates its drawn rectangle in its window.
 */
#include "engine/controls/TextFrame.h"

#include "engine/controls/Wind.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/resources/RawParser.h"

namespace {

constexpr uint32_t kDefaultColor = 0xFFFFFFFFu; // -1 in a template: the default colour
constexpr uint32_t kDefaultText = 0;
constexpr uint32_t kDefaultBack = 255;

} // namespace

CTextFrame::CTextFrame(int32_t id, const CRect& rect, std::unique_ptr<CStr> text, int16_t fontId, bool wrap,
                       bool border)
    : CFrame(kKind, id, rect, true)
{
    Init(std::move(text), fontId, wrap, border);
}

CTextFrame::CTextFrame(int32_t id, const CPoint& at, std::unique_ptr<CStr> text, int16_t fontId, bool wrap,
                       bool border)
    : CFrame(kKind, id, at, true)
{
    Init(std::move(text), fontId, wrap, border);
}

CTextFrame::~CTextFrame() = default;

void CTextFrame::Init(std::unique_ptr<CStr> text, int16_t fontId, bool wrap, bool border)
{
    // kFlagOwnContent set here survives CTFrame::ApplyTo, which keeps the frame's own bit of that
    // flag.
    SetFlags(GetFlags() | kFlagOwnContent);
    text_ = std::move(text);
    fontId_ = fontId;
    wrap_ = wrap ? 1 : 0;
    // An existing border setting wins; the border argument only adds all four bits when none is
    // set.
    if (border && !HasBorder())
        SetBorder(kFlagBorders);
}

void CTextFrame::Changed()
{
    SetChanged(true);
    if (CWind* window = GetOwnerWnd())
        window->Invalidate(&GetDrawnRect());
}

void CTextFrame::AppendText(std::unique_ptr<CStr> text)
{
    // An empty text is made first, so a frame without text ends with the appended string, or with
    // an empty text when that is null too.
    if (!text_)
        text_ = std::make_unique<CStr>();
    if (text)
        text_->Append(*text);
    Changed();
}

std::unique_ptr<CStr> CTextFrame::GetText() const
{
    return text_ ? std::make_unique<CStr>(*text_) : std::make_unique<CStr>();
}

void CTextFrame::SetTextFromList(const CTplRec& list)
{
    auto text = std::make_unique<CStr>();
    const CStr lineEnd("\n");
    // Entries "a" and "b" give "a\nb\n"; an empty list gives an empty text, not a null one.
    for (int32_t i = 0; i < list.GetEntryCount(); ++i) {
        text->Append(list.GetEntry(i));
        text->Append(lineEnd);
    }
    text_ = std::move(text);
    Changed();
}

void CTextFrame::AdoptText(std::unique_ptr<CStr> text)
{
    text_ = std::move(text);
    Changed();
}

void CTextFrame::SetText(std::unique_ptr<CStr> text)
{
    // The string is copied, so the caller's object is dropped on return; null clears the text.
    text_ = text ? std::make_unique<CStr>(*text) : nullptr;
    Changed();
}

void CTextFrame::DrawContent(CDrawEnv* env, const CRect&)
{
    if (!text_ || !env)
        return;
    // The environment's colours and font are saved here and put back at the end, so drawing this
    // frame leaves them as it found them.
    const int32_t color = env->GetForeColor();
    const int32_t back = env->GetBkColor();
    const int16_t font = env->GetFontId();

    CRect area = GetDrawnRect();
    if (!IsTransparent())
        DrawBackground(env);
    if (HasBorder()) {
        // The text keeps 2 units clear of the border on each side.
        area.Inset(2, 2);
        DrawBorder(env);
    }
    env->SetFont(fontId_);
    env->SetTextColor(static_cast<int32_t>(textColor_));
    const int32_t length = text_->GetLength();
    if (wrap_)
        env->DrawTextWrapped(area, text_->GetText(), length, static_cast<int16_t>(hJust_), kBkTransparent);
    else
        env->DrawTextAligned(area, text_->GetText(), length, static_cast<int16_t>(hJust_),
                             static_cast<int16_t>(vJust_), kBkTransparent);

    env->SetTextColor(color);
    env->SetBkColor(back);
    env->SetFont(font);
}

CBaseObj* CTextFrame::Create(CTObj* tpl)
{
    auto* t = static_cast<CTTextFrame*>(tpl);
    auto* frame =
        new CTextFrame(t->GetId(), t->GetRect(), nullptr, t->GetFontId(), t->GetWrap(), t->GetBorder());
    frame->TakeTemplateText(*t);
    return frame;
}

void CTextFrame::TakeTemplateText(const CTTextFrame& tpl)
{
    if (const CStr* literal = tpl.GetText()) {
        AdoptText(std::make_unique<CStr>(*literal));
        return;
    }
    std::unique_ptr<CTplRec> list;
    std::unique_ptr<CStr> text;
    // A single entry's text is preferred; the whole list is used only when no entry text came
    // back.
    tpl.GetStrListItem(tpl.GetStrLibMsk(), tpl.GetStrListId(), tpl.GetStrIndex(), &list, &text);
    if (text)
        AdoptText(std::move(text));
    else if (list)
        SetTextFromList(*list);
}

CTTextFrame::CTTextFrame(int32_t kind, CRawParser* parser, bool literal)
    : CTFrame(kind, parser), text_(parser, literal, kMaxText)
{
    fontId_ = parser->ReadShort("fontid");
    textColor_ = static_cast<uint32_t>(parser->ReadLong("textcolor"));
    backColor_ = static_cast<uint32_t>(parser->ReadLong("bckcolor"));
    hJust_ = parser->ReadShort("hjust");
    vJust_ = parser->ReadShort("vjust");
    wrap_ = parser->ReadShort("Wrap?") != 0;
    border_ = parser->ReadShort("border?") != 0;
}

CTTextFrame::~CTTextFrame() = default;

void CTTextFrame::Prepare()
{
    // A template colour of -1, read as 0xFFFFFFFF, becomes background 255 and text 0.
    if (backColor_ == kDefaultColor)
        backColor_ = kDefaultBack;
    if (textColor_ == kDefaultColor)
        textColor_ = kDefaultText;
}

void CTTextFrame::ApplyTo(CFrame* object)
{
    CTFrame::ApplyTo(object);
    // Frames of other classes receive only the plain frame values.
    auto* frame = dynamic_cast<CTextFrame*>(object);
    if (!frame)
        return;
    frame->SetTextColor(textColor_);
    frame->SetBackColor(backColor_);
    frame->SetHJust(hJust_);
    frame->SetVJust(vJust_);
}

CTObj* CTTextFrame::ReadByReference(int32_t kind, CRawParser* parser)
{
    return new CTTextFrame(kind, parser, false);
}

CTObj* CTTextFrame::ReadLiteral(int32_t kind, CRawParser* parser)
{
    return new CTTextFrame(kind, parser, true);
}
