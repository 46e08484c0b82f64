#pragma once
// The passport screen (UIView::PASSEPORT): the passport model on the home desk comes up to
// the camera (m_passeportTarget), opens ("open") and shows a stamp for every destination
// visited. When a contract has just taken the player to a new city ("NewDestinationAnimation",
// set by CheckDestinationVisited), that city's stamp is hidden and stamped by the rubber
// stamp once the passport is up; showing it clears the flag, so closing the passport before
// that keeps the flag and the menu sends the player here again.
//
// The moves last 1 / animTimeMultiplier seconds; closing waits 0.1665 / animTimeMultiplier
// seconds for the cover ("close") before the passport goes back to where it was found at
// the first opening. From day 3 on, closing asks for an interstitial ("passport").
//
// The visited list is rebuilt from the save store at every start of the game
// (SetDestinationsVisited, run by the flow controller) and grows by one entry per new city;
// once it holds every destination of the game data, contracts no longer reach it.
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/core/Destination.h"
#include "game/meta/AbstractView.h"

class Animator;
class GameManager;
class GameObject;

struct DestinationStamp {
    Destination destination = Destination::NONE;
    Ref<GameObject> destinationStamp;
};

class PasseportView : public AbstractView {
public:
    static constexpr const char* kDisplayLastDestination = "DisplayLastDestination";
    static constexpr float kStampDelay = 0.33333f;
    static constexpr float kCloseWait = 0.1665f;
    static constexpr const char* kInterstitialPlacement = "passport";

    // --- scene values --------------------------------------------------------------------
    Ref<Animator> m_passeport;         // on the passport model (triggers "open", "close")
    Ref<GameObject> m_passeportTarget; // where the passport shows in front of the camera
    std::vector<DestinationStamp> m_destinationPictures;
    float animTimeMultiplier = 2.0f;
    Ref<Animator> m_tamponAnimator; // the rubber stamp

    // --- run time ------------------------------------------------------------------------
    std::optional<glm::vec3> m_passeportStartPosition;
    std::optional<glm::vec3> m_passeportStartScale;
    std::optional<glm::vec3> m_passeportStartRotation;
    bool m_closable = false;
    std::vector<Destination> m_destinationsVisited;
    std::optional<DestinationStamp> m_lastDestination;

    void Awake() override;
    void OnDestroy() override;
    void Open(std::any parameters) override;
    void Close() override;

    void CheckDestinationVisited(Destination d);
    void SetDestinationsVisited();
    void DisplayLastDestination();

    bool IsVisited(Destination d) const;
    // Seconds of one move of the passport.
    float MoveDuration() const { return animTimeMultiplier > 0.0f ? 1.0f / animTimeMultiplier : 0.0f; }

private:
    GameObject* Model() const;
    void KillModelTweens();

    Ref<GameManager> m_flow; // whose OnDestinationChosen is listened to
    bool m_listening = false;
    Sequence m_closeSequence;
};
