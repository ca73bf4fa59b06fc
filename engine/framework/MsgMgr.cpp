/*
 * Routes messages to event objects through two global arrays. g_live holds registered receivers it
 * does not own, and g_pending holds heap PendingEntry records for delayed messages. DeliverMessage
 * is the hub: a delay of 0 or more queues copies of the key and the message. A negative delay
 * delivers at once, either to the key itself when it is a receiver or to the matching, enabled
 * live objects. ProcessDueMessages later takes due entries out of the queue and redelivers them
 * with the delay set to -1, so they are not queued again.
 */
#include "engine/framework/MsgMgr.h"

#include <algorithm>

#include "engine/framework/EventObj.h"
#include "engine/framework/PtrArray.h"
#include "engine/framework/Stopwatch.h"

namespace {

// Owns copies of the key and the message, so the caller's objects may go once the message is
// queued. The sender is only a pointer, and ForgetSender clears it.
struct PendingEntry {
    std::unique_ptr<CBaseObj> key;
    std::unique_ptr<CMessage> message;
    CBaseObj* sender;
    bool all; // a broadcast: every matching object gets it, not only the first that handles it
};

// Both arrays hold raw pointers. Live entries belong to their owners, while pending entries are
// PendingEntry records deleted by whichever code removes them.
std::unique_ptr<CPtrArray> g_live;
std::unique_ptr<CPtrArray> g_pending;
bool g_held = false;

void EnsureArrays()
{
    if (!g_live)
        g_live = std::make_unique<CPtrArray>();
    if (!g_pending)
        g_pending = std::make_unique<CPtrArray>();
}

PendingEntry* EntryAt(int32_t i) { return static_cast<PendingEntry*>(g_pending->GetAt(i)); }

void Enqueue(std::unique_ptr<CBaseObj> keyCopy, std::unique_ptr<CMessage> messageCopy, CBaseObj* sender,
             bool all)
{
    if (!keyCopy || !messageCopy)
        return;
    EnsureArrays();
    // A positive delay becomes an absolute due tick: a message queued at tick 1000 with delay 250
    // falls due at 1250. A delay of 0 keeps whatever due tick the message copy carries.
    if (messageCopy->GetDelay() > 0)
        messageCopy->SetDueTick(GetTick() + static_cast<uint32_t>(messageCopy->GetDelay()));
    auto entry =
        std::make_unique<PendingEntry>(PendingEntry{std::move(keyCopy), std::move(messageCopy), sender, all});
    // If Add fails, entry still owns the record and frees it on return.
    if (g_pending->Add(entry.get()))
        static_cast<void>(entry.release()); // the queue owns it now
}

bool DeliverToLive(const CBaseObj& key, CMessage& message, CBaseObj* sender, bool all)
{
    if (!g_live)
        return false;
    CPtrArray& live = *g_live;
    // The count is read again at every step, so objects registered by a handler are
    // visited too; the cursor follows objects that handlers unregister.
    CPtrArrayCursor next(live, 0);
    bool result = false;
    while (next.Attached() && next.index < live.GetCount()) {
        auto* obj = static_cast<CEventObj*>(live.GetAt(next.index++));
        if (!obj || !obj->Matches(key) || !obj->IsEnabled())
            continue;
        result = obj->HandleMessage(message, sender);
        // A handled message stops the walk unless it is a broadcast. The result is that of the
        // last handler called.
        if (result && !all)
            break;
    }
    return result;
}

} // namespace

CMsgMgr::CMsgMgr() { EnsureArrays(); }

CMsgMgr::~CMsgMgr() { FreeAll(); }

void CMsgMgr::FreeAll()
{
    // Pending records are deleted before their array goes. Live objects get their live flag
    // cleared, so a later RegisterLiveObject accepts them again.
    DropPendingMessages();
    g_pending.reset();
    if (g_live) {
        for (int32_t i = 0; i < g_live->GetCount(); ++i)
            if (auto* obj = static_cast<CEventObj*>(g_live->GetAt(i)))
                obj->SetLive(false);
        g_live.reset();
    }
}

bool DeliverMessage(CBaseObj& key, CMessage& message, CBaseObj* sender, bool all)
{
    if (message.GetDelay() >= 0) {
        QueueMessage(std::make_unique<CBaseObj>(key), std::make_unique<CMessage>(message), sender);
        return true;
    }
    // An id of 0 counts as delivered without calling any handler.
    if (message.GetId() == 0)
        return true;
    if (key.IsReceiver()) {
        // A receiver is an event object; the checked cast keeps out a key that only claims to be.
        auto* obj = dynamic_cast<CEventObj*>(&key);
        return obj && obj->IsEnabled() ? obj->HandleMessage(message, sender) : false;
    }
    return DeliverToLive(key, message, sender, all);
}

void QueueMessage(std::unique_ptr<CBaseObj> keyCopy, std::unique_ptr<CMessage> messageCopy, CBaseObj* sender)
{
    Enqueue(std::move(keyCopy), std::move(messageCopy), sender, false);
}

bool BroadcastMessage(CMessage& message, CBaseObj* sender)
{
    // The broadcast key lives on the stack; a delayed broadcast queues a heap copy of it.
    CBaseObj everyone(CBaseObj::kAnyKind, CBaseObj::kAnyId, nullptr);
    if (message.GetDelay() < 0)
        return DeliverMessage(everyone, message, sender, true);
    // A delayed broadcast reaches every live object when it falls due, as an immediate one does.
    Enqueue(std::make_unique<CBaseObj>(everyone), std::make_unique<CMessage>(message), sender, true);
    return true;
}

bool DeliverMessageDelayed(CBaseObj& key, const CMessage& message, int16_t delay, CBaseObj* sender)
{
    // Works on a copy, so the caller's message keeps its own delay.
    CMessage copy(message);
    copy.SetDelay(delay);
    return DeliverMessage(key, copy, sender, false);
}

bool SendMsg(CBaseObj& key, int32_t id, MsgWord param1, MsgWord param2, CBaseObj* sender)
{
    // A delay of -1 sends the message at once.
    CMessage message(id, param1, param2, -1);
    return DeliverMessage(key, message, sender, false);
}

bool SendMsgParam(CBaseObj& key, int32_t id, int index, MsgWord value, CBaseObj* sender)
{
    CMessage message(id, 0, 0, -1);
    message.SetParam(value, index);
    return DeliverMessage(key, message, sender, false);
}

bool SendMessageRecord(CBaseObj& key, int32_t id, int16_t delay, MsgWord param1, MsgWord param2,
                       CBaseObj* sender)
{
    CMessage message(id, param1, param2, delay);
    return DeliverMessage(key, message, sender, false);
}

void ProcessDueMessages()
{
    if (!g_pending)
        return;
    CPtrArray& pending = *g_pending;
    // The tick is read once, so entries that fall due during the pass wait for the next one.
    const uint32_t tick = GetTick();
    // Walks from the last entry down. A handler may queue (above the cursor, so those wait
    // for the next pass), or run a nested pump that delivers and removes entries below it:
    // the cursor follows those removals and is clamped to the count at every step.
    CPtrArrayCursor cursor(pending, pending.GetCount());
    while (cursor.Attached()) {
        cursor.index = std::min(cursor.index, pending.GetCount());
        if (cursor.index <= 0)
            break;
        const int32_t i = --cursor.index;
        PendingEntry* e = EntryAt(i);
        if (!e || e->message->GetDueTick() > tick)
            continue;
        // The entry is removed before delivery, so a nested pump cannot deliver it twice. The
        // unique_ptr frees it after the handler returns.
        pending.RemoveAt(i);
        std::unique_ptr<PendingEntry> owned(e);
        // Without this reset, DeliverMessage would see a delay of 0 or more and queue the message
        // again.
        owned->message->SetDelay(-1);
        DeliverMessage(*owned->key, *owned->message, owned->sender, owned->all);
    }
}

std::optional<uint32_t> TicksUntilNextMessage()
{
    if (!g_pending || g_pending->GetCount() == 0)
        return std::nullopt;
    const uint32_t tick = GetTick();
    // Finds the smallest wait: at tick 1000, due ticks of 1250 and 900 give waits of 250 and 0, so
    // the answer is 0. An empty queue answers nullopt rather than a wait.
    uint32_t best = UINT32_MAX;
    for (int32_t i = 0; i < g_pending->GetCount(); ++i)
        if (const PendingEntry* e = EntryAt(i)) {
            const uint32_t due = e->message->GetDueTick();
            best = std::min(best, due <= tick ? 0u : due - tick);
        }
    return best;
}

int32_t GetPendingMessageCount() { return g_pending ? g_pending->GetCount() : 0; }

void DropPendingMessages()
{
    if (!g_pending)
        return;
    // Each record is deleted here, then the array is emptied.
    for (int32_t i = g_pending->GetCount() - 1; i >= 0; --i)
        delete EntryAt(i);
    g_pending->RemoveAll();
}

void RegisterLiveObject(CEventObj* object)
{
    // Only receivers are registered, and the live flag keeps an object from being added twice.
    if (!object || !object->IsReceiver() || object->IsLive())
        return;
    EnsureArrays();
    if (g_live->Add(object))
        object->SetLive(true);
}

void UnregisterLiveObject(CEventObj* object)
{
    if (!g_live || !object)
        return;
    const int32_t i = g_live->IndexOf(object);
    if (i < 0)
        return;
    g_live->RemoveAt(i);
    // The flag is cleared so the object can be registered again later.
    object->SetLive(false);
}

int32_t GetLiveObjectCount() { return g_live ? g_live->GetCount() : 0; }

void ForgetSender(const CBaseObj* sender)
{
    if (!g_pending)
        return;
    // Matching entries keep their message but are delivered with a null sender.
    for (int32_t i = 0; i < g_pending->GetCount(); ++i)
        if (PendingEntry* e = EntryAt(i); e && e->sender == sender)
            e->sender = nullptr;
}

void SetMessagesHeld(bool held) { g_held = held; }
bool AreMessagesHeld() { return g_held; }
