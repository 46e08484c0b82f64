/*
 * Checks path geometry on shapes simple enough to work out by hand, mostly straight lines along Z
 * where the distance equals z, and checks a curved path by mapping its points back to their
 * distances. The first tests use BezierPath alone, in its own space. The last one builds on them:
 * a PathCreator turns the same answers into world space through its object's transform, and a
 * PathFollower moves another object along it as the scene's frames run.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/path/PathCreator.h"
#include "engine/path/PathFollower.h"
#include "engine/scene/Scene.h"

namespace {
using End = EndOfPathInstruction;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(BezierPath, StraightPathIsMeasuredAndWalkedEvenlyByDistance)
{
    // Controls bunched at the start: the curve's own parameter runs unevenly along the line,
    // distance must not.
    const BezierPath path({{0, 0, 0}, {0, 0, 0.1f}, {0, 0, 0.2f}, {0, 0, 10}}, false);
    EXPECT_NEAR(path.length(), 10.0f, 1e-3f);
    // Halfway in the curve's parameter is only z = 0.375 * 0.1 + 0.375 * 0.2 + 0.125 * 10 =
    // 1.3625, far short of the 5 that is halfway by distance.
    EXPECT_GT(path.EvaluateSegment(0, 0.5f).z, 1.0f);
    ExpectNear(path.GetPointAtDistance(5.0f), {0, 0, 5});
    // Time is a fraction of the length, not the curve's parameter: 0.25 * 10 = 2.5.
    ExpectNear(path.GetPointAtTime(0.25f), {0, 0, 2.5f});
    ExpectNear(path.GetDirectionAtDistance(0.0f), {0, 0, 1});
    const glm::quat r = path.GetRotationAtDistance(5.0f);
    // The rotation turns +Z to the path's direction and keeps +Y up.
    ExpectNear(r * glm::vec3(0, 0, 1), {0, 0, 1});
    ExpectNear(r * glm::vec3(0, 1, 0), {0, 1, 0});

    // Past the ends, by instruction.
    const struct {
        // On a length of 10, Loop wraps (12 gives 2, -3 gives 7), Stop clamps to 0 or 10, and
        // Reverse bounces off the ends: 12 comes back to 8, -3 is mirrored to 3, and 25 runs out
        // and back in 20 and then 5 forward again.
        float distance;
        End end;
        float z;
    } cases[] = {
        {12, End::Loop, 2},    {12, End::Reverse, 8}, {12, End::Stop, 10},   {-3, End::Loop, 7},
        {-3, End::Reverse, 3}, {-3, End::Stop, 0},    {25, End::Reverse, 5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(path.GetPointAtDistance(c.distance, c.end).z, c.z, 1e-3f)
            << c.distance << " with instruction " << static_cast<int>(c.end);
}

TEST(BezierPath, ClosestDistanceFindsThePathPointNearest)
{
    const BezierPath line = BezierPath::Through({{0, 0, 0}, {0, 0, 10}}, false);
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({3, 0, 6}), 6.0f, 1e-3f);
    // Points beyond an end give that end: z = 15 gives the full length and z = -4 gives 0.
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({0, 0, 15}), 10.0f, 1e-3f);
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({0, 2, -4}), 0.0f, 1e-3f);

    // On a curved queue path, a point on the path maps back to its own distance.
    const BezierPath queue = BezierPath::Through({{0, 0, 0}, {0, 0, 4}, {3, 0, 7}, {8, 0, 7}}, false);
    // An open path has one segment fewer than the points it goes through; a closed one has as many
    // as points, the last leading back to the start.
    ASSERT_EQ(queue.segmentCount(), 3);
    for (float d : {0.5f, 3.0f, 6.2f, queue.length() - 0.5f}) {
        EXPECT_NEAR(queue.GetClosestDistanceAlongPath(queue.GetPointAtDistance(d)), d, 0.02f) << d;
        // Slightly off the path, sideways, still the same distance.
        const glm::vec3 side = glm::cross(queue.GetDirectionAtDistance(d), glm::vec3(0, 1, 0)) * 0.1f;
        EXPECT_NEAR(queue.GetClosestDistanceAlongPath(queue.GetPointAtDistance(d) + side), d, 0.05f) << d;
    }

    // A closed path comes back to its start.
    const BezierPath loop = BezierPath::Through({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true);
    EXPECT_EQ(loop.segmentCount(), 4);
    // Stop keeps the distance at the full length, so this reads the end of the last segment and
    // not a distance wrapped to 0.
    ExpectNear(loop.GetPointAtDistance(loop.length(), End::Stop), {0, 0, 0});
    // The straight sides add up to 16 and a curve through the corners cannot be shorter; the
    // factor leaves room for measuring error.
    EXPECT_GT(loop.length(), 16.0f * 0.9f);
}

TEST(BezierPath, ControlPointCountsThatFitNoLayoutAreReported)
{
    // An open path needs 4 points and then 3 more for each further segment, so 5 fit none. The
    // first four still make a segment of length 3, and the stray (5, 5, 5) is left out.
    const BezierPath path({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {5, 5, 5}}, false);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "[BezierPath] 5 control points fit no open path"));
    EXPECT_EQ(path.segmentCount(), 1);
    EXPECT_NEAR(path.length(), 3.0f, 1e-3f);

    // With no segments each query answers zero instead of failing.
    const BezierPath empty;
    EXPECT_EQ(empty.length(), 0.0f);
    ExpectNear(empty.GetPointAtDistance(3.0f), {0, 0, 0});
    EXPECT_EQ(empty.GetClosestDistanceAlongPath({1, 2, 3}), 0.0f);
}

TEST(PathCreator, AnswersInWorldSpaceAndFollowsItsTransform)
{
    Time::Reset();
    Scene scene;
    GameObject* queue = scene.CreateObject("PathScript");
    queue->transform()->SetPosition({5, 0, 0});
    queue->transform()->SetEulerAngles({0, 90, 0}); // local +Z is world +X
    queue->transform()->SetLocalScale({2, 2, 2});
    auto* creator = queue->AddComponent<PathCreator>();
    creator->SetPath(BezierPath::Through({{0, 0, 0}, {0, 0, 10}}, false));

    // Distances are in world units: the scale of 2 makes the local length of 10 into 20. Distance
    // 4 is therefore local z = 2, which lies 4 along world +X from x = 5, at x = 9.
    EXPECT_NEAR(creator->length(), 20.0f, 1e-3f);
    ExpectNear(creator->GetPointAtDistance(4.0f), {9, 0, 0});
    ExpectNear(creator->GetRotationAtDistance(4.0f) * glm::vec3(0, 0, 1), {1, 0, 0});
    EXPECT_NEAR(creator->GetClosestDistanceAlongPath({9, 1, 0}), 4.0f, 1e-3f);

    // The path is not set again, so the new position has to be picked up by the query itself.
    queue->transform()->SetPosition({0, 0, 0});
    ExpectNear(creator->GetPointAtDistance(4.0f), {4, 0, 0});

    // A follower walks it and rests at the end.
    GameObject* walker = scene.CreateObject("Passenger");
    auto* follower = walker->AddComponent<PathFollower>();
    follower->SetPathCreator(creator);
    follower->speed = 4.0f;
    // 60 frames of 1/60 s at speed 4 cover 4 units. The tolerance is wider here because the steps
    // add up rounding.
    for (int i = 0; i < 60; ++i)
        scene.Frame(1.0f / 60.0f);
    ExpectNear(walker->transform()->position(), {4, 0, 0}, 0.01f);
    EXPECT_FALSE(follower->reachedEnd());
    // Five more seconds make 24 units in all, past the length of 20, so the follower must have
    // stopped at the end.
    for (int i = 0; i < 5 * 60; ++i)
        scene.Frame(1.0f / 60.0f);
    EXPECT_TRUE(follower->reachedEnd());
    ExpectNear(walker->transform()->position(), {20, 0, 0}, 0.01f);
}
} // namespace
