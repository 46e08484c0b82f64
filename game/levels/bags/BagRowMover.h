#pragma once
// The moves both belt rows make: ConveyorBeltManager's visible bags and LuggagesXrayManager's
// X-ray copies. Each is owned by its row's component and listens to the scene's flow
// controller and camera for it:
//
//   OnMovementOn     LUGGAGES_SCAN: one SpawnOffset along world x; SUCCESS or FAIL: the row
//                    runs on for kRunOnSeconds
//   OnBlendFinished  the owner's handler (each row answers other camera switches)
//
// Moves go through the flow controller's TranslateBags and are ignored while the owner is
// not active and enabled (its scenery is hidden while another kind of level is played), so
// they never pace that level; ResetRow always puts the row back.
#include <functional>
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "game/core/GameState.h"

class CameraManager;
class Component;
class GameManager;
class GameObject;
class LuggagesScanLevelManager;

class BagRowMover {
public:
    // Seconds a row runs on at the end of a level.
    static constexpr float kRunOnSeconds = 3.0f;

    // `row` is the moved parent, `levelManager` whose SpawnOffset spaces it (the flow
    // controller's bag level manager when unset) and `start` where ResetRow puts it; all
    // three are the owner's fields.
    BagRowMover(Component& owner, const Ref<GameObject>& row, const Ref<LuggagesScanLevelManager>& levelManager,
                glm::vec3& start);
    BagRowMover(const BagRowMover&) = delete;
    BagRowMover& operator=(const BagRowMover&) = delete;

    // From the owner's creation hook: takes the scene's flow controller and camera, puts the
    // start of the row one spacing before `stopX` and starts listening. Without a row it logs
    // "<logTag> '<owner>' has no <rowName>; nothing will move". Disconnect (from the owner's
    // OnDestroy) stops listening.
    void Connect(float stopX, std::string_view logTag, std::string_view rowName, std::function<void()> onBlendFinished);
    void Disconnect();

    // The game data's conveyorBeltSpeed.
    float Speed() const;
    float SpawnOffset() const;
    // The row runs on for kRunOnSeconds.
    void RunOn() const;
    // Stops the row and puts it back at its start.
    void ResetRow() const;

    static GameState CurrentState();

    // The owner's: the subscriptions end with the owner, so a destroyed row never moves.
    std::weak_ptr<void> LifeWatch() const;

private:
    void OnMovementOn();
    void OnBlendFinished();
    // The row and the flow controller when a move may be made now, else nullptr.
    GameObject* MovableRow() const;

    Component& m_owner;
    const Ref<GameObject>& m_row;
    const Ref<LuggagesScanLevelManager>& m_levelManager;
    glm::vec3& m_start;
    std::function<void()> m_onBlendFinished;
    Ref<GameManager> m_gameManager;
    Ref<CameraManager> m_cameraManager;
};
