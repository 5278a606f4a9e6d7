#!/usr/bin/env python3
"""Hand-made match-3 levels, written as the level editor writes them.

Each level below is a board picture (top row first) plus its moves,
difficulty, goals and refill weights. The pictures use the board legend of
the tests, written down once at the top of tests/support/board_picture.h;
the generator reads the part of it these levels use:

    ?    playable cell; the board building gives it a start colour
    .    empty playable cell: no piece at the start, filled by the first refill
    _    hole: no cell, falling pieces pass through it
    v    spawner: no cell, the playable cell below it gets new pieces
    =    shelf: no cell, nothing falls past it
    1-6  colour piece placed at the start     Q balloon     P bottle
    Rn Cn An Xn Fn  row / column / area / colour / fly special of colour n
    J jelly   S soup   G grass bag   D duck   K stone   H grass clump
    W carton   Mn lamp   Vn colour carton of colour n   B bread machine
    Yn toy box   Un flowerpot   En cake / L cloth: 2 x 2, written at the
         top-left cell; the three cells right and below stay ?
    after a base: * ice   ~ rubber   o bubble   # cage   @ bubble cover
         + grass grown   % sand floor   $ oil   ^ duck exit
    >n <n  (after ?) teleport entrance / exit of channel n; channels are
           numbered 1..n in the order the file lists the entrances (bottom
           row first, each row from the left)
    Tn   time bomb of colour n (from the tests' legend)
  and three objects only these levels use:
    N    bubble machine: 2 x 2, written at the top-left cell like the cloth
    I    ice machine     Zn jewelry of level n (2 when left out)

The board rules live in the game only. Every level written is validated by
levelcheck (a rejection or a warning fails the run) and played by m3sim with
the greedy bot over a few seeds (a stuck game or a start board without a move
fails it); a tutorial level's swap must be a valid first move on every seed.
How often the greedy bot wins each level is measured over 50 seeds by
tools/winrates/winrates.py, which keeps the table in assets/maps/README.md.
What stays here is what only the generator knows: the layouts, the design
rules of this set of levels, and the bytes of the files.

    tools/levelgen/levelgen.py            write assets/maps/map<N>.txt after
                                          every check passes
    tools/levelgen/levelgen.py --check    write into a temporary folder, run
                                          the checks and compare with the
                                          committed files byte for byte

levelcheck and m3sim are taken from --tools DIR (default: the first of
build/test/bin and build/release/bin that holds both). Only the Python 3
standard library is used.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass

# Board codes.
PLAYABLE, HOLE, SPAWNER, SHELF = 0, -1, -2, -3
BOARD_CODES = {'_': HOLE, 'v': SPAWNER, '=': SHELF}

# Goal types used here (1 to 6 are the colours).
GOAL_BOTTLE, GOAL_CARTON, GOAL_SAND, GOAL_GRASS, GOAL_BALLOON = 7, 8, 9, 10, 11
GOAL_SOUP, GOAL_DUCK, GOAL_CAKE, GOAL_JELLY, GOAL_BREAD, GOAL_LAMP = 12, 13, 14, 15, 16, 17
GOAL_BUBBLE, GOAL_CLUMP, GOAL_OIL, GOAL_CLOTH, GOAL_JEWELRY, GOAL_FLOWERPOT = 18, 19, 20, 21, 22, 23
BALLOON, BOTTLE = 7, 8

SPECIALS = {'R': 1, 'C': 2, 'A': 3, 'X': 4, 'F': 5}

LEVEL_COUNT = 50
# From here on every level teaches one of the objects that act on their own
# (time bombs, machines, oil, jewelry) and its notes say how it plays.
FIRST_MACHINE_LEVEL = 41


@dataclass
class Level:
    number: int
    teaches: str
    layout: str
    move: int
    goals: list            # [(goal type, count)], one or two
    creators: dict         # piece type 1-8 -> weight
    difficulty: int = 0    # 0 normal, 1 hard, 2 super hard
    notes: str = ''
    # Tutorial levels: the swap the first tutorial step asks for and the
    # shape it is meant to make ('three', 'four', 'square', 'five'). Cells
    # are (x, y), y counted from the bottom row.
    tutorial: tuple = None


# Refill weights used by most levels. Start pieces never give their type
# back to the refill pool, so it shrinks by about twice the board before it
# settles: these weights keep it from running dry in play.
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
          move=18, difficulty=0, goals=[(1, 69)], creators=FOUR,
          tutorial=((4, 2), (4, 3), 'three'),
          layout="""
? ? ? ? ? ? ?
? ? ? ? ? ? ?
? ? ? ? 3 ? ?
? ? 1 1 ? 2 ?
? ? ? ? 1 ? ?
? ? ? ? ? ? ?
? ? ? ? ? ? ?
"""),
    Level(2, "Four in a row leaves a line special.",
          notes="Tutorial move: swap (3,2) with (3,3) (swipe up); it lines up "
                "(1,3) to (4,3) in colour 2 and the line special forms at (3,3). "
                "The colours 1 at (5,3) and 3 at (3,4) keep the line at four.",
          move=15, difficulty=0, goals=[(2, 56)], creators=FOUR,
          tutorial=((3, 2), (3, 3), 'four'),
          layout="""
? ? ? ? ? ? ?
? ? ? ? ? ? ?
? ? ? 3 ? ? ?
? 2 2 ? 2 1 ?
? ? ? 2 ? ? ?
? ? ? ? ? ? ?
? ? ? ? ? ? ?
"""),
    Level(3, "A 2 x 2 square of one colour leaves a fly special.",
          notes="Tutorial move: swap (5,4) with (4,4) (swipe left); it closes "
                "the square (3,3) (4,3) (3,4) (4,4) in colour 3. Colours 1 and 2 "
                "at (4,5) and (4,2) keep that column from adding a run.",
          move=14, difficulty=0, goals=[(3, 25), (5, 25)], creators=FIVE,
          tutorial=((5, 4), (4, 4), 'square'),
          layout="""
? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ?
? ? ? ? 1 ? ? ?
? ? ? 3 ? 3 ? ?
? ? ? 3 3 ? ? ?
? ? ? ? 2 ? ? ?
? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ?
"""),
    Level(4, "Five in a row leaves a colour special.",
          notes="Tutorial move: swap (4,3) with (4,4) (swipe up); it lines up "
                "(2,4) to (6,4) in colour 4 and the colour special forms at (4,4).",
          move=13, difficulty=0, goals=[(4, 30), (1, 30)], creators=FIVE,
          tutorial=((4, 3), (4, 4), 'five'),
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? 4 4 ? 4 4 ? ?
? ? ? ? 4 ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(5, "Holes: pieces fall straight through the gaps in the board.",
          move=25, difficulty=0, goals=[(2, 28), (5, 28)], creators=FIVE,
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? _ ? ? ? _ ? ?
? ? _ ? ? ? _ ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? _ ? ? ? ?
? ? ? ? _ ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(6, "Spawners: on a rounded top, new pieces drop out of the hatches.",
          move=18, difficulty=0, goals=[(3, 38)], creators=FIVE,
          layout="""
_ _ v ? ? ? v _ _
_ v ? ? ? ? ? v _
v ? ? ? ? ? ? ? v
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(7, "Shelves: nothing falls past them; pieces slide in diagonally "
             "to fill the cells underneath.",
          move=29, difficulty=0, goals=[(4, 22), (6, 22)], creators=SIX,
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? = = ? ? ? = = ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? = ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(8, "Empty cells: parts of the board start empty and the first "
             "refill fills them, under the shelves by diagonal slides.",
          move=22, difficulty=0, goals=[(1, 40)], creators=FIVE,
          layout="""
. . . ? ? ? . . .
. . ? ? ? ? ? . .
? ? ? ? ? ? ? ? ?
? = = ? ? ? = = ?
? . . ? ? ? . . ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(9, "Balloons: line up three balloons to pop them; a popping "
             "balloon bursts everything around it.",
          notes="Each of the three balloon groups is one swap from a row "
                "or a column of three balloons.",
          move=16, difficulty=0, goals=[(GOAL_BALLOON, 21)],
          creators=with_extra(FIVE, balloon=4),
          layout="""
? ? ? ? ? ? ? ? ?
? Q ? ? ? ? ? Q ?
? Q ? ? ? ? ? Q ?
? ? Q ? ? ? Q ? ?
? ? ? ? ? ? ? ? ?
? ? ? Q ? Q ? ? ?
? ? ? ? Q ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(10, "Bottles: bottles never match; a match next to a bottle "
              "breaks it.",
          move=15, difficulty=0, goals=[(GOAL_BOTTLE, 18)],
          creators=with_extra(FIVE, bottle=4),
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? P ? ? ? P ? ?
? ? ? ? ? ? ? ? ?
P ? ? P ? P ? ? P
? ? ? ? ? ? ? ? ?
? ? P ? ? ? P ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(11, "Teleports: a piece on an entrance jumps to the exit of the "
              "same letter, here two columns to the right, below the gap.",
          move=24, difficulty=0, goals=[(2, 28), (4, 28)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   _   _
?   ?   ?   ?   ?   ?   ?   _   _
?   ?   ?   ?   ?   ?   ?   _   _
?>1 ?>2 ?>3 ?>4 ?>5 ?>6 ?>7 _   _
_   _   _   _   _   _   _   _   _
_   _   ?<1 ?<2 ?<3 ?<4 ?<5 ?<6 ?<7
_   _   ?   ?   ?   ?   ?   ?   ?
_   _   ?   ?   ?   ?   ?   ?   ?
_   _   ?   ?   ?   ?   ?   ?   ?
"""),
    Level(12, "A big board: plan moves across eleven columns.",
          move=29, difficulty=0, goals=[(1, 35), (6, 35)],
          creators=SIX_BIG,
          layout="""
v ? ? ? ? ? ? ? ? ? v
? ? ? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ? ? ?
? ? _ ? ? ? ? ? _ ? ?
? ? ? ? ? ? ? ? ? ? ?
? ? ? ? ? _ ? ? ? ? ?
? ? ? ? ? ? ? ? ? ? ?
? ? _ ? ? ? ? ? _ ? ?
? ? ? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ? ? ?
_ ? ? ? ? ? ? ? ? ? _
"""),
    Level(13, "Holes and balloons: balloons fall through the gaps too; pop "
              "them where they land.",
          notes="Balloon groups: swap (0,8) with (1,8), (8,8) with (7,8), "
                "(4,1) with (4,2).",
          move=17, difficulty=0, goals=[(GOAL_BALLOON, 12), (3, 25)],
          creators=with_extra(FIVE, balloon=4),
          layout="""
Q ? ? ? ? ? ? ? Q
? Q ? ? ? ? ? Q ?
? Q ? ? ? ? ? Q ?
_ _ ? _ _ _ ? _ _
? ? Q ? ? ? Q ? ?
? ? ? ? ? ? ? ? ?
? ? ? Q ? Q ? ? ?
? ? ? ? Q ? ? ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(14, "Bottles under shelves: slide pieces in from the side to "
              "reach them.",
          move=16, difficulty=1, goals=[(GOAL_BOTTLE, 13)],
          creators=with_extra(FIVE, bottle=4),
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
= ? ? ? ? ? ? ? =
? P ? ? ? ? ? P ?
? ? = = ? = = ? ?
? ? P ? ? ? P ? ?
? ? ? ? ? ? ? ? ?
P ? ? ? P ? ? ? P
? ? ? ? ? ? ? ? ?
"""),
    Level(15, "Crossed teleports: each entrance drops its piece on the "
              "far side; balloons ride along.",
          notes="Balloon groups: swap (0,7) with (1,7), (8,7) with (7,7), "
                "(4,0) with (4,1).",
          move=17, difficulty=1, goals=[(GOAL_BALLOON, 12), (5, 28)],
          creators=with_extra(FIVE, balloon=4),
          layout="""
v   ?   ?   ?   ?   ?   ?   ?   v
Q   ?   ?   ?   ?   ?   ?   ?   Q
?   Q   ?   ?   ?   ?   ?   Q   ?
?   Q   ?>1 ?>2 ?   ?>3 ?>4 Q   ?
?   ?   _   _   ?   _   _   ?   ?
?   ?   ?<4 ?<3 ?   ?<2 ?<1 ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   Q   ?   Q   ?   ?   ?
?   ?   ?   ?   Q   ?   ?   ?   ?
"""),
    Level(16, "Spawners inside the board: the hatches across the middle feed "
              "the cells below them; the cells above fill from the top.",
          move=18, difficulty=1, goals=[(GOAL_BOTTLE, 14), (2, 28)],
          creators=with_extra(FIVE, bottle=4),
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
v ? ? ? v ? ? ? v
? ? ? ? ? ? ? ? ?
? P ? ? P ? ? P ?
? ? ? ? ? ? ? ? ?
P ? ? ? ? ? ? ? P
? ? ? ? ? ? ? ? ?
"""),
    Level(17, "Empty cells under shelves and along the bottom: the first "
              "refill fills them, the cells under the shelves only by slides.",
          move=20, difficulty=1, goals=[(4, 34), (5, 34)], creators=FIVE,
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
= ? = = ? = = ? =
. ? . . ? . . ? .
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
. . . . . . . . .
"""),
    Level(18, "A wall with teleports: the right half has no spawn; pieces "
              "leaving the bottom of the left half come in at its top.",
          move=18, difficulty=1, goals=[(GOAL_BOTTLE, 15), (1, 28)],
          creators=with_extra(FIVE, bottle=4),
          layout="""
?   ?   ?   ?   =   ?<1 ?<2 ?<3 ?<4
?   ?   ?   ?   =   ?   ?   ?   ?
?   ?   ?   ?   =   ?   ?   ?   ?
?   P   ?   ?   =   ?   ?   ?   ?
?   ?   ?   ?   =   ?   P   ?   ?
?   ?   ?   ?   =   ?   ?   ?   ?
?   ?   P   ?   =   ?   ?   P   ?
?   ?   ?   ?   =   ?   ?   ?   ?
?>1 ?>2 ?>3 ?>4 =   P   ?   ?   ?
"""),
    Level(19, "Everything together: holes, hatches, balloons and bottles.",
          move=19, difficulty=2, goals=[(GOAL_BALLOON, 10), (GOAL_BOTTLE, 8)],
          creators=with_extra(FIVE, balloon=3, bottle=3),
          layout="""
_ v ? ? ? ? ? v _
v ? ? ? ? ? ? ? v
? Q ? ? ? ? ? Q ?
? Q ? _ ? _ ? Q ?
? ? Q ? ? ? Q ? ?
? ? ? ? ? ? ? ? ?
? ? P ? ? ? P ? ?
? P ? ? _ ? ? P ?
? ? ? ? ? ? ? ? ?
"""),
    Level(20, "Final test: teleports, shelves, empty cells, balloons and a "
              "bomb to start with.",
          notes="The area special at (4,2) sits between two balloon groups; "
                "the empty cell (4,4) under the shelf fills by a slide.",
          move=25, difficulty=2, goals=[(GOAL_BALLOON, 15), (3, 25)],
          creators=with_extra(SIX, balloon=4),
          layout="""
v   ?   ?   ?   ?   ?   ?   ?   v
Q   ?   ?   ?   ?   ?   ?   ?   Q
?   Q   ?   ?   ?   ?   ?   Q   ?
?   Q   ?>1 ?   =   ?   ?>2 Q   ?
?   _   _   ?   .   ?   _   _   ?
?   ?   ?<2 ?   ?   ?   ?<1 ?   ?
?   Q   ?   Q   A3  Q   ?   Q   ?
?   ?   Q   .   ?   .   Q   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
"""),    Level(21, "Cartons: a match next to a carton breaks it.",
          move=12, difficulty=0, goals=[(GOAL_CARTON, 12)], creators=FIVE,
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? W W ? ? ? W W ?
? W ? ? ? ? ? W ?
? ? ? ? ? ? ? ? ?
? W ? ? ? ? ? W ?
? W W ? ? ? W W ?
? ? ? ? ? ? ? ? ?
"""),
    Level(22, "Sand floors: clear the pieces standing on the sand to sweep it away.",
          move=12, difficulty=0, goals=[(GOAL_SAND, 16)], creators=FIVE,
          layout="""
?  ?  ?  ?  ?  ?  ?  ?  ?
?  ?  ?  ?  ?  ?  ?  ?  ?
?  ?  ?  ?  ?  ?  ?  ?  ?
?  ?  ?  ?  ?  ?  ?  ?  ?
?  ?  ?  ?  ?  ?  ?  ?  ?
?  ?  ?% ?% ?% ?% ?  ?  ?
?  ?  ?% ?% ?% ?% ?  ?  ?
?  ?  ?% ?% ?% ?% ?  ?  ?
?  ?  ?% ?% ?% ?% ?  ?  ?
"""),
    Level(23, "Lamps: they break like cartons; light up every lamp.",
          move=12, difficulty=0, goals=[(GOAL_LAMP, 6), (GOAL_CARTON, 6)], creators=FIVE,
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? M ? ? ? ? ? M ?
? ? W ? ? ? W ? ?
? M ? ? W ? ? M ?
? ? W ? ? ? W ? ?
? M ? ? W ? ? M ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(24, "Ice: a match on an iced piece only cracks the ice; the sand "
              "under it goes at once.",
          move=19, difficulty=0, goals=[(GOAL_SAND, 12), (2, 25)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?*% ?%  ?   ?   ?*% ?   ?   ?%  ?*%
?   ?   ?   ?   ?   ?   ?   ?   ?
?%  ?*% ?   ?   ?%  ?   ?   ?*% ?%
?   ?   ?   ?   ?   ?   ?   ?   ?
?*% ?   ?   ?   ?*% ?   ?   ?   ?*%
"""),
    Level(25, "Jelly: a match next to a jelly squashes it.",
          move=10, difficulty=0, goals=[(GOAL_JELLY, 10)], creators=FIVE,
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? J ? ? ? J ? ?
? ? ? ? J ? ? ? ?
? J ? ? ? ? ? J ?
? ? ? J ? J ? ? ?
? J ? ? ? ? ? J ?
? ? ? J ? J ? ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(26, "Cages and bubble covers: match a caged piece once to open its "
              "cage; a match next to a cover pops it, then the bottle under it.",
          notes="The caged pieces are colour 3; no two of them share a line of three.",
          move=17, difficulty=0, goals=[(3, 38), (GOAL_BOTTLE, 12)],
          creators=with_extra(FIVE, bottle=3),
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   3#  ?   ?   P@  ?   ?   3#  ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   3#  P   ?   P   3#  ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   P@  ?   ?   3#  ?   ?   P@  ?
?   ?   ?   P   ?   P   ?   ?   ?
?   3#  ?   ?   ?   ?   ?   3#  ?
"""),
    Level(27, "A cake: each refill after a match beside it takes one slice.",
          move=12, difficulty=0, goals=[(GOAL_CAKE, 8), (1, 25)], creators=FIVE,
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? E8 ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(28, "Bubbles on pieces: clear a bubbled piece to burst its bubble.",
          move=12, difficulty=0, goals=[(GOAL_BUBBLE, 12)], creators=FIVE,
          layout="""
?  ?  ?  ?  ?  ?  ?  ?  ?
?  ?o ?  ?  ?  ?  ?  ?o ?
?  ?  ?  ?o ?  ?o ?  ?  ?
?  ?  ?  ?  ?  ?  ?  ?  ?
?o ?  ?  ?  ?o ?  ?  ?  ?o
?  ?  ?  ?  ?  ?  ?  ?  ?
?  ?  ?o ?  ?  ?  ?o ?  ?
?  ?o ?  ?  ?o ?  ?  ?o ?
?  ?  ?  ?  ?  ?  ?  ?  ?
"""),
    Level(29, "Rubber and soup: a match beside a rubbered piece peels the "
              "rubber; peeled soup is collected.",
          move=12, difficulty=0, goals=[(GOAL_SOUP, 6)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   S~  ?   ?   ?   S~  ?   ?
?   ?   ?   ?   ?~  ?   ?   ?   ?
?   ?~  ?   ?   S~  ?   ?   ?~  ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   S~  ?   ?~  ?   ?~  ?   S~  ?
?   ?   ?   ?   S~  ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
"""),
    Level(30, "Grass: a match touching grass spreads it; a grass bag bursts "
              "its row and column into grass.",
          move=12, difficulty=1, goals=[(GOAL_GRASS, 66)], creators=FIVE,
          layout="""
?  ?  ?  ?  ?  ?  ?  ?  ?
?  ?  ?  ?  ?  ?  ?  ?  ?
?  ?  G  ?  ?  ?  G  ?  ?
?  ?  ?  ?  ?  ?  ?  ?  ?
?  ?  ?  ?  ?+ ?  ?  ?  ?
?  ?  ?  ?+ ?+ ?+ ?  ?  ?
?  ?  G  ?  ?  ?  G  ?  ?
?  ?  ?  ?  ?  ?  ?  ?  ?
?+ ?+ ?  ?  ?  ?  ?  ?+ ?+
"""),
    Level(31, "Stones never move and only specials break them; the line "
              "specials wait beside the grass clumps.",
          notes="Each clump shares a row or a column with a line special "
                "placed at the start; the soups sit in rubber.",
          move=12, difficulty=1, goals=[(GOAL_CLUMP, 4), (GOAL_SOUP, 4)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   H   ?   ?   R2  ?   ?   H   ?
?   ?   S~  ?   ?   ?   S~  ?   ?
?   C3  ?   K   ?   K   ?   C4  ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   H   ?   S~  ?   S~  ?   H   ?
?   ?   ?   ?   R1  ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
"""),
    Level(32, "Ducks: clear the pieces under a duck to bring it down to the "
              "exits along the bottom; a toy box lets its duck out when broken.",
          move=23, difficulty=1, goals=[(GOAL_DUCK, 5)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   D   ?   ?   ?   D   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   Y   ?   Y   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?^  ?^  ?^  ?^  ?^  ?^  ?^  ?^  ?^
"""),
    Level(33, "Cloth: a match beside it removes the colour it matched from the "
              "cloth, one colour per refill.",
          move=12, difficulty=1, goals=[(GOAL_CLOTH, 5), (GOAL_JELLY, 8)], creators=FIVE,
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? J ? ? ? ? ? J ?
? ? ? ? ? ? ? ? ?
? J ? L ? ? ? J ?
? ? ? ? ? ? ? ? ?
? J ? ? ? ? ? J ?
? ? ? J ? J ? ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(34, "Bread machines: every match beside one bakes a loaf; the "
              "bubbled pieces sit under covers.",
          move=13, difficulty=1, goals=[(GOAL_BREAD, 10), (GOAL_BUBBLE, 10)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?o  ?   ?   ?   ?   ?   ?o  ?
?   ?   ?o@ ?   ?   ?   ?o@ ?   ?
?   ?   ?   B   ?   B   ?   ?   ?
?   ?o  ?   ?   ?   ?   ?   ?o  ?
?   ?   ?o@ ?   ?   ?   ?o@ ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?o  ?   ?   ?o  ?   ?   ?o  ?
?   ?   ?   ?   ?   ?   ?   ?   ?
"""),
    Level(35, "Flowerpots: crack every pot once and they all go together.",
          move=12, difficulty=1, goals=[(GOAL_FLOWERPOT, 6), (GOAL_GRASS, 12)], creators=FIVE,
          layout="""
?  ?  ?  ?  ?  ?  ?  ?  ?
?  ?  ?  ?  ?  ?  ?  ?  ?
?  U  ?  ?  ?  ?  ?  U  ?
?  ?  ?  ?  G  ?  ?  ?  ?
?  ?  U  ?  ?  ?  U  ?  ?
?  ?  ?  ?  ?  ?  ?  ?  ?
?  U  ?  ?  ?  ?  ?  U  ?
?  ?  ?  ?+ ?+ ?+ ?  ?  ?
?  ?  ?  ?+ ?+ ?+ ?  ?  ?
"""),
    Level(36, "Oil and colour cartons: a colour carton breaks only beside a "
              "match of its colour; oil spreads on a turn that cleans none.",
          move=12, difficulty=1, goals=[(GOAL_CARTON, 6), (GOAL_OIL, 6)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   W   V1  ?   ?   ?   V2  W   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   W   ?   ?$  ?   ?$  ?   W   ?
?   ?   ?   ?$  ?#  ?$  ?   ?   ?
?   W   ?   ?$  ?   ?$  ?   W   ?
?   ?   V3  ?   ?   ?   V4  ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
"""),
    Level(37, "Oil under ice, stones in the way: clean the oil and break the "
              "clumps with specials.",
          notes="The clumps share lines with the specials placed at the start.",
          move=26, difficulty=1, goals=[(GOAL_OIL, 12), (GOAL_CLUMP, 4)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   H   ?   C1  ?   H   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   K   ?   ?   ?   ?   ?   K   ?
?$  ?*$ ?$  ?   A2  ?   ?$  ?*$ ?$
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   H   ?   R3  ?   H   ?   ?
?$  ?$  ?*$ ?   ?   ?   ?*$ ?$  ?$
?   ?   ?   ?   ?   ?   ?   ?   ?
"""),
    Level(38, "A cake and a cloth side by side: keep matching along both.",
          move=12, difficulty=1, goals=[(GOAL_CAKE, 8), (GOAL_CLOTH, 5)], creators=FIVE,
          layout="""
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? E8 ? ? ? ? L ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
? ? ? ? ? ? ? ? ?
"""),
    Level(39, "Ducks and bread: toy boxes and colour cartons guard the way down.",
          move=23, difficulty=2, goals=[(GOAL_DUCK, 4), (GOAL_BREAD, 8)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   D   ?   ?   ?   D   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   B   ?   ?   ?   ?
?   Y   ?   ?   ?   ?   ?   Y   ?
?   ?   V5  ?   ?   ?   V1  ?   ?
?   ?   ?   ?   B   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?^  ?^  ?^  ?^  ?^  ?^  ?^  ?^  ?^
"""),
    Level(40, "Final test on a big board: lamps, flowerpots, oil and sand.",
          move=12, difficulty=2, goals=[(GOAL_LAMP, 6), (GOAL_FLOWERPOT, 6)],
          creators=FIVE,
          layout="""
v   ?   ?   ?   ?   ?   ?   ?   ?   ?   v
?   ?   ?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   M   ?   ?   ?   ?   ?   M   ?   ?
?   ?   ?   ?   U   ?   U   ?   ?   ?   ?
?   U   ?   ?   ?   ?   ?   ?   ?   U   ?
?   ?   ?   M   ?   ?   ?   M   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?   ?   ?
?   U   ?   ?   ?   ?   ?   ?   ?   U   ?
?   ?   M   ?   ?   ?   ?   ?   M   ?   ?
?   ?   ?   ?$  ?$  ?%  ?$  ?$  ?   ?   ?
_   ?   ?   ?%  ?%  ?%  ?%  ?%  ?   ?   _
"""),    Level(41, "Time bombs: each piece of a bomb's colour that is cleared counts it down; "
              "at zero it blows up its row and its column.",
          notes="The four bombs stand among the cartons: match their colours "
                "to set them off. The first bomb of a colour (leftmost, then lowest) "
                "counts alone until it goes off.",
          move=10, difficulty=0, goals=[(GOAL_CARTON, 12)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   W   ?   ?   ?   ?   ?   W   ?
?   W   ?   ?   T1  ?   ?   W   ?
W   ?   T2  ?   ?   ?   T3  ?   W
?   W   ?   ?   ?   ?   ?   W   ?
?   W   ?   ?   T4  ?   ?   W   ?
?   ?   ?   ?   W   ?   ?   ?   ?
?   ?   ?   ?   W   ?   ?   ?   ?
"""),
    Level(42, "Jewelry: a match beside it chips one level; a piece left at "
              "level 1 grows back unless it is hit again on the next turn.",
          notes="Eight jewels of level 2 in two clusters: hit a jewel on two "
                "turns running, or with a special, to take it.",
          move=30, difficulty=0, goals=[(GOAL_JEWELRY, 8)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   Z   ?   ?   ?   ?   ?   Z   ?
?   ?   Z   ?   ?   ?   Z   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   Z   ?   ?   ?   Z   ?   ?
?   Z   ?   ?   ?   ?   ?   Z   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
"""),
    Level(43, "A bubble machine: three hits charge it and it shoots three "
              "bubbles onto pieces; clear the bubbled pieces.",
          notes="The machine sits in the middle, so matches around it charge it; "
                "the bubbles it shoots are the goal, besides the few placed at the start.",
          move=28, difficulty=0, goals=[(GOAL_BUBBLE, 14)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?o  ?   ?   ?   ?   ?   ?o  ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   N   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?o  ?   ?   ?   ?   ?   ?o  ?
?   ?   ?   ?   ?   ?   ?   ?   ?
"""),
    Level(44, "Ice machines: after every plain move one piece next to a machine "
              "freezes; break the ice before the corners lock up.",
          notes="Two machines on the edges; special combinations do not run them, "
                "and a move that cracks ice beside a machine makes no new ice.",
          move=17, difficulty=1, goals=[(2, 32), (4, 32)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   I   ?   ?   ?   ?   ?   I   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?*  ?   ?*  ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
"""),
    Level(45, "Oil and time bombs: oil spreads one cell after every turn that "
              "cleans none; the bombs' blasts clean whole rows.",
          notes="The oil lies along the bottom; the bombs in rows 1 and 3 sweep "
                "it when they go off.",
          move=16, difficulty=1, goals=[(GOAL_OIL, 12)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   T1  ?   ?   ?   T2  ?   ?
?$  ?   ?   ?$  ?$  ?$  ?   ?   ?$
?$  ?$  ?   T3  ?   T4  ?   ?$  ?$
?$  ?$  ?   ?   ?   ?   ?   ?$  ?$
"""),
    Level(46, "Jewelry by ice machines: frozen pieces cannot move, so chip the "
              "jewels before the ice closes in.",
          notes="The machine in the middle freezes a piece beside the jewels after "
                "most moves; cracking that ice first keeps the machine quiet.",
          move=23, difficulty=1, goals=[(GOAL_JEWELRY, 6), (3, 20)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   Z   ?   ?   ?   Z   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   Z   ?   ?   I   ?   ?   Z   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   Z   ?   ?   ?   Z   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
"""),
    Level(47, "A bubble machine over oil: charge the machine for bubbles while "
              "keeping the oil from spreading.",
          notes="Matches on the oil both clean it and keep it from spreading; the "
                "machine above the oil is charged by the same matches.",
          move=25, difficulty=1, goals=[(GOAL_BUBBLE, 10), (GOAL_OIL, 8)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   N   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?$  ?   ?   ?   ?$  ?   ?
?   ?$  ?$  ?   ?   ?   ?$  ?$  ?
?   ?   ?$  ?   ?   ?   ?$  ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
"""),
    Level(48, "Time bombs beside jewelry: a blast hits every jewel on its row "
              "and column at once.",
          notes="Each bomb shares a row or a column with two jewels; set it off "
                "on the turn after the jewels were chipped to finish them.",
          move=24, difficulty=1, goals=[(GOAL_JEWELRY, 8)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   Z   ?   ?   ?   ?   ?   Z   ?
?   ?   ?   ?   T2  ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   Z   T1  ?   ?   ?   T3  Z   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   T4  ?   ?   ?   ?
?   Z   ?   ?   ?   ?   ?   Z   ?
?   ?   Z   ?   ?   ?   Z   ?   ?
"""),
    Level(49, "Machines everywhere: the ice machines freeze pieces while the "
              "bubble machine covers them with bubbles, on spreading oil.",
          notes="Burst the bubbles and clean the oil together; the ice machines "
                "in the corners slow down the sides.",
          move=24, difficulty=2, goals=[(GOAL_BUBBLE, 4), (GOAL_OIL, 4)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   I   ?   ?   ?   ?   ?   I   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   N   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?$  ?   ?   ?   ?
?$  ?   ?   ?   ?$  ?   ?   ?   ?$
?   ?   ?   ?   ?   ?   ?   ?   ?
"""),
    Level(50, "Final test: time bombs, both machines, oil and jewelry on one board.",
          notes="The bombs clear the rows of jewels and oil; the bubble machine "
                "needs matches at the top, the ice machine guards the bottom.",
          move=27, difficulty=2, goals=[(GOAL_JEWELRY, 4), (GOAL_OIL, 6)], creators=FIVE,
          layout="""
?   ?   ?   ?   ?   ?   ?   ?   ?
?   ?   ?   N   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?   ?   ?   ?
?   Z   ?   ?   T2  ?   ?   Z   ?
?   ?   T1  ?   ?   ?   T3  ?   ?
?   Z   ?   ?   ?   ?   ?   Z   ?
?   ?   ?   ?   I   ?   ?   ?   ?
?$  ?   Z   ?   ?   ?   Z   ?   ?$
?$  ?$  ?   ?   ?   ?   ?   ?$  ?$
"""),
]


# ---------------------------------------------------------------------------
# Layout -> record
# ---------------------------------------------------------------------------

class LevelError(Exception):
    pass


def parse_layout(level):
    """The picture's tokens, rows from the top."""
    rows = [r.split() for r in level.layout.strip('\n').split('\n')]
    if not rows or any(len(r) != len(rows[0]) for r in rows):
        raise LevelError("layout rows differ in length")
    return rows


def element(kind, type_, level, x, y):
    return {"kind": kind, "type": type_, "level": level, "x": x, "y": y}


# Pieces by base letter: (kind, type, level) of their objBoxes entry.
PIECES = {
    'Q': (0, BALLOON, 1), 'P': (0, BOTTLE, 1),
    'J': (2, 0, 1), 'S': (3, 0, 0), 'G': (4, 0, 1), 'D': (6, 0, 0),
    'K': (7, 1, 1), 'H': (7, 2, 1),
}
# Obstacles by base letter: (kind, type, level when no digit follows); the digit
# after M, E, Y and U is their level.
OBSTACLES = {
    'W': (0, 1, 1), 'M': (0, 2, 1), 'E': (1, 1, 8), 'L': (1, 2, 5),
    'B': (2, 0, 0), 'Y': (3, 0, 1), 'U': (8, 0, 2),
    'N': (1, 3, 0), 'I': (5, 0, 0), 'Z': (6, 0, 2),
}
LEVELLED = 'MEYUZ'
# Modifiers that lay something on a cell's piece, in its cell or under it.
PIECE_MODS = '*~o'


def parse_token(t):
    """One picture token: (base, digit or None, modifiers, channel pairs)."""
    if not t:
        raise LevelError("empty layout token")
    base, rest = t[0], t[1:]
    digit = None
    if base in SPECIALS or base in 'VT' or base in LEVELLED:
        digits = '123456789' if base in LEVELLED else '123456'
        if rest[:1] and rest[0] in digits:
            digit, rest = int(rest[0]), rest[1:]
        elif base in 'VT':
            raise LevelError(f"layout token {t!r}: a colour carton or time bomb needs its colour")
    mods, channels = [], []
    i = 0
    while i < len(rest):
        m = rest[i]
        if m in '<>':
            if i + 1 >= len(rest) or not rest[i + 1].isdigit() or rest[i + 1] == '0':
                raise LevelError(f"layout token {t!r}: a teleport needs its channel")
            channels.append((m, int(rest[i + 1])))
            i += 2
            continue
        if m not in '*~o@#+%$^':
            raise LevelError(f"layout token {t!r} is not one these levels use")
        mods.append(m)
        i += 1
    return base, digit, mods, channels


def build_record(level):
    rows = parse_layout(level)
    height, width = len(rows), len(rows[0])

    def token(x, y):
        return rows[height - 1 - y][x]

    # Board codes: rows from the top, each row from the left.
    borad = [BOARD_CODES.get(t, PLAYABLE) for r in rows for t in r]

    # Object lists, cell by cell: the bottom row first, each row from the left.
    lists = {name: [] for name in ('objBoxes', 'objObstacles', 'objCage', 'objPaoPao', 'objFloor',
                                   'objGrass', 'objRubber', 'objIce', 'objTp')}
    boxes, ice, tp = lists['objBoxes'], lists['objIce'], lists['objTp']
    for y in range(height):
        for x in range(width):
            t = token(x, y)
            if t in BOARD_CODES:
                continue
            base, digit, mods, channels = parse_token(t)
            has_piece = True
            if base in '123456':
                boxes.append(element(0, int(base), 0, x, y))
            elif base == '?':
                pass
            elif base in PIECES:
                boxes.append(element(*PIECES[base], x, y))
            elif base in SPECIALS:
                boxes.append(element(0, digit or 1, SPECIALS[base], x, y))
            elif base == 'T':
                # The countdown always starts at 9, whatever the file says.
                boxes.append(element(5, digit, 9, x, y))
            elif base == '.':
                ice.append(element(1, 1, 1, x, y))
                has_piece = False
            elif base in OBSTACLES:
                kind, type_, lv = OBSTACLES[base]
                lists['objObstacles'].append(element(kind, type_, digit or lv, x, y))
                has_piece = False
            elif base == 'V':
                lists['objObstacles'].append(element(7, digit, 1, x, y))
                has_piece = False
            else:
                raise LevelError(f"layout token {t!r} is not one these levels use")
            if not has_piece and any(m in PIECE_MODS for m in mods):
                raise LevelError(f"layout token {t!r}: an overlay needs a piece")
            if ('*' in mods) + ('o' in mods) > 1:
                raise LevelError(f"layout token {t!r}: a piece carries one overlay")
            if ('%' in mods) + ('$' in mods) > 1:
                raise LevelError(f"layout token {t!r}: a cell has one floor")
            for m in mods:
                if m == '%':
                    lists['objFloor'].append(element(0, 1, 1, x, y))
                elif m == '$':
                    lists['objFloor'].append(element(0, 2, 0, x, y))
                elif m == '#':
                    lists['objCage'].append(element(0, 1, 1, x, y))
                elif m == '@':
                    lists['objPaoPao'].append(element(0, 1, 1, x, y))
                elif m == '+':
                    lists['objGrass'].append(element(0, 0, 0, x, y))
                elif m == '~':
                    lists['objRubber'].append(element(0, 1, 1, x, y))
                elif m == '*':
                    ice.append(element(0, 1, 1, x, y))
                elif m == 'o':
                    ice.append(element(2, 1, 0, x, y))
                elif m == '^':
                    tp.append(element(0, 2, 0, x, y))
            for direction, channel in channels:
                tp.append(element(0, 0 if direction == '>' else 1, channel, x, y))
    for name, entries in lists.items():
        cells = [(e["x"], e["y"]) for e in entries]
        if len(cells) != len(set(cells)):
            raise LevelError(f"{name} lists a cell twice")

    entrances = [e for e in tp if e["type"] == 0]
    if [e["level"] for e in entrances] != list(range(1, len(entrances) + 1)):
        raise LevelError("teleport entrances are not numbered 1..n in file order")
    exits = sorted(e["level"] for e in tp if e["type"] == 1)
    if exits != list(range(1, len(entrances) + 1)):
        raise LevelError(f"teleport exits {exits} do not pair with the entrances")

    return {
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
        "objObstacles": lists['objObstacles'],
        "objCage": lists['objCage'],
        "objPaoPao": lists['objPaoPao'],
        "objFloor": lists['objFloor'],
        "objGrass": lists['objGrass'],
        "objRubber": lists['objRubber'],
        "objIce": ice,
        "objTp": tp,
        "objSetup": [],
    }


def serialise(record):
    """The file's bytes: a UTF-8 byte-order mark, then compact JSON."""
    text = json.dumps(record, separators=(',', ':'), ensure_ascii=True)
    return b'\xef\xbb\xbf' + text.encode('utf-8')


# ---------------------------------------------------------------------------
# Ground lattice
# ---------------------------------------------------------------------------

# The game draws the background from the file's groundData and never derives
# it, so the generator writes it as the level editor does.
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
# Design rules of this set (the game's own rules are checked by the tools)
# ---------------------------------------------------------------------------

def count(entries, **match):
    return sum(all(e[k] == v for k, v in match.items()) for e in entries)


# What each object goal counts, and how many units the board holds at the start
# (None: the goal can ask for more than the start board shows).
GOAL_SUPPLY = {
    8: ("carton", lambda r: count(r["objObstacles"], kind=0, type=1)),
    9: ("sand floor", lambda r: count(r["objFloor"], type=1)),
    # Grass spreads from the grown cells and the grass bags over the free cells.
    10: ("grass", lambda r: (sum(c == PLAYABLE for c in r["boradData"]) - len(r["objGrass"]) - len(r["objObstacles"]))
         if r["objGrass"] or count(r["objBoxes"], kind=4) else 0),
    12: ("soup", lambda r: sum(1 for b in r["objBoxes"] if b["kind"] == 3
                               and any((e["x"], e["y"]) == (b["x"], b["y"]) for e in r["objRubber"]))),
    # Ducks come back while the goal has ducks left; at least one must start on the board.
    13: ("duck", lambda r: None if (count(r["objBoxes"], kind=6) + count(r["objObstacles"], kind=3))
         and count(r["objTp"], type=2) else 0),
    14: ("cake", lambda r: sum(e["level"] for e in r["objObstacles"] if e["kind"] == 1 and e["type"] == 1)),
    15: ("jelly", lambda r: count(r["objBoxes"], kind=2)),
    # A bread machine is never used up.
    16: ("bread", lambda r: None if count(r["objObstacles"], kind=2) else 0),
    17: ("lamp", lambda r: count(r["objObstacles"], kind=0, type=2)),
    # A bubble machine keeps shooting bubbles onto pieces.
    18: ("bubble", lambda r: None if count(r["objObstacles"], kind=1, type=3) else count(r["objIce"], kind=2)),
    19: ("grass clump", lambda r: count(r["objBoxes"], kind=7, type=2)),
    20: ("oil", lambda r: count(r["objFloor"], type=2)),
    21: ("cloth", lambda r: 5 * count(r["objObstacles"], kind=1, type=2)),
    22: ("jewelry", lambda r: count(r["objObstacles"], kind=6)),
    23: ("flowerpot", lambda r: count(r["objObstacles"], kind=8)),
}


def err_two_by_two(record, err):
    """Nothing else is listed on the three cells a 2 x 2 obstacle covers beside its own."""
    for o in record["objObstacles"]:
        if o["kind"] != 1:
            continue
        covered = {(o["x"] + 1, o["y"]), (o["x"], o["y"] - 1), (o["x"] + 1, o["y"] - 1)}
        for name in ("objBoxes", "objCage", "objPaoPao", "objRubber", "objIce"):
            for e in record[name]:
                if (e["x"], e["y"]) in covered | {(o["x"], o["y"])}:
                    err(f"{name} entry at {(e['x'], e['y'])} lies under the 2 x 2 obstacle at {(o['x'], o['y'])}")
        if any(record["boradData"][x + record["width"] * (record["height"] - 1 - y)] != PLAYABLE
               for x, y in covered if 0 <= x < record["width"] and 0 <= y < record["height"]):
            err(f"the 2 x 2 obstacle at {(o['x'], o['y'])} covers a cell that is not playable")


def check_design(level, record):
    """What these levels promise beyond a valid file; returns a list of problems."""
    problems = []
    err = problems.append
    w, h = record["width"], record["height"]
    if not (5 <= w <= 11 and 5 <= h <= 11):
        err(f"board {w} x {h} outside 5 to 11")
    if not (10 <= record["move"] <= 30):
        err(f"move limit {record['move']} outside 10 to 30")
    ks = [c["k"] for c in record["creators"]]
    colours = [k for k in ks if k <= 6]
    if not (4 <= len(colours) <= 6):
        err(f"{len(colours)} colours in the refill; 4 to 6 are needed")
    targets = record["targets"]
    if not (1 <= len(targets) <= 2):
        err("a level needs one or two goals")
    boxes = record["objBoxes"]
    for t in targets:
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
        elif kind in GOAL_SUPPLY:
            name, supply = GOAL_SUPPLY[kind]
            have = supply(record)
            if have is not None and t["num"] > have:
                err(f"{name} goal asks for {t['num']}; the board holds {have}")
            if have == 0:
                err(f"{name} goal without {name}")
        else:
            err(f"goal type {kind} is not used by these levels")
    err_two_by_two(record, err)
    # No playable cell is cut off: every one lies on a line of three.
    playable = {(x, h - 1 - i) for i in range(h) for x in range(w)
                if record["boradData"][x + w * i] == PLAYABLE}
    for (x, y) in sorted(playable, key=lambda c: (c[1], c[0])):
        if not any(all((x + (s + k) * dx, y + (s + k) * dy) in playable for k in range(3))
                   for dx, dy in ((1, 0), (0, 1)) for s in (-2, -1, 0)):
            err(f"cell {(x, y)} can never be part of a line of three")
    return problems


def check_set(levels, records):
    """Rules for the whole set of levels."""
    problems = []
    numbers = [lv.number for lv in levels]
    if numbers != list(range(1, len(levels) + 1)) or len(levels) != LEVEL_COUNT:
        problems.append(f"levels must be numbered 1 to {LEVEL_COUNT} in order")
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
        if lv.number >= FIRST_MACHINE_LEVEL and not lv.notes:
            problems.append(f"level {lv.number}: the notes say how the level plays")
    late = [r for lv, r in zip(levels, records) if lv.number >= FIRST_MACHINE_LEVEL]
    wanted = (("objBoxes", dict(kind=5), "time bombs"), ("objObstacles", dict(kind=1, type=3), "bubble machines"),
              ("objObstacles", dict(kind=5), "ice machines"), ("objFloor", dict(type=2), "oil"),
              ("objObstacles", dict(kind=6), "jewelry"))
    for name, match, label in wanted:
        if late and not any(count(r[name], **match) for r in late):
            problems.append(f"levels {FIRST_MACHINE_LEVEL} on use no {label}")
    return problems


# ---------------------------------------------------------------------------
# The game's checks: levelcheck and m3sim
# ---------------------------------------------------------------------------

def find_tools(given):
    root = repo_root()
    dirs = [given] if given else [os.path.join(root, 'build', p, 'bin') for p in ('test', 'release')]
    for d in dirs:
        tools = [os.path.join(d, name) for name in ('levelcheck', 'm3sim')]
        if all(os.access(t, os.X_OK) for t in tools):
            return tools
    raise SystemExit(f"levelgen: levelcheck and m3sim not found in {', '.join(dirs)}; "
                     "build them first (cmake --build --preset test) or pass --tools DIR")


def run_levelcheck(levelcheck, paths):
    """Problems by file: anything but an OK line (a rejection, a warning) counts."""
    out = subprocess.run([levelcheck] + paths, capture_output=True, text=True)
    problems = [line for line in out.stdout.splitlines() if not line.startswith('OK ')]
    if out.returncode != 0 and not problems:
        problems.append(f"levelcheck exited with status {out.returncode}: {out.stderr.strip()}")
    return problems


def run_m3sim(m3sim, args):
    """The JSON lines m3sim printed, and a problem (None when it ended normally)."""
    out = subprocess.run([m3sim] + args, capture_output=True, text=True)
    lines = [json.loads(line) for line in out.stdout.splitlines() if line.startswith('{')]
    if out.returncode != 0 or not lines or 'result' not in lines[-1]:
        return lines, f"m3sim {' '.join(args)} exited with status {out.returncode}: {out.stderr.strip()}"
    return lines, None


def play_test(m3sim, lv, path, games, scratch):
    """Greedy games over a few seeds; a tutorial's swap as the first move."""
    problems = []
    for seed in range(1, games + 1):
        lines, problem = run_m3sim(m3sim, ['--level-file', path, '--seed', str(seed), '--bot', 'greedy'])
        if problem:
            problems.append(problem)
            continue
        if lines[-1]['result'] == 'no_moves' and lines[-1]['moves'] == 0:
            problems.append(f"seed {seed}: the start board has no move")
        if lines[-1]['result'] == 'stuck':
            problems.append(f"seed {seed}: the game got stuck")
        if lv.tutorial:
            (ax, ay), (bx, by), _ = lv.tutorial
            moves = os.path.join(scratch, f"tutorial{lv.number}.txt")
            with open(moves, 'w', encoding='utf-8') as f:
                f.write(f"{ax} {ay} {bx} {by}\n")
            lines, problem = run_m3sim(m3sim, ['--level-file', path, '--seed', str(seed),
                                               '--moves-file', moves, '--max-moves', '1'])
            if problem or not lines[0].get('valid'):
                problems.append(problem or f"seed {seed}: the tutorial swap is not a valid move")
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
    if count(record["objIce"], kind=1):
        kinds.append("empty cells")
    teleports = sum(e["type"] in (0, 1) for e in record["objTp"]) // 2
    if teleports:
        kinds.append(f"{teleports} teleports")
    if any(b["kind"] == 0 and b["type"] == BALLOON for b in record["objBoxes"]):
        kinds.append("balloons")
    if any(b["kind"] == 0 and b["type"] == BOTTLE for b in record["objBoxes"]):
        kinds.append("bottles")
    named = (
        ("objBoxes", dict(kind=2), "jelly"), ("objBoxes", dict(kind=3), "soup"),
        ("objBoxes", dict(kind=4), "grass bags"), ("objBoxes", dict(kind=6), "ducks"),
        ("objBoxes", dict(kind=7, type=1), "stones"), ("objBoxes", dict(kind=7, type=2), "grass clumps"),
        ("objObstacles", dict(kind=0, type=1), "cartons"), ("objObstacles", dict(kind=0, type=2), "lamps"),
        ("objObstacles", dict(kind=1, type=1), "cake"), ("objObstacles", dict(kind=1, type=2), "cloth"),
        ("objObstacles", dict(kind=2), "bread machines"), ("objObstacles", dict(kind=3), "toy boxes"),
        ("objObstacles", dict(kind=7), "colour cartons"), ("objObstacles", dict(kind=8), "flowerpots"),
        ("objBoxes", dict(kind=5), "time bombs"), ("objObstacles", dict(kind=1, type=3), "bubble machines"),
        ("objObstacles", dict(kind=5), "ice machines"), ("objObstacles", dict(kind=6), "jewelry"),
        ("objCage", {}, "cages"), ("objPaoPao", {}, "bubble covers"),
        ("objFloor", dict(type=1), "sand"), ("objFloor", dict(type=2), "oil"), ("objGrass", {}, "grass"),
        ("objRubber", {}, "rubber"), ("objIce", dict(kind=0), "ice"), ("objIce", dict(kind=2), "bubbles"),
        ("objTp", dict(type=2), "duck exits"),
    )
    for name, match, label in named:
        if count(record[name], **match):
            kinds.append(label)
    goals = ', '.join(f"{t['num']} x type {t['type']}" for t in record["targets"])
    return (f"map{lv.number}: {record['width']}x{record['height']} "
            f"move {record['move']} diff {record['difficulty']} goals [{goals}] "
            f"{' '.join(kinds) or 'plain'}")


def generate(out_dir, tools, games):
    """Writes every level into out_dir and runs every check; returns the problems."""
    self_test_ground()
    problems, records = [], []
    for lv in LEVELS:
        try:
            record = build_record(lv)
        except LevelError as e:
            problems.append(f"map{lv.number}: {e}")
            continue
        problems += [f"map{lv.number}: {p}" for p in check_design(lv, record)]
        records.append(record)
    if problems:
        return problems
    problems += check_set(LEVELS, records)
    os.makedirs(out_dir, exist_ok=True)
    paths = []
    for lv, record in zip(LEVELS, records):
        paths.append(file_name(out_dir, lv.number))
        with open(paths[-1], 'wb') as f:
            f.write(serialise(record))
    levelcheck, m3sim = tools
    problems += run_levelcheck(levelcheck, paths)
    with tempfile.TemporaryDirectory(prefix='levelgen-moves-') as scratch:
        for lv, record, path in zip(LEVELS, records, paths):
            found = play_test(m3sim, lv, path, games, scratch)
            problems += [f"map{lv.number}: {p}" for p in found]
            if not found:
                print(describe(lv, record))
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--out', default=os.path.join(repo_root(), 'assets', 'maps'),
                        help='folder of the level files (default: assets/maps)')
    parser.add_argument('--check', action='store_true',
                        help='compare a fresh run with the files in --out; write nothing there')
    parser.add_argument('--tools', help='folder holding levelcheck and m3sim')
    parser.add_argument('--games', type=int, default=3,
                        help='greedy m3sim games per level (seeds 1..GAMES)')
    args = parser.parse_args(argv)
    tools = find_tools(args.tools)

    with tempfile.TemporaryDirectory(prefix='levelgen-') as tmp:
        problems = generate(tmp, tools, args.games)
        for p in problems:
            print(p)
        if problems:
            print("levels not written: fix the problems above")
            return 1
        if args.check:
            stale = []
            for lv in LEVELS:
                try:
                    with open(file_name(args.out, lv.number), 'rb') as f:
                        committed = f.read()
                except OSError:
                    committed = None
                with open(file_name(tmp, lv.number), 'rb') as f:
                    if f.read() != committed:
                        stale.append(file_name(args.out, lv.number))
            for path in stale:
                print(f"out of date: {path}")
            if stale:
                print("run tools/levelgen/levelgen.py and commit the result")
            return 1 if stale else 0
        os.makedirs(args.out, exist_ok=True)
        for lv in LEVELS:
            shutil.copyfile(file_name(tmp, lv.number), file_name(args.out, lv.number))
    print(f"wrote {len(LEVELS)} levels to {args.out}")
    return 0


if __name__ == '__main__':
    sys.exit(main())
