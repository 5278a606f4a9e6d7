#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "game/match3/level_check.h"

namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(M3_FIXTURES) / "levels";

TEST(LevelCheck, OneLinePerFileAndFailsWhenAnyIsRejected) {
    const fs::path good = kLevels / "good" / "small.txt";
    const fs::path bad = kLevels / "rejected" / "teleport_channel_twenty.txt";
    std::ostringstream out;
    EXPECT_EQ(CheckLevelFiles({good, bad, good}, out), 1);
    EXPECT_EQ(out.str(),
              "OK " + good.string() + "\n" + "Level file " + bad.string() +
                  " rejected: objTp[0] teleport channel 20 is outside 1 to 19\n" + "OK " + good.string() + "\n");

    std::ostringstream fine;
    EXPECT_EQ(CheckLevelFiles({good, kLevels / "good" / "every_kind_bom.txt"}, fine), 0);
}

TEST(LevelCheck, EveryShippedLevelPasses) {
    const fs::path maps = fs::path(M3_ASSET_ROOT) / "maps";
    if (!fs::is_directory(maps)) {
        GTEST_SKIP() << "no level files under " << maps;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(maps)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::ostringstream out;
    EXPECT_EQ(CheckLevelFiles(files, out), 0) << out.str();
}

}  // namespace
