/*
 * Turns a board drawn as text into a level record. The rows are first split into tokens and
 * checked to form a rectangle within the size limit, so the reader can index cells freely. It then
 * fills in the fixed values and the ground lattice and walks the tokens: the base character picks
 * the cell's code or main object, and the characters after it add things to the same cell.
 * Everything is built in a local picture, so a bad token throws and the caller gets no half-filled
 * record.
 */
#include "support/board_picture.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "game/match3/map_ground.h"
#include "game/match3/match3_types.h"

namespace {

// The digit after a letter (a colour or a channel) at token[at], if the caller needs one.
int DigitAt(const std::string& token, size_t at, const char* what) {
    // Accepts 1 to 9, so a zero counts as missing: "T3" at position 1 gives 3, while "T" and "T0"
    // throw.
    if (at >= token.size() || token[at] < '1' || token[at] > '9') {
        throw std::invalid_argument(std::string("missing ") + what + ": " + token);
    }
    return token[at] - '0';
}

// The optional level digit after a base letter at token[at]; `fallback` when there is none.
int LevelAt(const std::string& token, size_t at, int fallback, size_t& next) {
    if (at < token.size() && token[at] >= '1' && token[at] <= '9') {
        next = at + 1;
        return token[at] - '0';
    }
    // The caller's position is left alone, so the next character is read as a modifier: "M3" gives
    // 3 and moves on to 2, while "M@" gives the fallback and still reads the @.
    return fallback;
}

}  // namespace

std::vector<std::vector<std::string>> BoardPictureTokens(const std::vector<std::string>& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<std::string> tokens;
        // Extraction skips runs of spaces, so a token is never empty and its first character can
        // be read without a check.
        for (std::string token; in >> token;) tokens.push_back(token);
        cells.push_back(tokens);
    }
    // The first row sets the width. A later row of another length, a blank one included, is
    // refused as ragged below.
    const size_t w = cells.empty() ? 0 : cells[0].size();
    if (cells.size() > static_cast<size_t>(kBoardMax) || w > static_cast<size_t>(kBoardMax)) {
        throw std::invalid_argument("board larger than 11 x 11");
    }
    for (const auto& row : cells) {
        if (row.size() != w) throw std::invalid_argument("ragged board row");
    }
    return cells;
}

BoardPicture ReadBoardPicture(const std::vector<std::string>& rows, std::vector<Creator> creators) {
    const std::vector<std::vector<std::string>> cells = BoardPictureTokens(rows);
    BoardPicture picture;
    MapData& map = picture.map;
    map.height = static_cast<int>(cells.size());
    map.width = map.height > 0 ? static_cast<int>(cells[0].size()) : 0;
    map.move = 20;
    map.targets = {{1, 99}};
    map.creators = std::move(creators);
    if (map.creators.empty()) {
        for (int k = 1; k <= 6; ++k) map.creators.push_back({k, 10});
    }
    // Every cell starts out playable; only the hole, spawner and shelf characters overwrite this.
    map.boradData.assign(static_cast<size_t>(map.width * map.height), kBoardPlayable);
    // The lattice has one more point than the board in each direction, hence the <= in both loops:
    // a board 3 wide and 2 high gets 4 x 3 = 12 codes.
    for (int i = 0; i <= map.height; ++i) {
        for (int j = 0; j <= map.width; ++j) {
            map.groundData.push_back(MapGround::BaseTileCode(j, i, map.width, map.height));
        }
    }

    // Cells in reading order (top row first), so each list keeps the order of the picture.
    for (int i = 0; i < map.height; ++i) {
        // The picture starts at the top but y counts up from the bottom: with a height of 3, row 0
        // is y = 2 and row 2 is y = 0.
        const int y = map.height - 1 - i;
        for (int x = 0; x < map.width; ++x) {
            const std::string& t = cells[static_cast<size_t>(i)][static_cast<size_t>(x)];
            // A reference into the board data, so the cases below change the cell's code in place.
            int& code = map.boradData[static_cast<size_t>(map.BoardIndex(x, y))];
            const auto box = [&](int kind, int type, int level) { map.objBoxes.push_back({kind, type, level, x, y}); };
            const auto obstacle = [&](int kind, int type, int level) {
                map.objObstacles.push_back({kind, type, level, x, y});
            };
            const char base = t[0];
            // Position of the first character not yet read. Bases that take a digit move it to 2.
            size_t k = 1;
            bool piece = true;  // whether the piece modifiers may follow
            if (base >= '1' && base <= '6') {
                box(0, base - '0', 0);
            } else {
                switch (base) {
                    // Adds no object, yet still counts as a piece, so piece modifiers may follow.
                    case '?': break;
                    case '.':
                        map.objIce.push_back({1, 0, 0, x, y});
                        piece = false;
                        break;
                    case 'Q': box(1, 0, 0); break;
                    case 'P': box(0, 8, 0); break;
                    case 'K': box(7, 1, 1); break;
                    case 'J': box(2, 0, 1); break;
                    case 'S': box(3, 0, 0); break;
                    case 'G': box(4, 0, 1); break;
                    case 'D': box(6, 0, 0); break;
                    case 'T':
                        box(5, DigitAt(t, 1, "colour"), 9);
                        k = 2;
                        break;
                    case 'R':
                    case 'C':
                    case 'A':
                    case 'X':
                    case 'F': {
                        // The position in the string is the special's number, R = 1 up to F = 5.
                        // The dash fills position 0, the value a plain piece has.
                        const int special = static_cast<int>(std::string("-RCAXF").find(base));
                        int colour = 1;
                        // Only 1 to 6 is taken as a colour. In "R7" the 7 stays unread, and the
                        // modifier loop refuses it.
                        if (t.size() > 1 && t[1] >= '1' && t[1] <= '6') {
                            colour = t[1] - '0';
                            k = 2;
                        }
                        box(0, colour, special);
                        break;
                    }
                    case 'W':
                        obstacle(0, 1, 1);
                        piece = false;
                        break;
                    case 'L':
                        obstacle(1, 2, 5);
                        piece = false;
                        break;
                    case 'M':
                        obstacle(0, 2, LevelAt(t, 1, 1, k));
                        piece = false;
                        break;
                    case 'E':
                        obstacle(1, 1, LevelAt(t, 1, 8, k));
                        piece = false;
                        break;
                    case 'B':
                        obstacle(2, 0, 0);
                        piece = false;
                        break;
                    case 'Y':
                        obstacle(3, 0, LevelAt(t, 1, 1, k));
                        piece = false;
                        break;
                    case 'U':
                        obstacle(8, 0, LevelAt(t, 1, 2, k));
                        piece = false;
                        break;
                    case 'H': box(7, 2, 1); break;
                    case 'V':
                        obstacle(7, DigitAt(t, 1, "colour"), 1);
                        k = 2;
                        piece = false;
                        break;
                    case '_':
                        code = kBoardCanFill;
                        piece = false;
                        break;
                    case 'v':
                        code = kBoardCanCreate;
                        piece = false;
                        break;
                    case '=':
                        code = kBoardNotFillCreate;
                        piece = false;
                        break;
                    default: throw std::invalid_argument("unknown cell: " + t);
                }
            }
            // Modifiers are applied from left to right, and a repeated one adds its object again.
            for (; k < t.size(); ++k) {
                const char m = t[k];
                // Checked before anything is added. The other modifiers are accepted on any base,
                // even a hole.
                if ((m == '*' || m == '~' || m == 'o' || m == '!') && !piece) {
                    throw std::invalid_argument(std::string("piece modifier on a cell without a piece: ") + t);
                }
                switch (m) {
                    case '*': map.objIce.push_back({0, 0, 1, x, y}); break;
                    case '~': map.objRubber.push_back({0, 0, 1, x, y}); break;
                    case 'o': map.objRubber.push_back({1, 0, 0, x, y}); break;
                    // Kept beside the map, since the level record has no place for it.
                    case '!': picture.falling.push_back({x, y}); break;
                    case '@': map.objPaoPao.push_back({0, 1, 1, x, y}); break;
                    case '#': map.objCage.push_back({0, 1, 1, x, y}); break;
                    case '+': map.objGrass.push_back({0, 0, 0, x, y}); break;
                    case '%': map.objFloor.push_back({0, 1, 1, x, y}); break;
                    case '$': map.objFloor.push_back({0, 2, 0, x, y}); break;
                    case '^': map.objTp.push_back({0, 2, 0, x, y}); break;
                    case '>':
                    case '<':
                        map.objTp.push_back({0, m == '>' ? 0 : 1, DigitAt(t, k + 1, "teleport channel"), x, y});
                        // Steps over the channel digit, which would otherwise be read as a
                        // modifier: ">3" is an entrance on channel 3 and uses both characters.
                        ++k;
                        break;
                    default: throw std::invalid_argument(std::string("unknown modifier in ") + t);
                }
            }
        }
    }
    return picture;
}
