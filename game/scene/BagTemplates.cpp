/*
 * Turns the bag entries of the catalogue into templates that can build a bag object on demand.
 * Each bag has two models under one root: a visible case resting on the belt, and a hidden X-ray
 * copy whose articles are laid out in a grid. Build checks the model names and wraps BuildBag in a
 * Template; BuildBag picks the dimensions and colour, then calls one case builder and
 * BuildXrayCopy, both with the same dimensions so that the copy matches the case. The common
 * materials live in one SharedLooks that all the templates share.
 */
#include "game/scene/BagTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ContentError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/core/BagCatalogue.h"
#include "game/levels/bags/Article.h"
#include "game/levels/bags/Bag.h"
#include "game/levels/bags/ObjectToScan.h"
#include "game/scene/ProductIcons.h"
#include "game/scene/SceneryParts.h"

using namespace SceneryParts;

namespace {
// Outer size of each model's case (x wide, y high, z deep) and the height of its bottom.
struct CaseShape {
    glm::vec3 size;
    // Lifts the case off the belt. The height of the wheels or feet in the case builders has to
    // match it, or they would float or sink into the case.
    float lift; // wheels or feet under the case
};

// A name without a branch gets the suitcase's dimensions. BuildBag falls back in the same way, so
// the dimensions and the model still belong together.
CaseShape ShapeOf(std::string_view model)
{
    if (model == "duffel")
        return {{1.6f, 0.76f, 0.76f}, 0.0f};
    if (model == "backpack")
        return {{0.85f, 1.1f, 0.5f}, 0.0f};
    if (model == "briefcase")
        return {{1.3f, 0.85f, 0.32f}, 0.04f};
    return {{1.5f, 1.05f, 0.5f}, 0.1f}; // suitcase
}

// FNV-1a in 32 bits: XOR each byte in, then multiply, with overflow wrapping as unsigned
// arithmetic does. Unlike std::hash it gives the same value on every platform, so a bag keeps its
// colour between runs and builds.
uint32_t NameHash(std::string_view name)
{
    uint32_t h = 2166136261u;
    // The cast to unsigned char keeps bytes above 127 from being sign-extended where char is
    // signed, which would change the hash.
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Chooses a colour from the model's palette by the bag's name, so the same name and model give the
// same colour each time. A suitcase named "a" hashes to 0xE40C292C, whose remainder by 8 is 4, and
// gets 0x9B5DE5. Adding or removing a palette entry changes the remainders and so recolours
// existing bags, and an empty palette would divide by zero.
Color CaseColor(std::string_view model, std::string_view name)
{
    static const std::vector<uint32_t> suitcase = {0x2EC4B6, 0xFF6B6B, 0x3D5A80, 0xF4A261,
                                                   0x9B5DE5, 0xE63946, 0x06D6A0, 0xFFB703};
    static const std::vector<uint32_t> duffel = {0x264653, 0x2A9D8F, 0xE76F51, 0x8D99AE, 0x6D597A, 0xB5838D};
    static const std::vector<uint32_t> backpack = {0xEF476F, 0x118AB2, 0xFFD166, 0x06D6A0, 0x073B4C, 0xF78C6B};
    static const std::vector<uint32_t> briefcase = {0x5C3D2E, 0x2B2D42, 0x7F5539, 0x1D3557};
    const std::vector<uint32_t>& palette = model == "duffel"      ? duffel
                                           : model == "backpack"  ? backpack
                                           : model == "briefcase" ? briefcase
                                                                  : suitcase;
    return Color::Hex(palette[NameHash(name) % palette.size()]);
}

// Scales the colour channels and keeps the alpha. The trims derive their colour from the case
// through this, so they suit any palette entry.
Color Darker(const Color& c, float k = 0.65f) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The materials every bag shares; made once per build of the templates.
struct SharedLooks {
    MaterialPtr shadow;
    MaterialPtr metal;
    MaterialPtr rubber;
    MaterialPtr gold;
    MaterialPtr xrayCase;
    // One translucent material per family, in the order of the enum's table. Family() searches it
    // from front to back, which is cheap for so short a list.
    std::vector<std::pair<ProductFamily, MaterialPtr>> families;

    SharedLooks()
    {
        shadow = Material::Create("Unlit/Transparent", "BagShadow");
        shadow->SetColor(Color(0, 0, 0, 0.28f));
        shadow->SetMainTexture(std::make_shared<Texture2D>("softdot"));
        metal = Paint(Color::Hex(0xC9D1D9), "BagMetal");
        rubber = Paint(Color::Hex(0x22262B), "BagRubber");
        gold = Paint(Color::Hex(0xE9B949), "BagClasp");
        xrayCase = Material::Create("Unlit/Transparent", "XrayCase");
        xrayCase->SetColor(Color(0.45f, 0.85f, 1.0f, 0.22f));
        // Going through the enum's table gives a newly added family its material without a change
        // here; its colour still has to be added to FamilyColor, or it comes out white.
        for (const auto& [family, name] : EnumTable<ProductFamily>::entries) {
            MaterialPtr m = Material::Create("Unlit/Transparent", std::string("Xray") + name);
            m->SetColor(BagTemplates::FamilyColor(family).WithAlpha(0.85f));
            families.emplace_back(family, std::move(m));
        }
    }

    MaterialPtr Family(ProductFamily family) const
    {
        for (const auto& [f, m] : families)
            if (f == family)
                return m;
        // Reached only for a value that is not in the enum's table. It relies on the table having
        // at least one entry.
        return families.front().second;
    }
};

// --- visible models -------------------------------------------------------------------------

void BuildSuitcase(GameObject* model, const CaseShape& s, const Color& color, const SharedLooks& looks)
{
    const MaterialPtr body = Paint(color, "SuitcaseBody");
    const MaterialPtr trim = Paint(Darker(color), "SuitcaseTrim");
    // The centre's height above the belt: for the suitcase 0.1 + 1.05 / 2 = 0.625.
    const float cy = s.lift + s.size.y * 0.5f;
    Part(model, "Body", Mesh::RoundedBox(s.size, 0.12f), body, {0, cy, 0});
    for (int i = 0; i < 3; ++i) // moulded ribs on the front
        Part(model, "Rib" + std::to_string(i), Mesh::RoundedBox({0.06f, s.size.y * 0.78f, 0.04f}, 0.02f), trim,
             {-0.4f + 0.4f * static_cast<float>(i), cy, -s.size.z * 0.5f - 0.01f});
    // The band is 0.02 larger than the body in width and depth, so it stands out on all sides and
    // does not share a surface with it.
    Part(model, "Band", Mesh::Box({s.size.x + 0.02f, 0.07f, s.size.z + 0.02f}), trim, {0, cy + 0.12f, 0});
    const float top = s.lift + s.size.y;
    Part(model, "Handle", Mesh::RoundedBox({0.5f, 0.07f, 0.12f}, 0.03f), looks.rubber, {0, top + 0.13f, 0});
    Part(model, "HandlePostL", Mesh::Box({0.06f, 0.13f, 0.08f}), looks.metal, {-0.22f, top + 0.06f, 0});
    Part(model, "HandlePostR", Mesh::Box({0.06f, 0.13f, 0.08f}), looks.metal, {0.22f, top + 0.06f, 0});
    // The lowest bit of i picks left or right and i < 2 picks front or back, which gives the four
    // corners. The wheels have a radius of 0.05 with their centre at 0.05, so they touch the belt
    // and fill the lift of 0.1.
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (s.size.x * 0.5f - 0.14f);
        const float z = (i < 2 ? -1.0f : 1.0f) * (s.size.z * 0.5f - 0.1f);
        Part(model, "Wheel" + std::to_string(i), Mesh::Cylinder(0.05f, 0.05f), looks.rubber, {x, 0.05f, z},
             {90.0f, 0, 0});
    }
}

void BuildDuffel(GameObject* model, const CaseShape& s, const Color& color, const SharedLooks& looks)
{
    const MaterialPtr body = Paint(color, "DuffelBody");
    const MaterialPtr strap = Paint(Darker(color, 0.55f), "DuffelStrap");
    // Half the height serves as the capsule's radius and also as its centre height, so the bag
    // lies on the belt. The lift is not used here, which is right only while ShapeOf gives the
    // duffel a lift of 0.
    const float r = s.size.y * 0.5f;
    // The capsule's axis is y: laid along x.
    Part(model, "Body", Mesh::Capsule(r, s.size.x), body, {0, r, 0}, {0, 0, 90.0f});
    // Rings around the body: a radius 0.015 larger than the capsule's makes them show on its
    // surface, and they are turned along x like the body.
    for (int i = 0; i < 2; ++i)
        Part(model, i == 0 ? "StrapL" : "StrapR", Mesh::Cylinder(r + 0.015f, 0.09f), strap,
             {i == 0 ? -0.42f : 0.42f, r, 0}, {0, 0, 90.0f});
    Part(model, "Zip", Mesh::Box({s.size.x * 0.62f, 0.025f, 0.04f}), looks.metal, {0, s.size.y + 0.005f, 0});
    Part(model, "Handles", Mesh::RoundedBox({0.56f, 0.06f, 0.07f}, 0.025f), strap, {0, s.size.y + 0.16f, 0});
    Part(model, "HandlePostL", Mesh::Box({0.05f, 0.17f, 0.05f}), strap, {-0.26f, s.size.y + 0.07f, 0});
    Part(model, "HandlePostR", Mesh::Box({0.05f, 0.17f, 0.05f}), strap, {0.26f, s.size.y + 0.07f, 0});
    Part(model, "Tag", Mesh::RoundedBox({0.16f, 0.22f, 0.03f}, 0.015f), looks.gold, {0.62f, r + 0.05f, -r - 0.02f});
}

void BuildBackpack(GameObject* model, const CaseShape& s, const Color& color, const SharedLooks& looks)
{
    const MaterialPtr body = Paint(color, "BackpackBody");
    const MaterialPtr trim = Paint(Darker(color), "BackpackTrim");
    // Counts from the belt without the lift, which ShapeOf sets to 0 for this model. A lift added
    // there would have to be added here as well.
    const float cy = s.size.y * 0.5f;
    Part(model, "Body", Mesh::RoundedBox(s.size, 0.2f), body, {0, cy, 0});
    Part(model, "Flap", Mesh::RoundedBox({s.size.x + 0.02f, 0.32f, s.size.z + 0.02f}, 0.12f), trim,
         {0, s.size.y - 0.12f, 0});
    Part(model, "Pocket", Mesh::RoundedBox({0.6f, 0.42f, 0.16f}, 0.07f), trim, {0, 0.32f, -s.size.z * 0.5f - 0.04f});
    Part(model, "PocketZip", Mesh::Box({0.46f, 0.025f, 0.02f}), looks.metal, {0, 0.5f, -s.size.z * 0.5f - 0.12f});
    Part(model, "TopHandle", Mesh::RoundedBox({0.3f, 0.06f, 0.08f}, 0.025f), looks.rubber, {0, s.size.y + 0.08f, 0});
    // The straps are on the positive z side, the back of the bag as the player sees it; the pocket
    // and its zip are on the front.
    for (int i = 0; i < 2; ++i)
        Part(model, i == 0 ? "StrapL" : "StrapR", Mesh::RoundedBox({0.09f, s.size.y * 0.8f, 0.05f}, 0.02f), trim,
             {i == 0 ? -0.22f : 0.22f, cy, s.size.z * 0.5f + 0.02f});
}

void BuildBriefcase(GameObject* model, const CaseShape& s, const Color& color, const SharedLooks& looks)
{
    const MaterialPtr body = Paint(color, "BriefcaseBody");
    const MaterialPtr trim = Paint(Darker(color, 0.5f), "BriefcaseTrim");
    const float cy = s.lift + s.size.y * 0.5f;
    Part(model, "Body", Mesh::RoundedBox(s.size, 0.06f), body, {0, cy, 0});
    // The seam and the clasps below share the height of 72 percent of the case, so the clasps sit
    // on the seam. Change both together.
    Part(model, "Seam", Mesh::Box({s.size.x + 0.01f, 0.03f, s.size.z + 0.01f}), trim,
         {0, s.lift + s.size.y * 0.72f, 0});
    const float top = s.lift + s.size.y;
    Part(model, "Handle", Mesh::RoundedBox({0.42f, 0.07f, 0.1f}, 0.03f), trim, {0, top + 0.12f, 0});
    Part(model, "HandlePostL", Mesh::Box({0.05f, 0.12f, 0.06f}), looks.gold, {-0.18f, top + 0.05f, 0});
    Part(model, "HandlePostR", Mesh::Box({0.05f, 0.12f, 0.06f}), looks.gold, {0.18f, top + 0.05f, 0});
    for (int i = 0; i < 2; ++i)
        Part(model, i == 0 ? "ClaspL" : "ClaspR", Mesh::Box({0.12f, 0.08f, 0.03f}), looks.gold,
             {i == 0 ? -0.38f : 0.38f, s.lift + s.size.y * 0.72f, -s.size.z * 0.5f - 0.01f});
    // Feet 0.04 high, matching the briefcase's lift of 0.04 in ShapeOf.
    for (int i = 0; i < 2; ++i)
        Part(model, "Foot" + std::to_string(i), Mesh::Box({0.12f, 0.04f, 0.2f}), looks.rubber,
             {i == 0 ? -0.45f : 0.45f, 0.02f, 0});
}

// --- X-ray copy -----------------------------------------------------------------------------

// Each family's primitive and proportions (in units of the article's cell).
struct ArticleShape {
    MeshPtr mesh;
    glm::vec3 scale;
    glm::vec3 euler;
};

// Gives each family a silhouette of its own, so articles differ in outline as well as in colour.
// The meshes are shared basic shapes that the scale flattens or stretches: the capsule of height 2
// with a y scale of 0.45 becomes 0.9 of a cell long.
ArticleShape ShapeForFamily(ProductFamily family)
{
    switch (family) {
    case ProductFamily::WEAPONS: return {Mesh::RoundedBox({1, 1, 1}, 0.1f), {1.0f, 0.28f, 0.18f}, {0, 0, 20.0f}};
    case ProductFamily::TOOLS: return {Mesh::RoundedBox({1, 1, 1}, 0.1f), {0.9f, 0.32f, 0.2f}, {0, 0, -15.0f}};
    case ProductFamily::CLOTHES: return {Mesh::RoundedBox({1, 1, 1}, 0.15f), {0.85f, 0.7f, 0.12f}, {}};
    case ProductFamily::ELECTRONIC: return {Mesh::RoundedBox({1, 1, 1}, 0.08f), {0.75f, 0.55f, 0.18f}, {}};
    case ProductFamily::TOYS: return {Mesh::RoundedBox({1, 1, 1}, 0.25f), {0.7f, 0.6f, 0.3f}, {0, 0, 10.0f}};
    case ProductFamily::FRUITS:
    case ProductFamily::SPORTS:
    case ProductFamily::VIP: return {Mesh::Sphere(0.5f), {0.75f, 0.75f, 0.4f}, {}};
    case ProductFamily::JEWELRY: return {Mesh::Sphere(0.5f), {0.5f, 0.5f, 0.3f}, {}};
    case ProductFamily::FOOD:
    // Tipped by 70 degrees about x, so the camera looks almost straight at the round face and the
    // flat cylinder reads as a plate.
    case ProductFamily::DISHES: return {Mesh::Cylinder(0.5f, 1.0f), {0.8f, 0.35f, 0.8f}, {-70.0f, 0, 0}};
    case ProductFamily::DRINKS: return {Mesh::Cylinder(0.5f, 1.0f), {0.35f, 0.85f, 0.35f}, {}};
    case ProductFamily::ANIMALS:
    case ProductFamily::MUSIC:
    case ProductFamily::TOILETERY: return {Mesh::Capsule(0.5f, 2.0f), {0.4f, 0.45f, 0.3f}, {0, 0, 70.0f}};
    case ProductFamily::PLANTS: return {Mesh::Capsule(0.5f, 2.0f), {0.45f, 0.42f, 0.3f}, {}};
    }
    // For values outside the listed families. The switch has no default, so a compiler can warn
    // when a new family has no case.
    return {Mesh::Box(), {0.7f, 0.7f, 0.2f}, {}};
}

void BuildArticle(GameObject* xray, const ArticleData& data, const glm::vec3& position, float cell,
                  const SharedLooks& looks)
{
    GameObject* object = Group(xray, "Article_" + EnumName(data.id), position);
    // Scaling the parent lets the shape and the icon below use cell units, with the same numbers
    // for large and small grids.
    object->transform()->SetLocalScale(glm::vec3(cell));
    const ArticleShape shape = ShapeForFamily(data.family);
    // The shape first: it is the article's renderer, recoloured when the article is forbidden.
    Part(object, "Shape", shape.mesh, looks.Family(data.family), {0, 0, 0.05f}, shape.euler, shape.scale);
    GameObject* icon = Group(object, "Icon", {0, 0, -0.12f});
    // A 64 pixel sprite is 64 / kPixelsPerUnit units wide, so this factor brings it to 0.8 of the
    // article's size whatever that constant is. Icons with another pixel size would come out
    // larger or smaller.
    icon->transform()->SetLocalScale(glm::vec3(0.8f / (64.0f / SpriteRenderer::kPixelsPerUnit)));
    auto* sprite = icon->AddComponent<SpriteRenderer>();
    sprite->SetSprite(ProductIcons::IconSprite(data.id));
    // Drawn after the translucent shape, so the icon stays readable on top of it.
    sprite->SetSortingOrder(10);
    Article* article = object->AddComponent<Article>();
    article->m_id = data.id;
    article->m_family = data.family;
}

void BuildXrayCopy(GameObject* xray, const BagTemplateData& bag, const CaseShape& s, const SharedLooks& looks)
{
    const float cy = s.lift + s.size.y * 0.5f;
    Part(xray, "Case", Mesh::RoundedBox(s.size, 0.1f), looks.xrayCase, {0, cy, 0});
    const int n = static_cast<int>(bag.articles.size());
    // An empty bag shows only its case. Returning here also keeps the grid below from dividing by
    // zero and from calling std::clamp with an upper bound below the lower one.
    if (n == 0)
        return;
    // A grid over the front of the case, as square as the case allows.
    const float w = s.size.x * 0.84f;
    const float h = s.size.y * 0.8f;
    // Square cells over a w by h area need about sqrt(n * w / h) columns. A suitcase has w = 1.26
    // and h = 0.84, so five articles give sqrt(7.5) = 2.74, rounded up to 3. The clamp matters for
    // few articles: one article in a duffel would otherwise get two columns.
    const int cols = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n) * w / h))), 1, n);
    // Division rounded up: five articles in three columns make (5 + 2) / 3 = 2 rows.
    const int rows = (n + cols - 1) / cols;
    // The smaller of the two limits keeps the grid inside the case in both directions. In the
    // example both are 0.42.
    const float cell = std::min(w / static_cast<float>(cols), h / static_cast<float>(rows));
    // Just in front of the case's face on the camera's side, so the translucent case does not
    // cover the articles.
    const float z = -s.size.z * 0.5f - 0.06f;
    for (int i = 0; i < n; ++i) {
        const int row = i / cols;
        const int inRow = std::min(cols, n - row * cols); // the last row is centred
        const int col = i % cols;
        // Offsets are counted from the middle of the row. With five articles the second row holds
        // two, at x = -0.21 and x = 0.21.
        const float x = (static_cast<float>(col) - (static_cast<float>(inRow) - 1.0f) * 0.5f) * cell;
        // Row 0 is the top one: with two rows of 0.42 the articles sit 0.21 above and 0.21 below
        // the case's centre.
        const float y = cy + ((static_cast<float>(rows) - 1.0f) * 0.5f - static_cast<float>(row)) * cell;
        // Nine tenths of the cell leaves a gap between neighbouring articles.
        BuildArticle(xray, bag.articles[static_cast<std::size_t>(i)], {x, y, z}, cell * 0.9f, looks);
    }
}

void BuildBag(GameObject& root, const BagTemplateData& bag, const SharedLooks& looks, int xrayLayer)
{
    const CaseShape s = ShapeOf(bag.model);
    root.AddComponent<Bag>();

    // Both child names come from ObjectToScan's constants, which keeps this structure in step with
    // the code that uses the two models.
    GameObject* normal = root.CreateChild(ObjectToScan::kNormalModelName);
    // First renderer of the model: the level manager centres it on the row's origin, which
    // is the belt's surface, so every bag sits on the belt whatever its size.
    Part(normal, "Shadow", Mesh::Quad({s.size.x * 1.1f, s.size.z * 1.6f}), looks.shadow, {0, 0.004f, 0}, {90.0f, 0, 0});
    const Color color = CaseColor(bag.model, bag.name);
    if (bag.model == "duffel")
        BuildDuffel(normal, s, color, looks);
    else if (bag.model == "backpack")
        BuildBackpack(normal, s, color, looks);
    else if (bag.model == "briefcase")
        BuildBriefcase(normal, s, color, looks);
    else
        BuildSuitcase(normal, s, color, looks);
    auto* collider = normal->AddComponent<BoxCollider>();
    // The box runs from the belt to the top of the case, including the wheels or feet: a suitcase
    // gets a height of 1.15 centred at 0.575. The handles stay outside it.
    collider->SetSize(s.size + glm::vec3(0.0f, s.lift, 0.0f));
    collider->SetCenter({0, (s.size.y + s.lift) * 0.5f, 0});

    GameObject* xray = root.CreateChild(ObjectToScan::kXrayModelName);
    BuildXrayCopy(xray, bag, s, looks);
    // Set after the copy is complete, because objects added later would not get the layer and the
    // X-ray camera would not draw them.
    xray->SetLayerRecursively(xrayLayer);
    xray->SetActive(false);
}
} // namespace

namespace BagTemplates {
// The list of models that the catalogue may use. A new name also needs its branch in ShapeOf,
// CaseColor and BuildBag; without them it passes the check and quietly appears as a suitcase.
const std::vector<std::string_view>& ModelNames()
{
    static const std::vector<std::string_view> names = {"suitcase", "duffel", "backpack", "briefcase"};
    return names;
}

bool IsKnownModel(std::string_view model)
{
    const auto& names = ModelNames();
    // An exact comparison, so "Duffel" with a capital letter is not accepted.
    return std::find(names.begin(), names.end(), model) != names.end();
}

// The colours are opaque here; SharedLooks adds the transparency of the X-ray picture. A value
// without a case ends as white.
Color FamilyColor(ProductFamily family)
{
    switch (family) {
    // organic: oranges
    case ProductFamily::FRUITS: return Color::Hex(0xFFA94D);
    case ProductFamily::FOOD: return Color::Hex(0xFF8C42);
    case ProductFamily::ANIMALS: return Color::Hex(0xE8590C);
    case ProductFamily::PLANTS: return Color::Hex(0xFFC078);
    case ProductFamily::DRINKS: return Color::Hex(0xF59F00);
    case ProductFamily::CLOTHES: return Color::Hex(0xFFD8A8);
    // mixed: greens
    case ProductFamily::ELECTRONIC: return Color::Hex(0x51CF66);
    case ProductFamily::MUSIC: return Color::Hex(0x94D82D);
    case ProductFamily::SPORTS: return Color::Hex(0x20C997);
    case ProductFamily::TOILETERY: return Color::Hex(0xB2F2BB);
    case ProductFamily::TOYS: return Color::Hex(0x69DB7C);
    // metal: blues
    case ProductFamily::TOOLS: return Color::Hex(0x4DABF7);
    case ProductFamily::WEAPONS: return Color::Hex(0x3B5BDB);
    case ProductFamily::JEWELRY: return Color::Hex(0x99E9F2);
    case ProductFamily::DISHES: return Color::Hex(0x74C0FC);
    case ProductFamily::VIP: return Color::Hex(0xB197FC);
    }
    return Color::White();
}

std::shared_ptr<const Template> Build(const BagTemplateData& bag, int xrayLayer)
{
    // Created on the first call and reused by each later one, for any catalogue. Bags therefore
    // share these materials, and changing one at run time changes it on all of them.
    static const auto looks = std::make_shared<const SharedLooks>();
    // The builder keeps its own copy of the bag's data and a share of the materials, so it can run
    // after the catalogue is gone. The model name is not checked here; an unknown one is built as
    // a suitcase.
    return std::make_shared<Template>(
        bag.name, [bag, xrayLayer, l = looks](GameObject& root) { BuildBag(root, bag, *l, xrayLayer); });
}

// Returns one template per bag in catalogue order, or an empty list for an empty catalogue. It is
// all or nothing: the first unknown model throws, and the templates made so far are dropped.
std::vector<std::shared_ptr<const Template>> Build(const BagCatalogue& catalogue, int xrayLayer)
{
    std::vector<std::shared_ptr<const Template>> out;
    out.reserve(catalogue.bags.size());
    for (std::size_t i = 0; i < catalogue.bags.size(); ++i) {
        const BagTemplateData& bag = catalogue.bags[i];
        if (!IsKnownModel(bag.model)) {
            std::string known;
            for (std::string_view name : ModelNames())
                known += (known.empty() ? "" : ", ") + std::string(name);
            // The index in the path counts from 0, so a wrong model in the third bag is reported
            // at "/bags/2/model", along with the accepted names.
            throw ContentError("data/bags.json", "/bags/" + std::to_string(i) + "/model",
                               "expected a bag model the scene can build (" + known + "), got \"" + bag.model + "\"");
        }
        out.push_back(Build(bag, xrayLayer));
    }
    return out;
}
} // namespace BagTemplates
