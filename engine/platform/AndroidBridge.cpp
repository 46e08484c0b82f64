/*
 * Carries calls both ways between game code and the native side. Calls out run at once:
 * CallStaticWith records the call, finds the handler by class and method name and returns its
 * answer. Messages back are queued by SendMessage and handed out by DeliverMessages, which
 * PlatformSystem runs in PreUpdate. Only the queue has a mutex; handlers, receivers and the call
 * record are shared without one, so they must stay on one thread.
 */
#include "engine/platform/AndroidBridge.h"

#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
constexpr std::size_t kMaxRecordedCalls = 256;

struct StaticEntry {
    std::string className;
    std::string method;
    AndroidBridge::StaticHandler handler;
};

// watch tells whether owner still exists, so it has to be checked before owner is dereferenced.
struct Receiver {
    Component* owner;
    std::weak_ptr<void> watch;
    std::string method;
    AndroidBridge::MessageHandler handler;
};

struct BridgeState {
    std::vector<StaticEntry> statics;
    std::vector<BridgeCall> calls;
    std::vector<Receiver> receivers;
};

// Built on first use, so registering works even from another file's static initialisers.
BridgeState& State()
{
    static BridgeState state;
    return state;
}

// The message queue is the one piece that other threads may touch.
struct MessageQueue {
    std::mutex mutex;
    std::vector<BridgeMessage> messages;
};

MessageQueue& Queue()
{
    static MessageQueue queue;
    return queue;
}

GameObject* FindActiveByName(const GameObject& object, std::string_view name)
{
    // An inactive or doomed object hides its whole subtree, since its children are not visited.
    if (!object.activeInHierarchy() || object.IsMarkedForDestroy())
        return nullptr;
    if (object.name() == name)
        return const_cast<GameObject*>(&object);
    for (const auto& child : object.children())
        if (GameObject* found = FindActiveByName(*child, name))
            return found;
    return nullptr;
}

// A path ("Canvas/Popup") is looked up from the roots; a plain name anywhere in the scene,
// depth first, active objects only, like the engine family's lookup by name.
GameObject* FindTarget(const Scene& scene, std::string_view name)
{
    if (name.find('/') != std::string_view::npos) {
        GameObject* object = scene.Find(name);
        return object && object->activeInHierarchy() ? object : nullptr;
    }
    for (const auto& root : scene.roots())
        if (GameObject* found = FindActiveByName(*root, name))
            return found;
    return nullptr;
}
} // namespace

std::string BridgeValueText(const BridgeValue& value)
{
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(double d) const
        {
            // to_string writes six decimals. Trailing zeros go, but one digit stays after the
            // point: 2.500000 becomes 2.5 and 3.000000 becomes 3.0.
            std::string text = std::to_string(d);
            while (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.')
                text.pop_back();
            return text;
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

// Registering the same pair again replaces its handler, so a class and method pair has at most one
// entry and lookup order does not matter.
void AndroidBridge::RegisterStatic(std::string className, std::string method, StaticHandler handler)
{
    for (StaticEntry& e : State().statics)
        if (e.className == className && e.method == method) {
            e.handler = std::move(handler);
            return;
        }
    State().statics.push_back(StaticEntry{std::move(className), std::move(method), std::move(handler)});
}

void AndroidBridge::UnregisterClass(std::string_view className)
{
    std::erase_if(State().statics, [&](const StaticEntry& e) { return e.className == className; });
}

bool AndroidBridge::HasClass(std::string_view className)
{
    for (const StaticEntry& e : State().statics)
        if (e.className == className)
            return true;
    return false;
}

BridgeValue AndroidBridge::CallStaticWith(std::string_view className, std::string_view method, const Args& args)
{
    BridgeState& s = State();
    // Recording comes before the lookup, so a call that finds no handler shows up in Calls() too.
    // A full record drops its oldest entry.
    if (s.calls.size() >= kMaxRecordedCalls)
        s.calls.erase(s.calls.begin());
    s.calls.push_back(BridgeCall{std::string(className), std::string(method), args});

    StaticHandler handler;
    for (const StaticEntry& e : s.statics)
        if (e.className == className && e.method == method)
            handler = e.handler; // a copy: the handler may register or unregister classes
    // Also reached when the registered handler is itself empty; the caller gets the null value.
    if (!handler) {
        Log::Warning("[AndroidBridge] no native method " + std::string(className) + "." + std::string(method));
        return {};
    }
    return handler(args);
}

// Refers to the live record, which later calls change; copy it to keep a snapshot.
const std::vector<BridgeCall>& AndroidBridge::Calls() { return State().calls; }
void AndroidBridge::ClearCalls() { State().calls.clear(); }

void AndroidBridge::SendMessage(std::string objectName, std::string method, std::string argument)
{
    MessageQueue& q = Queue();
    std::lock_guard lock(q.mutex);
    q.messages.push_back(BridgeMessage{std::move(objectName), std::move(method), std::move(argument)});
}

void AndroidBridge::AddReceiver(Component* owner, std::string method, MessageHandler handler)
{
    // A null owner or an empty handler is ignored without a log line. The owner must be alive
    // here, as its life watch is taken now.
    if (!owner || !handler)
        return;
    State().receivers.push_back(Receiver{owner, owner->LifeWatch(), std::move(method), std::move(handler)});
}

void AndroidBridge::RemoveReceivers(Component* owner)
{
    std::erase_if(State().receivers, [owner](const Receiver& r) { return r.owner == owner; });
}

std::size_t AndroidBridge::PendingMessageCount()
{
    MessageQueue& q = Queue();
    std::lock_guard lock(q.mutex);
    return q.messages.size();
}

void AndroidBridge::DeliverMessages(Scene& scene)
{
    // Swapping empties the queue under one short lock. The lock is released before any handler
    // runs, because a handler calling SendMessage would otherwise lock the same non-recursive
    // mutex again.
    std::vector<BridgeMessage> batch;
    {
        MessageQueue& q = Queue();
        std::lock_guard lock(q.mutex);
        batch.swap(q.messages);
    }
    BridgeState& s = State();
    // Receivers of dead components are swept out here, so the list may hold expired entries
    // between deliveries.
    std::erase_if(s.receivers, [](const Receiver& r) { return r.watch.expired(); });
    for (const BridgeMessage& message : batch) {
        // Looked up per message at delivery time, so a handler earlier in the batch can change
        // which object the next message reaches.
        GameObject* target = FindTarget(scene, message.objectName);
        if (!target) {
            Log::Warning("[AndroidBridge] SendMessage: object " + message.objectName + " not found!");
            continue;
        }
        // Snapshot: a receiver may add or remove receivers, or destroy its object.
        std::vector<Receiver> matching;
        // The watch test has to come before gameObject(), which follows the owner pointer: a
        // handler earlier in this batch may have ended that component after the sweep.
        for (const Receiver& r : s.receivers)
            if (r.method == message.method && !r.watch.expired() && r.owner->gameObject() == target)
                matching.push_back(r);
        if (matching.empty()) {
            Log::Warning("[AndroidBridge] SendMessage: object " + message.objectName +
                         " does not have receiver for function " + message.method + "!");
            continue;
        }
        // The watch is tested again because the receiver before may have destroyed this one's
        // component.
        for (const Receiver& r : matching)
            if (!r.watch.expired())
                r.handler(message.argument);
    }
}

void AndroidBridge::Reset()
{
    State() = BridgeState{};
    // The queue is cleared on its own under its lock, as other threads may be sending meanwhile.
    MessageQueue& q = Queue();
    std::lock_guard lock(q.mutex);
    q.messages.clear();
}

void PlatformSystem::PreUpdate() { AndroidBridge::DeliverMessages(m_scene); }
