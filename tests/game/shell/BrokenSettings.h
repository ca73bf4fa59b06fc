#pragma once
// A river module's settings record (the rafting's STR 7000, the catch's STR 9500), or a list it
// names, taken out of the sample data or written anew, with the data library left as a folder
// or packed again: the rows of RaftingBrokenSettings and RiverPlayBrokenSettings.
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/game/shell/SampleGame.h"
#include "tests/support/FolderLibraryWriter.h"

namespace shelltest {

struct BrokenSettings {
    const char* what;
    // The resource's path in the data library, such as "STR/007000.STR".
    const char* file;
    std::optional<std::string> text; // none: the file is taken out
    // Why the river is then refused.
    const char* why;
};

inline void PrintTo(const BrokenSettings& b, std::ostream* out) { *out << b.what; }

// A row and whether the data library is packed again.
using BrokenSettingsRow = std::tuple<BrokenSettings, bool>;

// Settings whose entries are `entries` with entry `entry` written as `text`, or ending before it
// when `text` is null.
inline std::string SettingsWith(std::vector<std::string> entries, size_t entry, const char* text)
{
    if (text)
        entries[entry] = text;
    else
        entries.resize(entry);
    std::string settings;
    for (const std::string& line : entries)
        settings += "\"" + line + "\"\n";
    return settings;
}

// Changes the copied game's data library as the row says.
inline void BreakSampleData(const std::filesystem::path& copy, const BrokenSettingsRow& row)
{
    const auto& [broken, packed] = row;
    const std::filesystem::path file = UnpackSampleLibrary(copy, "QM3Data") / broken.file;
    if (broken.text)
        qmtest::ReplaceFile(file, *broken.text);
    else
        std::filesystem::remove(file);
    if (packed)
        PackSampleLibrary(copy, "QM3Data");
}

// A module's fixture whose copied game has its data library changed as the test's row says.
template <class Fixture>
class BrokenSampleData : public Fixture, public ::testing::WithParamInterface<BrokenSettingsRow> {
protected:
    void PrepareData(const std::filesystem::path& copy) override { BreakSampleData(copy, this->GetParam()); }
};

// The row's name: its words, then "_folder" or "_packed".
inline std::string BrokenSettingsName(const ::testing::TestParamInfo<BrokenSettingsRow>& info)
{
    std::string name;
    for (const char* c = std::get<0>(info.param).what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name + (std::get<1>(info.param) ? "_packed" : "_folder");
}

} // namespace shelltest
