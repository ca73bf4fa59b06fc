/*
 * Registers both scroll-list template kinds with the registrar; they share one create function and
 * differ only in the reader each kind uses.
 */
#include "engine/controls/text/TextKinds.h"

#include "engine/controls/Registrar.h"
#include "engine/controls/text/ScrollList.h"

void RegisterTextTemplateKinds()
{
    CRegistrar::Register(CScrollList::kKindByReference, &CScrollList::Create, &CScrollList::ReadByReference);
    CRegistrar::Register(CScrollList::kKindLiteral, &CScrollList::Create, &CScrollList::ReadLiteral);
}
