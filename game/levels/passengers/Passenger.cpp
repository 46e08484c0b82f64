/*
 * Drives one passenger from its place in the queue to the scanner and out of sight. WalkUp follows
 * the path frame by frame in a coroutine, while the walks to the scanner and away are tween
 * sequences kept in m_walkSequence. PlayAnimation sends each change to both the visible and the
 * X-ray animator, so the two bodies stay in step. SetPathDistance sets distanceTravelled, from
 * which the walk-ups continue, so it has to run before MoveAlongPath.
 */
#include "game/levels/passengers/Passenger.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/path/PathCreator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/levels/passengers/PassengerLevelManager.h"

namespace {
constexpr const char* kLog = "[Passenger] ";
}

// --- RootInfos, RejectedBehaviour ---------------------------------------------------------------

GameObject* RootInfos::GetBodySpot(BodyLocations location) const
{
    for (const BodySpot& spot : m_bodySpawnSpots)
        if (spot.location == location)
            return spot.relatedObject.get();
    return nullptr;
}

void RejectedBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/)
{
    if (GameObject* object = animator.gameObject())
        object->SetActive(false);
}

// --- Passenger ----------------------------------------------------------------------------------

void Passenger::ThrowObject()
{
    Log::Error(std::string(kLog) + "ThrowObject is not implemented: passengers are never thrown");
}

void Passenger::ThrowSceneObject(GameObject* /*g*/)
{
    Log::Error(std::string(kLog) + "ThrowSceneObject is not implemented: passengers are never thrown");
}

// Fills in only the animators still missing, so it can be called again: PlayAnimation retries it
// when one was not found in Awake.
void Passenger::TakeAnimators()
{
    if (GameObject* normal = NormalModel.get(); normal && !m_animator)
        m_animator = normal->GetComponentInChildren<Animator>(true);
    if (GameObject* xray = XrayObject.get(); xray && !m_xrayAnimator)
        m_xrayAnimator = xray->GetComponentInChildren<Animator>(true);
}

void Passenger::Awake()
{
    ObjectToScan::Awake();
    TakeAnimators();
    if (Animator* xray = m_xrayAnimator.get())
        xray->SetBool("IsSkeleton", true);
    // Without a passenger level manager the path and scan position stay empty: SetPathDistance
    // then leaves the passenger in place and WalkUp ends without a step.
    if (const GameManager* gm = GameManager::Instance())
        if (auto* level = dynamic_cast<PassengerLevelManager*>(gm->GetPassengerLevelManager())) {
            m_path = level->PathScript;
            m_scanPosition = level->scanPositionTransform;
        }
    m_scanAnimID = Random::Range(0, 4);
    for (Animator* a : {m_animator.get(), m_xrayAnimator.get()}) {
        if (!a)
            continue;
        a->SetFloat("ScanAnimID", static_cast<float>(m_scanAnimID));
        a->SetBool("Walk", false);
    }
    if (GameObject* xray = XrayObject.get()) {
        m_skeletonRendering = xray->Find(kSkeletonName);
        if (GameObject* skeleton = m_skeletonRendering.get())
            skeleton->SetActive(false);
    }
    RegisterInvocable("Hide", [this] { gameObject()->SetActive(false); });
}

void Passenger::SetPathDistance(int index, int totalPassengers)
{
    const PathCreator* path = m_path.get();
    if (!path || totalPassengers <= 0) {
        Log::Warning(std::string(kLog) + "'" + gameObject()->name() + "' has no queue path; it stays where it is");
        return;
    }
    // Index 0 stands at the path's end: with 4 passengers the times are 1, 0.75, 0.5 and 0.25, so
    // nobody stands at the very start. The casts keep the division from being cut to a whole
    // number.
    const float t = static_cast<float>(totalPassengers - index) / static_cast<float>(totalPassengers);
    const glm::vec3 point = path->GetPointAtTime(t, EndOfPathInstruction::Stop);
    // Taken before the sideways shift below, so a walk-up continues from the path itself; its
    // first step puts the passenger back on the line.
    distanceTravelled = path->GetClosestDistanceAlongPath(point);
    Transform* self = transform();
    self->SetPosition(point);
    self->SetRotation(path->GetRotationAtDistance(distanceTravelled, EndOfPathInstruction::Stop));
    glm::vec3 local = self->localPosition();
    local.x += Random::Range(-kSideShift, kSideShift);
    self->SetLocalPosition(local);
}

void Passenger::MoveAlongPath(glm::vec3 target) { StartCoroutine(WalkUp(target), "MoveAlongPath"); }

Routine Passenger::WalkUp(glm::vec3 target)
{
    // Raised before the wait, so IsWalking is already true during the random pause that staggers
    // the queue.
    m_walkingUp = true;
    co_await WaitForSeconds{Random::Range(0.5f, 1.0f)};
    PlayAnimation("Walk");
    for (;;) {
        const glm::vec3 p = transform()->position();
        // Height is left out of the distance, and comparing squares saves the root: 0.75 squared
        // units means about 0.87 units.
        const float dx = p.x - target.x;
        const float dz = p.z - target.z;
        const PathCreator* path = m_path.get();
        if (!path || dx * dx + dz * dz <= kStopDistanceSq)
            break;
        // Scaling by frame time keeps the pace independent of the frame rate: at 0.25 units per
        // second a frame of 0.02 s adds 0.005.
        distanceTravelled += m_speed * Time::deltaTime();
        transform()->SetRotation(path->GetRotationAtDistance(distanceTravelled, EndOfPathInstruction::Stop));
        transform()->SetPosition(path->GetPointAtDistance(distanceTravelled, EndOfPathInstruction::Stop));
        if (distanceTravelled >= path->length())
            break; // the end of the path: nowhere further to walk
        co_await NextFrame{};
    }
    PlayAnimation("Idle");
    m_walkingUp = false;
}

// The old sequence is killed first, so two tweens do not pull at the same transform. Join starts
// the turn together with the move: the passenger faces its goal after 0.3 s, and what the caller
// appends runs once the move ends at 1.6 s.
Sequence Passenger::WalkTowards(const glm::vec3& to)
{
    Transform* self = transform();
    m_walkSequence.Kill();
    return Tweens::Sequence()
        .Append(DOMove(self, to, kWalkInDuration).SetEase(Ease::InSine))
        .Join(DOLookAt(self, to, kTurnDuration).SetEase(Ease::InSine));
}

void Passenger::MoveToPoint(glm::vec3 target)
{
    PlayAnimation("Walk");
    Transform* self = transform();
    // The passenger keeps its own height, so a scan point set higher or lower does not lift or
    // sink it.
    const glm::vec3 to(target.x, self->position().y, target.z);
    // The callback holds a Ref and tests it, since the passenger may be destroyed during the walk.
    Ref<Passenger> me(this);
    m_walkSequence = WalkTowards(to)
                         .AppendCallback([me] {
                             Passenger* p = me.get();
                             if (!p)
                                 return;
                             p->PlayAnimation("Scan");
                             if (GameObject* skeleton = p->m_skeletonRendering.get())
                                 skeleton->SetActive(true);
                             p->m_arrived = true;
                             // Face the player the way the X-ray copy does, so that what the
                             // lens shows lies where the body is.
                             if (const GameObject* scan = p->m_scanPosition.get())
                                 DORotateQuaternion(p->transform(), scan->transform()->rotation(), kFaceDuration)
                                     .SetEase(Ease::OutSine)
                                     .SetLink(p);
                             if (GameManager* gm = GameManager::Instance())
                                 gm->SetMoveObjects(false);
                         })
                         .SetLink(this);
}

void Passenger::PlaySuccessAnim()
{
    PlayAnimation("Success");
    StartWalkAway();
}

void Passenger::PlayRejectedAnim() { PlayAnimation("Reject"); }

void Passenger::StartWalkAway() { StartCoroutine(WalkAway(), "WalkAway"); }

Routine Passenger::WalkAway()
{
    co_await WaitForSeconds{WAIT_BEFORE_WALK};
    WalkOnTheSide();
}

void Passenger::WalkOnTheSide()
{
    m_arrived = false;
    PlayAnimation("Walk");
    Transform* self = transform();
    const glm::vec3 to = self->position() - glm::vec3(0.0f, 0.0f, kWalkAwayDistance);
    Ref<Passenger> me(this);
    m_walkSequence = WalkTowards(to)
                         .AppendCallback([me] {
                             if (Passenger* p = me.get())
                                 p->PlayAnimation("Idle");
                         })
                         .SetLink(this);
    // The walk lasts 1.6 s and this fires at 1.5 s, so the passenger vanishes just before reaching
    // its goal.
    Invoke("Hide", kHideAfterWalkAway);
}

void Passenger::PlayAnimation(std::string_view anim)
{
    if (!m_animator || !m_xrayAnimator)
        TakeAnimators();
    for (Animator* a : {m_animator.get(), m_xrayAnimator.get()}) {
        if (!a)
            continue;
        // Only Walk is a bool parameter; other names are fired as triggers, so a new animation
        // name needs a trigger of that name in both animators.
        if (anim == "Walk")
            a->SetBool("Walk", true);
        else
            a->SetTrigger(anim);
    }
}
