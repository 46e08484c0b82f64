/*
 * Assembles the home hall from boxes, quads, cylinders and spheres under a single root, with one
 * palette of materials for the whole of it. BuildHomeScenery lays the floor first, with the
 * collider and layer that a screen ray needs, then passes the root and the palette to helpers for
 * the walls and windows, the desk, the plants, and the benches and board. Each helper hangs its
 * named groups on the root and adds parts in a group's local space, with y = 0 as the top of the
 * floor. The officer's anchor comes last, set up and then switched off.
 */
#include "game/scene/HomeScenery.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/presentation/PlaceFromScreenPosition.h"
#include "game/scene/SceneryParts.h"

using namespace SceneryParts;

namespace {
// One palette serves the whole hall, so an entry can dress several things: `frame` is used for the
// window bars, the screen with its stand and the bench legs, and changing it recolours them all.
struct HallPalette {
    MaterialPtr floor = Paint(Color::Hex(0xE9E4DA), "HallFloor");
    MaterialPtr floorStripe = Paint(Color::Hex(0x4F8FD6), "HallFloorStripe");
    MaterialPtr wall = Paint(Color::Hex(0xF6F3EE), "HallWall");
    MaterialPtr wallBand = Paint(Color::Hex(0x2F6DB5), "HallWallBand");
    MaterialPtr frame = Paint(Color::Hex(0x5B6672), "WindowFrame");
    MaterialPtr pane = Glow(Color::Hex(0xBFE3FA), "WindowPane");
    MaterialPtr desk = Paint(Color::Hex(0x3C4A5C), "DeskBody");
    MaterialPtr deskTop = Paint(Color::Hex(0xD8DEE5), "DeskTop");
    MaterialPtr screen = Glow(Color::Hex(0x7FD3FF), "DeskScreen");
    MaterialPtr pot = Paint(Color::Hex(0xC9734A), "PlantPot");
    MaterialPtr leaves = Paint(Color::Hex(0x4FA35B), "PlantLeaves");
    MaterialPtr bench = Paint(Color::Hex(0x8E99A6), "Bench");
    MaterialPtr board = Paint(Color::Hex(0x1E2630), "BoardBody");
    MaterialPtr boardRow = Glow(Color::Hex(0xFFC857), "BoardRow");
};

void BuildWalls(GameObject* root, const HallPalette& p)
{
    GameObject* walls = Group(root, "Walls", {0, 0, 0});
    Part(walls, "Back", Mesh::Box({24.0f, 9.0f, 0.3f}), p.wall, {0, 4.5f, 9.0f});
    Part(walls, "Left", Mesh::Box({0.3f, 9.0f, 20.0f}), p.wall, {-12.0f, 4.5f, 0});
    Part(walls, "Right", Mesh::Box({0.3f, 9.0f, 20.0f}), p.wall, {12.0f, 4.5f, 0});
    // The band is 0.32 deep at z 8.98, so its face is at 8.82, just ahead of the wall's at 8.85;
    // on the same plane the two would flicker.
    Part(walls, "Band", Mesh::Box({24.0f, 0.5f, 0.32f}), p.wallBand, {0, 0.6f, 8.98f});

    GameObject* windows = Group(root, "Windows", {0, 0, 8.8f});
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 5.5f;
        GameObject* window = Group(windows, "Window" + std::to_string(i), {x, 4.6f, 0});
        Part(window, "Pane", Mesh::Quad({4.4f, 5.0f}), p.pane, {0, 0, -0.05f});
        // The pane is 4.4 by 5.0, so a 0.2 bar centred at 2.6 starts at the pane's edge, 2.5, and
        // an upright one at 2.3 starts at 2.2.
        Part(window, "FrameTop", Mesh::Box({4.8f, 0.2f, 0.2f}), p.frame, {0, 2.6f, -0.1f});
        Part(window, "FrameBottom", Mesh::Box({4.8f, 0.2f, 0.2f}), p.frame, {0, -2.6f, -0.1f});
        Part(window, "FrameLeft", Mesh::Box({0.2f, 5.4f, 0.2f}), p.frame, {-2.3f, 0, -0.1f});
        Part(window, "FrameRight", Mesh::Box({0.2f, 5.4f, 0.2f}), p.frame, {2.3f, 0, -0.1f});
        Part(window, "Mullion", Mesh::Box({0.1f, 5.0f, 0.12f}), p.frame, {0, 0, -0.1f});
    }
}

void BuildDesk(GameObject* root, const HallPalette& p)
{
    GameObject* desk = Group(root, "Desk", {0, 0, 1.8f});
    Part(desk, "Body", Mesh::RoundedBox({3.4f, 1.1f, 1.0f}, 0.12f), p.desk, {0, 0.55f, 0});
    Part(desk, "Top", Mesh::RoundedBox({3.6f, 0.08f, 1.2f}, 0.03f), p.deskTop, {0, 1.14f, 0});
    Part(desk, "ScreenStand", Mesh::Cylinder(0.05f, 0.35f), p.frame, {0.9f, 1.35f, 0.2f});
    Part(desk, "Screen", Mesh::Box({0.9f, 0.55f, 0.05f}), p.frame, {0.9f, 1.75f, 0.2f}, {-10.0f, 180.0f, 0});
    Part(desk, "ScreenGlow", Mesh::Quad({0.82f, 0.47f}), p.screen, {0.9f, 1.75f, 0.17f}, {-10.0f, 0, 0});
}

void BuildPlants(GameObject* root, const HallPalette& p)
{
    GameObject* plants = Group(root, "Plants", {0, 0, 0});
    const glm::vec3 spots[] = {{-2.7f, 0, 1.4f}, {2.7f, 0, 1.4f}, {-9.5f, 0, 7.0f}, {9.5f, 0, 7.0f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* plant = Group(plants, "Plant" + std::to_string(i), spots[i]);
        Part(plant, "Pot", Mesh::Cylinder(0.35f, 0.7f), p.pot, {0, 0.35f, 0});
        Part(plant, "Leaves", Mesh::Sphere(0.55f), p.leaves, {0, 1.15f, 0});
        Part(plant, "LeavesTop", Mesh::Sphere(0.4f), p.leaves, {0.1f, 1.65f, -0.05f});
    }
}

void BuildBenchesAndBoard(GameObject* root, const HallPalette& p)
{
    GameObject* benches = Group(root, "Benches", {0, 0, 6.5f});
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -5.5f : 5.5f;
        GameObject* bench = Group(benches, "Bench" + std::to_string(i), {x, 0, 0});
        Part(bench, "Seat", Mesh::RoundedBox({3.0f, 0.12f, 0.7f}, 0.04f), p.bench, {0, 0.5f, 0});
        Part(bench, "Back", Mesh::RoundedBox({3.0f, 0.6f, 0.1f}, 0.04f), p.bench, {0, 0.85f, 0.32f});
        Part(bench, "LegLeft", Mesh::Box({0.1f, 0.5f, 0.6f}), p.frame, {-1.3f, 0.25f, 0});
        Part(bench, "LegRight", Mesh::Box({0.1f, 0.5f, 0.6f}), p.frame, {1.3f, 0.25f, 0});
    }

    GameObject* board = Group(root, "DeparturesBoard", {0, 7.8f, 8.6f});
    Part(board, "Body", Mesh::Box({5.0f, 1.6f, 0.2f}), p.board, {0, 0, 0});
    // Rows sit at 0.45, 0 and -0.45, and 0.01 ahead of the body's face at -0.1 so that they are
    // not buried in it.
    for (int row = 0; row < 3; ++row)
        Part(board, "Row" + std::to_string(row), Mesh::Quad({4.4f, 0.28f}), p.boardRow,
             {0, 0.45f - 0.45f * static_cast<float>(row), -0.11f});
}
} // namespace

GameObject* BuildHomeScenery(GameObject* parent)
{
    const HallPalette palette;
    GameObject* root = Group(parent, "HomeScenery", {0, 0, 0});
    // The slab is 0.2 thick and centred at -0.1, which puts its top at y = 0, the ground level for
    // the rest of the hall.
    GameObject* floor = Part(root, "Floor", Mesh::Box({24.0f, 0.2f, 20.0f}), palette.floor, {0, -0.1f, 0});
    Layers::Define(HomeLayout::kFloorLayer, HomeLayout::kFloorLayerName);
    floor->SetLayer(HomeLayout::kFloorLayer);
    // The same size as the slab: a ray that meets the collider then lands on the visible floor,
    // and the anchor with it.
    floor->AddComponent<BoxCollider>()->SetSize({24.0f, 0.2f, 20.0f});
    Part(root, "FloorStripe", Mesh::Box({1.2f, 0.02f, 20.0f}), palette.floorStripe, {0, 0.01f, 0});
    BuildWalls(root, palette);
    BuildDesk(root, palette);
    BuildPlants(root, palette);
    BuildBenchesAndBoard(root, palette);
    // Where the officer stands whatever the screen's shape: placed under its screen point when
    // it first runs, which the officer's HomeCharacter makes the first menu with a still camera.
    GameObject* spot = Group(root, "OfficerSpot", HomeLayout::kOfficerSpot);
    auto* place = spot->AddComponent<PlaceFromScreenPosition>();
    place->m_raycastLayer = HomeLayout::kFloorLayer;
    place->screenPosition = {HomeLayout::kOfficerScreenX, HomeLayout::kOfficerScreenY};
    // Switched off only after the layer and the screen point are set, so the component has both
    // when the spot is turned on.
    spot->SetActive(false);
    return root;
}
