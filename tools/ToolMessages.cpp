/*
 * Turns every tool's end into one error line and an exit status. RunToolProgram has the engine
 * throw its fatal reports and then calls the tool. RunToolCommand runs the named command under
 * RunToolWork, which catches what the work throws and answers 1.
 */
#include "tools/ToolMessages.h"

#include <iostream>
#include <stdexcept>

#include "platform/Fatal.h"
#include "platform/system/TextEscape.h"

void WriteToolError(std::ostream& err, std::string_view tool, std::string_view text)
{
    plat::WriteErrorLine(err, tool, text);
}

std::string LastBox::Line(std::string_view ending) const
{
    // The thrown text stands in when no box was shown; the loop below then turns "A\r\rB" into "A
    // - B".
    std::string line = text_.empty() ? std::string(ending) : text_;
    // A report's box breaks its lines with a blank one before the file and line it names.
    for (size_t at; (at = line.find("\r\r")) != std::string::npos;)
        line.replace(at, 2, " - ");
    return line.empty() ? "fatal report" : line;
}

int RunToolWork(std::string_view tool, std::ostream& err, const std::function<int()>& work)
{
    // Set up before the work so that a box shown during it is kept; its destructor puts back the
    // previous service on every way out, normal return or throw.
    LastBox box;
    try {
        return work();
    } catch (const plat::FatalError& e) {
        WriteToolError(err, tool, box.Line(e.what()));
    } catch (const std::exception& e) {
        WriteToolError(err, tool, e.what());
    }
    return 1;
}

int RunToolCommand(std::string_view tool, const std::vector<std::string>& args, std::ostream& err,
                   void (*usage)(), std::initializer_list<ToolCommand> commands)
{
    return RunToolWork(tool, err, [&] {
        const std::string command = args.empty() ? "" : args[0];
        for (const ToolCommand& c : commands)
            if (c.name == command)
                return c.run();
        if (command.empty())
            usage();
        throw std::runtime_error("unknown command: " + command);
    });
}

int RunToolProgram(int argc, char** argv, ToolMain tool)
{
    std::ios::sync_with_stdio(false);
    plat::SetFatalHook(plat::ThrowingFatalHook());
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = tool(args, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
