#pragma once
// The hand that shows a new player where to answer: on day 1, while the first object of the
// bag level waits for its answer, it glides from one answer button to the other and taps
// each (the approve button carries a tick, the reject button a cross). It is hidden as soon
// as anything has been judged, and on every other day.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameObject;
class LevelManager;

class AnswerButtonsHint : public Component {
public:
    Ref<LevelManager> m_levelManager; // the level whose first answer is awaited
    Ref<GameObject> m_hand;           // the hand picture, shown and moved by this component
    glm::vec3 m_firstButton{0.0f};    // local positions the hand points at, in turn
    glm::vec3 m_secondButton{0.0f};
    float m_period = 2.4f; // seconds of one round trip

    // Whether the hand should show now (day 1, in play, the first object waiting).
    bool ShouldShow() const;

    void Update() override;
};
