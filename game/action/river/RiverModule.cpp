#include "game/action/river/RiverModule.h"

#include "engine/framework/Stopwatch.h"
#include "engine/framework/Str.h"
#include "engine/graphics/CursorMgr.h"
#include "game/action/river/3DScene.h"
#include "game/action/river/3DView.h"
#include "game/action/river/RiverEventObj.h"
#include "game/base/ButtonPanel.h"
#include "game/base/CtrlBarFrm.h"
#include "game/base/GameGlobals.h"

CRiverModule::CRiverModule(const CRect& rect, int16_t flagValue)
    : CAnimModule(rect), area_(0, 0, 400, 640), busy_(std::make_unique<CBusyCursor>()),
      panel_(std::make_unique<CButtonPanel>(this)), flags_(std::make_unique<CRiverEventObj>(flagValue))
{
}

CRiverModule::~CRiverModule() = default;

void CRiverModule::ShowBarMessage(const char* text, uint32_t ticks)
{
    if (CCtrlBarFrm* bar = GetCtrlBar())
        bar->SetMessage(std::make_unique<CStr>(text));
    messageShown_ = true;
    messageUntil_ = now_ + ticks;
}

void CRiverModule::TakeBarMessageDown()
{
    if (CCtrlBarFrm* bar = GetCtrlBar())
        bar->SetMessage(nullptr);
    messageShown_ = false;
}
