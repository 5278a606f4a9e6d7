/*
 * Forwards each static call to the clock of whichever app `App::Current()` returns at that moment
 * and keeps no state, so setters change that app's clock alone.
 */
#include "engine/time/time.h"

#include "engine/app/app.h"
#include "engine/time/frame_clock.h"

namespace eng {

float Time::deltaTime() {
    return App::Current().clock().DeltaTime();
}
float Time::unscaledDeltaTime() {
    return App::Current().clock().UnscaledDeltaTime();
}
// Converted from the clock's integer ticks on each call; ticks() returns the same reading
// unconverted, for exact comparisons.
double Time::time() {
    return TicksToSeconds(App::Current().clock().Now());
}
double Time::unscaledTime() {
    return TicksToSeconds(App::Current().clock().UnscaledNow());
}
int64_t Time::ticks() {
    return App::Current().clock().Now();
}
int Time::frameCount() {
    return App::Current().clock().FrameCount();
}
float Time::timeScale() {
    return App::Current().clock().TimeScale();
}
void Time::SetTimeScale(float scale) {
    App::Current().clock().SetTimeScale(scale);
}
int Time::targetFrameRate() {
    return App::Current().clock().TargetFrameRate();
}
void Time::SetTargetFrameRate(int fps) {
    App::Current().clock().SetTargetFrameRate(fps);
}

}  // namespace eng
