#pragma once
// A UTF-8 text laid out in the node's rect: font size in canvas units,
// colour, alignment in the rect, wrapping at the rect's width (or one line
// running past it), and an optional outline. The renderer sets the glyphs
// (a CJK-capable font) and scales the size with the node's scale.
#include <string>

#include "engine/ui/graphic.h"

namespace eng {

class Text : public Cloneable<Text, Graphic> {
public:
    Text() { color = Color::Black(); }

    std::string text;
    int fontSize = 24;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 1;  // canvas units

    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

    void AppendDraw(const UiState& state, DrawList& out) const override;
};

}  // namespace eng
