/*
 * Connects a component to its game object and, through that, to the scene, which takes its
 * coroutines and delayed calls. Almost everything goes through m_gameObject, null until the object
 * attaches the component; before that, lookups give null or an empty name and stop or cancel
 * requests do nothing. Starting work is stricter than stopping it, since the object must also be
 * active in the hierarchy and not inert.
 */
#include "engine/scene/Component.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }
int detail::NextComponentTypeId()
{
    // Starts at 1 because 0 stands for an unknown class; relaxed order is enough, as the ids only
    // have to differ.
    static std::atomic<int> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Component::MarkLayoutChanged()
{
    if (m_gameObject)
        m_gameObject->transform()->MarkLayoutChanged();
}

Scene* Component::scene() const { return m_gameObject ? m_gameObject->scene() : nullptr; }

const std::string& Component::name() const
{
    // Static because the caller gets a reference, which must outlive this call.
    static const std::string none;
    return m_gameObject ? m_gameObject->name() : none;
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (m_gameObject)
        m_gameObject->transform()->MarkLayoutChanged();
    // Before Awake only the flag changes; GameObject::RefreshLive combines it with the object's
    // activity later.
    if (m_awoken && !m_destroyed && m_gameObject && !m_gameObject->IsInert())
        scene()->SetLive(this, enabled && m_gameObject->activeInHierarchy());
}

RoutineId Component::StartCoroutine(Routine routine, std::string_view name)
{
    if (!routine.Valid() || !m_gameObject || m_gameObject->IsInert())
        return 0;
    if (!m_gameObject->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the the game object '" + m_gameObject->name() +
                     "' is inactive!");
        return 0;
    }
    return scene()->StartRoutine(this, std::move(routine), name);
}

void Component::StopCoroutine(RoutineId id)
{
    if (scene())
        scene()->StopRoutine(id);
}

void Component::StopCoroutine(std::string_view name)
{
    if (scene())
        scene()->StopRoutine(this, name);
}

void Component::StopAllCoroutines()
{
    if (scene())
        scene()->StopRoutines(this);
}

bool Component::IsRunning(RoutineId id) const { return scene() && scene()->RoutineRunning(id); }

void Component::RegisterInvocable(std::string name, std::function<void()> method)
{
    // Registering a name again replaces its method, so each name has at most one entry.
    for (auto& [n, m] : m_invocables)
        if (n == name) {
            m = std::move(method);
            return;
        }
    m_invocables.emplace_back(std::move(name), std::move(method));
}

// Shares the checks below, with a repeat rate of -1 for a single call.
void Component::Invoke(const std::string& name, float delay) { InvokeRepeating(name, delay, -1.0f); }

void Component::InvokeRepeating(const std::string& name, float delay, float repeatRate)
{
    bool known = false;
    for (auto& [n, m] : m_invocables)
        known = known || n == name;
    if (!known) {
        Log::Error("Trying to Invoke method: " + std::string(typeid(*this).name()) + "." + name +
                   " couldn't be called.");
        return;
    }
    if (!m_gameObject || m_gameObject->IsInert() || !m_gameObject->activeInHierarchy())
        return;
    scene()->AddInvoke(this, name, delay, repeatRate);
}

void Component::CancelInvoke(const std::string& name)
{
    if (scene())
        scene()->CancelInvokes(this, &name);
}

void Component::CancelInvoke()
{
    // Null in place of a name means calls under any name.
    if (scene())
        scene()->CancelInvokes(this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const { return scene() && scene()->HasInvoke(this, &name); }
bool Component::IsInvoking() const { return scene() && scene()->HasInvoke(this, nullptr); }
