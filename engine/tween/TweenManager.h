#pragma once
// The scene system that owns and steps a scene's tweens (in the scene's PostUpdate, after
// Update, delayed calls and routines). Game code reaches it through the `Tweens::`
// functions and the DO... creators, which use the current scene's manager and add it on
// first use.
//
// Each step advances the top-level tweens in creation order, every one by its own clock
// (game or unscaled time). Tweens created or restarted during the frame, including by
// callbacks of this step, wait for the next step. Killed tweens are released at the end
// of the step; their handles read as dead at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace detail {
class TweenCore;
}

class TweenManager : public SceneSystem {
public:
    TweenManager() = default;
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current scene's manager, added to it on first use; null when there is no scene.
    static TweenManager* Current();

    void PostUpdate() override;

    // Kills every tween whose target is `target`, top-level or nested in a sequence, in
    // creation order; `complete` first sends each to its end (callbacks included). Returns
    // how many were killed.
    int KillTweensOf(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Live top-level tweens and sequences.
    std::size_t ActiveCount() const;

    // Tween sources: takes a new top-level tween.
    void Adopt(std::shared_ptr<detail::TweenCore> tween);
    // Tween sources: `tween` (top-level or nested, of this manager) now has a target, so that
    // killing by target finds it without a scan of every tween.
    void NoteTarget(const std::shared_ptr<detail::TweenCore>& tween);
    // Seeds for shakes: deterministic per scene, independent of the game's Random.
    uint64_t NextSeed();

private:
    void Compact();
    void PruneTargets();

    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
    // Every tween ever given a target, by target; dead entries are dropped as the index grows.
    std::unordered_map<const void*, std::vector<std::weak_ptr<detail::TweenCore>>> m_byTarget;
    std::size_t m_targetEntries = 0;
    std::size_t m_pruneAt = 256;
    uint64_t m_nextOrder = 0;
    std::size_t m_killedSinceCompact = 0;
    bool m_stepping = false;
    uint64_t m_seed = 0x9E3779B97F4A7C15ull;
};
