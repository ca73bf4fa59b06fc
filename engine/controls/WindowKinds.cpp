/*
 * Registers the by-reference and literal template kinds of three window classes (top,
 * string-template and text windows) with the registrar. Both kinds of a class share its
 * CreateFromTemplate. They differ only in the string-template reader: ReadByReference for the
 * by-reference kind, ReadLiteral for the literal kind.
 */
#include "engine/controls/WindowKinds.h"

#include "engine/controls/Registrar.h"
#include "engine/controls/StrTpl.h"
#include "engine/controls/StrTplWnd.h"
#include "engine/controls/TextWnd.h"
#include "engine/controls/TopWnd.h"

void RegisterWindowTemplateKinds()
{
    CRegistrar::Register(CTopWnd::kKindByReference, &CTopWnd::CreateFromTemplate, &CStrTpl::ReadByReference);
    CRegistrar::Register(CTopWnd::kKindLiteral, &CTopWnd::CreateFromTemplate, &CStrTpl::ReadLiteral);
    CRegistrar::Register(CStrTplWnd::kKindByReference, &CStrTplWnd::CreateFromTemplate,
                         &CStrTpl::ReadByReference);
    CRegistrar::Register(CStrTplWnd::kKindLiteral, &CStrTplWnd::CreateFromTemplate, &CStrTpl::ReadLiteral);
    CRegistrar::Register(CTextWnd::kKindByReference, &CTextWnd::CreateFromTemplate,
                         &CStrTpl::ReadByReference);
    CRegistrar::Register(CTextWnd::kKindLiteral, &CTextWnd::CreateFromTemplate, &CStrTpl::ReadLiteral);
}
