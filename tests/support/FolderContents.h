#pragma once
// What a test finds in a folder after the code under test wrote there.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qmtest {

// The names of the folder's entries, sorted.
inline std::vector<std::string> FileNamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The file's bytes as a string (empty when it cannot be read).
inline std::string FileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every entry below the folder, by its path from the folder: "PERMISSIONS folder", a file's
// permissions (octal) and bytes, "link TARGET" (a symbolic link, not followed).
inline std::map<std::string, std::string> FolderEntries(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::ostringstream line;
        if (e.is_symlink())
            line << "link " << fs::read_symlink(e.path()).string();
        else
            line << std::oct << static_cast<unsigned>(e.status().permissions() & fs::perms::mask)
                 << (e.is_directory() ? " folder" : ' ' + FileText(e.path()));
        entries[e.path().lexically_relative(root).generic_string()] = line.str();
    }
    return entries;
}

} // namespace qmtest
