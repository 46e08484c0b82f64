/*
 * Builds the shared look of the game's screens out of UiBuilder widgets: sprites, panels, labels,
 * buttons, badges and a particle burst. The sprite makers feed Panel and Picture, and the larger
 * widgets are stacked from those two plus Title and Value. Most proportions derive from the height
 * in the rect passed in, so that rect has to carry a real size and not the zero or negative
 * difference a stretched rect holds.
 */
#include "game/scene/ScreenStyle.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ScreenStyle {

// Sprites are immutable and shared: one per (name, size).
SpritePtr Named(const std::string& name, float size)
{
    // The size is part of the key, so one name asked for at two sizes gives two sprites, and
    // entries stay for the life of the program. The reference points into the map, so filling it
    // below also stores the sprite for the next call.
    static std::map<std::pair<std::string, float>, SpritePtr> cache;
    SpritePtr& sprite = cache[{name, size}];
    if (!sprite) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->size = glm::vec2(size);
        sprite = std::move(s);
    }
    return sprite;
}

// Works on a copy of the colour block and writes it back, so the other state colours stay as they
// were. The near-white, opaque disabled colour keeps a disabled button looking almost like a live
// one.
void LiveTint(Button* button)
{
    ColorBlock colors = button->colors();
    colors.disabledColor = Color(0.92f, 0.92f, 0.92f, 1.0f);
    button->SetColors(colors);
}

// The border equals the radius and the side is four radii, which leaves a stretchable middle two
// radii wide: radius 20 gives an 80 by 80 sprite with 20 borders. Each call makes a new sprite,
// with no cache.
SpritePtr Rounded(float radius)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "panel";
    sprite->size = glm::vec2(4.0f * radius);
    sprite->border = glm::vec4(radius);
    return sprite;
}

SpritePtr Emoji(const std::string& codePoints, float size)
{
    static std::map<std::pair<std::string, float>, SpritePtr> cache;
    SpritePtr& sprite = cache[{codePoints, size}];
    if (!sprite) {
        auto s = std::make_shared<Sprite>();
        s->name = "emoji_" + codePoints;
        s->texture = "emoji:" + codePoints;
        s->size = glm::vec2(size);
        sprite = std::move(s);
    }
    return sprite;
}

Image* Panel(GameObject* parent, const std::string& name, const UiRect& rect, const Color& color, float radius,
             bool raycastTarget)
{
    Image* image = UiBuilder::AddImage(parent, name, rect, color, Rounded(radius));
    // Slicing keeps the corners at their radius while the middle stretches; a plain stretch would
    // distort them on wide panels.
    image->SetType(Image::Type::Sliced);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

Image* Picture(GameObject* parent, const std::string& name, const UiRect& rect, SpritePtr sprite, const Color& color)
{
    Image* image = UiBuilder::AddImage(parent, name, rect, color, std::move(sprite));
    image->SetPreserveAspect(true);
    // Pictures sit on top of buttons and badges, so they must not take the pointer from the
    // control beneath.
    image->SetRaycastTarget(false);
    return image;
}

Text* Title(GameObject* parent, const std::string& name, const UiRect& rect, const std::string& translationId,
            float fontSize, const Color& color)
{
    LabelStyle style;
    style.fontSize = fontSize;
    style.color = color;
    style.fontStyle = Text::FontStyle::Bold;
    style.autoSize = true;
    // Long translations may shrink to half the asked size, so 40 can drop to 20.
    style.minFontSize = fontSize * 0.5f;
    return UiBuilder::AddTranslatedLabel(parent, name, rect, translationId, style);
}

Text* Value(GameObject* parent, const std::string& name, const UiRect& rect, const std::string& text, float fontSize,
            const Color& color, TextAnchor alignment)
{
    LabelStyle style;
    style.fontSize = fontSize;
    style.color = color;
    style.alignment = alignment;
    style.fontStyle = Text::FontStyle::Bold;
    style.autoSize = true;
    style.minFontSize = fontSize * 0.5f;
    return UiBuilder::AddLabel(parent, name, rect, text, style);
}

Button* BigButton(GameObject* parent, const std::string& name, const UiRect& rect, const std::string& labelId,
                  const Color& color, SpritePtr icon, float fontSize, bool shadow, float rightInset)
{
    GameObject* root = UiBuilder::AddPanel(parent, name, rect);
    Button* button = root->AddComponent<Button>();
    const float radius = rect.size.y * 0.5f;
    if (shadow)
        Panel(root, "Shadow", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -12.0f}, {0, 0}},
              Color(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 1.0f), radius);
    Image* face = Panel(root, "Face", UiRect::Fill(), color, radius, true);
    // The root is a bare panel, so the state tint has to be pointed at the face, which also takes
    // the touches.
    button->SetTargetGraphic(face);
    GameObject* top = face->gameObject();
    // A light band on the upper half gives the button its glossy, raised look.
    Panel(top, "Gloss", UiRect{{0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -4.0f}, {-24.0f, -14.0f}},
          Color(1.0f, 1.0f, 1.0f, 0.18f), rect.size.y * 0.25f);
    // The rect is centred, so moving it by half an amount while narrowing it by the whole amount
    // shifts one edge only. Here the right edge comes in by rightInset and the left stays put.
    UiRect labelRect = UiRect::Fill(14.0f);
    labelRect.position.x -= rightInset * 0.5f;
    labelRect.size.x -= rightInset;
    if (icon) {
        const float side = rect.size.y * 0.62f;
        Picture(top, "Icon", UiRect::At(UiAnchor::Left, {side, side}, {rect.size.y * 0.2f, 0.0f}), std::move(icon));
        // The label takes the room right of the icon.
        const float inset = rect.size.y * 0.2f + side + 12.0f - 14.0f;
        // Same trick for the left edge. With a height of 100 the icon ends at 20 + 62 = 82 and the
        // inset is 80; added to the 14 margin, the label starts at 94, a gap of 12.
        labelRect.position.x += inset * 0.5f;
        labelRect.size.x -= inset;
    }
    Title(top, "Label", labelRect, labelId, fontSize);
    return button;
}

Button* CloseButton(GameObject* parent, const std::string& name, const UiRect& rect)
{
    ButtonStyle style;
    style.background = kRed;
    Button* button = UiBuilder::AddButton(parent, name, rect, "", style);
    // Relies on AddButton putting the Image on the button's own object, since the result is used
    // unchecked.
    Image* background = button->GetComponent<Image>();
    background->SetSprite(Named("circle"));
    Picture(button->gameObject(), "Cross", UiRect::Fill(rect.size.x * 0.24f), Named("cross"));
    return button;
}

Text* CoinsBadge(GameObject* parent, const std::string& name, const UiRect& rect)
{
    Image* pill = Panel(parent, name, rect, kBadge, rect.size.y * 0.5f);
    const float side = rect.size.y * 0.86f;
    const float left = rect.size.y * 0.07f;
    Picture(pill->gameObject(), "Coin", UiRect::At(UiAnchor::Left, {side, side}, {left, 0.0f}), Emoji("1fa99"));
    // The money beside the coin, never under it.
    const float inset = left + side + 12.0f, right = rect.size.y * 0.3f;
    // At height 100 the inset is 105 and the right margin 30, so the text is shifted by 37.5 and
    // narrowed by 135. The caller gets this text, not the pill, to update the amount.
    return Value(
        pill->gameObject(), "Money",
        UiRect{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {(inset - right) * 0.5f, 0.0f}, {-inset - right, -10.0f}},
        "$0", rect.size.y * 0.55f);
}

Text* DayBadge(GameObject* parent, const std::string& name, const UiRect& rect)
{
    Image* badge = Panel(parent, name, rect, kBadge, rect.size.y * 0.3f);
    GameObject* root = badge->gameObject();
    LabelStyle caption;
    caption.fontSize = rect.size.y * 0.26f;
    caption.color = Color::Hex(0xA5D8FF);
    caption.fontStyle = Text::FontStyle::Bold;
    UiBuilder::AddTranslatedLabel(root, "Caption", UiRect{{0.0f, 0.6f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {0.0f, 0.0f}},
                                  "general_day", caption);
    // The number's area reaches 0.64 of the height and the caption starts at 0.6, so the two
    // overlap slightly. The number is returned for the caller to set.
    return Value(root, "Day", UiRect{{0.0f, 0.0f}, {1.0f, 0.64f}, {0.5f, 0.5f}, {0.0f, 4.0f}, {0.0f, 0.0f}}, "1",
                 rect.size.y * 0.42f);
}

Image* Backdrop(GameObject* parent)
{
    Image* dim = UiBuilder::AddImage(parent, "Backdrop", UiRect::Fill(), kDim, Named("white"));
    // Being a full-size raycast target, the dim layer catches touches meant for what lies behind
    // it.
    dim->SetRaycastTarget(true);
    return dim;
}

// Returns the system idle: it neither loops nor plays on awake, so the caller must start it for
// each burst.
ParticleSystem* Burst(GameObject* parent, const std::string& name, const Color& color, int count, float speed,
                      float lifetime)
{
    GameObject* object = UiBuilder::AddPanel(parent, name, UiRect::At(UiAnchor::Center, {10.0f, 10.0f}));
    auto* system = object->AddComponent<ParticleSystem>();
    ParticleMainModule& main = system->main();
    main.duration = lifetime;
    main.loop = false;
    main.playOnAwake = false;
    main.startLifetime = ParticleRange(lifetime * 0.6f, lifetime);
    main.startSpeed = ParticleRange(speed * 0.5f, speed);
    main.startSize = ParticleRange(18.0f, 34.0f);
    main.startColor = ParticleColorRange(color, Color(color.r, color.g * 0.85f, color.b * 0.6f, 1.0f));
    main.gravityModifier = 0.0f;
    // The cap equals the burst count, so one whole burst fits; with a zero rate, the burst is the
    // sole source of particles.
    main.maxParticles = count;
    ParticleEmissionModule& emission = system->emission();
    emission.rateOverTime = 0.0f;
    ParticleBurst burst;
    burst.count = static_cast<float>(count);
    emission.bursts = {burst};
    ParticleShapeModule& shape = system->shape();
    shape.shapeType = ParticleSystemShapeType::Circle;
    shape.radius = 20.0f;
    system->colorOverLifetime().enabled = true;
    system->sizeOverLifetime().enabled = true;
    system->sizeOverLifetime().end = 0.2f;
    return system;
}
} // namespace ScreenStyle
