/*
 * Helpers for library tests: they map drive C to the test's temporary folder, turn host paths into
 * engine paths, write a built mega library to disk and read files back whole. Each call works in
 * the running test's folder, so drive C is set up before engine paths under it are asked for.
 */
#include "tests/support/LibraryFixtures.h"

#include <fstream>
#include <stdexcept>

#include "platform/files/Files.h"
#include "tests/support/FolderLibraryWriter.h"
#include "tests/support/TestEnv.h"

namespace qmtest {

void UseTempDirAsDriveC() { plat::SetDrives({{'C', TempDir(), plat::DriveKind::Fixed}}); }

std::string EnginePath(const std::filesystem::path& hostPath)
{
    const auto path = plat::ToEnginePath(hostPath);
    // A host path outside every mapped drive has no engine form. Throwing here fails the test at
    // once rather than letting it go on with no path.
    if (!path)
        throw std::runtime_error("not on a drive: " + hostPath.string());
    return *path;
}

void WriteMegaLibrary(const std::filesystem::path& path, const std::vector<MegaResource>& resources,
                      uint16_t version, uint32_t stamp)
{
    WriteFile(path, BuildMegaLibrary(resources, version, stamp));
}

std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps every byte as written. A file that cannot be opened reads as an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace qmtest
