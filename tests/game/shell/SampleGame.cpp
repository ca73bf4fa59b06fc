#include "tests/game/shell/SampleGame.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/controls/Wind.h"
#include "engine/controls/text/EngineHooks.h"
#include "engine/framework/FileSpecs.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Str.h"
#include "engine/framework/Util.h"
#include "game/base/GameGlobals.h"
#include "game/base/MainWnd.h"
#include "game/base/ModuleMgr.h"
#include "game/base/SoundSlots.h"
#include "game/base/save/QM3Doc.h"
#include "game/shell/QM3Appl.h"
#include "game/travel/Travel.h"
#include "platform/system/SystemInfo.h"
#include "platform/windows/Desktop.h"
#include "platform/windows/Window.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"
#include "tools/QmLib.h"

namespace fs = std::filesystem;

namespace shelltest {

namespace {

// Files copied once per test process that every test's copy links. A test's changes to its copy
// replace or remove files (qmtest::ReplaceFile writes a new file), so the shared files never
// change; each copy checks that they did not.
class SharedFiles {
public:
    // Copies the folder `from` (with `entries`, its files and folders to copy, or all of it) into
    // the system's temporary folder as `name`.
    SharedFiles(const fs::path& from, const std::string& name, std::vector<std::string> entries = {})
        : from_(from), entryNames_(std::move(entries)),
          folder_(fs::temp_directory_path() / ("qmtest-" + std::to_string(getpid()) + "-" + name))
    {
        Make();
    }
    ~SharedFiles()
    {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    SharedFiles(const SharedFiles&) = delete;
    SharedFiles& operator=(const SharedFiles&) = delete;

    // Fails the running test when a shared file changed (written in place through a test's
    // link) and makes the copy again.
    void Check()
    {
        if (const std::string changed = FirstChanged(); !changed.empty()) {
            ADD_FAILURE() << "the shared sample file " << changed
                          << " was written in place through a test's link; write a new file instead";
            Make();
        }
    }
    // Links the folder or file `from` of the copy as `to`, its folders made, from the list of
    // entries made with the copy (listing the folders again for every test costs more).
    void Link(std::string_view from, const fs::path& to) const
    {
        const std::string base = folder_.string() + "/";
        for (const Entry& entry : entries_) {
            const std::string_view name = entry.name;
            if (name != from &&
                !(name.starts_with(from) && name.size() > from.size() && name[from.size()] == '/'))
                continue;
            const std::string source = base + entry.name;
            const std::string target = to.string() + entry.name.substr(from.size());
            const int failed =
                entry.folder ? mkdir(target.c_str(), 0777) : link(source.c_str(), target.c_str());
            if (failed != 0)
                throw fs::filesystem_error("cannot link the sample data", source, target,
                                           std::error_code(errno, std::generic_category()));
        }
    }

private:
    // A folder or a file of the copy, by its path in it ("QM3Data/NOD"), folders before what they
    // hold; for a file the size and time it was made with.
    struct Entry {
        std::string name;
        bool folder;
        off_t size;
        struct timespec modified;
    };

    void Make()
    {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        if (entryNames_.empty()) {
            fs::copy(from_, folder_, fs::copy_options::recursive);
        } else {
            for (const std::string& name : entryNames_) {
                fs::create_directories((folder_ / name).parent_path());
                fs::copy(from_ / name, folder_ / name, fs::copy_options::recursive);
            }
        }
        entries_.clear();
        for (const fs::directory_entry& item : fs::recursive_directory_iterator(folder_)) {
            struct stat info {};
            if (stat(item.path().c_str(), &info) != 0)
                continue;
            entries_.push_back({item.path().lexically_relative(folder_).string(), S_ISDIR(info.st_mode),
                                info.st_size, info.st_mtim});
        }
    }
    std::string FirstChanged() const
    {
        for (const Entry& entry : entries_) {
            if (entry.folder)
                continue;
            const std::string path = (folder_ / entry.name).string();
            struct stat info {};
            if (stat(path.c_str(), &info) != 0 || info.st_size != entry.size ||
                info.st_mtim.tv_sec != entry.modified.tv_sec ||
                info.st_mtim.tv_nsec != entry.modified.tv_nsec)
                return path;
        }
        return {};
    }

    fs::path from_;
    std::vector<std::string> entryNames_;
    fs::path folder_;
    std::vector<Entry> entries_;
};

// The game as the build packs it (a handful of files), and data/game's resource files, copied
// only when a test asks for a library as a folder.
SharedFiles& PackedGame()
{
    static SharedFiles files(QM_GAME_FOLDER, "sample-game",
                             {"QM3Data.qmd", "QM3Lang.lng", "QM3DISC/Disc1.qmd", "QM3DISC/Disc2.qmd",
                              "QM3DISC1.MRK", "QM3DISC2.MRK"});
    return files;
}
SharedFiles& SourceFiles()
{
    static SharedFiles files(qmtest::SourceDir() / "data" / "game", "sample-sources");
    return files;
}
bool g_sourcesUsed = false;

// Fails the running test when it wrote into a shared file.
void CheckSharedFiles()
{
    PackedGame().Check();
    if (g_sourcesUsed)
        SourceFiles().Check();
}

// Where a library of the game lies in its folder: "QM3Data" as QM3Data.qmd, "Disc1" as
// QM3DISC/Disc1.qmd.
std::string LibraryPlace(const std::string& library)
{
    if (library == "QM3Data")
        return "QM3Data.qmd";
    if (library == "QM3Lang")
        return "QM3Lang.lng";
    return "QM3DISC/" + library + ".qmd";
}

} // namespace

fs::path CopySampleGame(std::initializer_list<const char*> discs)
{
    CheckSharedFiles();
    SharedFiles& packed = PackedGame();
    const fs::path folder = qmtest::TempDir();
    packed.Link("QM3Data.qmd", folder / "QM3Data.qmd");
    packed.Link("QM3Lang.lng", folder / "QM3Lang.lng");
    if (discs.size() == 0)
        return folder;
    fs::create_directories(folder / "QM3DISC");
    for (const char* disc : discs)
        packed.Link(LibraryPlace(disc), folder / LibraryPlace(disc));
    packed.Link("QM3DISC1.MRK", folder / "QM3DISC1.MRK");
    return folder;
}

void AddSampleDisc(const fs::path& folder, int disc)
{
    const std::string name = "Disc" + std::to_string(disc);
    const std::string marker = "QM3DISC" + std::to_string(disc) + ".MRK";
    fs::create_directories(folder / "QM3DISC");
    PackedGame().Link(LibraryPlace(name), folder / LibraryPlace(name));
    PackedGame().Link(marker, folder / marker);
}

fs::path UnpackSampleLibrary(const fs::path& folder, const std::string& library)
{
    const fs::path place = folder / LibraryPlace(library);
    if (fs::is_directory(place))
        return place;
    fs::remove(place);
    g_sourcesUsed = true;
    SourceFiles().Link(library, place);
    return place;
}

void PackSampleLibrary(const fs::path& folder, const std::string& library)
{
    const fs::path place = folder / LibraryPlace(library);
    const fs::path packed = place.string() + ".packed";
    std::ostringstream out, err;
    EXPECT_EQ(RunQmLib({"pack", place.string(), packed.string(), "--stamp", "0"}, out, err), 0) << err.str();
    fs::remove_all(place);
    fs::rename(packed, place);
}

std::string SavedRunningGame(const char* name)
{
    CQM3Doc doc("Trail");
    doc.SetName(std::make_unique<CStr>(name));
    doc.SetDisc(2);
    doc.SetFileSpec(std::make_unique<CFileSpec>("C:\\RUNNING.QM3"));
    EXPECT_EQ(doc.Save(0, nullptr), CDoc::kOk);
    const fs::path file = qmtest::TempDir() / "RUNNING.QM3";
    std::string bytes = qmtest::ReadWholeFile(file);
    fs::remove(file);
    return bytes;
}

void UseSampleGame(const fs::path& folder)
{
    qmtest::UseTempDirAsDriveC();
    plat::SetProgramFolder(folder);
    InstallEngineHooks();
}

void ExpectGameWindowGolden(const char* name, int rows)
{
    ExpectGameWindowAreaGolden(name, CRect(0, 0, rows, 640));
}

void ExpectGameWindowAreaGolden(const char* name, const CRect& area)
{
    CWind* window = GetMainWnd()->GetOwnerWnd();
    GetMainWnd()->Draw(true);
    plat::UpdateWindow(window->GetHwnd());
    const plat::Point origin = plat::ClientToScreen(window->GetHwnd(), {area.GetLeft(), area.GetTop()});
    const plat::Rect shot = plat::Rect::FromSize(origin.x, origin.y, area.GetRight() - area.GetLeft(),
                                                 area.GetBottom() - area.GetTop());
    const fs::path made = qmtest::TempDir() / name;
    ASSERT_TRUE(plat::WriteDesktopPng(made, &shot));
    qmtest::ExpectGoldenPicture(made, qmtest::SourceDir() / "tests" / "game" / "shell" / "golden" / name,
                                qmtest::GoldenColours::Ignored);
}

SampleGameScreen::SampleGameScreen() = default;
SampleGameScreen::~SampleGameScreen() = default;

void SampleGameScreen::SetUp()
{
    folder = CopySampleGame({});
    PrepareData(folder);
    UseSampleGame(folder);
    SetSoundFactory([this](int32_t id, bool streamed) -> std::unique_ptr<CSndObj> {
        return std::make_unique<FakeSound>(id, streamed, sounds, 0);
    });
    box = std::make_unique<CMsgBox>();
    appl = std::make_unique<CQM3Appl>();
    SendMsg(*appl, 2, 0, 0, nullptr);
    ASSERT_NE(GetModuleMgr(), nullptr);
}

void SampleGameScreen::TearDown()
{
    appl.reset();
    box.reset();
    SetSoundFactory(nullptr);
    CheckSharedFiles(); // fails the test that wrote into a shared sample file, not the next one
}

CTravel* SampleGameScreen::Travel()
{
    return GetModuleMgr() ? GetModuleMgr()->GetModuleAs<CTravel>(CModuleMgr::kTravel) : nullptr;
}

void SampleGameScreen::HideOpeningScreen() { GetModuleMgr()->GetModule(0)->GetGraphic()->Hide(true, false); }

void SampleGameScreen::SetUpWithOpeningHidden(uint32_t seed)
{
    CUtil::SetRandomSeed(seed);
    SampleGameScreen::SetUp();
    ASSERT_NE(Travel(), nullptr);
    HideOpeningScreen();
}

} // namespace shelltest
