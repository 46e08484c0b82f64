#pragma once
// The mover of the X-ray row (m_xrayBagParent), the twin of ConveyorBeltManager: the same
// steps on the flow controller's OnMovementOn, so each bag's X-ray copy stops at this
// component's own x while its visible model stops in the scanner. On the camera switch to
// LUGGAGES_SCAN_INTRO the row goes back to its start, bag 0 one spacing before that x.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/levels/bags/BagRowMover.h"

class LuggagesScanLevelManager;

class LuggagesXrayManager : public Component {
public:
    // --- scene values --------------------------------------------------------------------
    Ref<GameObject> m_xrayBagParent;
    // Whose SpawnOffset spaces the row; the flow controller's bag level manager when not set.
    Ref<LuggagesScanLevelManager> m_levelManager;

    // --- taken at creation ---------------------------------------------------------------
    glm::vec3 m_startingXrayBagParentPosition{0.0f};

    GameObject* XrayBagParent() const { return m_xrayBagParent.get(); }

    void Awake() override;
    void OnDestroy() override;

    void OnBlendFinished();
    // Stops the X-ray row and puts it back at its start position (before a level's bags
    // are placed on it).
    void ResetRow();

private:
    BagRowMover m_row{*this, m_xrayBagParent, m_levelManager, m_startingXrayBagParentPosition};
};
