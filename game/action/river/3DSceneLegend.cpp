// One entry of the river map's legend: its object's sprite made and freed, and the frame it draws.
#include "game/action/river/3DSceneLegend.h"

#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/ImgSet.h"
#include "engine/graphics/RleImgSet.h"
#include "engine/graphics/RleStretchDraw.h"
#include "game/action/river/3DRiverMap.h"
#include "game/base/GameImages.h"
#include "game/travel/SceneSeqWnd.h"

C3DSceneLegend::C3DSceneLegend() = default;

C3DSceneLegend::~C3DSceneLegend() { FreeObject(); }

void C3DSceneLegend::Clear(uint8_t v)
{
    // Freeing first releases the entry's own sprite and image before its fields are reset.
    FreeObject();
    // FreeObject keeps a pointer to the overlay, so it is dropped here.
    objectImage = nullptr;
    value = v;
    sequence = 0;
    kind = kUnlisted;
    objectImageId = 0;
    listEntry = -1;
    drawGround = 1;
    current = 0;
    hardness = kDefaultHardness;
    animated = false;
    drawColour = 0;
}

bool C3DSceneLegend::MakeObject(CFrame* owner, int16_t sizeClass)
{
    // Any earlier object is freed first, so calling this again replaces the object rather than
    // keeping two.
    FreeObject();
    ownImage = LoadImage("RLES", 0, objectImageId, false, 1);
    // On failure no element exists. objectImage keeps whatever FreeObject left, which may be the
    // overlay.
    if (!ownImage)
        return false;
    objectImage = ownImage.get();
    if (kind == kWater)
        element = std::make_unique<CRiverSeqWnd>(CFrame::kNewId, CPoint(0, 0), owner, ownImage.get(),
                                                 objectImageId, current, sizeClass);
    else
        element = std::make_unique<CSceneSeqWnd>(CFrame::kNewId, CPoint(0, 0), owner, ownImage.get(),
                                                 objectImageId);
    element->SetShown(true);
    // An image with more than one cel plays its animation from cel 0.
    animated = ownImage->GetCount() > 1;
    if (animated)
        element->SetAnimation(0);
    return true;
}

void C3DSceneLegend::FreeObject()
{
    element.reset();
    // objectImage is cleared only when it points at the entry's own image; a borrowed overlay
    // stays.
    if (ownImage && objectImage == ownImage.get())
        objectImage = nullptr;
    ownImage.reset();
    animated = false;
}

int16_t C3DSceneLegend::GetAnimationFrame() const { return element ? element->GetCel() : -1; }

void C3DSceneLegend::DrawAnimationFrame(CDrawEnv* env, const CRect& dest, const CRect& clip)
{
    auto* sprites = dynamic_cast<CRleImgSet*>(objectImage);
    CDibSect* bitmap = env ? env->GetBitmap() : nullptr;
    // Only an RLE sprite set is drawn, and only when there is a bitmap and an element; otherwise
    // nothing is drawn.
    if (!sprites || !bitmap || !element)
        return;
    CRect clipArea = clip;
    // The clip is passed as the address of a local copy, which stays valid only through the Draw
    // call below.
    sprites->SetDrawProc(DrawRleStretched, element->GetCel(), reinterpret_cast<intptr_t>(&clipArea), 0, 0);
    sprites->Draw(bitmap, dest);
}

C3DPoint C3DSceneLegend::StandingPoint(int32_t column, int32_t row) const
{
    constexpr double kHalfCell = C3DRiverMap::kCellSize / 2.0;
    // x runs negative with the column. With 16-unit cells, column 2, row 3 gives x = -40 and z =
    // 56.
    C3DPoint point{-C3DRiverMap::kCellSize * static_cast<double>(column) - kHalfCell, 0,
                   C3DRiverMap::kCellSize * static_cast<double>(row) + kHalfCell, 0};
    if (element) {
        point.x -= element->GetMotion(0);
        point.z += element->GetMotion(2);
    }
    return point;
}

double C3DSceneLegend::FootHeight(double ground, double sceneryFactor) const
{
    if (!element)
        return ground;
    // For a picture 40 high, with base 30, factor 0.5 and offset 0, the foot is ground - 5.
    return ground - (ImageRect().GetHeight() - element->GetBaseValue()) * sceneryFactor +
           element->GetMotion(1);
}

double C3DSceneLegend::DrawnWidth(double sceneryFactor, double verticalScale) const
{
    const CRect image = ImageRect();
    // A picture 32 wide at factor 0.5 and vertical scale 2 is drawn 32 units wide.
    return image.GetWidth() * sceneryFactor * verticalScale;
}
