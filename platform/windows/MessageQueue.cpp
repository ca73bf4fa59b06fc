/*
 * Implements the program-wide queue of platform messages. Post stamps a message and appends it,
 * Peek reads in posting order, and WaitUntil first lets any hooked event source fill the queue and
 * then sleeps on the clock until the deadline.
 */
#include "platform/windows/MessageQueue.h"

#include "platform/system/Clock.h"

namespace plat {

void MessageQueue::Post(const PlatMessage& msg)
{
    PlatMessage copy = msg;
    // A time of 0 means the message was not stamped, so it gets the current clock time.
    if (copy.timeMs == 0)
        copy.timeMs = CurrentMs32();
    queue_.push_back(copy);
}

std::optional<PlatMessage> MessageQueue::Peek(bool remove)
{
    if (queue_.empty())
        return std::nullopt;
    PlatMessage msg = queue_.front();
    if (remove)
        queue_.pop_front();
    return msg;
}

bool MessageQueue::WaitUntil(uint64_t deadlineMs)
{
    if (!queue_.empty())
        return true;
    if (source_) {
        source_(*this, deadlineMs);
        if (!queue_.empty())
            return true;
    }
    // Reached only when the source added nothing or no source is set. The queue is checked again
    // after the sleep.
    GetClock().SleepUntil(deadlineMs);
    return !queue_.empty();
}

MessageQueue& GetMessageQueue()
{
    static MessageQueue queue;
    return queue;
}

} // namespace plat
