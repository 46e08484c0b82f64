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
        // Every rider has the same parent: the world step is turned into the parent's space
        // once, and each rider moves by it locally.
        const glm::vec3 local = glm::vec3(parent->transform()->worldToLocalMatrix() * glm::vec4(step, 0.0f));
        for (const auto& child : parent->children()) {
            Transform* rider = child->transform();
            rider->SetLocalPosition(rider->localPosition() + local);
        }
    }
}
