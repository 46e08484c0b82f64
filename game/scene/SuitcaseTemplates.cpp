/*
 * Makes one Template for each suitcase model, with a builder that assembles a suitcase from simple
 * meshes. For each copy the builder takes the model's dimensions from ShapeOf, adds the shell and
 * details with BuildModel, adds the symbol, badge, tag and sparkles with BuildCheckInParts, and
 * ends with a box collider. The Shape ties these steps together: positions are derived from it,
 * with the floor at y = 0 under the root. A Kit held by the template keeps meshes and materials
 * between copies.
 */
#include "game/scene/SuitcaseTemplates.h"

#include <functional>
#include <map>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/levels/checkin/LuggageToCheck.h"
#include "game/scene/SceneryParts.h"

using SceneryParts::Group;

namespace {
// The colour a suitcase shows until the level paints it (a neutral grey-blue).
const Color kUnpainted = Color::Hex(0x8EA4B8);

// The overall height of a suitcase without its handle is lift + size.y, a sum that the details,
// the tag and the collider all use.
struct Shape {
    glm::vec3 size; // the shell: x wide, y high, z deep
    float lift;     // wheels or feet under the shell
};

// A name not listed here gets the shape of the hard suitcase, while the last branch of BuildModel
// gives it the details of the cabin one. A new model therefore needs a case in both functions and
// an entry in ModelNames.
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

// The meshes and materials of one model, made by its first copy and shared by the later
// ones: what a copy changes (its paint, its decals, a flicker) goes through its renderer's
// own material instance, so sharing is never seen.
class Kit {
public:
    // `mesh` runs only when the key is new; later copies get the stored mesh and whatever their
    // builder would have made is ignored. So a part's mesh may depend on the model, but not on the
    // single copy.
    GameObject* Part(GameObject* parent, const std::string& name, const std::function<MeshPtr()>& mesh,
                     MaterialPtr material, const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f),
                     const glm::vec3& scale = glm::vec3(1.0f))
    {
        // The key is the parent's name plus the part's name. Two different parts with the same
        // pair would share the first one's mesh, which is why repeated parts such as wheels carry
        // a number.
        MeshPtr& cached = m_meshes[parent->name() + "/" + name];
        if (!cached)
            cached = mesh();
        return SceneryParts::Part(parent, name, cached, std::move(material), position, euler, scale);
    }
    // The name alone is the key: asking again for the same name with another colour returns the
    // first material. A new colour needs a new name.
    MaterialPtr Paint(const Color& color, const std::string& name)
    {
        return Cached(name, [&] { return SceneryParts::Paint(color, name); });
    }
    MaterialPtr Glow(const Color& color, const std::string& name)
    {
        return Cached(name, [&] { return SceneryParts::Glow(color, name); });
    }
    // The texture counts only at the first call for a name. The front and back symbols use
    // separate names, so they get separate materials although they start with the same picture.
    MaterialPtr Decal(const std::string& name, const std::string& texture)
    {
        return Cached(name, [&] {
            MaterialPtr m = Material::Create("Unlit/Transparent", name);
            m->SetColor(Color::White());
            m->SetMainTexture(std::make_shared<Texture2D>(texture));
            return m;
        });
    }

private:
    // `make` is called before this returns and is not stored, so the callers' lambdas may safely
    // capture their arguments by reference.
    MaterialPtr Cached(const std::string& name, const std::function<MaterialPtr()>& make)
    {
        MaterialPtr& m = m_materials[name];
        if (!m)
            m = make();
        return m;
    }
    std::map<std::string, MeshPtr> m_meshes;
    std::map<std::string, MaterialPtr> m_materials;
};

void Wheels(Kit& kit, GameObject* root, const Shape& s, const MaterialPtr& rubber)
{
    // The lowest bit of i picks the side and i < 2 picks the -z pair. On the hard suitcase that
    // gives x = +-(0.55 - 0.12) = +-0.43 and z = +-(0.25 - 0.09) = +-0.16. With a radius of 0.05
    // and the centre at 0.05 the wheels just touch the floor.
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (s.size.x * 0.5f - 0.12f);
        const float z = (i < 2 ? -1.0f : 1.0f) * (s.size.z * 0.5f - 0.09f);
        kit.Part(root, "Wheel" + std::to_string(i), [&] { return Mesh::Cylinder(0.05f, 0.05f); }, rubber, {x, 0.05f, z},
                 {90.0f, 0, 0});
    }
}

// The shell and the model's own details. The shell is the first part: it is the renderer the
// level paints.
void BuildModel(Kit& kit, GameObject* root, std::string_view model, const Shape& s)
{
    const MaterialPtr trim = kit.Paint(Color::Hex(0x2B3036), "SuitcaseTrim");
    const MaterialPtr metal = kit.Paint(Color::Hex(0xC9D1D9), "SuitcaseMetal");
    // Height of the shell's centre and of its upper edge. For the hard suitcase: 0.1 + 0.625 =
    // 0.725 and 0.1 + 1.25 = 1.35.
    const float cy = s.lift + s.size.y * 0.5f;
    const float top = s.lift + s.size.y;
    // The duffel is a capsule turned on its side. Its radius is half its height, 0.35, and its
    // centre lies at that height, so it rests on the floor without lift. This branch returns
    // before the box shell and the wheels.
    if (model == "duffel") {
        const float r = s.size.y * 0.5f;
        kit.Part(root, "Body", [&] { return Mesh::Capsule(r, s.size.x); }, kit.Paint(kUnpainted, "SuitcaseBody"),
                 {0, r, 0}, {0, 0, 90.0f});
        // The straps are 0.015 larger in radius than the bag, so they stand out from its surface
        // instead of lying inside it.
        for (int i = 0; i < 2; ++i)
            kit.Part(root, i == 0 ? "StrapL" : "StrapR", [&] { return Mesh::Cylinder(r + 0.015f, 0.08f); }, trim,
                     {i == 0 ? -0.38f : 0.38f, r, 0}, {0, 0, 90.0f});
        kit.Part(root, "Zip",
                 [&] {
                     return Mesh::Box({s.size.x * 0.6f, 0.025f, 0.04f});
                 },
                 metal, {0, s.size.y + 0.005f, 0});
        kit.Part(root, "Handles",
                 [&] {
                     return Mesh::RoundedBox({0.5f, 0.06f, 0.07f}, 0.025f);
                 },
                 trim, {0, s.size.y + 0.15f, 0});
        return;
    }
    kit.Part(root, "Body", [&] { return Mesh::RoundedBox(s.size, model == "trunk" ? 0.04f : 0.1f); },
             kit.Paint(kUnpainted, "SuitcaseBody"), {0, cy, 0});
    if (model == "trunk") {
        const MaterialPtr brass = kit.Paint(Color::Hex(0xD9A441), "TrunkBrass");
        // Strap and lid are 0.02 larger than the shell, which puts their faces 0.01 outside it.
        // Faces in the same plane would flicker.
        for (int i = 0; i < 2; ++i)
            kit.Part(root, "Strap" + std::to_string(i),
                     [&] {
                         return Mesh::Box({0.1f, s.size.y + 0.02f, s.size.z + 0.02f});
                     },
                     trim, {i == 0 ? -0.35f : 0.35f, cy, 0});
        kit.Part(root, "Lid",
                 [&] {
                     return Mesh::Box({s.size.x + 0.02f, 0.06f, s.size.z + 0.02f});
                 },
                 trim, {0, top - 0.18f, 0});
        // The lowest bit of i picks the side and i < 2 the lower pair. The centres are 0.05 inside
        // the shell and the pieces are 0.12 wide, so they stick out by 0.01. Their extra depth of
        // 0.03 keeps them in front of the lid and straps, which have 0.02.
        for (int i = 0; i < 4; ++i)
            kit.Part(
                root, "Corner" + std::to_string(i),
                [&] {
                    return Mesh::Box({0.12f, 0.12f, s.size.z + 0.03f});
                },
                brass,
                {(i % 2 == 0 ? -1.0f : 1.0f) * (s.size.x * 0.5f - 0.05f), i < 2 ? s.lift + 0.05f : top - 0.05f, 0});
        kit.Part(root, "Handle",
                 [&] {
                     return Mesh::RoundedBox({0.36f, 0.06f, 0.1f}, 0.03f);
                 },
                 trim, {0, top + 0.04f, 0});
        // The trunk ends here, before the wheels are added.
        return;
    }
    const MaterialPtr rubber = kit.Paint(Color::Hex(0x22262B), "SuitcaseRubber");
    Wheels(kit, root, s, rubber);
    if (model == "suitcase_hard") {
        // The ribs stand at x = -0.3, 0 and 0.3 on the +z face, which BuildCheckInParts treats as
        // the back.
        for (int i = 0; i < 3; ++i)
            kit.Part(root, "Rib" + std::to_string(i),
                     [&] {
                         return Mesh::RoundedBox({0.06f, s.size.y * 0.8f, 0.04f}, 0.02f);
                     },
                     trim, {-0.3f + 0.3f * static_cast<float>(i), cy, s.size.z * 0.5f + 0.005f});
        kit.Part(root, "Seam",
                 [&] {
                     return Mesh::Box({s.size.x + 0.02f, 0.05f, s.size.z + 0.02f});
                 },
                 trim, {0, cy + 0.1f, 0});
        kit.Part(root, "Handle",
                 [&] {
                     return Mesh::RoundedBox({0.4f, 0.06f, 0.1f}, 0.03f);
                 },
                 rubber, {0, top + 0.1f, 0});
        // The posts are 0.1 high with their centre 0.05 above the shell, so they reach from its
        // upper edge to the centre of the handle.
        kit.Part(root, "HandlePostL", [&] { return Mesh::Box({0.05f, 0.1f, 0.06f}); }, metal, {-0.17f, top + 0.05f, 0});
        kit.Part(root, "HandlePostR", [&] { return Mesh::Box({0.05f, 0.1f, 0.06f}); }, metal, {0.17f, top + 0.05f, 0});
    } else if (model == "suitcase_soft") {
        kit.Part(root, "Zip",
                 [&] {
                     return Mesh::Box({s.size.x + 0.01f, 0.03f, s.size.z + 0.01f});
                 },
                 metal, {0, cy, 0});
        kit.Part(root, "Pocket",
                 [&] {
                     return Mesh::RoundedBox({s.size.x * 0.7f, s.size.y * 0.45f, 0.06f}, 0.04f);
                 },
                 trim, {0, cy - 0.12f, s.size.z * 0.5f + 0.02f});
        kit.Part(root, "Handle",
                 [&] {
                     return Mesh::RoundedBox({0.46f, 0.06f, 0.1f}, 0.03f);
                 },
                 rubber, {0, top + 0.09f, 0});
    } else { // suitcase_cabin: the telescopic handle is up
        // The rods run from just inside the shell (top - 0.005) to top + 0.545 and end inside the
        // grip, which begins at top + 0.525. Changing their length means moving the grip as well.
        kit.Part(root, "RodL",
                 [&] {
                     return Mesh::Box({0.04f, 0.55f, 0.04f});
                 },
                 metal, {-0.2f, top + 0.27f, s.size.z * 0.3f});
        kit.Part(root, "RodR",
                 [&] {
                     return Mesh::Box({0.04f, 0.55f, 0.04f});
                 },
                 metal, {0.2f, top + 0.27f, s.size.z * 0.3f});
        kit.Part(root, "Grip",
                 [&] {
                     return Mesh::RoundedBox({0.48f, 0.07f, 0.08f}, 0.03f);
                 },
                 rubber, {0, top + 0.56f, s.size.z * 0.3f});
        kit.Part(root, "Corner",
                 [&] {
                     return Mesh::RoundedBox({s.size.x + 0.02f, 0.08f, s.size.z + 0.02f}, 0.03f);
                 },
                 trim, {0, s.lift + 0.06f, 0});
    }
}

// Adds the same four groups to any model, placed from its Shape. Their names are LuggageToCheck's
// constants, so rename them there. Symbol, tag and sparkles start hidden, while the badge starts
// visible.
void BuildCheckInParts(Kit& kit, GameObject* root, const Shape& s)
{
    const float cy = s.lift + s.size.y * 0.5f;
    // The front is the -z side. Both planes lie 0.012 outside the shell, clear of trims that stand
    // out by 0.01.
    const float front = -s.size.z * 0.5f - 0.012f;
    const float back = s.size.z * 0.5f + 0.012f;

    // The symbol, big on the front and on the back; the level sets its picture.
    GameObject* symbol = Group(root, LuggageToCheck::kSymbolName, {0, 0, 0});
    // Sized by the shorter edge so that it fits flat and tall models alike: 1.1 * 0.42 = 0.462 on
    // the hard suitcase, 0.7 * 0.42 = 0.294 on the duffel.
    const float side = std::min(s.size.x, s.size.y) * 0.42f;
    // Moved to the right by a fifth of the width to make room for the badge. On the hard suitcase
    // the symbol covers x from -0.011 to 0.451, and the badge ends at -0.308 + 0.16 = -0.148.
    kit.Part(symbol, "Front",
             [&] {
                 return Mesh::Quad({side, side});
             },
             kit.Decal("SymbolFront", "luggage_symbol_circle"), {s.size.x * 0.2f, cy + 0.04f, front - 0.04f});
    // Turned by 180 degrees to face +z, and centred because there is no badge on this side. The
    // extra 0.04 puts it 0.052 from the shell, just beyond the soft suitcase's pocket, which
    // stands out by 0.05.
    kit.Part(symbol, "Back",
             [&] {
                 return Mesh::Quad({side, side});
             },
             kit.Decal("SymbolBack", "luggage_symbol_circle"), {0, cy, back + 0.04f}, {0, 180.0f, 0});
    symbol->SetActive(false);

    // The destination badge hangs on the front, left of the symbol.
    GameObject* badge = Group(root, LuggageToCheck::kBadgeName, {-s.size.x * 0.28f, cy + 0.02f, front - 0.05f});
    kit.Part(badge, "Picture",
             [&] {
                 return Mesh::Quad({0.32f, 0.32f});
             },
             kit.Decal("BadgePicture", "luggage_badge_ny"), {0, 0, 0});

    // The check-in tag: a white label on a string from the handle.
    GameObject* ticket =
        Group(root, LuggageToCheck::kTicketName, {s.size.x * 0.36f, s.lift + s.size.y - 0.1f, front - 0.03f});
    // Label and stripe have the same tilt of 8 degrees, so they read as one piece. The stripe is
    // slightly wider and thicker than the label, which keeps it visible on both faces.
    kit.Part(ticket, "Label",
             [&] {
                 return Mesh::RoundedBox({0.2f, 0.34f, 0.02f}, 0.02f);
             },
             kit.Paint(Color::Hex(0xFFFDF5), "TicketLabel"), {0, -0.12f, 0}, {0, 0, 8.0f});
    kit.Part(ticket, "Stripe",
             [&] {
                 return Mesh::Box({0.21f, 0.06f, 0.025f});
             },
             kit.Paint(Color::Hex(0x2ECC71), "TicketStripe"), {0, -0.02f, 0}, {0, 0, 8.0f});
    ticket->SetActive(false);

    GameObject* fx =
        Group(root, LuggageToCheck::kFxTicketName, {s.size.x * 0.36f, s.lift + s.size.y + 0.15f, front - 0.05f});
    const MaterialPtr sparkle = kit.Glow(Color::Hex(0xFFE066), "TicketSparkle");
    // Offsets from the group, which sits above the shell's upper edge at the same x as the tag.
    // The loop below runs to 4, so another spot needs a higher limit.
    const glm::vec3 spots[] = {{0, 0, 0}, {0.16f, 0.1f, 0}, {-0.14f, 0.14f, 0}, {0.06f, 0.26f, 0}};
    for (int i = 0; i < 4; ++i)
        kit.Part(
            fx, "Sparkle" + std::to_string(i), [&] { return Mesh::Sphere(0.045f, 8, 6); }, sparkle, spots[i]);
    fx->SetActive(false);
}
} // namespace

namespace SuitcaseTemplates {
// The views point at string literals and the list is static, so both the reference and its entries
// stay valid for the whole run.
const std::vector<std::string_view>& ModelNames()
{
    static const std::vector<std::string_view> names = {"suitcase_hard", "suitcase_soft", "suitcase_cabin", "duffel",
                                                        "trunk"};
    return names;
}

std::shared_ptr<const Template> Build(std::string_view model)
{
    // The builder runs later, when a copy is made, so it keeps its own string; the caller's view
    // may no longer be valid by then.
    const std::string name(model);
    // The captured pointer keeps the Kit alive as long as the template's builder. Each call makes
    // a new one, so models share no meshes or materials with each other, nor do two templates of
    // the same model.
    auto kit = std::make_shared<Kit>();
    return std::make_shared<Template>(name, [name, kit](GameObject& root) {
        const Shape s = ShapeOf(name);
        BuildModel(*kit, &root, name, s);
        BuildCheckInParts(*kit, &root, s);
        auto* collider = root.AddComponent<BoxCollider>();
        // The box runs from the floor to the shell's upper edge: 1.35 high with its centre at
        // 0.675 for the hard suitcase. Handles above the shell and the check-in parts in front of
        // it are outside the box.
        collider->SetSize({s.size.x, s.lift + s.size.y, s.size.z});
        collider->SetCenter({0, (s.lift + s.size.y) * 0.5f, 0});
    });
}

// The result has the order of ModelNames, so an index into one fits the other.
std::vector<std::shared_ptr<const Template>> Build()
{
    std::vector<std::shared_ptr<const Template>> out;
    for (std::string_view model : ModelNames())
        out.push_back(Build(model));
    return out;
}
} // namespace SuitcaseTemplates
