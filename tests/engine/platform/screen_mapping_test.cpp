/*
 * Checks how canvas units, with the origin in the centre and y up, map to screen pixels, with the
 * origin at the top left and y down. Screen holds the size as global state, so each case sets it
 * first and then compares Screen's conversion both ways. The painter's own mapping is built from
 * the same size and must agree, or touches and drawing would drift apart.
 */
#include "engine/render/screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/sdl/draw_list_painter.h"

namespace {

using eng::Screen;
using eng::Vec2;

class ScreenMappingTest : public ::testing::Test {
protected:
    // Puts back the size that other tests expect.
    ~ScreenMappingTest() override { Screen::SetSize(1280, 720); }
};

TEST_F(ScreenMappingTest, CanvasFillsTheScreenAtEveryAspect) {
    struct Case {
        int width, height;
        float scale;
        Vec2 visible;  // canvas units on screen
    };
    // The scale is the larger of width / 1280 and height / 720. For 1440 x 720 that is 1.125
    // against 1, so 720 / 1.125 = 640 units of height stay visible.
    const std::vector<Case> cases = {
        {1280, 720, 1.0f, {1280, 720}},
        {1440, 720, 1.125f, {1280, 640}},  // wider than 16:9: full width, less height
        {960, 720, 1.0f, {960, 720}},      // narrower: full height, less width
        {2560, 1440, 2.0f, {1280, 720}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_FLOAT_EQ(Screen::CanvasScale(), c.scale);
        EXPECT_FLOAT_EQ(Screen::VisibleCanvasSize().x, c.visible.x);
        EXPECT_FLOAT_EQ(Screen::VisibleCanvasSize().y, c.visible.y);

        const eng::CanvasPixels painter(c.width, c.height);  // the renderers' mapping
        const std::vector<std::pair<Vec2, Vec2>> points = {
            {{0, 0}, {c.width / 2.0f, c.height / 2.0f}},    // centre to centre
            {{-c.visible.x / 2, c.visible.y / 2}, {0, 0}},  // visible top-left to the pixel origin
            {{c.visible.x / 2, -c.visible.y / 2}, {float(c.width), float(c.height)}},
            {{100, 50}, {c.width / 2.0f + 100 * c.scale, c.height / 2.0f - 50 * c.scale}},
        };
        for (const auto& [canvas, pixels] : points) {
            const Vec2 p = Screen::CanvasToScreen(canvas);
            EXPECT_NEAR(p.x, pixels.x, 1e-3) << canvas.x << ", " << canvas.y;
            EXPECT_NEAR(p.y, pixels.y, 1e-3) << canvas.x << ", " << canvas.y;
            const Vec2 back = Screen::ScreenToCanvas(pixels);
            EXPECT_NEAR(back.x, canvas.x, 1e-3);
            EXPECT_NEAR(back.y, canvas.y, 1e-3);
            // Compared with Screen's result rather than the expected pixels, since what matters is
            // that the two mappings agree.
            const Vec2 q = painter(canvas);
            EXPECT_NEAR(q.x, p.x, 1e-3);
            EXPECT_NEAR(q.y, p.y, 1e-3);
        }
    }
}

}  // namespace
