/*
 * Loads the palette, fills the drop-downs from it and puts objects on the grids or takes them off.
 * Choosing a tool or option sets the cursor image, and Picture clones that image, so the cursor
 * decides how an object looks while its DataObject holds the values. The placements index the
 * grids unchecked: the caller must have a map and a cell on it, as OnClick makes sure. In delete
 * mode they take away their own kind of object; otherwise they clear what may not share the cell,
 * or keep what is there, and then call Place.
 */
#include "game/editor/editer_scene.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/io/json_text.h"
#include "engine/res/resource_path.h"
#include "engine/scene/clone.h"
#include "engine/scene/node.h"
#include "game/core/asset_text.h"

namespace {

using Json = nlohmann::ordered_json;

// Put before palette sprite names only; the board, teleport, setup and delete button pictures are
// used as they are given.
constexpr std::string_view kSpriteFolder = "m3game/box/";
// A quarter of the 80-unit cell: exits are drawn this far above the centre, entrances and duck
// exits below it.
constexpr float kTpOffset = 20;

size_t At(int i) {
    return static_cast<size_t>(i);
}

// The values of an object or an array, in order.
std::vector<std::pair<std::string, const Json*>> Members(const Json& value) {
    // The pointers lead into the given value, which must outlive the list. A value that is neither
    // object nor array gives an empty list. Json is the ordered kind, so members keep the file's
    // order instead of being sorted by key.
    std::vector<std::pair<std::string, const Json*>> out;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) out.emplace_back(it.key(), &it.value());
    } else if (value.is_array()) {
        for (const Json& v : value) out.emplace_back(std::string(), &v);
    }
    return out;
}

// All or nothing: one element that is not a text refuses the whole list. An empty array passes, so
// callers that need an entry must check for it.
std::optional<std::vector<std::string>> Texts(const Json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const Json& v : value) {
        if (!v.is_string()) return std::nullopt;
        out.push_back(v.get<std::string>());
    }
    return out;
}

}  // namespace

// --- the palette ----------------------------------------------------------------------------------

std::optional<std::string> EditerPalette::Parse(std::string_view objText, std::string_view targetText,
                                                EditerPalette& out) {
    // After a fault, out can hold the categories read so far; the caller has to discard it.
    out = {};
    std::string error;
    std::optional<Json> root = eng::ParseJsonText<Json>(objText, eng::kSmallJsonLimits, &error);
    if (!root) return "M3Editer/obj_cofig.json: " + error;
    const auto categories = Members(*root);
    // Categories are found by position, so a missing or extra one would shift the tools onto the
    // wrong lists.
    if (categories.size() != EditerScene::kCategories) {
        return "M3Editer/obj_cofig.json: " + std::to_string(categories.size()) + " categories, expected 8";
    }
    for (size_t c = 0; c < categories.size(); ++c) {
        const std::string where = "M3Editer/obj_cofig.json: category " + std::to_string(c + 1);
        PaletteCategory category;
        const Json& kinds = *categories[c].second;
        // Empty objects are refused here, and empty type lists below, because setDropdown takes
        // the first kind and its first type without asking.
        if (!kinds.is_object() || kinds.empty()) return where + " is not an object of kinds";
        for (auto kind = kinds.begin(); kind != kinds.end(); ++kind) {
            const std::string at = where + " kind \"" + eng::EscapeForLog(kind.key()) + "\"";
            if (!kind.value().is_array() || kind.value().empty()) return at + " is not a list of types";
            PaletteKind k{kind.key(), {}};
            for (const Json& entry : kind.value()) {
                // The first member's key is the type's name and its value the labels; the second
                // member gives the sprites, and its key is not used. {"a": ["1", "2"], "b": ["p",
                // "q"]} becomes type "a" with sprite "p" for label "1" and "q" for "2".
                const auto members = Members(entry);
                if (!entry.is_object() || members.size() < 2) return at + ": a type entry needs two members";
                std::optional<std::vector<std::string>> levels = Texts(*members[0].second);
                std::optional<std::vector<std::string>> sprites = Texts(*members[1].second);
                // Equal lengths let one option index serve both lists, and at least one label
                // means there is a first sprite for the cursor.
                if (!levels || !sprites || levels->empty() || levels->size() != sprites->size()) {
                    return at + " type \"" + eng::EscapeForLog(members[0].first) +
                        "\": level labels and sprite names must be lists of texts of one length";
                }
                for (const std::string& sprite : *sprites) {
                    // Sprite names become resource paths: none may climb out of the picture folder.
                    if (!eng::IsValidResourcePath(std::string(kSpriteFolder) + sprite)) {
                        return at + ": sprite name \"" + eng::EscapeForLog(sprite) + "\" is not a picture name";
                    }
                }
                k.types.push_back({members[0].first, std::move(*levels), std::move(*sprites)});
            }
            category.kinds.push_back(std::move(k));
        }
        out.categories.push_back(std::move(category));
    }
    std::optional<Json> targets = eng::ParseJsonText<Json>(targetText, eng::kSmallJsonLimits, &error);
    if (!targets) return "M3Editer/target_cofig.json: " + error;
    const auto lists = Members(*targets);
    // Stays unset when the file has no values, so that case ends in the same message as a first
    // value of the wrong form. Later values are ignored.
    std::optional<std::vector<std::string>> names;
    if (!lists.empty()) names = Texts(*lists.front().second);
    if (!names) return std::string("M3Editer/target_cofig.json: the first value is not a list of goal names");
    out.targetNames = std::move(*names);
    return std::nullopt;
}

// The bases differ: objType and type count from 1, kind from 0, so Find(1, 0, 1) is the first type
// of the first box kind. The result points into the palette and is lost when m_objectList is
// replaced.
const PaletteType* EditerPalette::Find(int objType, int kind, int type) const {
    if (objType < 1 || objType > static_cast<int>(categories.size())) return nullptr;
    const PaletteCategory& category = categories[At(objType - 1)];
    if (kind < 0 || kind >= static_cast<int>(category.kinds.size())) return nullptr;
    const PaletteKind& k = category.kinds[At(kind)];
    if (type < 1 || type > static_cast<int>(k.types.size())) return nullptr;
    return &k.types[At(type - 1)];
}

void EditerScene::Read() {
    AssetTextResult obj = AssetText::Read("M3Editer/obj_cofig", ".json");
    AssetTextResult target = AssetText::Read("M3Editer/target_cofig", ".json");
    if (!obj.ok || !target.ok) {
        eng::LogError("editor: no palette (M3Editer/obj_cofig.json, M3Editer/target_cofig.json): " +
                      eng::EscapeForLog(obj.ok ? target.error : obj.error) + "; only the board tool works");
        return;
    }
    if (std::optional<std::string> fault = EditerPalette::Parse(obj.text, target.text, m_objectList)) {
        // Needed even when the first text was fine: a fault in the goal names leaves eight
        // complete categories behind, and PaletteLoaded would accept them.
        m_objectList = {};
        eng::LogError("editor: palette refused: " + *fault + "; only the board tool works");
        return;
    }
    m_targetTypes2 = m_objectList.targetNames;
    InitTargetDrop();
}

void EditerScene::InitTargetDrop() {
    for (const eng::Handle<eng::Dropdown>* drop : {&targetDrop_1, &targetDrop_2}) {
        if (*drop) (*drop)->AddOptions(m_targetTypes2);
    }
}

// --- choosing a tool ------------------------------------------------------------------------------

void EditerScene::ClearToolDrops() {
    // The size, difficulty and goal drop-downs belong to the level, not to a tool, and are left
    // alone.
    for (const eng::Handle<eng::Dropdown>* drop : {&dropKind, &dropType, &dropLevel}) {
        if (*drop) (*drop)->ClearOptions();
    }
}

void EditerScene::SetCursor(const std::string& sprite) {
    // This also changes what the next placement looks like, since Picture clones this image's
    // node.
    if (m_curImage) m_curImage->SetSprite(sprite);
}

void EditerScene::SeletObjType(int type) {
    if (type < 1 || type > static_cast<int>(kCategories)) return;
    const ObjectType t = static_cast<ObjectType>(type);
    // Starting values that match the first options: level 0 for a box of kind 0, level 1
    // elsewhere. OnClick reads them again from the drop-downs.
    if (t == ObjectType::BOX) {
        m_level = 0;
        m_boxType = 1;
    } else {
        m_level = 1;
    }
    if (t == ObjectType::OBSTACLE) m_obstacleType = 1;
    if (t == ObjectType::FLOOR) m_floorType = 1;
    m_objectType = t;
    setDropdown(type);
}

void EditerScene::setDropdown(int objType) {
    ClearToolDrops();
    // Without a palette the lists stay empty and the cursor keeps its picture. The upper end is
    // not tested, so objType must not exceed 8.
    if (objType < 1 || !PaletteLoaded()) return;
    const PaletteCategory& category = m_objectList.categories[At(objType - 1)];
    std::vector<std::string> kinds;
    for (const PaletteKind& k : category.kinds) kinds.push_back(k.name);
    const PaletteKind& first = category.kinds.front();
    std::vector<std::string> types;
    for (const PaletteType& t : first.types) types.push_back(t.name);
    if (dropKind) dropKind->AddOptions(kinds);
    if (dropType) dropType->AddOptions(types);
    if (dropLevel) dropLevel->AddOptions(first.types.front().levels);
    // The lists now show the first kind, and OnDropType looks types up by this field.
    m_kind = 0;
    SetCursor(std::string(kSpriteFolder) + first.types.front().sprites.front());
}

void EditerScene::TpClick(int type) {
    ClearToolDrops();
    m_objectType = ObjectType::TP;
    // A type without a picture keeps the old cursor but is still stored below. AddTpCeil takes 0
    // as an entrance, 1 as an exit and 2 as a duck exit.
    if (type >= 0 && At(type) < tpSps.size()) SetCursor(tpSps[At(type)]);
    m_tpType = type;
}

void EditerScene::SetupClick(int kind) {
    ClearToolDrops();
    m_objectType = ObjectType::SETUP;
    if (kind >= 0 && At(kind) < setupSps.size()) SetCursor(setupSps[At(kind)]);
    m_kind = kind;
}

void EditerScene::OnDropKind() {
    m_kind = DropValue(dropKind);
    // Cleared before the lookup, so no options of the former kind remain when the palette has no
    // entry for this one.
    if (dropType) dropType->ClearOptions();
    if (dropLevel) dropLevel->ClearOptions();
    const int t = static_cast<int>(m_objectType);
    const PaletteType* first = m_objectList.Find(t, m_kind, 1);
    // A hit also proves that the category and kind indexes used below are in range.
    if (first == nullptr) return;
    std::vector<std::string> types;
    for (const PaletteType& type : m_objectList.categories[At(t - 1)].kinds[At(m_kind)].types) {
        types.push_back(type.name);
    }
    if (dropType) dropType->AddOptions(types);
    if (dropLevel) dropLevel->AddOptions(first->levels);
    SetCursor(std::string(kSpriteFolder) + first->sprites.front());
}

void EditerScene::OnDropType() {
    // Relies on m_kind as OnDropKind or setDropdown left it; the option counts from 0, the type
    // from 1.
    const PaletteType* type = m_objectList.Find(static_cast<int>(m_objectType), m_kind, DropValue(dropType) + 1);
    if (type == nullptr) return;
    if (dropLevel) {
        dropLevel->ClearOptions();
        dropLevel->AddOptions(type->levels);
    }
    SetCursor(std::string(kSpriteFolder) + type->sprites.front());
}

void EditerScene::OnDropLevel() {
    const PaletteType* type = m_objectList.Find(static_cast<int>(m_objectType), m_kind, DropValue(dropType) + 1);
    const int level = DropValue(dropLevel);
    // Sprites run parallel to the level labels, so the option index picks the sprite directly: the
    // third label shows sprite 2.
    if (type == nullptr || level < 0 || At(level) >= type->sprites.size()) return;
    SetCursor(std::string(kSpriteFolder) + type->sprites[At(level)]);
}

void EditerScene::OnDeleteClick() {
    // Choosing another tool does not reset the mode. The board tool takes no notice of it.
    m_isDelete = !m_isDelete;
    ShowDeleteButton();
}

void EditerScene::ShowDeleteButton() {
    if (deleteBtn) deleteBtn->SetSprite(m_isDelete ? deleteSp2 : deleteSp);
}

// --- placements -----------------------------------------------------------------------------------

eng::Handle<eng::Node> EditerScene::Picture(const eng::Handle<eng::Node>& layer, int r, int c, eng::Vec2 offset,
                                            float scale) {
    // Without a layer or cursor the handle is empty; Place still stores the record, so the object
    // exists without a picture.
    if (!layer || !m_curImage) return {};
    eng::Node* picture = eng::Instantiate(m_curImage->GetNode(), layer.Get());
    picture->SetActive(true);
    const eng::Vec2 at = GetPoint(r, c);
    picture->SetAnchoredPosition({at.x + offset.x, at.y + offset.y});
    picture->SetLocalScale({scale, scale, 1});
    // The clone brings the cursor's label along. It is hidden here, and AddTpCeil shows it again
    // for numbered teleports.
    if (eng::Node* text = picture->FindChild("Text")) text->SetActive(false);
    return eng::Handle<eng::Node>(picture);
}

void EditerScene::Remove(Grid<std::optional<DataObject>>& grid, int r, int c) {
    // An empty slot is fine, so callers can clear a cell without looking first.
    std::optional<DataObject>& slot = grid[At(r)][At(c)];
    if (slot && slot->gameObject) eng::Destroy(slot->gameObject.Get());
    slot.reset();
}

void EditerScene::Place(Grid<std::optional<DataObject>>& grid, const eng::Handle<eng::Node>& layer, int r, int c,
                        DataObject record, eng::Vec2 offset, float scale) {
    // The cell is filled in here, which is why callers pass 0, 0. An old picture in the slot is
    // not destroyed: callers must have removed it or turned back at a filled slot.
    record.x = r;
    record.y = c;
    record.gameObject = Picture(layer, r, c, offset, scale);
    grid[At(r)][At(c)] = std::move(record);
}

void EditerScene::AddBoxCeil(int r, int c, int index) {
    if (m_isDelete) {
        Remove(boxObjArr, r, c);
        return;
    }
    // A box and an obstacle cannot share a cell, so placing either clears both grids there.
    // Deleting touches the tool's own grid alone.
    Remove(boxObjArr, r, c);
    Remove(obstacleObjArr, r, c);
    Place(boxObjArr, boxLayer, r, c, {{}, 0, 0, m_kind, index, m_level});
}

void EditerScene::AddObstacleCeil(int r, int c, int index) {
    if (m_isDelete) {
        Remove(obstacleObjArr, r, c);
        return;
    }
    // A 2 x 2 obstacle covers the cell right and the cells below: the game cannot stand one
    // that reaches off the board.
    if (m_kind == 1 && (r + 1 >= width || c - 1 < 0)) {
        eng::Log("editor: a 2 x 2 obstacle at (" + std::to_string(r) + ", " + std::to_string(c) +
                 ") would reach off the board; not placed");
        return;
    }
    Remove(boxObjArr, r, c);
    Remove(obstacleObjArr, r, c);
    if (m_kind == 1) {
        // Half a cell right and down, at double size, centres the picture on the four cells. The
        // record keeps the clicked cell, the upper left one.
        Place(obstacleObjArr, obstacleLayer, r, c, {{}, 0, 0, m_kind, index, m_level}, {40, -40}, 2);
    } else {
        Place(obstacleObjArr, obstacleLayer, r, c, {{}, 0, 0, m_kind, index, m_level});
    }
}

void EditerScene::AddFloorCeil(int r, int c) {
    // Removing first serves both modes: delete stops there, and placing replaces the old floor.
    Remove(floorObjArr, r, c);
    if (!m_isDelete) Place(floorObjArr, floorLayer, r, c, {{}, 0, 0, 0, m_floorType, m_level}, {}, 1.1f);
}

void EditerScene::AddCageCeil(int r, int c) {
    if (m_isDelete) {
        Remove(cageObjArr, r, c);
        return;
    }
    // A cage and a PaoPao exclude each other, so either placement clears both grids at the cell.
    Remove(cageObjArr, r, c);
    Remove(paoObjArr, r, c);
    Place(cageObjArr, cageLayer, r, c, {{}, 0, 0, 0, 1, m_level});
}

void EditerScene::AddPaoCeil(int r, int c) {
    if (m_isDelete) {
        Remove(paoObjArr, r, c);
        return;
    }
    Remove(cageObjArr, r, c);
    Remove(paoObjArr, r, c);
    Place(paoObjArr, paoLayer, r, c, {{}, 0, 0, 0, 1, m_level});
}

void EditerScene::AddGrassCeil(int r, int c) {
    if (m_isDelete) {
        Remove(grassObjArr, r, c);
        return;
    }
    // Grass already there is kept, unlike the other palette objects, which are replaced. To change
    // its kind or level, delete it first.
    if (grassObjArr[At(r)][At(c)]) return;
    Place(grassObjArr, grassLayer, r, c, {{}, 0, 0, m_kind, 1, m_level}, {}, 1.12f);
}

void EditerScene::AddRubberCeil(int r, int c) {
    Remove(rubberObjArr, r, c);
    // Drawn on paoLayer but kept in its own grid, so it can share the cell with a PaoPao or a
    // cage.
    if (!m_isDelete) Place(rubberObjArr, paoLayer, r, c, {{}, 0, 0, 0, 1, m_level});
}

void EditerScene::AddIceCeil(int r, int c) {
    Remove(iceObjArr, r, c);
    // Ice keeps the chosen kind in its record, where rubber stores 0.
    if (!m_isDelete) Place(iceObjArr, paoLayer, r, c, {{}, 0, 0, m_kind, 1, m_level});
}

// Entrances and exits are numbered apart, so an entrance 3 and an exit 3 can both exist. With
// exits 1, 2 and 4 on the map the next exit gets 3.
int EditerScene::LowestFreeChannel(int type) const {
    std::vector<bool> used(At(kMaxChannels + 2), false);
    for (const auto& column : tpObjArr) {
        for (const std::optional<DataObject>& tp : column) {
            if (tp && tp->type == type && tp->level >= 1 && tp->level <= kMaxChannels) used[At(tp->level)] = true;
        }
    }
    for (int n = 1; n <= kMaxChannels; ++n) {
        if (!used[At(n)]) return n;
    }
    // 20 means that the table is full; AddTpCeil refuses a number above 19.
    return kMaxChannels + 1;
}

void EditerScene::AddTpCeil(int r, int c) {
    std::optional<DataObject>& slot = tpObjArr[At(r)][At(c)];
    if (m_isDelete) {
        if (!slot) return;
        // The type must be read before Remove empties the slot. Duck exits are in neither count.
        if (slot->type == 0) m_tpDownIndex = std::max(0, m_tpDownIndex - 1);
        if (slot->type == 1) m_tpUpIndex = std::max(0, m_tpUpIndex - 1);
        Remove(tpObjArr, r, c);
        return;
    }
    // A filled cell keeps its teleport, and its number with it.
    if (slot) return;
    if (m_tpType != 0 && m_tpType != 1) {
        // A duck exit (or an unknown type) has no number.
        const eng::Vec2 offset = m_tpType == 2 ? eng::Vec2{0, -kTpOffset} : eng::Vec2{};
        Place(tpObjArr, tpLayer, r, c, {{}, 0, 0, 0, m_tpType, 0}, offset);
        return;
    }
    // A new teleport takes the lowest number its type does not use, so that removing one
    // in the middle never makes two exits (or entrances) share a channel. The loader has
    // a table of 19 channels.
    const int number = forcedChannel_ ? *forcedChannel_ : LowestFreeChannel(m_tpType);
    // A forced number has to pass this limit too. Nothing has been changed yet when it fails.
    if (number > kMaxChannels) {
        eng::Log("editor: all 19 teleport channels are in use; not placed");
        return;
    }
    int& counter = m_tpType == 1 ? m_tpUpIndex : m_tpDownIndex;
    ++counter;
    const eng::Vec2 offset{0, m_tpType == 1 ? kTpOffset : -kTpOffset};
    Place(tpObjArr, tpLayer, r, c, {{}, 0, 0, 0, m_tpType, number}, offset);
    // The reference still names the same grid element, which Place has just filled. The picture
    // can be missing when there is no layer or cursor.
    if (slot && slot->gameObject) {
        if (eng::Node* text = slot->gameObject->FindChild("Text")) {
            text->SetActive(true);
            if (auto* label = text->GetComponent<eng::Text>()) label->text = std::to_string(number);
        }
    }
}
