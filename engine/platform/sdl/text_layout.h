#pragma once
// Line breaking for texts drawn in a box.
//
// Lines end at each "\n". With a width to wrap to, a line also ends where
// the next piece would not fit: between words (the spaces at the break are
// dropped), and between any two CJK characters, which need no spaces.
// Closing punctuation ("，", "。", "！", ")" ...) stays with the character before
// it and opening punctuation ("（", "“", "《" ...) with the one after it. A word
// wider than the whole line is broken between characters.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TextLine {
    std::string text;
    int width = 0;  // as measured
};

// The width of a piece of text in pixels.
using MeasureText = std::function<int(std::string_view)>;

// `maxWidth` <= 0: no wrapping, lines end only at "\n". Carriage returns are
// dropped. An empty text gives one empty line.
std::vector<TextLine> BreakTextLines(std::string_view text, int maxWidth, const MeasureText& measure);

}  // namespace eng
