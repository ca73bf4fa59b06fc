/*
 * Binds a document to a file spec and streams its contents. OpenForLoad opens the file for
 * reading. OpenForSave runs a save dialog when no spec is set, then writes into a new temporary
 * file beside the target, which CommitSave moves over the target and DropSave discards. ReadHeader
 * and WriteHeader handle a big-endian magic, type and version; the typed methods store multi-byte
 * values big-endian and return the document so calls chain. error_ is sticky: after a failure,
 * Read and Write return at once until an open or header call resets it, so a chain is checked once
 * at its end. With output_ off, writes only count bytes in byteCount_.
 */
#include "engine/framework/Doc.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/framework/ApplHooks.h"
#include "platform/files/FileReplace.h"
#include "platform/files/Files.h"

namespace fs = std::filesystem;

namespace {

// Temporary names tried beside the target before a save gives up.
constexpr int kTempAttempts = 100;

// Temporary file i of a save into the target: "NAME.~i".
std::string TemporaryName(const std::string& target, int i) { return target + ".~" + std::to_string(i); }

// Removes the temporary files that saves into the target left when they were cut short (the
// program killed or the power lost between writing and renaming): otherwise every such save
// takes one of the names for good, and once they are all taken the target can never be saved
// again. Only names of that form are touched, never the target itself.
void RemoveStaleTemporaries(const std::string& target)
{
    // Only the names that OpenTemporaryFile can try are checked.
    for (int i = 0; i < kTempAttempts; ++i) {
        CFileSpec temp(TemporaryName(target, i).c_str());
        if (temp.IsFile())
            temp.Delete();
    }
}

// The document error for a failed replacement of the target, by the system's cause.
int16_t RenameError(int error)
{
    switch (error) {
    case EMFILE:
    case ENFILE: return CDoc::kTooManyOpenFiles;
    case EBADF: return CDoc::kInvalidHandle;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY: return CDoc::kAccessDenied;
    default: return CDoc::kStreamFailure;
    }
}

// Multi-byte values of a document are big-endian, whatever the host.
void StoreBigEndian(uint8_t* out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
}

uint64_t LoadBigEndian(const uint8_t* in, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | in[i];
    return value;
}

} // namespace

CDoc::CDoc(const char* typeDescription, const char* typePattern, const char* name,
           std::unique_ptr<CFileSpec> spec)
    : spec_(std::move(spec)), name_(name ? name : "")
{
    SetTypeDescription(typeDescription);
    SetTypePattern(typePattern);
}

// An uncommitted save is discarded: its temporary file is deleted and the target is kept.
CDoc::~CDoc() { DropSave(); }

void CDoc::SetTypeDescription(const char* text)
{
    // A null text keeps the previous value. RunSaveDialog offers a filter only when both the
    // description and the pattern are set.
    if (text)
        typeDescription_ = std::make_unique<CStr>(text);
}

void CDoc::SetTypePattern(const char* text)
{
    if (text)
        typePattern_ = std::make_unique<CStr>(text);
}

std::unique_ptr<CStr> CDoc::GetFileName() const
{
    if (spec_)
        return spec_->GetFileName();
    return std::make_unique<CStr>(name_);
}

int16_t CDoc::SetFileSpec(std::unique_ptr<CFileSpec> spec)
{
    spec_ = std::move(spec);
    // This starts a save into the new spec at once. A null spec makes OpenForSave run the save
    // dialog with no owner and no title.
    return OpenForSave(0, nullptr);
}

void CDoc::ReplaceFileSpec(std::unique_ptr<CFileSpec> spec)
{
    // Unlike SetFileSpec, this only drops any pending save and opens nothing.
    DropSave();
    spec_ = std::move(spec);
}

// ---------------------------------------------------------------------------------------------
// Opening, committing and closing

int16_t CDoc::OpenForLoad()
{
    DropSave();
    error_ = kOk;
    // Without a spec, no file is opened and kOk is returned; the first Read then fails with
    // kStreamFailure.
    if (spec_) {
        file_ = std::make_unique<CFile>(spec_.get(), CFile::kRead, 0);
        if (file_->GetError() != CFile::kOk || file_->Seek(0) != CFile::kOk) {
            file_.reset();
            error_ = kStreamFailure;
        }
    }
    return error_;
}

int16_t CDoc::OpenForSave(plat::WindowHandle owner, const char* title)
{
    DropSave();
    error_ = kOk;
    byteCount_ = 0;
    if (!spec_) {
        std::unique_ptr<CFileSpec> chosen = RunSaveDialog(owner, title);
        // On cancel, error_ already holds kNoFileChosen, set by RunSaveDialog.
        if (!chosen)
            return error_;
        spec_ = std::move(chosen);
    }
    if (!OpenTemporaryFile()) {
        // DropSave deletes a temporary file that was created but could not be opened or rewound.
        DropSave();
        error_ = kStreamFailure;
    }
    return error_;
}

std::unique_ptr<CFileSpec> CDoc::RunSaveDialog(plat::WindowHandle owner, const char* title)
{
    const std::unique_ptr<CStr> name = GetFileName();
    auto spec =
        name->IsEmpty() ? std::make_unique<CFileSpec>() : std::make_unique<CFileSpec>(name->GetText());
    const bool typed = typeDescription_ && typePattern_;
    const CFileFilter filter{typed ? typeDescription_->GetText() : nullptr,
                             typed ? typePattern_->GetText() : nullptr};
    // The engine's windows stay paused while the dialog runs.
    const ApplHooks& hooks = GetApplHooks();
    if (hooks.pauseAllWindows)
        hooks.pauseAllWindows();
    const int16_t status = spec->SaveDialog(typed ? &filter : nullptr, typed ? 1 : 0, title, owner);
    if (hooks.restoreAllWindows)
        hooks.restoreAllWindows();
    if (status == CFileSpec::kOk)
        return spec;
    error_ = status == CFileSpec::kCancelled ? kNoFileChosen : kStreamFailure;
    return nullptr;
}

bool CDoc::OpenTemporaryFile()
{
    // Without a path nothing is created, and OpenForSave reports kStreamFailure.
    const char* target = spec_->GetPath();
    if (!target)
        return false;
    // Another program saving into the same folder keeps its temporary file: the stale ones are
    // removed only while nobody else writes there, and this save's file is kept from the others
    // until it is committed or dropped.
    if (const std::optional<fs::path> host = spec_->HostPath())
        folderLock_ =
            plat::FolderWriteLock::Take(host->parent_path(), [&] { RemoveStaleTemporaries(target); });
    // A new file beside the target, so that the rename that replaces it stays on one file
    // system; an existing name is never reused.
    for (int i = 0; i < kTempAttempts; ++i) {
        const std::string candidate = TemporaryName(target, i);
        CFileSpec temp(candidate.c_str());
        if (temp.Exists())
            continue;
        temp.Create(true);
        if (temp.GetError() != CFileSpec::kOk) {
            if (temp.Exists())
                continue; // taken by someone else in the meantime
            return false; // no folder, or no room for a file
        }
        // tempPath_ is set before the file is opened, so that after a failed open DropSave still
        // deletes the file just created.
        tempPath_ = candidate;
        file_ = std::make_unique<CFile>(&temp, CFile::kReadWrite, 0);
        return file_->GetError() == CFile::kOk && file_->Seek(0) == CFile::kOk;
    }
    return false;
}

int16_t CDoc::ReplaceTarget()
{
    const std::optional<fs::path> from = plat::ToHostPath(*tempPath_);
    const std::optional<fs::path> to = spec_ ? spec_->HostPath() : std::nullopt;
    if (!from || !to)
        return kStreamFailure;
    // CommitFile returns an errno-style code, with 0 meaning success; RenameError maps the rest.
    const int error = plat::CommitFile(*from, *to);
    return error == 0 ? kOk : RenameError(error);
}

int16_t CDoc::CommitSave()
{
    // The file is closed before the target is replaced.
    file_.reset();
    if (!tempPath_)
        return error_;
    // A save whose writes failed is never committed. DropSave then deletes the temporary file, and
    // the target stays as it was.
    if (error_ == kOk)
        error_ = ReplaceTarget();
    if (error_ == kOk)
        tempPath_.reset(); // it is the target now
    DropSave();
    return error_;
}

void CDoc::CloseFile() { DropSave(); }

void CDoc::DropSave()
{
    file_.reset();
    if (tempPath_) {
        // This runs only while a save is pending. After a commit, tempPath_ is already empty, so
        // the new target is not deleted.
        CFileSpec(tempPath_->c_str()).Delete();
        tempPath_.reset();
    }
    // The folder lock is released last, after the temporary file is gone.
    folderLock_.reset();
}

// ---------------------------------------------------------------------------------------------
// Header and raw bytes

int16_t CDoc::ReadHeader(uint32_t type, uint16_t lowest, uint16_t highest)
{
    if (!file_)
        return error_ = kStreamFailure;
    error_ = kOk;
    if (file_->Seek(0) != CFile::kOk)
        return error_ = kStreamFailure;
    uint8_t h[kHeaderSize];
    // A short file leaves error_ at kStreamFailure.
    if (Read(h, kHeaderSize) != kOk)
        return error_;
    // Layout: the magic is in bytes 0-3, the type in 4-7 and the version in 8-9.
    const auto magic = static_cast<uint32_t>(LoadBigEndian(h, 4));
    const auto stored = static_cast<uint32_t>(LoadBigEndian(h + 4, 4));
    const auto version = static_cast<uint16_t>(LoadBigEndian(h + 8, 2));
    if (magic != kMagic)
        return error_ = kBadMagic;
    if (stored != type)
        return error_ = kWrongType;
    // lowest and highest are inclusive; version_ changes only when every check passes.
    if (version < lowest || version > highest)
        return error_ = kBadVersion;
    version_ = version;
    return error_;
}

int16_t CDoc::WriteHeader(uint32_t type, uint16_t version)
{
    if (!file_)
        return error_ = kStreamFailure;
    error_ = kOk;
    // With output_ off, the header is only counted in byteCount_ and nothing is written.
    byteCount_ = kHeaderSize;
    if (!output_)
        return error_;
    uint8_t h[kHeaderSize];
    StoreBigEndian(h, kMagic, 4);
    StoreBigEndian(h + 4, type, 4);
    StoreBigEndian(h + 8, version, 2);
    if (file_->Seek(0) != CFile::kOk || file_->Write(h, kHeaderSize) != CFile::kOk)
        error_ = kStreamFailure;
    return error_;
}

int16_t CDoc::Write(const void* data, int32_t n)
{
    if (error_ != kOk)
        return error_;
    if (n < 0)
        return error_ = kStreamFailure;
    // The count grows even when output_ is off; it goes through unsigned arithmetic so that a huge
    // total wraps.
    byteCount_ = static_cast<int32_t>(static_cast<uint32_t>(byteCount_) + static_cast<uint32_t>(n));
    if (output_ && (!file_ || file_->Write(data, n) != CFile::kOk))
        error_ = kStreamFailure;
    return error_;
}

int16_t CDoc::Read(void* data, int32_t n)
{
    if (error_ != kOk)
        return error_;
    if (n < 0 || !file_)
        return error_ = kStreamFailure;
    // A read of fewer than n bytes also fails, so reaching the end of the file is an error. n = 0
    // succeeds without touching the file.
    if (n > 0 && (file_->Read(data, n) != CFile::kOk || file_->GetTransferred() != n))
        error_ = kStreamFailure;
    return error_;
}

// ---------------------------------------------------------------------------------------------
// Typed values

CDoc& CDoc::WriteBytes(uint64_t v, int bytes)
{
    uint8_t b[8];
    StoreBigEndian(b, v, bytes);
    Write(b, bytes);
    return *this;
}

CDoc& CDoc::ReadBytes(uint64_t& v, int bytes)
{
    uint8_t b[8];
    // On failure v is left as it was, which is why the callers seed it with the old value.
    if (Read(b, bytes) == kOk)
        v = LoadBigEndian(b, bytes);
    return *this;
}

CDoc& CDoc::WriteByte(uint8_t v) { return WriteBytes(v, 1); }

CDoc& CDoc::ReadByte(uint8_t& v)
{
    uint64_t raw = v;
    ReadBytes(raw, 1);
    v = static_cast<uint8_t>(raw);
    return *this;
}

// Example: -2 is stored as 0xFF 0xFE, and ReadShort casts it back to -2.
CDoc& CDoc::WriteShort(int16_t v) { return WriteBytes(static_cast<uint16_t>(v), 2); }

CDoc& CDoc::ReadShort(int16_t& v)
{
    uint64_t raw = static_cast<uint16_t>(v);
    ReadBytes(raw, 2);
    v = static_cast<int16_t>(raw);
    return *this;
}

CDoc& CDoc::WriteLong(int32_t v) { return WriteBytes(static_cast<uint32_t>(v), 4); }

CDoc& CDoc::ReadLong(int32_t& v)
{
    uint64_t raw = static_cast<uint32_t>(v);
    ReadBytes(raw, 4);
    v = static_cast<int32_t>(raw);
    return *this;
}

CDoc& CDoc::WriteDouble(double v)
{
    uint64_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    return WriteBytes(raw, 8);
}

CDoc& CDoc::ReadDouble(double& v)
{
    uint64_t raw;
    // Seeding raw with v's bytes keeps v unchanged when the read fails.
    std::memcpy(&raw, &v, sizeof raw);
    ReadBytes(raw, 8);
    std::memcpy(&v, &raw, sizeof v);
    return *this;
}

CDoc& CDoc::WriteFloat(float v)
{
    // Stored files keep the widened double with its bytes in little-endian order.
    const double wide = v;
    uint64_t raw;
    std::memcpy(&raw, &wide, sizeof raw);
    return WriteBytes(__builtin_bswap64(raw), 8);
}

CDoc& CDoc::ReadFloat(float& v)
{
    uint64_t raw = 0;
    if (ReadBytes(raw, 8).error_ != kOk)
        return *this;
    raw = __builtin_bswap64(raw);
    double wide;
    std::memcpy(&wide, &raw, sizeof wide);
    // A stored value beyond a float's range becomes an infinity rather than undefined.
    if (std::isfinite(wide) && std::fabs(wide) > FLT_MAX)
        v = wide > 0 ? HUGE_VALF : -HUGE_VALF;
    else
        v = static_cast<float>(wide);
    return *this;
}

CDoc& CDoc::WritePoint(const CPoint& p) { return WriteShort(p.GetH()).WriteShort(p.GetV()); }

CDoc& CDoc::ReadPoint(CPoint& p)
{
    int16_t h = p.GetH();
    int16_t v = p.GetV();
    ReadShort(h).ReadShort(v);
    // The point changes only when both coordinates were read.
    if (error_ == kOk)
        p.Set(h, v);
    return *this;
}

CDoc& CDoc::WriteRect(const CRect& r)
{
    // The order on disk is top, left, bottom, right, which ReadRect follows.
    return WriteShort(r.GetTop()).WriteShort(r.GetLeft()).WriteShort(r.GetBottom()).WriteShort(r.GetRight());
}

CDoc& CDoc::ReadRect(CRect& r)
{
    int16_t top = r.GetTop(), left = r.GetLeft(), bottom = r.GetBottom(), right = r.GetRight();
    ReadShort(top).ReadShort(left).ReadShort(bottom).ReadShort(right);
    if (error_ == kOk)
        r.Set(top, left, bottom, right);
    return *this;
}

CDoc& CDoc::WriteString(const CStr& s) { return WriteCounted(s.GetText(), s.GetLength()); }

CDoc& CDoc::WriteCounted(const void* data, int32_t n)
{
    if (error_ != kOk)
        return *this;
    if (!file_) {
        error_ = kStreamFailure;
        return *this;
    }
    // A 4-byte big-endian length comes before the bytes; ReadCounted, ReadString and ReadBlock
    // expect this form.
    WriteLong(n);
    Write(data, n);
    return *this;
}

CDoc& CDoc::WriteBlock(CMemory& block)
{
    const int32_t n = block.GetSize();
    const void* data = n > 0 ? block.Lock() : nullptr;
    // An empty block, or one whose Lock fails, is written as length 0.
    WriteCounted(data, data ? n : 0);
    if (data)
        block.Unlock();
    return *this;
}

int32_t CDoc::Remaining()
{
    const int32_t length = file_ ? file_->GetLength() : -1;
    const int32_t pos = file_ ? file_->GetPos() : -1;
    // When the length or position is unknown the result is 0, so ReadLength then accepts only a
    // count of 0.
    return length < 0 || pos < 0 || pos > length ? 0 : length - pos;
}

bool CDoc::ReadLength(int32_t capacity, int32_t& n)
{
    if (error_ != kOk)
        return false;
    if (!file_) {
        error_ = kStreamFailure;
        return false;
    }
    n = 0;
    if (ReadLong(n).error_ != kOk)
        return false;
    // The stored length is bounded by the caller's capacity and by the bytes left in the file, so
    // a corrupt count fails here rather than sizing a huge buffer.
    if (n < 0 || n > capacity || n > Remaining()) {
        error_ = kStreamFailure;
        return false;
    }
    return true;
}

CDoc& CDoc::ReadCounted(void* buffer, int32_t capacity, int32_t* stored)
{
    int32_t n = 0;
    // *stored is set only after a full, successful read.
    if (ReadLength(capacity, n) && Read(buffer, n) == kOk && stored)
        *stored = n;
    return *this;
}

CDoc& CDoc::ReadString(CStr& s)
{
    int32_t n = 0;
    if (!ReadLength(INT32_MAX, n))
        return *this;
    std::string text(static_cast<size_t>(n), '\0');
    if (Read(text.data(), n) == kOk)
        s = CStr(text.c_str(), n);
    return *this;
}

CDoc& CDoc::ReadBlock(CMemory& block)
{
    int32_t n = 0;
    if (!ReadLength(INT32_MAX, n))
        return *this;
    // The block is resized before reading, even to 0, and a failed resize marks the stream as
    // failed.
    if (!block.Resize(n)) {
        error_ = kStreamFailure;
        return *this;
    }
    if (n > 0) {
        void* data = block.Lock();
        if (!data)
            error_ = kStreamFailure;
        else
            Read(data, n);
        if (data)
            block.Unlock();
    }
    return *this;
}
