#pragma once
// Empty modules, one on a plain frame and one on an animated frame: the module manager's tests
// put them where a screen of that kind stands, without any of that screen's content.
#include "game/base/Module.h"

class CPlainFrameModule : public CFrameModule {
public:
    explicit CPlainFrameModule(const CRect& rect) : CFrameModule(rect) {}
};

class CPlainAnimModule : public CAnimModule {
public:
    explicit CPlainAnimModule(const CRect& rect) : CAnimModule(rect) {}
};
