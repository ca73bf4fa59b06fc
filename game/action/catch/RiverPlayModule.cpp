/*
 * Runs the river fishing module. Setup decides whether the place can be fished, checks the
 * settings and catch parts, and only then builds the rod, the 3D scene and the play field. Each
 * tick Step refuses the river once or closes a place without catch, and otherwise runs one phase:
 * casting steps the rod with the button state until it lands, then starts a catch turn in the play
 * field or shows a miss; the catch turn steps the field until it has a result. Hide turns the
 * catch total into the results window, the diary line and the party's supplies.
 */
#include "game/action/catch/RiverPlayModule.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/controls/ImageFrame.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/Wind.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/Stopwatch.h"
#include "engine/framework/Str.h"
#include "engine/framework/Util.h"
#include "engine/graphics/CursorMgr.h"
#include "engine/graphics/DibSect.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/ImgSet.h"
#include "engine/resources/RecReader.h"
#include "game/action/catch/CatchParts.h"
#include "game/action/catch/PlayField.h"
#include "game/action/catch/PlaySettings.h"
#include "game/action/catch/PlaySpriteWnd.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/3DView.h"
#include "game/action/river/RiverEventObj.h"
#include "game/action/river/RiverModuleSettings.h"
#include "game/base/ButtonPanel.h"
#include "game/base/CtrlBarFrm.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameImages.h"
#include "game/base/MainWnd.h"
#include "game/base/ModalList.h"
#include "game/base/ModuleMgr.h"
#include "game/base/save/Diary.h"
#include "game/base/save/QM3Doc.h"
#include "game/travel/Party.h"
#include "game/travel/RouteNode.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"

namespace {

enum Setting : int16_t {
    kMapIds = 1,
    kHeightIds = 2,
    kSceneryIds = 3,
    kRod = 10,
    kOverlay = 15,
    kMessageTexts = 16,
    kRodSound = 19,
};
enum ResultsText : int16_t {
    kDiary = 0,
    kTitle = 1,
    kOthersMany = 2,
    kOthersTwo = 3,
    kNothing = 4,
    kAfterCount = 5,
    kAfterCount2 = 6,
    kTotal = 7,
    kAfterTotal = 8,
    kNoCatchTitle = 9,
    kNoCatchDiary = 10,
};
constexpr int16_t kFlagValue = 30;
constexpr int16_t kTurnOnly = 1;
constexpr int16_t kFishable = 1;
// The rod stands this far left of the view's right edge, just below its bottom.
constexpr int16_t kRodInset = 80;

std::string Number(int32_t n) { return CStr(n, true).GetText(); }

} // namespace

CRiverPlayModule::CRiverPlayModule(const CRect& rect, CTravel* travel)
    : CRiverModule(rect, kFlagValue, kPeriod, travel),
      texts_(OpenList(GetOptionalCatchSetting(kMessageTexts)))
{
}

std::string CRiverPlayModule::UnusableSettings()
{
    // Each entry the module cannot run without is named here for the fault text; Setup reads an
    // empty result as usable.
    return ::UnusableSettings("the catch settings", kCatchSettingsRecord,
                              {{kMapIds, "the map pictures' list"},
                               {kHeightIds, "the height pictures' list"},
                               {kSceneryIds, "the river settings' list"},
                               {kSettingTypeList, "the type list"},
                               {kSettingSceneList, "the scene list"},
                               {kMessageTexts, "the message texts"}});
}

CRiverPlayModule::~CRiverPlayModule()
{
    // A suspended module has already freed its rod in SuspendContent.
    if (!suspended_)
        FreeImage();
    // The timer is stopped and input disabled before the parts a step uses are released.
    StopTimer();
    Enable(false, true, false);
    clock_.reset();
    scene_.reset();
    view_.reset();
    field_.reset();
    panel_.reset();
    busy_.reset();
}

void CRiverPlayModule::Start() { Setup(-1); }

int16_t CRiverPlayModule::WaterKindOf(int16_t nodeWaterKind)
{
    // Node water kinds 0 to 4 map to 2, 4, 0, 1, 3: node kind 1 gives 4, and anything outside 0 to
    // 4 gives 0.
    constexpr int16_t kKinds[] = {2, 4, 0, 1, 3};
    return nodeWaterKind >= 0 && nodeWaterKind < 5 ? kKinds[nodeWaterKind] : 0;
}

void CRiverPlayModule::Setup(int16_t kind)
{
    const CRouteNode* node = travel_ ? travel_->GetRouteNode() : nullptr;
    SetMapProc(nullptr);
    SetTakesInput(true);
    clock_ = std::make_unique<CStopwatch>();
    waterKind_ = -1;
    // The screen goes black while the scene is made.
    if (CDrawEnv* env = GetDrawEnv()) {
        env->SetTextColor(0);
        env->FillRect(GetDrawnRect());
    }
    Draw(true);
    UpdateWindow();
    noCatchHere_ = 0;
    // A kind given by the caller is used as is; otherwise a route node past id 1 with no water
    // kind or no catch stock marks the place as without catch, and with no such node waterKind_
    // stays -1 and the field gets kind 0.
    if (kind != -1) {
        waterKind_ = kind;
    } else if (node && node->GetId() > 1) {
        if (node->GetWaterKind() == -1 || node->GetCatchStock() == 0)
            noCatchHere_ = 1;
        else
            waterKind_ = WaterKindOf(node->GetWaterKind());
    }
    // The catch parts are checked as the field will read them: its water kind and catch stock.
    const auto fieldKind = static_cast<uint16_t>(std::max<int16_t>(waterKind_, 0));
    const auto catchStock = node ? static_cast<uint16_t>(node->GetCatchStock()) : uint16_t{0};
    // Settings or catch parts the river cannot be fished by make no rod, scene or field: the
    // first step refuses the river.
    settingsFault_ = noCatchHere_ == 0 ? UnusableSettings() : "";
    // The catch parts are checked only once the settings pass, and neither is checked where no
    // catch is possible.
    if (noCatchHere_ == 0 && settingsFault_.empty())
        settingsFault_ = UnusableCatchParts(static_cast<int16_t>(fieldKind), catchStock);
    if (noCatchHere_ == 0 && settingsFault_.empty()) {
        // While suspended the rod is left to ResumeContent, and the ticks below are not started.
        if (!suspended_)
            MakeImage();
        Make3D();
        field_ = std::make_unique<CPlayField>(this, GetDrawnRect(), fieldKind);
        field_->SetView(view_.get());
        field_->SetCatchStock(catchStock);
        field_->Start(suspended_);
        phase_ = kCasting;
    }
    if (!suspended_) {
        busy_.reset();
        active_ = true;
        StartTicks();
    }
}

void CRiverPlayModule::Make3D()
{
    // The map, height and scenery lists must exist, as UnusableSettings checked; the overlay may
    // be left out.
    MakeScene(GetCatchSetting(kMapIds), GetCatchSetting(kHeightIds), GetCatchSetting(kSceneryIds),
              GetOptionalCatchSetting(kOverlay));
    scene_->SetUp(waterKind_, suspended_);
    scene_->SetSteeringMode(kTurnOnly);
}

void CRiverPlayModule::MakeImage()
{
    MakeRod();
    AddUpdateRect(GetDrawnRect());
    UpdateWindow();
}

void CRiverPlayModule::MakeRod()
{
    if (rod_)
        return;
    const int32_t id = GetOptionalCatchSetting(kRod);
    const int32_t soundId = GetOptionalCatchSetting(kRodSound);
    // Setting 10 left out gives -1 and no image, so no rod is made and the casting phase has
    // nothing to land.
    std::unique_ptr<CImgSet> image = LoadImage("RLES", 0, id, false, 0);
    if (!image)
        return;
    rod_ =
        std::make_unique<CPlaySpriteWnd>(CBaseObj::kNewId, CPoint(0, 0), this, image.release(), id, soundId);
    rod_->SetArea(area_);
    // An area with right edge 640 and bottom 400 puts the rod's home at (560, 401).
    rod_->SetHome(static_cast<int16_t>(area_.GetRight() - kRodInset),
                  static_cast<int16_t>(area_.GetBottom() + 1), 0);
}

void CRiverPlayModule::FreeImage() { rod_.reset(); }

void CRiverPlayModule::RequestClose()
{
    QueueLeaveModule(1);
    closeAsked_ = true;
}

void CRiverPlayModule::Step()
{
    if (!MayStep())
        return;
    if (const std::optional<std::string> why = WhyNoRiver()) {
        // The refusal is reported and the close asked for once; every later step returns here.
        if (!riverRefused_) {
            riverRefused_ = true;
            ReportNoRiver(*why);
            RequestClose();
        }
        return;
    }
    if (noCatchHere_ != 0) {
        // noCatchHere_ goes from 1 to 2 so the close is asked for only once.
        if (noCatchHere_ == 1) {
            noCatchHere_ = 2;
            RequestClose();
        }
        return;
    }
    now_ = clock_ ? clock_->Elapsed() : 0;
    if (buttonHeld_ || BarMessageExpired())
        ShowMessage(nullptr);
    if (phase_ == kCasting)
        StepCasting();
    else if (phase_ == kCatchTurn)
        StepCatchTurn();
    // The whole module is marked for update after each phase step, and the leave button stays
    // greyed while the catch window is up.
    AddUpdateRect(GetDrawnRect());
    Update(GetDrawEnv(), true);
    GreyLeaveWhileCatchShown();
}

std::optional<std::string> CRiverPlayModule::WhyNoRiver() const
{
    if (!settingsFault_.empty())
        return settingsFault_;
    if (scene_ && scene_->GetStatus() == C3DScene::kFailed)
        return scene_->GetFailure();
    return std::nullopt;
}

void CRiverPlayModule::ReportNoRiver(const std::string& why)
{
    // An empty reason gives just "This river cannot be fished.".
    const std::string text = "This river cannot be fished" + (why.empty() ? "" : ": " + why) + ".";
    ShowMessageBox(text.c_str(), "CRiverPlayModule::Step.", CMsgBox::kIconExclamation, CMsgBox::kButtonsOk,
                   1);
}

bool CRiverPlayModule::IsCatchShown() const { return field_ && field_->GetCatchWindow(); }

void CRiverPlayModule::GreyLeaveWhileCatchShown()
{
    if (CCtrlBarFrm* bar = GetCtrlBar())
        bar->EnableElement(CCtrlBarFrm::kLeaveButton, !IsCatchShown());
}

void CRiverPlayModule::StepCasting()
{
    // The step that finds the rod landed does not step it; the map cell under the cast decides
    // between a catch turn and a miss.
    if (rod_ && rod_->GetState() == CPlaySpriteWnd::kLanded) {
        const C3DSceneLegend* zone = scene_ ? &scene_->GetMap().GetLegend(SpotUnderCast()) : nullptr;
        if (zone && zone->kind == kFishable && field_) {
            field_->BeginTurn(CatchCount(zone->sequence));
            phase_ = kCatchTurn;
        } else {
            ShowMiss();
            // After a miss the rod is ready again and the button counts as released, so a new cast
            // needs a new press.
            rod_->Reset(CPlaySpriteWnd::kReady);
            buttonHeld_ = false;
        }
        return;
    }
    if (rod_)
        rod_->Step(buttonHeld_);
    if (scene_)
        scene_->Step();
}

void CRiverPlayModule::StepCatchTurn()
{
    // The rod stays landed through the catch turn; once the field has a result the rod reels in
    // after no catch, or is simply made ready.
    if (field_ && field_->GetResult() == CPlayField::kRunning) {
        field_->Step();
        return;
    }
    const int16_t result = field_ ? field_->GetResult() : CPlayField::kNoCatch;
    if (rod_)
        rod_->Reset(result == CPlayField::kNoCatch ? CPlaySpriteWnd::kReelIn : CPlaySpriteWnd::kReady);
    buttonHeld_ = false;
    if (scene_)
        scene_->Step();
    phase_ = kCasting;
}

uint8_t CRiverPlayModule::SpotUnderCast() const
{
    if (!view_ || !scene_ || !rod_)
        return kOffMap;
    const C3DPoint at = view_->PointAtHeading(rod_->GetDistance());
    // Map cells are 16 units wide and x runs against the columns: a point at x -320, z 160 is
    // column 20, row 10; columns 0, 1 and the last, and rows 0 to 2 and the last, count as off the
    // map.
    const int32_t column = -static_cast<int16_t>(at.x) >> 4;
    const int32_t row = static_cast<int16_t>(at.z) >> 4;
    if (column > 1 && column < scene_->GetMap().GetWidth() - 1 && row > 2 &&
        row < scene_->GetMap().GetHeight() - 1)
        return scene_->GetMap().CellValue(column, row);
    return kOffMap;
}

int16_t CRiverPlayModule::CatchCount(uint8_t level)
{
    // Level 0 gives 3 to 5 catches, levels 9 and up 0 or 1, levels 1 to 8 1 or 2.
    if (level == 0)
        return static_cast<int16_t>(CUtil::Random(3, 5));
    if (level >= 9)
        return static_cast<int16_t>(CUtil::Random(0, 1));
    return static_cast<int16_t>(CUtil::Random(1, 2));
}

void CRiverPlayModule::ShowMiss()
{
    // Only an overwound cast has a negative distance (-36); it uses texts 2 and 3, any other miss
    // texts 0 and 1.
    const bool failed = rod_ && rod_->GetDistance() < 0;
    const std::string text = texts_->GetEntryText(failed ? 2 : 0) + texts_->GetEntryText(failed ? 3 : 1);
    ShowMessage(&text);
}

void CRiverPlayModule::ShowMessage(const std::string* text)
{
    if (text)
        ShowBarMessage(text->c_str(), kMessageTicks);
    else
        TakeBarMessageDown();
}

bool CRiverPlayModule::HandleMessage(CMessage& message, CBaseObj* sender)
{
    // In the catch turn the play field sees every message first.
    if (phase_ == kCatchTurn && field_ && field_->HandleMessage(message))
        return true;
    return CRiverModule::HandleMessage(message, sender);
}

void CRiverPlayModule::OnKey(CMessage& key)
{
    if (scene_)
        scene_->HandleKey(key);
}

void CRiverPlayModule::OnMouse(MsgWord kind)
{
    if (kind == kButtonUp) {
        buttonHeld_ = false;
        ShowMessage(nullptr);
    } else if (kind == kButtonDown && phase_ == kCasting) {
        buttonHeld_ = true;
    }
}

bool CRiverPlayModule::Query(int32_t)
{
    // While the catch window is up the answer is false and the module keeps running.
    if (IsCatchShown())
        return false;
    StopTimer();
    Enable(false, true, false);
    return true;
}

CRiverPlayModule::Results CRiverPlayModule::Tally(const CRecReader& texts, int32_t caught, int32_t members)
{
    Results r;
    r.title = texts.GetEntryText(kTitle);
    r.diary = texts.GetEntryText(kDiary);
    const auto counted = [&](int32_t n) {
        return Number(n) + texts.GetEntryText(kAfterCount) + texts.GetEntryText(kAfterCount2);
    };
    if (caught < 1) {
        r.title += texts.GetEntryText(kNothing);
        r.diary += texts.GetEntryText(kNothing);
    } else {
        // A catch of 1 is raised to 2, so a counted catch is never below 2; caught 1 reads as "2"
        // followed by the two after-count texts.
        caught = std::max(caught, 2);
        r.title += counted(caught);
        r.diary += counted(caught);
    }
    int32_t others = 0;
    // Others are drawn by party size: with 3 or more members between half the catch and half the
    // catch times members minus one, so caught 4 with 4 members gives 2 to 6; with 2 members
    // between 0 and the catch; alone none, which adds the nothing text.
    if (members >= 3) {
        r.title += texts.GetEntryText(kOthersMany);
        others = CUtil::Random(caught / 2, caught / 2 * (members - 1), 3);
    } else if (members == 2) {
        r.title += texts.GetEntryText(kOthersTwo);
        others = CUtil::Random(0, caught, 2);
    }
    if (others < 1) {
        r.title += texts.GetEntryText(kNothing);
    } else {
        others = std::max(others, 2);
        r.title += counted(others);
    }
    // The total uses the raised catch: caught 1 alone gives a total of 2.
    r.total = caught + others;
    return r;
}

void CRiverPlayModule::Hide()
{
    active_ = false;
    StopTimer();
    Enable(false, true, false);
    // Nothing was fished, or the game closes with the trip it fished for: no results, no
    // diary line.
    if (riverRefused_)
        return;
    if (CModuleMgr* manager = GetModuleMgr(); manager && manager->IsClosingGame())
        return;
    CRecReader results;
    LoadCatchTexts(results);
    CQM3Doc* doc = GetCurDoc();
    CDiary* diary = doc ? doc->GetDiary() : nullptr;
    CParty* party = travel_ ? travel_->GetParty() : nullptr;
    // Without a party the members_ count from before is used.
    if (party)
        members_ = party->CountMembers(true);
    Results r;
    // A place without catch takes the no-catch texts and leaves the total at 0.
    if (noCatchHere_ == 0) {
        r = Tally(results, field_ ? field_->GetCatchTotal() : 0, members_);
    } else {
        r.title = results.GetEntryText(kNoCatchTitle);
        r.diary = results.GetEntryText(kNoCatchDiary);
    }
    if (diary)
        diary->PostDiary(std::make_unique<CStr>(r.diary.c_str()));
    // Every counted number is at least 2, so any catch passes this test; supplies grow only on a
    // route node with a nonzero id and a party that has supplies.
    if (r.total > 1) {
        r.title += results.GetEntryText(kTotal) + Number(r.total) + results.GetEntryText(kAfterCount) +
                   results.GetEntryText(kAfterTotal);
        if (travel_ && travel_->GetNodeId() != 0 && party && party->GetSupplies())
            party->GetSupplies()->AddCatch(r.total);
    }
    ShowResults(std::make_unique<CStr>(r.title.c_str()));
    if (field_)
        field_->SetCatchTotal(0, 0);
}

void CRiverPlayModule::ShowResults(std::unique_ptr<CStr> title)
{
    const std::unique_ptr<CImageFrame> window = MakeModalList(kResultsList, this);
    if (!window)
        return;
    if (auto* text = window->FindAs<CTextFrame>(kResultsText))
        text->SetText(std::move(title));
    // The window runs on the top window and is freed when this method returns.
    window->Run(CWind::GetTopWnd(), true);
}

void CRiverPlayModule::SuspendContent()
{
    Enable(false, true, false);
    // The busy cursor object lives until this method returns, over the freeing of the rod and the
    // field's suspension.
    CBusyCursor busy;
    FreeImage();
    if (field_)
        field_->Suspend();
}

void CRiverPlayModule::ResumeContent()
{
    Enable(true, true, false);
    // MakeImage rebuilds the rod that SuspendContent freed, since MakeRod makes one only when none
    // exists.
    MakeImage();
    if (field_)
        field_->Resume();
}

void CRiverPlayModule::Update(CDrawEnv* env, bool step)
{
    if (!active_)
        return;
    // While casting only the rod is drawn, over area_, and only area_ is flushed; the catch turn
    // updates the frame's own elements and flushes the whole module.
    if (phase_ == kCasting) {
        if (env && rod_)
            rod_->DrawContent(env, area_);
        if (env)
            FlushUpdates(area_);
    } else if (phase_ == kCatchTurn) {
        CAnimFrame::Update(env, step);
        if (env)
            FlushUpdates(GetDrawnRect());
    }
}

void CRiverPlayModule::DrawContent(CDrawEnv* env, const CRect& clip)
{
    // The casting phase draws nothing here; its rod is drawn from Update.
    if (phase_ == kCatchTurn)
        CAnimFrame::DrawContent(env, clip);
}
