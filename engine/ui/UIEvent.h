#pragma once
// A UI callback list (a button's onClick): listeners added one by one and all removed at
// once. Invoked synchronously in the order they were added, over a snapshot, so a listener
// may remove every listener (a one-time press action) without disturbing the invocation.
#include <functional>

#include "engine/core/Event.h"

class UIEvent {
public:
    EventHandle AddListener(std::function<void()> listener) { return m_event.Subscribe(std::move(listener)); }
    // Dies with `object` when it is a component or a game object.
    template <typename T>
    EventHandle AddListener(T* object, void (T::*member)())
    {
        return m_event.Subscribe(object, member);
    }
    void RemoveListener(EventHandle handle) { m_event.Unsubscribe(handle); }
    template <typename T>
    void RemoveListener(T* object, void (T::*member)())
    {
        m_event.Unsubscribe(object, member);
    }
    void RemoveAllListeners() { m_event.Clear(); }
    std::size_t ListenerCount() const { return m_event.Count(); }

    void Invoke() const { m_event.Raise(); }

private:
    Event<> m_event;
};
