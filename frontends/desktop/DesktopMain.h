#pragma once
// The desktop front end's entry: opens the window, launches the game in it and runs the
// frame loop until the window closes. Returns the process exit code (0 on a normal close,
// 1 when the window or the game cannot start, 2 for a bad script).
//
// Without a person at the window:
//   --screenshot PATH [--screenshot-after S]  saves a PNG of the frame after S seconds, exits 0
//   --script FILE                              runs driver commands between frames (see
//                                              frontends/desktop/README.md), exits at its end
//   --bench-frames N                           draws N frames unthrottled, prints timings as
//                                              one JSON line, exits 0
struct LaunchArgs;

int RunDesktop(const LaunchArgs& args);
