#pragma once
// `--gallery DIR`: while the bot plays, every screen (state, view, popups, the consent
// popup, the rate dialog) gets one screenshot once it has stood still for a moment of game
// time; the bot waits on a new screen until it has its picture.
#include <filesystem>
#include <set>
#include <string>

struct Gallery {
    static constexpr float kSettleSeconds = 0.7f;
    std::filesystem::path dir;
    std::string signature;
    float still = 0;
    std::set<std::string> taken;
    int count = 0;
    std::string extra; // a screen the state does not name ("+SETTINGS")

    // The file to save this frame's picture to, or empty.
    std::filesystem::path Frame(float delta);
    // The screen on show has its picture (or had one earlier).
    bool Taken() const { return taken.count(signature) > 0; }
};

// What the bot never opens: once the main menu has its picture, the gallery opens the
// settings window, then the extra-coins popup, each until it has its own picture, and closes
// them again; then the bot plays on.
struct GalleryTour {
    int stage = 0;

    // True while the tour acts (the bot waits).
    bool Step(Gallery& gallery);
};
