#pragma once
// Files the tools read and write. A command's output files are written whole, all of them or
// none, and a failure never takes away a file or folder that was there before the command.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// A file a command writes and its whole contents.
struct ToolOutput {
    std::filesystem::path path;
    std::span<const uint8_t> bytes;
};

// Writes the outputs of one command, each as the whole file. Every output is opened for writing
// before any is written, so that one that cannot be written (a read-only file, a folder, a
// folder that takes no new file) stops the command with none of them changed. A file that was
// there is replaced through a new file beside it (plat::FileReplacement), renamed over it once
// complete, so that a write cut short (a full disk) leaves its old contents; an output that is a
// symbolic link stays a link, and the file it leads to is replaced so, beside it in its own
// folder. Where that new file would not be the same file to its users (another owner or group,
// a second name) or the folder takes no new file, the file is written in place, which a full
// disk can cut short; a disk too full to take the new file refuses the output. Throws
// std::runtime_error ("PATH: cannot write", the output that failed): the files this call made
// are removed, nothing else is.
void WriteToolFiles(const std::vector<ToolOutput>& outputs);

// WriteToolFiles of one output.
void WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// The whole of a file. Throws std::runtime_error ("PATH: cannot read") when it cannot be read,
// a folder among them.
std::string ReadWholeFile(const std::filesystem::path& path);
