/*
 * Renders small draw lists into an off-screen SoftwareRenderer and probes single pixels to check
 * placement, tint, turns, fills, dimming, caching and screenshots. The fixture writes two SVG
 * pictures to a temporary asset root and installs it as the global resources, which sprites are
 * then loaded from by path. Each test builds a DrawList, calls Render and reads back through At,
 * which maps canvas coordinates to pixels. Resources must be set before the first Render that
 * names a picture.
 */
#include "engine/platform/sdl/software_renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "draw_helpers.h"
#include "engine/base/log.h"
#include "engine/res/resources.h"
#include "engine/res/temp_tree.h"

namespace {

using eng::Color;
using eng::DrawCommand;
using eng::DrawList;
using eng::FillMethod;
using eng::SoftwareRenderer;
using eng::testing::CanvasBox;
using eng::testing::Describe;
using eng::testing::Near;
using eng::testing::SpriteCmd;

// Its natural size of 40 x 40 is the base for the texture size worked out in
// ScaledSvgIsRasterisedNearItsDrawnSize.
constexpr const char* kRedSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#ff0000"/></svg>)";
// Left half red, right half blue: shows which side of the picture is drawn where.
constexpr const char* kRedBlueSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="20" height="20" fill="#ff0000"/>)"
    R"(<rect x="20" width="20" height="20" fill="#0000ff"/></svg>)";

// A 1280 x 720 canvas (one pixel per canvas unit) over a temporary asset root.
class SoftwareRendererTest : public ::testing::Test {
protected:
    // The files are written before the root is installed. The resources are global, so the
    // destructor clears them; it runs before `tree` is destroyed, and no later test is left with a
    // root that is gone.
    SoftwareRendererTest() {
        tree.Write("art/red.svg", kRedSquareSvg);
        tree.Write("art/redblue.svg", kRedBlueSvg);
        eng::SetRes(std::make_shared<eng::Resources>(tree.Root()));
    }
    ~SoftwareRendererTest() override { eng::SetRes(nullptr); }

    // Canvas (x, y) to the pixel there.
    SDL_Color At(float x, float y) const {
        // The canvas has its origin in the middle and y going up, while pixel rows count down from
        // the top. Canvas (100, 50) is column 740, row 310. Using floor keeps negative results
        // from being rounded towards zero onto the wrong pixel.
        return canvas.PixelAt(static_cast<int>(std::floor(x + 640)), static_cast<int>(std::floor(360 - y)));
    }

    // Members are destroyed in reverse order, so the canvas goes before the folder its pictures
    // came from.
    test::TempTree tree;
    SoftwareRenderer canvas{1280, 720};
};

TEST_F(SoftwareRendererTest, SpriteQuadLandsWhereTheCanvasSaysTintedAndFlipped) {
    ASSERT_TRUE(canvas.Ok());
    DrawList list;
    list.push_back(SpriteCmd("art/red", CanvasBox(100, 50, 80, 60)));                         // x 60..140, y 20..80
    list.push_back(SpriteCmd("", CanvasBox(-300, -200, 50, 50), Color(0, 1, 0)));             // plain colour
    list.push_back(SpriteCmd("art/red", CanvasBox(300, 200, 60, 60), Color(1, 1, 1, 0.5f)));  // half alpha over black
    list.push_back(SpriteCmd("art/redblue", CanvasBox(-300, 200, 80, 40)));                   // as authored
    eng::Quad mirrored = CanvasBox(-300, 100, 80, 40);
    // Corners run bottom-left, bottom-right, top-right, top-left. Swapping 0 with 1 and 2 with 3
    // exchanges left and right but keeps top and bottom.
    std::swap(mirrored.corner[0], mirrored.corner[1]);
    std::swap(mirrored.corner[2], mirrored.corner[3]);
    list.push_back(SpriteCmd("art/redblue", mirrored));  // scale x -1
    canvas.Render(list);

    struct Probe {
        float x, y;
        int r, g, b;
    };
    // The half-alpha red gives 0.5 * 255, about 128, over black. The two-colour picture spans x
    // -340..-260, so -320 and -280 are the middles of its halves: red then blue as authored, and
    // the other way round when mirrored.
    const std::vector<Probe> probes = {
        {100, 50, 255, 0, 0},    {62, 22, 255, 0, 0},    {138, 78, 255, 0, 0},  // inside, near corners
        {57, 50, 0, 0, 0},       {143, 50, 0, 0, 0},     {100, 17, 0, 0, 0},     {100, 83, 0, 0, 0},  // just outside
        {-300, -200, 0, 255, 0}, {300, 200, 128, 0, 0},  {-320, 200, 255, 0, 0}, {-280, 200, 0, 0, 255},
        {-320, 100, 0, 0, 255},  {-280, 100, 255, 0, 0},
    };
    for (const Probe& p : probes) {
        const SDL_Color c = At(p.x, p.y);
        EXPECT_TRUE(Near(c, p.r, p.g, p.b)) << "at (" << p.x << ", " << p.y << "): " << Describe(c);
    }
}

TEST_F(SoftwareRendererTest, TurnedQuadIsDrawnTurned) {
    DrawList list;
    // A 100 x 100 square turned 45 degrees about (0, 0): a diamond reaching 70.7 along the axes.
    const float h = 50 * std::sqrt(2.0f);
    eng::Quad diamond{{{0, -h}, {h, 0}, {0, h}, {-h, 0}}};
    list.push_back(SpriteCmd("art/red", diamond));
    canvas.Render(list);
    // The probes at 65 lie inside the 70.7 reach but outside the upright square's 50, so an
    // unturned square would fail them. At (45, 45) the sum 90 is beyond 70.7, outside the diamond.
    EXPECT_TRUE(Near(At(0, 0), 255, 0, 0));
    EXPECT_TRUE(Near(At(0, 65), 255, 0, 0));
    EXPECT_TRUE(Near(At(65, 0), 255, 0, 0));
    EXPECT_TRUE(Near(At(45, 45), 0, 0, 0)) << "the corner of the upright square stays empty";
    EXPECT_TRUE(Near(At(-45, -45), 0, 0, 0));
}

TEST_F(SoftwareRendererTest, QuarterTurnsKeepTheirTurn) {
    // The red-blue picture (red left, blue right) turned a quarter: the turn
    // must survive although the quad is upright on the screen.
    struct Case {
        const char* what;
        eng::Quad quad;
        // Canvas heights, on the line x = 0, where the red and the blue half should show. The
        // halves meet at y = 0, so 12 lies well inside a half that is 20 deep.
        float redY, blueY;
    };
    // Each quad starts with the corner that holds the picture's bottom-left. For "+90" that is
    // (20, -20) and the top-left is (-20, -20), so the picture's red left edge lies along the
    // bottom and red is expected at y = -12.
    const Case cases[] = {
        {"+90", {{{20, -20}, {20, 20}, {-20, 20}, {-20, -20}}}, -12, 12},
        {"-90", {{{-20, 20}, {-20, -20}, {20, -20}, {20, 20}}}, 12, -12},
        {"mirrored, +90", {{{20, 20}, {20, -20}, {-20, -20}, {-20, 20}}}, 12, -12},
        {"mirrored, -90", {{{-20, -20}, {-20, 20}, {20, 20}, {20, -20}}}, -12, 12},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.push_back(SpriteCmd("art/redblue", c.quad));
        canvas.Render(list);
        EXPECT_TRUE(Near(At(0, c.redY), 255, 0, 0)) << c.what << ": " << Describe(At(0, c.redY));
        EXPECT_TRUE(Near(At(0, c.blueY), 0, 0, 255)) << c.what << ": " << Describe(At(0, c.blueY));
    }
}

TEST_F(SoftwareRendererTest, FillAmountShowsThePartAsked) {
    struct Case {
        FillMethod method;
        float amount;
        // Starts the fill at the opposite side: from the right for Horizontal, from the top for
        // Vertical, and clockwise for Radial360.
        bool fromEnd;
        // Quadrant centres of a 200 x 200 box at the origin: shown or not.
        bool topLeft, topRight, bottomLeft, bottomRight;
    };
    // Each quadrant centre lies clear of the fill's edge for the amounts used. A radial 0.5 sweeps
    // from straight down through the right side to straight up, so both right quadrants show and
    // both left ones stay empty.
    const std::vector<Case> cases = {
        {FillMethod::Horizontal, 0.5f, false, true, false, true, false},
        {FillMethod::Horizontal, 0.5f, true, false, true, false, true},
        {FillMethod::Vertical, 0.5f, false, false, false, true, true},
        {FillMethod::Vertical, 0.5f, true, true, true, false, false},
        // Radial from straight down: counter-clockwise goes right first, clockwise left first.
        {FillMethod::Radial360, 0.25f, false, false, false, false, true},
        {FillMethod::Radial360, 0.25f, true, false, false, true, false},
        {FillMethod::Radial360, 0.5f, false, false, true, false, true},
        {FillMethod::Radial360, 0.75f, false, true, true, false, true},
        {FillMethod::Radial360, 1.0f, false, true, true, true, true},
        {FillMethod::Horizontal, 0.0f, false, false, false, false, false},
        {FillMethod::None, 0.0f, false, true, true, true, true},  // no fill method: the amount does not count
    };
    for (const Case& c : cases) {
        DrawList list;
        DrawCommand cmd = SpriteCmd("art/red", CanvasBox(0, 0, 200, 200));
        cmd.sprite.fill = c.method;
        cmd.sprite.fillAmount = c.amount;
        cmd.sprite.fillFromEnd = c.fromEnd;
        list.push_back(cmd);
        // One canvas serves all the cases, so the quadrants expected to be empty also show that
        // Render clears the frame before.
        canvas.Render(list);
        const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " amount " +
            std::to_string(c.amount) + (c.fromEnd ? " from the end" : "");
        // A quadrant is either full red or black, so half brightness separates the two.
        EXPECT_EQ(At(-50, 50).r > 128, c.topLeft) << what;
        EXPECT_EQ(At(50, 50).r > 128, c.topRight) << what;
        EXPECT_EQ(At(-50, -50).r > 128, c.bottomLeft) << what;
        EXPECT_EQ(At(50, -50).r > 128, c.bottomRight) << what;
    }
}

TEST_F(SoftwareRendererTest, HorizontalFillEdgeFollowsTheAmount) {
    DrawList list;
    DrawCommand cmd = SpriteCmd("", CanvasBox(0, 0, 400, 100), Color(1, 0, 0));
    cmd.sprite.fill = FillMethod::Horizontal;
    cmd.sprite.fillAmount = 0.3f;  // left edge -200, so the fill ends at -80
    list.push_back(cmd);
    canvas.Render(list);
    // The edge is at -200 + 0.3 * 400 = -80. Probing two units to each side leaves room for a
    // softened edge pixel.
    EXPECT_GT(At(-82, 0).r, 200);
    EXPECT_LT(At(-78, 0).r, 50);
}

TEST_F(SoftwareRendererTest, DimDarkensAllButItsCutOuts) {
    DrawList list;
    list.push_back(SpriteCmd("", CanvasBox(0, 0, 1280, 720), Color::White()));
    DrawCommand dim;
    dim.kind = DrawCommand::Kind::Dim;
    // Half-transparent black over white leaves 255 * 0.5, about 128.
    dim.dim.color = Color(0, 0, 0, 0.5f);
    // This hole spans x -250..-150 and y -50..50, so (-245, 45) is just inside its corner and
    // (-260, 0) is outside.
    dim.dim.cutouts.push_back(CanvasBox(-200, 0, 100, 100));
    const float h = 50;
    dim.dim.cutouts.push_back({{{200, -h}, {200 + h, 0}, {200, h}, {200 - h, 0}}});  // a turned hole
    list.push_back(dim);
    list.push_back(SpriteCmd("", CanvasBox(0, -300, 40, 40), Color(0, 0, 1)));  // drawn after the dim: not dimmed
    canvas.Render(list);

    EXPECT_TRUE(Near(At(-200, 0), 255, 255, 255)) << Describe(At(-200, 0));
    EXPECT_TRUE(Near(At(-245, 45), 255, 255, 255)) << "hole corner";
    EXPECT_TRUE(Near(At(200, 0), 255, 255, 255));
    EXPECT_TRUE(Near(At(0, 0), 128, 128, 128)) << Describe(At(0, 0));
    EXPECT_TRUE(Near(At(-260, 0), 128, 128, 128)) << "just outside the hole";
    // This point lies within the diamond's bounding box but outside the diamond, since 40 + 40 is
    // more than 50. Cutting out the box instead of the shape would leave it white.
    EXPECT_TRUE(Near(At(240, 40), 128, 128, 128)) << "outside the turned hole";
    EXPECT_TRUE(Near(At(0, -300), 0, 0, 255));

    // The same dim without holes, and a second frame reusing the dim layer.
    list[1].dim.cutouts.clear();
    canvas.Render(list);
    // This was the middle of a hole in the first frame, so a grey pixel shows that the reused
    // layer kept nothing of the old holes.
    EXPECT_TRUE(Near(At(-200, 0), 128, 128, 128));
}

TEST_F(SoftwareRendererTest, MissingSpriteDrawsNothingAndLogsOnce) {
    eng::LogCapture log;
    DrawList list;
    list.push_back(SpriteCmd("art/nothing_here", CanvasBox(0, 0, 100, 100)));
    canvas.Render(list);
    // The second frame asks for the same missing picture again; the failure has to be remembered
    // for the log count to stay at one.
    canvas.Render(list);
    EXPECT_TRUE(Near(At(0, 0), 0, 0, 0));
    EXPECT_EQ(log.Count("art/nothing_here"), 1u);
}

TEST_F(SoftwareRendererTest, ScaledSvgIsRasterisedNearItsDrawnSize) {
    DrawList list;
    list.push_back(SpriteCmd("art/red", CanvasBox(0, 0, 300, 300)));
    canvas.Render(list);
    canvas.Render(list);  // cached
    eng::SpriteTextures& sprites = canvas.Painter()->Sprites();
    EXPECT_EQ(sprites.TextureCount(), 1u);
    // 300 px from a 40 px picture: the next quarter octave up, 40 * 2^(12/4) = 320 px square.
    EXPECT_EQ(sprites.TextureBytes(), 320u * 320u * 4u);
    EXPECT_TRUE(Near(At(148, 148), 255, 0, 0));
}

TEST_F(SoftwareRendererTest, ScreenshotWritesTheFrameAsPng) {
    DrawList list;
    // The box covers canvas x -640..-440 and y 160..360, which is pixel columns and rows 0 to 200.
    list.push_back(SpriteCmd("", CanvasBox(-540, 260, 200, 200), Color(1, 0, 0)));  // top-left corner area
    const std::string file = (tree.Root() / "shot.png").string();
    eng::LogCapture log;
    EXPECT_FALSE(canvas.SaveScreenshot(file)) << "nothing rendered yet";
    canvas.Render(list);
    ASSERT_TRUE(canvas.SaveScreenshot(file));
    eng::SurfacePtr png(IMG_Load(file.c_str()));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    eng::SurfacePtr argb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // The pitch is in bytes and may include padding, so it is divided by 4 to step through 32-bit
    // pixels. In ARGB8888 the top byte is alpha: opaque red reads 0xFFFF0000 and opaque black
    // 0xFF000000.
    auto pixel = [&](int x, int y) { return static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x]; };
    EXPECT_EQ(pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(pixel(1000, 500), 0xFF000000u);
    // A path that can't be written gives false and a log line naming it, although a frame is
    // ready.
    EXPECT_FALSE(canvas.SaveScreenshot((tree.Root() / "no_such_folder" / "shot.png").string()));
    EXPECT_TRUE(log.Contains("no_such_folder"));
}

TEST_F(SoftwareRendererTest, OtherScreenSizesCentreAndScaleTheCanvas) {
    // 1440 x 720: scale 1.125, the canvas keeps its width and loses some height.
    SoftwareRenderer wide(1440, 720);
    DrawList list;
    list.push_back(SpriteCmd("", CanvasBox(0, 0, 100, 100), Color(1, 0, 0)));  // 112.5 px square in the middle
    wide.Render(list);
    // Half of 112.5 is 56.25, so 54 pixels from the middle is inside the square and 58 is outside.
    // Unscaled, the half would be 50 and the probes at 54 would be black.
    EXPECT_TRUE(Near(wide.PixelAt(720 - 54, 360 - 54), 255, 0, 0));
    EXPECT_TRUE(Near(wide.PixelAt(720 - 58, 360), 0, 0, 0));
    EXPECT_TRUE(Near(wide.PixelAt(720 + 54, 360), 255, 0, 0));
}

}  // namespace
