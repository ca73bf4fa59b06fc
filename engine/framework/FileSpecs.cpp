/*
 * Implements CFileSpec on the host file system. Each engine path is mapped to a host path before
 * any system call, and a spec with no path, or with a drive that does not map, counts as not
 * found. SetPath and Append record whether the system knows the new path. Of the tests, only
 * IsReadOnly writes the status, and only Exists may trim the path. Rename and MoveInto go through
 * a move that never overwrites. Both dialogs share one routine that starts from the current path
 * and takes the chosen path on success.
 */
#include "engine/framework/FileSpecs.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/framework/EngineProfile.h"
#include "platform/files/Files.h"
#include "platform/system/SystemInfo.h"
#include "platform/windows/Dialogs.h"

namespace fs = std::filesystem;

namespace {

// Folds "no host path" and a failed stat into one nullopt, so callers treat an unmappable path the
// same as a missing one.
std::optional<struct stat> Stat(const std::optional<fs::path>& host)
{
    struct stat st {};
    if (!host || stat(host->c_str(), &st) != 0)
        return std::nullopt;
    return st;
}

// Adds a backslash only when the folder lacks one; an empty folder gives a rooted name, so
// JoinPath("", "A") is "\A".
std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '\\')
        return folder + name;
    return folder + "\\" + name;
}

// Moves a file without ever replacing one. Across file systems the file is copied and the
// original removed, the way a move between drives works.
int MoveFile(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    // rename would replace an existing target, so this test comes first; symlink_status makes even
    // a dangling link at `to` count as present.
    if (fs::exists(fs::symlink_status(to, ec)))
        return EEXIST;
    if (rename(from.c_str(), to.c_str()) == 0)
        return 0;
    // errno is saved before is_regular_file can overwrite it.
    const int error = errno;
    if (error != EXDEV || !fs::is_regular_file(from, ec))
        return error;
    // copy_options::none makes the copy fail rather than overwrite if a file has appeared at `to`
    // meanwhile.
    if (!fs::copy_file(from, to, fs::copy_options::none, ec))
        return ec.value();
    // The removal's error code is the result, so a copy that succeeded but left the original
    // behind reports failure while both files remain.
    fs::remove(from, ec);
    return ec.value();
}

} // namespace

CFileSpec::CFileSpec() : status_(kProgramFolder)
{
    // When the program folder cannot be mapped to an engine path, the spec has no path but still
    // carries status 2.
    if (std::optional<std::string> folder = plat::ToEnginePath(plat::GetProgramFolder())) {
        if (folder->back() != '\\')
            *folder += '\\';
        path_ = std::move(*folder);
    }
}

CFileSpec::CFileSpec(const char* path) { SetPath(path); }

void CFileSpec::SetPath(const char* text)
{
    if (!text || text[0] == '\0')
        return;
    const std::string path(text);
    // "C:GAME", "\DATA" and "A" are kept as they are; "SAVES\A.QMD" becomes the current folder, a
    // backslash, then "SAVES\A.QMD".
    const bool keep = path.size() < 2 || path[0] == '\\' || path[1] == ':';
    path_ = keep ? path : JoinPath(plat::GetCurrentFolder(), path);
    SetStatusByExistence();
}

void CFileSpec::Append(const char* name)
{
    if (!name)
        return;
    // Without a path, the name is joined to an empty folder, giving "\name".
    path_ = JoinPath(path_.value_or(""), name);
    SetStatusByExistence();
}

std::unique_ptr<CStr> CFileSpec::GetFileName() const
{
    if (!path_)
        return std::make_unique<CStr>();
    const size_t slash = path_->rfind('\\');
    return std::make_unique<CStr>(path_->c_str() + (slash == std::string::npos ? 0 : slash + 1));
}

void CFileSpec::RemoveFileName()
{
    if (!path_)
        return;
    const size_t slash = path_->rfind('\\');
    // "C:\DATA\GAME.QMD" becomes "C:\DATA\", while "\GAME" stays whole because its only backslash
    // is at index 0.
    if (slash == std::string::npos || slash <= 1)
        return;
    path_->resize(slash + 1);
}

std::optional<fs::path> CFileSpec::HostPath() const
{
    if (!path_)
        return std::nullopt;
    return plat::ToHostPath(*path_);
}

bool CFileSpec::Found() const { return Stat(HostPath()).has_value(); }

bool CFileSpec::Exists()
{
    // In this case the stored path is left unchanged.
    if (!GetEngineProfile().pathTestOpens)
        return Found();
    if (!path_)
        return false;
    if (OpensForReading())
        return true;
    // Tried as a folder: one trailing backslash leaves the stored path, found or not.
    if (!path_->empty() && path_->back() == '\\')
        path_->pop_back();
    return CouldBeMadeCurrent();
}

bool CFileSpec::OpensForReading() const
{
    const std::optional<fs::path> host = HostPath();
    if (!host)
        return false;
    // Non-blocking, so that a pipe without a writer does not hold the test up.
    const int fd = open(host->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A missing file and one without read permission both fail here, so an unreadable file falls
    // through to the folder test.
    if (fd < 0)
        return false;
    struct stat st {};
    // A folder can open read-only, so fstat turns it away here and leaves it to
    // CouldBeMadeCurrent.
    const bool file = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    close(fd);
    return file;
}

bool CFileSpec::CouldBeMadeCurrent() const
{
    // A folder we may search could become the current folder; asking the system that way
    // leaves the process's current folder as it is.
    const std::optional<fs::path> host = HostPath();
    const std::optional<struct stat> st = Stat(host);
    // For a folder, X_OK asks for search permission.
    return st && S_ISDIR(st->st_mode) && access(host->c_str(), X_OK) == 0;
}

bool CFileSpec::IsFile() const
{
    const std::optional<struct stat> st = Stat(HostPath());
    return st && !S_ISDIR(st->st_mode);
}

bool CFileSpec::IsFolder() const
{
    const std::optional<struct stat> st = Stat(HostPath());
    return st && S_ISDIR(st->st_mode);
}

bool CFileSpec::IsReadOnly()
{
    const std::optional<struct stat> st = Stat(HostPath());
    // A path the system does not know reports read-only with status 1, so a caller that tests only
    // the result will not try to write there.
    if (!st) {
        status_ = kFailed;
        return true;
    }
    status_ = kOk;
    // Any one write bit, whether for user, group or others, counts as writable: mode 0444 gives
    // true, 0644 gives false.
    return (st->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void CFileSpec::Create(bool asFile, uint32_t /*macType*/, uint32_t /*macCreator*/)
{
    if (Found())
        return;
    status_ = kFailed;
    const std::optional<fs::path> host = HostPath();
    if (!host)
        return;
    if (asFile) {
        // O_EXCL fails if the file appeared after the Found test; a failed close also leaves
        // status 1.
        const int fd = open(host->c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0 && close(fd) == 0)
            status_ = kOk;
    } else if (mkdir(host->c_str(), 0777) == 0) {
        status_ = kOk;
    }
}

int16_t CFileSpec::Delete()
{
    const std::optional<fs::path> host = HostPath();
    if (!host)
        return ENOENT;
    return unlink(host->c_str()) == 0 ? 0 : static_cast<int16_t>(errno);
}

int16_t CFileSpec::Rename(const char* newPath)
{
    // A null path returns 1 without touching the stored status.
    if (!newPath)
        return kFailed;
    const std::optional<fs::path> from = HostPath();
    const std::optional<fs::path> to = plat::ToHostPath(newPath);
    if (!from || !to || MoveFile(*from, *to) != 0) {
        status_ = kFailed;
        return kFailed;
    }
    // The path changes only after the move succeeds, so a failed rename keeps the old path.
    path_ = newPath;
    status_ = kOk;
    return kOk;
}

int16_t CFileSpec::MoveInto(const CFileSpec& folder)
{
    const char* folderPath = folder.GetPath();
    if (!path_ || !folderPath) {
        status_ = kFailed;
        return status_;
    }
    const std::unique_ptr<CStr> name = GetFileName();
    const std::string target = JoinPath(folderPath, name->GetText());
    // Rename's result is already in status_, which is what gets returned.
    Rename(target.c_str());
    return status_;
}

int16_t CFileSpec::OpenDialog(const CFileFilter* filters, int16_t count, const char* title,
                              plat::WindowHandle owner)
{
    return RunDialog(false, filters, count, title, owner);
}

int16_t CFileSpec::SaveDialog(const CFileFilter* filters, int16_t count, const char* title,
                              plat::WindowHandle owner)
{
    return RunDialog(true, filters, count, title, owner);
}

int16_t CFileSpec::RunDialog(bool save, const CFileFilter* filters, int16_t count, const char* title,
                             plat::WindowHandle owner)
{
    constexpr size_t kMaxName = 255;
    plat::FileDialogRequest request;
    request.kind = save ? plat::FileDialogKind::Save : plat::FileDialogKind::Open;
    request.owner = owner;
    request.title = title ? title : "";
    if (path_) {
        // The name field starts with the name behind the last backslash and the dialog opens
        // in the folder in front of it; a path with no backslash past its first character
        // fills the name field whole.
        const size_t slash = path_->rfind('\\');
        // "C:\DATA\GAME.QMD" opens in "C:\DATA" with "GAME.QMD" in the name field; either part of
        // the name beyond 255 characters is cut.
        if (slash != std::string::npos && slash > 0) {
            request.initialFolder = path_->substr(0, slash);
            request.fileName = path_->substr(slash + 1, kMaxName);
        } else {
            request.fileName = path_->substr(0, kMaxName);
        }
    }
    for (int16_t i = 0; filters && i < count; ++i)
        request.filters.push_back({filters[i].description ? filters[i].description : "",
                                   filters[i].pattern ? filters[i].pattern : ""});
    // The first two characters of the first pattern are dropped, so "*.sav" gives "sav"; a pattern
    // of two characters or fewer sets no extension.
    if (save && !request.filters.empty() && request.filters.front().pattern.size() > 2)
        request.defaultExtension = request.filters.front().pattern.substr(2);
    request.fileMustExist = !save;
    request.folderMustExist = save;
    request.confirmOverwrite = save;

    const std::optional<std::string> chosen = plat::GetDialogService().ChooseFile(request);
    if (!chosen) {
        // A cancel keeps path_ as it was.
        status_ = kCancelled;
        return status_;
    }
    path_ = *chosen;
    status_ = kOk;
    return status_;
}
