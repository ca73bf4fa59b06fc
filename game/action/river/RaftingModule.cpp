#include "game/action/river/RaftingModule.h"

#include <algorithm>
#include <string>

#include "engine/controls/Wind.h"
#include "engine/framework/Appl.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Stdio.h"
#include "engine/framework/Stopwatch.h"
#include "engine/framework/Str.h"
#include "engine/graphics/CursorMgr.h"
#include "engine/graphics/DibSect.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/ImgSet.h"
#include "engine/resources/RecReader.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/3DView.h"
#include "game/action/river/RiverEventObj.h"
#include "game/action/river/RiverModuleSettings.h"
#include "game/base/ButtonPanel.h"
#include "game/base/CtrlBarFrm.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameImages.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleMgr.h"
#include "game/travel/RouteNode.h"
#include "game/travel/SceneObj.h"
#include "game/travel/Travel.h"

namespace {

enum Setting : int16_t {
    kCodeWords = 0,
    kMapIds = 1,
    kHeightIds = 2,
    kSceneryIds = 3,
    kBackground = 4,
    kTexts = 9,
    kOverlay = 10,
    kCourses = 11,
    kCollisionValue = 12,
};
constexpr int16_t kFlagValue = 30;

} // namespace

CRaftingModule::CRaftingModule(const CRect& rect, CTravel* travel)
    : CRiverModule(rect, kFlagValue, kPeriod, travel), settingsFault_(UnusableSettings()),
      settings_(ReadSettings(*OpenList(kSettingsRecord))), texts_(OpenList(settings_.texts))
{
}

std::string CRaftingModule::UnusableSettings()
{
    return ::UnusableSettings("the rafting settings", kSettingsRecord,
                              {{kMapIds, "the map pictures' list"},
                               {kHeightIds, "the height pictures' list"},
                               {kSceneryIds, "the river settings' list"},
                               {kTexts, "the hit texts"},
                               {kCourses, "the courses"}});
}

CRaftingModule::Settings CRaftingModule::ReadSettings(const CRecReader& record)
{
    // A list the run needs reads -1 only where UnusableSettings refuses the river; a piece the
    // module runs without is then left out.
    Settings s;
    s.codeWords = record.GetNumber(kCodeWords);
    s.mapIds = record.GetNumber(kMapIds);
    s.heightIds = record.GetNumber(kHeightIds);
    s.sceneryIds = record.GetNumber(kSceneryIds);
    s.background = record.GetNumber(kBackground);
    s.texts = record.GetNumber(kTexts);
    s.overlay = record.GetNumber(kOverlay);
    s.courses = record.GetNumber(kCourses);
    s.collisionValue = record.GetNumber(kCollisionValue);
    return s;
}

CRaftingModule::~CRaftingModule()
{
    run_ = Run::kFinished;
    panel_.reset();
    StopTimer();
    if (!suspended_)
        SetImage(nullptr, 0);
    scene_.reset();
    view_.reset();
    // A menu bar the module left disabled is enabled again: no one else would.
    menuBar_.GiveBack();
    busy_.reset();
}

void CRaftingModule::SetOwner(CBaseObj* owner)
{
    if (owner == GetOwner())
        return;
    CAnimModule::SetOwner(owner);
    if (owner)
        RegisterLiveObject(this);
}

void CRaftingModule::Start()
{
    SetMapProc(nullptr);
    SetTakesInput(true);
    StartTicks();
    clock_ = std::make_unique<CStopwatch>();
    // Settings the river cannot be rafted by make no picture and no scene: the first step
    // refuses the river.
    if (settingsFault_.empty()) {
        MakeImage();
        Make3D();
    }
    busy_.reset();
    run_ = Run::kRunning;
}

void CRaftingModule::MakeImage()
{
    std::unique_ptr<CImgSet> background = LoadImage("CBMP", 0, settings_.background, false, 0);
    if (!background)
        return;
    SetImage(background.release(), 0);
    AddUpdateRect(GetDrawnRect());
    Draw(true);
    UpdateWindow();
}

void CRaftingModule::Make3D()
{
    MakeScene(settings_.mapIds, settings_.heightIds, settings_.sceneryIds, settings_.overlay);
    const CRecReader courses(settings_.courses);
    const int16_t landmark = CurrentLandmark();
    const int32_t course = landmark > 1 ? CourseIndex(landmark, courses) : -1;
    scene_->SetCollisionValue(static_cast<uint8_t>(settings_.collisionValue));
    scene_->SetUp(course, suspended_);
    // A landmark the courses do not list takes the course past their end, as the rules give it;
    // where the map pictures' list names no map there, it is the courses that lack the river.
    courseFault_ = course >= courses.GetEntryCount() && !scene_->NamesMap()
                       ? "the courses record STR " + std::to_string(settings_.courses) +
                             " names no course for landmark " + std::to_string(landmark)
                       : "";
}

int16_t CRaftingModule::StepScene() { return scene_->Step(); }

int16_t CRaftingModule::CurrentLandmark() const
{
    const CRouteNode* node = travel_ ? travel_->GetRouteNode() : nullptr;
    return node && node->GetId() > 1 ? node->LandmarkNumber() : -1;
}

int32_t CRaftingModule::CourseIndex(int16_t landmark, const CRecReader& courses)
{
    if (landmark == -1)
        return -1;
    int32_t i = 0;
    for (; i < courses.GetEntryCount(); ++i)
        if (courses.GetNumber(i) == landmark)
            return i;
    return i;
}

int16_t CRaftingModule::DamagePercent(double damage, double limit)
{
    if (!(limit > 0))
        return 0;
    return static_cast<int16_t>(std::clamp(damage / limit * 100, 0.0, 100.0));
}

double CRaftingModule::DamageLimit() const
{
    const CSceneProp* props = scene_ ? scene_->GetCourseProps() : nullptr;
    return props ? props->GetDamageLimit() : 0;
}

void CRaftingModule::HandOver(int16_t percent, int32_t code)
{
    if (!travel_ || travel_->GetNodeId() == 0 || !travel_->GetRouteNode())
        return;
    travel_->SetRaftDamage(percent);
    travel_->SetCrossingCode(code);
}

void CRaftingModule::Close()
{
    run_ = Run::kFinished;
    StopTimer();
    QueueLeaveModule(1);
}

void CRaftingModule::Step()
{
    if (!MayStep())
        return;
    // A leave deferred from the last step closes now; the scene still takes this step.
    if (run_ == Run::kCloseDeferred)
        Close();
    inTick_ = true;
    now_ = clock_ ? clock_->Elapsed() : 0;
    if (!settingsFault_.empty()) {
        RefuseRiver(settingsFault_);
    } else if (scene_) {
        AddUpdateRect(area_);
        if (BarMessageExpired())
            TakeBarMessageDown();
        ActOn(StepScene());
    }
    Update(GetDrawEnv(), false);
    inTick_ = false;
}

void CRaftingModule::Update(CDrawEnv* env, bool)
{
    if (env)
        FlushUpdates(area_);
}

void CRaftingModule::ActOn(int16_t status)
{
    switch (status) {
    case C3DScene::kFailed: RefuseRiver(courseFault_.empty() ? scene_->GetFailure() : courseFault_); break;
    case C3DScene::kEndReached: Finish(kLanded); break;
    case C3DScene::kHardHit: ShowHit(); break;
    case C3DScene::kWornOut: Finish(kWrecked); break;
    default: break;
    }
}

void CRaftingModule::RefuseRiver(const std::string& why)
{
    const std::string text = "This river cannot be rafted" + (why.empty() ? "" : ": " + why) + ".";
    ShowMessageBox(text.c_str(), "CRaftingModule::Step.", CMsgBox::kIconExclamation, CMsgBox::kButtonsOk, 1);
    StayOnNearBank();
    Close();
}

void CRaftingModule::StayOnNearBank()
{
    // Not a return from the river's crossing: the travel screen shows the river's scene again,
    // with its choices.
    if (travel_)
        travel_->SetSceneReturn(false);
}

void CRaftingModule::Finish(int32_t code)
{
    if (IsFinished())
        return;
    HandOver(DamagePercent(scene_->GetDamage(), DamageLimit()), code);
    Close();
}

void CRaftingModule::ShowHit()
{
    const CStr* own = scene_->GetHitZone().GetHitText();
    const std::string text = EntryTextOf(texts_.get(), 0) +
                             (own && own->GetText() ? own->GetText() : EntryTextOf(texts_.get(), 1));
    ShowBarMessage(text.c_str(), kMessageTicks);
    scene_->SetStatus(C3DScene::kRunning);
}

bool CRaftingModule::Query(int32_t)
{
    if (inTick_) {
        if (run_ == Run::kRunning)
            run_ = Run::kCloseDeferred;
        return false;
    }
    const bool finished = IsFinished();
    run_ = Run::kFinished;
    StopTimer();
    // Without a scene there is no run to report.
    if (!finished && scene_) {
        // The whole distance counts: a long run is not cut to 16 bits.
        if (scene_->GetDistance() > kLeaveDistance)
            HandOver(DamagePercent(scene_->GetDamage(), DamageLimit()), kLeftLate);
        else
            HandOver(100, kLeftEarly);
    }
    return true;
}

void CRaftingModule::OnKey(CMessage& key)
{
    if (!scene_ || !scene_->HandleKey(key))
        OnOwnKey(static_cast<int32_t>(key.GetParam(2)));
}

void CRaftingModule::OnPassed()
{
    if (IsActive())
        run_ = Run::kHeld;
}

void CRaftingModule::OnOwnKey(int32_t key)
{
    if (key == kKeyMenuBar) {
        menuBar_.Flip();
    } else if (key == kKeyCode && flags_) {
        // The steps wait while the window is up; a leave asked meanwhile stands.
        const Run before = run_;
        run_ = Run::kAskingCode;
        // The window draws over the river in the window's picture, and nothing draws the river
        // again before the next step: what it covers is kept and put back as it closes.
        CDrawEnv* env = GetDrawEnv();
        const std::unique_ptr<CDibSect> covered(env ? env->GrabBitmap(area_) : nullptr);
        flags_->AskCode();
        flags_->MatchCode(settings_.codeWords);
        if (run_ == Run::kAskingCode)
            run_ = before;
        if (covered) {
            env->BlitDib(covered.get(), covered->GetRect(), area_, nullptr, nullptr);
            AddUpdateRect(area_);
            Update(env, false);
        }
    }
}

void CRaftingModule::SuspendContent()
{
    StdioPrintf("\nRAFTING has been suspended!\n");
    if (scene_)
        scene_->Suspend();
    SetImage(nullptr, 0);
}

void CRaftingModule::ResumeContent()
{
    MakeImage();
    if (scene_)
        scene_->Resume();
}
