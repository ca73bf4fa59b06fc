/*
 * Opens the libraries a tool names as the engine's own: a fresh manager is installed, and each
 * path becomes a folder library (a directory) or a mega library (a regular file), added in the
 * given order. After that come the fallback version text, the LID format and the engine messages.
 * The free functions turn a missing resource into an error that tells an unreadable file or folder
 * apart from an absent resource.
 */
#include "tools/EngineLibrary.h"

#include <filesystem>
#include <memory>

#include "engine/framework/EngineStrings.h"
#include "engine/framework/TplRec.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/FormatList.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/MegaLib.h"
#include "engine/resources/RawParser.h"
#include "engine/resources/TplRecLoader.h"
#include "platform/system/SystemInfo.h"

namespace fs = std::filesystem;

EngineLibrary::EngineLibrary(const std::string& path) : EngineLibrary(std::vector<std::string>{path}) {}

EngineLibrary::EngineLibrary(const std::vector<std::string>& paths)
{
    // The manager must exist before any library is added to it.
    SetLibMgr(std::make_unique<CLibMgr>());
    for (const std::string& path : paths) {
        std::error_code ec;
        const auto enginePath = HostRootDrive::EnginePath(path);
        std::unique_ptr<CResLib> lib = OpenEngineLibrary(path, [&]() -> std::unique_ptr<CResLib> {
            // Passing ec makes a failed status check return false rather than throw. The path then
            // falls through to nullptr and is reported as "cannot open", as is a path with no
            // engine path.
            if (enginePath && fs::is_directory(path, ec))
                return std::make_unique<CFoldLib>(enginePath->c_str());
            if (enginePath && fs::is_regular_file(path, ec))
                return std::make_unique<CMegaLib>(enginePath->c_str());
            return nullptr;
        });
        // Covers both no library made and one made that failed to open.
        if (!lib || !lib->IsOpen())
            throw std::runtime_error(path + ": cannot open the library");
        GetLibMgr()->AddLibrary(std::move(lib));
    }
    CRawParser::SetFallbackVersionText(plat::GetProductVersion());
    AddLibIdFormat();
    Run([] {
        // When CreateTplRec gives nothing, no message list is set.
        if (std::unique_ptr<CTplRec> messages = CreateTplRec(8, 0xFFFFFFFF, false))
            SetEngineStringList(std::move(messages));
    });
}

// The body runs before drive_ is destroyed, so the manager is dropped while the Q: drive still
// maps.
EngineLibrary::~EngineLibrary() { SetLibMgr(nullptr); }

std::runtime_error UnreadableResource(const std::string& library, const std::string& type, int32_t id)
{
    return std::runtime_error(library + ": " + type + " " + std::to_string(id) + " cannot be read");
}

bool ResourceUnreadable(CResLib& library, const std::string& type, int32_t id)
{
    if (const auto* folders = dynamic_cast<const CFoldLib*>(&library);
        folders && folders->CannotSearch(type.c_str()))
        return true;
    // A resource the library lists but whose size comes back negative counts as unreadable.
    return library.HasResource(type.c_str(), id) && library.GetResourceSize(type.c_str(), id) < 0;
}

std::runtime_error ResourceNotLoaded(const std::string& library, const std::string& type, int32_t id)
{
    const CLibMgr* const libraries = GetLibMgr();
    // Every library in the manager is checked; the library argument only labels the message.
    for (int16_t i = 0; i < libraries->GetCount(); ++i)
        if (CResLib* lib = libraries->GetLibraryAt(i); lib && ResourceUnreadable(*lib, type, id))
            return UnreadableResource(library, type, id);
    return std::runtime_error(library + ": no resource " + type + " " + std::to_string(id));
}
