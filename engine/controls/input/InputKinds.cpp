/*
 * Registers the push frame, caption, text button and scroll bar template kinds with the registrar.
 * Each gets its factory and template reader, and caption and text button use separate readers for
 * text by reference and literal text.
 */
#include "engine/controls/input/InputKinds.h"

#include "engine/controls/Registrar.h"
#include "engine/controls/input/CaptionFrame.h"
#include "engine/controls/input/PushFrame.h"
#include "engine/controls/input/ScrollBar.h"
#include "engine/controls/input/TextBtnFrame.h"

void RegisterInputTemplateKinds()
{
    CRegistrar::Register(CPushFrame::kTemplateKind, &CPushFrame::Create, &CPushFrame::ReadTemplate);
    // Both caption kinds share Create, and the reader decides where the text comes from.
    CRegistrar::Register(CCaptionFrame::kKindByReference, &CCaptionFrame::Create,
                         &CCaptionFrame::ReadByReference);
    CRegistrar::Register(CCaptionFrame::kKindLiteral, &CCaptionFrame::Create, &CCaptionFrame::ReadLiteral);
    CRegistrar::Register(CTextBtnFrame::kKindByReference, &CTextBtnFrame::Create,
                         &CTextBtnFrame::ReadByReference);
    CRegistrar::Register(CTextBtnFrame::kKindLiteral, &CTextBtnFrame::Create, &CTextBtnFrame::ReadLiteral);
    CRegistrar::Register(CScrollBar::kTemplateKind, &CScrollBar::Create, &CScrollBar::ReadTemplate);
}
