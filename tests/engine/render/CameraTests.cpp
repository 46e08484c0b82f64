/*
 * Checks that a camera's conversions between world, viewport, screen and ray agree with one
 * another and with its projection and view matrices. The parameterised test poses one camera per
 * table row, builds world points from that camera's own axes, and sends each point through the
 * conversions and back. A separate test pins absolute pixel positions at the edges of the view and
 * the choice of main camera. Both set the process-wide screen size before using a camera, because
 * the expected pixels depend on it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenSize.h"
#include "engine/scene/Scene.h"

namespace {
struct CameraCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
    // Fractions of the target in the order x, y, width, height.
    glm::vec4 rect;
    int textureWidth; // 0: the screen
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class CameraTest : public ::testing::TestWithParam<CameraCase> {
protected:
    void SetUp() override
    {
        Time::Reset();
        ScreenSize::Set(1080, 1920);
    }
    // The screen size is static state that outlives the fixture, so it is put back for tests that
    // run later in the same process.
    void TearDown() override { ScreenSize::Set(ScreenSize::kDefaultWidth, ScreenSize::kDefaultHeight); }
    Scene scene;
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}
} // namespace

// The pick ray of a screen point passes through every world point that projects there, the
// inverse conversion gives the point back, and the renderer's matrices project it to the
// same place, for perspective and orthographic cameras, sub-rectangles and render targets.
TEST_P(CameraTest, ScreenPointsRaysAndMatricesAgree)
{
    const CameraCase& c = GetParam();
    GameObject* object = scene.CreateObject("Camera");
    object->transform()->SetPosition(c.position);
    object->transform()->SetEulerAngles(c.euler);
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(c.orthographic);
    camera->SetOrthographicSize(4.0f);
    camera->SetFieldOfView(50.0f);
    camera->SetRect(c.rect);
    if (c.textureWidth)
        camera->SetTargetTexture(std::make_shared<RenderTexture>(c.textureWidth, 256, "XrayTexture"));

    const glm::vec3 forward = object->transform()->forward();
    const glm::vec3 right = object->transform()->right();
    const glm::vec3 up = object->transform()->up();
    const glm::mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    // Offsets along the camera's right, up and forward axes, so local.z is the expected depth.
    // Points may fall outside the view: at depth 3 a 50 degree portrait view reaches only about
    // 0.79 sideways, so x = 1.5 lands off screen and must still convert both ways.
    for (const glm::vec3 local : {glm::vec3(0, 0, 5), glm::vec3(1.5f, -0.7f, 3), glm::vec3(-2, 2.5f, 12)}) {
        const glm::vec3 world = c.position + right * local.x + up * local.y + forward * local.z;
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, local.z, 1e-4f) << "depth is the distance along the view axis";

        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        const glm::vec3 toPoint = world - ray.origin;
        // With a unit direction this is the distance to the spot on the ray nearest the point.
        // That spot equals the point only if the ray really passes through it, and a positive
        // value rules out a ray pointing backwards.
        const float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.origin + ray.direction * along, world, 2e-3f, "the ray passes through the point");
        EXPECT_NEAR(glm::dot(ray.origin - c.position, forward), camera->nearClipPlane(), 1e-4f)
            << "rays start on the near plane";

        ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f, "screen to world inverts world to screen");

        // Dividing by w gives -1 to 1, which is then mapped to 0 to 1, so a clip result of 0
        // becomes 0.5.
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        const glm::vec3 viewport = camera->WorldToViewportPoint(world);
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f) << "renderer matrices agree";
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f) << "renderer matrices agree";
    }

    // The view axis lands in the middle of the camera's pixel rectangle.
    const glm::vec4 r = camera->pixelRect();
    // For SubRectangle on the 1080 by 1920 screen the rectangle starts at (540, 480) and measures
    // 540 by 960, so the centre is (810, 960).
    const glm::vec3 centre = camera->WorldToScreenPoint(c.position + forward * 7.0f);
    EXPECT_NEAR(centre.x, r.x + r.z / 2, 1e-2f);
    EXPECT_NEAR(centre.y, r.y + r.w / 2, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraTest,
    ::testing::Values(CameraCase{"Perspective", {0, 4, -10}, {20, 0, 0}, false, {0, 0, 1, 1}, 0},
                      CameraCase{"Turned", {3, 1, 2}, {10, 135, 5}, false, {0, 0, 1, 1}, 0},
                      CameraCase{"SubRectangle", {0, 0, 0}, {0, -30, 0}, false, {0.5f, 0.25f, 0.5f, 0.5f}, 0},
                      CameraCase{"Orthographic", {1, 2, -3}, {30, 45, 0}, true, {0, 0, 1, 1}, 0},
                      CameraCase{"RenderTexture", {0, 5, 0}, {90, 0, 0}, false, {0, 0, 1, 1}, 512}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraFrustum, TopOfTheFieldOfViewIsTheTopOfTheScreenAndMainIsTheTaggedCamera)
{
    Time::Reset();
    ScreenSize::Set(1080, 1920);
    Scene scene;
    // Creation hooks already see the main camera, although no camera is enabled yet.
    struct SeesMain : Component {
        Camera* seen = nullptr;
        void Awake() override { seen = Camera::main(); }
    };
    SeesMain* probe = nullptr;
    Camera* camera = nullptr;
    {
        Scene::BuildScope build(scene);
        // Created before either camera, so it can see the tagged one only if Awake waits until the
        // later objects exist.
        probe = scene.CreateObject("Director")->AddComponent<SeesMain>();
        scene.CreateObject("XrayCamera")->AddComponent<Camera>();
        GameObject* object = scene.CreateObject("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
    }
    EXPECT_EQ(probe->seen, camera);
    EXPECT_EQ(Camera::main(), camera);
    GameObject* object = camera->gameObject();

    camera->SetFieldOfView(60.0f);
    // Half of the 60 degree vertical angle: at depth 10 the top edge is about 5.77 units up.
    const float half = std::tan(glm::radians(30.0f));
    const glm::vec3 top = camera->WorldToScreenPoint({0, 10 * half, 10});
    EXPECT_NEAR(top.y, 1920.0f, 0.05f);
    EXPECT_NEAR(top.x, 540.0f, 0.05f);
    // Portrait: the horizontal extent is the vertical one times the aspect.
    const glm::vec3 side = camera->WorldToScreenPoint({10 * half * 1080.0f / 1920.0f, 0, 10});
    EXPECT_NEAR(side.x, 1080.0f, 0.05f);

    // The untagged XrayCamera stays active, so null also shows that it is not used as a
    // substitute.
    object->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "an inactive camera is not the main camera";
}
