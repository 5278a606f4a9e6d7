#pragma once
// What one frame draws, as a flat list of commands in canvas units.
//
// The UI components walk the active node tree and append commands in draw
// order (parents before children, siblings in order). A renderer (SDL window,
// headless software canvas, or a recording renderer in tests) turns the list
// into pixels. The list knows nothing of nodes, so renderers need no scene.
//
// Coordinates: the reference canvas is 1280 x 720 units, origin at the
// canvas centre, x to the right, y up. A quad is given by its four corners
// (bottom-left, bottom-right, top-right, top-left) so rotation and scale of
// the node are already applied.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/vec.h"
#include "engine/scene/units.h"  // kCanvasWidth, kCanvasHeight

namespace eng {

struct Quad {
    Vec2 corner[4];  // bl, br, tr, tl
};

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

// An axis-aligned rectangle in canvas units outside which a command draws
// nothing (scroll views clip their content to it). Off unless `enabled`.
struct ClipRect {
    bool enabled = false;
    Vec2 min, max;
};

struct SpriteCommand {
    std::string sprite;  // resource path, e.g. "m3game/box/box_qiu"; empty = plain colour
    Quad quad;
    Color color;  // tint, alpha already multiplied by canvas groups
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;   // 0..1
    bool fillFromEnd = false;  // horizontal: from the right; vertical: from the top; radial: clockwise
    uint8_t radialStart = 0;   // radial: where the fill starts: 0 bottom, 1 right, 2 top, 3 left
    ClipRect clip;
};

enum class TextAlign : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextCommand {
    std::string text;   // UTF-8
    Quad box;           // the text's rect
    int fontSize = 24;  // in canvas units
    Color color;
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 1.0f;
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    ClipRect clip;
};

// A dim layer over the whole canvas with rectangular holes that stay clear.
struct DimCommand {
    Color color;
    std::vector<Quad> cutouts;
};

struct DrawCommand {
    enum class Kind : uint8_t { Sprite, Text, Dim } kind = Kind::Sprite;
    SpriteCommand sprite;
    TextCommand text;
    DimCommand dim;
};

using DrawList = std::vector<DrawCommand>;

// Turns a draw list into pixels. Implementations: SDL window, headless software canvas.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const DrawList& list) = 0;
    // Writes the last rendered frame as PNG; false (with a log line) on failure.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
};

}  // namespace eng
