#include "game/travel/Travel.h"

#include <cstdint>

#include "engine/controls/ImageFrame.h"
#include "engine/framework/Appl.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/graphics/CursorMgr.h"
#include "game/base/GameGlobals.h"
#include "game/base/ModuleMgr.h"
#include "game/base/SoundSlots.h"
#include "game/base/save/QM3Doc.h"
#include "game/travel/Market.h"
#include "game/travel/Party.h"
#include "game/travel/RouteNode.h"
#include "game/travel/RouteSeqState.h"
#include "game/travel/SceneChoices.h"
#include "game/travel/SceneFrame.h"

namespace {

// The saved outcome word holds the outcome plus this many times the node of the stop: a build
// that keeps the word as it read it, and saves the game again further on, leaves a word that no
// outcome of the later stop reads as.
constexpr int32_t kOutcomeSpan = 16;

} // namespace

CTravel::CTravel(const CRect& rect) : CFrameModule(rect)
{
    SetId(kFrameId);
    // The party's rules (its food check among them) set their scene flags on this trip.
    SetPartyTrip(this);
}

CTravel::~CTravel()
{
    StopTimer();
    if (GetPartyTrip() == this)
        SetPartyTrip(nullptr);
}

bool CTravel::HandleMessage(CMessage& message, CBaseObj* sender)
{
    if (message.GetId() == kMsgResetTrip) {
        ResetTrip();
        return true;
    }
    if (message.GetId() == kMsgDiscard) {
        ShowDiscardDialog(static_cast<int16_t>(message.GetParam(0)));
        return true;
    }
    if (HandleEventClipMessage(message))
        return true;
    if (HandlePanelMessage(message))
        return true;
    return CFrameModule::HandleMessage(message, sender);
}

void CTravel::OnAttach()
{
    CFrame::OnAttach();
    if (IsFresh()) {
        // Making a trip (party, travellers, their markets) takes a moment: the wait cursor says so.
        CBusyCursor busy;
        SetUpTrip();
        raftDamage_ = -1;
    }
}

void CTravel::Suspend()
{
    if (suspended_)
        return;
    StopSounds(nullptr, 0);
    suspended_ = 1;
    StopTimer();
    DeleteEventClip();
    Enable(false, false, false);
    // The scene's native buttons are windows of their own: they hide with the scene itself.
    if (sceneFrame_)
        sceneFrame_->Hide(true, false);
    CFrame::Hide(false, true);
    CModule::Suspend();
}

void CTravel::ResetTrip()
{
    StopTimer();
    {
        CBusyCursor busy;
        ResetTripState();
    }
    raftDamage_ = -1;
    // The scene frame outlives the trip, but its "names asked" mark belongs to the old party:
    // kept, a second new game in the same run would travel under the old party's names. So does
    // a choice whose clip played: the new trip is not to go on with its outcome.
    if (CRouteSceneFrm* scene = StopScene()) {
        scene->ForgetNamesAsked();
        scene->SetPendingChoice(0, 0);
    }
    // A pace or rations popup opened for the old trip goes with it, as a load drops it.
    ClosePopup();
    Enable(false, false, false);
    CFrame::Hide(false, true);
    if (CBaseAppl* appl = GetApplication())
        SendMsg(*appl, 3, 0, 0, this);
}

int32_t CTravel::GetNodeLandmark() const
{
    const CRouteNode* node = GetNode();
    return node ? node->LandmarkNumber() : -1;
}

void CTravel::StartOver(CBaseObj* sender)
{
    SetMode(3);
    SendMsg(*this, kMsgResetTrip, 0, 0, sender);
}

void CTravel::Save(CQM3Doc* doc)
{
    if (!doc)
        return;
    const CRouteSceneFrm* scene = StopScene();
    const int32_t choice = scene ? scene->GetPendingChoice() : 0;
    const int32_t outcomeWord = choice != 0 ? scene->GetOutcome() + kOutcomeSpan * nodeId_ : 0;
    const bool fits = outcomeWord <= INT16_MAX;
    savedChoice_ = static_cast<int16_t>(fits ? choice : 0);
    savedOutcome_ = static_cast<int16_t>(fits ? outcomeWord : 0);
    CTrip::Save(*doc);
}

void CTravel::Load(CQM3Doc* doc)
{
    if (!doc)
        return;
    CTrip::Load(*doc);
    raftDamage_ = -1;
    loaded_ = 1;
    // A pace or rations popup opened before the load chose for the trip that ran then: kept, it
    // would stand over the loaded trip's screen.
    ClosePopup();
    // A record read only in part is no game to go on with.
    if (doc->GetError() != CDoc::kOk)
        savedChoice_ = 0;
    TakeSavedChoice();
}

CRouteSceneFrm* CTravel::StopScene() const { return dynamic_cast<CRouteSceneFrm*>(sceneFrame_); }

void CTravel::TakeSavedChoice()
{
    const int16_t choice = savedChoice_;
    const int32_t outcome = savedOutcome_ - kOutcomeSpan * nodeId_;
    savedChoice_ = 0;
    savedOutcome_ = 0;
    const bool river = node_ && node_->GetRiverData() != nullptr;
    const bool taken =
        node_ && (river || node_->GetHill() != nullptr) && scene::IsOutcomeOf(choice, outcome, river);
    if (taken && !sceneFrame_) {
        sceneFrame_ = MakeSceneFrame(*this, landmarkId_);
        AddChild(sceneFrame_, false);
    }
    if (CRouteSceneFrm* scene = StopScene())
        scene->SetPendingChoice(taken ? choice : 0, taken ? outcome : 0);
    // The outcome's event depends on the kind of the last choice, which a program run keeps.
    if (taken)
        scene::RememberChoice(choice);
}

void CTravel::UpdatePartyAfterLoad()
{
    if (CParty* party = GetParty())
        party->CheckFood();
    Resume();
}

void CTravel::SetRouteSeqState(std::unique_ptr<CRouteSeqState> state) { routeSeqState_ = std::move(state); }

void CTravel::SendToTravelFrame(int32_t id) { SendMsg(*this, id, 0, 0, nullptr); }

void CTravel::StopForEvent(bool askDays)
{
    CTrip::StopForEvent(askDays);
    if (askDays) {
        SendMsg(*this, kMsgAskWaitDays, 0, 0, nullptr);
        SetLandmarkId(kEventStopLandmarkId);
    } else {
        RequestModule(kLandmarkModule);
    }
}

void CTravel::SendToApplication(int32_t id, MsgWord param1, MsgWord param2)
{
    if (CBaseAppl* appl = GetApplication())
        SendMsg(*appl, id, param1, param2, this);
}

void CTravel::PostToTravelFrame(int32_t id) { SendMessageRecord(*this, id, 0, 0, 0, nullptr); }

void CTravel::BroadcastToScreens(int32_t id, MsgWord param1)
{
    CMessage message(id, param1);
    BroadcastMessage(message, this);
}

CTravel* TravelModuleOf(const CModuleMgr& manager)
{
    return manager.GetModuleAs<CTravel>(CModuleMgr::kTravel);
}

CTravel* GetTravelModule()
{
    const CModuleMgr* manager = GetModuleMgr();
    return manager ? TravelModuleOf(*manager) : nullptr;
}
