#include "game/scene/FlowScene.h"

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/levels/CameraManager.h"
#include "game/scene/BagScenery.h"
#include "game/scene/EquipmentModels.h"
#include "game/scene/HomeScenery.h"
#include "game/scene/SceneryParts.h"

using namespace SceneryParts;

Color NoonLightColor() { return Color::Hex(0xCFE8FF); }
Color AfternoonLightColor() { return Color::Hex(0xFFC89A); }

namespace {
glm::vec3 AtWorkplace(const glm::vec3& local) { return kWorkplaceOrigin + local; }

void BuildBackdrop(GameObject* workplace, FlowScene& out)
{
    GameObject* backdrop = Group(workplace, "Backdrop", {0, 0, 0});
    out.backgroundGeneral = Material::Create("Unlit/Color", "BackgroundGeneral");
    out.backgroundGeneral->SetColor(NoonLightColor());
    // The backdrops are far wider and taller than any camera sees at any aspect ratio, so
    // their edges never show.
    Part(backdrop, "BackgroundGeneral", Mesh::Quad({1000.0f, 420.0f}), out.backgroundGeneral, {0, 60.0f, 90.0f});

    out.sky = Material::Create("Particles/Alpha Blended", "Sky");
    out.sky->SetColor("_TintColor", Color(0.55f, 0.75f, 0.95f, 0.5f));
    // The shader doubles the tint; a grey gradient brings the destination's colour back to
    // itself at the horizon and deepens it overhead.
    out.sky->SetMainTexture(std::make_shared<Texture2D>("sky_depth", std::string(), 16, 256));
    Part(backdrop, "Sky", Mesh::Quad({900.0f, 380.0f}), out.sky, {0, 50.0f, 85.0f});

    out.cityBackdrop = Material::Create("Unlit/Transparent", "CityBackdrop");
    Part(backdrop, "CitySkyline", Mesh::Quad({120.0f, 24.0f}), out.cityBackdrop, {0, 9.0f, 70.0f});

    Part(backdrop, "Ground", Mesh::Plane({220.0f, 220.0f}, 4), Paint(Color::Hex(0xB9C9A8), "Ground"),
         {0, -0.02f, 40.0f});
}

void BuildClouds(GameObject* workplace, FlowScene& out)
{
    const MaterialPtr white = Paint(Color::Hex(0xFFFFFF), "Cloud");
    GameObject* clouds = Group(workplace, "Clouds", {0, 0, 0});
    const glm::vec3 spots[] = {{-38, 20, 62}, {-16, 24, 66}, {6, 18, 58}, {26, 23, 64}, {44, 19, 60}};
    for (int i = 0; i < 5; ++i) {
        GameObject* cloud = Group(clouds, "Cloud" + std::to_string(i), spots[i]);
        Part(cloud, "Puff0", Mesh::Sphere(2.6f), white, {0, 0, 0}, {}, {1.4f, 0.8f, 1.0f});
        Part(cloud, "Puff1", Mesh::Sphere(2.0f), white, {2.8f, -0.4f, 0.3f}, {}, {1.3f, 0.8f, 1.0f});
        Part(cloud, "Puff2", Mesh::Sphere(1.8f), white, {-2.6f, -0.5f, -0.2f}, {}, {1.3f, 0.8f, 1.0f});
        out.clouds.push_back(cloud);
    }
}

// The runway and the plane filmed at DAY_END, well behind the workplace's front.
void BuildRunway(GameObject* passengerRoot)
{
    GameObject* runway = Group(passengerRoot, "RunwayBackdrop", {0, 0, 25.0f});
    Part(runway, "Tarmac", Mesh::Box({80.0f, 0.06f, 9.0f}), Paint(Color::Hex(0x4A4F57), "Tarmac"), {0, 0.03f, 0});
    const MaterialPtr marking = Glow(Color::Hex(0xF4F4F4), "RunwayMarking");
    for (int i = 0; i < 10; ++i)
        Part(runway, "Dash" + std::to_string(i), Mesh::Box({3.0f, 0.02f, 0.35f}), marking,
             {-36.0f + 8.0f * static_cast<float>(i), 0.07f, 0});
    Part(runway, "EdgeNear", Mesh::Box({80.0f, 0.02f, 0.15f}), marking, {0, 0.07f, -4.2f});
    Part(runway, "EdgeFar", Mesh::Box({80.0f, 0.02f, 0.15f}), marking, {0, 0.07f, 4.2f});

    const MaterialPtr hull = Paint(Color::Hex(0xF7F9FC), "PlaneHull");
    const MaterialPtr livery = Paint(Color::Hex(0x2F6DB5), "PlaneLivery");
    const MaterialPtr windows = Glow(Color::Hex(0x23364F), "PlaneWindows");
    const MaterialPtr engine = Paint(Color::Hex(0xAEB6C1), "PlaneEngine");
    GameObject* plane = Group(runway, "Plane", {0, 0, 0}, {0, -12.0f, 0});
    // The fuselage lies along x; the capsule's axis is y, so it is turned onto its side.
    Part(plane, "Fuselage", Mesh::Capsule(1.3f, 16.0f), hull, {0, 2.4f, 0}, {0, 0, 90.0f});
    Part(plane, "Stripe", Mesh::Box({13.0f, 0.25f, 2.62f}), livery, {0, 2.0f, 0});
    Part(plane, "Windows", Mesh::Box({11.0f, 0.22f, 2.64f}), windows, {0.5f, 2.85f, 0});
    Part(plane, "Cockpit", Mesh::Box({0.6f, 0.35f, 1.6f}), windows, {7.2f, 2.9f, 0}, {0, 0, -25.0f});
    Part(plane, "Wings", Mesh::RoundedBox({3.2f, 0.25f, 17.0f}, 0.1f), hull, {-0.5f, 1.9f, 0}, {0, 14.0f, 0});
    Part(plane, "Fin", Mesh::RoundedBox({2.4f, 3.4f, 0.25f}, 0.1f), livery, {-6.8f, 4.6f, 0}, {0, 0, -20.0f});
    Part(plane, "Tailplane", Mesh::RoundedBox({1.6f, 0.2f, 6.0f}, 0.08f), hull, {-7.0f, 2.9f, 0});
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? -3.6f : 3.6f;
        Part(plane, side == 0 ? "EngineLeft" : "EngineRight", Mesh::Cylinder(0.55f, 2.2f), engine, {0.4f, 1.25f, z},
             {0, 0, 90.0f});
    }
    for (int i = 0; i < 2; ++i)
        Part(plane, "Gear" + std::to_string(i), Mesh::Cylinder(0.35f, 0.3f), Paint(Color::Hex(0x22262B), "Tyre"),
             {i == 0 ? 5.0f : -1.0f, 0.35f, 0}, {90.0f, 0, 0});

    GameObject* tower = Group(runway, "ControlTower", {-20.0f, 0, 16.0f});
    Part(tower, "Shaft", Mesh::Cylinder(1.0f, 12.0f), Paint(Color::Hex(0xDCE1E6), "TowerShaft"), {0, 6.0f, 0});
    Part(tower, "Cab", Mesh::Cylinder(2.2f, 2.0f), windows, {0, 13.0f, 0});
    Part(tower, "Roof", Mesh::Cylinder(2.5f, 0.4f), livery, {0, 14.2f, 0});
}

// The scan light over the belt: shown (x scale 1) while the objects move, folded to 0
// otherwise; the flow controller animates its x scale only.
GameObject* BuildScanFx(GameObject* bagRoot)
{
    // Under the tunnel's roof, over the stop position: the beam opens along the belt.
    GameObject* fx = Group(bagRoot, "ScanFx", BagLayout::kStopPosition + glm::vec3(0, 1.6f, 0));
    Part(fx, "Beam", Mesh::Box({2.4f, 0.05f, 1.7f}), Glow(Color::Hex(0x6CF0FF), "ScanBeam"), {0, 0, 0});
    return fx;
}

// From a showroom piece to its camera, and to the point the camera looks at: low, so the
// piece stands in the upper part of the screen, above the shop's panel.
constexpr glm::vec3 kShowroomAt{0.0f, 0.2f, 0.0f};
constexpr glm::vec3 kScannerEye{9.0f, 2.6f, 0.0f};
constexpr glm::vec3 kGateEye{7.5f, 2.4f, 0.0f};
constexpr glm::vec3 kBagScannerEye{10.5f, 3.0f, 0.0f};

// The bag shots frame the bag scenery's layout: the desk with the answer buttons in front,
// the tunnel at the stop, the monitor above it, the instructions board over the desk.
std::vector<CameraShot> Shots()
{
    using namespace CameraNames;
    const auto work = [](const char* name, glm::vec3 eye, glm::vec3 at, float fov = 60.0f) {
        return CameraShot{name, AtWorkplace(eye), AtWorkplace(at), fov, false};
    };
    const glm::vec3 stop = BagLayout::kStopPosition;
    const glm::vec3 board = BagLayout::kBoardPosition;
    return {
        {kHome, HomeLayout::kMenuEye, HomeLayout::kMenuLookAt, 60.0f, true},
        {kShop, HomeLayout::kShopEye, HomeLayout::kShopLookAt, 55.0f, true},
        // The equipment shop frames each piece of the hall's showroom from the hall's middle.
        {kShopScanner, EquipmentLayout::kShowroomScanner + kScannerEye, EquipmentLayout::kShowroomScanner + kShowroomAt,
         55.0f, true},
        {kShopGate, EquipmentLayout::kShowroomGate + kGateEye, EquipmentLayout::kShowroomGate + kShowroomAt, 55.0f,
         true},
        {kShopBagScanner, EquipmentLayout::kShowroomBagScanner + kBagScannerEye,
         EquipmentLayout::kShowroomBagScanner + kShowroomAt, 55.0f, true},
        work(kBagIntro, stop + glm::vec3(-5.5f, 4.6f, -9.5f), stop + glm::vec3(0, 0.8f, 0.5f)),
        work(kBagInstructions, board + glm::vec3(0, 0.15f, -4.1f), board + glm::vec3(0, -0.05f, 0)),
        work(kBagScan, stop + glm::vec3(0, 2.6f, -6.6f), stop + glm::vec3(0, 1.2f, 0.2f)),
        work(kPassengersIntro, {5.5f, 5.5f, -9.5f}, {0, 1.5f, 1.0f}),
        work(kPassengersInstructions, {0, 2.7f, -5.0f}, {0, 2.5f, -0.9f}),
        work(kPassengers, {0, 3.2f, -6.5f}, {0, 1.6f, 1.0f}),
        work(kCheckInIntro, {-5.5f, 5.5f, -9.5f}, {0, 1.2f, 1.0f}),
        work(kCheckInInstructions, {0, 2.7f, -5.0f}, {0, 2.5f, -0.9f}),
        work(kCheckIn, {0, 3.6f, -6.0f}, {0, 1.2f, 0.5f}),
        work(kResults, stop + glm::vec3(0, 3.6f, -9.0f), stop + glm::vec3(0, 0.9f, 1.0f)),
        work(kDayEnd, {-7.0f, 4.5f, 5.5f}, {3.0f, 4.5f, 25.0f}),
    };
}
} // namespace

FlowScene BuildFlowScene(Scene& scene, GameObject* managers)
{
    FlowScene out;
    GameObject* world = scene.CreateObject("World");
    GameObject* sun = Group(world, "Sun", {0, 30.0f, 0}, {50.0f, -30.0f, 0});
    auto* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetColor(Color::Hex(0xFFF6E8));
    light->SetIntensity(1.1f);
    light->SetShadows(LightShadows::Soft);

    out.homeRoot = BuildHomeScenery(world);
    GameObject* workplace = Group(world, "Workplace", kWorkplaceOrigin);
    BuildBackdrop(workplace, out);
    BuildClouds(workplace, out);
    out.checkInRoot = Group(workplace, "CheckLuggagesScenery", {0, 0, 0});
    out.bagRoot = Group(workplace, "ScanLuggagesScenery", {0, 0, 0});
    out.passengerRoot = Group(workplace, "ScanPassengersScenery", {0, 0, 0});
    BuildRunway(out.passengerRoot);
    out.scanFx = BuildScanFx(out.bagRoot);
    // The state handler shows the right one; until then the hall is what there is to see.
    out.checkInRoot->SetActive(false);
    out.bagRoot->SetActive(false);
    out.passengerRoot->SetActive(false);

    out.cameras = BuildCameraRig(scene.CreateObject("Cameras"), Shots());

    out.cameraManager = managers->CreateChild("CameraManager")->AddComponent<CameraManager>();
    out.cameraManager->m_targetCamera = out.cameras.mainCamera;
    out.cameraManager->m_virtualCameras = out.cameras.virtualCameras;
    out.cameraManager->m_autolinkedCameras = out.cameras.table;

    GameManager* gm = managers->CreateChild("GameManager")->AddComponent<GameManager>();
    out.gameManager = gm;
    gm->scanFxParent = out.scanFx;
    gm->m_noonLightColor = NoonLightColor();
    gm->m_afternoonLightcolor = AfternoonLightColor();
    for (GameObject* cloud : out.clouds)
        gm->m_clouds.emplace_back(cloud);
    gm->m_cityBackgroundMaterial = out.cityBackdrop;
    gm->m_backgroundGeneralMaterial = out.backgroundGeneral;
    gm->m_skyMaterial = out.sky;
    gm->m_homeHierarchy = out.homeRoot;
    gm->m_scanLuggagesHierarchy = out.bagRoot;
    gm->m_checkLuggagesHierarchy = out.checkInRoot;
    gm->m_scanPassengersHierarchy = out.passengerRoot;
    return out;
}
