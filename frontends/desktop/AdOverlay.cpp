/*
 * Draws the simulated network's ad over the game and turns taps on it into Close or Click calls.
 * The network owns the ad state; nothing is cached here, so Draw and Tap each look the network up
 * and read what it shows now. Both get their rectangles from CloseButton and BannerRect, in pixels
 * with the origin at the bottom left, so a tap lands where the picture was drawn as long as both
 * get the same width, height and dpi. A full-screen ad takes precedence over the banner in both.
 */
#include "frontends/desktop/AdOverlay.h"

#include "frontends/headless/Replay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "frontends/desktop/UIRenderer.h"
#include "game/services/AdManager.h"
#include "sdk/ads/SimulatedAdNetwork.h"

namespace {
// Density-independent points to pixels, as phones size their ad views.
float Dp(float dpi) { return std::max(1.0f, dpi / 160.0f); }

// Rounds up, so a countdown with 0.2 seconds left still reads "1" and "0" appears only when no
// time is left; negative times count as 0.
std::string Whole(float seconds) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds)))); }

// Writes a reward amount without needless decimals: 10 gives "10", and 0.5 becomes "0.500000" and
// then "0.5".
std::string Amount(float amount)
{
    // Near-whole values leave here, so the zero stripping below meets a non-zero decimal first and
    // can't leave a bare decimal point at the end.
    if (std::abs(amount - std::round(amount)) < 1e-4f)
        return std::to_string(static_cast<long long>(std::llround(amount)));
    std::string s = std::to_string(amount);
    s.erase(s.find_last_not_of('0') + 1);
    return s;
}
} // namespace

Ads::SimulatedAdNetwork* AdOverlay::NetworkOf(Scene& scene) { return scene.GetSystem<Ads::SimulatedAdNetwork>(); }

// A scene without a simulated network is never covered, so input goes to the game there.
bool AdOverlay::Covering(Scene& scene)
{
    Ads::SimulatedAdNetwork* network = NetworkOf(scene);
    return network && network->Showing().has_value();
}

// The size follows the screen density but is capped at 14% of the width. At 1080 pixels wide and
// 480 dpi it is 36 * 3 = 108 pixels, with a margin of 43.2 from the top and right edges; at 400
// pixels wide the cap makes it 56.
Rect AdOverlay::CloseButton(int width, int height, float dpi)
{
    const float size = std::min(36.0f * Dp(dpi), width * 0.14f);
    const float margin = size * 0.4f;
    return {width - margin - size, height - margin - size, size, size};
}

// Returns false and leaves `out` untouched when no banner is visible. A banner wider than the
// window is shrunk with its proportions kept: 320x50 at 320 dpi is 640x100 pixels, and in a
// 480-pixel window it becomes 480x75.
bool AdOverlay::BannerRect(Ads::SimulatedAdNetwork& network, int width, int height, float dpi, Rect& out)
{
    const auto banner = network.VisibleBanner();
    if (!banner)
        return false;
    const float natural = banner->size.width * Dp(dpi);
    const float w = std::min(static_cast<float>(width), natural);
    // The lower bound of 1 keeps a zero-width banner from dividing by zero.
    const float h = banner->size.height * Dp(dpi) * (w / std::max(1.0f, natural));
    // The starting values are already the bottom-centre place, so each case below changes just the
    // axis that differs. Top means height - h, as y grows upwards.
    float x = (width - w) * 0.5f, y = 0;
    using Ads::AdPosition;
    switch (banner->position) {
    case AdPosition::TopLeft:
        x = 0;
        y = height - h;
        break;
    case AdPosition::TopCenter: y = height - h; break;
    case AdPosition::TopRight:
        x = width - w;
        y = height - h;
        break;
    case AdPosition::Centered: y = (height - h) * 0.5f; break;
    case AdPosition::BottomLeft: x = 0; break;
    case AdPosition::BottomCenter: break;
    case AdPosition::BottomRight: x = width - w; break;
    }
    out = {x, y, w, h};
    return true;
}

void AdOverlay::Draw(Scene& scene, UIRenderer& ui, int width, int height, float dpi)
{
    Ads::SimulatedAdNetwork* network = NetworkOf(scene);
    if (!network)
        return;
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    // Bounding by the height too keeps the text in proportion in a wide window: 1080x1920 gives 2,
    // while 1920x1080 gives 607.5 / 540 = 1.125.
    const float unit = std::min(fw, fh * 0.5625f) / 540.0f; // 1 at a 540-pixel-wide portrait window
    Rect banner;
    if (!network->Showing() && BannerRect(*network, width, height, dpi, banner)) {
        ui.Begin(width, height);
        ui.FillGradient(banner, Color::Hex(0xFFE08A), Color::Hex(0xFFF4CC));
        ui.Picture("emoji:1f4e3", {banner.x + banner.height * 0.15f, banner.y + banner.height * 0.15f,
                                   banner.height * 0.7f, banner.height * 0.7f});
        // Reading through VisibleBanner() relies on BannerRect having just returned true, which it
        // does when there is a banner.
        ui.Label("<b>Simulated banner</b>  " + network->VisibleBanner()->adUnit,
                 {banner.x + banner.height, banner.y, banner.width - banner.height * 1.2f, banner.height},
                 std::max(10.0f, banner.height * 0.32f), Color::Hex(0x5A3E00), TextAnchor::MiddleLeft);
        ui.End();
        return;
    }
    const auto& showing = network->Showing();
    if (!showing)
        return;
    const bool rewarded = showing->format == Ads::AdFormat::RewardedVideo;
    // Seconds since the ad appeared; the bands, the bobbing icon and the progress bar all run on
    // it.
    const float t = Time::unscaledTime() - showing->shownAt;
    ui.Begin(width, height);
    // The "video": slow colour bands drifting over a dark backdrop.
    ui.FillRect({0, 0, fw, fh}, Color::Hex(0x1B1F3A));
    for (int i = 0; i < 6; ++i) {
        const float phase = t * 0.35f + i * 0.9f;
        // Each band climbs 0.0875 of the height per second. The wrap at 1.2 heights, shifted down
        // by 0.1, lets it leave past the top edge before it starts again from below the bottom
        // one.
        const float y = std::fmod(phase * fh * 0.25f + i * fh / 6.0f, fh * 1.2f) - fh * 0.1f;
        const Color band = Color::Lerp(Color::Hex(0x6C5CE7), Color::Hex(0x00B894), 0.5f + 0.5f * std::sin(phase));
        ui.FillGradient({0, y, fw, fh * 0.12f}, band.WithAlpha(0.0f), band.WithAlpha(0.35f));
    }
    // The card.
    const Rect card{fw * 0.08f, fh * 0.28f, fw * 0.84f, fh * 0.44f};
    ui.Picture("panel", card, Color::Hex(0xFFFFFF).WithAlpha(0.96f));
    const float bob = std::sin(t * 3.0f) * 6.0f * unit;
    const float icon = card.width * 0.36f;
    ui.Picture(rewarded ? "emoji:1f381" : "emoji:1f3ac",
               {card.x + (card.width - icon) * 0.5f, card.y + card.height * 0.5f + bob, icon, icon});
    ui.Label(rewarded ? "<b>Rewarded video</b>" : "<b>Interstitial ad</b>",
             {card.x, card.y + card.height * 0.3f, card.width, card.height * 0.16f}, 34 * unit, Color::Hex(0x2D3436));
    ui.Label("Simulated ad network · " + showing->adUnit,
             {card.x, card.y + card.height * 0.2f, card.width, card.height * 0.1f}, 18 * unit, Color::Hex(0x636E72));
    if (rewarded) {
        const auto& settings = network->Settings();
        // What the game offers for this video; the network's own label when no game asked.
        const AdManager* game = AdManager::Instance();
        std::string offer = game ? game->RewardOffer() : std::string();
        if (offer.empty())
            offer = Amount(settings.rewardAmount) + " " + settings.rewardLabel;
        std::string line;
        Color lineColor = Color::Hex(0x00A86B);
        // A reward already granted is tested first, so its line wins over whatever outcome is set.
        if (showing->rewarded)
            line = "Reward granted: " + offer;
        else if (showing->outcome == Ads::RewardedOutcome::NoReward) {
            line = "This video grants no reward";
            lineColor = Color::Hex(0xD63031);
        } else if (showing->outcome == Ads::RewardedOutcome::LateReward)
            line = "The reward arrives after the video";
        else
            line = "Watch to the end to earn " + offer;
        ui.Label("<b>" + line + "</b>", {card.x, card.y + card.height * 0.06f, card.width, card.height * 0.12f},
                 22 * unit, lineColor);
    }
    // Countdown or close button in the top-right corner.
    const Rect close = CloseButton(width, height, dpi);
    ui.Picture("circle", close, Color::Hex(0x000000).WithAlpha(0.55f));
    if (showing->canClose) {
        const float inset = close.width * 0.22f;
        ui.Picture("cross", {close.x + inset, close.y + inset, close.width - 2 * inset, close.height - 2 * inset});
    } else {
        ui.Label("<b>" + Whole(network->SecondsUntilClosable()) + "</b>", close, close.height * 0.5f, Color::White());
    }
    // Progress along the bottom edge while the countdown runs.
    if (showing->countdown > 0) {
        // Three seconds into a five-second countdown the bar fills 0.6 of the width. The clamp
        // holds it at full width once t passes the countdown, and the test above keeps a zero
        // countdown out of the division.
        const float progress = std::clamp(t / showing->countdown, 0.0f, 1.0f);
        ui.FillRect({0, 0, fw * progress, 6 * unit}, Color::Hex(0xFDCB6E));
    }
    ui.End();
}

// The full-screen ad is tested before the banner and returns true on each path, so no tap gets
// past it. The replay records an action when the network accepted it, not each tap.
bool AdOverlay::Tap(Scene& scene, glm::vec2 point, int width, int height, float dpi)
{
    Ads::SimulatedAdNetwork* network = NetworkOf(scene);
    if (!network)
        return false;
    if (network->Showing()) {
        const Rect close = CloseButton(width, height, dpi);
        // A generous target around the button, as phone ads have.
        const Rect target{close.x - close.width * 0.3f, close.y - close.height * 0.3f, close.width * 1.6f,
                          close.height * 1.6f};
        if (target.Contains(point)) {
            // When the network refuses to close, the tap is still used up here: it neither counts
            // as a click on the ad nor reaches the game.
            if (network->Close())
                Replay::Record(Replay::kAd, "close");
            return true;
        }
        if (network->Click())
            Replay::Record(Replay::kAd, "click");
        return true;
    }
    Rect banner;
    // Taps beside the banner fall through to the final false, so the game stays playable around
    // it.
    if (BannerRect(*network, width, height, dpi, banner) && banner.Contains(point)) {
        if (network->Click())
            Replay::Record(Replay::kAd, "click");
        return true;
    }
    return false;
}
