#pragma once
// C3DScenePainter: how the river scene draws a frame, and what it draws with. Each frame
// (3DScenePainterDraw.cpp) it finds the horizon ahead of the camera, fills the sky (or the
// river's panorama) above it and the ground colour below, puts the map's far cells down as flat
// tiles and the near ones as the finer mesh, the legend objects as sprites standing on marker
// quads, and draws the raft figure over the bottom of the view. It owns the pictures and models
// that takes (3DScenePainter.cpp): the raft figure, the panorama, the overlay, the ground tile,
// the fine mesh, the horizon probe and the marker quad, and the settings the scene's keys tune:
// the sky and ground colours, the scenery factor, the detail level, wireframe and the overlay.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/framework/Rect.h"
#include "game/action/river/3DModel.h"

class C3DRiverMap;
class C3DView;
class CAnimFrame;
class CImgSet;
class CSceneProp;
class CSceneSeqWnd;

class C3DScenePainter {
public:
    static constexpr uint8_t kDefaultSky = 0x2f;
    static constexpr uint8_t kDefaultGround = 0x22;
    static constexpr int16_t kDefaultDetail = 3;
    static constexpr int16_t kMaxDetail = 4;

    // Links are not owned: the raft figure stands over the bottom of the view rectangle, the
    // models are the view's and drawn by it, the sprites belong to the frame and the cells and
    // legend objects are the map's.
    C3DScenePainter(const CRect& viewRect, C3DView* view, CAnimFrame* frame, C3DRiverMap& map);
    ~C3DScenePainter();
    C3DScenePainter(const C3DScenePainter&) = delete;
    C3DScenePainter& operator=(const C3DScenePainter&) = delete;

    // --- The river's pictures (3DScenePainter.cpp) ---
    // The river's settings, read from now on (null: none): the ground colour and whether a
    // panorama is drawn are taken from them.
    void SetCourse(const CSceneProp* props);
    // The ground colour the river's settings give (their -1: the default).
    uint8_t GetCourseGroundColour() const;
    // The panorama is loaded and tiled again when next drawn.
    void DropPanorama();
    // The raft figure, the map's legend objects and the overlay when it is on.
    void MakeLegendObjects();
    // Frees the panorama, the overlay and the raft figure.
    void FreeImages();
    void SetOverlayImage(int32_t id) { overlayImageId_ = id; }
    // The overlay image as the object of every unlisted and special legend entry, or none.
    void SetOverlay(bool on);
    bool IsOverlayOn() const { return overlayOn_; }
    CSceneSeqWnd* GetRaftFigure() const { return raft_.get(); }

    // --- The models ---
    // The quad each legend object stands on.
    void MakeMarker();
    // The probe that finds the horizon.
    void MakeProbe();
    // The fine ground mesh STR meshId; false, with what refused it, when it cannot be made.
    bool MakeMesh(int32_t meshId, std::string& refusal);
    // The ground tile; false when it or the horizon probe could not be made.
    bool MakeTile();
    void FreeModels();

    // --- Drawing (3DScenePainterDraw.cpp) ---
    // One frame into the view's pixels; false when there is nothing to draw with yet.
    bool Draw();
    // Puts legend value's object standing on the cell on the draw list (base < 0: the cell's
    // own height). Water's ripples stand near the cell's corner; every other object in the
    // middle of its cell.
    void PutCellObject(uint8_t value, int32_t column, int32_t row, double base);
    // The quad the last object put on the draw list stands on (its vertex 0 the foot, in the
    // world after the put).
    const C3DModel* GetMarker() const { return marker_.get(); }
    int16_t GetHorizonRow() const { return horizonRow_; }

    // --- What the keys tune ---
    // The detail level sets the view's vertical scale and far distance, plain ground (far tiles
    // only) and the overlay.
    void SetDetailLevel(int16_t level);
    int16_t GetDetailLevel() const { return detail_; }
    bool IsSimpleGround() const { return simpleGround_; }
    bool IsWireframe() const { return wireframe_; }
    void SetWireframe(bool on) { wireframe_ = on; }
    // How tall scenery objects stand: their image's height in pixels times this, in world units.
    // The raft's motion keeps a link to it, for how wide the objects it strikes are drawn.
    const double& GetSceneryFactor() const { return sceneryFactor_; }
    void SetSceneryFactor(double factor) { sceneryFactor_ = factor; }
    uint8_t GetSkyColour() const { return sky_; }
    void SetSkyColour(uint8_t colour) { sky_ = colour; }
    uint8_t GetGroundColour() const { return ground_; }
    void SetGroundColour(uint8_t colour) { ground_ = colour; }

private:
    // 3DScenePainter.cpp
    void MakeRaftFigure();
    // 3DScenePainterDraw.cpp
    void DrawSkyAndGround();
    void ComputeCellWindows();
    void DrawFarCells();
    void DrawNearCells();
    bool InNearWindow(int32_t column, int32_t row) const;
    void PlaceTile(int32_t column, int32_t row, uint8_t colour, bool flat);
    void PlaceMesh(int32_t column, int32_t row, uint8_t colour);

    // Links.
    CRect viewRect_;
    C3DView* view_;
    CAnimFrame* frame_;
    C3DRiverMap& map_;
    const CSceneProp* props_ = nullptr;
    // Models.
    std::unique_ptr<C3DModel> tile_;
    std::unique_ptr<C3DModel> probe_;
    std::unique_ptr<C3DModel> marker_;
    std::unique_ptr<C3DModel> mesh_;
    // Sky, ground and horizon.
    uint8_t sky_ = kDefaultSky;
    uint8_t ground_ = kDefaultGround;
    int16_t horizonRow_ = 0;
    std::unique_ptr<CImgSet> panorama_;
    bool usePanorama_ = false;
    bool panoramaTiled_ = false;
    // The overlay and the raft figure.
    int32_t overlayImageId_ = 0;
    std::unique_ptr<CImgSet> overlay_;
    bool overlayOn_ = false;
    std::unique_ptr<CImgSet> raftImage_;
    std::unique_ptr<CSceneSeqWnd> raft_;
    // The cells drawn this frame.
    CRect farCells_;  // columns left..right, rows top..bottom
    CRect nearCells_; // likewise
    // What the keys tune.
    bool wireframe_ = false;
    int16_t detail_ = kDefaultDetail;
    bool simpleGround_ = false;
    double sceneryFactor_ = 0.2;
};
