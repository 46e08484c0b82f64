#pragma once
// A spectator of the passenger level: starts its animation at a random point (as
// AnimatorRandomStart), plays "Idle" when a passenger level starts and one of the dances
// "1", "2", "3" (drawn uniformly) when it is complete (each call first clears the trigger of
// the other, which may still be pending). Its draws come from the cosmetic generator: how
// the spectators move changes nothing in play.
#include "engine/scene/Ref.h"
#include "game/presentation/AnimatorRandomStart.h"

class PassengerLevelManager;

class DancingCharacter : public AnimatorRandomStart {
public:
    // The level whose events it follows; the flow controller's passenger level when not set.
    Ref<PassengerLevelManager> m_passengerLevelManager;

    void Awake() override;
    void OnDestroy() override;

    void PlayRandomAnimation();
    void PlayIdle();
};
