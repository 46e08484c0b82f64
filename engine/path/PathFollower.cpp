/*
 * Each update adds speed times the frame's time to the distance travelled, then places the object
 * at that distance on the path and turns it to face along it; without a path creator nothing
 * moves.
 */
#include "engine/path/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

bool PathFollower::reachedEnd() const
{
    const PathCreator* creator = m_creator.get();
    return creator && endOfPathInstruction == EndOfPathInstruction::Stop && distanceTravelled >= creator->length();
}

void PathFollower::Snap()
{
    const PathCreator* creator = m_creator.get();
    if (!creator)
        return;
    const BezierPath& path = creator->path();
    if (endOfPathInstruction == EndOfPathInstruction::Stop)
        distanceTravelled = std::clamp(distanceTravelled, 0.0f, path.length());
    Transform* t = transform();
    t->SetPosition(path.GetPointAtDistance(distanceTravelled, endOfPathInstruction));
    glm::vec3 forward = path.GetDirectionAtDistance(distanceTravelled, endOfPathInstruction);
    // The path runs out and back in 2 * length: at length 10, distance 13 gives 13 > 10, a return
    // leg, while 24 gives 4, outbound again.
    if (endOfPathInstruction == EndOfPathInstruction::Reverse && path.length() > 0.0f &&
        std::fmod(std::fabs(distanceTravelled), 2.0f * path.length()) > path.length())
        forward = -forward; // on the way back
    t->SetRotation(Math::LookRotation(forward, path.up()));
}

void PathFollower::Update()
{
    if (!m_creator)
        return;
    distanceTravelled += speed * Time::deltaTime();
    Snap();
}
