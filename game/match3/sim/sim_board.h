#pragma once
// What the headless level player reads off a board: the picture of every cell
// as text, and the checks a settled board must pass. The checks are written
// from the rules of the game, not from the code that moves the pieces, so
// that a refill or a match pass that stops too early shows up here.
#include <optional>
#include <string>
#include <vector>

class GameControl;

// One cell: "" no cell (board code not 0), "." a playable cell without a
// piece, otherwise "kind:type:special" of its piece (for example "0:3:0");
// an obstacle standing in the cell adds ":o<kind>-<level>" (for example
// "0:3:0:o2-1", or ".:o0-2" for a carton with nothing under it).
std::string SimCellText(const GameControl& gc, int x, int y);

// The units of each goal not yet claimed (m_targetCounts), in level-file order.
std::vector<int> SimGoalsLeft(const GameControl& gc);
// The count each goal's slot shows (m_targetCounts2): it waits for the icons to land.
std::vector<int> SimGoalsShown(const GameControl& gc);

// The first fault of the goals over a move, from the units left before it
// (empty for the first look), after it, and the counts shown after it: a goal
// whose units left went up or below zero, or whose shown count is below its
// units left (more icons landed than were launched).
std::optional<std::string> FindGoalFault(const std::vector<int>& before, const std::vector<int>& after,
                                         const std::vector<int>& shown);

// The board's rows from the top row down, each from the left.
std::vector<std::vector<std::string>> SimBoardRows(const GameControl& gc);

// The first match left on the board: a run of three same pieces (same
// colour or balloon, same kind, not falling, no rubber, no bubble cover)
// across or up the board, or a 2 x 2 square of them, described in a short
// sentence; none on a board that has nothing left to match.
std::optional<std::string> FindMatch(const GameControl& gc);

// The first empty playable cell that the refill would still fill: a spawn
// cell, a cell a piece could fall into straight (through gap cells), slide
// into diagonally, or reach through a teleport. None on a settled board.
std::optional<std::string> FindReachableEmptyCell(const GameControl& gc);

// The first piece whose own cell fields disagree with the cell holding it.
std::optional<std::string> FindMisplacedPiece(const GameControl& gc);

// Every fault a settled board must not have, one sentence each.
std::vector<std::string> SettledBoardFaults(const GameControl& gc);
