#pragma once
// A path of cubic bezier segments with an arc-length table, so that it can be walked at an
// even speed: point, direction and rotation by distance along it or by normalised time
// (time = distance / length, so time is even in distance too), and the distance of the
// path point closest to any point.
//
// Control points are laid out anchor, control, control, anchor, control, control, anchor...:
// an open path of n segments has 3n + 1 points; a closed one has 3n and its last segment
// returns to the first anchor. `Through` places the controls itself for a smooth path
// through given anchors.
//
// Past either end, queries follow an EndOfPathInstruction: Loop wraps around (the default,
// as in the path tool this follows), Reverse goes back and forth, Stop holds at the ends.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

enum class EndOfPathInstruction { Loop, Reverse, Stop };

class BezierPath {
public:
    // An empty path: length 0, every point at the origin.
    BezierPath() = default;
    // A path from laid-out control points; a count that fits no layout logs an error and
    // keeps the whole segments that fit.
    BezierPath(std::vector<glm::vec3> controlPoints, bool closed);
    // A smooth path through `anchors` (2 or more), controls a third of the way to the
    // neighbouring anchors along the line through the neighbours.
    static BezierPath Through(const std::vector<glm::vec3>& anchors, bool closed);

    bool closed() const { return m_closed; }
    const std::vector<glm::vec3>& controlPoints() const { return m_points; }
    int segmentCount() const;
    float length() const { return m_length; }
    // Up of the rotations along the path (default +Y).
    const glm::vec3& up() const { return m_up; }
    void SetUp(const glm::vec3& up) { m_up = up; }

    glm::vec3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    glm::vec3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Unit tangent, in the direction of increasing distance.
    glm::vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    glm::vec3 GetDirectionAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Facing along the path with `up()` as up.
    glm::quat GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    glm::quat GetRotationAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    float GetClosestDistanceAlongPath(const glm::vec3& point) const;
    float GetClosestTimeOnPath(const glm::vec3& point) const;
    glm::vec3 GetClosestPointOnPath(const glm::vec3& point) const;

    // The raw curve: segment `segment` at parameter t in [0, 1].
    glm::vec3 EvaluateSegment(int segment, float t) const;
    // The same path through an affine map (bezier curves map exactly); lengths are
    // measured again.
    BezierPath Transformed(const glm::mat4& matrix) const;

    // Distance mapped into [0, length] by the instruction.
    float WrapDistance(float distance, EndOfPathInstruction end) const;

private:
    struct Sample {
        float distance; // from the start, along the curve
        int segment;
        float t; // parameter inside the segment
    };

    void Build();
    Sample At(float wrappedDistance) const; // interpolated in the table
    glm::vec3 SegmentDerivative(int segment, float t) const;
    const glm::vec3& P(int segment, int k) const; // k-th control point of a segment (0..3)

    std::vector<glm::vec3> m_points;
    bool m_closed = false;
    glm::vec3 m_up{0.0f, 1.0f, 0.0f};
    std::vector<Sample> m_table;
    std::vector<glm::vec3> m_tablePoints;
    float m_length = 0.0f;
};
