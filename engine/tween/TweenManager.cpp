#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenCore.h"

namespace {
// The manager of the scene last asked for, found again only when the scene changes.
unsigned g_cachedSerial = 0;
TweenManager* g_cached = nullptr;
} // namespace

TweenManager::~TweenManager()
{
    if (g_cached == this) {
        g_cached = nullptr;
        g_cachedSerial = 0;
    }
    // No callback runs at teardown: the objects they would reach are going too.
    std::vector<std::shared_ptr<detail::TweenCore>> tweens;
    tweens.swap(m_tweens);
    for (const auto& t : tweens)
        t->KillNow(false);
}

TweenManager* TweenManager::Current()
{
    Scene* scene = Scene::Current();
    if (!scene)
        return nullptr;
    if (g_cached && g_cachedSerial == scene->Serial())
        return g_cached;
    TweenManager* manager = scene->GetSystem<TweenManager>();
    if (!manager)
        manager = scene->AddSystem<TweenManager>();
    g_cached = manager;
    g_cachedSerial = scene->Serial();
    return manager;
}

void TweenManager::Adopt(std::shared_ptr<detail::TweenCore> tween) { m_tweens.push_back(std::move(tween)); }

uint64_t TweenManager::NextSeed()
{
    m_seed += 0x9E3779B97F4A7C15ull;
    return m_seed;
}

void TweenManager::PostUpdate()
{
    const int frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    m_stepping = true;
    // Only the tweens that exist now; those created by callbacks wait for the next step.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<detail::TweenCore> t = m_tweens[i];
        if (!t->active || t->parent)
            continue;
        if (t->GuardLost()) {
            t->KillNow(false);
            continue;
        }
        if (!t->playing || t->complete || t->heldFrame == frame)
            continue;
        t->Step(t->unscaled ? unscaled : scaled);
    }
    m_stepping = false;
    Compact();
}

void TweenManager::Compact()
{
    std::erase_if(m_tweens, [](const std::shared_ptr<detail::TweenCore>& t) { return !t->active || t->parent; });
}

int TweenManager::KillTweensOf(const void* target, bool complete)
{
    if (!target)
        return 0;
    int killed = 0;
    // A snapshot: completing may run callbacks that create or kill tweens.
    const std::vector<std::shared_ptr<detail::TweenCore>> snapshot = m_tweens;
    for (const auto& t : snapshot) {
        if (!t->active || t->parent)
            continue;
        if (t->target == target) {
            if (complete)
                t->CompleteNow();
            t->KillNow(true);
            ++killed;
        } else if (t->isSequence) {
            killed += static_cast<detail::SequenceCore&>(*t).KillNestedOf(target, complete);
        }
    }
    if (!m_stepping)
        Compact();
    return killed;
}

int TweenManager::KillAll(bool complete)
{
    int killed = 0;
    const std::vector<std::shared_ptr<detail::TweenCore>> snapshot = m_tweens;
    for (const auto& t : snapshot) {
        if (!t->active || t->parent)
            continue;
        if (complete)
            t->CompleteNow();
        t->KillNow(true);
        ++killed;
    }
    if (!m_stepping)
        Compact();
    return killed;
}

bool TweenManager::IsTweening(const void* target) const
{
    if (!target)
        return false;
    for (const auto& t : m_tweens) {
        if (!t->active || t->parent || t->GuardLost())
            continue;
        if (t->target == target)
            return true;
        if (t->isSequence && static_cast<const detail::SequenceCore&>(*t).HasNestedOf(target))
            return true;
    }
    return false;
}

std::size_t TweenManager::ActiveCount() const
{
    return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& t) {
        return t->active && !t->parent && !t->GuardLost();
    }));
}
