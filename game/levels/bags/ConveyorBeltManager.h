#pragma once
// The mover of the visible row of bags (m_bagsParent). Each step of the level moves the row
// one SpawnOffset along world x, so the next bag stops at StopPosition (the world position of
// the child "StopTrigger"):
//
//   OnMovementOn     LUGGAGES_SCAN: one step; SUCCESS or FAIL: the row runs on for 3 s
//   OnBlendFinished  SUCCESS: the row runs on for 3 s; INSTRUCTIONS: back to the start, where
//                    bag 0 waits one spacing before the stop position
//
// The moves are BagRowMover's, shared with the X-ray row.
//
// A scene singleton whose creation hook does its own set-up without registering: the first
// Instance() read finds it.
#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "game/core/SingletonMB.h"
#include "game/levels/bags/BagRowMover.h"

class LuggagesScanLevelManager;

class ConveyorBeltManager : public SingletonMB<ConveyorBeltManager> {
public:
    static constexpr const char* kStopTriggerName = "StopTrigger";
    // Seconds the row runs on at the end of a level.
    static constexpr float kRunOnSeconds = BagRowMover::kRunOnSeconds;

    // --- scene values --------------------------------------------------------------------
    Ref<GameObject> m_bagsParent;
    // Whose SpawnOffset spaces the row; the flow controller's bag level manager when not set.
    Ref<LuggagesScanLevelManager> m_levelManager;

    // --- taken at creation ---------------------------------------------------------------
    glm::vec3 StopPosition{0.0f};
    glm::vec3 m_startingBagsParentPosition{0.0f};

    float Speed() const { return m_row.Speed(); }
    GameObject* BagsParent() const { return m_bagsParent.get(); }

    void Awake() override;
    void OnDestroy() override;

    void OnBlendFinished();
    // Stops the row and puts it back at the start position, where bag 0 waits one spacing
    // before the stop position. A level's bags are placed only after this: placed on a row
    // left where the previous level ran it on to, the first ones would sit in the belt's
    // destroy trigger.
    void ResetRow();

private:
    BagRowMover m_row{*this, m_bagsParent, m_levelManager, m_startingBagsParentPosition};
};
