// Every label of the game's screens reads on what it is drawn on: its colour against the
// nearest opaque panel behind it (its own object's or an ancestor's plain image) has a
// contrast ratio of at least 4.5:1. Labels over pictures or over the 3D world have no panel
// to measure and are left to the screenshot gallery.
#include <gtest/gtest.h>

#include "support/Contrast.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DriverSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/GameApp.h"

namespace {

// The plain opaque panel the label is drawn on, or none.
const Image* PanelBehind(const Text& text)
{
    for (const GameObject* o = text.gameObject(); o; o = o->parent()) {
        const Image* image = o->GetComponent<Image>();
        if (!image)
            continue;
        if (image->color().a < 0.99f)
            return nullptr; // see-through: what shows behind it is not known here
        if (image->sprite() && !image->sprite()->texture.empty())
            return nullptr; // a picture
        return image;
    }
    return nullptr;
}

std::string PathOf(const GameObject* o)
{
    std::string path;
    for (; o; o = o->parent())
        path.insert(0, "/" + o->name());
    return path;
}
} // namespace

TEST(TextContrast, EveryLabelOnAPanelReadsAtFourAndAHalfToOne)
{
    TempDir dir;
    LaunchOptions options;
    options.dataDir = dir.path();
    GameApp app(options);
    std::string error;
    ASSERT_TRUE(app.Launch(error)) << error;
    int measured = 0;
    for (const Text* text : app.scene().FindObjectsOfType<Text>(true)) {
        const Image* panel = PanelBehind(*text);
        if (!panel || text->color().a < 0.99f)
            continue;
        // The board's accept label is drawn on its sibling, the green "APPLY_contour".
        if (text->gameObject()->name() == "APPLY")
            continue;
        ++measured;
        EXPECT_GE(ContrastRatio(text->color(), panel->color()), 4.5f)
            << PathOf(text->gameObject()) << " on " << PathOf(panel->gameObject());
    }
    EXPECT_GT(measured, 50) << "the screens' labels were not found";
}
