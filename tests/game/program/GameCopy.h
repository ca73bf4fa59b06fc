#pragma once
// The built game copied into a folder of the test's own, for runs that need its files changed:
// only some of its files beside it, or its data library unpacked with resources left out.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace qm3test {

// The built game in the folder `name` of the test's folder with only the files named beside it
// (hard links where the file system allows, else copies); answers the program's path.
std::filesystem::path GameWith(const std::string& name, std::initializer_list<const char*> files);

// A resource of the data library (its path inside the library, such as "STR/007012.STR") and
// its new text; a null text removes it.
struct DataChange {
    const char* resource;
    const char* text;
};

// The built game with its libraries and discs, its data library unpacked into a folder library
// with the resources changed; answers the program's path.
std::filesystem::path GameWithDataChanged(const std::string& name, const std::vector<DataChange>& changes);

// Packs the data library of a game that GameWithDataChanged made back into its file, as the build
// packs it, so that the game plays the changed data from a packed library. `game` is the
// program's path.
void PackData(const std::filesystem::path& game);

// The built game with its libraries and discs, its data library unpacked into a folder library
// without the resources named (paths inside the library, such as "CBM/007100.CBM"); answers the
// program's path.
std::filesystem::path GameWithDataWithout(const std::string& name,
                                          std::initializer_list<const char*> resources);

} // namespace qm3test
