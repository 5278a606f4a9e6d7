/*
 * Turns the chosen size into an empty map, hands cell clicks to the current tool and keeps the
 * ground in step with the board codes. JihuoGround has to run before clicks count: it builds the
 * grids, the lattice and the cell buttons, and OnClick ignores clicks while the lattice is empty.
 * A cell button reaches the editor through the static pointer; OnClick then rereads the drop-downs
 * and passes the cell to a placement method. A board click instead changes BoradData, from which
 * the whole lattice is built again. Width, height and the grids are shared by the tools and must
 * change together.
 */
#include "game/editor/editer_scene.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/prefab/component_registry.h"
#include "engine/scene/clone.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"

namespace {

// Side of a cell in layout units. The 2 x 2 obstacle is shifted by 40, half of this, so the two
// numbers belong together.
constexpr float kCeil = 80;

// The outer vector runs over the columns, which makes a cell grid[x][y].
template <class T>
EditerScene::Grid<T> MakeGrid(int w, int h, T value = {}) {
    return EditerScene::Grid<T>(static_cast<size_t>(w), std::vector<T>(static_cast<size_t>(h), value));
}

// There is no range check: -1 would become a huge index, so callers test the value first.
size_t At(int i) {
    return static_cast<size_t>(i);
}

void DestroyChildren(const eng::Handle<eng::Node>& parent) {
    if (!parent) return;
    // The index climbs while children are being destroyed, so the loop reaches them all only if
    // Destroy leaves the child list as it is until later.
    for (size_t i = 0; i < parent->ChildCount(); ++i) eng::Destroy(parent->Child(i));
}

}  // namespace

// --- Chess ----------------------------------------------------------------------------------------

void Chess::OnClick() {
    // The pointer is null when no editor is alive; x and y were stored by InitUi.
    if (EditerScene::editer) EditerScene::editer->OnClick(x, y);
}

void Chess::Register() {
    eng::RegisterComponent<Chess>("Chess")
        .Field("x", &Chess::x)
        .Field("y", &Chess::y)
        .Method("OnClick", &Chess::OnClick);
}

// --- start ----------------------------------------------------------------------------------------

void EditerScene::Awake() {
    editer = this;
    // The drop-downs tell which option was taken; the editor reads the options again itself.
    const std::pair<eng::Handle<eng::Dropdown>*, void (EditerScene::*)()> drops[] = {
        {&dropKind, &EditerScene::OnDropKind},
        {&dropType, &EditerScene::OnDropType},
        {&dropLevel, &EditerScene::OnDropLevel},
        {&dropDiff, &EditerScene::OnDropDifficulty},
    };
    for (const auto& drop : drops) {
        if (!*drop.first) continue;
        // Copied so that the listener holds its own value: the table is local to Awake and the
        // listeners outlive it.
        const auto handler = drop.second;
        (*drop.first)->onValueChanged.AddListener([this, handler](int) { (this->*handler)(); }, this);
    }
}

void EditerScene::Start() {
    editer = this;
    UseSavedMaps();
    Read();
    // The board tool needs no palette, so the editor starts usable even when Read failed. Clicks
    // still wait for a map.
    SeletBorad(0);
}

void EditerScene::OnDestroy() {
    // Another editor may have taken the pointer meanwhile; clearing it then would cut that one off
    // from its cells.
    if (editer == this) editer = nullptr;
}

// --- the map --------------------------------------------------------------------------------------

eng::Vec2 EditerScene::GetPoint(int r, int c, int w, int h) {
    // Gives the cell's centre, with the board centred on 0. With w = 9, column 0 lies at 40 - 4.5
    // * 80 = -320 and column 4 at 0.
    return {kCeil / 2 + (static_cast<float>(r) - static_cast<float>(w) * 0.5f) * kCeil,
            kCeil / 2 + (static_cast<float>(c) - static_cast<float>(h) * 0.5f) * kCeil};
}

void EditerScene::NewGrids() {
    // Replacing the grids drops the handles to the old pictures without destroying them; InitUi
    // does that afterwards, layer by layer.
    BoradData = MakeGrid<int>(width, height);
    boardObjArr = MakeGrid<eng::Handle<eng::Node>>(width, height);
    for (Grid<std::optional<DataObject>>* grid : {&boxObjArr, &obstacleObjArr, &floorObjArr, &cageObjArr, &paoObjArr,
                                                  &grassObjArr, &rubberObjArr, &iceObjArr, &tpObjArr, &setupObjArr}) {
        *grid = MakeGrid<std::optional<DataObject>>(width, height);
    }
}

void EditerScene::JihuoGround() {
    // The size options stop at 11, but the game's grids are 11 x 11 whatever a scene offers.
    height = std::clamp(DropValue(dropMapCol) + kMinSide, kMinSide, kMaxSide);
    // Option 4 gives 9; an option 9 would give 14 and is cut to 11. A missing drop-down reads as 0
    // and gives 5.
    width = std::clamp(DropValue(dropMapRow) + kMinSide, kMinSide, kMaxSide);
    eng::LogDebug("row : " + std::to_string(width));
    eng::LogDebug("col : " + std::to_string(height));
    NewGrids();
    // The new codes are all 0, so this is the plain ground without holes. From here on HasMap is
    // true.
    GroundDataList = LatticeFor(width, height, BoradData);
    DrawLattice();
    InitUi();
}

void EditerScene::InitUi() {
    // Rubber and ice have no layer of their own: their pictures hang on paoLayer and go with it.
    for (const eng::Handle<eng::Node>* layer : {&gameRoot, &boardLayer, &boxLayer, &obstacleLayer, &floorLayer,
                                                &tpLayer, &grassLayer, &paoLayer, &cageLayer}) {
        DestroyChildren(*layer);
    }
    if (geziObj && gameRoot) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                eng::Node* cell = eng::Instantiate(geziObj.Get(), gameRoot.Get());
                cell->SetName("cell_" + std::to_string(x) + "_" + std::to_string(y));
                cell->SetActive(true);
                cell->SetAnchoredPosition(GetPoint(x, y));
                // The button must know its cell, since a click carries no position.
                if (Chess* chess = cell->GetComponent<Chess>()) {
                    chess->x = x;
                    chess->y = y;
                }
            }
        }
    }
    // The teleport grid is empty again, so both counts restart with it.
    m_tpUpIndex = 0;
    m_tpDownIndex = 0;
}

void EditerScene::DrawLattice() {
    if (mapGround) mapGround->setData(width, height, GroundDataList);
}

// --- the board tool -------------------------------------------------------------------------------

void EditerScene::SeletBorad(int index) {
    ClearToolDrops();
    m_objectType = ObjectType::BORAD;
    m_boardType = index;
    // Codes -1 and 1 both show picture 1. Without such a picture the cursor stays, but the code is
    // still chosen.
    const size_t picture = static_cast<size_t>(std::abs(index));
    if (picture < boardSps.size()) SetCursor(boardSps[picture]);
}

void EditerScene::OnClick(int r, int c) {
    // The placements index the grids unchecked, so both tests must come first.
    if (!HasMap() || !OnMap(r, c)) return;
    m_kind = DropValue(dropKind);
    // Kinds count from 0 as the options do; levels and types count from 1.
    m_level = DropValue(dropLevel) + 1;
    switch (m_objectType) {
        case ObjectType::BORAD:
            // The click counts rows from the bottom, BoradData from the top: with height 9, row 0
            // is stored at 8.
            BoradData[At(r)][At(height - 1 - c)] = m_boardType;
            AddBoardCeil(r, c, m_boardType);
            JihuoBorad();
            return;
        case ObjectType::BOX:
            m_boxType = DropValue(dropType) + 1;
            // Box types 1 to 6 of kind 0 count levels from 0: the first option gives level 0 for
            // type 6, but level 1 for type 7.
            if (m_kind == 0 && m_boxType <= 6) m_level = DropValue(dropLevel);
            AddBoxCeil(r, c, m_boxType);
            return;
        case ObjectType::OBSTACLE:
            m_obstacleType = DropValue(dropType) + 1;
            AddObstacleCeil(r, c, m_obstacleType);
            return;
        case ObjectType::FLOOR:
            m_floorType = DropValue(dropType) + 1;
            AddFloorCeil(r, c);
            return;
        case ObjectType::CAGE: AddCageCeil(r, c); return;
        case ObjectType::PaoPao: AddPaoCeil(r, c); return;
        case ObjectType::GRASS: AddGrassCeil(r, c); return;
        case ObjectType::RUBBER: AddRubberCeil(r, c); return;
        case ObjectType::ICE: AddIceCeil(r, c); return;
        case ObjectType::TP: AddTpCeil(r, c); return;
        case ObjectType::SETUP: return;
    }
}

void EditerScene::AddBoardCeil(int x, int y, int code) {
    // Markers are indexed by the row from the bottom, unlike the codes in BoradData. A code of 0
    // or more just takes the old marker away.
    eng::Handle<eng::Node>& marker = boardObjArr[At(x)][At(y)];
    if (marker) eng::Destroy(marker.Get());
    marker = {};
    if (code < 0) marker = Picture(boardLayer, x, y);
}

GroundLattice EditerScene::LatticeFor(int w, int h, const Grid<int>& boradData) {
    // The lattice holds cell corners, one more than the cells each way: a 5 x 5 board has 6 x 6.
    GroundLattice lattice(At(w + 1), std::vector<int>(At(h + 1), 0));
    for (int j = 0; j <= w; ++j) {
        for (int i = 0; i <= h; ++i) lattice[At(j)][At(i)] = MapGround::BaseTileCode(j, i, w, h);
    }
    // The corner number says where the point lies on the cell: 1 top left, 2 top right, 3 bottom
    // left, 4 bottom right.
    const auto change = [&lattice](int j, int i, int corner) {
        int& code = lattice[At(j)][At(i)];
        code = MapGround::ChangedTileCode(code, corner);
    };
    // Rows from the top outer, columns from the left inner: the corner updates do not
    // commute, so the order is the level scene's.
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // A negative code is a hole. One in column 2, row 3 changes the points (2,3), (3,3),
            // (2,4) and (3,4); neighbouring holes change shared points again.
            if (boradData[At(i)][At(j)] >= 0) continue;
            change(i, j, 1);
            change(i + 1, j, 2);
            change(i, j + 1, 3);
            change(i + 1, j + 1, 4);
        }
    }
    return lattice;
}

void EditerScene::JihuoBorad() {
    if (BoradData.empty()) return;
    // Built from the base codes again rather than patched, so filling a hole needs no reverse
    // step.
    GroundDataList = LatticeFor(width, height, BoradData);
    DrawLattice();
}

// --- folders --------------------------------------------------------------------------------------

namespace {
std::filesystem::path& DataFolderSetting() {
    // Created on first use, so it can be set before any editor exists. An empty path means the
    // default folder.
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

void EditerScene::SetDataFolder(std::filesystem::path folder) {
    DataFolderSetting() = std::move(folder);
}

std::filesystem::path EditerScene::DataFolder() {
    if (!DataFolderSetting().empty()) return DataFolderSetting();
    return std::filesystem::path(eng::PersistentDataPath()) / "editor";
}

// Level 12 gives maps/map12.txt under SavedMapsRoot. Nothing is created on disk here.
std::filesystem::path EditerScene::MapFile(int level) {
    // Made from the parsed number, never from the typed text, so no name can leave the folder.
    return SavedMapsRoot() / "maps" / ("map" + std::to_string(level) + ".txt");
}

void EditerScene::Register() {
    Chess::Register();
    MessageBox::Register();
    // The texts are the names to bind by, so renaming a member in C++ must leave its text alone.
    eng::RegisterComponent<EditerScene>("EditerScene")
        .Field("geziObj", &EditerScene::geziObj)
        .Field("gameRoot", &EditerScene::gameRoot)
        .Field("mapGround", &EditerScene::mapGround)
        .Field("inputLevel", &EditerScene::inputLevel)
        .Field("messageBox", &EditerScene::messageBox)
        .Field("dropMapCol", &EditerScene::dropMapCol)
        .Field("dropMapRow", &EditerScene::dropMapRow)
        .Field("dropKind", &EditerScene::dropKind)
        .Field("dropType", &EditerScene::dropType)
        .Field("dropLevel", &EditerScene::dropLevel)
        .Field("dropDiff", &EditerScene::dropDiff)
        .Field("boardSps", &EditerScene::boardSps)
        .Field("tpSps", &EditerScene::tpSps)
        .Field("setupSps", &EditerScene::setupSps)
        .Field("m_curImage", &EditerScene::m_curImage)
        .Field("boardLayer", &EditerScene::boardLayer)
        .Field("boxLayer", &EditerScene::boxLayer)
        .Field("obstacleLayer", &EditerScene::obstacleLayer)
        .Field("floorLayer", &EditerScene::floorLayer)
        .Field("cageLayer", &EditerScene::cageLayer)
        .Field("paoLayer", &EditerScene::paoLayer)
        .Field("grassLayer", &EditerScene::grassLayer)
        .Field("tpLayer", &EditerScene::tpLayer)
        .Field("moveInput", &EditerScene::moveInput)
        .Field("targetInput_1", &EditerScene::targetInput_1)
        .Field("targetInput_2", &EditerScene::targetInput_2)
        .Field("targetDrop_1", &EditerScene::targetDrop_1)
        .Field("targetDrop_2", &EditerScene::targetDrop_2)
        .Field("creatorInputs", &EditerScene::creatorInputs)
        .Field("deleteSp", &EditerScene::deleteSp)
        .Field("deleteSp2", &EditerScene::deleteSp2)
        .Field("deleteBtn", &EditerScene::deleteBtn)
        .Method("JihuoGround", &EditerScene::JihuoGround)
        .Method("SeletBorad", &EditerScene::SeletBorad)
        .Method("SeletObjType", &EditerScene::SeletObjType)
        .Method("TpClick", &EditerScene::TpClick)
        .Method("SetupClick", &EditerScene::SetupClick)
        .Method("OnDropKind", &EditerScene::OnDropKind)
        .Method("OnDropType", &EditerScene::OnDropType)
        .Method("OnDropLevel", &EditerScene::OnDropLevel)
        .Method("OnDeleteClick", &EditerScene::OnDeleteClick)
        .Method("OnSaveEvent", &EditerScene::OnSaveEvent)
        .Method("OnOpenEvent", &EditerScene::OnOpenEvent)
        .Method("OnTestLevel", &EditerScene::OnTestLevel)
        .Method("OnDropDifficulty", &EditerScene::OnDropDifficulty);
}
