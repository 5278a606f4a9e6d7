/*
 * Checks how the house list is read from a JSON asset, validated and cached, and how resource
 * paths are turned into files. GameConfig reads through AssetText, whose root a test can point at
 * the real assets or at a temporary folder. The cached list and the root are static and outlive a
 * test, so the fixture resets both before and after each of its tests. A list that has loaded is
 * kept even when the root moves, while a failed load is tried again on the next call.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/res/resources.h"
#include "game//core/asset_text.h"
#include "game/core/game_config.h"

namespace {

namespace fs = std::filesystem;

class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "m3_config_XXXXXX").string();
        // mkdtemp fills in the X's in place, so it needs a writable buffer, and pattern holds the
        // real folder name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        // Forgets a list cached by an earlier test, which would otherwise be returned whatever the
        // root is.
        GameConfig::levelConfig.reset();
        AssetText::SetRoot(M3_ASSET_ROOT);
    }
    void TearDown() override {
        GameConfig::levelConfig.reset();
        AssetText::SetRoot(eng::DefaultAssetRoot());
        fs::remove_all(temp_);
    }
    void WriteHouseList(const std::string& text) {
        fs::create_directories(temp_ / "Levels");
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the next read.
        std::ofstream(temp_ / "Levels" / "LevelConfig.json") << text;
    }

    fs::path temp_;
};

TEST_F(GameConfigTest, ShippedHouseListIsComplete) {
    const LevelConfig& config = GameConfig::LevelConfig();
    ASSERT_GE(config.levels.size(), 2u);  // at least one house and the end marker
    for (size_t i = 0; i < config.levels.size(); ++i) {
        const LevelData& house = config.levels[i];
        EXPECT_EQ(house.id, static_cast<int>(i));
        EXPECT_FALSE(house.name.empty());
        EXPECT_FALSE(house.img.empty());
        EXPECT_FALSE(house.guangImg.empty());
        EXPECT_FALSE(house.lockImg.empty());
        // Stricter than the reader, which also accepts an entry with 0 rooms.
        EXPECT_GE(house.roomLength, 1);
        ASSERT_EQ(house.houseDatas.size(), static_cast<size_t>(house.roomLength)) << house.name;
        for (const HouseData& room : house.houseDatas) {
            EXPECT_FALSE(room.houseName.empty());
            EXPECT_FALSE(room.houseSp.empty());
        }
    }
}

TEST_F(GameConfigTest, TwoReadsLoadTheAssetOnce) {
    const LevelConfig& first = GameConfig::LevelConfig();
    ASSERT_FALSE(first.levels.empty());
    AssetText::SetRoot(temp_);  // nothing to load here: a second load would find no houses
    const LevelConfig& second = GameConfig::LevelConfig();
    // The same address means that the cached object itself is returned and not an equal copy.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.levels.size(), first.levels.size());
}

TEST_F(GameConfigTest, MissingOrMistypedAssetReadsAsNoHouses) {
    AssetText::SetRoot(temp_);
    eng::LogCapture log;
    EXPECT_TRUE(GameConfig::LevelConfig().levels.empty());
    EXPECT_TRUE(log.Contains("House list Levels/LevelConfig not loaded: file not found"));

    WriteHouseList(R"({"houses":[]})");
    EXPECT_TRUE(GameConfig::LevelConfig().levels.empty());
    EXPECT_TRUE(log.Contains("not a house list (no levels array)"));

    WriteHouseList(
        R"({"levels":[{"id":0,"name":"h","lockImg":"l","img":"i","guangImg":"g","roomLength":"2","houseDatas":[]}]})");
    // The string "2" is not converted to a number, and this one bad field empties the whole list.
    EXPECT_TRUE(GameConfig::LevelConfig().levels.empty());
    EXPECT_TRUE(log.Contains("levels[0].roomLength is missing or not an integer"));

    // A good asset put in place later is picked up: failures are not cached.
    WriteHouseList(R"({"levels":[{"id":0,"name":"h","lockImg":"l","img":"i","guangImg":"g","roomLength":1,)"
                   R"("houseDatas":[{"houseName":"r","houseSp":"s"}]},)"
                   R"({"id":1,"name":"end","lockImg":"l","img":"i","guangImg":"g","roomLength":0,"houseDatas":[]}]})");
    const LevelConfig& config = GameConfig::LevelConfig();
    ASSERT_EQ(config.levels.size(), 2u);
    EXPECT_EQ(config.levels[0].houseDatas[0].houseSp, "s");
    EXPECT_EQ(config.levels[1].name, "end");
}

TEST(AssetText, ResourcePathsStayUnderTheRoot) {
    AssetText::SetRoot("/data/assets");
    EXPECT_EQ(AssetText::Resolve("maps/map12", ".txt"), fs::path("/data/assets/maps/map12.txt"));
    EXPECT_EQ(AssetText::Resolve("Levels/LevelConfig", ".json"), fs::path("/data/assets/Levels/LevelConfig.json"));
    // Refused are the empty path, a leading slash or backslash, and a .. part with either
    // separator, even in "maps/..", which would only lead back to the root.
    for (const char* bad :
         {"", "/etc/passwd", "\\share\\x", "../secret", "maps/../../x", "maps\\..\\x", "..", "maps/.."}) {
        EXPECT_FALSE(AssetText::Resolve(bad, ".txt")) << bad;
    }
    // Read applies the same check and gives it an error text of its own, distinct from a file that
    // is not found.
    EXPECT_FALSE(AssetText::Read("../x", ".txt").ok);
    EXPECT_EQ(AssetText::Read("../x", ".txt").error, "not a valid resource path");
    // This test runs without the fixture, so it has to put the root back itself.
    AssetText::SetRoot(eng::DefaultAssetRoot());
}

}  // namespace
