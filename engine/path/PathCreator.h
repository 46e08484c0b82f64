#pragma once
// A component holding a bezier path in its object's local space and answering in world
// space, so a path moves, turns and scales with its object. The world copy is measured
// again when the object's transform has changed since the last query.
//
//   auto* creator = queue->AddComponent<PathCreator>();
//   creator->SetPath(BezierPath::Through({{0, 0, 0}, {0, 0, 4}, {2, 0, 6}}, false));
//   glm::vec3 p = creator->GetPointAtDistance(d, EndOfPathInstruction::Stop);
#include "engine/path/BezierPath.h"
#include "engine/scene/Component.h"

class PathCreator : public Component {
public:
    void SetPath(BezierPath localPath);
    const BezierPath& localPath() const { return m_local; }
    // The path in world space.
    const BezierPath& path() const;

    float length() const { return path().length(); }
    glm::vec3 GetPointAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const
    {
        return path().GetPointAtDistance(d, end);
    }
    glm::vec3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const
    {
        return path().GetPointAtTime(t, end);
    }
    glm::vec3 GetDirectionAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const
    {
        return path().GetDirectionAtDistance(d, end);
    }
    glm::quat GetRotationAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const
    {
        return path().GetRotationAtDistance(d, end);
    }
    glm::quat GetRotationAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const
    {
        return path().GetRotationAtTime(t, end);
    }
    float GetClosestDistanceAlongPath(const glm::vec3& worldPoint) const
    {
        return path().GetClosestDistanceAlongPath(worldPoint);
    }
    float GetClosestTimeOnPath(const glm::vec3& worldPoint) const { return path().GetClosestTimeOnPath(worldPoint); }
    glm::vec3 GetClosestPointOnPath(const glm::vec3& worldPoint) const
    {
        return path().GetClosestPointOnPath(worldPoint);
    }

private:
    BezierPath m_local;
    mutable BezierPath m_world;
    mutable glm::mat4 m_worldMatrix{0.0f}; // the matrix m_world was made with
    mutable bool m_worldValid = false;
};
