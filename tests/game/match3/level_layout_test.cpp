// The level scene's layout around the board: a board too large for the space
// between the panels is scaled down to fit, touches on a scaled board reach
// the piece under the finger, and the banners over the board: the moves-left
// banner only informs and lets touches through, the goal banner holds the
// level until it has handed it over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "game/match3/target_layer.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

// A board of w x h cells, every one a start colour of the board building's choice.
std::vector<std::string> OpenBoard(int w, int h) {
    std::string row = "?";
    for (int x = 1; x < w; ++x) row += " ?";
    return std::vector<std::string>(static_cast<size_t>(h), row);
}

// Sets cell (x, y) of a picture (rows from the top) to `token`.
void Put(std::vector<std::string>& rows, int x, int y, char token) {
    std::string& row = rows[rows.size() - 1 - static_cast<size_t>(y)];
    row[static_cast<size_t>(x) * 2] = token;
}

class LevelLayoutTest : public RefillScene {
protected:
    // Where the player sees the piece of (x, y), in screen pixels.
    eng::Vec2 PiecePixels(int x, int y) const {
        const BaseBox* b = Box(x, y);
        return b ? eng::WorldToScreen(b->GetNode()->WorldPosition()) : eng::Vec2{};
    }
    // The touch cell a press at the piece of (x, y) reaches, or null.
    Board* CellUnderPiece(int x, int y) const {
        for (eng::Node* n = events.Raycast(PiecePixels(x, y)); n; n = n->Parent()) {
            if (Board* cell = n->GetComponent<Board>()) return cell;
        }
        return nullptr;
    }
    // A drag of 30 pixels from the piece of `from` toward `to`, by real pointer events.
    void DragPiece(Cell from, Cell to) {
        const eng::Vec2 p = PiecePixels(from.x, from.y);
        const eng::Vec2 end{p.x + static_cast<float>(to.x - from.x) * 30, p.y - static_cast<float>(to.y - from.y) * 30};
        eng::Input().Push(eng::PointerEvent{eng::PointerPhase::Down, 0, p});
        eng::Input().Push(eng::PointerEvent{eng::PointerPhase::Move, 0, end});
        eng::Input().Push(eng::PointerEvent{eng::PointerPhase::Up, 0, end});
        app.RunFrames(1);
    }
    // Loads the level scene on `rows` without waiting for the goal banner.
    void Open(const std::vector<std::string>& rows) {
        std::string error;
        ASSERT_TRUE(LevelLoader::WriteFile(dir_ / "maps" / ("map" + std::to_string(kLevel) + ".txt"),
                                           MapFromPicture(rows), &error))
            << error;
        SaveManager::Instance().GetWalletData().gameLevel = kLevel;
        ASSERT_TRUE(eng::Scenes::Load("game"));
        gc = GameControl::gameControl;
        ASSERT_NE(gc, nullptr);
    }
    std::vector<eng::Node*> BoardLayers() const {
        return {gc->GetNode(),      gc->mapGround->GetNode(), gc->m_grassLayer->GetNode(),
                gc->objLayer.Get(), gc->m_actionRoot.Get(),   gc->m_boardLayer.Get()};
    }
};

TEST_F(LevelLayoutTest, ABoardKeepsItsScaleWhereItFitsAndShrinksToFitBetweenThePanels) {
    struct Case {
        int width, height;  // screen pixels
        int w, h;           // board cells
        float scale;        // the board layers' scale
        float panels;       // the panels' scale (the layout's, whatever the board)
    };
    const Case cases[] = {
        {1280, 720, 9, 9, 0.95f, 0.95f},       // the usual board keeps the layout's scale
        {1280, 720, 7, 7, 0.95f, 0.95f},       // a small one is never scaled up
        {1280, 720, 11, 11, 0.8036f, 0.95f},   // 11 rows need 836 of 720 at 0.95
        {1280, 720, 11, 8, 0.95f, 0.95f},      // 11 columns fit between the panels
        {1440, 720, 9, 9, 0.8444f, 0.8444f},   // 2:1 keeps the wide-screen rule
        {1440, 720, 11, 11, 0.7143f, 0.8444f}  // and shrinks a tall board further
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " board on " +
            std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(what);
        eng::Screen::SetSize(c.width, c.height);
        ASSERT_NE(Play(OpenBoard(c.w, c.h)), nullptr);
        EXPECT_NEAR(gc->m_winScale, c.scale, 1e-4);
        for (eng::Node* layer : BoardLayers()) {
            EXPECT_NEAR(layer->LocalScale().x, c.scale, 1e-4) << layer->Name();
            EXPECT_NEAR(layer->LocalScale().y, c.scale, 1e-4) << layer->Name();
            EXPECT_EQ(layer->LocalScale().z, 1.0f) << layer->Name();
        }
        EXPECT_NEAR(gc->m_targetBg->LocalScale().x, c.panels, 1e-4);
        EXPECT_NEAR(gc->m_toolBg->LocalScale().x, c.panels, 1e-4);

        // Every cell is on screen and clear of both panels, now that they have slid in.
        const eng::Vec2 visible = eng::Screen::VisibleCanvasSize();
        eng::Vec2 lo, hi, cellLo, cellHi, goalLo, goalHi, toolLo, toolHi;
        CanvasBounds(TouchCell(0, 0)->GetNode(), lo, cellHi);
        CanvasBounds(TouchCell(c.w - 1, c.h - 1)->GetNode(), cellLo, hi);
        CanvasBounds(gc->m_targetBg.Get(), goalLo, goalHi);
        CanvasBounds(gc->m_toolBg.Get(), toolLo, toolHi);
        EXPECT_GE(lo.y, -visible.y / 2);
        EXPECT_LE(hi.y, visible.y / 2);
        EXPECT_GE(lo.x, goalHi.x);
        EXPECT_LE(hi.x, toolLo.x);
    }
}

TEST_F(LevelLayoutTest, TouchesOnAScaledBoardReachThePieceUnderTheFinger) {
    // Top right: the 1 dragged up from (10, 9) makes 1 1 1 along the top row.
    std::vector<std::string> rows = OpenBoard(11, 11);
    Put(rows, 8, 10, '1');
    Put(rows, 9, 10, '1');
    Put(rows, 10, 10, '2');
    Put(rows, 10, 9, '1');
    ASSERT_NE(Play(rows), nullptr);
    ASSERT_LT(gc->m_winScale, 0.95f) << "the board was not scaled";

    for (int x = 0; x < W(); ++x) {
        for (int y = 0; y < H(); ++y) {
            const Board* cell = CellUnderPiece(x, y);
            ASSERT_NE(cell, nullptr) << "(" << x << ", " << y << ")";
            EXPECT_EQ(cell->row, x) << "(" << x << ", " << y << ")";
            EXPECT_EQ(cell->col, y) << "(" << x << ", " << y << ")";
        }
    }

    BaseBox* one = Box(10, 9);
    BaseBox* two = Box(10, 10);
    DragPiece({10, 9}, {10, 10});
    EXPECT_EQ(Box(10, 10), one);
    EXPECT_EQ(Box(10, 9), two);
    EXPECT_FALSE(gc->ControlTouch);
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(gc->m_moveNum, 19) << "a valid swap";
}

TEST_F(LevelLayoutTest, TheMovesLeftBannerLetsTouchesThroughToTheBoard) {
    // Under the banner's resting place: the 2 dragged down from (4, 7) brings
    // the 1 up into 1 1 1 along row 7.
    std::vector<std::string> rows = OpenBoard(9, 9);
    Put(rows, 2, 7, '1');
    Put(rows, 3, 7, '1');
    Put(rows, 4, 7, '2');
    Put(rows, 4, 6, '1');
    ASSERT_NE(Play(rows), nullptr);

    gc->m_moveNum = 5;
    gc->SetMove();
    RunSeconds(0.6);
    eng::Node* banner = gc->m_5MoveLeft.Get();
    ASSERT_FLOAT_EQ(banner->AnchoredPosition().y, -150.0f);
    BaseBox* two = Box(4, 7);
    BaseBox* one = Box(4, 6);
    ASSERT_TRUE(eng::RectContainsWorld(banner, two->GetNode()->WorldPosition())) << "the piece is under the banner";

    DragPiece({4, 7}, {4, 6});
    EXPECT_EQ(Box(4, 6), two) << "the drag reached the board through the banner";
    EXPECT_EQ(Box(4, 7), one);
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(gc->m_moveNum, 4);
}

TEST_F(LevelLayoutTest, TheGoalBannerHoldsTheLevelUntilItHasHandedItOver) {
    std::vector<std::string> rows = OpenBoard(9, 9);
    Put(rows, 2, 4, '1');
    Put(rows, 3, 4, '1');
    Put(rows, 4, 4, '2');
    Put(rows, 4, 3, '1');
    Open(rows);
    RunSeconds(1.5);
    ASSERT_TRUE(gc->m_targetLayer);
    ASSERT_TRUE(gc->m_targetLayer->GetNode()->ActiveSelf()) << "the banner shows";
    EXPECT_EQ(CellUnderPiece(4, 4), nullptr) << "the banner takes the press";
    const std::string before = Pieces();
    DragPiece({4, 4}, {4, 3});
    EXPECT_EQ(Pieces(), before) << "no swap while the goal banner shows";
    EXPECT_FALSE(gc->ControlTouch);

    ASSERT_TRUE(WaitForInput());
    EXPECT_FALSE(gc->m_targetLayer) << "gone once it has handed over";
    BaseBox* two = Box(4, 4);
    DragPiece({4, 4}, {4, 3});
    EXPECT_EQ(Box(4, 3), two);
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(gc->m_moveNum, 19);
}

}  // namespace
}  // namespace refill
