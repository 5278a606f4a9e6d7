#pragma once
// A small level board for the match rules, drawn as ASCII rows.
//
// Rows are listed from the top (highest y) down to the bottom row (y = 0);
// cells are tokens separated by spaces, x from the left. A token is one base
// followed by any number of modifiers.
//
//   base   1..6  colour piece           Q  balloon          P  bottle
//          J     jelly                  S  soup             G  grass bag
//          D     duck                   K  stone            Tn time bomb of colour n
//          R C A X F  row / column / area / colour / fly special
//          W     carton obstacle        L  cloth (colours 1..5)
//          Vn    colour carton of colour n
//          .     empty playable cell    _  no cell (a hole pieces fall through)
//   mods   *  ice        ~  rubber      @  bubble cover     #  cage
//          !  falling    +  grass wanted   o  bubble overlay on the piece
//
// The controller sits on an inactive node, so none of its own start-up runs:
// the board is exactly what the picture says, every status 1, every hit mark 1.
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

// Rows joined by new lines, each normalised to single spaces between tokens,
// so that expected pictures may align their columns freely.
inline std::string Pic(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::string token;
        std::string line;
        while (in >> token) line += (line.empty() ? "" : " ") + token;
        out += (out.empty() ? "" : "\n") + line;
    }
    return out;
}

class MatchBoard {
public:
    explicit MatchBoard(const std::vector<std::string>& rows) {
        app.SetFixedDelta(0.01);
        eng::Node* controlNode = eng::Node::Create("GameControl");
        controlNode->SetActive(false);
        gc = controlNode->AddComponent<GameControl>();
        GameControl::gameControl = gc;
        gc->gameMatch = std::make_unique<GameMatch>(gc);
        gc->gameDoObj = std::make_unique<GameDoObj>(gc);
        gc->gameAction = std::make_unique<GameAction>(gc);
        match = gc->gameMatch.get();
        pieces = eng::Node::Create("pieces");
        objects = eng::Node::Create("objects");

        std::vector<std::vector<std::string>> cells;
        for (const std::string& row : rows) {
            std::istringstream in(row);
            std::vector<std::string> tokens;
            for (std::string token; in >> token;) tokens.push_back(token);
            cells.push_back(tokens);
        }
        const int h = static_cast<int>(cells.size());
        const int w = h > 0 ? static_cast<int>(cells[0].size()) : 0;
        if (h > kBoardMax || w > kBoardMax) throw std::invalid_argument("board larger than 11 x 11");
        gc->Row_InMap = w;
        gc->Col_InMap = h;
        for (int x = 0; x < kBoardMax; ++x) {
            for (int y = 0; y < kBoardMax; ++y) {
                gc->Status_Arr[x][y] = GameControl::_Available_;
                gc->ObsStatus_Arr[x][y] = 1;
            }
        }
        for (int i = 0; i < h; ++i) {
            if (static_cast<int>(cells[i].size()) != w) throw std::invalid_argument("ragged board row");
            for (int x = 0; x < w; ++x) Place(x, h - 1 - i, cells[i][x]);
        }
    }

    ~MatchBoard() {
        if (GameControl::gameControl == gc) GameControl::gameControl = nullptr;
    }

    BaseBox* Box(int x, int y) const { return gc->Box_Arr[x][y].Get(); }
    int& Status(int x, int y) { return gc->Status_Arr[x][y]; }

    // Advances the simulated clock by whole 10 ms frames.
    void Run(double seconds) { app.RunFrames(static_cast<int>(std::lround(seconds * 100))); }

    // One open goal per entry: {goal type, count}.
    void SetGoals(std::initializer_list<Target> goals) {
        gc->m_collectTargets.assign(goals.begin(), goals.end());
        gc->m_targetNum = static_cast<int>(gc->m_collectTargets.size());
        for (int i = 0; i < gc->m_targetNum && i < 2; ++i) {
            gc->m_targetCounts[i] = gc->m_collectTargets[i].num;
            gc->m_targetCounts2[i] = gc->m_collectTargets[i].num;
        }
    }

    // A piece made outside any node, standing in cell (x, y).
    BaseBox* AddLoosePiece(int x, int y, int type) {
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
        std::string out;
        for (int y = gc->Col_InMap - 1; y >= 0; --y) {
            std::string line;
            for (int x = 0; x < gc->Row_InMap; ++x) line += (x ? " " : "") + cell(x, y);
            out += (out.empty() ? "" : "\n") + line;
        }
        return out;
    }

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
        return eng::Node::Create(name, objects)->AddComponent<T>();
    }

    static int Digit(const std::string& token) {
        if (token.size() < 2 || token[1] < '1' || token[1] > '9')
            throw std::invalid_argument("missing colour: " + token);
        return token[1] - '0';
    }

    void Place(int x, int y, const std::string& token) {
        const char base = token[0];
        size_t mods = 1;
        BaseBox* box = nullptr;
        if (base >= '1' && base <= '6') {
            box = NewPiece(x, y, base - '0', BaseBox::kColour);
        } else {
            switch (base) {
                case '.': break;
                case '_': gc->ChessBoard_Arr[x][y] = GameControl::__Can_Fill_; break;
                case 'Q': box = NewPiece(x, y, 7, BaseBox::kBalloon); break;
                case 'P': box = NewPiece(x, y, 8, BaseBox::kColour); break;
                case 'J':
                    box = NewPiece(x, y, 8, BaseBox::kJelly);
                    box->m_level = 1;
                    break;
                case 'S': box = NewPiece(x, y, 8, BaseBox::kSoup); break;
                case 'G':
                    box = NewPiece(x, y, 8, BaseBox::kGrassBag);
                    box->m_level = 1;
                    break;
                case 'D': box = NewPiece(x, y, 8, BaseBox::kDuck); break;
                case 'K':
                    box = NewPiece(x, y, 1, BaseBox::kStone);
                    box->m_level = 1;
                    break;
                case 'T':
                    box = NewPiece(x, y, Digit(token), BaseBox::kTimeBomb);
                    box->m_level = 9;
                    mods = 2;
                    break;
                case 'R':
                case 'C':
                case 'A':
                case 'X':
                case 'F': {
                    box = NewPiece(x, y, -1, BaseBox::kColour);
                    const std::string letters = "-RCAXF";
                    box->m_specialType = static_cast<SpecialType>(letters.find(base));
                    break;
                }
                case 'W': {
                    auto* carton = NewObject<Obstacle>("carton");
                    carton->m_kind = 0;
                    carton->m_type = 1;
                    carton->m_level = 1;
                    gc->Obstacle_Arr[x][y] = carton;
                    break;
                }
                case 'L': {
                    auto* cloth = NewObject<BigObstacle>("cloth");
                    cloth->m_kind = 1;
                    cloth->m_type = 2;
                    cloth->m_level = 5;
                    cloth->m_can = true;
                    cloth->m_clothTypes = {1, 2, 3, 4, 5};
                    gc->Obstacle_Arr[x][y] = cloth;
                    break;
                }
                case 'V': {
                    auto* carton = NewObject<Obstacle>("colour carton");
                    carton->m_kind = 7;
                    carton->m_type = Digit(token);
                    carton->m_level = 1;
                    gc->Obstacle_Arr[x][y] = carton;
                    mods = 2;
                    break;
                }
                default: throw std::invalid_argument("unknown cell: " + token);
            }
        }
        for (size_t i = mods; i < token.size(); ++i) Modify(x, y, box, token[i]);
    }

    void Modify(int x, int y, BaseBox* box, char mod) {
        switch (mod) {
            case '@': {
                auto* cover = NewObject<PaoPao>("cover");
                cover->m_type = 1;
                cover->m_level = 1;
                gc->PaoPao_Arr[x][y] = cover;
                return;
            }
            case '#': {
                auto* cage = NewObject<Cage>("cage");
                cage->m_type = 1;
                cage->m_level = 1;
                gc->Cage_Arr[x][y] = cage;
                return;
            }
            case '+': gc->GrassBg_Arr[x][y] = true; return;
            default: break;
        }
        if (!box) throw std::invalid_argument(std::string("piece modifier on an empty cell: ") + mod);
        switch (mod) {
            case '*': box->iceLv = 1; break;
            case '~': box->rubberLv = 1; break;
            case '!': box->m_moving = true; break;
            case 'o': box->m_isBubble = true; break;
            default: throw std::invalid_argument(std::string("unknown modifier: ") + mod);
        }
    }

    std::vector<std::unique_ptr<BaseBox>> loose;
};
