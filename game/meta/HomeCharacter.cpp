/*
 * Moves the officer in answer to game state changes. A walk has two parts that run side by side
 * for m_walkingDuration: a tween that moves him and a clock routine that ends the animation. The
 * return to the menu stops both and restores his place. TakePlace replaces that place with the
 * anchor's position once, and later returns use the new one. The subscription lasts from Awake to
 * OnDestroy.
 */
#include "game/meta/HomeCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/StateManager.h"

void HomeCharacter::Awake()
{
    // The position is local but the rotation is not; the return to the menu must write them back
    // through the matching setters.
    m_startingPosition = transform()->localPosition();
    m_startingRotation = transform()->rotation();
    m_animator = gameObject()->GetComponentInChildren<Animator>(true);
    if (Animator* animator = m_animator.get())
        animator->SetFloat("WalkBlend", 2.0f);
    if (StateManager* states = StateManager::Instance()) {
        // Kept so that OnDestroy unsubscribes from the same manager.
        m_states = states;
        states->OnGameStateChanged.Subscribe(this, &HomeCharacter::OnGameStateChanged);
    }
}

void HomeCharacter::OnDestroy()
{
    if (StateManager* states = m_states.get())
        states->OnGameStateChanged.Unsubscribe(this, &HomeCharacter::OnGameStateChanged);
}

void HomeCharacter::OnGameStateChanged(GameState state)
{
    if (state == GameState::IN_BETWEEN_PHASES) {
        if (Animator* animator = m_animator.get())
            animator->SetSpeed(kWalkAnimatorSpeed);
        StartWalk();
    } else if (state == GameState::MENU) {
        // The tween and the clock must both stop before he is put back: the tween would carry him
        // off again, and the clock would fire "Idle" late.
        m_walkTween.Kill();
        StopCoroutine("WalkClock");
        m_walking = false;
        if (Animator* animator = m_animator.get())
            animator->SetSpeed(1.0f);
        transform()->SetLocalPosition(m_startingPosition);
        transform()->SetRotation(m_startingRotation);
        // Runs until the anchor has been used once. Stopping the earlier routine first keeps two
        // from waiting together when the menu is entered again during the wait.
        if (m_place && !m_placed && gameObject()->activeInHierarchy()) {
            StopCoroutine("TakePlace");
            StartCoroutine(TakePlace(), "TakePlace");
        }
    }
}

Routine HomeCharacter::TakePlace()
{
    // The camera starts blending towards the menu's view in the frames after the change.
    co_await NextFrame{};
    for (;;) {
        // A missing camera or brain counts as standing still, so the wait ends.
        const Camera* camera = Camera::main();
        const CameraBrain* brain = camera ? camera->GetComponent<CameraBrain>() : nullptr;
        if (!brain || !brain->IsBlending())
            break;
        co_await NextFrame{};
    }
    GameObject* place = m_place.get();
    const StateManager* states = m_states.get();
    if (!place || (states && states->CurrentState() != GameState::MENU))
        co_return; // the menu was left meanwhile: the next one places him
    place->SetActive(true);
    // The anchor moves itself when it first runs; these frames let that happen before its position
    // is read.
    co_await NextFrame{};
    co_await NextFrame{};
    m_placed = true;
    // He and the anchor are siblings, so its local position is valid for him too.
    m_startingPosition = place->transform()->localPosition();
    // The state may have changed during those frames. His new place is then only remembered, and
    // the next return to the menu uses it.
    if (!m_walking && (!states || states->CurrentState() == GameState::MENU))
        transform()->SetLocalPosition(m_startingPosition);
}

void HomeCharacter::StartWalk()
{
    transform()->SetLocalPosition(m_walkingPoint);
    transform()->SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    if (Animator* animator = m_animator.get())
        animator->SetBool("Walk", true);
    m_walkTween.Kill();
    // The end point is worked out from his current position and forward direction, so both must be
    // set before this. With the default 3 units in 2 seconds he moves 1.5 units per second.
    m_walkTween =
        DOLocalMove(transform(), transform()->localPosition() + transform()->forward() * m_distance, m_walkingDuration)
            .SetEase(Ease::Linear);
    m_walking = true;
    // The walk runs while the home hall is shown behind the in-between screen; the routine
    // needs an active object, which the officer is while his hall is.
    if (gameObject()->activeInHierarchy()) {
        // A clock left from an earlier walk would end this one too soon.
        StopCoroutine("WalkClock");
        StartCoroutine(WalkClock(), "WalkClock");
    }
}

Routine HomeCharacter::WalkClock()
{
    float elapsed = 0.0f;
    while (elapsed < m_walkingDuration) {
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    m_walking = false;
    if (Animator* animator = m_animator.get())
        animator->SetTrigger("Idle");
}
