#pragma once
// The level editor, scene "Editer": a designer lays out a match-3 level on a
// grid of 5 to 11 x 5 to 11 cells and saves it as a level file that the level
// scene plays. One component, EditerScene, runs the scene; every control is
// bound to one of its public operations.
//
// The class is spread over three files by feature:
//   editer_scene.cpp  start, map activation, the cells, the board tool and the ground lattice
//   editer_tools.cpp  the palette, the placement tools and delete mode
//   editer_save.cpp   saving, opening and test play, and the message box
//
// Two row conventions meet here, as in the level file: BoradData and the
// ground lattice count rows from the top, the cells and every placed object
// count y up from the bottom row.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/vec.h"
#include "engine/prefab/prefab_component.h"
#include "engine/prefab/prefab_ref.h"
#include "engine/scene/object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/match3/map_data.h"
#include "game/match3/map_ground.h"
#include "game/match3/match3_types.h"

// One placed object: its picture and the values the level file gets.
struct DataObject {
    eng::Handle<eng::Node> gameObject;
    int x = 0;
    int y = 0;
    int kind = 0;
    int type = 0;
    int level = 0;
};

// The editor's palette ("M3Editer/obj_cofig.json"): eight categories of kinds, each kind a list
// of types, each type its level labels with one sprite name per label. Only member order
// carries meaning in the file; its keys are the names shown in the drop-downs.
struct PaletteType {
    std::string name;
    std::vector<std::string> levels;
    std::vector<std::string> sprites;  // "m3game/box/" + name
};
struct PaletteKind {
    std::string name;
    std::vector<PaletteType> types;
};
struct PaletteCategory {
    std::vector<PaletteKind> kinds;
};

struct EditerPalette {
    std::vector<PaletteCategory> categories;  // BOX, OBSTACLE, FLOOR, CAGE, PaoPao, GRASS, RUBBER, ICE
    std::vector<std::string> targetNames;     // goal names by goal type; 0 stands for no goal

    // Reads both files' text; the first fault (naming the file and the member) otherwise.
    static std::optional<std::string> Parse(std::string_view objText, std::string_view targetText, EditerPalette& out);
    // The type entry of category `objType` (1 to 8), kind and type (from 1); null when absent.
    const PaletteType* Find(int objType, int kind, int type) const;
};

// One grid cell: its button passes its cell to the editor.
class Chess : public eng::PrefabComponent<Chess> {
public:
    int x = 0;  // column
    int y = 0;  // row from the bottom

    void OnClick();
    static void Register();
};

// The yes/no box of the editor (template "Prefabs/Editer/MessageBox").
class MessageBox : public eng::PrefabComponent<MessageBox> {
public:
    using Callback = std::function<void()>;

    eng::Handle<eng::Text> text;

    void Init(Callback cb, std::string txt);
    void onYesEvent();
    void onNoEvent();
    const std::string& Message() const { return message_; }
    bool HasAction() const { return static_cast<bool>(_callback); }

    static void Register();

private:
    Callback _callback;
    std::string message_;
};

class EditerScene : public eng::PrefabComponent<EditerScene> {
public:
    template <class T>
    using Grid = std::vector<std::vector<T>>;  // [x][y], y from the bottom

    // --- set in the scene -------------------------------------------------------------------
    eng::Handle<eng::Node> geziObj;  // the cell template, carrying Chess and a button
    eng::Handle<eng::Node> gameRoot;
    eng::Handle<MapGround> mapGround;
    eng::Handle<eng::InputField> inputLevel;
    eng::PrefabRef messageBox;
    eng::Handle<eng::Dropdown> dropMapCol, dropMapRow;  // height and width: option i is size i + 5
    eng::Handle<eng::Dropdown> dropKind, dropType, dropLevel, dropDiff;
    std::vector<std::string> boardSps, tpSps, setupSps;
    eng::Handle<eng::Image> m_curImage;
    eng::Handle<eng::Node> boardLayer, boxLayer, obstacleLayer, floorLayer, cageLayer, paoLayer, grassLayer, tpLayer;
    eng::Handle<eng::InputField> moveInput, targetInput_1, targetInput_2;
    eng::Handle<eng::Dropdown> targetDrop_1, targetDrop_2;
    std::vector<eng::Handle<eng::InputField>> creatorInputs;  // refill weights of piece types 1 to 8
    std::string deleteSp, deleteSp2;
    eng::Handle<eng::Image> deleteBtn;

    // --- set by the code --------------------------------------------------------------------
    int height = 9;
    int width = 9;
    int curLevel = 0;
    GroundLattice GroundDataList;  // [corner column][corner row from the top]; empty until a map exists
    Grid<int> BoradData;           // [column][row from the top]
    ObjectType m_objectType = ObjectType::BORAD;
    int m_boardType = 0;
    int m_boxType = 1;
    int m_obstacleType = 1;
    int m_floorType = 1;
    int m_kind = 0;
    int m_level = 1;
    int difficulty = 0;
    Grid<eng::Handle<eng::Node>> boardObjArr;
    Grid<std::optional<DataObject>> boxObjArr, obstacleObjArr, floorObjArr, cageObjArr, paoObjArr, grassObjArr,
        rubberObjArr, iceObjArr, tpObjArr, setupObjArr;
    int m_tpDownIndex = 0;  // the entrances on the map
    int m_tpUpIndex = 0;    // the exits on the map
    int m_tpType = 0;
    bool m_isDelete = false;
    std::vector<std::string> m_targetTypes2;
    EditerPalette m_objectList;

    static inline EditerScene* editer = nullptr;

    // --- the map and the board tool ---------------------------------------------------------
    void JihuoGround();
    void SeletBorad(int index);
    void OnClick(int r, int c);
    void JihuoBorad();
    bool HasMap() const { return !GroundDataList.empty(); }
    static eng::Vec2 GetPoint(int r, int c, int w, int h);
    eng::Vec2 GetPoint(int r, int c) const { return GetPoint(r, c, width, height); }
    // The lattice of a board whose codes are `boradData` ([column][row from the top]).
    static GroundLattice LatticeFor(int w, int h, const Grid<int>& boradData);

    // --- tools and palette ------------------------------------------------------------------
    void SeletObjType(int type);
    void TpClick(int type);
    void SetupClick(int kind);
    void OnDropKind();
    void OnDropType();
    void OnDropLevel();
    void OnDeleteClick();
    void InitTargetDrop();
    bool PaletteLoaded() const { return m_objectList.categories.size() == kCategories; }

    // --- save, open, test -------------------------------------------------------------------
    void OnSaveEvent();
    void OnOpenEvent();
    void OnTestLevel();
    void OnDropDifficulty();
    void OnSaveData();
    void OnOpenData();
    // The record the map saves as (the checks of a save aside).
    MapData BuildMapData(int moves, const std::vector<Target>& targets, const std::vector<Creator>& creators) const;
    // The message box open now, if any (the last one made).
    MessageBox* OpenMessage() const;

    // The editor's own folder ("editor" in the data folder unless set); saved levels go to
    // its "Resources/maps", a resource root the level scene reads before the game's assets.
    static void SetDataFolder(std::filesystem::path folder);
    static std::filesystem::path DataFolder();
    static std::filesystem::path SavedMapsRoot() { return DataFolder() / "Resources"; }
    static std::filesystem::path MapFile(int level);
    // Puts the saved maps in front of the resource roots (once).
    static void UseSavedMaps();
    // A level number as the designer typed it: optional sign and decimal digits, within int.
    static std::optional<int> ParseDecimal(std::string_view text);

    static constexpr int kMinSide = 5;
    static constexpr int kMaxSide = 11;
    static constexpr size_t kCategories = 8;
    static constexpr int kMaxChannels = 19;  // the level loader's channel table

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void NewGrids();
    void InitUi();
    void AddBoardCeil(int x, int y, int code);
    void DrawLattice();
    void Read();
    void setDropdown(int objType);
    void ClearToolDrops();
    void SetCursor(const std::string& sprite);
    void ShowDeleteButton();
    int DropValue(const eng::Handle<eng::Dropdown>& drop) const { return drop ? drop->Value() : 0; }
    bool OnMap(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    // Placements (r the column, c the row from the bottom).
    void AddBoxCeil(int r, int c, int index);
    void AddObstacleCeil(int r, int c, int index);
    void AddFloorCeil(int r, int c);
    void AddCageCeil(int r, int c);
    void AddPaoCeil(int r, int c);
    void AddGrassCeil(int r, int c);
    void AddRubberCeil(int r, int c);
    void AddIceCeil(int r, int c);
    void AddTpCeil(int r, int c);
    // A picture cloned from the cursor on `layer` at the cell's centre plus `offset`.
    eng::Handle<eng::Node> Picture(const eng::Handle<eng::Node>& layer, int r, int c, eng::Vec2 offset = {},
                                   float scale = 1);
    void Place(Grid<std::optional<DataObject>>& grid, const eng::Handle<eng::Node>& layer, int r, int c,
               DataObject record, eng::Vec2 offset = {}, float scale = 1);
    static void Remove(Grid<std::optional<DataObject>>& grid, int r, int c);
    int LowestFreeChannel(int type) const;

    // Opening: each list through the placements, stopping at an element the palette lacks.
    bool CreateList(const std::vector<ObjElement>& list, ObjectType type, const char* name);
    void CreateTp(const std::vector<ObjElement>& list);
    void ShowMessage(std::string txt, MessageBox::Callback cb = {});
    std::optional<int> forcedChannel_;  // reopening keeps a file's channel numbers when they do not pair up
    std::optional<int> LevelField() const;
};
