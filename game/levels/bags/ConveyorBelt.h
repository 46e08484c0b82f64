#pragma once
// A belt: every frame its texture ("_MainTex" of the first renderer under it) scrolls along
// x by Speed x frame time / m_textureUnitLength (15 unless the scene sets the length of one
// repeat of its texture), and every direct child of m_objectsToMoveParent is carried along
// the belt's own right direction by Speed x frame time (world units). A belt with a Speed of
// 0 stands still.
#include <glm/vec2.hpp>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ConveyorBelt : public Component {
public:
    float Speed = 0.0f; // world units per second
    // World units of belt per unit of texture offset.
    float m_textureUnitLength = 15.0f;
    Ref<GameObject> m_objectsToMoveParent;
    MaterialPtr mat; // taken at creation

    void Awake() override;
    void Update() override;
};
