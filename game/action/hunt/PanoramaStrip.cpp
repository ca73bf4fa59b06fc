/*
 * Builds the cels of one scenery layer and keeps them placed as the field scrolls. The constructor
 * measures the images, reads the depths and "PAN" bands, makes one animator element per cel on the
 * owner frame and places them. MoveTo turns each horizontal move into a wrapped shift, and
 * PlaceCels lays the cels out again from it. The strip owns both the elements and the image set
 * they draw from.
 */
#include "game/action/hunt/PanoramaStrip.h"

#include "engine/controls/anim/AnimatorWnd.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/ImgSet.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/TplRecLoader.h"
#include "game/travel/GameRecord.h"

namespace {

// The cel that may show although its depth record gives it a negative depth other than -1.
bool MayShowAtFarDepth(size_t i) { return i == 0 || i == 19; }

// C++'s % keeps the sign of h, so a negative remainder gets the width added: -30 in a width of
// 2000 becomes 1970. The width must be above 0.
int32_t Wrapped(int32_t h, int32_t width)
{
    h %= width;
    return h < 0 ? h + width : h;
}

} // namespace

PanoramaBands PanoramaBands::Read(int32_t id)
{
    PanoramaBands bands;
    const CGameRecord record("PAN", id);
    for (int32_t i = 0; i < kCels; ++i) {
        // Short's offset grows by 2 per value: cel i's start at 2i, its end at 2(19 + i), its flag
        // at 2(38 + i).
        bands.start[i] = record.Short(2 * i);
        bands.end[i] = record.Short(2 * (kCels + i));
        bands.obstacle[i] = static_cast<uint8_t>(record.Short(2 * (2 * kCels + i)) & 0xFF);
    }
    return bands;
}

CPanoramaStrip::CPanoramaStrip(int32_t id, int32_t depthRecordId, int32_t panRecordId, const CRect& rect,
                               CFrame* owner, std::unique_ptr<CImgSet> images)
    : CFrame(kKind, id, rect, true), owner_(owner), images_(std::move(images))
{
    const int16_t count = images_ ? images_->GetCount() : 0;
    // Without images the strip has no cels and a width of 0, so it never places a cel and never
    // reports a block.
    if (count <= 0)
        return;
    // A single image gets two cels, so the second copy fills the view as the first wraps off it.
    cels_.resize(count < 2 ? 2 : static_cast<size_t>(count));
    ReadDepths(depthRecordId);
    const PanoramaBands bands = panRecordId != 0 ? PanoramaBands::Read(panRecordId) : PanoramaBands();
    for (size_t i = 0; i < cels_.size(); ++i) {
        Cel& cel = cels_[i];
        const auto image = static_cast<int16_t>(count < 2 ? 0 : i);
        CRect size;
        images_->GetImageRect(size, image);
        totalWidth_ += size.GetWidth();
        // The rights are running sums: widths 300 and 250 give rights 300 and 550.
        cel.right = totalWidth_;
        if (i < static_cast<size_t>(PanoramaBands::kCels)) {
            cel.bandStart = bands.start[i];
            cel.bandEnd = bands.end[i];
            cel.obstacle = bands.obstacle[i] != 0;
            hasObstacles_ = hasObstacles_ || cel.obstacle;
        }
        // Element ids start at id + 1, apart from the strip's own id.
        cel.element =
            new CAnimatorWnd(id + 1 + static_cast<int32_t>(i), CPoint(0, 0), owner_, images_.get(), false, 0);
        cel.element->SetCel(image, 0, 0, 0);
        cel.element->SetCursor(kCursor);
        // A hidden cel never goes onto the owner frame, but it still takes up its width in the
        // panorama.
        if (cel.depth == kHiddenDepth)
            continue;
        if (cel.depth < 0) {
            cel.depth = kFarDepth;
            cel.element->SetShown(MayShowAtFarDepth(i));
        }
        if (owner_) {
            owner_->AddChild(cel.element, false);
            // onOwner tells the destructor which cels to take off the owner frame.
            cel.onOwner = true;
        }
    }
    PlaceCels();
    RegisterLiveObject(this);
}

CPanoramaStrip::~CPanoramaStrip()
{
    // The elements come off the owner frame before they are deleted, and they go before images_,
    // which they draw from.
    for (Cel& cel : cels_) {
        if (cel.onOwner)
            cel.element->RemoveFromParent();
        delete cel.element;
    }
}

void CPanoramaStrip::ReadDepths(int32_t depthRecordId)
{
    const std::unique_ptr<CTplRec> record =
        depthRecordId != 0 ? CreateTplRec(depthRecordId, CLibMgr::kAllLibraries, false) : nullptr;
    for (size_t i = 0; i < cels_.size(); ++i) {
        if (!record) {
            cels_[i].depth = kFarDepth;
            continue;
        }
        // An entry that is missing or no number reads as 0.
        int32_t v = 0;
        const CStr* entry = record->GetEntry(static_cast<int32_t>(i));
        if (!entry || !entry->ToLong(&v))
            v = 0;
        // An entry of 250 gives depth 150; a missing entry reads as 0 and puts its cel at the very
        // front.
        cels_[i].depth = static_cast<int16_t>(v == -1 || v == 0 ? v : kFieldHeight - v);
    }
}

void CPanoramaStrip::PlaceCels()
{
    if (totalWidth_ <= 0)
        return;
    int32_t left = 0;
    for (Cel& cel : cels_) {
        const int32_t width = cel.right - left;
        // Example: total width 2000 and shift 1900 put cel 0, 300 wide, at h = 1900, which runs
        // past the end and becomes -100.
        int32_t h = Wrapped(left + shift_, totalWidth_);
        // The cel that runs past the panorama's end stands at the view's left edge instead.
        if (h + width > totalWidth_)
            h -= totalWidth_;
        cel.element->MoveTo(static_cast<int16_t>(GetBounds().GetLeft() + h), GetBounds().GetTop(), cel.depth);
        left = cel.right;
    }
}

void CPanoramaStrip::MoveTo(int16_t h, int16_t v, int16_t z)
{
    const int32_t delta = h - GetH();
    // The strip's own h never changes, so the h of each call acts only as an offset from it:
    // MoveTo(30, ...) slides the panorama 30 pixels right.
    CFrame::MoveTo(GetH(), v, z);
    if (totalWidth_ <= 0)
        return;
    shift_ = Wrapped(shift_ + delta, totalWidth_);
    PlaceCels();
}

bool CPanoramaStrip::IsBlocked(int32_t h, int16_t depth, int16_t& hint) const
{
    if (!hasObstacles_ || totalWidth_ <= 0)
        return false;
    h = Wrapped(h, totalWidth_);
    if (h == 0)
        h = 1;
    const auto last = static_cast<int16_t>(cels_.size() - 1);
    // Without a hint the search starts from a rough guess; the loops below then step to the cel
    // whose range, from the previous cel's right up to its own right, holds h.
    int32_t i = hint >= 0 ? hint : totalWidth_ / h;
    i = i < 0 ? 0 : (i > last ? last : i);
    while (i < last && cels_[static_cast<size_t>(i)].right <= h)
        ++i;
    while (i > 0 && cels_[static_cast<size_t>(i - 1)].right > h)
        --i;
    // Nearby positions, as an animal walks, then find their cel in a step or two.
    hint = static_cast<int16_t>(i);
    const Cel& cel = cels_[static_cast<size_t>(i)];
    // Both bounds are strict: a depth equal to A or to B is not blocked.
    return cel.obstacle && cel.bandStart < depth && depth < cel.bandEnd;
}
