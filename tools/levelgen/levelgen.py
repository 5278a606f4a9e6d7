#!/usr/bin/env python3
"""Hand-made match-3 levels, written as the level editor writes them.

Each level below is a small ASCII picture of its board (top row first, one
character per cell) plus its moves, difficulty, goals and refill weights.
Running the script writes assets/maps/map<N>.txt for every level and checks
each file it writes; nothing is written unless every level passes.

    tools/levelgen/levelgen.py            write the levels, run every check
    tools/levelgen/levelgen.py --check    compare the committed files with
                                          what the script would write
    tools/levelgen/levelgen.py --playtest [GAMES]
                                          write, then a rough greedy
                                          play-test of every level
                                          (see playtest.py)

What every level is checked for (see the check_* functions): the keys and
their order, sizes, array lengths, codes and ranges; the ground lattice
derived from the board codes; objects on playable cells, one per cell, in
the editor's cell order; teleport channels numbered 1..n in entrance order,
each with one entrance and one exit on the board, and no teleport that can
lead back to itself; 4 to 6 colours and goals the level can feed; every
playable cell on a line of three; every playable cell reachable from a
spawn by falls, slides and teleports (worked out from the board, then
tried with the refill sweeps on drained boards); a refill pool that never
runs dry; start boards over many seeds with a colour for every cell and a
move to make; on the tutorial levels, the shape their first swap makes.

Board characters
    .   playable cell
    -   hole (-1): no cell, falling pieces pass through it
    v   spawner (-2): no cell, the playable cell below it gets new pieces
    #   shelf (-3): no cell, nothing falls past it; the cells below are
        refilled only by pieces sliding in diagonally from the side
    _   empty playable cell: no piece at the start, filled by the first refill
    O   balloon            U   bottle
    1-6 plain colour piece placed at the start
    = | % * +   special placed at the start (row, column, area, colour, fly),
        in the level's `special_colour`
    a-n teleport entrance, A-N the exit of the same letter

Only the Python 3 standard library is used.
"""

import argparse
import json
import os
import random
import sys
from collections import deque
from dataclasses import dataclass

# Board codes.
PLAYABLE, HOLE, SPAWNER, SHELF = 0, -1, -2, -3

# Goal types used here (1 to 6 are the colours).
GOAL_BOTTLE, GOAL_BALLOON = 7, 11
BALLOON, BOTTLE = 7, 8

SPECIAL_CHARS = {'=': 1, '|': 2, '%': 3, '*': 4, '+': 5}
TELEPORT_LETTERS = 'abcdefghijklmn'


@dataclass
class Level:
    number: int
    teaches: str
    layout: str
    move: int
    goals: list            # [(goal type, count)], one or two
    creators: dict         # piece type 1-8 -> weight
    difficulty: int = 0    # 0 normal, 1 hard, 2 super hard
    special_colour: int = 1
    notes: str = ''
    # Tutorial levels: the swap the first tutorial step asks for, and the
    # shape it must make on every start board ('three', 'four', 'square',
    # 'five'). Cells are (x, y), y counted from the bottom row.
    tutorial: tuple = None


# Refill weights used by most levels. The pool must never run dry during
# play (see check_pool): start pieces never give their type back, so the
# pool shrinks by about twice the board before it settles.
FOUR = {1: 13, 2: 13, 3: 13, 4: 13}
FIVE = {1: 15, 2: 15, 3: 15, 4: 15, 5: 15}
SIX = {1: 13, 2: 13, 3: 13, 4: 13, 5: 13, 6: 13}
SIX_BIG = {1: 17, 2: 17, 3: 17, 4: 17, 5: 17, 6: 17}


def with_extra(base, **extra):
    """A copy of a weight table with balloons and/or bottles added."""
    table = dict(base)
    if 'balloon' in extra:
        table[BALLOON] = extra['balloon']
    if 'bottle' in extra:
        table[BOTTLE] = extra['bottle']
    return table


# ---------------------------------------------------------------------------
# The levels
# ---------------------------------------------------------------------------

LEVELS = [
    Level(1, "Swap two neighbours to line up three of a colour.",
          notes="Tutorial move: swap (4,2) with (4,3) (swipe up); it lines up "
                "(2,3) (3,3) (4,3) in colour 1. The colours 2 at (5,3) and 3 at "
                "(4,4) keep the line at three.",
          move=20, difficulty=0, goals=[(1, 20)], creators=FOUR,
          tutorial=((4, 2), (4, 3), 'three'),
          layout="""
.......
.......
....3..
..11.2.
....1..
.......
.......
"""),
    Level(2, "Four in a row leaves a line special.",
          notes="Tutorial move: swap (3,2) with (3,3) (swipe up); it lines up "
                "(1,3) to (4,3) in colour 2 and the line special forms at (3,3). "
                "The colours 1 at (5,3) and 3 at (3,4) keep the line at four.",
          move=20, difficulty=0, goals=[(2, 25)], creators=FOUR,
          tutorial=((3, 2), (3, 3), 'four'),
          layout="""
.......
.......
...3...
.22.21.
...2...
.......
.......
"""),
    Level(3, "A 2 x 2 square of one colour leaves a fly special.",
          notes="Tutorial move: swap (5,4) with (4,4) (swipe left); it closes "
                "the square (3,3) (4,3) (3,4) (4,4) in colour 3. Colours 1 and 2 "
                "at (4,5) and (4,2) keep that column from adding a run.",
          move=22, difficulty=0, goals=[(3, 25), (5, 25)], creators=FIVE,
          tutorial=((5, 4), (4, 4), 'square'),
          layout="""
........
........
....1...
...3.3..
...33...
....2...
........
........
"""),
    Level(4, "Five in a row leaves a colour special.",
          notes="Tutorial move: swap (4,3) with (4,4) (swipe up); it lines up "
                "(2,4) to (6,4) in colour 4 and the colour special forms at (4,4).",
          move=25, difficulty=0, goals=[(4, 30), (1, 30)], creators=FIVE,
          tutorial=((4, 3), (4, 4), 'five'),
          layout="""
.........
.........
.........
.........
..44.44..
....4....
.........
.........
.........
"""),
    Level(5, "Holes: pieces fall straight through the gaps in the board.",
          move=25, difficulty=0, goals=[(2, 28), (5, 28)], creators=FIVE,
          layout="""
.........
.........
..-...-..
..-...-..
.........
....-....
....-....
.........
.........
"""),
    Level(6, "Spawners: on a rounded top, new pieces drop out of the hatches.",
          move=22, difficulty=0, goals=[(3, 38)], creators=FIVE,
          layout="""
--v...v--
-v.....v-
v.......v
.........
.........
.........
.........
.........
.........
"""),
    Level(7, "Shelves: nothing falls past them; pieces slide in diagonally "
             "to fill the cells underneath.",
          move=25, difficulty=0, goals=[(4, 22), (6, 22)], creators=SIX,
          layout="""
.........
.........
.##...##.
.........
.........
....#....
.........
.........
.........
"""),
    Level(8, "Empty cells: parts of the board start empty and the first "
             "refill fills them, under the shelves by diagonal slides.",
          move=22, difficulty=0, goals=[(1, 40)], creators=FIVE,
          layout="""
___...___
__.....__
.........
.##...##.
.__...__.
.........
.........
.........
.........
"""),
    Level(9, "Balloons: line up three balloons to pop them; a popping "
             "balloon bursts everything around it.",
          notes="Each of the three balloon groups is one swap from a row "
                "or a column of three balloons.",
          move=25, difficulty=0, goals=[(GOAL_BALLOON, 12)],
          creators=with_extra(FIVE, balloon=4),
          layout="""
.........
.O.....O.
.O.....O.
..O...O..
.........
...O.O...
....O....
.........
.........
"""),
    Level(10, "Bottles: bottles never match; a match next to a bottle "
              "breaks it.",
          move=25, difficulty=0, goals=[(GOAL_BOTTLE, 12)],
          creators=with_extra(FIVE, bottle=4),
          layout="""
.........
.........
.........
..U...U..
.........
U..U.U..U
.........
..U...U..
.........
"""),
    Level(11, "Teleports: a piece on an entrance jumps to the exit of the "
              "same letter, here two columns to the right, below the gap.",
          move=25, difficulty=0, goals=[(2, 28), (4, 28)], creators=FIVE,
          layout="""
.......--
.......--
.......--
abcdefg--
---------
--ABCDEFG
--.......
--.......
--.......
"""),
    Level(12, "A big board: plan moves across eleven columns.",
          move=30, difficulty=0, goals=[(1, 35), (6, 35)],
          creators=SIX_BIG,
          layout="""
v.........v
...........
...........
..-.....-..
...........
.....-.....
...........
..-.....-..
...........
...........
-.........-
"""),
    Level(13, "Holes and balloons: balloons fall through the gaps too; pop "
              "them where they land.",
          notes="Balloon groups: swap (0,8) with (1,8), (8,8) with (7,8), "
                "(4,1) with (4,2).",
          move=25, difficulty=0, goals=[(GOAL_BALLOON, 12), (3, 25)],
          creators=with_extra(FIVE, balloon=4),
          layout="""
O.......O
.O.....O.
.O.....O.
--.---.--
..O...O..
.........
...O.O...
....O....
.........
"""),
    Level(14, "Bottles under shelves: slide pieces in from the side to "
              "reach them.",
          move=25, difficulty=1, goals=[(GOAL_BOTTLE, 13)],
          creators=with_extra(FIVE, bottle=4),
          layout="""
.........
.........
#.......#
.U.....U.
..##.##..
..U...U..
.........
U...U...U
.........
"""),
    Level(15, "Crossed teleports: each entrance drops its piece on the "
              "far side; balloons ride along.",
          notes="Balloon groups: swap (0,7) with (1,7), (8,7) with (7,7), "
                "(4,0) with (4,1).",
          move=25, difficulty=1, goals=[(GOAL_BALLOON, 12), (5, 28)],
          creators=with_extra(FIVE, balloon=4),
          layout="""
v.......v
O.......O
.O.....O.
.Oab.cdO.
..--.--..
..DC.BA..
.........
...O.O...
....O....
"""),
    Level(16, "Spawners inside the board: the hatches across the middle feed "
              "the cells below them; the cells above fill from the top.",
          move=25, difficulty=1, goals=[(GOAL_BOTTLE, 14), (2, 28)],
          creators=with_extra(FIVE, bottle=4),
          layout="""
.........
.........
.........
v...v...v
.........
.U..U..U.
.........
U.......U
.........
"""),
    Level(17, "Empty cells under shelves and along the bottom: the first "
              "refill fills them, the cells under the shelves only by slides.",
          move=22, difficulty=1, goals=[(4, 34), (5, 34)], creators=FIVE,
          layout="""
.........
.........
.........
#.##.##.#
_.__.__._
.........
.........
.........
_________
"""),
    Level(18, "A wall with teleports: the right half has no spawn; pieces "
              "leaving the bottom of the left half come in at its top.",
          move=28, difficulty=1, goals=[(GOAL_BOTTLE, 15), (1, 28)],
          creators=with_extra(FIVE, bottle=4),
          layout="""
....#ABCD
....#....
....#....
.U..#....
....#.U..
....#....
..U.#..U.
....#....
abcd#U...
"""),
    Level(19, "Everything together: holes, hatches, balloons and bottles.",
          move=28, difficulty=2, goals=[(GOAL_BALLOON, 10), (GOAL_BOTTLE, 8)],
          creators=with_extra(FIVE, balloon=3, bottle=3),
          layout="""
-v.....v-
v.......v
.O.....O.
.O.-.-.O.
..O...O..
.........
..U...U..
.U..-..U.
.........
"""),
    Level(20, "Final test: teleports, shelves, empty cells, balloons and a "
              "bomb to start with.",
          notes="The area special at (4,2) sits between two balloon groups; "
                "the empty cell (4,4) under the shelf fills by a slide.",
          move=30, difficulty=2, goals=[(GOAL_BALLOON, 15), (3, 25)],
          creators=with_extra(SIX, balloon=4), special_colour=3,
          layout="""
v.......v
O.......O
.O.....O.
.Oa.#.bO.
.--._.--.
..B...A..
.O.O%O.O.
..O_._O..
.........
"""),
]


# ---------------------------------------------------------------------------
# Layout -> record
# ---------------------------------------------------------------------------

class LevelError(Exception):
    pass


def parse_layout(level):
    rows = [r for r in level.layout.strip('\n').split('\n')]
    if not rows or any(len(r) != len(rows[0]) for r in rows):
        raise LevelError("layout rows differ in length")
    return rows


def cell_of(rows, x, y):
    """Character of cell (x, y), y counted from the bottom row."""
    return rows[len(rows) - 1 - y][x]


def board_code(ch):
    return {'-': HOLE, 'v': SPAWNER, '#': SHELF}.get(ch, PLAYABLE)


def element(kind, type_, level, x, y):
    return {"kind": kind, "type": type_, "level": level, "x": x, "y": y}


def build_record(level):
    rows = parse_layout(level)
    height, width = len(rows), len(rows[0])
    known = set('.-v#_OU123456') | set(SPECIAL_CHARS) | set(TELEPORT_LETTERS) \
        | set(TELEPORT_LETTERS.upper())
    for r in rows:
        for ch in r:
            if ch not in known:
                raise LevelError(f"unknown layout character {ch!r}")

    # Board codes: rows from the top, each row from the left.
    borad = [board_code(ch) for r in rows for ch in r]

    # Object lists, cell by cell: the bottom row first, each row from the left.
    boxes, ice, tp = [], [], []
    entrances = []      # (letter, x, y) in that order
    exits = {}
    for y in range(height):
        for x in range(width):
            ch = cell_of(rows, x, y)
            if ch in '123456':
                boxes.append(element(0, int(ch), 0, x, y))
            elif ch == 'O':
                boxes.append(element(0, BALLOON, 1, x, y))
            elif ch == 'U':
                boxes.append(element(0, BOTTLE, 1, x, y))
            elif ch in SPECIAL_CHARS:
                boxes.append(element(0, level.special_colour, SPECIAL_CHARS[ch], x, y))
            elif ch == '_':
                ice.append(element(1, 1, 1, x, y))
            elif ch in TELEPORT_LETTERS:
                entrances.append((ch, x, y))
            elif ch in TELEPORT_LETTERS.upper():
                if ch.lower() in exits:
                    raise LevelError(f"teleport exit {ch} placed twice")
                exits[ch.lower()] = (x, y)

    # Channels: the k-th entrance (in file order) gets channel k and pairs
    # with the exit of its letter, as if placed in that order in the editor.
    letters = [e[0] for e in entrances]
    if len(set(letters)) != len(letters):
        raise LevelError("a teleport entrance letter is used twice")
    if set(letters) != set(exits):
        raise LevelError("teleport letters without a partner: "
                         + ''.join(sorted(set(letters) ^ set(exits))))
    channel = {letter: k + 1 for k, letter in enumerate(letters)}
    tp_cells = {}
    for letter, x, y in entrances:
        tp_cells[(x, y)] = element(0, 0, channel[letter], x, y)
    for letter, (x, y) in exits.items():
        tp_cells[(x, y)] = element(0, 1, channel[letter], x, y)
    for y in range(height):
        for x in range(width):
            if (x, y) in tp_cells:
                tp.append(tp_cells[(x, y)])

    record = {
        "mode": 0,
        "width": width,
        "height": height,
        "move": level.move,
        "difficulty": level.difficulty,
        "targets": [{"type": t, "num": n} for t, n in level.goals],
        "creators": [{"k": k, "v": level.creators[k]} for k in sorted(level.creators)],
        "boradData": borad,
        "groundData": ground_data(width, height, borad),
        "objBoxes": boxes,
        "objObstacles": [],
        "objCage": [],
        "objPaoPao": [],
        "objFloor": [],
        "objGrass": [],
        "objRubber": [],
        "objIce": ice,
        "objTp": tp,
        "objSetup": [],
    }
    return record


def serialise(record):
    """The file's bytes: a UTF-8 byte-order mark, then compact JSON."""
    text = json.dumps(record, separators=(',', ':'), ensure_ascii=True)
    return b'\xef\xbb\xbf' + text.encode('utf-8')


# ---------------------------------------------------------------------------
# Ground lattice
# ---------------------------------------------------------------------------

# New code for an old code at a corner of a removed cell, by corner
# (1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right); None: unchanged.
CORNER_TABLE = {
    1: (36, 25, 15, 6),
    3: (42, None, None, None),
    4: (40, None, None, None),
    5: (23, 77, 17, None),
    6: (24, 67, 7, None),
    7: (0, 12, 12, 12),
    11: (35, 26, 16, 5),
    15: (57, 3, None, None),
    16: (47, 4, None, None),
    17: (2, 10, None, None),
    25: (37, None, None, None),
    26: (27, None, None, None),
    27: (None, None, 40, 32),
    37: (None, None, 42, 30),
    47: (None, 40, None, 2),
    57: (None, 42, None, 0),
    67: (30, 12, 12, 12),
    77: (32, None, 10, None),
}


def base_lattice(w, h):
    """lat[i][j]: corner row i from the top, corner column j from the left."""
    lat = [[0] * (w + 1) for _ in range(h + 1)]
    for i in range(h + 1):
        for j in range(w + 1):
            if i == 0:
                if j == 0:
                    code = 10
                elif j < w:
                    code = 7 if j % 2 == 1 else 17
                else:
                    code = 0 if w % 2 == 1 else 2
            elif i < h:
                if j == 0:
                    code = 67 if i % 2 == 1 else 77
                elif j < w:
                    code = 11 if (i + j) % 2 == 0 else 1
                else:
                    code = 47 if (i + j) % 2 == 0 else 57
            else:
                if j == 0:
                    code = 30 if h % 2 == 1 else 32
                elif j < w:
                    code = 27 if (h + j) % 2 == 0 else 37
                else:
                    code = 40 if (h + w) % 2 == 0 else 42
            lat[i][j] = code
    return lat


def change_corner(code, corner):
    if code % 10 in (0, 2):
        return 8
    row = CORNER_TABLE.get(code)
    if row is None or row[corner - 1] is None:
        return code
    return row[corner - 1]


def ground_data(w, h, borad):
    lat = base_lattice(w, h)
    for i in range(h):              # cell rows from the top
        for x in range(w):
            if borad[x + w * i] < 0:
                for (j, ii, corner) in ((x, i, 1), (x + 1, i, 2),
                                        (x, i + 1, 3), (x + 1, i + 1, 4)):
                    lat[ii][j] = change_corner(lat[ii][j], corner)
    return [lat[i][j] for i in range(h + 1) for j in range(w + 1)]


def self_test_ground():
    """The lattices every reader and writer must agree on."""
    def rows(w, h, removed=()):
        borad = [0] * (w * h)
        for x, i in removed:
            borad[x + w * i] = -1
        flat = ground_data(w, h, borad)
        return [flat[i * (w + 1):(i + 1) * (w + 1)] for i in range(h + 1)]
    assert rows(1, 1) == [[10, 0], [30, 40]]
    assert rows(2, 2) == [[10, 7, 2], [67, 11, 57], [32, 37, 40]]
    assert rows(4, 3) == [[10, 7, 17, 7, 2], [67, 11, 1, 11, 57],
                          [77, 1, 11, 1, 47], [30, 27, 37, 27, 42]]
    centre = rows(3, 3, [(1, 1)])
    assert [centre[1][1], centre[1][2], centre[2][1], centre[2][2]] == [35, 25, 15, 5]
    all_gone = rows(3, 2, [(x, i) for x in range(3) for i in range(2)])
    assert all(code % 10 not in (0, 2) for r in all_gone for code in r)
    borad = [SPAWNER, 0, 0, 0, SPAWNER] + [0] * 20
    assert ground_data(5, 5, borad) == [
        8, 12, 17, 7, 2, 8, 12, 5, 1, 11, 15, 2, 77, 1, 11, 1, 11, 57,
        67, 11, 1, 11, 1, 47, 77, 1, 11, 1, 11, 57, 30, 27, 37, 27, 37, 40]


# ---------------------------------------------------------------------------
# The board as the game sees it (read back from the record)
# ---------------------------------------------------------------------------

class Board:
    def __init__(self, record):
        self.w, self.h = record["width"], record["height"]
        self.codes = {}
        for i in range(self.h):
            for x in range(self.w):
                self.codes[(x, self.h - 1 - i)] = record["boradData"][x + self.w * i]
        self.entrance_exit = {}
        exits_by_channel = {}
        for e in record["objTp"]:
            if e["type"] == 1:
                exits_by_channel[e["level"]] = (e["x"], e["y"])
        for e in record["objTp"]:
            if e["type"] == 0 and e["level"] in exits_by_channel:
                self.entrance_exit[(e["x"], e["y"])] = exits_by_channel[e["level"]]
        self.exits = set(exits_by_channel.values())
        self.cells = [c for c in sorted(self.codes, key=lambda c: (c[1], c[0]))
                      if self.codes[c] == PLAYABLE]

    def code(self, x, y):
        return self.codes.get((x, y))

    def playable(self, x, y):
        return self.codes.get((x, y)) == PLAYABLE

    def is_spawn(self, x, y):
        if not self.playable(x, y):
            return False
        if y == self.h - 1:
            return (x, y) not in self.exits
        return self.code(x, y + 1) == SPAWNER

    def sealed(self, n, y):
        """Looking up from (n, y): a shelf comes before a spawner or the top."""
        for yy in range(y, self.h):
            c = self.code(n, yy)
            if c == SHELF:
                return True
            if c == SPAWNER:
                return False
        return False

    def straight_target(self, x, y):
        """First cell below (x, y) past the holes, and whether holes lay between."""
        yy = y - 1
        while yy >= 0 and self.code(x, yy) == HOLE:
            yy -= 1
        if yy < 0:
            return None, True
        return (x, yy), yy < y - 1

    def feeds(self, x, y):
        """Cells a piece standing on (x, y) can move to, over any refill."""
        if (x, y) in self.entrance_exit:
            ex = self.entrance_exit[(x, y)]
            return [ex] if self.playable(*ex) else []
        out = []
        below, through_holes = self.straight_target(x, y)
        if below is not None and self.playable(*below):
            out.append(below)
        if below is not None and not through_holes:
            # Blocked directly below (a piece, a shelf or a spawner): slides.
            # A piece on the side cell refuses the slide; any side piece but
            # one waiting on a teleport entrance falls into the target itself.
            for n in (x - 1, x + 1):
                if 0 <= n < self.w and self.sealed(n, y) and self.playable(n, y - 1) \
                        and (n, y) not in self.entrance_exit:
                    out.append((n, y - 1))
        return out


# ---------------------------------------------------------------------------
# Refill, as the sweeps of the game run it (no obstacles on these boards)
# ---------------------------------------------------------------------------

def refill(board, pieces, rng, new_piece, max_sweeps=None):
    """Fills the empty cells of `pieces` ((x, y) -> piece or None) in place.

    Returns the number of sweeps. Raises LevelError when the sweeps do not
    come to rest (a teleport loop)."""
    max_sweeps = max_sweeps or 4 * board.w * board.h + 10
    order_right_to_left = rng.randrange(2) == 1
    xs = list(range(board.w))
    if order_right_to_left:
        xs.reverse()

    def move(src, dst):
        pieces[dst], pieces[src] = pieces[src], None

    def step(x, y):
        moved = False
        if pieces[(x, y)] is None:
            if not board.is_spawn(x, y):
                return False
            pieces[(x, y)] = new_piece()
            moved = True
        if (x, y) in board.entrance_exit:
            ex = board.entrance_exit[(x, y)]
            if board.playable(*ex) and pieces[ex] is None:
                move((x, y), ex)
                return True
            return moved
        below, through_holes = board.straight_target(x, y)
        if below is not None and board.playable(*below) and pieces[below] is None:
            move((x, y), below)
            return True
        if below is None or through_holes:
            return moved
        for n in (x - 1, x + 1):
            if not (0 <= n < board.w) or not board.sealed(n, y):
                continue
            side = (n, y)
            if board.playable(*side) and pieces[side] is not None:
                continue
            target = (n, y - 1)
            if board.playable(*target) and pieces[target] is None:
                move((x, y), target)
                return True
        return moved

    for sweep in range(1, max_sweeps + 1):
        moved = False
        for y in range(board.h - 1, -1, -1):
            for x in xs:
                if board.playable(x, y) and step(x, y):
                    moved = True
        if not moved:
            return sweep
    raise LevelError("the refill sweeps never came to rest (teleport loop?)")


# ---------------------------------------------------------------------------
# Start colours, as the board building chooses them
# ---------------------------------------------------------------------------

def start_colours(record, rng):
    """(x, y) -> start type of every cell; -1 where no colour was found.

    Follows the board building: listed pieces keep their type (-1 for a
    special), every other playable cell, empty cells included, draws from a
    copy of the pool until a type makes no run of three and no 2 x 2 square
    with the colours set so far."""
    board = Board(record)
    w, h = board.w, board.h
    pool = []
    for c in record["creators"]:
        pool += [c["k"]] * (3 * c["v"])
    colour = {}
    listed = {}
    for e in record["objBoxes"]:
        listed[(e["x"], e["y"])] = -1 if (e["type"] <= 6 and e["level"] > 0) else e["type"]
    for y in range(h):
        for x in range(w):
            if not board.playable(x, y):
                colour[(x, y)] = -1
            else:
                colour[(x, y)] = listed.get((x, y), 0)

    def accepted(x, y, t):
        def run(dx, dy):
            n = 1
            for s in (1, -1):
                xx, yy = x + s * dx, y + s * dy
                while colour.get((xx, yy)) == t:
                    n += 1
                    xx, yy = xx + s * dx, yy + s * dy
            return n
        if run(1, 0) >= 3 or run(0, 1) >= 3:
            return False
        for ox in (0, -1):
            for oy in (0, -1):
                others = [(x + ox + i, y + oy + j) for i in (0, 1) for j in (0, 1)]
                others.remove((x, y))
                if all(colour.get(c) == t for c in others):
                    return False
        return True

    for y in range(h):
        for x in range(w):
            if colour[(x, y)] != 0:
                continue
            choices = list(pool)
            chosen = -1
            while choices:
                t = choices[rng.randrange(len(choices))]
                choices = [e for e in choices if e != t]
                if accepted(x, y, t):
                    chosen = t
                    break
            colour[(x, y)] = chosen
            if chosen != -1:
                pool.remove(chosen)
    return colour, len(pool)


def matches_at(types, x, y):
    """True when the piece at (x, y) is in a run of three or a 2 x 2 square."""
    t = types.get((x, y))
    if t is None or not (1 <= t <= 7):
        return False
    for dx, dy in ((1, 0), (0, 1)):
        n = 1
        for s in (1, -1):
            xx, yy = x + s * dx, y + s * dy
            while types.get((xx, yy)) == t:
                n += 1
                xx, yy = xx + s * dx, yy + s * dy
        if n >= 3:
            return True
    for ox in (0, -1):
        for oy in (0, -1):
            if all(types.get((x + ox + i, y + oy + j)) == t for i in (0, 1) for j in (0, 1)):
                return True
    return False


def has_move(types, specials):
    """A swap of two neighbouring pieces that makes a match, or a special."""
    if specials:
        return True
    for (x, y), t in list(types.items()):
        if t is None:
            continue
        for nb in ((x + 1, y), (x, y + 1)):
            if nb not in types:
                continue
            a, b = types[(x, y)], types[nb]
            types[(x, y)], types[nb] = b, a
            ok = matches_at(types, x, y) or matches_at(types, *nb)
            types[(x, y)], types[nb] = a, b
            if ok:
                return True
    return False


# ---------------------------------------------------------------------------
# Checks
# ---------------------------------------------------------------------------

def check_record(level, record):
    """Everything a level file must satisfy; returns a list of problems."""
    problems = []
    err = problems.append
    w, h = record["width"], record["height"]
    keys = ["mode", "width", "height", "move", "difficulty", "targets", "creators",
            "boradData", "groundData", "objBoxes", "objObstacles", "objCage",
            "objPaoPao", "objFloor", "objGrass", "objRubber", "objIce", "objTp",
            "objSetup"]
    if list(record) != keys:
        err("keys are not the documented keys in the documented order")
    if record["mode"] != 0 or record["objSetup"]:
        err("mode must be 0 and objSetup empty")
    if not (5 <= w <= 11 and 5 <= h <= 11):
        err(f"board {w} x {h} outside 5 to 11")
    if len(record["boradData"]) != w * h:
        err("boradData has the wrong length")
    if any(c not in (PLAYABLE, HOLE, SPAWNER, SHELF) for c in record["boradData"]):
        err("unknown board code")
    if len(record["groundData"]) != (w + 1) * (h + 1):
        err("groundData has the wrong length")
    if record["groundData"] != ground_data(w, h, record["boradData"]):
        err("groundData is not the lattice of the board codes")
    if not (15 <= record["move"] <= 30):
        err(f"move limit {record['move']} outside 15 to 30")
    if record["difficulty"] not in (0, 1, 2):
        err("difficulty outside 0 to 2")

    # Refill weights.
    ks = [c["k"] for c in record["creators"]]
    if ks != sorted(set(ks)) or any(not (1 <= k <= 8) for k in ks):
        err("creators must be distinct piece types 1 to 8 in ascending order")
    if any(c["v"] < 1 for c in record["creators"]):
        err("a creator weight below 1")
    colours = [k for k in ks if k <= 6]
    if not (4 <= len(colours) <= 6):
        err(f"{len(colours)} colours in the refill; 4 to 6 are needed")

    # Goals.
    targets = record["targets"]
    if not (1 <= len(targets) <= 2):
        err("a level needs one or two goals")
    elif len(targets) == 2 and targets[0]["type"] == targets[1]["type"]:
        err("two goals of the same type")
    boxes = record["objBoxes"]
    for t in targets:
        if t["num"] < 1:
            err("a goal count below 1")
        kind = t["type"]
        if 1 <= kind <= 6:
            if kind not in colours:
                err(f"goal colour {kind} is not in the refill")
        elif kind == GOAL_BALLOON:
            if BALLOON not in ks and not any(b["type"] == BALLOON for b in boxes):
                err("balloon goal without balloons")
        elif kind == GOAL_BOTTLE:
            if BOTTLE not in ks and not any(b["type"] == BOTTLE for b in boxes):
                err("bottle goal without bottles")
        else:
            err(f"goal type {kind} is not used by these levels")

    board = Board(record)

    # Object positions: on the board and on playable cells, one per cell and list.
    for name in ("objBoxes", "objIce", "objTp"):
        seen = set()
        prev = None
        for e in record[name]:
            cell = (e["x"], e["y"])
            if list(e) != ["kind", "type", "level", "x", "y"]:
                err(f"{name}: element keys out of order")
            if not (0 <= e["x"] < w and 0 <= e["y"] < h):
                err(f"{name}: {cell} is off the board")
            elif not board.playable(*cell):
                err(f"{name}: {cell} is not a playable cell")
            if cell in seen:
                err(f"{name}: two entries on {cell}")
            seen.add(cell)
            order = (e["y"], e["x"])
            if prev is not None and order <= prev:
                err(f"{name}: entries not in cell order (bottom row first)")
            prev = order
    for e in boxes:
        if e["kind"] != 0 or not (1 <= e["type"] <= 8):
            err(f"objBoxes: unexpected piece {e}")
        elif e["type"] <= 6 and not (0 <= e["level"] <= 5):
            err(f"objBoxes: special level {e['level']} outside 0 to 5")
    for e in record["objIce"]:
        if e["kind"] != 1:
            err("objIce: only empty cells (kind 1) are used")
    box_cells = {(e["x"], e["y"]) for e in boxes}
    for e in record["objIce"]:
        if (e["x"], e["y"]) in box_cells:
            err(f"empty cell {(e['x'], e['y'])} also lists a piece")

    # Teleports: channels 1..n, one entrance and one exit each, on the board.
    entr = [e for e in record["objTp"] if e["type"] == 0]
    exits = [e for e in record["objTp"] if e["type"] == 1]
    if any(e["type"] not in (0, 1) for e in record["objTp"]):
        err("objTp: only teleport entrances and exits are used")
    chans_in = sorted(e["level"] for e in entr)
    chans_out = sorted(e["level"] for e in exits)
    if chans_in != list(range(1, len(entr) + 1)) or chans_out != chans_in:
        err(f"teleport channels not paired 1..n: entrances {chans_in}, exits {chans_out}")
    if len(entr) > 19:
        err("more than 19 teleport channels")
    if [e["level"] for e in entr] != list(range(1, len(entr) + 1)):
        err("entrances are not numbered in the order they are listed")
    for e in exits:
        if e["y"] >= h:
            err("a teleport exit above the board")
        if (e["x"], e["y"]) in board.entrance_exit:
            err("a cell is both an entrance and an exit")
    tp_cells = {(e["x"], e["y"]) for e in record["objTp"]}
    if tp_cells & box_cells:
        err("a teleport cell lists a start piece")

    # Listed pieces must not already match each other.
    listed = {(e["x"], e["y"]): e["type"] for e in boxes if not (e["type"] <= 6 and e["level"])}
    for cell in listed:
        if matches_at(listed, *cell):
            err(f"the pieces listed at the start already match at {cell}")

    problems += check_shape(board)
    problems += check_fill(board)
    problems += check_pool(record, board)
    return problems


POOL_MARGIN = 45


def check_pool(record, board):
    """The refill pool must not run dry in play.

    Every cell without a listed piece takes a pool entry at the start (empty
    cells too) and its piece never gives it back; once those pieces are gone
    every piece on the board is pool-drawn and gives its type back when it
    is destroyed, so the pool holds about
        3 x total weight - 2 x start draws - listed pieces
    from then on. When it runs dry, it holds nothing but the types just
    cleared, and the refill puts them straight back where they matched."""
    pool = 3 * sum(c["v"] for c in record["creators"])
    listed = len(record["objBoxes"])
    draws = len(board.cells) - listed
    low = pool - 2 * draws - listed
    if low < POOL_MARGIN:
        return [f"refill pool of {pool} falls to {low} entries in play; "
                f"raise the weights to keep {POOL_MARGIN} or more"]
    return []


def check_shape(board):
    """No playable cell is cut off: every one lies on a line of three."""
    problems = []
    for (x, y) in board.cells:
        ok = False
        for dx, dy in ((1, 0), (0, 1)):
            for start in (-2, -1, 0):
                if all(board.playable(x + (start + k) * dx, y + (start + k) * dy)
                       for k in range(3)):
                    ok = True
        if not ok:
            problems.append(f"cell {(x, y)} can never be part of a line of three")
    return problems


def check_fill(board):
    """Every playable cell can be reached from a spawn cell by falls, slides
    and teleports; no teleport leads back to itself."""
    problems = []
    spawns = [c for c in board.cells if board.is_spawn(*c)]
    if not spawns:
        return ["no spawn cell"]
    seen = set(spawns)
    queue = deque(spawns)
    while queue:
        c = queue.popleft()
        for nxt in board.feeds(*c):
            if nxt not in seen:
                seen.add(nxt)
                queue.append(nxt)
    for c in board.cells:
        if c not in seen:
            problems.append(f"cell {c} can never be refilled")
    for ent, ex in board.entrance_exit.items():
        # From the exit, can a piece come back to the entrance?
        reach, todo = {ex}, [ex]
        while todo:
            c = todo.pop()
            for nxt in board.feeds(*c):
                if nxt not in reach:
                    reach.add(nxt)
                    todo.append(nxt)
        if ent in reach:
            problems.append(f"teleport {ent} -> {ex} can loop back to itself")
    return problems


def check_refills(record, rounds=300, seed=1):
    """Drains random cells and refills them with the game's sweeps; every
    playable cell must hold a piece afterwards."""
    board = Board(record)
    rng = random.Random(seed)
    pieces = {c: 1 for c in board.cells}
    worst = 0
    for r in range(rounds):
        share = rng.choice((0.1, 0.3, 0.6, 1.0))
        for c in board.cells:
            if rng.random() < share:
                pieces[c] = None
        worst = max(worst, refill(board, pieces, rng, lambda: 1))
        empty = [c for c in board.cells if pieces[c] is None]
        if empty:
            return [f"refill round {r} left {empty} empty"], worst
    return [], worst


def runs_through(colour_at, cell, t):
    """The runs of colour t through cell along x and y (the cell counted) and
    whether a 2 x 2 square of t has the cell as a corner."""
    x, y = cell
    runs = []
    for dx, dy in ((1, 0), (0, 1)):
        n = 1
        for s in (1, -1):
            xx, yy = x + s * dx, y + s * dy
            while colour_at((xx, yy)) == t:
                n += 1
                xx, yy = xx + s * dx, yy + s * dy
        runs.append(n)
    square = any(all(colour_at((x + ox + i, y + oy + j)) == t for i in (0, 1) for j in (0, 1))
                 for ox in (0, -1) for oy in (0, -1))
    return runs[0], runs[1], square


def shape_after_swap(types, a, b):
    """The shape the swap of a and b makes at b: its runs and square."""
    types = dict(types)
    types[a], types[b] = types[b], types[a]
    run_x, run_y, square = runs_through(types.get, b, types[b])
    runs = [run_x, run_y]
    longest = max(runs)
    if longest >= 5:
        return 'five'
    if min(runs) >= 3:
        return 'cross'
    if longest == 4:
        return 'four'
    if square:
        return 'square'
    return 'three' if longest == 3 else None


def check_start_boards(record, seeds=200, tutorial=None):
    """Start boards over many seeds: every cell gets a colour and a move
    exists; on a tutorial level its swap makes the shape it teaches."""
    problems = []
    board = Board(record)
    empty = {(e["x"], e["y"]) for e in record["objIce"] if e["kind"] == 1}
    specials = [e for e in record["objBoxes"] if e["type"] <= 6 and e["level"]]
    least_left = None
    for seed in range(seeds):
        colour, left = start_colours(record, random.Random(seed))
        least_left = left if least_left is None else min(least_left, left)
        uncoloured = [c for c in board.cells if colour[c] == -1
                      and c not in {(e['x'], e['y']) for e in specials}]
        if uncoloured:
            problems.append(f"seed {seed}: no colour for {uncoloured[:4]}")
            break
        types = {c: (None if c in empty else colour[c]) for c in board.cells}
        if not has_move(types, specials):
            problems.append(f"seed {seed}: the start board has no move")
            break
        if tutorial:
            a, b, shape = tutorial
            got = shape_after_swap(types, a, b)
            if got != shape:
                problems.append(f"seed {seed}: the tutorial swap {a}-{b} makes "
                                f"{got}, not {shape}")
                break
    return problems, least_left


def check_set(levels, records):
    """Rules for the whole set of levels."""
    problems = []
    numbers = [lv.number for lv in levels]
    if numbers != list(range(1, len(levels) + 1)) or len(levels) != 20:
        problems.append("levels must be numbered 1 to 20 in order")
    big = [r for r in records if r["width"] == 11 and r["height"] == 11]
    if not big:
        problems.append("no 11 x 11 board")
    for lv, r in zip(levels, records):
        if (r["width"], r["height"]) != (11, 11) and (r["width"] > 9 or r["height"] > 9):
            problems.append(f"level {lv.number}: boards other than 11 x 11 stay at 9 x 9 or less")
        if lv.number <= 4:
            if not (7 <= r["width"] <= 9 and 7 <= r["height"] <= 9):
                problems.append(f"level {lv.number}: tutorial boards are 7 x 7 to 9 x 9")
            if any(c != 0 for c in r["boradData"]) or r["objIce"] or r["objTp"] \
                    or any(t["type"] > 6 for t in r["targets"]):
                problems.append(f"level {lv.number}: tutorial levels are plain colour boards")
        if not lv.teaches:
            problems.append(f"level {lv.number}: say what the level teaches")
    return problems


# ---------------------------------------------------------------------------
# Main
# ---------------------------------------------------------------------------

def repo_root():
    return os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))


def file_name(out_dir, number):
    return os.path.join(out_dir, f"map{number}.txt")


def describe(lv, record):
    kinds = []
    codes = set(record["boradData"])
    for code, name in ((HOLE, "holes"), (SPAWNER, "spawners"), (SHELF, "shelves")):
        if code in codes:
            kinds.append(name)
    if record["objIce"]:
        kinds.append("empty cells")
    if record["objTp"]:
        kinds.append(f"{len(record['objTp']) // 2} teleports")
    if any(b["type"] == BALLOON for b in record["objBoxes"]):
        kinds.append("balloons")
    if any(b["type"] == BOTTLE for b in record["objBoxes"]):
        kinds.append("bottles")
    goals = ', '.join(f"{t['num']} x type {t['type']}" for t in record["targets"])
    return (f"map{lv.number}: {record['width']}x{record['height']} "
            f"move {record['move']} diff {record['difficulty']} goals [{goals}] "
            f"{' '.join(kinds) or 'plain'}")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--out', default=os.path.join(repo_root(), 'assets', 'maps'),
                        help='folder for the level files (default: assets/maps)')
    parser.add_argument('--check', action='store_true',
                        help='only compare the existing files with the generated ones')
    parser.add_argument('--seeds', type=int, default=200,
                        help='start boards to try per level')
    parser.add_argument('--playtest', type=int, nargs='?', const=40, default=0,
                        metavar='GAMES', help='rough greedy play-test, GAMES per level')
    args = parser.parse_args(argv)

    self_test_ground()
    records, failed = [], False
    for lv in LEVELS:
        try:
            record = build_record(lv)
        except LevelError as e:
            print(f"map{lv.number}: {e}")
            failed = True
            records.append(None)
            continue
        problems = check_record(lv, record)
        more, _ = check_refills(record)
        problems += more
        more, least_left = check_start_boards(record, args.seeds, lv.tutorial)
        problems += more
        # The bytes written must read back as the same record.
        data = serialise(record)
        if not data.startswith(b'\xef\xbb\xbf') or \
                json.loads(data[3:].decode('utf-8')) != record:
            problems.append("the file does not read back")
        for p in problems:
            print(f"map{lv.number}: {p}")
        failed |= bool(problems)
        records.append(record)
        if not problems:
            print(describe(lv, record) + f" pool-left>={least_left}")
    if not failed:
        for p in check_set(LEVELS, records):
            print(p)
            failed = True
    if failed:
        print("levels not written: fix the problems above")
        return 1

    if args.check:
        stale = []
        for lv, record in zip(LEVELS, records):
            path = file_name(args.out, lv.number)
            try:
                with open(path, 'rb') as f:
                    same = f.read() == serialise(record)
            except OSError:
                same = False
            if not same:
                stale.append(path)
        for path in stale:
            print(f"out of date: {path}")
        return 1 if stale else 0

    os.makedirs(args.out, exist_ok=True)
    for lv, record in zip(LEVELS, records):
        with open(file_name(args.out, lv.number), 'wb') as f:
            f.write(serialise(record))
    print(f"wrote {len(LEVELS)} levels to {args.out}")

    if args.playtest:
        import playtest
        playtest.run(LEVELS, records, args.playtest)
    return 0


if __name__ == '__main__':
    sys.exit(main())
