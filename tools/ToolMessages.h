#pragma once
// How every tool ends: the one-line error it prints on standard error, with the engine's fatal
// reports in their own words, the exit status, and the dispatch of a tool's commands.
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/MessageBox.h"

// Writes "TOOL: TEXT" and a line feed, every byte of TEXT below 0x20 or from 0x7F written as \xHH,
// so that a name taken from bad input can neither split the line nor send control codes to a terminal.
void WriteToolError(std::ostream& err, std::string_view tool, std::string_view text);

// Keeps the text of the last message box while it stands: the engine shows a fatal report's
// words in a box before it ends the program with only "Exiting application.".
class LastBox : public plat::MessageBoxService {
public:
    LastBox() : previous_(&plat::GetMessageBoxService()) { plat::SetMessageBoxService(this); }
    ~LastBox() override { plat::SetMessageBoxService(previous_); }
    LastBox(const LastBox&) = delete;
    LastBox& operator=(const LastBox&) = delete;
    plat::MbResult Show(const plat::MessageBoxRequest& request) override
    {
        text_ = request.text;
        return plat::MbResult::Ok;
    }
    // The report on one line: the last box's text, or `ending` (the text the program was ended
    // with) when no box was shown.
    std::string Line(std::string_view ending) const;

private:
    plat::MessageBoxService* previous_;
    std::string text_;
};

// Runs a tool's work and answers its exit status. Whatever the work throws is written as the
// tool's one error line and the answer is then 1; a fatal report of the engine (plat::FatalError,
// as the tool programs have the engine throw them) is written in the words of its report.
int RunToolWork(std::string_view tool, std::ostream& err, const std::function<int()>& work);

// A command of a tool: the word that names it (args[0]) and what runs it, answering the exit status.
struct ToolCommand {
    std::string_view name;
    std::function<int()> run;
};

// Runs the command args[0] names, as RunToolWork runs work. With no command `usage` is called
// (it throws the tool's usage line); an unknown command is refused.
int RunToolCommand(std::string_view tool, const std::vector<std::string>& args, std::ostream& err,
                   void (*usage)(), std::initializer_list<ToolCommand> commands);

// A tool's code as a program's main calls it: arguments (without the program name), standard
// output and error; it answers the exit status.
using ToolMain = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The main of every tool program. The engine's fatal reports are thrown rather than ending the
// program (whose default is a message box, which keeps them silently in a program without a
// display), so that the tool says them in words and ends with status 1; output files are
// written whole only after the work succeeded, so none is left half written.
int RunToolProgram(int argc, char** argv, ToolMain tool);
