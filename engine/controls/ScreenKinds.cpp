/*
 * Registers the image window, the text frame (read by reference and literal) and the image frame.
 * The two text-frame kinds share CTextFrame::Create and differ only in their template reader.
 */
#include "engine/controls/ScreenKinds.h"

#include "engine/controls/ImageFrame.h"
#include "engine/controls/ImageWnd.h"
#include "engine/controls/Registrar.h"
#include "engine/controls/TextFrame.h"

void RegisterScreenTemplateKinds()
{
    CRegistrar::Register(CImageWnd::kTemplateKind, &CImageWnd::Create, &CImageWnd::ReadTemplate);
    CRegistrar::Register(CTTextFrame::kKindByReference, &CTextFrame::Create, &CTTextFrame::ReadByReference);
    CRegistrar::Register(CTTextFrame::kKindLiteral, &CTextFrame::Create, &CTTextFrame::ReadLiteral);
    CRegistrar::Register(CImageFrame::kTemplateKind, &CImageFrame::Create, &CImageFrame::ReadTemplate);
}
