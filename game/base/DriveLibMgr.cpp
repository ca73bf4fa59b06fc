/*
 * Locates library folders on the drives by disc number and drops libraries by mask bits. FindDisc
 * looks up the disc's folder name in the record of disc names and searches the drives' roots for
 * it. On success it remembers the folder copy, the disc and whether the drive is a CD-ROM.
 */
#include "game/base/DriveLibMgr.h"

#include <string>

#include "engine/framework/FileSpecs.h"
#include "engine/framework/Str.h"
#include "engine/framework/TplRec.h"
#include "platform/files/Files.h"

CDriveLibMgr::CDriveLibMgr(std::unique_ptr<CTplRec> discNames) : discNames_(std::move(discNames)) {}

CDriveLibMgr::~CDriveLibMgr() = default;

void CDriveLibMgr::SetDiscNames(std::unique_ptr<CTplRec> discNames) { discNames_ = std::move(discNames); }

std::unique_ptr<CFileSpec> CDriveLibMgr::FindDisc(int32_t disc)
{
    // A disc out of range, no record or an empty name gives null, and the remembered values stay
    // as they were.
    if (!discNames_ || disc < 0 || disc >= discNames_->GetEntryCount())
        return nullptr;
    const CStr* name = discNames_->GetEntry(disc);
    if (!name || name->GetLength() == 0)
        return nullptr;
    bool removable = false;
    std::unique_ptr<CFileSpec> folder = FindLibraryOnDrives(name->GetText(), removable);
    if (folder) {
        // The remembered values change only on success; a failed search keeps those of the last
        // disc found.
        foundOnRemovable_ = removable;
        foundFolder_ = std::make_unique<CFileSpec>(*folder);
        foundDisc_ = disc;
    }
    return folder;
}

std::unique_ptr<CFileSpec> CDriveLibMgr::FindLibraryOnDrives(const char* name, bool& removable) const
{
    removable = false;
    // Drives come in the order GetDrives lists them, and the first that holds the name wins. For
    // example, name X on drive D checks D:\X.
    for (const plat::Drive& drive : plat::GetDrives()) {
        if (drive.kind == plat::DriveKind::Removable)
            continue;
        std::string path = std::string(1, drive.letter) + ":\\" + name;
        auto spec = std::make_unique<CFileSpec>(path.c_str());
        if (!spec->Exists())
            continue;
        removable = drive.kind == plat::DriveKind::CdRom;
        spec->RemoveFileName();
        return spec;
    }
    return nullptr;
}

void CDriveLibMgr::RemoveLibrariesWithMask(uint32_t bits)
{
    CLibNode* node = GetFirstNode();
    while (node) {
        // The next node is read first, because removing the library may unlink the current one.
        CLibNode* next = node->next;
        // Every bit of the mask must be present. With mask 0x3, a library with 0x7 is removed but
        // one with 0x1 stays.
        if ((node->library->GetMask() & bits) == bits)
            RemoveLibrary(node->library.get()); // the library goes with the returned pointer
        node = next;
    }
}

// Null when the installed library manager is not a CDriveLibMgr.
CDriveLibMgr* GetDriveLibMgr() { return dynamic_cast<CDriveLibMgr*>(GetLibMgr()); }
