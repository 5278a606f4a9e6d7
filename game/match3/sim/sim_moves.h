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
#include <optional>
#include <string>
#include <vector>

#include "engine/base/random.h"

class GameControl;

struct SimSwap {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool operator==(const SimSwap&) const = default;
};

// Parses one line of a moves file, "x1 y1 x2 y2" (spaces or tabs). Blank
// lines and lines starting with '#' give none and no error; anything else
// that is not four integers gives none and an error naming the fault.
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
