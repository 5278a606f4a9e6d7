// The board of a level, laid out once from its level file: goals, the refill
// pool, holes, ground, grass and oil, floors, obstacles, the listed pieces,
// empty cells, the first colours (no run of three, no 2 x 2 square), the
// pieces themselves, cages, bubble covers, rubber, ice and the touch cells.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/save_manager.h"
#include "game/core/global.h"
#include "game/match3/base_box.h"
#include "game/match3/board_cell.h"
#include "game/match3/covers.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_control.h"
#include "game/match3/level_loader.h"
#include "game/match3/level_validator.h"
#include "game/match3/map_ground.h"
#include "game/match3/obstacle.h"
#include "game/match3/target_layer.h"
#include "engine/prefab/prefab.h"

namespace {

// Board coordinates come in as int. A negative one would turn into a huge index here, so callers
// test InBoard first or loop from 0.
size_t At(int v) {
    return static_cast<size_t>(v);
}

}  // namespace

void GameControl::RegisterBoardComponents() {
    BaseBox::Register();
    Obstacle::Register();
    BigObstacle::Register();
    Cage::Register();
    PaoPao::Register();
    Floor::Register();
    Ground::Register();
    MapGround::Register();
    Board::Register();
}

// --- the refill pool ---------------------------------------------------------------------

void GameControl::SetShowList() {
    // Each weight v puts 3 * v copies of its kind into the pool, so a plain uniform draw follows
    // the weights. With weight 2 for kind 1 and weight 1 for kind 4 the pool gets six 1s and three
    // 4s. Entries are appended, and what is already in the pool stays.
    for (const Creator& creator : m_creators) {
        if (creator.v <= 0) continue;  // a negative weight adds nothing (and 3 x v could overflow)
        for (int i = 0; i < 3 * creator.v; ++i) m_showList.push_back(creator.k);
    }
}

// Draws without putting back: the drawn entry leaves the pool, which is filled again only once it
// has run empty. Over a whole pool the kinds therefore come out in the proportions of their
// weights, not just on average.
int GameControl::GetBoxType() {
    if (m_showList.empty()) SetShowList();
    if (m_showList.empty()) {
        // A level without weights has nothing to refill with; colours keep the board going.
        const int colour = eng::Random::Shared().Range(1, 7);
        eng::LogError("GetBoxType: the level has no refill weights; drew colour " + std::to_string(colour));
        return colour;
    }
    // The upper bound is exclusive: nine entries give an index from 0 to 8. The pool can't be
    // empty here, since the branch above has returned.
    const int index = eng::Random::Shared().Range(0, static_cast<int>(m_showList.size()));
    const int type = m_showList[At(index)];
    // Erases the single drawn entry by position. Other copies of the same kind stay and keep their
    // share.
    m_showList.erase(m_showList.begin() + index);
    return type;
}

// Gives one entry back to the pool that GetBoxType draws from. Zero and negative types are
// dropped, so the -1 of a special never becomes something to refill with.
void GameControl::RecoverBoxType(int type) {
    if (type > 0) m_showList.push_back(type);
}

// --- building ----------------------------------------------------------------------------------

void GameControl::InitMap() {
    LevelLoadResult loaded = LevelLoader::Load(Global::curLevel);
    if (!loaded.ok()) {
        // The loader has logged why; the board stays empty (Row_InMap and Col_InMap 0).
        eng::LogError("InitMap: no board for level " + std::to_string(Global::curLevel));
        return;
    }
    // The other overload copies the map into mapData_, so the load result may end with this
    // function.
    InitMap(*loaded.map);
}

// The order of the steps carries data. The pool and the board size come first, because the later
// loops use them. Obstacles and listed pieces must stand before InitElementObs looks for free
// cells, CreateStartBoxes needs the colours it chose, and rubber and ice are put on pieces that
// must already exist.
void GameControl::InitMap(const MapData& map) {
    // The check runs before any member is written, so a refused level leaves the controller as it
    // was.
    if (std::optional<std::string> fault = FindLevelFault(map)) {
        eng::LogError("InitMap: level " + std::to_string(Global::curLevel) + " not built: " + *fault);
        return;
    }
    // Copied before the first step, because InitTarget and the Create functions read mapData_ and
    // not the parameter.
    mapData_ = map;
    InitTarget();
    m_creators = map.creators;
    SetShowList();
    m_moveNum = map.move;
    if (eng::Text* moves = m_moveText.Get()) moves->SetText(std::to_string(m_moveNum));
    if (eng::Text* level = m_lvText.Get()) level->SetText("lv " + std::to_string(Global::curLevel));
    Col_InMap = map.height;
    Row_InMap = map.width;
    CreateTpHole();
    CreateGroundBg();
    CreateGrassBg();
    CreateFloor();
    CreateObstacle();
    CreateBoxes();
    CreateKong();
    InitChessBoard();
    InitElementObs();
    CreateStartBoxes();
    CreateCage();
    CreatePaoPao();
    CreateRubber();
    CreateIce();
    InitBoard();
}

// Obstacles, cages and bubble covers hang under the object layer if there is one, otherwise under
// the controller itself. Pieces, floors and hole pictures don't go through here.
eng::Node* GameControl::ObjectParent() const {
    if (eng::Node* layer = objLayer.Get()) return layer;
    return GetNode();
}

// Makes a bare piece at the cell and enters it in Box_Arr. It has no kind or colour yet, so the
// caller must run one of the Init functions on it. The coordinates must lie on the board, as they
// are not checked here; null means the template could not be made.
BaseBox* GameControl::MakeBox(int x, int y) {
    BaseBox* box = m_baseBox.Instantiate<BaseBox>(GetNode());
    if (!box) return nullptr;
    box->GetNode()->SetLocalPosition(GetPoint(x, y));
    Box_Arr[At(x)][At(y)] = box;
    return box;
}

// Draws only. What a hole does is kept in the arrays that CreateTpHole fills, so the node is not
// stored.
void GameControl::MakeHolePicture(const char* name, const std::string& sprite, eng::Vec3 at) {
    eng::Node* hole = eng::Node::CreateRect(name, GetNode());
    auto* image = hole->AddComponent<eng::Image>();
    image->raycastTarget = false;  // touches go to the cell's touch cell
    image->SetSprite(sprite);
    image->SetNativeSize();
    hole->SetLocalPosition(at);
}

// Writes each goal into three places: the counters, the panel slots and the banner slots. Every
// slot is looked up through a handle and a size check, so a scene with fewer slots shows fewer
// goals.
void GameControl::InitTarget() {
    const std::vector<Target>& targets = mapData_.targets;
    // The goal banner, under the controller's parent; it shows the goals like the panel does.
    m_targetLayer = eng::InstantiatePrefab<TargetLayer>("Prefabs/TargetLayer", GetNode()->Parent());
    m_targetNum = static_cast<int>(targets.size());
    m_collectTargets = targets;
    // Zeroed first, so that counters beyond the level's goals read 0.
    m_targetCounts = {};
    m_targetCounts2 = {};
    for (size_t i = 0; i < targets.size() && i < m_targetCounts.size(); ++i) {
        const Target& goal = targets[i];
        m_targetCounts[i] = goal.num;
        m_targetCounts2[i] = goal.num;
        if (i < m_targetBox.size()) {
            if (eng::Image* slot = m_targetBox[i].Get()) slot->SetSprite("m3game/target/" + std::to_string(goal.type));
        }
        if (i < m_targeText.size()) {
            if (eng::Text* count = m_targeText[i].Get()) count->SetText(std::to_string(goal.num));
        }
        if (TargetLayer* banner = m_targetLayer.Get()) {
            if (i < banner->targetBoxs.size()) {
                if (eng::Image* slot = banner->targetBoxs[i].Get())
                    slot->SetSprite("m3game/target/" + std::to_string(goal.type));
            }
            if (i < banner->targetText.size()) {
                if (eng::Text* count = banner->targetText[i].Get()) count->SetText(std::to_string(goal.num));
            }
        }
        if (goal.type == 13) m_remainNutNums = goal.num;
    }
    // With a single goal the first slot moves to a place of its own and the second slot is hidden,
    // on the panel and on the banner alike.
    if (targets.size() == 1) {
        if (!m_targetBox.empty() && m_targetBox[0]) {
            eng::Node* slot = m_targetBox[0]->GetNode();
            const eng::Vec3 p = slot->LocalPosition();
            slot->SetLocalPosition({p.x, 39, p.z});
        }
        if (m_targetBox.size() > 1 && m_targetBox[1]) m_targetBox[1]->GetNode()->SetActive(false);
        if (TargetLayer* banner = m_targetLayer.Get()) {
            if (!banner->targetBoxs.empty() && banner->targetBoxs[0])
                banner->targetBoxs[0]->GetNode()->SetLocalPosition({150, -127, 0});
            if (banner->targetBoxs.size() > 1 && banner->targetBoxs[1])
                banner->targetBoxs[1]->GetNode()->SetActive(false);
        }
    }
    // The banner is hidden only after its slots are filled; ShowTarget is called one second later.
    if (TargetLayer* banner = m_targetLayer.Get()) banner->GetNode()->SetActive(false);
    Invoke("ShowTarget", 1.0f, &GameControl::ShowTarget);
    if (SaveManager::Instance().GetSingleData().buyGoldPass) {
        if (eng::Node* flyObj = m_timeFlyObj.Get()) {
            if (auto* picture = flyObj->GetComponent<eng::Image>()) {
                picture->SetSprite(twoFlySp);
                // The new picture may differ in size from the one it replaces, so the image takes
                // its size again.
                picture->SetNativeSize();
            }
        }
    }
}

void GameControl::CreateTpHole() {
    // Numbers without a tp_up hole keep (0, 0), which is also a real cell, so the entry alone
    // doesn't prove that a hole exists.
    Tp_Down_Vec_Arr.fill(eng::Vec2{});
    for (const ObjElement& e : mapData_.objTp) {
        if (!InBoard(e.x, e.y)) continue;
        const eng::Vec3 centre = GetPoint(e.x, e.y);
        // The picture sits 50 units below the cell's centre, while the mark in NutEnd_Arr belongs
        // to the cell itself.
        if (e.type == 2) {
            MakeHolePicture("duck_end", "m3game/hole/duck_end", centre + eng::Vec3{0, -50, 0});
            NutEnd_Arr[At(e.x)][At(e.y)] = 1;
        } else if (e.type == 1) {
            // The level field is the hole's number here. It is stored both ways: a tp_up hole at
            // (3, 7) with number 2 gives Tp_Down_Arr[3][7] = 2 and Tp_Down_Vec_Arr[2] = (3, 7).
            MakeHolePicture("tp_up", "m3game/hole/tp_up", centre);
            Tp_Down_Arr[At(e.x)][At(e.y)] = e.level;
            // The number comes from the level file, so it is tested before it serves as an index.
            if (e.level >= 0 && e.level < static_cast<int>(Tp_Down_Vec_Arr.size())) {
                Tp_Down_Vec_Arr[At(e.level)] = {static_cast<float>(e.x), static_cast<float>(e.y)};
            }
        } else if (e.type == 0) {
            // This end keeps only its number. The tp_up cell with the same number is found through
            // Tp_Down_Vec_Arr.
            MakeHolePicture("tp_down", "m3game/hole/tp_down", centre);
            Tp_Up_Arr[At(e.x)][At(e.y)] = e.level;
        }
    }
}

void GameControl::CreateGroundBg() {
    MapGround* ground = mapGround.Get();
    if (!ground) return;
    const int w = Row_InMap;
    const int h = Col_InMap;
    // The lattice has one entry more than the board each way, so a 9 x 8 board gives 10 x 9
    // entries and both loops below run up to and including w and h.
    GroundLattice lattice(At(w + 1), std::vector<int>(At(h + 1), 0));
    for (int j = 0; j <= w; ++j) {
        for (int i = 0; i <= h; ++i) lattice[At(j)][At(i)] = mapData_.GroundTileAt(j, i);
    }
    ground->setData(w, h, lattice);
}

void GameControl::CreateGrassBg() {
    // Set up even when the level has no grass, because CreateFloor uses the same layer for oil.
    if (MapGround* layer = m_grassLayer.Get()) layer->InitGrassData(Row_InMap, Col_InMap);
    for (const ObjElement& e : mapData_.objGrass) {
        if (!InBoard(e.x, e.y)) continue;
        GrassBg_Arr[At(e.x)][At(e.y)] = true;
        GrassSp_Arr[At(e.x)][At(e.y)] = true;
    }
    // Called once, after all cells are marked, so it works on the complete grass.
    if (!mapData_.objGrass.empty()) GameDoObj(this).JihuoBorad();
}

void GameControl::CreateFloor() {
    for (const ObjElement& e : mapData_.objFloor) {
        if (!InBoard(e.x, e.y)) continue;
        // Type 1 is a floor object with its own level; any other type marks the cell as oil.
        if (e.type == 1) {
            Floor* floor = m_floor.Instantiate<Floor>(GetNode());
            if (!floor) continue;
            floor->GetNode()->SetLocalPosition(GetPoint(e.x, e.y));
            Floor_Arr[At(e.x)][At(e.y)] = floor;
            floor->Init(1, e.level);
        } else {
            OilBg_Arr[At(e.x)][At(e.y)] = true;
            // Oil borrows the grass layer by changing its tile template, which is why the grass
            // step has to run before this one.
            if (MapGround* layer = m_grassLayer.Get()) layer->m_ground = eng::PrefabRef("m3game/map/oil");
            GameDoObj(this).JihuoOilBorad();
        }
    }
}

void GameControl::CreateObstacle() {
    for (const ObjElement& e : mapData_.objObstacles) {
        if (!InBoard(e.x, e.y)) continue;
        // For a big obstacle the type picks the template and its Init call. An unknown type leaves
        // big null, and the entry is skipped.
        if (e.kind == Obstacle::kBig) {
            BigObstacle* big = nullptr;
            if (e.type == 1) {
                big = m_big_obs.Instantiate<BigObstacle>(ObjectParent());
                if (big) big->InitPoint(e.x, e.y, e.level);
            } else if (e.type == 2) {
                big = eng::PrefabRef("m3game/big_obstacle2").Instantiate<BigObstacle>(ObjectParent());
                if (big) big->InitCloth(e.x, e.y);
            } else if (e.type == 3) {
                big = eng::PrefabRef("m3game/big_obstacle3").Instantiate<BigObstacle>(ObjectParent());
                if (big) big->InitBubbleMachine(e.x, e.y);
            }
            if (!big) continue;
            big->GetNode()->SetLocalPosition(GetPoint(e.x, e.y));
            // One object in all four cells; (x, y) is the top-left one.
            const std::pair<int, int> cells[] = {{e.x, e.y}, {e.x + 1, e.y}, {e.x, e.y - 1}, {e.x + 1, e.y - 1}};
            // An entry at (4, 5) fills (4, 5), (5, 5), (4, 4) and (5, 4), as y runs upward. With
            // all four cells taken, InitElementObs and CreateStartBoxes put no piece under the
            // object. Code that walks Obstacle_Arr meets the same object up to four times.
            for (const auto& [x, y] : cells) {
                if (InBoard(x, y)) Obstacle_Arr[At(x)][At(y)] = big;
            }
            continue;
        }
        Obstacle* obstacle = m_obstacle.Instantiate<Obstacle>(ObjectParent());
        if (!obstacle) continue;
        obstacle->GetNode()->SetLocalPosition(GetPoint(e.x, e.y));
        Obstacle_Arr[At(e.x)][At(e.y)] = obstacle;
        switch (e.kind) {
            case Obstacle::kBreadMachine: obstacle->InitBreadMachine(); break;
            case Obstacle::kToyBox:
                obstacle->InitToyBox(e.level);
                m_curNutNums += 1;  // a toy box holds a duck
                // Both counters also take the ducks that CreateBoxes lays out, so they cover
                // hidden and visible ones together.
                m_existNutNums += 1;
                break;
            case Obstacle::kGiftBox: obstacle->InitGiftBox(e.level); break;
            case Obstacle::kIceMachine: obstacle->InitIceMachine(); break;
            case Obstacle::kJewelry: obstacle->InitJewelry(e.level, Obstacle::kJewelry); break;
            case Obstacle::kColorCorton: obstacle->InitColorCorton(e.type, e.level); break;
            case Obstacle::kFlowerpot: obstacle->InitFlowerpot(e.level); break;
            default: obstacle->Init(e.type, e.level); break;
        }
    }
}

void GameControl::CreateBoxes() {
    for (const ObjElement& e : mapData_.objBoxes) {
        if (!InBoard(e.x, e.y)) continue;
        BaseBox* box = MakeBox(e.x, e.y);
        if (!box) continue;
        switch (e.kind) {
            // For a colour piece the level field carries the special type, not a strength.
            case BaseBox::kColour: box->InitType(e.x, e.y, e.type, e.level); break;
            case BaseBox::kBalloon: box->InitQiu(e.x, e.y); break;
            case BaseBox::kJelly: box->InitJelly(e.x, e.y, e.level); break;
            case BaseBox::kSoup: box->InitSoup(e.x, e.y); break;
            case BaseBox::kGrassBag: box->InitGrassBag(e.x, e.y, e.level); break;
            case BaseBox::kTimeBomb: box->InitTimeBomb(e.x, e.y, e.type); break;
            case BaseBox::kDuck:
                box->InitDuck(e.x, e.y, e.type);
                m_curNutNums += 1;
                m_existNutNums += 1;
                break;
            case BaseBox::kStone: box->InitStone(e.x, e.y, e.type, e.level); break;
            // A kind without a case still gets a piece, so no bare one from MakeBox is left in the
            // cell.
            default: box->InitRandom(e.x, e.y); break;
        }
    }
}

void GameControl::CreateKong() {
    for (const ObjElement& e : mapData_.objIce) {
        // The ice list holds three things by kind: 0 is ice, 1 an empty cell and 2 a bubble. Only
        // kind 1 is handled here, early, so that CreateStartBoxes can leave those cells without a
        // piece; CreateIce takes the other two.
        if (e.kind == 1 && InBoard(e.x, e.y)) Status_Arr[At(e.x)][At(e.y)] = _Disabled_;
    }
}

void GameControl::InitChessBoard() {
    for (int x = 0; x < Row_InMap; ++x) {
        // The later steps read the code by its sign: below 0 the cell gets no colour, and only 0
        // gets a start piece.
        for (int y = 0; y < Col_InMap; ++y) ChessBoard_Arr[At(x)][At(y)] = mapData_.BoardCodeAt(x, y);
    }
}

// Tells whether kind t could stand at (x, y) without completing a line of three or a 2 x 2 square.
// The cell counts as t without being read, so it need not hold t yet.
bool GameControl::CanTakeElement(int x, int y, int t) const {
    // Cells off the board never match, which ends the walks below at the edge and rules out
    // squares that stick out over it.
    const auto is = [&](int cx, int cy) { return InBoard(cx, cy) && ElementType_Arr[At(cx)][At(cy)] == t; };
    const auto run = [&](int dx, int dy) {
        // Starts at 1 for the cell itself, then walks both ways. For x = 4 with t at x = 2 and 3,
        // the walk to the left adds 2 and the length of 3 refuses t.
        int length = 1;
        for (int k = 1; is(x + k * dx, y + k * dy); ++k) ++length;
        for (int k = 1; is(x - k * dx, y - k * dy); ++k) ++length;
        return length;
    };
    if (run(1, 0) >= 3 || run(0, 1) >= 3) return false;
    // The four 2 x 2 squares that hold the cell, by their lower-left corner.
    for (int cx = x - 1; cx <= x; ++cx) {
        for (int cy = y - 1; cy <= y; ++cy) {
            int others = 0;
            for (int sx = cx; sx <= cx + 1; ++sx) {
                for (int sy = cy; sy <= cy + 1; ++sy) {
                    if ((sx != x || sy != y) && is(sx, sy)) ++others;
                }
            }
            // Three matching neighbours mean that t would fill the square. For cell (4, 4) the
            // squares tried start at (3, 3), (3, 4), (4, 3) and (4, 4).
            if (others == 3) return false;
        }
    }
    return true;
}

void GameControl::InitElementObs() {
    // The first pass settles every cell that is not free to choose: -1 for holes and obstacles,
    // the piece's own type for listed pieces. Doing this for the whole board first lets the choice
    // below see fixed pieces on all sides. What is still 0 afterwards gets a colour.
    for (int y = 0; y < Col_InMap; ++y) {
        for (int x = 0; x < Row_InMap; ++x) {
            int& element = ElementType_Arr[At(x)][At(y)];
            if (ChessBoard_Arr[At(x)][At(y)] < 0 || Obstacle_Arr[At(x)][At(y)]) {
                element = -1;
            } else if (BaseBox* box = Box_Arr[At(x)][At(y)].Get()) {
                element = box->m_type;
            }
        }
    }
    for (int y = 0; y < Col_InMap; ++y) {
        for (int x = 0; x < Row_InMap; ++x) {
            int& element = ElementType_Arr[At(x)][At(y)];
            if (element != 0) continue;
            // Works on a copy of the pool, so refused kinds are not lost to the refill. The copy
            // keeps the duplicates and with them the weights.
            elementSet = m_showList;
            // Stays -1 if no kind fits or the pool is empty; CreateStartBoxes then makes a special
            // there.
            element = -1;
            while (!elementSet.empty()) {
                const int index = eng::Random::Shared().Range(0, static_cast<int>(elementSet.size()));
                const int t = elementSet[At(index)];
                // Removes all copies of the kind, so each kind is tried at most once per cell and
                // the loop must end.
                std::erase(elementSet, t);
                if (CanTakeElement(x, y, t)) {
                    element = t;
                    // The find can't miss, since t came from a copy of this pool. One entry goes,
                    // just as with a draw by GetBoxType.
                    m_showList.erase(std::find(m_showList.begin(), m_showList.end(), t));
                    break;
                }
            }
        }
    }
    eng::LogDebug("InitElementObs: " + std::to_string(m_showList.size()) + " entries left in the refill pool");
}

void GameControl::CreateStartBoxes() {
    for (int y = 0; y < Col_InMap; ++y) {
        for (int x = 0; x < Row_InMap; ++x) {
            if (ChessBoard_Arr[At(x)][At(y)] != 0 || Status_Arr[At(x)][At(y)] == _Disabled_) continue;
            if (Obstacle_Arr[At(x)][At(y)] || Box_Arr[At(x)][At(y)]) continue;
            BaseBox* box = MakeBox(x, y);
            if (!box) continue;
            const int colour = ElementType_Arr[At(x)][At(y)];
            // Holes, obstacles and listed pieces were skipped above, so -1 can only mean that no
            // kind fitted. A flying special fills the cell, as it has no colour that could make a
            // ready match.
            const SpecialType special = colour == -1 ? SpecialType::Fly_Clear : SpecialType::No_Clear;
            box->InitType(x, y, colour, static_cast<int>(special));
        }
    }
}

void GameControl::CreateCage() {
    for (const ObjElement& e : mapData_.objCage) {
        if (!InBoard(e.x, e.y)) continue;
        Cage* cage = m_cage.Instantiate<Cage>(ObjectParent());
        if (!cage) continue;
        cage->GetNode()->SetLocalPosition(GetPoint(e.x, e.y));
        // The cage has its own array, so the piece beneath stays in Box_Arr and the cell holds
        // both.
        Cage_Arr[At(e.x)][At(e.y)] = cage;
        cage->Init(e.type, e.level);
    }
}

void GameControl::CreatePaoPao() {
    for (const ObjElement& e : mapData_.objPaoPao) {
        if (!InBoard(e.x, e.y)) continue;
        PaoPao* cover = m_paopao.Instantiate<PaoPao>(ObjectParent());
        if (!cover) continue;
        cover->GetNode()->SetLocalPosition(GetPoint(e.x, e.y));
        PaoPao_Arr[At(e.x)][At(e.y)] = cover;
        cover->Init(e.type, e.level);
    }
}

void GameControl::CreateRubber() {
    for (const ObjElement& e : mapData_.objRubber) {
        if (!InBoard(e.x, e.y)) continue;
        BaseBox* box = Box_Arr[At(e.x)][At(e.y)].Get();
        // Rubber is a state of the piece and not an object of its own, so an entry on a cell
        // without a piece has no effect.
        if (!box) continue;
        if (e.kind == 1) {
            box->SetBubble();
        } else {
            box->SetRubber(e.level);
        }
    }
}

void GameControl::CreateIce() {
    for (const ObjElement& e : mapData_.objIce) {
        if (!InBoard(e.x, e.y)) continue;
        BaseBox* box = Box_Arr[At(e.x)][At(e.y)].Get();
        if (!box) continue;
        // Kind 1 is passed over on purpose: those entries are the empty cells CreateKong has
        // already handled.
        if (e.kind == 0) {
            box->SetIce(e.level);
        } else if (e.kind == 2) {
            box->SetBubble();
        }
    }
}

void GameControl::InitBoard() {
    eng::Node* parent = m_boardLayer.Get() ? m_boardLayer.Get() : GetNode();
    // Holes and obstacle cells get a touch cell too. Board works out from the controller's arrays
    // what a press there may do.
    for (int y = 0; y < Col_InMap; ++y) {
        for (int x = 0; x < Row_InMap; ++x) {
            Board* cell = geziObj.Instantiate<Board>(parent);
            if (!cell) return;  // logged; every other cell would fail the same way
            cell->GetNode()->SetLocalPosition(GetPoint(x, y));
            cell->row = x;
            cell->col = y;
        }
    }
}
