#pragma once
// The one-line error every tool prints on standard error, and the dispatch of a tool's commands.
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Writes "TOOL: TEXT" and a line feed, every byte of TEXT below 0x20 or from 0x7F written as \xHH,
// so that a name taken from bad input can neither split the line nor send control codes to a terminal.
void WriteToolError(std::ostream& err, std::string_view tool, std::string_view text);

// A command of a tool: the word that names it (args[0]) and what runs it, answering the exit status.
struct ToolCommand {
    std::string_view name;
    std::function<int()> run;
};

// Runs the command args[0] names. With no command `usage` is called (it throws the tool's usage
// line); an unknown command is refused. Whatever a command throws is written as the tool's error
// line and the answer is then 1.
int RunToolCommand(std::string_view tool, const std::vector<std::string>& args, std::ostream& err,
                   void (*usage)(), std::initializer_list<ToolCommand> commands);
