#pragma once
// The level scene "game" played headless from a small board picture (the
// legend is in tests/support/board_picture.h), for the swap, the clear pass
// and the refill.
//
// The picture becomes a level file in a temporary asset folder; the scene is
// loaded as the game loads it (its file wires the board's templates), and
// Play ticks 1/60 s frames until the input opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input_events.h"
#include "engine/prefab/scene_files.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_space.h"
#include "engine/res/resources.h"
#include "game/core/save_manager.h"
#include "game/core/asset_text.h"
#include "game/core/event_mgr.h"
#include "game/core/global.h"
#include "game/game_registration.h"
#include "game/match3/base_box.h"
#include "game/match3/board_cell.h"
#include "game/match3/covers.h"
#include "game/match3/game_control.h"
#include "game/match3/game_down.h"
#include "game/match3/level_loader.h"
#include "game/match3/map_ground.h"
#include "game/match3/obstacle.h"
#include "support/board_picture.h"
#include "support/game_test.h"

namespace refill {

namespace fs = std::filesystem;

inline constexpr int kLevel = 30;  // past the tutorial levels, before the win streak opens

struct Cell {
    int x = 0;
    int y = 0;
};

// The level record of a picture. `creators` are the refill weights (all six colours when empty).
inline MapData MapFromPicture(const std::vector<std::string>& rows, std::vector<Creator> creators = {}) {
    return ReadBoardPicture(rows, std::move(creators)).map;
}

class RefillScene : public test::GameTest {
protected:
    void SetUp() override {
        dir_ = Tree().Root();
        fs::create_directories(dir_ / "maps");
        UseAssetsFrom(dir_);
        app.SetFixedDelta(1.0 / 60);
        RegisterGameComponents();
        GameControl::RegisterBoardComponents();
        ASSERT_GE(eng::RegisterSceneFiles(), 1);
        eng::Random::Shared().Seed(7);
    }

    // Loads the level scene on `map` as level `level` and ticks until the input opens.
    GameControl* Play(const MapData& map, int level = kLevel) {
        std::string error;
        EXPECT_TRUE(LevelLoader::WriteFile(dir_ / "maps" / ("map" + std::to_string(level) + ".txt"), map, &error))
            << error;
        SaveManager::Instance().GetWalletData().gameLevel = level;
        EXPECT_TRUE(eng::Scenes::Load("game"));
        gc = GameControl::gameControl;
        if (!gc) return nullptr;
        EXPECT_TRUE(WaitForInput()) << "the input never opened after the level started";
        return gc;
    }
    GameControl* Play(const std::vector<std::string>& rows, std::vector<Creator> creators = {}) {
        return Play(MapFromPicture(rows, std::move(creators)));
    }

    // Ticks until the input is open; false after `seconds` of game time.
    bool WaitForInput(double seconds = 60) {
        return app.RunUntil([&] { return gc && gc->ControlTouch; }, static_cast<int>(seconds * 60));
    }
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    BaseBox* Box(int x, int y) const { return gc->Box_Arr[static_cast<size_t>(x)][static_cast<size_t>(y)].Get(); }
    Board* TouchCell(int x, int y) const {
        for (Board* cell : gc->m_boardLayer->GetComponentsInChildren<Board>()) {
            if (cell->row == x && cell->col == y) return cell;
        }
        return nullptr;
    }
    // The screen pixel at the centre of a cell (as the player sees the board).
    eng::Vec2 CellPixels(int x, int y) const {
        Board* cell = TouchCell(x, y);
        return cell ? eng::WorldToScreen(cell->GetNode()->WorldPosition()) : eng::Vec2{};
    }
    // A press on cell (x, y), a move by (dx, dy) screen pixels (y upward) and
    // the release, delivered in the next frame.
    void DragPixels(Cell from, float dx, float dy) {
        const eng::Vec2 p = CellPixels(from.x, from.y);
        eng::Input().Push(eng::PointerEvent{eng::PointerPhase::Down, 0, p});
        eng::Input().Push(eng::PointerEvent{eng::PointerPhase::Move, 0, {p.x + dx, p.y - dy}});
        eng::Input().Push(eng::PointerEvent{eng::PointerPhase::Up, 0, {p.x + dx, p.y - dy}});
        app.RunFrames(1);
    }
    // A drag of 30 pixels from one cell toward its neighbour.
    void Drag(Cell from, Cell to) {
        DragPixels(from, static_cast<float>(to.x - from.x) * 30, static_cast<float>(to.y - from.y) * 30);
    }
    void Tap(Cell at) { TapPixels(CellPixels(at.x, at.y)); }
    // A press and release on a screen object's centre.
    void TapNode(const eng::Node* node) { TapPixels(eng::WorldToScreen(node->WorldPosition())); }
    // A press and release at screen pixel `p`, delivered in the next frame.
    void TapPixels(eng::Vec2 p) {
        eng::Input().Push(eng::PointerEvent{eng::PointerPhase::Down, 0, p});
        eng::Input().Push(eng::PointerEvent{eng::PointerPhase::Up, 0, p});
        app.RunFrames(1);
    }

    int W() const { return gc->Row_InMap; }
    int H() const { return gc->Col_InMap; }

    // The board as the picture letters: colour digits, Q balloon, P bottle,
    // K stone, r/c/a/z/f specials, "." an empty cell, "-" no cell.
    std::string Pieces() const {
        std::string out;
        for (int y = H() - 1; y >= 0; --y) {
            for (int x = 0; x < W(); ++x) {
                out += x == 0 ? "" : " ";
                out += Letter(x, y);
            }
            out += y == 0 ? "" : "\n";
        }
        return out;
    }
    std::string Letter(int x, int y) const {
        if (gc->ChessBoard_Arr[x][y] != 0) return "-";
        if (gc->Obstacle_Arr[x][y]) return "W";
        const BaseBox* b = Box(x, y);
        if (!b) return ".";
        if (b->m_specialType != SpecialType::No_Clear)
            return std::string(1, "-rcazf"[static_cast<int>(b->m_specialType)]);
        if (b->m_kind == BaseBox::kBalloon) return "Q";
        if (b->m_kind == BaseBox::kStone) return "K";
        if (b->m_type == 8) return "P";
        return std::to_string(b->m_type);
    }

    // --- what a settled board must show -----------------------------------------------------

    // A piece that matches: colour pieces by colour, balloons with balloons;
    // none with rubber, under a bubble cover, or falling.
    int MatchKey(int x, int y) const {
        if (x < 0 || y < 0 || x >= W() || y >= H()) return 0;
        const BaseBox* b = Box(x, y);
        if (!b || b->rubberLv > 0 || gc->PaoPao_Arr[x][y] || b->m_kind > BaseBox::kBalloon) return 0;
        if (b->m_type < 1 || b->m_type > 7) return 0;
        return b->m_type * 2 + b->m_kind;
    }
    // Every run of three and every 2 x 2 square left on the board.
    std::vector<std::string> Matches() const {
        std::vector<std::string> out;
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) {
                const int k = MatchKey(x, y);
                if (k == 0) continue;
                const std::string at = " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                if (MatchKey(x + 1, y) == k && MatchKey(x + 2, y) == k) out.push_back("row" + at);
                if (MatchKey(x, y + 1) == k && MatchKey(x, y + 2) == k) out.push_back("column" + at);
                if (MatchKey(x + 1, y) == k && MatchKey(x, y + 1) == k && MatchKey(x + 1, y + 1) == k) {
                    out.push_back("square" + at);
                }
            }
        }
        return out;
    }
    // Every empty playable cell that a piece could still reach: a spawn cell,
    // a cell with a piece above it (through gaps), or a teleport exit whose
    // entrance holds a piece.
    std::vector<std::string> ReachableHoles() const {
        std::vector<std::string> out;
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) {
                if (gc->ChessBoard_Arr[x][y] != 0 || Box(x, y) || gc->Obstacle_Arr[x][y]) continue;
                if (gc->Cage_Arr[x][y] || gc->PaoPao_Arr[x][y]) continue;
                const std::string at = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                const bool top = y == H() - 1 && gc->Tp_Down_Arr[x][y] == 0;
                const bool underSpawner = y + 1 < H() && gc->ChessBoard_Arr[x][y + 1] == GameControl::__Can_Create_;
                if (top || underSpawner) {
                    out.push_back("spawn cell " + at);
                    continue;
                }
                int above = y + 1;
                while (above < H() && gc->ChessBoard_Arr[x][above] == GameControl::__Can_Fill_) ++above;
                if (above < H() && gc->ChessBoard_Arr[x][above] == 0 && Box(x, above) && gc->Tp_Up_Arr[x][above] == 0) {
                    out.push_back("under a piece " + at);
                }
                const int channel = gc->Tp_Down_Arr[x][y];
                if (channel > 0) {
                    for (int ex = 0; ex < W(); ++ex) {
                        for (int ey = 0; ey < H(); ++ey) {
                            if (gc->Tp_Up_Arr[ex][ey] == channel && Box(ex, ey)) out.push_back("teleport exit " + at);
                        }
                    }
                }
            }
        }
        return out;
    }
    // Every piece is where the grid says: in one cell only, knowing its cell,
    // drawn at its centre at full size; and no piece lives off the grid.
    std::vector<std::string> PieceFaults() const {
        std::vector<std::string> out;
        size_t inGrid = 0;
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) {
                const BaseBox* b = Box(x, y);
                if (!b) continue;
                ++inGrid;
                const std::string at = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                if (b->m_row != x || b->m_col != y) out.push_back("piece at " + at + " thinks it is elsewhere");
                const eng::Vec3 p = b->GetNode()->LocalPosition();
                const eng::Vec3 want = gc->GetPoint(x, y);
                if (std::fabs(p.x - want.x) > 0.5f || std::fabs(p.y - want.y) > 0.5f) {
                    out.push_back("piece at " + at + " drawn at " + std::to_string(p.x) + ", " + std::to_string(p.y));
                }
                if (b->m_moving) out.push_back("piece at " + at + " still falling");
            }
        }
        size_t alive = 0;
        for (const BaseBox* b : gc->GetNode()->GetComponentsInChildren<BaseBox>(true)) {
            if (!b->GetNode()->IsDestroying()) ++alive;
        }
        if (alive != inGrid) {
            out.push_back(std::to_string(alive) + " pieces on screen, " + std::to_string(inGrid) + " in the grid");
        }
        return out;
    }
    // All three, for a board that should have settled: the input is open, and
    // once the landing bounces are over every piece stands in its cell.
    void ExpectSettled(const std::string& when) {
        EXPECT_TRUE(gc->ControlTouch) << when;
        EXPECT_EQ(Matches(), std::vector<std::string>{}) << when << "\n" << Pieces();
        EXPECT_EQ(ReachableHoles(), std::vector<std::string>{}) << when << "\n" << Pieces();
        RunSeconds(kBounceSeconds);
        EXPECT_EQ(PieceFaults(), std::vector<std::string>{}) << when << "\n" << Pieces();
    }
    static constexpr double kBounceSeconds = 0.35;  // a landing bounce lasts 0.3 s

    fs::path dir_;
    eng::LogCapture log{true};  // before the app: its teardown may still log
    eng::App app;
    eng::EventSystem events{app};
    GameControl* gc = nullptr;
};

}  // namespace refill
