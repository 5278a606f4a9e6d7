// The level editor headless: its scene loaded as the game loads it, driven
// through the operations its controls are bound to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/prefab/scene_files.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "game/core/global.h"
#include "game/core/save_manager.h"
#include "game/editor/editer_scene.h"
#include "game/game_registration.h"
#include "game/match3/game_control.h"
#include "game/match3/level_loader.h"
#include "game/match3/obstacle.h"
#include "game/match3/map_ground.h"
#include "support/game_test.h"
#include "support/screen_shot.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and the byte order mark as they are on disk. A file that cannot be
// opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Nodes already marked for destruction may still be in the child list, so they are left out. The
// tests can therefore count right after a click, without running a frame first.
size_t LiveChildren(const eng::Handle<eng::Node>& node) {
    size_t n = 0;
    for (size_t i = 0; i < node->ChildCount(); ++i) n += node->Child(i)->DestroyRequested() ? 0 : 1;
    return n;
}

// Drives the editor through the handlers and fields of its scene component. Clicks take cells as
// (x, y) with y counted from the bottom. The members are public because the setup functions of the
// refused-save cases reach them through an EditorTest reference.
class EditorTest : public test::GameTest {
public:
    void SetUp() override {
        app.SetFixedDelta(1.0 / 60);
        RegisterGameComponents();
        GameControl::RegisterBoardComponents();
        // The scene files have to be registered before "Editer" can be loaded by name.
        ASSERT_GE(eng::RegisterSceneFiles(), 1);
        ASSERT_TRUE(eng::Scenes::Load("Editer"));
        // The first frame runs before the static editor pointer and the palette are read.
        app.RunFrames(1);
        ed = EditerScene::editer;
        ASSERT_NE(ed, nullptr);
        ASSERT_TRUE(ed->PaletteLoaded());
    }

    // A map of w x h cells from the size drop-downs.
    void Activate(int w, int h) {
        // The drop-downs hold option indexes that start at kMinSide, so a side is passed as its
        // distance from it. The row drop-down takes the width and the column drop-down the height.
        ed->dropMapRow->SetValue(w - EditerScene::kMinSide);
        ed->dropMapCol->SetValue(h - EditerScene::kMinSide);
        ed->JihuoGround();
    }
    // The tool of palette category `type` with kind, type and level options chosen.
    void Tool(ObjectType type, int kind = 0, int typeOption = 0, int levelOption = 0) {
        ed->SeletObjType(static_cast<int>(type));
        // All three options are indexes from 0. The placed object's type is the option plus 1, so
        // option 2 gives type 3; the level is mostly one higher too, except for the colours of
        // kind 0.
        ed->dropKind->SetValue(kind);
        ed->dropType->SetValue(typeOption);
        ed->dropLevel->SetValue(levelOption);
    }
    void Type(eng::Handle<eng::InputField>& field, const std::string& text) { field->SetText(text); }
    // A level with one goal and refill weights, ready to save as `level`.
    void FillFields(const std::string& level) {
        Type(ed->inputLevel, level);
        Type(ed->moveInput, "25");
        // Option 0 of this drop-down means no goal, so 1 is the first real one.
        ed->targetDrop_1->SetValue(1);
        Type(ed->targetInput_1, "30");
        for (int j = 0; j < 6; ++j) Type(ed->creatorInputs[static_cast<size_t>(j)], "10");
    }
    // Confirms the open box. A failed ASSERT leaves just this helper and not the calling test,
    // which then carries on with its own checks.
    void Yes() {
        MessageBox* box = ed->OpenMessage();
        ASSERT_NE(box, nullptr);
        box->onYesEvent();
    }
    std::string Message() const {
        // No open box reads as an empty message, so a comparison with expected text fails without
        // touching a null pointer.
        MessageBox* box = ed->OpenMessage();
        return box ? box->Message() : "";
    }
    GroundLattice OutlineOf(int w, int h, const std::vector<std::pair<int, int>>& holes) {
        // The level scene's outline procedure (cells from the bottom) as the oracle.
        std::array<std::array<bool, kBoardMax>, kBoardMax> grid{};
        // All cells start as present, including those beyond w x h, which the loops below never
        // read.
        for (auto& column : grid) column.fill(true);
        for (const auto& hole : holes) grid[static_cast<size_t>(hole.first)][static_cast<size_t>(hole.second)] = false;
        eng::Node* node = eng::Node::Create("oracle");
        MapGround* layer = node->AddComponent<MapGround>();
        layer->ResetGroundData(w, h);
        for (int i = 0; i < h; ++i) {
            for (int x = 0; x < w; ++x) {
                // Here i counts rows from the top and the holes from the bottom. With h = 7 the
                // hole (0, 6) is met at i = 0.
                if (grid[static_cast<size_t>(x)][static_cast<size_t>(h - 1 - i)]) continue;
                // A hole marks its four corners with the codes 1 to 4. Neighbours share corners:
                // the holes (0, 6) and (1, 6) on a board 7 high both touch point (1, 0), first
                // with code 2 and then with code 1, so the lattice must cope with repeated marks.
                layer->changeData(x, i, 1);
                layer->changeData(x + 1, i, 2);
                layer->changeData(x, i + 1, 3);
                layer->changeData(x + 1, i + 1, 4);
            }
        }
        // The lattice is copied out before its owner is destroyed.
        GroundLattice out = layer->GroundDataList;
        eng::Destroy(node);
        return out;
    }
    const std::optional<DataObject>& At(EditerScene::Grid<std::optional<DataObject>>& grid, int x, int y) {
        return grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
    }

    eng::App app;
    // Points at the component of the loaded editor scene. It must not be used after OnTestLevel
    // has switched to "game".
    EditerScene* ed = nullptr;
};

TEST_F(EditorTest, GridOverSizesRecomputesTheLattice) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> holes;  // cells (x, y from the bottom) given code -1
    };
    const Case cases[] = {
        {5, 5, {}},
        {5, 5, {{2, 2}}},
        {11, 7, {{0, 6}, {1, 6}, {0, 5}}},  // an L at the top-left corner, sharing corners
        {9, 11, {{8, 0}, {4, 5}, {5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Activate(c.w, c.h);
        EXPECT_EQ(ed->width, c.w);
        EXPECT_EQ(ed->height, c.h);
        EXPECT_EQ(LiveChildren(ed->gameRoot), static_cast<size_t>(c.w * c.h));
        EXPECT_EQ(ed->GroundDataList, OutlineOf(c.w, c.h, {}));
        // Board codes are painted like objects: the code is selected once, then each click writes
        // it to a cell.
        ed->SeletBorad(-1);
        for (const auto& hole : c.holes) ed->OnClick(hole.first, hole.second);
        EXPECT_EQ(ed->GroundDataList, OutlineOf(c.w, c.h, c.holes));
        EXPECT_EQ(LiveChildren(ed->boardLayer), c.holes.size());
        // On the 11 x 7 board the hole (0, 6) is stored at [0][0], since 7 - 1 - 6 = 0.
        for (const auto& hole : c.holes) {
            // Board codes count rows from the top.
            EXPECT_EQ(ed->BoradData[static_cast<size_t>(hole.first)][static_cast<size_t>(c.h - 1 - hole.second)], -1);
        }
        // Painting code 0 over the holes must undo them fully, giving the plain outline again and
        // no picture left in the board layer.
        ed->SeletBorad(0);
        for (const auto& hole : c.holes) ed->OnClick(hole.first, hole.second);
        EXPECT_EQ(ed->GroundDataList, OutlineOf(c.w, c.h, {}));
        EXPECT_EQ(LiveChildren(ed->boardLayer), 0u);
    }
}

TEST_F(EditorTest, ActivatingAgainForgetsEverything) {
    Activate(6, 6);
    Tool(ObjectType::BOX);
    ed->OnClick(1, 1);
    ed->TpClick(1);
    ed->OnClick(2, 2);
    ASSERT_EQ(ed->m_tpUpIndex, 1);
    // The same size is chosen again, so the clearing has to come from the activation itself and
    // not from a change of size.
    Activate(6, 6);
    EXPECT_EQ(LiveChildren(ed->boxLayer), 0u);
    EXPECT_EQ(LiveChildren(ed->tpLayer), 0u);
    EXPECT_FALSE(At(ed->boxObjArr, 1, 1));
    EXPECT_EQ(ed->m_tpUpIndex, 0);
    EXPECT_EQ(ed->m_tpDownIndex, 0);
}

TEST_F(EditorTest, PieceLevelsCountFromZeroOnlyForColours) {
    struct Case {
        int kind, typeOption, levelOption, level;
    };
    // In kind 0, type option 2 keeps level option 0 as level 0, but type option 6 turns the same
    // option into level 1. Kind 2 also adds one: option 1 becomes level 2.
    const Case cases[] = {{0, 2, 0, 0}, {0, 2, 2, 2}, {0, 6, 0, 1}, {2, 0, 1, 2}};
    Activate(5, 5);
    for (const Case& c : cases) {
        Tool(ObjectType::BOX, c.kind, c.typeOption, c.levelOption);
        ed->OnClick(0, 0);
        const auto& box = At(ed->boxObjArr, 0, 0);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->kind, c.kind);
        EXPECT_EQ(box->type, c.typeOption + 1);
        EXPECT_EQ(box->level, c.level) << "kind " << c.kind << " type " << c.typeOption + 1;
    }
    EXPECT_EQ(LiveChildren(ed->boxLayer), 1u);  // each placement replaced the last
}

TEST_F(EditorTest, LayersReplaceExcludeAndStack) {
    Activate(5, 5);
    Tool(ObjectType::BOX);
    ed->OnClick(1, 1);
    Tool(ObjectType::OBSTACLE);
    ed->OnClick(1, 1);
    EXPECT_FALSE(At(ed->boxObjArr, 1, 1)) << "an obstacle takes the piece's cell";
    EXPECT_TRUE(At(ed->obstacleObjArr, 1, 1));
    Tool(ObjectType::BOX);
    ed->OnClick(1, 1);
    EXPECT_FALSE(At(ed->obstacleObjArr, 1, 1)) << "a piece takes the obstacle's cell";

    Tool(ObjectType::CAGE);
    ed->OnClick(2, 2);
    // Level option 1 is stored as level 2, and the cage on the cell gives way to it.
    Tool(ObjectType::PaoPao, 0, 0, 1);
    ed->OnClick(2, 2);
    EXPECT_FALSE(At(ed->cageObjArr, 2, 2));
    ASSERT_TRUE(At(ed->paoObjArr, 2, 2));
    EXPECT_EQ(At(ed->paoObjArr, 2, 2)->level, 2);

    Tool(ObjectType::FLOOR, 0, 0, 0);
    ed->OnClick(1, 1);
    Tool(ObjectType::FLOOR, 0, 0, 2);
    ed->OnClick(1, 1);
    EXPECT_EQ(At(ed->floorObjArr, 1, 1)->level, 3) << "a second floor replaces the first";
    Tool(ObjectType::GRASS);
    ed->OnClick(1, 1);
    // Remembering the node's address distinguishes a refused click from a replacement, which would
    // leave an equal-looking record with another node.
    const eng::Node* firstGrass = At(ed->grassObjArr, 1, 1)->gameObject.Get();
    ed->OnClick(1, 1);
    EXPECT_EQ(At(ed->grassObjArr, 1, 1)->gameObject.Get(), firstGrass) << "a second grass is refused";
    Tool(ObjectType::RUBBER);
    ed->OnClick(1, 1);
    Tool(ObjectType::ICE);
    ed->OnClick(1, 1);
    EXPECT_TRUE(At(ed->boxObjArr, 1, 1) && At(ed->floorObjArr, 1, 1) && At(ed->grassObjArr, 1, 1) &&
                At(ed->rubberObjArr, 1, 1) && At(ed->iceObjArr, 1, 1))
        << "floors, grass, rubber and ice stack with a piece";

    // Delete mode removes only the tool's own object; the board tool is not affected.
    ed->OnDeleteClick();
    EXPECT_EQ(ed->deleteBtn->Sprite(), ed->deleteSp2);
    // Choosing another tool keeps delete mode on, so the next click removes the ice and nothing
    // else on the cell.
    Tool(ObjectType::ICE);
    ed->OnClick(1, 1);
    EXPECT_FALSE(At(ed->iceObjArr, 1, 1));
    EXPECT_TRUE(At(ed->rubberObjArr, 1, 1));
    EXPECT_TRUE(At(ed->boxObjArr, 1, 1));
    ed->SeletBorad(-2);
    ed->OnClick(4, 4);
    // In delete mode the board tool still paints. Cell (4, 4) is the top row of a board 5 high,
    // hence row index 0.
    EXPECT_EQ(ed->BoradData[4][0], -2);
    ed->OnDeleteClick();
    EXPECT_EQ(ed->deleteBtn->Sprite(), ed->deleteSp);

    // The setup tool places nothing; a 2 x 2 obstacle must fit on the board.
    const size_t pictures = LiveChildren(ed->obstacleLayer) + LiveChildren(ed->boxLayer);
    ed->SetupClick(0);
    ed->OnClick(3, 3);
    // The 2 x 2 obstacle reaches one cell right and one down from the click. Column 4 has no right
    // neighbour and row 0 nothing below, but (3, 1) fits, covering columns 3 to 4 and rows 1 to 0.
    Tool(ObjectType::OBSTACLE, 1);
    ed->OnClick(4, 3);  // last column
    ed->OnClick(3, 0);  // bottom row
    EXPECT_EQ(LiveChildren(ed->obstacleLayer) + LiveChildren(ed->boxLayer), pictures);
    ed->OnClick(3, 1);
    ASSERT_TRUE(At(ed->obstacleObjArr, 3, 1));
    EXPECT_EQ(At(ed->obstacleObjArr, 3, 1)->kind, 1);
}

TEST_F(EditorTest, TeleportNumbersNeverRepeat) {
    Activate(6, 6);
    ed->TpClick(1);
    for (int x = 0; x < 3; ++x) ed->OnClick(x, 5);
    // Gives -1 for a cell without a teleport, a value no exit number takes here.
    const auto number = [&](int x) { return At(ed->tpObjArr, x, 5) ? At(ed->tpObjArr, x, 5)->level : -1; };
    EXPECT_EQ(number(0), 1);
    EXPECT_EQ(number(1), 2);
    EXPECT_EQ(number(2), 3);
    ed->OnClick(2, 5);  // a second teleport on a cell is refused
    EXPECT_EQ(number(2), 3);

    // Delete mode is a toggle, so each removal below needs a call before it and another after it
    // to return to placing.
    ed->OnDeleteClick();
    ed->OnClick(2, 5);
    ed->OnDeleteClick();
    ed->OnClick(3, 5);
    EXPECT_EQ(number(3), 3) << "after removing the last exit its number comes again";

    ed->OnDeleteClick();
    ed->OnClick(0, 5);
    ed->OnDeleteClick();
    // The exits left are 2 and 3, so the new one fills the gap with 1. Three exits are live again,
    // which is why the index reads 3.
    ed->OnClick(4, 5);
    EXPECT_EQ(number(4), 1) << "a removed middle number is reused, so no two exits share a channel";
    EXPECT_EQ(ed->m_tpUpIndex, 3);

    ed->TpClick(2);
    ed->OnClick(5, 0);
    // Removing the duck exit must not lower the counters either, or the next numbered exit could
    // repeat a number.
    ed->OnDeleteClick();
    ed->OnClick(5, 0);
    EXPECT_EQ(ed->m_tpUpIndex, 3) << "a duck exit counts nothing";
    EXPECT_EQ(ed->m_tpDownIndex, 0);
}

TEST_F(EditorTest, SaveOpenRoundTripMatchesTheLoaderAndPlays) {
    Activate(7, 6);
    ed->SeletBorad(-1);
    ed->OnClick(0, 5);
    ed->SeletBorad(-2);
    ed->OnClick(6, 5);
    Tool(ObjectType::BOX, 0, 2, 1);  // a row special of colour 3
    ed->OnClick(1, 1);
    Tool(ObjectType::OBSTACLE, 1);  // a cake
    ed->OnClick(3, 3);
    Tool(ObjectType::CAGE);
    ed->OnClick(0, 0);
    Tool(ObjectType::FLOOR, 0, 0, 1);
    ed->OnClick(5, 0);
    Tool(ObjectType::ICE, 0, 0, 2);
    ed->OnClick(2, 0);
    ed->TpClick(0);
    ed->OnClick(1, 4);
    ed->TpClick(1);
    ed->OnClick(5, 2);
    ed->dropDiff->SetValue(2);
    FillFields("12");
    // This just opens the question; the file is written once Yes runs the box's action.
    ed->OnSaveEvent();
    EXPECT_EQ(Message(), "保存关卡 12");
    Yes();
    app.RunFrames(1);
    EXPECT_EQ(ed->OpenMessage(), nullptr) << Message();

    const fs::path file = EditerScene::MapFile(12);
    const std::string bytes = ReadBytes(file);
    LevelLoadResult loaded = LevelLoader::Load(12);  // the saved maps come before the game's own
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The file is a UTF-8 byte order mark followed by the loader's own JSON text. Comparing with a
    // map that was loaded and written again shows that loading loses nothing.
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" + LevelLoader::ToJson(*loaded.map));
    EXPECT_EQ(bytes.find(' '), std::string::npos);
    EXPECT_EQ(Global::curLevel, 12);
    const MapData& m = *loaded.map;
    EXPECT_EQ(m.difficulty, 2);
    // BoardCodeAt takes the row from the bottom, like the clicks, unlike the editor's BoradData
    // array.
    EXPECT_EQ(m.BoardCodeAt(0, 5), -1);
    EXPECT_EQ(m.BoardCodeAt(6, 5), -2);
    ASSERT_EQ(m.objBoxes.size(), 1u);
    // Kind 0 and type 3 come from options 0 and 2. The other values are 1 because the level option
    // and both cell coordinates are 1.
    EXPECT_EQ(m.objBoxes[0], (ObjElement{0, 3, 1, 1, 1}));
    ASSERT_EQ(m.objTp.size(), 2u);

    // Open on a fresh map, then save again: the file comes back byte for byte.
    Activate(5, 5);
    ed->OnDeleteClick();  // opening switches delete mode off rather than lose every object
    ed->OnOpenEvent();
    EXPECT_EQ(Message(), "读取关卡 12");
    Yes();
    app.RunFrames(1);
    EXPECT_FALSE(ed->m_isDelete);
    EXPECT_EQ(ed->width, 7);
    EXPECT_EQ(ed->targetInput_1->GetText(), "30");
    EXPECT_EQ(LiveChildren(ed->boardLayer), 2u);
    ASSERT_TRUE(At(ed->obstacleObjArr, 3, 3));
    // Without the old file, the bytes read next can come only from the second save.
    fs::remove(file);
    ed->OnSaveEvent();
    Yes();
    EXPECT_EQ(ReadBytes(file), bytes);

    // Test play opens the saved level in the level scene.
    SaveManager::Instance().GetWalletData().gameLevel = 3;
    ed->OnTestLevel();
    app.RunFrames(2);
    EXPECT_EQ(eng::Scenes::Active().Name(), "game");
    EXPECT_EQ(SaveManager::Instance().GetWalletData().gameLevel, 12);
    GameControl* gc = GameControl::gameControl;
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->Row_InMap, 7);
    EXPECT_EQ(gc->Col_InMap, 6);
    EXPECT_EQ(gc->ChessBoard_Arr[0][5], -1);
    EXPECT_TRUE(gc->Obstacle_Arr[3][3]);
}

TEST_F(EditorTest, RefusedSavesWriteNothing) {
    struct Case {
        const char* name;
        // Each setup spoils one thing in an otherwise valid level, so a refusal can be tied to
        // that one cause.
        std::function<void(EditorTest&)> setup;
        std::string message;  // the start of the box's text
    };
    const Case cases[] = {
        {"no level", [](EditorTest& t) { t.Type(t.ed->inputLevel, ""); }, "请输入关卡"},
        {"a path for a level", [](EditorTest& t) { t.Type(t.ed->inputLevel, "../../5"); }, "关卡须为正整数"},
        {"level 0", [](EditorTest& t) { t.Type(t.ed->inputLevel, "0"); }, "关卡须为正整数"},
        {"no goal", [](EditorTest& t) { t.ed->targetDrop_1->SetValue(0); }, "未设置target目标！"},
        {"moves not a number", [](EditorTest& t) { t.Type(t.ed->moveInput, "2x"); }, "步数须为整数"},
        {"no refill weights",
         [](EditorTest& t) {
             for (auto& field : t.ed->creatorInputs) t.Type(field, "");
         },
         "关卡有误：no refill weights"},
        {"every cell removed",
         [](EditorTest& t) {
             t.ed->SeletBorad(-3);
             for (int x = 0; x < 5; ++x) {
                 for (int y = 0; y < 5; ++y) t.ed->OnClick(x, y);
             }
         },
         "关卡有误：boradData has no playable cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Activate(5, 5);
        FillFields("7");
        c.setup(*this);
        ed->OnSaveEvent();
        // Some refusals appear at once as a plain message, others after the save question has been
        // confirmed. HasAction tells the question from a message, so Yes is pressed just when
        // there is something to confirm.
        if (ed->OpenMessage() && ed->OpenMessage()->HasAction()) Yes();
        // rfind with start 0 matches only at the beginning, so text after the expected part is
        // allowed.
        EXPECT_EQ(Message().rfind(c.message, 0), 0u) << Message();
        // The box is dismissed so that the next case does not read this one's message.
        if (MessageBox* box = ed->OpenMessage()) box->onNoEvent();
        app.RunFrames(1);
        // The folder itself must be absent. That works for all the cases because none of them may
        // create it.
        EXPECT_FALSE(fs::exists(EditerScene::DataFolder())) << "nothing is written";
    }
    // A level typed as a path must not end up as a file beside the data folder.
    EXPECT_FALSE(fs::exists(EditerScene::DataFolder().parent_path() / "5.txt"));
}

TEST_F(EditorTest, OpeningAMissingLevelSaysSo) {
    Type(ed->inputLevel, "44");
    ed->OnOpenEvent();
    // The missing file is noticed after the confirmation, so the first box is the question and the
    // second the message.
    Yes();
    EXPECT_EQ(Message(), "关卡不存在！");
}

// Sets up a board with removed corners, a piece, an obstacle and a teleport, and draws the whole
// tree to a picture. It has no expectations of its own beyond those in SetUp.
TEST_F(EditorTest, Screenshot) {
    Activate(9, 9);
    ed->SeletBorad(-1);
    ed->OnClick(0, 8);
    ed->OnClick(8, 8);
    Tool(ObjectType::BOX, 0, 0, 0);
    ed->OnClick(4, 4);
    Tool(ObjectType::OBSTACLE, 0, 0, 2);
    ed->OnClick(2, 2);
    ed->TpClick(1);
    ed->OnClick(6, 6);
    Tool(ObjectType::BOX, 0, 3, 0);
    app.RunFrames(2);
    test::ScreenShot shot;
    shot.Shoot(Tree().Root(), "editor.png");
}

}  // namespace
