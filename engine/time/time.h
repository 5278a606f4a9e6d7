#pragma once
// The frame clock of the current app, for code anywhere in the game.
#include <cstdint>

namespace eng {

class Time {
public:
    static float deltaTime();  // seconds of scaled time this frame
    static float unscaledDeltaTime();
    static double time();  // seconds of scaled time since the app began
    static double unscaledTime();
    static int64_t ticks();  // scaled time in microseconds
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace eng
