#include "game/meta/AbstractView.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/StateManager.h"
#include "game/levels/InputManager.h"
#include "game/meta/UIFadeTransition.h"

void AbstractView::Awake()
{
    RectTransform::Of(gameObject())->SetAnchoredPosition(glm::vec2(0.0f));
    m_Group = GetComponent<CanvasGroup>();
    if (!m_Group) {
        Log::Warning("View '" + gameObject()->name() + "' has no CanvasGroup on its panel; one was added");
        m_Group = gameObject()->AddComponent<CanvasGroup>();
    }
    Initialize();
    Enable(false);
    gameObject()->SetActive(false);
}

void AbstractView::Initialize() {}

void AbstractView::Open(std::any parameters)
{
    gameObject()->SetActive(true);
    m_parameters = std::move(parameters);
    m_bOpened = true;
    StartCoroutine(Appear(true), "Appear");
}

void AbstractView::Close() { StartCoroutine(Appear(false), "Appear"); }

void AbstractView::OpenComplete() { OnViewOpened.Raise(); }

void AbstractView::CloseComplete()
{
    m_bOpened = false;
    OnViewClosed.Raise();
    gameObject()->SetActive(false);
}

void AbstractView::Enable(bool enable)
{
    if (CanvasGroup* group = m_Group.get()) {
        group->SetAlpha(enable ? 1.0f : 0.0f);
        group->SetInteractable(enable);
        group->SetBlocksRaycasts(enable);
    }
}

Routine AbstractView::Appear(bool appear)
{
    if (appear) {
        Enable(false);
        // A wait of 0 still lasts one frame.
        co_await WaitForSeconds{m_timeBeforeAppearance};
    }
    // A view that starts to disappear while the crossfade covers the screen is gone when the
    // screen uncovers: the crossfade is its fade, and two screens are never seen blended. It
    // keeps its timing (and stays interactive) all the same; only what is drawn differs.
    const UIFadeTransition* fade = appear ? nullptr : UIFadeTransition::Instance();
    const bool underCrossfade = fade && fade->Covers();
    if (m_fadingTime > 0) {
        const float from = appear ? 0.0f : 1.0f;
        const float to = appear ? 1.0f : 0.0f;
        float t = 0.0f;
        while (true) {
            t += Time::deltaTime() / m_fadingTime;
            if (CanvasGroup* group = m_Group.get())
                group->SetAlpha(underCrossfade ? 0.0f : from + (to - from) * std::min(t, 1.0f));
            co_await NextFrame{};
            if (t >= 1.0f)
                break;
        }
    }
    if (appear) {
        Enable(true);
        OpenComplete();
    } else {
        co_await WaitForSeconds{m_timeAfterDisappearance};
        Enable(false);
        CloseComplete();
    }
}

Routine AbstractView::WaitForTapSkip(float duration)
{
    targetTimeForSkip = Time::time() + duration;
    StopListeningForSkip();
    if (InputManager* input = InputManager::Instance()) {
        m_skipInput = input;
        m_skipTap = input->OnInputTapDownEvent.Subscribe(this, &AbstractView::SkipBlendCamOnTap);
    }
    const EventHandle window = m_skipTap;
    co_await WaitForSeconds{duration};
    // A later window may have replaced this one meanwhile; only close our own.
    if (m_skipTap == window)
        StopListeningForSkip();
}

void AbstractView::StopListeningForSkip()
{
    if (m_skipTap != 0)
        if (InputManager* input = m_skipInput.get())
            input->OnInputTapDownEvent.Unsubscribe(m_skipTap);
    m_skipTap = 0;
    m_skipInput.Reset();
}

void AbstractView::SkipBlendCamOnTap(glm::vec2 /*fingerPos*/)
{
    if (m_skipTap == 0)
        return; // this window's tap was already taken
    StopListeningForSkip();
    // The window routine stops with the view when it is deactivated before the window
    // ends; a tap after the window's end must not speed anything up.
    if (Time::time() > targetTimeForSkip)
        return;
    // The flow controller is never deactivated; the state machine stands in for it in
    // scenes without one.
    Component* host = GameManager::Instance();
    if (!host)
        host = StateManager::Instance();
    if (!host) {
        Log::Warning("View '" + gameObject()->name() + "': no GameManager or StateManager to run the skip on");
        return;
    }
    host->StartCoroutine(SkipBlend(), "SkipBlend");
}

Routine AbstractView::SkipBlend()
{
    Time::SetTimeScale(kSkipTimeScale);
    // Read before the first wait: the view may be gone by the time the routine resumes.
    const float wait = (targetTimeForSkip - Time::time()) / kSkipTimeScale;
    co_await WaitForSeconds{wait};
    Time::SetTimeScale(1.0f);
}
