/*
 * Starts a thread that is counted by the clock in use at Start. Its waits and stop wake-ups go to
 * that same stored clock, so a later SetClock does not split one worker across two clocks.
 */
#include "platform/system/WorkerThread.h"

#include <atomic>
#include <system_error>
#include <utility>

namespace plat {

namespace {

std::atomic<bool> g_refused{false};

} // namespace

void SetWorkerThreadsRefused(bool refused) { g_refused = refused; }

WorkerThread::~WorkerThread()
{
    RequestStop();
    if (OnThisThread())
        thread_.detach(); // cannot join itself; nothing of it is used afterwards
    else
        Join();
}

bool WorkerThread::Start(std::function<void()> body)
{
    Join();
    if (g_refused)
        return false;
    stop_ = false;
    clock_ = &GetClock();
    // AddWorker runs before the thread exists, so a fake clock moved at once still waits for this
    // worker. The lambda's RemoveWorker balances it when the body returns.
    clock_->AddWorker();
    try {
        // The clock is captured by value, so the thread removes itself from the clock it was added
        // to, even if clock_ changes later.
        thread_ = std::thread([clock = clock_, body = std::move(body)] {
            SetOnWorkerThread(true);
            body();
            clock->RemoveWorker();
        });
    } catch (const std::system_error&) {
        clock_->RemoveWorker(); // no thread: nothing for the clock to wait for
        return false;
    }
    return true;
}

void WorkerThread::RequestStop()
{
    stop_ = true;
    if (clock_)
        clock_->WakeStopped();
}

void WorkerThread::Join()
{
    if (thread_.joinable() && !OnThisThread())
        thread_.join();
}

// Before any Start there is no stored clock, so the clock in use answers.
bool WorkerThread::WaitUntil(uint64_t ms) { return (clock_ ? *clock_ : GetClock()).WaitUntil(ms, stop_); }

} // namespace plat
