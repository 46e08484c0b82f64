/*
 * Combines the groups on an object and its ancestors into one alpha and two input flags. Resolve
 * gathers the enabled groups while climbing, then folds them through ApplyTo from the outermost
 * inwards, starting from a default State.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"

// NaN is tested first because std::clamp would return it unchanged.
void CanvasGroup::SetAlpha(float alpha) { m_alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::State CanvasGroup::ApplyTo(State above) const
{
    if (m_ignoreParentGroups)
        above = State{};
    return {above.alpha * m_alpha, above.interactable && m_interactable, above.blocksRaycasts && m_blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject* object)
{
    // Collect bottom-up until a group ignores its parents, then apply top-down.
    std::vector<const CanvasGroup*> groups;
    for (const GameObject* o = object; o; o = o->parent()) {
        // Stopping waits until all groups on this object are collected.
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->isActiveAndEnabled()) {
                groups.push_back(g);
                stop = stop || g->ignoreParentGroups();
            }
        if (stop)
            break;
    }
    State state;
    // Outer alpha 0.5 and inner 0.8 give 0.4; if the inner group ignores its parents, the result
    // is 0.8. With no groups, or a null object, the default State is returned.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        state = (*it)->ApplyTo(state);
    return state;
}
