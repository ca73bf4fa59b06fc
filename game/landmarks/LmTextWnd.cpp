/*
 * Pages through the entries of one string record, loaded once when the window is made, keeping the
 * current entry in `index_`. Every message first copies the flag control's value into `flag_`. A
 * step message then moves the index with wrap-around and redraws both the picture frame and the
 * text, while any other message goes to the base window. `ShowWnd` draws the text before the
 * window appears, so the first entry is visible on opening.
 */
#include "game/landmarks/LmTextWnd.h"

#include "engine/controls/ImageWnd.h"
#include "engine/controls/StrTpl.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/input/RangeFrame.h"
#include "engine/framework/Message.h"
#include "engine/framework/TplRec.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/TplRecLoader.h"

CLmTextWnd::CLmTextWnd(std::unique_ptr<CStr> title, CWind* parent, uint32_t flags)
    : CStrTplWnd(std::move(title), nullptr, nullptr, parent, flags), texts_(std::make_unique<CTplRec>())
{
    // Loaded once here; `ShowText` only reads entries of this record afterwards.
    LoadTplRec(*texts_, kTexts, CLibMgr::kAllLibraries, false);
}

CLmTextWnd::~CLmTextWnd() = default;

CFrame* CLmTextWnd::Find(int32_t id)
{
    CFrame* root = GetFirstFrame();
    return root ? root->FindObject(kAnyKind, id) : nullptr;
}

void CLmTextWnd::ShowText()
{
    if (auto* text = dynamic_cast<CTextFrame*>(Find(kTextObject))) {
        text->SetText(texts_->GetEntryString(index_));
        text->Draw(true);
    }
}

void CLmTextWnd::ShowWnd()
{
    ShowText();
    CStrTplWnd::ShowWnd();
}

bool CLmTextWnd::HandleMessage(CMessage& message, CBaseObj* sender)
{
    // Read on every message, not only steps, so `flag_` holds the control's value as of the last
    // message handled.
    if (auto* control = dynamic_cast<CRangeFrame*>(Find(kFlagControl)))
        flag_ = static_cast<uint8_t>(control->GetValue());
    if (message.GetId() != kMsgStep)
        return CStrTplWnd::HandleMessage(message, sender);
    index_ = static_cast<int16_t>(index_ + static_cast<int32_t>(message.GetParam(0)));
    // Wrapping resets to the other end rather than taking a remainder: 9 + 1 = 10 gives 0, 0 - 1 =
    // -1 gives 9, but 8 + 3 = 11 also gives 0.
    if (index_ > kTextCount - 1)
        index_ = 0;
    else if (index_ < 0)
        index_ = kTextCount - 1;
    if (auto* picture = dynamic_cast<CImageWnd*>(Find(kPictureObject)))
        picture->SetFrame(index_);
    ShowText();
    return true;
}

CBaseObj* CLmTextWnd::Create(CTObj* tpl)
{
    auto* t = static_cast<CStrTpl*>(tpl);
    CWind* parent = CWind::FindWnd(t->GetParentId());
    if (!parent && CWind::GetWindowCount() > 0)
        parent = CWind::GetWindowAt(0);
    auto* window = new CLmTextWnd(t->MakeTitle(), parent, t->GetFlags());
    window->SetId(t->GetId());
    return window;
}
