/*
 * Checks how renderers share and copy materials, how materials answer for shader properties, and
 * which renderers the render system lists. The first test follows one asset through two renderers:
 * material() swaps a private copy into the slot, while sharedMaterial() hands out what the slot
 * holds. The others read the log from a cursor to count warnings, and compare the system's list
 * after each change of enabled or active state. The objects live in the fixture's scene, so the
 * raw renderer pointers last until their object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace {
class MaterialTest : public ::testing::Test {
protected:
    // Time is global state, so it is reset for each test; the scene member has already been
    // constructed by then.
    void SetUp() override { Time::Reset(); }
    // The new object in the scene owns the renderer, so the returned pointer must not be deleted
    // or used after that object is destroyed.
    MeshRenderer* MakeRenderer(const char* name, MaterialPtr material)
    {
        auto* r = scene.CreateObject(name)->AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Box());
        r->SetSharedMaterial(std::move(material));
        return r;
    }
    Scene scene;
};
} // namespace

TEST_F(MaterialTest, WritingThroughMaterialChangesOnlyThisRenderersCopy)
{
    MaterialPtr shared = Material::Create("Standard", "BagBody");
    shared->SetColor(Color::Blue());
    MeshRenderer* a = scene.CreateObject("A")->AddComponent<MeshRenderer>();
    MeshRenderer* b = scene.CreateObject("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // Asking for material() is what makes the copy, even before anything is written, so code that
    // only reads should use sharedMaterial().
    MaterialPtr copy = a->material();
    copy->SetColor(Color::Red());
    copy->SetMainTextureOffset({0.25f, 0.0f});

    EXPECT_NE(copy, shared);
    EXPECT_EQ(a->material(), copy) << "the copy is made once";
    EXPECT_EQ(copy->name(), "BagBody (Instance)");
    EXPECT_EQ(shared->color(), Color::Blue()) << "the asset is untouched";
    EXPECT_EQ(shared->mainTextureOffset(), glm::vec2(0.0f));
    EXPECT_EQ(b->sharedMaterial(), shared) << "other renderers keep the asset";
    EXPECT_EQ(a->sharedMaterial(), copy) << "as in the engine family, the slot now holds the copy";

    // Putting an asset back in the slot makes the next write copy it again.
    a->SetMaterial(shared);
    EXPECT_NE(a->material(), shared);
    EXPECT_EQ(shared->color(), Color::Blue());

    // materials() copies every slot; sharedMaterials() never copies.
    MaterialPtr rim = Material::Create("XRay", "Rim");
    // Two slots are filled, so copies[1] below must be a copy of rim. No colour was set on rim, so
    // it must still give its initial white.
    b->SetSharedMaterials({shared, rim});
    auto copies = b->materials();
    ASSERT_EQ(copies.size(), 2u);
    copies[1]->SetColor("_RimColor", Color::Green());
    EXPECT_EQ(rim->GetColor("_RimColor"), Color::White());
    EXPECT_EQ(b->sharedMaterials()[1], copies[1]);
}

TEST_F(MaterialTest, ShaderPropertiesAndMissingOnes)
{
    MaterialPtr additive = Material::Create("Particles/Additive", "Glow");
    EXPECT_TRUE(additive->HasProperty("_TintColor"));
    EXPECT_TRUE(additive->HasProperty("_MainTex"));
    EXPECT_FALSE(additive->HasProperty("_Color"));

    // The cursor is taken just before the reads, so lines logged earlier do not count. Both reads
    // fall back to a clear colour, but only the first may warn.
    std::size_t cursor = Log::TotalWritten();
    EXPECT_EQ(additive->color(), Color::Clear());
    EXPECT_EQ(additive->color(), Color::Clear());
    auto lines = Log::TakeSince(cursor);
    ASSERT_EQ(lines.size(), 1u) << "warned once per material and property";
    EXPECT_NE(lines[0].text.find("'_Color'"), std::string::npos);

    additive->SetColor(Color::Yellow());
    EXPECT_TRUE(additive->HasProperty("_Color")) << "setting a property adds it";

    auto texture = std::make_shared<Texture2D>("Belt", "Textures/belt");
    additive->SetMainTexture(texture);
    additive->SetMainTextureScale({2.0f, 1.0f});
    EXPECT_EQ(additive->mainTexture(), texture);
    EXPECT_EQ(additive->GetTextureScale("_MainTex"), glm::vec2(2.0f, 1.0f));
}

TEST_F(MaterialTest, RenderSystemListsOnlyLiveRenderers)
{
    MaterialPtr m = Material::Create();
    MeshRenderer* a = MakeRenderer("A", m);
    MeshRenderer* b = MakeRenderer("B", m);
    Template bagTemplate("Bag", [](GameObject& root) { root.AddComponent<MeshRenderer>(); });
    ASSERT_NE(bagTemplate.Prefab(), nullptr);

    RenderSystem* system = scene.GetSystem<RenderSystem>();
    ASSERT_NE(system, nullptr);
    // Fetches the list again on every call, because each step below changes it.
    auto listed = [&](Renderer* r) {
        const auto& all = system->Renderers();
        return std::find(all.begin(), all.end(), r) != all.end();
    };
    EXPECT_EQ(system->Renderers().size(), 2u) << "the template's inert copy is not drawn";

    a->SetEnabled(false);
    EXPECT_FALSE(listed(a));
    EXPECT_TRUE(listed(b));
    b->gameObject()->SetActive(false);
    EXPECT_TRUE(system->Renderers().empty());
    a->SetEnabled(true);
    b->gameObject()->SetActive(true);
    EXPECT_TRUE(listed(a) && listed(b));

    // Destruction waits for the frame to end, so the list is checked after Frame. From there on, a
    // is dangling and only b may be used.
    scene.Destroy(a->gameObject());
    scene.Frame(1 / 60.f);
    EXPECT_EQ(system->Renderers().size(), 1u);
    EXPECT_TRUE(listed(b));
}
