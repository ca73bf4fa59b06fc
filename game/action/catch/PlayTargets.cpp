/*
 * Keeps the catch turn's target types and live targets and moves them. LoadTypes finds each wanted
 * name in the type list and ReadType fills the type from its own record; AddTarget then fills the
 * first free of ten slots with a target whose creature uses the type's image, which the type loads
 * once and keeps. Each step MoveTarget may change course, advances, wraps at the creature's home
 * and hands the point to PlaceSprite, which steers the creature or removes it. A removed creature
 * leaves its target in the slot until DeleteTarget frees the slot and lowers the count.
 */
#include "game/action/catch/PlayTargets.h"

#include <cstring>

#include "engine/controls/Frame.h"
#include "engine/framework/Str.h"
#include "engine/framework/Util.h"
#include "engine/graphics/ImgSet.h"
#include "engine/resources/RecReader.h"
#include "game/base/GameImages.h"
#include "game/travel/SceneObj.h"

namespace {

// Depths of layers 0, 1 and 2.
constexpr int16_t kLayerDepth[3] = {40, 65, 90};
constexpr int16_t kLayerFloor[3] = {47, 72, 97};
constexpr int16_t kLayerCeiling[3] = {75, 100, 125};

// The depth comes from a layer drawn between lowest and highest, while the creature's range runs
// from the lowest layer's floor to the highest layer's ceiling; Layers(1, 2) gives depth 65 or 90,
// floor 72, ceiling 125.
DepthLayer Layers(int32_t lowest, int32_t highest)
{
    const int32_t layer = lowest == highest ? lowest : CUtil::Random(lowest, highest);
    return {kLayerDepth[layer], kLayerFloor[lowest], kLayerCeiling[highest]};
}

} // namespace

CPlayTargetSet::CPlayTargetSet(const CRect& bounds, CFrame* frame, int16_t maxDepth)
    : bounds_(bounds), frame_(frame), maxDepth_(maxDepth)
{
}

// The creatures are deleted here, in the destructor body and so before types_ is destroyed,
// because each creature draws with its type's image.
CPlayTargetSet::~CPlayTargetSet() { RemoveAll(); }

void CPlayTargetSet::LoadTypes(const std::vector<std::string>& names, int32_t typeListId)
{
    types_.clear();
    const CRecReader list(typeListId);
    for (const std::string& name : names) {
        if (static_cast<int32_t>(types_.size()) == kMaxTypes)
            break;
        const int32_t j = FindType(list, name);
        if (j < 0)
            continue;
        auto type = std::make_unique<PlayTargetType>();
        // The type id sits one entry after the name and the picture id two after it.
        type->id = list.GetNumber(static_cast<int16_t>(j + 1));
        type->pictureId = list.GetNumber(static_cast<int16_t>(j + 2));
        type->name = name;
        ReadType(*type);
        types_.push_back(std::move(type));
    }
}

int32_t CPlayTargetSet::FindType(const CRecReader& list, const std::string& name)
{
    // The search steps in threes and stops before a partial three at the end, so only name entries
    // are compared; a missing entry is passed over.
    for (int32_t j = 0; j + 2 < list.GetEntryCount(); j += 3)
        if (const CStr* entry = list.GetEntry(j); entry && name == entry->GetText())
            return j;
    return -1;
}

uint16_t CPlayTargetSet::BandsFrom(int32_t first, int32_t end)
{
    uint16_t bands = 0;
    // Each band from first up to end sets a bit: 0 sets 1, 1 sets 2, 3 sets 4, and 2 or any other
    // value sets nothing; first 0 and end 2 give 3, first 1 and end 4 give 6.
    for (int32_t k = first; k < end; ++k)
        bands |= k == 0 ? 1 : k == 1 ? 2 : k == 3 ? 4 : 0;
    return bands;
}

void CPlayTargetSet::ReadType(PlayTargetType& type) const
{
    CSceneRecord record(type.id);
    // The record's first line is passed over; the calls that follow read its lines in the order
    // the header lists.
    record.Line();
    type.maxWeight = static_cast<int16_t>(record.Number(0));
    type.turning = static_cast<int16_t>(record.Number(0));
    type.highSpeed = static_cast<int16_t>(record.Number(0));
    type.lowSpeed = static_cast<int16_t>(record.Number(0));
    const auto m = static_cast<int16_t>(record.Number(0));
    type.home =
        CRect(static_cast<int16_t>(bounds_.GetTop() - m), static_cast<int16_t>(bounds_.GetLeft() - m),
              static_cast<int16_t>(bounds_.GetBottom() + m), static_cast<int16_t>(bounds_.GetRight() + m));
    type.nearRange = static_cast<int16_t>(record.Number(0));
    type.turnPause = static_cast<int16_t>(record.Number(0));
    // The first band is read into its own variable so that it is read before the end band; two
    // reads inside one argument list have no fixed order.
    const int32_t first = record.Number(0);
    type.bands = BandsFrom(first, record.Number(0));
}

DepthLayer CPlayTargetSet::LayerFor(uint16_t bands)
{
    switch (bands) {
    case 2: return Layers(1, 1);
    case 3: return Layers(0, 1);
    case 4: return Layers(2, 2);
    case 6: return Layers(1, 2);
    case 7: // every band: as any layer
    case 8: return Layers(0, 2);
    default: // 1, and the bands without a layer of their own (0, 5): the top layer
        return Layers(0, 0);
    }
}

const PlayTargetType* CPlayTargetSet::GetType(int32_t index) const
{
    return index >= 0 && index < GetTypeCount() ? types_[static_cast<size_t>(index)].get() : nullptr;
}

int16_t CPlayTargetSet::GetWeightBound(int16_t index) const
{
    const PlayTargetType* type = GetType(index);
    return type ? type->maxWeight : 0;
}

CPlayAnimFrm* CPlayTargetSet::MakeSprite(PlayTargetType& type)
{
    // The image is loaded for the type's first target and kept by the type; the creature only
    // borrows the pointer.
    if (!type.image)
        type.image = LoadImage("RLES", 0, type.id, false, 0);
    if (!type.image)
        return nullptr;
    return new CPlayAnimFrm(-2, CPoint(0, 0), frame_, type.image.get(), type.id, bounds_, this);
}

PlayTarget* CPlayTargetSet::AddTarget(int16_t index)
{
    if (index < 0 || index >= GetTypeCount())
        return nullptr;
    // The first empty slot is taken; count_ counts the filled slots.
    int32_t slot = 0;
    while (slot < kSlots && targets_[slot])
        ++slot;
    if (slot == kSlots)
        return nullptr;
    PlayTargetType& type = *types_[static_cast<size_t>(index)];
    auto target = std::make_unique<PlayTarget>();
    target->type = index;
    target->turning = type.turning;
    CPlayAnimFrm* creature = MakeSprite(type);
    const DepthLayer layer = LayerFor(type.bands);
    // Without an image the target still takes a slot and moves, with no creature; the wrap and
    // PlaceSprite then do nothing for it.
    if (creature) {
        creature->SetNearRange(type.nearRange);
        creature->SetHome(type.home);
        creature->SetTurnPause(type.turnPause);
        creature->SetDepthRange(layer.floor, layer.ceiling);
    }
    target->x = static_cast<int16_t>(CUtil::Random(bounds_.GetLeft(), bounds_.GetRight()));
    target->y = static_cast<int16_t>(CUtil::Random(bounds_.GetTop(), bounds_.GetBottom()));
    target->depth = layer.depth;
    target->direction = static_cast<int16_t>(CUtil::Random(1, 8));
    target->state = PlayTarget::kRoaming;
    target->lowSpeed = type.lowSpeed;
    target->speed = type.lowSpeed;
    target->highSpeed = type.highSpeed;
    if (creature) {
        if (frame_)
            frame_->AddChild(creature, true);
        // The creature starts no deeper than the set's maximum depth, and direction 8 is handed on
        // as 0 while 1 to 7 pass unchanged.
        const int16_t z = maxDepth_ < target->depth ? maxDepth_ : target->depth;
        creature->SetDirection(static_cast<int16_t>(target->direction % 8));
        creature->MoveTo(target->x, target->y, z);
        creature->SetAnimation(creature->AnimationFor(creature->GetDirection()));
        creature->PickWeight(index);
    }
    target->creature = creature;
    targets_[slot] = std::move(target);
    ++count_;
    return targets_[slot].get();
}

void CPlayTargetSet::RemoveTarget(PlayTarget& target)
{
    if (!target.creature)
        return;
    target.creature->RemoveFromParent();
    delete target.creature;
    target.creature = nullptr;
}

void CPlayTargetSet::DeleteTarget(int32_t slot)
{
    if (slot < 0 || slot >= kSlots || !targets_[slot])
        return;
    RemoveTarget(*targets_[slot]);
    targets_[slot].reset();
    --count_;
}

void CPlayTargetSet::RemoveAll()
{
    for (int32_t slot = 0; slot < kSlots; ++slot)
        DeleteTarget(slot);
}

void CPlayTargetSet::MoveTarget(PlayTarget& target)
{
    // A course change comes about one step in 50 for a turning target and one in 100 otherwise;
    // after it the speed is the high speed four times in five, else drawn between low and high,
    // replacing the speed ChangeCourse set.
    if (CUtil::Random(1, target.turning != 0 ? 50 : 100) == 1) {
        ChangeCourse(target);
        target.speed = CUtil::Random(1, 5) == 1
                           ? static_cast<int16_t>(CUtil::Random(target.lowSpeed, target.highSpeed))
                           : target.highSpeed;
    }
    if (AdvanceTarget(target) && target.creature) {
        // One edge only, x before y.
        const CRect& home = target.creature->GetHome();
        // With a home right edge of 300 and x at 305 the target reappears at the left edge; y is
        // looked at only when x lies inside.
        if (target.x > home.GetRight())
            target.x = home.GetLeft();
        else if (target.x < home.GetLeft())
            target.x = home.GetRight();
        else if (target.y > home.GetBottom())
            target.y = home.GetTop();
        else if (target.y < home.GetTop())
            target.y = home.GetBottom();
    }
    PlaceSprite(target);
}

void CPlayTargetSet::ChangeCourse(PlayTarget& target)
{
    int16_t direction = 0;
    // Turning 1 takes any other direction; any other turning value takes a neighbour, wrapping 0
    // to 8 and 9 to 1, so from 8 the turn goes to 7 or 1.
    if (target.turning == 1) {
        do
            direction = static_cast<int16_t>(CUtil::Random(1, 8));
        while (direction == target.direction);
    } else {
        direction = static_cast<int16_t>(target.direction + 1 - 2 * CUtil::Random(0, 1));
        direction = direction == 0 ? 8 : direction == 9 ? 1 : direction;
    }
    target.direction = direction;
    target.speed = target.highSpeed;
    // One change in three also redraws the depth within the creature's range; a depth past
    // maxDepth_ becomes maxDepth_ minus 10, so 110 with a maximum of 100 becomes 90.
    if (CUtil::Random(1, 3) == 1 && target.creature) {
        target.depth =
            static_cast<int16_t>(CUtil::Random(target.creature->GetZFloor(), target.creature->GetZCeiling()));
        if (target.depth > maxDepth_)
            target.depth = static_cast<int16_t>(maxDepth_ - 10);
    }
}

bool CPlayTargetSet::AdvanceTarget(PlayTarget& target)
{
    const int16_t s = target.speed;
    const auto h = static_cast<int16_t>(s >> 1);
    // Direction 1 is up (y falling) and the count runs clockwise: 3 is right, 5 down, 7 left.
    static constexpr int8_t kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int8_t kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    if (target.direction < 1 || target.direction > 8)
        return false;
    const int32_t i = target.direction - 1;
    // Straight moves take the whole speed, diagonal ones half of it on each axis.
    const int16_t step = (i % 2 == 0) ? s : h;
    // Speed 5 in direction 3 moves x by 5; in direction 2 it moves x by 2 and y by -2.
    target.x = static_cast<int16_t>(target.x + kDx[i] * step);
    target.y = static_cast<int16_t>(target.y + kDy[i] * step);
    return true;
}

void CPlayTargetSet::PlaceSprite(PlayTarget& target)
{
    CPlayAnimFrm* creature = target.creature;
    if (!creature)
        return;
    // A creature whose floor is deeper than maxDepth_ is removed as well as a landed one, and its
    // target stays in the slot without a creature.
    if (creature->GetSpeedClass() != 0 && creature->GetZFloor() <= maxDepth_)
        creature->MoveToward(target.x, target.y, target.depth);
    else
        RemoveTarget(target);
}
