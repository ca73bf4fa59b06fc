/*
 * Builds regions, combines them and answers queries on them. Rounded rectangles, ellipses and
 * polygons are scanned one row at a time, and each row is handed to the Builder as a one-row band.
 * The Builder joins touching spans and merges equal neighbouring bands, which keeps the form
 * unique. Combine walks the bands of both inputs in step, cutting the rows into slices where
 * neither input changes, and sweeps each slice's spans from left to right. Lookups binary-search
 * the sorted bands, then the sorted spans.
 */
#include "platform/drawing/Region.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {
namespace {

// Curved shapes and polygons are built row by row: rows beyond the scan limit are left out
// so that an absurd shape cannot stall the program.
constexpr int32_t kScanLimit = Region::kScanLimit;

// Whether a point belongs to the result, given whether it belongs to each input; the return after
// the switch covers values outside the enum.
bool Apply(RegionOp op, bool inA, bool inB)
{
    switch (op) {
    case RegionOp::Or: return inA || inB;
    case RegionOp::And: return inA && inB;
    case RegionOp::Diff: return inA && !inB;
    case RegionOp::Xor: return inA != inB;
    }
    return false;
}

// Sweeps the span boundaries of two rows left to right and keeps the parts where op holds.
void CombineSpans(std::span<const Region::Span> a, std::span<const Region::Span> b, RegionOp op,
                  std::vector<Region::Span>& out)
{
    // kNone marks an input with no spans left; it is wider than any int32 edge, so it never ties
    // with a real one.
    constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
    size_t i = 0;
    size_t j = 0;
    bool inA = false;
    bool inB = false;
    bool inOut = false;
    int32_t start = 0;
    for (;;) {
        // Each input's next edge is its current span's right while inside it, else that span's
        // left. Example, And of a = [0,5) and b = [3,8): at 3 both are in, so start = 3; at 5 a
        // ends and [3,5) is emitted.
        const int64_t ax = i < a.size() ? (inA ? a[i].right : a[i].left) : kNone;
        const int64_t bx = j < b.size() ? (inB ? b[j].right : b[j].left) : kNone;
        const int64_t x = std::min(ax, bx);
        if (x == kNone)
            break;
        // Both inputs toggle before op is tested, so edges that coincide act together. For Or with
        // a = [0,3) and b = [3,6), at x = 3 the result stays inside and a single span [0,6) comes
        // out.
        if (ax == x) {
            if (inA)
                ++i;
            inA = !inA;
        }
        if (bx == x) {
            if (inB)
                ++j;
            inB = !inB;
        }
        const bool now = Apply(op, inA, inB);
        // Spans are emitted only when the result changes state, so they come out sorted and never
        // touch.
        if (now != inOut) {
            if (now)
                start = static_cast<int32_t>(x);
            else
                out.push_back({start, static_cast<int32_t>(x)});
            inOut = now;
        }
    }
}

// The columns of row `row` (0 = top) of an ellipse filling a width x height box, as the
// inset from the box's left edge; the row spans [inset, width - inset). Pixel centres are
// tested against the ellipse, so the shape is symmetric in both directions.
int64_t EllipseRowInset(int64_t width, int64_t height, int64_t row)
{
    // dy is the row centre's distance from the middle as a fraction of the half height, and dx is
    // the half width at that height. For a 10x10 box, row 0: dy = -0.9, dx = 5 * sqrt(0.19) ≈
    // 2.18, inset = floor(3.32) = 3, span [3,7).
    const double halfW = static_cast<double>(width) / 2.0;
    const double halfH = static_cast<double>(height) / 2.0;
    const double dy = (static_cast<double>(row) + 0.5 - halfH) / halfH;
    const double dx = halfW * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    return static_cast<int64_t>(std::floor(halfW - dx + 0.5));
}

struct PointF {
    double x;
    double y;
};

} // namespace

void Region::Builder::AddBand(int32_t top, int32_t bottom, std::span<const Span> spans)
{
    // An empty or inverted row range adds nothing.
    if (top >= bottom)
        return;
    std::vector<Band>& bands = region_.bands_;
    std::vector<Span>& all = region_.spans_;
    const size_t first = all.size();
    for (const Span& s : spans) {
        if (s.left >= s.right)
            continue;
        // A span whose left is at or before the previous span's right is joined to it: [0,3) then
        // [3,5) becomes [0,5).
        if (all.size() > first && all.back().right >= s.left)
            all.back().right = std::max(all.back().right, s.right);
        else
            all.push_back(s);
    }
    const uint32_t count = static_cast<uint32_t>(all.size() - first);
    // Rows with no spans are not stored and leave a gap, which keeps every band's count at least
    // 1.
    if (count == 0)
        return;
    if (!bands.empty()) {
        Band& last = bands.back();
        // A band that starts where the last one ends and has the same spans only extends the last
        // band. The spans just appended are then removed again.
        if (last.bottom == top && last.count == count &&
            std::equal(all.begin() + last.first, all.begin() + last.first + count, all.begin() + first)) {
            last.bottom = bottom;
            all.resize(first);
            return;
        }
    }
    bands.push_back({top, bottom, static_cast<uint32_t>(first), count});
}

void Region::SetRect(const Rect& rect)
{
    Clear();
    // Clamped first, so a rectangle reaching past the coordinate limit is cut there.
    const Rect r = ClampRect(rect.left, rect.top, rect.right, rect.bottom);
    if (r.Empty())
        return;
    bands_.push_back({r.top, r.bottom, 0, 1});
    spans_.push_back({r.left, r.right});
}

void Region::Clear()
{
    bands_.clear();
    spans_.clear();
}

Region Region::RoundRect(const Rect& box, int32_t cornerWidth, int32_t cornerHeight)
{
    const Rect r = ClampRect(box.left, box.top, box.right, box.bottom);
    if (r.Empty())
        return Region();
    const int64_t width = r.Width();
    const int64_t height = r.Height();
    // Corner sizes are clamped to [0, box size]. A zero corner height gives zero corner rows, and
    // a zero width gives zero insets; either way the result is a plain rectangle.
    const int64_t cw = std::clamp<int64_t>(cornerWidth, 0, width);
    const int64_t ch = std::clamp<int64_t>(cornerHeight, 0, height);
    // Only ch / 2 rows at the top and at the bottom are rounded. With ch = 5 that is two rows
    // each, and the middle row of the corner ellipse is left out.
    const int64_t cornerRows = ch / 2;
    Builder builder;
    const int32_t top = std::max(r.top, -kScanLimit);
    const int32_t bottom = std::min(r.bottom, kScanLimit);
    for (int32_t y = top; y < bottom; ++y) {
        const int64_t fromTop = y - r.top;
        // Bottom rows use their distance from the bottom as the ellipse row, which mirrors the top
        // corners.
        const int64_t fromBottom = r.bottom - 1 - y;
        int64_t inset = 0;
        if (cw > 0 && fromTop < cornerRows)
            inset = EllipseRowInset(cw, ch, fromTop);
        else if (cw > 0 && fromBottom < cornerRows)
            inset = EllipseRowInset(cw, ch, fromBottom);
        const Span span{static_cast<int32_t>(r.left + inset), static_cast<int32_t>(r.right - inset)};
        builder.AddBand(y, y + 1, std::span(&span, 1));
    }
    return builder.Finish();
}

Region Region::Ellipse(const Rect& box)
{
    const Rect r = ClampRect(box.left, box.top, box.right, box.bottom);
    if (r.Empty())
        return Region();
    // Passing the box size as the corner size turns the whole box into corners. With an odd height
    // the middle row gets inset 0, as the ellipse's widest row would.
    return RoundRect(r, r.Width(), r.Height());
}

Region Region::Polygon(std::span<const Point> points)
{
    if (points.size() < 3)
        return Region();
    std::vector<PointF> p;
    p.reserve(points.size());
    double minY = std::numeric_limits<double>::max();
    double maxY = std::numeric_limits<double>::lowest();
    for (const Point& pt : points) {
        // Points are clamped to the coordinate limit before the scan; the scan limit then cuts the
        // rows.
        p.push_back({static_cast<double>(ClampCoord(pt.x)), static_cast<double>(ClampCoord(pt.y))});
        minY = std::min(minY, p.back().y);
        maxY = std::max(maxY, p.back().y);
    }
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> crossings;
    std::vector<Span> spans;
    Builder builder;
    const int32_t top = std::max(static_cast<int32_t>(std::floor(minY)), -kScanLimit);
    const int32_t bottom = std::min(static_cast<int32_t>(std::ceil(maxY)), kScanLimit);
    for (int32_t y = top; y < bottom; ++y) {
        // Each row is sampled only at its pixel centres' height.
        const double yc = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < p.size(); ++i) {
            const PointF& a = p[i];
            const PointF& b = p[(i + 1) % p.size()];
            // Horizontal edges are skipped. The y range includes an edge's lower y and excludes
            // its upper y, so a vertex shared by two edges is counted once.
            if (a.y == b.y || yc < std::min(a.y, b.y) || yc >= std::max(a.y, b.y))
                continue;
            // This is the edge's x at yc, and dir is +1 for an edge going down the screen and -1
            // for one going up, for the winding count.
            crossings.push_back({a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1});
        }
        // A row crosses few edges: an insertion sort is all it needs.
        for (size_t i = 1; i < crossings.size(); ++i) {
            for (size_t j = i; j > 0 && crossings[j].x < crossings[j - 1].x; --j)
                std::swap(crossings[j], crossings[j - 1]);
        }
        spans.clear();
        int winding = 0;
        double start = 0;
        for (const Crossing& c : crossings) {
            const int before = winding;
            winding += c.dir;
            // A span opens where the winding number leaves zero and closes where it returns to
            // zero.
            if (before == 0 && winding != 0) {
                start = c.x;
            } else if (before != 0 && winding == 0) {
                // Pixels whose centres lie in [start, c.x).
                const auto left = static_cast<int32_t>(std::ceil(start - 0.5));
                const auto right = static_cast<int32_t>(std::ceil(c.x - 0.5));
                if (left < right)
                    spans.push_back({left, right});
            }
        }
        builder.AddBand(y, y + 1, spans);
    }
    return builder.Finish();
}

RegionKind Region::Kind() const
{
    if (bands_.empty())
        return RegionKind::Empty;
    return bands_.size() == 1 && bands_[0].count == 1 ? RegionKind::Simple : RegionKind::Complex;
}

RegionKind Region::Combine(const Region& a, const Region& b, RegionOp op)
{
    // The result is built apart and put into *this only after the loop, which is what lets a or b
    // be *this.
    Builder builder;
    std::vector<Span> row;
    size_t ia = 0;
    size_t ib = 0;
    const size_t na = a.bands_.size();
    const size_t nb = b.bands_.size();
    if (na == 0 && nb == 0) {
        Clear();
        return RegionKind::Empty;
    }
    // The walk starts at the higher of the two first bands.
    int32_t y = std::min(na ? a.bands_[0].top : std::numeric_limits<int32_t>::max(),
                         nb ? b.bands_[0].top : std::numeric_limits<int32_t>::max());
    while (ia < na || ib < nb) {
        // The rows from y to the next band edge of either region share the same spans.
        int32_t next = std::numeric_limits<int32_t>::max();
        std::span<const Span> spansA;
        std::span<const Span> spansB;
        if (ia < na) {
            const Band& band = a.bands_[ia];
            // While y is above the current band, that input holds nothing in this slice, and the
            // slice ends where the band begins.
            if (y < band.top) {
                next = std::min(next, band.top);
            } else {
                next = std::min(next, band.bottom);
                spansA = a.SpansOf(band);
            }
        }
        if (ib < nb) {
            const Band& band = b.bands_[ib];
            if (y < band.top) {
                next = std::min(next, band.top);
            } else {
                next = std::min(next, band.bottom);
                spansB = b.SpansOf(band);
            }
        }
        row.clear();
        CombineSpans(spansA, spansB, op, row);
        // Slices where both inputs are empty, or where the op leaves nothing, produce no spans,
        // and AddBand drops them.
        builder.AddBand(y, next, row);
        y = next;
        // A band is passed once the slice reaches its bottom; a band not yet reached stays
        // current.
        if (ia < na && a.bands_[ia].bottom <= y)
            ++ia;
        if (ib < nb && b.bands_[ib].bottom <= y)
            ++ib;
    }
    *this = builder.Finish();
    return Kind();
}

RegionKind Region::Intersect(const Rect& rect) { return Intersect(Region(rect)); }

RegionKind Region::Offset(int32_t dx, int32_t dy)
{
    if (bands_.empty() || (dx == 0 && dy == 0))
        return Kind();
    const Rect bounds = Bounds();
    const auto inLimits = [](int64_t v) { return v >= -kCoordLimit && v <= kCoordLimit; };
    // If the moved bounds stay within the limit, shifting in place keeps order, merging and the
    // unique form.
    if (inLimits(int64_t{bounds.left} + dx) && inLimits(int64_t{bounds.right} + dx) &&
        inLimits(int64_t{bounds.top} + dy) && inLimits(int64_t{bounds.bottom} + dy)) {
        for (Band& band : bands_) {
            band.top += dy;
            band.bottom += dy;
        }
        for (Span& span : spans_) {
            span.left += dx;
            span.right += dx;
        }
        return Kind();
    }
    // Part of the region leaves the coordinate range: rebuild it from the clamped edges, which
    // drops what became empty.
    Builder builder;
    std::vector<Span> row;
    for (const Band& band : bands_) {
        row.clear();
        for (const Span& s : SpansOf(band))
            row.push_back({ClampCoord(int64_t{s.left} + dx), ClampCoord(int64_t{s.right} + dx)});
        // Bands pushed wholly past the limit clamp to top == bottom, and spans clamp to left ==
        // right; AddBand drops both.
        builder.AddBand(ClampCoord(int64_t{band.top} + dy), ClampCoord(int64_t{band.bottom} + dy), row);
    }
    *this = builder.Finish();
    return Kind();
}

const Region::Band* Region::FindBand(int32_t y) const
{
    // The first band whose bottom lies below y; it holds y unless y falls in a gap.
    const auto it = std::upper_bound(bands_.begin(), bands_.end(), y,
                                     [](int32_t v, const Band& b) { return v < b.bottom; });
    // The band found lies below y when y falls in a gap between bands or above the first band.
    if (it == bands_.end() || it->top > y)
        return nullptr;
    return &*it;
}

bool Region::Contains(int32_t x, int32_t y) const
{
    const Band* band = FindBand(y);
    if (!band)
        return false;
    const std::span<const Span> spans = SpansOf(*band);
    // The first span ending right of x is the only one that can hold it. With spans [0,3) and
    // [5,8), x = 4 finds [5,8), whose left 5 is past 4, so the result is false.
    const auto it =
        std::upper_bound(spans.begin(), spans.end(), x, [](int32_t v, const Span& s) { return v < s.right; });
    return it != spans.end() && it->left <= x;
}

bool Region::Intersects(const Rect& rect) const
{
    if (rect.Empty())
        return false;
    for (const Band& band : bands_) {
        if (band.bottom <= rect.top)
            continue;
        // Bands are sorted, so the first band at or below rect.bottom ends the search.
        if (band.top >= rect.bottom)
            break;
        for (const Span& s : SpansOf(band)) {
            if (s.right > rect.left && s.left < rect.right)
                return true;
        }
    }
    return false;
}

Rect Region::Bounds() const
{
    if (bands_.empty())
        return Rect{};
    // Top and bottom come from the first and last bands. Since spans are sorted, each band's left
    // and right extremes are its first and last span.
    Rect r{std::numeric_limits<int32_t>::max(), bands_.front().top, std::numeric_limits<int32_t>::min(),
           bands_.back().bottom};
    for (const Band& band : bands_) {
        r.left = std::min(r.left, spans_[band.first].left);
        r.right = std::max(r.right, spans_[band.first + band.count - 1].right);
    }
    return r;
}

std::vector<Rect> Region::Rects() const
{
    std::vector<Rect> rects;
    rects.reserve(spans_.size());
    for (const Band& band : bands_) {
        for (const Span& s : SpansOf(band))
            rects.push_back({s.left, band.top, s.right, band.bottom});
    }
    return rects;
}

std::string Region::Dump() const
{
    std::string out;
    for (const Band& band : bands_) {
        out += std::to_string(band.top) + "-" + std::to_string(band.bottom) + ":";
        for (const Span& s : SpansOf(band)) {
            out += ' ';
            out += std::to_string(s.left) + "-" + std::to_string(s.right);
        }
        out += "\n";
    }
    return out;
}

} // namespace plat
