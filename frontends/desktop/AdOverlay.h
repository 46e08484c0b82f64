#pragma once
// What the simulated ad network shows on a phone's screen, drawn over the game: the
// full-screen ad (an animated backdrop, the format, the countdown, the close button once it
// may be closed, and for rewarded videos the reward line) and the visible banner strip.
// Taps on them go to the network (close button: Close; anywhere else: Click) and never
// reach the game: a full-screen ad takes every tap while it shows.
#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

class Scene;
class UIRenderer;
namespace Ads {
class SimulatedAdNetwork;
}

class AdOverlay {
public:
    // The scene's simulated network, or null when the scene has none (or another SDK).
    static Ads::SimulatedAdNetwork* NetworkOf(Scene& scene);

    void Draw(Scene& scene, UIRenderer& ui, int width, int height, float dpi);
    // A tap (screen pixels, origin bottom-left); true when the ad took it.
    bool Tap(Scene& scene, glm::vec2 point, int width, int height, float dpi);
    // True while a full-screen ad covers the game (input goes nowhere else).
    bool Covering(Scene& scene);

private:
    static Rect CloseButton(int width, int height, float dpi);
    static bool BannerRect(Ads::SimulatedAdNetwork& network, int width, int height, float dpi, Rect& out);
};
