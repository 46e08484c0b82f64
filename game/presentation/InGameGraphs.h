#pragma once
// The workplace's scenery by destination: each CountryCusto entry lists the scene objects
// that belong to one destination (landmarks, flags, colours); UpdateCusto shows the objects
// of one destination and hides all the others.
//
// It follows the game state, but only on the way out of the contract board or on day 1:
//   MENU                 day 1: the chosen contract's destination; later days: the last
//                        destination visited ("LastDestinationVisitedIndex")
//   the three intros     the chosen contract's destination
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/Destination.h"
#include "game/core/GameState.h"

class StateManager;

struct CountryCusto {
    Destination dest = Destination::NONE;
    std::vector<Ref<GameObject>> destinationRelatedObjects;
};

class InGameGraphs : public Component {
public:
    std::vector<CountryCusto> m_countriesCustomization;

    void Awake() override;
    void OnDestroy() override;

    void UpdateCusto(Destination dest);

private:
    void OnGameStateChanged(GameState state);

    Ref<StateManager> m_stateManager;
};
