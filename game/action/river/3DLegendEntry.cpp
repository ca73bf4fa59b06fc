/*
 * Works out the rectangle of the picture an entry shows now, preferring its animation frame.
 */
#include "game/action/river/3DLegendEntry.h"

#include "engine/framework/Rect.h"
#include "engine/graphics/ImgSet.h"

CRect C3DLegendEntry::ImageRect() const
{
    CRect image;
    if (CImgSet* images = GetObjectImage()) {
        const int16_t frame = GetAnimationFrame();
        // A negative frame means no animation, so the image set's own index picks the image.
        images->GetImageRect(image, frame >= 0 ? frame : images->GetIndex());
    }
    return image;
}
