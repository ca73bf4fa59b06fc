#include "game/landmarks/TLmSceneFrm.h"

#include <memory>

#include "engine/framework/Util.h"
#include "engine/graphics/ImgSet.h"
#include "engine/resources/RawParser.h"
#include "game/base/GameGlobals.h"
#include "game/base/save/QM3Doc.h"
#include "game/landmarks/LandmarkTrip.h"
#include "game/landmarks/LmSceneFrm.h"
#include "game/travel/Party.h"
#include "game/travel/PartyMember.h"
#include "game/travel/Travel.h"

namespace {

enum Command : int32_t { kCommandList = 5, kMusic = 6, kPerson = 14, kEnd = 101 };

bool ValidPerson(int32_t id) { return id >= 1 && id <= CTLmSceneFrm::kPersonCount; }

bool IsMember(const CParty& party, int32_t personId)
{
    for (int16_t slot = 1; slot < CParty::kMaxMembers; ++slot)
        if (const CPartyMember* member = party.GetMember(slot); member && member->GetId() == personId)
            return true;
    return false;
}

// The screen a person leads to, from the triple read for it.
int32_t ChoosePersonScreen(int32_t personId, int32_t a, int32_t b, int32_t c)
{
    const CParty* party = GetTravelParty();
    if (party && party->GetMorale() < CTLmSceneFrm::kLowMorale && a != 0 && IsMember(*party, personId))
        return a;
    if (b != 0 && c != 0)
        return CUtil::Random(1, 2, 1) == 1 ? b : c;
    if (b != 0)
        return b;
    return c != 0 ? c : CTLmSceneFrm::kDefaultPersonScreen;
}

} // namespace

CTLmSceneFrm::CTLmSceneFrm(int32_t kind, CRawParser* parser) : CTFrame(kind, parser)
{
    imageId_ = parser->ReadLong("imgid");
    imageMask_ = static_cast<uint32_t>(parser->ReadLong("imglibmsk"));
    if (parser->ReadLong("VARIABLE params") != kVarParamStart)
        return;
    // Past the end of the text every value reads as 0: a text cut short ends the commands.
    for (int32_t code = parser->ReadLong("COMMAND Param"); code != kEnd;
         code = parser->ReadLong("NextVarParam")) {
        switch (code) {
        case kCommandList: {
            const int32_t list = parser->ReadLong("Load Param");
            if (GetCommandCount() < kMaxCommandLists)
                commandLists_.push_back(list);
            break;
        }
        case kMusic: musicId_ = parser->ReadLong("Music ID"); break;
        case kPerson: ReadPerson(parser); break;
        default: break;
        }
        if (parser->GetPos() >= parser->GetEnd())
            return;
    }
}

void CTLmSceneFrm::ReadPerson(CRawParser* parser)
{
    const int32_t personId = parser->ReadLong("Load Param");
    const CTravel* travel = GetTravelModule();
    int32_t values[3] = {};
    // An unlisted person's values are left for the command loop, which reads them as codes.
    if (travel && ValidPerson(personId) && travel->IsPersonListed(static_cast<int16_t>(personId))) {
        for (int32_t& v : values)
            v = parser->ReadLong("ONSTOP value");
        const CQM3Doc* document = GetCurDoc();
        if (document && document->GetDisc() == kSecondTripleDisc)
            for (int32_t& v : values)
                v = parser->ReadLong("ONSTOP value");
    }
    const int32_t screen = ChoosePersonScreen(personId, values[0], values[1], values[2]);
    if (ValidPerson(personId))
        personScreens_[static_cast<size_t>(personId - 1)] = screen;
}

int32_t CTLmSceneFrm::GetCommandList(int16_t i) const
{
    return i >= 0 && i < GetCommandCount() ? commandLists_[static_cast<size_t>(i)] : -1;
}

int32_t CTLmSceneFrm::GetPersonScreen(int16_t i) const
{
    return i >= 0 && i < kPersonCount ? personScreens_[static_cast<size_t>(i)] : 0;
}

CTObj* CTLmSceneFrm::Read(int32_t kind, CRawParser* parser) { return new CTLmSceneFrm(kind, parser); }

CBaseObj* CTLmSceneFrm::Create(CTObj* tpl)
{
    auto* t = static_cast<CTLmSceneFrm*>(tpl);
    // Held until it is handed over: building the command lists below may end in a fatal report
    // (a list the data lacks), which must not leave the scene and what it built owned by no one.
    auto scene = std::make_unique<CLmSceneFrm>(t->GetId(), CPoint(0, 0));
    if (std::unique_ptr<CImgSet> images = t->LoadImage(t->GetImageMask(), t->GetImageId()))
        scene->SetImages(images.release());
    scene->SetMusicId(t->GetMusicId());
    for (int16_t i = 0; i < kPersonCount; ++i)
        scene->SetPersonScreen(i, t->GetPersonScreen(i));
    for (int16_t i = 0; i < t->GetCommandCount(); ++i)
        scene->AddCommandList(t->GetCommandList(i));
    // The list's owner (the landmark frame) becomes the scene's at once, so that its command
    // lists stand on it before the landmark adjusts the screen's elements.
    scene->SetOwner(t->GetBuildOwner());
    return scene.release();
}
