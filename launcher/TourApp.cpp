#include "launcher/TourApp.h"

#include <cstdint>
#include <vector>

#include "engine/controls/BorderWnd.h"
#include "engine/controls/ImageWnd.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/TopWnd.h"
#include "engine/framework/ApplHooks.h"
#include "engine/framework/Diag.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "engine/graphics/CachedImages.h"
#include "engine/graphics/CursorMgr.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/MegaLib.h"
#include "engine/resources/TextRsrc.h"
#include "engine/resources/TplRecLoader.h"
#include "launcher/LaunchItem.h"
#include "launcher/TourSounds.h"
#include "platform/programs/Programs.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Window.h"

namespace tour {
namespace {

constexpr uint32_t kAnyLibrary = 0xFFFFFFFFu;
constexpr int32_t kWaitCursor = 3;
// The caption line at the foot of the first screen.
constexpr int16_t kCaptionTop = 405, kCaptionBottom = 440, kCaptionRight = 620;
constexpr int16_t kCaptionFont = 4;
constexpr uint32_t kCaptionBackground = 255;
constexpr int32_t kJustifyEnd = 2; // right, or bottom
// This platform reports itself as NT, where any library's button record is taken first.
constexpr bool kPlatformIsNt = true;
// Said once at start-up when the language library opens in neither form: without it the tour's
// messages lose their words (a failed start reads "PROGRAM could not be started.", the
// engine's reports give message numbers), so this one cannot come from it.
constexpr const char* kTextsUnreadable = "The tour's texts, TourData\\TourLib.Lng, could not be read.";

// Registers the library when it opened; false when it did not.
bool AddIfOpen(std::unique_ptr<CResLib> library)
{
    if (!library || library->GetStatus() != 0)
        return false;
    if (CLibMgr* manager = GetLibMgr()) {
        manager->AddLibrary(std::move(library));
        return true;
    }
    return false;
}

} // namespace

bool OpenTourLibraries()
{
    if (!AddIfOpen(std::make_unique<CMegaLib>("TourData\\TourLib.Mdt")))
        AddIfOpen(std::make_unique<CFoldLib>("TourData\\TourData.Mdt"));
    const bool texts = AddIfOpen(std::make_unique<CMegaLib>("TourData\\TourLib.Lng")) ||
                       AddIfOpen(std::make_unique<CFoldLib>("TourData\\TourData.Lng"));
    // The engine's messages are among the texts. Loaded before the custom data opens, an
    // identity of it that does not read is reported in words ("Bad definition text: LID 1")
    // rather than by a message number; the start-up loads them again from every library.
    if (const auto& loadMessages = GetApplHooks().loadEngineStrings)
        loadMessages();
    AddIfOpen(std::make_unique<CFoldLib>("TourData\\Tourdata.Cus"));
    return texts;
}

std::unique_ptr<CTextRsrc> LoadButtonRecord(int32_t id, bool nt)
{
    if (nt)
        if (std::unique_ptr<CTextRsrc> record = CTextRsrc::Create("BTN", id, kAnyLibrary, false))
            return record;
    return CTextRsrc::Create("BTN", id, CTourApp::kCustomDataMask, false);
}

// What a pick needs of the application: message boxes, the wait cursor, the screen switch
// and the link opener.
class CTourApp::Services : public LaunchServices {
public:
    Services(CTourApp& app, TourHooks& hooks) : app_(app), hooks_(hooks)
    {
        placeholder = EntryTextOf(app.strings_.get(), kPlaceholderEntry);
        linkPrefix = EntryTextOf(app.strings_.get(), kLinkPrefixEntry);
    }

    void ShowMessage(const std::string& text, bool stop) override
    {
        ShowMessageBox(text.c_str(), "", stop ? CMsgBox::kIconStop : CMsgBox::kIconInformation,
                       CMsgBox::kButtonsOk, 1);
    }
    void SwitchScreen(int32_t screen) override
    {
        // Queued: the screen changes after the click has been handled.
        SendMessageRecord(app_, kMsgSwitchScreen, 0, screen, 0, nullptr);
    }
    bool OpenLink(const std::string& url) override
    {
        return hooks_.openLink ? hooks_.openLink(url) : plat::OpenUrl(url);
    }
    void ShowBusy(bool busy) override
    {
        if (busy) {
            savedCursor_ = GetCursorId();
            SetCursorId(kWaitCursor, kAnyLibrary);
        } else {
            SetCursorId(savedCursor_, kAnyLibrary);
        }
    }

private:
    CTourApp& app_;
    TourHooks& hooks_;
    int32_t savedCursor_ = 0;
};

CTourApp::CTourApp(TourHooks hooks) : hooks_(std::move(hooks))
{
    const bool textsOpen = OpenTourLibraries();
    // The engine's messages first (Init loads them), so that a broken record is reported in
    // words rather than by a message number.
    Init(kPaletteId);
    if (!textsOpen)
        ShowMessageBox(kTextsUnreadable, "", CMsgBox::kIconExclamation, CMsgBox::kButtonsOk, 1);
    button_ = ReadScreenRecord(kButtonRecordId, true);
    // The launcher has no menu: closing its window then asks the application to quit.
    SetMenuBar(nullptr);
    if (CheckForAnother()) {
        found_ = true;
        return;
    }
    CreateBorderWnd(button_ ? button_->borderTitle.c_str() : "", 0);
    // The border window opens restored: the menu shows in a window. The setting says so, as the
    // program's return from another program shows the display the setting holds; Alt+Enter then
    // switches the border window and the setting together.
    SetScreenBorder(1);
    RegisterLiveObject(this);
    strings_ = CreateTplRec(kStringRecordId, kAnyLibrary, false);
    services_ = std::make_unique<Services>(*this, hooks_);
    SendMsg(*this, kMsgStart, 0, 0, this);
    SendCommandLineFiles();
}

CTourApp::~CTourApp()
{
    SendMsg(*this, kMsgCloseWindow, 0, 0, this);
    UnregisterLiveObject(this);
    button_.reset();
    itemImages_.clear();
    strings_.reset();
    if (!found_)
        DeleteBorderWnd();
}

bool CTourApp::CheckForAnother()
{
    // Without a button record there is nothing to look for.
    if (!button_)
        return false;
    return plat::FindWindow(button_->windowClass, button_->windowTitle) ||
           plat::FindWindow(button_->windowClass, button_->borderTitle);
}

bool CTourApp::HandleMessage(CMessage& message, CBaseObj* sender)
{
    switch (message.GetId()) {
    case kMsgStart: Start(); return true;
    case kMsgItemChosen: ItemChosen(message); return true;
    case kMsgSwitchScreen: SwitchScreen(static_cast<int32_t>(message.GetParam(0))); return true;
    case kMsgRemoveAuxFrame:
        if (auxFrame_) {
            auxFrame_->RemoveFromParent();
            delete auxFrame_;
            auxFrame_ = nullptr;
        }
        return true;
    case kMsgCloseWindow: CloseWindow(message); return true;
    case kMsgHandledNothing: return true;
    default: return CAppl::HandleMessage(message, sender);
    }
}

CFrame* CTourApp::BuildScreen(int32_t n)
{
    // The first screen takes the record read at start-up; a later one reads its own, so that a
    // screen a menu item switches to can offer a way back. Without one it is the picture alone.
    std::optional<ButtonRecord> button = std::move(button_);
    button_.reset();
    if (!button)
        button = ReadScreenRecord(n, false);
    auto* screen = new CFrame(CFrame::kKindFrame, kScreenId, CRect(0, 0, kScreenHeight, kScreenWidth), false);
    if (std::unique_ptr<CLibRsrcList> picture = LoadCbmImgSet(nullptr, n, kAnyLibrary, -1, true))
        screen->AddChild(new CImageWnd(kScreenId, CPoint(0, 0), picture.release(), 0, 0, true), false);
    if (!button)
        return screen;

    title_ = button->title;
    CImgSet* images = ItemImages(n + 1);
    const std::optional<int32_t> celHeight = CelHeight(images);
    const ItemLooks looks{static_cast<uint32_t>(button->hoverColour),
                          static_cast<uint32_t>(button->normalColour), static_cast<int16_t>(button->fontId)};
    for (size_t i = 0; i < button->entries.size(); ++i) {
        const ItemPlace place = PlaceItem(*button, i, celHeight);
        // An item partly on the menu has every edge in range but for the foot of one with a very
        // tall cel, which stops at the range's end rather than wrap.
        const CRect rect(Clamp16(place.top), Clamp16(place.left), Clamp16(place.bottom),
                         Clamp16(place.right));
        screen->AddChild(new CLaunchItem(images, std::move(button->entries[i]), button->extra,
                                         static_cast<int32_t>(i), kMsgItemChosen, this, rect, looks),
                         false);
    }
    auto* caption =
        new CTextFrame(kScreenId, CRect(kCaptionTop, 0, kCaptionBottom, kCaptionRight),
                       std::make_unique<CStr>(button->caption.c_str()), kCaptionFont, false, false);
    caption->SetBackColor(kCaptionBackground);
    caption->SetHJust(kJustifyEnd);
    caption->SetVJust(kJustifyEnd);
    screen->AddChild(caption, true);
    return screen;
}

std::optional<ButtonRecord> CTourApp::ReadScreenRecord(int32_t n, bool first)
{
    std::unique_ptr<CTextRsrc> record = LoadButtonRecord(n, kPlatformIsNt);
    // A later screen without a record of its own is its picture alone; the first one is not
    // shown without its menu. (A library holds no empty resource: an empty record is missing.)
    if (!record && !first)
        return std::nullopt;
    std::string fault = "is missing or empty";
    std::optional<ButtonRecord> button;
    if (record) {
        button = ReadButtonRecord(*record, &fault);
        // A record that would show a menu with nothing to pick is refused rather than shown.
        fault = button ? MenuFault(*button, CelHeight(ItemImages(n + 1)), kScreenWidth, kScreenHeight)
                       : "does not read: " + fault;
    }
    if (!fault.empty()) {
        const std::string text = "The button record BTN " + std::to_string(n) + " " + fault + ".";
        ReportError(kReportFatal, text.c_str(), "TourApp.cpp", __LINE__);
        return std::nullopt;
    }
    return button;
}

std::optional<int32_t> CTourApp::CelHeight(CImgSet* images)
{
    if (!images || images->GetCount() == 0)
        return std::nullopt;
    CRect cel;
    images->GetImageRect(cel, 0);
    return cel.GetHeight();
}

CImgSet* CTourApp::ItemImages(int32_t id)
{
    // Kept while the application lives: the items of a screen being replaced still show them
    // until that screen is deleted.
    auto [at, added] = itemImages_.try_emplace(id);
    if (added)
        at->second = LoadCbmImgSet(nullptr, id, kAnyLibrary, -1, true);
    return at->second.get();
}

void CTourApp::Start()
{
    screen_ = BuildScreen(kFirstScreen);
    if (!screen_) {
        SetQuitRequested(true);
        return;
    }
    CWindOptions options;
    options.close = true;
    menuWnd_ = new CTopWnd(std::make_unique<CStr>(title_.c_str()), screen_, nullptr, options);
    menuWnd_->SetCloseTarget(this);
    // The display shows this window's client area: the 640 x 480 screen.
    plat::SetPresentedWindow(menuWnd_->GetHwnd());
    menuWnd_->ShowWnd();
    menuWnd_->Activate();
    PlayTourSound(kIntroSound);
}

void CTourApp::ItemChosen(CMessage& message)
{
    const auto* item = message.GetParamPtr<CLaunchItem>(0);
    if (!item || !services_)
        return;
    PlayTourSound(kClickSound);
    const bool goOn = item->Launch(*services_);
    if (hooks_.afterPick)
        hooks_.afterPick();
    if (!goOn)
        SetQuitRequested(true);
}

void CTourApp::SwitchScreen(int32_t n)
{
    if (!menuWnd_)
        return;
    CFrame* screen = BuildScreen(n);
    if (CFrame* old = menuWnd_->SetFrame(screen))
        old->Destroy();
    screen_ = screen;
    menuWnd_->Invalidate(&screen_->GetDrawnRect());
}

void CTourApp::CloseWindow(CMessage& message)
{
    auto* window = message.GetParamPtr<CWind>(2);
    if (!window || !CWind::IsLiveWindow(window))
        window = CWind::GetTopWnd();
    if (!window)
        return;
    if (window == menuWnd_) {
        menuWnd_ = nullptr;
        screen_ = nullptr;
    }
    window->Destroy();
}

} // namespace tour
