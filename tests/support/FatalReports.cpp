/*
 * Runs a call expected to end in plat::FatalError and reports the error's text or, for
 * FatalBoxText, the text of the last scripted message box. A call that returns gives a fixed
 * answer instead, and other exceptions pass through.
 */
#include "tests/support/FatalReports.h"

#include "platform/Fatal.h"
#include "platform/windows/MessageBox.h"

namespace qmtest {

std::string FatalText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const plat::FatalError& e) {
        return e.what();
    }
    return "(returned)";
}

std::string FatalBoxText(const std::function<void()>& call, const std::string& ifReturned)
{
    try {
        call();
    } catch (const plat::FatalError&) {
        const auto& log = plat::GetScriptedMessageBoxes().Log();
        return log.empty() ? "(no box)" : log.back().text;
    }
    return ifReturned;
}

} // namespace qmtest
