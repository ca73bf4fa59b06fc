// Opens arbitrary bytes as a saved game chosen during a journey, as the game does: it reads the
// file through first (CheckSavedGame) and, only where that passes, loads it in place of the
// running game. Each input starts from the same running game on the sample data: a new game's
// trip, saved on disc 2 and loaded, in a hunt (the travel module and the hunt, 10 and 7); the
// load meets the game window made anew for it (the opening screen and the travel module, 0 and
// 10), as Ctrl+O's does. A file the check refuses must leave the running trip's save as it was,
// and a file it passed must load to its end, never failing halfway (which would leave the
// journey lost); either fault aborts the run with what happened.
// Run: fuzz_SavedGameCheckFuzz fuzz/corpus/SavedGameCheckFuzz
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/framework/FileSpecs.h"
#include "engine/framework/Util.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/RunningTripHost.h"
#include "fuzz/support/SampleGameRecords.h"
#include "game/base/save/QM3Doc.h"
#include "game/shell/SavedGameCheck.h"
#include "platform/files/Files.h"
#include "platform/windows/MessageBox.h"

namespace {

// The files of drive C: (the harness's temporary folder).
constexpr const char* kRunning = "running.qm3";
constexpr const char* kSaved = "saved.qm3";
constexpr const char* kChosen = "chosen.qm3";

[[noreturn]] void Fault(const char* what)
{
    std::fprintf(stderr, "SavedGameCheckFuzz: %s\n", what);
    std::abort();
}

// The hunt's module, which runs while the check reads and is gone when the load reads.
constexpr int16_t kHunt = 7;

fuzz::RunningTripHost& Host()
{
    static fuzz::RunningTripHost host;
    return host;
}

std::unique_ptr<CFileSpec> Spec(const char* name)
{
    return std::make_unique<CFileSpec>((std::string("C:\\") + name).c_str());
}

std::unique_ptr<CQM3Doc> Document(const char* name) { return std::make_unique<CQM3Doc>(Spec(name)); }

// The running game saved as `name`, as a journey on the trail is (disc 2); the file's bytes.
std::string SaveRunning(const std::filesystem::path& folder, const char* name)
{
    CQM3Doc doc("Running");
    doc.SetDisc(2);
    doc.SetFileSpec(Spec(name));
    if (doc.Save(0, nullptr) != CDoc::kOk)
        Fault("the running game cannot be saved");
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary folder as drive C:, the sample game's libraries on D:, and the running game,
// saved once as every input's start.
const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = fuzz::MakeTempFolder("qm-savecheckfuzz");
        plat::SetDrives(
            {{'C', path, plat::DriveKind::Fixed}, {'D', QM_GAME_DATA_DIR, plat::DriveKind::Fixed}});
        fuzz::AddSampleGameLibraries('D');
        SetSaveGameHost(&Host());
        SaveRunning(path, kRunning);
        return path;
    }();
    return folder;
}

void CheckThenLoad(const uint8_t* data, size_t size)
{
    const std::filesystem::path& folder = Folder();
    CUtil::SetRandomSeed(1);
    Host().SetModules({CQM3Doc::kTravelModule, kHunt});
    if (Document(kRunning)->Load() != CDoc::kOk)
        Fault("the running game does not load");
    const std::string before = SaveRunning(folder, kSaved);

    const fuzz::InputFile file(folder / kChosen, data, size);
    const int16_t checked = CheckSavedGame(*Document(kChosen));
    Host().SetModules({CQM3Doc::kOpeningModule, CQM3Doc::kTravelModule});
    if (checked != CDoc::kOk) {
        if (SaveRunning(folder, kSaved) != before)
            Fault("a saved game the check refused changed the running trip");
        return;
    }
    try {
        if (Document(kChosen)->Load() != CDoc::kOk)
            Fault("a saved game the check passed failed to load");
    } catch (const plat::FatalError&) {
        Fault("a saved game the check passed ended its load on a fatal report");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Guarded([&] {
        CheckThenLoad(data, size);
        plat::GetScriptedMessageBoxes().Clear();
    });
    return 0;
}
