/*
 * Finds a picture's size by reading as little of it as possible. For PNG that is two integers at
 * fixed offsets in the first 24 bytes. For SVG a small scanner skips to the root element, collects
 * its attributes as views into the text, and converts width, height and viewBox to pixels. The
 * scanning helpers take the remaining text by reference and advance it, so they must run in
 * document order. A failure leaves its reason in `why`.
 */
#include "engine/res/image_size.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {
namespace {

// 65536, itself still accepted. The limit is checked before the casts to int, which keeps them in
// range.
constexpr double kMaxSide = 1 << 16;  // larger than any picture this game draws

// Returns nullopt so that a size reader can write `return Fail(...)`. RootElement and Attributes
// have other result types, so they call it for the message and return nullopt themselves.
std::optional<PixelSize> Fail(std::string* why, std::string_view reason) {
    if (why) {
        *why = std::string(reason);
    }
    return std::nullopt;
}

// Needs at + 4 <= b.size(). Each byte passes through uint8_t because char may be signed, and 0x89
// would then widen to 0xFFFFFF89. Bytes 00 00 05 00 give 5 * 256 = 1280.
uint32_t BigEndian32(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
        (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Parses a leading number; leaves the rest in `s`.
std::optional<double> TakeNumber(std::string_view& s) {
    // from_chars takes a minus sign but neither a plus nor leading spaces, so the plus is dropped
    // here and callers skip the spaces.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    // `12.5mm` returns 12.5 and leaves `mm` for the unit lookup.
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return value;
}

// A width or height attribute in pixels; nothing for percentages, unknown
// units, or values that are not positive.
std::optional<double> LengthInPixels(std::string_view text) {
    std::string_view s = Trim(text);
    const std::optional<double> number = TakeNumber(s);
    if (!number || *number <= 0) {
        return std::nullopt;
    }
    struct Unit {
        std::string_view name;
        double pixels;
    };
    static constexpr std::array<Unit, 7> kUnits{{
        {"", 1.0},
        {"px", 1.0},
        {"pt", 96.0 / 72.0},
        {"pc", 16.0},
        {"mm", 96.0 / 25.4},
        {"cm", 96.0 / 2.54},
        {"in", 96.0},
    }};
    // The rest must equal a unit name exactly, in lower case. `72pt` gives 72 * 96 / 72 = 96, a
    // bare `72` matches the empty name and stays 72, and `50%` matches nothing.
    const std::string_view unit = Trim(s);
    for (const Unit& u : kUnits) {
        if (unit == u.name) {
            return *number * u.pixels;
        }
    }
    return std::nullopt;
}

// "min-x min-y width height", separated by spaces and/or commas.
std::optional<std::array<double, 4>> ParseViewBox(std::string_view text) {
    std::array<double, 4> v{};
    std::string_view s = text;
    // `0 0 64,32` gives 0, 0, 64 and 32. With three numbers the fourth TakeNumber sees empty text
    // and fails; a fifth number is caught after the loop. Zero and negative sizes pass, so the
    // caller has to check them.
    for (double& item : v) {
        while (!s.empty() && (IsSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
        const std::optional<double> n = TakeNumber(s);
        if (!n) {
            return std::nullopt;
        }
        item = *n;
    }
    if (!Trim(s).empty()) {
        return std::nullopt;
    }
    return v;
}

// Both views point into the document text and are valid only as long as it is.
struct Attribute {
    std::string_view name, value;
};

// Finds the root element's start tag, skipping the XML declaration,
// processing instructions, comments and a DOCTYPE. Returns its name and
// leaves `s` just after the name.
std::optional<std::string_view> RootElement(std::string_view& s, std::string* why) {
    if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    while (true) {
        const size_t lt = s.find('<');
        if (lt == std::string_view::npos) {
            Fail(why, "no root element");
            return std::nullopt;
        }
        s.remove_prefix(lt);
        // The text that ends the markup at `s`; it stays empty for an element, which ends the
        // loop. `<!--` has to be tested before `<!`, because a comment may contain `>`. A `[`
        // before the first `>` means a DOCTYPE with an internal subset, whose declarations contain
        // `>` too, so that one runs to `]>`.
        std::string_view close;
        if (s.starts_with("<?"))
            close = "?>";
        else if (s.starts_with("<!--"))
            close = "-->";
        else if (s.starts_with("<!"))
            close = s.substr(0, s.find('>')).find('[') != std::string_view::npos ? "]>" : ">";
        if (close.empty()) break;
        const size_t end = s.find(close);
        if (end == std::string_view::npos) {
            Fail(why, "unterminated markup before the root element");
            return std::nullopt;
        }
        s.remove_prefix(end + close.size());
    }
    s.remove_prefix(1);
    size_t n = 0;
    while (n < s.size() && !IsSpace(s[n]) && s[n] != '>' && s[n] != '/') ++n;
    const std::string_view name = s.substr(0, n);
    s.remove_prefix(n);
    return name;
}

// Expects `s` just after the element name, where RootElement leaves it, and stops at `>` or `/`
// without consuming it.
std::optional<std::vector<Attribute>> Attributes(std::string_view& s, std::string* why) {
    std::vector<Attribute> out;
    while (true) {
        while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
        if (s.empty()) {
            Fail(why, "unterminated <svg> tag");
            return std::nullopt;
        }
        if (s.front() == '>' || s.front() == '/') {
            return out;
        }
        const size_t eq = s.find('=');
        if (eq == std::string_view::npos) {
            Fail(why, "malformed attribute in <svg>");
            return std::nullopt;
        }
        const std::string_view name = Trim(s.substr(0, eq));
        s.remove_prefix(eq + 1);
        while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
        if (s.empty() || (s.front() != '"' && s.front() != '\'')) {
            Fail(why, "unquoted attribute value in <svg>");
            return std::nullopt;
        }
        // The value ends at the kind of quote that opened it, so it may hold the other kind, or a
        // `>` or `/`.
        const char quote = s.front();
        const size_t end = s.find(quote, 1);
        if (end == std::string_view::npos) {
            Fail(why, "unterminated attribute value in <svg>");
            return std::nullopt;
        }
        out.push_back({name, s.substr(1, end - 1)});
        s.remove_prefix(end + 1);
    }
}

}  // namespace

std::optional<PixelSize> ReadPngSize(std::string_view bytes, std::string* why) {
    static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    // 24 bytes reach the end of the height: signature 0-7, chunk length 8-11, chunk type 12-15,
    // width 16-19, height 20-23.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature) {
        return Fail(why, "not a PNG file");
    }
    if (BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
        return Fail(why, "PNG file without an IHDR chunk first");
    }
    const uint32_t w = BigEndian32(bytes, 16);
    const uint32_t h = BigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        return Fail(why, "PNG size out of range");
    }
    return PixelSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PixelSize> ReadSvgSize(std::string_view text, std::string* why) {
    std::string_view s = text;
    const std::optional<std::string_view> root = RootElement(s, why);
    if (!root) {
        return std::nullopt;
    }
    // The second test accepts a namespace prefix, as in `<svg:svg>`.
    if (*root != "svg" && !root->ends_with(":svg")) {
        return Fail(why, "the root element is not <svg>");
    }
    const std::optional<std::vector<Attribute>> attributes = Attributes(s, why);
    if (!attributes) {
        return std::nullopt;
    }
    std::optional<double> width, height;
    std::optional<std::array<double, 4>> viewBox;
    for (const Attribute& a : *attributes) {
        if (a.name == "width")
            width = LengthInPixels(a.value);
        else if (a.name == "height")
            height = LengthInPixels(a.value);
        else if (a.name == "viewBox")
            viewBox = ParseViewBox(a.value);
    }
    // Fills only the sides still missing: width="50%" and height="40" with viewBox "0 0 200 100"
    // give 200 x 40. A viewBox with either side at zero or below is ignored as a whole.
    if (viewBox && ((*viewBox)[2] > 0 && (*viewBox)[3] > 0)) {
        if (!width) width = (*viewBox)[2];
        if (!height) height = (*viewBox)[3];
    }
    if (!width || !height) {
        return Fail(why, "SVG without a usable width/height or viewBox");
    }
    if (*width > kMaxSide || *height > kMaxSide) {
        return Fail(why, "SVG size out of range");
    }
    // Round up, ignoring the last bits of floating-point noise (72pt is 96 px, not 97).
    const auto side = [](double v) { return std::max(1, static_cast<int>(std::ceil(v - 1e-6))); };
    // 100.2 becomes 101, and a positive size too small to round up becomes 1.
    return PixelSize{side(*width), side(*height)};
}

}  // namespace eng
