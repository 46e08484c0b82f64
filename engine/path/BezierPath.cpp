/*
 * Builds cubic bezier paths and answers distance-based queries on them. Build samples each segment
 * into two parallel arrays, m_table (distance, segment, t) and m_tablePoints, and sums the chords
 * into m_length. A query by distance goes through WrapDistance, then At, which turns the distance
 * into a segment and parameter for the curve formulas; queries by time first multiply by the
 * length. The closest-point search runs on the sampled chords instead. Whatever changes the
 * control points must call Build again before the next query.
 */
#include "engine/path/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace {
// Table samples per segment: the closest-point search and the distance to parameter
// mapping are exact on straight segments and within a fraction of a percent on curves.
constexpr int kSamplesPerSegment = 64;
} // namespace

// Trims surplus points before measuring. An open path given 9 points keeps 9 - 8 % 3 = 7, two
// segments; a closed one given 8 keeps 6. The n > 1 test keeps the unsigned n - 1 from wrapping on
// an empty list.
BezierPath::BezierPath(std::vector<glm::vec3> controlPoints, bool closed)
    : m_points(std::move(controlPoints)), m_closed(closed)
{
    const std::size_t n = m_points.size();
    std::size_t fit = n;
    if (closed)
        fit = n - n % 3;
    else if (n > 1)
        fit = n - (n - 1) % 3;
    if (fit != n) {
        Log::Error(
            "[BezierPath] " + std::to_string(n) + " control points fit no " +
            (closed ? std::string("closed path (3 per segment)") : std::string("open path (3 per segment + 1)")) +
            "; the last " + std::to_string(n - fit) + " are ignored");
        m_points.resize(fit);
    }
    Build();
}

BezierPath BezierPath::Through(const std::vector<glm::vec3>& anchors, bool closed)
{
    const std::size_t n = anchors.size();
    if (n < 2) {
        if (n == 0)
            Log::Error("[BezierPath] a path needs at least one anchor");
        // Built as open even if closed was asked: the closed layout would trim a lone anchor away,
        // while here it stays as the point every query returns.
        return BezierPath(anchors, false);
    }
    std::vector<glm::vec3> before(n), after(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& a = anchors[i];
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < n;
        // Sum of the unit vector towards the previous anchor and the one away from the next, so it
        // points backwards along the tangent. For anchors (0,0,0), (0,0,3), (3,0,3) the middle one
        // gets (-1,0,-1), then normalised. An open end has one neighbour, so its control lies on
        // the straight line to it.
        glm::vec3 dir(0.0f);
        float toPrev = 0.0f, toNext = 0.0f;
        if (hasPrev) {
            const glm::vec3 offset = anchors[(i + n - 1) % n] - a;
            toPrev = glm::length(offset);
            if (toPrev > 0.0f)
                dir += offset / toPrev;
        }
        if (hasNext) {
            const glm::vec3 offset = anchors[(i + 1) % n] - a;
            toNext = glm::length(offset);
            if (toNext > 0.0f)
                dir -= offset / toNext;
        }
        const float len = glm::length(dir);
        // If both neighbours lie in the same direction the sum cancels to about zero; it is left
        // unscaled and the controls fall practically on the anchor.
        if (len > 1e-6f)
            dir /= len;
        before[i] = a + dir * (toPrev / 3.0f);
        after[i] = a - dir * (toNext / 3.0f);
    }
    std::vector<glm::vec3> points;
    for (std::size_t i = 0; i < n; ++i) {
        points.push_back(anchors[i]);
        // An open path ends on its last anchor, so 3 anchors give 7 points. A closed one adds two
        // more controls leading back to the first, giving 9.
        if (!closed && i + 1 == n)
            break;
        points.push_back(after[i]);
        points.push_back(before[(i + 1) % n]);
    }
    return BezierPath(std::move(points), closed);
}

int BezierPath::segmentCount() const
{
    const int n = static_cast<int>(m_points.size());
    if (m_closed)
        return n / 3;
    return n >= 4 ? (n - 1) / 3 : 0;
}

const glm::vec3& BezierPath::P(int segment, int k) const
{
    // The modulo closes the loop: with 6 points, segment 1 and k = 3 give index 6, which is point
    // 0. There must be at least one point.
    const std::size_t index = static_cast<std::size_t>(segment * 3 + k) % m_points.size();
    return m_points[index];
}

glm::vec3 BezierPath::EvaluateSegment(int segment, float t) const
{
    if (segmentCount() == 0)
        return m_points.empty() ? glm::vec3(0.0f) : m_points.front();
    segment = std::clamp(segment, 0, segmentCount() - 1);
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return u * u * u * P(segment, 0) + 3.0f * u * u * t * P(segment, 1) + 3.0f * u * t * t * P(segment, 2) +
           t * t * t * P(segment, 3);
}

// Change of position per unit of t, not a unit vector. Unlike EvaluateSegment it clamps nothing,
// so callers pass a valid segment and t.
glm::vec3 BezierPath::SegmentDerivative(int segment, float t) const
{
    const float u = 1.0f - t;
    return 3.0f * u * u * (P(segment, 1) - P(segment, 0)) + 6.0f * u * t * (P(segment, 2) - P(segment, 1)) +
           3.0f * t * t * (P(segment, 3) - P(segment, 2));
}

void BezierPath::Build()
{
    m_table.clear();
    m_tablePoints.clear();
    m_length = 0.0f;
    const int segments = segmentCount();
    if (segments == 0)
        return;
    // Later segments get no entry of their own at t = 0, as it would repeat the previous segment's
    // end; At relies on this. Two segments make 1 + 2 * 64 = 129 entries.
    m_table.push_back(Sample{0.0f, 0, 0.0f});
    m_tablePoints.push_back(P(0, 0));
    for (int s = 0; s < segments; ++s)
        for (int i = 1; i <= kSamplesPerSegment; ++i) {
            const float t = static_cast<float>(i) / kSamplesPerSegment;
            const glm::vec3 p = EvaluateSegment(s, t);
            m_length += glm::length(p - m_tablePoints.back());
            m_table.push_back(Sample{m_length, s, t});
            m_tablePoints.push_back(p);
        }
}

float BezierPath::WrapDistance(float distance, EndOfPathInstruction end) const
{
    // Written as a negation so that a NaN length is caught as well as zero.
    if (!(m_length > 0.0f) || !std::isfinite(distance))
        return 0.0f;
    switch (end) {
    case EndOfPathInstruction::Loop: {
        // fmod keeps the sign of its input, hence the correction: on length 10, -3 becomes 7.
        // Exactly 10 becomes 0, so looping at time 1 gives the start.
        float d = std::fmod(distance, m_length);
        return d < 0.0f ? d + m_length : d;
    }
    case EndOfPathInstruction::Reverse: {
        // One period is there and back: on length 10, 13 becomes 7, and -3 becomes 17, then 3.
        float d = std::fmod(distance, 2.0f * m_length);
        if (d < 0.0f)
            d += 2.0f * m_length;
        return d > m_length ? 2.0f * m_length - d : d;
    }
    case EndOfPathInstruction::Stop: break;
    }
    return std::clamp(distance, 0.0f, m_length);
}

// Expects a distance already wrapped and a table that is not empty. Finds the first sample beyond
// d and refines between it and the one before; at the full length there is none beyond, so the
// last sample is returned.
BezierPath::Sample BezierPath::At(float d) const
{
    const auto it = std::upper_bound(m_table.begin(), m_table.end(), d,
                                     [](float value, const Sample& s) { return value < s.distance; });
    if (it == m_table.begin())
        return m_table.front();
    if (it == m_table.end())
        return m_table.back();
    Sample a = *(it - 1);
    const Sample& b = *it;
    const glm::vec3& start = m_tablePoints[static_cast<std::size_t>(it - 1 - m_table.begin())];
    if (a.segment != b.segment)
        a = Sample{a.distance, b.segment, 0.0f}; // the same point, seen from the next segment
    const float span = b.distance - a.distance;
    const float target = d - a.distance;
    float t = a.t + (b.t - a.t) * (span > 0.0f ? target / span : 0.0f);
    // The curve's speed varies inside a cell too: a couple of Newton steps on the chord
    // from the cell's start bring the point to the asked distance.
    for (int i = 0; i < 2; ++i) {
        const float speed = glm::length(SegmentDerivative(b.segment, t));
        if (speed < 1e-6f)
            break;
        const float error = glm::length(EvaluateSegment(b.segment, t) - start) - target;
        // The clamp keeps a step from leaving the table cell.
        t = std::clamp(t - error / speed, a.t, b.t);
    }
    return Sample{d, b.segment, t};
}

glm::vec3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const
{
    if (m_table.empty())
        return m_points.empty() ? glm::vec3(0.0f) : m_points.front();
    const Sample s = At(WrapDistance(distance, end));
    return EvaluateSegment(s.segment, s.t);
}

glm::vec3 BezierPath::GetPointAtTime(float t, EndOfPathInstruction end) const
{
    return GetPointAtDistance(t * m_length, end);
}

glm::vec3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const
{
    if (m_table.empty())
        return {0.0f, 0.0f, 1.0f};
    const float d = WrapDistance(distance, end);
    const Sample s = At(d);
    glm::vec3 dir = SegmentDerivative(s.segment, s.t);
    if (glm::length(dir) < 1e-5f) {
        // A control point on its anchor flattens the derivative there: look along the curve.
        const float step = std::min(1e-2f, m_length * 0.5f);
        const float a = std::max(0.0f, d - step);
        const float b = std::min(m_length, d + step);
        // Stop matters here: with Loop, b equal to the length would wrap to the start and turn the
        // direction round. Near an end the clamped a or b makes the difference one-sided.
        dir = GetPointAtDistance(b, EndOfPathInstruction::Stop) - GetPointAtDistance(a, EndOfPathInstruction::Stop);
    }
    const float len = glm::length(dir);
    return len > 0.0f ? dir / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 BezierPath::GetDirectionAtTime(float t, EndOfPathInstruction end) const
{
    return GetDirectionAtDistance(t * m_length, end);
}

glm::quat BezierPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const
{
    return Math::LookRotation(GetDirectionAtDistance(distance, end), m_up);
}

glm::quat BezierPath::GetRotationAtTime(float t, EndOfPathInstruction end) const
{
    return GetRotationAtDistance(t * m_length, end);
}

// Projects the point onto each chord and keeps the nearest, interpolating its distance. The strict
// comparison lets the earliest of equally near places win; a path without segments gives 0.
float BezierPath::GetClosestDistanceAlongPath(const glm::vec3& point) const
{
    float best = 0.0f;
    float bestDistance2 = INFINITY;
    for (std::size_t i = 0; i + 1 < m_tablePoints.size(); ++i) {
        const glm::vec3& a = m_tablePoints[i];
        const glm::vec3 ab = m_tablePoints[i + 1] - a;
        const float ab2 = glm::dot(ab, ab);
        // Coinciding samples make a chord of zero length, which would otherwise divide by zero.
        const float f = ab2 > 0.0f ? std::clamp(glm::dot(point - a, ab) / ab2, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 q = a + ab * f;
        const float d2 = glm::dot(point - q, point - q);
        if (d2 < bestDistance2) {
            bestDistance2 = d2;
            best = m_table[i].distance + f * (m_table[i + 1].distance - m_table[i].distance);
        }
    }
    return best;
}

float BezierPath::GetClosestTimeOnPath(const glm::vec3& point) const
{
    return m_length > 0.0f ? GetClosestDistanceAlongPath(point) / m_length : 0.0f;
}

glm::vec3 BezierPath::GetClosestPointOnPath(const glm::vec3& point) const
{
    // Stop keeps a result equal to the length at the path's end instead of looping to its start.
    return GetPointAtDistance(GetClosestDistanceAlongPath(point), EndOfPathInstruction::Stop);
}

BezierPath BezierPath::Transformed(const glm::mat4& matrix) const
{
    std::vector<glm::vec3> points;
    points.reserve(m_points.size());
    for (const glm::vec3& p : m_points)
        points.push_back(glm::vec3(matrix * glm::vec4(p, 1.0f)));
    BezierPath out;
    out.m_points = std::move(points);
    out.m_closed = m_closed;
    // The 3x3 part leaves translation out, since up is a direction. If the matrix flattens it to
    // zero, the old up is kept.
    const glm::vec3 up = glm::mat3(matrix) * m_up;
    out.m_up = glm::length(up) > 0.0f ? glm::normalize(up) : m_up;
    // Has to follow the assignments above, as it measures m_points using m_closed.
    out.Build();
    return out;
}
