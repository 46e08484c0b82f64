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

void TweenManager::Adopt(std::shared_ptr<detail::TweenCore> tween)
{
    tween->owner = this;
    tween->order = ++m_nextOrder;
    if (tween->target)
        NoteTarget(tween);
    m_tweens.push_back(std::move(tween));
}

void TweenManager::NoteTarget(const std::shared_ptr<detail::TweenCore>& tween)
{
    if (!tween || !tween->target)
        return;
    m_byTarget[tween->target].push_back(tween);
    if (++m_targetEntries >= m_pruneAt)
        PruneTargets();
}

void TweenManager::PruneTargets()
{
    m_targetEntries = 0;
    for (auto it = m_byTarget.begin(); it != m_byTarget.end();) {
        std::erase_if(it->second, [](const std::weak_ptr<detail::TweenCore>& w) { return w.expired(); });
        m_targetEntries += it->second.size();
        it = it->second.empty() ? m_byTarget.erase(it) : std::next(it);
    }
    m_pruneAt = std::max<std::size_t>(256, 2 * m_targetEntries);
}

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
    m_killedSinceCompact = 0;
    std::erase_if(m_tweens, [](const std::shared_ptr<detail::TweenCore>& t) { return !t->active || t->parent; });
}

int TweenManager::KillTweensOf(const void* target, bool complete)
{
    if (!target)
        return 0;
    const auto entry = m_byTarget.find(target);
    if (entry == m_byTarget.end())
        return 0; // no tween of this manager ever had this target
    // The top-level tweens and sequences that hold a tween of this target, in creation order:
    // a snapshot, since completing may run callbacks that create or kill tweens.
    std::vector<std::shared_ptr<detail::TweenCore>> roots;
    std::vector<std::weak_ptr<detail::TweenCore>>& indexed = entry->second;
    std::erase_if(indexed, [](const std::weak_ptr<detail::TweenCore>& w) { return w.expired(); });
    for (const std::weak_ptr<detail::TweenCore>& w : indexed) {
        const std::shared_ptr<detail::TweenCore> t = w.lock();
        detail::TweenCore* root = t.get();
        while (root->parent)
            root = root->parent;
        if (root->owner == this && root->active)
            roots.push_back(root == t.get() ? t : root->shared_from_this());
    }
    if (indexed.empty())
        m_byTarget.erase(entry);
    std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());

    int killed = 0;
    for (const auto& t : roots) {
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
    // Killed tweens read as dead at once; their memory goes at the next step, or now once a
    // good share of the list is dead, so that killing many one by one stays linear.
    m_killedSinceCompact += static_cast<std::size_t>(killed);
    if (!m_stepping && m_killedSinceCompact * 4 >= m_tweens.size())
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
    return static_cast<std::size_t>(std::count_if(
        m_tweens.begin(), m_tweens.end(), [](const auto& t) { return t->active && !t->parent && !t->GuardLost(); }));
}
