/*
 * Moves one suitcase by tween or by physics and finds the child parts that the level paints. A
 * jump ends by raising OnJumpComplete, which the level uses to chain its next step. A throw is
 * final: it hands the suitcase to a rigid body and a routine destroys it after the fall.
 */
#include "game/levels/checkin/LuggageToCheck.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"

void LuggageToCheck::Awake()
{
    LuggageRenderer = gameObject()->GetComponentInChildren<Renderer>(true);
    if (GameObject* badge = gameObject()->Find(kBadgeName))
        DestinationRenderer = badge->GetComponentInChildren<Renderer>(true);
    ColorSymbol = gameObject()->Find(kSymbolName);
}

void LuggageToCheck::OnEnable()
{
    Ticket = gameObject()->Find(kTicketName);
    FXTicket = gameObject()->Find(kFxTicketName);
}

void LuggageToCheck::JumpOnTarget(const glm::vec3& target)
{
    Transform* t = transform();
    // Ends any tween still running on this transform, so that two of them do not pull it to
    // different places.
    DOKill(t);
    // The suitcase may be destroyed in mid-jump, so the callback goes through a Ref.
    Ref<LuggageToCheck> self(this);
    DOJump(t, target, kJumpPower, 1, kJumpDuration).OnComplete([self] {
        if (LuggageToCheck* luggage = self.get())
            luggage->OnJumpComplete.Raise();
    });
}

void LuggageToCheck::SideThrowWithRotation()
{
    // A second call would add another impulse and start another fall routine.
    if (m_thrown)
        return;
    m_thrown = true;
    gameObject()->SetParent(nullptr, true);
    DOKill(transform());
    Rigidbody* body = gameObject()->GetComponent<Rigidbody>();
    if (!body)
        body = gameObject()->AddComponent<Rigidbody>();
    body->AddForce(kThrowImpulse, ForceMode::Impulse);
    const float t = Random::Range(150.0f, 225.0f);
    body->AddTorque(glm::vec3(1.0f, 1.0f, 1.0f) * t);
    StartCoroutine(DestroyObjectOnLowPosition(), "DestroyObjectOnLowPosition");
}

Routine LuggageToCheck::DestroyObjectOnLowPosition()
{
    // A frame loop, not a waited condition (see Bag::DestroyWhenFallen).
    while (transform()->position().y >= kFallLimit)
        co_await NextFrame{};
    scene()->Destroy(gameObject());
}
