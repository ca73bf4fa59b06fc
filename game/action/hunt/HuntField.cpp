/*
 * Runs the hunt's play field: up to three scrolling panorama strips plus the animals of each kind,
 * which are spawned, walked along curved paths, shot at, frightened and removed. Kinds load their
 * record and image lazily on first use. UpdateAnimals keeps every free animal on a path whose
 * depth grows with its squared distance from the path centre, queues turns at the view's edges and
 * at blocked places, and removes animals that pass their far line. Object ids derive from the
 * field's id: strips at fixed multiples of kStripIds, animals in per-kind blocks. BuildScenery
 * must succeed first, since a zero width makes Spawn and Scroll do nothing. The host is told each
 * change in the live animal count and any charge that ends the hunt.
 */
#include "game/action/hunt/HuntField.h"

#include <cmath>

#include "engine/controls/Frame.h"
#include "engine/framework/BaseObj.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "engine/graphics/ImgSet.h"
#include "engine/media/SndObj.h"
#include "game/action/hunt/PanoramaStrip.h"
#include "game/base/GameImages.h"
#include "game/base/SoundSlots.h"

namespace {

// Position and depth add up to this: PlaceOnPath moves an animal to v = kFieldHeight - z for depth
// z.
constexpr int32_t kFieldHeight = 400;
constexpr int32_t kViewWidth = 640;
constexpr uint16_t kSoundFade = 180;
// 70 x 70: the path's depth grows by one for every 70 pixels squared from its centre.
constexpr int32_t kPathSpread = 70;
// Worked number: an animal 140 pixels from its path centre gets 140 * 140 / 4900 = 4 added to its
// depth.
constexpr int64_t kPathDivisor = int64_t{kPathSpread} * kPathSpread;
// A later animal starts this far beside its spawn place.
constexpr int16_t kLateOffset = 15;
// Animals are removed this far above their far line.
constexpr int32_t kRemoveMargin = 40;
// Turns at the view's edges start this far from the path centre.
constexpr int32_t kTurnDistance = 300;
// Spawn draws across 0 to width_ - 50, so no spawn falls in the panorama's last 50 pixels.
constexpr int32_t kSpawnMargin = 50;
// The bottoms of the strips' rectangles: far, near, extra.
constexpr int16_t kStripBottoms[3] = {360, 440, 0};

// Animations of the animals' sequences the field's rules rest on.
enum : int16_t {
    // These are animation numbers within each animal's sequence, so their order and values must
    // match the sequence data.
    kDown = 0,
    kWalkLeft = 1,
    kWalk = 2,
    kWalkAway = 3,
    kRunLeft = 4,
    kRun = 5,
    kRunAway = 6,
    kHitLeft = 7,
    kHit = 8,
    kHitAway = 9,
    kTurnBlocked = 10,
    kTurnBlockedAhead = 11,
    kTurnBlockedAway = 12,
    kTurnWalk = 13,
    kFixed = 14,
    kTurnWalkAhead = 15,
    kTurnWalkAway = 16,
    kTurnRun = 17,
    kTurnRunAhead = 18,
    kTurnRunAhead2 = 19,
    kTurnRunAway = 20,
    kChargeLeft = 21,
    kCharge = 22,
    kChargeAway = 23,
    kChargeEnd = 24,
};
// The sequence's "no next animation".
constexpr int16_t kNoQueuedAnimation = -1;

// A turn the animal step queued before a shot would start on the animal's next tick and
// carry it off again (and hold back its meat): a hit or a charge replaces it.
void DropQueuedTurn(CHuntTarget& animal) { animal.QueueAnimation(kNoQueuedAnimation); }

// ShootAt refuses a second shot at an animal in any of these, and does not frighten the field for
// it.
bool IsDown(int16_t animation)
{
    return animation == kDown || animation == kHitLeft || animation == kHit || animation == kHitAway;
}

// The animations the frightening pass leaves alone.
bool KeepsCalm(int16_t animation)
{
    // Running, falling, fixed and charging animals stay as they are. Frighten also changes nothing
    // not named among its walking cases.
    switch (animation) {
    case kDown:
    case kRun:
    case kHitLeft:
    case kHit:
    case kHitAway:
    case kFixed:
    case kTurnRun:
    case kTurnRunAhead:
    case kTurnRunAhead2:
    case kTurnRunAway:
    case kChargeLeft:
    case kCharge:
    case kChargeAway:
    case kChargeEnd: return true;
    default: return false;
    }
}

// The hit keeps the animal's direction: the left-going animations fall to the left, the away-going
// ones away, all others to kHit.
int16_t HitAnimation(int16_t animation)
{
    switch (animation) {
    case kWalkLeft:
    case kRunLeft: return kHitLeft;
    case kWalkAway:
    case kRunAway: return kHitAway;
    default: return kHit;
    }
}

// As HitAnimation, but a blocked turn also keeps its direction.
int16_t ChargeAnimation(int16_t animation)
{
    switch (animation) {
    case kWalkLeft:
    case kRunLeft:
    case kTurnBlocked: return kChargeLeft;
    case kWalkAway:
    case kRunAway:
    case kTurnBlockedAway: return kChargeAway;
    default: return kCharge;
    }
}

// The % operator keeps the dividend's sign, so a negative result is moved into range: -10 with
// width 2000 gives 1990. Needs width > 0.
int32_t Wrapped(int32_t h, int32_t width)
{
    h %= width;
    return h < 0 ? h + width : h;
}

// The result is narrowed to 16 bits; callers keep their ranges within that.
int16_t Draw(int32_t lo, int32_t hi) { return static_cast<int16_t>(CUtil::Random(lo, hi)); }

// The animal kinds the field's rules single out, by their ids (runs from first to last).
enum : int16_t {
    // The small game are the first kinds.
    kFirstSmallGame = CHuntField::kFirstAnimal,
    // 5610 falls in none of the placement groups below, so Spawn refuses that kind.
    kLastSmallGame = 5602,
    kLastHerdRun = 5609,
    kHerdKindApart = 5611,
    kFirstBird = 5612,
    kLastBird = 5613,
    kFirstLateGround = 5614,
    kLastLateGround = 5616,
    // The chargers whose charge ends the hunt with a code of its own.
    kGrazingCharger = 5608,
    kGroundCharger = 5614,
    // A charger of this kind leaves its path and comes straight at the hunter.
    kLeavingCharger = 5615,
};
// The kinds that never stop at a blocked place on their path (no blocked turn is queued).
constexpr int16_t kFirstUnblocked = kFirstBird;
// The range runs from the birds through 5615, so the ground kinds 5614 and 5615 also never queue a
// blocked turn.
constexpr int16_t kLastUnblocked = kLeavingCharger;

// The depth bands (U(lo, hi) pixels above the field's bottom) an animal starts in.
struct Band {
    // Spawn checks a line y for blocking at depth kFieldHeight - y.
    int16_t lo, hi;
};
// For example, a ground line of 300 is checked at depth 100.
constexpr Band kGroundBand = {300, 350};
constexpr Band kGrazingBand = {200, 300};
// A herd whose first draw is blocked starts in this narrower band.
constexpr Band kHerdFallbackBand = {300, 310};
// Birds are never checked for blocked places.
constexpr Band kBirdBand = {90, 110};
// A bird added during the hunt flies in at this depth.
constexpr int16_t kBirdLine = 90;
// The herd's first animal stands this far across the view; the others within these of it.
constexpr Band kHerdAcross = {100, 550};
// A herd's later animals take the first one's point plus or minus these, and are not checked for
// blocked places.
constexpr int16_t kHerdSpreadH = 50;
constexpr int16_t kHerdSpreadV = 10;

// The placement groups of the kinds.
bool IsGroundKind(int16_t id)
{
    // The late ground kinds include the ground and leaving chargers.
    return (id >= kFirstSmallGame && id <= kLastSmallGame) ||
           (id >= kFirstLateGround && id <= kLastLateGround);
}
// A herd kind spawned without `herd` is placed like a single grazing animal, in the grazing band.
bool IsHerdKind(int16_t id)
{
    return (id >= CHuntField::kHerdAnimal && id <= kLastHerdRun) || id == kHerdKindApart;
}
bool IsBirdKind(int16_t id) { return id >= kFirstBird && id <= kLastBird; }

} // namespace

CHuntField::CHuntField(int32_t id, CFrame* moduleFrame, CHuntFieldHost* host)
    : id_(id), frame_(moduleFrame), host_(host)
{
    FadeOutSounds(nullptr, 0, kSoundFade);
}

// The field owns every animal it made with new: it detaches each from the frame before deleting
// it. The host's live count is not changed here.
CHuntField::~CHuntField()
{
    for (Kind& kind : kinds_) {
        for (CHuntTarget* animal : kind.animals) {
            animal->RemoveFromParent();
            delete animal;
        }
        kind.animals.clear();
        kind.sound.reset();
    }
}

// True when any id derived from fieldId would equal CBaseObj::kAnyId. Strips use three multiples
// of kStripIds. Animals use kAnimalIds + kIdsPerKind * k + r, with r from 1 to kIdsPerKind - 1.
// The modulo test skips r = 0, which NextAnimalId never hands out.
bool CHuntField::DerivesAnyId(int32_t fieldId)
{
    // The offset from the field's id that would land on -1 (it cannot overflow: -1 - id lies
    // within 32 bits for every 32-bit id).
    const int32_t offset = CBaseObj::kAnyId - fieldId;
    if (offset == kStripIds || offset == 2 * kStripIds || offset == 3 * kStripIds)
        return true;
    if (offset <= kAnimalIds)
        return false;
    const int32_t inKinds = offset - kAnimalIds;
    return inKinds < kKinds * kIdsPerKind && inKinds % kIdsPerKind != 0;
}

// Draws ids until none derived from it equals kAnyId, so no strip or animal can carry the "any"
// id.
int32_t CHuntField::NextFieldId()
{
    int32_t id = CBaseObj::NextId();
    while (DerivesAnyId(id))
        id = CBaseObj::NextId();
    return id;
}

// A zero id, or a set with no images, leaves that strip empty. A strip is the cel width times the
// cel count wide, with at least two cels: one 400-pixel cel gives 800. Only the far strip sets
// width_, and positions are 16-bit, so a width over 32767 counts as none.
bool CHuntField::BuildScenery(int32_t farId, int32_t nearId, int32_t extraId)
{
    const int32_t ids[3] = {farId, nearId, extraId};
    for (int32_t i = 0; i < 3; ++i) {
        if (ids[i] == 0)
            continue;
        std::unique_ptr<CImgSet> images = LoadImage("RLES", 0, ids[i], false, 0);
        if (!images || images->GetCount() <= 0)
            continue;
        CRect cel;
        images->GetImageRect(cel, 0);
        const int32_t cels = images->GetCount() < 2 ? 2 : images->GetCount();
        const CRect rect(0, 0, kStripBottoms[i], Clamp16(int64_t{cel.GetWidth()} * cels));
        strips_[static_cast<size_t>(i)] =
            std::make_unique<CPanoramaStrip>(id_ + kStripIds * (i + 1), i == 0 ? 0 : ids[i],
                                             i == 0 ? ids[i] : 0, rect, frame_, std::move(images));
    }
    width_ = strips_[0] ? strips_[0]->GetTotalWidth() : 0;
    if (width_ > 32767)
        width_ = 0;
    return width_ > 0;
}

// Ids outside the kKinds block starting at kFirstAnimal give null. `loaded` is set before the
// read, so a failed record is not read again and leaves the kind invalid and without an image.
CHuntField::Kind* CHuntField::KindOf(int16_t animalId)
{
    const int32_t k = animalId - kFirstAnimal;
    if (k < 0 || k >= kKinds)
        return nullptr;
    Kind& kind = kinds_[static_cast<size_t>(k)];
    if (!kind.loaded) {
        kind.loaded = true;
        kind.valid = HuntAnimalRecord::Read(animalId, kind.record);
        if (kind.valid)
            kind.image = LoadImage("RLES", 0, animalId, false, 0);
    }
    return &kind;
}

// Loads nothing, so an unused kind shows an empty animal list.
const CHuntField::Kind* CHuntField::KindOf(int16_t animalId) const
{
    const int32_t k = animalId - kFirstAnimal;
    return k < 0 || k >= kKinds ? nullptr : &kinds_[static_cast<size_t>(k)];
}

// Only the far strip's map decides; `hint` is what that strip writes back.
bool CHuntField::IsBlocked(int32_t h, int16_t depth, int16_t& hint) const
{
    return strips_[0] && strips_[0]->IsBlocked(h, depth, hint);
}

// Tests the spot given first. Each blocked test draws a new h, and a new y in the band when
// drawLine is set. After kMaxDraws blocked tests it fails, leaving the last blocked draw in h and
// y.
bool CHuntField::DrawFreeSpot(int16_t& h, int16_t& y, bool drawLine, int32_t lineLo, int32_t lineHi)
{
    for (int32_t draws = 0; draws < kMaxDraws; ++draws) {
        int16_t hint = -1;
        if (!IsBlocked(h, static_cast<int16_t>(kFieldHeight - y), hint))
            return true;
        h = Draw(0, width_ - kSpawnMargin);
        if (drawLine)
            y = Draw(lineLo, lineHi);
    }
    return false;
}

// A later ground or grazing animal keeps y = 0, so AddAnimal starts it at its far line. Herd kinds
// spawned with `herd` appear only at the start. A herdPoint_ of (-1, -1) means no herd anchor yet:
// the first herd animal sets it. The live count is raised before AddAnimal, whose step may remove
// the animal again and lower it.
bool CHuntField::Spawn(int16_t animalId, bool initial, bool herd)
{
    Kind* kind = KindOf(animalId);
    if (!kind || !kind->valid || width_ <= 0)
        return false;
    int16_t h = Draw(0, width_ - kSpawnMargin);
    int16_t y = 0;
    if (IsGroundKind(animalId)) {
        if (initial)
            y = Draw(kGroundBand.lo, kGroundBand.hi);
        if (!DrawFreeSpot(h, y, initial, kGroundBand.lo, kGroundBand.hi))
            return false;
    } else if (IsHerdKind(animalId) && !herd) {
        if (initial)
            y = Draw(kGrazingBand.lo, kGrazingBand.hi);
        if (!DrawFreeSpot(h, y, initial, kGrazingBand.lo, kGrazingBand.hi))
            return false;
    } else if (IsHerdKind(animalId)) {
        if (!initial)
            return false;
        if (herdPoint_.GetH() == -1 && herdPoint_.GetV() == -1) {
            h = Draw(kHerdAcross.lo, kHerdAcross.hi);
            y = Draw(kGrazingBand.lo, kGrazingBand.hi);
            int16_t hint = -1;
            if (IsBlocked(h, static_cast<int16_t>(kFieldHeight - y), hint)) {
                h = Draw(0, width_ - kSpawnMargin);
                y = Draw(kHerdFallbackBand.lo, kHerdFallbackBand.hi);
                if (!DrawFreeSpot(h, y, true, kHerdFallbackBand.lo, kHerdFallbackBand.hi))
                    return false;
            }
            herdPoint_ = CPoint(h, y);
        } else {
            h = Draw(herdPoint_.GetH() - kHerdSpreadH, herdPoint_.GetH() + kHerdSpreadH);
            y = Draw(herdPoint_.GetV() - kHerdSpreadV, herdPoint_.GetV() + kHerdSpreadV);
        }
    } else if (IsBirdKind(animalId)) {
        y = initial ? Draw(kBirdBand.lo, kBirdBand.hi) : kBirdLine;
    } else {
        return false;
    }
    if (host_)
        host_->ChangeLiveCount(1);
    AddAnimal(animalId, h, y, herd);
    return true;
}

// The kind's counter cycles the offsets: made 0 gives offset 1, and made kIdsPerKind - 1 wraps
// back to 1. After kIdsPerKind + 1 tries the id is returned even if a live animal holds it.
int32_t CHuntField::NextAnimalId(int32_t k, Kind& kind)
{
    // Offsets 1-99 within the kind keep the kind decodable from the id; an id a live animal
    // still holds is passed over.
    for (int32_t tries = 0;; ++tries) {
        const int32_t id = id_ + kAnimalIds + kIdsPerKind * k + kind.made % (kIdsPerKind - 1) + 1;
        ++kind.made;
        if (!FindAnimal(id) || tries >= kIdsPerKind)
            return id;
    }
}

// With y = 0, the path centre lies 70 * sqrt(b - a) to the walking side. There d * d / 4900 equals
// b - a, so the depth reaches the far line. For a = 100 and b = 200, that is 700 pixels and 490000
// / 4900 = 100. The 15-pixel start offset points toward the centre, so the animal starts just
// inside its far line.
CHuntTarget* CHuntField::AddAnimal(int16_t animalId, int16_t h, int16_t y, bool herd)
{
    Kind* kind = KindOf(animalId);
    if (!kind || !kind->valid)
        return nullptr;
    const int32_t k = animalId - kFirstAnimal;
    kind->spawn = CPoint(h, y);
    const int32_t a = kind->record.farLine;
    const int32_t b = kind->record.nearLine;
    auto* animal = new CHuntTarget(NextAnimalId(k, *kind), animalId, CPoint(h, y), frame_, kind->image.get(),
                                   &kind->record, this);
    // Herd animals are never flipped, so a herd runs one way.
    const bool flipped = !herd && CUtil::Random(0, 1) == 1;
    animal->SetFlipped(flipped);
    const int32_t side = flipped ? -1 : 1;
    if (y == 0) {
        animal->SetPathCentre(h + side * static_cast<int32_t>(kPathSpread * std::sqrt(double(b - a))));
        animal->MoveTo(static_cast<int16_t>(h + side * kLateOffset), static_cast<int16_t>(kFieldHeight - a),
                       static_cast<int16_t>(a));
    } else {
        // Placed on line y, the animal stands where its path reaches that line before the
        // centre, on the side it walks from, so that it comes nearer: the same side as a later
        // animal's.
        const int32_t line = y > b ? b : y;
        animal->SetPathCentre(h + side * static_cast<int32_t>(kPathSpread * std::sqrt(double(b - line))));
        animal->MoveTo(h, static_cast<int16_t>(kFieldHeight - y), static_cast<int16_t>(kFieldHeight - y));
    }
    animal->SetAnimation(herd ? kRunAway : kWalkAway);
    animal->SetTransparent(true);
    kind->animals.push_back(animal);
    if (frame_)
        frame_->AddChild(animal, true);
    animal->SetCursor(kCursor);
    const int32_t id = animal->GetId();
    // The step runs for every animal, placing this one on its path.
    UpdateAnimals();
    // The step removes an animal placed beyond its far line at once.
    return FindAnimal(id);
}

// The kind comes from the id's offset. Offsets at or below the animal base, or beyond the last
// kind, find nothing.
CHuntTarget* CHuntField::FindAnimal(int32_t objectId) const
{
    const int32_t k = (objectId - id_ - kAnimalIds) / kIdsPerKind;
    if (objectId - id_ - kAnimalIds <= 0 || k >= kKinds)
        return nullptr;
    for (CHuntTarget* animal : kinds_[static_cast<size_t>(k)].animals)
        if (animal->GetId() == objectId)
            return animal;
    return nullptr;
}

const std::vector<CHuntTarget*>& CHuntField::GetAnimals(int16_t animalId) const
{
    // A static empty list keeps the returned reference valid for unknown kinds.
    static const std::vector<CHuntTarget*> kNone;
    const Kind* kind = KindOf(animalId);
    return kind ? kind->animals : kNone;
}

int32_t CHuntField::GetAnimalCount() const
{
    int32_t n = 0;
    for (const Kind& kind : kinds_)
        n += static_cast<int32_t>(kind.animals.size());
    return n;
}

// d is the animal's unwrapped field position less its path centre. Depth is the near-line depth
// plus d * d / 4900. For b = 250 and d = 140: z = 150 + 4 = 154 and v = 246. Clamp16 keeps far-off
// animals in 16 bits.
void CHuntField::PlaceOnPath(CHuntTarget& animal)
{
    const int32_t b = animal.GetNearLine();
    const int64_t d = int64_t{animal.GetH()} + animal.GetWrapOffset() + viewOffset_ - animal.GetPathCentre();
    const int64_t z = (kFieldHeight - b) + d * d / kPathDivisor;
    animal.MoveTo(animal.GetH(), Clamp16(kFieldHeight - z), Clamp16(z));
}

// rel is the path centre seen from the animal. When it lies more than the panorama's width minus
// the view's width to the left, it is moved one width right to take the short way round. The tests
// are mirrored for flipped animals. A walking, unflipped animal more than 300 pixels right of its
// centre queues kTurnWalk.
void CHuntField::QueueTurn(CHuntTarget& animal, int32_t k)
{
    const int16_t animation = animal.GetAnimation();
    int32_t rel = animal.GetPathCentre() - (animal.GetH() + viewOffset_);
    if (rel < kViewWidth - width_)
        rel += width_;
    const bool flipped = animal.IsFlipped();
    const bool pastLeft = flipped ? rel > kTurnDistance : rel < -kTurnDistance;
    const bool pastRight = flipped ? rel > -kTurnDistance : rel < kTurnDistance;
    if ((animation == kWalk && pastLeft))
        animal.QueueAnimation(kTurnWalk);
    else if (animation == kWalkAway && pastRight)
        animal.QueueAnimation(kTurnWalkAway);
    else if (animation == kRun && pastLeft)
        animal.QueueAnimation(kTurnRun);
    else if (animation == kRunAway && pastRight)
        animal.QueueAnimation(kTurnRunAway);
    const int16_t animalId = static_cast<int16_t>(kFirstAnimal + k);
    if (animalId >= kFirstUnblocked && animalId <= kLastUnblocked)
        return;
    const bool across = animation == kWalkLeft || animation == kRunLeft;
    const bool away = animation == kWalkAway || animation == kRunAway;
    // Only animals moving across or away stop at a blocked place. The strip writes its hint into
    // the animal's CelHint.
    if ((across || away) && IsBlocked(animal.GetH() + viewOffset_, animal.GetZ(), animal.CelHint()))
        animal.QueueAnimation(across ? kTurnBlocked : kTurnBlockedAway);
}

// Fixed and falling animals keep their position, but still get turns and the removal check.
void CHuntField::UpdateAnimals()
{
    for (int32_t k = 0; k < kKinds; ++k) {
        // Removal changes the list: walk a copy.
        const std::vector<CHuntTarget*> animals = kinds_[static_cast<size_t>(k)].animals;
        for (CHuntTarget* animal : animals) {
            if (animal->GetAnimation() != kFixed && !animal->IsFalling())
                PlaceOnPath(*animal);
            QueueTurn(*animal, k);
            // v falls as an animal walks out from its centre. It goes once it is 40 above its far
            // line.
            if (animal->GetV() < animal->GetFarLine() - kRemoveMargin)
                Remove(k, animal);
        }
    }
}

// Clearing charger_ keeps EndCharge from reading a deleted animal. The count change matches
// Spawn's.
void CHuntField::Remove(int32_t k, CHuntTarget* animal)
{
    std::vector<CHuntTarget*>& animals = kinds_[static_cast<size_t>(k)].animals;
    for (auto it = animals.begin(); it != animals.end(); ++it)
        if (*it == animal) {
            animals.erase(it);
            break;
        }
    if (charger_ == animal)
        charger_ = nullptr;
    animal->RemoveFromParent();
    delete animal;
    if (host_)
        host_->ChangeLiveCount(-1);
}

// 400 - z is the animal's v, so the hit chance rises linearly from 0 at the far line to the full
// chance at the near line. For a = 100, b = 200, v = 150 and a chance of 80, the limit is 40, and
// a draw r below 40 hits. A miss makes the animal the charger only when it has a charge animation
// and no other charge is running. Every shot that passes the down check frightens the field, even
// one at no animal.
bool CHuntField::ShootAt(int32_t objectId, int32_t mode)
{
    CHuntTarget* animal = objectId > 0 ? FindAnimal(objectId) : nullptr;
    bool hit = false;
    if (animal) {
        const int16_t animation = animal->GetAnimation();
        if (IsDown(animation))
            return false;
        const double a = animal->GetFarLine();
        const double b = animal->GetNearLine();
        const double z = animal->GetZ();
        const int32_t r = CUtil::Random(0, 100);
        hit = r < ((kFieldHeight - z) - a) * animal->GetHitChance(mode) / (b - a);
        if (hit) {
            DropQueuedTurn(*animal);
            if (charger_ == animal)
                charger_ = nullptr;
            animal->StartFall(animal->GetAnimalId());
            if (animation != kDown)
                animal->SetAnimation(HitAnimation(animation));
        } else if (animal->HasChargeAnimation() && animation != kDown && !charger_) {
            DropQueuedTurn(*animal);
            charger_ = animal;
            if (frame_)
                SendMsg(*frame_, kMsgCharge, 0, 0, nullptr);
            // This kind leaves path placement: it is set falling and moved to the field's bottom
            // at depth 0.
            if (animal->GetAnimalId() == kLeavingCharger) {
                animal->SetMapProc(nullptr);
                animal->SetFalling();
                animal->MoveTo(animal->GetH(), static_cast<int16_t>(kFieldHeight), 0);
            }
            animal->SetAnimation(ChargeAnimation(animation));
        }
    }
    Frighten();
    return hit;
}

// Walking animals switch to running in their own direction. A walk turn runs left.
void CHuntField::Frighten()
{
    for (Kind& kind : kinds_)
        for (CHuntTarget* animal : kind.animals) {
            const int16_t animation = animal->GetAnimation();
            if (KeepsCalm(animation))
                continue;
            if (animation == kWalk || animation == kTurnWalkAhead || animation == kTurnWalkAway)
                animal->SetAnimation(kRun);
            else if (animation == kWalkAway)
                animal->SetAnimation(kRunAway);
            else if (animation == kTurnWalk)
                animal->SetAnimation(kRunLeft);
        }
}

// Unknown or non-positive ids give no meat.
int16_t CHuntField::GetMeat(int32_t objectId) const
{
    const CHuntTarget* animal = objectId > 0 ? FindAnimal(objectId) : nullptr;
    return animal ? animal->GetMeat() : 0;
}

// Any charger other than the three named ends the hunt with code 10.
int16_t CHuntField::ChargeCode(int16_t animalId)
{
    switch (animalId) {
    case kGrazingCharger: return 50;
    case kGroundCharger: return 78;
    case kLeavingCharger: return 80;
    default: return 10;
    }
}

// Without a running charge or a host, nothing happens.
void CHuntField::EndCharge()
{
    if (charger_ && host_)
        host_->EndHuntByCharge(ChargeCode(charger_->GetAnimalId()));
}

// Direction 1 scrolls by -step, any other direction by +step. When the view offset wraps by one
// width, each animal's wrap offset takes the same amount. Each animal's own wrap of h is offset in
// its wrap offset too. So h + wrapOffset + viewOffset_ stays the same. Width 2000, view 1990,
// delta 20: the view becomes 10. An animal at 5 goes to -15, then 1985, and the sum stays 1995
// plus its wrap offset.
void CHuntField::Scroll(int32_t direction, int16_t step)
{
    if (width_ <= 0)
        return;
    const int32_t delta = direction == 1 ? -step : step;
    for (const std::unique_ptr<CPanoramaStrip>& strip : strips_)
        if (strip)
            strip->MoveTo(static_cast<int16_t>(strip->GetH() - delta), strip->GetV(), strip->GetZ());
    int32_t offset = viewOffset_ + delta;
    int32_t wrap = 0;
    if (offset >= width_)
        wrap = width_;
    else if (offset < 0)
        wrap = -width_;
    viewOffset_ = Wrapped(offset, width_);
    for (Kind& kind : kinds_)
        for (CHuntTarget* animal : kind.animals) {
            int32_t wrapOffset = animal->GetWrapOffset() + wrap;
            int32_t h = animal->GetH() - delta;
            if (h >= width_) {
                h -= width_;
                wrapOffset += width_;
            } else if (h < 0) {
                h += width_;
                wrapOffset -= width_;
            }
            animal->SetWrapOffset(wrapOffset);
            animal->MoveTo(static_cast<int16_t>(h), animal->GetV(), animal->GetZ());
        }
}

// Each kind keeps one sound. The same id keeps playing, and a new id replaces it. A failed start
// leaves null, so the next call tries again even with the same id.
CSndObj* CHuntField::StartKindSound(int16_t animalId, int32_t soundId)
{
    Kind* kind = KindOf(animalId);
    if (!kind)
        return nullptr;
    if (!kind->sound || kind->soundId != soundId) {
        kind->sound.reset();
        PlaySoundEffect(soundId, kSoundStreamed | kSoundHandOver, 255, &kind->sound);
        kind->soundId = soundId;
        if (kind->sound && kind->sound->GetState() == kSoundFailed)
            kind->sound.reset();
    }
    return kind->sound.get();
}

// Stops and drops the kind's sound. Calling this for a kind not yet used loads it.
void CHuntField::StopKindSound(int16_t animalId)
{
    if (Kind* kind = KindOf(animalId); kind && kind->sound) {
        kind->sound->Stop();
        kind->sound.reset();
    }
}

// Loads nothing, and gives null for unknown kinds or silence.
CSndObj* CHuntField::GetKindSound(int16_t animalId) const
{
    const Kind* kind = KindOf(animalId);
    return kind ? kind->sound.get() : nullptr;
}
