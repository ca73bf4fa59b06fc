/*
 * Registers the scroll-text, packed-animation and sequence element kinds with the registrar,
 * pairing each template kind with the factory that builds its element and the reader of its
 * template.
 */
#include "engine/controls/anim/AnimKinds.h"

#include "engine/controls/Registrar.h"
#include "engine/controls/anim/PackedAnimWnd.h"
#include "engine/controls/anim/ScrollTextWnd.h"
#include "engine/controls/anim/SeqWnd.h"

void RegisterAnimTemplateKinds()
{
    CRegistrar::Register(CScrollTextWnd::kTemplateKind, &CScrollTextWnd::Create,
                         &CScrollTextWnd::ReadTemplate);
    CRegistrar::Register(CPackedAnimWnd::kTemplateKind, &CPackedAnimWnd::Create,
                         &CPackedAnimWnd::ReadTemplate);
    CRegistrar::Register(CSeqWnd::kTemplateKind, &CSeqWnd::Create, &CSeqWnd::ReadTemplate);
}
