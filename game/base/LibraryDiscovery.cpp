/*
 * Finds and opens the game's data and language libraries. FindDataLibraries scans the program's
 * folder, then the configured data path. Each scan runs ScanForLibraries once for each kind, and
 * every matching name goes to OpenLibrary. OpenLibrary opens, marks and checks the library before
 * the manager takes it. SwitchDisc only forwards to the function the application installs.
 */
#include "game/base/LibraryDiscovery.h"

#include <cstring>
#include <memory>
#include <string>

#include "engine/framework/FileSpecs.h"
#include "engine/framework/MsgBox.h"
#include "engine/framework/RegSettings.h"
#include "engine/framework/Str.h"
#include "engine/resources/DirScan.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/MegaLib.h"
#include "game/base/DriveLibMgr.h"
#include "game/base/GameGlobals.h"

namespace {

constexpr const char* kDataPattern = "*.qmd";
constexpr const char* kDataPart = ".qmd";
constexpr const char* kLangPattern = "*.lng";
constexpr const char* kLangPart = ".lng";
constexpr int32_t kDataPathSize = 256;

// Both strings are lowercased byte by byte and the part may sit anywhere; for example,
// "Game.QMD.bak" matches ".qmd".
bool ContainsNoCase(const char* name, const char* part)
{
    std::string n(name), p(part);
    for (char& c : n)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : p)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n.find(p) != std::string::npos;
}

// Whether the library's identity admits it to the disc.
bool Admits(const CResLib& library, int32_t disc)
{
    const CStr* second = library.GetSecondText();
    // Without the second text QM3, a library is refused for every disc.
    if (!second || std::strcmp(second->GetText(), "QM3") != 0)
        return false;
    // Disc 0, or any number outside 1-3, needs no disc flag.
    if (disc < 1 || disc > 3)
        return true;
    // The disc flags live in the library id. For example, disc 2 tests bit 0x01000000.
    const auto flags = static_cast<uint32_t>(library.GetId());
    return (flags & kDiscFlagBits[disc - 1]) != 0;
}

int16_t Missing(const char* text)
{
    // Returns 1, the failure result that FindDataLibraries hands on.
    ShowMessageBox(text, "Data File Error", CMsgBox::kIconStop, CMsgBox::kButtonsOk, 1);
    return 1;
}

} // namespace

bool OpenLibrary(CDriveLibMgr& manager, const CFileSpec& folder, const char* name, int32_t disc,
                 bool isFolder)
{
    CFileSpec path(folder);
    path.Append(name);
    std::unique_ptr<CResLib> library;
    if (isFolder)
        library = std::make_unique<CFoldLib>(path);
    else
        library = std::make_unique<CMegaLib>(path);
    // A library that failed to open or has no second text is freed with the unique_ptr.
    if (library->GetStatus() != 0 || !library->GetSecondText())
        return false;
    uint32_t mask = library->GetMask();
    // The disc bit is set for disc 1 and above and cleared otherwise, before the identity check.
    mask = disc >= 1 ? (mask | CDriveLibMgr::kDiscMaskBit) : (mask & ~CDriveLibMgr::kDiscMaskBit);
    library->SetMask(mask);
    if (!Admits(*library, disc))
        return false;
    manager.AddLibrary(std::move(library));
    return true;
}

int16_t ScanForLibraries(CDriveLibMgr& manager, const CFileSpec& folder, const char* pattern,
                         const char* namePart, int32_t disc)
{
    // The result counts the growth of the manager, so libraries that OpenLibrary refused are not
    // counted.
    const int16_t before = manager.GetCount();
    CDirScan scan(folder, 0, 0, pattern);
    for (int32_t i = scan.GetFileCount() - 1; i >= 0; --i)
        if (const CStr* name = scan.GetFile(i); name && ContainsNoCase(name->GetText(), namePart))
            OpenLibrary(manager, folder, name->GetText(), disc, false);
    for (int32_t i = scan.GetFolderCount() - 1; i >= 0; --i)
        if (const CStr* name = scan.GetFolder(i); name && ContainsNoCase(name->GetText(), namePart))
            OpenLibrary(manager, folder, name->GetText(), disc, true);
    return static_cast<int16_t>(manager.GetCount() - before);
}

LibraryCounts ScanGameLibraries(CDriveLibMgr& manager, const CFileSpec& folder, int32_t disc)
{
    return {ScanForLibraries(manager, folder, kDataPattern, kDataPart, disc),
            ScanForLibraries(manager, folder, kLangPattern, kLangPart, disc)};
}

int16_t FindDataLibraries()
{
    CDriveLibMgr* manager = GetDriveLibMgr();
    LibraryCounts found;
    const auto add = [&found](const LibraryCounts& more) {
        found.data = static_cast<int16_t>(found.data + more.data);
        found.language = static_cast<int16_t>(found.language + more.language);
    };
    if (manager) {
        // An empty spec is the program's own folder. Disc 0 gives no disc bit and no flag check.
        add(ScanGameLibraries(*manager, CFileSpec(), 0));
        // The setting is optional: no settings object or no value leaves the buffer empty and
        // skips the second scan.
        char dataPath[kDataPathSize] = "";
        if (CRegSettings* settings = GetGameSettings())
            settings->ReadString(dataPath, kDataPathSize, "paths", "datapath");
        if (dataPath[0] != '\0')
            add(ScanGameLibraries(*manager, CFileSpec(dataPath), 0));
    }
    // The data check comes first, so with neither kind found only the data message shows.
    if (found.data == 0)
        return Missing("Cannot find the data file.");
    if (found.language == 0)
        return Missing("Cannot find the language file.");
    return 0;
}

namespace {

// Null until the application installs a switch, and SwitchDisc returns false while it stays null.
DiscSwitch g_discSwitch = nullptr;

} // namespace

void SetDiscSwitch(DiscSwitch discSwitch) { g_discSwitch = discSwitch; }

bool SwitchDisc(int32_t disc, bool offerSave) { return g_discSwitch && g_discSwitch(disc, offerSave); }
