#pragma once
// A liveness token: the owner holds it, observers keep a weak watch that expires when the
// owner ends. `Ref<T>` and event subscriptions by (object, member) are built on it, so a
// handle to a destroyed object reads as null and a dead subscriber is never called.
#include <memory>

class Lifetime {
public:
    Lifetime() = default;
    // A copy is a new owner with a token of its own.
    Lifetime(const Lifetime&) {}
    // Assignment keeps this one's token (so assigning to itself is harmless too).
    Lifetime& operator=(const Lifetime&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)

    // The token is made by the first watch: most owners (a scene's objects and components)
    // are never watched, and a token each would be a heap block each.
    std::weak_ptr<void> Watch() const
    {
        if (!m_token && !m_ended)
            m_token = std::make_shared<char>(0);
        return m_token;
    }
    bool Alive() const { return !m_ended; }
    void End()
    {
        m_ended = true;
        m_token.reset();
    }

private:
    mutable std::shared_ptr<char> m_token;
    bool m_ended = false;
};

// Objects that can be watched expose `LifeWatch()`.
template <typename T>
concept Watchable = requires(const T& t)
{
    {
        t.LifeWatch()
        } -> std::convertible_to<std::weak_ptr<void>>;
};
