// The launcher's application on a small tour of its own, in the folder libraries a modder
// would write: the first screen's layout, the screen switch, the tour sounds, the picks and
// the greyed add-on that comes alive once it is installed.
#include "launcher/TourApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/controls/BorderWnd.h"
#include "engine/controls/ImageWnd.h"
#include "engine/controls/TextFrame.h"
#include "engine/controls/TopWnd.h"
#include "engine/controls/text/EngineHooks.h"
#include "engine/framework/Appl.h"
#include "engine/framework/EngineProfile.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "engine/resources/FormatList.h"
#include "engine/resources/TextRsrc.h"
#include "launcher/LaunchItem.h"
#include "platform/programs/NamedLock.h"
#include "platform/programs/Settings.h"
#include "platform/sound/SoundFiles.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/Window.h"
#include "tests/launcher/TourFolder.h"
#include "tests/support/FatalReports.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/FrameStripFixtures.h"
#include "tests/support/LibraryFixtures.h"

namespace tour_app_test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFormat = "string string string string long long long long long long string string "
                                "list string long string long string byte byte endlist";
// Items from (40, 60), 40 pixels apart with 30-pixel cels.
constexpr const char* kHeader =
    R"("Menu" "Menu window" "WClass" "Menu border" 40 60 20 4 251 255 "Caption" "x" )";
constexpr const char* kItems = R"("Play" 0 "quillgame" 0 "PROGRAM would not start." 1 0
                                  "Add-on" 0 "*APPL[Trails][1.0] trails" 0 "Not installed." 0 0
                                  "About" 0 "*MENU 1002" 0 "" 0 0
                                  "Broken" 0 "*menu 2" 0 "" 1 0
                                  "Exit" 0 "" 0 "" 1 0)";

std::vector<uint8_t> Picture(int16_t width, int16_t height, uint8_t colour)
{
    return qmtest::MakeFrameStrip({qmtest::CodedFrame(
        width, height, std::vector<uint8_t>(static_cast<size_t>(width * height), colour))});
}

class TourApp : public TourFolder {
protected:
    void SetUp() override
    {
        TourFolder::SetUp();
        InstallEngineHooks();
        SetEngineProfile(LauncherProfile());
        // The data as a folder library: the fallback of TourLib.Mdt.
        qmtest::FolderLibraryWriter data(tour_ / "TourData" / "TourData.Mdt");
        // Mask 1: only the custom data answers mask 4.
        data.Add("LID", 1, "1, 1, 0, \"tour data\", \"VSP\"\n");
        fs::copy(qmtest::SourceDir() / "data" / "launcher" / "TourLib.Mdt" / "CLT", data.Folder() / "CLT");
        data.Add("CBM", 1000, Picture(64, 48, 30));
        std::vector<qmtest::FrameSpec> cels;
        for (uint8_t colour : {40, 41, 42})
            cels.push_back(qmtest::CodedFrame(30, 30, std::vector<uint8_t>(900, colour)));
        data.Add("CBM", 1001, qmtest::MakeFrameStrip(cels));
        qmtest::FolderLibraryWriter texts(tour_ / "TourData" / "TourData.Lng");
        texts.Add("LID", 1, "2, 1, 0, \"tour texts\", \"VSP\"\n");
        texts.Add("STR", 100, "\"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"PROGRAM\" \"\" \"Please visit\"\n");
        custom_ = std::make_unique<qmtest::FolderLibraryWriter>(tour_ / "TourData" / "Tourdata.Cus");
        custom_->Add("LID", 1, "4, 1, 0, \"tour custom data\", \"VSP\"\n");
        custom_->Add("BTN", 0, kFormat);
        const fs::path sounds = qmtest::SourceDir() / "data" / "launcher" / "Tourdata.Cus";
        for (const char* wav : {"Intro.wav", "Roll.wav", "Click.wav"})
            fs::copy_file(sounds / wav, tour_ / "TourData" / "Tourdata.Cus" / wav);
        Write("quillgame", "x", true);
    }
    void TearDown() override
    {
        app_.reset();
        box_.reset();
        TourFolder::TearDown();
    }

    void Start(const std::string& record)
    {
        custom_->Add("BTN", 1000, record);
        box_ = std::make_unique<CMsgBox>();
        app_ = std::make_unique<tour::CTourApp>();
        ASSERT_FALSE(app_->FoundAnother());
        ASSERT_NE(app_->GetMenuWindow(), nullptr);
    }

    std::vector<tour::CLaunchItem*> Items() const
    {
        std::vector<tour::CLaunchItem*> items;
        for (CFrame* child : ChildFrames(*app_->GetScreen()))
            if (auto* item = dynamic_cast<tour::CLaunchItem*>(child))
                items.push_back(item);
        return items;
    }
    template <class T> int Count() const
    {
        int n = 0;
        for (CFrame* child : ChildFrames(*app_->GetScreen()))
            n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
    plat::Point OnScreen(int32_t x, int32_t y) const
    {
        return plat::ClientToScreen(app_->GetMenuWindow()->GetHwnd(), plat::Point{x, y});
    }
    // Moves the pointer to the middle of item i's label and lets the hover poll see it.
    void Hover(size_t i)
    {
        const CRect& r = Items()[i]->GetDrawnRect();
        plat::InjectMouseMove(OnScreen(r.GetLeft() + 100, (r.GetTop() + r.GetBottom()) / 2));
        app_->PumpFor(4);
    }
    void Pick(size_t i)
    {
        const CRect& r = Items()[i]->GetDrawnRect();
        plat::Click(OnScreen(r.GetLeft() + 100, (r.GetTop() + r.GetBottom()) / 2));
        app_->PumpFor(2);
    }
    // The sound file log names paths with backslashes; keep the last part.
    static std::string Last(const std::string& path) { return path.substr(path.rfind('\\') + 1); }
    std::vector<std::string> SoundNames() const
    {
        std::vector<std::string> names;
        for (const plat::SoundFilePlay& play : plat::GetSoundFileLog())
            names.push_back(Last(play.path));
        return names;
    }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const plat::MessageBoxRequest& box : plat::GetScriptedMessageBoxes().Log())
            texts.push_back(box.caption + "|" + box.text);
        return texts;
    }

    // The first line of the box a fatal report shows (the file and line follow it).
    static std::string BoxOfFatal(const std::function<void()>& call)
    {
        const std::string text = qmtest::FatalBoxText(call, "(returned)");
        return text.substr(0, text.find('\r'));
    }

    std::unique_ptr<qmtest::FolderLibraryWriter> custom_;
    std::unique_ptr<CMsgBox> box_;
    std::unique_ptr<tour::CTourApp> app_;
};

TEST_F(TourApp, TheFirstScreenPlacesItsItemsInRecordOrderUnderTheCaption)
{
    Start(std::string(kHeader) + kItems);
    EXPECT_EQ(plat::GetTitle(app_->GetMenuWindow()->GetHwnd()), "Menu");
    EXPECT_EQ(app_->GetScreen()->GetDrawnRect(), CRect(0, 0, 480, 640));
    const std::vector<tour::CLaunchItem*> items = Items();
    const char* labels[] = {"Play", "Add-on", "About", "Broken", "Exit"};
    ASSERT_EQ(items.size(), std::size(labels));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->GetLabel(), labels[i]);
        EXPECT_EQ(items[i]->GetId(), static_cast<int32_t>(i));
        EXPECT_EQ(items[i]->GetTabOrder(), tour::CLaunchItem::kTabOrder);
        // 40 apart, as high as the 30-pixel cels: they overlap nothing.
        const int16_t top = static_cast<int16_t>(60 + 40 * i);
        EXPECT_EQ(items[i]->GetDrawnRect(), CRect(top, 40, static_cast<int16_t>(top + 30), 390));
    }
    EXPECT_EQ(Count<CTextFrame>(), 1);
    EXPECT_EQ(Count<CImageWnd>(), 1); // the picture
    // The record was consumed by the first screen.
    EXPECT_FALSE(app_->GetButtonRecord());
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"Intro.wav"});
}

TEST_F(TourApp, AFirstRecordThatCannotMakeAMenuIsRefusedNamingTheRecord)
{
    // The engine's messages, as the sample tour has them.
    fs::copy_file(qmtest::SourceDir() / "data" / "launcher" / "TourLib.Lng" / "STR" / "000008.STR",
                  tour_ / "TourData" / "TourData.Lng" / "STR" / "000008.STR");
    const fs::path btn = custom_->Folder() / "BTN";
    const std::string offFoot = R"("Menu" "Menu window" "WClass" "Menu border" 40 480 20 4 251 255 "C" "x" )";
    const struct {
        const char* what;
        std::function<void()> damage;
        std::string report;
    } cases[] = {
        {"no items", [&] { custom_->Add("BTN", 1000, kHeader); }, "The button record BTN 1000 has no items."},
        {"an item wholly below the menu", [&] { custom_->Add("BTN", 1000, offFoot + kItems); },
         "The button record BTN 1000 places item 1 (\"Play\") at 40, 480 - 390, 510, wholly off the 640 x "
         "480 menu."},
        {"a word for a number",
         [&] { custom_->Add("BTN", 1000, R"("Menu" "Menu window" "WClass" "Menu border" forty)"); },
         "Bad definition text: BTN 1000"},
        {"comments alone", [&] { custom_->Add("BTN", 1000, "// the menu\n// its items\n"); },
         "The button record BTN 1000 does not read: it ends before value 2 (another launcher's window "
         "title)."},
        {"a header cut short",
         [&] { custom_->Add("BTN", 1000, R"("Menu" "Menu window" "WClass" "Menu border" 40 60 20 4)"); },
         "The button record BTN 1000 does not read: it ends before value 9 (the hover colour)."},
        // Its place and looks would be read past the record's end.
        {"the last item one value short",
         [&] {
             const std::string items(kItems);
             custom_->Add("BTN", 1000, std::string(kHeader) + items.substr(0, items.rfind(" 0")));
         },
         "The button record BTN 1000 does not read: item 5 is cut short after item 4 (\"Broken\"): its text "
         "ends after 6 of an item's 7 values."},
        {"an empty file", [&] { custom_->Add("BTN", 1000, ""); },
         "The button record BTN 1000 is missing or empty."},
        {"no record", [&] { fs::remove(btn / "001000.BTN"); },
         "The button record BTN 1000 is missing or empty."},
        // The custom data's identity gives it mask 0, which no search names.
        {"a library identity naming no library",
         [&] { custom_->Add("LID", 1, "0, 1, 0, \"tour custom data\", \"VSP\"\n"); },
         "The button record BTN 1000 is missing or empty."},
        {"a damaged format", [&] { custom_->Add("BTN", 0, std::string("strnig ") + kFormat); },
         "Unknown word in a record format: BTN 0"},
        // Without "endlist" the format ends after the first item, before the text does.
        {"a format whose list has no end",
         [&] {
             custom_->Add("BTN", 0, std::string(kFormat).substr(0, std::string(kFormat).rfind(" endlist")));
         },
         "The button record BTN 1000 does not read: its format ends after item 1 (\"Play\"), with text left "
         "to read."},
        // Read as the custom data opens, after the texts: the engine's message has its words.
        {"a custom-data identity that does not read",
         [&] { custom_->Add("LID", 1, "abc, 1, 0, \"tour custom data\", \"VSP\"\n"); },
         "Bad definition text: LID 1"},
        {"no format", [&] { fs::remove(btn / "000000.BTN"); }, "Typed record not found: BTN 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tour as it was, then the damage; each launcher reads the record formats afresh.
        custom_->Add("LID", 1, "4, 1, 0, \"tour custom data\", \"VSP\"\n");
        custom_->Add("BTN", 0, kFormat);
        custom_->Add("BTN", 1000, std::string(kHeader) + kItems);
        CFormatList::Get().Clear();
        c.damage();
        box_ = std::make_unique<CMsgBox>();
        EXPECT_EQ(BoxOfFatal([&] { app_ = std::make_unique<tour::CTourApp>(); }), "Fatal Error: " + c.report);
        EXPECT_EQ(app_, nullptr);
        box_.reset();
    }
}

TEST_F(TourApp, AnItemPartlyOffTheMenuIsDrawnClippedAndCanBePicked)
{
    const struct {
        const char* what;
        const char* place; // the first item's left and top, half the distance between items
        int16_t celHeight;
        CRect rect;
    } cases[] = {
        // A stored top of 4294967295 reads as -1: the first item's top pixel row lies above the menu.
        {"one row above the menu", "40 4294967295 20", 30, CRect(-1, 40, 29, 390)},
        // Its foot, 450 + 32767, lies past the 16-bit range: it stops at the range's end.
        {"a foot past the coordinates' range", "40 450 20", 32767, CRect(450, 40, 32767, 390)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qmtest::FolderLibraryWriter data(tour_ / "TourData" / "TourData.Mdt");
        const std::vector<uint8_t> cel(static_cast<size_t>(c.celHeight), 40);
        data.Add("CBM", 1001, qmtest::MakeFrameStrip({3, qmtest::CodedFrame(1, c.celHeight, cel)}));
        SetQuitRequested(false);
        const size_t spawns = plat::GetRecordedSpawns().size();
        Start(std::string(R"("Menu" "Menu window" "WClass" "Menu border" )") + c.place +
              R"( 4 251 255 "C" "x" "Play" 0 "quillgame" 0 "PROGRAM would not start." 1 0)");
        const std::vector<tour::CLaunchItem*> items = Items();
        ASSERT_EQ(items.size(), 1u);
        const CRect& r = items[0]->GetDrawnRect();
        EXPECT_EQ(r, c.rect);
        plat::Click(OnScreen(r.GetLeft() + 100, r.GetTop() + 10));
        app_->PumpFor(2);
        ASSERT_EQ(plat::GetRecordedSpawns().size(), spawns + 1);
        EXPECT_EQ(plat::GetRecordedSpawns().back().program, tour_ / "quillgame");
        app_.reset();
        box_.reset();
    }
}

TEST_F(TourApp, TextsThatCannotBeReadAreSaidOnceAndTheTourGoesOn)
{
    // A language library cut short, and no folder to fall back on.
    fs::remove_all(tour_ / "TourData" / "TourData.Lng");
    Write(fs::path("TourData") / "TourLib.Lng", "QMK3La", false);
    Start(std::string(kHeader) + kItems);
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"|The tour's texts, TourData\\TourLib.Lng, could not be read."});
    EXPECT_EQ(Items().size(), 5u);
    Pick(3); // a bad item's own message follows, and the note is not said again
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_FALSE(IsQuitRequested());
}

TEST_F(TourApp, ALaterScreenWhoseRecordCannotMakeAMenuIsRefused)
{
    Start(std::string(kHeader) + kItems);
    const struct {
        std::string record;
        const char* report;
    } cases[] = {
        {kHeader, "The button record BTN 1002 has no items."},
        {std::string(kHeader) + R"("Back" 0 "*MENU 1000" 0 "" 0 0 "Extra")",
         "The button record BTN 1002 does not read: item 2 is cut short after item 1 (\"Back\"): its text "
         "ends after 1 of an item's 7 values."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        custom_->Add("BTN", 1002, c.record);
        EXPECT_EQ(BoxOfFatal([&] { delete app_->BuildScreen(1002); }),
                  std::string("Fatal Error: ") + c.report);
    }
}

TEST_F(TourApp, WithoutItemImagesItemsAreTwentyPixelsHigh)
{
    fs::remove(tour_ / "TourData" / "TourData.Mdt" / "CBM" / "001001.CBM");
    Start(std::string(kHeader) + kItems);
    EXPECT_EQ(Items()[1]->GetDrawnRect(), CRect(100, 40, 120, 390));
    EXPECT_EQ(Items()[1]->GetCel(), -1);
}

TEST_F(TourApp, ALaterScreenWithoutARecordIsThePictureAloneAndAMissingOneABlankScreen)
{
    Start(std::string(kHeader) + kItems);
    Pick(2); // *MENU 1002: no such picture, no record of its own
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(Count<CTextFrame>(), 0);
    EXPECT_EQ(Count<CImageWnd>(), 0);
    EXPECT_EQ(app_->GetScreen()->GetDrawnRect(), CRect(0, 0, 480, 640));
    SendMessageRecord(*app_, tour::CTourApp::kMsgSwitchScreen, 0, 1003, 0, nullptr);
    app_->PumpFor(1);
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(IsQuitRequested());
}

TEST_F(TourApp, ALaterScreenShowsTheItemsOfItsOwnRecordAndTheWayBackShowsTheFirstScreenWhole)
{
    // Screen 1002 with one item going back, placed from (100, 300) below its own caption; it
    // has no item images of its own ("CBM" 1003), so it is 20 pixels high.
    custom_->Add("BTN", 1002, R"("About" "" "" "" 100 300 20 4 251 255 "About the tour" "x"
                                 "Back" 0 "*MENU 1000" 0 "" 0 0)");
    Start(std::string(kHeader) + kItems);
    Pick(2);
    std::vector<tour::CLaunchItem*> items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetLabel(), "Back");
    EXPECT_EQ(items[0]->GetDrawnRect(), CRect(300, 100, 320, 450));
    EXPECT_EQ(Count<CTextFrame>(), 1);
    Pick(0);
    items = Items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[2]->GetLabel(), "About");
    EXPECT_EQ(items[2]->GetCel(), tour::kCelNormal); // the first screen's item images again
    EXPECT_EQ(items[2]->GetDrawnRect(), CRect(140, 40, 170, 390));
    EXPECT_EQ(Count<CTextFrame>(), 1);
    Pick(2); // and round again
    EXPECT_EQ(Items().size(), 1u);
    EXPECT_FALSE(IsQuitRequested());
}

TEST_F(TourApp, EnteringAnItemRollsAndChoosingOneClicksBeforeItsCommandRuns)
{
    Start(std::string(kHeader) + kItems);
    tour::CLaunchItem* about = Items()[2];
    EXPECT_EQ(about->GetLabelColour(), 255u);
    Hover(2);
    EXPECT_TRUE(about->IsHovered());
    EXPECT_EQ(about->GetLabelColour(), 251u);
    EXPECT_EQ(about->GetCel(), tour::kCelNormal);
    Hover(3); // the next item: the sound again
    EXPECT_FALSE(about->IsHovered());
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"Intro.wav", "Roll.wav", "Roll.wav"}));
    Pick(0);
    EXPECT_EQ(SoundNames().back(), "Click.wav");
    ASSERT_EQ(plat::GetRecordedSpawns().size(), 1u);
    EXPECT_EQ(plat::GetRecordedSpawns()[0].program, tour_ / "quillgame");
    // The item ends the tour once its program started.
    EXPECT_TRUE(IsQuitRequested());
}

TEST_F(TourApp, TheCelShowsThePressUntilTheRelease)
{
    Start(std::string(kHeader) + kItems);
    tour::CLaunchItem* about = Items()[2];
    const CRect r = about->GetDrawnRect();
    const plat::Point at = OnScreen(r.GetLeft() + 100, r.GetTop() + 5);
    plat::InjectMouseButton(plat::MouseButton::Left, true, at);
    app_->PumpFor(1);
    EXPECT_EQ(about->GetCel(), tour::kCelPressed);
    EXPECT_EQ(about->GetLabelColour(), 251u);
    // Dragged off the item the press lets go; released there, nothing is picked.
    const plat::Point away = OnScreen(r.GetLeft() + 100, r.GetBottom() + 5);
    plat::InjectMouseMove(away);
    app_->PumpFor(1);
    EXPECT_EQ(about->GetCel(), tour::kCelNormal);
    plat::InjectMouseButton(plat::MouseButton::Left, false, away);
    app_->PumpFor(2);
    EXPECT_EQ(Items().size(), 5u); // still the first screen
    EXPECT_EQ(about->GetCel(), tour::kCelNormal);
}

TEST_F(TourApp, ABadItemSaysWhatIsWrongAndNeverEndsTheTour)
{
    Start(std::string(kHeader) + kItems);
    Pick(3);
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"|The menu item \"Broken\" has an unknown word after *; the words "
                                       "are APPL, HTTP and MENU."});
    EXPECT_FALSE(IsQuitRequested());
    Pick(4); // Exit: no command, the end flag
    EXPECT_TRUE(IsQuitRequested());
    EXPECT_TRUE(plat::GetRecordedSpawns().empty());
}

TEST_F(TourApp, TheAddOnIsGreyedUntilItsProductIsInstalled)
{
    Start(std::string(kHeader) + kItems);
    tour::CLaunchItem* addOn = Items()[1];
    EXPECT_FALSE(addOn->IsEnabled());
    EXPECT_EQ(addOn->GetCel(), tour::kCelUnavailable);
    EXPECT_EQ(addOn->GetLabelColour(), tour::CLaunchItem::kUnavailableColour);
    Pick(1); // a greyed item takes no pick
    EXPECT_TRUE(plat::GetRecordedSpawns().empty());
    EXPECT_TRUE(Boxes().empty());

    std::unique_ptr<plat::SettingsKey> key;
    ASSERT_EQ(plat::CreateSettingsKey(plat::SettingsPart::Machine, "SOFTWARE\\KVL\\Trails", "", key),
              plat::SettingsStatus::Ok);
    app_->PumpFor(4);
    EXPECT_FALSE(addOn->IsEnabled()); // the subkey is still missing
    ASSERT_EQ(plat::CreateSettingsKey(plat::SettingsPart::Machine, "SOFTWARE\\KVL\\Trails\\1.0", "", key),
              plat::SettingsStatus::Ok);
    app_->PumpFor(4);
    EXPECT_TRUE(addOn->IsEnabled());
    EXPECT_EQ(addOn->GetCel(), tour::kCelNormal);
}

TEST_F(TourApp, AnotherLaunchersWindowEndsTheStartBeforeAnyWindowOrSound)
{
    for (const char* title : {"Menu window", "Menu border"}) {
        SCOPED_TRACE(title);
        plat::ResetSoundFiles();
        std::unique_ptr<plat::NamedLock> marker =
            plat::NamedLock::Create(std::string("window\\WCLASS\\") + title);
        ASSERT_TRUE(marker && marker->TryAcquire());
        custom_->Add("BTN", 1000, std::string(kHeader) + kItems);
        box_ = std::make_unique<CMsgBox>();
        app_ = std::make_unique<tour::CTourApp>();
        EXPECT_TRUE(app_->FoundAnother());
        EXPECT_EQ(app_->GetMenuWindow(), nullptr);
        EXPECT_TRUE(plat::GetTopLevelWindows().empty());
        EXPECT_TRUE(plat::GetSoundFileLog().empty());
        app_.reset();
        box_.reset();
    }
}

// The launcher opens in a window, its border window restored, and shows the display it showed
// (as opened, or as Alt+Enter switched it) again when it comes back from another program: the
// return (the resume pass) applies the screen-border setting, which must hold that display.
TEST_F(TourApp, TheDisplayItShowsOutlastsAnotherProgramsFocus)
{
    struct Row {
        const char* name;
        int altEnters;
        bool fullscreen; // before and after the focus change
    };
    const Row rows[] = {
        {"a window as opened", 0, false},
        {"full screen after Alt+Enter", 1, true},
        {"a window again after a second Alt+Enter", 2, false},
    };
    for (const Row& r : rows) {
        // Each row a launcher of its own, started with the setting as a new program has it.
        app_.reset();
        box_.reset();
        SetScreenBorder(0);
        Start(std::string(kHeader) + kItems);
        for (int i = 0; i < r.altEnters; ++i) {
            plat::InjectKey(plat::key::Alt, true);
            plat::PressKey(plat::key::Enter);
            plat::InjectKey(plat::key::Alt, false);
            app_->PumpFor(2);
        }
        EXPECT_EQ(plat::IsFullscreen(), r.fullscreen) << r.name << ": before the focus change";
        plat::InjectAppActive(false);
        app_->PumpFor(2);
        EXPECT_FALSE(plat::IsFullscreen()) << r.name << ": another program has the focus";
        plat::InjectAppActive(true);
        app_->PumpFor(2);
        EXPECT_EQ(plat::IsFullscreen(), r.fullscreen) << r.name;
        EXPECT_EQ(GetBorderWnd()->IsMaximized(), r.fullscreen) << r.name;
    }
}

TEST_F(TourApp, TheSingleFileDataLibraryComesBeforeTheFolder)
{
    qmtest::WriteMegaLibrary(tour_ / "TourData" / "TourLib.Mdt",
                             {{"CBM", 1000, Picture(32, 24, 50)},
                              {"CLT", 1008,
                               qmtest::Bytes(qmtest::ReadWholeFile(qmtest::SourceDir() / "data" / "launcher" /
                                                                   "TourLib.Mdt" / "CLT" / "001008.CLT"))},
                              {"LID", 1, qmtest::Bytes("1, 1, 0, \"single\", \"VSP\"\n")}});
    Start(std::string(kHeader) + kItems);
    CRect picture;
    for (CFrame* child : ChildFrames(*app_->GetScreen()))
        if (dynamic_cast<CImageWnd*>(child))
            picture = child->GetDrawnRect();
    EXPECT_EQ(picture, CRect(0, 0, 24, 32));
}

TEST_F(TourApp, OnNtAButtonRecordInAnyLibraryComesFirst)
{
    custom_->Add("BTN", 1000, std::string(kHeader));
    qmtest::FolderLibraryWriter data(tour_ / "TourData" / "TourData.Mdt");
    data.Add("BTN", 1000, R"("Other" "W" "C" "B" 0 0 20 4 1 2 "Cap" "x")");
    CAppl appl;
    tour::OpenTourLibraries();
    const auto title = [](std::unique_ptr<CTextRsrc> record) {
        const std::optional<tour::ButtonRecord> button =
            record ? tour::ReadButtonRecord(*record) : std::nullopt;
        return button ? button->title : std::string("none");
    };
    EXPECT_EQ(title(tour::LoadButtonRecord(1000, true)), "Other");
    EXPECT_EQ(title(tour::LoadButtonRecord(1000, false)), "Menu");
    EXPECT_EQ(title(tour::LoadButtonRecord(1001, true)), "none");
}

} // namespace

} // namespace tour_app_test
