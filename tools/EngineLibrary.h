#pragma once
// A library given on a tool's command line, opened as the one library of the engine's
// manager (with the engine messages of its "STR" 8 when it has them), so that a tool reads
// resources exactly as the engine does. Fatal reports of the engine become errors.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Fatal.h"
#include "tools/HostRootDrive.h"
#include "tools/ToolMessages.h"

// Runs `open`, which makes a library of the engine, and answers what it made. A library reads
// its identity ("LID" 1) as it opens; one that does not read is a fatal report, whose text names
// the engine's message only by its number when no messages are loaded yet (a library's own are
// read once it is open), so the error says in words what failed and what the record holds.
template <typename Open> auto OpenEngineLibrary(const std::string& path, Open&& open)
{
    LastBox box;
    try {
        return open();
    } catch (const plat::FatalError& e) {
        throw std::runtime_error(path +
                                 ": its identity, LID 1, does not read as three numbers (mask, version, id) "
                                 "and two strings: " +
                                 box.Line(e.what()));
    }
}

class CResLib;

// "LIBRARY: TYPE NUMBER cannot be read": the library holds the resource in a file that cannot be
// read (a folder library's file that is a link to nothing or that the user may not read), or may
// hold it in a folder that cannot be listed.
std::runtime_error UnreadableResource(const std::string& library, const std::string& type, int32_t id);

// Whether the library holds the resource in a file that cannot be read, or is a folder library
// that may hold it in a folder it cannot list (CFoldLib::CannotSearch): its own folder, the
// type's folder or an alternative folder of it that the user may not read.
bool ResourceUnreadable(CResLib& library, const std::string& type, int32_t id);

// The error for a resource the engine's libraries loaded nothing for: UnreadableResource where
// the resource is unreadable in one of them (ResourceUnreadable), else "LIBRARY: no resource
// TYPE NUMBER".
std::runtime_error ResourceNotLoaded(const std::string& library, const std::string& type, int32_t id);

class EngineLibrary {
public:
    // Throws std::runtime_error when the path is no library.
    explicit EngineLibrary(const std::string& path);
    // The libraries in the order given: the engine searches them in that order.
    explicit EngineLibrary(const std::vector<std::string>& paths);
    ~EngineLibrary();
    EngineLibrary(const EngineLibrary&) = delete;
    EngineLibrary& operator=(const EngineLibrary&) = delete;

    // Runs f; a fatal report becomes a std::runtime_error with the report's text.
    template <typename F> void Run(F&& f)
    {
        try {
            f();
        } catch (const plat::FatalError& e) {
            throw std::runtime_error(box_.Line(e.what()));
        }
    }

private:
    HostRootDrive drive_;
    LastBox box_;
};
