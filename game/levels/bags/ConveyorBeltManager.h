#pragma once
// The mover of the visible row of bags (m_bagsParent). Each step of the level moves the row
// one SpawnOffset along world x, so the next bag stops at StopPosition (the world position of
// the child "StopTrigger"):
//
//   OnMovementOn     LUGGAGES_SCAN: one step; SUCCESS or FAIL: the row runs on for 3 s
//   OnBlendFinished  SUCCESS: the row runs on for 3 s; INSTRUCTIONS: back to the start, where
//                    bag 0 waits one spacing before the stop position
//
// Moves go through the flow controller's TranslateBags. Movement requests are ignored
// while the bag scenery is hidden (another kind of level is played), so they never pace
// that level; the reset to the start always happens.
//
// A scene singleton whose creation hook does its own set-up without registering: the first
// Instance() read finds it.
#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "game/core/SingletonMB.h"

class CameraManager;
class GameManager;
class LuggagesScanLevelManager;

class ConveyorBeltManager : public SingletonMB<ConveyorBeltManager> {
public:
    static constexpr const char* kStopTriggerName = "StopTrigger";
    // Seconds the row runs on at the end of a level.
    static constexpr float kRunOnSeconds = 3.0f;

    // --- scene values --------------------------------------------------------------------
    Ref<GameObject> m_bagsParent;
    // Whose SpawnOffset spaces the row; the flow controller's bag level manager when not set.
    Ref<LuggagesScanLevelManager> m_levelManager;

    // --- taken at creation ---------------------------------------------------------------
    glm::vec3 StopPosition{0.0f};
    glm::vec3 m_startingBagsParentPosition{0.0f};

    float Speed() const;
    GameObject* BagsParent() const { return m_bagsParent.get(); }

    void Awake() override;
    void OnDestroy() override;

    void OnMovementOn();
    void OnBlendFinished();
    // Stops the row and puts it back at the start position, where bag 0 waits one spacing
    // before the stop position. A level's bags are placed only after this: placed on a row
    // left where the previous level ran it on to, the first ones would sit in the belt's
    // destroy trigger.
    void ResetRow();

private:
    float SpawnOffset() const;

    Ref<GameManager> m_gameManager;
    Ref<CameraManager> m_cameraManager;
};
