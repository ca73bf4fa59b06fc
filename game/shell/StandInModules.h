#pragma once
// The modules whose screens are not built yet, each on its type's base and rectangle: every
// such type is an empty module.
#include <cstdint>

#include "game/base/Module.h"

// Types 2 and 3.
class CPlainFrameModule : public CFrameModule {
public:
    explicit CPlainFrameModule(const CRect& rect) : CFrameModule(rect) {}
};

// An empty module over an animated frame.
class CPlainAnimModule : public CAnimModule {
public:
    explicit CPlainAnimModule(const CRect& rect) : CAnimModule(rect) {}
};
