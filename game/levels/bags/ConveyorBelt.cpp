#include "game/levels/bags/ConveyorBelt.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

void ConveyorBelt::Awake()
{
    if (Renderer* renderer = gameObject()->GetComponentInChildren<Renderer>(true))
        mat = renderer->material();
}

void ConveyorBelt::Update()
{
    const float dt = Time::deltaTime();
    if (Speed == 0.0f || dt == 0.0f)
        return;
    if (mat && m_textureUnitLength > 0.0f) {
        glm::vec2 offset = mat->mainTextureOffset();
        // Kept in [0, 1): the picture repeats, and a small offset keeps its precision.
        offset.x = std::fmod(offset.x + Speed * dt / m_textureUnitLength, 1.0f);
        mat->SetMainTextureOffset(offset);
    }
    if (GameObject* parent = m_objectsToMoveParent.get()) {
        const glm::vec3 step = transform()->right() * Speed * dt;
        // A rider may leave the parent during the frame (a trigger reparents it), so walk a copy.
        std::vector<Transform*> riders;
        for (const auto& child : parent->children())
            riders.push_back(child->transform());
        for (Transform* rider : riders)
            rider->Translate(step, true);
    }
}
