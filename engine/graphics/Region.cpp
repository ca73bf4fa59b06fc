/*
 * CRegion owns a platform region through a unique_ptr and tags it with a kind number. Constructors
 * build the area through ShapeRegion, and every set operation goes through Combine, which rewrites
 * the kind from what the platform reports. The free operators copy their left operand and change
 * the copy, so neither input is touched. Copying always duplicates the platform region, so two
 * CRegions never share one.
 */
#include "engine/graphics/Region.h"

#include <vector>

#include "engine/graphics/DrawEnv.h"
#include "platform/drawing/DrawContext.h"

namespace {

// Only empty and single-rectangle results are told apart: a rounded rectangle cut down to one
// rectangle reports kRgnRect, and any other result reports kRgnCombined.
int32_t KindOf(plat::RegionKind kind)
{
    switch (kind) {
    case plat::RegionKind::Empty: return kRgnEmpty;
    case plat::RegionKind::Simple: return kRgnRect;
    default: return kRgnCombined;
    }
}

// `points` is an address of count x, y pairs; count 3 reads six int32 values. A count of zero or
// less, or a null address, gives an empty region.
plat::Region PolygonRegion(int32_t count, intptr_t points)
{
    if (count <= 0 || points == 0)
        return {};
    const auto* xy = reinterpret_cast<const int32_t*>(points);
    std::vector<plat::Point> corners(static_cast<size_t>(count));
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = plat::Point{xy[2 * i], xy[2 * i + 1]};
    return plat::Region::Polygon(corners);
}

plat::Region ShapeRegion(const CRect& rect, int32_t shape, int32_t a, intptr_t b)
{
    const plat::Rect box = ToPlatRect(rect);
    switch (shape) {
    case kRgnRect: return plat::Region(box);
    case kRgnRoundRect: return plat::Region::RoundRect(box, a, static_cast<int32_t>(b));
    case kRgnPolygon: return PolygonRegion(a, b);
    case kRgnEllipse: return plat::Region::Ellipse(box);
    default: return {};
    }
}

} // namespace

plat::Rect ToPlatRect(const CRect& rect)
{
    plat::Rect out;
    return rect.ToRECT(out);
}

CRegion::CRegion() : region_(std::make_unique<plat::Region>()) {}

// Copies the platform region itself rather than the pointer, so the two regions change
// independently.
CRegion::CRegion(const CRegion& other)
    : region_(std::make_unique<plat::Region>(*other.region_)), kind_(other.kind_)
{
}

// The kind is the shape number as given, even when ShapeRegion returned an empty region for an
// unknown shape.
CRegion::CRegion(const CRect& rect, int32_t shape, int32_t a, intptr_t b)
    : region_(std::make_unique<plat::Region>(ShapeRegion(rect, shape, a, b))), kind_(shape)
{
}

CRegion::~CRegion() = default;

void CRegion::SetRect(const CRect& rect)
{
    kind_ = kRgnRect;
    region_->SetRect(ToPlatRect(rect));
}

CRegion& CRegion::operator=(const CRegion& other)
{
    kind_ = other.kind_;
    *region_ = *other.region_;
    return *this;
}

void CRegion::Combine(const plat::Region& other, plat::RegionOp op)
{
    // Combines in place, with this region as the first operand, so Subtract removes `other` from
    // this region.
    kind_ = KindOf(region_->Combine(*region_, other, op));
}

void CRegion::Union(const CRegion* other)
{
    if (other)
        Combine(*other->region_, plat::RegionOp::Or);
}

void CRegion::Intersect(const CRegion* other)
{
    if (other)
        Combine(*other->region_, plat::RegionOp::And);
}

void CRegion::Subtract(const CRegion* other)
{
    if (other)
        Combine(*other->region_, plat::RegionOp::Diff);
}

void CRegion::Union(const CRect& rect) { Combine(plat::Region(ToPlatRect(rect)), plat::RegionOp::Or); }
void CRegion::Intersect(const CRect& rect) { Combine(plat::Region(ToPlatRect(rect)), plat::RegionOp::And); }
void CRegion::Subtract(const CRect& rect) { Combine(plat::Region(ToPlatRect(rect)), plat::RegionOp::Diff); }

void CRegion::MarkCombined(const CRegion* other)
{
    if (other)
        kind_ = kRgnCombined;
}

// kind_ keeps its old value; only the returned platform kind reflects the moved area.
plat::RegionKind CRegion::Offset(int16_t dh, int16_t dv) { return region_->Offset(dh, dv); }

void CRegion::Paint(CDrawEnv* env, int32_t color) const
{
    if (!env)
        return;
    // The brush colour is set even when the environment has no drawing context.
    env->SetBrushColor(color);
    if (plat::DrawContext* dc = env->GetHDC())
        dc->PaintRegion(*region_);
}

CRegion operator+(const CRegion& a, const CRegion& b)
{
    CRegion result(a);
    result.Union(&b);
    return result;
}

CRegion operator+(const CRect& a, const CRegion& b)
{
    CRegion result(a, kRgnRect);
    result.Union(&b);
    return result;
}

// Union is commutative, so this reuses the rectangle-first form. Subtraction is not, so it has
// three separate bodies.
CRegion operator+(const CRegion& a, const CRect& b) { return b + a; }

CRegion operator-(const CRegion& a, const CRegion& b)
{
    CRegion result(a);
    result.Subtract(&b);
    return result;
}

CRegion operator-(const CRect& a, const CRegion& b)
{
    CRegion result(a, kRgnRect);
    result.Subtract(&b);
    return result;
}

CRegion operator-(const CRegion& a, const CRect& b)
{
    CRegion result(a);
    result.Subtract(b);
    return result;
}

// Only the areas are compared; two regions of different kinds but equal pixels are equal.
bool operator==(const CRegion& a, const CRegion& b) { return *a.GetHandle() == *b.GetHandle(); }
bool operator!=(const CRegion& a, const CRegion& b) { return !(a == b); }
