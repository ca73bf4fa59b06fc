/*
 * Answers start-up questions about memory, display, version and folders from the system, unless a
 * test has stored a value in one of the file-scope overrides, which each getter checks first.
 * ResetSystemInfo clears them all, so each getter goes back to the system, or for the display, to
 * the DisplayCaps defaults.
 */
#include "platform/system/SystemInfo.h"

#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#ifndef QM_PRODUCT_VERSION
// A build that does not define the version reports "0.0.0".
#define QM_PRODUCT_VERSION "0.0.0"
#endif

namespace plat {
namespace {

std::optional<MemoryStatus> g_memoryOverride;
DisplayCaps g_display;
std::optional<std::filesystem::path> g_programFolder;
std::optional<std::filesystem::path> g_dataFolder;

} // namespace

MemoryStatus GetMemoryStatus()
{
    if (g_memoryOverride)
        return *g_memoryOverride;
    MemoryStatus status;
    struct sysinfo info {};
    // sysinfo counts memory in units of mem_unit bytes, so each count is scaled, and it is cast to
    // 64 bits before the multiply. For example, 1000 units of 4096 give 4,096,000 bytes. When the
    // call fails, both fields stay 0.
    if (sysinfo(&info) == 0) {
        status.freePhysical = static_cast<uint64_t>(info.freeram) * info.mem_unit;
        status.freeSwap = static_cast<uint64_t>(info.freeswap) * info.mem_unit;
    }
    return status;
}

void SetMemoryStatusOverride(const MemoryStatus* status)
{
    // The status is copied, so the caller's object need not outlive the call.
    if (status)
        g_memoryOverride = *status;
    else
        g_memoryOverride.reset();
}

DisplayCaps GetDisplayCaps() { return g_display; }
void SetDisplayCaps(const DisplayCaps& caps) { g_display = caps; }

std::string GetProductVersion() { return QM_PRODUCT_VERSION; }

std::filesystem::path GetProgramFolder()
{
    if (g_programFolder)
        return *g_programFolder;
    std::error_code ec;
    // On Linux, /proc/self/exe links to the running executable. When it cannot be read, the
    // current working directory is returned instead.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path GetDataFolder()
{
    if (g_dataFolder)
        return *g_dataFolder;
    // An empty QM_DATA_DIR counts as unset, so the lookup falls through to "data" under the
    // program folder.
    if (const char* env = std::getenv("QM_DATA_DIR"); env && *env)
        return env;
    return GetProgramFolder() / "data";
}

void SetProgramFolder(const std::filesystem::path& folder) { g_programFolder = folder; }
void SetDataFolder(const std::filesystem::path& folder) { g_dataFolder = folder; }

void ResetSystemInfo()
{
    g_memoryOverride.reset();
    g_display = DisplayCaps{};
    g_programFolder.reset();
    g_dataFolder.reset();
}

} // namespace plat
