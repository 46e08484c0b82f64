/*
 * Runs timed effects that change a target and then put it back. PlayFeedbacks marks the active
 * feedbacks as playing, and Step adds the frame time to each one's own elapsed time, turns that
 * into a progress and passes it to Apply. When the duration is over, or on a stop, Restore returns
 * the target to the values taken by Initialization. Those values must therefore be read while the
 * target is at rest, before the first Apply.
 */
#include "engine/fx/FeedbackPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr float kPi = 3.14159265358979f;
} // namespace

// --- flicker -------------------------------------------------------------------------------

void FlickerFeedback::SetRenderer(Renderer* renderer)
{
    // Must come before the references below change: Restore works through them, and the old target
    // would otherwise keep the flicker look.
    if (m_captured)
        Restore();
    m_renderer = Ref<Renderer>(renderer);
    // The renderer is held a second time as a plain component because Enabled mode reaches its
    // target only through m_component.
    m_component = Ref<Component>(renderer);
    m_getColor = nullptr;
    m_setColor = nullptr;
    m_captured = false;
}

void FlickerFeedback::SetTarget(Component* component)
{
    if (m_captured)
        Restore();
    m_renderer.Reset();
    m_component = Ref<Component>(component);
    m_getColor = nullptr;
    m_setColor = nullptr;
    m_captured = false;
}

void FlickerFeedback::SetColorTarget(std::function<Color()> get, std::function<void(const Color&)> set)
{
    if (m_captured)
        Restore();
    m_renderer.Reset();
    m_component.Reset();
    m_getColor = std::move(get);
    m_setColor = std::move(set);
    m_captured = false;
}

void FlickerFeedback::Initialization()
{
    // Whatever the target shows at this moment becomes its rest look, so call this while it is not
    // flickered.
    m_captured = true;
    if (Component* c = m_component.get())
        m_initialEnabled = c->enabled();
    if (m_getColor) {
        m_initialColor = m_getColor();
    } else if (Renderer* r = m_renderer.get()) {
        const MaterialPtr material = r->material();
        m_initialColor = material ? material->GetColor(propertyName) : Color::White();
    }
}

void FlickerFeedback::Show(bool flickered)
{
    if (mode == Mode::Enabled) {
        // Relative to the captured flag: a component that was disabled at rest flickers to enabled
        // and ends disabled again.
        if (Component* c = m_component.get())
            c->SetEnabled(flickered ? !m_initialEnabled : m_initialEnabled);
        return;
    }
    const Color color = flickered ? flickerColor : m_initialColor;
    if (m_setColor) {
        m_setColor(color);
    } else if (Renderer* r = m_renderer.get()) {
        if (const MaterialPtr material = r->material())
            material->SetColor(propertyName, color);
    }
}

void FlickerFeedback::Apply(float progress)
{
    if (!m_captured)
        Initialization();
    // With 4 cycles, progress 0.3 gives 1.2, whose fraction 0.2 shows the flicker look; progress
    // 0.2 gives 0.8, the rest look.
    const float cycle = progress * static_cast<float>(std::max(1, cycles));
    Show(cycle - std::floor(cycle) < 0.5f);
}

void FlickerFeedback::Restore()
{
    if (m_captured)
        Show(false);
}

// --- scale punch ---------------------------------------------------------------------------

void ScalePunchFeedback::SetTarget(Transform* target)
{
    m_target = Ref<GameObject>(target ? target->gameObject() : nullptr);
}

void ScalePunchFeedback::SetMultiplier(const glm::vec3& multiplier)
{
    m_multiplier = multiplier;
    m_hasMultiplier = true;
}

Transform* ScalePunchFeedback::Target() const
{
    GameObject* object = m_target.get();
    return object ? object->transform() : nullptr;
}

void ScalePunchFeedback::Initialization()
{
    // Taken once and then kept, so that a later Apply, which calls this each time, does not read
    // an already punched scale as the rest scale.
    if (!m_hasMultiplier)
        if (Transform* t = Target()) {
            m_multiplier = t->localScale();
            m_hasMultiplier = true;
        }
}

void ScalePunchFeedback::Apply(float progress)
{
    Initialization();
    Transform* t = Target();
    if (!t)
        return;
    // With amplitude 0.3 the default factor is 1 at progress 0, 1.3 at 0.5 and back near 1 at the
    // end.
    const float factor = curve ? curve(progress) : 1.0f + amplitude * std::sin(kPi * progress);
    t->SetLocalScale(m_multiplier * factor);
}

void ScalePunchFeedback::Restore()
{
    if (Transform* t = Target(); t && m_hasMultiplier)
        t->SetLocalScale(m_multiplier);
}

// --- player --------------------------------------------------------------------------------

void FeedbackPlayer::Initialization()
{
    for (const auto& f : m_feedbacks)
        f->Initialization();
    m_initialized = true;
}

void FeedbackPlayer::PlayFeedbacks()
{
    if (!m_initialized)
        Initialization();
    for (const auto& f : m_feedbacks) {
        if (!f->active)
            continue;
        if (f->m_playing)
            f->Restore();
        f->m_playing = true;
        f->m_elapsed = 0.0f;
    }
    // Feedbacks without a delay show at once, not a frame later.
    Step(0.0f);
}

void FeedbackPlayer::StopFeedbacks()
{
    for (const auto& f : m_feedbacks)
        if (f->m_playing) {
            f->m_playing = false;
            f->Restore();
        }
}

void FeedbackPlayer::ResetFeedbacks()
{
    // Unlike StopFeedbacks, this restores feedbacks that are not playing too; one that has
    // captured nothing yet leaves its target alone.
    for (const auto& f : m_feedbacks) {
        f->m_playing = false;
        f->Restore();
    }
}

bool FeedbackPlayer::IsPlaying() const
{
    return std::any_of(m_feedbacks.begin(), m_feedbacks.end(), [](const auto& f) { return f->m_playing; });
}

void FeedbackPlayer::Step(float seconds)
{
    bool anyPlaying = false;
    bool anyEnded = false;
    for (std::size_t i = 0; i < m_feedbacks.size(); ++i) {
        // Refers to the feedback on the heap, not to the vector's slot, so it stays valid if a
        // callback adds a feedback and the vector grows.
        Feedback& f = *m_feedbacks[i];
        if (!f.m_playing)
            continue;
        f.m_elapsed += std::max(0.0f, seconds);
        // With delay 0.2 and duration 0.5, an elapsed time of 0.45 gives 0.25 here and progress
        // 0.5 below. A negative value means the delay still runs, which counts as playing.
        const float local = f.m_elapsed - f.delay;
        if (local < 0.0f) {
            anyPlaying = true;
            continue;
        }
        // A duration of zero or less ends here without any Apply, which also keeps the division
        // below from a zero divisor.
        if (f.duration <= 0.0f || local >= f.duration) {
            f.m_playing = false;
            f.Restore();
            anyEnded = true;
            continue;
        }
        f.Apply(local / f.duration);
        anyPlaying = true;
    }
    // Raised after the loop, so a handler may call PlayFeedbacks again. StopFeedbacks clears the
    // playing flags itself and so does not lead here.
    if (anyEnded && !anyPlaying)
        OnComplete.Raise();
}

void FeedbackPlayer::Update()
{
    if (IsPlaying())
        Step(m_unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void FeedbackPlayer::OnDisable() { StopFeedbacks(); }
