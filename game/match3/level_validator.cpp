/*
 * Checks a MapData record against the level rules and gives back either the first fault or the
 * warnings of an accepted record. Validator::Run takes the groups of fields in a fixed order, and
 * each group returns an empty Fault to let the next one run. The order carries meaning: later
 * groups index tables and boradData with sizes and positions that earlier ones have proved. The
 * groups share the record, held by reference, and the warnings list, which some of them append to
 * as they go. ReviewLevel hands out both results, while FindLevelFault keeps only the fault.
 */
#include "game/match3/level_validator.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Also the side and stride of the CellOwners table, so width and height must be held to it before
// a cell is claimed.
constexpr int kMaxSide = 11;
constexpr int kMaxGoals = 2;
constexpr int kGoalTypes = 23;
constexpr int kPieceTypes = 8;  // 1 to 6 colours, 7 balloon, 8 bottle
constexpr int kColours = 6;
constexpr int kSpecialTypes = 5;  // Row_Clear .. Fly_Clear
// With at most 8 entries of weight 1000 the pool stays within 3 x 8000 = 24000 entries.
constexpr int kMaxWeight = 1000;  // keeps the refill pool (3 x weight entries) small
constexpr int kCakePieces = 8;
constexpr int kTeleportChannels = 19;
constexpr int kMaxMoves = 999;  // the moves text has room for three digits

using Fault = std::optional<std::string>;

// Takes 64 bits so that list sizes and plain ints go through the same formatter.
std::string N(int64_t value) {
    return std::to_string(value);
}

std::string Item(const char* list, size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Both ends are allowed. An empty result means the value passed, so a caller can write if (Fault f
// = ...) return f and hand the message on unchanged.
Fault Outside(const std::string& what, int value, int lo, int hi) {
    if (value >= lo && value <= hi) {
        return std::nullopt;
    }
    return what + " " + N(value) + " is outside " + N(lo) + " to " + N(hi);
}

// Sets no upper limit: a level checked only here may be as large as an int holds.
Fault Below(const std::string& what, int value, int lo) {
    if (value >= lo) {
        return std::nullopt;
    }
    return what + " " + N(value) + " is below " + N(lo);
}

std::string Cell(int x, int y) {
    return "(" + N(x) + ", " + N(y) + ")";
}

// Which entry of one list already stands on each cell (0 none, else index + 1).
class CellOwners {
public:
    CellOwners() { owners_.fill(0); }
    // Claims the cell for entry `index`; the earlier owner's index when it was taken.
    std::optional<size_t> Claim(int x, int y, size_t index) {
        // The slot is x * 11 + y whatever the board's width, so cell (3, 4) is slot 37. The index
        // is not checked here; callers must first prove the cell is on the board, which keeps it
        // at or below 10 * 11 + 10 = 120.
        int& owner = owners_[static_cast<size_t>(x * kMaxSide + y)];
        if (owner != 0) {
            // The first owner keeps the cell, so a later entry on it is reported against that
            // first one.
            return static_cast<size_t>(owner - 1);
        }
        // Stored one higher because 0 marks a free cell; entry 0 is kept as 1.
        owner = static_cast<int>(index) + 1;
        return std::nullopt;
    }

private:
    std::array<int, kMaxSide * kMaxSide> owners_{};
};

// Holds one check of one record. The record must outlive the object, and a second Run would append
// the same warnings again.
class Validator {
public:
    explicit Validator(const MapData& map) : m_(map) {}

    // Values the game accepts and gives a meaning, though the editor would not write them.
    std::vector<std::string> warnings;

    // Header comes first because it limits width and height, which Board multiplies and the cell
    // checks rely on. Board must come before Teleports, which reads boradData by cell. Warnings
    // found before a fault stay in the list, and it is up to the caller to drop them.
    Fault Run() {
        if (Fault f = Header()) return f;
        if (Fault f = Goals()) return f;
        if (Fault f = Weights()) return f;
        if (Fault f = Board()) return f;
        if (Fault f = Ground()) return f;
        if (Fault f = Boxes()) return f;
        if (Fault f = Obstacles()) return f;
        if (Fault f = Covers("objCage", m_.objCage, "cage")) return f;
        if (Fault f = Covers("objPaoPao", m_.objPaoPao, "bubble cover")) return f;
        if (Fault f = Floors()) return f;
        if (Fault f = OnBoardOncePerCell("objGrass", m_.objGrass)) return f;
        if (Fault f = Rubber()) return f;
        if (Fault f = Ice()) return f;
        return Teleports();
    }

private:
    Fault Header() const {
        if (Fault f = Outside("width", m_.width, 1, kMaxSide)) return f;
        if (Fault f = Outside("height", m_.height, 1, kMaxSide)) return f;
        if (Fault f = Outside("move", m_.move, 1, kMaxMoves)) return f;
        return Outside("difficulty", m_.difficulty, 0, 2);
    }

    // Two goals of the same type are accepted; each is checked by itself.
    Fault Goals() const {
        if (m_.targets.empty() || m_.targets.size() > kMaxGoals) {
            return N(static_cast<int64_t>(m_.targets.size())) + " goals in targets; a level has 1 or 2";
        }
        for (size_t i = 0; i < m_.targets.size(); ++i) {
            const Target& t = m_.targets[i];
            if (Fault f = Outside(Item("targets", i) + " goal type", t.type, 1, kGoalTypes)) return f;
            if (Fault f = Below(Item("targets", i) + " num", t.num, 1)) return f;
        }
        return std::nullopt;
    }

    // Not const, since a negative weight adds a warning. The same piece type may appear twice, and
    // both weights then count towards the total.
    Fault Weights() {
        // One weight per piece type is all the editor writes; a longer list only costs time and memory.
        if (m_.creators.size() > kPieceTypes) {
            return "creators holds " + N(static_cast<int64_t>(m_.creators.size())) + " weights; a level has at most " +
                N(kPieceTypes) + ", one per piece type";
        }
        int64_t total = 0;
        for (size_t i = 0; i < m_.creators.size(); ++i) {
            const Creator& c = m_.creators[i];
            if (Fault f = Outside(Item("creators", i) + " piece type k", c.k, 1, kPieceTypes)) return f;
            // Tested before the range check so that -5 is a warning while 1001 is a fault.
            // Skipping the addition matters too: weights 5 and -5 give a total of 5, not 0, so the
            // negative one cannot cancel a usable one.
            if (c.v < 0) {
                warnings.push_back(Item("creators", i) + ": weight v " + N(c.v) +
                                   " is negative and adds nothing to the refill pool");
                continue;
            }
            if (Fault f = Outside(Item("creators", i) + " weight v", c.v, 0, kMaxWeight)) return f;
            total += c.v;
        }
        // Reached with total 0 when creators is empty or when no weight in it is above 0.
        if (total == 0) {
            return std::string("no refill weights: creators give the refill pool no piece");
        }
        return std::nullopt;
    }

    Fault Board() const {
        // Header has already held both sides to 1 to 11, so the product is between 1 and 121; a 9
        // x 9 board needs 81 codes.
        const size_t expected = static_cast<size_t>(m_.width) * static_cast<size_t>(m_.height);
        if (m_.boradData.size() != expected) {
            return "boradData holds " + N(static_cast<int64_t>(m_.boradData.size())) + " codes, expected " +
                N(m_.width) + " x " + N(m_.height) + " = " + N(static_cast<int64_t>(expected));
        }
        bool anyPlayable = false;
        for (size_t i = 0; i < m_.boradData.size(); ++i) {
            const int code = m_.boradData[i];
            // The codes run without gaps from kBoardNotFillCreate (-3) up to kBoardPlayable (0),
            // so two comparisons cover them.
            if (code > kBoardPlayable || code < kBoardNotFillCreate) {
                const int x = static_cast<int>(i) % m_.width;
                // The list starts at the top row while y counts up from the bottom, so the row is
                // flipped for the message. On a 9 x 9 board index 20 is column 2 of the third row
                // from the top, cell (2, 6). This is the inverse of MapData::BoardIndex.
                const int y = m_.height - 1 - static_cast<int>(i) / m_.width;
                return "boradData code " + N(code) + " at cell " + Cell(x, y) +
                    " is not a board code (0, -1, -2 or -3)";
            }
            anyPlayable = anyPlayable || code == kBoardPlayable;
        }
        if (!anyPlayable) {
            return std::string("boradData has no playable cell (code 0)");
        }
        return std::nullopt;
    }

    // Tiles sit on the corners of cells, one more than the cells each way: a 9 x 9 board needs 10
    // x 10 = 100. Only negative codes are refused; there is no upper limit here.
    Fault Ground() const {
        const int columns = m_.width + 1;
        const size_t expected = static_cast<size_t>(columns) * static_cast<size_t>(m_.height + 1);
        if (m_.groundData.size() != expected) {
            return "groundData holds " + N(static_cast<int64_t>(m_.groundData.size())) + " tiles, expected " +
                N(columns) + " x " + N(m_.height + 1) + " = " + N(static_cast<int64_t>(expected));
        }
        for (size_t i = 0; i < m_.groundData.size(); ++i) {
            if (m_.groundData[i] < 0) {
                // The corner's row is left counting from the top, as in MapData::GroundTileAt,
                // unlike the flipped y of a cell in Board.
                return "groundData tile " + N(m_.groundData[i]) + " at corner " +
                    Cell(static_cast<int>(i) % columns, static_cast<int>(i) / columns) + " is negative";
            }
        }
        return std::nullopt;
    }

    Fault OnBoard(const char* list, size_t i, const ObjElement& e) const {
        if (e.x < 0 || e.x >= m_.width || e.y < 0 || e.y >= m_.height) {
            return Item(list, i) + " at " + Cell(e.x, e.y) + " is off the " + N(m_.width) + " x " + N(m_.height) +
                " board";
        }
        return std::nullopt;
    }

    // Every entry on the board, and no two entries of the list on one cell.
    Fault OnBoardOncePerCell(const char* list, const std::vector<ObjElement>& entries) const {
        // A fresh table for each list, so entries of different lists may share a cell, such as a
        // cage over a piece.
        CellOwners owners;
        for (size_t i = 0; i < entries.size(); ++i) {
            const ObjElement& e = entries[i];
            // Must come before Claim: an x of -1 would otherwise index outside the owner table.
            if (Fault f = OnBoard(list, i, e)) return f;
            if (std::optional<size_t> other = owners.Claim(e.x, e.y, i)) {
                return Item(list, i) + " at " + Cell(e.x, e.y) + " is on the cell of " + Item(list, *other);
            }
        }
        return std::nullopt;
    }

    // For warnings tied to a cell. Weights appends to the list directly because a weight has no
    // cell to name.
    void Warn(int x, int y, const std::string& what) { warnings.push_back("cell " + Cell(x, y) + ": " + what); }

    // Positions and double entries are checked for the whole list first, so a misplaced last entry
    // is reported before a bad type in the first one.
    Fault Boxes() {
        if (Fault f = OnBoardOncePerCell("objBoxes", m_.objBoxes)) return f;
        for (size_t i = 0; i < m_.objBoxes.size(); ++i) {
            const ObjElement& e = m_.objBoxes[i];
            const std::string at = Item("objBoxes", i);
            switch (e.kind) {
                case 0:
                    if (Fault f = Outside(at + " colour piece, balloon or bottle type", e.type, 1, kPieceTypes))
                        return f;
                    // The level is read as a special only for colour pieces: type 3 with level 6
                    // is a fault, while type 7 or 8 passes with any level.
                    if (e.type <= kColours) {
                        if (Fault f = Outside(at + " special", e.level, 0, kSpecialTypes)) return f;
                    }
                    break;
                case 1:  // balloon
                case 3:  // soup
                case 6:  // duck
                    break;
                case 2:
                    if (Fault f = Below(at + " jelly level", e.level, 1)) return f;
                    break;
                case 4:
                    if (Fault f = Below(at + " grass bag level", e.level, 1)) return f;
                    break;
                case 5:
                    if (Fault f = Outside(at + " time bomb colour", e.type, 1, kColours)) return f;
                    break;
                case 7:
                    if (Fault f = Outside(at + " stone type", e.type, 1, 2)) return f;
                    if (Fault f = Below(at + " stone level", e.level, 1)) return f;
                    break;
                // An unknown kind is not a fault, and its type and level are not looked at.
                default:
                    Warn(e.x, e.y,
                         at + " kind " + N(e.kind) +
                             " is not a piece kind (0 to 7); a piece from the refill pool stands here");
                    break;
            }
        }
        return std::nullopt;
    }

    // Cannot use OnBoardOncePerCell, because a 2 x 2 obstacle claims four cells rather than one.
    // The loop finishes one entry before the next, so the first bad entry decides the message.
    Fault Obstacles() {
        CellOwners owners;
        for (size_t i = 0; i < m_.objObstacles.size(); ++i) {
            const ObjElement& e = m_.objObstacles[i];
            const std::string at = Item("objObstacles", i);
            if (Fault f = OnBoard("objObstacles", i, e)) return f;
            if (Fault f = ObstacleKind(at, e)) return f;
            std::vector<std::array<int, 2>> cells{{e.x, e.y}};
            // Such an entry claims no cell, so another obstacle may stand on the same cell without
            // a fault.
            if (e.kind == 1 && (e.type < 1 || e.type > 3)) {
                Warn(e.x, e.y, at + " 2 x 2 obstacle type " + N(e.type) + " is not 1 to 3; nothing is placed");
                continue;
            }
            if (e.kind == 1) {
                // A 2 x 2 obstacle stands at its top-left cell and covers the cells right and below.
                if (e.x == m_.width - 1) {
                    return at + " 2 x 2 obstacle at " + Cell(e.x, e.y) + " reaches past the last column";
                }
                // y counts up from the bottom, so the lower half of an obstacle at y 0 would lie
                // in row -1.
                if (e.y == 0) {
                    return at + " 2 x 2 obstacle at " + Cell(e.x, e.y) + " reaches below the bottom row";
                }
                // An obstacle at (3, 4) covers (3, 4), (4, 4), (3, 3) and (4, 3). The two edge
                // checks above keep these cells on the board, as Claim needs.
                cells = {{e.x, e.y}, {e.x + 1, e.y}, {e.x, e.y - 1}, {e.x + 1, e.y - 1}};
            }
            for (const auto& [x, y] : cells) {
                // The cells of one entry differ from each other, so a clash always names an
                // earlier entry.
                if (std::optional<size_t> other = owners.Claim(x, y, i)) {
                    return at + " covers cell " + Cell(x, y) + ", already taken by " + Item("objObstacles", *other);
                }
            }
        }
        return std::nullopt;
    }

    // A single-cell obstacle made by Init(type, level): a carton, a lamp, or for any other type the
    // template's own picture.
    Fault PlainObstacle(const std::string& at, const ObjElement& e) {
        if (e.type != 1 && e.type != 2) {
            Warn(e.x, e.y,
                 at + " carton or lamp type " + N(e.type) + " is not 1 or 2; the obstacle keeps the template picture");
        }
        // The level must be at least 1 even when the type only earned a warning.
        return Below(at + " carton or lamp level", e.level, 1);
    }

    // Checks type and level by kind; the space an obstacle takes up is left to Obstacles. Not
    // const, as unknown kinds add a warning.
    Fault ObstacleKind(const std::string& at, const ObjElement& e) {
        switch (e.kind) {
            case 0: return PlainObstacle(at, e);
            case 1:
                // Among the 2 x 2 obstacles only type 1 has its level checked, as a count of
                // pieces from 1 to 8.
                if (e.type == 1) {
                    return Outside(at + " cake pieces", e.level, 1, kCakePieces);
                }
                return std::nullopt;
            case 2:  // bread machine
            case 5:  // ice machine
                return std::nullopt;
            case 3: return Below(at + " toy box level", e.level, 1);
            case 4: return Below(at + " gift box level", e.level, 1);
            case 6: return Below(at + " jewelry level", e.level, 1);
            case 7:
                if (Fault f = Outside(at + " colour carton colour", e.type, 1, kColours)) return f;
                return Below(at + " colour carton level", e.level, 1);
            case 8: return Below(at + " flowerpot level", e.level, 1);
            // Kind 9 with level 0 gets the warning here and then a fault from PlainObstacle, so
            // the record is rejected.
            default:
                Warn(e.x, e.y, at + " kind " + N(e.kind) + " is not an obstacle kind (0 to 8); it is made like kind 0");
                return PlainObstacle(at, e);
        }
    }

    // Shared by objCage and objPaoPao, whose rules are the same; `name` only words the message.
    Fault Covers(const char* list, const std::vector<ObjElement>& entries, const char* name) const {
        if (Fault f = OnBoardOncePerCell(list, entries)) return f;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (Fault f = Below(Item(list, i) + " " + name + " level", entries[i].level, 1)) return f;
        }
        return std::nullopt;
    }

    Fault Floors() const {
        if (Fault f = OnBoardOncePerCell("objFloor", m_.objFloor)) return f;
        for (size_t i = 0; i < m_.objFloor.size(); ++i) {
            const ObjElement& e = m_.objFloor[i];
            if (e.type == 1) {  // any other type is an oil cell
                if (Fault f = Below(Item("objFloor", i) + " sand floor level", e.level, 1)) return f;
            }
        }
        return std::nullopt;
    }

    // Any kind other than 1 counts as rubber here and needs a level of at least 1.
    Fault Rubber() const {
        if (Fault f = OnBoardOncePerCell("objRubber", m_.objRubber)) return f;
        for (size_t i = 0; i < m_.objRubber.size(); ++i) {
            const ObjElement& e = m_.objRubber[i];
            if (e.kind != 1) {  // kind 1 is a bubble overlay
                if (Fault f = Below(Item("objRubber", i) + " rubber level", e.level, 1)) return f;
            }
        }
        return std::nullopt;
    }

    // Stricter than the box and obstacle lists: an unknown kind is a fault, not a warning. The
    // level matters only for kind 0.
    Fault Ice() const {
        if (Fault f = OnBoardOncePerCell("objIce", m_.objIce)) return f;
        for (size_t i = 0; i < m_.objIce.size(); ++i) {
            const ObjElement& e = m_.objIce[i];
            if (e.kind < 0 || e.kind > 2) {
                return Item("objIce", i) + " kind " + N(e.kind) + " is not 0 (ice), 1 (empty cell) or 2 (bubble)";
            }
            if (e.kind == 0) {
                if (Fault f = Below(Item("objIce", i) + " ice level", e.level, 1)) return f;
            }
        }
        return std::nullopt;
    }

    // Works in two passes because an entrance may stand in the list before its exit: the first
    // pass records the exits, the second looks up each entrance. An exit without an entrance
    // passes.
    Fault Teleports() {
        if (Fault f = OnBoardOncePerCell("objTp", m_.objTp)) return f;
        // One slot more than there are channels, so channels 1 to 19 index it directly and slot 0
        // stays unused.
        std::array<int, kTeleportChannels + 1> exitOf{};  // entry index + 1 of each channel's exit
        for (size_t i = 0; i < m_.objTp.size(); ++i) {
            const ObjElement& e = m_.objTp[i];
            const std::string at = Item("objTp", i);
            if (e.type < 0 || e.type > 2) {
                Warn(e.x, e.y,
                     at + " type " + N(e.type) + " is not 0 (entrance), 1 (exit) or 2 (duck exit); it does nothing");
                continue;
            }
            // A duck exit leaves before the channel check, so its level may hold any value.
            if (e.type == 2) {
                continue;
            }
            // Guards the index into exitOf, both below and in the second pass.
            if (Fault f = Outside(at + " teleport channel", e.level, 1, kTeleportChannels)) return f;
            if (e.type == 1) {
                // The cell can be read because Board has proved the size of boradData and the list
                // check above has proved the position.
                if (m_.BoardCodeAt(e.x, e.y) != kBoardPlayable) {
                    Warn(e.x, e.y, at + " teleport exit of channel " + N(e.level) + " is not on a playable cell");
                }
                // The board keeps the last exit of a channel; an earlier one receives nothing.
                int& exit = exitOf[static_cast<size_t>(e.level)];
                // With exits of channel 4 at entries 2 and 5, the slot holds 3 when entry 5
                // arrives; the warning names entry 2, and the slot becomes 6.
                if (exit != 0) {
                    const ObjElement& first = m_.objTp[static_cast<size_t>(exit - 1)];
                    Warn(first.x, first.y,
                         Item("objTp", static_cast<size_t>(exit - 1)) + " teleport exit of channel " + N(e.level) +
                             " is replaced by the later exit " + at + " at " + Cell(e.x, e.y) +
                             "; no teleported piece arrives here");
                }
                exit = static_cast<int>(i) + 1;
            }
        }
        for (size_t i = 0; i < m_.objTp.size(); ++i) {
            const ObjElement& e = m_.objTp[i];
            // The type test must stay first: entries of other types may hold a level outside the
            // table, and the && keeps them from indexing it.
            if (e.type == 0 && exitOf[static_cast<size_t>(e.level)] == 0) {
                return Item("objTp", i) + " teleport entrance of channel " + N(e.level) + " has no exit";
            }
        }
        return std::nullopt;
    }

    // A reference, not a copy, so the record must not change or go away during the check.
    const MapData& m_;
};

}  // namespace

LevelReview ReviewLevel(const MapData& map) {
    Validator validator(map);
    LevelReview review;
    review.fault = validator.Run();
    // Warnings leave the validator only for an accepted record, which keeps the promise that they
    // are empty beside a fault.
    if (!review.fault) {
        review.warnings = std::move(validator.warnings);
    }
    return review;
}

// The warnings are dropped with the temporary validator; the returned fault is a string of its
// own.
std::optional<std::string> FindLevelFault(const MapData& map) {
    return Validator(map).Run();
}
