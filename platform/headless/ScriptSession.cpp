/*
 * Sets up the display or the script machinery of one run, and takes it down again. The constructor
 * asks StartDisplay for a backend, forcing headless whenever a script file is given. Any backend
 * other than Null leaves the session without a runner. With the Null backend and a script, it
 * installs the fake clock and a ScriptRunner, which serves as both the message box service and the
 * queue's event source. Without a script it writes why the run cannot go on. The destructor
 * uninstalls all of this, and CanRun and Finish report whether the run may go on and its exit
 * status.
 */
#include "platform/headless/ScriptSession.h"

#include <fstream>

#include "platform/system/TextEscape.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/SdlBackend.h"

std::vector<ScriptLine> ReadScriptFile(const std::string& file, std::istream& in)
{
    if (file == "-")
        return ParseScript(in, file);
    std::ifstream stream(file);
    if (!stream)
        throw ScriptError(file, 0, "cannot read the script");
    return ParseScript(stream, file);
}

ScriptSession::ScriptSession(const std::string& program, bool headless,
                             const std::optional<std::string>& scriptFile, std::vector<ScriptLine> script,
                             ScriptTarget target, std::ostream& out, std::ostream& err)
    : program_(program)
{
    // A script forces headless even without --headless.
    const bool forceHeadless = headless || scriptFile.has_value();
    std::string reason;
    const plat::Backend backend = plat::StartDisplay(forceHeadless, &reason);
    if (backend != plat::Backend::Null)
        return;
    if (!scriptFile) {
        // Nothing could move the fake clock or give the program input: it would wait for good.
        plat::WriteErrorLine(err, program,
                             "no display to show its window on (" + (headless ? "--headless" : reason) +
                                 ") and no script to run it without one (--script FILE); it ends");
        return;
    }
    // Headless runs go by a fake clock, moved only by a script's ticks.
    plat::SetClock(&clock_);
    // The runner keeps a reference to clock_. clock_ is declared before runner_, so the runner is
    // destroyed first.
    runner_ = std::make_unique<ScriptRunner>(std::move(script), *scriptFile, clock_, std::move(target), out);
    plat::SetMessageBoxService(runner_.get());
    // The lambda captures a raw pointer to the runner, which stays valid only while runner_ lives;
    // the destructor clears this source first.
    plat::GetMessageQueue().SetEventSource(
        [r = runner_.get()](plat::MessageQueue& queue, uint64_t deadline) { r->Pump(queue, deadline); });
}

ScriptSession::~ScriptSession()
{
    // The queue and message box hooks are cleared in the destructor's body, before the members,
    // and so the runner, are destroyed.
    plat::GetMessageQueue().SetEventSource(nullptr);
    plat::SetMessageBoxService(nullptr);
    plat::SetClock(nullptr);
    plat::StopSdlDisplay();
}

// A run may go on with a script runner or with an SDL display; a Null backend without a script
// cannot.
bool ScriptSession::CanRun() const { return runner_ || plat::GetBackend() == plat::Backend::Sdl; }

int ScriptSession::Finish(std::ostream& err) const
{
    if (runner_ && runner_->GetError()) {
        plat::WriteErrorLine(err, program_, *runner_->GetError());
        return 1;
    }
    return 0;
}
