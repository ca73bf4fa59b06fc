// The river map's picture, cells and heights: the map picture's strip and its window of rows
// around the camera, the height grid built from the height picture and the heights the ground
// is drawn and the camera kept on.
#include "game/action/river/3DRiverMap.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/Util.h"
#include "engine/graphics/ImgSet.h"

namespace {

// Heights below this are the water's.
constexpr double kDryHeight = 1e-6;
// The camera's cell is inner from this column and row on.
constexpr int32_t kInnerFrom = 3;

// The top of the random jitter of a cell's height, in tenths: water by the river's roughness,
// every other cell the roughest.
int32_t JitterRange(bool water, int16_t roughness)
{
    if (!water)
        return 35;
    switch (roughness) {
    case 0:
    case 1: return 5;
    case 2: return 15;
    case 3:
    case 4: return 35;
    default: return 0;
    }
}

} // namespace

C3DRiverMap::C3DRiverMap()
{
    for (int32_t v = 0; v < 256; ++v)
        legend_[static_cast<size_t>(v)].Clear(static_cast<uint8_t>(v));
    legend_[0].kind = C3DSceneLegend::kNothing;
}

int16_t C3DRiverMap::Load(int32_t mapId)
{
    window_.fill(nullptr);
    return strip_.Load(mapId);
}

void C3DRiverMap::Open(const CRecReader* sceneryList)
{
    strip_.Lock();
    FetchWindow(0);
    width_ = strip_.GetWidth();
    height_ = strip_.GetHeight();
    BuildLegend(sceneryList);
}

void C3DRiverMap::Unload()
{
    strip_.Unload();
    window_.fill(nullptr);
    for (C3DSceneLegend& entry : legend_)
        entry.FreeObject();
}

void C3DRiverMap::Reload(int32_t firstRow)
{
    if (strip_.GetImageId() > 0 && strip_.Reload() == CBmpStrip::kOk) {
        strip_.Lock();
        FetchWindow(firstRow);
    }
}

void C3DRiverMap::Free()
{
    heights_.clear();
    strip_.Free();
    window_.fill(nullptr);
}

void C3DRiverMap::FetchWindow(int32_t firstRow)
{
    if (strip_.GetLockCount() > 0)
        strip_.GetRows(firstRow, window_.data(), kWindowRows);
}

void C3DRiverMap::TrackWindow()
{
    if (const int32_t row = strip_.GetRow(); row != lastWindowRow_) {
        lastWindowRow_ = row;
        if (row > 1)
            FetchWindow(row - kWindowRows / 2);
    }
}

int32_t C3DRiverMap::ColumnOf(double x) { return static_cast<int32_t>(-x) >> 4; }

int32_t C3DRiverMap::RowOf(double z) { return static_cast<int32_t>(z) >> 4; }

uint8_t C3DRiverMap::CellValue(int32_t column, int32_t row) const
{
    if (column <= 0 || row <= 0 || column >= width_ || row >= height_)
        return 0;
    uint8_t* rowBytes = nullptr;
    strip_.GetRows(row, &rowBytes, 1);
    return rowBytes ? rowBytes[column] : 0;
}

C3DRiverMap::Cell C3DRiverMap::FindStart() const
{
    for (int32_t r = 1; r < height_; ++r)
        for (int32_t c = 1; c < width_; ++c)
            if (legend_[CellValue(c, r)].kind == C3DSceneLegend::kStart)
                return {c, r};
    return {1, 1};
}

void C3DRiverMap::SetCameraCell(int32_t column, int32_t row)
{
    cameraColumn_ = column;
    cameraRow_ = row;
}

void C3DRiverMap::FollowCamera(int32_t column, int32_t row)
{
    SetCameraCell(column, row);
    strip_.SetColumn(column);
    strip_.SetRow(row);
    inner_ = column >= kInnerFrom && row >= kInnerFrom && column + 1 < width_ && row + 1 < height_;
}

bool C3DRiverMap::BuildHeights(int32_t heightId, int16_t roughness)
{
    CBmpStrip heightMap;
    if (heightMap.Load(heightId) != CBmpStrip::kOk || !heightMap.Lock())
        return false;
    const int32_t heightWidth = heightMap.GetWidth();
    // Bytes beyond the height picture count as 0.
    auto heightByte = [&](int32_t column, int32_t row) -> uint8_t {
        uint8_t* bytes = nullptr;
        heightMap.GetRows(row, &bytes, 1);
        return bytes && column < heightWidth ? bytes[column] : 0;
    };
    waterLevel_ = heightByte(0, 0);
    heights_.assign(static_cast<size_t>(height_), std::vector<double>(static_cast<size_t>(width_), 0.0));
    for (int32_t r = 1; r < height_ - 1; ++r) {
        for (int32_t c = 1; c < width_ - 1; ++c) {
            const int32_t kind = legend_[CellValue(c, r)].kind;
            const int32_t range =
                JitterRange(kind == C3DSceneLegend::kWater || kind == C3DSceneLegend::kSpecial, roughness);
            const int32_t jitter = range > 0 ? CUtil::Random(0, range) : 0;
            heights_[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                heightByte(c, r) - waterLevel_ + jitter / 10.0;
        }
    }
    heightMap.Unlock();
    return true;
}

double C3DRiverMap::HeightAt(int32_t column, int32_t row) const
{
    if (row < 0 || column < 0 || row >= static_cast<int32_t>(heights_.size()))
        return 0;
    const std::vector<double>& line = heights_[static_cast<size_t>(row)];
    return column < static_cast<int32_t>(line.size()) ? line[static_cast<size_t>(column)] : 0;
}

double C3DRiverMap::GroundHeightNear(int32_t column, int32_t row) const
{
    const int32_t rowCount = static_cast<int32_t>(heights_.size());
    const int32_t columnCount = width_;
    double highest = -1e300;
    for (int32_t r = std::max(row - 2, 0); r <= std::min(row + 1, rowCount - 1); ++r)
        for (int32_t c = std::max(column - 2, 0); c <= std::min(column + 1, columnCount - 1); ++c)
            highest = std::max(highest, HeightAt(c, r));
    return highest < kDryHeight ? waterLevel_ : highest;
}

void C3DRiverMap::CornerHeights(int32_t column, int32_t row, bool flat, double out[4]) const
{
    // Vertex order of the tile: (x 0, z 0), (x 0, z 16), (x 16, z 16), (x 16, z 0); x 0 is the
    // cell's own column's far edge, z 0 the row before's edge.
    if (flat) {
        std::fill(out, out + 4, static_cast<double>(waterLevel_));
        return;
    }
    out[0] = HeightAt(column, row - 1);
    out[1] = HeightAt(column, row);
    out[2] = HeightAt(column - 1, row);
    out[3] = HeightAt(column - 1, row - 1);
}

double C3DRiverMap::CellCentreHeight(int32_t column, int32_t row) const
{
    double corners[4];
    CornerHeights(column, row, false, corners);
    return (corners[0] + corners[1] + corners[2] + corners[3]) / 4;
}
