#pragma once
// Shows objects for a while in given states: on a change to m_stateForActivation or to one
// of m_otherStatesForActivation it shows them and hides them again m_lifetime seconds after
// the latest such change (a pending hide is cancelled). Other states change nothing.
// "Them" is this component's own object with m_disableItself, otherwise each of its
// children. When it first runs it handles the current state the same way, or hides.
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/GameState.h"

class AutoEnableChildren : public Component {
public:
    GameState m_stateForActivation = GameState::MENU;
    std::vector<GameState> m_otherStatesForActivation;
    float m_lifetime = 1.0f; // seconds
    bool m_disableItself = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void EnableChildren(bool enabled);
    void DisableChildren() { EnableChildren(false); }

private:
    void OnGameStateChanged(GameState state);
    bool Activates(GameState state) const;

    bool m_subscribed = false;
};
