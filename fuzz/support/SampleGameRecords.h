#pragma once
// The game's sample data with some of its string lists replaced by an input: the harnesses of
// the river modules read the sample river, its pictures and its sprites as the game does, and
// the settings records under test from the input. The input's parts, separated by zero bytes,
// are the replacing lists' definition texts in the order given; an empty part leaves the sample
// list as it is, so a seed names only what it changes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/controls/WndProc.h"
#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/Platform.h"
#include "platform/files/Files.h"

namespace fuzz {

// The file name of resource `type` id in a folder library.
inline std::string ResourceFileName(const std::string& type, int32_t id)
{
    char name[16];
    std::snprintf(name, sizeof name, "%06d.%.3s", static_cast<int>(id), type.c_str());
    return name;
}

// The sample game's own bytes of resource `type` id, empty when it has none.
inline std::string SampleResourceBytes(const std::string& type, int32_t id)
{
    for (const char* library : {"QM3Data", "QM3Lang"}) {
        std::ifstream in(std::filesystem::path(QM_GAME_DATA_DIR) / library / type /
                             ResourceFileName(type, id),
                         std::ios::binary);
        if (in)
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return "";
}

// The sample game's own text of "STR" id, empty when it has none.
inline std::string SampleRecordText(int32_t id) { return SampleResourceBytes("STR", id); }

// A resource of another kind than a string list, by type and id.
struct ResourceName {
    std::string type;
    int32_t id;
};

// Lists the sample game's two libraries, its data and its language, from `drive`, a drive that
// names the sample data's folder.
inline void AddSampleGameLibraries(char drive)
{
    for (const char* library : {"QM3Data", "QM3Lang"})
        GetLibMgr()->AddLibrary(
            std::make_unique<CFoldLib>((std::string(1, drive) + ":\\" + library).c_str()));
}

// The string lists `ids`, and any other `resources`, replaceable: a folder library listed before
// the sample data, so that its lists are found first. Made once, with the headless backend, the
// engine's window classes and fatal reports caught. The folder library lists its files when it
// opens, so each list and resource is written before (the resources as the sample's) and only
// rewritten after.
class ReplacedRecords {
public:
    explicit ReplacedRecords(std::vector<int32_t> ids, std::vector<ResourceName> resources = {})
        : ids_(std::move(ids)), resources_(std::move(resources)), folder_(MakeTempFolder("qm-records"))
    {
        std::filesystem::create_directories(folder_ / "STR");
        Write(std::vector<std::string>(ids_.size()));
        for (const ResourceName& resource : resources_) {
            std::filesystem::create_directories(folder_ / resource.type);
            WriteResource(resource, SampleResourceBytes(resource.type, resource.id));
        }
        plat::SetDrives(
            {{'C', QM_GAME_DATA_DIR, plat::DriveKind::Fixed}, {'D', folder_, plat::DriveKind::Fixed}});
        plat::SetBackend(plat::Backend::Null);
        GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("D:\\"));
        AddSampleGameLibraries('C');
        CatchFatalReports();
        RegisterEngineClasses();
    }

    // Writes part i as "STR" ids[i], the sample's own text where the part is empty.
    void Write(const std::vector<std::string>& parts) const
    {
        for (size_t i = 0; i < ids_.size(); ++i) {
            const std::string& part = i < parts.size() ? parts[i] : std::string();
            std::ofstream(folder_ / "STR" / ResourceFileName("STR", ids_[i]), std::ios::binary)
                << (part.empty() ? SampleRecordText(ids_[i]) : part);
        }
    }

    // Writes one of the resources given at the start with `bytes` (none: an empty resource).
    void WriteResource(const ResourceName& resource, const std::string& bytes) const
    {
        std::ofstream(folder_ / resource.type / ResourceFileName(resource.type, resource.id),
                      std::ios::binary)
            << bytes;
    }

private:
    std::vector<int32_t> ids_;
    std::vector<ResourceName> resources_;
    std::filesystem::path folder_;
};

} // namespace fuzz
