// Every test starts without a font table, with the built-in remap table, not loaded, and with
// no decoded sprite cels kept under the default limit.
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/RleCelCache.h"
#include "engine/graphics/RleStretchDraw.h"
#include "tests/support/TestEnv.h"

namespace {

qmtest::ResetRegistrar g_graphicsReset([] {
    CDrawEnv::ResetFonts();
    ResetRemapTable();
    ResetRleCelCache();
});

} // namespace
