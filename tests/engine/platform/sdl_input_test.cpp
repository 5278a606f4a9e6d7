/*
 * Drives SdlInputTranslator with hand-made SDL events and checks what reaches the InputQueue.
 * Small builders fill in the SDL_Event fields a test needs; Translate turns each event into
 * pointer, key or app events on the queue, and its return value reports pause changes, resizes and
 * quits. The translator remembers window size, held presses, finger ids and focus between calls,
 * so the order of events within a test matters. Taking events from the queue empties it, so each
 * check covers what arrived since the last take.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::AppEvent;
using eng::InputQueue;
using eng::Key;
using eng::PointerEvent;
using eng::PointerPhase;
using eng::SdlInputTranslator;

// The defaults describe a left click from an ordinary mouse. Passing SDL_TOUCH_MOUSEID as `which`
// imitates the mouse event SDL makes up from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Here x and y are fractions of the window from 0 to 1, as SDL reports touches, while the mouse
// builders take window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyPress(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

struct Expected {
    PointerPhase phase;
    int id;
    float x, y;
};

// The size is asserted first so that the loop can't index past the shorter list. A failed ASSERT
// leaves this helper, not the calling test.
void ExpectPointers(InputQueue& q, const std::vector<Expected>& expected) {
    const std::vector<PointerEvent> got = q.TakePointers();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].phase, expected[i].phase) << i;
        EXPECT_EQ(got[i].pointerId, expected[i].id) << i;
        EXPECT_FLOAT_EQ(got[i].screenPixels.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(got[i].screenPixels.y, expected[i].y) << i;
    }
}

TEST(SdlInput, MouseIsPointerZeroInPixels) {
    SdlInputTranslator t;
    InputQueue q;
    t.SetWindowSize(1280, 720, 1280, 720);
    // Six events go in and three come out. The last release, at (0, 0), finds no press still held
    // and so adds nothing.
    for (const SDL_Event& e : {MouseMove(5, 5),  // no button held: no pointer event
                               MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), MouseMove(110, 205),
                               MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),  // other buttons: nothing
                               MouseButton(SDL_MOUSEBUTTONUP, 120, 210), MouseButton(SDL_MOUSEBUTTONUP, 0, 0)}) {
        t.Translate(e, q);
    }
    ExpectPointers(
        q, {{PointerPhase::Down, 0, 100, 200}, {PointerPhase::Move, 0, 110, 205}, {PointerPhase::Up, 0, 120, 210}});

    // A high-density screen: window units to drawable pixels.
    t.SetWindowSize(1280, 720, 2560, 1440);
    // The scale is 2560 / 1280 = 2 across and 1440 / 720 = 2 down, so (100, 200) becomes (200,
    // 400).
    t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), q);
    ExpectPointers(q, {{PointerPhase::Down, 0, 200, 400}});
}

TEST(SdlInput, FingersGetSmallIdsAndMadeUpEventsAreIgnored) {
    SdlInputTranslator t;
    InputQueue q;
    t.SetWindowSize(1280, 720, 1280, 720);
    // Fractions are scaled by the drawable size: 0.5 * 1280 = 640 and 0.5 * 720 = 360. SDL's
    // finger id 77 becomes pointer 1, since 0 belongs to the mouse, and finger 99 becomes 2.
    t.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), q);
    t.Translate(Finger(SDL_FINGERDOWN, 99, 0.25f, 0.0f), q);
    t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), q);  // SDL's copy
    t.Translate(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.75f), q);
    t.Translate(Finger(SDL_FINGERUP, 77, 0.5f, 0.75f), q);
    t.Translate(Finger(SDL_FINGERDOWN, 55, 1.0f, 1.0f), q);                    // takes the freed id 1
    t.Translate(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), q);  // a touch made from the mouse
    ExpectPointers(q,
                   {{PointerPhase::Down, 1, 640, 360},
                    {PointerPhase::Down, 2, 320, 0},
                    {PointerPhase::Move, 1, 640, 540},
                    {PointerPhase::Up, 1, 640, 540},
                    {PointerPhase::Down, 1, 1280, 720}});
}

TEST(SdlInput, EscapeIsTheBackKeyAndRepeatsAreDropped) {
    SdlInputTranslator t;
    InputQueue q;
    t.Translate(KeyPress(SDL_KEYDOWN, SDLK_ESCAPE), q);
    t.Translate(KeyPress(SDL_KEYDOWN, SDLK_ESCAPE, 1), q);
    t.Translate(KeyPress(SDL_KEYUP, SDLK_ESCAPE), q);
    t.Translate(KeyPress(SDL_KEYDOWN, SDLK_AC_BACK), q);
    t.Translate(KeyPress(SDL_KEYDOWN, SDLK_a), q);
    const std::vector<eng::KeyEvent> keys = q.TakeKeys();
    // Five events leave four: the repeated press is dropped, while the letter key still arrives as
    // Key::Other.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_TRUE(keys[0].key == Key::Back && keys[0].down);
    EXPECT_TRUE(keys[1].key == Key::Back && !keys[1].down);
    EXPECT_TRUE(keys[2].key == Key::Back && keys[2].down);
    EXPECT_TRUE(keys[3].key == Key::Other);
}

TEST(SdlInput, MinimiseFocusAndBackgroundPauseOnceAndResume) {
    SdlInputTranslator t;
    InputQueue q;
    // This press stays held on purpose, and its Down is taken off the queue, so that the final
    // check sees just what losing focus does to it.
    t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), q);
    q.TakePointers();

    struct Step {
        SDL_Event event;
        // True means a pause began, false that it ended, and nullopt that this event changed
        // nothing.
        std::optional<bool> change;
        bool asleep;
    };
    // The rows run in order on one translator, each starting from the state the row before left.
    // The pause holds while the window is minimised or lacks focus, so restoring it in row 2 wakes
    // it without resuming.
    const std::vector<Step> steps = {
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), true, false},
        {Window(SDL_WINDOWEVENT_MINIMIZED), std::nullopt, true},  // already paused
        {Window(SDL_WINDOWEVENT_RESTORED), std::nullopt, false},  // still without focus
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), false, false},
        {Window(SDL_WINDOWEVENT_MINIMIZED), true, true},
        {Window(SDL_WINDOWEVENT_RESTORED), false, false},
        {Plain(SDL_APP_WILLENTERBACKGROUND), true, true},
        {Plain(SDL_APP_DIDENTERFOREGROUND), false, false},
    };
    std::vector<AppEvent> expected;
    for (size_t i = 0; i < steps.size(); ++i) {
        const eng::TranslateOutcome out = t.Translate(steps[i].event, q);
        EXPECT_EQ(out.pauseChanged, steps[i].change) << "step " << i;
        EXPECT_EQ(t.Asleep(), steps[i].asleep) << "step " << i;
        // The queue must carry one app event for each reported change, in the same order, and none
        // for the nullopt rows.
        if (steps[i].change) expected.push_back(*steps[i].change ? AppEvent::Pause : AppEvent::Resume);
    }
    EXPECT_EQ(q.TakeAppEvents(), expected);
    // The press held when the focus went was cancelled; its late release is ignored.
    t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 10, 20), q);
    // The Cancel carries the press position, and later pauses add no second one because no press
    // is held by then.
    ExpectPointers(q, {{PointerPhase::Cancel, 0, 10, 20}});
}

TEST(SdlInput, QuitAndResize) {
    SdlInputTranslator t;
    InputQueue q;
    EXPECT_TRUE(t.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED), q).resized);
    EXPECT_TRUE(t.Translate(Plain(SDL_QUIT), q).quit);
    // Quit is reported both in the outcome and on the queue; the resize before it puts no app
    // event there.
    EXPECT_EQ(q.TakeAppEvents(), std::vector<AppEvent>{AppEvent::Quit});
}

}  // namespace
