#include "game/levels/bags/Bag.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GameManager.h"

void Bag::Start()
{
    baseRotation = transform()->eulerAngles();
    if (GameManager* gm = GameManager::Instance()) {
        m_gameManager = gm;
        gm->OnMovementOn.Subscribe(this, &Bag::MovementOn);
        gm->OnMovementJustBeforeOff.Subscribe(this, &Bag::MovementOff);
    }
}

void Bag::OnDestroy()
{
    if (GameManager* gm = m_gameManager.get()) {
        gm->OnMovementOn.Unsubscribe(this, &Bag::MovementOn);
        gm->OnMovementJustBeforeOff.Unsubscribe(this, &Bag::MovementOff);
    }
}

void Bag::ThrowObject()
{
    ThrowSceneObject(XrayObject.get());
    ThrowSceneObject(NormalModel.get());
}

void Bag::ThrowSceneObject(GameObject* g)
{
    if (!g || g->IsMarkedForDestroy())
        return;
    const float t = Random::Range(100.0f, 150.0f);
    // Off the belt: the row's moves no longer carry it.
    g->SetParent(nullptr, true);
    DOKill(g->transform());
    Rigidbody* body = g->GetComponent<Rigidbody>();
    if (!body)
        body = g->AddComponent<Rigidbody>();
    body->AddForce(kThrowImpulse, ForceMode::Impulse);
    body->AddTorque(glm::vec3(t, t, t));
    StartCoroutine(DestroyWhenFallen(g));
}

Routine Bag::DestroyWhenFallen(Ref<GameObject> g)
{
    // A frame loop rather than a waited condition: the condition's closure would live in the
    // routine's frame, which GCC 12 does not destroy reliably.
    while (GameObject* object = g.get()) {
        if (object->transform()->position().y < kFallLimit) {
            Destroy(object);
            co_return;
        }
        co_await NextFrame{};
    }
}

// A sway replaces the one in progress, so two never fight over the rotation.
void Bag::MovementOn()
{
    DOKill(transform());
    DORotate(transform(), baseRotation + glm::vec3(0.0f, 0.0f, 6.0f), 0.65f);
}

void Bag::MovementOff()
{
    DOKill(transform());
    DORotate(transform(), baseRotation, 0.85f);
}

void Bag::OnStopTween()
{
    GameObject* model = NormalModel.get();
    if (!model)
        return;
    Transform* t = model->transform();
    const glm::vec3 rest = t->eulerAngles();
    Tweens::Sequence()
        .Append(DORotate(t, rest + glm::vec3(5.0f, 0.0f, 0.0f), 0.2f).SetEase(Ease::OutBack))
        .Append(DORotate(t, rest, 0.15f))
        .SetTarget(t);
}
