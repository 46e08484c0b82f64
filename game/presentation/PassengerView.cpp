/*
 * Stops the coin burst at each opening and plays it on request; without a particle system both
 * steps are skipped.
 */
#include "game/presentation/PassengerView.h"

#include "engine/fx/ParticleSystem.h"

void PassengerView::Open(std::any parameters)
{
    LevelGameplayView::Open(std::move(parameters));
    if (ParticleSystem* burst = m_moneyParticleSystem.get())
        burst->Stop();
}

void PassengerView::PlayMoneyFeedback()
{
    if (ParticleSystem* burst = m_moneyParticleSystem.get())
        burst->Play();
}
