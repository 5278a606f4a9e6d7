#pragma once
// The native pixel size of a picture, read from its header without decoding
// the pixels (the renderer decodes them later).
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Width and height from a PNG file's IHDR chunk. On failure returns nothing
// and, when `why` is given, says what is wrong.
std::optional<PixelSize> ReadPngSize(std::string_view bytes, std::string* why = nullptr);

// Size of an SVG document as the SVG loader renders it: the root element's
// width and height (px, pt, pc, mm, cm, in; 96 dots an inch), each falling
// back to the viewBox when absent or given in percent, rounded up.
std::optional<PixelSize> ReadSvgSize(std::string_view text, std::string* why = nullptr);

}  // namespace eng
