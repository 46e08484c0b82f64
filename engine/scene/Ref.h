#pragma once
// Weak handle to a scene object or component: reads as null once its target is destroyed.
#include <memory>

#include "engine/core/Assert.h"

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
    {
        if (target) {
            m_target = target;
            m_watch = target->LifeWatch();
        }
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return m_watch.expired() ? nullptr : m_target; }
    // Reaching through a Ref whose target is gone is a programmer error: test the Ref first.
    T* operator->() const
    {
        AS_ASSERT(get(), "Ref: the target was destroyed");
        return get();
    }
    T& operator*() const
    {
        AS_ASSERT(get(), "Ref: the target was destroyed");
        return *get();
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { *this = Ref(); }

private:
    T* m_target = nullptr;
    std::weak_ptr<void> m_watch;
};
