/*
 * Keeps a resource library as a folder tree. Each folder at the root is a resource type, each
 * resource is a file in it named from its type and id, and the non-parenthesized sub-folders of a
 * type folder are searched as alternatives. Opening copies the folder's spec, then opens the
 * library, reads its id and scans the type folders, in that order. Every accessor finds its file
 * through FindFile, which searches the type folder first and then its alternatives, and each call
 * leaves its outcome in status_.
 */
#include "engine/resources/FoldLib.h"

#include <algorithm>
#include <cerrno>

#include "engine/framework/File.h"
#include "engine/framework/FileSpecs.h"
#include "engine/resources/DirScan.h"
#include "engine/resources/ResourceKey.h"
#include "platform/files/Files.h"

namespace {

constexpr const char* kSource = "foldlib";
constexpr int32_t kModeRead = CFile::kRead;
constexpr int32_t kModeReadWrite = CFile::kReadWrite;

// Packs four characters into one number, the first in the top byte, so 'T' of "TEXT" lands in bits
// 24 to 31.
constexpr uint32_t FourCharCode(const char (&code)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8 | static_cast<uint8_t>(code[3]);
}
// Files the library creates are tagged with these Macintosh type and creator codes where the
// platform keeps such tags.
constexpr uint32_t kFileType = FourCharCode("TEXT");
constexpr uint32_t kFileCreator = FourCharCode("CWIE");

// A name wrapped in parentheses, such as "(x)" or even "()", marks a sub-folder that is never
// searched; a lone "(" is too short to match.
bool IsIgnoredFolder(const CStr& name)
{
    const int32_t n = name.GetLength();
    return n >= 2 && name.GetText()[0] == '(' && name.GetText()[n - 1] == ')';
}

std::unique_ptr<CFileSpec> Child(const CFileSpec& folder, const char* name)
{
    auto spec = std::make_unique<CFileSpec>(folder);
    spec->Append(name);
    return spec;
}

// Reads a resource that is a whole file of its own.
CResLib::ResourceReader FileReader(CFile& file)
{
    // The reader holds the file by reference, so it must be used before the CFile it wraps goes
    // out of scope; both callers use it within that scope.
    return [&file](void* buffer, int32_t at, int32_t n) { return ReadFileExactly(file, buffer, at, n); };
}

} // namespace

CFoldLib::CFoldLib()
{
    kind_ = kLibKindFolder;
    writable_ = true;
}

CFoldLib::CFoldLib(const char* path) : CFoldLib() { OpenFile(path); }

CFoldLib::CFoldLib(const CFileSpec& spec) : CFoldLib() { OpenFileSpec(&spec); }

CFoldLib::~CFoldLib() = default;

void CFoldLib::OpenFileSpec(const CFileSpec* spec)
{
    // Once a folder is recorded, the spec passed in is ignored and the same folder is opened
    // again.
    if (!folder_) {
        auto candidate = spec ? std::make_unique<CFileSpec>(*spec) : nullptr;
        if (!candidate || !LibraryFolderFound(*candidate)) {
            status_ = kLibNotOpen;
            open_ = false;
            return;
        }
        folder_ = std::move(candidate);
    }
    Open();
    ReadLibId(folder_.get());
    ScanTypeFolders();
}

void CFoldLib::OpenFile(const char* path)
{
    // With a folder already recorded, the path is ignored and that folder is reopened.
    if (!folder_) {
        if (!path || !*path) {
            status_ = kLibNotOpen;
            open_ = false;
            return;
        }
        const CFileSpec spec(path);
        OpenFileSpec(&spec);
        return;
    }
    OpenFileSpec(folder_.get());
}

// Every call rebuilds the list, so a second open does not leave stale or duplicate types.
void CFoldLib::ScanTypeFolders()
{
    types_.clear();
    if (!folder_)
        return;
    const CDirScan scan(*folder_, 0, 0, "*.*");
    for (int32_t i = 0; i < scan.GetFolderCount(); ++i) {
        const char* name = scan.GetFolder(i)->GetText();
        auto type = std::make_unique<CFoldType>(name);
        // The alternatives of a type are the sub-folders of its type folder, kept in listing
        // order.
        const CDirScan inner(*Child(*folder_, name), 0, 0, "*.*");
        for (int32_t j = 0; j < inner.GetFolderCount(); ++j)
            if (!IsIgnoredFolder(*inner.GetFolder(j)))
                type->GetFolders().Add(std::make_unique<CStr>(*inner.GetFolder(j)));
        types_.push_back(std::move(type));
    }
}

int32_t CFoldLib::IdFromFileName(const char* name) { return ResourceIdFromFileName(name ? name : ""); }

std::unique_ptr<CFileSpec> CFoldLib::TypeFolder(const char* type) const { return Child(*folder_, type); }

// Returns the first plain file that matches the pattern; folders that match are passed over.
// status_ stays kLibNotFound when the folder cannot be listed or holds no match.
std::unique_ptr<CFileSpec> CFoldLib::SearchFolder(const CFileSpec& folder, const CStr& pattern)
{
    status_ = kLibNotFound;
    const auto entries = plat::ListFolderNames(folder.GetPath() ? folder.GetPath() : "", pattern.GetText());
    if (!entries)
        return nullptr;
    for (const plat::FolderEntry& e : *entries) {
        if (!e.isFolder) {
            status_ = kLibOk;
            return Child(folder, e.name.c_str());
        }
    }
    return nullptr;
}

std::vector<std::unique_ptr<CFileSpec>> CFoldLib::SearchFolders(const char* type) const
{
    // The type folder always comes first, so an alternative is searched only when the type folder
    // has no match. Alternatives are added only for the first scanned type that IsType matches
    // with the requested type.
    std::vector<std::unique_ptr<CFileSpec>> folders;
    folders.push_back(TypeFolder(type));
    for (const auto& t : types_) {
        if (!IsType(type, t->GetName().GetText()))
            continue;
        const CTplRec& alternatives = t->GetFolders();
        for (int32_t i = 0; i < alternatives.GetEntryCount(); ++i)
            folders.push_back(Child(*folders.front(), alternatives.GetEntry(i)->GetText()));
        break;
    }
    return folders;
}

std::unique_ptr<CFileSpec> CFoldLib::FindFile(const char* type, int32_t id)
{
    if (!open_ || !folder_)
        return nullptr;
    // Reached only on an open library, so status_ ends as kLibNotFound unless SearchFolder finds a
    // file.
    status_ = kLibNotFound;
    if (!IsSafeFolderType(type))
        return nullptr;
    // The pattern comes from MakeFileName with its last argument true; WriteResource calls it with
    // false to get the name it creates.
    const auto pattern = MakeFileName(type, id, true);
    for (const auto& folder : SearchFolders(type)) {
        // Search folders that are missing on disk are skipped instead of ending the search.
        if (!LibraryFolderFound(*folder))
            continue;
        if (auto found = SearchFolder(*folder, *pattern))
            return found;
    }
    return nullptr;
}

bool CFoldLib::CannotSearch(const char* type) const
{
    // An unopened library or an unsafe type answers false: only a real listing failure counts as
    // unsearchable.
    if (!open_ || !folder_ || !IsSafeFolderType(type))
        return false;
    const auto unlistable = [](const CFileSpec& folder) {
        return plat::FolderUnlistable(folder.GetPath() ? folder.GetPath() : "");
    };
    if (unlistable(*folder_))
        return true;
    const auto folders = SearchFolders(type);
    return std::any_of(folders.begin(), folders.end(), [&](const auto& f) { return unlistable(*f); });
}

bool CFoldLib::HasResource(const char* type, int32_t id) { return FindFile(type, id) != nullptr; }

std::unique_ptr<CFileSpec> CFoldLib::GetResourceFileSpec(const char* type, int32_t id)
{
    return FindFile(type, id);
}

std::unique_ptr<CRsrcBlock> CFoldLib::LoadResource(const char* type, int32_t id, bool report)
{
    if (!open_)
        return nullptr;
    std::unique_ptr<CRsrcBlock> block;
    status_ = kLibNotFound;
    if (auto spec = FindFile(type, id)) {
        CFile file(spec.get(), kModeRead, 0);
        // A file that opens but is empty leaves status_ at kLibOk with no block, and the
        // missing-resource report is still made.
        status_ = file.GetError() == 0 ? kLibOk : kLibNotFound;
        const int32_t length = status_ == kLibOk ? file.GetLength() : 0;
        if (length > 0)
            block = ReadBlock(type, id, length, FileReader(file));
    }
    if (!block && report)
        ReportMissingResource(type, id, kSource, 527);
    return block;
}

int16_t CFoldLib::ReadResource(const char* type, int32_t id, void* buffer, int32_t offset, int32_t count,
                               bool report)
{
    if (open_) {
        status_ = kLibNotFound;
        if (auto spec = FindFile(type, id)) {
            CFile file(spec.get(), kModeRead, 0);
            if (file.GetError() != 0) {
                status_ = kLibNotFound;
            } else {
                ReadPart(file.GetLength(), buffer, offset, count, FileReader(file));
            }
        }
    }
    // When the library is not open, status_ keeps whatever the previous call left and is returned.
    if (status_ != kLibOk && report)
        ReportMissingResource(type, id, kSource, 470);
    return status_;
}

std::unique_ptr<CFile> CFoldLib::OpenResourceFile(const char* type, int32_t id, int32_t* offset,
                                                  int32_t* size, bool report)
{
    std::unique_ptr<CFile> file;
    if (open_) {
        status_ = kLibNoFile;
        if (auto spec = FindFile(type, id)) {
            file = std::make_unique<CFile>(spec.get(), kModeRead, 0);
            if (file->GetError() != 0 || file->Seek(0) != 0) {
                file.reset();
                status_ = kLibNoFile;
            } else {
                status_ = kLibOk;
                // A resource is a whole file, so it starts at offset 0 and its size is the file's
                // length.
                if (offset)
                    *offset = 0;
                if (size)
                    *size = file->GetLength();
            }
        } else {
            status_ = kLibNoFile;
        }
    }
    if (!file && report)
        ReportMissingResource(type, id, kSource, 586);
    return file;
}

int32_t CFoldLib::GetResourceSize(const char* type, int32_t id)
{
    if (!open_)
        return -1;
    if (auto spec = FindFile(type, id)) {
        CFile file(spec.get(), kModeRead, 0);
        if (file.GetError() == 0) {
            status_ = kLibOk;
            return file.GetLength();
        }
    }
    status_ = kLibNotFound;
    return -1;
}

uint32_t CFoldLib::GetResourceTime(const char* type, int32_t id)
{
    if (!open_)
        return 0;
    status_ = kLibOk;
    // FindFile resets status_ to kLibNotFound whenever it searches, so the kLibOk above stands
    // only if FindFile returns early.
    const auto spec = FindFile(type, id);
    if (!spec)
        return 0;
    const auto time = plat::GetFileTime(spec->GetPath());
    if (!time) {
        status_ = kLibBadRange;
        return 0;
    }
    return static_cast<uint32_t>(*time);
}

// Turns the errno from a failed time change into the result codes; a missing file gives 2, the
// same code SetResourceTime returns when FindFile finds nothing.
int16_t CFoldLib::TimeErrorResult(int error)
{
    switch (error) {
    case ENOENT: return 2;
    case EACCES: return 10;
    case EMFILE: return 4;
    default: return 1; // a failure, whatever its cause
    }
}

int16_t CFoldLib::SetResourceTime(const char* type, int32_t id, int32_t time)
{
    const auto spec = FindFile(type, id);
    if (!spec)
        return 2;
    // errno is cleared first so that a value left by an earlier call is not mapped as this
    // failure.
    errno = 0;
    if (plat::SetFileTime(spec->GetPath(), static_cast<uint32_t>(time)))
        return 0;
    return TimeErrorResult(errno);
}

int32_t CFoldLib::GetResourceId(const char* type, int16_t index)
{
    if (!open_)
        return -1;
    const auto typeFolder = IsSafeFolderType(type) ? TypeFolder(type) : nullptr;
    if (!typeFolder || !LibraryFolderFound(*typeFolder)) {
        status_ = kLibNoType;
        return -1;
    }
    // A null pattern makes the scan list every file. Only the type folder itself is indexed, not
    // its alternatives, so an index counts just the files in it.
    const CDirScan scan(*typeFolder, 0, 0, nullptr);
    if (index < 0 || index >= scan.GetFileCount()) {
        status_ = kLibNotFound;
        return -1;
    }
    status_ = kLibOk;
    return IdFromFileName(scan.GetFile(index)->GetText());
}

bool CFoldLib::DeleteResource(const char* type, int32_t id)
{
    if (!open_)
        return false;
    status_ = kLibOk;
    const auto spec = FindFile(type, id);
    if (!spec)
        return false;
    if (spec->Delete() != 0) {
        status_ = kLibBadRange;
        return false;
    }
    return true;
}

int16_t CFoldLib::WriteResource(const char* type, int32_t id, const void* data, int32_t size, bool, int16_t)
{
    if (!open_)
        return kLibNotOpen;
    if (!IsSafeFolderType(type)) {
        status_ = kLibNotFound;
        return status_;
    }
    if (size < 0 || (size > 0 && !data)) {
        status_ = kLibBadRange;
        return status_;
    }
    // The resource is rewritten in the folder where it was found, else in its type folder.
    std::unique_ptr<CFileSpec> folder = FindFile(type, id);
    if (folder)
        folder->RemoveFileName();
    else
        folder = TypeFolder(type);
    if (!LibraryFolderFound(*folder))
        folder->Create(false, kFileType, kFileCreator);
    const auto target = Child(*folder, MakeFileName(type, id, false)->GetText());
    if (!target->Exists())
        target->Create(true, kFileType, kFileCreator);
    if (!LibraryFileFound(*target)) {
        status_ = kLibNotFound;
        return status_;
    }
    CFile file(target.get(), kModeReadWrite, 0);
    // SetLength runs after the write so that a longer old file is cut back. A 40-byte write over a
    // 100-byte file leaves 40 bytes, and a size of 0 writes nothing and empties the file.
    if (file.GetError() != 0 || (size > 0 && file.Write(data, size, 0) != 0) || file.SetLength(size) != 0) {
        status_ = kLibWriteError;
        return status_;
    }
    status_ = kLibOk;
    // Writing the library's own id resource makes the library read its id again, so the new value
    // takes effect at once.
    if (IsType(type, "LID"))
        ReadLibId(folder_.get());
    return status_;
}
