// The headless level player on the real level scene: every level of the
// game played by seeded bots with the board checked after every move, a
// moves file replaying a bot's game, level files, a rejected file, a game
// that gets stuck, and the JSON lines.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "game/core/save_manager.h"
#include "game/core/asset_text.h"
#include "game/core/event_mgr.h"
#include "game/core/global.h"
#include "game/match3/game_control.h"
#include "game/match3/game_finish.h"
#include "game/match3/level_loader.h"
#include "game/match3/sim/level_sim.h"
#include "game/match3/sim/sim_board.h"
#include "support/board_picture.h"
#include "support/game_test.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGamesPerLevel = 50;
constexpr int kOilGoal = 20;  // goal type of the oil cells

// Every level file of the game's resources, by number.
std::vector<int> GameLevels() {
    std::vector<int> levels;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(M3_ASSET_ROOT) / "maps")) {
        SimOptions o;
        o.levelFile = e.path();
        if (e.path().filename() == "map" + std::to_string(o.LevelNumber()) + ".txt") levels.push_back(o.LevelNumber());
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

class LevelSimTest : public test::GameTest {
protected:
    void SetUp() override {
        dir_ = Tree().Root();
        AssetText::SetRoot(M3_ASSET_ROOT);
    }

    static SimOptions Level(int level, uint64_t seed, SimBotKind bot = SimBotKind::Random) {
        SimOptions o;
        o.level = level;
        o.seed = seed;
        o.bot = bot;
        return o;
    }

    // Plays a game; every fault of the board after a move lands in `faults`.
    SimResult Play(const SimOptions& options, std::vector<SimMoveReport>* reports = nullptr,
                   std::vector<SimSwap> moves = {}, std::ostream* out = nullptr) {
        LevelSim sim(options, std::move(moves));
        std::vector<int> goalsBefore;
        sim.onMove = [&](const SimMoveReport& report, GameControl& gc) {
            if (reports) reports->push_back(report);
            std::vector<std::string> found = SettledBoardFaults(gc);
            // The goals only ever count down, and never past zero; spreading oil
            // gives the oil goal back one cell a move at most.
            std::vector<int> allowed = goalsBefore;
            for (size_t i = 0; i < allowed.size() && i < gc.m_collectTargets.size(); ++i) {
                if (gc.m_collectTargets[i].type == kOilGoal) allowed[i] += 1;
            }
            if (auto goal = FindGoalFault(allowed, SimGoalsLeft(gc), SimGoalsShown(gc))) found.push_back(*goal);
            if (report.goals != SimGoalsLeft(gc)) found.push_back("the move's line reports other goals");
            if (gc.m_flyCount != 0) found.push_back("a fly is still in the air when input opens");
            goalsBefore = SimGoalsLeft(gc);
            for (const std::string& fault : found) {
                faults.push_back("level " + std::to_string(options.LevelNumber()) + " seed " +
                                 std::to_string(options.seed) + " move " + std::to_string(report.move) + ": " + fault);
            }
        };
        return sim.Run(out);
    }

    fs::path WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }

    fs::path dir_;
    eng::LogCapture log{true};
    std::vector<std::string> faults;
};

// One ctest entry per level and bot, so that `ctest -j` spreads the games.
struct SoakCase {
    int level;
    SimBotKind bot;
};

// How ctest and gtest show a case.
void PrintTo(const SoakCase& c, std::ostream* os) {
    *os << (c.bot == SimBotKind::Greedy ? "greedy" : "random") << " bot on level " << c.level;
}

std::vector<SoakCase> SoakCases() {
    std::vector<SoakCase> cases;
    for (int level : GameLevels()) {
        cases.push_back({level, SimBotKind::Greedy});
        cases.push_back({level, SimBotKind::Random});
    }
    return cases;
}

class EveryLevel : public LevelSimTest, public ::testing::WithParamInterface<SoakCase> {};

TEST_P(EveryLevel, SeededGamesEndWonOrOutOfMovesOnSettledBoards) {
    const auto [level, bot] = GetParam();
    int moves = 0;
    int wins = 0;
    for (uint64_t seed = 1; seed <= kGamesPerLevel; ++seed) {
        std::vector<SimMoveReport> reports;
        const SimResult result = Play(Level(level, seed, bot), &reports);
        ASSERT_NE(result.outcome, SimOutcome::Rejected) << result.error;
        // The level's moves are played to the end: the win, or the revive offer.
        ASSERT_TRUE(result.outcome == SimOutcome::Won || result.outcome == SimOutcome::OutOfMoves)
            << "level " << level << " seed " << seed << " ended " << SimOutcomeName(result.outcome) << " after move "
            << result.moves;
        ASSERT_FALSE(reports.empty()) << "level " << level << " seed " << seed << ": no move was possible";
        for (const SimMoveReport& r : reports) {
            // A match of iced or bubbled pieces may only crack the ice and burst the
            // bubbles, so a valid move need not clear a piece.
            ASSERT_TRUE(r.valid) << "level " << level << " seed " << seed << " move " << r.move
                                 << ": the bot chose a swap the game refused";
        }
        moves += result.moves;
        wins += result.outcome == SimOutcome::Won;
        ASSERT_TRUE(faults.empty()) << faults.front() << " (" << faults.size() << " faults)";
    }
    // Every picture, template and sound the level asks for exists.
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("resource "), std::string::npos) << "level " << level << ": " << line;
    }
    RecordProperty("moves", moves);
    RecordProperty("wins", wins);
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryLevel, ::testing::ValuesIn(SoakCases()),
                         [](const ::testing::TestParamInfo<SoakCase>& c) {
                             return std::string(c.param.bot == SimBotKind::Greedy ? "greedy" : "random") + "_map" +
                                 std::to_string(c.param.level);
                         });

TEST_F(LevelSimTest, AMovesFileReplaysABotGameThroughTheSamePath) {
    SimOptions bot = Level(9, 21);
    bot.maxMoves = 6;
    std::vector<SimMoveReport> played;
    std::optional<SimSwap> refused;  // a swap the last board offers but the game sends back
    LevelSim original(bot);
    original.onMove = [&](const SimMoveReport& report, GameControl& gc) {
        played.push_back(report);
        if (report.move != 6) return;
        for (int x = 0; x + 1 < gc.Row_InMap && !refused; ++x) {
            for (int y = 0; y < gc.Col_InMap && !refused; ++y) {
                const SimSwap s{x, y, x + 1, y};
                if (IsOfferedSwap(gc, s) && !IsValidSwap(gc, s)) refused = s;
            }
        }
    };
    const SimResult first = original.Run(nullptr);
    ASSERT_EQ(first.outcome, SimOutcome::Settled);
    ASSERT_EQ(played.size(), 6u);
    ASSERT_TRUE(refused.has_value());

    // The same swaps from a file, then two the game will not play: the
    // refused swap (out and back, no move spent) and two cells far apart.
    std::string text = "# replay\n";
    for (const SimSwap& s : {played[0].swap, played[1].swap, played[2].swap, played[3].swap, played[4].swap,
                             played[5].swap, *refused, SimSwap{0, 0, 3, 0}}) {
        text += std::to_string(s.x1) + " " + std::to_string(s.y1) + " " + std::to_string(s.x2) + " " +
            std::to_string(s.y2) + "\n";
    }
    std::string error;
    const auto loaded = LoadSimMoves(WriteFile("moves.txt", text), &error);
    ASSERT_TRUE(loaded.has_value()) << error;

    SimOptions replay = Level(9, 21);
    replay.movesFile = dir_ / "moves.txt";
    std::vector<SimMoveReport> replayed;
    const SimResult again = Play(replay, &replayed, *loaded);
    EXPECT_EQ(again.outcome, SimOutcome::Settled) << "the file ran out";
    ASSERT_EQ(replayed.size(), 8u);
    for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(SimMoveJson(replayed[i]), SimMoveJson(played[i]));
    for (size_t i = 6; i < 8; ++i) {
        EXPECT_FALSE(replayed[i].valid) << i;
        EXPECT_EQ(replayed[i].cleared, 0) << i;
        EXPECT_EQ(replayed[i].cascades, 0) << i;
    }
    EXPECT_GE(replayed[6].simSeconds - replayed[5].simSeconds, 0.4) << "the pieces went out and back";
    EXPECT_EQ(replayed[7].simSeconds, replayed[6].simSeconds) << "no drag, nothing to wait for";
    EXPECT_EQ(again.board, first.board) << "a move the game refuses changes nothing";
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(LevelSimTest, ALevelFileIsPlayedInPlaceOfTheResources) {
    std::ifstream in(fs::path(M3_ASSET_ROOT) / "maps" / "map3.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();

    SimOptions fromFile;
    fromFile.levelFile = WriteFile("map3.txt", text.str());
    fromFile.seed = 8;
    fromFile.maxMoves = 5;
    SimOptions fromResources = Level(3, 8);
    fromResources.maxMoves = 5;

    const SimResult a = Play(fromFile);
    const SimResult b = Play(fromResources);
    EXPECT_EQ(a.outcome, SimOutcome::Settled);
    EXPECT_EQ(a.moves, 5);
    EXPECT_EQ(a.board, b.board);
    EXPECT_EQ(a.simSeconds, b.simSeconds);
    EXPECT_TRUE(faults.empty()) << faults.front();

    // A file of another shape really is that file: a 5 x 5 board.
    SimOptions tiny;
    tiny.levelFile = WriteFile(
        "tiny.txt",
        R"({"mode":0,"width":5,"height":5,"move":4,"difficulty":0,"targets":[{"type":1,"num":5}],)"
        R"("creators":[{"k":1,"v":5},{"k":2,"v":5},{"k":3,"v":5},{"k":4,"v":5}],)"
        R"("boradData":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"
        R"("groundData":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"objBoxes":[],"objObstacles":[],"objCage":[],"objPaoPao":[],)"
        R"("objFloor":[],"objGrass":[],"objRubber":[],"objIce":[],"objTp":[],"objSetup":[]})");
    const SimResult t = Play(tiny);
    ASSERT_NE(t.outcome, SimOutcome::Rejected) << t.error;
    EXPECT_NE(t.outcome, SimOutcome::Stuck);
    ASSERT_EQ(t.board.size(), 5u);
    EXPECT_EQ(t.board[0].size(), 5u);
    EXPECT_LE(t.moves, 4) << "the file's move limit";
}

TEST_F(LevelSimTest, ARejectedLevelFileEndsWithTheCheckersMessage) {
    SimOptions bad;
    bad.levelFile = WriteFile("broken.txt", R"({"mode":0,"width":12,"height":9})");
    std::ostringstream out;
    const SimResult result = Play(bad, nullptr, {}, &out);
    EXPECT_EQ(result.outcome, SimOutcome::Rejected);
    EXPECT_EQ(SimExitStatus(result), 1);
    EXPECT_NE(result.error.find("broken.txt rejected: width 12 is outside 1 to 11"), std::string::npos) << result.error;
    EXPECT_EQ(out.str(), "") << "no JSON lines for a level that was never played";

    SimOptions missing;
    missing.levelFile = dir_ / "nowhere.txt";
    EXPECT_EQ(Play(missing).outcome, SimOutcome::Rejected);
}

TEST_F(LevelSimTest, AMoveAfterWhichInputNeverOpensIsStuck) {
    LevelSim sim(Level(2, 3));
    sim.onMove = [](const SimMoveReport& report, GameControl& gc) {
        if (report.move == 1) gc.gameFinish->isSkip = true;  // every later clear pass does nothing
    };
    std::ostringstream out;
    const SimResult result = sim.Run(&out);
    EXPECT_EQ(result.outcome, SimOutcome::Stuck);
    EXPECT_EQ(SimExitStatus(result), 3);
    EXPECT_EQ(result.moves, 2);
    EXPECT_GE(result.simSeconds, LevelSim::kStuckSeconds);
    EXPECT_NE(out.str().find("{\"result\":\"stuck\",\"moves\":2,"), std::string::npos) << out.str();
}

TEST_F(LevelSimTest, OutputLines) {
    SimOptions o = Level(4, 2);
    o.maxMoves = 2;
    std::ostringstream out;
    const SimResult result = Play(o, nullptr, {}, &out);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0].rfind("{\"move\":1,\"swap\":[", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("],\"valid\":true,\"cleared\":"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[2].rfind("{\"result\":\"settled\",\"moves\":2,\"sim_s\":", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find(",\"board\":[[\""), std::string::npos) << lines[2];
    EXPECT_EQ(result.board.size(), 9u);

    SimMoveReport r;
    r.move = 3;
    r.swap = {1, 2, 1, 3};
    r.valid = true;
    r.cleared = 5;
    r.cascades = 1;
    r.simSeconds = 4.25;
    r.goals = {12, 0};
    r.specialsFired = 2;
    EXPECT_EQ(SimMoveJson(r),
              R"({"move":3,"swap":[1,2,1,3],"valid":true,"cleared":5,"cascades":1,"sim_s":4.25,)"
              R"("goals":[12,0],"specials_fired":2})");
    SimResult end;
    end.outcome = SimOutcome::NoMoves;
    end.moves = 3;
    end.simSeconds = 9.5;
    end.wallSeconds = 0.002;
    end.board = {{"", ".", "0:3:0", "0:3:0:o2-1"}};
    end.goals = {4};
    end.specialsFired = 7;
    end.coins = 412;
    end.shuffles = 2;
    EXPECT_EQ(SimResultJson(end),
              R"({"result":"no_moves","moves":3,"sim_s":9.5,"wall_s":0.002,)"
              R"("board":[["",".","0:3:0","0:3:0:o2-1"]],"goals":[4],"specials_fired":7,"coins":412,"shuffles":2})");
    r.swap = SimToolUse(2, 4, 1);
    EXPECT_EQ(SimMoveJson(r),
              R"({"move":3,"tool":"bomb","cell":[4,1],"valid":true,"cleared":5,"cascades":1,"sim_s":4.25,)"
              R"("goals":[12,0],"specials_fired":2})");
    EXPECT_STREQ(SimOutcomeName(SimOutcome::Won), "won");
    EXPECT_STREQ(SimOutcomeName(SimOutcome::OutOfMoves), "out_of_moves");
}

// The goals of every line are the units left to claim, in the level file's
// order; a cell with an obstacle names it after the piece (or the empty mark).
TEST_F(LevelSimTest, LinesCountTheGoalsDownAndNameTheObstacles) {
    MapData map = ReadBoardPicture({
                                       "3 4 2 3 W",
                                       "2 3 4 2 3",
                                       "1 1 3 1 4",
                                   })
                      .map;
    map.targets = {{2, 4}, {1, 6}};
    map.move = 1;
    std::string error;
    ASSERT_TRUE(LevelLoader::WriteFile(dir_ / "map31.txt", map, &error)) << error;
    SimOptions o;
    o.levelFile = dir_ / "map31.txt";
    o.seed = 5;
    std::ostringstream out;
    std::vector<SimSwap> moves = {{2, 0, 3, 0}};  // 1 1 1 along the bottom row
    o.movesFile = dir_ / "moves.txt";
    const SimResult result = Play(o, nullptr, moves, &out);
    // Its one move spent with both goals open: the run stops where the revive offer opens.
    ASSERT_EQ(result.outcome, SimOutcome::OutOfMoves) << result.error;
    EXPECT_EQ(SimExitStatus(result), 0);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << out.str();
    const auto move = nlohmann::json::parse(lines[0]);
    const auto end = nlohmann::json::parse(lines[1]);
    ASSERT_EQ(move["goals"].size(), 2u) << lines[0];
    EXPECT_EQ(move["goals"][0], 4) << "no colour 2 in the run";
    EXPECT_LE(move["goals"][1].get<int>(), 3) << "the run claimed three of colour 1";
    EXPECT_EQ(move["specials_fired"], 0);
    EXPECT_EQ(end["goals"], move["goals"]);
    EXPECT_EQ(end["specials_fired"], 0);
    EXPECT_EQ(result.goals, move["goals"].get<std::vector<int>>());
    EXPECT_EQ(end["board"][0][4], ".:o0-1") << "a carton, no piece under it";
    EXPECT_EQ(end["board"][0][3].get<std::string>().find(":o"), std::string::npos) << "a plain piece";
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST(SimGoals, AGoalThatRisesOrGoesBelowZeroIsAFault) {
    struct Case {
        std::vector<int> before, after, shown;
        const char* fault;  // a fragment, or "" for none
    };
    const Case cases[] = {
        {{}, {5, 3}, {5, 3}, ""},
        {{5, 3}, {4, 3}, {5, 3}, ""},
        {{4, 3}, {5, 3}, {5, 3}, "goal 1 went up from 4 to 5"},
        {{0, 3}, {-1, 3}, {0, 3}, "goal 1 has -1 units left"},
        {{5, 3}, {5, 3}, {5, 2}, "goal 2 shows 2 left but has 3 unclaimed"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> fault = FindGoalFault(c.before, c.after, c.shown);
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(fault, std::nullopt) << *fault;
        } else {
            ASSERT_TRUE(fault.has_value()) << c.fault;
            EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
        }
    }
}

}  // namespace

// A level whose goal falls with the first of its three moves is won: the
// harvest turns the two moves left into specials and sets them off, and the
// last line reports "won" with the coins the win popup received.
TEST_F(LevelSimTest, AWonLevelEndsWonWithItsCoins) {
    MapData map = ReadBoardPicture({
                                       "3 4 2 3 5",
                                       "2 3 4 2 3",
                                       "1 1 3 1 4",
                                   })
                      .map;
    map.targets = {{1, 3}};
    map.move = 3;
    std::string error;
    ASSERT_TRUE(LevelLoader::WriteFile(dir_ / "map31.txt", map, &error)) << error;
    SimOptions o;
    o.levelFile = dir_ / "map31.txt";
    o.movesFile = dir_ / "moves.txt";
    std::ostringstream out;
    const SimResult result = Play(o, nullptr, {{2, 0, 3, 0}}, &out);
    ASSERT_EQ(result.outcome, SimOutcome::Won) << out.str();
    EXPECT_EQ(result.moves, 1);
    EXPECT_GE(result.specialsFired, 2) << "the two moves left became specials that went off";
    EXPECT_GE(result.coins, 400 + 2 * 2);
    std::string last;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) last = line;
    const auto end = nlohmann::json::parse(last);
    EXPECT_EQ(end["result"], "won");
    EXPECT_EQ(end["coins"], result.coins);
}

// Tool lines of a moves file press the tool's button and then the cell: the
// tool costs no move, an empty stock is bought first, and a locked button
// does nothing. The windmill's shuffle is counted in the result.
TEST_F(LevelSimTest, ToolLinesUseTheToolsOnTheirCells) {
    MapData map = ReadBoardPicture({
                                       "1 2 3 4 1 2",
                                       "3 4 1 2 3 4",
                                       "1 2 3 4 1 2",
                                       "2 W 4 1 2 3",
                                       "4 1 2 3 4 1",
                                       "3 3 4 3 1 4",
                                   })
                      .map;
    map.targets = {{8, 1}, {5, 99}};
    map.move = 5;
    std::string error;
    ASSERT_TRUE(LevelLoader::WriteFile(dir_ / "map35.txt", map, &error)) << error;
    ASSERT_TRUE(LevelLoader::WriteFile(dir_ / "map5.txt", map, &error)) << error;
    SimOptions o;
    o.levelFile = dir_ / "map35.txt";
    o.movesFile = dir_ / "moves.txt";
    // The hammer on the carton at (1, 2), the area bomb on the plain piece at
    // (0, 0), the windmill anywhere, and a cell off the board.
    const std::vector<SimSwap> uses = {SimToolUse(0, 1, 2), SimToolUse(2, 0, 0), SimToolUse(3, 3, 3),
                                       SimToolUse(2, 1, 2 + 10)};
    std::vector<SimMoveReport> reports;
    std::vector<std::vector<std::string>> afterBomb;
    LevelSim sim(o, uses);
    sim.onMove = [&](const SimMoveReport& report, GameControl& gc) {
        reports.push_back(report);
        if (report.move == 2) afterBomb = SimBoardRows(gc);
        EXPECT_EQ(gc.m_moveNum, 5) << "a tool costs no move";
        EXPECT_EQ(gc.m_toolIndex, -1) << "no tool stays chosen after line " << report.move;
        for (const std::string& fault : SettledBoardFaults(gc))
            ADD_FAILURE() << "move " << report.move << ": " << fault;
    };
    std::ostringstream out;
    const SimResult result = sim.Run(&out);
    ASSERT_EQ(reports.size(), 4u) << out.str();
    EXPECT_TRUE(reports[0].valid);
    EXPECT_EQ(reports[0].goals[0], 0) << "the hammer broke the carton";
    EXPECT_TRUE(reports[1].valid);
    ASSERT_FALSE(afterBomb.empty());
    EXPECT_EQ(afterBomb.back()[0].substr(afterBomb.back()[0].size() - 2), ":3") << "an area special at (0, 0)";
    EXPECT_TRUE(reports[2].valid);
    EXPECT_FALSE(reports[3].valid) << "a cell off the board takes nothing";
    EXPECT_EQ(result.shuffles, 1) << "the windmill shuffled once";
    EXPECT_NE(out.str().find(R"({"move":1,"tool":"hammer","cell":[1,2],"valid":true,)"), std::string::npos)
        << out.str();

    // Level 5 has none of the tools yet.
    o.levelFile = dir_ / "map5.txt";
    std::vector<SimMoveReport> locked;
    const SimResult early = Play(o, &locked, {SimToolUse(0, 1, 2)});
    ASSERT_EQ(locked.size(), 1u);
    EXPECT_FALSE(locked[0].valid);
    EXPECT_EQ(locked[0].goals[0], 1) << "the carton stands";
    EXPECT_EQ(early.shuffles, 0);
}
