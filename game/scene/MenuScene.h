#pragma once
// The home screen and what the meta screens share.
//
//   MenuStyle          the look of the home, contract, day-flow and passport screens: rounded
//                      panels and buttons (sliced sprites the renderer rounds by their
//                      border), icons (procedural names or Twemoji pictures), the palette
//   BuildMainMenuView  "MainMenuView" (UIView::MAIN_MENU) under the UI canvas
//   BuildSplashView    "SplashView" (UIView::SPLASH_SCREEN), the title screen of the start
//   BuildRateboxManager the rating prompt's manager object ("RateboxManager", the name the
//                      native rate dialog answers to) under the scene's managers
//
// Main menu paths (the driver taps them): "MainMenuView/SafeArea/PlayButton",
// ".../ShopButton" (with its "Badge"), ".../EquipmentButton", ".../TopBar/CoinsButton",
// ".../TopBar/SettingsButton", ".../SettingsWindow/Panel/HapticsButton",
// ".../SettingsWindow/Panel/CloseSettingsButton". The middle of the screen is left clear,
// so the passport on the desk behind it can be tapped.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/UiBuilder.h"

class Button;
class GameObject;
class Image;
class MainMenuView;
class RateboxManager;
class SplashView;
class Text;

namespace MenuStyle {
// --- palette ------------------------------------------------------------------------------
// White text on the button colours reads at a contrast of at least 4.5:1; dark ink on gold.
// The button colours are the level screens' (ScreenStyle), so both read alike.
using ScreenStyle::kBlue;
using ScreenStyle::kGreen;
using ScreenStyle::kOrange;
using ScreenStyle::kPurple;
using ScreenStyle::kRed;
inline constexpr Color kInk = Color::Hex(0x1E2A3A); // dark text
inline constexpr Color kPanel = Color::Hex(0xFFFFFF);
inline constexpr Color kPanelSoft = Color::Hex(0xEEF4FB);
inline constexpr Color kGold = Color::Hex(0xFFC21A);
inline constexpr Color kShadow = Color(0.05f, 0.09f, 0.16f, 0.28f);
inline constexpr Color kDim = Color(0.04f, 0.06f, 0.10f, 0.62f);

// --- sprites ------------------------------------------------------------------------------
// A white rounded rectangle, corners `radius` canvas units round (draw it Sliced).
SpritePtr Rounded(float radius);
// A picture the renderer draws by name ("circle", "coin", "star", "plane", "arrow", ...).
SpritePtr Shape(const std::string& name);
// A Twemoji picture by its code points ("1f3e0").
SpritePtr Emoji(const std::string& codePoints);

// --- pieces -------------------------------------------------------------------------------
// A rounded panel with a soft shadow below it (the shadow is the child "Shadow", drawn
// first); answers the panel's image.
Image* Panel(GameObject* parent, const std::string& name, const UiRect& rect, const Color& color, float radius = 48.0f);
// A big rounded button with a darker lip under it (children "Lip" and "Face", which a press
// tints) and a translated bold label ("Label"); with `icon`, the picture "Icon" sits at the
// left end and the label beside it.
Button* BigButton(GameObject* parent, const std::string& name, const UiRect& rect, const std::string& textId,
                  const Color& color, float fontSize = 64.0f, SpritePtr icon = nullptr);
using ScreenStyle::LiveTint;
// A round button showing `icon` (child "Icon"), a soft shadow ("<name>Shadow") under it.
Button* RoundButton(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset, float size,
                    const Color& color, SpritePtr icon);
// An image of `sprite` at a point, keeping its aspect.
Image* Icon(GameObject* parent, const std::string& name, const UiRect& rect, SpritePtr sprite,
            const Color& color = Color::White());
LabelStyle Label(float size, const Color& color = kInk, bool bold = true,
                 TextAnchor alignment = TextAnchor::MiddleCenter);
} // namespace MenuStyle

MainMenuView* BuildMainMenuView(GameObject* canvas);
// "SplashView" (UIView::SPLASH_SCREEN): the title screen of the start (title, logo).
SplashView* BuildSplashView(GameObject* canvas);
RateboxManager* BuildRateboxManager(GameObject* managers);
