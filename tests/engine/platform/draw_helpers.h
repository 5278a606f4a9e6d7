/*
 * Builds sprite and text commands from canvas boxes, so a test can fill a draw list without a
 * scene, and compares the pixels that come out with a tolerance.
 */
#pragma once
// Hand-made draw lists for the renderer tests, and pixel checks.
#include <SDL.h>

#include <string>

#include "engine/render/draw_list.h"

namespace eng::testing {

// An upright box in canvas units.
inline Quad CanvasBox(float centreX, float centreY, float width, float height) {
    // CanvasBox(0, 0, 100, 100) gives (-50, -50), (50, -50), (50, 50), (-50, 50): bottom-left
    // first, then counter-clockwise with y pointing up.
    const float l = centreX - width / 2, r = centreX + width / 2, b = centreY - height / 2, t = centreY + height / 2;
    return {{{l, b}, {r, b}, {r, t}, {l, t}}};
}

inline DrawCommand SpriteCmd(const std::string& path, Quad quad, Color color = Color::White()) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite.sprite = path;
    c.sprite.quad = quad;
    c.sprite.color = color;
    return c;
}

inline DrawCommand TextCmd(const std::string& text, Quad box, int fontSize, TextAlign align = TextAlign::MiddleCenter) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text.text = text;
    c.text.box = box;
    c.text.fontSize = fontSize;
    c.text.color = Color::White();
    c.text.align = align;
    return c;
}

inline bool Near(SDL_Color c, int r, int g, int b, int tolerance = 8) {
    // Checking the difference both ways replaces an absolute value. The limit is inclusive: with a
    // tolerance of 8, 247 matches 255 and 246 does not.
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    // Alpha takes no part in the match, though Describe prints it.
    return close(c.r, r) && close(c.g, g) && close(c.b, b);
}

inline std::string Describe(SDL_Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
        std::to_string(c.a) + ")";
}

}  // namespace eng::testing
