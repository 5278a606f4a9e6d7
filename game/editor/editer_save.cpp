/*
 * Saves the level on the editor's board to a map file, opens a file back onto the board and starts
 * a test play, with a message box that asks or reports. OnSaveData reads the input fields,
 * BuildMapData flattens the column-first grids into row-by-row lists, and the result is written
 * once it passes the checker. OnOpenData goes the other way: it validates the file before touching
 * the grids, then rebuilds ground, board, objects and teleports in that order, setting the brush
 * fields and calling the placing methods. Saving and testing share UseSavedMaps, which puts the
 * saved maps first among the asset roots.
 */
#include "game/editor/editer_scene.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/res/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "game/core/asset_text.h"
#include "game/core/global.h"
#include "game/core/save_manager.h"
#include "game/match3/level_loader.h"
#include "game/match3/level_validator.h"

namespace {

// Casts without a check: At(-1) becomes a huge index, so a value that may be negative has to be
// tested first, as CreateList does with its sprite.
size_t At(int i) {
    return static_cast<size_t>(i);
}

std::string FieldText(const eng::Handle<eng::InputField>& field) {
    return field ? field->GetText() : std::string();
}

}  // namespace

// --- message box ----------------------------------------------------------------------------------

void MessageBox::Init(Callback cb, std::string txt) {
    _callback = std::move(cb);
    message_ = std::move(txt);
    if (text) text->text = message_;
}

void MessageBox::onYesEvent() {
    // The box goes first: the action may open a box of its own.
    Callback cb = std::move(_callback);
    // A moved-from function has no defined content; clearing it makes a second yes on the closing
    // box do nothing.
    _callback = {};
    eng::Destroy(GetNode());
    if (cb) cb();
}

void MessageBox::onNoEvent() {
    _callback = {};
    eng::Destroy(GetNode());
}

void MessageBox::Register() {
    eng::RegisterComponent<MessageBox>("MessageBox")
        .Field("text", &MessageBox::text)
        .Method("onYesEvent", &MessageBox::onYesEvent)
        .Method("onNoEvent", &MessageBox::onNoEvent);
}

// The box hangs beside the editor, or under it when the editor is the root. When no box can be
// made, the text goes to the log and cb is dropped unrun.
void EditerScene::ShowMessage(std::string txt, MessageBox::Callback cb) {
    eng::Node* parent = GetNode()->Parent() ? GetNode()->Parent() : GetNode();
    MessageBox* box = messageBox.IsSet() ? messageBox.Instantiate<MessageBox>(parent) : nullptr;
    if (box == nullptr) {
        eng::LogWarning("editor: no message box for \"" + txt + "\"");
        return;
    }
    box->Init(std::move(cb), std::move(txt));
}

MessageBox* EditerScene::OpenMessage() const {
    eng::Node* parent = GetNode()->Parent() ? GetNode()->Parent() : GetNode();
    MessageBox* last = nullptr;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        eng::Node* child = parent->Child(i);
        // A box closed by onYesEvent may still be a child while its action has opened the next
        // one, so boxes about to go are passed over.
        if (child->DestroyRequested()) continue;
        if (MessageBox* box = child->GetComponent<MessageBox>()) last = box;
    }
    return last;
}

// --- numbers and folders --------------------------------------------------------------------------

std::optional<int> EditerScene::ParseDecimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars does not accept a leading plus, so it is removed here: " +7 " gives 7. A minus
    // passes; LevelField does its own range test.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // ec reports missing digits or a value too large for int; ptr reports leftovers, so 12a is
    // refused instead of read as 12.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<int> EditerScene::LevelField() const {
    // Level files are numbered from 1; the number alone makes the file name.
    std::optional<int> level = ParseDecimal(FieldText(inputLevel));
    if (!level || *level < 1) return std::nullopt;
    return level;
}

void EditerScene::UseSavedMaps() {
    const std::filesystem::path root = SavedMapsRoot();
    std::vector<std::filesystem::path> roots = eng::Res().AssetRoots();
    if (!roots.empty() && roots.front() == root) return;
    // An older entry is erased before the insert so the folder is not listed twice: with S the
    // saved maps, {A, S, B} becomes {S, A, B}.
    std::erase(roots, root);
    roots.insert(roots.begin(), root);
    eng::Res().SetAssetRoots(std::move(roots));
}

// --- save -----------------------------------------------------------------------------------------

void EditerScene::OnDropDifficulty() {
    difficulty = DropValue(dropDiff);
    eng::LogDebug("editor: difficulty " + std::to_string(difficulty));
}

void EditerScene::OnSaveEvent() {
    const std::string field = FieldText(inputLevel);
    if (field.empty()) {
        ShowMessage("请输入关卡");
        return;
    }
    ShowMessage("保存关卡 " + field, [this] { OnSaveData(); });
}

MapData EditerScene::BuildMapData(int moves, const std::vector<Target>& targets,
                                  const std::vector<Creator>& creators) const {
    MapData m;
    m.mode = 0;
    m.width = width;
    m.height = height;
    m.move = moves;
    m.difficulty = difficulty;
    m.targets = targets;
    m.creators = creators;
    // The lattice has one more row and column than the board, hence the <=: a 9 by 9 board gives
    // 100 ground values and 81 board codes.
    for (int row = 0; row <= height; ++row) {
        for (int column = 0; column <= width; ++column) m.groundData.push_back(GroundDataList[At(column)][At(row)]);
    }
    // Indexed column first but written row by row: on a board 9 wide, column 2 of row 1 becomes
    // entry 2 + 1 * 9 = 11. OnOpenData reads with the same formula.
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) m.boradData.push_back(BoradData[At(column)][At(row)]);
    }
    // What a layer does not carry is written as 0. Grass keeps just its kind, which is why
    // CreateList cannot derive its sprite from the level.
    const auto element = [](const DataObject& o, int kind, int type, int level) {
        return ObjElement{kind, type, level, o.x, o.y};
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto& box = boxObjArr[At(x)][At(y)];
            const auto& floor = floorObjArr[At(x)][At(y)];
            const auto& obstacle = obstacleObjArr[At(x)][At(y)];
            const auto& cage = cageObjArr[At(x)][At(y)];
            const auto& pao = paoObjArr[At(x)][At(y)];
            const auto& grass = grassObjArr[At(x)][At(y)];
            const auto& rubber = rubberObjArr[At(x)][At(y)];
            const auto& ice = iceObjArr[At(x)][At(y)];
            const auto& tp = tpObjArr[At(x)][At(y)];
            if (box) m.objBoxes.push_back(element(*box, box->kind, box->type, box->level));
            if (floor) m.objFloor.push_back(element(*floor, 0, floor->type, floor->level));
            if (obstacle) m.objObstacles.push_back(element(*obstacle, obstacle->kind, obstacle->type, obstacle->level));
            if (cage) m.objCage.push_back(element(*cage, 0, cage->type, cage->level));
            if (pao) m.objPaoPao.push_back(element(*pao, 0, pao->type, pao->level));
            if (grass) m.objGrass.push_back(element(*grass, grass->kind, 0, 0));
            if (rubber) m.objRubber.push_back(element(*rubber, 0, rubber->type, rubber->level));
            if (ice) m.objIce.push_back(element(*ice, ice->kind, ice->type, ice->level));
            if (tp) m.objTp.push_back(element(*tp, 0, tp->type, tp->level));
        }
    }
    return m;
}

// The checks all return before curLevel changes or the file is written, so a refused save leaves
// the stored level as it was.
void EditerScene::OnSaveData() {
    const std::optional<int> level = LevelField();
    if (!level) {
        ShowMessage("关卡须为正整数：" + eng::EscapeForLog(FieldText(inputLevel)));
        return;
    }
    if (!HasMap()) {
        ShowMessage("未激活地图！");
        return;
    }
    const int goal1 = DropValue(targetDrop_1);
    const int goal2 = DropValue(targetDrop_2);
    if (goal1 == 0 && goal2 == 0) {
        ShowMessage("未设置target目标！");
        return;
    }
    // Every number field is read before anything is written.
    const std::optional<int> moves = ParseDecimal(FieldText(moveInput));
    if (!moves) {
        ShowMessage("步数须为整数");
        return;
    }
    std::vector<Target> targets;
    for (const auto& [goal, count] : {std::pair{goal1, &targetInput_1}, std::pair{goal2, &targetInput_2}}) {
        // Goal 0 marks an unused slot and is left out. With 0 in the first slot and 5 in the
        // second, the file holds one target, and opening it shows that target in the first slot.
        if (goal == 0) continue;
        const std::optional<int> num = ParseDecimal(FieldText(*count));
        if (!num) {
            ShowMessage("目标数量须为整数");
            return;
        }
        targets.push_back({goal, *num});
    }
    std::vector<Creator> creators;
    for (size_t j = 0; j < creatorInputs.size() && j < 8; ++j) {
        const std::string text = FieldText(creatorInputs[j]);
        // A blank weight writes no entry, while a typed 0 does. The type is the slot counted from
        // 1: 20 in the third field gives {3, 20}.
        if (text.empty()) continue;
        const std::optional<int> v = ParseDecimal(text);
        if (!v) {
            ShowMessage("刷新权重须为整数");
            return;
        }
        creators.push_back({static_cast<int>(j) + 1, *v});
    }
    const MapData map = BuildMapData(*moves, targets, creators);
    // The level scene refuses what the checker refuses: such a level is never written.
    if (std::optional<std::string> fault = FindLevelFault(map)) {
        ShowMessage("关卡有误：" + *fault);
        return;
    }
    Global::curLevel = *level;
    std::string error;
    if (!LevelLoader::WriteFile(MapFile(*level), map, &error)) {
        eng::LogError("editor: " + error);
        ShowMessage("保存失败：" + error);
        return;
    }
    UseSavedMaps();
    eng::Log("editor: level " + std::to_string(*level) + " saved");
}

// --- open -----------------------------------------------------------------------------------------

void EditerScene::OnOpenEvent() {
    const std::string field = FieldText(inputLevel);
    if (field.empty()) {
        ShowMessage("请输入关卡");
        return;
    }
    ShowMessage("读取关卡 " + field, [this] { OnOpenData(); });
}

// Places the elements as a brush would: each pass loads the brush fields, then calls the layer's
// placing method, which often gets just the cell and so depends on those fields. Returns false at
// the first bad element and leaves the earlier ones on the board.
bool EditerScene::CreateList(const std::vector<ObjElement>& list, ObjectType type, const char* name) {
    const int category = static_cast<int>(type);
    for (size_t i = 0; i < list.size(); ++i) {
        const ObjElement& e = list[i];
        // The palette picture of the element: the type entry, and the sprite of its level.
        const bool typed = type == ObjectType::BOX || type == ObjectType::FLOOR || type == ObjectType::OBSTACLE;
        // Boxes, floors and obstacles are looked up by their own type; the other layers use type 1
        // whatever the file says.
        const PaletteType* entry = m_objectList.Find(category, e.kind, typed ? e.type : 1);
        int sprite = e.level - 1;
        // Level 1 normally means sprite 0, so a box of kind 1 at level 2 uses sprite 1. Boxes of
        // kind 0 with a type up to 6 count from level 0, so there level 2 is sprite 2. Grass is
        // saved with level 0, which would give -1, so its sprite is fixed.
        if (type == ObjectType::BOX && e.kind == 0 && e.type <= 6) sprite = e.level;
        if (type == ObjectType::GRASS) sprite = 0;
        // The order matters: the null test protects entry->sprites, and the negative test must
        // come before At makes the number unsigned.
        if (entry == nullptr || sprite < 0 || At(sprite) >= entry->sprites.size() || !OnMap(e.x, e.y)) {
            eng::LogError("editor: " + std::string(name) + "[" + std::to_string(i) +
                          "] names a kind, type, level or cell the palette or the map does not have; "
                          "the level is opened up to it");
            return false;
        }
        SetCursor("m3game/box/" + entry->sprites[At(sprite)]);
        m_kind = e.kind;
        if (type != ObjectType::GRASS) m_level = e.level;
        switch (type) {
            case ObjectType::BOX:
                m_boxType = e.type;
                AddBoxCeil(e.x, e.y, e.type);
                break;
            case ObjectType::FLOOR:
                m_floorType = e.type;
                AddFloorCeil(e.x, e.y);
                break;
            case ObjectType::OBSTACLE:
                m_obstacleType = e.type;
                AddObstacleCeil(e.x, e.y, e.type);
                break;
            case ObjectType::PaoPao: AddPaoCeil(e.x, e.y); break;
            case ObjectType::CAGE: AddCageCeil(e.x, e.y); break;
            case ObjectType::GRASS: AddGrassCeil(e.x, e.y); break;
            case ObjectType::RUBBER: AddRubberCeil(e.x, e.y); break;
            case ObjectType::ICE: AddIceCeil(e.x, e.y); break;
            default: break;
        }
    }
    return true;
}

void EditerScene::CreateTp(const std::vector<ObjElement>& list) {
    m_tpUpIndex = 0;
    m_tpDownIndex = 0;
    std::vector<ObjElement> sorted = list;
    // Ascending levels let both sides be numbered in the same order; the stable sort keeps the
    // file's order among equal levels.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ObjElement& a, const ObjElement& b) { return a.level < b.level; });
    // Numbering entrances and exits again from 1 keeps every channel only when both sides
    // carry the same numbers; otherwise the file's numbers stay, so no pair changes partner.
    std::set<int> entrances, exits;
    for (const ObjElement& e : sorted) {
        if (e.type == 0) entrances.insert(e.level);
        if (e.type == 1) exits.insert(e.level);
    }
    // Entrances {1, 3} and exits {1, 3} can both become {1, 2} and still match. With exits {1, 2}
    // instead, entrance 3 would become 2 and join an exit it did not belong to.
    const bool renumber = entrances == exits;
    for (const ObjElement& e : sorted) {
        if (!OnMap(e.x, e.y)) {
            eng::LogError("editor: a teleport off the map; the teleports are opened up to it");
            return;
        }
        m_level = e.level;
        if (e.type >= 0 && At(e.type) < tpSps.size()) SetCursor(tpSps[At(e.type)]);
        m_tpType = e.type;
        if (!renumber && e.type >= 0 && e.type <= 1) forcedChannel_ = e.level;
        AddTpCeil(e.x, e.y);
        // Cleared after each placing so that a forced number does not carry over to a teleport
        // placed later by hand.
        forcedChannel_.reset();
    }
}

void EditerScene::OnOpenData() {
    const std::optional<int> level = LevelField();
    if (!level) {
        ShowMessage("关卡须为正整数：" + eng::EscapeForLog(FieldText(inputLevel)));
        return;
    }
    Global::curLevel = *level;
    const std::filesystem::path file = MapFile(*level);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        ShowMessage("关卡不存在！");
        return;
    }
    AssetTextResult read = AssetText::ReadFile(file);
    // A failed read is wrapped as a failed parse, so one test of parsed.ok() below reports both.
    LevelLoadResult parsed =
        read.ok ? LevelLoader::ParseShape(read.text, file.string()) : LevelLoadResult{std::nullopt, read.error, {}};
    if (parsed.ok()) {
        // The editor's grids need a size it offers and lists that fit it.
        const MapData& m = *parsed.map;
        // The sides are checked before they are multiplied, which keeps the products small. The
        // board loop further down indexes boradData from width and height and relies on this exact
        // size.
        if (m.width < 1 || m.width > kMaxSide || m.height < 1 || m.height > kMaxSide ||
            m.boradData.size() != At(m.width * m.height) || m.groundData.size() != At((m.width + 1) * (m.height + 1))) {
            parsed = {std::nullopt, "the size, boradData or groundData does not fit a board of 1 to 11 cells", {}};
        }
    }
    if (!parsed.ok()) {
        eng::LogError("editor: " + parsed.error);
        ShowMessage("关卡无法读取：" + parsed.error);
        return;
    }
    const MapData& m = *parsed.map;
    width = m.width;
    height = m.height;
    difficulty = m.difficulty;
    if (dropDiff) dropDiff->SetValueWithoutNotify(difficulty);
    // Blanked first because the file may list just some types; a weight left from the previous
    // level would be saved with this one.
    for (const eng::Handle<eng::InputField>& field : creatorInputs) {
        if (field) field->SetTextWithoutNotify("");
    }
    bool intact = true;
    for (const Creator& c : m.creators) {
        if (c.k < 1 || c.k > static_cast<int>(creatorInputs.size())) {
            eng::LogError("editor: refill weight of piece type " + std::to_string(c.k) + " is outside 1 to 8");
            // The board is still opened, but with intact false no object or teleport is placed.
            intact = false;
            break;
        }
        if (creatorInputs[At(c.k - 1)]) creatorInputs[At(c.k - 1)]->SetTextWithoutNotify(std::to_string(c.v));
    }
    NewGrids();
    InitUi();
    if (moveInput) moveInput->SetTextWithoutNotify(std::to_string(m.move));
    // Targets fill the slots in file order; a slot beyond the list shows goal 0, which OnSaveData
    // takes as unused.
    const auto showGoal = [&m](size_t index, const eng::Handle<eng::Dropdown>& drop,
                               const eng::Handle<eng::InputField>& count) {
        const bool has = index < m.targets.size();
        if (drop) drop->SetValueWithoutNotify(has ? m.targets[index].type : 0);
        if (count) count->SetTextWithoutNotify(has ? std::to_string(m.targets[index].num) : "0");
    };
    showGoal(0, targetDrop_1, targetInput_1);
    showGoal(1, targetDrop_2, targetInput_2);
    // The file's lattice stands until the next board click.
    GroundDataList.assign(At(width + 1), std::vector<int>(At(height + 1), 0));
    for (int i = 0; i <= height; ++i) {
        for (int j = 0; j <= width; ++j) GroundDataList[At(j)][At(i)] = m.GroundTileAt(j, i);
    }
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const int code = m.boradData[At(j + i * width)];
            if (code >= 0) continue;
            BoradData[At(j)][At(i)] = code;
            m_boardType = code;
            if (At(std::abs(code)) < boardSps.size()) SetCursor(boardSps[At(std::abs(code))]);
            // The row is handed over counted from the other end: with height 9, file row 0 goes to
            // y 8. BoradData above is indexed by the file's own row.
            AddBoardCeil(j, height - 1 - i, code);
        }
    }
    DrawLattice();
    // Placing in delete mode would place nothing, and the next save would lose every object.
    if (m_isDelete) {
        m_isDelete = false;
        ShowDeleteButton();
    }
    // CreateList looks each element up in the palette, so nothing is placed without one. The chain
    // stops at the first list that fails, and the teleports need all the lists whole.
    if (intact && PaletteLoaded()) {
        intact = CreateList(m.objBoxes, ObjectType::BOX, "objBoxes") &&
            CreateList(m.objFloor, ObjectType::FLOOR, "objFloor") &&
            CreateList(m.objObstacles, ObjectType::OBSTACLE, "objObstacles") &&
            CreateList(m.objPaoPao, ObjectType::PaoPao, "objPaoPao") &&
            CreateList(m.objCage, ObjectType::CAGE, "objCage") &&
            CreateList(m.objGrass, ObjectType::GRASS, "objGrass") &&
            CreateList(m.objRubber, ObjectType::RUBBER, "objRubber") && CreateList(m.objIce, ObjectType::ICE, "objIce");
        if (intact) CreateTp(m.objTp);
    }
    SeletBorad(0);
}

// --- test play ------------------------------------------------------------------------------------

void EditerScene::OnTestLevel() {
    if (FieldText(inputLevel).empty()) {
        ShowMessage("请输入关卡");
        return;
    }
    const std::optional<int> level = LevelField();
    if (!level) {
        ShowMessage("关卡须为正整数：" + eng::EscapeForLog(FieldText(inputLevel)));
        return;
    }
    // The board is not written here, so unsaved edits are not carried over. The number also goes
    // into the wallet as gameLevel and is saved, replacing the level stored there.
    Global::curLevel = *level;
    SaveManager::Instance().GetWalletData().gameLevel = *level;
    SaveManager::Instance().SaveGameData();
    // Must precede the scene load, so that the saved maps already stand first when the level is
    // looked up.
    UseSavedMaps();
    eng::Scenes::Load("game");
}
