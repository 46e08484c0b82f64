#pragma once
// The look shared by the level, results and unlock screens: rounded panels and big rounded
// buttons with a drop shadow, bold titles, the coin and day badges of the top bar, and small
// UI particle bursts. Everything is built with UiBuilder; the pictures are sprites the
// renderer draws by name (a rounded panel for any name it does not know) or emoji icons.
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "game/scene/UiBuilder.h"

class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;

namespace ScreenStyle {
// --- palette ---------------------------------------------------------------------------
// White text on every button colour reads at a contrast of at least 4.5:1.
inline const Color kInk = Color::Hex(0x1B2838); // dark text on light panels
inline const Color kPaper = Color::Hex(0xFFFFFF);
inline const Color kBlue = Color::Hex(0x1B6AD8);
inline const Color kGreen = Color::Hex(0x198754);
inline const Color kOrange = Color::Hex(0xC2410C);
inline const Color kYellow = Color::Hex(0xFFD43B);
inline const Color kRed = Color::Hex(0xD62828);
inline const Color kPurple = Color::Hex(0x6D45E8);
inline const Color kShadow = Color(0.0f, 0.0f, 0.0f, 0.25f);
inline const Color kDim = Color(0.03f, 0.05f, 0.10f, 0.72f); // behind popups
inline const Color kBadge = Color::Hex(0x22314A);            // the top bar's opaque pills

// --- sprites -----------------------------------------------------------------------------
// A sprite the renderer draws by name.
SpritePtr Named(const std::string& name, float size = 128.0f);
// A rounded panel (nine-sliced, corners of `radius` canvas units).
SpritePtr Rounded(float radius);
// An emoji icon by its code points ("1fa99").
SpritePtr Emoji(const std::string& codePoints, float size = 128.0f);

// --- building blocks ---------------------------------------------------------------------
// A rounded panel; it takes no taps unless asked.
Image* Panel(GameObject* parent, const std::string& name, const UiRect& rect, const Color& color, float radius = 36.0f,
             bool raycastTarget = false);
// A picture that takes no taps.
Image* Picture(GameObject* parent, const std::string& name, const UiRect& rect, SpritePtr sprite,
               const Color& color = Color::White());
// A translated bold label.
Text* Title(GameObject* parent, const std::string& name, const UiRect& rect, const std::string& translationId,
            float fontSize, const Color& color = Color::White());
// A plain bold label with a fixed starting text (the screens write it).
Text* Value(GameObject* parent, const std::string& name, const UiRect& rect, const std::string& text, float fontSize,
            const Color& color = Color::White(), TextAnchor alignment = TextAnchor::MiddleCenter);
// A big rounded button: the object `name` holds the Button, its children are "Shadow" (a
// darker copy just below, drawn first), "Face" (the coloured face the button tints, with a
// gloss band, the translated label "Label" and, with `icon`, the "Icon" at the label's left).
// Everything is under the button's object, so it shows, hides and scales as one.
// `rightInset` keeps room at the right end of the face (for a badge).
Button* BigButton(GameObject* parent, const std::string& name, const UiRect& rect, const std::string& labelId,
                  const Color& color, SpritePtr icon = nullptr, float fontSize = 56.0f, bool shadow = true,
                  float rightInset = 0.0f);
// Keeps `button` fully opaque while its screen is not yet (or no longer) taking taps, so a
// top bar never shows faded buttons during a screen change; only for buttons that are never
// disabled on their own.
void LiveTint(Button* button);
// A small round button with a cross ("CloseButton" look).
Button* CloseButton(GameObject* parent, const std::string& name, const UiRect& rect);
// The coin badge of a top bar: a dark pill with a coin and the money label, answered.
Text* CoinsBadge(GameObject* parent, const std::string& name, const UiRect& rect);
// The day badge of a top bar: "DAY" (translated) over the number label, answered.
Text* DayBadge(GameObject* parent, const std::string& name, const UiRect& rect);
// A dim full-screen backdrop that takes every tap (behind a popup's card).
Image* Backdrop(GameObject* parent);
// A one-shot burst of `count` particles of `color`, not playing until asked.
ParticleSystem* Burst(GameObject* parent, const std::string& name, const Color& color, int count, float speed,
                      float lifetime);
} // namespace ScreenStyle
