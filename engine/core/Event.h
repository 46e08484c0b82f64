#pragma once
// Multicast event. Handlers are called synchronously in subscription order over a snapshot
// taken when the raise starts, so a handler may subscribe, unsubscribe or raise again
// (nested raises run to completion inside the outer one). A handler removed during a raise
// is still called by that raise, as with multicast delegates; handlers added during a raise
// are called from the next raise on.
//
// Subscribing (object, member) remembers the pair so it can be removed by the same pair;
// when the object is watchable (a component or game object) the subscription also dies
// with it, so a destroyed subscriber is never called.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"

using EventHandle = unsigned;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Subscribe(Handler handler) { return Add(std::move(handler), nullptr, nullptr, {}, false); }

    template <typename T>
    EventHandle Subscribe(T* object, void (T::*member)(Args...))
    {
        std::weak_ptr<void> watch;
        if constexpr (Watchable<T>)
            watch = object->LifeWatch();
        return Add([object, member](Args... args) { (object->*member)(args...); }, object, MemberKey(member),
                   std::move(watch), Watchable<T>);
    }

    void Unsubscribe(EventHandle handle)
    {
        std::erase_if(m_entries, [handle](const Entry& e) { return e.handle == handle; });
    }

    // Removes the first live subscription of this (object, member) pair, like `-=` on a
    // delegate. Subscriptions of destroyed objects go first: a new object may sit at a dead
    // one's address, and its `-=` must remove its own subscription, not the dead one's.
    template <typename T>
    void Unsubscribe(T* object, void (T::*member)(Args...))
    {
        PruneDead();
        const auto key = MemberKey(member);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->object == object && it->member == key) {
                m_entries.erase(it);
                return;
            }
        }
    }

    void Raise(Args... args) const
    {
        if (m_entries.empty())
            return;
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& e : snapshot) {
            if (e.watched && e.watch.expired())
                continue;
            e.handler(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

    bool HasSubscribers() const { return !m_entries.empty(); }
    std::size_t Count() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        EventHandle handle;
        Handler handler;
        const void* object;
        const void* member;
        std::weak_ptr<void> watch;
        bool watched;
    };

    template <typename M>
    static const void* MemberKey(M member)
    {
        // Member pointers are not ordinary pointers; intern one key per distinct member.
        static std::vector<std::pair<M, std::unique_ptr<char>>> keys;
        for (auto& [m, key] : keys)
            if (m == member)
                return key.get();
        keys.emplace_back(member, std::make_unique<char>(0));
        return keys.back().second.get();
    }

    void PruneDead()
    {
        std::erase_if(m_entries, [](const Entry& e) { return e.watched && e.watch.expired(); });
    }

    EventHandle Add(Handler handler, const void* object, const void* member, std::weak_ptr<void> watch, bool watched)
    {
        PruneDead(); // keeps a long-lived event from growing with every subscriber that died
        const EventHandle handle = ++m_nextHandle;
        m_entries.push_back(Entry{handle, std::move(handler), object, member, std::move(watch), watched});
        return handle;
    }

    std::vector<Entry> m_entries;
    EventHandle m_nextHandle = 0;
};

// Keeps one subscription alive for its own lifetime.
class ScopedConnection {
public:
    ScopedConnection() = default;
    template <typename... Args>
    ScopedConnection(Event<Args...>& event, EventHandle handle)
        : m_disconnect([&event, handle] { event.Unsubscribe(handle); })
    {}
    ScopedConnection(ScopedConnection&& o) noexcept : m_disconnect(std::move(o.m_disconnect))
    {
        o.m_disconnect = nullptr;
    }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept
    {
        Disconnect();
        m_disconnect = std::move(o.m_disconnect);
        o.m_disconnect = nullptr;
        return *this;
    }
    ~ScopedConnection() { Disconnect(); }
    void Disconnect()
    {
        if (m_disconnect)
            m_disconnect();
        m_disconnect = nullptr;
    }

private:
    std::function<void()> m_disconnect;
};
