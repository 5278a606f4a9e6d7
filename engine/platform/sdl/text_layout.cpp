#include "engine/platform/sdl/text_layout.h"

#include <cstdint>

namespace eng {
namespace {

// One UTF-8 sequence starting at `i`: its code point and length. A broken
// sequence counts as one byte of its own (U+FFFD).
char32_t NextCodePoint(std::string_view s, size_t i, size_t& length) {
    const auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        length = 1;
        return 0xFFFD;
    }
    char32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 0x2) {
            length = 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    length = static_cast<size_t>(n);
    return cp;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Characters between which a line may break without a space.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view kChars =
        U"!%),.:;?]}¢°·’”…‰′″℃、。〉》」』】〕〗〞︰︱︳﹐﹒﹔﹕﹖﹗﹚﹜﹞！％），．：；？］｝～｡｣､ー";
    return kChars.find(c) != std::u32string_view::npos;
}

bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view kChars = U"([{£¥‘“〈《「『【〔〖〝﹙﹛﹝（［｛￡￥｢";
    return kChars.find(c) != std::u32string_view::npos;
}

// Pieces that are never split (unless one is wider than a whole line).
struct Piece {
    std::string text;
    bool space = false;
    bool closed = false;  // a CJK character ends it: the next character starts a new piece
    bool open = false;    // opening punctuation ends it: the next character joins it
};

std::vector<Piece> SplitPieces(std::string_view paragraph) {
    std::vector<Piece> pieces;
    for (size_t i = 0; i < paragraph.size();) {
        size_t n = 0;
        const char32_t c = NextCodePoint(paragraph, i, n);
        const std::string_view bytes = paragraph.substr(i, n);
        i += n;
        Piece* last = pieces.empty() ? nullptr : &pieces.back();
        if (IsSpace(c)) {
            if (last && last->space) {
                last->text += bytes;
            } else {
                pieces.push_back({std::string(bytes), true, false, false});
            }
            continue;
        }
        const bool joinsLast = last && !last->space && (last->open || NoLineStart(c) || (!last->closed && !IsCjk(c)));
        if (joinsLast) {
            last->text += bytes;
            last->open = NoLineEnd(c);
            last->closed = IsCjk(c) && !last->open;
        } else {
            pieces.push_back({std::string(bytes), false, IsCjk(c) && !NoLineEnd(c), NoLineEnd(c)});
        }
    }
    return pieces;
}

void BreakParagraph(std::string_view paragraph, int maxWidth, const MeasureText& measure, std::vector<TextLine>& out) {
    if (maxWidth <= 0) {
        out.push_back({std::string(paragraph), measure(paragraph)});
        return;
    }
    std::string line;
    std::string pendingSpace;
    bool wrapped = false;  // the line began at a break, not at the paragraph's start
    auto emit = [&] {
        out.push_back({line, measure(line)});
        line.clear();
        pendingSpace.clear();
        wrapped = true;
    };
    for (const Piece& piece : SplitPieces(paragraph)) {
        if (piece.space) {
            if (line.empty() && wrapped) continue;  // no spaces at the start of a wrapped line
            pendingSpace += piece.text;
            continue;
        }
        const std::string candidate = line + pendingSpace + piece.text;
        if (measure(candidate) <= maxWidth) {
            line = candidate;
            pendingSpace.clear();
            continue;
        }
        if (line.empty()) {
            pendingSpace.clear();  // leading spaces that leave no room
        } else {
            emit();
        }
        if (measure(piece.text) <= maxWidth) {
            line = piece.text;
            continue;
        }
        // Wider than a whole line: break it between characters.
        for (size_t i = 0; i < piece.text.size();) {
            size_t n = 0;
            NextCodePoint(piece.text, i, n);
            const std::string next = line + piece.text.substr(i, n);
            if (!line.empty() && measure(next) > maxWidth) {
                emit();
                line = piece.text.substr(i, n);
            } else {
                line = next;
            }
            i += n;
        }
    }
    out.push_back({line, measure(line)});
}

}  // namespace

std::vector<TextLine> BreakTextLines(std::string_view text, int maxWidth, const MeasureText& measure) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != '\r') clean += c;
    }
    std::vector<TextLine> lines;
    size_t start = 0;
    while (true) {
        const size_t end = clean.find('\n', start);
        const std::string_view paragraph =
            std::string_view(clean).substr(start, end == std::string::npos ? std::string::npos : end - start);
        BreakParagraph(paragraph, maxWidth, measure, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace eng
