// The board legend's object tokens read into the level record the way the level
// file lists them: each token's list, kind, type and level, and its default level.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/board_picture.h"

namespace {

TEST(BoardLegend, ObstacleTokensWithAndWithoutLevels) {
    const MapData map = ReadBoardPicture({
                                             "M  M3 B  Y  Y2",
                                             "U  U1 E  ?  E3",
                                             "?  ?  ?  ?  ?",
                                         })
                            .map;
    const std::vector<ObjElement> want{
        {0, 2, 1, 0, 2}, {0, 2, 3, 1, 2}, {2, 0, 0, 2, 2}, {3, 0, 1, 3, 2}, {3, 0, 2, 4, 2},
        {8, 0, 2, 0, 1}, {8, 0, 1, 1, 1}, {1, 1, 8, 2, 1}, {1, 1, 3, 4, 1},
    };
    EXPECT_EQ(map.objObstacles, want);
}

TEST(BoardLegend, ClumpFloorsOilAndDuckExits) {
    const MapData map = ReadBoardPicture({"H  ?% .$ D^ 3%*"}).map;
    EXPECT_EQ(map.objBoxes, (std::vector<ObjElement>{{7, 2, 1, 0, 0}, {6, 0, 0, 3, 0}, {0, 3, 0, 4, 0}}));
    EXPECT_EQ(map.objFloor, (std::vector<ObjElement>{{0, 1, 1, 1, 0}, {0, 2, 0, 2, 0}, {0, 1, 1, 4, 0}}));
    EXPECT_EQ(map.objTp, (std::vector<ObjElement>{{0, 2, 0, 3, 0}}));
    EXPECT_EQ(map.objIce.size(), 2u);  // the empty cell and the ice on the colour piece
}

TEST(BoardLegend, ObstaclesTakeNoPieceModifier) {
    for (const char* token : {"M*", "E~", "Bo", "Y2*", "U!"}) {
        EXPECT_THROW(ReadBoardPicture({token}), std::invalid_argument) << token;
    }
}

}  // namespace
