#pragma once
// C3DRiverMap: the river as a grid of 16-unit cells, read from two 8-bit pictures. The map
// picture is legend-coded: each byte says what its cell is, and rows 0 and 1 hold the legend
// itself (3DRiverMapLegend.cpp), which makes the 256 legend entries (C3DSceneLegend) with their
// kinds, currents, hardness and scenery objects. The height picture gives each cell its height
// above the water level, with a random jitter by the river's roughness (3DRiverMap.cpp). The
// map follows the camera's cell: an 11-row window of the map's rows around it, and whether the
// camera stands in the map's inner area, away from its edges.
#include <array>
#include <cstdint>
#include <vector>

#include "game/action/river/3DSceneLegend.h"
#include "game/travel/BmpStrip.h"

class CFrame;
class CImgSet;
class CRecReader;
class CStr;

class C3DRiverMap {
public:
    static constexpr int32_t kCellSize = 16;
    static constexpr int16_t kWindowRows = 11;
    // Smallest map that holds a cell away from its edges.
    static constexpr int32_t kMinSide = 4;

    struct Cell {
        int32_t column;
        int32_t row;
    };

    C3DRiverMap();
    C3DRiverMap(const C3DRiverMap&) = delete;
    C3DRiverMap& operator=(const C3DRiverMap&) = delete;

    // --- The map picture (3DRiverMap.cpp) ---
    // Loads map picture CBM mapId: CBmpStrip's load result.
    int16_t Load(int32_t mapId);
    // Locks the loaded map, fetches its first rows and builds the legend from rows 0 and 1; the
    // scenery list (null: none) names the records of the scenery values.
    void Open(const CRecReader* sceneryList);
    // Frees the legend objects and unloads the map picture; the heights stay.
    void Unload();
    // Loads the map picture again after Unload, with the window from firstRow.
    void Reload(int32_t firstRow);
    // Frees the map picture and the heights.
    void Free();
    // The map picture's strip: its rows, counts of values, and the row and column it follows.
    CBmpStrip& GetStrip() { return strip_; }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }

    // --- Cells ---
    // The map byte of a cell; 0 in row 0, column 0, outside the map and for a map not loaded.
    uint8_t CellValue(int32_t column, int32_t row) const;
    static int32_t ColumnOf(double x);
    static int32_t RowOf(double z);
    // The first start cell scanning rows and columns from 1; cell (1, 1) when there is none.
    Cell FindStart() const;
    // The camera's cell; FollowCamera also moves the strip there and says whether it lies in
    // the inner area.
    void SetCameraCell(int32_t column, int32_t row);
    void FollowCamera(int32_t column, int32_t row);
    int32_t GetCameraColumn() const { return cameraColumn_; }
    int32_t GetCameraRow() const { return cameraRow_; }
    // The camera cell lies at least 3 cells from the left and top edges and 2 from the right and
    // bottom: the ground is drawn with its heights there, flat at the water level elsewhere.
    bool IsCameraInner() const { return inner_; }
    // Fetches the window again when the strip's row has changed since the last call.
    void TrackWindow();

    // --- Heights (3DRiverMap.cpp) ---
    // Builds the heights from height picture CBM heightId; false when it cannot be loaded.
    bool BuildHeights(int32_t heightId, int16_t roughness);
    // The height grid's value; 0 outside it.
    double HeightAt(int32_t column, int32_t row) const;
    // The largest height in columns c-2..c+1 and rows r-2..r+1; the water level below 1e-6.
    double GroundHeightNear(int32_t column, int32_t row) const;
    // The heights of a cell's ground tile's corners, in the tile's vertex order; all the water
    // level when flat.
    void CornerHeights(int32_t column, int32_t row, bool flat, double out[4]) const;
    // The mean of the cell's four corner heights: the height of its middle.
    double CellCentreHeight(int32_t column, int32_t row) const;
    int16_t GetWaterLevel() const { return waterLevel_; }

    // --- The legend (3DRiverMapLegend.cpp) ---
    // Whether a scenery list entry opens a section (a water value's entry that does reads as
    // none).
    static bool OpensSection(const CStr* entry);
    const C3DSceneLegend& GetLegend(uint8_t value) const { return legend_[value]; }
    C3DSceneLegend& GetLegend(uint8_t value) { return legend_[value]; }
    // Advances the animation of every animated legend object.
    void StepLegendObjects();
    // The colour a value's ground is drawn in: its entry's draw colour, or the value itself.
    uint8_t CellColour(uint8_t value) const;
    // Whether the map uses value v beyond its legend rows: the values whose sprites are made.
    bool ShowsValue(uint8_t v) const { return strip_.GetCount(v) > 1; }
    // Makes the sprites of the legend values the map uses beyond its legend rows, owned by the
    // frame; water's with the river's roughness as size class.
    void MakeLegendObjects(CFrame* owner, int16_t sizeClass);
    // The images (null: none) as the object of every unlisted and special entry.
    void ShowOverlay(CImgSet* images);

private:
    void FetchWindow(int32_t firstRow);
    void BuildLegend(const CRecReader* sceneryList);

    CBmpStrip strip_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::array<uint8_t*, kWindowRows> window_{};
    int32_t cameraColumn_ = 0;
    int32_t cameraRow_ = 0;
    bool inner_ = false;
    int32_t lastWindowRow_ = -1;
    std::vector<std::vector<double>> heights_;
    int16_t waterLevel_ = 0;
    std::array<C3DSceneLegend, 256> legend_;
};
