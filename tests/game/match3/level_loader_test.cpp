/*
 * Holds the level file reader and writer to exact results, using fixture files and texts built in
 * place. Accepted levels are compared as bytes or as whole MapData values, and rejected ones by
 * the full wording of their error, so rewording a loader message means updating the expectations
 * here. A LogCapture is opened before the load it observes, because the loader reports a rejection
 * both in its result and in the log. Cases that write files work in a temporary folder of their
 * own, and the one that loads by level number also redirects the process-wide asset root and
 * restores it at the end.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/log.h"
#include "engine/res/resources.h"
#include "game//core/asset_text.h"
#include "game/match3/level_loader.h"

namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(M3_FIXTURES) / "levels";
// The UTF-8 encoding of U+FEFF. As a view its size is 3, which is the number of bytes the round
// trip test skips.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Binary mode keeps line endings and the byte-order mark as they are on disk, which the byte
// comparisons rely on. A file that cannot be opened reads as an empty string, so a missing fixture
// shows up as a failed comparison or parse, not here.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// mkdtemp replaces the six X characters in place, so the pattern has to be a writable,
// null-terminated buffer, and the same string afterwards names the new folder. The caller removes
// it. A failure is only recorded by EXPECT, and the function still returns the pattern.
fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "m3_levels_XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

TEST(LevelFile, WritesKeysInOrderWithoutWhiteSpace) {
    // The expected text pins the key order, the default 9 x 9 board with 20 moves, and the fact
    // that empty lists are written out, not dropped. The key boradData is spelled this way in the
    // file format, so correcting it would change the files.
    EXPECT_EQ(LevelLoader::ToJson(MapData{}),
              R"({"mode":0,"width":9,"height":9,"move":20,"difficulty":0,"targets":[],"creators":[],)"
              R"("boradData":[],"groundData":[],"objBoxes":[],"objObstacles":[],"objCage":[],"objPaoPao":[],)"
              R"("objFloor":[],"objGrass":[],"objRubber":[],"objIce":[],"objTp":[],"objSetup":[]})");

    MapData map;
    map.targets = {{1, 20}};
    map.creators = {{2, 5}};
    // The initialiser is positional: kind 0, type 3, level 1, x 2, y 4, as the second search below
    // spells out. Reordering the fields of the element struct would break this case.
    map.objBoxes = {{0, 3, 1, 2, 4}};
    const std::string text = LevelLoader::ToJson(map);
    // Searching for both lists in one piece also proves that creators follows targets directly,
    // with nothing but a comma between them.
    EXPECT_NE(text.find(R"("targets":[{"type":1,"num":20}],"creators":[{"k":2,"v":5}])"), std::string::npos);
    EXPECT_NE(text.find(R"("objBoxes":[{"kind":0,"type":3,"level":1,"x":2,"y":4}])"), std::string::npos);
}

TEST(LevelFile, GoodFilesRoundTripByteForByte) {
    // The fixtures are written as the editor writes them, so reading and writing back
    // must give the same bytes (after the optional byte-order mark).
    for (const char* name : {"small.txt", "every_kind_bom.txt"}) {
        const fs::path file = kLevels / "good" / name;
        const std::string bytes = ReadBytes(file);
        LevelLoadResult result = LevelLoader::LoadFile(file);
        ASSERT_TRUE(result.ok()) << result.error;
        // ToJson returns the text without a mark, so the mark is cut from the file's bytes only
        // when the file starts with one. That lets one loop serve the marked and the unmarked
        // fixture.
        const std::string_view body = std::string_view(bytes).substr(bytes.starts_with(kBom) ? kBom.size() : 0);
        EXPECT_EQ(LevelLoader::ToJson(*result.map), body) << name;
    }
}

TEST(LevelFile, ByteOrderMarkIsOptional) {
    const std::string text = ReadBytes(kLevels / "good" / "small.txt");
    LevelLoadResult plain = LevelLoader::Parse(text, "plain");
    LevelLoadResult marked = LevelLoader::Parse(std::string(kBom) + text, "marked");
    ASSERT_TRUE(plain.ok()) << plain.error;
    ASSERT_TRUE(marked.ok()) << marked.error;
    // Compares the whole records, so a mark that leaked into the parsed text or shifted any value
    // would show.
    EXPECT_EQ(*plain.map, *marked.map);
}

TEST(LevelFile, MissingKeysTakeNewRecordValues) {
    LevelLoadResult result = LevelLoader::LoadFile(kLevels / "good" / "defaults.txt");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.map->mode, 0);
    EXPECT_EQ(result.map->difficulty, 0);
    EXPECT_TRUE(result.map->objSetup.empty());
    // Width 5 and two goals differ from a new record's 9 and none, so these two checks show that
    // the keys present in the file were still read.
    EXPECT_EQ(result.map->width, 5);
    EXPECT_EQ(result.map->targets.size(), 2u);
}

TEST(LevelFile, BoardAndLatticeIndexing) {
    // W = 3, H = 2: board codes run from the top row down, each row from the left.
    MapData map;
    // A board row holds W = 3 codes and y counts from the bottom, so (0, 1) is index 0 and gives
    // 10, while (2, 0) is index 1 * 3 + 2 = 5 and gives 22. Ground tiles sit on the corners, (W +
    // 1) x (H + 1) = 12 of them, and there y counts from the top: (3, 0) is index 3 and (0, 2) is
    // index 2 * 4 + 0 = 8.
    map.width = 3;
    map.height = 2;
    map.boradData = {10, 11, 12, 20, 21, 22};
    map.groundData = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(map.BoardCodeAt(0, 1), 10);
    EXPECT_EQ(map.BoardCodeAt(0, 0), 20);
    EXPECT_EQ(map.BoardCodeAt(2, 0), 22);
    EXPECT_EQ(map.GroundTileAt(3, 0), 3);  // top-right corner
    EXPECT_EQ(map.GroundTileAt(0, 2), 8);  // bottom-left corner
}

TEST(LevelFile, WriteFileAddsByteOrderMarkAndReadsBack) {
    const fs::path dir = MakeTempDir();
    // Neither Resources nor maps exists in the new folder yet, so the first write also has to
    // create the parent folders.
    const fs::path file = dir / "Resources" / "maps" / "map3.txt";
    LevelLoadResult source = LevelLoader::LoadFile(kLevels / "good" / "every_kind_bom.txt");
    ASSERT_TRUE(source.ok()) << source.error;

    std::string error;
    ASSERT_TRUE(LevelLoader::WriteFile(file, *source.map, &error)) << error;
    ASSERT_TRUE(LevelLoader::WriteFile(file, *source.map, &error)) << error;  // overwrites
    EXPECT_EQ(ReadBytes(file), std::string(kBom) + LevelLoader::ToJson(*source.map));
    // After two successful writes no sibling file with the .tmp suffix may be left beside the
    // level.
    EXPECT_FALSE(fs::exists(dir / "Resources" / "maps" / "map3.txt.tmp"));

    LevelLoadResult back = LevelLoader::LoadFile(file);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(*back.map, *source.map);
    fs::remove_all(dir);
}

TEST(LevelFile, LoadsLevelByNumberFromTheAssetRoot) {
    const fs::path root = MakeTempDir();
    fs::create_directories(root / "maps");
    fs::copy_file(kLevels / "good" / "small.txt", root / "maps" / "map7.txt");
    // The root is shared by the whole process, so from here until it is restored every load by
    // number looks in the temporary folder.
    AssetText::SetRoot(root);
    eng::LogCapture log;

    EXPECT_EQ(LevelLoader::ResourcePath(7), "maps/map7");
    LevelLoadResult seven = LevelLoader::Load(7);
    ASSERT_TRUE(seven.ok()) << seven.error;
    EXPECT_EQ(seven.map->width, 5);
    // A successful load must be silent; only the rejection of level 8 below may write to the log.
    EXPECT_TRUE(log.Lines().empty());

    LevelLoadResult eight = LevelLoader::Load(8);
    EXPECT_FALSE(eight.ok());
    // For a load by number the message names the resource path, without the root folder or the
    // .txt extension.
    EXPECT_EQ(eight.error, "Level file maps/map8 rejected: file not found");
    EXPECT_TRUE(log.Contains(eight.error));

    // Restored before the folder is deleted, so that later tests in this process do not look for
    // assets in a folder that is gone.
    AssetText::SetRoot(eng::DefaultAssetRoot());
    fs::remove_all(root);
}

// A level is a few KB: deep nesting (which once overflowed the stack) and huge texts are
// refused by name before the parser runs, and a huge file before it is read.
TEST(LevelFile, RefusesDeepNestingAndHugeTextsByName) {
    // These brackets are never closed, so the text is malformed as well. Getting the depth message
    // shows that the depth check comes first.
    EXPECT_EQ(LevelLoader::Parse(std::string(180000, '['), "deep").error,
              "Level file deep rejected: nested deeper than 64 levels");
    // This text is well formed: one object around 100 arrays makes 101 levels, so depth is the
    // only reason to refuse it.
    EXPECT_EQ(LevelLoader::Parse(R"({"mode":)" + std::string(100, '[') + "0" + std::string(100, ']') + "}", "d").error,
              "Level file d rejected: nested deeper than 64 levels");
    // Two braces around 1048576 spaces make 1048578 bytes, two over the limit, in what would
    // otherwise be a valid empty object.
    const std::string padded = "{" + std::string(1u << 20, ' ') + "}";
    EXPECT_EQ(LevelLoader::Parse(padded, "wide").error, "Level file wide rejected: larger than 1048576 bytes");

    const fs::path dir = MakeTempDir();
    const fs::path huge = dir / "map1.txt";
    { std::ofstream(huge) << "{"; }
    fs::resize_file(huge, 60u << 20);  // sparse: nothing is written, and nothing may be read
    eng::LogCapture log;
    EXPECT_EQ(LevelLoader::LoadFile(huge).error,
              "Level file " + huge.string() + " rejected: larger than 1048576 bytes");
    // The limit is the text's: a byte-order mark in front does not count.
    { std::ofstream(huge, std::ios::binary | std::ios::trunc) << kBom << padded.substr(0, (1u << 20) - 1) << "}"; }
    // The file now holds the 3-byte mark and exactly 1048576 bytes of text: an opening brace,
    // 1048574 spaces and a closing brace. The complaint about goals proves that the text passed
    // the size check and was parsed as an empty object.
    LevelLoadResult fits = LevelLoader::LoadFile(huge);
    EXPECT_NE(fits.error.find("0 goals in targets"), std::string::npos) << fits.error;
    EXPECT_EQ(LevelLoader::LoadFile(dir).error, "Level file " + dir.string() + " rejected: is a folder");
    fs::remove_all(dir);
}

TEST(LevelFile, FileNamesInMessagesAreEscaped) {
    eng::LogCapture log;
    // A name that would clear the terminal and start a new log line.
    const LevelLoadResult result = LevelLoader::LoadFile(fs::path("maps") / "map\x1b[2J\n.txt");
    // The escape byte and the new line must appear as visible characters, a backslash followed by
    // x1b or n, both in the returned error and in the log line.
    EXPECT_EQ(result.error, "Level file maps/map\\x1b[2J\\n.txt rejected: file not found");
    EXPECT_TRUE(log.Contains(result.error));
}

// One fixture per fault; each is the good 5 x 5 level with one thing broken.
TEST(LevelFile, RejectsEachFaultWithItsMessage) {
    struct Case {
        const char* fixture;
        const char* fault;
    };
    // Each fault is the complete text after "rejected: ", so list indexes (from 0), cells and
    // limits are all checked. On the 5 x 5 board the codes number 25 but the ground tiles 6 x 6 =
    // 36, one for each corner.
    const Case cases[] = {
        {"missing", "file not found"},
        {"malformed_json", "malformed JSON near byte 24"},
        {"not_an_object", "the text is not one JSON object"},
        {"width_zero", "width 0 is outside 1 to 11"},
        {"height_twelve", "height 12 is outside 1 to 11"},
        {"width_fraction", "width is not a 32-bit integer"},
        {"move_too_large", "move is not a 32-bit integer"},
        {"move_zero", "move 0 is outside 1 to 999"},
        {"move_thousand", "move 1000 is outside 1 to 999"},
        {"difficulty_three", "difficulty 3 is outside 0 to 2"},
        {"no_goals", "0 goals in targets; a level has 1 or 2"},
        {"three_goals", "3 goals in targets; a level has 1 or 2"},
        {"goal_type_24", "targets[1] goal type 24 is outside 1 to 23"},
        {"goal_num_zero", "targets[0] num 0 is below 1"},
        {"creator_type_nine", "creators[2] piece type k 9 is outside 1 to 8"},
        {"creator_weight_huge", "creators[0] weight v 2000000000 is outside 0 to 1000"},
        {"creators_nine", "creators holds 9 weights; a level has at most 8, one per piece type"},
        {"no_creators", "no refill weights: creators give the refill pool no piece"},
        {"zero_weights", "no refill weights: creators give the refill pool no piece"},
        {"board_missing", "boradData holds 0 codes, expected 5 x 5 = 25"},
        {"board_short", "boradData holds 24 codes, expected 5 x 5 = 25"},
        {"no_playable_cell", "boradData has no playable cell (code 0)"},
        {"board_code_one", "boradData code 1 at cell (3, 3) is not a board code (0, -1, -2 or -3)"},
        {"ground_long", "groundData holds 37 tiles, expected 6 x 6 = 36"},
        {"ground_negative", "groundData tile -7 at corner (2, 1) is negative"},
        {"box_off_board", "objBoxes[1] at (5, 1) is off the 5 x 5 board"},
        {"box_same_cell", "objBoxes[1] at (2, 2) is on the cell of objBoxes[0]"},
        {"colour_type_nine", "objBoxes[0] colour piece, balloon or bottle type 9 is outside 1 to 8"},
        {"special_six", "objBoxes[0] special 6 is outside 0 to 5"},
        {"time_bomb_colour_seven", "objBoxes[1] time bomb colour 7 is outside 1 to 6"},
        {"stone_type_three", "objBoxes[0] stone type 3 is outside 1 to 2"},
        {"jelly_level_zero", "objBoxes[0] jelly level 0 is below 1"},
        {"carton_level_zero", "objObstacles[0] carton or lamp level 0 is below 1"},
        {"big_obstacle_last_column", "objObstacles[2] 2 x 2 obstacle at (4, 3) reaches past the last column"},
        {"big_obstacle_bottom_row", "objObstacles[2] 2 x 2 obstacle at (2, 0) reaches below the bottom row"},
        {"cake_level_nine", "objObstacles[2] cake pieces 9 is outside 1 to 8"},
        {"obstacles_overlap", "objObstacles[2] covers cell (3, 0), already taken by objObstacles[1]"},
        {"colour_carton_colour_zero", "objObstacles[0] colour carton colour 0 is outside 1 to 6"},
        {"cage_level_zero", "objCage[0] cage level 0 is below 1"},
        {"sand_level_zero", "objFloor[0] sand floor level 0 is below 1"},
        {"ice_kind_three", "objIce[0] kind 3 is not 0 (ice), 1 (empty cell) or 2 (bubble)"},
        {"teleport_channel_twenty", "objTp[0] teleport channel 20 is outside 1 to 19"},
        {"teleport_without_exit", "objTp[1] teleport entrance of channel 1 has no exit"},
        {"teleport_exit_above_board", "objTp[0] at (1, 5) is off the 5 x 5 board"},
        {"list_not_array", "objPaoPao is not an array"},
        {"element_not_object", "objIce[0] is not an object"},
        {"field_not_integer", "objTp[0].level is not a 32-bit integer"},
    };
    size_t fixtures = 0;
    for (const Case& c : cases) {
        const fs::path file = kLevels / "rejected" / (std::string(c.fixture) + ".txt");
        fixtures += fs::exists(file) ? 1 : 0;
        // A fresh capture for each fixture, so a line logged for an earlier one cannot satisfy the
        // check below.
        eng::LogCapture log;
        LevelLoadResult result = LevelLoader::LoadFile(file);
        const std::string expected = "Level file " + file.string() + " rejected: " + c.fault;
        EXPECT_FALSE(result.ok()) << c.fixture;
        EXPECT_EQ(result.error, expected);
        EXPECT_TRUE(log.Contains(expected)) << c.fixture;
    }
    // Every fixture in the folder is in the table (only "missing" has no file).
    size_t inFolder = 0;
    for (const auto& entry : fs::directory_iterator(kLevels / "rejected")) {
        inFolder += entry.is_regular_file() ? 1 : 0;
    }
    // The counts match only if no file in the folder lacks a row in the table. The opposite
    // mistake, a row whose file is absent, already fails above, because the loader then reports
    // "file not found" instead of the listed fault.
    EXPECT_EQ(fixtures, inFolder);
}

}  // namespace
