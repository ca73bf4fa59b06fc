/*
 * Passes each play-field cel to DrawRleStretched unchanged; InstallPlayfieldDraw registers it with
 * the engine's animator elements.
 */
#include "game/action/catch/PlayfieldDraw.h"

#include "engine/controls/anim/AnimatorWnd.h"
#include "engine/graphics/RleStretchDraw.h"

void DrawPlayfieldCel(void* source, CDibSect* dest, const CRect& position, DrawRecord* record)
{
    DrawRleStretched(source, dest, position, record);
}

void InstallPlayfieldDraw() { SetPlayfieldCelProc(DrawPlayfieldCel); }
