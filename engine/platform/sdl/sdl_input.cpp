/*
 * Turns SDL events into queued input one at a time, remembering the held mouse button, the
 * touching fingers and three window and app flags. Translate handles the event and then calls
 * UpdatePause, which turns a change in the flags into one pause or resume. The remembered pointers
 * let a pause cancel whatever is held and let stray ups be dropped. SetWindowSize has to follow a
 * resize, or positions are scaled by the old size.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <set>

namespace eng {

void SdlInputTranslator::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // A zero pixel size keeps the previous one, so positions do not collapse to 0.
    if (pixelWidth > 0 && pixelHeight > 0) {
        pixelWidth_ = pixelWidth;
        pixelHeight_ = pixelHeight;
    }
    // A window 1280 units wide with 2560 pixels gives 2, so a mouse x of 100 becomes pixel 200.
    scaleX_ = windowWidth > 0 ? static_cast<float>(pixelWidth_) / windowWidth : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(pixelHeight_) / windowHeight : 1.0f;
}

TranslateOutcome SdlInputTranslator::Translate(const SDL_Event& e, InputQueue& queue) {
    TranslateOutcome outcome;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_) break;  // an up without a down (pressed outside, or cancelled)
            mouseDown_ = down;
            mouseAt_ = MousePixels(e.button.x, e.button.y);
            queue.Push(PointerEvent{down ? PointerPhase::Down : PointerPhase::Up, 0, mouseAt_});
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mouseAt_ = MousePixels(e.motion.x, e.motion.y);
            queue.Push(PointerEvent{PointerPhase::Move, 0, mouseAt_});
            break;
        case SDL_FINGERDOWN: {
            // A repeated down for a finger already held is dropped, so the finger keeps its
            // pointer id.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingers_.count(e.tfinger.fingerId)) break;
            // Finds the smallest free id: with 1 and 3 in use the new finger gets 2. Id 0 stays
            // the mouse's.
            std::set<int> taken;
            for (const auto& [id, f] : fingers_) taken.insert(f.pointerId);
            int pointerId = 1;
            while (taken.count(pointerId)) ++pointerId;
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // pixel size, not by the mouse scale.
            const Vec2 at{e.tfinger.x * pixelWidth_, e.tfinger.y * pixelHeight_};
            fingers_[e.tfinger.fingerId] = {pointerId, at};
            queue.Push(PointerEvent{PointerPhase::Down, pointerId, at});
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            auto it = fingers_.find(e.tfinger.fingerId);
            // A finger cancelled by a pause is no longer in the map, so its remaining moves and
            // its up end here.
            if (it == fingers_.end()) break;
            it->second.at = {e.tfinger.x * pixelWidth_, e.tfinger.y * pixelHeight_};
            const bool up = e.type == SDL_FINGERUP;
            queue.Push(PointerEvent{up ? PointerPhase::Up : PointerPhase::Move, it->second.pointerId, it->second.at});
            // Erased only after the push, which still reads the id and position through the
            // iterator.
            if (up) fingers_.erase(it);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const bool back = e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK;
            queue.Push(KeyEvent{back ? Key::Back : Key::Other, e.type == SDL_KEYDOWN});
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: outcome.resized = true; break;
                // Not HIDDEN / SHOWN: SDL sends those while it sets a window up.
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: background_ = true; break;
        case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
        case SDL_QUIT:
            queue.Push(AppEvent::Quit);
            outcome.quit = true;
            break;
        default: break;
    }
    UpdatePause(queue, outcome);
    return outcome;
}

// Folds the three flags into one state. A window that loses the focus and is then minimised queues
// one pause, and the resume waits until all three flags allow it.
void SdlInputTranslator::UpdatePause(InputQueue& queue, TranslateOutcome& outcome) {
    const bool paused = minimised_ || !focused_ || background_;
    if (paused == paused_) return;
    paused_ = paused;
    // The cancels enter the queue before the Pause event, so the receiver sees its pointers end
    // first.
    if (paused) CancelPointers(queue);
    queue.Push(paused ? AppEvent::Pause : AppEvent::Resume);
    outcome.pauseChanged = paused;
}

// Ends each held pointer at its last known position. Clearing the state also makes Translate
// ignore the real button or finger up that may come later.
void SdlInputTranslator::CancelPointers(InputQueue& queue) {
    if (mouseDown_) {
        queue.Push(PointerEvent{PointerPhase::Cancel, 0, mouseAt_});
        mouseDown_ = false;
    }
    for (const auto& [id, f] : fingers_) queue.Push(PointerEvent{PointerPhase::Cancel, f.pointerId, f.at});
    fingers_.clear();
}

}  // namespace eng
