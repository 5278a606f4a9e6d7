#pragma once
// SDL events to the engine's input: pointer events in screen pixels, the
// back key, and the app's pause / resume.
//
// - The left mouse button is pointer 0: down, moves while held, up. Moves
//   without a button are not pointer events (a touch screen has no hover).
// - Each finger gets the smallest free pointer id from 1 while it touches.
//   SDL's mouse events made up from touches, and touches made up from the
//   mouse, are ignored, so nothing arrives twice.
// - Escape (and the Android back button) is `Key::Back`; key repeats are dropped.
// - The app counts as paused while its window is minimised, has
//   lost the focus, or is in the background (SDL_APP_WILLENTERBACKGROUND
//   until SDL_APP_DIDENTERFOREGROUND). Each change queues AppEvent::Pause or
//   Resume and is reported in the outcome; a pause cancels held pointers.
// - The window's close button (SDL_QUIT) queues AppEvent::Quit.
#include <SDL.h>

#include <map>
#include <optional>

#include "engine/base/vec.h"
#include "engine/input/input_events.h"

namespace eng {

struct TranslateOutcome {
    bool quit = false;
    bool resized = false;              // read the window's sizes again
    std::optional<bool> pauseChanged;  // the new state, when it changed
};

class SdlInputTranslator {
public:
    // The window's size in SDL's window units and its drawable size in
    // pixels (they differ on high-density screens).
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    TranslateOutcome Translate(const SDL_Event& event, InputQueue& queue);

    bool Paused() const { return paused_; }
    // Minimised or in the background: nothing to draw, no frames to run.
    bool Asleep() const { return minimised_ || background_; }

private:
    void UpdatePause(InputQueue& queue, TranslateOutcome& outcome);
    void CancelPointers(InputQueue& queue);
    Vec2 MousePixels(int x, int y) const { return {x * scaleX_, y * scaleY_}; }

    float scaleX_ = 1, scaleY_ = 1;
    int pixelWidth_ = 1280, pixelHeight_ = 720;
    bool mouseDown_ = false;
    Vec2 mouseAt_;
    struct Finger {
        int pointerId;
        Vec2 at;
    };
    std::map<SDL_FingerID, Finger> fingers_;
    bool minimised_ = false;
    bool focused_ = true;
    bool background_ = false;
    bool paused_ = false;
};

}  // namespace eng
