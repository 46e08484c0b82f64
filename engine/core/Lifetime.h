#pragma once
// A liveness token: the owner holds it, observers keep a weak watch that expires when the
// owner ends. `Ref<T>` and event subscriptions by (object, member) are built on it, so a
// handle to a destroyed object reads as null and a dead subscriber is never called.
#include <memory>

class Lifetime {
public:
    Lifetime() : m_token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : m_token(std::make_shared<char>(0)) {}
    // A copy is a new owner with a token of its own: assignment keeps this one's token (so
    // assigning to itself is harmless too).
    Lifetime& operator=(const Lifetime&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)

    std::weak_ptr<void> Watch() const { return m_token; }
    bool Alive() const { return m_token != nullptr; }
    void End() { m_token.reset(); }

private:
    std::shared_ptr<char> m_token;
};

// Objects that can be watched expose `LifeWatch()`.
template <typename T>
concept Watchable = requires(const T& t)
{
    {
        t.LifeWatch()
        } -> std::convertible_to<std::weak_ptr<void>>;
};
