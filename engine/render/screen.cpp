/*
 * Keeps the screen's pixel size in two file-level variables and derives the canvas scale from them
 * at each conversion, so a resize takes effect with the next call.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "engine/render/draw_list.h"

namespace eng {
namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}

void Screen::SetSize(int widthPixels, int heightPixels) {
    // At least 1 pixel a side, so the scale stays above zero for the divisions below.
    g_width = std::max(1, widthPixels);
    g_height = std::max(1, heightPixels);
}

float Screen::CanvasScale() {
    return std::max(static_cast<float>(g_width) / kCanvasWidth, static_cast<float>(g_height) / kCanvasHeight);
}

Vec2 Screen::VisibleCanvasSize() {
    // At 1920 x 1200 the scale is max(1.5, 1.667), which leaves 1152 x 720 units visible.
    const float s = CanvasScale();
    return {static_cast<float>(g_width) / s, static_cast<float>(g_height) / s};
}

Vec2 Screen::ScreenToCanvas(Vec2 pixels) {
    const float s = CanvasScale();
    return {(pixels.x - g_width * 0.5f) / s, (g_height * 0.5f - pixels.y) / s};
}

Vec2 Screen::CanvasToScreen(Vec2 canvas) {
    const float s = CanvasScale();
    return {canvas.x * s + g_width * 0.5f, g_height * 0.5f - canvas.y * s};
}

}  // namespace eng
