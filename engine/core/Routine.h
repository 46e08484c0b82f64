#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
//   StartCoroutine(Blink());                 // on a component
//
// A started routine runs at once up to its first wait; afterwards the scene steps it once a
// frame after Update. Awaitables: WaitForSeconds (game time, so time scale 0 holds it and
// 100 speeds it up), WaitForSecondsRealtime, WaitUntil / WaitWhile, NextFrame, EndOfFrame,
// and another Routine (the caller resumes when the inner routine ends). Every wait lasts at
// least until the next frame, except EndOfFrame, which resumes at the end of this frame.
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class Routine {
public:
    enum class WaitKind { None, GameTime, RealTime, Until, NextFrame, EndOfFrame, Child };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitTarget = 0;
        int suspendFrame = 0;
        int suspendPass = 0;
        std::unique_ptr<std::function<bool()>> condition;
        std::coroutine_handle<promise_type> child; // owned by `childRoutine`
        std::unique_ptr<Routine> childRoutine;
        bool failed = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    // Incremented by the scene at each routine pass, so an end-of-frame wait made during the
    // end-of-frame pass waits for the next frame's end.
    static inline int s_pass = 0;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            Destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    Handle handle() const { return m_handle; }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return Done(); }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Destroy()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The condition lives on the heap and is handed to the routine when it suspends, so the
// awaitable itself is trivially destructible: GCC 12 may destroy the temporaries of a co_await
// expression twice. For the same reason, a condition whose closure captures something with a
// destructor (a Ref, a string) is built before the co_await, not inside it:
//   WaitUntil gone([target] { return !target; });
//   co_await gone;
struct WaitUntil {
    WaitUntil(std::function<bool()> condition) : m_condition(new std::function<bool()>(std::move(condition))) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::function<bool()>* m_condition; // owned by the routine from await_suspend on
};
static_assert(std::is_trivially_destructible_v<WaitUntil>);

WaitUntil WaitWhile(std::function<bool()> condition);

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
