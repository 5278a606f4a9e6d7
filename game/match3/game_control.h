#pragma once
// The controller of one match-3 level: owns every board grid and counter of
// the level, builds the board, keeps the input gate, the moves and their
// warnings, the energy meter, the hint timer and, after a win, the coin
// counter. The helpers (GameMatch, GameDown, ...) carry the rules and read
// and write these fields directly.
//
// Creation runs in Start, once every component of the level scene is awake
// and its references are bound: the curtain, the layout, the level number
// from the wallet, the helpers, the level file (a rejected file shows a
// notice and goes back to the previous screen, and nothing else of the level
// runs), the board scale that fits the board between the panels, the board
// (InitMap), the rewards listener, the one-second timer, the analytics
// report, the season medal and the interstitial check.
//
// Where things live (the class is defined by feature across these files):
//   game_control.cpp         creation, layout and board fit, moves, energy,
//                            coins, the start hand-over, hint timer, rewards,
//                            the end of the scene
//   game_control_fields.cpp  the scene fields, registered for the scene file
//   board_building.cpp       InitMap and its steps, the refill pool, the
//                            registration of the board's components
//   swap.cpp                 GetBox2ByDirection, SwapCenter, NotSwapAction,
//                            ChangeBoxWithBox
//   clear_pass.cpp           DoClear, ResetStatus
//   map_ground.cpp           GroundLayerNode
//   game_tool.cpp            OnToolClick, UseTool, BuyCallBack, OnSettingClick
#include <algorithm>
#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/vec.h"
#include "engine/prefab/prefab_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/match3/map_data.h"
#include "game/match3/match3_types.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

class BaseBox;
class BigObstacle;
class Cage;
class Floor;
class MapGround;
class Obstacle;
class PaoPao;
class TargetLayer;
class ToolPanelCtrl;
class VideoTool;

class GameMatch;
class GameDown;
class GameClear;
class GameDoObj;
class GameAction;
class GameFinish;
class GameTool;
class GameGuide;

template <class T>
using BoardGrid = std::array<std::array<T, kBoardMax>, kBoardMax>;

class GameControl : public eng::Component {
public:
    GameControl();
    ~GameControl() override;

    // The running controller (set at creation, cleared when it is destroyed).
    static inline GameControl* gameControl = nullptr;

    // Cell statuses (Status_Arr).
    static constexpr int _Disabled_ = 0;
    static constexpr int _Available_ = 1;
    static constexpr int _Build_Special_ = 2;
    static constexpr int _Prepare_To_Clear_ = 3;
    static constexpr int __Create_Fly_Clear = 4;
    static constexpr int __Create_Row_Clear_ = 5;
    static constexpr int __Create_Col_Clear_ = 6;
    static constexpr int __Create_Area_Clear_ = 7;
    static constexpr int __Create_Color_Row_Clear_ = 8;
    static constexpr int __Create_Color_Col_Clear_ = 9;
    static constexpr int __Create_Qiu_Clear_ = 10;

    // Board codes (ChessBoard_Arr).
    static constexpr int __Can_Fill_ = kBoardCanFill;
    static constexpr int __Can_Create_ = kBoardCanCreate;
    static constexpr int __Not_Fill_Create_ = kBoardNotFillCreate;

    // --- scene references (set by the level scene file) ---------------------
    eng::Handle<eng::Node> objLayer;      // parent of obstacles, cages and bubble covers
    eng::PrefabRef geziObj;               // template of one touch cell (Board)
    eng::Handle<eng::Node> m_actionRoot;  // parent of every board effect and flying icon
    eng::Handle<MapGround> m_grassLayer;  // the grass or oil outline layer
    eng::Handle<eng::Node> m_boardLayer;  // parent of the touch cells
    eng::Handle<MapGround> mapGround;     // the background tile layer
    eng::Handle<eng::Node> m_targetBg;    // the goal panel; its child "jp" is the season-pass medal
    eng::Handle<eng::Node> m_toolBg;      // the tool bar
    eng::Handle<eng::Node> m_skipPanel;   // the skip panel shown after a win
    eng::Handle<eng::Node> m_5MoveLeft;   // the moves-left banner
    eng::Handle<eng::Node> m_videoTool;   // the video-tool button
    // Templates are prefab files named by resource path.
    eng::PrefabRef m_baseBox;                          // piece template (BaseBox)
    eng::PrefabRef m_obstacle;                         // single-cell obstacle template (Obstacle)
    eng::PrefabRef m_big_obs;                          // cake template (BigObstacle)
    eng::PrefabRef m_floor;                            // Floor
    eng::PrefabRef m_cage;                             // Cage
    eng::PrefabRef m_paopao;                           // PaoPao
    eng::Handle<eng::Node> m_grass;                    // not used
    std::vector<eng::Handle<eng::Image>> m_targetBox;  // the two goal slots, each with a child "gou"
    std::vector<eng::Handle<eng::Text>> m_targeText;   // the count of each goal slot
    eng::PrefabRef m_target_collect;                   // template of a flying goal icon
    eng::Handle<eng::Text> m_moveText;
    eng::Handle<eng::Text> m_lvText;
    eng::Handle<eng::Node> m_timeFlyObj;    // picture of what a full energy meter releases
    std::string twoFlySp;                   // that picture for owners of the gold pass (sprite path)
    eng::Handle<eng::Image> m_energyImage;  // the fill image of the energy meter
    std::vector<eng::Handle<eng::Image>> toolBtns;
    std::vector<std::string> toolBgSp;
    std::vector<std::string> addSp;
    eng::Handle<ToolPanelCtrl> m_toolPanel;
    // The node of a ground layer (null when it is unset or gone); defined with MapGround.
    static eng::Node* GroundLayerNode(const eng::Handle<MapGround>& layer);

    // --- board grids ----------------------------------------------------------
    // Pieces are owned by the scene; a grid entry is a handle that reads null
    // once the piece is gone, and is cleared by whoever removes the piece.
    BoardGrid<eng::Handle<BaseBox>> Box_Arr{};
    BoardGrid<int> Status_Arr{};
    BoardGrid<int> ChessBoard_Arr{};
    BoardGrid<int> ElementType_Arr{};
    BoardGrid<eng::Handle<Obstacle>> Obstacle_Arr{};
    BoardGrid<int> ObsStatus_Arr{};
    BoardGrid<eng::Handle<PaoPao>> PaoPao_Arr{};
    BoardGrid<eng::Handle<Cage>> Cage_Arr{};
    BoardGrid<eng::Handle<Floor>> Floor_Arr{};
    BoardGrid<bool> GrassBg_Arr{};
    BoardGrid<bool> GrassSp_Arr{};
    BoardGrid<bool> OilBg_Arr{};
    BoardGrid<int> Tp_Up_Arr{};
    BoardGrid<int> Tp_Down_Arr{};
    BoardGrid<int> NutEnd_Arr{};
    BoardGrid<int> FlySearch_Arr{};
    BoardGrid<int> Guide_Arr{};
    std::array<eng::Vec2, 20> Tp_Down_Vec_Arr{};  // per teleport channel 1..19, its exit cell

    // Running totals since the level was built, read by the headless level
    // player (m3sim) and the tests, which take the difference over a move;
    // no rule of the game reads them.
    struct SimCounters {
        int cleared = 0;        // pieces removed by clear passes
        int cascades = 0;       // refills after which the board matched again
        int specialsFired = 0;  // specials that went off
        int shuffles = 0;       // boards shuffled (no move left, or the windmill)
    };
    SimCounters m_simCounters;

    // --- goals ----------------------------------------------------------------
    std::vector<Target> m_collectTargets;
    int m_targetNum = 0;
    std::array<int, 2> m_targetCounts{};   // units not yet claimed (the lose test reads it)
    std::array<int, 2> m_targetCounts2{};  // units shown (the win test reads it)
    eng::Handle<TargetLayer> m_targetLayer;

    // --- refill pool ------------------------------------------------------------
    std::vector<Creator> m_creators;
    std::vector<int> m_showList;
    std::vector<int> elementSet;

    // --- scalars ------------------------------------------------------------------
    int Row_InMap = 0;          // board width W
    int Col_InMap = 0;          // board height H
    bool ControlTouch = false;  // the one gate for player input
    bool GuideSwitch = false;
    int m_moveNum = 0;
    int m_combo = 1;
    int m_fillNum = 0;
    float m_clearTime = -1;
    float m_superTime = 0;
    int m_flyCount = 0;
    int m_curNutNums = 0;
    int m_existNutNums = 0;
    int m_remainNutNums = 0;
    bool isExtendOil = false;
    int m_energy = 0;
    bool m_energyFull = false;
    bool m_energyFull2 = false;
    int m_coinNum = 0;
    float m_winScale = 0.95f;  // the board's display scale (the layout's, or less when the board must fit)
    int m_toolIndex = -1;
    int m_clickToolIndex = 0;
    int ShowTipTime = 0;

    // --- helpers (made at creation, kept for the level) -------------------------
    std::unique_ptr<GameMatch> gameMatch;
    std::unique_ptr<GameDown> gameDown;
    std::unique_ptr<GameClear> gameClear;
    std::unique_ptr<GameDoObj> gameDoObj;
    std::unique_ptr<GameAction> gameAction;
    std::unique_ptr<GameFinish> gameFinish;
    std::unique_ptr<GameTool> gameTool;
    std::unique_ptr<GameGuide> gameGuide;

    // How long the notice of a rejected level file stays before the level
    // scene goes back to the previous screen.
    static constexpr float kRejectedLevelNoticeSeconds = 2.0f;

    // The level this controller plays: read from "maps/map" + Global.curLevel
    // and validated at creation, before InitMap builds the board from it.
    const MapData& Map() const { return mapData_; }

    // --- controller -------------------------------------------------------------
    // True when (x, y) is a cell of this level's board (and of the grids).
    bool InBoard(int x, int y) const {
        return x >= 0 && y >= 0 && x < Row_InMap && y < Col_InMap && x < kBoardMax && y < kBoardMax;
    }
    // The level's width and height, capped at the grids' size: the bounds of
    // every walk over the board.
    int BoardWidth() const { return std::min(Row_InMap, kBoardMax); }
    int BoardHeight() const { return std::min(Col_InMap, kBoardMax); }
    // The centre of cell (r, c) in the board's local space.
    eng::Vec3 GetPoint(int r, int c) const;
    void SetMove();
    void SetEnergy();
    void ResetEnergy();
    void ChangeCoinTarget();
    void ShowTarget();
    void TargetCallBack();
    void OnTimer();
    void StartTipAction();
    void StopTipAction();
    void OnGetReward(const std::any& info);
    void OnEditerScene();

    // --- board building -----------------------------------------------------------
    // Builds the board from Map() (already validated); also makes the goal
    // banner and schedules ShowTarget 1 s later.
    void InitMap();
    int GetBoxType();
    void RecoverBoxType(int type);
    void SetShowList();

    // --- board building: entry points and registration ----------------------------
    // Builds the board from a record (the level file already read); a record that
    // fails the level rules is refused with a log line and builds nothing.
    void InitMap(const MapData& map);
    // Registers the board's components (pieces, obstacles, covers, tiles, touch cells) for prefabs.
    static void RegisterBoardComponents();

    // --- swap, clear and refill ----------------------------------------------------------
    // The partner cell of a drag from box1's cell in `direction`, or (-1, -1)
    // when the piece cannot move that way.
    eng::Vec2 GetBox2ByDirection(BaseBox* box1, Direction direction);
    // Tests and plays the swap of box1 with whatever stands at (r2, c2).
    void SwapCenter(BaseBox* box1, int r2, int c2);
    // Whether the swap of box1 with whatever stands at (r2, c2) is played:
    // it makes a match at either cell or moves a special that may go off
    // (`special`, when given). Tested on the grid, which is left as it was;
    // the move search asks the same question.
    bool SwapAccepted(BaseBox* box1, int r2, int c2, bool* special = nullptr);
    // The bump of a piece that cannot move in `direction`.
    void NotSwapAction(BaseBox* box1, Direction direction);
    // Exchanges box1 with whatever stands at (row2, col2), possibly nothing, in
    // Box_Arr and in the pieces' cells; nothing moves on screen.
    void ChangeBoxWithBox(BaseBox* box1, int row2, int col2);
    // Exchanges the cells of two pieces in the same way.
    void ChangeBoxWithBox(BaseBox* box1, BaseBox* box2);
    // One clear pass; returns at once (the next pass or the refill is scheduled).
    void DoClear();
    // Status_Arr and ObsStatus_Arr := 1 on every cell of the board.
    void ResetStatus();

    // --- tools --------------------------------------------------------------------------
    // A tool button (0 to 3): chooses the tool, clears the choice, or opens
    // the purchase popup when the tool is out of stock.
    void OnToolClick(int index);
    // Uses the chosen tool on cell (x, y); costs no move.
    void UseTool(int x, int y);
    // The purchase popup's action: the counts are reloaded and the bought tool chosen.
    void BuyCallBack();
    void OnSettingClick();

    // Registers the component and its scene fields with the prefab registry.
    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AdaptLayout();
    // Scales the board's layers down (never up) so that a board of width x
    // height cells, with its frame, fits the parent's rect between the panels
    // at their resting places; m_winScale follows the board.
    void FitBoard(int width, int height);
    void ShowPassJp();
    void ShowVideoOffer();
    void ReleaseEnergy();
    void RejectLevel(const std::string& error);
    void LeaveRejectedLevel();

    MapData mapData_;
    bool listening_ = false;  // OnGetReward is on the event bus

    // --- board building: the steps of InitMap, in order ----------------------------
    void InitTarget();
    void CreateTpHole();
    void CreateGroundBg();
    void CreateGrassBg();
    void CreateFloor();
    void CreateObstacle();
    void CreateBoxes();
    void CreateKong();
    void InitChessBoard();
    void InitElementObs();
    void CreateStartBoxes();
    void CreateCage();
    void CreatePaoPao();
    void CreateRubber();
    void CreateIce();
    void InitBoard();
    // Whether colour t may go into (x, y) without a run of three or a 2 x 2 square.
    bool CanTakeElement(int x, int y, int t) const;
    // A new piece at the centre of (x, y), stored in Box_Arr (null when the template fails).
    BaseBox* MakeBox(int x, int y);
    // A hole picture under the controller at `at`.
    void MakeHolePicture(const char* name, const std::string& sprite, eng::Vec3 at);
    // The parent of obstacles, cages and covers (objLayer, or this object without one).
    eng::Node* ObjectParent() const;
};
