#pragma once
// The `game` executable's whole run as a function, so tests can drive it in
// process: reads the command line (without the program name), sets the
// game up, runs the window or the headless loop and returns the exit code
// (0 done, 1 a run that failed, 2 a wrong command line or something it
// names that cannot be used; then nothing is played).
//
// Standard output carries what the run reports: a line "scene: NAME" for
// each scene change, and the headless summary. Errors and the usage go to `err`.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

inline constexpr int kGameExitUsage = 2;

// The most frames a headless run takes when --frames does not say, while an
// input script or the bot still has something to do: 20 minutes of game time.
inline constexpr int kMaxPlayFrames = 20 * 60 * 60;

// `beforeEachFrame`, when given, runs between frames after the script and the
// bot (tests watch the game with it).
int RunGame(std::vector<std::string> args, std::ostream& out, std::ostream& err,
            std::function<void()> beforeEachFrame = {});

// The usage text of the game executable.
std::string GameUsage();
