#pragma once
// The swaps a player could make on the board as it stands, and the two bots
// of the headless level player that choose among them.
//
// A swap drags the piece of (x1, y1) onto the neighbouring cell (x2, y2).
// It is offered when a player's drag would start it (the piece is not held
// or covered, the partner cell is a playable cell without obstacle, cover or
// cage and its piece, if any, is not held; during a tutorial step both cells
// are allowed) and it is valid when the game would play it rather than send
// the pieces back: on the swapped grid a match forms at either cell, or a
// special is moved that may go off (the match rules in test mode).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/random.h"

class GameControl;

// A moves file may also use a tool on a cell: then `tool` is its index (0
// hammer, 1 row and column, 2 area bomb, 3 windmill) and the cell is (x1, y1),
// repeated in (x2, y2).
struct SimSwap {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int tool = -1;  // -1: a swap
    bool operator==(const SimSwap&) const = default;
};

// The names of the four tools in a moves file, by tool index.
inline constexpr std::array<const char*, 4> kSimToolNames{"hammer", "rowcol", "bomb", "windmill"};

// A tool line: the tool `NAME` used on the cell (x, y).
SimSwap SimToolUse(int tool, int x, int y);

// Parses one line of a moves file: a swap "x1 y1 x2 y2" or a tool use
// "--tool NAME X Y" (spaces or tabs; NAME one of kSimToolNames). Blank lines
// and lines starting with '#' give none and no error; anything else gives
// none and an error naming the fault.
std::optional<SimSwap> ParseSimSwap(const std::string& line, std::string* error);

// Whether a drag from (x1, y1) toward (x2, y2) would start a swap rather
// than do nothing or bump the piece (the two cells must be neighbours).
bool IsOfferedSwap(const GameControl& gc, const SimSwap& swap);

// Whether the game would play the swap (it must be offered).
bool IsValidSwap(GameControl& gc, const SimSwap& swap);

// Every valid swap, each pair of cells once: rows from the top, x from the
// left, the right neighbour before the upper one; the piece of the first
// cell is dragged when it can be, else the other.
std::vector<SimSwap> ValidSwaps(GameControl& gc);

// How many pieces the swap would clear at once, estimated from the match
// rules in test mode: the runs (or the square) through both cells, plus the
// reach of each special it sets off.
int EstimateCleared(GameControl& gc, const SimSwap& swap);

enum class SimBotKind { Random, Greedy };

// The bot's choice on this board, or none when no valid swap exists.
// Random: uniform among ValidSwaps. Greedy: the most pieces by
// EstimateCleared, the first in ValidSwaps order on a tie.
std::optional<SimSwap> ChooseSwap(SimBotKind bot, GameControl& gc, eng::Random& random);
