// Starts the launcher over the sample tour with its button records from the input: the input's
// first part replaces "BTN" 1000 (the first menu screen) and the part after the first zero byte
// "BTN" 1002 (the screen "About this tour" switches to); an empty part keeps the sample's record.
// The application is made as the program makes it (its libraries, the engine's start-up, the
// record read and checked, the border window, the first screen with its items), it switches to
// the second screen and ends. Starting a program is recorded, never done.
// Run: fuzz_ButtonRecordFuzz fuzz/corpus/ButtonRecordFuzz
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/controls/BorderWnd.h"
#include "engine/controls/text/EngineHooks.h"
#include "engine/framework/EngineProfile.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/TimerEvent.h"
#include "engine/resources/LibMgr.h"
#include "fuzz/support/FuzzSupport.h"
#include "launcher/TourApp.h"
#include "platform/Platform.h"
#include "platform/files/Files.h"
#include "platform/programs/Programs.h"
#include "platform/system/SystemInfo.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxInput = 8192;
constexpr int32_t kSecondScreen = 1002;

// The sample tour's folders, as folder libraries in a tour folder of its own: the data, the
// language and the custom data, whose records the inputs replace.
const fs::path& Tour()
{
    static const fs::path tour = [] {
        const fs::path path = fuzz::MakeTempFolder("qm-tour");
        const fs::path source = fs::path(QM_LAUNCHER_DATA_DIR);
        fs::create_directories(path / "TourData");
        const auto copy = fs::copy_options::recursive;
        fs::copy(source / "TourLib.Mdt", path / "TourData" / "TourData.Mdt", copy);
        fs::copy(source / "TourLib.Lng", path / "TourData" / "TourData.Lng", copy);
        fs::copy(source / "Tourdata.Cus", path / "TourData" / "Tourdata.Cus", copy);
        plat::SetDrives({{'C', path, plat::DriveKind::Fixed}});
        plat::SetProgramFolder(path);
        plat::SetCurrentFolder("C:\\");
        plat::SetBackend(plat::Backend::Null);
        plat::RecordSpawns(true);
        SetEngineProfile(LauncherProfile());
        InstallEngineHooks();
        fuzz::CatchFatalReports();
        return path;
    }();
    return tour;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path RecordFile(const fs::path& customData, int32_t id)
{
    return customData / "BTN" / ("00" + std::to_string(id) + ".BTN");
}

// The sample tour's own record.
const std::string& SampleRecord(int32_t id)
{
    static const fs::path source = fs::path(QM_LAUNCHER_DATA_DIR) / "Tourdata.Cus";
    static const std::string first = ReadFile(RecordFile(source, tour::CTourApp::kButtonRecordId));
    static const std::string second = ReadFile(RecordFile(source, kSecondScreen));
    return id == tour::CTourApp::kButtonRecordId ? first : second;
}

void WriteRecord(int32_t id, const std::string& part)
{
    std::ofstream(RecordFile(Tour() / "TourData" / "Tourdata.Cus", id), std::ios::binary)
        << (part.empty() ? SampleRecord(id) : part);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    const std::vector<std::string> parts = fuzz::SplitInput(data, size, 2);
    WriteRecord(tour::CTourApp::kButtonRecordId, parts[0]);
    WriteRecord(kSecondScreen, parts[1]);
    // Each start opens the tour's libraries anew, as a program run does.
    SetLibMgr(nullptr);
    fuzz::Guarded([] {
        CMsgBox box;
        tour::CTourApp app;
        if (app.FoundAnother() || !app.GetMenuWindow())
            return;
        // The second screen, as its menu item switches to it.
        CMessage toSecond(tour::CTourApp::kMsgSwitchScreen, 0, 0, 0);
        toSecond.SetParam(kSecondScreen, 0);
        app.HandleMessage(toSecond, nullptr);
    });
    // A start ended by a fatal report leaves what it had made.
    DeleteBorderWnd();
    CMsgMgr::FreeAll();
    ClearTimerQueue();
    SetLibMgr(nullptr);
    return 0;
}
