#pragma once
// A passenger of the passenger level: a scannable object (visible model "NormalModel",
// X-ray copy "XrayModel") that stands on the queue path, walks up it when the queue moves,
// walks into the body scanner, takes one of four scan poses and shows its X-ray skeleton,
// and then walks away or is tackled.
//
//   creation          both animators taken; the X-ray one gets "IsSkeleton"; a scan pose
//                     0..3 drawn into "ScanAnimID" on both; the X-ray child "Skeleton" hidden
//   SetPathDistance   placed on the path at time (total - index) / total (index 0 at the
//                     end nearest the scanner), turned along it, shifted up to 0.15 sideways
//   MoveAlongPath     waits 0.5 to 1 s, then walks along the path at m_speed until it is
//                     within sqrt(0.75) (horizontally) of the target
//   MoveToPoint       walks straight to the scan point in 1.6 s (in-sine), turning to face it
//                     in 0.3 s; on arrival: "Scan", skeleton shown, the queue stops
//                     (GameManager::MoveObjects false), and it turns (0.2 s) to face the way
//                     the scan position faces, as its X-ray copy does, whatever side of the
//                     queue it came from
//   walk-away         WAIT_BEFORE_WALK (1.5 s), then WalkOnTheSide: 10 units towards world
//                     -z, hidden 1.5 s after it starts
//
// Also here: RootInfos (the body spots of a model) and RejectedBehaviour (hides a tackled
// passenger's model when its "Reject" state ends).
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/levels/bags/ObjectToScan.h"
#include "game/levels/passengers/BodyLocations.h"

class Animator;
class GameObject;
class PathCreator;

struct BodySpot {
    BodyLocations location = BodyLocations::UNASSIGNED;
    Ref<GameObject> relatedObject;
};

// The body spots of one passenger model (visible or X-ray), where hidden objects go.
class RootInfos : public Component {
public:
    std::vector<BodySpot> m_bodySpawnSpots;

    const std::vector<BodySpot>& GetBodySpawnSpots() const { return m_bodySpawnSpots; }
    // The object of the first spot at `location`, or null.
    GameObject* GetBodySpot(BodyLocations location) const;
};

// On the state a tackled passenger plays: when the animator leaves it, the animator's
// object is hidden.
class RejectedBehaviour : public StateMachineBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

class Passenger : public ObjectToScan {
public:
    static constexpr float WAIT_BEFORE_WALK = 1.5f;
    static constexpr float kSideShift = 0.15f;      // largest sideways shift on the queue
    static constexpr float kStopDistanceSq = 0.75f; // squared horizontal distance that ends a walk-up
    static constexpr float kWalkInDuration = 1.6f;
    static constexpr float kTurnDuration = 0.3f;
    static constexpr float kFaceDuration = 0.2f;
    static constexpr float kWalkAwayDistance = 10.0f;
    static constexpr float kHideAfterWalkAway = 1.5f;
    static constexpr const char* kSkeletonName = "Skeleton";

    // --- scene values --------------------------------------------------------------------
    bool m_isBlack = false;
    float m_speed = 0.25f; // path units per second

    // --- taken at creation -----------------------------------------------------------------
    Ref<Animator> m_animator;
    Ref<Animator> m_xrayAnimator;
    Ref<PathCreator> m_path;
    Ref<GameObject> m_scanPosition; // the level's scanPositionTransform
    Ref<GameObject> m_skeletonRendering;
    float distanceTravelled = 0.0f;
    int m_scanAnimID = 0;

    bool GetIsBlack() const { return m_isBlack; }

    // Passengers are never thrown: both raise an error.
    void ThrowObject() override;
    void ThrowSceneObject(GameObject* g) override;
    void Awake() override;

    void SetPathDistance(int index, int totalPassengers);
    void MoveAlongPath(glm::vec3 target);
    void MoveToPoint(glm::vec3 target);
    void PlaySuccessAnim();
    void PlayRejectedAnim();
    // The walk-away routine: WAIT_BEFORE_WALK, then WalkOnTheSide.
    void StartWalkAway();
    void WaitAndGo() { StartWalkAway(); }
    void WalkOnTheSide();
    void PlayAnimation(std::string_view anim);

    // Whether the passenger is walking (queue, scanner or away); for the driver.
    bool IsWalking() const { return m_walkingUp || m_walkSequence.IsActive(); }
    bool HasArrived() const { return m_arrived; }

private:
    void TakeAnimators();
    Routine WalkUp(glm::vec3 target);
    Routine WalkAway();
    // Ends the walk under way and starts the walk to `to`: the move and the turn towards it.
    // The caller appends what happens on arrival.
    Sequence WalkTowards(const glm::vec3& to);

    Sequence m_walkSequence;
    bool m_walkingUp = false;
    bool m_arrived = false;
};
