#include "engine/platform/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ten pixels a character (a UTF-8 sequence, or a stray byte).
int Measure(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n * 10;
}

std::vector<std::string> Lines(std::string_view text, int width) {
    std::vector<std::string> out;
    for (const eng::TextLine& l : eng::BreakTextLines(text, width, Measure)) {
        EXPECT_EQ(l.width, Measure(l.text)) << l.text;
        out.push_back(l.text);
    }
    return out;
}

TEST(TextLayout, BreaksBetweenWordsAndBetweenCjkCharacters) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"hello world", 60, {"hello", "world"}},
        {"hello world", 110, {"hello world"}},
        {"hello world", 0, {"hello world"}},  // no wrapping
        {"a\nb", 100, {"a", "b"}},
        {"a\r\n\nb", 0, {"a", "", "b"}},
        {"", 100, {""}},
        {"开始游戏", 20, {"开始", "游戏"}},
        {"Play 开始", 60, {"Play 开", "始"}},
        {"你好，世界", 20, {"你", "好，", "世界"}},  // no line starts with the comma
        {"《开始》", 20, {"《开", "始》"}},          // brackets stay with what they enclose
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a word wider than the line
        {"ab    cd", 20, {"ab", "cd"}},              // spaces at a break go
        {"  ab", 100, {"  ab"}},                     // an indent stays
        {"ab ", 100, {"ab"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
    }
}

TEST(TextLayout, BrokenUtf8IsLaidOutWithoutLosingBytes) {
    const std::string text =
        "\xff\xe5\xbc"
        "ab\xe5\xbc\x80";  // stray bytes, a cut sequence, then "ab开"
    std::string joined;
    for (const std::string& l : Lines(text, 10)) joined += l;
    EXPECT_EQ(joined, text);
}

}  // namespace
