/*
 * Runs the hunting screen between leaving the trail and returning to it. Start checks the shot
 * limit, the guns and their ammunition, lets the player choose a weapon when both sets are held,
 * and starts a one-tick timer. The first tick calls BeginHunt: it picks scenery by terrain and
 * season, builds the CHuntField, and spawns the node's fauna or a herd. Every later tick steps the
 * charge deadline, the animals, the reload and the edge scrolling, and sometimes spawns an animal.
 * Clicks and shot messages fire through the field. Hide then settles the outcome: a charge, an
 * accident, or capped meat with ammunition used.
 */
#include "game/action/hunt/HuntModule.h"

#include <cstdio>

#include "engine/controls/ImageFrame.h"
#include "engine/controls/MenuBar.h"
#include "engine/controls/ScreenTransition.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/Wind.h"
#include "engine/controls/native/ColorWnd.h"
#include "engine/framework/Appl.h"
#include "engine/framework/Date.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/framework/Util.h"
#include "engine/graphics/CursorMgr.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/TplRecLoader.h"
#include "game/base/ButtonPanel.h"
#include "game/base/CtrlBarFrm.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModalList.h"
#include "game/base/ModuleMgr.h"
#include "game/base/SoundSlots.h"
#include "game/travel/EventGen.h"
#include "game/travel/EventQueue.h"
#include "game/travel/GameRecord.h"
#include "game/travel/Item.h"
#include "game/travel/Party.h"
#include "game/travel/PartyMember.h"
#include "game/travel/RouteNode.h"
#include "game/travel/SupplyList.h"
#include "game/travel/Travel.h"

namespace {

constexpr int16_t kTerrains = 18;
constexpr int16_t kSeasons = 3;
constexpr int16_t kGroupValues = 10;
constexpr int16_t kMaxChoices = 3;
// The ground table holds one group of 10 shorts for each terrain and season, 18 × 3 × 10 = 540
// values, so it must be at least 1080 bytes.
constexpr int32_t kTableValues = kTerrains * kSeasons * kGroupValues;
constexpr int16_t kFaunaEntries = 50;
constexpr int16_t kHerdAnimals = 8;
// Fauna entries below this id are empty slots that TakeFauna skips.
constexpr int16_t kFirstAnimalId = 101;
// The first tick comes one period after Start, so the item dialogs close before the field is
// built; later ticks come every 6.
constexpr uint32_t kFirstTickPeriod = 1;
constexpr uint32_t kTickPeriod = 6;
constexpr int16_t kFieldWidth = 640;
constexpr int16_t kFieldHeight = 400;
constexpr int16_t kTopMargin = 10;
// The cursor scrolls when h is more than 280 from 320, that is h > 600 or h < 40.
constexpr int16_t kEdge = 280;
constexpr int16_t kCentre = 320;
// Injuries of a charge's codes, and of a shot while reloading.
constexpr int32_t kAccidentCondition = 1;
// The charge code that runs a route event instead of giving a condition; Settle shows no dialog of
// its own for it.
constexpr int16_t kChargeEvent = 78;
// The fade: a black box, then the closing iris.
constexpr uint32_t kFadeBorder = 240;
constexpr int32_t kFadeSpeed = 10;
// The missing-item texts of record 5620 for the guns, the two ammunitions and the shot limit.
constexpr int32_t kTextGun = 0;
constexpr int32_t kTextAmmunition = 1;
constexpr int32_t kTextSecondAmmunition = 2;
constexpr int32_t kTextShotLimit = 3;
// The result texts of record 5900: no meat, a shot into the reload, a charge that hurt someone.
constexpr int32_t kTextNoMeat = 4;
constexpr int32_t kTextAccident = 5;
constexpr int32_t kTextCharged = 6;

// Null when there is no travel, or when the travel has no party.
CSupplyList* SuppliesOf(CTravel* travel)
{
    CParty* party = travel ? travel->GetParty() : nullptr;
    return party ? party->GetSupplies() : nullptr;
}

CItem* HeldItem(CSupplyList* supplies, int16_t type)
{
    // An item counts as held only when it has a package or at least one unit.
    CItem* item = supplies ? supplies->FindItem(type) : nullptr;
    // A gun is not divided into units: its packages count.
    return item && (item->GetCount(false) > 0 || item->GetTotalUnits() > 0) ? item : nullptr;
}

// One package's units when the item holds a full package, else all its units.
int16_t AmountOf(const CItem* item)
{
    if (!item)
        return 0;
    // For example, packages of 20 give 20 while a full package is held, and a partial stock of 7
    // units gives 7.
    return item->GetCount(true) >= 1 && item->GetUnitsPerPackage() > 0 ? item->GetUnitsPerPackage()
                                                                       : item->GetTotalUnits();
}

void Append(CStr& text, const CTplRec* record, int32_t entry)
{
    // A missing record or entry appends nothing, so the dialog text can end up short or empty.
    if (const CStr* part = record ? record->GetEntry(entry) : nullptr)
        text.Append(*part);
}

void AppendNumber(CStr& text, int32_t n)
{
    char digits[16];
    // The width of 5 pads the number: 42 becomes "   42".
    std::snprintf(digits, sizeof digits, "%5d", static_cast<int>(n));
    text.Append(CStr(digits));
}

// The dialog's text element inside its text holder.
void SetDialogText(CImageFrame& dialog, std::unique_ptr<CStr> text)
{
    // Without the holder or the element the text is dropped, but RunDialog still shows the dialog.
    CFrame* holder = dialog.FindAs<CFrame>(CHuntModule::kTextHolder);
    auto* element = holder ? holder->FindAs<CTextFrame>(CHuntModule::kTextElement) : nullptr;
    if (element)
        element->SetText(std::move(text));
}

void RunDialog(int32_t listId, CBaseObj* owner, std::unique_ptr<CStr> text)
{
    // When the list cannot be made, nothing is shown and the text is discarded.
    const std::unique_ptr<CImageFrame> dialog = MakeModalList(listId, owner);
    if (!dialog)
        return;
    SetDialogText(*dialog, std::move(text));
    dialog->Run(CWind::GetTopWnd(), true);
}

// The dialog with one entry of a text record as its text.
void RunEntryDialog(int32_t listId, int32_t textsId, int32_t entry, CBaseObj* owner)
{
    // All libraries are searched; a missing record still runs the dialog, with empty text.
    const std::unique_ptr<CTplRec> texts = CreateTplRec(textsId, CLibMgr::kAllLibraries, false);
    auto text = std::make_unique<CStr>();
    Append(*text, texts.get(), entry);
    RunDialog(listId, owner, std::move(text));
}

} // namespace

CHuntModule::CHuntModule(const CRect& rect, CTravel* travel)
    : CAnimModule(rect), travel_(travel), busy_(std::make_unique<CBusyCursor>()),
      panel_(std::make_unique<CButtonPanel>(this))
{
    // The four hunt cursors are loaded up front so that switching between them during ticks needs
    // no load.
    RegisterLiveObject(this);
    SetTakesInput(true);
    SetTransparent(false);
    for (const int32_t cursor : {kCursorRight, kCursorLeft, kCursorAim, kCursorShooting})
        FindOrLoadCursor(cursor, CLibMgr::kAllLibraries);
}

CHuntModule::~CHuntModule()
{
    // The timer stops before the field is deleted, because StepHunt uses field_ without a null
    // check.
    menuBar_.GiveBack();
    closeTarget_.GiveBack(this);
    StopTimer();
    panel_.reset();
    field_.reset();
}

int16_t CHuntModule::BarShotState() const
{
    // With no control bar this is 0, which Reload treats as ready to reload.
    CCtrlBarFrm* bar = GetCtrlBar();
    return bar ? bar->GetShotState() : 0;
}

void CHuntModule::Start()
{
    // The timer starts even when the hunt cannot take place; the first tick then sees kCannotHunt
    // and leaves.
    closeTarget_.Take(this);
    SetMapProc(nullptr);
    SetTakesInput(true);
    // Until the first tick sets the field up the frame has nothing to draw: it stays hidden, so
    // that its blank screen does not cover the trail shown under the item checks' windows.
    if (!field_)
        CAnimFrame::Hide(true, false);
    // A party without a supply list cannot hunt: the module leaves on its first tick.
    if (!SuppliesOf(travel_) || !CheckItems())
        stage_ = Stage::kCannotHunt;
    busy_.reset();
    Enable(true, false, false);
    active_ = true;
    StartTimer(kFirstTickPeriod, nullptr);
}

bool CHuntModule::CheckItems()
{
    // The shot limit is checked first: without it no weapon is looked at.
    CSupplyList* supplies = SuppliesOf(travel_);
    const CItem* limit = HeldItem(supplies, kShotLimitItem);
    if (!limit) {
        ShowMissingItem(kShotLimitItem);
        return false;
    }
    shotLimit_ = AmountOf(limit);
    const bool gun = HeldItem(supplies, kGun) != nullptr;
    const bool ammunition = HeldItem(supplies, kAmmunition) != nullptr;
    const bool secondGun = HeldItem(supplies, kSecondGun) != nullptr;
    const bool secondAmmunition = HeldItem(supplies, kSecondAmmunition) != nullptr;
    if (gun && ammunition && secondGun && secondAmmunition) {
        // With both sets held, the choice dialog returning kTextElement selects the first gun; any
        // other answer selects the second.
        weaponMode_ = RunModalList(kWeaponWindow, this) == kTextElement ? 0 : 1;
    } else if (secondGun && secondAmmunition) {
        weaponMode_ = 1;
    } else if (gun && ammunition) {
        weaponMode_ = 0;
    } else {
        // With neither gun the gun text is shown; a first gun without its ammunition gives the
        // ammunition text; every other case gives the second ammunition text.
        ShowMissingItem(!gun && !secondGun ? kGun : (gun && !ammunition ? kAmmunition : kSecondAmmunition));
        return false;
    }
    const int16_t shots = AmountOf(HeldItem(supplies, weaponMode_ == 0 ? kAmmunition : kSecondAmmunition));
    // The shots are the lesser of the chosen ammunition's amount and the limit: 20 rounds with a
    // limit of 10 give 10.
    shotsLeft_ = shots < shotLimit_ ? shots : shotLimit_;
    gun_ = shotsLeft_ != 0 ? Gun::kLoaded : Gun::kUnloaded;
    return true;
}

void CHuntModule::ShowMissingItem(int16_t item)
{
    // Any item not matched below falls back to the gun text.
    int32_t entry = kTextGun;
    if (item == kAmmunition)
        entry = kTextAmmunition;
    else if (item == kSecondAmmunition)
        entry = kTextSecondAmmunition;
    else if (item == kShotLimitItem)
        entry = kTextShotLimit;
    RunEntryDialog(kMissingItemWindow, kMissingItemTexts, entry, this);
}

// June to August gives 0, December to February gives 1, and every other month gives 2, including
// month 0 when there is no date.
int32_t CHuntModule::SeasonOf(int16_t month)
{
    if (month >= 6 && month <= 8)
        return 0;
    if (month == 12 || month == 1 || month == 2)
        return 1;
    return 2;
}

bool CHuntModule::PickGround(int16_t terrain, int32_t season, int32_t ids[3])
{
    const CGameRecord table("HNT", kGroundTable);
    if (table.GetSize() < 2 * kTableValues || terrain < 0 || terrain >= kTerrains || season < 0 ||
        season >= kSeasons)
        return false;
    // Offsets are in bytes, two per short. A group begins with its count of choices, followed by
    // up to three id triples.
    const int32_t group = 2 * kGroupValues * (terrain * kSeasons + season);
    const int16_t n = table.Short(group);
    if (n < 1 || n > kMaxChoices)
        return false;
    // For terrain 2 in season 1, the group starts at 20 × 7 = 140; with choice index 1 the triple
    // starts at 140 + 2 × 4 = 148, so the ids are read at 148, 150 and 152.
    const int32_t choice = group + 2 * (1 + 3 * CUtil::Random(0, n - 1));
    for (int32_t i = 0; i < 3; ++i)
        ids[i] = table.Short(choice + 2 * i);
    return true;
}

bool CHuntModule::SetupField()
{
    // The field exists before the ground is picked, so BeginHunt resets it when setup fails.
    field_ = std::make_unique<CHuntField>(CHuntField::NextFieldId(), this, this);
    const CRouteNode* node = travel_ ? travel_->GetNode() : nullptr;
    const CDate* date = travel_ ? travel_->GetCurDate() : nullptr;
    int32_t ids[3];
    // A missing node counts as terrain 0, and a missing date as month 0, which falls in season 2.
    if (!PickGround(node ? node->GetTerrain() : 0, SeasonOf(date ? date->GetMonth() : 0), ids) ||
        !field_->BuildScenery(ids[0], ids[1], ids[2]))
        return false;
    TakeFauna();
    // In herd mode only the herd kind spawns at the start, 8 times; any other kind spawns once for
    // each time it is listed.
    for (const int16_t kind : kinds_) {
        if (!herd_)
            field_->Spawn(kind, true, false);
        else if (kind == CHuntField::kHerdAnimal)
            for (int16_t i = 0; i < kHerdAnimals; ++i)
                field_->Spawn(kind, true, true);
    }
    PlayMusic(kMusic, kSoundMusicMark | kSoundLoop, 126, 120, true);
    return true;
}

void CHuntModule::TakeFauna()
{
    const CEventQueue* queue = travel_ ? travel_->GetEventQueue() : nullptr;
    // A stampede flag on the event queue turns the hunt into a herd hunt.
    herd_ = queue && queue->GetStampedeFlag() != 0;
    const CRouteNode* node = travel_ ? travel_->GetNode() : nullptr;
    kinds_.clear();
    // Duplicate fauna entries are kept, so a kind listed twice spawns twice at the start and is
    // drawn twice as often later.
    if (node && !herd_) {
        for (int16_t i = 0; i < kFaunaEntries; ++i)
            if (node->GetFauna(i) >= kFirstAnimalId)
                kinds_.push_back(node->GetFauna(i));
    } else {
        // Without a node, or in herd mode, the herd animal is the only kind.
        kinds_.push_back(CHuntField::kHerdAnimal);
    }
}

void CHuntModule::Resume()
{
    // Only a suspended module resumes; it restarts at the regular period, not the first-tick one.
    if (GetState() != kStateSuspended)
        return;
    PlayMusic(kMusic, kSoundMusicMark | kSoundLoop, 126, 120, true);
    CAnimModule::Resume();
    Show(true);
    Enable(true, false, false);
    busy_.reset();
    StartTimer(kTickPeriod, nullptr);
}

void CHuntModule::Suspend()
{
    CAnimModule::Suspend();
    CAnimFrame::Hide(true, false);
    Enable(false, false, false);
    StopTimer();
}

void CHuntModule::Hide()
{
    StopTimer();
    Enable(false, false, false);
    // A hunt closed with the game it belongs to leaves nothing and tells nothing.
    if (CModuleMgr* manager = GetModuleMgr(); !manager || !manager->IsClosingGame())
        Settle();
    meat_ = 0;
}

bool CHuntModule::Stop()
{
    // menuRestore_ is set only when kMsgLeaveNow arrives while the module is inactive; Stop then
    // re-enables the menu bar and reports it.
    if (menuRestore_)
        EnableMenuBar(true);
    active_ = false;
    Enable(false, false, false);
    StopTimer();
    return menuRestore_;
}

void CHuntModule::SetOwner(CBaseObj* owner)
{
    CAnimModule::SetOwner(owner);
    if (!owner) {
        SetCursor(0);
        SetCursorId(0, CLibMgr::kAllLibraries);
    } else {
        SetCursor(kCursorAim);
    }
}

void CHuntModule::Leave()
{
    // Leaving is queued only once, however many paths call Leave.
    if (stage_ == Stage::kLeaving)
        return;
    stage_ = Stage::kLeaving;
    QueueLeaveModule(1);
}

int32_t CHuntModule::CursorFor(int16_t h, int16_t v)
{
    // The band at or below v 400 always aims. At h 610 the offset is 290, more than 280, so the
    // cursor points right.
    if (v >= kFieldHeight)
        return kCursorAim;
    if (h - kCentre > kEdge)
        return kCursorRight;
    if (h - kCentre < -kEdge)
        return kCursorLeft;
    return kCursorAim;
}

int32_t CHuntModule::GetCursorAt(const CPoint* point)
{
    CPoint mouse;
    if (point) {
        mouse = *point;
    } else if (CWind* window = GetOwnerWnd()) {
        window->GetCursorPos(mouse, false);
    }
    return CursorFor(mouse.GetH(), mouse.GetV());
}

bool CHuntModule::OnTimer()
{
    switch (stage_) {
    case Stage::kLeaving: return true;
    case Stage::kCannotHunt: Leave(); return true;
    case Stage::kFirstTick:
    case Stage::kHunting: break;
    }
    // A tick that arrives while another is still running is ignored.
    if (inTick_)
        return true;
    inTick_ = true;
    if (stage_ == Stage::kHunting || BeginHunt())
        StepHunt();
    inTick_ = false;
    return true;
}

bool CHuntModule::BeginHunt()
{
    // The timer stops during setup and restarts with the regular 6-tick period only when setup
    // succeeds.
    StopTimer();
    if (!SetupField()) {
        field_.reset();
        Leave();
        return false;
    }
    stage_ = Stage::kHunting;
    Show(true);
    Draw(true);
    // The loaded shot is not counted on the bar: with 3 shots left the bar shows 2.
    if (shotsLeft_ > 1)
        if (CCtrlBarFrm* bar = GetCtrlBar())
            bar->SetShotCount(static_cast<int16_t>(shotsLeft_ - 1));
    StartTimer(kTickPeriod, nullptr);
    return true;
}

void CHuntModule::StepHunt()
{
    // kMsgCharge set this deadline to kChargeTime past the clock; once the deadline passes the
    // charge ends on its own.
    if (chargeDeadline_ != 0 && GetClockTime() >= chargeDeadline_) {
        chargeDeadline_ = 0;
        field_->EndCharge();
    }
    // The charge may have ended the hunt.
    if (stage_ == Stage::kHunting) {
        field_->UpdateAnimals();
        Reload();
        TrackMouse();
    }
    // The base tick runs even after a charge has ended the hunt during this tick.
    CAnimModule::OnTimer();
    if (active_ && stage_ == Stage::kHunting)
        SpawnLater();
}

void CHuntModule::Reload()
{
    // A reload needs an empty gun, a shot left and a bar with shot state 0; each reload counts one
    // more shot fired for Settle.
    if (gun_ != Gun::kUnloaded || shotsLeft_ <= 0 || BarShotState() != 0)
        return;
    gun_ = Gun::kLoaded;
    if (CCtrlBarFrm* bar = GetCtrlBar())
        bar->RemoveShot();
    --shotsLeft_;
    ++shotsFired_;
}

void CHuntModule::TrackMouse()
{
    CWind* window = GetOwnerWnd();
    if (!window)
        return;
    CPoint mouse;
    window->GetCursorPos(mouse, false);
    const int16_t h = mouse.GetH();
    const int16_t v = mouse.GetV();
    // Outside the 0..640 by 10..400 area the cursor is cleared; on the area's border lines it
    // keeps its current shape.
    if (h < 0 || h > kFieldWidth || v < kTopMargin || v > kFieldHeight) {
        SetCursorId(0, CLibMgr::kAllLibraries);
        return;
    }
    if (h == kFieldWidth || v == kTopMargin || v == kFieldHeight)
        return;
    const int32_t cursor = CursorFor(h, v);
    SetCursorId(cursor, CLibMgr::kAllLibraries);
    if (cursor == kCursorAim)
        return;
    // The right cursor passes 0, which moves the view right; the left cursor passes 1, which moves
    // it left.
    field_->Scroll(cursor == kCursorRight ? 0 : 1, kScrollStep);
    AddUpdateRect(GetDrawnRect());
}

void CHuntModule::SpawnLater()
{
    // A spawn happens with a chance of 1 in spawnOdds_ + 1. Every attempt raises the odds by 5,
    // even when Spawn places nothing, so later animals come ever more rarely.
    if (kinds_.empty() || liveAnimals_ >= kMaxLiveAnimals || CUtil::Random(0, spawnOdds_) != 0)
        return;
    const auto kind = static_cast<size_t>(CUtil::Random(0, static_cast<int32_t>(kinds_.size()) - 1));
    field_->Spawn(kinds_[kind], false, herd_);
    spawnOdds_ += 5;
}

bool CHuntModule::HandleMessage(CMessage& message, CBaseObj* sender)
{
    // No message is handled until the first tick has built the field.
    if (!field_)
        return false;
    const int32_t id = message.GetId();
    // An inactive module that is not suspended handles only kMsgLeaveNow.
    if (!active_ && GetState() != kStateSuspended) {
        if (id != kMsgLeaveNow)
            return false;
        menuRestore_ = true;
        Leave();
        return true;
    }
    switch (id) {
    case kMsgClosing: active_ = false; return true;
    case kMsgKey: {
        const MsgWord key = message.GetParam(2);
        // Return flips the menu bar; Return and space are consumed, and other keys pass on.
        if (key == 13)
            menuBar_.Flip();
        return key == 13 || key == 32;
    }
    case kMsgMouse: return HandleMouse(message);
    case CHuntTarget::kMsgShot: Shoot(static_cast<int32_t>(message.GetParam(0))); return true;
    case kMsgEndCharge: field_->EndCharge(); return true;
    case CHuntField::kMsgCharge: chargeDeadline_ = GetClockTime() + kChargeTime; return true;
    default: return CAnimModule::HandleMessage(message, sender);
    }
}

bool CHuntModule::HandleMouse(const CMessage& message)
{
    const MsgWord kind = message.GetParam(2);
    // Parameter 2 holds 0 for a release and 1 for a press; only one shot is fired per press.
    if (kind == 0) {
        mouseHeld_ = false;
        return true;
    }
    if (kind != 1 || mouseHeld_)
        return true;
    mouseHeld_ = true;
    if (FiredWhileReloading())
        return true;
    if (shotsLeft_ <= 0) {
        PlaySoundEffect(kEmptyGunSound, kSoundStreamed, 255);
        return true;
    }
    SetCursorId(kCursorShooting, CLibMgr::kAllLibraries);
    // Object id 0 names no animal, so a click on open ground only frightens the animals.
    field_->ShootAt(0, weaponMode_);
    SetCursorId(kCursorAim, CLibMgr::kAllLibraries);
    gun_ = Gun::kUnloaded;
    return true;
}

bool CHuntModule::FiredWhileReloading()
{
    // The bar's state is sampled on every shot. Once the gun has gone off, later shots are
    // swallowed until the module leaves.
    shotState_ = BarShotState();
    // The first shot into the reload is an accident that ends the hunt; later ones do nothing.
    if (gun_ == Gun::kWentOff)
        return true;
    if (shotState_ != CCtrlBarFrm::kShotReloading)
        return false;
    gun_ = Gun::kWentOff;
    Leave();
    return true;
}

void CHuntModule::Shoot(int32_t objectId)
{
    if (shotsLeft_ <= 0) {
        PlaySoundEffect(kEmptyGunSound, kSoundStreamed, 255);
        return;
    }
    if (FiredWhileReloading())
        return;
    SetCursorId(kCursorShooting, CLibMgr::kAllLibraries);
    if (field_->ShootAt(objectId, weaponMode_)) {
        // A hit adds the kill's meat and lowers the live count that SpawnLater caps.
        meat_ += field_->GetMeat(objectId);
        --liveAnimals_;
    }
    gun_ = Gun::kUnloaded;
    SetCursorId(kCursorAim, CLibMgr::kAllLibraries);
}

void CHuntModule::EndHuntByCharge(int16_t code)
{
    chargeCode_ = code;
    CEventGen* events = travel_ ? travel_->GetEventGen() : nullptr;
    CPartyMember* member = events ? events->PickRandomMember() : nullptr;
    // Codes 10, 50 and 80 give a random member the conditions 3, 4 and 35; code 78 runs the route
    // event instead; other codes only fade and leave.
    switch (code) {
    case 10:
        if (member)
            member->AddCondition(3, 1);
        break;
    case 50:
        if (member)
            member->AddCondition(4, 1);
        break;
    case 80:
        if (member)
            member->AddCondition(35, 1);
        break;
    case kChargeEvent:
        if (travel_)
            travel_->PostAndRunEvent(kChargeEvent, 0, 0, -1, nullptr);
        break;
    default: break;
    }
    Fade();
    Leave();
}

void CHuntModule::Settle()
{
    // A hunt that never began (an item missing, no ground to hunt on) has no field and uses
    // nothing.
    if (!field_)
        return;
    // The charge did its own work; the player is told what happened, unless the route event it
    // ran has told it already. A hunt that ends at once with only a fade left the player on the
    // trail with no word of why.
    if (EndedByCharge()) {
        if (chargeCode_ != kChargeEvent)
            RunEntryDialog(kResultWindow, kResultTexts, kTextCharged, this);
        return;
    }
    CParty* party = travel_ ? travel_->GetParty() : nullptr;
    // The meat the party can keep is kMeatPerTraveller for each member counted by
    // CountMembers(true).
    const int32_t limit = kMeatPerTraveller * (party ? party->CountMembers(true) : 0);
    // A shot into the reload injures a random member; no meat is added and no ammunition is taken.
    if (gun_ == Gun::kWentOff) {
        CEventGen* events = travel_ ? travel_->GetEventGen() : nullptr;
        if (CPartyMember* member = events ? events->PickRandomMember() : nullptr)
            member->AddCondition(kAccidentCondition, 1);
        Fade();
        RunEntryDialog(kResultWindow, kResultTexts, kTextAccident, this);
        return;
    }
    CSupplyList* supplies = SuppliesOf(travel_);
    if (supplies) {
        // Meat beyond the limit is lost: with 350 shot and a limit of 200, only 200 is added.
        supplies->AddMeat(meat_ < limit ? meat_ : limit);
        // The ammunition of the gun that was used.
        if (CItem* ammunition = HeldItem(supplies, weaponMode_ == 0 ? kAmmunition : kSecondAmmunition))
            ammunition->Consume(shotsFired_);
    }
    // The counters are cleared so that a later settle consumes no ammunition a second time.
    shotsLeft_ = 0;
    shotsFired_ = 0;
    ShowResult(meat_, limit);
}

void CHuntModule::ShowResult(int32_t meat, int32_t limit)
{
    const std::unique_ptr<CTplRec> texts = CreateTplRec(kResultTexts, CLibMgr::kAllLibraries, false);
    auto text = std::make_unique<CStr>();
    // Entries 0 to 3 frame the numbers: meat 350 with limit 200 reads entry 0, "  350", entry 1,
    // entry 2, "  200", entry 3.
    if (meat < 1) {
        Append(*text, texts.get(), kTextNoMeat);
    } else {
        Append(*text, texts.get(), 0);
        AppendNumber(*text, meat);
        Append(*text, texts.get(), 1);
        if (meat > limit) {
            Append(*text, texts.get(), 2);
            AppendNumber(*text, limit);
            Append(*text, texts.get(), 3);
        }
    }
    RunDialog(kResultWindow, this, std::move(text));
}

void CHuntModule::Fade()
{
    // A black box over the drawn rect lies under the closing iris; it is removed and deleted here
    // after the transition.
    auto* box = new CColorWnd(CBaseObj::NextId(), GetDrawnRect(), 0, kFadeBorder);
    AddChild(box, true);
    DoScreenTransition(this, kTransitionIris, kClosing, kFadeSpeed);
    RemoveChild(*box);
    delete box;
}
