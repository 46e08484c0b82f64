#pragma once
// Alpha and input flags for a whole UI subtree.
//
// The effective state of an object combines every enabled group on it and above it, up to
// and including the first group that ignores its parents: alphas multiply, interactable and
// blocksRaycasts must hold in each. A group that does not block raycasts lets hits pass to
// whatever is behind; a non-interactable group still blocks but makes its buttons unusable.
#include "engine/scene/Component.h"

class GameObject;

class CanvasGroup : public Component {
public:
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha); // clamped to [0, 1]; a non-number reads as 0
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_ignoreParentGroups = value; }

    // This group applied on top of the state of everything above it.
    State ApplyTo(State above) const;
    // The effective state of `object` (every enabled group on it and above).
    static State Resolve(const GameObject* object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};
