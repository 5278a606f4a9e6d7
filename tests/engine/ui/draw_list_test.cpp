// What the UI hands the renderer: order, alpha, geometry, texts, fills, clips, dims.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/res/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/collect_draw_list.h"
#include "engine/ui/dim_layer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_space.h"
#include "tests/engine/res/temp_tree.h"
#include "tests/engine/ui/ui_test.h"

namespace eng::testing {
namespace {

// Builds small UI trees, collects them into a draw list and checks the commands a renderer would
// receive. Nodes go in through the fixture's helpers, the collector walks the canvases, and the
// tests read the commands back by position, so the drawing order is part of what is checked.
// Coordinates are canvas units with the origin at the centre and y upwards. Collecting reads the
// tree as it stands, but a changed screen size needs a tick before the canvas rect follows.
class DrawListTest : public UiTest {
protected:
    // The node's name doubles as its sprite name, which lets the expected lists identify each
    // command by a readable string.
    Image* Pic(const std::string& name, Node* parent, Vec2 pos = {}, Vec2 size = {10, 10}) {
        auto* img = Box(name, parent, pos, size)->GetComponent<Image>();
        img->sprite = name;
        return img;
    }
    DrawList Collect() {
        DrawList list;
        CollectDrawList(list);
        return list;
    }
    // "sprite@alpha" for every sprite command, in order.
    static std::vector<std::string> Sprites(const DrawList& list) {
        std::vector<std::string> out;
        for (const DrawCommand& c : list) {
            if (c.kind != DrawCommand::Kind::Sprite) continue;
            char alpha[16];
            // Three significant digits hide float noise, so 0.8 * 0.5 prints as 0.4 and compares
            // as text.
            std::snprintf(alpha, sizeof alpha, "%.3g", static_cast<double>(c.sprite.color.a));
            out.push_back(c.sprite.sprite + "@" + alpha);
        }
        return out;
    }
};

TEST_F(DrawListTest, NodesDrawParentsFirstThenChildrenWithGroupAlphasMultipliedIn) {
    Image* a = Pic("a", canvas);
    Pic("a.child", a->GetNode());
    Node* group = Node::CreateRect("group", canvas);
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Pic("g.pic", group)->color.a = 0.8f;
    // Nested groups multiply: a picture in here gets 0.5 * 0.5 = 0.25, while "g.pic" one level up
    // gets 0.8 * 0.5 = 0.4.
    Node* inner = Node::CreateRect("inner", group);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Pic("g.inner", inner);
    Pic("clear", canvas)->color.a = 0;      // nothing to draw
    Pic("off", canvas)->SetEnabled(false);  // component disabled
    Pic("hidden", canvas)->GetNode()->SetActive(false);
    Image* empty = Pic("empty", canvas);
    empty->fillMethod = FillMethod::Horizontal;
    empty->fillAmount = 0;
    Pic("b", canvas);

    Node* kept = Node::CreateRect("Curtain");
    kept->AddComponent<Canvas>();
    Pic("kept", kept);
    DontDestroyOnLoad(kept);
    Node* back = Node::CreateRect("Background");  // made last, but sorted below
    back->AddComponent<Canvas>()->sortOrder = -1;
    Pic("back", back);

    EXPECT_EQ(Sprites(Collect()),
              (std::vector<std::string>{"back@1", "a@1", "a.child@1", "g.pic@0.4", "g.inner@0.25", "b@1", "kept@1"}));
}

TEST_F(DrawListTest, QuadsAreTheRectsCornersOnTheCanvasWhateverTheScreen) {
    Image* img = Pic("card", canvas, {100, 50}, {200, 100});
    // Corners run from the lower left counterclockwise. A 200 by 100 card centred on (100, 50)
    // therefore starts at (0, 0).
    Quad q = Collect()[0].sprite.quad;
    EXPECT_EQ(q.corner[0], Vec2(0, 0));
    EXPECT_EQ(q.corner[1], Vec2(200, 0));
    EXPECT_EQ(q.corner[2], Vec2(200, 100));
    EXPECT_EQ(q.corner[3], Vec2(0, 100));

    // The turn is about the centre: the offset (-100, -50) becomes (50, -100), so corner 0 moves
    // to (150, -50).
    img->GetNode()->SetLocalRotation(90);
    q = Collect()[0].sprite.quad;
    EXPECT_NEAR(q.corner[0].x, 150, 1e-3);  // bottom-left turned to the lower right
    EXPECT_NEAR(q.corner[0].y, -50, 1e-3);

    // A screen wider than 16:9 shows less height: the canvas rect follows and
    // a corner-anchored child stays in the corner.
    Screen::SetSize(1600, 720);
    app.Tick(0.01);
    // The width stays at 1280 and the height follows the screen's shape: 1280 * 720 / 1600 = 576.
    // Half of each gives the corner at (640, 288).
    EXPECT_EQ(canvas->RectSize(), Vec2(1280, 576));
    Node* corner = Node::CreateRect("corner", canvas);
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({10, 10});
    corner->AddComponent<Image>();
    const Quad cq = Collect().back().sprite.quad;
    EXPECT_EQ(cq.corner[2], Vec2(640, 288));
    EXPECT_NEAR(WorldToCanvas(corner->WorldPosition()).x, 640, 1e-3);
    EXPECT_FLOAT_EQ(corner->WorldPosition().x, 6.4f);  // one world unit is 100 canvas units
}

TEST_F(DrawListTest, TextsFillsMasksAndDimsCarryTheirSettings) {
    Node* viewport = Box("viewport", canvas, {0, 0}, {200, 100});
    viewport->AddComponent<RectMask>();
    Node* label = Node::CreateRect("label", viewport);
    label->SetSizeDelta({100, 40});
    // The scale has to reach both the box and the font: 100 by 40 becomes 200 by 80, with its
    // lower left at (-100, -40), and size 30 becomes 60.
    label->SetLocalScale({2, 2, 1});
    auto* text = label->AddComponent<Text>();
    text->text = "关卡 12";
    text->fontSize = 30;
    text->color = Color(0, 1, 0);
    text->outline = true;
    text->outlineColor = Color(0.56f, 0.07f, 0.44f);
    text->alignment = TextAlign::UpperLeft;
    text->wrap = false;
    Image* bar = Pic("bar", viewport);
    bar->fillMethod = FillMethod::Radial360;
    bar->fillOrigin = 2;
    bar->fillClockwise = false;
    bar->fillAmount = 0.25f;

    Node* dimNode = Node::CreateRect("panel", canvas);
    auto* dim = dimNode->AddComponent<DimLayer>();
    Node* holes = Node::CreateRect("maskLayer", canvas);
    dim->cutoutRoot = holes;
    // A bare rect with no image: it adds no command of its own and appears as a cutout of the dim.
    // An 80 by 80 rect centred on (40, 40) spans (0, 0) to (80, 80).
    Node* hole = Node::CreateRect("maskCeil", holes);
    hole->SetSizeDelta({80, 80});
    hole->SetAnchoredPosition({40, 40});

    const DrawList list = Collect();
    // Fatal on a mismatch, because the checks below index into the list.
    ASSERT_EQ(list.size(), 4u);  // viewport image, text, bar, dim
    const TextCommand& t = list[1].text;
    ASSERT_EQ(list[1].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(t.text, "关卡 12");
    EXPECT_EQ(t.fontSize, 60);  // scaled with its node
    EXPECT_EQ(t.color, Color(0, 1, 0));
    EXPECT_TRUE(t.outline);
    EXPECT_EQ(t.outlineColor, Color(0.56f, 0.07f, 0.44f));
    EXPECT_EQ(t.align, TextAlign::UpperLeft);
    EXPECT_FALSE(t.wrap);
    EXPECT_EQ(t.box.corner[0], Vec2(-100, -40));
    EXPECT_TRUE(t.clip.enabled);
    EXPECT_EQ(t.clip.min, Vec2(-100, -50));
    EXPECT_EQ(t.clip.max, Vec2(100, 50));
    EXPECT_FALSE(list[0].sprite.clip.enabled);  // the mask clips its children, not itself

    const SpriteCommand& s = list[2].sprite;
    EXPECT_EQ(s.fill, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(s.fillAmount, 0.25f);
    EXPECT_EQ(s.radialStart, 2);
    EXPECT_FALSE(s.fillFromEnd);
    EXPECT_TRUE(s.clip.enabled);

    ASSERT_EQ(list[3].kind, DrawCommand::Kind::Dim);
    EXPECT_EQ(list[3].dim.color, Color(0, 0, 0, 0.6f));
    ASSERT_EQ(list[3].dim.cutouts.size(), 1u);
    EXPECT_EQ(list[3].dim.cutouts[0].corner[0], Vec2(0, 0));
    EXPECT_EQ(list[3].dim.cutouts[0].corner[2], Vec2(80, 80));
}

TEST_F(DrawListTest, SetNativeSizeTakesThePicturesPixelSize) {
    ::test::TempTree assets;
    assets.Write("m3game/box/box_qiu.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="76" height="84"/>)");
    SetRes(std::make_shared<Resources>(assets.Root()));
    // Clears the global resources on the way out. Declared after `assets`, it is destroyed first,
    // so they are reset before the temporary tree goes.
    struct Restore {
        ~Restore() { SetRes(nullptr); }
    } restore;
    Image* img = Pic("m3game/box/box_qiu", canvas, {0, 0}, {10, 10});
    img->GetNode()->SetAnchors({0, 0}, {1, 1});  // stretched: the anchors close on their lower-left
    EXPECT_TRUE(img->SetNativeSize());
    EXPECT_EQ(img->GetNode()->RectSize(), Vec2(76, 84));
    EXPECT_EQ(img->GetNode()->AnchorMax(), Vec2(0, 0));

    // Captures from here on, so the single line counted belongs to the failed lookup, which must
    // also leave the earlier size alone.
    LogCapture logs;
    img->sprite = "m3game/box/missing";
    EXPECT_FALSE(img->SetNativeSize());
    EXPECT_EQ(img->GetNode()->RectSize(), Vec2(76, 84));
    EXPECT_EQ(logs.Lines().size(), 1u);
}

}  // namespace
}  // namespace eng::testing
