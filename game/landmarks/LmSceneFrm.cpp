#include "game/landmarks/LmSceneFrm.h"

#include <algorithm>

#include "engine/controls/StrTplWnd.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/TplList.h"
#include "engine/controls/input/RangeFrame.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Options.h"
#include "engine/framework/Str.h"
#include "engine/resources/LibMgr.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleLinks.h"
#include "game/base/ModuleMgr.h"
#include "game/landmarks/TLmSceneFrm.h"

namespace {

constexpr int16_t kMusicDelay = 1;

// The command lists being built, outermost first: a scene among a command list's objects may
// name a list of the chain again, which would build scenes without end.
std::vector<int32_t>& ListsBeingBuilt()
{
    static std::vector<int32_t> lists;
    return lists;
}

// Builds template list `listId` on `scene`, which owns what the list makes; answers its top
// object.
CBaseObj* BuildOn(CLmSceneFrm& scene, int32_t listId)
{
    CTplList list(listId, CLibMgr::kAllLibraries, GetRsrcCache());
    return list.Build(&scene, &scene, 0);
}

// The landmark module in its slot, wherever on its screen the scene stands (its owner, a scene
// that built it or a plain frame of a template list); null when there is none.
CLandmarkLink* LandmarkModule()
{
    const CModuleMgr* manager = GetModuleMgr();
    return manager ? manager->GetModuleAs<CLandmarkLink>(CModuleMgr::kLandmark) : nullptr;
}

} // namespace

CLmSceneFrm::CLmSceneFrm(int32_t id, const CPoint& point) : CImageWnd(id, point, 0, 0)
{
    SetTakesInput(true);
}

CLmSceneFrm::~CLmSceneFrm() { DeleteCaption(); }

void CLmSceneFrm::SetOwner(CBaseObj* owner)
{
    const bool changes = owner && owner != GetOwner();
    CImageWnd::SetOwner(owner);
    if (!changes)
        return;
    RegisterLiveObject(this);
    // Taken out of the landmark and put back, the scene keeps what it built the first time.
    if (built_)
        return;
    built_ = true;
    BuildCommandLists();
    SendMessageRecord(GetParent() ? static_cast<CBaseObj&>(*GetParent()) : *owner, kMsgMusic, kMusicDelay,
                      musicId_, 0, this);
}

void CLmSceneFrm::BuildCommandLists()
{
    std::vector<int32_t>& chain = ListsBeingBuilt();
    for (int32_t listId : commandLists_) {
        if (std::find(chain.begin(), chain.end(), listId) != chain.end())
            continue;
        chain.push_back(listId);
        struct Pop {
            std::vector<int32_t>& chain;
            ~Pop() { chain.pop_back(); }
        } pop{chain};
        if (auto* top = dynamic_cast<CFrame*>(BuildOn(*this, listId)))
            top->AfterBuild();
    }
}

bool CLmSceneFrm::HandleMessage(CMessage& message, CBaseObj* sender)
{
    if (message.GetId() == kMsgOpenStore) {
        if (CLandmarkLink* landmark = LandmarkModule())
            landmark->NotifyCharacters();
        OpenStore(static_cast<int32_t>(message.GetParam(0)), static_cast<int32_t>(message.GetParam(1)));
        return true;
    }
    CFrame* parent = GetParent();
    return parent ? parent->HandleMessage(message, sender) : false;
}

void CLmSceneFrm::OpenStore(int32_t category, int32_t /*unused*/)
{
    CTplList list(kStoreList, CLibMgr::kAllLibraries, GetRsrcCache());
    std::unique_ptr<CStrTplWnd> window(dynamic_cast<CStrTplWnd*>(list.Build(nullptr, GetMainWnd(), 0)));
    if (!window || !window->GetFirstFrame())
        return;
    if (auto* selector = window->GetFirstFrame()->FindAs<CRangeFrame>(kStoreSelector))
        selector->SetValue(static_cast<int16_t>(category));
    window->ShowWnd();
    window->RunModal();
}

std::unique_ptr<CStr> CLmSceneFrm::ShowCaption(std::unique_ptr<CStr> text)
{
    DeleteCaption();
    if (!GetOption("closecap"))
        return text;
    captionWnd_ = dynamic_cast<CFrame*>(BuildOn(*this, kCaptionList));
    captionText_ = captionWnd_ ? captionWnd_->FindAs<CTextFrame>(kCaptionText) : nullptr;
    if (captionText_)
        captionText_->AdoptText(std::move(text));
    if (captionWnd_)
        captionWnd_->Draw(true);
    return text;
}

void CLmSceneFrm::DeleteCaption()
{
    if (!captionWnd_)
        return;
    captionWnd_->RemoveFromParent();
    delete captionWnd_;
    captionWnd_ = nullptr;
    captionText_ = nullptr;
}

void CLmSceneFrm::AddCommandList(int32_t listId)
{
    if (commandLists_.size() < static_cast<size_t>(CTLmSceneFrm::kMaxCommandLists))
        commandLists_.push_back(listId);
}

void CLmSceneFrm::SetPersonScreen(int16_t i, int32_t screen)
{
    if (i >= 0 && i < static_cast<int16_t>(personScreens_.size()))
        personScreens_[static_cast<size_t>(i)] = screen;
}

int32_t CLmSceneFrm::GetPersonScreen(int16_t i) const
{
    return i >= 0 && i < static_cast<int16_t>(personScreens_.size()) ? personScreens_[static_cast<size_t>(i)]
                                                                     : 0;
}
