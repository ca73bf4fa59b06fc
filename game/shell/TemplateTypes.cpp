/*
 * Binds each template kind code of the game to the pair of functions that make its object and read
 * its template, all from one table. RegisterTemplateTypes hands every row to CRegistrar::Register
 * in table order. GameTemplateKinds reports the same codes in the same order from a buffer it
 * fills on each call, so the two always agree with the table.
 */
#include "game/shell/TemplateTypes.h"

#include "engine/controls/ImageFrame.h"
#include "engine/controls/ImageWnd.h"
#include "engine/controls/Registrar.h"
#include "engine/controls/StrTpl.h"
#include "engine/controls/StrTplWnd.h"
#include "engine/controls/TFrame.h"
#include "engine/controls/TWind.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/TextWnd.h"
#include "engine/controls/TopWnd.h"
#include "engine/controls/Wind.h"
#include "engine/controls/anim/PackedAnimWnd.h"
#include "engine/controls/anim/ScrollTextWnd.h"
#include "engine/controls/anim/SeqWnd.h"
#include "engine/controls/imagectl/BkImgBtnWnd.h"
#include "engine/controls/imagectl/ImgBtnWnd.h"
#include "engine/controls/imagectl/ImgRadioWnd.h"
#include "engine/controls/imagectl/ImgScrollBar.h"
#include "engine/controls/imagectl/ImgSwitchWnd.h"
#include "engine/controls/imagectl/ImgTextBtnWnd.h"
#include "engine/controls/input/CaptionFrame.h"
#include "engine/controls/input/PushFrame.h"
#include "engine/controls/input/ScrollBar.h"
#include "engine/controls/input/TextBtnFrame.h"
#include "engine/controls/native/Button.h"
#include "engine/controls/native/ColorWnd.h"
#include "engine/controls/native/EditField.h"
#include "engine/controls/native/ListBoxCtl.h"
#include "engine/controls/native/ScrollBarCtl.h"
#include "engine/controls/native/StrListBox.h"
#include "engine/controls/native/TextLabel.h"
#include "engine/controls/text/ScrollList.h"
#include "game/base/CheckListCtl.h"
#include "game/base/GameBtn.h"
#include "game/base/RandomPictureCtl.h"
#include "game/base/RepeatButton.h"
#include "game/base/SpinFrm.h"
#include "game/base/TFrameType.h"
#include "game/base/TwoColListFrm.h"
#include "game/landmarks/InfoPanelCtl.h"
#include "game/landmarks/ItemListCtl.h"
#include "game/landmarks/TLmCharFrm.h"
#include "game/landmarks/TLmSceneFrm.h"
#include "game/landmarks/TradeListCtl.h"

namespace {

// One row holds the kind code and the creator and reader that are passed to the registrar together
// for it.
struct KindEntry {
    int32_t kind;
    ObjectFactory create;
    TemplateFactory read;
};

// Codes rise strictly down the table, so each kind appears once. Neighbouring codes often share a
// creator: where an even code reads ByReference, the next odd code reads Literal (0x08 and 0x09,
// 0x22 and 0x23, 0x32 to 0x37). Some codes share both functions, as do the eight button kinds 0x1a
// to 0x21 and the four edit fields 0x24 to 0x27. A few rows pair one class's creator with another
// class's reader, as 0x42 does with CTFrame::Read.
const KindEntry kKinds[] = {
    {0x01, &CTFrame::CreateFrame, &CTFrame::Read},
    {0x02, &CColorWnd::Create, &CColorWnd::ReadTemplate},
    {0x04, &CTextLabel::Create, &CTextLabel::ReadTemplate},
    {0x05, &CImageWnd::Create, &CImageWnd::ReadTemplate},
    {0x06, &CScrollTextWnd::Create, &CScrollTextWnd::ReadTemplate},
    {0x07, &CPackedAnimWnd::Create, &CPackedAnimWnd::ReadTemplate},
    {0x08, &CTextFrame::Create, &CTTextFrame::ReadByReference},
    {0x09, &CTextFrame::Create, &CTTextFrame::ReadLiteral},
    {0x0a, &CScrollList::Create, &CScrollList::ReadByReference},
    {0x0b, &CScrollList::Create, &CScrollList::ReadLiteral},
    {0x0c, &CCaptionFrame::Create, &CCaptionFrame::ReadByReference},
    {0x0d, &CCaptionFrame::Create, &CCaptionFrame::ReadLiteral},
    {0x0e, &CImageFrame::Create, &CImageFrame::ReadTemplate},
    {0x0f, &CPushFrame::Create, &CPushFrame::ReadTemplate},
    {0x10, &CImgBtnWnd::Create, &CImgBtnWnd::ReadTemplate},
    {0x11, &CImgBtnWnd::Create, &CImgBtnWnd::ReadTemplate},
    {0x12, &CImgSwitchWnd::Create, &CImgSwitchWnd::ReadTemplate},
    {0x13, &CImgRadioWnd::Create, &CImgRadioWnd::ReadTemplate},
    {0x14, &CBkImgBtnWnd::Create, &CBkImgBtnWnd::ReadTemplate},
    {0x15, &CBkImgBtnWnd::Create, &CBkImgBtnWnd::ReadTemplate},
    {0x16, &CImgTextBtnWnd::Create, &CImgTextBtnWnd::ReadByReference},
    {0x17, &CImgTextBtnWnd::Create, &CImgTextBtnWnd::ReadLiteral},
    {0x18, &CImgTextBtnWnd::Create, &CImgTextBtnWnd::ReadByReference},
    {0x19, &CImgTextBtnWnd::Create, &CImgTextBtnWnd::ReadLiteral},
    {0x1a, &CButton::Create, &CButton::ReadTemplate},
    {0x1b, &CButton::Create, &CButton::ReadTemplate},
    {0x1c, &CButton::Create, &CButton::ReadTemplate},
    {0x1d, &CButton::Create, &CButton::ReadTemplate},
    {0x1e, &CButton::Create, &CButton::ReadTemplate},
    {0x1f, &CButton::Create, &CButton::ReadTemplate},
    {0x20, &CButton::Create, &CButton::ReadTemplate},
    {0x21, &CButton::Create, &CButton::ReadTemplate},
    {0x22, &CGameBtn::Create, &CTextBtnFrame::ReadByReference},
    {0x23, &CGameBtn::Create, &CTextBtnFrame::ReadLiteral},
    {0x24, &CEditField::Create, &CEditField::ReadTemplate},
    {0x25, &CEditField::Create, &CEditField::ReadTemplate},
    {0x26, &CEditField::Create, &CEditField::ReadTemplate},
    {0x27, &CEditField::Create, &CEditField::ReadTemplate},
    {0x28, &CListBoxCtl::Create, &CListBoxCtl::ReadTemplate},
    {0x29, &CComboBox::Create, &CComboBox::ReadTemplate},
    {0x2a, &CImgScrollBar::Create, &CImgScrollBar::ReadTemplate},
    {0x2b, &CScrollBarCtl::Create, &CScrollBarCtl::ReadTemplate},
    {0x2c, &CScrollBar::Create, &CScrollBar::ReadTemplate},
    {0x2d, &CStrListBox::Create, &CStrListBox::ReadTemplate},
    {0x30, &CSeqWnd::Create, &CSeqWnd::ReadTemplate},
    {0x31, &CWind::CreateFromTemplate, &CTWind::Read},
    {0x32, &CTopWnd::CreateFromTemplate, &CStrTpl::ReadByReference},
    {0x33, &CTopWnd::CreateFromTemplate, &CStrTpl::ReadLiteral},
    {0x34, &CStrTplWnd::CreateFromTemplate, &CStrTpl::ReadByReference},
    {0x35, &CStrTplWnd::CreateFromTemplate, &CStrTpl::ReadLiteral},
    {0x36, &CTextWnd::CreateFromTemplate, &CStrTpl::ReadByReference},
    {0x37, &CTextWnd::CreateFromTemplate, &CStrTpl::ReadLiteral},
    {0x3a, &CTLmSceneFrm::Create, &CTLmSceneFrm::Read},
    {0x3b, &CTLmCharFrm::Create, &CTLmCharFrm::Read},
    {0x3c, &CTradeListCtl::Create, &CStrTpl::ReadLiteral},
    {0x3e, &CSpinFrm::Create, &CSpinFrm::ReadTemplate},
    {0x3f, &CSpinFrm::Create, &CSpinFrm::ReadRepeatTemplate},
    {0x40, &CRepeatButton::Create, &CRepeatButton::ReadTemplate},
    {0x41, &CItemListCtl::Create, &CItemListCtl::ReadTemplate},
    {0x42, &CInfoPanelCtl::Create, &CTFrame::Read},
    {0x43, &CTFrameType::Create, &CTFrameType::Read},
    {0x44, &CRandomPictureCtl::Create, &CImageWnd::ReadTemplate},
    {0x45, &CCheckListCtl::Create, &CCheckListCtl::ReadTemplate},
    {0x46, &CTwoColListFrm::Create, &CTwoColListFrm::ReadTemplate},
};

// The count comes from the array's size, so it follows any row added or dropped.
constexpr int32_t kKindCount = static_cast<int32_t>(sizeof kKinds / sizeof kKinds[0]);
// The codes 1 to 0x46 number 70, and six of them (3, 0x2e, 0x2f, 0x38, 0x39 and 0x3d) have no row,
// which leaves 64. A change to the table must update this count and the header together.
static_assert(kKindCount == 64, "the game registers 64 template kinds");

// GameTemplateKinds fills and returns this buffer. It lives for the whole program, so the returned
// pointer stays valid, but every call writes it again.
int32_t g_kindList[kKindCount];

} // namespace

void RegisterTemplateTypes()
{
    for (const KindEntry& e : kKinds)
        CRegistrar::Register(e.kind, e.create, e.read);
}

const int32_t* GameTemplateKinds(int32_t& count)
{
    // The codes are copied out of the table on each call, so the list cannot drift from what
    // RegisterTemplateTypes registers.
    for (int32_t i = 0; i < kKindCount; ++i)
        g_kindList[i] = kKinds[i].kind;
    // The count goes out through the reference, and the caller reads that many codes from the
    // returned pointer.
    count = kKindCount;
    return g_kindList;
}
