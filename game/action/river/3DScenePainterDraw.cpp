// Drawing one frame of the river: sky (or panorama) and ground colour split at the horizon,
// then the cells in a window around the heading: far cells as flat tiles, near cells as the
// finer mesh, legend objects as sprites standing on marker quads, and the raft figure on top.
#include <algorithm>

#include "engine/controls/AnimFrame.h"
#include "engine/framework/Util.h"
#include "engine/graphics/ImgSet.h"
#include "game/action/river/3DRiverMap.h"
#include "game/action/river/3DScenePainter.h"
#include "game/action/river/3DView.h"
#include "game/base/GameImages.h"
#include "game/travel/SceneObj.h"
#include "game/travel/SceneSeqWnd.h"

namespace {

// How far ahead the horizon probe and the cell window's corners lie.
constexpr double kLookAhead = 800;
// Half the angle the cell window covers.
constexpr int16_t kHalfWindowAngle = 45;
// The fine mesh's vertices: the corners, the edge midpoints and the centre.
constexpr int kMeshCorners[4] = {0, 2, 6, 8};

// Lowest and highest of two values, a window of cells around the camera's own.
struct CellSpan {
    // Both bounds are inclusive cell indices.
    int32_t low;
    int32_t high;
};

// The far and near spans along one axis from the two corner cells and the camera's cell.
void SpanAround(int32_t a, int32_t b, int32_t camera, CellSpan& far, CellSpan& near)
{
    // The far span always covers both corner cells. When both lie past the camera, far reaches 3
    // cells behind it and near shifts forward. Example: camera 10, corners 14 and 16 give far
    // 7..16 and near 8..13. When both lie at or behind it, far reaches 3 ahead and near runs
    // 7..12. When they straddle it, near is a symmetric 7..13.
    far = {std::min(a, b), std::max(a, b)};
    if (a > camera && b > camera) {
        far.low = camera - 3;
        near = {camera - 2, camera + 3};
    } else if (a <= camera && b <= camera) {
        far.high = camera + 3;
        near = {camera - 3, camera + 2};
    } else {
        near = {camera - 3, camera + 3};
    }
}

// Jitter in hundredths, used to scatter water ripples.
double RandomHundredths() { return CUtil::Random(0, 400) / 100.0; }

} // namespace

bool C3DScenePainter::Draw()
{
    // Nothing to draw with: no view, no frame buffer, or no horizon probe.
    if (!view_ || !view_->GetFrameBuffer() || !probe_)
        return false;
    // Built first, so the probe's transforms this frame use the current camera.
    view_->BuildViewMatrix();
    int16_t pitch = 0, heading = 0, roll = 0;
    view_->GetAngles(pitch, heading, roll);
    const C3DPoint& camera = view_->GetPosition();
    // The probe stands at height 0, kLookAhead ahead along the heading; the screen row it projects
    // to is taken as the horizon.
    probe_->position = {camera.x + kLookAhead * view_->Sine(heading), 0,
                        camera.z + kLookAhead * view_->Cosine(heading), 0};
    view_->ModelToWorld(*probe_);
    view_->WorldToCamera(*probe_);
    int16_t sx = 0, sy = 0;
    view_->ProjectPoint(probe_->camera[0], sx, sy);
    const C3DFrameBuffer& fb = *view_->GetFrameBuffer();
    // The lower bound leaves at least the top clip row as sky; a horizon at clipBottom leaves no
    // ground fill.
    horizonRow_ = std::clamp<int16_t>(sy, static_cast<int16_t>(fb.clipTop + 1), fb.clipBottom);
    DrawSkyAndGround();
    ComputeCellWindows();
    // The legend objects and the raft are stepped before anything is queued, so this frame shows
    // their new frames.
    map_.StepLegendObjects();
    if (raft_)
        raft_->Step(true);
    DrawFarCells();
    if (!simpleGround_)
        DrawNearCells();
    // The list is cleared after drawing so the next frame starts empty; the raft figure is then
    // drawn over the finished scene.
    view_->DrawList(wireframe_);
    view_->ClearDrawList();
    if (raft_ && frame_)
        if (CDrawEnv* env = frame_->GetDrawEnv())
            raft_->DrawContent(env, viewRect_);
    return true;
}

void C3DScenePainter::DrawSkyAndGround()
{
    const C3DFrameBuffer& fb = *view_->GetFrameBuffer();
    const auto rows = [&](int16_t top, int16_t bottom) {
        // CRect takes top, left, bottom, right; the right edge is clipRight + 1, one past the last
        // column.
        return CRect(top, fb.clipLeft, bottom, static_cast<int16_t>(fb.clipRight + 1));
    };
    if (horizonRow_ > fb.clipTop) {
        // Loaded on the first draw after SetCourse or DropPanorama. A failed load leaves panorama_
        // null, so the plain sky is drawn and the load is tried again next frame.
        if (usePanorama_ && props_ && !panorama_) {
            panorama_ = LoadImage("CBMP", 0, props_->GetPanoramaImageId(), false, 1);
            panoramaTiled_ = false;
        }
        if (usePanorama_ && panorama_) {
            // Tiled once per loaded image; DropPanorama clears the flag.
            if (!panoramaTiled_) {
                view_->TilePanorama(*panorama_);
                panoramaTiled_ = true;
            }
            // The sky colour fills the rows above the horizon first; the panorama is then drawn,
            // given the row below the horizon.
            view_->FillRows(sky_, rows(fb.clipTop, static_cast<int16_t>(horizonRow_ - 1)));
            view_->DrawPanorama(*panorama_, static_cast<int16_t>(horizonRow_ + 1));
        } else {
            view_->FillRows(sky_, rows(fb.clipTop, static_cast<int16_t>(horizonRow_ - 1)));
        }
    }
    if (horizonRow_ < fb.clipBottom)
        view_->FillRows(ground_, rows(horizonRow_, fb.clipBottom));
}

void C3DScenePainter::ComputeCellWindows()
{
    const C3DPoint& camera = view_->GetPosition();
    int16_t pitch = 0, heading = 0, roll = 0;
    view_->GetAngles(pitch, heading, roll);
    int32_t columns[2], rows[2];
    // The window's two corners lie kHalfWindowAngle either side of the heading, each kLookAhead
    // away.
    const int16_t angles[2] = {C3DView::AddAngle(heading, kHalfWindowAngle),
                               C3DView::AddAngle(heading, -kHalfWindowAngle)};
    for (int i = 0; i < 2; ++i) {
        columns[i] = C3DRiverMap::ColumnOf(camera.x + kLookAhead * view_->Sine(angles[i]));
        rows[i] = C3DRiverMap::RowOf(camera.z + kLookAhead * view_->Cosine(angles[i]));
    }
    CellSpan farColumns{}, nearColumns{}, farRows{}, nearRows{};
    SpanAround(columns[0], columns[1], C3DRiverMap::ColumnOf(camera.x), farColumns, nearColumns);
    SpanAround(rows[0], rows[1], C3DRiverMap::RowOf(camera.z), farRows, nearRows);
    // hi is raised to lo on a small map so std::clamp's lo <= hi holds. Example: mapWidth 3 makes
    // the far columns' hi 1, below lo 2, so every column clamps to 2.
    const auto clamp = [](int32_t v, int32_t lo, int32_t hi) {
        return static_cast<int16_t>(std::clamp(v, lo, std::max(lo, hi)));
    };
    const int32_t mapWidth = map_.GetWidth(), mapHeight = map_.GetHeight();
    // The far window keeps margins of 3 rows and 2 columns, capped at height - 2 and width - 2;
    // the near window keeps 2 and 1, capped at height - 1 and width - 1.
    farCells_ = CRect(clamp(farRows.low, 3, mapHeight - 2), clamp(farColumns.low, 2, mapWidth - 2),
                      clamp(farRows.high, 3, mapHeight - 2), clamp(farColumns.high, 2, mapWidth - 2));
    nearCells_ = CRect(clamp(nearRows.low, 2, mapHeight - 1), clamp(nearColumns.low, 1, mapWidth - 1),
                       clamp(nearRows.high, 2, mapHeight - 1), clamp(nearColumns.high, 1, mapWidth - 1));
}

bool C3DScenePainter::InNearWindow(int32_t column, int32_t row) const
{
    // Always false on simple ground; otherwise it keeps far tiles out of cells the mesh covers.
    return !simpleGround_ && column >= nearCells_.GetLeft() && column <= nearCells_.GetRight() &&
           row >= nearCells_.GetTop() && row <= nearCells_.GetBottom();
}

void C3DScenePainter::DrawFarCells()
{
    // Upper bounds are exclusive here, but inclusive in DrawNearCells.
    for (int32_t r = farCells_.GetTop(); r < farCells_.GetBottom(); ++r) {
        for (int32_t c = farCells_.GetLeft(); c < farCells_.GetRight(); ++c) {
            const uint8_t v = map_.CellValue(c, r);
            // Value 0 is an empty cell, with no object and no ground.
            if (v == 0)
                continue;
            const C3DSceneLegend& e = map_.GetLegend(v);
            if (e.objectImage)
                PutCellObject(v, c, r, simpleGround_ ? map_.GetWaterLevel() : -1);
            if (simpleGround_) {
                // On simple ground only special cells get a tile, always flat, over the sky and
                // ground fill.
                if (e.kind == C3DSceneLegend::kSpecial)
                    PlaceTile(c, r, map_.CellColour(v), true);
            } else if (e.drawGround && !InNearWindow(c, r)) {
                PlaceTile(c, r, map_.CellColour(v), !map_.IsCameraInner());
            }
        }
    }
}

void C3DScenePainter::DrawNearCells()
{
    for (int32_t r = nearCells_.GetTop(); r <= nearCells_.GetBottom(); ++r)
        for (int32_t c = nearCells_.GetLeft(); c <= nearCells_.GetRight(); ++c)
            if (const uint8_t v = map_.CellValue(c, r); v != 0 && map_.GetLegend(v).drawGround)
                PlaceMesh(c, r, map_.CellColour(v));
}

void C3DScenePainter::PlaceTile(int32_t column, int32_t row, uint8_t colour, bool flat)
{
    double corners[4];
    map_.CornerHeights(column, row, flat, corners);
    // The four corner heights become the tile's vertices 0 to 3.
    for (int i = 0; i < 4; ++i)
        tile_->model[i].y = corners[i];
    tile_->polygons[0].colour = tile_->polygons[0].colourCopy = colour;
    // x falls as the column grows: column 2 gives x = -3 * kCellSize, and z is row * kCellSize.
    tile_->position = {-C3DRiverMap::kCellSize * (column + 1.0), 0,
                       C3DRiverMap::kCellSize * static_cast<double>(row), 0};
    // Recomputed because the vertex heights just changed.
    ComputeRadius(*tile_);
    view_->QueueModel(*tile_);
}

void C3DScenePainter::PlaceMesh(int32_t column, int32_t row, uint8_t colour)
{
    // With no mesh, or one of fewer than 9 vertices, the cell gets a tile instead.
    if (!mesh_ || mesh_->vertexCount < 9) {
        PlaceTile(column, row, colour, !map_.IsCameraInner());
        return;
    }
    double corners[4];
    map_.CornerHeights(column, row, !map_.IsCameraInner(), corners);
    // Mesh vertex k sits at x = 8 (k mod 3), z = 8 (k / 3).
    C3DPoint* v = mesh_->model;
    // Mesh vertices 0, 2, 6 and 8 take corners 0, 3, 1 and 2 in turn.
    v[kMeshCorners[0]].y = corners[0];
    v[kMeshCorners[1]].y = corners[3];
    v[kMeshCorners[2]].y = corners[1];
    v[kMeshCorners[3]].y = corners[2];
    // Edge midpoints average their two corners and the centre averages all four. Example: corners
    // 0, 4, 8, 4 at vertices 0, 2, 6, 8 give v1 = 2, v3 = 4, v5 = 4, v7 = 6 and v4 = 4.
    v[1].y = (v[0].y + v[2].y) / 2;
    v[3].y = (v[0].y + v[6].y) / 2;
    v[5].y = (v[2].y + v[8].y) / 2;
    v[7].y = (v[6].y + v[8].y) / 2;
    v[4].y = (v[0].y + v[2].y + v[6].y + v[8].y) / 4;
    for (int16_t i = 0; i < mesh_->polygonCount; ++i)
        mesh_->polygons[i].colour = mesh_->polygons[i].colourCopy = colour;
    mesh_->position = {-C3DRiverMap::kCellSize * (column + 1.0), 0,
                       C3DRiverMap::kCellSize * static_cast<double>(row), 0};
    ComputeRadius(*mesh_);
    view_->QueueModel(*mesh_);
}

void C3DScenePainter::PutCellObject(uint8_t value, int32_t column, int32_t row, double base)
{
    C3DSceneLegend& e = map_.GetLegend(value);
    if (!marker_ || !e.objectImage)
        return;
    const CSceneSeqWnd* element = e.element.get();
    double x = 0, z = 0, y = 0;
    if (e.kind == C3DSceneLegend::kWater) {
        // Ripples only on cells with an even column and an even row, at most one per 2 by 2 block.
        if (column % 2 != 0 || row % 2 != 0)
            return;
        const double r1 = RandomHundredths();
        const double r2 = RandomHundredths();
        const double r3 = RandomHundredths();
        // 4 * (row % 8) staggers ripples from row to row, e.g. 24 units on row 6, and the jitter
        // scatters them; y sinks by up to the third jitter.
        x = -C3DRiverMap::kCellSize * static_cast<double>(column) + 4 * (row % 8) + r1;
        z = C3DRiverMap::kCellSize * static_cast<double>(row) + r2;
        y = (base >= 0 ? base : map_.HeightAt(column, row)) - r3;
        if (element) {
            // The element's motion shifts the ripple.
            x -= element->GetMotion(0);
            z += element->GetMotion(2);
        }
    } else {
        // The marker quad's foot stands half a cell in from its position along x and z: placed
        // half a cell back from where the object stands, the middle of its cell (the cell the
        // raft collides with), on the height of the fine mesh's centre there.
        const C3DPoint foot = e.StandingPoint(column, row);
        x = foot.x - C3DRiverMap::kCellSize / 2.0;
        z = foot.z - C3DRiverMap::kCellSize / 2.0;
        y = base >= 0 ? base : map_.CellCentreHeight(column, row);
    }
    y = e.FootHeight(y, sceneryFactor_);
    C3DPoint* v = marker_->model;
    // Vertices 0, 2 and 3 sit at the foot, and vertex 1 is raised by the image height times
    // sceneryFactor_, e.g. 50 px times 0.2 gives 10 units.
    v[0].y = v[2].y = v[3].y = y;
    v[1].y = y + e.ImageRect().GetHeight() * sceneryFactor_;
    marker_->position = {x, 0, z, 0};
    ComputeRadius(*marker_);
    // A culled marker is not put on the list, and its colour and legend stay as they were.
    if (view_->CullModel(*marker_, true))
        return;
    marker_->polygons[0].colour = marker_->polygons[0].colourCopy = map_.CellColour(value);
    // The polygon carries its legend entry onto the draw list.
    marker_->polygons[0].legend = &e;
    view_->ModelToWorld(*marker_);
    view_->WorldToCamera(*marker_);
    view_->AddToDrawList(*marker_, 1);
}
