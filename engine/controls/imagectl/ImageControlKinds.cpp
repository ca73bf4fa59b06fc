/*
 * Pairs each image-control template kind with the factory that builds the control and the reader
 * that parses its template. A default kind shares its plain kind's functions, and the control's
 * own Create tells the two apart by the kind. The text button has two readers: one takes the text
 * by reference and one reads it from the template.
 */
#include "engine/controls/imagectl/ImageControlKinds.h"

#include "engine/controls/Registrar.h"
#include "engine/controls/imagectl/BkImgBtnWnd.h"
#include "engine/controls/imagectl/ImgBtnWnd.h"
#include "engine/controls/imagectl/ImgRadioWnd.h"
#include "engine/controls/imagectl/ImgScrollBar.h"
#include "engine/controls/imagectl/ImgSwitchWnd.h"
#include "engine/controls/imagectl/ImgTextBtnWnd.h"

void RegisterImageControlKinds()
{
    // Both kinds use the same factory and the same reader.
    for (int32_t kind : {CImgBtnWnd::kTemplateKind, CImgBtnWnd::kKindDefault})
        CRegistrar::Register(kind, &CImgBtnWnd::Create, &CImgBtnWnd::ReadTemplate);
    CRegistrar::Register(CImgSwitchWnd::kTemplateKind, &CImgSwitchWnd::Create, &CImgSwitchWnd::ReadTemplate);
    CRegistrar::Register(CImgRadioWnd::kTemplateKind, &CImgRadioWnd::Create, &CImgRadioWnd::ReadTemplate);
    for (int32_t kind : {CBkImgBtnWnd::kTemplateKind, CBkImgBtnWnd::kKindDefault})
        CRegistrar::Register(kind, &CBkImgBtnWnd::Create, &CBkImgBtnWnd::ReadTemplate);
    // Both reference kinds use ReadByReference, and both literal kinds below use ReadLiteral.
    for (int32_t kind : {CImgTextBtnWnd::kKindByReference, CImgTextBtnWnd::kKindByReferenceDefault})
        CRegistrar::Register(kind, &CImgTextBtnWnd::Create, &CImgTextBtnWnd::ReadByReference);
    for (int32_t kind : {CImgTextBtnWnd::kKindLiteral, CImgTextBtnWnd::kKindLiteralDefault})
        CRegistrar::Register(kind, &CImgTextBtnWnd::Create, &CImgTextBtnWnd::ReadLiteral);
    CRegistrar::Register(CImgScrollBar::kTemplateKind, &CImgScrollBar::Create, &CImgScrollBar::ReadTemplate);
}
