#pragma once
// Work done as a person other than root: root writes a read-only file and makes files in a
// folder that takes none without failing, so a test run as root (as CI's) does such work in a
// child process as the user nobody.
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qmtest {

constexpr uid_t kNobody = 65534;

// Runs the works in one child process, as nobody when the test runs as root, with umask 022,
// and answers what each answered: its text, "threw: WHAT" where it threw, "(no answer)" where
// the child ended before it.
std::vector<std::string> AsPerson(const std::vector<std::function<std::string()>>& works);

// Gives the file or folder these permissions (as chmod: a link's target).
void SetMode(const std::filesystem::path& path, unsigned mode);

// Gives the file or folder to the person, when the test runs as root; false when that failed.
bool GiveToPerson(const std::filesystem::path& path);

// Lets the person read what is below the folder, and reach it through the test's folder.
void OpenToOthers(const std::filesystem::path& folder);

} // namespace qmtest
