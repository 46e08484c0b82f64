#include "game/scene/SuitcaseTemplates.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/levels/checkin/LuggageToCheck.h"
#include "game/scene/SceneryParts.h"

using namespace SceneryParts;

namespace {
// The colour a suitcase shows until the level paints it (a neutral grey-blue).
const Color kUnpainted = Color::Hex(0x8EA4B8);

struct Shape {
    glm::vec3 size; // the shell: x wide, y high, z deep
    float lift;     // wheels or feet under the shell
};

Shape ShapeOf(std::string_view model)
{
    if (model == "suitcase_soft")
        return {{1.45f, 0.9f, 0.55f}, 0.08f};
    if (model == "suitcase_cabin")
        return {{0.85f, 0.95f, 0.45f}, 0.1f};
    if (model == "duffel")
        return {{1.35f, 0.7f, 0.7f}, 0.0f};
    if (model == "trunk")
        return {{1.3f, 0.8f, 0.7f}, 0.06f};
    return {{1.1f, 1.25f, 0.5f}, 0.1f}; // suitcase_hard
}

MaterialPtr Decal(std::string name, const std::string& texture)
{
    MaterialPtr m = Material::Create("Unlit/Transparent", std::move(name));
    m->SetColor(Color::White());
    m->SetMainTexture(std::make_shared<Texture2D>(texture));
    return m;
}

void Wheels(GameObject* root, const Shape& s, const MaterialPtr& rubber)
{
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (s.size.x * 0.5f - 0.12f);
        const float z = (i < 2 ? -1.0f : 1.0f) * (s.size.z * 0.5f - 0.09f);
        Part(root, "Wheel" + std::to_string(i), Mesh::Cylinder(0.05f, 0.05f), rubber, {x, 0.05f, z}, {90.0f, 0, 0});
    }
}

// The shell and the model's own details. The shell is the first part: it is the renderer the
// level paints.
void BuildModel(GameObject* root, std::string_view model, const Shape& s)
{
    const MaterialPtr trim = Paint(Color::Hex(0x2B3036), "SuitcaseTrim");
    const MaterialPtr metal = Paint(Color::Hex(0xC9D1D9), "SuitcaseMetal");
    const float cy = s.lift + s.size.y * 0.5f;
    const float top = s.lift + s.size.y;
    if (model == "duffel") {
        const float r = s.size.y * 0.5f;
        Part(root, "Body", Mesh::Capsule(r, s.size.x), Paint(kUnpainted, "SuitcaseBody"), {0, r, 0}, {0, 0, 90.0f});
        for (int i = 0; i < 2; ++i)
            Part(root, i == 0 ? "StrapL" : "StrapR", Mesh::Cylinder(r + 0.015f, 0.08f), trim,
                 {i == 0 ? -0.38f : 0.38f, r, 0}, {0, 0, 90.0f});
        Part(root, "Zip", Mesh::Box({s.size.x * 0.6f, 0.025f, 0.04f}), metal, {0, s.size.y + 0.005f, 0});
        Part(root, "Handles", Mesh::RoundedBox({0.5f, 0.06f, 0.07f}, 0.025f), trim, {0, s.size.y + 0.15f, 0});
        return;
    }
    Part(root, "Body", Mesh::RoundedBox(s.size, model == "trunk" ? 0.04f : 0.1f), Paint(kUnpainted, "SuitcaseBody"),
         {0, cy, 0});
    if (model == "trunk") {
        const MaterialPtr brass = Paint(Color::Hex(0xD9A441), "TrunkBrass");
        for (int i = 0; i < 2; ++i)
            Part(root, "Strap" + std::to_string(i), Mesh::Box({0.1f, s.size.y + 0.02f, s.size.z + 0.02f}), trim,
                 {i == 0 ? -0.35f : 0.35f, cy, 0});
        Part(root, "Lid", Mesh::Box({s.size.x + 0.02f, 0.06f, s.size.z + 0.02f}), trim, {0, top - 0.18f, 0});
        for (int i = 0; i < 4; ++i)
            Part(root, "Corner" + std::to_string(i), Mesh::Box({0.12f, 0.12f, s.size.z + 0.03f}), brass,
                 {(i % 2 == 0 ? -1.0f : 1.0f) * (s.size.x * 0.5f - 0.05f), i < 2 ? s.lift + 0.05f : top - 0.05f, 0});
        Part(root, "Handle", Mesh::RoundedBox({0.36f, 0.06f, 0.1f}, 0.03f), trim, {0, top + 0.04f, 0});
        return;
    }
    const MaterialPtr rubber = Paint(Color::Hex(0x22262B), "SuitcaseRubber");
    Wheels(root, s, rubber);
    if (model == "suitcase_hard") {
        for (int i = 0; i < 3; ++i)
            Part(root, "Rib" + std::to_string(i), Mesh::RoundedBox({0.06f, s.size.y * 0.8f, 0.04f}, 0.02f), trim,
                 {-0.3f + 0.3f * static_cast<float>(i), cy, s.size.z * 0.5f + 0.005f});
        Part(root, "Seam", Mesh::Box({s.size.x + 0.02f, 0.05f, s.size.z + 0.02f}), trim, {0, cy + 0.1f, 0});
        Part(root, "Handle", Mesh::RoundedBox({0.4f, 0.06f, 0.1f}, 0.03f), rubber, {0, top + 0.1f, 0});
        Part(root, "HandlePostL", Mesh::Box({0.05f, 0.1f, 0.06f}), metal, {-0.17f, top + 0.05f, 0});
        Part(root, "HandlePostR", Mesh::Box({0.05f, 0.1f, 0.06f}), metal, {0.17f, top + 0.05f, 0});
    } else if (model == "suitcase_soft") {
        Part(root, "Zip", Mesh::Box({s.size.x + 0.01f, 0.03f, s.size.z + 0.01f}), metal, {0, cy, 0});
        Part(root, "Pocket", Mesh::RoundedBox({s.size.x * 0.7f, s.size.y * 0.45f, 0.06f}, 0.04f), trim,
             {0, cy - 0.12f, s.size.z * 0.5f + 0.02f});
        Part(root, "Handle", Mesh::RoundedBox({0.46f, 0.06f, 0.1f}, 0.03f), rubber, {0, top + 0.09f, 0});
    } else { // suitcase_cabin: the telescopic handle is up
        Part(root, "RodL", Mesh::Box({0.04f, 0.55f, 0.04f}), metal, {-0.2f, top + 0.27f, s.size.z * 0.3f});
        Part(root, "RodR", Mesh::Box({0.04f, 0.55f, 0.04f}), metal, {0.2f, top + 0.27f, s.size.z * 0.3f});
        Part(root, "Grip", Mesh::RoundedBox({0.48f, 0.07f, 0.08f}, 0.03f), rubber, {0, top + 0.56f, s.size.z * 0.3f});
        Part(root, "Corner", Mesh::RoundedBox({s.size.x + 0.02f, 0.08f, s.size.z + 0.02f}, 0.03f), trim,
             {0, s.lift + 0.06f, 0});
    }
}

void BuildCheckInParts(GameObject* root, const Shape& s)
{
    const float cy = s.lift + s.size.y * 0.5f;
    const float front = -s.size.z * 0.5f - 0.012f;
    const float back = s.size.z * 0.5f + 0.012f;

    // The symbol, big on the front and on the back; the level sets its picture.
    GameObject* symbol = Group(root, LuggageToCheck::kSymbolName, {0, 0, 0});
    const float side = std::min(s.size.x, s.size.y) * 0.42f;
    Part(symbol, "Front", Mesh::Quad({side, side}), Decal("SymbolFront", "luggage_symbol_circle"),
         {s.size.x * 0.2f, cy + 0.04f, front - 0.04f});
    Part(symbol, "Back", Mesh::Quad({side, side}), Decal("SymbolBack", "luggage_symbol_circle"),
         {0, cy, back + 0.04f}, {0, 180.0f, 0});
    symbol->SetActive(false);

    // The destination badge hangs on the front, left of the symbol.
    GameObject* badge = Group(root, LuggageToCheck::kBadgeName, {-s.size.x * 0.28f, cy + 0.02f, front - 0.05f});
    Part(badge, "Picture", Mesh::Quad({0.32f, 0.32f}), Decal("BadgePicture", "luggage_badge_ny"), {0, 0, 0});

    // The check-in tag: a white label on a string from the handle.
    GameObject* ticket = Group(root, LuggageToCheck::kTicketName, {s.size.x * 0.36f, s.lift + s.size.y - 0.1f, front - 0.03f});
    Part(ticket, "Label", Mesh::RoundedBox({0.2f, 0.34f, 0.02f}, 0.02f), Paint(Color::Hex(0xFFFDF5), "TicketLabel"),
         {0, -0.12f, 0}, {0, 0, 8.0f});
    Part(ticket, "Stripe", Mesh::Box({0.21f, 0.06f, 0.025f}), Paint(Color::Hex(0x2ECC71), "TicketStripe"),
         {0, -0.02f, 0}, {0, 0, 8.0f});
    ticket->SetActive(false);

    GameObject* fx = Group(root, LuggageToCheck::kFxTicketName, {s.size.x * 0.36f, s.lift + s.size.y + 0.15f, front - 0.05f});
    const MaterialPtr sparkle = Glow(Color::Hex(0xFFE066), "TicketSparkle");
    const glm::vec3 spots[] = {{0, 0, 0}, {0.16f, 0.1f, 0}, {-0.14f, 0.14f, 0}, {0.06f, 0.26f, 0}};
    for (int i = 0; i < 4; ++i)
        Part(fx, "Sparkle" + std::to_string(i), Mesh::Sphere(0.045f, 8, 6), sparkle, spots[i]);
    fx->SetActive(false);
}
} // namespace

namespace SuitcaseTemplates {
const std::vector<std::string_view>& ModelNames()
{
    static const std::vector<std::string_view> names = {"suitcase_hard", "suitcase_soft", "suitcase_cabin", "duffel",
                                                        "trunk"};
    return names;
}

std::shared_ptr<const Template> Build(std::string_view model)
{
    const std::string name(model);
    return std::make_shared<Template>(name, [name](GameObject& root) {
        const Shape s = ShapeOf(name);
        BuildModel(&root, name, s);
        BuildCheckInParts(&root, s);
        auto* collider = root.AddComponent<BoxCollider>();
        collider->SetSize({s.size.x, s.lift + s.size.y, s.size.z});
        collider->SetCenter({0, (s.lift + s.size.y) * 0.5f, 0});
    });
}

std::vector<std::shared_ptr<const Template>> Build()
{
    std::vector<std::shared_ptr<const Template>> out;
    for (std::string_view model : ModelNames())
        out.push_back(Build(model));
    return out;
}
} // namespace SuitcaseTemplates
