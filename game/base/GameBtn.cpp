/*
 * A text button that shows the hand cursor only while enabled, built from the fields of a
 * text-button template.
 */
#include "game/base/GameBtn.h"

#include "engine/framework/Str.h"

int32_t CGameBtn::GetCursorAt(const CPoint*) { return IsEnabled() ? kHandCursor : 0; }

CBaseObj* CGameBtn::Create(CTObj* tpl)
{
    // The cast is unchecked, so only text-button templates may reach Create.
    auto* t = static_cast<CTTextBtnFrame*>(tpl);
    return new CGameBtn(t->GetId(), t->GetRect().TopLeft(), t->ResolveText(), t->GetMsgType(),
                        t->GetBuildOwner(), t->GetFontId(), t->GetPad(), t->GetNormalColor(),
                        t->GetHiliteColor(), t->GetDimColor());
}
