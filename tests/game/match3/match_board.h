/*
 * Turns a board picture into a live GameControl whose arrays hold the pieces, obstacles, covers
 * and cell codes, so that match rules can run without loading a scene. The constructor makes the
 * controller and its rule objects, parses the picture, sets the board size and then fills the
 * cells; within that last step pieces come before the modifiers that look them up. A test can then
 * adjust statuses, goals or single pieces, run a rule or advance the clock, and compare the board
 * as text. The text is printed from the top row down, in the form Pic gives to expected pictures.
 * The controller is also published through the static GameControl::gameControl for as long as the
 * board lives.
 */
#pragma once
// A small level board for the match rules, drawn as a board picture (the
// legend is in tests/support/board_picture.h), set straight onto a controller.
//
// The controller sits on an inactive node, so none of its own start-up runs:
// the board is exactly what the picture says, every status 1, every hit mark 1.
// The objects are test stand-ins of one cell each (a cloth too), and a start
// colour `?` has no meaning here.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/scene/node.h"
#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_action.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_match.h"
#include "game/match3/obstacle.h"
#include "support/board_picture.h"

// Rows joined by new lines, each normalised to single spaces between tokens,
// so that expected pictures may align their columns freely.
inline std::string Pic(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& row : rows) {
        // Stream extraction skips runs of white space, so "1   2" and "1 2" become the same line
        // and compare equal to the rendered boards.
        std::istringstream in(row);
        std::string token;
        std::string line;
        while (in >> token) line += (line.empty() ? "" : " ") + token;
        out += (out.empty() ? "" : "\n") + line;
    }
    return out;
}

// The board must outlive every pointer taken from it: gc, match, pieces and objects are plain
// pointers to things that live in the app member or under the controller.
class MatchBoard {
public:
    explicit MatchBoard(const std::vector<std::string>& rows) {
        // A frame is 0.01 s, which is why Run multiplies seconds by 100. The two have to be
        // changed together.
        app.SetFixedDelta(0.01);
        eng::Node* controlNode = eng::Node::Create("GameControl");
        // Switched off before the component is added, so the controller never sits on an active
        // node.
        controlNode->SetActive(false);
        gc = controlNode->AddComponent<GameControl>();
        GameControl::gameControl = gc;
        // Built by hand, since the controller's own start-up does not run on an inactive node.
        // Each rule object works on this controller.
        gc->gameMatch = std::make_unique<GameMatch>(gc);
        gc->gameDoObj = std::make_unique<GameDoObj>(gc);
        gc->gameAction = std::make_unique<GameAction>(gc);
        match = gc->gameMatch.get();
        pieces = eng::Node::Create("pieces");
        objects = eng::Node::Create("objects");

        const BoardPicture picture = ReadBoardPicture(rows);
        const MapData& map = picture.map;
        // Row_InMap takes the width and Col_InMap the height: the first index of the board arrays
        // is x, from the left, and the second is y, from the bottom.
        gc->Row_InMap = map.width;
        gc->Col_InMap = map.height;
        // Covers the full kBoardMax square, not just the picture's cells, so entries beyond a
        // small board hold the same values.
        for (int x = 0; x < kBoardMax; ++x) {
            for (int y = 0; y < kBoardMax; ++y) {
                gc->Status_Arr[x][y] = GameControl::_Available_;
                gc->ObsStatus_Arr[x][y] = 1;
            }
        }
        // Comes last because it needs the parent nodes created above and reads the controller's
        // arrays back as it goes.
        Place(picture);
    }

    ~MatchBoard() {
        // Clears the static pointer only while it still names this controller, so a board created
        // later keeps its own.
        if (GameControl::gameControl == gc) GameControl::gameControl = nullptr;
    }

    BaseBox* Box(int x, int y) const { return gc->Box_Arr[x][y].Get(); }
    // Returns a reference, so a test can set a cell's status as well as read it.
    int& Status(int x, int y) { return gc->Status_Arr[x][y]; }

    // Advances the simulated clock by whole 10 ms frames.
    void Run(double seconds) { app.RunFrames(static_cast<int>(std::lround(seconds * 100))); }

    // One open goal per entry: {goal type, count}.
    void SetGoals(std::initializer_list<Target> goals) {
        gc->m_collectTargets.assign(goals.begin(), goals.end());
        gc->m_targetNum = static_cast<int>(gc->m_collectTargets.size());
        // Only the first two goals get counters, while the goal list and m_targetNum take them
        // all. Both counter arrays start at the goal's full number.
        for (int i = 0; i < gc->m_targetNum && i < 2; ++i) {
            gc->m_targetCounts[i] = gc->m_collectTargets[i].num;
            gc->m_targetCounts2[i] = gc->m_collectTargets[i].num;
        }
    }

    // A piece made outside any node, standing in cell (x, y).
    BaseBox* AddLoosePiece(int x, int y, int type) {
        // Held through unique_ptr, so the address stored in Box_Arr stays valid when the vector
        // grows. The piece has no node, and it replaces whatever the cell pointed to before.
        loose.push_back(std::make_unique<BaseBox>());
        BaseBox* box = loose.back().get();
        box->m_type = type;
        box->m_row = x;
        box->m_col = y;
        gc->Box_Arr[x][y] = box;
        return box;
    }

    std::string Statuses() const {
        return Render([&](int x, int y) { return std::to_string(gc->Status_Arr[x][y]); });
    }
    std::string HitMarks() const {
        return Render([&](int x, int y) { return std::to_string(gc->ObsStatus_Arr[x][y]); });
    }
    std::string Grass() const {
        return Render([&](int x, int y) { return std::string(gc->GrassBg_Arr[x][y] ? "+" : "."); });
    }
    // The pieces left on the board, in the base letters of the picture ("." none).
    std::string Pieces() const {
        return Render([&](int x, int y) -> std::string {
            const BaseBox* box = Box(x, y);
            if (!box) return ".";
            // The kind is tested before the type because several kinds share type 8: a jelly has
            // type 8 too, yet must print J and not P.
            switch (box->m_kind) {
                case BaseBox::kBalloon: return "Q";
                case BaseBox::kJelly: return "J";
                case BaseBox::kSoup: return "S";
                case BaseBox::kGrassBag: return "G";
                case BaseBox::kTimeBomb: return "T" + std::to_string(box->m_type);
                case BaseBox::kDuck: return "D";
                case BaseBox::kStone: return "K";
                default: break;
            }
            if (box->m_type == 8) return "P";
            if (box->m_type >= 0) return std::to_string(box->m_type);
            // Reached only with a negative type, which is how Place marks a special. The special's
            // number picks the letter, so 2 gives C, and the remainder keeps the index inside the
            // six characters.
            return std::string(1, "-RCAXF"[static_cast<int>(box->m_specialType) % 6]);
        });
    }

    eng::App app;  // first: every node below lives in this app
    GameControl* gc = nullptr;
    GameMatch* match = nullptr;
    eng::Node* pieces = nullptr;
    eng::Node* objects = nullptr;

private:
    template <class Cell>
    std::string Render(Cell cell) const {
        // Rows run from the highest y down to 0, so the text reads like the picture. The callback
        // has to return a std::string, because the separator in front of it is a plain literal and
        // two literals cannot be added.
        std::string out;
        for (int y = gc->Col_InMap - 1; y >= 0; --y) {
            std::string line;
            for (int x = 0; x < gc->Row_InMap; ++x) line += (x ? " " : "") + cell(x, y);
            out += (out.empty() ? "" : "\n") + line;
        }
        return out;
    }

    // Creates the piece under the pieces node at its cell's position and enters it in Box_Arr. The
    // level is left alone; Place sets it afterwards where the kind uses one.
    BaseBox* NewPiece(int x, int y, int type, int kind) {
        eng::Node* node = eng::Node::Create("box", pieces);
        node->SetLocalPosition(gc->GetPoint(x, y));
        BaseBox* box = node->AddComponent<BaseBox>();
        box->m_type = type;
        box->m_kind = kind;
        box->m_row = x;
        box->m_col = y;
        gc->Box_Arr[x][y] = box;
        return box;
    }

    template <class T>
    T* NewObject(const char* name) {
        // The new object belongs to no cell yet: the caller fills in its fields and stores it in
        // the matching array.
        return eng::Node::Create(name, objects)->AddComponent<T>();
    }

    // The record's lists, each in picture order, as the stand-ins of this board.
    void Place(const BoardPicture& picture) {
        const MapData& map = picture.map;
        for (int x = 0; x < map.width; ++x) {
            for (int y = 0; y < map.height; ++y) {
                // Only cells that are not playable are written; the others keep the value the
                // controller was created with.
                if (const int code = map.BoardCodeAt(x, y); code != kBoardPlayable) gc->ChessBoard_Arr[x][y] = code;
            }
        }
        for (const ObjElement& e : map.objBoxes) {
            BaseBox* box = nullptr;
            switch (e.kind) {
                // Only time bombs and stones take their type from the record. Balloons are fixed
                // at 7 and the other kinds listed here at 8.
                case BaseBox::kBalloon: box = NewPiece(e.x, e.y, 7, BaseBox::kBalloon); break;
                case BaseBox::kJelly: box = NewPiece(e.x, e.y, 8, BaseBox::kJelly); break;
                case BaseBox::kSoup: box = NewPiece(e.x, e.y, 8, BaseBox::kSoup); break;
                case BaseBox::kGrassBag: box = NewPiece(e.x, e.y, 8, BaseBox::kGrassBag); break;
                case BaseBox::kTimeBomb: box = NewPiece(e.x, e.y, e.type, BaseBox::kTimeBomb); break;
                case BaseBox::kDuck: box = NewPiece(e.x, e.y, 8, BaseBox::kDuck); break;
                case BaseBox::kStone: box = NewPiece(e.x, e.y, e.type, BaseBox::kStone); break;
                default:
                    // A special has no colour of its own on the board.
                    box = NewPiece(e.x, e.y, e.level > 0 ? -1 : e.type, BaseBox::kColour);
                    // For a colour piece the record's level is the number of its special: type 3
                    // with level 2 becomes type -1 with special 2, and type 3 with level 0 stays a
                    // plain 3. The continue keeps that number from also being stored as m_level
                    // below.
                    box->m_specialType = static_cast<SpecialType>(e.level);
                    continue;
            }
            box->m_level = e.level;
        }
        for (const ObjElement& e : map.objObstacles) {
            if (e.kind == 1) {
                auto* cloth = NewObject<BigObstacle>("cloth");
                cloth->m_kind = e.kind;
                cloth->m_type = e.type;
                cloth->m_level = e.level;
                cloth->m_can = true;
                cloth->m_clothTypes = {1, 2, 3, 4, 5};
                gc->Obstacle_Arr[e.x][e.y] = cloth;
                continue;
            }
            // Every obstacle kind other than 1 becomes a plain Obstacle. The node name tells two
            // of them apart for a reader, but the rules get the kind from m_kind.
            auto* carton = NewObject<Obstacle>(e.kind == 7 ? "colour carton" : "carton");
            carton->m_kind = e.kind;
            carton->m_type = e.type;
            carton->m_level = e.level;
            gc->Obstacle_Arr[e.x][e.y] = carton;
        }
        for (const ObjElement& e : map.objPaoPao) {
            auto* cover = NewObject<PaoPao>("cover");
            cover->m_type = e.type;
            cover->m_level = e.level;
            gc->PaoPao_Arr[e.x][e.y] = cover;
        }
        for (const ObjElement& e : map.objCage) {
            auto* cage = NewObject<Cage>("cage");
            cage->m_type = e.type;
            cage->m_level = e.level;
            gc->Cage_Arr[e.x][e.y] = cage;
        }
        for (const ObjElement& e : map.objGrass) gc->GrassBg_Arr[e.x][e.y] = true;
        // Type 0 goes into Tp_Up_Arr and any other type into Tp_Down_Arr; the stored number is the
        // record's level.
        for (const ObjElement& e : map.objTp) {
            (e.type == 0 ? gc->Tp_Up_Arr : gc->Tp_Down_Arr)[e.x][e.y] = e.level;
        }
        // Piece modifiers: the parser has checked that each cell holds a piece.
        const auto piece = [&](int x, int y) -> BaseBox& {
            // Works only after the pieces are placed. It throws where the picture has a modifier
            // on a start colour, since no piece was made for that cell and the reference would
            // have nothing to refer to.
            BaseBox* box = Box(x, y);
            if (!box) throw std::invalid_argument("a piece modifier needs a piece on this board (no start colours)");
            return *box;
        };
        for (const ObjElement& e : map.objIce) {
            // The other kinds in this list put no ice on a piece; kind 1 marks a cell left empty
            // on purpose, which IsEmpty looks up below.
            if (e.kind == 0) piece(e.x, e.y).iceLv = e.level;
        }
        for (const ObjElement& e : map.objRubber) {
            // Kind 1 sets the bubble flag, and any other kind stores the level as rubber.
            if (e.kind == 1) {
                piece(e.x, e.y).m_isBubble = true;
            } else {
                piece(e.x, e.y).rubberLv = e.level;
            }
        }
        for (const PictureCell& c : picture.falling) piece(c.x, c.y).m_moving = true;
        for (int x = 0; x < map.width; ++x) {
            for (int y = 0; y < map.height; ++y) {
                // Runs after all the lists are placed: a playable cell that still has neither
                // piece nor obstacle, and is not recorded as empty, can only be a start colour.
                // Throwing here keeps it from passing silently as an empty cell.
                if (map.BoardCodeAt(x, y) == kBoardPlayable && !Box(x, y) && !gc->Obstacle_Arr[x][y] &&
                    !IsEmpty(map, x, y))
                    throw std::invalid_argument("a start colour `?` needs the level scene's board building");
            }
        }
    }

    static bool IsEmpty(const MapData& map, int x, int y) {
        for (const ObjElement& e : map.objIce) {
            if (e.kind == 1 && e.x == x && e.y == y) return true;
        }
        return false;
    }

    // Declared after app, so these pieces are destroyed before it, as members go in reverse order
    // of declaration.
    std::vector<std::unique_ptr<BaseBox>> loose;
};
