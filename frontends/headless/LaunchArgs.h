#pragma once
// Command-line options of the game executable.
#include <optional>
#include <string>

#include "game/scene/GameApp.h"

struct LaunchArgs {
    LaunchOptions launch;
    bool headless = false;
    std::string script;            // headless: read commands from this file
    std::string bot;               // headless: perfect | random | wrong
    float botSeconds = 600;        // headless bot: how long to play
    std::string screenshot;        // desktop: save a screenshot here ...
    float screenshotAfter = 3;     // ... after this many seconds
    int width = 540, height = 960; // desktop window
    int benchFrames = 0;           // desktop: draw this many frames unthrottled, print timings, exit
    std::string gallery;           // desktop: the bot plays; a screenshot of every new screen goes here
    std::string record;            // write the run as a replay to this file
    std::string replay;            // play this replay back instead of taking input
    // desktop: show one scheduled notification (started by the user's timer) and exit
    std::string showNotification; // its intent data
    std::string notificationTitle;
    std::string notificationBody;
};

// Parses argv; on a bad option answers none and sets `error`.
std::optional<LaunchArgs> ParseLaunchArgs(int argc, char** argv, std::string& error);
extern const char* kUsage;
