#pragma once
// The passenger level's HUD (UIView::PASSENGERS): the shared level HUD plus a burst of coins
// that the VIP reward popup plays once the VIP reward has been granted.
#include "engine/scene/Ref.h"
#include "game/presentation/LevelGameplayView.h"

class ParticleSystem;

class PassengerView : public LevelGameplayView {
public:
    Ref<ParticleSystem> m_moneyParticleSystem;

    // The HUD opening, then the coin burst stopped.
    void Open(std::any parameters) override;
    void PlayMoneyFeedback();
};
