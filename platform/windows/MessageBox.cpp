/*
 * Keeps the process-wide message-box service pointer and implements the built-in scripted service
 * it starts with. Each request to the scripted service is logged, then answered from the queue of
 * answers tests pushed with QueueAnswer. When that queue is empty, the answer is the request's
 * default button, looked up through ButtonsOf.
 */
#include "platform/windows/MessageBox.h"

namespace plat {
namespace {

ScriptedMessageBoxes g_scripted;
// SetMessageBoxService turns a null into &g_scripted, so GetMessageBoxService never dereferences a
// null pointer.
MessageBoxService* g_service = &g_scripted;

} // namespace

std::vector<MbResult> ButtonsOf(MbButtons set)
{
    switch (set) {
    case MbButtons::Ok: return {MbResult::Ok};
    case MbButtons::OkCancel: return {MbResult::Ok, MbResult::Cancel};
    case MbButtons::YesNo: return {MbResult::Yes, MbResult::No};
    case MbButtons::YesNoCancel: return {MbResult::Yes, MbResult::No, MbResult::Cancel};
    case MbButtons::RetryCancel: return {MbResult::Retry, MbResult::Cancel};
    case MbButtons::AbortRetryIgnore: return {MbResult::Abort, MbResult::Retry, MbResult::Ignore};
    }
    // Reached only for a value outside the listed cases, so callers always get a non-empty list
    // and front() in Show is valid.
    return {MbResult::Ok};
}

MbResult ScriptedMessageBoxes::Show(const MessageBoxRequest& request)
{
    // The request is logged before any answer is chosen, so the log also holds requests answered
    // from the queue.
    log_.push_back(request);
    if (!answers_.empty()) {
        const MbResult answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    const std::vector<MbResult> buttons = ButtonsOf(request.buttons);
    // A negative default counts as the first button, and an index past the end falls back to the
    // first too. For example, YesNo with defaultButton 5 answers Yes.
    const size_t index = request.defaultButton >= 0 ? static_cast<size_t>(request.defaultButton) : 0;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

void ScriptedMessageBoxes::Clear()
{
    answers_.clear();
    log_.clear();
}

MessageBoxService& GetMessageBoxService() { return *g_service; }
ScriptedMessageBoxes& GetScriptedMessageBoxes() { return g_scripted; }
void SetMessageBoxService(MessageBoxService* service) { g_service = service ? service : &g_scripted; }

} // namespace plat
