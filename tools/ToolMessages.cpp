#include "tools/ToolMessages.h"

#include <stdexcept>

#include "platform/system/TextEscape.h"

void WriteToolError(std::ostream& err, std::string_view tool, std::string_view text)
{
    plat::WriteErrorLine(err, tool, text);
}

int RunToolCommand(std::string_view tool, const std::vector<std::string>& args, std::ostream& err,
                   void (*usage)(), std::initializer_list<ToolCommand> commands)
{
    try {
        const std::string command = args.empty() ? "" : args[0];
        for (const ToolCommand& c : commands)
            if (c.name == command)
                return c.run();
        if (command.empty())
            usage();
        throw std::runtime_error("unknown command: " + command);
    } catch (const std::exception& e) {
        WriteToolError(err, tool, e.what());
    }
    return 1;
}
