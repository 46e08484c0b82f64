#pragma once
// Base of every scene singleton. `Instance()` answers the registered instance, found lazily
// in the scene (the first active component of type T) when none is registered or the
// registered one was destroyed. The creation hook registers the component; a second one
// destroys its own scene object. Derived classes that override Awake call
// SingletonMB<T>::Awake() first, except those whose own creation hook replaces it
// (they are then registered by the first Instance() read).
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

template <typename T>
class SingletonMB : public Component {
public:
    static T* Instance()
    {
        if (!s_instance) {
            Scene* scene = Scene::Current();
            s_instance = scene ? scene->FindObjectOfType<T>(false) : nullptr;
        }
        return s_instance.get();
    }

    void Awake() override
    {
        T* self = static_cast<T*>(this);
        if (T* registered = s_instance.get(); registered && registered != self) {
            if (Scene* s = scene())
                s->Destroy(gameObject());
            m_duplicate = true;
            return;
        }
        s_instance = self;
        if (m_persistAcrossScene && gameObject()->parent())
            gameObject()->SetParent(nullptr, true);
    }

    // True when this component found another instance registered and removed itself.
    bool IsDuplicate() const { return m_duplicate; }

    bool m_persistAcrossScene = false;

private:
    static inline Ref<T> s_instance;
    bool m_duplicate = false;
};
