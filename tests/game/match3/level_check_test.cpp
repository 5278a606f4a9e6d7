#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/match3/level_check.h"
#include "game/match3/level_loader.h"
#include "game/match3/obstacle.h"
#include "tests/game/match3/refill_scene.h"

namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(M3_FIXTURES) / "levels";

TEST(LevelCheck, OneLinePerFileAndFailsWhenAnyIsRejected) {
    const fs::path good = kLevels / "good" / "small.txt";
    const fs::path bad = kLevels / "rejected" / "teleport_channel_twenty.txt";
    std::ostringstream out;
    EXPECT_EQ(CheckLevelFiles({good, bad, good, kLevels}, out), 1);
    EXPECT_EQ(out.str(),
              "OK " + good.string() + "\n" + "Level file " + bad.string() +
                  " rejected: objTp[0] teleport channel 20 is outside 1 to 19\n" + "OK " + good.string() + "\n" +
                  "Level file " + kLevels.string() + " rejected: is a folder\n");

    std::ostringstream fine;
    EXPECT_EQ(CheckLevelFiles({good, kLevels / "good" / "defaults.txt", kLevels / "good" / "every_kind_bom.txt"}, fine),
              0);
    EXPECT_EQ(fine.str().find("WARN"), std::string::npos) << fine.str();
}

// Values the game gives a meaning although the editor never writes them, and cells the
// refill never reaches: warned about, and the file still passes.
TEST(LevelCheck, WarnsAboutAcceptedOdditiesAndCellsTheRefillNeverReaches) {
    struct Case {
        const char* fixture;
        std::vector<std::string> warnings;
    };
    const auto unreachable = [](int x, int y) {
        return "cell (" + std::to_string(x) + ", " + std::to_string(y) +
            "): playable, but the refill never brings a piece here";
    };
    const Case cases[] = {
        {"box_kind_eight",
         {"cell (2, 2): objBoxes[0] kind 8 is not a piece kind (0 to 7); a piece from the refill pool stands here"}},
        {"obstacle_kind_nine",
         {"cell (3, 0): objObstacles[1] kind 9 is not an obstacle kind (0 to 8); it is made like kind 0"}},
        {"carton_type_three",
         {"cell (1, 0): objObstacles[0] carton or lamp type 3 is not 1 or 2; the obstacle keeps the template picture"}},
        {"big_obstacle_type_four",
         {"cell (4, 0): objObstacles[2] 2 x 2 obstacle type 4 is not 1 to 3; nothing is placed"}},
        {"teleport_type_three",
         {"cell (3, 3): objTp[2] type 3 is not 0 (entrance), 1 (exit) or 2 (duck exit); it does nothing"}},
        {"teleport_two_exits",
         {"cell (3, 3): objTp[0] teleport exit of channel 1 is replaced by the later exit objTp[1] at (1, 2); no "
          "teleported piece arrives here"}},
        {"teleport_exit_not_playable", {"cell (0, 4): objTp[0] teleport exit of channel 1 is not on a playable cell"}},
        {"creator_weight_negative", {"creators[0]: weight v -1 is negative and adds nothing to the refill pool"}},
        {"below_top_row_gap", {unreachable(2, 3), unreachable(2, 2), unreachable(2, 1), unreachable(2, 0)}},
        {"below_teleport_entrance", {unreachable(1, 2)}},
    };
    size_t fixtures = 0;
    for (const Case& c : cases) {
        const fs::path file = kLevels / "warned" / (std::string(c.fixture) + ".txt");
        fixtures += fs::exists(file) ? 1 : 0;
        std::string expected;
        for (const std::string& w : c.warnings) expected += "WARN " + file.string() + ": " + w + "\n";
        expected += "OK " + file.string() + "\n";
        std::ostringstream out;
        EXPECT_EQ(CheckLevelFiles({file}, out), 0) << c.fixture;
        EXPECT_EQ(out.str(), expected);
    }
    size_t inFolder = 0;
    for (const auto& entry : fs::directory_iterator(kLevels / "warned")) inFolder += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(fixtures, inFolder);
}

// Reachability is the game's own refill run on the bare board: falls through gaps, spawners,
// slides under blockers and teleports count; a column under a top-row gap does not.
TEST(LevelCheck, UnreachableCellsFollowTheRefillRules) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {{"? _ ?", "? ? ?", "? ? ?"}, {"(1, 1)", "(1, 0)"}},
        // Under a blocker the cells are fed by slides; a spawner under a gap feeds its column.
        {{"? = ?", "? ? ?", "? ? ?"}, {}},
        {{"_ ? ?", "v ? ?", "? ? ?"}, {}},
        // Gaps in the middle are fallen through; an obstacle or cage is only in the way until hit.
        {{"? ? ?", "? _ ?", "? W# ?"}, {}},
        // A teleport entrance keeps its piece while its exit is full: nothing falls past it.
        {{"? ?>1 ?", "? ? ?", "? ? ?<1"}, {"(1, 1)", "(1, 0)"}},
        {{"? ? ?", "? ?<1 ?", "? ?>1 ?"}, {}},
        // A top-row exit is fed by its teleport only.
        {{"?<1 ? ?", "? ? ?", "? ? ?"}, {"(0, 2)", "(0, 1)", "(0, 0)"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        for (const std::string& cell : c.cells)
            expected.push_back("cell " + cell + ": playable, but the refill never brings a piece here");
        std::string picture;
        for (const std::string& row : c.rows) picture += row + " / ";
        EXPECT_EQ(FindUnreachableCells(refill::MapFromPicture(c.rows)), expected) << picture;
    }
}

TEST(LevelCheck, EveryShippedLevelPassesWithoutWarnings) {
    const fs::path maps = fs::path(M3_ASSET_ROOT) / "maps";
    if (!fs::is_directory(maps)) {
        GTEST_SKIP() << "no level files under " << maps;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(maps)) {
        // The folder also holds the levels' README.
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::ostringstream out;
    EXPECT_EQ(CheckLevelFiles(files, out), 0) << out.str();
    EXPECT_EQ(out.str().find("WARN"), std::string::npos) << out.str();
}

// The accepted values in the level scene, as the game plays them.
class AcceptedValuesScene : public refill::RefillScene {
protected:
    Obstacle* Obs(int x, int y) const { return gc->Obstacle_Arr[size_t(x)][size_t(y)].Get(); }
};

TEST_F(AcceptedValuesScene, PlayAsTheirMeaningSays) {
    // Channel 1 has two exits: the later one, (2, 0), holds and is empty at the start.
    MapData map = refill::MapFromPicture(
        {
            "?>1 ? ?   ?",
            "?   ? ?   ?",
            "?   ? ?   ?",
            "?   ?<1 .<1 ?",
        },
        {{1, 10}, {2, 10}, {3, 10}, {4, INT32_MIN}, {5, 10}, {6, 10}});
    map.objBoxes.push_back({9, 0, 0, 3, 3});      // a piece from the refill pool
    map.objObstacles.push_back({9, 1, 2, 3, 2});  // made like kind 0: a carton
    map.objObstacles.push_back({0, 3, 1, 2, 2});  // a single-cell obstacle of the template's picture
    map.objObstacles.push_back({1, 4, 1, 3, 0});  // a 2 x 2 of no type, past the last column: nothing
    map.objTp.push_back({0, 5, 1, 1, 2});         // a hole of no type: nothing
    ASSERT_TRUE(Play(map));

    const BaseBox* drawn = Box(3, 3);
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->m_canRecover);
    EXPECT_NE(drawn->m_type, 4);

    ASSERT_NE(Obs(3, 2), nullptr);
    EXPECT_EQ(Obs(3, 2)->m_kind, 0);
    EXPECT_EQ(Obs(3, 2)->m_texture->Sprite(), "m3game/box/carton2");
    ASSERT_NE(Obs(2, 2), nullptr);
    Obstacle* plain = eng::PrefabRef("Prefabs/m3game/obstacle").Instantiate<Obstacle>(gc->GetNode());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Obs(2, 2)->m_texture->Sprite(), plain->m_texture->Sprite());

    EXPECT_EQ(Obs(3, 0), nullptr);
    EXPECT_NE(Box(3, 0), nullptr);
    EXPECT_EQ(gc->Tp_Up_Arr[1][2], 0);
    EXPECT_EQ(gc->Tp_Down_Arr[1][2], 0);

    // A negative weight adds nothing: colour 4 is in no start piece and not in the pool.
    EXPECT_EQ(std::count(gc->m_showList.begin(), gc->m_showList.end(), 4), 0);
    for (int x = 0; x < W(); ++x) {
        for (int y = 0; y < H(); ++y) {
            if (const BaseBox* b = Box(x, y)) {
                EXPECT_NE(b->m_type, 4) << x << "," << y;
            }
        }
    }

    // The entrance's piece goes to the later exit.
    BaseBox* jumper = Box(0, 3);
    ASSERT_NE(jumper, nullptr);
    gc->gameDown->m_fillDir = 0;
    for (int guard = 0; gc->gameDown->FindNeedFill(); ++guard) ASSERT_LT(guard, 200);
    EXPECT_EQ(Box(2, 0), jumper);
}

}  // namespace
