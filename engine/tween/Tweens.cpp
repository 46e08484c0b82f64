/*
 * Creates tweens, hands them to the current scene's manager and forwards kills and queries to it.
 * Each creator builds a core and passes it through Create, which registers it and returns a
 * handle, or a dead one when there is no scene. The manager then owns the core and steps it. The
 * defaults kept here are read by the TweenCore constructor.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace {
// These are shared by all scenes and keep their values when the scene changes.
Ease g_defaultEase = Ease::OutQuad;
bool g_defaultAutoKill = true;
LoopType g_defaultLoopType = LoopType::Restart;

// Waits its duration, then calls its callback (its own, so OnComplete stays free).
class DelayTweener final : public detail::TweenCore {
public:
    DelayTweener(double duration, TweenCallback callback) : m_duration(duration), m_callback(std::move(callback))
    {
        ease = Ease::Linear;
    }
    double CycleDuration() const override { return m_duration; }
    void Render(double, double frac, int, bool fire) override
    {
        // GotoElapsed passes a fraction of exactly 1 at the end, also for a zero duration. Silent
        // moves such as rewinds must not make the call.
        if (fire && frac >= 1.0)
            Fire(m_callback);
    }

private:
    double m_duration;
    TweenCallback m_callback;
};

template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, const char* creator)
{
    // Calling an empty std::function throws, so it is refused here, where the creator can still be
    // named, and not during a later step.
    if (!getter || !setter) {
        Log::Error(std::string("[Tweens] ") + creator + ": the getter or the setter is empty");
        return {};
    }
    auto core = std::make_shared<detail::ValueTweener<T>>(std::move(getter), std::move(setter), end, duration);
    return detail::Create<Tween>(core, creator);
}
} // namespace

namespace detail {

// On success the manager holds the owning pointer. On failure nothing here keeps the core, and it
// goes when the caller's pointer does.
bool Register(const std::shared_ptr<TweenCore>& core, const char* creator)
{
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        Log::Error(std::string("[Tweens] ") + creator + ": there is no scene to run the tween in");
        return false;
    }
    manager->Adopt(core);
    return true;
}

// The MakeTo overloads only fix the value type, and all of them log errors under the name "To".
Tween MakeTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration)
{
    return MakeValue<float>(std::move(getter), std::move(setter), end, duration, "To");
}
Tween MakeTo(std::function<int()> getter, std::function<void(int)> setter, int end, float duration)
{
    return MakeValue<int>(std::move(getter), std::move(setter), end, duration, "To");
}
Tween MakeTo(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end, float duration)
{
    return MakeValue<glm::vec2>(std::move(getter), std::move(setter), end, duration, "To");
}
Tween MakeTo(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end, float duration)
{
    return MakeValue<glm::vec3>(std::move(getter), std::move(setter), end, duration, "To");
}
Tween MakeTo(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end, float duration)
{
    return MakeValue<glm::vec4>(std::move(getter), std::move(setter), end, duration, "To");
}
Tween MakeTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration)
{
    return MakeValue<Color>(std::move(getter), std::move(setter), end, duration, "To");
}
Tween MakeTo(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end, float duration)
{
    return MakeValue<glm::quat>(std::move(getter), std::move(setter), end, duration, "To");
}

} // namespace detail

namespace Tweens {

Tween Float(float from, float to, float duration, std::function<void(float)> onValue)
{
    // The getter and setter share this value, which lives as long as the tween's functions do. It
    // starts at `from`, which is what the getter returns until the first set.
    auto value = std::make_shared<float>(from);
    return MakeValue<float>([value] { return *value; },
                            [value, onValue = std::move(onValue)](float v) {
                                *value = v;
                                // MakeValue cannot catch an empty onValue, because the lambda
                                // around it is never empty.
                                if (onValue)
                                    onValue(v);
                            },
                            to, duration, "Float");
}

Tween DelayedCall(float delay, TweenCallback callback, bool unscaled)
{
    // The wait is the tween's duration, not its delay. A negative wait becomes 0, and the call
    // then comes on the tween's first step, not inside this function.
    auto core = std::make_shared<DelayTweener>(std::max(0.0f, delay), std::move(callback));
    core->unscaled = unscaled;
    return detail::Create<Tween>(core, "DelayedCall");
}

::Sequence Sequence() { return detail::Create<::Sequence>(std::make_shared<detail::SequenceCore>(), "Sequence"); }

int KillTweensOf(const void* target, bool complete)
{
    // Current adds a manager to a scene that has none, so null here means that there is no scene.
    // Tweens of other scenes are not reached.
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->KillTweensOf(target, complete) : 0;
}

int KillAll(bool complete)
{
    TweenManager* manager = TweenManager::Current();
    // Counts top-level tweens only: a sequence with three nested tweens adds one.
    return manager ? manager->KillAll(complete) : 0;
}

// Paused tweens count, and so do completed ones that were not killed, because the manager tests
// only that they are alive.
bool IsTweening(const void* target)
{
    TweenManager* manager = TweenManager::Current();
    return manager && manager->IsTweening(target);
}

std::size_t ActiveCount()
{
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->ActiveCount() : 0;
}

// Unset falls back to OutQuad, so new tweens never take Unset as their default. Sequences ignore
// this setting, as their constructor picks Linear.
void SetDefaultEase(Ease ease) { g_defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }
Ease DefaultEase() { return g_defaultEase; }
void SetDefaultAutoKill(bool autoKill) { g_defaultAutoKill = autoKill; }
bool DefaultAutoKill() { return g_defaultAutoKill; }
// Sequences do take this default and the auto-kill one, since only the ease is replaced in their
// constructor.
void SetDefaultLoopType(LoopType type) { g_defaultLoopType = type; }
LoopType DefaultLoopType() { return g_defaultLoopType; }

} // namespace Tweens
