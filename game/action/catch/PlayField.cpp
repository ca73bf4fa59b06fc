/*
 * Runs one fishing field of the catch turn. Setup loads the scene for the water kind, the selected
 * type names, the target set and the sprites (background, lure, holder, line and strip); each Step
 * then moves the targets, the lure and the strip. A landed lure calls every target to it, a called
 * creature that arrives bites and is hooked, a press while the lure is down reels it in, and
 * ShowCatch opens a catch window whose answer sets result_ and the caught weight. hooked_ points
 * at a slot of targets_, so it is cleared before targets are dropped; clock pauses from the window
 * and from Suspend each have their own resume.
 */
#include "game/action/catch/PlayField.h"

#include <cstdio>

#include "engine/controls/AnimFrame.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Stopwatch.h"
#include "engine/framework/Str.h"
#include "engine/framework/Util.h"
#include "engine/graphics/ImgSet.h"
#include "engine/resources/RecReader.h"
#include "game/action/catch/PlayImage.h"
#include "game/action/catch/PlayItem.h"
#include "game/action/catch/PlaySceneObj.h"
#include "game/action/catch/PlaySettings.h"
#include "game/action/catch/PlaySprites.h"
#include "game/action/catch/PlayTargets.h"
#include "game/action/river/3DView.h"
#include "game/base/GameImages.h"
#include "game/base/SoundSlots.h"
#include "game/travel/AnimFigure.h"

namespace {

// Depth of the lure when cast, before it sinks.
constexpr int16_t kCastDepth = 5;
constexpr int16_t kLandingDepth = 25;
constexpr int16_t kStripDepth = 25;
constexpr int16_t kHolderH = 320;
constexpr int16_t kHolderV = 380;
constexpr int16_t kHolderZ = 15;
// The holder sinks by this at a bite and rises by it when the fish gets away.
constexpr int16_t kBiteDepth = 10;
// Weights above these limits make ShowCatch end the turn without a catch.
constexpr int32_t kMaxWhole = 200;
constexpr int32_t kMaxTenths = 10;
constexpr uint32_t kCatchSoundFlags = 1;
constexpr uint8_t kCatchSoundLevel = 255;

// The sprites of an entry the settings may leave out: none then.
std::unique_ptr<CImgSet> Sprite(int32_t id) { return LoadImage("RLES", 0, id, false, 0); }

} // namespace

// Nothing is loaded here; Start must run before Step does anything.
CPlayField::CPlayField(CAnimFrame* frame, const CRect& area, uint16_t waterKind)
    : area_(area), waterKind_(waterKind), clock_(std::make_unique<CStopwatch>()), frame_(frame)
{
}

// The targets are removed and hooked_ cleared before the sprites and the set go, so no pointer
// into them is left; the area is marked for redraw last.
CPlayField::~CPlayField()
{
    frame_->SetUpdating(false);
    scene_.reset();
    if (targets_)
        targets_->RemoveAll();
    hooked_ = nullptr;
    FreeSprites();
    targets_.reset();
    frame_->AddUpdateRect(area_);
}

// Each type takes three entries, its name first, and bit i of the stock selects type i, at most
// 16. Example: stock 5 with a 9-entry list gives entries 0 and 6; with 7 entries only two types
// exist, so bit 2 selects nothing.
std::vector<std::string> CPlayField::TypeNames(uint16_t catchStock, int32_t typeListId)
{
    std::vector<std::string> names;
    const CRecReader list(typeListId);
    for (int32_t i = 0; i < list.GetEntryCount() / 3 && i < 16; ++i)
        if (catchStock & (1u << i))
            names.push_back(list.GetEntryText(3 * i));
    return names;
}

std::string CPlayField::CatchText(const std::string& before, const std::string& name,
                                  const std::string& middle, int32_t whole, int32_t tenths,
                                  const std::string& after)
{
    // Only ASCII capitals are lowered; the weight prints as whole.tenths, so "Pike", 5 and 7 give
    // "pike" and "5.7".
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    char weight[32];
    std::snprintf(weight, sizeof weight, "%d.%d", static_cast<int>(whole), static_cast<int>(tenths));
    return before + lower + middle + weight + after;
}

void CPlayField::Start(bool suspended)
{
    // The flag is only set here; Resume clears it and runs the set-up then.
    if (suspended)
        suspended_ = true;
    Setup();
}

void CPlayField::Setup()
{
    // A suspended start loads nothing, but the area is still redrawn and updating turned on below.
    if (!suspended_) {
        const CRecReader sceneList(GetCatchListId(kSettingSceneList));
        catchWhole_ = 0;
        catchTenths_ = 0;
        // The water kind is the entry of the scene list that gives the place id; the place is
        // loaded before its type names are set.
        scene_ = std::make_unique<CPlaySceneObj>(sceneList.GetNumber(static_cast<int16_t>(waterKind_)));
        scene_->SetCatchStock(catchStock_);
        scene_->Load();
        scene_->SetTypeNames(TypeNames(catchStock_, GetCatchListId(kSettingTypeList)));
        // The target set is bounded by the scene's deepest depth, so the scene must be loaded
        // first; LoadSprites and CastLure also read it.
        targets_ = std::make_unique<CPlayTargetSet>(fieldRect_, frame_, scene_->GetMaxDepth());
        LoadSprites();
        call_ = false;
        // scatter_ makes the first UpdateTargets set every target roaming and cast the lure again.
        scatter_ = true;
        hooked_ = nullptr;
        ShowLure(true);
        reelIn_ = false;
        // Types load before spawning, which needs their count.
        targets_->LoadTypes(scene_->GetTypeNames(), GetCatchListId(kSettingTypeList));
        SpawnTargets();
        if (strip_)
            strip_->SetZ(kStripDepth);
    }
    frame_->AddUpdateRect(area_);
    frame_->SetUpdating(true);
}

void CPlayField::LoadSprites()
{
    // Without a background nothing else is made: no lure, holder, line or strip, and loadFailed_
    // is set.
    std::unique_ptr<CImgSet> background =
        LoadImage("CBMP", 0, scene_ ? scene_->GetBackgroundId() : -1, false, 0);
    if (!background) {
        loadFailed_ = -1;
        return;
    }
    frame_->SetImage(background.release(), 0);
    const int32_t lureId = GetOptionalCatchSetting(kSettingLure);
    if (std::unique_ptr<CImgSet> image = Sprite(lureId)) {
        lure_ = new CSpriteFrm(-2, CPoint(0, 0), frame_, image.release(), lureId);
        frame_->AddChild(lure_, true);
        lure_->MakeMarker();
        CastLure();
        lure_->SetLandingDepth(kLandingDepth);
    } else {
        loadFailed_ = -1;
    }
    const int32_t holderId = GetOptionalCatchSetting(kSettingHolder);
    if (std::unique_ptr<CImgSet> image = Sprite(holderId)) {
        holder_ = new CSpriteFrm3(-2, CPoint(0, 0), frame_, image.release(), holderId);
        frame_->AddChild(holder_, true);
        holder_->MoveTo(kHolderH, kHolderV, kHolderZ);
    } else {
        loadFailed_ = -1;
    }
    // The line is made from a second load of the holder's sprites and joins holder and lure,
    // either of which may be null here.
    if (std::unique_ptr<CImgSet> image = Sprite(holderId)) {
        line_ = new CAnimFigure(-2, CPoint(0, 0), frame_, image.release(), view_, holder_, lure_);
        frame_->AddChild(line_, true);
    }
    // The strip is built at depth 0; Setup moves it to kStripDepth.
    strip_ = std::make_unique<CPlayItem>(frame_, GetOptionalCatchSetting(kSettingStrip));
    strip_->SetZ(0);
    strip_->Build();
}

void CPlayField::FreeSprites()
{
    strip_.reset();
    // The line draws between the other two: it goes first.
    for (CFrame* sprite :
         {static_cast<CFrame*>(line_), static_cast<CFrame*>(lure_), static_cast<CFrame*>(holder_)}) {
        if (!sprite)
            continue;
        sprite->RemoveFromParent();
        delete sprite;
    }
    line_ = nullptr;
    lure_ = nullptr;
    holder_ = nullptr;
    frame_->SetImage(nullptr, 0);
}

void CPlayField::ShowLure(bool shown)
{
    if (!lure_)
        return;
    if (shown)
        lure_->Show(false);
    else
        lure_->Hide(false, true);
}

void CPlayField::CastLure()
{
    if (!lure_)
        return;
    // The lure lands within about 20 pixels of the area's middle across and a third of the way
    // down plus up to 40 pixels.
    const auto x = static_cast<int16_t>(area_.GetLeft() + area_.GetWidth() / 2 - 20 + CUtil::Random(1, 40));
    const auto y = static_cast<int16_t>(area_.GetTop() + area_.GetHeight() / 3 + CUtil::Random(0, 40));
    lure_->PlaceCentre(x, y, kCastDepth);
    lure_->SetLanded(false);
    lure_->SetState(CSpriteFrm::kSinking);
    if (scene_)
        lure_->SetBottomDepth(static_cast<int16_t>(scene_->GetMaxDepth() - 20));
}

void CPlayField::SpawnTargets()
{
    // Without types nothing can swim.
    if (catchStock_ == 0 || suspended_ || !targets_ || targets_->GetTypeCount() == 0)
        return;
    // The count uses the three-draw form of Random; each target gets a random type from the loaded
    // ones.
    const int32_t n = CUtil::Random(0, 4, 3);
    for (int32_t i = 0; i < n; ++i)
        targets_->AddTarget(static_cast<int16_t>(CUtil::Random(0, targets_->GetTypeCount() - 1)));
}

void CPlayField::BeginTurn(int16_t catches)
{
    // Updating is off while the field is reset and turned back on after.
    frame_->SetUpdating(false);
    turnCatches_ = catches;
    // The targets go: none of them can stay on the lure.
    ReleaseHook();
    reelIn_ = false;
    if (targets_)
        targets_->RemoveAll();
    SpawnTargets();
    CastLure();
    result_ = kRunning;
    frame_->AddUpdateRect(area_);
    frame_->SetUpdating(true);
    if (holder_)
        holder_->SetAnimation(1);
}

void CPlayField::Step()
{
    // Nothing moves while a catch window is open or before set-up.
    if (window_ || !scene_)
        return;
    UpdateTargets();
    if (lure_)
        lure_->StepLure();
    if (reelIn_)
        ShowCatch();
    if (strip_)
        strip_->Step();
}

void CPlayField::UpdateTargets()
{
    const uint32_t now = clock_->Elapsed();
    // The landed flag is cleared so the lure calls the targets once; call_ overrides scatter_ for
    // this step.
    if (lure_ && lure_->HasLanded()) {
        if (holder_)
            holder_->SetAnimation(0);
        lure_->SetLanded(false);
        call_ = true;
        scatter_ = false;
    }
    if (targets_ && targets_->GetCount() > 0) {
        for (int32_t slot = 0; slot < CPlayTargetSet::kSlots; ++slot) {
            PlayTarget* target = targets_->GetTarget(slot);
            if (!target)
                continue;
            // A target that has lost its creature goes; if it was the hooked one, the hook is
            // released first so hooked_ never points at a freed slot.
            if (!target->creature) {
                if (target == hooked_)
                    ReleaseHook();
                targets_->DeleteTarget(slot);
                continue;
            }
            if (call_) {
                target->state = PlayTarget::kCalled;
            } else if (scatter_) {
                target->state = PlayTarget::kRoaming;
                target->speed = target->lowSpeed;
            }
            StepTarget(*target, now);
        }
    }
    // Both call_ and scatter_ last one step.
    call_ = false;
    if (scatter_) {
        CastLure();
        scatter_ = false;
    }
    frame_->AddUpdateRect(area_);
}

void CPlayField::StepTarget(PlayTarget& target, uint32_t now)
{
    switch (target.state) {
    case PlayTarget::kCalled:
        // Once something is hooked, other called targets just swim on.
        if (hooked_ || !lure_) {
            targets_->MoveTarget(target);
            break;
        }
        // A called target's goal is the lure's centre, taken anew each step, and it bites as soon
        // as its creature arrives.
        target.x = static_cast<int16_t>(lure_->GetH() + lure_->GetCentreOffset().GetH());
        target.y = static_cast<int16_t>(lure_->GetV() + lure_->GetCentreOffset().GetV());
        target.depth = lure_->GetZ();
        targets_->PlaceSprite(target);
        if (target.creature && target.creature->HasArrived())
            Bite(target, now);
        break;
    case PlayTarget::kHooked:
        targets_->MoveTarget(target);
        // The hooked creature drags the lure with it until its release tick, unless the player is
        // already reeling in.
        if (lure_ && target.creature)
            lure_->MoveTo(target.creature->GetH(), target.creature->GetV(), target.creature->GetZ());
        if (now > target.releaseTick && !reelIn_)
            GetAway(target);
        targets_->PlaceSprite(target);
        break;
    default: targets_->MoveTarget(target); break;
    }
}

void CPlayField::Bite(PlayTarget& target, uint32_t now)
{
    if (holder_) {
        holder_->MoveBy(0, 0, kBiteDepth);
        holder_->SetAnimation(2);
    }
    target.state = PlayTarget::kHooked;
    // The fish holds on for 10 plus a random 10 to 40 clock units.
    target.releaseTick = now + 10 + static_cast<uint32_t>(CUtil::Random(10, 40));
    CPlayAnimFrm* creature = target.creature;
    // Creature and lure meet halfway: creature at 100 and lure at 140 both go to 120. lure_ is
    // known to be there, as StepTarget only bites with a lure.
    const auto h = static_cast<int16_t>(creature->GetH() + (lure_->GetH() - creature->GetH()) / 2);
    const auto v = static_cast<int16_t>(creature->GetV() + (lure_->GetV() - creature->GetV()) / 2);
    creature->MoveTo(h, v, creature->GetZ());
    lure_->MoveTo(h, v, lure_->GetZ());
    hooked_ = &target;
    // The lure is hidden while a fish holds it and shown again on release.
    ShowLure(false);
}

void CPlayField::GetAway(PlayTarget& target)
{
    if (holder_) {
        holder_->MoveBy(0, 0, -kBiteDepth);
        holder_->SetAnimation(0);
    }
    target.state = PlayTarget::kRoaming;
    ReleaseHook();
}

void CPlayField::ReleaseHook()
{
    if (!hooked_)
        return;
    hooked_ = nullptr;
    ShowLure(true);
}

void CPlayField::ShowCatch()
{
    if (!hooked_)
        return;
    CTplRec texts;
    // Text entries 11, 12 and 13 go before the name, between name and weight, and after the
    // weight.
    LoadCatchTexts(texts);
    CPlayAnimFrm* creature = hooked_->creature;
    const PlayTargetType* type = targets_ ? targets_->GetType(hooked_->type) : nullptr;
    const int16_t index = creature ? creature->GetWeightIndex() : -1;
    landedWhole_ = creature ? creature->GetWeightWhole() : 0;
    landedTenths_ = creature ? creature->GetWeightTenths() : 0;
    if (creature)
        creature->SetSpeedClass(0); // its target's next move takes it off the field
    // An unknown type, a weight index outside the loaded types or a weight beyond the limits ends
    // the turn with no catch and no window.
    if (!type || index < 0 || index >= targets_->GetTypeCount() || landedWhole_ > kMaxWhole ||
        landedTenths_ > kMaxTenths) {
        // Nothing to show: the hook lets go and the turn ends without a catch.
        ReleaseHook();
        reelIn_ = false;
        result_ = kNoCatch;
        return;
    }
    PlaySoundEffect(GetOptionalCatchSetting(kSettingCatchSound), kCatchSoundFlags, kCatchSoundLevel);
    // The clock stays paused until the window is answered in HandleWindowMessage.
    clock_->Pause();
    frame_->SetUpdating(false);
    window_ = new CPlayImage(CPlayImage::kId, CPoint(1, 1));
    frame_->AddChild(window_, false);
    const CStr text(CatchText(texts.GetEntryText(11), type->name, texts.GetEntryText(12), landedWhole_,
                              landedTenths_, texts.GetEntryText(13))
                        .c_str());
    window_->Setup(frame_, type->pictureId, &text);
    window_->AddButtons();
    const CRect& frameRect = frame_->GetDrawnRect();
    const CRect& windowRect = window_->GetDrawnRect();
    // The window is centred in the frame: a 640 by 480 frame and a 300 by 200 window give 170,
    // 140.
    window_->MoveTo(static_cast<int16_t>((frameRect.GetWidth() - windowRect.GetWidth()) / 2),
                    static_cast<int16_t>((frameRect.GetHeight() - windowRect.GetHeight()) / 2), -10);
    frame_->AddUpdateRect(area_);
    frame_->Draw(true);
    frame_->UpdateWindow();
    // The hook is released at once, and reelIn_ cleared so the next Step does not open the window
    // again; window_ now stops Step.
    ReleaseHook();
    ShowLure(true);
    reelIn_ = false;
}

void CPlayField::CloseWindow()
{
    // Updating was turned off when the window opened.
    frame_->SetUpdating(true);
    // The window may be the sender of the message being handled: it is deleted when safe.
    window_->Destroy();
    window_ = nullptr;
}

void CPlayField::RedrawArea()
{
    if (view_)
        view_->FillRows(0, area_);
    frame_->AddUpdateRect(area_);
    frame_->Draw(true);
}

bool CPlayField::HandleWindowMessage(int32_t id)
{
    switch (id) {
    case CPlayImage::kMsgKeep:
        // Whole units and tenths are added separately, with no carry between them here.
        catchWhole_ += landedWhole_;
        catchTenths_ += landedTenths_;
        CloseWindow();
        RedrawArea();
        clock_->Resume();
        ReleaseHook();
        ShowLure(true);
        reelIn_ = false;
        result_ = kCatchKept;
        return true;
    case CPlayImage::kMsgLetGo:
        CloseWindow();
        clock_->Resume();
        result_ = kNoCatch;
        RedrawArea();
        return true;
    case CPlayImage::kMsgAsk:
        // The ask goes to the frame's parent; without one it is still taken as handled.
        if (CFrame* parent = frame_->GetParent()) {
            CMessage message(kMsgAskParent, 4, 1, -1);
            DeliverMessage(*parent, message, nullptr, false);
        }
        return true;
    default: return false;
    }
}

bool CPlayField::HandlePress(const CMessage& message)
{
    const MsgWord kind = message.GetParam(2);
    // Kind 0 is taken as handled; only kind 1 with a lure is acted on, and it still returns false
    // so the press passes on.
    if (kind == 0)
        return true;
    if (kind != 1 || !lure_)
        return false;
    const int16_t state = lure_->GetState();
    // A press while the lure is going down or on the bottom reels in a hooked fish, to be shown on
    // the next Step, or else ends the turn with no catch; a second press while pulled also ends
    // it.
    if (state == CSpriteFrm::kGoingDown || state == CSpriteFrm::kAtBottom) {
        if (hooked_)
            reelIn_ = true;
        else
            result_ = kNoCatch;
        lure_->SetState(CSpriteFrm::kPulled);
    } else if (state == CSpriteFrm::kPulled) {
        result_ = kNoCatch;
    }
    return false;
}

bool CPlayField::HandleMessage(CMessage& message)
{
    // While a window is open every message goes to it, and the mouse is ignored while suspended.
    if (window_ && !suspended_)
        return HandleWindowMessage(message.GetId());
    switch (message.GetId()) {
    case kMsgMouse: return !suspended_ && HandlePress(message);
    case kMsgStopUpdating: frame_->SetUpdating(false); return false;
    default: return false;
    }
}

void CPlayField::Suspend()
{
    // The clock is paused once however often Suspend is called, so one Resume balances it.
    if (!suspendPaused_) {
        clock_->Pause();
        suspendPaused_ = true;
    }
    suspended_ = true;
    FreeSprites();
}

void CPlayField::Resume()
{
    if (!suspended_)
        return;
    // An existing scene is kept across the suspension; only the sprites are loaded again, which
    // also casts the lure anew.
    if (!scene_) {
        // Started suspended: the set-up happens now.
        suspended_ = false;
        Setup();
    } else {
        LoadSprites();
    }
    frame_->SetUpdating(true);
    frame_->Draw(true);
    // An open catch window keeps the frame from updating and its own pause of the clock until
    // it is answered; the pause of the suspension ends here either way, so that the pauses
    // balance and a hooked target gets away again after the window.
    if (window_)
        frame_->SetUpdating(false);
    if (suspendPaused_) {
        clock_->Resume();
        suspendPaused_ = false;
    }
    suspended_ = false;
}
