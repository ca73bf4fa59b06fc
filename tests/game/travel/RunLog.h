#pragma once
// A route event handler for tests: notes the type of each event shown and finishes it at once,
// so a test sees which events ran without their dialogs.
#include <cstdint>
#include <vector>

#include "game/travel/EventQueue.h"
#include "game/travel/RouteEvent.h"

namespace traveltest {

class RunLog : public CEventHandler {
public:
    explicit RunLog(std::vector<int32_t>& runs) : runs_(runs) {}
    void ShowEvent(CEventQueue& queue, CRouteEvent& event) override
    {
        runs_.push_back(event.GetType());
        queue.ResolveEvent(event);
    }
    void ResolveEvent(CEventQueue&, CRouteEvent& event) override { event.SetState(CRouteEvent::kFinished); }

private:
    std::vector<int32_t>& runs_;
};

} // namespace traveltest
