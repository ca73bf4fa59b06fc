/*
 * Finds the saved-games folder on the host, lists the slot files named by the data with each saved
 * game's name, and turns the controls' messages into a choice and an ending that Report sends to
 * the notify target. The constructor makes the folder first. Without it the frame keeps status 1,
 * builds no screen and lists nothing. FillList fills fileNames_ and displayNames_ together, so one
 * index addresses both, and chosen_ is an index into them.
 */
#include "game/base/SaveListFrm.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/framework/File.h"
#include "engine/framework/FileSpecs.h"
#include "engine/framework/Message.h"
#include "engine/framework/MsgMgr.h"
#include "engine/resources/LibMgr.h"
#include "game/base/GameGlobals.h"
#include "game/base/ModalList.h"
#include "game/base/save/QM3Doc.h"
#include "platform/files/Files.h"

namespace fs = std::filesystem;

namespace {

// The host folder that holds the saved games' folders.
fs::path SavedGamesRoot()
{
    fs::path data;
    // XDG_DATA_HOME counts only when it holds an absolute path. A relative or empty value falls
    // back to HOME's .local/share, and with no HOME to the current folder's.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = fs::path(home) / ".local" / "share";
    else
        data = fs::current_path() / ".local" / "share";
    return data / "kvl" / "Quillmark III";
}

} // namespace

bool IsPlainFileName(const char* name)
{
    // Null, empty, "." and ".." are refused first, since they hold no separator yet name no file
    // of the folder.
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    // A colon would name a drive, and a slash or backslash would reach into another folder.
    return std::strpbrk(name, "\\/:") == nullptr;
}

std::unique_ptr<CFileSpec> MakeSavedGamesFolder(const CStr& folderName)
{
    if (!IsPlainFileName(folderName.GetText()))
        return nullptr;
    const fs::path root = SavedGamesRoot();
    std::error_code ec;
    // Errors land in ec instead of throwing; a failed creation shows up in the is_directory test
    // below.
    fs::create_directories(root, ec);
    // The engine's file specs start at a drive letter, so the host folder is reached through the
    // letter the platform gives it; 0 means there is none.
    const char letter = fs::is_directory(root, ec) ? plat::DriveForFolder(root) : 0;
    if (!letter)
        return nullptr;
    // The spec starts at the drive's root, e.g. letter 'E' gives "E:\", and the folder name is
    // appended below it.
    auto folder = std::make_unique<CFileSpec>((std::string(1, letter) + ":\\").c_str());
    folder->Append(folderName.GetText());
    if (!folder->Exists())
        folder->Create(false);
    // Checked again after Create, which catches both a failed creation and a plain file standing
    // where the folder should be.
    if (!folder->Exists() || !folder->IsFolder())
        return nullptr;
    return folder;
}

CSaveListFrm::CSaveListFrm(int32_t id, const CPoint& at, CBaseObj* notifyTarget, int32_t resultMessage,
                           const CStr& folderName, const CTplRec* slotFiles, int32_t nameOffset,
                           int32_t nameLength, const CStr* currentFile, int32_t screenList,
                           uint32_t libraryMask, bool existingOnly)
    : CFrame(kKindFrame, id, at, true), folder_(MakeSavedGamesFolder(folderName)),
      notifyTarget_(notifyTarget), nameOffset_(nameOffset), nameLength_(nameLength),
      resultMessage_(resultMessage)
{
    // An unusable folder leaves status_ at 1 and the frame with no screen and no list entries.
    if (!folder_)
        return;
    status_ = 0;
    // Data without the screen leave the frame without one (nothing to show or run).
    if (GetLibMgr()->HasResource("TPL", screenList, libraryMask))
        screen_ = BuildHeldScreen(screenList, libraryMask, *this, this);
    RegisterLiveObject(this);
    if (slotFiles)
        FillList(*slotFiles, existingOnly);
    if (currentFile) {
        // A current file that FillList skipped (not plain, or free with existingOnly) is not found
        // and leaves no choice; a damaged one gives chosenName_ kUntitled.
        const int32_t index = fileNames_.FindEntry(currentFile);
        if (index >= 0) {
            chosen_ = index;
            chosenName_ = *displayNames_.GetEntry(index);
        }
    }
}

CSaveListFrm::~CSaveListFrm() = default;

void CSaveListFrm::FillList(const CTplRec& slotFiles, bool existingOnly)
{
    // A skipped file adds to neither list, so a slot's list index can differ from its position in
    // the data.
    for (int32_t i = 0; i < slotFiles.GetEntryCount(); ++i) {
        const char* fileName = slotFiles.GetEntry(i)->GetText();
        // A name from the data that is no plain file name would reach outside the folder.
        if (!IsPlainFileName(fileName))
            continue;
        CStr name;
        const SlotContent content = ReadSlot(fileName, name);
        // A free slot is offered for saving only; a damaged one shows as untitled in both
        // dialogs, so the player sees the same list whether saving or opening.
        if (content == SlotContent::kNone && existingOnly)
            continue;
        // A damaged slot is listed under kUntitled, so it can still be chosen and overwritten.
        displayNames_.Add(std::make_unique<CStr>(content == SlotContent::kNamed ? name : CStr(kUntitled)));
        fileNames_.Add(std::make_unique<CStr>(fileName));
    }
}

CSaveListFrm::SlotContent CSaveListFrm::ReadSlot(const char* fileName, CStr& name) const
{
    // Copies the folder spec so that appending the file name leaves folder_ as it is.
    CFileSpec spec(*folder_);
    spec.Append(fileName);
    if (!spec.IsFile())
        return SlotContent::kNone;
    CFile file(&spec, CFile::kRead, 0);
    // A negative name length counts as damage before it could size the buffer below.
    if (file.GetError() != CFile::kOk || nameLength_ < 0)
        return SlotContent::kDamaged;
    const auto read = [&file](void* to, int32_t n) {
        // A read counts only when it moves exactly n bytes, so a file cut short fails here and
        // returns no partial name.
        return file.Read(to, n) == CFile::kOk && file.GetTransferred() == n;
    };
    uint8_t header[CDoc::kHeaderSize];
    // The extra zero byte ends the name even when it fills all nameLength_ bytes.
    std::vector<char> buffer(static_cast<size_t>(nameLength_) + 1, '\0');
    char more[2];
    // A saved game holds its header, its name and at least a record's tag after it.
    if (!read(header, sizeof header) || !CQM3Doc::IsSavedGameHeader(header, sizeof header) ||
        file.Seek(nameOffset_) != CFile::kOk || !read(buffer.data(), nameLength_) || !read(more, sizeof more))
        return SlotContent::kDamaged;
    name = CStr(buffer.data());
    return SlotContent::kNamed;
}

bool CSaveListFrm::Choose(int32_t index)
{
    // Out-of-range values such as -1 leave chosen_ untouched, so a stray message keeps the current
    // choice.
    if (index < 0 || index >= fileNames_.GetEntryCount())
        return false;
    chosen_ = index;
    return true;
}

bool CSaveListFrm::HandleMessage(CMessage& message, CBaseObj*)
{
    switch (message.GetId()) {
    // The two pick messages carry the index in different words: word 0 and word 3.
    case kMsgPick: Choose(static_cast<int32_t>(message.GetParam(0))); break;
    case kMsgListPick: Choose(static_cast<int32_t>(message.GetParam(3))); break;
    // Reports the current choice without setting end_.
    case kMsgReport: Report(); break;
    case kMsgOk:
        end_ = End::kOk;
        Report();
        break;
    case kMsgBack:
    case kMsgCancel:
        // Back and Cancel drop the choice before reporting, so the target sees index -1 and no
        // file spec.
        chosen_ = -1;
        end_ = message.GetId() == kMsgBack ? End::kBack : End::kCancel;
        Report();
        break;
    default: break;
    }
    return true;
}

void CSaveListFrm::Report()
{
    CMessage result(resultMessage_, 0, 0, -1);
    result.SetParam(chosen_, 3);
    // chosenSpec_ is remade on every report, so the pointer put in word 2 stays valid only until
    // the next report or the frame's end.
    chosenSpec_.reset();
    if (chosen_ >= 0 && folder_) {
        chosenSpec_ = std::make_unique<CFileSpec>(*folder_);
        chosenSpec_->Append(fileNames_.GetEntry(chosen_)->GetText());
        result.SetParamPtr(chosenSpec_.get(), 2);
    }
    if (notifyTarget_)
        DeliverMessage(*notifyTarget_, result, this, false);
}
