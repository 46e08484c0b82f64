#pragma once
// A feedback player: a few timed feedbacks played together on a target, such as the
// highlight of a wrong object (a flicker of its renderer and a punch of its scale).
//
//   auto* player = object->AddComponent<FeedbackPlayer>();
//   auto* flicker = player->AddFeedback<FlickerFeedback>();   // usually in a template
//   auto* punch = player->AddFeedback<ScalePunchFeedback>();
//   ...
//   flicker->SetRenderer(articleRenderer);
//   punch->SetTarget(article->transform());
//   punch->SetMultiplier(article->transform()->localScale());
//   player->Initialization();
//   player->PlayFeedbacks();
//
// Each feedback starts `delay` seconds after PlayFeedbacks and runs for `duration` seconds
// of game time (unscaled with SetUseUnscaledTime). At its end, on StopFeedbacks and when
// the player is disabled or destroyed, a feedback leaves its target as it found it: the
// renderer's colour or enabled flag restored, the scale back at the multiplier. Targets
// are weak: a feedback whose target was destroyed does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameObject;
class Renderer;
class Transform;

class Feedback {
public:
    virtual ~Feedback() = default;

    float delay = 0.0f;    // seconds after PlayFeedbacks
    float duration = 0.5f; // seconds
    bool active = true;    // inactive feedbacks are skipped by PlayFeedbacks

    bool IsPlaying() const { return m_playing; }

protected:
    friend class FeedbackPlayer;
    // Takes the target's values at rest (colour, enabled flag).
    virtual void Initialization() {}
    // Shows the feedback at `progress` in [0, 1).
    virtual void Apply(float progress) = 0;
    // Puts the target back at rest; called at the end, on stop and on reset.
    virtual void Restore() = 0;

private:
    float m_elapsed = 0.0f;
    bool m_playing = false;
};

// Alternates the target between its own look and the flicker look, `cycles` times over the
// duration (flicker look first in each cycle).
class FlickerFeedback : public Feedback {
public:
    enum class Mode {
        Color,   // the renderer's material colour property, or the colour callbacks
        Enabled, // the target component's enabled flag, turned to the opposite
    };

    Mode mode = Mode::Color;
    std::string propertyName = "_Color";
    Color flickerColor = Color::Red();
    int cycles = 4;

    // The renderer to flicker: its material's `propertyName` in Color mode, its enabled flag
    // in Enabled mode.
    void SetRenderer(Renderer* renderer);
    // Any component's enabled flag (Enabled mode).
    void SetTarget(Component* component);
    // A colour reached through callbacks (Color mode), for targets that are not renderers.
    void SetColorTarget(std::function<Color()> get, std::function<void(const Color&)> set);

protected:
    void Initialization() override;
    void Apply(float progress) override;
    void Restore() override;

private:
    void Show(bool flickered);

    Ref<Renderer> m_renderer;
    Ref<Component> m_component;
    std::function<Color()> m_getColor;
    std::function<void(const Color&)> m_setColor;
    bool m_captured = false;
    Color m_initialColor;
    bool m_initialEnabled = true;
};

// Punches the target's local scale: multiplier × curve(progress), where the default curve
// rises from 1 to 1 + amplitude and back to 1 (one half sine).
class ScalePunchFeedback : public Feedback {
public:
    float amplitude = 0.3f;
    // Optional custom curve over progress in [0, 1]; its value multiplies the multiplier.
    std::function<float(float)> curve;

    void SetTarget(Transform* target);
    // The scale at rest. Unset, it is the target's local scale when the feedback starts.
    void SetMultiplier(const glm::vec3& multiplier);
    const glm::vec3& multiplier() const { return m_multiplier; }

protected:
    void Initialization() override;
    void Apply(float progress) override;
    void Restore() override;

private:
    Transform* Target() const;

    Ref<GameObject> m_target;
    glm::vec3 m_multiplier{1.0f};
    bool m_hasMultiplier = false;
};

class FeedbackPlayer : public Component {
public:
    template <typename T>
    T* AddFeedback()
    {
        auto feedback = std::make_unique<T>();
        T* raw = feedback.get();
        m_feedbacks.push_back(std::move(feedback));
        return raw;
    }
    template <typename T>
    T* GetFeedback() const
    {
        for (const auto& f : m_feedbacks)
            if (auto* t = dynamic_cast<T*>(f.get()))
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Feedback>>& feedbacks() const { return m_feedbacks; }

    // Takes the targets' values at rest; PlayFeedbacks does it when it was not done.
    void Initialization();
    // Starts (or restarts from the beginning) every active feedback.
    void PlayFeedbacks();
    // Ends every playing feedback now, leaving the targets at rest.
    void StopFeedbacks();
    // Stops and puts every target back at rest.
    void ResetFeedbacks();
    bool IsPlaying() const;

    bool useUnscaledTime() const { return m_unscaled; }
    void SetUseUnscaledTime(bool unscaled) { m_unscaled = unscaled; }

    Event<> OnComplete; // when the last playing feedback has ended on its own

    // Advances the playing feedbacks; the Update hook passes the frame time.
    void Step(float seconds);

    void Update() override;
    void OnDisable() override;

private:
    std::vector<std::unique_ptr<Feedback>> m_feedbacks;
    bool m_initialized = false;
    bool m_unscaled = false;
};
