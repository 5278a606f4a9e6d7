#!/usr/bin/env python3
"""Room content generator.

Writes the home-renovation content under assets/Levels/: the house list
LevelConfig.json, one RoomConfig{r}.json and one Scene{r}.prefab.json per
room of each house (Level{h}/), every picture they name (room backdrops,
furniture variants, thumbnails, buy-button icons, house tabs and room cards)
as a small SVG, and the catalogue assets/Levels/ART.md.  Python 3 standard
library only; the drawing helpers are the board art generator's, so both
share one outline colour and one way of shading.

    python3 tools/roomgen/roomgen.py            # writes into ./assets
    python3 tools/roomgen/roomgen.py --out DIR  # writes into DIR instead
    python3 tools/roomgen/roomgen.py --list     # prints the paths only
    python3 tools/roomgen/roomgen.py --check    # compares a fresh run with ./assets
                                                # and checks the content rules
                                                # (exit 1 when anything is wrong)
    python3 tools/roomgen/roomgen.py --preview DIR  # one SVG per room and variant
                                                    # set, every item placed

The SVGs keep to the subset SDL2_image's rasteriser draws (see artgen.py).
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "artgen"))
from artgen import (Svg, check_svg, circle_d, d, el, g, lighter, darker, mix, num,  # noqa: E402
                    poly_d, rrect_d, star_points)

# --------------------------------------------------------------------------
# Style
# --------------------------------------------------------------------------

OUT = "#4a2c20"      # warm dark brown outline, a shade warmer than the board's ink
SW = 3               # outline width of furniture
SCENE_W, SCENE_H = 1280, 720
WALL_BOTTOM = 440    # where the back wall meets the floor (picture y, down)

# What a won level pays, from tools/m3sim with the greedy bot on levels 1 to 10
# (level reward plus harvest): 408 to 456 coins.  Step costs stay within one to
# three won levels; the first step of the game is paid from the 500 gold a new
# player starts with.
COINS_PER_WIN = (408, 456)
COST_RANGE = (COINS_PER_WIN[0], 3 * COINS_PER_WIN[0])
START_GOLD = 500
BUY_BUTTON = 96             # the buy button's size in Prefabs/Btn_OpenBuy


def shade(svg, x, y, w, h, col, r=8, sw=SW, vertical=True):
    """A rounded box shaded light at the top (or left) to dark at the bottom."""
    if vertical:
        fill = svg.lin(0, y, 0, y + h, [(0, lighter(col, 0.3)), (0.55, col), (1, darker(col, 0.18))])
    else:
        fill = svg.lin(x, 0, x + w, 0, [(0, lighter(col, 0.25)), (0.6, col), (1, darker(col, 0.15))])
    return el("path", d=rrect_d(x, y, w, h, r), fill=fill, stroke=OUT, stroke_width=sw, stroke_linejoin="round")


def flat(x, y, w, h, col, r=4, sw=SW):
    return el("path", d=rrect_d(x, y, w, h, r), fill=col, stroke=OUT, stroke_width=sw, stroke_linejoin="round")


def shape(dd, col, sw=SW, **kw):
    return el("path", d=dd, fill=col, stroke=OUT, stroke_width=sw, stroke_linejoin="round", **kw)


def line(x1, y1, x2, y2, col=OUT, sw=SW, **kw):
    return el("path", d=d("M", x1, y1, "L", x2, y2), fill="none", stroke=col, stroke_width=sw,
              stroke_linecap="round", **kw)


def gloss(x, y, w, h, r=4, op=0.35):
    return el("path", d=rrect_d(x, y, w, h, r), fill="#ffffff", opacity=op)


def floor_shadow(cx, cy, rx, ry, op=0.18):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="#3a1e10", opacity=op)


def legs(xs, y, h, col, w=8, taper=0):
    out = []
    for x in xs:
        out.append(shape(poly_d([(x - w / 2, y), (x + w / 2, y), (x + w / 2 - taper, y + h),
                                 (x - w / 2 + taper, y + h)]), col))
    return out


def ellipse(cx, cy, rx, ry, col, sw=SW, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=col, stroke=OUT, stroke_width=sw, **kw)


# --------------------------------------------------------------------------
# Furniture.  Every drawer takes (svg, w, h, style, pal) and draws into a w x h
# box whose bottom edge is the floor line (or the wall for wall pieces).
# `style` picks the shape, `pal` the colours.
# --------------------------------------------------------------------------

WOOD = "#c98a4b"
DARK_WOOD = "#8a5a32"
PALE_WOOD = "#e2b77e"
BRASS = "#d9a441"
STEEL = "#b8c0c8"
CREAM = "#f6ead0"
WHITE = "#fbf6ee"
POT = "#c8643c"
LEAF = "#4f9e4a"


def draw_sofa(svg, w, h, style, pal):
    c = pal["main"]
    out = [floor_shadow(w / 2, h - 6, w * 0.46, 10)]
    if style == "round":
        out += legs([40, w - 40], h - 26, 20, DARK_WOOD, 10, 2)
        out.append(shade(svg, 30, 50, w - 60, 80, c, 30))                                # back
        out.append(shade(svg, 34, 110, w - 68, 54, darker(c, 0.05), 16))                 # seat
        for k in range(3):
            cw = (w - 110) / 3
            out.append(shade(svg, 55 + k * cw, 100, cw - 4, 34, lighter(c, 0.08), 14))  # cushions
        out.append(shade(svg, 8, 82, 52, 88, c, 26))                                     # arms
        out.append(shade(svg, w - 60, 82, 52, 88, c, 26))
        out.append(gloss(45, 58, w - 90, 10, 5, 0.25))
        out.append(shape(circle_d(w * 0.3, 78, 16), pal["accent"], 2.5))                # a throw pillow
    elif style == "modern":
        out += legs([30, w - 30], h - 22, 18, "#3c3a3a", 5, 0)
        out += [line(30, h - 22, 50, h - 4, "#3c3a3a", 5), line(w - 30, h - 22, w - 50, h - 4, "#3c3a3a", 5)]
        out.append(shade(svg, 14, 70, w - 28, 66, c, 10))                                # low back
        out.append(shade(svg, 8, 120, w - 16, 44, darker(c, 0.08), 8))                   # long seat
        out.append(line(w / 2, 124, w / 2, 160, darker(c, 0.35), 2.5))
        out.append(shade(svg, 4, 100, 22, 64, darker(c, 0.05), 6))
        out.append(shade(svg, w - 26, 100, 22, 64, darker(c, 0.05), 6))
        out.append(shape(rrect_d(w * 0.62, 86, 58, 40, 8), pal["accent"], 2.5))
        out.append(gloss(24, 76, w - 48, 8, 4, 0.25))
    else:  # tufted chesterfield with rolled arms
        out += legs([36, w - 36], h - 22, 18, DARK_WOOD, 12, 4)
        out.append(shade(svg, 26, 58, w - 52, 76, c, 12))
        for row in range(2):
            for k in range(7):
                x = 50 + k * (w - 100) / 6 + (row * (w - 100) / 12)
                if x < w - 44:
                    out.append(el("circle", cx=x, cy=76 + row * 22, r=3, fill=darker(c, 0.4)))
        out.append(shade(svg, 30, 118, w - 60, 48, darker(c, 0.06), 8))
        out.append(line(w / 3, 122, w / 3, 162, darker(c, 0.35), 2.5))
        out.append(line(2 * w / 3, 122, 2 * w / 3, 162, darker(c, 0.35), 2.5))
        for x0 in (4, w - 48):
            out.append(shade(svg, x0, 92, 44, 78, c, 8))
            out.append(ellipse(x0 + 22, 94, 24, 14, lighter(c, 0.12)))
            out.append(el("ellipse", cx=x0 + 22, cy=94, rx=8, ry=5, fill=darker(c, 0.25)))
    return out


def draw_armchair(svg, w, h, style, pal):
    c = pal["main"]
    out = [floor_shadow(w / 2, h - 6, w * 0.44, 9)]
    if style == "wing":
        out += legs([30, w - 30], h - 24, 20, DARK_WOOD, 9, 2)
        out.append(shape(d("M", 24, 120, "L", 18, 40, "Q", w / 2, 0, w - 18, 40, "L", w - 24, 120, "Z"),
                         svg.lin(0, 20, 0, 120, [(0, lighter(c, 0.3)), (1, c)])))
        out.append(shade(svg, 26, 110, w - 52, 46, darker(c, 0.05), 12))
        out.append(shade(svg, 6, 84, 30, 76, c, 14))
        out.append(shade(svg, w - 36, 84, 30, 76, c, 14))
    elif style == "shell":
        out += [line(w / 2, 130, w / 2 - 36, h - 4, "#3c3a3a", 5), line(w / 2, 130, w / 2 + 36, h - 4, "#3c3a3a", 5),
                line(w / 2, 130, w / 2, h - 4, "#3c3a3a", 5)]
        out.append(shape(d("M", 12, 70, "Q", w / 2, 170, w - 12, 70, "Q", w - 20, 30, w / 2, 34,
                           "Q", 20, 30, 12, 70, "Z"), svg.lin(0, 30, 0, 140, [(0, lighter(c, 0.3)), (1, darker(c, 0.1))])))
        out.append(shape(d("M", 36, 98, "Q", w / 2, 146, w - 36, 98, "Q", w / 2, 110, 36, 98, "Z"), pal["accent"], 2.5))
    else:  # club chair, low and square
        out += legs([24, w - 24], h - 18, 14, DARK_WOOD, 10, 3)
        out.append(shade(svg, 16, 50, w - 32, 80, c, 18))
        out.append(shade(svg, 20, 112, w - 40, 50, darker(c, 0.06), 10))
        out.append(shade(svg, 2, 86, 32, 78, c, 12))
        out.append(shade(svg, w - 34, 86, 32, 78, c, 12))
        out.append(shape(rrect_d(w / 2 - 24, 70, 48, 36, 10), pal["accent"], 2.5))
    return out


def draw_coffee_table(svg, w, h, style, pal):
    c = pal.get("wood", WOOD)
    out = [floor_shadow(w / 2, h - 5, w * 0.44, 8)]
    if style == "round":
        out += legs([w * 0.3, w * 0.7], 36, h - 40, darker(c, 0.2), 10, 3)
        out.append(ellipse(w / 2, 30, w / 2 - 6, 18, darker(c, 0.15)))
        out.append(ellipse(w / 2, 25, w / 2 - 6, 18, svg.lin(0, 8, 0, 42, [(0, lighter(c, 0.3)), (1, c)])))
        out.append(el("ellipse", cx=w / 2 - 10, cy=20, rx=w * 0.25, ry=5, fill="#ffffff", opacity=0.3))
        out.append(shape(rrect_d(w / 2 + 10, 6, 22, 16, 4), pal["accent"], 2))            # a mug
    elif style == "glass":
        out += [shape(rrect_d(14, 24, 6, h - 28, 2), "#5a5a5a"), shape(rrect_d(w - 20, 24, 6, h - 28, 2), "#5a5a5a"),
                line(17, h - 10, w - 17, h - 10, "#5a5a5a", 4)]
        out.append(shape(rrect_d(4, 18, w - 8, 12, 4), "#bfe3ea", opacity=0.85))
        out.append(line(16, 21, w * 0.45, 21, "#ffffff", 2))
        out.append(shape(rrect_d(w * 0.2, h - 26, 60, 12, 2), pal["accent"], 2))        # a book on the low shelf
    else:  # oval two-tier
        out += legs([30, w - 30], 30, h - 34, darker(c, 0.25), 9, 2)
        out.append(ellipse(w / 2, h - 24, w / 2 - 24, 10, darker(c, 0.1)))
        out.append(ellipse(w / 2, 26, w / 2 - 4, 16, svg.lin(0, 10, 0, 42, [(0, lighter(c, 0.25)), (1, darker(c, 0.05))])))
        out.append(el("circle", cx=w * 0.35, cy=16, r=9, fill=pal["accent"], stroke=OUT, stroke_width=2))
    return out


def draw_plant(svg, w, h, style, pal):
    pot = pal.get("pot", POT)
    leaf = pal.get("leaf", LEAF)
    out = [floor_shadow(w / 2, h - 4, w * 0.3, 6)]
    if style == "monstera":
        # The leaves spread sideways only as far as the picture's box holds them.
        reach = min(h * 0.42, w * 0.34 - 3)
        for a in (-70, -35, -5, 25, 60, -50, 40):
            r = math.radians(a - 90)
            tx, ty = w / 2 + math.cos(r) * reach, h * 0.62 + math.sin(r) * h * 0.5
            out.append(line(w / 2, h * 0.66, tx, ty + 8, darker(leaf, 0.2), 3))
            out.append(el("ellipse", cx=tx, cy=ty, rx=w * 0.16, ry=w * 0.1, fill=leaf, stroke=OUT, stroke_width=2.5,
                          transform=f"rotate({a} {num(tx)} {num(ty)})"))
            out.append(line(tx - 4, ty - 2, tx + 6, ty + 2, lighter(leaf, 0.35), 2))
        out.append(shape(poly_d([(w * 0.26, h * 0.66), (w * 0.74, h * 0.66), (w * 0.66, h - 6), (w * 0.34, h - 6)]),
                         svg.lin(0, h * 0.66, 0, h, [(0, lighter(pot, 0.2)), (1, darker(pot, 0.15))])))
        out.append(flat(w * 0.22, h * 0.64, w * 0.56, 12, darker(pot, 0.05), 4))
    elif style == "snake":
        for k, (dx, ht) in enumerate([(-18, 0.72), (-6, 0.92), (8, 0.8), (20, 0.62), (0, 0.55)]):
            x = w / 2 + dx
            top = h * (1 - ht)
            out.append(shape(d("M", x - 7, h * 0.7, "Q", x - 10, (top + h * 0.7) / 2, x, top, "Q", x + 10,
                               (top + h * 0.7) / 2, x + 7, h * 0.7, "Z"),
                             svg.lin(0, top, 0, h * 0.7, [(0, lighter(leaf, 0.2)), (1, darker(leaf, 0.2))]), 2.5))
            out.append(line(x, top + 14, x, h * 0.66, "#d8e58a", 1.5))
        out.append(shade(svg, w * 0.28, h * 0.68, w * 0.44, h * 0.32 - 6, pal.get("pot2", "#e8dcc4"), 6))
        out.append(line(w * 0.3, h * 0.78, w * 0.7, h * 0.78, darker(pal.get("pot2", "#e8dcc4"), 0.25), 2))
    else:  # round bush in a basket
        for cx, cy, r in [(0.5, 0.32, 0.26), (0.3, 0.42, 0.2), (0.7, 0.42, 0.2), (0.5, 0.52, 0.22)]:
            out.append(el("circle", cx=w * cx, cy=h * cy, r=w * r, fill=leaf, stroke=OUT, stroke_width=2.5))
        for cx, cy in [(0.42, 0.26), (0.62, 0.36), (0.34, 0.46)]:
            out.append(el("circle", cx=w * cx, cy=h * cy, r=w * 0.05, fill=lighter(leaf, 0.35)))
        for cx, cy in [(0.55, 0.22), (0.28, 0.36), (0.72, 0.5)]:
            out.append(el("circle", cx=w * cx, cy=h * cy, r=w * 0.035, fill=pal.get("flower", "#f2a0b0")))
        out.append(shade(svg, w * 0.22, h * 0.62, w * 0.56, h * 0.38 - 6, pal.get("basket", "#d8a860"), 10))
        for k in range(3):
            out.append(line(w * 0.24, h * (0.7 + 0.08 * k), w * 0.76, h * (0.7 + 0.08 * k), darker("#d8a860", 0.3), 1.5))
    return out


def draw_floor_lamp(svg, w, h, style, pal):
    shade_c = pal.get("shade", CREAM)
    metal = pal.get("metal", BRASS)
    out = [floor_shadow(w / 2, h - 4, w * 0.3, 6)]
    glow = svg.rad(w / 2, 50, w * 0.6, [(0, "#fff2b0", 0.55), (1, "#fff2b0", 0.0)])
    if style == "arc":
        out.append(el("circle", cx=w * 0.3, cy=60, r=w * 0.45, fill=glow))
        out.append(el("path", d=d("M", w * 0.72, h - 14, "Q", w * 0.8, 10, w * 0.32, 28), fill="none", stroke=OUT,
                      stroke_width=8, stroke_linecap="round"))
        out.append(el("path", d=d("M", w * 0.72, h - 14, "Q", w * 0.8, 10, w * 0.32, 28), fill="none", stroke=metal,
                      stroke_width=4, stroke_linecap="round"))
        out.append(shape(d("M", w * 0.12, 70, "Q", w * 0.32, 10, w * 0.52, 70, "Z"), shade_c))
        out.append(ellipse(w * 0.72, h - 10, 26, 8, "#5a5050"))
    elif style == "tripod":
        out.append(el("circle", cx=w / 2, cy=50, r=w * 0.5, fill=glow))
        for x in (w * 0.2, w * 0.8, w * 0.5):
            out.append(line(w / 2, 92, x, h - 6, DARK_WOOD, 6))
        out.append(shade(svg, w * 0.16, 24, w * 0.68, 68, shade_c, 6))
        out.append(line(w * 0.2, 34, w * 0.8, 34, darker(shade_c, 0.15), 2))
    else:  # classic cone shade on a column
        out.append(el("circle", cx=w / 2, cy=40, r=w * 0.5, fill=glow))
        out.append(shape(rrect_d(w / 2 - 4, 70, 8, h - 84, 3), metal))
        out.append(ellipse(w / 2, h - 10, 24, 7, darker(metal, 0.2)))
        out.append(shape(poly_d([(w * 0.32, 14), (w * 0.68, 14), (w * 0.88, 74), (w * 0.12, 74)]),
                         svg.lin(0, 14, 0, 74, [(0, lighter(shade_c, 0.2)), (1, darker(shade_c, 0.08))])))
        out.append(line(w * 0.14, 68, w * 0.86, 68, pal.get("trim", "#d77a5a"), 4))
    return out


def draw_table_lamp(svg, w, h, style, pal):
    shade_c = pal.get("shade", CREAM)
    base = pal.get("base", "#5aa5a0")
    glow = svg.rad(w / 2, h * 0.3, w * 0.6, [(0, "#fff2b0", 0.5), (1, "#fff2b0", 0.0)])
    out = [el("circle", cx=w / 2, cy=h * 0.3, r=w * 0.55, fill=glow)]
    if style == "jar":
        out.append(shape(d("M", w * 0.36, h * 0.55, "Q", w * 0.18, h * 0.8, w * 0.34, h - 4, "L", w * 0.66, h - 4,
                           "Q", w * 0.82, h * 0.8, w * 0.64, h * 0.55, "Z"),
                         svg.lin(w * 0.2, 0, w * 0.8, 0, [(0, lighter(base, 0.3)), (1, darker(base, 0.15))])))
        out.append(shape(poly_d([(w * 0.3, h * 0.12), (w * 0.7, h * 0.12), (w * 0.84, h * 0.52), (w * 0.16, h * 0.52)]),
                         shade_c))
    elif style == "mushroom":
        out.append(shape(rrect_d(w * 0.44, h * 0.45, w * 0.12, h * 0.5, 4), base))
        out.append(ellipse(w / 2, h - 6, w * 0.26, 5, darker(base, 0.1)))
        out.append(shape(d("M", w * 0.1, h * 0.5, "Q", w * 0.1, h * 0.08, w / 2, h * 0.08, "Q", w * 0.9, h * 0.08,
                           w * 0.9, h * 0.5, "Z"), svg.lin(0, 0, 0, h * 0.5, [(0, lighter(shade_c, 0.2)), (1, shade_c)])))
    else:  # pleated cone on a thin brass stem
        out.append(line(w / 2, h * 0.45, w / 2, h - 8, OUT, 6))
        out.append(line(w / 2, h * 0.45, w / 2, h - 8, BRASS, 3))
        out.append(ellipse(w / 2, h - 6, w * 0.22, 5, BRASS))
        out.append(shape(poly_d([(w * 0.38, h * 0.1), (w * 0.62, h * 0.1), (w * 0.86, h * 0.5), (w * 0.14, h * 0.5)]),
                         shade_c))
        for k in range(1, 6):
            x0 = w * 0.38 + k * w * 0.24 / 6
            x1 = w * 0.14 + k * w * 0.72 / 6
            out.append(line(x0, h * 0.12, x1, h * 0.48, darker(shade_c, 0.15), 1.5))
    return out


def draw_rug(svg, w, h, style, pal):
    a, b = pal["rug"], pal.get("rug2", CREAM)
    if style == "oval":
        return [ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, a),
                el("ellipse", cx=w / 2, cy=h / 2, rx=w / 2 - 20, ry=h / 2 - 14, fill="none", stroke=b, stroke_width=5),
                el("ellipse", cx=w / 2, cy=h / 2, rx=w / 2 - 44, ry=h / 2 - 28, fill=lighter(a, 0.15))]
    if style == "stripes":
        out = []
        for k in range(0, 12):
            x = 10 + k * (w - 20) / 12
            out.append(line(x + 4, 4, x + 4, 12, b, 2))
            out.append(line(x + 4, h - 12, x + 4, h - 4, b, 2))
        out.append(shape(poly_d([(w * 0.08, 10), (w * 0.92, 10), (w - 6, h - 10), (6, h - 10)]), a))
        for k in range(1, 5):
            y = 10 + k * (h - 20) / 5
            t = (y - 10) / (h - 20)
            x0 = w * 0.08 + (6 - w * 0.08) * t
            out.append(line(x0 + 4, y, w - x0 - 4, y, b, 6))
        return out
    # round medallion
    out = [ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, a)]
    for k in range(12):
        ang = math.radians(k * 30)
        out.append(el("ellipse", cx=w / 2 + math.cos(ang) * (w / 2 - 30), cy=h / 2 + math.sin(ang) * (h / 2 - 18),
                      rx=10, ry=5, fill=b))
    out.append(el("ellipse", cx=w / 2, cy=h / 2, rx=w * 0.22, ry=h * 0.22, fill=b))
    out.append(el("ellipse", cx=w / 2, cy=h / 2, rx=w * 0.1, ry=h * 0.1, fill=darker(a, 0.15)))
    return out


def _books(x, y, w, h, cols, seed):
    out = []
    bx = x
    k = seed
    while bx < x + w - 10:
        bw = 10 + (k * 7) % 9
        bh = h - (k * 5) % 14
        if bx + bw > x + w:
            break
        out.append(flat(bx, y + h - bh, bw, bh, cols[k % len(cols)], 2, 2))
        bx += bw + 1
        k += 1
    return out


BOOKS = ["#d8604a", "#e8b23a", "#4a8fb0", "#6aa56a", "#b06aa0", "#f0e0b0"]


def draw_shelf(svg, w, h, style, pal):
    c = pal.get("wood", WOOD)
    out = []
    if style == "bookcase":
        out.append(floor_shadow(w / 2, h - 4, w * 0.48, 8))
        out.append(shade(svg, 4, 4, w - 8, h - 10, c, 6, vertical=False))
        rows = 4
        inner = (h - 40) / rows
        for r in range(rows):
            y = 16 + r * inner
            out.append(flat(16, y, w - 32, inner - 10, darker(c, 0.35), 2, 2))
            if r == 1:
                out.append(el("circle", cx=w * 0.7, cy=y + inner - 28, r=14, fill=LEAF, stroke=OUT, stroke_width=2))
                out.append(flat(w * 0.7 - 10, y + inner - 24, 20, 14, POT, 2, 2))
                out += _books(20, y + 4, w * 0.45, inner - 14, BOOKS, r * 3)
            else:
                out += _books(20, y + 4, w - 40, inner - 14, BOOKS, r * 3 + 1)
    elif style == "floating":
        for k, y in enumerate((h * 0.18, h * 0.46, h * 0.74)):
            out.append(shade(svg, 6, y, w - 12, 14, c, 3))
            if k == 0:
                out += _books(20, y - 44, 80, 44, BOOKS, 2)
                out.append(el("circle", cx=w - 50, cy=y - 22, r=18, fill=LEAF, stroke=OUT, stroke_width=2))
                out.append(flat(w - 64, y - 18, 28, 18, POT, 3, 2))
            elif k == 1:
                out.append(shape(rrect_d(24, y - 36, 30, 36, 8), "#6fb5c8", 2))
                out.append(shape(rrect_d(64, y - 26, 22, 26, 6), "#f0c060", 2))
                out += _books(w - 100, y - 40, 80, 40, BOOKS, 5)
            else:
                for k2 in range(4):
                    out.append(line(30 + k2 * 12, y, 24 + k2 * 12, y + 60, LEAF, 3))
                    out.append(el("ellipse", cx=24 + k2 * 12, cy=y + 60, rx=6, ry=4, fill=LEAF))
                out.append(flat(24, y - 22, 40, 22, "#e8dcc4", 4, 2))
                out += _books(w - 110, y - 40, 90, 40, BOOKS, 8)
    else:  # ladder shelf leaning on the wall
        out.append(floor_shadow(w / 2, h - 4, w * 0.44, 7))
        out.append(shape(poly_d([(w * 0.3, 4), (w * 0.36, 4), (w * 0.16, h - 4), (w * 0.08, h - 4)]), c))
        out.append(shape(poly_d([(w * 0.64, 4), (w * 0.70, 4), (w * 0.92, h - 4), (w * 0.84, h - 4)]), c))
        for k, t in enumerate((0.25, 0.5, 0.75)):
            y = h * t
            x0 = w * 0.33 - (w * 0.21) * t
            x1 = w * 0.67 + (w * 0.21) * t
            out.append(shade(svg, x0, y, x1 - x0, 12, lighter(c, 0.1), 3))
            if k == 0:
                out.append(el("circle", cx=w / 2, cy=y - 18, r=16, fill=LEAF, stroke=OUT, stroke_width=2))
                out.append(flat(w / 2 - 12, y - 14, 24, 14, POT, 2, 2))
            elif k == 1:
                out += _books(x0 + 10, y - 40, (x1 - x0) * 0.6, 40, BOOKS, 4)
            else:
                out.append(shape(rrect_d(x0 + 16, y - 30, 34, 30, 10), "#e8b23a", 2))
                out.append(shape(rrect_d(x1 - 50, y - 22, 30, 22, 4), "#d8604a", 2))
    return out


def draw_curtains(svg, w, h, style, pal):
    c = pal["curtain"]
    out = []
    if style == "drapes":
        out.append(line(0, 10, w, 10, DARK_WOOD, 7))
        out.append(el("circle", cx=4, cy=10, r=7, fill=BRASS, stroke=OUT, stroke_width=2))
        out.append(el("circle", cx=w - 4, cy=10, r=7, fill=BRASS, stroke=OUT, stroke_width=2))
        drape = []
        x0 = 6
        dd = d("M", x0, 14, "L", x0 + 80, 14, "Q", x0 + 60, h * 0.5, x0 + 80, h - 6, "L", x0, h - 6, "Z")
        drape.append(shape(dd, svg.lin(x0, 0, x0 + 80, 0, [(0, darker(c, 0.1)), (0.5, lighter(c, 0.2)), (1, c)])))
        for k in (1, 2):
            xx = x0 + k * 24
            drape.append(line(xx, 20, xx - 6 * k, h - 14, darker(c, 0.25), 2))
        drape.append(shape(rrect_d(x0 + 42, h * 0.55 - 5, 28, 10, 4), pal.get("tie", BRASS), 2))
        out += drape
        out.append(g(*drape, transform=f"translate({num(w)} 0) scale(-1 1)"))
    elif style == "roman":
        fold = (h * 0.5 - 20) / 4
        out.append(line(10, 10, w - 10, 10, DARK_WOOD, 6))
        for k in range(4):
            y = 12 + k * fold
            out.append(shape(d("M", 24, y, "L", w - 24, y, "L", w - 24, y + fold, "Q", w / 2, y + fold + 10, 24,
                               y + fold, "Z"), svg.lin(0, y, 0, y + fold, [(0, lighter(c, 0.15)), (1, darker(c, 0.1))])))
        out.append(line(w / 2, 12 + 4 * fold, w / 2, 12 + 4 * fold + 40, OUT, 2))
        out.append(el("circle", cx=w / 2, cy=12 + 4 * fold + 44, r=5, fill=BRASS, stroke=OUT, stroke_width=2))
    else:  # cafe curtains on the lower half and a scalloped valance
        out.append(line(10, 10, w - 10, 10, BRASS, 5))
        val = []
        n = 7
        for k in range(n):
            x = 20 + k * (w - 40) / n
            val += ["Q", x + (w - 40) / n / 2, 60, x + (w - 40) / n, 40]
        out.append(shape(d("M", 20, 12, "L", w - 20, 12, "L", w - 20, 40, "L", 20, 40, *val[:0], "Z"), c))
        out.append(shape(d("M", 20, 40, *val, "Z"), c))
        out.append(line(20, h * 0.55, w - 20, h * 0.55, BRASS, 4))
        for side in (0, 1):
            x0 = 22 if side == 0 else w / 2 + 2
            out.append(shape(rrect_d(x0, h * 0.55, w / 2 - 24, h * 0.45 - 8, 3),
                             svg.lin(0, h * 0.55, 0, h, [(0, lighter(c, 0.3)), (1, c)])))
            for k in range(1, 4):
                xx = x0 + k * (w / 2 - 24) / 4
                out.append(line(xx, h * 0.57, xx, h - 14, darker(c, 0.2), 1.5))
    return out


def draw_painting(svg, w, h, style, pal):
    frame = pal.get("frame", BRASS)
    out = []
    if style == "landscape":
        out.append(el("path", d=rrect_d(6, 8, w - 8, h - 8, 4), **{"fill": "#000000", "opacity": 0.15}))
        out.append(shade(svg, 2, 2, w - 8, h - 8, frame, 4))
        ix, iy, iw, ih = 16, 16, w - 36, h - 36
        out.append(el("rect", x=ix, y=iy, width=iw, height=ih, fill=svg.lin(0, iy, 0, iy + ih,
                                                                          [(0, "#bfe3f5"), (1, "#fbe6c2")])))
        out.append(el("circle", cx=ix + iw * 0.75, cy=iy + ih * 0.3, r=ih * 0.12, fill="#ffd27a"))
        out.append(el("path", d=poly_d([(ix, iy + ih * 0.75), (ix + iw * 0.3, iy + ih * 0.4), (ix + iw * 0.55, iy + ih * 0.7),
                                        (ix + iw * 0.75, iy + ih * 0.5), (ix + iw, iy + ih * 0.72), (ix + iw, iy + ih),
                                        (ix, iy + ih)]), fill="#7fb36a"))
        out.append(el("path", d=poly_d([(ix, iy + ih * 0.88), (ix + iw, iy + ih * 0.8), (ix + iw, iy + ih), (ix, iy + ih)]),
                      fill="#5a9a58"))
        out.append(el("rect", x=ix, y=iy, width=iw, height=ih, fill="none", stroke=OUT, stroke_width=2))
    elif style == "abstract":
        out.append(el("path", d=rrect_d(6, 8, w - 8, h - 8, 2), fill="#000000", opacity=0.15))
        out.append(flat(2, 2, w - 8, h - 8, "#fbf3e4", 2))
        out.append(el("circle", cx=w * 0.38, cy=h * 0.45, r=h * 0.26, fill=pal.get("a1", "#e9735b")))
        out.append(el("rect", x=w * 0.5, y=h * 0.3, width=w * 0.3, height=h * 0.45, fill=pal.get("a2", "#3f9e98"),
                      opacity=0.85))
        out.append(el("path", d=d("M", w * 0.15, h * 0.8, "Q", w * 0.5, h * 0.55, w * 0.85, h * 0.8), fill="none",
                      stroke="#e8b23a", stroke_width=6, stroke_linecap="round"))
    else:  # three small frames
        out.append(line(w / 2, 0, w * 0.18, h * 0.3, OUT, 1.5))
        out.append(line(w / 2, 0, w * 0.82, h * 0.3, OUT, 1.5))
        for k, (x, y, fw, fh, col) in enumerate([(0.02, 0.3, 0.3, 0.5, "#f2a0b0"), (0.36, 0.18, 0.28, 0.7, "#8fc0d8"),
                                                 (0.68, 0.3, 0.3, 0.5, "#b8d88a")]):
            out.append(shade(svg, w * x, h * y, w * fw, h * fh, frame if k != 1 else DARK_WOOD, 3))
            out.append(el("rect", x=w * x + 8, y=h * y + 8, width=w * fw - 16, height=h * fh - 16, fill=col))
            if k == 1:
                out.append(el("path", d=poly_d(star_points(w * 0.5, h * 0.53, 14, 6)), fill="#ffffff", opacity=0.8))
            else:
                out.append(el("circle", cx=w * (x + fw / 2), cy=h * (y + fh / 2), r=8, fill="#ffffff", opacity=0.7))
    return out


def _handle(x, y, vertical=False, col=BRASS):
    if vertical:
        return shape(rrect_d(x - 3, y - 10, 6, 20, 3), col, 2)
    return shape(rrect_d(x - 10, y - 3, 20, 6, 3), col, 2)


def draw_base_units(svg, w, h, style, pal):
    c = pal["unit"]
    top = pal.get("top", "#e9e2d6")
    out = []
    out.append(flat(0, h - 14, w, 14, darker(c, 0.35), 0, 2))                      # plinth
    out.append(shade(svg, 2, 24, w - 4, h - 38, c, 2, vertical=False))
    n = 4
    dw = (w - 4) / n
    for k in range(n):
        x = 2 + k * dw
        if style == "shaker":
            out.append(flat(x + 8, 60, dw - 16, h - 84, lighter(c, 0.08), 3, 2))
            out.append(el("path", d=rrect_d(x + 18, 70, dw - 36, h - 104, 2), fill="none", stroke=darker(c, 0.25),
                          stroke_width=2))
            out.append(flat(x + 8, 32, dw - 16, 22, lighter(c, 0.08), 3, 2))
            out.append(_handle(x + dw / 2, 43, col=BRASS))
            out.append(_handle(x + dw - 22, 90, True, BRASS))
        elif style == "gloss":
            out.append(flat(x + 4, 32, dw - 8, h - 56, lighter(c, 0.05), 2, 2))
            out.append(line(x + 14, 40, x + dw - 14, 40, darker(c, 0.3), 4))
            out.append(el("path", d=d("M", x + 10, 50, "L", x + 30, 50, "L", x + 10, 100, "Z"), fill="#ffffff",
                          opacity=0.3))
        else:  # country: curtain skirt on two bays, open shelf on the others
            if k % 2 == 0:
                out.append(flat(x + 6, 32, dw - 12, h - 56, pal.get("skirt", "#e9a0a0"), 3, 2))
                for j in range(1, 5):
                    out.append(line(x + 6 + j * (dw - 12) / 5, 36, x + 6 + j * (dw - 12) / 5, h - 28,
                                    darker(pal.get("skirt", "#e9a0a0"), 0.2), 1.5))
            else:
                out.append(flat(x + 6, 32, dw - 12, h - 56, darker(c, 0.3), 3, 2))
                out.append(line(x + 6, (32 + h - 24) / 2, x + dw - 6, (32 + h - 24) / 2, c, 4))
                for j in range(3):
                    out.append(shape(rrect_d(x + 14 + j * 22, (32 + h - 24) / 2 - 26, 18, 24, 5),
                                     ["#f0c060", "#e9735b", "#6fb5c8"][j], 2))
                    out.append(shape(rrect_d(x + 14 + j * 22, h - 50, 18, 24, 3), ["#e8dcc4", "#c8a070", "#b8d88a"][j], 2))
    out.append(shade(svg, 0, 12, w, 16, top, 3))                                     # worktop
    # the sink set into the worktop
    sx = w * 0.32
    out.append(el("ellipse", cx=sx, cy=16, rx=46, ry=5, fill=darker(top, 0.35)))
    out.append(shape(d("M", sx - 6, 14, "L", sx - 6, -2, "Q", sx - 6, -14, sx + 8, -14, "L", sx + 18, -14), "none", 5,
                     stroke_linecap="round"))
    out.append(line(sx - 6, 14, sx - 6, -2, STEEL, 3))
    return out


def draw_wall_units(svg, w, h, style, pal):
    c = pal["unit"]
    out = []
    if style == "cabinets":
        out.append(el("path", d=rrect_d(6, 6, w - 6, h - 4, 2), fill="#000000", opacity=0.12))
        out.append(shade(svg, 2, 2, w - 6, h - 8, c, 3, vertical=False))
        n = 4
        dw = (w - 6) / n
        for k in range(n):
            x = 2 + k * dw
            out.append(flat(x + 6, 10, dw - 12, h - 24, lighter(c, 0.08), 3, 2))
            out.append(_handle(x + (dw - 16 if k % 2 == 0 else 16), h - 28, True, BRASS))
    elif style == "open":
        for y in (h * 0.42, h - 10):
            out.append(shade(svg, 2, y - 4, w - 4, 12, pal.get("wood", WOOD), 3))
        jars = ["#f0c060", "#e9735b", "#b8d88a", "#e8dcc4", "#6fb5c8", "#d8a0c8"]
        for k in range(6):
            x = 20 + k * (w - 40) / 6
            out.append(shape(rrect_d(x, h * 0.42 - 40, 30, 36, 6), jars[k], 2))
            out.append(flat(x + 4, h * 0.42 - 46, 22, 8, DARK_WOOD, 2, 2))
        for k in range(4):
            x = 30 + k * (w - 60) / 4
            out.append(shape(d("M", x, h - 14, "L", x + 40, h - 14, "L", x + 40, h - 36, "Q", x + 20, h - 44, x, h - 36, "Z"),
                             ["#fbf6ee", "#6fb5c8", "#f2a0b0", "#fbf6ee"][k], 2))
    else:  # glass-fronted cabinets with crockery inside
        out.append(shade(svg, 2, 2, w - 6, h - 8, c, 3, vertical=False))
        n = 3
        dw = (w - 6) / n
        for k in range(n):
            x = 2 + k * dw
            out.append(flat(x + 8, 10, dw - 16, h - 24, "#dff0f2", 3, 2))
            out.append(line(x + 8, h * 0.5, x + dw - 8, h * 0.5, c, 3))
            for j in range(3):
                out.append(el("circle", cx=x + 30 + j * (dw - 60) / 2, cy=h * 0.5 - 16, r=12, fill=WHITE,
                              stroke=OUT, stroke_width=1.5))
                out.append(shape(rrect_d(x + 20 + j * (dw - 56) / 2, h - 44, 18, 26, 4), "#f6e7c8", 1.5))
            out.append(line(x + 16, 18, x + 34, 40, "#ffffff", 3, opacity=0.7))
    return out


def draw_stove(svg, w, h, style, pal):
    c = pal.get("stove", "#efe6d6")
    out = []
    if style == "range":
        out.append(shade(svg, 2, 20, w - 4, h - 22, c, 4))
        out.append(flat(0, 10, w, 14, "#4a4545", 3))
        for k in range(5):
            out.append(el("circle", cx=24 + k * (w - 48) / 4, cy=36, r=6, fill="#4a4545", stroke=OUT, stroke_width=1.5))
        out.append(flat(16, 56, w - 32, h - 90, "#3a3434", 4))
        out.append(flat(28, 66, w - 56, h - 112, "#6a5a50", 3, 2))
        out.append(line(24, 62, w - 24, 62, STEEL, 5))
        out.append(flat(16, h - 28, w - 32, 16, darker(c, 0.1), 3, 2))
    elif style == "retro":
        out += legs([16, w - 16], h - 16, 16, "#4a4545", 8, 2)
        out.append(shade(svg, 2, 24, w - 4, h - 40, c, 16))
        out.append(flat(8, 4, w - 16, 22, darker(c, 0.08), 8, 2))
        for k in range(3):
            out.append(el("circle", cx=28 + k * (w - 56) / 2, cy=36, r=7, fill=pal.get("knob", "#e9735b"),
                          stroke=OUT, stroke_width=2))
        out.append(flat(18, 56, w - 36, h - 92, darker(c, 0.12), 14, 2))
        out.append(el("circle", cx=w / 2, cy=(56 + h - 36) / 2, r=18, fill="#3a3434", stroke=OUT, stroke_width=2))
        out.append(line(30, 64, w - 30, 64, STEEL, 4))
    else:  # modern: hob on the worktop height, black glass oven door
        out.append(shade(svg, 2, 20, w - 4, h - 22, "#8a8f96", 3))
        out.append(flat(0, 12, w, 12, "#2a2a2e", 2))
        out.append(flat(14, 40, w - 28, h - 70, "#26262a", 3))
        out.append(line(24, 48, w - 24, 48, "#d8d8dc", 4))
        out.append(el("path", d=d("M", 24, 60, "L", 54, 60, "L", 24, 110, "Z"), fill="#ffffff", opacity=0.15))
        out.append(flat(14, h - 24, w - 28, 10, "#6a6f76", 2, 2))
    # the hood above
    hood = pal.get("hood", STEEL)
    out.append(shape(poly_d([(w * 0.36, -150), (w * 0.64, -150), (w * 0.64, -96), (w * 0.92, -66), (w * 0.08, -66),
                             (w * 0.36, -96)]), svg.lin(0, -150, 0, -66, [(0, lighter(hood, 0.2)), (1, hood)])))
    return out


def draw_herbs(svg, w, h, style, pal):
    out = []
    pots = ["#c8643c", "#e8dcc4", "#6fb5c8"] if style == "pots" else ["#d8a860"]
    if style == "pots":
        for k, pc in enumerate(pots):
            x = 12 + k * (w - 24) / 3
            pw = (w - 24) / 3 - 8
            for j in range(5):
                ang = math.radians(-150 + j * 30)
                out.append(el("ellipse", cx=x + pw / 2 + math.cos(ang) * 14, cy=h - 40 + math.sin(ang) * 16,
                              rx=7, ry=4, fill=[LEAF, "#7fbf5a", "#3f8a58"][k], stroke=OUT, stroke_width=1.5,
                              transform=f"rotate({-60 + j * 30} {num(x + pw / 2 + math.cos(ang) * 14)} "
                                        f"{num(h - 40 + math.sin(ang) * 16)})"))
            out.append(shade(svg, x, h - 36, pw, 32, pc, 4))
    else:  # a long planter box with tall herbs
        for j in range(9):
            x = 16 + j * (w - 32) / 8
            out.append(line(x, h - 30, x + (j % 3 - 1) * 6, h - 70 - (j % 2) * 14, "#3f8a58", 3))
            out.append(el("circle", cx=x + (j % 3 - 1) * 6, cy=h - 72 - (j % 2) * 14, r=6, fill="#7fbf5a",
                          stroke=OUT, stroke_width=1.5))
        out.append(shade(svg, 6, h - 34, w - 12, 30, pots[0], 4))
        out.append(line(12, h - 20, w - 12, h - 20, darker(pots[0], 0.3), 2))
    return out


def draw_fridge(svg, w, h, style, pal):
    c = pal.get("fridge", "#8fd0c0")
    out = [floor_shadow(w / 2, h - 4, w * 0.46, 6)]
    if style == "retro":
        out.append(shade(svg, 4, 10, w - 8, h - 24, c, 30, vertical=False))
        out.append(line(10, h * 0.36, w - 10, h * 0.36, darker(c, 0.3), 3))
        out.append(shape(rrect_d(w - 30, h * 0.16, 10, 40, 4), STEEL, 2))
        out.append(shape(rrect_d(w - 30, h * 0.42, 10, 50, 4), STEEL, 2))
        out.append(gloss(14, 24, 12, h * 0.6, 6, 0.35))
        out += legs([20, w - 20], h - 16, 12, "#4a4545", 8, 1)
    elif style == "steel":
        out.append(shade(svg, 4, 4, w - 8, h - 8, STEEL, 4, vertical=False))
        out.append(line(w / 2, 8, w / 2, h - 8, darker(STEEL, 0.3), 3))
        out.append(shape(rrect_d(w / 2 - 16, h * 0.3, 6, 70, 3), "#6a6f76", 2))
        out.append(shape(rrect_d(w / 2 + 10, h * 0.3, 6, 70, 3), "#6a6f76", 2))
        out.append(flat(16, h * 0.16, 36, 44, "#4a5058", 4, 2))
        out.append(gloss(w * 0.62, 12, 10, h - 30, 4, 0.3))
    else:  # tall wooden larder fridge
        wood = pal.get("wood", PALE_WOOD)
        out.append(shade(svg, 4, 4, w - 8, h - 8, wood, 4, vertical=False))
        out.append(flat(12, 12, w - 24, h * 0.34, lighter(wood, 0.1), 3, 2))
        out.append(flat(12, h * 0.34 + 18, w - 24, h * 0.62 - 30, lighter(wood, 0.1), 3, 2))
        out.append(_handle(w - 26, h * 0.28, True, BRASS))
        out.append(_handle(w - 26, h * 0.46, True, BRASS))
        for k in range(6):
            out.append(line(14 + k * (w - 28) / 6, 16, 14 + k * (w - 28) / 6, h * 0.34 + 6, darker(wood, 0.12), 1.5))
    return out


def _chair(svg, x, y, cw, ch, style, col, wood):
    """One side-on dining chair in a cw x ch box at (x, y), facing right."""
    out = []
    if style == "spindle":
        out += [line(x + 8, y + ch * 0.55, x + 6, y + ch, wood, 5), line(x + cw - 8, y + ch * 0.55, x + cw - 6, y + ch, wood, 5)]
        out.append(line(x + 8, y + 4, x + 8, y + ch * 0.55, wood, 5))
        for k in range(3):
            out.append(line(x + 8, y + 10 + k * 16, x + 20, y + 10 + k * 16, wood, 3))
        out.append(shape(rrect_d(x + 2, y + ch * 0.52, cw - 4, 12, 4), col, 2.5))
    elif style == "shell":
        out += [line(x + cw / 2, y + ch * 0.6, x + 8, y + ch, "#3c3a3a", 4),
                line(x + cw / 2, y + ch * 0.6, x + cw - 8, y + ch, "#3c3a3a", 4)]
        out.append(shape(d("M", x + 4, y + 6, "Q", x, y + ch * 0.6, x + cw / 2, y + ch * 0.62, "L", x + cw, y + ch * 0.55,
                           "Q", x + cw * 0.5, y + ch * 0.5, x + 16, y + ch * 0.45, "L", x + 16, y + 6, "Z"), col, 2.5))
    else:  # upholstered
        out += legs([x + 10, x + cw - 10], y + ch * 0.64, ch * 0.36, wood, 6, 1)
        out.append(shade(svg, x + 2, y + 2, 22, ch * 0.64, col, 8))
        out.append(shade(svg, x + 2, y + ch * 0.5, cw - 4, 18, col, 6))
    return out


def draw_dining_set(svg, w, h, style, pal):
    """A table with a chair at each end, seen from the front."""
    wood = pal.get("wood", WOOD)
    seat = pal.get("seat", "#e9735b")
    out = [floor_shadow(w / 2, h - 5, w * 0.46, 8)]
    cw, ch = 56, 110
    chair_style = {"farm": "spindle", "bistro": "shell", "formal": "upholstered"}[style]
    out += _chair(svg, 2, h - ch, cw, ch, chair_style, seat, darker(wood, 0.2))
    # the right chair mirrored
    out.append(g(*_chair(svg, 0, 0, cw, ch, chair_style, seat, darker(wood, 0.2)),
                 transform=f"translate({num(w - 2)} {num(h - ch)}) scale(-1 1)"))
    tx0, tx1 = 50, w - 50
    if style == "farm":
        out += legs([tx0 + 16, tx1 - 16], h * 0.42, h * 0.58 - 4, darker(wood, 0.15), 14, 2)
        out.append(shade(svg, tx0, h * 0.36, tx1 - tx0, 18, wood, 3))
        out.append(line(tx0 + 16, h * 0.75, tx1 - 16, h * 0.75, darker(wood, 0.15), 7))
    elif style == "bistro":
        out.append(shape(rrect_d(w / 2 - 5, h * 0.42, 10, h * 0.56 - 8, 3), "#3c3a3a"))
        out.append(ellipse(w / 2, h - 8, 40, 6, "#3c3a3a"))
        out.append(ellipse(w / 2, h * 0.4, (tx1 - tx0) / 2 - 10, 10, pal.get("top", "#fbf6ee")))
    else:
        out.append(shape(poly_d([(tx0 + 10, h * 0.42), (tx0 + 26, h * 0.42), (tx0 + 24, h - 6), (tx0 + 16, h - 6)]),
                         darker(wood, 0.2)))
        out.append(shape(poly_d([(tx1 - 26, h * 0.42), (tx1 - 10, h * 0.42), (tx1 - 16, h - 6), (tx1 - 24, h - 6)]),
                         darker(wood, 0.2)))
        out.append(shade(svg, tx0, h * 0.36, tx1 - tx0, 20, darker(wood, 0.1), 3))
        out.append(shape(poly_d([(tx0 + 20, h * 0.36 + 20), (tx1 - 20, h * 0.36 + 20), (tx1 - 40, h * 0.36 + 50),
                                 (tx0 + 40, h * 0.36 + 50)]), "#fbf6ee", 2))                    # table runner
    # something on the table
    out.append(shape(rrect_d(w / 2 - 12, h * 0.36 - 34, 24, 34, 8), pal.get("vase", "#6fb5c8"), 2))
    for k in (-1, 0, 1):
        out.append(el("circle", cx=w / 2 + k * 12, cy=h * 0.36 - 42 - (k == 0) * 8, r=8, fill=pal.get("flower", "#f2a0b0"),
                      stroke=OUT, stroke_width=1.5))
    return out


def draw_bed(svg, w, h, style, pal):
    c = pal.get("bed", "#e9735b")
    wood = pal.get("wood", WOOD)
    out = [floor_shadow(w / 2, h - 5, w * 0.48, 10)]
    if style == "wood":
        out.append(shade(svg, 10, 10, w - 20, 120, wood, 14))
        for k in range(1, 6):
            out.append(line(10 + k * (w - 20) / 6, 24, 10 + k * (w - 20) / 6, 120, darker(wood, 0.2), 2))
    elif style == "tufted":
        out.append(shape(d("M", 14, 130, "L", 14, 40, "Q", w / 2, -10, w - 14, 40, "L", w - 14, 130, "Z"),
                         svg.lin(0, 10, 0, 130, [(0, lighter(c, 0.15)), (1, darker(c, 0.15))])))
        for row in range(3):
            for k in range(7):
                x = 50 + k * (w - 100) / 6
                y = 50 + row * 26
                if row == 0 and (k == 0 or k == 6):
                    continue
                out.append(el("circle", cx=x, cy=y, r=3.5, fill=darker(c, 0.4)))
    else:  # metal frame with round finials
        metal = pal.get("metal", "#3c3a3a")
        out.append(line(16, 20, 16, h - 8, metal, 7))
        out.append(line(w - 16, 20, w - 16, h - 8, metal, 7))
        out.append(el("path", d=d("M", 16, 40, "Q", w / 2, 0, w - 16, 40), fill="none", stroke=metal, stroke_width=6))
        for k in range(1, 8):
            x = 16 + k * (w - 32) / 8
            out.append(line(x, 36 - 16 * math.sin(math.pi * k / 8), x, 130, metal, 3))
        for x in (16, w - 16):
            out.append(el("circle", cx=x, cy=16, r=8, fill=BRASS, stroke=OUT, stroke_width=2))
    # mattress, duvet and pillows
    duvet = pal.get("duvet", "#f6e7c8")
    out.append(shade(svg, 18, 110, w - 36, 40, WHITE, 10))
    out.append(shade(svg, 44, 88, 110, 40, WHITE, 16))
    out.append(shade(svg, w - 154, 88, 110, 40, WHITE, 16))
    out.append(shade(svg, 10, 128, w - 20, h - 150, duvet, 12))
    out.append(shape(rrect_d(10, 128, w - 20, 26, 10), lighter(duvet, 0.3), SW))
    out.append(shade(svg, 10, h - 40, w - 20, 22, pal.get("throw", "#e9735b"), 6))
    out += legs([24, w - 24], h - 20, 14, darker(wood, 0.2), 10, 2)
    return out


def draw_nightstand(svg, w, h, style, pal):
    c = pal.get("wood", WOOD)
    out = [floor_shadow(w / 2, h - 4, w * 0.44, 6)]
    if style == "drawers":
        out += legs([14, w - 14], h - 14, 12, darker(c, 0.2), 8, 1)
        out.append(shade(svg, 4, 4, w - 8, h - 18, c, 4))
        for k in range(2):
            y = 14 + k * (h - 34) / 2
            out.append(flat(12, y, w - 24, (h - 34) / 2 - 6, lighter(c, 0.1), 3, 2))
            out.append(el("circle", cx=w / 2, cy=y + (h - 34) / 4 - 3, r=4, fill=BRASS, stroke=OUT, stroke_width=1.5))
    elif style == "round":
        out.append(shape(rrect_d(w / 2 - 6, 16, 12, h - 26, 3), darker(c, 0.15)))
        out.append(ellipse(w / 2, h - 8, w * 0.3, 6, darker(c, 0.2)))
        out.append(ellipse(w / 2, 12, w / 2 - 4, 9, svg.lin(0, 3, 0, 21, [(0, lighter(c, 0.3)), (1, c)])))
        out.append(ellipse(w / 2, h * 0.6, w * 0.36, 7, c))
        out += _books(w * 0.3, h * 0.6 - 20, w * 0.4, 18, BOOKS, 3)
    else:  # cane cabinet on tapered legs
        cane = pal.get("cane", "#e8c890")
        out += legs([16, w - 16], h - 30, 28, darker(c, 0.2), 8, 2)
        out.append(shade(svg, 4, 4, w - 8, h - 34, c, 6))
        out.append(flat(12, 12, w - 24, h - 50, cane, 4, 2))
        for k in range(1, 6):
            out.append(line(12 + k * (w - 24) / 6, 14, 12 + k * (w - 24) / 6, h - 40, darker(cane, 0.2), 1.5))
            out.append(line(14, 12 + k * (h - 50) / 6, w - 14, 12 + k * (h - 50) / 6, darker(cane, 0.2), 1.5))
    return out


def draw_wardrobe(svg, w, h, style, pal):
    c = pal.get("wood", WOOD)
    out = [floor_shadow(w / 2, h - 4, w * 0.48, 8)]
    if style == "doors":
        out.append(shade(svg, 4, 10, w - 8, h - 28, c, 4, vertical=False))
        out.append(flat(0, 2, w, 14, darker(c, 0.15), 3))
        for k in range(2):
            x = 14 + k * (w - 28) / 2
            out.append(flat(x, 24, (w - 28) / 2 - 6, h - 62, lighter(c, 0.08), 3, 2))
            out.append(el("path", d=d("M", x + 14, 44, "Q", x + (w - 28) / 4 - 3, 28, x + (w - 28) / 2 - 20, 44), fill="none",
                          stroke=darker(c, 0.25), stroke_width=2))
            out.append(el("circle", cx=x + (w - 28) / 2 - 16 if k == 0 else x + 10, cy=h * 0.5, r=5, fill=BRASS,
                          stroke=OUT, stroke_width=1.5))
        out += legs([20, w - 20], h - 20, 16, darker(c, 0.2), 12, 3)
    elif style == "sliding":
        body = pal.get("white", WHITE)
        out.append(shade(svg, 4, 4, w - 8, h - 10, body, 3, vertical=False))
        out.append(flat(14, 14, w / 2 - 10, h - 30, lighter(body, 0.3), 2, 2))
        out.append(flat(w / 2 - 4, 14, w / 2 - 10, h - 30, "#cfe6ee", 2, 2))          # mirror door
        out.append(line(w / 2 + 20, 30, w / 2 + 60, 100, "#ffffff", 4, opacity=0.7))
        out.append(line(w / 2 + 24, 110, w / 2 + 44, 140, "#ffffff", 3, opacity=0.6))
        out.append(shape(rrect_d(w / 2 - 26, h * 0.45, 6, 50, 3), STEEL, 2))
    else:  # open clothes rail with a shelf
        metal = pal.get("metal", "#3c3a3a")
        out.append(line(10, 10, 10, h - 6, metal, 6))
        out.append(line(w - 10, 10, w - 10, h - 6, metal, 6))
        out.append(line(10, 20, w - 10, 20, metal, 5))
        cols = ["#e9735b", "#f6e7c8", "#4a8fb0", "#e8b23a", "#8fb07a", "#b06aa0"]
        for k in range(6):
            x = 26 + k * (w - 52) / 6
            cw = (w - 52) / 6 - 4
            out.append(el("path", d=d("M", x + cw / 2, 20, "L", x + cw / 2, 28), stroke=OUT, stroke_width=2, fill="none"))
            out.append(shape(d("M", x, 30, "L", x + cw, 30, "L", x + cw + 4, 30 + 80 + (k % 3) * 18, "L", x - 4,
                               30 + 80 + (k % 3) * 18, "Z"), cols[k], 2))
        out.append(shade(svg, 14, h - 60, w - 28, 12, WOOD, 3))
        for k in range(3):
            out.append(shade(svg, 30 + k * (w - 60) / 3, h - 44, (w - 60) / 3 - 12, 34, ["#c8a070", "#e8dcc4", "#e9a0a0"][k], 4))
    return out


def draw_dresser(svg, w, h, style, pal):
    c = pal.get("wood", WOOD)
    out = [floor_shadow(w / 2, h - 4, w * 0.46, 7)]
    if style == "chest":
        out += legs([16, w - 16], h - 14, 12, darker(c, 0.2), 10, 2)
        out.append(shade(svg, 4, 30, w - 8, h - 44, c, 4))
        for k in range(3):
            y = 40 + k * (h - 64) / 3
            out.append(flat(12, y, w - 24, (h - 64) / 3 - 6, lighter(c, 0.08), 3, 2))
            for x in (w * 0.3, w * 0.7):
                out.append(_handle(x, y + (h - 64) / 6 - 3, col=BRASS))
        out.append(shape(rrect_d(w * 0.68, 4, 30, 28, 8), "#6fb5c8", 2))
        out.append(el("circle", cx=w * 0.68 + 15, cy=0, r=9, fill="#f2a0b0", stroke=OUT, stroke_width=1.5))
    elif style == "vanity":
        out += legs([14, w - 14], h * 0.62, h * 0.38 - 4, darker(c, 0.15), 8, 2)
        out.append(shade(svg, 4, h * 0.5, w - 8, h * 0.14, c, 4))
        out.append(flat(w * 0.3, h * 0.52, w * 0.4, h * 0.1 - 4, lighter(c, 0.1), 3, 2))
        out.append(ellipse(w / 2, h * 0.24, w * 0.26, h * 0.22, pal.get("frame", BRASS)))
        out.append(el("ellipse", cx=w / 2, cy=h * 0.24, rx=w * 0.26 - 8, ry=h * 0.22 - 8, fill="#cfe6ee",
                      stroke=OUT, stroke_width=1.5))
        out.append(line(w / 2 - 20, h * 0.14, w / 2, h * 0.28, "#ffffff", 4, opacity=0.7))
    else:  # low two-door sideboard on hairpin legs
        out += [line(20, h - 40, 14, h - 4, "#3c3a3a", 4), line(w - 20, h - 40, w - 14, h - 4, "#3c3a3a", 4)]
        out.append(shade(svg, 4, h * 0.34, w - 8, h * 0.66 - 38, c, 4))
        for k in range(2):
            x = 12 + k * (w - 24) / 2
            out.append(flat(x, h * 0.34 + 8, (w - 24) / 2 - 6, h * 0.66 - 54, pal.get("door", "#e8b23a"), 3, 2))
            out.append(el("circle", cx=x + (w - 24) / 4 - 3, cy=h * 0.6, r=10, fill="none", stroke=OUT, stroke_width=2))
        out.append(shape(rrect_d(24, h * 0.34 - 30, 50, 30, 4), "#e8dcc4", 2))
        out.append(el("circle", cx=w - 50, cy=h * 0.34 - 20, r=18, fill=LEAF, stroke=OUT, stroke_width=2))
        out.append(flat(w - 62, h * 0.34 - 14, 24, 14, POT, 2, 2))
    return out


def draw_bath(svg, w, h, style, pal):
    c = pal.get("bath", WHITE)
    out = [floor_shadow(w / 2, h - 5, w * 0.48, 8)]
    if style == "clawfoot":
        foot = pal.get("foot", BRASS)
        for x in (40, w - 40):
            out.append(shape(d("M", x - 12, h - 40, "Q", x - 18, h - 8, x - 10, h - 6, "L", x + 10, h - 6, "Q", x + 18, h - 8,
                               x + 12, h - 40, "Z"), foot, 2.5))
        out.append(shape(d("M", 6, 50, "L", w - 6, 50, "Q", w - 12, h - 28, w - 60, h - 30, "L", 60, h - 30,
                           "Q", 12, h - 28, 6, 50, "Z"), svg.lin(0, 50, 0, h, [(0, lighter(c, 0.5)), (1, darker(c, 0.12))])))
        out.append(shape(rrect_d(2, 42, w - 4, 16, 8), lighter(c, 0.3)))
        out.append(shape(d("M", w - 70, 42, "L", w - 70, 10, "Q", w - 70, -4, w - 50, -4, "L", w - 40, -4), "none", 5,
                         stroke_linecap="round"))
        out.append(line(w - 70, 42, w - 70, 10, BRASS, 3))
    elif style == "tiled":
        tile = pal.get("tile", "#8fd0d8")
        out.append(flat(0, 44, w, h - 48, tile, 2))
        for k in range(1, 12):
            out.append(line(k * w / 12, 46, k * w / 12, h - 6, darker(tile, 0.15), 1.5))
        for k in range(1, 4):
            out.append(line(2, 44 + k * (h - 48) / 4, w - 2, 44 + k * (h - 48) / 4, darker(tile, 0.15), 1.5))
        out.append(flat(0, 36, w, 14, WHITE, 3))
        out.append(el("path", d=d("M", 20, 40, "Q", w / 2, 30, w - 20, 40), fill="#bfe7ef", opacity=0.8))
        out.append(shape(rrect_d(30, -30, 10, 70, 4), STEEL, 2))
        out.append(shape(d("M", 40, -30, "L", 70, -30), "none", 5))
    else:  # freestanding oval tub
        out.append(shape(d("M", 10, 40, "Q", 4, h - 10, w / 2, h - 10, "Q", w - 4, h - 10, w - 10, 40, "Z"),
                         svg.lin(0, 40, 0, h, [(0, lighter(c, 0.5)), (1, darker(c, 0.1))])))
        out.append(ellipse(w / 2, 40, w / 2 - 10, 12, lighter(c, 0.3)))
        out.append(el("ellipse", cx=w / 2, cy=42, rx=w / 2 - 26, ry=7, fill="#bfe7ef"))
        out.append(shape(d("M", w - 24, h - 10, "L", w - 24, -10, "Q", w - 24, -24, w - 44, -24, "L", w - 54, -20), "none", 5,
                         stroke_linecap="round"))
        out.append(line(w - 24, h - 10, w - 24, -10, pal.get("tap", "#3c3a3a"), 3))
    # bubbles
    for k, (x, y, r) in enumerate([(0.3, 30, 9), (0.4, 24, 6), (0.55, 30, 8), (0.62, 22, 5)]):
        out.append(el("circle", cx=w * x, cy=y + (10 if style == "freestanding" else 0), r=r, fill="#ffffff",
                      stroke="#9fd0e0", stroke_width=1.5))
    return out


def draw_vanity(svg, w, h, style, pal):
    out = [floor_shadow(w / 2, h - 4, w * 0.4, 6)]
    if style == "pedestal":
        c = pal.get("basin", WHITE)
        out.append(shape(d("M", w / 2 - 18, 60, "L", w / 2 + 18, 60, "L", w / 2 + 26, h - 6, "L", w / 2 - 26, h - 6, "Z"),
                         svg.lin(w / 2 - 26, 0, w / 2 + 26, 0, [(0, lighter(c, 0.3)), (1, darker(c, 0.1))])))
        out.append(shape(d("M", 14, 30, "L", w - 14, 30, "Q", w - 20, 74, w / 2, 74, "Q", 20, 74, 14, 30, "Z"), c))
        out.append(ellipse(w / 2, 30, w / 2 - 14, 8, lighter(c, 0.3)))
    elif style == "cabinet":
        c = pal.get("wood", WOOD)
        out += legs([16, w - 16], h - 14, 12, darker(c, 0.2), 8, 2)
        out.append(shade(svg, 4, 34, w - 8, h - 48, c, 4))
        for k in range(2):
            out.append(flat(12 + k * (w - 24) / 2, 44, (w - 24) / 2 - 6, h - 68, lighter(c, 0.08), 3, 2))
            out.append(el("circle", cx=12 + k * (w - 24) / 2 + ((w - 24) / 2 - 16 if k == 0 else 10), cy=h * 0.55, r=4,
                          fill=BRASS, stroke=OUT, stroke_width=1.5))
        out.append(flat(0, 26, w, 12, "#e9e2d6", 3))
        out.append(ellipse(w / 2, 22, 44, 10, WHITE))
    else:  # floating: a slab on the wall and a bowl basin on top
        c = pal.get("slab", "#3f9e98")
        out.append(shade(svg, 6, 40, w - 12, 46, c, 4))
        out.append(line(16, 62, w - 16, 62, darker(c, 0.3), 2))
        out.append(shape(d("M", w / 2 - 40, 18, "L", w / 2 + 40, 18, "Q", w / 2 + 36, 42, w / 2, 42, "Q", w / 2 - 36, 42,
                           w / 2 - 40, 18, "Z"), WHITE))
    # tap
    out.append(shape(d("M", w / 2, 24 if style != "floating" else 18, "L", w / 2, -4, "Q", w / 2, -12, w / 2 + 14, -12),
                     "none", 5, stroke_linecap="round"))
    out.append(line(w / 2, 22 if style != "floating" else 16, w / 2, -4, STEEL, 3))
    return out


def draw_mirror(svg, w, h, style, pal):
    frame = pal.get("frame", BRASS)
    glass = svg.lin(0, 0, w, h, [(0, "#e8f6fa"), (0.5, "#bfe0ea"), (1, "#dff0f4")])
    out = []
    if style == "round":
        out.append(el("circle", cx=w / 2 + 3, cy=h / 2 + 4, r=min(w, h) / 2 - 4, fill="#000000", opacity=0.12))
        out.append(el("circle", cx=w / 2, cy=h / 2, r=min(w, h) / 2 - 4, fill=frame, stroke=OUT, stroke_width=SW))
        out.append(el("circle", cx=w / 2, cy=h / 2, r=min(w, h) / 2 - 16, fill=glass, stroke=OUT, stroke_width=2))
    elif style == "rect":
        out.append(el("path", d=rrect_d(10, 8, w - 14, h - 12, 4), fill="#000000", opacity=0.12))
        out.append(flat(4, 4, w - 12, h - 12, pal.get("frame2", DARK_WOOD), 4))
        out.append(flat(16, 16, w - 36, h - 36, glass, 2, 2))
    else:  # arched
        out.append(shape(d("M", 6, h - 6, "L", 6, w / 2, "A", w / 2 - 6, w / 2 - 6, 0, 0, 1, w - 6, w / 2, "L", w - 6, h - 6, "Z"),
                         pal.get("frame3", "#3c3a3a")))
        out.append(shape(d("M", 16, h - 16, "L", 16, w / 2, "A", w / 2 - 16, w / 2 - 16, 0, 0, 1, w - 16, w / 2, "L", w - 16,
                           h - 16, "Z"), glass, 2))
    out.append(line(w * 0.3, h * 0.3, w * 0.48, h * 0.16, "#ffffff", 5, opacity=0.8))
    out.append(line(w * 0.34, h * 0.42, w * 0.58, h * 0.22, "#ffffff", 3, opacity=0.6))
    return out


def draw_towel_rail(svg, w, h, style, pal):
    towels = pal.get("towels", ["#e9735b", "#f6e7c8", "#8fd0c0"])
    out = []
    if style == "ladder":
        out.append(floor_shadow(w / 2, h - 4, w * 0.4, 5))
        out.append(line(w * 0.25, 6, w * 0.14, h - 4, WOOD, 7))
        out.append(line(w * 0.75, 6, w * 0.86, h - 4, WOOD, 7))
        for k, t in enumerate((0.18, 0.42, 0.66)):
            y = h * t
            x0 = w * 0.25 - w * 0.11 * t
            out.append(line(x0, y, w - x0, y, WOOD, 5))
            out.append(shape(rrect_d(x0 + 6, y - 2, w - 2 * x0 - 12, h * 0.2, 3), towels[k], 2))
            out.append(line(x0 + 8, y + h * 0.16, w - x0 - 8, y + h * 0.16, lighter(towels[k], 0.4), 3))
    else:  # wall hooks with hanging towels and a robe
        out.append(flat(6, 6, w - 12, 16, WOOD, 3))
        for k in range(3):
            x = 30 + k * (w - 60) / 2
            out.append(el("circle", cx=x, cy=14, r=5, fill=BRASS, stroke=OUT, stroke_width=1.5))
            length = [0.8, 0.6, 0.7][k]
            out.append(shape(d("M", x - 4, 18, "L", x + 4, 18, "L", x + 26, 18 + h * length, "L", x - 26, 18 + h * length, "Z"),
                             towels[k], 2))
            out.append(line(x - 22, 10 + h * length, x + 22, 10 + h * length, lighter(towels[k], 0.4), 3))
    return out


def draw_desk(svg, w, h, style, pal):
    c = pal.get("wood", WOOD)
    out = [floor_shadow(w / 2, h - 4, w * 0.46, 7)]
    if style == "writing":
        out += legs([18, w - 18], 40, h - 44, darker(c, 0.2), 10, 3)
        out.append(shade(svg, 4, 22, w - 8, 26, c, 3))
        out.append(flat(w * 0.35, 28, w * 0.3, 14, lighter(c, 0.1), 2, 2))
        out.append(el("circle", cx=w / 2, cy=35, r=3, fill=BRASS))
    elif style == "trestle":
        for x in (40, w - 40):
            out.append(line(x - 20, h - 4, x + 20, 40, darker(c, 0.15), 7))
            out.append(line(x + 20, h - 4, x - 20, 40, darker(c, 0.15), 7))
        out.append(shade(svg, 0, 24, w, 18, pal.get("top", "#fbf6ee"), 3))
    else:  # pedestal desk with drawers on the right
        out += legs([16], 40, h - 44, darker(c, 0.2), 10, 2)
        out.append(shade(svg, w * 0.62, 40, w * 0.36, h - 44, c, 3))
        for k in range(3):
            y = 48 + k * (h - 60) / 3
            out.append(flat(w * 0.62 + 8, y, w * 0.36 - 16, (h - 60) / 3 - 6, lighter(c, 0.1), 3, 2))
            out.append(_handle(w * 0.8, y + (h - 60) / 6 - 3, col=BRASS))
        out.append(shade(svg, 4, 24, w - 8, 20, darker(c, 0.05), 3))
    # a laptop or notebook and a pen pot on top
    out.append(shape(poly_d([(w * 0.3, 22), (w * 0.5, 22), (w * 0.46, -16), (w * 0.26, -16)]), "#5a6a7a", 2))
    out.append(shape(rrect_d(w * 0.7, -4, 18, 26, 4), pal.get("accent", "#e9735b"), 2))
    for k in range(3):
        out.append(line(w * 0.7 + 5 + k * 4, -4, w * 0.7 + 2 + k * 6, -16, ["#e8b23a", "#4a8fb0", OUT][k], 2))
    return out


def draw_chair(svg, w, h, style, pal):
    out = [floor_shadow(w / 2, h - 4, w * 0.4, 6)]
    c = pal.get("seat", "#4a8fb0")
    if style == "office":
        out.append(shape(rrect_d(w / 2 - 4, h * 0.62, 8, h * 0.28, 2), "#3c3a3a"))
        for x in (w * 0.12, w * 0.88, w * 0.5):
            out.append(line(w / 2, h - 14, x, h - 6, "#3c3a3a", 5))
            out.append(el("circle", cx=x, cy=h - 6, r=4, fill="#3c3a3a"))
        out.append(shade(svg, w * 0.14, 6, w * 0.72, h * 0.5, c, 16))
        out.append(shade(svg, w * 0.06, h * 0.5, w * 0.88, h * 0.14, darker(c, 0.08), 8))
    elif style == "windsor":
        wood = pal.get("wood", WOOD)
        out += [line(w * 0.18, h * 0.58, w * 0.1, h - 4, wood, 6), line(w * 0.82, h * 0.58, w * 0.9, h - 4, wood, 6),
                line(w * 0.35, h * 0.6, w * 0.32, h - 8, wood, 5), line(w * 0.65, h * 0.6, w * 0.68, h - 8, wood, 5)]
        out.append(el("path", d=d("M", w * 0.14, h * 0.5, "L", w * 0.14, h * 0.14, "Q", w / 2, -4, w * 0.86, h * 0.14, "L",
                                  w * 0.86, h * 0.5), fill="none", stroke=OUT, stroke_width=9))
        out.append(el("path", d=d("M", w * 0.14, h * 0.5, "L", w * 0.14, h * 0.14, "Q", w / 2, -4, w * 0.86, h * 0.14, "L",
                                  w * 0.86, h * 0.5), fill="none", stroke=wood, stroke_width=5))
        for k in range(1, 5):
            x = w * 0.14 + k * w * 0.72 / 5
            out.append(line(x, h * 0.12, x, h * 0.5, wood, 4))
        out.append(shade(svg, w * 0.06, h * 0.5, w * 0.88, h * 0.12, c, 6))
    else:  # slipper chair, upholstered
        out += legs([w * 0.2, w * 0.8], h * 0.76, h * 0.24 - 4, DARK_WOOD, 8, 2)
        out.append(shade(svg, w * 0.12, 6, w * 0.76, h * 0.6, c, 20))
        out.append(shade(svg, w * 0.06, h * 0.54, w * 0.88, h * 0.24, darker(c, 0.06), 10))
        out.append(line(w * 0.3, h * 0.2, w * 0.7, h * 0.2, lighter(c, 0.3), 3))
    return out


def draw_pendant(svg, w, h, style, pal):
    c = pal.get("lampshade", "#e8b23a")
    glow = svg.rad(w / 2, h * 0.8, w * 0.6, [(0, "#fff2b0", 0.6), (1, "#fff2b0", 0.0)])
    out = [el("circle", cx=w / 2, cy=h * 0.82, r=w * 0.5, fill=glow)]
    if style == "dome":
        out.append(line(w / 2, 0, w / 2, h * 0.55, OUT, 3))
        out.append(shape(d("M", w * 0.12, h * 0.86, "Q", w * 0.14, h * 0.5, w / 2, h * 0.5, "Q", w * 0.86, h * 0.5,
                           w * 0.88, h * 0.86, "Z"), svg.lin(0, h * 0.5, 0, h * 0.86, [(0, lighter(c, 0.25)), (1, c)])))
        out.append(el("ellipse", cx=w / 2, cy=h * 0.86, rx=w * 0.14, ry=5, fill="#fff6c0"))
    elif style == "globes":
        for k, (x, l) in enumerate([(0.22, 0.55), (0.5, 0.7), (0.78, 0.5)]):
            out.append(line(w * x, 0, w * x, h * l - 12, OUT, 2))
            out.append(el("circle", cx=w * x, cy=h * l + 6, r=w * 0.12, fill="#fff6d8", stroke=OUT, stroke_width=2.5,
                          opacity=0.95))
            out.append(el("circle", cx=w * x - 4, cy=h * l + 2, r=w * 0.04, fill="#ffffff"))
            out.append(flat(w * x - 6, h * l - 14, 12, 8, BRASS, 2, 1.5))
    else:  # rattan basket shade
        rattan = pal.get("rattan", "#d8a860")
        out.append(line(w / 2, 0, w / 2, h * 0.4, OUT, 3))
        out.append(shape(d("M", w * 0.3, h * 0.4, "L", w * 0.7, h * 0.4, "Q", w * 0.96, h * 0.88, w / 2, h * 0.9, "Q",
                           w * 0.04, h * 0.88, w * 0.3, h * 0.4, "Z"), rattan))
        for k in range(1, 4):
            y = h * 0.4 + k * h * 0.12
            out.append(el("path", d=d("M", w * (0.28 - 0.06 * k), y, "Q", w / 2, y + 8, w * (0.72 + 0.06 * k), y),
                          fill="none", stroke=darker(rattan, 0.3), stroke_width=1.5))
    return out


DRAWERS = {
    "sofa": draw_sofa, "armchair": draw_armchair, "coffee_table": draw_coffee_table, "plant": draw_plant,
    "floor_lamp": draw_floor_lamp, "table_lamp": draw_table_lamp, "rug": draw_rug, "shelf": draw_shelf,
    "curtains": draw_curtains, "painting": draw_painting, "base_units": draw_base_units,
    "wall_units": draw_wall_units, "stove": draw_stove, "herbs": draw_herbs, "fridge": draw_fridge,
    "dining_set": draw_dining_set, "bed": draw_bed, "nightstand": draw_nightstand, "wardrobe": draw_wardrobe,
    "dresser": draw_dresser, "bath": draw_bath, "vanity": draw_vanity, "mirror": draw_mirror,
    "towel_rail": draw_towel_rail, "desk": draw_desk, "chair": draw_chair, "pendant": draw_pendant,
}


# --------------------------------------------------------------------------
# Rooms.  Each item: key (file names and node name), stepName (the player sees
# it in the price bubble and it keys the save record), drawer, box size, top
# pad (room the drawer uses above its box: a tap or a hood), where it stands
# (centre x and bottom y in the 1280 x 720 picture, y down) and its variants
# (shape style, colours, what it shows).  Items are listed back to front: that
# is the drawing order in the scene.  `tree` is the step tree.
# --------------------------------------------------------------------------


def item(key, name, drawer, box, at, variants, pad=0):
    return dict(key=key, name=name, drawer=drawer, w=box[0], h=box[1], pad=pad, cx=at[0], bottom=at[1],
                variants=variants)


def v(style, shows, **pal):
    return dict(style=style, shows=shows, pal=pal)


HOUSES = [
    dict(name="house1", rooms=[
        dict(title="living room", houseName="house1_room1", cost=(450, 760),
             wall="#f3d9b8", pattern="stripes", floor="#c98a4b", floor_kind="boards",
             window=(420, 90, 250, 240), items=[
                 item("curtains", "窗帘", "curtains", (360, 300), (420, 345), [
                     v("drapes", "tied-back mustard drapes on a wooden pole", curtain="#e8b23a"),
                     v("roman", "folded sage roman blind", curtain="#8fb07a"),
                     v("cafe", "rose café curtains under a scalloped valance", curtain="#e59aa0")]),
                 item("painting", "挂画", "painting", (200, 150), (770, 300), [
                     v("landscape", "hills and sun in a gold frame"),
                     v("abstract", "coral circle and teal block on cream", a1="#e9735b", a2="#3f9e98"),
                     v("trio", "three small frames on one cord")]),
                 item("shelf", "书架", "shelf", (180, 310), (1140, 520), [
                     v("bookcase", "tall wooden bookcase full of books"),
                     v("floating", "three floating wall shelves with books, jars and plants", wood=PALE_WOOD),
                     v("ladder", "ladder shelf leaning on the wall", wood=DARK_WOOD)]),
                 item("rug", "地毯", "rug", (540, 110), (740, 690), [
                     v("oval", "terracotta oval rug with a cream border", rug="#d77a5a"),
                     v("stripes", "striped teal rug with fringes", rug="#3f9e98", rug2="#f6ead0"),
                     v("medallion", "round mustard medallion rug", rug="#e8b23a", rug2="#fbf6ee")]),
                 item("floor_lamp", "落地灯", "floor_lamp", (130, 300), (985, 545), [
                     v("classic", "cream cone shade on a brass column"),
                     v("arc", "brass arc lamp with a dome shade", shade="#fbf6ee"),
                     v("tripod", "wooden tripod lamp with a drum shade", shade="#f3c9a0")]),
                 item("sofa", "沙发", "sofa", (340, 180), (770, 565), [
                     v("round", "coral three-seat sofa with rounded arms", main="#e9735b", accent="#f8c12c"),
                     v("modern", "low mustard sofa on thin black legs", main="#e8b23a", accent="#3f9e98"),
                     v("tufted", "teal button-tufted chesterfield", main="#3f9e98", accent="#e9735b")]),
                 item("coffee_table", "茶几", "coffee_table", (220, 90), (760, 650), [
                     v("round", "round wooden coffee table with a mug", accent="#fbf6ee"),
                     v("glass", "glass coffee table on a black frame", accent="#e9735b"),
                     v("oval", "two-tier oval table in dark wood", wood=DARK_WOOD, accent="#f8c12c")]),
                 item("plant", "绿植", "plant", (140, 210), (230, 610), [
                     v("monstera", "monstera in a terracotta pot"),
                     v("snake", "snake plant in a cream pot"),
                     v("bush", "flowering bush in a wicker basket")]),
             ],
             # The rug goes down before the table that stands on it: their
             # buy buttons would sit on top of each other.
             tree=[("sofa", [("rug", [("coffee_table", [("plant", [])])]), ("floor_lamp", [])]),
                   ("shelf", [("curtains", [("painting", [])])])]),
        dict(title="kitchen", houseName="house1_room2", cost=(520, 860),
             wall="#e8f0e0", pattern="tiles", floor="#d8c8b0", floor_kind="checks",
             window=(420, 100, 230, 200), items=[
                 item("pendant", "吊灯", "pendant", (130, 170), (200, 170), [
                     v("dome", "mustard dome pendant"),
                     v("globes", "three glass globe pendants"),
                     v("rattan", "rattan basket pendant")]),
                 item("wall_units", "吊柜", "wall_units", (260, 150), (700, 270), [
                     v("cabinets", "four sage wall cabinets", unit="#a8c890"),
                     v("open", "open wooden shelves with jars and bowls", unit="#a8c890"),
                     v("glass", "cream glass-fronted cabinets with plates", unit="#f3e6c8")]),
                 item("base_units", "橱柜", "base_units", (620, 220), (532, 565), [
                     v("shaker", "sage shaker cabinets with a sink", unit="#a8c890"),
                     v("gloss", "glossy handleless coral cabinets", unit="#e98a6b", top="#fbf6ee"),
                     v("country", "cream country units with a gingham skirt and open shelves", unit="#f3e6c8",
                       skirt="#e9a0a0", top=PALE_WOOD)], pad=20),
                 item("herbs", "香草盆栽", "herbs", (200, 110), (420, 318), [
                     v("pots", "three herb pots on the window sill"),
                     v("planter", "long planter box of herbs")]),
                 item("stove", "灶台", "stove", (150, 352), (920, 565), [
                     v("range", "cream range cooker with five knobs"),
                     v("retro", "round-cornered retro stove in mint", stove="#a8dcc8", knob="#e9735b"),
                     v("modern", "steel oven with a black glass door")], pad=152),
                 item("fridge", "冰箱", "fridge", (150, 330), (1090, 570), [
                     v("retro", "rounded retro fridge in mint"),
                     v("steel", "steel double-door fridge"),
                     v("larder", "tall pale-wood larder fridge")]),
                 item("dining_set", "餐桌", "dining_set", (330, 200), (250, 705), [
                     v("bistro", "round bistro table and two shell chairs", seat="#3f9e98"),
                     v("farm", "farmhouse table and spindle chairs", seat="#e8b23a"),
                     v("formal", "table with a runner and padded chairs", seat="#e9735b")]),
             ],
             tree=[("base_units", [("wall_units", [("pendant", [])]), ("stove", [("herbs", [])])]),
                   ("fridge", [("dining_set", [])])]),
        dict(title="bedroom", houseName="house1_room3", cost=(600, 960),
             wall="#e6dcf0", pattern="dots", floor="#b98a5e", floor_kind="boards",
             window=(1040, 90, 240, 230), items=[
                 item("curtains", "窗帘", "curtains", (340, 300), (1040, 345), [
                     v("drapes", "tied-back lilac drapes", curtain="#b79ad8", tie="#f8c12c"),
                     v("roman", "folded cream roman blind", curtain="#f3e6c8"),
                     v("cafe", "mint café curtains", curtain="#a8dcc8")]),
                 item("wardrobe", "衣柜", "wardrobe", (230, 360), (165, 565), [
                     v("doors", "two-door wooden wardrobe"),
                     v("sliding", "white sliding wardrobe with a mirror door"),
                     v("rail", "open clothes rail with a shelf of boxes")]),
                 item("rug", "地毯", "rug", (560, 110), (580, 705), [
                     v("medallion", "round lilac medallion rug", rug="#b79ad8", rug2="#fbf6ee"),
                     v("stripes", "striped coral rug with fringes", rug="#e9735b"),
                     v("oval", "oval sage rug", rug="#8fb07a")]),
                 item("bed", "床", "bed", (440, 280), (570, 630), [
                     v("wood", "wooden double bed with a cream duvet", bed="#e9735b"),
                     v("tufted", "lilac tufted headboard bed", bed="#b79ad8", duvet="#fbf6ee", throw="#f8c12c"),
                     v("metal", "black iron bed with brass knobs", duvet="#a8dcc8", throw="#e59aa0")]),
                 item("nightstand", "床头柜", "nightstand", (110, 120), (862, 610), [
                     v("drawers", "two-drawer nightstand"),
                     v("round", "round pedestal side table with books"),
                     v("cane", "cane-front cabinet on tapered legs", wood=PALE_WOOD)]),
                 item("table_lamp", "台灯", "table_lamp", (90, 120), (862, 493), [
                     v("jar", "ginger-jar lamp in teal"),
                     v("mushroom", "mushroom lamp in coral", shade="#f3b8a0", base="#e9735b"),
                     v("pleated", "pleated cone lamp on a brass stem", shade="#f8e0a0")]),
                 item("dresser", "梳妆台", "dresser", (200, 190), (1045, 575), [
                     v("chest", "three-drawer chest with a vase"),
                     v("vanity", "dressing table with an oval mirror", wood=PALE_WOOD),
                     v("low", "low mustard sideboard on hairpin legs", wood=DARK_WOOD)]),
                 item("plant", "绿植", "plant", (110, 180), (1205, 650), [
                     v("snake", "snake plant in a cream pot"),
                     v("monstera", "monstera in a terracotta pot"),
                     v("bush", "flowering bush in a basket")]),
             ],
             tree=[("bed", [("nightstand", [("table_lamp", [])]), ("rug", [])]),
                   ("wardrobe", [("dresser", [("plant", [])]), ("curtains", [])])]),
        dict(title="bathroom", houseName="house1_room4", cost=(700, 1100),
             wall="#dcefef", pattern="tiles", floor="#e8e0d0", floor_kind="checks",
             window=(420, 100, 200, 170), items=[
                 item("mirror", "镜子", "mirror", (150, 190), (900, 330), [
                     v("round", "round mirror in a brass frame"),
                     v("rect", "wood-framed rectangular mirror"),
                     v("arched", "black arched mirror")]),
                 item("bath", "浴缸", "bath", (420, 180), (420, 605), [
                     v("clawfoot", "white clawfoot bath with brass feet"),
                     v("tiled", "bath built into aqua tiles"),
                     v("freestanding", "freestanding oval tub", bath="#f6e0e0")], pad=30),
                 item("towel_rail", "毛巾架", "towel_rail", (140, 220), (715, 600), [
                     v("ladder", "wooden ladder rail with three towels"),
                     v("hooks", "wall hooks with hanging towels", towels=["#3f9e98", "#e8b23a", "#e59aa0"])]),
                 item("vanity", "洗手台", "vanity", (180, 200), (900, 585), [
                     v("pedestal", "white pedestal basin"),
                     v("cabinet", "wooden vanity cabinet with a basin"),
                     v("floating", "teal floating slab with a bowl basin")], pad=14),
                 item("bath_mat", "浴室地垫", "rug", (260, 70), (440, 695), [
                     v("stripes", "striped aqua bath mat", rug="#7fc8d0"),
                     v("oval", "soft coral oval mat", rug="#f3a08a")]),
                 item("plant", "绿植", "plant", (110, 180), (1150, 640), [
                     v("bush", "fern bush in a basket", flower="#fbf6ee"),
                     v("snake", "snake plant in a cream pot")]),
             ],
             tree=[("bath", [("bath_mat", []), ("towel_rail", [])]),
                   ("vanity", [("mirror", [("plant", [])])])]),
    ]),
    dict(name="house2", rooms=[
        dict(title="study", houseName="house2_room1", cost=(800, 1200),
             wall="#dfe8d0", pattern="panels", floor="#a8744a", floor_kind="boards",
             window=(330, 90, 240, 230), items=[
                 item("painting", "挂画", "painting", (210, 150), (760, 300), [
                     v("trio", "three small frames on one cord", frame="#e8b23a"),
                     v("landscape", "hills and sun in a gold frame"),
                     v("abstract", "mustard circle and navy block", a1="#e8b23a", a2="#4a6fa5")]),
                 item("shelf", "书架", "shelf", (200, 320), (1110, 565), [
                     v("bookcase", "dark bookcase full of books", wood=DARK_WOOD),
                     v("ladder", "ladder shelf", wood=WOOD),
                     v("floating", "floating shelves", wood=PALE_WOOD)]),
                 item("rug", "地毯", "rug", (480, 100), (770, 705), [
                     v("stripes", "striped navy rug with fringes", rug="#4a6fa5"),
                     v("medallion", "round terracotta medallion rug", rug="#c8643c"),
                     v("oval", "oval mustard rug", rug="#e8b23a")]),
                 item("desk", "书桌", "desk", (300, 150), (330, 575), [
                     v("writing", "writing desk with a drawer"),
                     v("trestle", "white top on wooden trestles", wood=PALE_WOOD),
                     v("pedestal", "pedestal desk with three drawers", wood=DARK_WOOD)], pad=18),
                 item("desk_lamp", "台灯", "table_lamp", (80, 110), (210, 452), [
                     v("pleated", "pleated cone lamp on a brass stem"),
                     v("mushroom", "mushroom lamp in mustard", shade="#f8e0a0", base="#e8b23a"),
                     v("jar", "ginger-jar lamp in navy", base="#4a6fa5")]),
                 item("chair", "椅子", "chair", (120, 170), (400, 640), [
                     v("windsor", "wooden windsor chair with a red seat", seat="#e9735b"),
                     v("office", "navy swivel office chair", seat="#4a6fa5"),
                     v("slipper", "mustard slipper chair", seat="#e8b23a")]),
                 item("armchair", "扶手椅", "armchair", (200, 190), (830, 625), [
                     v("wing", "green wingback armchair", main="#6aa56a", accent="#f8c12c"),
                     v("club", "tan leather club chair", main="#c8864a", accent="#f6ead0"),
                     v("shell", "coral shell chair on a star base", main="#e9735b", accent="#f8c12c")]),
                 item("plant", "绿植", "plant", (120, 200), (985, 640), [
                     v("monstera", "monstera in a terracotta pot"),
                     v("bush", "flowering bush in a basket"),
                     v("snake", "snake plant in a cream pot")]),
             ],
             tree=[("desk", [("chair", []), ("desk_lamp", [("painting", [])])]),
                   ("shelf", [("armchair", [("rug", []), ("plant", [])])])]),
        dict(title="dining room", houseName="house2_room2", cost=(900, 1220),
             wall="#f6dcc8", pattern="stripes", floor="#c98a4b", floor_kind="boards",
             window=(1040, 90, 240, 220), items=[
                 item("curtains", "窗帘", "curtains", (340, 290), (1040, 335), [
                     v("cafe", "mustard café curtains", curtain="#e8b23a"),
                     v("drapes", "tied-back teal drapes", curtain="#3f9e98"),
                     v("roman", "folded coral roman blind", curtain="#e98a6b")]),
                 item("painting", "挂画", "painting", (240, 160), (330, 310), [
                     v("abstract", "coral circle and sage block", a1="#e9735b", a2="#8fb07a"),
                     v("landscape", "hills and sun in a gold frame"),
                     v("trio", "three small frames on one cord")]),
                 item("sideboard", "餐边柜", "dresser", (260, 200), (1040, 575), [
                     v("low", "low sideboard with mustard doors on hairpin legs"),
                     v("chest", "wide chest of drawers with a vase", wood=DARK_WOOD),
                     v("vanity", "side table with a round mirror above", wood=PALE_WOOD)]),
                 item("rug", "地毯", "rug", (620, 120), (640, 710), [
                     v("medallion", "round coral medallion rug", rug="#e98a6b"),
                     v("stripes", "striped sage rug with fringes", rug="#8fb07a"),
                     v("oval", "oval terracotta rug", rug="#c8643c")]),
                 item("dining_set", "餐桌", "dining_set", (440, 230), (640, 665), [
                     v("farm", "long farmhouse table and spindle chairs", seat="#3f9e98"),
                     v("formal", "table with a runner and padded chairs", seat="#e8b23a", wood=DARK_WOOD),
                     v("bistro", "round café table and shell chairs", seat="#e9735b")]),
                 item("pendant", "吊灯", "pendant", (170, 200), (640, 200), [
                     v("globes", "three glass globe pendants"),
                     v("rattan", "rattan basket pendant"),
                     v("dome", "teal dome pendant", lampshade="#3f9e98")]),
                 item("plant", "绿植", "plant", (130, 210), (170, 640), [
                     v("monstera", "monstera in a terracotta pot"),
                     v("snake", "snake plant in a cream pot"),
                     v("bush", "flowering bush in a basket")]),
             ],
             tree=[("dining_set", [("pendant", [("painting", [])]), ("rug", [])]),
                   ("sideboard", [("plant", []), ("curtains", [])])]),
    ]),
]

# The last house of the list is the end marker: it is never entered, so it has
# a tab, a lock picture and a room card, but no rooms on disk.
END_HOUSE = dict(name="house_soon", houseName="house_soon_room1")

HOUSE_COLOURS = ["#e9735b", "#3f9e98", "#b8a89a"]


# --------------------------------------------------------------------------
# Room backdrops: back wall with a wallpaper pattern, side walls, floor, the
# window with sky, and a separate light layer (sun through the window).
# --------------------------------------------------------------------------

SIDE = 90          # width of the side walls at the top of the floor
FLOOR_SIDE_Y = 560  # where the side walls meet the picture edge


def draw_window(svg, room):
    x, y, w, h = room["window"]
    x0 = x - w / 2
    sky = svg.lin(0, y, 0, y + h, [(0, "#8fd0f0"), (0.7, "#d8f0f8"), (1, "#fbeed0")])
    out = [flat(x0 - 14, y - 14, w + 28, h + 28, WHITE, 6),
           el("rect", x=x0, y=y, width=w, height=h, fill=sky, stroke=OUT, stroke_width=2)]
    # a far hill, a tree and a cloud outside
    out.append(el("path", d=d("M", x0, y + h * 0.8, "Q", x0 + w * 0.4, y + h * 0.55, x0 + w, y + h * 0.75, "L", x0 + w,
                              y + h, "L", x0, y + h, "Z"), fill="#a8d090"))
    out.append(el("circle", cx=x0 + w * 0.78, cy=y + h * 0.62, r=h * 0.12, fill="#7fb36a"))
    out.append(el("path", d=d("M", x0 + w * 0.2, y + h * 0.3, "a", 14, 14, 0, 0, 1, 26, -8, "a", 16, 16, 0, 0, 1, 30, 4,
                              "a", 10, 10, 0, 0, 1, 4, 18, "Z"), fill="#ffffff", opacity=0.9))
    out.append(line(x, y, x, y + h, WHITE, 8))
    out.append(line(x0, y + h * 0.45, x0 + w, y + h * 0.45, WHITE, 8))
    out.append(el("path", d=rrect_d(x0, y, w, h, 1), fill="none", stroke=OUT, stroke_width=3))
    out.append(flat(x0 - 24, y + h + 8, w + 48, 16, WHITE, 4))                      # sill
    return out


def draw_wallpaper(svg, room):
    wall = room["wall"]
    kind = room["pattern"]
    out = [el("rect", x=0, y=0, width=SCENE_W, height=WALL_BOTTOM, fill=svg.lin(
        0, 0, 0, WALL_BOTTOM, [(0, lighter(wall, 0.25)), (1, darker(wall, 0.04))]))]
    mark = darker(wall, 0.07)
    if kind == "stripes":
        for x in range(SIDE, SCENE_W - SIDE, 48):
            out.append(el("rect", x=x, y=0, width=18, height=WALL_BOTTOM, fill=mark))
    elif kind == "dots":
        for r, y in enumerate(range(30, WALL_BOTTOM, 44)):
            for x in range(SIDE + 20 + (r % 2) * 22, SCENE_W - SIDE, 44):
                out.append(el("circle", cx=x, cy=y, r=4, fill=mark))
    elif kind == "tiles":
        top = 200
        out.append(el("rect", x=0, y=top, width=SCENE_W, height=WALL_BOTTOM - top, fill=lighter(wall, 0.2)))
        for y in range(top, WALL_BOTTOM, 30):
            out.append(line(0, y, SCENE_W, y, mark, 1.5))
        for r, y in enumerate(range(top, WALL_BOTTOM, 30)):
            for x in range((r % 2) * 30, SCENE_W, 60):
                out.append(line(x, y, x, y + 30, mark, 1.5))
        out.append(el("rect", x=0, y=top - 6, width=SCENE_W, height=8, fill=darker(wall, 0.15)))
    elif kind == "panels":
        out.append(el("rect", x=0, y=270, width=SCENE_W, height=WALL_BOTTOM - 270, fill=darker(wall, 0.08)))
        for x in range(SIDE + 20, SCENE_W - SIDE - 80, 110):
            out.append(el("path", d=rrect_d(x, 290, 90, 124, 3), fill="none", stroke=darker(wall, 0.2), stroke_width=2))
        out.append(el("rect", x=0, y=264, width=SCENE_W, height=10, fill=lighter(wall, 0.3)))
    out.append(el("rect", x=0, y=0, width=SCENE_W, height=22, fill=lighter(wall, 0.4)))   # cornice
    out.append(line(0, 22, SCENE_W, 22, darker(wall, 0.15), 2))
    return out


def draw_floor(svg, room):
    fc = room["floor"]
    pts_floor = [(0, FLOOR_SIDE_Y), (SIDE, WALL_BOTTOM), (SCENE_W - SIDE, WALL_BOTTOM), (SCENE_W, FLOOR_SIDE_Y),
                 (SCENE_W, SCENE_H), (0, SCENE_H)]
    out = [el("path", d=poly_d(pts_floor), fill=svg.lin(0, WALL_BOTTOM, 0, SCENE_H,
                                                         [(0, darker(fc, 0.08)), (1, lighter(fc, 0.12))]))]
    vx, vy = SCENE_W / 2, 120     # vanishing point
    if room["floor_kind"] == "boards":
        for k in range(-12, 13):
            xb = SCENE_W / 2 + k * 110
            t = (WALL_BOTTOM - vy) / (SCENE_H - vy)
            xt = vx + (xb - vx) * t
            out.append(line(xt, WALL_BOTTOM, xb, SCENE_H, darker(fc, 0.16), 2))
        for k, y in enumerate((486, 548, 628)):
            out.append(line(200 + k * 130, y, 300 + k * 130, y, darker(fc, 0.12), 2))
            out.append(line(820 - k * 60, y + 20, 920 - k * 60, y + 20, darker(fc, 0.12), 2))
    else:  # checks
        rows = [WALL_BOTTOM, 470, 510, 562, 630, SCENE_H]
        for r in range(len(rows) - 1):
            for k in range(-12, 12):
                if (k + r) % 2:
                    continue
                corners = []
                for yy, kk in ((rows[r], k), (rows[r], k + 1), (rows[r + 1], k + 1), (rows[r + 1], k)):
                    t = (yy - vy) / (SCENE_H - vy)
                    corners.append((vx + (SCENE_W / 2 + kk * 120 - vx) * t, yy))
                out.append(el("path", d=poly_d(corners), fill=darker(fc, 0.12)))
        # the floor outside the back wall's corners is side wall, painted over below
    out.append(el("rect", x=SIDE, y=WALL_BOTTOM - 14, width=SCENE_W - 2 * SIDE, height=14, fill=WHITE))   # skirting
    out.append(line(SIDE, WALL_BOTTOM, SCENE_W - SIDE, WALL_BOTTOM, darker(fc, 0.3), 2))
    return out


def draw_side_walls(svg, room):
    wall = darker(room["wall"], 0.1)
    out = []
    for left in (True, False):
        if left:
            p = [(0, 0), (SIDE, 0), (SIDE, WALL_BOTTOM), (0, FLOOR_SIDE_Y)]
        else:
            p = [(SCENE_W, 0), (SCENE_W - SIDE, 0), (SCENE_W - SIDE, WALL_BOTTOM), (SCENE_W, FLOOR_SIDE_Y)]
        out.append(el("path", d=poly_d(p), fill=svg.lin(0, 0, 0, FLOOR_SIDE_Y, [(0, lighter(wall, 0.1)), (1, wall)])))
        xe = SIDE if left else SCENE_W - SIDE
        out.append(line(xe, 0, xe, WALL_BOTTOM, darker(wall, 0.2), 2))
    return out


def draw_backdrop(svg, room):
    return (draw_wallpaper(svg, room) + draw_floor(svg, room) + draw_side_walls(svg, room) + draw_window(svg, room))


def draw_light(svg, room):
    """Sun through the window: a glow round it and a soft patch on the floor."""
    x, y, w, h = room["window"]
    glow = svg.rad(x, y + h / 2, w, [(0, "#fff6d0", 0.35), (1, "#fff6d0", 0.0)])
    beam = svg.lin(0, y, 0, SCENE_H, [(0, "#fff6d0", 0.22), (1, "#fff6d0", 0.0)])
    drift = 160 if x < SCENE_W / 2 else -160
    out = [el("circle", cx=x, cy=y + h / 2, r=w, fill=glow),
           el("path", d=poly_d([(x - w / 2, y + h), (x + w / 2, y + h), (x + w / 2 + drift + 90, SCENE_H - 20),
                                (x - w / 2 + drift - 30, SCENE_H - 20)]), fill=beam)]
    return out


# --------------------------------------------------------------------------
# Pictures of one room
# --------------------------------------------------------------------------


def room_dir(h, r):
    return f"Levels/Level{h}/Room{r}"


def item_body(svg, it, variant):
    """The item's picture content in its own w x h box."""
    var = it["variants"][variant]
    body = DRAWERS[it["drawer"]](svg, it["w"], it["h"] - it["pad"], var["style"], var["pal"])
    if it["pad"]:
        return [g(*body, transform=f"translate(0 {num(it['pad'])})")]
    return body


def placed(svg, it, variant):
    x = it["cx"] - it["w"] / 2
    y = it["bottom"] - it["h"]
    return g(*item_body(svg, it, variant), transform=f"translate({num(x)} {num(y)})")


def fitted(svg, it, variant, box, margin):
    """The item scaled to fit a box x box square, centred."""
    s = min((box - 2 * margin) / it["w"], (box - 2 * margin) / it["h"])
    x = (box - it["w"] * s) / 2
    y = (box - it["h"] * s) / 2
    return g(*item_body(svg, it, variant), transform=f"translate({num(x)} {num(y)}) scale({num(s)})")


def draw_thumb(svg, it, variant):
    card = svg.lin(0, 0, 0, 120, [(0, "#fff8ea"), (1, "#f3dfbf")])
    return [el("path", d=rrect_d(3, 3, 114, 114, 16), fill=card, stroke="#d9b98a", stroke_width=3),
            fitted(svg, it, variant, 120, 14)]


def draw_icon(svg, it):
    disc = svg.lin(0, 4, 0, 92, [(0, "#ffd98a"), (1, "#f0963c")])
    return [el("circle", cx=49, cy=51, r=43, fill="#3a1e10", opacity=0.2),
            el("circle", cx=48, cy=48, r=43, fill=disc, stroke=OUT, stroke_width=3),
            el("circle", cx=48, cy=48, r=36, fill="#fff6e0", stroke="#ffffff", stroke_width=3),
            g(fitted(svg, it, 0, 96, 20)),
            el("circle", cx=76, cy=20, r=13, fill="#5bbf5a", stroke=OUT, stroke_width=2.5),
            el("path", d="M70 20 H82 M76 14 V26", stroke="#ffffff", stroke_width=4, stroke_linecap="round", fill="none")]


def compose(svg, room, pick):
    """The whole room with item i showing variant pick(i) (None hides it)."""
    out = draw_backdrop(svg, room)
    for i, it in enumerate(room["items"]):
        k = pick(i, it)
        if k is not None:
            out.append(placed(svg, it, k))
    out += draw_light(svg, room)
    return out


def draw_room_card(svg, room, w, h):
    s = (w - 20) / SCENE_W
    inner = g(*compose(svg, room, lambda i, it: 0), transform=f"translate(10 {num((h - SCENE_H * s) / 2)}) scale({num(s)})")
    return [el("path", d=rrect_d(2, 2, w - 4, h - 4, 18), fill="#fff3dc", stroke=OUT, stroke_width=4), inner,
            el("path", d=rrect_d(10, (h - SCENE_H * s) / 2, w - 20, SCENE_H * s, 8), fill="none", stroke=OUT,
               stroke_width=3)]


# --------------------------------------------------------------------------
# House tabs, locks and the end marker's card
# --------------------------------------------------------------------------


def draw_house_shape(svg, cx, base, size, col, roof):
    w = size
    hh = size * 0.62
    out = [shape(rrect_d(cx - w / 2, base - hh, w, hh, 4),
                 svg.lin(0, base - hh, 0, base, [(0, lighter(col, 0.35)), (1, col)])),
           shape(poly_d([(cx - w / 2 - 10, base - hh + 2), (cx, base - hh - size * 0.45), (cx + w / 2 + 10, base - hh + 2)]),
                 roof),
           flat(cx - w * 0.12, base - hh * 0.55, w * 0.24, hh * 0.55, DARK_WOOD, 3, 2.5),
           flat(cx - w * 0.4, base - hh * 0.8, w * 0.18, w * 0.16, "#bfe3f5", 2, 2.5),
           flat(cx + w * 0.22, base - hh * 0.8, w * 0.18, w * 0.16, "#bfe3f5", 2, 2.5)]
    return out


def draw_tab(svg, house_index, selected):
    col = HOUSE_COLOURS[house_index]
    w, h = 200, 120
    plate = svg.lin(0, 0, 0, h, [(0, "#fff6e0"), (1, "#f6d9a8")] if not selected else [(0, "#fff3a8"), (1, "#f5b83c")])
    out = []
    if selected:
        out.append(el("path", d=rrect_d(0, 0, w, h, 24), fill="#fff3a0", opacity=0.6))
    out.append(el("path", d=rrect_d(6, 6, w - 12, h - 12, 20), fill=plate, stroke=OUT, stroke_width=4))
    if house_index < 2:
        out += draw_house_shape(svg, w / 2, h - 22, 70 if house_index == 0 else 60, col,
                                "#b34a3a" if house_index == 0 else "#3f6f88")
        if house_index == 1:
            out.append(shape(rrect_d(w / 2 + 20, h - 96, 12, 26, 2), "#b34a3a", 2.5))      # chimney
    else:
        out += draw_house_shape(svg, w / 2, h - 22, 62, "#d8cfc4", "#9a8c80")
        out += [line(w / 2 - 56, h - 22, w / 2 - 56, 24, DARK_WOOD, 4), line(w / 2 + 56, h - 22, w / 2 + 56, 24, DARK_WOOD, 4),
                line(w / 2 - 56, 60, w / 2 + 56, 60, DARK_WOOD, 4)]                        # scaffolding
    return out


def draw_lock(svg, house_index):
    w, h = 600, 400
    col = HOUSE_COLOURS[house_index]
    out = [el("path", d=rrect_d(4, 4, w - 8, h - 8, 30), fill=svg.lin(0, 0, 0, h, [(0, "#e8e0d8"), (1, "#c8bdb2")]),
              stroke=OUT, stroke_width=4)]
    out.append(g(*draw_house_shape(svg, w / 2, h - 50, 260, mix(col, "#9a9a9a", 0.6), "#8a7e76"), opacity=0.55))
    # padlock
    out.append(el("path", d=d("M", w / 2 - 44, 200, "V", 160, "A", 44, 44, 0, 0, 1, w / 2 + 44, 160, "V", 200), fill="none",
                  stroke=OUT, stroke_width=22))
    out.append(el("path", d=d("M", w / 2 - 44, 200, "V", 160, "A", 44, 44, 0, 0, 1, w / 2 + 44, 160, "V", 200), fill="none",
                  stroke="#c0c4cc", stroke_width=14))
    out.append(shade(svg, w / 2 - 70, 196, 140, 110, "#f0b83c", 16))
    out.append(el("circle", cx=w / 2, cy=240, r=13, fill=OUT))
    out.append(el("path", d=poly_d([(w / 2 - 7, 244), (w / 2 + 7, 244), (w / 2 + 4, 282), (w / 2 - 4, 282)]), fill=OUT))
    if house_index == 2:
        for k, (x, y) in enumerate([(140, 110), (460, 100), (500, 300), (100, 290)]):
            out.append(el("path", d=poly_d(star_points(x, y, 20, 8)), fill="#fff3a0", stroke=OUT, stroke_width=2))
    return out


def draw_soon_card(svg, w, h):
    out = [el("path", d=rrect_d(2, 2, w - 4, h - 4, 18), fill=svg.lin(0, 0, 0, h, [(0, "#f3ece4"), (1, "#d8cdc2")]),
              stroke=OUT, stroke_width=4)]
    out += draw_house_shape(svg, w / 2, h - 50, 150, "#d8cfc4", "#9a8c80")
    # an hourglass: more rooms are on the way
    cx, cy = w / 2, 80
    out.append(shape(poly_d([(cx - 24, cy - 34), (cx + 24, cy - 34), (cx, cy), (cx + 24, cy + 34), (cx - 24, cy + 34),
                             (cx, cy)]), "#fff3d0"))
    out.append(el("path", d=poly_d([(cx - 14, cy + 30), (cx + 14, cy + 30), (cx, cy + 10)]), fill="#f0b83c"))
    out.append(line(cx - 30, cy - 34, cx + 30, cy - 34, DARK_WOOD, 6))
    out.append(line(cx - 30, cy + 34, cx + 30, cy + 34, DARK_WOOD, 6))
    return out


# --------------------------------------------------------------------------
# Content: pictures, room assets, scene templates, house list
# --------------------------------------------------------------------------

CARD_W, CARD_H = 400, 300
PICS = []      # dict(path, w, h, shows, use, draw)


def pic(path, w, h, shows, use, draw):
    PICS.append(dict(path=path, w=w, h=h, shows=shows, use=use, draw=draw))


def reward_path(h, r, it, k):
    return f"{room_dir(h, r)}/{it['key']}_{k}"


def build_step(h, r, room, key, children, costs, order):
    it = next(x for x in room["items"] if x["key"] == key)
    n = len(it["variants"])
    idx = order.index(key)
    return {
        "stepName": it["name"],
        "cost": costs[key],
        "rewards": [reward_path(h, r, it, k) for k in range(n)],
        "smalls": [reward_path(h, r, it, k) + "_s" for k in range(n)],
        "nextArr": [build_step(h, r, room, ck, cc, costs, order) for ck, cc in children],
        "icon": f"{room_dir(h, r)}/{it['key']}_icon",
        # Every other step with three looks keeps its third one for a video.
        "videoIndex": 3 if n == 3 and idx % 2 == 1 else 0,
    }


def tree_order(tree):
    """Step keys depth first, the order the player meets them."""
    out = []
    for key, children in tree:
        out.append(key)
        out += tree_order(children)
    return out


def room_costs(room):
    """Costs climb through the room in tree order, within the room's range, in tens."""
    order = tree_order(room["tree"])
    lo, hi = room["cost"]
    n = len(order)
    return {key: int(round((lo + (hi - lo) * i / max(1, n - 1)) / 10.0)) * 10 for i, key in enumerate(order)}


def room_asset(h, r, room):
    costs = room_costs(room)
    order = tree_order(room["tree"])
    return {"id": r, "stepCounts": len(order),
            "startSteps": [build_step(h, r, room, k, c, costs, order) for k, c in room["tree"]]}


def rect(cx, cy, w, hgt):
    """A centred UI rect from a picture position (x right, y down, origin top-left)."""
    return {"anchoredPosition": [cx - SCENE_W / 2, SCENE_H / 2 - cy], "sizeDelta": [w, hgt]}


def scene_prefab(h, r, room):
    items = []
    for it in room["items"]:
        items.append({
            "name": it["key"],
            "rect": rect(it["cx"], it["bottom"] - it["h"] / 2, it["w"], it["h"]),
            "components": [
                {"type": "Image", "sprite": reward_path(h, r, it, 0)},
                {"type": "Button"},
                {"type": "StepObj", "selfStep": it["name"], "otherSelf": None, "otherSps": []},
            ],
        })
    return {
        "name": f"Scene{r}",
        "rect": {"sizeDelta": [SCENE_W, SCENE_H]},
        "components": [{"type": "StepMgr", "selectBtnGrid": {"ref": "selectBtnGrid"}, "initObjs": [{"ref": "light"}]}],
        "children": [
            {"name": "bg", "rect": {"sizeDelta": [SCENE_W, SCENE_H]},
             "components": [{"type": "Image", "sprite": f"{room_dir(h, r)}/bg"}]},
            {"name": "items", "rect": {"sizeDelta": [SCENE_W, SCENE_H]}, "children": items},
            {"name": "light", "active": False, "rect": {"sizeDelta": [SCENE_W, SCENE_H]},
             "components": [{"type": "Image", "sprite": f"{room_dir(h, r)}/light", "raycastTarget": False}]},
            {"name": "selectBtnGrid", "rect": {"sizeDelta": [SCENE_W, SCENE_H]}},
        ],
    }


def level_config():
    levels = []
    for hi, house in enumerate(HOUSES):
        levels.append({
            "id": hi, "name": house["name"],
            "lockImg": f"Levels/house/lock{hi}", "img": f"Levels/house/tab{hi}", "guangImg": f"Levels/house/tab{hi}_sel",
            "roomLength": len(house["rooms"]),
            "houseDatas": [{"houseName": room["houseName"], "houseSp": f"Levels/house/room{hi}_{ri}"}
                           for ri, room in enumerate(house["rooms"])]})
    e = len(HOUSES)
    levels.append({"id": e, "name": END_HOUSE["name"], "lockImg": f"Levels/house/lock{e}", "img": f"Levels/house/tab{e}",
                   "guangImg": f"Levels/house/tab{e}_sel", "roomLength": 1,
                   "houseDatas": [{"houseName": END_HOUSE["houseName"], "houseSp": f"Levels/house/room{e}_0"}]})
    return {"levels": levels}


def _register():
    for hi, house in enumerate(HOUSES):
        for ri, room in enumerate(house["rooms"]):
            where = f"house {hi} room {ri} ({room['title']})"
            base = room_dir(hi, ri)
            pic(f"{base}/bg", SCENE_W, SCENE_H, f"{room['title']}: {room['pattern']} wall, {room['floor_kind']} floor, window",
                f"backdrop of {where}", lambda s, room=room: draw_backdrop(s, room))
            pic(f"{base}/light", SCENE_W, SCENE_H, "sunlight glow and beam from the window",
                f"light layer of {where}, shown once the room is built", lambda s, room=room: draw_light(s, room))
            for it in room["items"]:
                for k, var in enumerate(it["variants"]):
                    pic(f"{base}/{it['key']}_{k}", it["w"], it["h"], var["shows"],
                        f"{where}: step {it['name']} ({it['key']}), variant {k}",
                        lambda s, it=it, k=k: item_body(s, it, k))
                    pic(f"{base}/{it['key']}_{k}_s", 120, 120, f"thumbnail: {var['shows']}",
                        f"{where}: chooser thumbnail of {it['key']} variant {k}",
                        lambda s, it=it, k=k: draw_thumb(s, it, k))
                pic(f"{base}/{it['key']}_icon", 96, 96, f"orange badge with the {it['key'].replace('_', ' ')} and a plus",
                    f"{where}: buy button of {it['key']}", lambda s, it=it: draw_icon(s, it))
            pic(f"Levels/house/room{hi}_{ri}", CARD_W, CARD_H, f"the finished {room['title']}",
                f"room card of {where} in the house picker", lambda s, room=room: draw_room_card(s, room, CARD_W, CARD_H))
    for hi in range(len(HOUSES) + 1):
        what = "the end marker (more houses coming)" if hi == len(HOUSES) else f"house {hi}"
        pic(f"Levels/house/tab{hi}", 200, 120, "house on a cream plate", f"tab of {what}",
            lambda s, hi=hi: draw_tab(s, hi, False))
        pic(f"Levels/house/tab{hi}_sel", 200, 120, "house on a glowing gold plate", f"selected tab of {what}",
            lambda s, hi=hi: draw_tab(s, hi, True))
        pic(f"Levels/house/lock{hi}", 600, 400, "grey house behind a gold padlock", f"locked picture of {what}",
            lambda s, hi=hi: draw_lock(s, hi))
    e = len(HOUSES)
    pic(f"Levels/house/room{e}_0", CARD_W, CARD_H, "grey house under an hourglass", "room card of the end marker",
        lambda s: draw_soon_card(s, CARD_W, CARD_H))


_register()


def json_text(value):
    return json.dumps(value, ensure_ascii=False, indent=2) + "\n"


def content_files():
    """Every generated file as (relative path, text)."""
    files = [("Levels/LevelConfig.json", json_text(level_config()))]
    for hi, house in enumerate(HOUSES):
        for ri, room in enumerate(house["rooms"]):
            files.append((f"Levels/Level{hi}/RoomConfig{ri}.json", json_text(room_asset(hi, ri, room))))
            files.append((f"Levels/Level{hi}/Scene{ri}.prefab.json", json_text(scene_prefab(hi, ri, room))))
    for p in PICS:
        svg = Svg(p["w"], p["h"])
        svg.add(*p["draw"](svg))
        check_svg(p["path"], svg.text())
        files.append((p["path"] + ".svg", svg.text()))
    files.append(("Levels/ART.md", art_md()))
    return files


ART_HEAD = """# Room art and content

Everything under `assets/Levels/` is written by `tools/roomgen/roomgen.py`;
edit the generator, not the files, and run it again (`--check` runs in
ctest and also checks the content rules below).  Paths are resource paths
(the picture is the path plus `.svg`).  One warm style with the board art:
the same dark outline family, shading light at the top, soft floor shadows.

Houses (`LevelConfig.json`, the last entry is the end marker and has no rooms
on disk):

{houses}

Each room `Level{{h}}/RoomConfig{{r}}.json` is a `Room` with its `Step`s
nested (`nextArr` holds the child steps themselves); each scene template
`Level{{h}}/Scene{{r}}.prefab.json` has `StepMgr` on its root and these
children, drawn in this order: `bg` (the backdrop, 1280 x 720, catches taps
outside the furniture), `items` (one node per step named after the picture
key, with `Image` showing variant 0, `Button` and `StepObj` whose `selfStep`
is the step's `stepName`), `light` (the window light, inactive in the
template and listed in `StepMgr.initObjs`) and `selectBtnGrid` (empty, the
parent of the choose buttons).  Every item node is as large as its pictures,
so all variants of an item share one size and stand on the same spot.

Step costs climb through each room in tree order; a won level pays
{coin_lo} to {coin_hi} coins (tools/m3sim, levels 1 to 10), so every step costs one to
three won levels, and the first step of the game ({first}) is paid from
the {start} gold a new player starts with.  Every other step with three looks
keeps its third look for a video (`videoIndex` 3).

{rooms}

| path | size | shows | use |
| --- | --- | --- | --- |
"""


def _tree_lines(room, costs, tree, depth):
    out = []
    for key, children in tree:
        it = next(x for x in room["items"] if x["key"] == key)
        out.append(f"{'  ' * depth}- {it['name']} (`{key}`, {costs[key]} gold, {len(it['variants'])} looks: "
                   + "; ".join(v_["shows"] for v_ in it["variants"]) + ")")
        out += _tree_lines(room, costs, children, depth + 1)
    return out


def art_md():
    cfg = level_config()
    houses = "\n".join(f"- {l['id']} `{l['name']}`: " + ", ".join(f"`{d_['houseName']}`" for d_ in l["houseDatas"])
                       for l in cfg["levels"])
    rooms = []
    for hi, house in enumerate(HOUSES):
        for ri, room in enumerate(house["rooms"]):
            rooms.append(f"Level{hi}/Room{ri}, the {room['title']} (`{room['houseName']}`), step tree:\n")
            rooms += _tree_lines(room, room_costs(room), room["tree"], 0)
            rooms.append("")
    first = HOUSES[0]["rooms"][0]
    head = ART_HEAD.format(houses=houses, coin_lo=COINS_PER_WIN[0], coin_hi=COINS_PER_WIN[1],
                           first=f"{first['items'][[x['key'] for x in first['items']].index(first['tree'][0][0])]['name']}, "
                                 f"{room_costs(first)[first['tree'][0][0]]} gold",
                           start=START_GOLD, rooms="\n".join(rooms).rstrip())
    rows = [f"| `{p['path']}` | {p['w']} x {p['h']} | {p['shows']} | {p['use']} |" for p in PICS]
    return head + "\n".join(rows) + "\n"


# --------------------------------------------------------------------------
# Content rules, checked on the files under the asset root
# --------------------------------------------------------------------------

STEP_FIELDS = ["stepName", "cost", "rewards", "smalls", "nextArr", "icon", "videoIndex"]
ROOM_FIELDS = ["id", "stepCounts", "startSteps"]


def _exists(root, path, kind):
    if not isinstance(path, str) or not path:
        return False
    exts = {"sprite": (".svg", ".png"), "json": (".json",), "prefab": (".prefab.json",)}[kind]
    return any(os.path.isfile(os.path.join(root, path + e)) for e in exts)


def _load(root, rel, problems):
    try:
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        problems.append(f"{rel}: cannot read ({e})")
        return None


def check_room(root, h, r, problems):
    where = f"Levels/Level{h}/RoomConfig{r}"
    room = _load(root, where + ".json", problems)
    scene = _load(root, f"Levels/Level{h}/Scene{r}.prefab.json", problems)
    if room is None or scene is None:
        return
    if list(room.keys()) != ROOM_FIELDS:
        problems.append(f"{where}: fields are {list(room.keys())}, not {ROOM_FIELDS}")
        return
    names, depth_of, above = [], {}, {}

    def walk(steps, depth, path, parents=()):
        if not isinstance(steps, list):
            problems.append(f"{where}: {path} is not a list")
            return
        for i, st in enumerate(steps):
            p = f"{path}[{i}]"
            if not isinstance(st, dict) or list(st.keys()) != STEP_FIELDS:
                problems.append(f"{where}: {p} has fields {list(st) if isinstance(st, dict) else st}, not {STEP_FIELDS}")
                continue
            name = st["stepName"]
            names.append(name)
            depth_of[name] = depth
            above[name] = set(parents)
            n = len(st["rewards"]) if isinstance(st["rewards"], list) else 0
            if not 2 <= n <= 3:
                problems.append(f"{where}: {name} has {n} variants (2 or 3 wanted)")
            if not isinstance(st["smalls"], list) or len(st["smalls"]) != n:
                problems.append(f"{where}: {name} needs one thumbnail per variant")
            if not isinstance(st["cost"], int) or not COST_RANGE[0] <= st["cost"] <= COST_RANGE[1]:
                problems.append(f"{where}: {name} costs {st['cost']}, outside one to three won levels {COST_RANGE}")
            if not isinstance(st["videoIndex"], int) or not 0 <= st["videoIndex"] <= n:
                problems.append(f"{where}: {name} has videoIndex {st['videoIndex']} for {n} variants")
            for pth in list(st["rewards"] or []) + list(st["smalls"] or []) + [st["icon"]]:
                if not _exists(root, pth, "sprite"):
                    problems.append(f"{where}: {name} names the missing picture {pth}")
            walk(st["nextArr"], depth + 1, p + ".nextArr", parents + (name,))

    walk(room["startSteps"], 1, "startSteps")
    if len(names) != len(set(names)):
        problems.append(f"{where}: a stepName is used twice: {sorted(names)}")
    if not 6 <= len(names) <= 10:
        problems.append(f"{where}: {len(names)} steps (6 to 10 wanted)")
    if depth_of and max(depth_of.values()) < 2:
        problems.append(f"{where}: the tree has one level only")
    if room["stepCounts"] != len(names):
        problems.append(f"{where}: stepCounts {room['stepCounts']} for {len(names)} steps")
    if h == 0 and r == 0 and room["startSteps"] and room["startSteps"][0]["cost"] > START_GOLD:
        problems.append(f"{where}: the first step costs more than the {START_GOLD} gold a new player has")

    # The scene: StepMgr on the root, one active StepObj per step, all pictures there.
    sw = f"Levels/Level{h}/Scene{r}"
    if not any(c.get("type") == "StepMgr" for c in scene.get("components", [])):
        problems.append(f"{sw}: the root has no StepMgr")
    objs = []

    at = {}

    def nodes(node, active):
        active = active and node.get("active", True)
        for c in node.get("components", []):
            if c.get("type") == "StepObj":
                objs.append((c.get("selfStep"), active))
                at[c.get("selfStep")] = node.get("rect", {}).get("anchoredPosition", [0, 0])
            if c.get("type") == "Image" and c.get("sprite") and not _exists(root, c["sprite"], "sprite"):
                problems.append(f"{sw}: {node.get('name')} shows the missing picture {c['sprite']}")
        for ch in node.get("children", []):
            nodes(ch, active)

    nodes(scene, True)
    obj_names = [n for n, _ in objs]
    if sorted(obj_names) != sorted(names):
        problems.append(f"{sw}: StepObjs {sorted(obj_names)} do not match the steps {sorted(names)}")
    if not all(a for _, a in objs):
        problems.append(f"{sw}: every StepObj must be active in the template")
    names_in_root = {ch.get("name") for ch in scene.get("children", [])}
    if "selectBtnGrid" not in names_in_root:
        problems.append(f"{sw}: no selectBtnGrid node")
    # A buy button sits on its item's centre; two steps that can be offered at
    # once (neither comes after the other) must not put theirs on top of each other.
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if a in above.get(b, ()) or b in above.get(a, ()) or a not in at or b not in at:
                continue
            if math.dist(at[a], at[b]) < BUY_BUTTON:
                problems.append(f"{sw}: the buy buttons of {a} and {b} overlap")


def check_content(root):
    problems = []
    cfg = _load(root, "Levels/LevelConfig.json", problems)
    if cfg is None:
        return problems
    levels = cfg.get("levels", [])
    if len(levels) < 3:
        problems.append("LevelConfig: at least two houses and the end marker wanted")
    for i, house in enumerate(levels):
        if house.get("id") != i:
            problems.append(f"LevelConfig: house {i} has id {house.get('id')}")
        if len(house.get("houseDatas", [])) != house.get("roomLength"):
            problems.append(f"LevelConfig: house {i} lists {len(house.get('houseDatas', []))} rooms, "
                            f"roomLength {house.get('roomLength')}")
        for key in ("lockImg", "img", "guangImg"):
            if not _exists(root, house.get(key), "sprite"):
                problems.append(f"LevelConfig: house {i} {key} {house.get(key)} is missing")
        for r, data in enumerate(house.get("houseDatas", [])):
            if not _exists(root, data.get("houseSp"), "sprite"):
                problems.append(f"LevelConfig: house {i} room {r} card {data.get('houseSp')} is missing")
            if i < len(levels) - 1:
                check_room(root, i, r, problems)
    wanted = [4, 2]
    got = [h.get("roomLength") for h in levels[:-1]]
    if got[:2] != wanted:
        problems.append(f"LevelConfig: the first two houses have {got[:2]} rooms, {wanted} wanted")
    return problems


def check_against(asset_root):
    """Writes everything into a temporary folder and compares it byte for byte
    with asset_root; a file under assets/Levels that roomgen does not make is
    stale too.  Then checks the content rules on asset_root."""
    stale = []
    made = set()
    for rel, text in content_files():
        made.add(rel)
        try:
            with open(os.path.join(asset_root, rel), "rb") as f:
                same = f.read() == text.encode("utf-8")
        except OSError:
            same = False
        if not same:
            stale.append(f"out of date: {rel}")
    for top, _, files in os.walk(os.path.join(asset_root, "Levels")):
        for name in files:
            rel = os.path.relpath(os.path.join(top, name), asset_root)
            if rel not in made:
                stale.append(f"not made by roomgen: {rel}")
    return sorted(stale) + check_content(asset_root)


def write_all(out_root):
    for rel, text in content_files():
        path = os.path.join(out_root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


def write_previews(out_dir):
    """For looking at: each room empty, and fully furnished with variant k of
    every item (k = 0, 1, 2; an item with fewer looks keeps its last)."""
    os.makedirs(out_dir, exist_ok=True)
    for hi, house in enumerate(HOUSES):
        for ri, room in enumerate(house["rooms"]):
            for k in (None, 0, 1, 2):
                svg = Svg(SCENE_W, SCENE_H)
                svg.add(*compose(svg, room, lambda i, it, k=k: None if k is None else min(k, len(it["variants"]) - 1)))
                name = f"room{hi}_{ri}_{'empty' if k is None else k}.svg"
                with open(os.path.join(out_dir, name), "w", encoding="utf-8") as f:
                    f.write(svg.text())


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets"))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=default_out, help="asset root to write into")
    ap.add_argument("--list", action="store_true", help="print the resource paths and stop")
    ap.add_argument("--check", action="store_true",
                    help="compare a fresh run with the files under --out and check the content; write nothing")
    ap.add_argument("--preview", metavar="DIR", help="write whole-room previews into DIR and stop")
    args = ap.parse_args(argv)
    paths = [p["path"] for p in PICS]
    if len(set(paths)) != len(paths):
        sys.exit("roomgen: duplicate picture path")
    if args.list:
        print("\n".join(paths))
        return 0
    if args.preview:
        write_previews(args.preview)
        print(f"roomgen: previews in {args.preview}")
        return 0
    if args.check:
        problems = check_against(args.out)
        for line_ in problems:
            print(f"roomgen: {line_}")
        if problems:
            print("roomgen: run tools/roomgen/roomgen.py and commit the result")
            return 1
        print(f"roomgen: all {len(PICS)} pictures, the rooms and ART.md are up to date")
        return 0
    write_all(args.out)
    print(f"roomgen: wrote {len(PICS)} pictures under {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
