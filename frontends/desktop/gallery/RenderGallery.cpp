// The renderer's visual check: a scene with every kind of drawable the engine has (lit
// primitives with shadows, an X-ray camera into a render texture shown by a material and a
// raw image, sprites, particles, and a UI canvas with sliced and filled images, Latin and
// Cyrillic rich text, a canvas group and a crossfade), drawn in a window and saved as PNG.
//
//   as_render_gallery OUT.png [WxH] [SECONDS]
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenSize.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "frontends/desktop/FrameRenderer.h"
#include "frontends/desktop/GLWindow.h"
#include "frontends/desktop/Png.h"

namespace {
// The layer of the X-ray subjects, also used as a bit number in both cameras' culling masks: 1 <<
// 9 is 512. The objects' layer and the two masks must agree, or the subjects show up in the main
// view or vanish from the X-ray picture.
constexpr int kXrayLayer = 9;

// Each call makes a new material, so a caller may change the result further, as the X-ray bag's
// rim colour does, without touching another object.
MaterialPtr Paint(uint32_t hex, const char* shader = "Standard")
{
    auto m = Material::Create(shader);
    m->SetColor(Color::Hex(hex));
    return m;
}

// Position and angles are set as local values, the angles in degrees. The calls in BuildScene
// leave `parent` null and so place objects by scene coordinates. Mesh and material are taken by
// value and moved on, so a caller that keeps its own pointer can go on using it.
GameObject* Solid(Scene& scene, const char* name, MeshPtr mesh, MaterialPtr material, glm::vec3 position,
                  glm::vec3 euler = {0, 0, 0}, GameObject* parent = nullptr)
{
    GameObject* o = scene.CreateObject(name, parent);
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalEulerAngles(euler);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->SetSharedMaterial(std::move(material));
    return o;
}

// Builds a sprite that holds no pixels, only a name, a size and perhaps a texture key, and leaves
// finding the picture to the renderer. The border matters for sliced images: 32 on each side of a
// 96 pixel sprite leaves a 32 pixel middle to stretch.
SpritePtr Named(const char* name, glm::vec2 size, glm::vec4 border = {0, 0, 0, 0}, const char* texture = "")
{
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = texture;
    s->size = size;
    s->border = border;
    return s;
}

// Creates a child and places it by anchor, position and size, in canvas units. The pivot is not a
// parameter, so callers that hang an element from an edge set it afterwards. The result of Of is
// used unchecked: it must return a transform even for a child just created.
RectTransform* Ui(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    GameObject* o = parent->CreateChild(name);
    RectTransform* rt = RectTransform::Of(o);
    rt->Place(anchor, position, size);
    return rt;
}

// Fills the scene and returns the render texture that ties its parts together: the X-ray camera
// draws into it, while the scanner screen's material and the raw image read from it. The caller
// has to hold on to the result, because the raw image is given a bare pointer.
RenderTexturePtr BuildScene(Scene& scene)
{
    // A scope object: it lasts until the function returns, so all the objects and components below
    // are created while it is alive.
    Scene::BuildScope build(scene);
    // Light and cameras.
    GameObject* sun = scene.CreateObject("Sun");
    sun->transform()->SetEulerAngles({50, -130, 0});
    auto* light = sun->AddComponent<Light>();
    light->SetShadows(LightShadows::Soft);

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 6.5f, -9});
    cameraObject->transform()->SetEulerAngles({30, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(55);
    // Every layer bit except the X-ray one, so the subjects parked at x = 8 stay out of the main
    // picture.
    camera->SetCullingMask(~(1u << kXrayLayer));

    auto xray = std::make_shared<RenderTexture>(256, 256, "XrayView");
    GameObject* xrayCamObject = scene.CreateObject("XrayCamera");
    xrayCamObject->transform()->SetPosition({8, 1.2f, -3});
    xrayCamObject->transform()->SetEulerAngles({10, 0, 0});
    auto* xrayCam = xrayCamObject->AddComponent<Camera>();
    xrayCam->SetTargetTexture(xray);
    xrayCam->SetClearFlags(CameraClearFlags::SolidColor);
    xrayCam->SetBackgroundColor(Color::Hex(0x0B1E3A));
    xrayCam->SetCullingMask(1u << kXrayLayer);
    xrayCam->SetDepth(-5);

    // Scenery from primitives.
    Solid(scene, "Floor", Mesh::Plane({30, 30}), Paint(0xF3E9DC), {0, 0, 2});
    // The heights make things rest on each other, with meshes centred on their position. The belt
    // is 0.4 high at y 0.6, so its top is at 0.8; the suitcase (1.2 - 0.4), the duffel (1.15 -
    // 0.35) and the ball (1.3 - 0.5) all have their underside there. Change the belt's height and
    // these three must move with it.
    Solid(scene, "Belt", Mesh::RoundedBox({6, 0.4f, 1.6f}, 0.15f), Paint(0x4A5568), {0, 0.6f, 0});
    Solid(scene, "Suitcase", Mesh::RoundedBox({1.2f, 0.8f, 0.5f}, 0.12f), Paint(0xFF6B6B), {-1.5f, 1.2f, 0},
          {0, 15, 0});
    // A quarter turn about z lays the capsule along the belt, so its radius and not its length
    // decides the height it rests at.
    Solid(scene, "Duffel", Mesh::Capsule(0.35f, 1.4f), Paint(0x4D96FF), {0.3f, 1.15f, 0}, {0, 0, 90});
    Solid(scene, "Ball", Mesh::Sphere(0.5f), Paint(0xFFD93D), {2, 1.3f, 0});
    Solid(scene, "Post", Mesh::Cylinder(0.25f, 2.5f), Paint(0x6BCB77), {-3.6f, 1.25f, 1.5f});
    Solid(scene, "Crate", Mesh::Box({1, 1, 1}), Paint(0xC77DFF), {3.4f, 0.5f, 2.2f}, {0, 30, 0});
    // Kept in a variable because this material needs a second colour, `_RimColor`, besides the
    // main one that Paint sets.
    auto glowMat = Paint(0x00FFD0, "XRay");
    glowMat->SetColor("_RimColor", Color::Hex(0x8CF5FF));
    // The X-ray subjects on their own layer, seen by the X-ray camera only.
    GameObject* scanned = Solid(scene, "XrayBag", Mesh::RoundedBox({1.6f, 1.0f, 0.6f}, 0.15f), glowMat, {8, 1, 0});
    scanned->SetLayer(kXrayLayer);
    // The bag is 0.6 deep, so its near face lies at z = -0.3. This box spans -0.45 to -0.25 and
    // thus pokes out towards the X-ray camera at z = -3.
    GameObject* gun =
        Solid(scene, "XrayItem", Mesh::Box({0.6f, 0.2f, 0.2f}), Paint(0xFF4D4D, "Unlit/Color"), {8, 1, -0.35f});
    gun->SetLayer(kXrayLayer);

    // A screen showing the X-ray picture through its material's _MainTex.
    auto screenMat = Material::Create("Unlit/Texture");
    screenMat->SetMainTexture(xray);
    screenMat->SetMainTextureScale({1, 1});
    Solid(scene, "ScannerScreen", Mesh::Quad({2.2f, 1.6f}), screenMat, {-2.2f, 2.9f, 2.2f}, {0, 0, 0});

    // A sprite in the world (an icon from the emoji package).
    GameObject* sprite = scene.CreateObject("BananaSprite");
    sprite->transform()->SetPosition({1.2f, 2.9f, 1.5f});
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->SetSprite(Named("BANANA", {128, 128}, {0, 0, 0, 0}, "emoji:1f34c"));

    // Particles: a fountain of sparkles.
    GameObject* fx = scene.CreateObject("Sparkles");
    // The same place as the ball, 0.3 higher, so the sparkles start inside its upper half.
    fx->transform()->SetPosition({2, 1.6f, 0});
    // Tilts the emitter by a quarter turn about x, so that its forward axis points up.
    fx->transform()->SetEulerAngles({-90, 0, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main().startLifetime = ParticleRange(0.8f, 1.4f);
    ps->main().startSpeed = ParticleRange(2, 3.5f);
    ps->main().startSize = ParticleRange(0.15f, 0.3f);
    ps->main().startColor = ParticleColorRange(Color::Hex(0xFFD93D), Color::Hex(0xFF6B6B));
    ps->main().gravityModifier = 0.6f;
    ps->emission().rateOverTime = 60;
    ps->colorOverLifetime().enabled = true;
    auto additive = Material::Create("Particles/Additive");
    ps->renderer().material = additive;

    // UI.
    GameObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    // The result is dropped on purpose: the call is made for the canvas object's own
    // RectTransform, which its children are laid out against.
    RectTransform::Of(canvasObject);
    RectTransform* panel = Ui(canvasObject, "Panel", {0.5f, 1}, {0, -60}, {960, 360});
    panel->SetPivot({0.5f, 1});
    auto* panelImage = panel->gameObject()->AddComponent<Image>();
    panelImage->SetSprite(Named("UISprite", {96, 96}, {32, 32, 32, 32}));
    panelImage->SetType(Image::Type::Sliced);
    panelImage->SetColor(Color::Hex(0xFFFFFF).WithAlpha(0.92f));
    RectTransform* title = Ui(panel->gameObject(), "Title", {0.5f, 1}, {0, -40}, {900, 90});
    title->SetPivot({0.5f, 1});
    auto* titleText = title->gameObject()->AddComponent<Text>();
    // Mixes plain text, a coloured run and a run with its own size, so one label exercises several
    // runs; the size set below applies outside the size tag.
    titleText->SetText("Day 3 — <color=#FF6B6B>Paris</color> <size=40>(VIP)</size>");
    titleText->SetFontSize(64);
    titleText->SetAlignment(TextAnchor::MiddleCenter);
    titleText->SetColor(Color::Hex(0x2D3436));
    RectTransform* ru = Ui(panel->gameObject(), "Russian", {0.5f, 1}, {0, -140}, {900, 70});
    ru->SetPivot({0.5f, 1});
    auto* ruText = ru->gameObject()->AddComponent<Text>();
    ruText->SetText("Досмотр багажа: <b>без оружия!</b>");
    ruText->SetFontSize(48);
    ruText->SetAlignment(TextAnchor::MiddleCenter);
    ruText->SetColor(Color::Hex(0x0984E3));
    const char* icons[] = {"objective_icon_weapons",
                           "objective_icon_animals",
                           "objective_icon_max_articles",
                           "contract_paris",
                           "picto_tokyo",
                           "passport_stamp_ny"};
    for (int i = 0; i < 6; ++i) {
        // Six icons centred on the panel: i = 0 gives x = -375 and i = 5 gives 375. At 110 wide
        // and 150 apart they leave gaps of 40, and the outer edges at 430 stay inside the panel's
        // half width of 480.
        RectTransform* icon = Ui(panel->gameObject(), "Icon", {0.5f, 0}, {-375.0f + i * 150.0f, 65}, {110, 110});
        auto* img = icon->gameObject()->AddComponent<Image>();
        // The fourth picture is a 128 x 80 one. With its aspect preserved it fits the 110 unit
        // square as 110 x 68.75 instead of being stretched.
        img->SetSprite(Named(icons[i], {128, i == 3 ? 80.0f : 128.0f}));
        img->SetPreserveAspect(true);
    }
    // Star bar: a radial fill and a horizontal fill.
    RectTransform* bar = Ui(canvasObject, "StarBar", {0.5f, 0}, {-120, 300}, {560, 60});
    auto* barBack = bar->gameObject()->AddComponent<Image>();
    barBack->SetSprite(Named("UISprite", {96, 96}, {30, 30, 30, 30}));
    barBack->SetType(Image::Type::Sliced);
    barBack->SetColor(Color::Hex(0x2D3436).WithAlpha(0.6f));
    // Smaller than the bar by 20 x 16, which leaves a rim of the background of 10 units at the
    // sides and 8 above and below.
    RectTransform* fill = Ui(bar->gameObject(), "Fill", {0.5f, 0.5f}, {0, 0}, {540, 44});
    auto* fillImage = fill->gameObject()->AddComponent<Image>();
    fillImage->SetType(Image::Type::Filled);
    fillImage->SetFillMethod(Image::FillMethod::Horizontal);
    fillImage->SetFillAmount(0.66f);
    fillImage->SetColor(Color::Hex(0xFFD93D));
    RectTransform* ring = Ui(canvasObject, "Timer", {0.5f, 0}, {260, 300}, {120, 120});
    auto* ringImage = ring->gameObject()->AddComponent<Image>();
    ringImage->SetSprite(Named("circle", {128, 128}));
    ringImage->SetType(Image::Type::Filled);
    ringImage->SetFillAmount(0.7f);
    ringImage->SetColor(Color::Hex(0x6BCB77));
    RectTransform* star = Ui(canvasObject, "Star", {0.5f, 0}, {400, 300}, {110, 110});
    auto* starImage = star->gameObject()->AddComponent<Image>();
    starImage->SetSprite(Named("star", {128, 128}));
    starImage->SetColor(Color::Hex(0xFFC312));
    // A raw image of the X-ray picture, under a half-transparent canvas group.
    RectTransform* monitor = Ui(canvasObject, "Monitor", {0, 0}, {60, 420}, {300, 300});
    monitor->SetPivot({0, 0});
    // The alpha sits on the group and not on the image's colour, so the picture shows whether
    // group alpha reaches a raw image.
    monitor->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.85f);
    auto* raw = monitor->gameObject()->AddComponent<RawImage>();
    raw->SetRenderTexture(xray.get());
    // Buttons.
    const char* labels[] = {"ACCEPT", "REJECT"};
    const uint32_t colors[] = {0x6BCB77, 0xFF6B6B};
    for (int i = 0; i < 2; ++i) {
        // Centres at -250 and 250 with a width of 420 leave a gap of 80 between the two buttons.
        RectTransform* b = Ui(canvasObject, labels[i], {0.5f, 0}, {i == 0 ? -250.0f : 250.0f, 140}, {420, 140});
        auto* bi = b->gameObject()->AddComponent<Image>();
        bi->SetSprite(Named("UISprite", {96, 96}, {40, 40, 40, 40}));
        bi->SetType(Image::Type::Sliced);
        bi->SetColor(Color::Hex(colors[i]));
        RectTransform* t = Ui(b->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {420, 140});
        auto* tt = t->gameObject()->AddComponent<Text>();
        tt->SetText(labels[i]);
        tt->SetFontSize(56);
        tt->SetAlignment(TextAnchor::MiddleCenter);
    }
    // The crossfade: a canvas of its own on top, half way through.
    GameObject* fade = scene.CreateObject("FadeCanvas");
    // The high sorting order puts this canvas over the main one, whatever order the two were
    // created in.
    fade->AddComponent<Canvas>()->SetSortingOrder(100);
    RectTransform::Of(fade);
    RectTransform* veil = Ui(fade, "Veil", {0, 0}, {0, 0}, {0, 0});
    // Replaces the zero size given above: the veil stretches over its whole parent, the canvas.
    veil->Stretch();
    veil->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.12f);
    veil->gameObject()->AddComponent<Image>()->SetColor(Color::Hex(0x1B1F3A));
    return xray;
}
} // namespace

// Returns 2 for wrong arguments and 1 when something fails at run time.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: as_render_gallery OUT.png [WxH] [SECONDS]\n");
        return 2;
    }
    int width = 540, height = 960;
    // Both numbers have to be read: "540" alone gives a count of 1 and is refused.
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "as_render_gallery: size must look like 540x960\n");
        return 2;
    }
    // atof yields 0 for text that is no number; the frame count below then still comes out as 1.
    const float seconds = argc > 3 ? static_cast<float>(std::atof(argv[3])) : 1.0f;
    Log::SetEcho(true);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "as_render_gallery: %s\n", SDL_GetError());
        return 1;
    }
    GLWindow window;
    std::string error, fontError;
    if (!window.Open("Render gallery", width, height, error)) {
        std::fprintf(stderr, "as_render_gallery: %s\n", error.c_str());
        return 1;
    }
    int code = 0;
    {
        // The renderer and the scene live in this inner block so that they are destroyed before
        // window.Close(), while the GL context still exists.
        FrameRenderer renderer;
        if (!renderer.Init(error, fontError)) {
            std::fprintf(stderr, "as_render_gallery: %s\n", error.c_str());
            return 1;
        }
        if (!fontError.empty())
            std::fprintf(stderr, "as_render_gallery: %s\n", fontError.c_str());
        int w = 0, h = 0;
        // The drawable's size in pixels can differ from the requested window size on high-density
        // displays. Everything from here on, the saved picture included, uses the real one.
        SDL_GL_GetDrawableSize(window.window, &w, &h);
        Screen::SetResolution(w, h);
        ScreenSize::Set(w, h);
        Scene scene;
        UISystem::For(scene)->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        RenderTexturePtr keep = BuildScene(scene);
        // The hook captures the locals by reference and therefore must not outlive this block.
        scene.SetRenderHook([&] { renderer.Render(scene, w, h, 240); });
        // At least one frame, so that there is a picture to save. Half a second gives 30.
        const int frames = std::max(1, static_cast<int>(seconds * 60));
        // No waiting for the display's refresh: the scene advances by a fixed 1/60 s per frame, so
        // its time does not depend on how fast the loop runs.
        SDL_GL_SetSwapInterval(0);
        timespec cpu0{}, cpu1{};
        for (int i = 0; i < frames; ++i) {
            // The first ten frames are left out of the measurement as warm-up.
            if (i == 10)
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
            SDL_Event e;
            // Events are drained and dropped, which keeps the window responsive to the system; no
            // input gets to the scene.
            while (SDL_PollEvent(&e)) {}
            scene.Frame(1.0f / 60.0f);
            // The last frame is not swapped, because the back buffer's contents are undefined
            // after a swap and the pixels are read after the loop.
            if (i + 1 < frames)
                SDL_GL_SwapWindow(window.window);
        }
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
        // More than 20 frames guarantees that the start time was taken at frame 10. A run of 60
        // frames divides by 50.
        if (frames > 20)
            std::printf("cpu ms per frame: %.2f\n",
                        ((cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) * 1e-6) / (frames - 10));
        const std::vector<uint8_t> pixels = FrameRenderer::ReadPixels(w, h);
        if (!Png::Save(argv[1], pixels.data(), w, h, error, false)) {
            std::fprintf(stderr, "as_render_gallery: %s\n", error.c_str());
            // Recorded instead of returned at once, so the clean-up below still runs.
            code = 1;
        }
        scene.SetRenderHook({});
    }
    window.Close();
    SDL_Quit();
    return code;
}
