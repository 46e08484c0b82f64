/*
 * Answers overlap, nearest-point and cast queries on world-space spheres and boxes, keeping no
 * state between calls. Penetrate picks a routine by the pair of shape kinds, and Overlap reduces
 * its result to yes or no. Box work mostly happens in the box's own frame: points and directions
 * are rotated in, clamped or cut against the half extents, and results are rotated back.
 * SphereCast hands over to Raycast where it can, and otherwise searches along the path with
 * FirstRoot over Distance.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace {
// Lengths at or below this are not divided by, since the direction they give is mostly rounding
// noise.
constexpr float kEpsilon = 1e-6f;

// A unit quaternion gives an orthonormal matrix, so callers use the transpose as its inverse to go
// from world to box space.
glm::mat3 Axes(const WorldShape& s) { return glm::mat3_cast(s.rotation); } // columns are the box axes

std::optional<Geometry::Penetration> SphereSphere(const WorldShape& a, const WorldShape& b)
{
    const glm::vec3 d = a.center - b.center;
    const float dist = glm::length(d);
    const float depth = a.radius + b.radius - dist;
    // Spheres that just touch count as apart, which keeps every reported depth above zero.
    if (depth <= 0.0f)
        return std::nullopt;
    // Coincident centres give no direction, so up is chosen; the depth is then the full sum of the
    // radii.
    const glm::vec3 n = dist > kEpsilon ? d / dist : glm::vec3(0, 1, 0);
    return Geometry::Penetration{n, depth};
}

// Sphere a against box b.
std::optional<Geometry::Penetration> SphereBox(const WorldShape& a, const WorldShape& b)
{
    const glm::mat3 axes = Axes(b);
    const glm::vec3 local = glm::transpose(axes) * (a.center - b.center);
    // Nearest point of the box in its own frame. It equals local when the centre is inside, which
    // makes d zero and leads to the face search below.
    const glm::vec3 q = glm::clamp(local, -b.halfExtents, b.halfExtents);
    const glm::vec3 d = local - q;
    const float dist = glm::length(d);
    if (dist > kEpsilon) {
        if (dist >= a.radius)
            return std::nullopt;
        return Geometry::Penetration{axes * (d / dist), a.radius - dist};
    }
    // Centre inside the box: leave through the nearest face.
    int axis = 0;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // Distance to the nearer face on this axis. Half extents (2, 1, 3) and local (1.5, 0.2, 0)
        // give gaps 0.5, 0.8 and 3, so x wins.
        const float gap = b.halfExtents[i] - std::fabs(local[i]);
        if (gap < best) {
            best = gap;
            axis = i;
        }
    }
    glm::vec3 n(0.0f);
    n[axis] = local[axis] < 0.0f ? -1.0f : 1.0f;
    // The centre has to reach the face (best) and then clear it by a whole radius.
    return Geometry::Penetration{axes * n, a.radius + best};
}

// Separating axes between two boxes; the axis of least overlap is the contact normal. Face
// axes are preferred over edge axes of nearly the same overlap, which keeps resting contacts
// from flickering between axes.
std::optional<Geometry::Penetration> BoxBox(const WorldShape& a, const WorldShape& b)
{
    const glm::mat3 A = Axes(a), B = Axes(b);
    const glm::vec3 between = a.center - b.center;
    float best = std::numeric_limits<float>::max();
    glm::vec3 bestAxis(0, 1, 0);
    bool bestIsFace = false;
    // Projects both boxes on one axis. False means a gap was found, which proves them apart and
    // ends the whole test.
    auto test = [&](glm::vec3 axis, bool face) {
        const float len = glm::length(axis);
        if (len < 1e-5f)
            return true; // parallel edges: the face axes decide
        axis /= len;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            // A box's half length along an axis is the sum of its half extents, each scaled by how
            // far its own axis leans that way.
            ra += a.halfExtents[i] * std::fabs(glm::dot(A[i], axis));
            rb += b.halfExtents[i] * std::fabs(glm::dot(B[i], axis));
        }
        const float dist = glm::dot(between, axis);
        const float overlap = ra + rb - std::fabs(dist);
        if (overlap <= 0.0f)
            return false;
        // Face axes come first; an edge axis must win clearly.
        const bool better = face ? overlap < best : overlap < (bestIsFace ? best * 0.95f - 1e-4f : best);
        // With a best face overlap of 0.10, an edge axis needs less than 0.10 * 0.95 - 0.0001 =
        // 0.0949. Once an edge leads, later edges are compared plainly.
        if (better) {
            best = overlap;
            bestAxis = dist < 0.0f ? -axis : axis;
            bestIsFace = face;
        }
        return true;
    };
    // Faces must run before the nine edge pairs, because the margin applies only while a face axis
    // leads.
    for (int i = 0; i < 3; ++i)
        if (!test(A[i], true) || !test(B[i], true))
            return std::nullopt;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(A[i], B[j]), false))
                return std::nullopt;
    return Geometry::Penetration{bestAxis, best};
}

// First t in [0, maxDistance] where f(t) <= 0 for a convex f, or none. Used for sweeping a
// sphere against a box: the distance from a point moving on a line to a convex shape is
// convex in t.
template <typename F>
std::optional<float> FirstRoot(F f, float maxDistance)
{
    // Golden-section search for the minimum, then bisection for the first crossing.
    constexpr float kPhi = 0.6180339887f;
    // The minimum stays within [lo, hi]. Each pass drops about 38 percent of the range and calls f
    // once, as one inner point is reused.
    float lo = 0.0f, hi = maxDistance;
    float x1 = hi - kPhi * (hi - lo), x2 = lo + kPhi * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    float minT = 0.0f, minF = f(0.0f);
    for (int i = 0; i < 80 && hi - lo > 1e-6f; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kPhi * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kPhi * (hi - lo);
            f2 = f(x2);
        }
        if (f1 <= 0.0f) // a crossing is already known: no need to find the exact minimum
            break;
    }
    for (float t : {x1, x2, lo, hi, maxDistance})
        if (const float v = f(t); v < minF) {
            minF = v;
            minT = t;
        }
    if (minF > 0.0f)
        return std::nullopt;
    // Convexity leaves a single crossing between 0 and minT, so bisection finds the first one. The
    // caller must ensure f(0) > 0; SphereCast does so with its starting distance check.
    float a = 0.0f, b = minT; // f(a) > 0 >= f(b)
    // The iteration cap ends the loop at large distances, where neighbouring floats lie more than
    // 1e-6 apart.
    for (int i = 0; i < 60 && b - a > 1e-6f; ++i) {
        const float m = 0.5f * (a + b);
        (f(m) > 0.0f ? a : b) = m;
    }
    return b;
}
} // namespace

Bounds WorldShape::Aabb() const
{
    Bounds b;
    b.center = center;
    if (kind == Kind::Sphere) {
        b.extents = glm::vec3(radius);
        return b;
    }
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Each rotated axis adds its absolute reach. A cube of half extent 1 turned 45 degrees about z
    // reaches 0.707 + 0.707 = 1.414 on x and y.
    glm::vec3 e(0.0f);
    for (int col = 0; col < 3; ++col)
        e += glm::abs(axes[col]) * halfExtents[col];
    b.extents = e;
    return b;
}

bool WorldShape::SameAs(const WorldShape& o, float tol) const
{
    auto near = [tol](const glm::vec3& x, const glm::vec3& y) {
        return std::fabs(x.x - y.x) <= tol && std::fabs(x.y - y.y) <= tol && std::fabs(x.z - y.z) <= tol;
    };
    if (kind != o.kind || !near(center, o.center))
        return false;
    if (kind == Kind::Sphere)
        return std::fabs(radius - o.radius) <= tol;
    // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
    // angle between them, so a tolerance of 0.0001 admits about 1.6 degrees.
    return near(halfExtents, o.halfExtents) && std::fabs(glm::dot(rotation, o.rotation)) >= 1.0f - tol;
}

namespace Geometry {
glm::vec3 ClosestPoint(const WorldShape& s, const glm::vec3& p)
{
    if (s.kind == WorldShape::Kind::Sphere) {
        const glm::vec3 d = p - s.center;
        const float len = glm::length(d);
        return len <= s.radius ? p : s.center + d * (s.radius / len);
    }
    const glm::mat3 axes = Axes(s);
    const glm::vec3 local = glm::transpose(axes) * (p - s.center);
    return s.center + axes * glm::clamp(local, -s.halfExtents, s.halfExtents);
}

float Distance(const WorldShape& s, const glm::vec3& p) { return glm::length(p - ClosestPoint(s, p)); }

std::optional<Penetration> Penetrate(const WorldShape& a, const WorldShape& b)
{
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere)
        return SphereSphere(a, b);
    if (a.kind == K::Sphere)
        return SphereBox(a, b);
    if (b.kind == K::Sphere) {
        // SphereBox wants the sphere first, so its normal points towards b here and is flipped to
        // point towards a.
        auto p = SphereBox(b, a);
        if (p)
            p->normal = -p->normal;
        return p;
    }
    return BoxBox(a, b);
}

bool Overlap(const WorldShape& a, const WorldShape& b) { return Penetrate(a, b).has_value(); }

std::optional<CastHit> Raycast(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir, float maxDistance)
{
    if (s.kind == WorldShape::Kind::Sphere) {
        const glm::vec3 m = origin - s.center;
        // Solves t*t + 2bt + c = 0, which needs a unit dir. From 5 away, aimed at the centre of a
        // sphere of radius 1: b = -5, c = 24, disc = 1, t = 4.
        const float b = glm::dot(m, dir);
        const float c = glm::dot(m, m) - s.radius * s.radius;
        if (c < 0.0f || b > 0.0f)
            return std::nullopt; // starts inside, or outside and pointing away
        const float disc = b * b - c;
        if (disc < 0.0f)
            return std::nullopt;
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance)
            return std::nullopt;
        const glm::vec3 point = origin + dir * t;
        return CastHit{t, point, glm::normalize(point - s.center)};
    }
    const glm::mat3 axes = Axes(s);
    const glm::mat3 toLocal = glm::transpose(axes);
    const glm::vec3 o = toLocal * (origin - s.center);
    const glm::vec3 d = toLocal * dir;
    // The ray is inside the box between its last entry and its first exit over the three pairs of
    // faces.
    float tEnter = -std::numeric_limits<float>::max(), tExit = std::numeric_limits<float>::max();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, where dividing would blow up: the ray either misses
        // outright or the pair sets no limit on t.
        if (std::fabs(d[i]) < 1e-9f) {
            if (std::fabs(o[i]) > s.halfExtents[i])
                return std::nullopt;
            continue;
        }
        float t1 = (-s.halfExtents[i] - o[i]) / d[i];
        float t2 = (s.halfExtents[i] - o[i]) / d[i];
        if (t1 > t2)
            std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit)
            return std::nullopt;
    }
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance)
        return std::nullopt; // inside (or parallel inside), or too far
    glm::vec3 n(0.0f);
    n[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return CastHit{tEnter, origin + dir * tEnter, axes * n};
}

std::optional<CastHit> SphereCast(const WorldShape& s, const glm::vec3& origin, float radius, const glm::vec3& dir,
                                  float maxDistance)
{
    if (radius <= 0.0f)
        return Raycast(s, origin, dir, maxDistance);
    if (s.kind == WorldShape::Kind::Sphere) {
        // Sweeping a sphere at a sphere equals casting its centre at one with both radii added.
        // The normal carries over, but the point is moved back to the real surface.
        WorldShape grown = s;
        grown.radius += radius;
        auto hit = Raycast(grown, origin, dir, maxDistance);
        if (hit)
            hit->point = s.center + hit->normal * s.radius;
        return hit;
    }
    if (Distance(s, origin) <= radius)
        return std::nullopt;
    // Past the far side of the box's bounding sphere nothing more can be hit.
    const float reach = glm::dot(s.center - origin, dir) + glm::length(s.halfExtents) + radius;
    // Also keeps the search range finite when maxDistance is huge.
    const float limit = std::min(maxDistance, reach);
    if (limit <= 0.0f)
        return std::nullopt;
    auto t = FirstRoot([&](float x) { return Distance(s, origin + dir * x) - radius; }, limit);
    if (!t)
        return std::nullopt;
    const glm::vec3 c = origin + dir * *t;
    const glm::vec3 point = ClosestPoint(s, c);
    const glm::vec3 d = c - point;
    const float len = glm::length(d);
    return CastHit{*t, point, len > kEpsilon ? d / len : -dir};
}
} // namespace Geometry
