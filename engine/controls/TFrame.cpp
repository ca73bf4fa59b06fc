/*
 * Reads a frame template from the raw parser, then builds and configures frames from it. Read and
 * CreateFrame are the functions RegisterEngineTemplateKinds registers for the plain frame kind.
 * ApplyTo copies the stored flags, help id and visibility onto a frame. GetStrListItem and
 * LoadImage reach strings and images through the template's list, when it has one.
 */
#include "engine/controls/TFrame.h"

#include "engine/controls/BTplList.h"
#include "engine/controls/Frame.h"
#include "engine/controls/Registrar.h"
#include "engine/controls/TWind.h"
#include "engine/controls/Wind.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/resources/RawParser.h"

CTFrame::CTFrame(int32_t kind, CRawParser* parser) : CTObj(kind, parser)
{
    parentId_ = parser->ReadLong("parentid");
    flags_ = static_cast<uint32_t>(parser->ReadLong("flags"));
    helpId_ = parser->ReadLong("helpid");
    helpLibMask_ = static_cast<uint32_t>(parser->ReadLong("helplibmask"));
    cursorId_ = parser->ReadLong("cursorid");
    cursorLibMask_ = static_cast<uint32_t>(parser->ReadLong("curslibmask"));
    const int16_t top = parser->ReadShort("top");
    const int16_t left = parser->ReadShort("left");
    const int16_t bottom = parser->ReadShort("bottom");
    const int16_t right = parser->ReadShort("right");
    rect_.Set(top, left, bottom, right);
}

void CTFrame::ApplyTo(CFrame* object)
{
    if (!object)
        return;
    // The frame keeps its own kFlagOwnContent bit whatever the template says, so a text frame,
    // which sets it itself, keeps it; every other bit comes from the template.
    object->SetFlags((flags_ & ~CFrame::kFlagOwnContent) | (object->GetFlags() & CFrame::kFlagOwnContent));
    // A zero help id leaves the frame's current help id untouched.
    if (helpId_ != 0)
        object->SetHelpId(helpId_);
    if (flags_ & CFrame::kFlagDirect)
        object->SetVisible(false);
}

void CTFrame::GetStrListItem(uint32_t libraryMask, int32_t listId, int32_t index,
                             std::unique_ptr<CTplRec>* list, std::unique_ptr<CStr>* text) const
{
    // Both outputs are cleared first, so when the template has no list the caller gets null in
    // each.
    if (list)
        list->reset();
    if (text)
        text->reset();
    if (CBTplList* owner = GetTplList())
        owner->GetString(libraryMask, listId, index, list, text,
                         reinterpret_cast<const CTplRec*>(buildValue_));
}

std::unique_ptr<CImgSet> CTFrame::LoadImage(uint32_t libraryMask, int32_t id) const
{
    CBTplList* owner = GetTplList();
    // Without a list there is no image; the last argument is true only when kFlagReportMissing is
    // clear.
    return owner ? owner->LoadImage(libraryMask, id, true, (flags_ & kFlagReportMissing) == 0) : nullptr;
}

CTObj* CTFrame::Read(int32_t kind, CRawParser* parser) { return new CTFrame(kind, parser); }

CBaseObj* CTFrame::CreateFrame(CTObj* tpl)
{
    auto* t = static_cast<CTFrame*>(tpl);
    return new CFrame(CFrame::kKindFrame, t->GetId(), t->GetRect(), false);
}

void RegisterEngineTemplateKinds()
{
    CRegistrar::Register(CTFrame::kKindPlainFrame, &CTFrame::CreateFrame, &CTFrame::Read);
    CRegistrar::Register(CTWind::kKind, &CWind::CreateFromTemplate, &CTWind::Read);
}
