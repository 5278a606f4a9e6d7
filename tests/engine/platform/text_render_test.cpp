/*
 * Draws real text with the installed CJK font and measures the resulting pixels, since exact glyph
 * shapes depend on the font. Some tests render text straight to a surface through TextTextures and
 * count its opaque pixels; others render a whole frame and take the bounds of its lit pixels with
 * InkOf. The fixture's SetUp stops a test early when the canvas or the font is not there. The last
 * test leaves the canvas out and checks how the font file is chosen, including the environment
 * override.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw_helpers.h"
#include "engine/base/log.h"
#include "engine/platform/sdl/font_file.h"
#include "engine/platform/sdl/software_renderer.h"
#include "engine/platform/sdl/text_textures.h"
#include "engine/res/temp_tree.h"

namespace {

using eng::DrawList;
using eng::SoftwareRenderer;
using eng::TextAlign;
using eng::testing::CanvasBox;
using eng::testing::TextCmd;

// Pixels of a surface (ARGB8888) whose alpha is above half.
int Coverage(SDL_Surface* s) {
    int n = 0;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by the pitch in bytes, because a surface may pad them beyond w * 4. The
        // top byte of an ARGB8888 pixel is its alpha.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) n += (row[x] >> 24) > 128;
    }
    return n;
}

// Copies the rows without their padding, whose bytes mean nothing, so that comparing two results
// compares just the pictures.
std::vector<uint32_t> Pixels(SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

// Where the lit pixels of a frame are (white text on black).
struct Ink {
    // The bounds start inside out, so the first lit pixel sets all four. With nothing lit, count
    // stays 0 and the minimums stay huge; check the count before trusting the bounds.
    int count = 0, minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};
Ink InkOf(const SoftwareRenderer& r) {
    Ink ink;
    for (int y = 0; y < r.PixelHeight(); ++y) {
        for (int x = 0; x < r.PixelWidth(); ++x) {
            // Text and background differ in every channel, so green alone tells them apart; the
            // threshold drops the faint edge pixels.
            if (r.PixelAt(x, y).g < 128) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

class TextRenderTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. The canvas is checked first because
    // the font is reached through its painter.
    void SetUp() override {
        ASSERT_TRUE(canvas.Ok());
        ASSERT_TRUE(canvas.Painter()->Texts().HasFont()) << "no CJK font: install fonts-wqy-microhei";
    }
    Ink Draw(const eng::DrawCommand& cmd) {
        DrawList list{cmd};
        canvas.Render(list);
        return InkOf(canvas);
    }
    eng::TextTextures& Texts() { return canvas.Painter()->Texts(); }

    SoftwareRenderer canvas{1280, 720};
};

TEST_F(TextRenderTest, ChineseTextHasRealGlyphsNotMissingGlyphBoxes) {
    EXPECT_TRUE(Texts().HasGlyph(U'开'));
    EXPECT_TRUE(Texts().HasGlyph(U'始'));
    // U+E000 is in Unicode's private use area. It must be missing from the font, or the comparison
    // below would measure a real glyph.
    ASSERT_FALSE(Texts().HasGlyph(0xE000)) << "the test needs a code point the font lacks";

    eng::TextStyle style;
    style.pixelSize = 48;
    eng::SurfacePtr chinese = Texts().RenderSurface("开始", style);
    eng::SurfacePtr boxes = Texts().RenderSurface("\xee\x80\x80\xee\x80\x80", style);  // U+E000 twice
    ASSERT_NE(chinese, nullptr);
    const int chineseCoverage = Coverage(chinese.get());
    // A missing surface counts as no ink. The comparison with the boxes is then easy to pass, so
    // the fixed minimum below still demands real ink.
    const int boxCoverage = boxes ? Coverage(boxes.get()) : 0;
    EXPECT_GT(chineseCoverage, 2 * boxCoverage)
        << "开始 " << chineseCoverage << " px, two missing glyphs " << boxCoverage;
    // For 48 px text this is 48 * 48 * 2 / 10 = 460 pixels.
    EXPECT_GT(chineseCoverage, 48 * 48 * 2 / 10) << "at least a tenth of two em squares is ink";

    // Two different characters look different; two missing glyphs would not.
    eng::SurfacePtr kai = Texts().RenderSurface("开", style);
    eng::SurfacePtr shi = Texts().RenderSurface("始", style);
    ASSERT_TRUE(kai && shi);
    EXPECT_NE(Pixels(kai.get()), Pixels(shi.get()));
}

TEST_F(TextRenderTest, TextSitsInItsBoxByAlignment) {
    // A 400 x 200 box centred at the origin: pixels x 440..840, y 260..460.
    const eng::Quad box = CanvasBox(0, 0, 400, 200);
    struct Case {
        TextAlign align;
        const char* where;
    };
    for (const Case& c : {Case{TextAlign::UpperLeft, "upper left"}, Case{TextAlign::MiddleCenter, "middle centre"},
                          Case{TextAlign::LowerRight, "lower right"}}) {
        const Ink ink = Draw(TextCmd("开始 Go", box, 40, c.align));
        // This stops before the bounds are used, since a blank frame would leave them at their
        // starting values.
        ASSERT_GT(ink.count, 300) << c.where;
        EXPECT_GE(ink.minX, 440) << c.where;
        EXPECT_LE(ink.maxX, 840) << c.where;
        EXPECT_GE(ink.minY, 260) << c.where;
        EXPECT_LE(ink.maxY, 460) << c.where;
        const int midX = (ink.minX + ink.maxX) / 2, midY = (ink.minY + ink.maxY) / 2;
        // The outer checks allow text anywhere in the box; these tie it to the right corner or the
        // middle. The vertical limits are looser, 15 and 20 px against 10, because glyphs seldom
        // fill the whole height of their line.
        switch (c.align) {
            case TextAlign::UpperLeft:
                EXPECT_LT(ink.minX, 450);
                EXPECT_LT(ink.minY, 275);
                break;
            case TextAlign::LowerRight:
                EXPECT_GT(ink.maxX, 830);
                EXPECT_GT(ink.maxY, 440);
                break;
            default:
                EXPECT_NEAR(midX, 640, 6);
                EXPECT_NEAR(midY, 360, 8);
                break;
        }
    }
}

TEST_F(TextRenderTest, LongTextWrapsWithinTheBoxWidth) {
    const std::string text = "把三个或更多相同的方块连成一线就能消除";
    const eng::Quad narrow = CanvasBox(0, 0, 200, 400);
    // The box covers pixel columns 540 to 740. Nineteen characters about 30 px wide fit six to a
    // line, which takes four lines and so more than 90 px of height.
    const Ink wrapped = Draw(TextCmd(text, narrow, 30));
    EXPECT_GE(wrapped.minX, 540);
    EXPECT_LE(wrapped.maxX, 740);
    EXPECT_GT(wrapped.maxY - wrapped.minY, 3 * 30) << "several lines";

    eng::DrawCommand oneLine = TextCmd(text, narrow, 30);
    // Without wrapping the same text is about 19 * 30 = 570 px wide and may run past the box on
    // both sides.
    oneLine.text.wrap = false;
    const Ink unwrapped = Draw(oneLine);
    EXPECT_LT(unwrapped.maxY - unwrapped.minY, 45) << "one line";
    EXPECT_GT(unwrapped.maxX - unwrapped.minX, 400) << "wider than the box";
}

TEST_F(TextRenderTest, OutlineDrawsAroundTheLettersAndAlphaFades) {
    eng::DrawCommand cmd = TextCmd("开始", CanvasBox(0, 0, 400, 200), 60);
    cmd.text.outline = true;
    cmd.text.outlineColor = eng::Color(1, 0, 0);
    cmd.text.outlineWidth = 3;
    canvas.Render(DrawList{cmd});
    int red = 0, white = 0;
    // The scan covers just the pixels of the 400 x 200 box. Red pixels belong to the outline and
    // white ones to the letters drawn over it; blended edges match neither test.
    for (int y = 260; y < 460; ++y) {
        for (int x = 440; x < 840; ++x) {
            const SDL_Color c = canvas.PixelAt(x, y);
            red += c.r > 200 && c.g < 60;
            white += c.r > 200 && c.g > 200;
        }
    }
    EXPECT_GT(red, 200);
    EXPECT_GT(white, 200);

    cmd.text.outline = false;
    cmd.text.color = eng::Color(1, 1, 1, 0.5f);
    canvas.Render(DrawList{cmd});
    // Edge pixels are dimmer than the letter bodies, so the brightest pixel is the one that shows
    // the text's alpha: 0.5 * 255 is about 128.
    int brightest = 0;
    for (int y = 260; y < 460; ++y) {
        for (int x = 440; x < 840; ++x) brightest = std::max<int>(brightest, canvas.PixelAt(x, y).g);
    }
    EXPECT_NEAR(brightest, 128, 4);
}

TEST(TextFont, FindsTheCjkFontAndHonoursTheOverride) {
    // Taken before the variable is set, this is the result that both unusable overrides have to
    // fall back to.
    const std::string found = eng::FindTextFont();
    EXPECT_NE(found.find("wqy"), std::string::npos) << found;
    test::TempTree tree;
    // The length is given because the literal contains zero bytes, which would otherwise end the
    // string after "ttcf". That tag marks a font collection, and this short header is enough for
    // the file to be chosen.
    const std::string own = tree.Write("fonts/own.ttc", std::string("ttcf\0\1\0\0", 8)).string();
    const std::string text = tree.Write("fonts/readme.ttf", "not a font").string();
    eng::LogCapture log;
    ::setenv(eng::kFontEnv, own.c_str(), 1);
    // The results are gathered one by one and compared once the variable is unset again, so the
    // checks run with the environment restored.
    const std::string overridden = eng::FindTextFont();
    ::setenv(eng::kFontEnv, "/no/such/font.ttf", 1);
    const std::string missing = eng::FindTextFont();
    ::setenv(eng::kFontEnv, text.c_str(), 1);
    const std::string notAFont = eng::FindTextFont();
    ::unsetenv(eng::kFontEnv);
    EXPECT_EQ(overridden, own);
    EXPECT_EQ(missing, found);
    EXPECT_EQ(notAFont, found);
    // An override that exists but is no font is named in the log, so the user can see why it was
    // not used.
    EXPECT_TRUE(log.Contains("readme.ttf is not a TrueType or OpenType font; using the system font"));
}

}  // namespace
