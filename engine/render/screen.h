#pragma once
// The screen in pixels and how the 1280 x 720 reference canvas maps onto it.
//
// The canvas fills the whole screen: its scale is max(W / 1280, H / 720), so on
// a screen wider than 16:9 the canvas keeps its width and loses some height,
// and on a narrower one it keeps its height and loses some width. The game's
// own wide-screen and narrow-screen rules shrink its popups and title art to
// fit what is visible.
//
// Canvas units: origin at the screen centre, x to the right, y up.
// Screen pixels: origin at the top-left, x to the right, y down.
#include "engine/base/vec.h"

namespace eng {

class Screen {
public:
    static int width();
    static int height();
    // Set by the front end (window size, headless frame size); default 1280 x 720.
    static void SetSize(int widthPixels, int heightPixels);

    // Pixels per canvas unit.
    static float CanvasScale();
    // The visible part of the canvas, in canvas units (1280 x 720 at 16:9).
    static Vec2 VisibleCanvasSize();
    static Vec2 ScreenToCanvas(Vec2 pixels);
    static Vec2 CanvasToScreen(Vec2 canvas);
};

}  // namespace eng
