/*
 * Runs the game application's lifetime. The constructor installs the game's hooks, sets up
 * settings and finds the libraries; on success it starts the engine and fills the Game() globals,
 * and on failure it unwinds what it made. The destructor closes the windows with command 201 and
 * then deletes each global, nulling each pointer. g_appl holds the live instance that GetGameAppl
 * and GameString read.
 */
#include "game/shell/QM3Appl.h"

#include "engine/controls/BorderWnd.h"
#include "engine/controls/InputState.h"
#include "engine/controls/Registrar.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/TopWnd.h"
#include "engine/controls/text/PopContent.h"
#include "engine/controls/text/PopWind.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Options.h"
#include "engine/framework/RegSettings.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/Printer.h"
#include "engine/media/SndMgr.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RawParser.h"
#include "engine/resources/RsrcCache.h"
#include "engine/resources/TplRecLoader.h"
#include "game/action/catch/PlayfieldDraw.h"
#include "game/base/DriveLibMgr.h"
#include "game/base/GameGlobals.h"
#include "game/base/LibraryDiscovery.h"
#include "game/base/MainWnd.h"
#include "game/base/SoundSlots.h"
#include "game/shell/DiscSwitch.h"
#include "game/shell/GameSaveHost.h"
#include "game/shell/ModuleFactory.h"
#include "game/shell/SavePrompt.h"
#include "game/shell/TemplateTypes.h"

namespace {

constexpr int32_t kBorderColor = -32000;
constexpr float kCacheReserve = 4608000.0f;
// Sent by the destructor before the globals the windows may still use are deleted.
constexpr int32_t kMsgCloseActive = 201;
constexpr uint32_t kPopupColor = 245;
constexpr int32_t kPopupDelay = 40;

// Set by the constructor; the destructor clears it only if it still points at the instance being
// destroyed.
CQM3Appl* g_appl = nullptr;

} // namespace

CQM3Appl* GetGameAppl() { return g_appl; }

std::unique_ptr<CStr> GameString(int32_t n)
{
    // Both a missing application and a missing entry become an empty CStr, so callers such as the
    // save prompt can dereference the result.
    std::unique_ptr<CStr> text = g_appl ? g_appl->GetString(n) : nullptr;
    return text ? std::move(text) : std::make_unique<CStr>();
}

int32_t CQM3Appl::ImageCacheSize(int32_t freeMemory)
{
    // No free memory at all would divide by zero; a machine that short keeps nothing cached.
    const float m = static_cast<float>(freeMemory < 1 ? 1 : freeMemory);
    // With M = 9,216,000 the result is (9,216,000 - 4,608,000) × 0.5 = 2,304,000. When M is
    // 4,608,000 or less, the first factor is not positive and the size is 0.
    const float size = (m - kCacheReserve) * (kCacheReserve / m);
    return size < 1.0f ? 0 : static_cast<int32_t>(size);
}

CQM3Appl::CQM3Appl(const ApplRequirements* requirements) : CAppl(requirements)
{
    g_appl = this;
    InstallGameSaveHost(true);
    SetDiscSwitch(&SwitchAppDisc);
    InstallGameModules();
    // The play field's animated objects draw their cels behind the field's priority mask.
    InstallPlayfieldDraw();
    StoreId(kId);
    // The game's manager finds discs on the drives.
    if (GetLibMgr())
        SetLibMgr(std::make_unique<CDriveLibMgr>());
    ResetGameGlobals();
    DeleteAllSounds();
    registrar_ = std::make_unique<CRegistrar>();
    RegisterTemplateTypes();
    Game().settings = new CRegSettings("Quillmark III", "QMK3");
    SetOptionSettings(Game().settings);
    // Undoes the registrar and the settings in reverse order and nulls Game().settings, so the
    // destructor finds nothing left to delete. Init is never reached.
    if (FindDataLibraries() != 0) {
        startFailed_ = true;
        SetQuitRequested(true);
        registrar_.reset();
        SetOptionSettings(nullptr);
        delete Game().settings;
        Game().settings = nullptr;
        return;
    }
    Init(kPaletteId);
    for (int32_t id : kDefinitionRecords)
        CRawParser::ParseResource("VAL", id, CLibMgr::kAllLibraries);
    // The first entry becomes the disc folder name before the list moves to the drive manager.
    // Without a CDriveLibMgr, the list is released at the end of this block.
    if (std::unique_ptr<CTplRec> discNames = CreateTplRec(kDiscNamesList, CLibMgr::kAllLibraries, false)) {
        discFolder_ = discNames->GetEntryString(0);
        if (CDriveLibMgr* manager = GetDriveLibMgr())
            manager->SetDiscNames(std::move(discNames));
    }
    // The string list must be loaded before GetString(0) titles the border window; a missing title
    // gives an empty one.
    stringList_ = CreateTplRec(kStringList, CLibMgr::kAllLibraries, false);
    const std::unique_ptr<CStr> title = GetString(0);
    CreateBorderWnd(title ? title->GetText() : "", kBorderColor);
    SetUseMenuBar(false);
    Game().printer = new CPrinter();
    // The cache is sized once, from the free memory at start.
    Game().imageCache = new CRsrcCache(ImageCacheSize(GetFreeMemory()));
    SetupPopup();
    Game().msgFilter = new CMsgFilter();
    RegisterLiveObject(this);
}

void CQM3Appl::SetupPopup()
{
    auto* popup = new CPopWind(nullptr, nullptr, nullptr, -1);
    // Only a first frame that is a text frame gets styled: centred, opaque, and with one colour
    // for text and foreground.
    if (auto* text = dynamic_cast<CTextFrame*>(popup->GetFirstFrame())) {
        text->SetHJust(1);
        text->SetVJust(1);
        text->SetTransparent(false);
        text->SetTextColor(kPopupColor);
        text->SetForeColor(kPopupColor);
    }
    // Help shows once the mouse has rested on a frame for 40 ticks, not while it passes over.
    popup->SetDelay(kPopupDelay);
    Game().popup = popup;
    SetPopupHelp(true);
}

CQM3Appl::~CQM3Appl()
{
    discFolder_.reset();
    // The global is nulled before the delete, so nothing reached during the filter's deletion
    // finds it.
    if (CMsgFilter* filter = Game().msgFilter) {
        filter->Reset();
        Game().msgFilter = nullptr;
        delete filter;
    }
    SendMsg(*this, kMsgCloseActive, 0, 0, this);
    RegisterLiveObject(this);
    DeleteAllSounds();
    CSndMgr::ReleaseDevice();
    stringList_.reset();
    delete Game().imageCache;
    Game().imageCache = nullptr;
    SetOptionSettings(nullptr);
    delete Game().settings;
    Game().settings = nullptr;
    registrar_.reset();
    // A document that is still loading is only forgotten here, not deleted.
    CloseDocument();
    delete Game().printer;
    Game().printer = nullptr;
    delete Game().popup;
    Game().popup = nullptr;
    // The game window and the top window went with command 201; what is left of them goes now.
    delete Game().topWnd;
    Game().topWnd = nullptr;
    Game().mainWnd = nullptr;
    InstallGameSaveHost(false);
    SetDiscSwitch(nullptr);
    if (g_appl == this)
        g_appl = nullptr;
}

void CQM3Appl::Run()
{
    // A failed start returns before any window or sound device is made.
    if (IsQuitRequested())
        return;
    // The game window opens before the sound device, and both come before any command-line saved
    // games are sent.
    SendMsg(*this, 2, 0, 0, this);
    CSndMgr::CreateDevice();
    SendCommandLineFiles();
    CAppl::Run();
}

std::unique_ptr<CStr> CQM3Appl::GetString(int32_t n) const
{
    // Null when the string list did not load, as well as when entry n is missing.
    return stringList_ ? stringList_->GetEntryString(n) : nullptr;
}
