#!/usr/bin/env python3
"""Board art generator.

Writes every board picture as a small SVG under assets/ plus the list
assets/m3game/ART.md.  Python 3 standard library only; run it again after a
change and commit the result:

    python3 tools/artgen/artgen.py            # writes into ./assets
    python3 tools/artgen/artgen.py --out DIR  # writes into DIR instead
    python3 tools/artgen/artgen.py --list     # prints the paths only
    python3 tools/artgen/artgen.py --check    # compares a fresh run with ./assets
                                              # (exit 1 when anything is stale)

The SVGs keep to what SDL2_image's built-in rasteriser draws: path, rect,
circle, ellipse, polygon, line, linear and radial gradients in user space,
opacity, stroke caps and joins, group transforms.  No filters, no clipping,
no text, no CSS, no external references.
"""

import argparse
import math
import os
import sys

# --------------------------------------------------------------------------
# SVG building
# --------------------------------------------------------------------------


def num(v):
    """Short, stable number text."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("", "-0") else s
    return str(v)


def el(tag, *children, **attrs):
    """One element; keyword names turn '_' into '-' (a trailing '_' is dropped)."""
    parts = [tag]
    for k, v in attrs.items():
        if v is None:
            continue
        name = k[:-1] if k.endswith("_") else k
        parts.append(f'{name.replace("_", "-")}="{num(v)}"')
    head = " ".join(parts)
    kids = [c for c in children if c]
    if not kids:
        return f"<{head}/>"
    return f"<{head}>" + "".join(kids) + f"</{tag}>"


def g(*children, **attrs):
    return el("g", *children, **attrs)


def d(*parts):
    """Path data from mixed commands and numbers."""
    return " ".join(num(p) if not isinstance(p, str) else p for p in parts)


def poly_d(points, close=True):
    out = []
    for i, (x, y) in enumerate(points):
        out.append(("M" if i == 0 else "L") + f"{num(x)} {num(y)}")
    if close:
        out.append("Z")
    return " ".join(out)


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return d("M", x + r, y, "H", x + w - r, "A", r, r, 0, 0, 1, x + w, y + r,
             "V", y + h - r, "A", r, r, 0, 0, 1, x + w - r, y + h,
             "H", x + r, "A", r, r, 0, 0, 1, x, y + h - r,
             "V", y + r, "A", r, r, 0, 0, 1, x + r, y, "Z")


def circle_d(cx, cy, r):
    return d("M", cx - r, cy, "A", r, r, 0, 1, 0, cx + r, cy,
             "A", r, r, 0, 1, 0, cx - r, cy, "Z")


def sector_d(cx, cy, r, a0, a1):
    """Pie slice from angle a0 to a1 (degrees, clockwise on screen, 0 = right)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return d("M", cx, cy, "L", x0, y0, "A", r, r, 0, large, 1, x1, y1, "Z")


def star_points(cx, cy, outer, inner, n=5, rot=-90.0):
    out = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = math.radians(rot + k * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


class Svg:
    """One picture: size, gradient definitions and body elements."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []

    def _id(self):
        return f"g{len(self.defs) + 1}"

    def lin(self, x1, y1, x2, y2, stops):
        gid = self._id()
        self.defs.append(el("linearGradient",
                            *[el("stop", offset=o, stop_color=c, stop_opacity=a)
                              for o, c, a in _stops(stops)],
                            id=gid, gradientUnits="userSpaceOnUse",
                            x1=x1, y1=y1, x2=x2, y2=y2))
        return f"url(#{gid})"

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._id()
        self.defs.append(el("radialGradient",
                            *[el("stop", offset=o, stop_color=c, stop_opacity=a)
                              for o, c, a in _stops(stops)],
                            id=gid, gradientUnits="userSpaceOnUse",
                            cx=cx, cy=cy, r=r, fx=fx, fy=fy))
        return f"url(#{gid})"

    def add(self, *elems):
        self.body.extend(e for e in elems if e)

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.w)}" '
                f'height="{num(self.h)}" viewBox="0 0 {num(self.w)} {num(self.h)}">')
        lines = [head]
        if self.defs:
            lines.append("<defs>" + "".join(self.defs) + "</defs>")
        lines.extend(self.body)
        lines.append("</svg>")
        return "\n".join(lines) + "\n"


def _stops(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], None))
        else:
            out.append(s)
    return out


# --------------------------------------------------------------------------
# Colours
# --------------------------------------------------------------------------


def _rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    ra, rb = _rgb(a), _rgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ra, rb))


def lighter(c, t):
    return mix(c, "#ffffff", t)


def darker(c, t):
    return mix(c, "#000000", t)


INK = "#2b2238"          # general outline
SHADOW = dict(fill="#000000", opacity=0.2)

# The six piece colours.  Each has its own silhouette as well as its own hue,
# so that players who confuse hues still tell them apart.
COLOURS = {
    1: dict(name="red", shape="heart", base="#e63f3a", light="#ff9282", dark="#86181a"),
    2: dict(name="yellow", shape="star", base="#f8c12c", light="#fff19a", dark="#9b6300"),
    3: dict(name="green", shape="leaf", base="#3dab48", light="#a2e683", dark="#1a5a21"),
    4: dict(name="blue", shape="drop", base="#2b84e0", light="#86cbff", dark="#0e3a7c"),
    5: dict(name="purple", shape="moon", base="#9250d2", light="#d9a4f7", dark="#46196e"),
    6: dict(name="orange", shape="square", base="#f5842a", light="#ffcc80", dark="#924208"),
}

# --------------------------------------------------------------------------
# Colour-piece silhouettes in a 72 x 72 box
# --------------------------------------------------------------------------

HEART_D = ("M36 64 C20 52 6 42 6 27 C6 17 14 10 23 10 C29 10 33 13 36 18 "
           "C39 13 43 10 49 10 C58 10 66 17 66 27 C66 42 52 52 36 64 Z")
LEAF_D = "M9 63 C7 33 29 9 63 8 C63 43 39 65 9 63 Z"
DROP_D = ("M36 5 C44 18 60 32 60 46 C60 60 49 68 36 68 C23 68 12 60 12 46 "
          "C12 32 28 18 36 5 Z")
SQUARE_D = rrect_d(8, 8, 56, 56, 13)


def _crescent_d(ox, oy, r_out, ix, iy, r_in, step=4.0):
    """Crescent = outer disc minus inner disc, as one sampled outline."""
    dx, dy = ix - ox, iy - oy
    dist = math.hypot(dx, dy)
    a = (r_out ** 2 - r_in ** 2 + dist ** 2) / (2 * dist)
    h = math.sqrt(r_out ** 2 - a ** 2)
    mx, my = ox + a * dx / dist, oy + a * dy / dist
    p1 = (mx + h * dy / dist, my - h * dx / dist)
    p2 = (mx - h * dy / dist, my + h * dx / dist)

    def ang(cx, cy, p):
        return math.degrees(math.atan2(p[1] - cy, p[0] - cx))

    # outer arc: the long way round, away from the inner disc
    a1, a2 = ang(ox, oy, p1), ang(ox, oy, p2)
    toward = math.degrees(math.atan2(dy, dx))
    pts_out = []
    # walk from p1 to p2 in the direction that avoids 'toward'
    for sign in (1, -1):
        span = (a2 - a1) * sign % 360
        mid = a1 + sign * span / 2
        if abs(((mid - toward + 180) % 360) - 180) > 90:
            n = max(2, int(span / step))
            pts_out = [(ox + r_out * math.cos(math.radians(a1 + sign * span * k / n)),
                        oy + r_out * math.sin(math.radians(a1 + sign * span * k / n)))
                       for k in range(n + 1)]
            break
    b1, b2 = ang(ix, iy, p2), ang(ix, iy, p1)
    pts_in = []
    away = toward + 180
    for sign in (1, -1):
        span = (b2 - b1) * sign % 360
        mid = b1 + sign * span / 2
        if abs(((mid - away + 180) % 360) - 180) < 90:
            n = max(2, int(span / step))
            pts_in = [(ix + r_in * math.cos(math.radians(b1 + sign * span * k / n)),
                       iy + r_in * math.sin(math.radians(b1 + sign * span * k / n)))
                      for k in range(n + 1)]
            break
    return poly_d(pts_out + pts_in[1:-1])


MOON_D = _crescent_d(34, 37, 30, 50, 25, 24)
STAR_D = poly_d(star_points(36, 39, 32, 14.5))

SHAPE_D = dict(heart=HEART_D, star=STAR_D, leaf=LEAF_D, drop=DROP_D,
               moon=MOON_D, square=SQUARE_D)

# white gloss on each silhouette (cx, cy, rx, ry, rotation)
SHAPE_GLOSS = dict(
    heart=[(21, 22, 8, 5, -40), (48, 19, 3, 2, -30)],
    star=[(29, 28, 5, 3, -35)],
    leaf=[(30, 33, 12, 3.5, -45)],
    drop=[(25, 44, 4.5, 9, 18)],
    moon=[(16, 32, 3.5, 10, 12)],
    square=[(24, 17, 11, 4, 0)],
)


def shape_paths(svg, c, shine=False, outline=3.0):
    """A colour piece's silhouette with body, gloss and the shape's own details."""
    col = COLOURS[c]
    shape = col["shape"]
    sd = SHAPE_D[shape]
    out = []
    base, light, dark = col["base"], col["light"], col["dark"]
    if shine:
        base, light = lighter(base, 0.25), lighter(light, 0.45)
    fill = svg.lin(0, 6, 0, 68, [(0, light), (0.5, base), (1, darker(base, 0.12))])
    out.append(el("path", d=sd, fill=fill, stroke=dark, stroke_width=outline,
                  stroke_linejoin="round"))
    if shape == "leaf":
        out.append(el("path", d="M13 59 Q34 40 58 13", fill="none", stroke=dark,
                      stroke_width=2.5, stroke_linecap="round", opacity=0.7))
        for (x0, y0, x1, y1) in ((28, 44, 26, 30), (38, 35, 38, 22), (34, 40, 46, 42),
                                 (44, 29, 54, 31)):
            out.append(el("path", d=d("M", x0, y0, "L", x1, y1), fill="none",
                          stroke=dark, stroke_width=1.8, stroke_linecap="round",
                          opacity=0.5))
        out.append(el("path", d="M9 63 L4 68", stroke=dark, stroke_width=4,
                      stroke_linecap="round"))
    if shape == "square":
        out.append(el("path", d=rrect_d(17, 17, 38, 38, 8), fill=lighter(base, 0.18),
                      stroke=lighter(light, 0.3), stroke_width=1.5, opacity=0.9))
    if shape == "star":
        out.append(el("polygon", points=pts(star_points(36, 39, 17, 8)),
                      fill=lighter(base, 0.3), opacity=0.7))
    for (cx, cy, rx, ry, rot) in SHAPE_GLOSS[shape]:
        out.append(el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="#ffffff",
                      opacity=0.6, transform=f"rotate({rot} {cx} {cy})"))
    return out


def shadow_of(dstr, dx=1.5, dy=3.0):
    return el("path", d=dstr, transform=f"translate({num(dx)} {num(dy)})", **SHADOW)


def sparkle(cx, cy, r, colour="#ffffff", opacity=1.0):
    p = [(cx, cy - r), (cx + r * 0.22, cy - r * 0.22), (cx + r, cy),
         (cx + r * 0.22, cy + r * 0.22), (cx, cy + r), (cx - r * 0.22, cy + r * 0.22),
         (cx - r, cy), (cx - r * 0.22, cy - r * 0.22)]
    return el("polygon", points=pts(p), fill=colour, opacity=opacity)


def draw_colour_piece(svg, c):
    sd = SHAPE_D[COLOURS[c]["shape"]]
    return [shadow_of(sd)] + shape_paths(svg, c)


def draw_colour_shine(svg, c):
    sd = SHAPE_D[COLOURS[c]["shape"]]
    glow = el("path", d=sd, fill="none", stroke="#ffffff", stroke_width=9,
              stroke_linejoin="round", opacity=0.75)
    halo = el("circle", cx=36, cy=37, r=35, fill=svg.rad(36, 37, 35, [
        (0, "#ffffff", 0.0), (0.7, lighter(COLOURS[c]["base"], 0.6), 0.35),
        (1, "#ffffff", 0.0)]))
    return [halo, glow] + shape_paths(svg, c, shine=True) + [
        sparkle(56, 14, 8), sparkle(15, 58, 5), sparkle(60, 56, 4, opacity=0.8)]


def emblem(svg, c, cx, cy, size, colour=None, outline=None, opacity=None, line=None):
    """The colour's silhouette scaled into a box of 'size' centred at (cx, cy);
    'line' is the outline width after scaling."""
    s = size / 72.0
    col = COLOURS[c]
    return el("path", d=SHAPE_D[col["shape"]], fill=colour or col["base"],
              stroke=outline or col["dark"], stroke_width=(line / s) if line else 3.0,
              stroke_linejoin="round", opacity=opacity,
              transform=f"translate({num(cx - 36 * s)} {num(cy - 36 * s)}) scale({num(s)})")


# --------------------------------------------------------------------------
# Specials (72 x 72); a special has lost its colour, so they are drawn in
# their own fixed colours
# --------------------------------------------------------------------------

LINE_BODY = "#eef3fb"
LINE_STRIPE = "#e8413b"
LINE_ARROW = "#ffd33d"
LINE_INK = "#233763"


def _line_special(svg, vertical):
    body = rrect_d(14, 23, 44, 26, 13)
    left = [(2, 36), (18, 22), (18, 50)]
    right = [(70, 36), (54, 22), (54, 50)]
    rot = "rotate(90 36 36)" if vertical else None
    sil = g(el("path", d=body), el("polygon", points=pts(left)),
            el("polygon", points=pts(right)))
    shadow = g(sil, transform="translate(1.5 3)" + (" " + rot if rot else ""), **SHADOW)
    body_fill = svg.lin(0, 23, 0, 49, [(0, "#ffffff"), (1, "#c9d6ea")]) if not vertical \
        else svg.lin(0, 23, 0, 49, [(0, "#ffffff"), (1, "#c9d6ea")])
    arrow_fill = svg.lin(0, 22, 0, 50, [(0, "#fff3a6"), (1, "#f5a623")])
    parts = [
        el("polygon", points=pts(left), fill=arrow_fill, stroke=LINE_INK,
           stroke_width=2.5, stroke_linejoin="round"),
        el("polygon", points=pts(right), fill=arrow_fill, stroke=LINE_INK,
           stroke_width=2.5, stroke_linejoin="round"),
        el("path", d=body, fill=body_fill, stroke=LINE_INK, stroke_width=3),
        el("path", d=rrect_d(18, 30, 36, 5, 2.5), fill=LINE_STRIPE),
        el("path", d=rrect_d(18, 39, 36, 5, 2.5), fill="#2b84e0"),
        el("ellipse", cx=27, cy=26.5, rx=6, ry=1.5, fill="#ffffff", opacity=0.9),
    ]
    return [shadow, g(*parts, transform=rot)]


def draw_row_special(svg):
    return _line_special(svg, vertical=False)


def draw_col_special(svg):
    return _line_special(svg, vertical=True)


def draw_area_special(svg):
    burst = star_points(36, 38, 35, 24, n=10, rot=-90)
    body = svg.rad(30, 32, 30, [(0, "#6a76a8"), (0.5, "#2d3560"), (1, "#121733")])
    return [
        el("polygon", points=pts(burst), fill="#ffd33d", opacity=0.85,
           stroke="#f08a00", stroke_width=2, stroke_linejoin="round"),
        el("circle", cx=35.5, cy=43, r=22, **SHADOW),
        el("circle", cx=34, cy=40, r=22, fill=body, stroke="#0b0e22", stroke_width=3),
        el("path", d=rrect_d(41, 14, 12, 10, 2), fill="#8a93b8", stroke="#0b0e22",
           stroke_width=2.5, transform="rotate(40 47 19)"),
        el("path", d="M50 14 Q56 6 62 9", fill="none", stroke="#8b5a2b",
           stroke_width=3, stroke_linecap="round"),
        sparkle(63, 8, 8, "#ff9d1a"),
        sparkle(63, 8, 4.5, "#fff6b0"),
        el("ellipse", cx=26, cy=32, rx=7, ry=4.5, fill="#ffffff", opacity=0.55,
           transform="rotate(-35 26 32)"),
    ]


def draw_colour_special(svg):
    body = svg.rad(30, 30, 34, [(0, "#5b4a85"), (0.6, "#2a1d48"), (1, "#120a24")])
    out = [el("circle", cx=37.5, cy=40, r=29, **SHADOW),
           el("circle", cx=36, cy=37, r=29, fill=body, stroke="#0c0618", stroke_width=3)]
    dots = [(36, 17, 1), (52, 25, 2), (55, 42, 3), (44, 55, 4), (26, 55, 5),
            (17, 41, 6), (22, 25, 3), (36, 37, 2), (46, 37, 5), (30, 44, 1),
            (39, 27, 6), (28, 31, 4)]
    for i, (x, y, c) in enumerate(dots):
        r = 4.2 if i < 6 else 3.2
        out.append(el("circle", cx=x, cy=y, r=r, fill=COLOURS[c]["base"],
                      stroke=lighter(COLOURS[c]["light"], 0.3), stroke_width=1))
    out.append(el("path", d="M17 27 Q24 13 40 11", fill="none", stroke="#ffffff",
                  stroke_width=3.5, stroke_linecap="round", opacity=0.6))
    return out


def draw_fly_special(svg):
    top = [(66, 8), (4, 33), (27, 41)]
    bottom = [(66, 8), (27, 41), (35, 64)]
    keel = [(66, 8), (27, 41), (31, 47)]
    sil = g(el("polygon", points=pts(top)), el("polygon", points=pts(bottom)))
    return [
        el("path", d="M6 56 L20 50", stroke="#7cc6ff", stroke_width=3.5,
           stroke_linecap="round", opacity=0.9),
        el("path", d="M10 66 L24 58", stroke="#7cc6ff", stroke_width=3.5,
           stroke_linecap="round", opacity=0.7),
        g(sil, transform="translate(1.5 3)", **SHADOW),
        el("polygon", points=pts(top), fill=svg.lin(4, 20, 60, 20, [(0, "#ffffff"), (1, "#e3f0ff")]),
           stroke="#1c4f8f", stroke_width=3, stroke_linejoin="round"),
        el("polygon", points=pts(bottom), fill=svg.lin(30, 20, 50, 60, [(0, "#bcdcff"), (1, "#6fa9ea")]),
           stroke="#1c4f8f", stroke_width=3, stroke_linejoin="round"),
        el("polygon", points=pts(keel), fill="#4b86cf", stroke="#1c4f8f",
           stroke_width=2, stroke_linejoin="round"),
        el("path", d="M14 32 L58 13", stroke="#ffffff", stroke_width=2,
           stroke_linecap="round", opacity=0.8),
    ]


# --------------------------------------------------------------------------
# Other pieces (72 x 72)
# --------------------------------------------------------------------------


def draw_balloon(svg):
    body = svg.rad(28, 22, 30, [(0, "#ffd6ea"), (0.55, "#ff77b4"), (1, "#d4327f")])
    return [
        el("path", d="M36 55 Q31 61 37 65 Q42 69 36 71", fill="none", stroke="#7a3d5c",
           stroke_width=2, stroke_linecap="round"),
        el("ellipse", cx=37.5, cy=32, rx=22, ry=25, **SHADOW),
        el("polygon", points=pts([(36, 53), (31, 59), (41, 59)]), fill="#d4327f",
           stroke="#7a1846", stroke_width=2.5, stroke_linejoin="round"),
        el("ellipse", cx=36, cy=29, rx=22, ry=25, fill=body, stroke="#7a1846",
           stroke_width=3),
        el("ellipse", cx=27, cy=19, rx=5, ry=8, fill="#ffffff", opacity=0.7,
           transform="rotate(25 27 19)"),
        el("circle", cx=25, cy=31, r=2, fill="#ffffff", opacity=0.6),
    ]


def draw_bottle(svg):
    body = ("M30 20 L42 20 L42 27 Q54 31 54 42 L54 60 Q54 67 47 67 L25 67 "
            "Q18 67 18 60 L18 42 Q18 31 30 27 Z")
    glass = svg.lin(18, 0, 54, 0, [(0, "#a8f0e4"), (0.45, "#5fd0c0"), (1, "#2f9e95")])
    liquid = svg.lin(0, 44, 0, 67, [(0, "#ff9ab8"), (1, "#d9457a")])
    return [
        shadow_of(body),
        el("path", d=body, fill=glass, stroke="#15514f", stroke_width=3,
           stroke_linejoin="round"),
        el("path", d="M21 46 Q36 42 51 46 L51 60 Q51 64 47 64 L25 64 Q21 64 21 60 Z",
           fill=liquid, opacity=0.9),
        el("path", d=rrect_d(22, 49, 28, 10, 3), fill="#fff7e0", stroke="#15514f",
           stroke_width=1.5, opacity=0.95),
        el("circle", cx=36, cy=54, r=3, fill="#e8413b"),
        el("path", d=rrect_d(28, 7, 16, 14, 3), fill="#c98a4b", stroke="#5c3413",
           stroke_width=2.5),
        el("path", d="M31 10 L31 18", stroke="#e9b77e", stroke_width=2, stroke_linecap="round"),
        el("path", d="M23 36 Q23 32 28 30", fill="none", stroke="#ffffff",
           stroke_width=3, stroke_linecap="round", opacity=0.8),
        el("path", d="M23 40 L23 58", stroke="#ffffff", stroke_width=3,
           stroke_linecap="round", opacity=0.5),
    ]


JELLY_PINK = ("#ffc3dc", "#ff7fb3", "#b83272")


def _jelly_tier(svg, x, y, w, h):
    light, base, dark = JELLY_PINK
    shape = d("M", x, y + h, "L", x + 3, y + 5, "Q", x + 4, y, x + 9, y, "L", x + w - 9, y,
              "Q", x + w - 4, y, x + w - 3, y + 5, "L", x + w, y + h, "Z")
    fill = svg.lin(0, y, 0, y + h, [(0, light), (0.4, base), (1, darker(base, 0.1))])
    drips = d("M", x + 2, y + 8, "Q", x + w * 0.25, y + 14, x + w * 0.35, y + 8,
              "Q", x + w * 0.5, y + 16, x + w * 0.65, y + 8,
              "Q", x + w * 0.8, y + 14, x + w - 2, y + 8)
    return [el("path", d=shape, fill=fill, stroke=dark, stroke_width=3,
               stroke_linejoin="round"),
            el("path", d=drips, fill="none", stroke="#ffffff", stroke_width=2.5,
               stroke_linecap="round", opacity=0.6),
            el("ellipse", cx=x + 10, cy=y + 4, rx=4, ry=1.8, fill="#ffffff", opacity=0.8)]


def draw_jelly(svg, lv):
    out = [el("ellipse", cx=36, cy=66, rx=30, ry=4, fill="#000000", opacity=0.18),
           el("path", d=rrect_d(6, 60, 60, 7, 3.5), fill="#e9eef5", stroke="#8190a8",
              stroke_width=2)]
    tiers = {1: [(12, 36, 48, 25)], 2: [(9, 40, 54, 21), (17, 21, 38, 20)],
             3: [(7, 46, 58, 15), (14, 31, 44, 16), (21, 16, 30, 16)]}[lv]
    for t in tiers:
        out += _jelly_tier(svg, *t)
    top = tiers[-1]
    cx, cy = top[0] + top[2] / 2, top[1] - 4
    if lv == 3:
        out += [el("path", d=d("M", cx, cy, "Q", cx + 3, cy - 9, cx + 8, cy - 11),
                   fill="none", stroke="#2f6b2a", stroke_width=2, stroke_linecap="round"),
                el("circle", cx=cx, cy=cy, r=5, fill="#d8152f", stroke="#7a0a17",
                   stroke_width=2),
                el("circle", cx=cx - 1.5, cy=cy - 1.5, r=1.5, fill="#ffffff", opacity=0.8)]
    return out


def draw_soup(svg):
    """The soup piece is shown as a cut diamond."""
    outline = [(20, 12), (52, 12), (66, 28), (36, 64), (6, 28)]
    out = [g(el("polygon", points=pts(outline)), transform="translate(1.5 3)", **SHADOW),
           el("polygon", points=pts(outline),
              fill=svg.lin(0, 12, 0, 64, [(0, "#dff9ff"), (0.5, "#5fd6f0"), (1, "#1b8fb8")]),
              stroke="#0e4e6a", stroke_width=3, stroke_linejoin="round")]
    facets = [([(20, 12), (28, 28), (6, 28)], "#b8f1ff"),
              ([(20, 12), (36, 12), (28, 28)], "#ffffff"),
              ([(36, 12), (44, 28), (28, 28)], "#9fe8fa"),
              ([(36, 12), (52, 12), (44, 28)], "#e8fcff"),
              ([(52, 12), (66, 28), (44, 28)], "#7fdcf2"),
              ([(6, 28), (28, 28), (36, 64)], "#54c9e6"),
              ([(28, 28), (44, 28), (36, 64)], "#8ee3f5"),
              ([(44, 28), (66, 28), (36, 64)], "#2ea9cf")]
    for p, c in facets:
        out.append(el("polygon", points=pts(p), fill=c, opacity=0.75,
                      stroke="#0e4e6a", stroke_width=1, stroke_linejoin="round"))
    out.append(el("polygon", points=pts(outline), fill="none", stroke="#0e4e6a",
                  stroke_width=3, stroke_linejoin="round"))
    out.append(sparkle(24, 18, 6))
    return out


def draw_grass_bag(svg, lv):
    sack = ("M16 30 Q12 44 13 56 Q14 67 36 67 Q58 67 59 56 Q60 44 56 30 "
            "Q46 26 36 26 Q26 26 16 30 Z")
    fill = svg.lin(0, 26, 0, 67, [(0, "#e8c98e"), (1, "#b58745")])
    out = [shadow_of(sack)]
    tufts = {1: [36], 2: [28, 44], 3: [22, 36, 50]}[lv]
    for x in tufts:
        out.append(el("path", d=d("M", x - 7, 30, "Q", x - 8, 18, x - 3, 12, "Q", x - 2, 22,
                                  x, 26, "Q", x + 2, 14, x + 6, 9, "Q", x + 5, 22, x + 8, 30, "Z"),
                      fill=svg.lin(0, 9, 0, 30, [(0, "#a6eb7a"), (1, "#3c9a33")]),
                      stroke="#1f5a1b", stroke_width=2, stroke_linejoin="round"))
    out += [
        el("path", d=sack, fill=fill, stroke="#6a4718", stroke_width=3,
           stroke_linejoin="round"),
        el("path", d="M17 33 Q36 39 55 33", fill="none", stroke="#6a4718", stroke_width=3,
           stroke_linecap="round"),
        el("path", d="M22 44 L26 47 M44 55 L49 52 M30 58 L34 61", stroke="#8c6429",
           stroke_width=1.8, stroke_linecap="round", opacity=0.8),
    ]
    for i in range(lv):
        out.append(el("circle", cx=36 + (i - (lv - 1) / 2) * 11, cy=49, r=4,
                      fill="#5cbf45", stroke="#1f5a1b", stroke_width=1.5))
    out.append(el("ellipse", cx=23, cy=42, rx=3, ry=7, fill="#ffffff", opacity=0.35,
                  transform="rotate(15 23 42)"))
    return out


def draw_time_bomb(svg, c):
    col = COLOURS[c]
    body = svg.rad(30, 33, 30, [(0, col["light"]), (0.6, col["base"]), (1, col["dark"])])
    return [
        el("circle", cx=37.5, cy=42, r=26, **SHADOW),
        el("path", d="M48 18 Q56 8 63 11", fill="none", stroke="#8b5a2b", stroke_width=3,
           stroke_linecap="round"),
        sparkle(63, 10, 7, "#ff9d1a"), sparkle(63, 10, 4, "#fff6b0"),
        el("path", d=rrect_d(41, 14, 12, 9, 2), fill="#8a93b8", stroke=INK,
           stroke_width=2.5, transform="rotate(40 47 19)"),
        el("circle", cx=36, cy=39, r=26, fill=body, stroke=col["dark"], stroke_width=3),
        el("circle", cx=36, cy=39, r=16, fill="#fffdf4", stroke=col["dark"], stroke_width=2.5),
        emblem(svg, c, 17, 21, 22, colour="#ffffff", line=2.2),
        el("ellipse", cx=23, cy=53, rx=3, ry=5, fill="#ffffff", opacity=0.4,
           transform="rotate(30 23 53)"),
    ]


def draw_duck(svg):
    body = ("M10 44 Q10 62 32 64 L48 64 Q64 62 64 46 Q64 38 56 38 Q52 44 44 42 "
            "Q42 32 34 32 Q22 32 18 42 Q14 40 10 44 Z")
    head = circle_d(30, 24, 14)
    fill = svg.lin(0, 10, 0, 64, [(0, "#fff38a"), (0.6, "#ffd21f"), (1, "#e0a000")])
    return [
        el("ellipse", cx=37, cy=66, rx=27, ry=4, fill="#000000", opacity=0.18),
        el("path", d=body, fill=fill, stroke="#8a5a00", stroke_width=3, stroke_linejoin="round"),
        el("path", d=head, fill=fill, stroke="#8a5a00", stroke_width=3),
        el("path", d="M42 22 Q54 20 56 26 Q52 31 42 29 Z", fill="#ff8a1c", stroke="#8a3a00",
           stroke_width=2.5, stroke_linejoin="round"),
        el("path", d="M43 26 L54 26", stroke="#8a3a00", stroke_width=1.5),
        el("circle", cx=33, cy=20, r=3.2, fill="#1d1a2a"),
        el("circle", cx=34, cy=19, r=1, fill="#ffffff"),
        el("path", d="M26 48 Q36 56 48 48", fill="none", stroke="#c98a00", stroke_width=3,
           stroke_linecap="round"),
        el("ellipse", cx=24, cy=16, rx=4, ry=2.5, fill="#ffffff", opacity=0.7,
           transform="rotate(-30 24 16)"),
        el("circle", cx=25, cy=27, r=3, fill="#ff9db0", opacity=0.6),
    ]


STONE_D = ("M12 50 Q8 36 16 26 Q22 14 36 12 Q52 11 60 24 Q67 36 62 50 Q58 62 40 63 "
           "L26 63 Q14 61 12 50 Z")


def draw_stone(svg, lv):
    fill = svg.lin(0, 12, 0, 63, [(0, "#c9ccd6"), (0.55, "#8f94a3"), (1, "#5f6372")])
    out = [shadow_of(STONE_D),
           el("path", d=STONE_D, fill=fill, stroke="#33353f", stroke_width=3,
              stroke_linejoin="round"),
           el("path", d="M20 28 Q26 18 38 17", fill="none", stroke="#ffffff", stroke_width=3,
              stroke_linecap="round", opacity=0.5)]
    spots = [(46, 44, 4), (24, 46, 3), (42, 26, 2.5)]
    for x, y, r in spots:
        out.append(el("circle", cx=x, cy=y, r=r, fill="#6b6f7e", opacity=0.6))
    cracks = {3: [], 2: ["M38 12 L34 24 L40 32 L36 40"],
              1: ["M38 12 L34 24 L40 32 L36 40", "M12 44 L24 40 L30 46 L42 44 L50 52",
                  "M60 24 L52 30 L54 38"]}[lv]
    for c in cracks:
        out.append(el("path", d=c, fill="none", stroke="#2a2c35", stroke_width=2.5,
                      stroke_linejoin="round", stroke_linecap="round"))
    if lv == 3:
        out.append(el("path", d="M14 52 Q36 58 60 50", fill="none", stroke="#5f6372",
                      stroke_width=2.5, stroke_linecap="round", opacity=0.7))
    return out


def draw_grass_clump(svg, lv):
    """Grass clump (the second stone type): a tuft that thins out with each hit."""
    out = [el("ellipse", cx=36, cy=61, rx=28, ry=7, fill="#7a5230", stroke="#3f2914",
              stroke_width=2.5),
           el("ellipse", cx=36, cy=59, rx=22, ry=4, fill="#9c6d40")]
    blades = {1: [(36, 14, 0)], 2: [(28, 18, -1), (44, 16, 1), (36, 10, 0)],
              3: [(20, 24, -1), (30, 12, -1), (42, 10, 1), (52, 22, 1), (36, 6, 0)]}[lv]
    fill = svg.lin(0, 6, 0, 60, [(0, "#b7f08a"), (0.6, "#4fb23c"), (1, "#2b7a25")])
    for x, top, lean in blades:
        w = 11
        out.append(el("path", d=d("M", x - w, 59, "Q", x - w + 2 + lean * 2, top + 14, x + lean * 6, top,
                                  "Q", x + w - 2 + lean * 2, top + 14, x + w, 59, "Z"),
                      fill=fill, stroke="#1d5418", stroke_width=2.5, stroke_linejoin="round"))
        out.append(el("path", d=d("M", x, 56, "Q", x + lean * 2, top + 16, x + lean * 5, top + 6),
                      fill="none", stroke="#dcffb8", stroke_width=1.8, stroke_linecap="round",
                      opacity=0.7))
    if lv >= 2:
        out.append(el("circle", cx=24 if lv == 3 else 30, cy=40, r=3.5, fill="#ffffff",
                      stroke="#c9a200", stroke_width=1.2))
        out.append(el("circle", cx=24 if lv == 3 else 30, cy=40, r=1.4, fill="#ffd33d"))
    return out


# --------------------------------------------------------------------------
# Time-bomb digits (24 x 32), drawn as strokes (no text in the SVGs)
# --------------------------------------------------------------------------

DIGIT_D = {
    0: "M12.5 5 Q19 5 19 16 Q19 27 12.5 27 Q6 27 6 16 Q6 5 12.5 5 Z",
    1: "M8 9 L13 5 L13 27",
    2: "M6 10 Q7 5 12.5 5 Q18.5 5 18.5 11 Q18.5 15 6 27 L19 27",
    3: "M6 7 L18 6 L11.5 14 Q19 14 19 20.5 Q19 27 12 27 Q7.5 27 5.5 24",
    4: "M15.5 27 L15.5 5 L5 20 L20 20",
    5: "M18 5.5 L8.5 5.5 L7.5 14.5 Q10 13 13 13 Q19 13 19 20 Q19 27 12.5 27 Q7.5 27 5.5 24",
    6: "M17.5 6 Q9 5 7 15 L6.5 19 Q6 27 12.5 27 Q19 27 19 20.5 Q19 14 12.5 14 Q8.5 14 6.5 18",
    7: "M5.5 5.5 L19 5.5 L10.5 27",
    8: ("M12.5 15 Q7 15 7 10 Q7 5 12.5 5 Q18 5 18 10 Q18 15 12.5 15 "
        "Q6 15 6 21 Q6 27 12.5 27 Q19 27 19 21 Q19 15 12.5 15 Z"),
    9: "M7.5 26 Q16 27 18 17 L18.5 13 Q19 5 12.5 5 Q6 5 6 11.5 Q6 18 12.5 18 Q16.5 18 18.5 14",
}


def draw_digit(svg, n):
    dd = DIGIT_D[n]
    return [el("path", d=dd, fill="none", stroke="#3a1f12", stroke_width=7,
               stroke_linecap="round", stroke_linejoin="round"),
            el("path", d=dd, fill="none", stroke="#ffffff", stroke_width=3.4,
               stroke_linecap="round", stroke_linejoin="round")]


# --------------------------------------------------------------------------
# Overlays over a piece (80 x 80, see-through)
# --------------------------------------------------------------------------


def draw_ice(svg, lv):
    alpha = {1: 0.32, 2: 0.46, 3: 0.6}[lv]
    fill = svg.lin(0, 0, 80, 80, [(0, "#f2fdff", alpha + 0.15), (0.5, "#a6e6fa", alpha),
                                  (1, "#5cc2ea", alpha + 0.1)])
    out = [el("path", d=rrect_d(3, 3, 74, 74, 11), fill=fill, stroke="#ffffff",
              stroke_width=3, stroke_opacity=0.9),
           el("path", d="M12 26 L26 12", stroke="#ffffff", stroke_width=4,
              stroke_linecap="round", opacity=0.8),
           el("path", d="M12 38 L38 12", stroke="#ffffff", stroke_width=2.5,
              stroke_linecap="round", opacity=0.6),
           el("path", d="M58 70 L70 58", stroke="#ffffff", stroke_width=3,
              stroke_linecap="round", opacity=0.6)]
    if lv >= 2:
        out.append(el("path", d=rrect_d(8, 8, 64, 64, 8), fill="none", stroke="#e9fbff",
                      stroke_width=2, opacity=0.7))
        out.append(el("path", d="M54 8 L48 20 L56 28 M48 20 L38 22", fill="none",
                      stroke="#ffffff", stroke_width=1.8, stroke_linecap="round",
                      stroke_linejoin="round", opacity=0.85))
    if lv >= 3:
        for (x, y) in ((8, 8), (72, 8), (8, 72), (72, 72)):
            sx, sy = (9 if x < 40 else -9), (9 if y < 40 else -9)
            out.append(el("polygon", points=pts([(x, y), (x + sx, y), (x, y + sy)]),
                          fill="#ffffff", opacity=0.85))
        out.append(el("path", d="M10 56 L22 50 L26 60 M22 50 L30 44", fill="none",
                      stroke="#ffffff", stroke_width=1.8, stroke_linecap="round",
                      stroke_linejoin="round", opacity=0.85))
        out.append(sparkle(62, 18, 6, opacity=0.95))
    return out


RUBBER = "#c98b52"
RUBBER_DARK = "#6b3f18"


def _band(x0, y0, x1, y1, bend):
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    nx, ny = -(y1 - y0), (x1 - x0)
    ln = math.hypot(nx, ny)
    cx, cy = mx + nx / ln * bend, my + ny / ln * bend
    dd = d("M", x0, y0, "Q", cx, cy, x1, y1)
    return [el("path", d=dd, fill="none", stroke=RUBBER_DARK, stroke_width=11,
               stroke_linecap="round", opacity=0.9),
            el("path", d=dd, fill="none", stroke=RUBBER, stroke_width=7,
               stroke_linecap="round", opacity=0.95),
            el("path", d=dd, fill="none", stroke="#f0c796", stroke_width=2,
               stroke_linecap="round", opacity=0.8, transform="translate(-1 -1.5)")]


def draw_rubber(svg, lv):
    out = [el("path", d=rrect_d(4, 4, 72, 72, 12), fill="#c98b52", opacity=0.12)]
    out += _band(7, 11, 73, 69, 6)
    if lv >= 2:
        out += _band(73, 11, 7, 69, 6)
    if lv >= 3:
        out += _band(4, 40, 76, 40, -5)
    out.append(el("circle", cx=40, cy=40 + (0 if lv >= 2 else 3), r=6, fill=RUBBER,
                  stroke=RUBBER_DARK, stroke_width=2.5))
    return out


def draw_bubble_overlay(svg):
    body = svg.rad(40, 40, 37, [(0, "#ffffff", 0.0), (0.7, "#bfefff", 0.18),
                                (0.92, "#8fd8ff", 0.45), (1, "#ffffff", 0.7)])
    return [el("circle", cx=40, cy=40, r=36, fill=body, stroke="#ffffff",
               stroke_width=2.5, stroke_opacity=0.85),
            el("path", d="M16 34 Q18 18 34 14", fill="none", stroke="#ffffff",
               stroke_width=5, stroke_linecap="round", opacity=0.85),
            el("path", d="M62 56 Q58 64 50 67", fill="none", stroke="#ffb6e6",
               stroke_width=3, stroke_linecap="round", opacity=0.7),
            el("circle", cx=20, cy=44, r=2.5, fill="#ffffff", opacity=0.8)]


# --------------------------------------------------------------------------
# Lids and floors (80 x 80)
# --------------------------------------------------------------------------


def _bar(x0, y0, x1, y1, w, dark, light):
    dd = d("M", x0, y0, "L", x1, y1)
    return [el("path", d=dd, stroke=dark, stroke_width=w + 3, stroke_linecap="round"),
            el("path", d=dd, stroke=light, stroke_width=w, stroke_linecap="round")]


def draw_cage(svg, lv):
    dark, light = {1: ("#3d4350", "#c6ccd8"), 2: ("#2e323c", "#9aa3b5"),
                   3: ("#4a3205", "#e2b64a")}[lv]
    w = {1: 3.5, 2: 4.5, 3: 5}[lv]
    out = [el("path", d=rrect_d(3, 3, 74, 74, 8), fill="#9aa3b5", opacity=0.12),
           el("path", d=rrect_d(4, 4, 72, 72, 8), fill="none", stroke=dark,
              stroke_width=w + 4),
           el("path", d=rrect_d(4, 4, 72, 72, 8), fill="none", stroke=light,
              stroke_width=w)]
    for x in (22, 40, 58):
        out += _bar(x, 6, x, 74, w, dark, light)
    if lv >= 2:
        out += _bar(6, 40, 74, 40, w, dark, light)
        for x in (22, 40, 58):
            out.append(el("circle", cx=x, cy=40, r=w * 0.75 + 1, fill=dark))
    if lv >= 3:
        out += [el("path", d="M33 58 L33 52 Q33 45 40 45 Q47 45 47 52 L47 58", fill="none",
                   stroke="#4a3205", stroke_width=3.5),
                el("path", d=rrect_d(29, 56, 22, 17, 3), fill="#f3c74f", stroke="#4a3205",
                   stroke_width=2.5),
                el("circle", cx=40, cy=63, r=2.5, fill="#4a3205"),
                el("path", d="M40 63 L40 68", stroke="#4a3205", stroke_width=2)]
    return out


def _foam_bubble(svg, cx, cy, r, alpha):
    body = svg.rad(cx - r * 0.3, cy - r * 0.3, r * 1.3,
                   [(0, "#ffffff", alpha * 0.5), (0.75, "#d8f3ff", alpha),
                    (1, "#9fd9f5", alpha + 0.15)])
    return [el("circle", cx=cx, cy=cy, r=r, fill=body, stroke="#ffffff", stroke_width=2,
               stroke_opacity=0.9),
            el("path", d=d("M", cx - r * 0.6, cy - r * 0.1, "Q", cx - r * 0.55, cy - r * 0.6,
                           cx - r * 0.1, cy - r * 0.65),
               fill="none", stroke="#ffffff", stroke_width=max(1.5, r * 0.16),
               stroke_linecap="round", opacity=0.9)]


def draw_paopao(svg, lv):
    """Bubble cover: foam that gets thicker with its level."""
    alpha = {1: 0.4, 2: 0.55, 3: 0.7}[lv]
    layout = {1: [(40, 40, 36)],
              2: [(28, 30, 22), (54, 32, 20), (40, 54, 22), (20, 58, 12), (62, 58, 13)],
              3: [(22, 22, 17), (50, 20, 17), (64, 42, 15), (40, 40, 20), (18, 50, 16),
                  (46, 62, 16), (24, 66, 11), (66, 66, 11)]}[lv]
    out = [el("path", d=rrect_d(3, 3, 74, 74, 14), fill="#e8f7ff", opacity=alpha * 0.45)]
    for b in layout:
        out += _foam_bubble(svg, *b, alpha)
    return out


SAND = {1: ("#f6e2ac", "#e0c07a", "#b8924a"), 2: ("#ecd08e", "#d2ac5e", "#a67a34"),
        3: ("#dcb872", "#bf9245", "#8a6026")}


def draw_sand(svg, lv):
    top, base, dark = SAND[lv]
    out = [el("path", d=rrect_d(2, 2, 76, 76, 9),
              fill=svg.lin(0, 2, 0, 78, [(0, top), (1, base)]), stroke=dark,
              stroke_width=2.5)]
    dots = [(14, 16), (30, 10), (52, 14), (66, 24), (20, 34), (44, 30), (60, 44), (12, 56),
            (34, 50), (52, 62), (24, 70), (68, 68), (40, 70), (8, 40)]
    for i, (x, y) in enumerate(dots):
        out.append(el("circle", cx=x, cy=y, r=1.6 if i % 2 else 1.2, fill=dark, opacity=0.55))
    if lv >= 2:
        for y in (24, 46, 64):
            out.append(el("path", d=d("M", 10, y, "Q", 25, y - 6, 40, y, "Q", 55, y + 6, 70, y),
                          fill="none", stroke="#fff4d2", stroke_width=2, stroke_linecap="round",
                          opacity=0.7))
    if lv >= 3:
        for x, y, r in ((18, 20, 4), (62, 34, 3.5), (30, 60, 3)):
            out.append(el("ellipse", cx=x, cy=y, rx=r, ry=r * 0.7, fill="#9a8a7a",
                          stroke="#5a4a3a", stroke_width=1.2))
    return out


def draw_spread_sand(svg):
    blob = ("M10 38 Q6 22 20 14 Q32 4 46 10 Q64 8 70 24 Q78 38 68 52 Q64 70 44 70 "
            "Q28 76 16 64 Q4 54 10 38 Z")
    out = [el("path", d=blob, fill=svg.rad(40, 36, 42, [(0, "#f7e4b0"), (1, "#d9b46a")]),
              stroke="#a67a34", stroke_width=2.5, stroke_linejoin="round", opacity=0.95)]
    for x, y in ((22, 26), (40, 18), (58, 28), (30, 44), (52, 48), (24, 58), (44, 62), (62, 40)):
        out.append(el("circle", cx=x, cy=y, r=1.5, fill="#8a6026", opacity=0.6))
    out.append(el("path", d="M18 36 Q40 26 62 36", fill="none", stroke="#fff4d2",
                  stroke_width=2, stroke_linecap="round", opacity=0.7))
    return out


# --------------------------------------------------------------------------
# Single-cell obstacles (80 x 80)
# --------------------------------------------------------------------------

CARD = ("#e7bd7c", "#c18a45", "#6b4420")


def draw_carton(svg, lv):
    light, base, dark = CARD
    out = [el("path", d=rrect_d(8, 14, 66, 62, 5), **SHADOW)]
    front = svg.lin(0, 22, 0, 74, [(0, light), (1, base)])
    out.append(el("path", d=rrect_d(7, 22, 66, 51, 4), fill=front, stroke=dark,
                  stroke_width=3, stroke_linejoin="round"))
    if lv >= 2:
        out.append(el("path", d=rrect_d(4, 10, 72, 17, 4),
                      fill=svg.lin(0, 10, 0, 27, [(0, lighter(light, 0.2)), (1, light)]),
                      stroke=dark, stroke_width=3))
    else:
        out += [el("polygon", points=pts([(7, 22), (2, 8), (30, 14), (36, 22)]), fill=light,
                   stroke=dark, stroke_width=3, stroke_linejoin="round"),
                el("polygon", points=pts([(73, 22), (78, 10), (52, 13), (44, 22)]), fill=light,
                   stroke=dark, stroke_width=3, stroke_linejoin="round")]
    if lv == 3:
        out.append(el("path", d="M36 10 L44 10 L44 73 L36 73 Z", fill="#f6e3b4",
                      stroke="#b08a50", stroke_width=1.5, opacity=0.95))
        out.append(el("path", d="M14 60 L22 52 L30 60", fill="none", stroke="#c0392b",
                      stroke_width=3, stroke_linecap="round", stroke_linejoin="round"))
        out.append(el("path", d="M22 52 L22 68", stroke="#c0392b", stroke_width=3,
                      stroke_linecap="round"))
    if lv == 2:
        out.append(el("path", d="M36 10 L44 10 L44 40 L40 44 L36 40 Z", fill="#f6e3b4",
                      stroke="#b08a50", stroke_width=1.5, opacity=0.95))
        out.append(el("path", d="M52 34 L58 44 L54 52 L62 62", fill="none", stroke=dark,
                      stroke_width=2.5, stroke_linecap="round", stroke_linejoin="round"))
        out.append(el("path", d="M12 40 L20 46", stroke=dark, stroke_width=2,
                      stroke_linecap="round", opacity=0.6))
    if lv == 1:
        out.append(el("path", d="M18 38 L28 34 L34 42 L30 54 L20 56 L14 48 Z",
                      fill="#3b2612", stroke=dark, stroke_width=2, stroke_linejoin="round"))
        out.append(el("path", d="M46 50 L56 46 L62 56 L54 64 L46 60 Z", fill="#3b2612",
                      stroke=dark, stroke_width=2, stroke_linejoin="round"))
        out.append(el("path", d="M40 24 L42 36 L38 44 M62 24 L58 34", fill="none",
                      stroke=dark, stroke_width=2.5, stroke_linecap="round",
                      stroke_linejoin="round"))
    out.append(el("path", d="M12 27 L12 66", stroke="#ffffff", stroke_width=2.5,
                  stroke_linecap="round", opacity=0.35))
    return out


def draw_lamp(svg, lv):
    """A paper lantern: dark at full strength, brighter with every hit."""
    body_col = {3: ("#c8554a", "#8f2e26"), 2: ("#ef6b4f", "#b13a2a"),
                1: ("#ffb347", "#e0662a")}[lv]
    out = []
    if lv <= 2:
        out.append(el("circle", cx=40, cy=42, r=38 if lv == 1 else 30,
                      fill=svg.rad(40, 42, 38 if lv == 1 else 30,
                                   [(0, "#fff3a0", 0.9 if lv == 1 else 0.6),
                                    (1, "#ffd34d", 0.0)])))
    out += [el("path", d="M40 2 L40 10", stroke="#3d2a1a", stroke_width=2.5),
            el("ellipse", cx=41.5, cy=45, rx=27, ry=24, **SHADOW),
            el("ellipse", cx=40, cy=42, rx=27, ry=24,
               fill=svg.rad(40, 40, 30, [(0, lighter(body_col[0], 0.5 if lv == 1 else 0.2)),
                                         (1, body_col[1])]),
               stroke="#5a1a14", stroke_width=3)]
    for rx in (18, 8):
        out.append(el("ellipse", cx=40, cy=42, rx=rx, ry=24, fill="none", stroke="#5a1a14",
                      stroke_width=1.8, opacity=0.6))
    out += [el("path", d=rrect_d(27, 12, 26, 9, 3), fill="#d9a441", stroke="#5a3a10",
               stroke_width=2.5),
            el("path", d=rrect_d(27, 63, 26, 8, 3), fill="#d9a441", stroke="#5a3a10",
               stroke_width=2.5),
            el("path", d="M40 71 L40 77 M36 77 L44 77", stroke="#c0392b", stroke_width=3,
               stroke_linecap="round"),
            el("ellipse", cx=28, cy=34, rx=4, ry=8, fill="#ffffff", opacity=0.4,
               transform="rotate(20 28 34)")]
    if lv == 1:
        out.append(sparkle(64, 18, 7, "#fff6b0"))
        out.append(sparkle(14, 62, 5, "#fff6b0"))
    return out


def draw_bread_machine(svg):
    body = rrect_d(6, 30, 68, 42, 12)
    out = [el("path", d=rrect_d(7, 33, 68, 42, 12), **SHADOW)]
    for x in (22, 42):
        out.append(el("path", d=d("M", x, 34, "L", x, 18, "Q", x, 8, x + 8, 8, "Q", x + 16, 8,
                                  x + 16, 18, "L", x + 16, 34, "Z"),
                      fill="#f3c27a", stroke="#8a4f17", stroke_width=2.5,
                      stroke_linejoin="round"))
        out.append(el("path", d=d("M", x + 3, 32, "L", x + 3, 19, "Q", x + 3, 12, x + 8, 12,
                                  "Q", x + 13, 12, x + 13, 19, "L", x + 13, 32),
                      fill="#fde6b8", stroke="none"))
    out += [el("path", d=body, fill=svg.lin(0, 30, 0, 72, [(0, "#f4f7fb"), (0.5, "#c9d2de"),
                                                           (1, "#8e9bb0")]),
               stroke="#39435a", stroke_width=3),
            el("path", d=rrect_d(18, 30, 44, 6, 3), fill="#39435a"),
            el("path", d=rrect_d(14, 44, 52, 16, 5), fill="#ff8a5c", stroke="#8a2f14",
               stroke_width=2),
            el("circle", cx=26, cy=52, r=4, fill="#fff3d6", stroke="#8a2f14", stroke_width=1.5),
            el("circle", cx=54, cy=52, r=4, fill="#fff3d6", stroke="#8a2f14", stroke_width=1.5),
            el("path", d=rrect_d(74, 38, 5, 16, 2), fill="#39435a"),
            el("path", d="M12 40 Q12 34 18 34", fill="none", stroke="#ffffff", stroke_width=3,
               stroke_linecap="round", opacity=0.8),
            el("path", d=rrect_d(12, 70, 12, 5, 2), fill="#39435a"),
            el("path", d=rrect_d(56, 70, 12, 5, 2), fill="#39435a")]
    return out


WOOD = ("#e0a35a", "#b5712f", "#5e3410")


def draw_toy_box(svg, lv):
    light, base, dark = WOOD
    out = [el("path", d=rrect_d(7, 14 if lv > 1 else 38, 68, 62 if lv > 1 else 38, 6), **SHADOW),
           el("path", d=rrect_d(6, 36, 68, 38, 5), fill=svg.lin(0, 36, 0, 74, [(0, light), (1, base)]),
              stroke=dark, stroke_width=3)]
    for y in (48, 60):
        out.append(el("path", d=d("M", 8, y, "L", 72, y), stroke=dark, stroke_width=1.8, opacity=0.5))
    if lv == 1:
        out += [el("path", d="M30 38 Q30 16 44 16 Q58 16 58 38 Z", fill="#ffd21f",
                   stroke="#8a5a00", stroke_width=2.5),
                el("circle", cx=49, cy=25, r=2.4, fill="#1d1a2a"),
                el("path", d="M56 25 Q66 25 66 29 L56 31 Z", fill="#ff8a1c", stroke="#8a3a00",
                   stroke_width=1.5),
                g(el("path", d=rrect_d(4, 22, 72, 14, 6), fill=svg.lin(0, 22, 0, 36, [(0, lighter(light, 0.2)), (1, light)]),
                     stroke=dark, stroke_width=3), transform="rotate(-32 6 36)")]
    else:
        out.append(el("path", d=d("M", 4, 38, "L", 4, 30, "Q", 4, 18, 16, 18, "L", 64, 18,
                                  "Q", 76, 18, 76, 30, "L", 76, 38, "Z"),
                      fill=svg.lin(0, 18, 0, 38, [(0, lighter(light, 0.2)), (1, light)]),
                      stroke=dark, stroke_width=3, stroke_linejoin="round"))
    for x in (10, 70):
        out.append(el("path", d=d("M", x - 3, 38, "L", x + 3, 38, "L", x + 3, 72, "L", x - 3, 72, "Z"),
                      fill="#f0c14b", stroke="#7a5200", stroke_width=1.5))
    if lv == 3:
        out += [el("path", d=rrect_d(33, 32, 14, 14, 3), fill="#f0c14b", stroke="#7a5200",
                   stroke_width=2),
                el("circle", cx=40, cy=38, r=2.2, fill="#7a5200"),
                el("path", d="M40 38 L40 43", stroke="#7a5200", stroke_width=2)]
    if lv == 2:
        out.append(el("path", d="M30 20 L34 28 L30 34 L36 44 L32 52", fill="none", stroke=dark,
                      stroke_width=2.5, stroke_linecap="round", stroke_linejoin="round"))
        out.append(el("path", d=rrect_d(33, 32, 14, 14, 3), fill="#f0c14b", stroke="#7a5200",
                      stroke_width=2))
    out += [emblem(svg, 2, 24, 56, 14, colour="#ffe07a", outline="#7a5200"),
            el("circle", cx=56, cy=56, r=6, fill="#6ec1ff", stroke="#1c4f8f", stroke_width=2)]
    return out


def draw_gift_box(svg, lv):
    paper = svg.lin(0, 30, 0, 74, [(0, "#ff8fc0"), (1, "#d93a7f")])
    ribbon, rdark = "#ffd33d", "#a36a00"
    out = [el("path", d=rrect_d(9, 28, 66, 48, 5), **SHADOW),
           el("path", d=rrect_d(10, 32, 60, 42, 4), fill=paper, stroke="#7a1846", stroke_width=3)]
    lid_tf = "rotate(-10 8 34)" if lv == 1 else None
    lid = [el("path", d=rrect_d(6, 22, 68, 14, 4), fill=svg.lin(0, 22, 0, 36, [(0, "#ffb3d6"), (1, "#ff77b4")]),
              stroke="#7a1846", stroke_width=3)]
    if lv >= 2:
        lid.append(el("path", d="M35 22 L45 22 L45 36 L35 36 Z", fill=ribbon, stroke=rdark,
                      stroke_width=1.5))
    out.append(g(*lid, transform=lid_tf))
    if lv >= 2:
        out.append(el("path", d="M35 36 L45 36 L45 74 L35 74 Z", fill=ribbon, stroke=rdark,
                      stroke_width=1.5))
    else:
        out += [el("path", d="M35 36 L45 36 L45 52 L40 48 L35 54 Z", fill=ribbon, stroke=rdark,
                   stroke_width=1.5),
                el("path", d="M20 50 L26 58 L22 66 M58 44 L52 54", fill="none", stroke="#7a1846",
                   stroke_width=2.5, stroke_linecap="round", stroke_linejoin="round")]
    if lv == 3:
        out += [el("path", d="M40 22 Q26 4 20 14 Q18 22 40 22 Z", fill=ribbon, stroke=rdark,
                   stroke_width=2.5, stroke_linejoin="round"),
                el("path", d="M40 22 Q54 4 60 14 Q62 22 40 22 Z", fill=ribbon, stroke=rdark,
                   stroke_width=2.5, stroke_linejoin="round"),
                el("circle", cx=40, cy=21, r=5, fill="#ffe680", stroke=rdark, stroke_width=2)]
    for x, y in ((20, 46), (58, 62), (24, 66), (56, 44)):
        out.append(el("circle", cx=x, cy=y, r=2.5, fill="#ffffff", opacity=0.7))
    return out


def draw_ice_machine(svg):
    out = [el("path", d=rrect_d(9, 15, 66, 62, 10), **SHADOW),
           el("path", d=rrect_d(8, 12, 64, 62, 10),
              fill=svg.lin(0, 12, 0, 74, [(0, "#d6efff"), (0.6, "#7fb7e6"), (1, "#4a7fb8")]),
              stroke="#1c3d66", stroke_width=3),
           el("path", d=rrect_d(32, 2, 16, 12, 3), fill="#9aa7bb", stroke="#1c3d66",
              stroke_width=2.5),
           el("circle", cx=40, cy=40, r=19, fill="#eaf8ff", stroke="#1c3d66", stroke_width=2.5)]
    for a in (0, 60, 120):
        out.append(el("path", d="M40 25 L40 55", stroke="#3aa0e6", stroke_width=3.5,
                      stroke_linecap="round", transform=f"rotate({a} 40 40)"))
        for s in (-1, 1):
            out.append(el("path", d=d("M", 40, 29, "L", 40 + 5 * s, 24), stroke="#3aa0e6",
                          stroke_width=2.5, stroke_linecap="round", transform=f"rotate({a} 40 40)"))
            out.append(el("path", d=d("M", 40, 51, "L", 40 + 5 * s, 56), stroke="#3aa0e6",
                          stroke_width=2.5, stroke_linecap="round", transform=f"rotate({a} 40 40)"))
    out += [el("path", d=rrect_d(14, 64, 52, 6, 3), fill="#1c3d66", opacity=0.8),
            el("circle", cx=18, cy=20, r=3, fill="#5cf08a", stroke="#1c3d66", stroke_width=1.5),
            el("path", d="M14 26 L14 52", stroke="#ffffff", stroke_width=3, stroke_linecap="round",
               opacity=0.6)]
    return out


def _gem(svg, cx, cy, s, colour, dark):
    outline = [(cx - s, cy - s * 0.35), (cx - s * 0.5, cy - s), (cx + s * 0.5, cy - s),
               (cx + s, cy - s * 0.35), (cx, cy + s)]
    return [el("polygon", points=pts(outline),
               fill=svg.lin(0, cy - s, 0, cy + s, [(0, lighter(colour, 0.6)), (1, colour)]),
               stroke=dark, stroke_width=2.5, stroke_linejoin="round"),
            el("polygon", points=pts([(cx - s * 0.5, cy - s), (cx + s * 0.5, cy - s),
                                      (cx + s * 0.3, cy - s * 0.35), (cx - s * 0.3, cy - s * 0.35)]),
               fill="#ffffff", opacity=0.55),
            el("path", d=d("M", cx - s, cy - s * 0.35, "L", cx + s, cy - s * 0.35, "M",
                           cx - s * 0.3, cy - s * 0.35, "L", cx, cy + s, "L", cx + s * 0.3,
                           cy - s * 0.35),
               fill="none", stroke=dark, stroke_width=1.2, opacity=0.6)]


def draw_jewelry(svg, lv):
    out = [el("ellipse", cx=41, cy=62, rx=34, ry=12, **SHADOW),
           el("path", d="M6 58 Q6 46 20 46 L60 46 Q74 46 74 58 Q74 70 60 70 L20 70 Q6 70 6 58 Z",
              fill=svg.lin(0, 46, 0, 70, [(0, "#b57be0"), (1, "#6b2fa0")]), stroke="#3a1458",
              stroke_width=3),
           el("path", d="M14 52 Q40 48 66 52", fill="none", stroke="#e3c3ff", stroke_width=2,
              stroke_linecap="round", opacity=0.7)]
    gems = {1: [(40, 36, 16, "#ff4f8b", "#7a0f38")],
            2: [(28, 38, 13, "#3fd0ff", "#0e4e6a"), (52, 36, 14, "#ff4f8b", "#7a0f38")],
            3: [(22, 42, 11, "#5fe08a", "#1a5a2a"), (58, 42, 11, "#3fd0ff", "#0e4e6a"),
                (40, 30, 15, "#ff4f8b", "#7a0f38")]}[lv]
    for gx, gy, s, c, dk in gems:
        out += _gem(svg, gx, gy, s, c, dk)
    if lv == 3:
        for i in range(7):
            out.append(el("circle", cx=16 + i * 8, cy=60 + (3 if i % 2 else 0), r=3,
                          fill="#fffaf0", stroke="#9a8a70", stroke_width=1))
    out.append(sparkle(64, 16, 6))
    return out


def draw_colour_carton(svg, c, lv):
    col = COLOURS[c]
    light, base, dark = (mix(WOOD[0], col["light"], 0.55), mix(WOOD[1], col["base"], 0.6),
                         mix(WOOD[2], col["dark"], 0.5))
    out = [el("path", d=rrect_d(7, 7, 70, 70, 6), **SHADOW),
           el("path", d=rrect_d(5, 5, 70, 70, 6), fill=svg.lin(0, 5, 0, 75, [(0, light), (1, base)]),
              stroke=dark, stroke_width=3)]
    for y in (22, 40, 58):
        out.append(el("path", d=d("M", 8, y, "L", 72, y), stroke=dark, stroke_width=1.8, opacity=0.55))
    if lv >= 3:
        out.append(el("path", d="M12 14 L68 66", stroke=dark, stroke_width=7, stroke_linecap="round",
                      opacity=0.35))
    if lv == 1:
        out += [el("path", d="M8 22 L30 22 L26 30 L34 40 L8 40 Z", fill=darker(dark, 0.35),
                   stroke=dark, stroke_width=2, stroke_linejoin="round"),
                el("path", d="M72 40 L52 40 L58 48 L50 58 L72 58 Z", fill=darker(dark, 0.35),
                   stroke=dark, stroke_width=2, stroke_linejoin="round")]
    if lv == 2:
        out.append(el("path", d="M50 8 L46 20 L54 30 L48 40", fill="none", stroke=dark,
                      stroke_width=2.5, stroke_linecap="round", stroke_linejoin="round"))
    out.append(el("circle", cx=40, cy=40, r=17, fill=lighter(col["light"], 0.55), stroke=dark,
                  stroke_width=2.5))
    out.append(emblem(svg, c, 40, 40, 26))
    if lv >= 2:
        for x, y in ((12, 12), (68, 12), (12, 68), (68, 68)):
            out.append(el("circle", cx=x, cy=y, r=3, fill="#d9dde6", stroke="#4a4f5c", stroke_width=1.5))
    return out


def draw_flowerpot(svg, lv):
    """Flowerpot: soil at full strength, a sprout, then a bloom at level 1."""
    pot = "M16 46 L64 46 L58 76 L22 76 Z"
    out = [el("path", d=pot, transform="translate(1.5 3)", **SHADOW)]
    if lv == 2:
        out += [el("path", d="M40 48 Q40 36 40 28", fill="none", stroke="#2f7a25", stroke_width=3.5,
                   stroke_linecap="round"),
                el("path", d="M40 36 Q28 34 24 24 Q36 22 40 34 Z", fill="#5cbf45", stroke="#1f5a1b",
                   stroke_width=2),
                el("path", d="M40 32 Q52 30 56 20 Q44 18 40 30 Z", fill="#5cbf45", stroke="#1f5a1b",
                   stroke_width=2)]
    if lv == 1:
        out += [el("path", d="M40 48 Q41 36 40 26", fill="none", stroke="#2f7a25", stroke_width=3.5,
                   stroke_linecap="round"),
                el("path", d="M40 40 Q28 40 24 32 Q36 30 40 38 Z", fill="#5cbf45", stroke="#1f5a1b",
                   stroke_width=2)]
        for a in range(0, 360, 60):
            out.append(el("ellipse", cx=40, cy=10, rx=7, ry=10, fill="#ff7fb3", stroke="#a3245e",
                          stroke_width=2, transform=f"rotate({a} 40 20)"))
        out.append(el("circle", cx=40, cy=20, r=7, fill="#ffd33d", stroke="#a36a00", stroke_width=2))
    out += [el("path", d=pot, fill=svg.lin(0, 46, 0, 76, [(0, "#f08a5a"), (1, "#b5502a")]),
               stroke="#5c2410", stroke_width=3, stroke_linejoin="round"),
            el("path", d=rrect_d(12, 40, 56, 11, 4), fill="#e06a3a", stroke="#5c2410", stroke_width=3),
            el("ellipse", cx=40, cy=41, rx=24, ry=2.5, fill="#4a2a14"),
            el("path", d="M24 54 L27 70", stroke="#ffffff", stroke_width=3, stroke_linecap="round",
               opacity=0.4)]
    if lv == 3:
        out.append(el("ellipse", cx=40, cy=39, rx=5, ry=3.5, fill="#8a5a2a", stroke="#3f2914",
                      stroke_width=1.5))
        out.append(el("path", d="M30 58 L36 64 L32 70", fill="none", stroke="#5c2410",
                      stroke_width=2, stroke_linecap="round", stroke_linejoin="round", opacity=0.6))
    return out


# --------------------------------------------------------------------------
# 2 x 2 obstacles (160 x 160)
# --------------------------------------------------------------------------


def draw_bubble_machine(svg, n):
    """Bubble machine; n lamps lit (n = charge + 1) and the dome fills up."""
    out = [el("path", d=rrect_d(14, 74, 136, 82, 16), **SHADOW),
           el("path", d=rrect_d(12, 70, 136, 82, 16),
              fill=svg.lin(0, 70, 0, 152, [(0, "#7fe0d6"), (0.5, "#2fb3a8"), (1, "#1a7a74")]),
              stroke="#0c3f3c", stroke_width=4),
           el("circle", cx=80, cy=62, r=50,
              fill=svg.rad(70, 50, 56, [(0, "#ffffff", 0.5), (0.8, "#c9f3ff", 0.45),
                                        (1, "#8fd8ff", 0.7)]),
              stroke="#0c3f3c", stroke_width=4)]
    level_y = {1: 92, 2: 70, 3: 44}[n]
    bubbles = [(60, 96, 12), (92, 98, 10), (76, 84, 9), (104, 80, 8), (54, 74, 8), (86, 64, 11),
               (64, 54, 8), (100, 50, 9), (78, 40, 8), (58, 36, 6)]
    for bx, by, r in bubbles:
        if by >= level_y:
            out += _foam_bubble(svg, bx, by, r, 0.55)
    out += [el("path", d="M44 40 Q52 22 72 16", fill="none", stroke="#ffffff", stroke_width=6,
               stroke_linecap="round", opacity=0.8),
            el("path", d=rrect_d(28, 104, 104, 14, 7), fill="#0c3f3c", opacity=0.9)]
    for i in range(3):
        lit = i < n
        out.append(el("circle", cx=56 + i * 24, cy=134, r=9,
                      fill="#ffe14d" if lit else "#2a5a57", stroke="#0c3f3c", stroke_width=3))
        if lit:
            out.append(el("circle", cx=53 + i * 24, cy=131, r=3, fill="#ffffff", opacity=0.8))
    out += [el("path", d=rrect_d(20, 140, 18, 14, 4), fill="#0c3f3c"),
            el("path", d=rrect_d(122, 140, 18, 14, 4), fill="#0c3f3c"),
            el("path", d="M20 84 L20 120", stroke="#ffffff", stroke_width=4, stroke_linecap="round",
               opacity=0.45)]
    return out


# Cake: a round cake seen from above, cut into 8 wedges numbered clockwise
# from the top.  Wedge n is the picture "cake_part" + n; the goal icon of the
# same wedge is "cake_" + n.
CAKE_CX, CAKE_CY, CAKE_R = 80, 80, 64
CAKE_TOPPING = {1: "strawberry", 2: "blueberry", 3: "strawberry", 4: "blueberry",
                5: "strawberry", 6: "blueberry", 7: "strawberry", 8: "blueberry"}


def _topping(kind, x, y, s=1.0):
    if kind == "strawberry":
        return [el("path", d=d("M", x - 7 * s, y - 4 * s, "Q", x - 8 * s, y + 6 * s, x, y + 10 * s,
                               "Q", x + 8 * s, y + 6 * s, x + 7 * s, y - 4 * s, "Q", x, y - 8 * s,
                               x - 7 * s, y - 4 * s, "Z"),
                   fill="#e8323f", stroke="#7a0f18", stroke_width=2),
                el("path", d=d("M", x - 5 * s, y - 5 * s, "L", x, y - 2 * s, "L", x + 5 * s, y - 5 * s,
                               "L", x, y - 8 * s, "Z"), fill="#3fae49", stroke="#1a5a21",
                   stroke_width=1.2),
                el("circle", cx=x - 2 * s, cy=y + 2 * s, r=1 * s, fill="#ffe680"),
                el("circle", cx=x + 3 * s, cy=y + 4 * s, r=1 * s, fill="#ffe680")]
    return [el("circle", cx=x - 4 * s, cy=y + 2 * s, r=4.5 * s, fill="#3b4cc0", stroke="#1a1f5a",
               stroke_width=1.5),
            el("circle", cx=x + 4 * s, cy=y + 2 * s, r=4.5 * s, fill="#3b4cc0", stroke="#1a1f5a",
               stroke_width=1.5),
            el("circle", cx=x, cy=y - 4 * s, r=4.5 * s, fill="#4b5cd0", stroke="#1a1f5a",
               stroke_width=1.5),
            el("circle", cx=x - 1 * s, cy=y - 5.5 * s, r=1.3 * s, fill="#ffffff", opacity=0.7)]


def _wedge(svg, n, cx, cy, r, a0, a1):
    sponge = svg.rad(cx, cy, r, [(0, "#fff6e6"), (0.8, "#ffe0b8"), (1, "#f7c98a")])
    out = [el("path", d=sector_d(cx, cy, r, a0, a1), fill=sponge, stroke="#8a4f17",
              stroke_width=2.5, stroke_linejoin="round")]
    # frosting rim on the outer edge
    x0, y0 = cx + (r - 6) * math.cos(math.radians(a0 + 3)), cy + (r - 6) * math.sin(math.radians(a0 + 3))
    x1, y1 = cx + (r - 6) * math.cos(math.radians(a1 - 3)), cy + (r - 6) * math.sin(math.radians(a1 - 3))
    out.append(el("path", d=d("M", x0, y0, "A", r - 6, r - 6, 0, 0, 1, x1, y1), fill="none",
                  stroke="#ff8fc0", stroke_width=8, stroke_linecap="round"))
    am = math.radians((a0 + a1) / 2)
    tx, ty = cx + r * 0.6 * math.cos(am), cy + r * 0.6 * math.sin(am)
    out += _topping(CAKE_TOPPING[n], tx, ty, r / 64)
    return out


def wedge_angles(n):
    a0 = -90 + (n - 1) * 45
    return a0, a0 + 45


def draw_cake_base(svg):
    return [el("ellipse", cx=82, cy=84, rx=76, ry=72, **SHADOW),
            el("circle", cx=80, cy=80, r=76, fill=svg.lin(0, 4, 0, 156, [(0, "#ffffff"), (1, "#cfdcec")]),
               stroke="#56698a", stroke_width=3.5),
            el("circle", cx=80, cy=80, r=64, fill="none", stroke="#9fb3d1", stroke_width=2),
            el("circle", cx=CAKE_CX, cy=CAKE_CY, r=CAKE_R - 2, fill="#e9d8c4", opacity=0.8)]


def draw_cake_part(svg, n):
    a0, a1 = wedge_angles(n)
    return _wedge(svg, n, CAKE_CX, CAKE_CY, CAKE_R, a0, a1)


def draw_cake_icon(svg, n):
    # the same wedge, pointing up, with its tip at the bottom of the icon
    r = 58
    return [el("path", d=sector_d(36, 66, r, -112.5, -67.5), transform="translate(1.5 3)", **SHADOW)] + \
        _wedge(svg, n, 36, 66, r, -112.5, -67.5)


CLOTH_SPOTS = {1: (40, 40), 2: (120, 40), 3: (80, 80), 4: (40, 120), 5: (120, 120)}


def draw_cloth_base(svg):
    out = [el("path", d=rrect_d(8, 10, 148, 146, 14), **SHADOW),
           el("path", d=rrect_d(6, 6, 148, 148, 14),
              fill=svg.lin(0, 6, 0, 154, [(0, "#fff8ea"), (1, "#efdcbc")]), stroke="#7a5a30",
              stroke_width=3.5),
           el("path", d=rrect_d(13, 13, 134, 134, 10), fill="none", stroke="#c9a06a", stroke_width=2,
              stroke_dasharray="6 5")]
    for i in range(1, 4):
        out.append(el("path", d=d("M", 13, 13 + i * 33.5, "L", 147, 13 + i * 33.5), stroke="#e6cfa6",
                      stroke_width=1.5))
        out.append(el("path", d=d("M", 13 + i * 33.5, 13, "L", 13 + i * 33.5, 147), stroke="#e6cfa6",
                      stroke_width=1.5))
    return out


def _patch(svg, c, cx, cy, size):
    col = COLOURS[c]
    h = size / 2
    return [el("path", d=rrect_d(cx - h, cy - h, size, size, size * 0.16),
               fill=svg.lin(0, cy - h, 0, cy + h, [(0, col["light"]), (1, col["base"])]),
               stroke=col["dark"], stroke_width=2.5),
            el("path", d=rrect_d(cx - h + 4, cy - h + 4, size - 8, size - 8, size * 0.12), fill="none",
               stroke="#ffffff", stroke_width=1.6, stroke_dasharray="4 3", opacity=0.85),
            emblem(svg, c, cx, cy, size * 0.55, colour=lighter(col["base"], 0.35))]


def draw_cloth_part(svg, c):
    x, y = CLOTH_SPOTS[c]
    return _patch(svg, c, x, y, 38)


def draw_cloth_icon(svg, c):
    return [el("path", d=rrect_d(11, 11, 56, 56, 9), **SHADOW)] + _patch(svg, c, 36, 36, 56)


# --------------------------------------------------------------------------
# Holes and marks
# --------------------------------------------------------------------------

PORTAL = ("#b04ad8", "#3a0f5a", "#ff9cf4")


def _portal(svg, cx, cy):
    base, dark, glow = PORTAL
    return [el("ellipse", cx=cx, cy=cy, rx=36, ry=9, fill=glow, opacity=0.55),
            el("ellipse", cx=cx, cy=cy, rx=32, ry=7,
               fill=svg.rad(cx, cy, 32, [(0, "#12031f"), (0.7, dark), (1, base)]),
               stroke=glow, stroke_width=2.5)]


def _chevron(x, y, w, colour, opacity, stroke=3.5):
    return el("path", d=d("M", x - w, y - w * 0.6, "L", x, y, "L", x + w, y - w * 0.6), fill="none",
              stroke=colour, stroke_width=stroke, stroke_linecap="round", stroke_linejoin="round",
              opacity=opacity)


def draw_tp_down(svg):
    """Teleport entrance: a hole at the bottom edge that the piece drops into."""
    out = _portal(svg, 40, 72)
    out += [_chevron(12, 66, 5, "#ff9cf4", 0.9), _chevron(68, 66, 5, "#ff9cf4", 0.9)]
    return out


def draw_tp_up(svg):
    """Teleport exit: a hole at the top edge that the piece drops out of."""
    out = _portal(svg, 40, 8)
    out += [_chevron(12, 20, 5, "#ff9cf4", 0.9), _chevron(68, 20, 5, "#ff9cf4", 0.9)]
    return out


def draw_duck_end(svg):
    """Duck exit, drawn under the bottom edge of its cell: a little pond."""
    return [el("ellipse", cx=40, cy=22, rx=36, ry=14,
               fill=svg.rad(40, 22, 36, [(0, "#9be3ff"), (1, "#2a86e0")]), stroke="#0e3a7c",
               stroke_width=3),
            el("ellipse", cx=40, cy=22, rx=24, ry=8, fill="none", stroke="#ffffff", stroke_width=2,
               opacity=0.6),
            _chevron(40, 20, 8, "#ffffff", 0.95, 4),
            _chevron(40, 12, 8, "#ffffff", 0.6, 4)]


def draw_spawner(svg):
    out = []
    for i, y in enumerate((30, 46, 62)):
        out.append(_chevron(40, y, 14, "#ffffff", 0.35 + 0.2 * i, 6))
    return out


def draw_select_frame(svg):
    frame = rrect_d(4, 4, 72, 72, 13)
    out = [el("path", d=frame, fill="#fff6b0", opacity=0.18),
           el("path", d=frame, fill="none", stroke="#b36b00", stroke_width=8),
           el("path", d=frame, fill="none", stroke="#ffd84a", stroke_width=4.5)]
    out += [sparkle(9, 9, 7), sparkle(71, 71, 6)]
    return out


# --------------------------------------------------------------------------
# Corner tiles (80 x 80): each tile sits on a cell corner and shows the four
# quarter cells around it.  Which quarters a picture holds, and their shade
# (A or B of the checker), follows the corner codes of the board lattice.
# --------------------------------------------------------------------------

QUARTER_XY = dict(TL=(0, 0), TR=(40, 0), BL=(0, 40), BR=(40, 40))
TILE_QUARTERS = {
    0: dict(BL="A"),
    1: dict(TL="B", TR="A", BL="A", BR="B"),
    2: dict(BL="B"),
    3: dict(TL="B", BR="B"),
    4: dict(TL="A", BR="A"),
    5: dict(TR="B", BL="B", BR="A"),
    6: dict(TR="A", BL="A", BR="B"),
    7: dict(BL="A", BR="B"),
    8: dict(),
    9: dict(),
}

TILE_STYLES = {
    "ground": dict(A="#eaf1fb", B="#cfdcf0", band="#5b6fa8", rim="#8ea2d8", opacity=0.92, dots=None),
    "grass": dict(A="#8fd46a", B="#7cc65a", band="#2f7a25", rim="#5fb046", opacity=1.0,
                  dots="#c8f0a0"),
    "oil": dict(A="#3a2f35", B="#31272d", band="#140d12", rim="#5a4a55", opacity=0.9,
                dots="#8a7a90"),
}
BAND = 7


def draw_tile(svg, pic, style):
    st = TILE_STYLES[style]
    q = TILE_QUARTERS[pic]
    out = []
    other_x = dict(TL="TR", TR="TL", BL="BR", BR="BL")
    other_y = dict(TL="BL", BL="TL", TR="BR", BR="TR")
    diag = dict(TL="BR", BR="TL", TR="BL", BL="TR")
    bands = []
    for name in q:
        x, y = QUARTER_XY[name]
        left = x == 0
        top = y == 0
        if other_x[name] not in q:
            bx = 40 if left else 40 - BAND
            bands.append(el("rect", x=bx, y=y, width=BAND, height=40))
        if other_y[name] not in q:
            by = 40 if top else 40 - BAND
            bands.append(el("rect", x=x, y=by, width=40, height=BAND))
        if other_x[name] not in q and other_y[name] not in q and diag[name] not in q:
            sx = 1 if left else -1
            sy = 1 if top else -1
            bands.append(el("path", d=d("M", 40, 40, "L", 40 + sx * BAND, 40, "A", BAND, BAND, 0, 0,
                                        1 if sx * sy > 0 else 0, 40, 40 + sy * BAND, "Z")))
    if bands:
        out.append(g(*bands, fill=st["band"]))
    for name, shade in q.items():
        x, y = QUARTER_XY[name]
        out.append(el("rect", x=x, y=y, width=40, height=40, fill=st[shade],
                      opacity=st["opacity"]))
    # a thin light rim just inside the band keeps the edge crisp
    rims = []
    for name in q:
        x, y = QUARTER_XY[name]
        left, top = x == 0, y == 0
        if other_x[name] not in q:
            rx = 40 - 2 if left else 40
            rims.append(el("rect", x=rx, y=y, width=2, height=40))
        if other_y[name] not in q:
            ry = 40 - 2 if top else 40
            rims.append(el("rect", x=x, y=ry, width=40, height=2))
    if rims:
        out.append(g(*rims, fill=st["rim"], opacity=0.8))
    if st["dots"]:
        for name in q:
            x, y = QUARTER_XY[name]
            for (px, py) in ((10, 12), (28, 8), (20, 26), (32, 32), (8, 34)):
                out.append(el("circle", cx=x + px, cy=y + py, r=1.8 if style == "grass" else 1.6,
                              fill=st["dots"], opacity=0.6 if style == "grass" else 0.45))
    return out


# --------------------------------------------------------------------------
# Goal icons (72 x 72) and the board backdrop
# --------------------------------------------------------------------------


def scaled(children, s, dx=0.0, dy=0.0):
    return g(*children, transform=f"translate({num(dx)} {num(dy)}) scale({num(s)})")


def draw_coin(svg):
    return [el("circle", cx=37.5, cy=39, r=29, **SHADOW),
            el("circle", cx=36, cy=36, r=29, fill=svg.lin(0, 7, 0, 65, [(0, "#fff1a0"), (0.5, "#ffc933"), (1, "#d98a00")]),
                stroke="#7a4a00", stroke_width=3),
            el("circle", cx=36, cy=36, r=21, fill="none", stroke="#b36b00", stroke_width=2.5),
            el("polygon", points=pts(star_points(36, 37, 14, 6.5)), fill="#fff3b0", stroke="#b36b00",
               stroke_width=2, stroke_linejoin="round"),
            el("path", d="M17 26 Q22 14 34 11", fill="none", stroke="#ffffff", stroke_width=3.5,
               stroke_linecap="round", opacity=0.7)]


def draw_bread(svg):
    loaf = ("M10 34 Q10 18 24 16 Q30 10 36 14 Q42 10 48 16 Q62 18 62 34 L62 56 Q62 62 56 62 "
            "L16 62 Q10 62 10 56 Z")
    return [shadow_of(loaf),
            el("path", d=loaf, fill="#c9782e", stroke="#5e3410", stroke_width=3, stroke_linejoin="round"),
            el("path", d="M16 34 Q16 24 26 22 Q31 17 36 20 Q41 17 46 22 Q56 24 56 34 L56 54 L16 54 Z",
               fill=svg.lin(0, 18, 0, 54, [(0, "#fff3d6"), (1, "#f3d59a")])),
            el("circle", cx=28, cy=36, r=1.8, fill="#d9a85a"), el("circle", cx=42, cy=42, r=1.8, fill="#d9a85a"),
            el("circle", cx=34, cy=48, r=1.8, fill="#d9a85a"), el("circle", cx=46, cy=30, r=1.8, fill="#d9a85a"),
            el("path", d="M18 22 Q22 16 28 16", fill="none", stroke="#ffffff", stroke_width=2.5,
               stroke_linecap="round", opacity=0.5)]


def draw_oil_drop(svg):
    return [shadow_of(DROP_D),
            el("path", d=DROP_D, fill=svg.lin(0, 5, 0, 68, [(0, "#6a5a66"), (1, "#1a1218")]),
               stroke="#0a0608", stroke_width=3, stroke_linejoin="round"),
            el("ellipse", cx=25, cy=44, rx=4.5, ry=9, fill="#ffffff", opacity=0.45,
               transform="rotate(18 25 44)"),
            el("circle", cx=44, cy=56, r=3, fill="#b0a0c0", opacity=0.5)]


def draw_grass_icon(svg):
    tile = rrect_d(8, 22, 56, 44, 10)
    return [shadow_of(tile),
            el("path", d=tile, fill=svg.lin(0, 22, 0, 66, [(0, "#a6e67e"), (1, "#5fb046")]),
               stroke="#2f7a25", stroke_width=3)] + \
        [el("path", d=d("M", x - 6, 30, "Q", x - 4, 16, x, 8, "Q", x + 4, 16, x + 6, 30, "Z"),
            fill="#4fb23c", stroke="#1d5418", stroke_width=2, stroke_linejoin="round")
         for x in (22, 36, 50)] + \
        [el("path", d="M16 44 L20 40 L24 44 M40 54 L44 50 L48 54 M30 40 L33 37 L36 40",
            fill="none", stroke="#dcffb8", stroke_width=2, stroke_linecap="round",
            stroke_linejoin="round")]


def draw_sand_icon(svg):
    return [scaled(draw_sand(svg, 2), 0.8, 4, 4)]


def draw_cloth_goal(svg):
    out = [el("path", d=rrect_d(9, 11, 56, 56, 9), **SHADOW),
           el("path", d=rrect_d(8, 8, 56, 56, 9), fill="#fff3de", stroke="#7a5a30", stroke_width=3)]
    for i, (x, y) in enumerate(((22, 22), (50, 22), (22, 50), (50, 50))):
        c = (1, 2, 4, 5)[i]
        out.append(el("path", d=rrect_d(x - 11, y - 11, 22, 22, 4), fill=COLOURS[c]["base"],
                      stroke=COLOURS[c]["dark"], stroke_width=2))
    out.append(el("path", d=rrect_d(25, 25, 22, 22, 4), fill=COLOURS[3]["base"],
                  stroke=COLOURS[3]["dark"], stroke_width=2))
    return out


def draw_backdrop(svg):
    w, h = 1280, 720
    out = [el("rect", x=0, y=0, width=w, height=h,
              fill=svg.lin(0, 0, 0, h, [(0, "#9fd8f6"), (0.55, "#c9c2f2"), (1, "#f6d6e8")]))]
    for i in range(9):
        for j in range(5):
            x, y = 70 + i * 145 + (j % 2) * 72, 70 + j * 150
            out.append(el("circle", cx=x, cy=y, r=22, fill="#ffffff", opacity=0.12))
            out.append(el("polygon", points=pts(star_points(x + 72, y + 75, 10, 4.5, n=4, rot=-90)),
                          fill="#ffffff", opacity=0.18))
    out += [el("path", d="M0 610 Q220 540 460 600 Q700 660 940 590 Q1140 540 1280 580 L1280 720 L0 720 Z",
               fill="#ffffff", opacity=0.25),
            el("path", d="M0 660 Q300 610 640 660 Q980 710 1280 650 L1280 720 L0 720 Z",
               fill="#ffffff", opacity=0.3)]
    return out


# --------------------------------------------------------------------------
# Board effects: bursts, beams, rings, frames and flying bits, drawn on a
# transparent ground and centred so that an effect sits on its cell
# --------------------------------------------------------------------------

RAINBOW = [COLOURS[c]["base"] for c in (1, 6, 2, 3, 4, 5)]


def _fx_glow(svg, cx, cy, r, colour, strength=0.85):
    return el("circle", cx=cx, cy=cy, r=r, fill=svg.rad(cx, cy, r, [
        (0, "#ffffff", strength), (0.35, lighter(colour, 0.3), strength * 0.8), (1, colour, 0.0)]))


def _fx_star(svg, cx, cy, outer, inner, n, colour, rim, rot=-90.0):
    return el("polygon", points=pts(star_points(cx, cy, outer, inner, n=n, rot=rot)),
              fill=svg.rad(cx, cy, outer, [(0, "#ffffff"), (0.4, lighter(colour, 0.45)), (1, colour)]),
              stroke=rim, stroke_width=2.5, stroke_linejoin="round", opacity=0.95)


def _fx_scatter(n, cx, cy, r0, r1, turn=0.0):
    """n points spread around a centre on a golden-angle spiral (fixed, so
    the pictures are the same on every run)."""
    out = []
    for k in range(n):
        a = math.radians(turn + k * 137.5)
        r = r0 + (r1 - r0) * ((k * 0.618) % 1.0)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a), math.degrees(a)))
    return out


def _fx_bits(svg, size, n, shape, colours, rim, r0=0.2, r1=0.42, turn=10.0):
    """Fragments flung out from the centre: 'chip', 'drop', 'bar', 'band' or 'bubble'."""
    c = size / 2
    out = [_fx_glow(svg, c, c, size * 0.3, colours[0], 0.5)]
    for k, (x, y, a) in enumerate(_fx_scatter(n, c, c, size * r0, size * r1, turn)):
        col = colours[k % len(colours)]
        s = size * (0.07 + 0.03 * ((k * 0.37) % 1.0))
        if shape == "chip":
            p = [(x - s, y - s * 0.4), (x + s * 0.3, y - s), (x + s, y + s * 0.2), (x - s * 0.2, y + s * 0.9)]
            out.append(el("polygon", points=pts(p), fill=col, stroke=rim, stroke_width=1.5, stroke_linejoin="round"))
        elif shape == "drop":
            out.append(el("ellipse", cx=x, cy=y, rx=s * 0.75, ry=s * 1.1, fill=col, stroke=rim, stroke_width=1.5,
                          transform=f"rotate({num(a + 90)} {num(x)} {num(y)})"))
            out.append(el("circle", cx=x - s * 0.25, cy=y - s * 0.3, r=s * 0.22, fill="#ffffff", opacity=0.6))
        elif shape == "bar":
            out.append(el("path", d=rrect_d(x - s * 1.2, y - s * 0.3, s * 2.4, s * 0.6, s * 0.3), fill=col,
                          stroke=rim, stroke_width=1.5, transform=f"rotate({num(a)} {num(x)} {num(y)})"))
        elif shape == "band":
            out.append(el("path", d=d("M", x - s * 1.2, y, "Q", x, y - s * 1.2, x + s * 1.2, y), fill="none",
                          stroke=col, stroke_width=s * 0.55, stroke_linecap="round",
                          transform=f"rotate({num(a)} {num(x)} {num(y)})"))
        elif shape == "bubble":
            out.append(el("circle", cx=x, cy=y, r=s, fill=svg.rad(x - s * 0.3, y - s * 0.3, s * 1.3, [
                (0, "#ffffff", 0.9), (0.6, col, 0.45), (1, col, 0.8)]), stroke=rim, stroke_width=1.2))
        elif shape == "flake":
            arms = [el("path", d=d("M", x - s, y, "L", x + s, y), stroke=col, stroke_width=2,
                       stroke_linecap="round", transform=f"rotate({num(a + t)} {num(x)} {num(y)})")
                    for t in (0, 60, 120)]
            out.append(g(*arms))
    out += [sparkle(size * 0.72, size * 0.25, size * 0.08), sparkle(size * 0.26, size * 0.7, size * 0.06)]
    return out


def _fx_ring(svg, size, colour, light, width=0.08):
    c = size / 2
    return [_fx_glow(svg, c, c, size * 0.48, colour, 0.35),
            el("circle", cx=c, cy=c, r=size * 0.36, fill="none", stroke=colour, stroke_width=size * width,
               opacity=0.85),
            el("circle", cx=c, cy=c, r=size * 0.36, fill="none", stroke=light, stroke_width=size * width * 0.4),
            el("circle", cx=c, cy=c, r=size * 0.22, fill="none", stroke="#ffffff", stroke_width=2.5,
               opacity=0.6)] + \
        [sparkle(x, y, size * 0.05) for x, y, _ in _fx_scatter(6, c, c, size * 0.36, size * 0.36, 20)]


def _fx_beam(svg, w, h, colour):
    """A bright band across the picture, fading out towards both ends."""
    edge = svg.lin(0, 0, w, 0, [(0, "#ffffff", 0.0), (0.12, "#ffffff", 1.0), (0.88, "#ffffff", 1.0),
                               (1, "#ffffff", 0.0)])
    return [el("rect", x=0, y=0, width=w, height=h, fill=svg.lin(0, 0, 0, h, [
                (0, colour, 0.0), (0.3, colour, 0.55), (0.5, lighter(colour, 0.5), 0.9), (0.7, colour, 0.55),
                (1, colour, 0.0)])),
            el("path", d=rrect_d(0, h * 0.4, w, h * 0.2, h * 0.1), fill=edge)] + \
        [sparkle(x, h / 2 + (8 if i % 2 else -8), h * 0.14) for i, x in enumerate(range(40, w, 80))]


def draw_fx_burst(svg, c):
    col = COLOURS[c]
    return [_fx_glow(svg, 48, 48, 46, col["base"], 0.6),
            _fx_star(svg, 48, 48, 40, 18, 8, col["base"], col["dark"], rot=-67.5),
            emblem(svg, c, 48, 48, 30, colour="#ffffff", outline=col["dark"], line=2, opacity=0.9)] + \
        [el("circle", cx=x, cy=y, r=3.5, fill=col["light"], stroke=col["dark"], stroke_width=1)
         for x, y, _ in _fx_scatter(6, 48, 48, 38, 44)] + [sparkle(74, 20, 8), sparkle(22, 74, 6)]


def draw_fx_beam(svg):
    return _fx_beam(svg, 880, 80, "#6fc8ff")


def draw_fx_blast(svg):
    return [_fx_glow(svg, 200, 200, 198, "#ff8a2a", 0.7),
            _fx_star(svg, 200, 200, 190, 120, 16, "#ffb02e", "#c24a00"),
            _fx_star(svg, 200, 200, 120, 70, 12, "#ffe36a", "#e07a00", rot=-75),
            el("circle", cx=200, cy=200, r=55, fill="#ffffff", opacity=0.85)] + \
        [el("circle", cx=x, cy=y, r=14, fill="#fff1c0", opacity=0.7) for x, y, _ in _fx_scatter(10, 200, 200, 140, 180)]


def draw_fx_colour_start(svg):
    out = [_fx_glow(svg, 100, 100, 98, "#ffffff", 0.8)]
    for i, col in enumerate(RAINBOW):
        a0 = -90 + i * 60
        out.append(el("path", d=sector_d(100, 100, 82, a0 + 4, a0 + 56), fill=col, opacity=0.85))
    out += [el("circle", cx=100, cy=100, r=50, fill=svg.rad(100, 100, 50, [(0, "#ffffff"), (1, "#fdf3ff")])),
            sparkle(100, 100, 40), sparkle(160, 40, 12), sparkle(40, 160, 10)]
    return out


def draw_fx_colour_end(svg):
    return [_fx_glow(svg, 48, 48, 46, "#ffffff", 0.8), sparkle(48, 48, 34)] + \
        [el("circle", cx=x, cy=y, r=5, fill=RAINBOW[k], stroke="#ffffff", stroke_width=1.5)
         for k, (x, y, _) in enumerate(_fx_scatter(6, 48, 48, 30, 36))]


def draw_fx_pop(svg):
    out = [_fx_glow(svg, 60, 60, 58, "#ff7fb8", 0.6),
           el("circle", cx=60, cy=60, r=40, fill="none", stroke="#ff5fa2", stroke_width=5, opacity=0.8,
              stroke_dasharray="10 8")]
    for k, (x, y, a) in enumerate(_fx_scatter(12, 60, 60, 30, 54)):
        out.append(el("rect", x=x - 4, y=y - 2, width=8, height=4, fill=RAINBOW[k % 6],
                      transform=f"rotate({num(a)} {num(x)} {num(y)})"))
    return out + [sparkle(60, 60, 22)]


def draw_fx_frame(svg):
    return [el("path", d=rrect_d(4, 4, 72, 72, 12), fill="none", stroke="#ffe7a6", stroke_width=10, opacity=0.5),
            el("path", d=rrect_d(6, 6, 68, 68, 11), fill="none", stroke="#e3b35c", stroke_width=4),
            el("path", d=rrect_d(6, 6, 68, 68, 11), fill="none", stroke="#fffbe8", stroke_width=1.5),
            sparkle(12, 12, 8), sparkle(68, 68, 8), sparkle(68, 12, 5), sparkle(12, 68, 5)]


def draw_fx_flash(svg):
    return [_fx_glow(svg, 48, 48, 47, "#ffd94a", 0.9), sparkle(48, 48, 30, opacity=0.9),
            sparkle(48, 48, 20, colour="#fff6c0")]


def draw_fx_ring(svg):
    return _fx_ring(svg, 140, "#4aa8ff", "#d4f0ff")


def draw_fx_transfer(svg):
    out = [_fx_glow(svg, 70, 70, 68, "#ffd45a", 0.5)]
    for k in range(4):
        a0 = k * 90
        x0, y0 = 70 + 52 * math.cos(math.radians(a0)), 70 + 52 * math.sin(math.radians(a0))
        x1, y1 = 70 + 52 * math.cos(math.radians(a0 + 70)), 70 + 52 * math.sin(math.radians(a0 + 70))
        out.append(el("path", d=d("M", x0, y0, "A", 52, 52, 0, 0, 1, x1, y1), fill="none",
                      stroke=("#ffc933", "#b86cff")[k % 2], stroke_width=8, stroke_linecap="round"))
    return out + [sparkle(70, 70, 22), sparkle(120, 30, 8), sparkle(22, 112, 7)]


def draw_fx_rocket(svg):
    return [_fx_glow(svg, 60, 60, 58, "#ffcf3a", 0.7),
            _fx_star(svg, 60, 60, 56, 16, 4, "#ffd65a", "#c27a00"),
            _fx_star(svg, 60, 60, 38, 12, 4, "#fff3b0", "#e0a020", rot=-45),
            sparkle(60, 60, 16)]


def draw_fx_spark(svg):
    return [_fx_glow(svg, 60, 60, 58, "#9fdcff", 0.8),
            _fx_star(svg, 60, 60, 54, 10, 4, "#cfeeff", "#3a8ad8"),
            sparkle(60, 60, 14)] + [sparkle(x, y, 6) for x, y, _ in _fx_scatter(5, 60, 60, 34, 50)]


def draw_fx_cross(svg, size=880):
    h = 80
    beam = _fx_beam(svg, size, h, "#ff9f3a")
    return [g(*beam, transform=f"translate(0 {num((size - h) / 2)})"),
            g(*_fx_beam(svg, size, h, "#ff9f3a"),
              transform=f"translate({num((size + h) / 2)} 0) rotate(90)"),
            _fx_glow(svg, size / 2, size / 2, 120, "#ffd65a", 0.9)]


def draw_fx_double_colour(svg):
    out = [_fx_glow(svg, 240, 240, 238, "#ffffff", 0.6)]
    for i, col in enumerate(RAINBOW * 2):
        a0 = -90 + i * 30
        out.append(el("path", d=sector_d(240, 240, 220, a0 + 3, a0 + 14), fill=col, opacity=0.7))
    return out + [_fx_glow(svg, 240, 240, 120, "#ffffff", 1.0), sparkle(240, 240, 90)]


def draw_fx_tile(svg, fill, rim):
    return [el("path", d=rrect_d(2, 2, 76, 76, 12), fill=fill, stroke=rim, stroke_width=3),
            el("path", d=rrect_d(10, 8, 60, 18, 8), fill="#ffffff", opacity=0.25)]


def draw_fx_num_glow(svg):
    return [_fx_glow(svg, 24, 24, 24, "#fff27a", 1.0)]


def draw_fx_chick(svg):
    body = "M20 50 Q14 30 30 24 Q30 12 42 12 Q54 12 54 26 Q62 32 58 46 Q54 60 36 60 Q22 60 20 50 Z"
    return [_fx_glow(svg, 48, 48, 46, "#fff27a", 0.5),
            g(shadow_of(body),
              el("path", d=body, fill=svg.lin(0, 12, 0, 60, [(0, "#fff38a"), (1, "#f5c21b")]),
                 stroke="#8a5a00", stroke_width=2.5, stroke_linejoin="round"),
              el("circle", cx=46, cy=22, r=2.8, fill=INK),
              el("polygon", points="54,24 62,27 54,30", fill="#ff8a2a", stroke="#8a3a00", stroke_width=1.2),
              el("path", d="M26 40 Q34 46 42 40", fill="none", stroke="#c99400", stroke_width=2.5,
                 stroke_linecap="round"),
              transform="translate(8 10)"),
            sparkle(80, 16, 7), sparkle(14, 20, 5)]


def draw_fx_hammer(svg):
    return [g(el("path", d=rrect_d(54, 40, 12, 70, 5), fill="#b9793a", stroke="#5e3410", stroke_width=3),
              el("path", d=rrect_d(26, 14, 68, 32, 8), fill=svg.lin(0, 14, 0, 46, [(0, "#e8ecf2"), (1, "#8a94a6")]),
                 stroke="#3a4050", stroke_width=3),
              el("path", d="M32 22 H88", stroke="#ffffff", stroke_width=3, stroke_linecap="round", opacity=0.7),
              transform="rotate(-30 60 60)"),
            sparkle(96, 96, 12), sparkle(80, 108, 7)]


def draw_fx_windmill(svg):
    out = [_fx_glow(svg, 240, 240, 238, "#bfe8ff", 0.4)]
    for k, col in enumerate(RAINBOW[:4]):
        a = k * 90
        out.append(el("path", d="M240 240 L240 40 Q330 90 240 240 Z", fill=col, stroke="#ffffff", stroke_width=6,
                      stroke_linejoin="round", opacity=0.9, transform=f"rotate({a} 240 240)"))
    return out + [el("circle", cx=240, cy=240, r=22, fill="#ffffff", stroke=INK, stroke_width=4)] + \
        [el("path", d=d("M", x, y, "l", 30, 0), stroke="#ffffff", stroke_width=5, stroke_linecap="round",
            opacity=0.7, transform=f"rotate({num(a + 90)} {num(x)} {num(y)})")
         for x, y, a in _fx_scatter(8, 240, 240, 190, 220)]


def _register_effects():
    fx = "m3game/effect/art/"
    for c, col in COLOURS.items():
        asset(f"{fx}burst{c}", 96, 96, f"{col['name']} star burst around a white {col['shape']}",
              f"burst of a cleared colour {c} piece (the piece-burst template takes it by colour)",
              lambda s, c=c: draw_fx_burst(s, c))
    effects = [
        ("beam", 880, 80, "bright blue band fading out at both ends", "row and column special beam", draw_fx_beam),
        ("blast", 400, 400, "orange explosion with a white core", "area special blast; the area + area blast",
         draw_fx_blast),
        ("colour_start", 200, 200, "rainbow wheel with a white glowing core", "colour special set off",
         draw_fx_colour_start),
        ("colour_end", 96, 96, "white sparkle ringed by six colour dots", "a colour trail reaching its piece",
         draw_fx_colour_end),
        ("pop", 120, 120, "pink dashed ring with confetti", "balloon burst", draw_fx_pop),
        ("scraps", 96, 96, "pink balloon scraps", "balloon burst, the scraps",
         lambda s: _fx_bits(s, 96, 9, "band", ["#ff5fa2", "#ff9ccb"], "#a0205a")),
        ("ring", 140, 140, "blue ring with sparkles", "fly special set off", draw_fx_ring),
        ("spark", 120, 120, "pale blue four-point spark", "a fly landing", draw_fx_spark),
        ("rocket", 120, 120, "golden four-point flash", "a special forming", draw_fx_rocket),
        ("transfer", 140, 140, "gold and purple swirl with a sparkle", "a special placed by a booster or a gift",
         draw_fx_transfer),
        ("frame", 80, 80, "golden sand-coloured frame with sparkles at the corners", "sand floor hit",
         draw_fx_frame),
        ("ice", 96, 96, "pale blue ice shards", "ice hit",
         lambda s: _fx_bits(s, 96, 10, "chip", ["#d8f3ff", "#9fd8f6", "#ffffff"], "#3a8ad8")),
        ("cage", 96, 96, "grey metal bar pieces", "cage hit",
         lambda s: _fx_bits(s, 96, 8, "bar", ["#c8ccd6", "#8a94a6"], "#3a4050")),
        ("rubber", 96, 96, "snapped red rubber bands", "rubber hit",
         lambda s: _fx_bits(s, 96, 8, "band", ["#e84a4a", "#ff9282"], "#86181a")),
        ("jelly", 96, 96, "pink jelly splats", "jelly piece hit",
         lambda s: _fx_bits(s, 96, 9, "drop", ["#ff8fc0", "#ffc2dc"], "#b0306a")),
        ("rock", 96, 96, "grey rock chips", "stone piece hit",
         lambda s: _fx_bits(s, 96, 10, "chip", ["#9a9aa6", "#c4c4cc", "#6a6a78"], "#34343e")),
        ("oil", 96, 96, "black oil droplets", "oil cleaned",
         lambda s: _fx_bits(s, 96, 9, "drop", ["#3a2e38", "#6a5a66"], "#0a0608")),
        ("foam", 96, 96, "soap bubbles bursting out", "bubble cover hit",
         lambda s: _fx_bits(s, 96, 9, "bubble", ["#bfe8ff", "#e8d4ff"], "#6a9ac8")),
        ("flash", 96, 96, "yellow glow with a sparkle", "obstacle hit", draw_fx_flash),
        ("splash", 96, 96, "blue water drops", "obstacle hit, drawn behind the other effects",
         lambda s: _fx_bits(s, 96, 10, "drop", ["#5ab0f0", "#a8dcff"], "#1a5a9a")),
        ("ribbon", 96, 96, "pink and gold ribbon bits", "gift box hit",
         lambda s: _fx_bits(s, 96, 10, "band", ["#ff6fae", "#ffc933"], "#8a2050")),
        ("chick", 96, 96, "little yellow chick hopping out", "toy box opened", draw_fx_chick),
        ("wood", 96, 96, "wooden splinters", "toy box hit",
         lambda s: _fx_bits(s, 96, 9, "bar", ["#c98a4a", "#e8b070"], "#5e3410")),
        ("snow", 96, 96, "white snowflakes", "ice machine at work",
         lambda s: _fx_bits(s, 96, 9, "flake", ["#ffffff", "#d8f3ff"], "#6a9ac8")),
        ("cross", 880, 880, "two orange beams crossing at a glowing centre",
         "line + line and area + line combinations; the cross tool", draw_fx_cross),
        ("double_colour", 480, 480, "rainbow rays around a white flash", "colour + colour combination",
         draw_fx_double_colour),
        ("grass_tile", 80, 80, "bright green tile", "grass growing on a cell",
         lambda s: draw_fx_tile(s, "#8fe06a", "#2f7a25")),
        ("oil_tile", 80, 80, "dark oily tile", "oil spreading to a cell",
         lambda s: draw_fx_tile(s, "#3a2e38", "#0a0608")),
        ("num_glow", 48, 48, "soft yellow glow", "glow on a time bomb's number", draw_fx_num_glow),
        ("hammer", 120, 120, "steel hammer swinging down", "hammer tool", draw_fx_hammer),
        ("windmill", 480, 480, "four-bladed pinwheel in piece colours", "windmill tool and the shuffle",
         draw_fx_windmill),
    ]
    for name, w, h, shows, use, fn in effects:
        asset(fx + name, w, h, shows, "board effect: " + use, fn)


# --------------------------------------------------------------------------
# The list of pictures: path, size, what it shows, how the game uses it
# --------------------------------------------------------------------------

LEVELS = (1, 2, 3)   # hit levels drawn for every levelled board object

ASSETS = []


def asset(path, w, h, shows, use, draw):
    ASSETS.append(dict(path=path, w=w, h=h, shows=shows, use=use, draw=draw))


def _register():
    for c, col in COLOURS.items():
        asset(f"m3game/box/box{c}", 72, 72, f"{col['name']} {col['shape']} piece",
              f"colour piece of colour {c} (one of the six pictures of the piece template)",
              lambda s, c=c: draw_colour_piece(s, c))
    for c, col in COLOURS.items():
        asset(f"m3game/box/box{c}_1", 72, 72, f"glowing {col['name']} {col['shape']}",
              f"colour {c} piece lit up when a colour special's trail reaches it",
              lambda s, c=c: draw_colour_shine(s, c))
    asset("m3game/box/box_row", 72, 72, "striped capsule with arrows left and right",
          "row special: clears its whole row", draw_row_special)
    asset("m3game/box/box_col", 72, 72, "striped capsule with arrows up and down",
          "column special: clears its whole column", draw_col_special)
    asset("m3game/box/box_bomb", 72, 72, "dark round bomb with a lit fuse on a yellow burst",
          "area special: clears the area around it", draw_area_special)
    asset("m3game/box/box_color", 72, 72, "dark ball sprinkled with dots of all six colours",
          "colour special: clears every piece of one colour", draw_colour_special)
    asset("m3game/box/box_fly", 72, 72, "paper plane with speed lines",
          "fly special: clears its neighbours and flies to a goal", draw_fly_special)
    asset("m3game/box/box_qiu", 72, 72, "pink balloon on a string",
          "balloon piece (matches other balloons)", draw_balloon)
    asset("m3game/box/box_pingzi", 72, 72, "corked glass bottle with a label",
          "bottle piece (a bottle goal)", draw_bottle)
    for lv in LEVELS:
        asset(f"m3game/box/fens{lv}", 72, 72, f"pink jelly dessert, {lv} tier(s)",
              f"jelly piece with {lv} hit(s) left", lambda s, lv=lv: draw_jelly(s, lv))
    asset("m3game/box/DIAMOND", 72, 72, "cut blue diamond",
          "soup piece, usually held by rubber; freeing it counts for its goal", draw_soup)
    for lv in LEVELS:
        asset(f"m3game/box/JAM_BAG{lv}", 72, 72, f"burlap seed sack with {lv} grass tuft(s)",
              f"grass bag with {lv} hit(s) left", lambda s, lv=lv: draw_grass_bag(s, lv))
    for c, col in COLOURS.items():
        asset(f"m3game/box/bomb_{c}", 72, 72,
              f"{col['name']} round bomb with a white dial and a small {col['shape']}",
              f"time bomb of colour {c}; its countdown digit sits on the dial",
              lambda s, c=c: draw_time_bomb(s, c))
    for n in range(10):
        asset(f"m3game/num/{n}", 24, 32, f"digit {n}, white with a dark outline",
              f"time bomb countdown showing {n}", lambda s, n=n: draw_digit(s, n))
    asset("m3game/box/wa", 72, 72, "yellow rubber duck", "duck piece, led to a duck exit", draw_duck)
    for lv in LEVELS:
        asset(f"m3game/box/stone{lv}", 72, 72, f"grey rock, {'whole' if lv == 3 else 'cracked' if lv == 2 else 'badly cracked'}",
              f"stone with {lv} hit(s) left (never moves)", lambda s, lv=lv: draw_stone(s, lv))
    for lv in LEVELS:
        asset(f"m3game/box/caom{lv}", 72, 72, f"grass clump, {'thick' if lv == 3 else 'medium' if lv == 2 else 'thin'}",
              f"grass clump (second stone kind) with {lv} hit(s) left",
              lambda s, lv=lv: draw_grass_clump(s, lv))
    for lv in LEVELS:
        asset(f"m3game/box/obj_ice_{lv}", 80, 80, f"see-through ice block, {('thin', 'thick', 'very thick')[lv - 1]}",
              f"ice over a piece with {lv} hit(s) left", lambda s, lv=lv: draw_ice(s, lv))
    for lv in LEVELS:
        asset(f"m3game/box/ICE{lv}", 80, 80, f"{lv} rubber band(s) strapped across the cell",
              f"rubber over a piece with {lv} hit(s) left", lambda s, lv=lv: draw_rubber(s, lv))
    asset("m3game/box/bubble1", 80, 80, "clear soap bubble", "bubble over a piece",
          draw_bubble_overlay)
    for lv in LEVELS:
        asset(f"m3game/box/cage{lv}", 80, 80,
              f"{('silver', 'iron', 'golden')[lv - 1]} cage bars{' with a padlock' if lv == 3 else ''}",
              f"cage over a piece with {lv} hit(s) left (entry {lv} of the cage's picture list)",
              lambda s, lv=lv: draw_cage(s, lv))
    for lv in LEVELS:
        asset(f"m3game/box/paopao{lv}", 80, 80, f"soap foam, {('light', 'thick', 'dense')[lv - 1]}",
              f"bubble cover over a piece with {lv} hit(s) left (entry {lv} of the cover's picture list)",
              lambda s, lv=lv: draw_paopao(s, lv))
    for lv in LEVELS:
        asset(f"m3game/box/sand{lv}", 80, 80, f"sand floor, {('light', 'rippled', 'deep with pebbles')[lv - 1]}",
              f"sand floor under a piece with {lv} hit(s) left (entry {lv} of the floor's picture list)",
              lambda s, lv=lv: draw_sand(s, lv))
    asset("m3game/box/SPREAD_SAND", 80, 80, "splash of loose sand", "floor of the second kind",
          draw_spread_sand)
    for lv in LEVELS:
        asset(f"m3game/box/carton{lv}", 80, 80, f"cardboard box, {('torn open', 'dented', 'taped shut')[lv - 1]}",
              f"carton with {lv} hit(s) left", lambda s, lv=lv: draw_carton(s, lv))
    for lv in LEVELS:
        asset(f"m3game/box/deng{lv}", 80, 80, f"paper lantern, {('glowing bright', 'half lit', 'unlit')[lv - 1]}",
              f"lamp with {lv} hit(s) left", lambda s, lv=lv: draw_lamp(s, lv))
    asset("m3game/box/BreadMachine", 80, 80, "toaster with two slices of bread",
          "bread machine: each hit makes a bread", draw_bread_machine)
    for lv in LEVELS:
        asset(f"m3game/box/Toybox{lv}", 80, 80,
              f"wooden toy chest, {('lid open with a duck peeking out', 'cracked', 'locked')[lv - 1]}",
              f"toy box holding a duck, {lv} hit(s) left", lambda s, lv=lv: draw_toy_box(s, lv))
    for lv in LEVELS:
        asset(f"m3game/box/GIFT_BOX{lv}", 80, 80,
              f"pink gift box, {('torn, lid askew', 'ribbon without bow', 'ribbon and bow')[lv - 1]}",
              f"gift box with {lv} hit(s) left; opening it hands out a special",
              lambda s, lv=lv: draw_gift_box(s, lv))
    asset("m3game/box/ice_machine", 80, 80, "blue machine with a snowflake window",
          "ice machine: puts ice on pieces after moves", draw_ice_machine)
    for lv in LEVELS:
        asset(f"m3game/box/JEWELRY{lv}", 80, 80, f"{lv} gem(s) on a velvet cushion",
              f"jewelry at level {lv}", lambda s, lv=lv: draw_jewelry(s, lv))
    for c, col in COLOURS.items():
        for lv in LEVELS:
            asset(f"m3game/box/wood/carton_{c}_{lv}", 80, 80,
                  f"{col['name']}-tinted wooden crate stamped with a {col['shape']}, "
                  f"{('broken', 'cracked', 'braced')[lv - 1]}",
                  f"colour crate of colour {c} with {lv} hit(s) left (only matches of colour {c} next to it hit it)",
                  lambda s, c=c, lv=lv: draw_colour_carton(s, c, lv))
    for lv in LEVELS:
        asset(f"m3game/box/SHELL{lv}", 80, 80,
              f"flowerpot, {('in bloom', 'with a sprout', 'with bare soil')[lv - 1]}",
              f"flowerpot at level {lv} (level 1 is finished)", lambda s, lv=lv: draw_flowerpot(s, lv))
    for n in (1, 2, 3):
        asset(f"m3game/box/haimpp{n}", 160, 160, f"bubble machine with {n} of 3 lamps lit",
              f"2 x 2 bubble machine, charge {n - 1}" + (" (just reset)" if n == 1 else ""),
              lambda s, n=n: draw_bubble_machine(s, n))
    asset("m3game/big/cake_base", 160, 160, "empty cake plate",
          "2 x 2 cake: the plate under the eight slices", draw_cake_base)
    for n in range(1, 9):
        asset(f"m3game/big/cake_part{n}", 160, 160,
              f"cake slice {n} of 8 (clockwise from the top) in its place on the plate",
              f"2 x 2 cake: slice {n}; lay all eight over the plate at the same spot",
              lambda s, n=n: draw_cake_part(s, n))
    for n in range(1, 9):
        asset(f"m3game/box/cake_{n}", 72, 72, f"cake slice {n} with a {CAKE_TOPPING[n]}",
              "flying goal icon of a cake slice taken off the cake", lambda s, n=n: draw_cake_icon(s, n))
    asset("m3game/big/cloth_base", 160, 160, "cream quilt with a stitched border",
          "2 x 2 cloth: the quilt under the five colour patches", draw_cloth_base)
    for c in range(1, 6):
        col = COLOURS[c]
        asset(f"m3game/big/cloth_part{c}", 160, 160,
              f"{col['name']} patch with a {col['shape']} in its place on the quilt",
              f"2 x 2 cloth: the patch of colour {c}; lay all five over the quilt at the same spot",
              lambda s, c=c: draw_cloth_part(s, c))
    for c in range(1, 6):
        col = COLOURS[c]
        asset(f"m3game/box/cloth{c}", 72, 72, f"{col['name']} patch with a {col['shape']}",
              f"flying goal icon of the colour {c} patch taken off a cloth",
              lambda s, c=c: draw_cloth_icon(s, c))
    asset("m3game/hole/tp_down", 80, 80, "purple portal at the bottom edge of the cell",
          "teleport entrance: pieces drop into it", draw_tp_down)
    asset("m3game/hole/tp_up", 80, 80, "purple portal at the top edge of the cell",
          "teleport exit: pieces drop out of it", draw_tp_up)
    asset("m3game/hole/duck_end", 80, 40, "little pond with down arrows",
          "duck exit, shown under its cell", draw_duck_end)
    asset("m3game/hole/spawner", 80, 80, "three faint down chevrons",
          "optional mark for a cell that spawns new pieces (the board rules do not load it)",
          draw_spawner)
    asset("m3game/box/select_frame", 80, 80, "golden rounded frame",
          "optional highlight of a chosen cell (the board rules do not load it)", draw_select_frame)
    for style, what in (("ground", "board background"), ("grass", "grass outline"),
                        ("oil", "oil outline")):
        for pic in range(10):
            q = TILE_QUARTERS[pic]
            shows = ("nothing (transparent)" if not q else
                     ", ".join(f"{k} {v}" for k, v in q.items()) + " quarter(s)")
            asset(f"m3game/map/{style}{pic}", 80, 80, f"{what} corner tile: {shows}",
                  f"{what} tile picture {pic} (the units digit of a tile code; "
                  "the tens digit turns or mirrors it)",
                  lambda s, pic=pic, style=style: draw_tile(s, pic, style))
    goal = {
        0: ("gold coin with a star", "coins won, shown in place of the goals after a win", draw_coin),
        7: ("bottle", "bottle goal", draw_bottle),
        8: ("cardboard box", "carton goal", lambda s: [scaled(draw_carton(s, 3), 0.9)]),
        9: ("square of sand", "sand goal", draw_sand_icon),
        10: ("tile of grass", "grass goal", draw_grass_icon),
        11: ("balloon", "balloon goal", draw_balloon),
        12: ("diamond", "soup goal", draw_soup),
        13: ("duck", "duck goal", draw_duck),
        14: ("cake slice", "cake goal", lambda s: draw_cake_icon(s, 1)),
        15: ("jelly", "jelly goal", lambda s: draw_jelly(s, 2)),
        16: ("loaf of bread", "bread goal", draw_bread),
        17: ("lantern", "lamp goal", lambda s: [scaled(draw_lamp(s, 1), 0.9)]),
        18: ("soap bubble", "bubble goal", lambda s: [scaled(draw_bubble_overlay(s), 0.9)]),
        19: ("grass clump", "grass clump goal", lambda s: draw_grass_clump(s, 3)),
        20: ("black oil drop", "oil goal", draw_oil_drop),
        21: ("patchwork quilt", "cloth goal", draw_cloth_goal),
        22: ("gem on a cushion", "jewelry goal", lambda s: [scaled(draw_jewelry(s, 1), 0.9)]),
        23: ("flowerpot in bloom", "flowerpot goal", lambda s: [scaled(draw_flowerpot(s, 1), 0.9)]),
    }
    for t in range(24):
        if 1 <= t <= 6:
            col = COLOURS[t]
            asset(f"m3game/target/{t}", 72, 72, f"{col['name']} {col['shape']}",
                  f"goal icon: colour {t} pieces", lambda s, t=t: draw_colour_piece(s, t))
        else:
            shows, use, fn = goal[t]
            asset(f"m3game/target/{t}", 72, 72, shows, f"goal icon: {use}", fn)
    asset("m3game/bg/game_bg", 1280, 720, "soft sky-to-pink backdrop with faint dots and stars",
          "backdrop of the level screen behind the board", draw_backdrop)


# --------------------------------------------------------------------------
# Goal collection: the tick burst on a finished goal slot
# --------------------------------------------------------------------------

def draw_goal_tick(svg):
    rays = [el("polygon", points=pts(star_points(48, 48, 46, 30, n=12, rot=-90)), fill="#fff3a0", opacity=0.8)]
    disc = [el("circle", cx=49.5, cy=51, r=26, **SHADOW),
            el("circle", cx=48, cy=48, r=26, fill=svg.lin(0, 22, 0, 74, [(0, "#8ee6a0"), (1, "#2e9e4f")]),
               stroke="#1d6b34", stroke_width=3)]
    tick = [el("path", d="M35 49 L44 58 L62 38", fill="none", stroke="#ffffff", stroke_width=7,
               stroke_linecap="round", stroke_linejoin="round")]
    return rays + disc + tick + [sparkle(22, 24, 5), sparkle(76, 70, 4)]


def _register_goal_collection():
    asset("m3game/effect/effects/dagou_tick", 96, 96, "white tick on a green disc in a pale yellow burst",
          "the tick effect on a goal slot when its goal is done (template m3game/effect/effects/dagou)",
          draw_goal_tick)


_register()
_register_goal_collection()
_register_effects()


# --------------------------------------------------------------------------
# Special effects: the fly's target ring, the colour blast and its trails
# --------------------------------------------------------------------------


def draw_select_ring(svg):
    return [el("circle", cx=40, cy=40, r=33, fill="none", stroke="#ffffff", stroke_width=5, opacity=0.9),
            el("circle", cx=40, cy=40, r=27, fill="none", stroke="#ffd23f", stroke_width=3,
               stroke_dasharray="8 6")]


def draw_colour_burst(svg):
    glow = svg.rad(40, 40, 38, [(0, "#ffffff", 0.95), (0.45, "#ffe9ff", 0.6), (1, "#c07cff", 0.0)])
    return [el("circle", cx=40, cy=40, r=38, fill=glow),
            sparkle(40, 40, 30, "#ffffff", 0.9),
            sparkle(40, 40, 18, "#fff3b0", 1.0)]


def draw_colour_trail(svg):
    glow = svg.rad(20, 20, 18, [(0, "#ffffff", 1.0), (0.5, "#fff3b0", 0.7), (1, "#ffb0f0", 0.0)])
    return [el("circle", cx=20, cy=20, r=18, fill=glow), sparkle(20, 20, 12, "#ffffff", 1.0)]


def _register_special_effects():
    asset("m3game/effect/select/quan", 80, 80, "white ring with a dashed gold inner ring",
          "marks the cell a fly is heading to", draw_select_ring)
    asset("m3game/effect/colorLine/color", 80, 80, "white-violet glow with a star sparkle",
          "a colour special going off", draw_colour_burst)
    asset("m3game/effect/colorLine/trail", 40, 40, "small white-gold spark",
          "a colour blast's trail flying to a piece it hits", draw_colour_trail)


_register_special_effects()


# --------------------------------------------------------------------------
# Level banners: no more moves and combos
# --------------------------------------------------------------------------

def _ribbon(svg, w, h, base, light, dark):
    """A banner ribbon filling a w x h picture, tails folded behind its ends."""
    top, bot = h * 0.18, h * 0.82
    tail = [el("path", d=poly_d([(0, top + 10), (w * 0.14, top + 10), (w * 0.14, bot + 10), (0, bot + 10),
                                 (w * 0.05, (top + bot) / 2 + 10)]), fill=dark),
            el("path", d=poly_d([(w, top + 10), (w * 0.86, top + 10), (w * 0.86, bot + 10), (w, bot + 10),
                                 (w * 0.95, (top + bot) / 2 + 10)]), fill=dark)]
    band = el("path", d=rrect_d(w * 0.08, top, w * 0.84, bot - top, 10),
              fill=svg.lin(0, top, 0, bot, [(0, light), (1, base)]), stroke=dark, stroke_width=4)
    gloss = el("path", d=rrect_d(w * 0.12, top + 6, w * 0.76, (bot - top) * 0.28, 6),
               fill="#ffffff", opacity=0.35)
    return tail + [el("path", d=rrect_d(w * 0.08 + 2, top + 5, w * 0.84, bot - top, 10), **SHADOW), band, gloss]


def _turn_arrow(cx, cy, r, a0, colour):
    """A curved arrow a third of a turn long, starting at angle a0."""
    a1 = a0 + 120
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    tip = math.radians(a1 + 90)
    side = math.radians(a1)
    head = [(x1 + 9 * math.cos(side), y1 + 9 * math.sin(side)),
            (x1 - 9 * math.cos(side), y1 - 9 * math.sin(side)),
            (x1 + 12 * math.cos(tip), y1 + 12 * math.sin(tip))]
    return [el("path", d=d("M", x0, y0, "A", r, r, 0, 0, 1, x1, y1), fill="none", stroke=colour,
               stroke_width=7),
            el("path", d=poly_d(head), fill=colour)]


def draw_no_more_moves(svg):
    out = _ribbon(svg, 400, 120, "#5b7bd6", "#a9c2ff", "#263f8a")
    for a0 in (-90, 90):
        out += _turn_arrow(200, 60, 24, a0, "#ffffff")
    for x in (110, 290):
        out += [el("circle", cx=x, cy=60, r=16, fill="#ffffff", opacity=0.85),
                el("path", d=d("M", x - 7, 53, "L", x + 7, 67, "M", x + 7, 53, "L", x - 7, 67),
                   stroke="#263f8a", stroke_width=4, fill="none")]
    return out


COMBO_STYLE = {
    4: ("#3dab48", "#a2e683", "#1a5a21", "green"),
    5: ("#2b84e0", "#86cbff", "#0e3a7c", "blue"),
    6: ("#9b4fd6", "#d6a8ff", "#4a1a7a", "purple"),
    7: ("#f0a020", "#fff19a", "#8a4a00", "golden"),
}


def draw_combo(svg, n):
    base, light, dark, _ = COMBO_STYLE[n]
    out = _ribbon(svg, 400, 120, base, light, dark)
    stars = n - 3
    for k in range(stars):
        x = 200 + (k - (stars - 1) / 2) * 56
        out += [el("path", d=poly_d(star_points(x + 2, 63, 24, 10)), **SHADOW),
                el("path", d=poly_d(star_points(x, 60, 24, 10)),
                   fill=svg.lin(0, 36, 0, 84, [(0, "#fffbe0"), (1, "#ffc933")]), stroke=dark, stroke_width=3)]
    return out


def _register_banners():
    asset("m3game/combo/nomorematch", 400, 120, "blue ribbon with two turning arrows between two crosses",
          "no-more-moves banner shown before the board is shuffled", draw_no_more_moves)
    for n in (4, 5, 6, 7):
        words = {4: "good", 5: "great", 6: "nice", 7: "excellent"}[n]
        asset(f"m3game/combo/combo{n}", 400, 120,
              f"{COMBO_STYLE[n][3]} ribbon with {n - 3} star(s)",
              f"combo banner for a cascade of {n}{' or more' if n == 7 else ''} (\"{words}\"; entry {n - 3} "
              "of the banner's picture list)", lambda s, n=n: draw_combo(s, n))


_register_banners()


# --------------------------------------------------------------------------
# Level badges: the goal banner, the difficulty badge, the extra-moves badge,
# the streak tip and the tool bar
# --------------------------------------------------------------------------

def draw_target_band(svg):
    """The goal banner's band: a wide pink ribbon with scalloped edges."""
    w, h = 1280, 240
    top, bot = 24, h - 24
    scallop = []
    for k in range(33):
        x = k * 40
        scallop.append(el("circle", cx=x, cy=top, r=16, fill="#ffe3ec"))
        scallop.append(el("circle", cx=x, cy=bot, r=16, fill="#ffe3ec"))
    band = el("rect", x=0, y=top, width=w, height=bot - top,
              fill=svg.lin(0, top, 0, bot, [(0, "#ffd0de"), (0.5, "#ffb3c9"), (1, "#f58fb0")]))
    stripe = [el("rect", x=0, y=top + 10, width=w, height=5, fill="#ffffff", opacity=0.6),
              el("rect", x=0, y=bot - 15, width=w, height=5, fill="#c2557d", opacity=0.45)]
    glints = [sparkle(x, y, r, "#ffffff", 0.8) for x, y, r in
              ((70, 70, 12), (1200, 80, 14), (1120, 180, 9), (160, 170, 10), (640, 200, 7))]
    return scallop + [band] + stripe + glints


def draw_banner_girl(svg):
    """The girl who comes in with the goal banner: a round face, a ponytail and a bow."""
    hair = svg.lin(0, 20, 0, 160, [(0, "#a0522d"), (1, "#5e2a12")])
    skin = svg.lin(0, 50, 0, 150, [(0, "#ffe4cf"), (1, "#f6c29e")])
    return [
        el("path", d="M128 70 Q176 84 160 150 Q150 124 126 118 Z", fill=hair, stroke="#3e1a08", stroke_width=3),
        el("circle", cx=92, cy=98, r=58, **SHADOW),
        el("path", d="M30 100 Q26 30 90 28 Q156 30 152 100 L152 110 L30 110 Z", fill=hair,
           stroke="#3e1a08", stroke_width=3),
        el("circle", cx=90, cy=100, r=52, fill=skin, stroke="#8a4a2a", stroke_width=3),
        el("path", d="M38 88 Q52 44 96 48 Q126 50 142 84 Q112 66 88 70 Q60 72 38 88 Z", fill=hair),
        el("ellipse", cx=70, cy=104, rx=6, ry=9, fill=INK),
        el("ellipse", cx=110, cy=104, rx=6, ry=9, fill=INK),
        el("circle", cx=72, cy=100, r=2.2, fill="#ffffff"),
        el("circle", cx=112, cy=100, r=2.2, fill="#ffffff"),
        el("ellipse", cx=58, cy=122, rx=9, ry=5, fill="#ff8fa8", opacity=0.6),
        el("ellipse", cx=122, cy=122, rx=9, ry=5, fill="#ff8fa8", opacity=0.6),
        el("path", d="M76 128 Q90 142 104 128", fill="none", stroke="#b0304a", stroke_width=4,
           stroke_linecap="round"),
        el("path", d="M118 40 L146 24 L144 56 Z", fill="#ff4f8a", stroke="#a0205a", stroke_width=3,
           stroke_linejoin="round"),
        el("path", d="M118 40 L96 18 L92 50 Z", fill="#ff4f8a", stroke="#a0205a", stroke_width=3,
           stroke_linejoin="round"),
        el("circle", cx=118, cy=40, r=8, fill="#ffd23f", stroke="#a0205a", stroke_width=2.5),
        sparkle(30, 40, 10), sparkle(160, 170, 8),
    ]


def _flame_d(cx, cy, s):
    """A flame about 2s tall standing on (cx, cy + s)."""
    return d("M", cx, cy + s, "C", cx - s * 0.9, cy + s, cx - s * 0.9, cy, cx - s * 0.3, cy - s * 0.5,
             "C", cx - s * 0.3, cy - s * 0.1, cx, cy, cx, cy - s,
             "C", cx + s * 0.4, cy - s * 0.4, cx + s * 0.9, cy + s * 0.1, cx + s * 0.7, cy + s * 0.5,
             "C", cx + s * 0.6, cy + s, cx + s * 0.2, cy + s, cx, cy + s, "Z")


DIFFICULTY_STYLE = {
    "normal": ("#4fb5e8", "#bfe8ff", "#175a8a", 0),
    "hard": ("#f5842a", "#ffcc80", "#8a3a00", 1),
    "superhard": ("#c0304a", "#ff9aa8", "#5e0a1e", 2),
}


def draw_difficulty_badge(svg, kind):
    """A shield-shaped badge: a star for a normal level, one flame for hard, two for super hard."""
    base, light, dark, flames = DIFFICULTY_STYLE[kind]
    shield = "M10 10 H110 V44 Q110 70 60 86 Q10 70 10 44 Z"
    out = [shadow_of(shield),
           el("path", d=shield, fill=svg.lin(0, 10, 0, 86, [(0, light), (1, base)]), stroke=dark, stroke_width=4,
              stroke_linejoin="round"),
           el("path", d="M18 16 H102 V28 Q60 36 18 28 Z", fill="#ffffff", opacity=0.35)]
    if flames == 0:
        out.append(el("polygon", points=pts(star_points(60, 44, 22, 10)), fill="#fff3b0", stroke=dark,
                      stroke_width=3, stroke_linejoin="round"))
    else:
        xs = [60] if flames == 1 else [44, 76]
        for x in xs:
            out += [el("path", d=_flame_d(x, 44, 20), fill=svg.lin(0, 24, 0, 64, [(0, "#fff3a0"), (1, "#ff7a1a")]),
                       stroke=dark, stroke_width=3, stroke_linejoin="round"),
                    el("path", d=_flame_d(x, 52, 9), fill="#fff8d0", opacity=0.9)]
    return out


def _digits(n, x, y, s, ink="#1a5a21", width=9):
    """A number drawn with the time-bomb digit strokes, each digit 25 x 32 scaled by s from (x, y)."""
    out = []
    for k, ch in enumerate(str(n)):
        dd = DIGIT_D[int(ch)]
        out.append(g(el("path", d=dd, fill="none", stroke=ink, stroke_width=width / s, stroke_linecap="round",
                        stroke_linejoin="round"),
                     el("path", d=dd, fill="none", stroke="#ffffff", stroke_width=width * 0.5 / s,
                        stroke_linecap="round", stroke_linejoin="round"),
                     transform=f"translate({num(x + k * 22 * s)} {num(y)}) scale({num(s)})"))
    return out


def draw_extra_moves(svg, n):
    """The extra-moves badge: "+n" in white on a green burst."""
    out = [el("polygon", points=pts(star_points(72, 62, 60, 46, n=14)), fill="#fff3a0", opacity=0.85),
           el("circle", cx=74, cy=65, r=44, **SHADOW),
           el("circle", cx=72, cy=62, r=44, fill=svg.lin(0, 18, 0, 106, [(0, "#a2e683"), (1, "#2e9e4f")]),
              stroke="#1a5a21", stroke_width=4),
           el("path", d="M44 40 Q58 26 80 24", fill="none", stroke="#ffffff", stroke_width=5,
              stroke_linecap="round", opacity=0.6)]
    plus = "M34 64 H58 M46 52 V76"
    out += [el("path", d=plus, stroke="#1a5a21", stroke_width=12, stroke_linecap="round", fill="none"),
            el("path", d=plus, stroke="#ffffff", stroke_width=6, stroke_linecap="round", fill="none")]
    return out + _digits(n, 60, 38, 1.5) + [sparkle(122, 22, 9), sparkle(20, 104, 6)]


def draw_streak_tip(svg):
    """The win-streak tip: an orange ribbon carrying a flame between two stars."""
    out = _ribbon(svg, 400, 120, "#f5842a", "#ffd08a", "#8a3a00")
    out += [el("path", d=_flame_d(200, 58, 30), fill=svg.lin(0, 28, 0, 88, [(0, "#fff3a0"), (1, "#ff5a1a")]),
               stroke="#8a3a00", stroke_width=3.5, stroke_linejoin="round"),
            el("path", d=_flame_d(200, 70, 13), fill="#fff8d0", opacity=0.9)]
    for x in (120, 280):
        out.append(el("polygon", points=pts(star_points(x, 60, 20, 8)), fill="#fff3b0", stroke="#8a3a00",
                      stroke_width=3, stroke_linejoin="round"))
    return out


def _tool_hammer(svg):
    return [g(el("path", d=rrect_d(34, 30, 10, 44, 4), fill="#c98a4a", stroke="#5e3410", stroke_width=3),
              el("path", d=rrect_d(16, 12, 46, 22, 6), fill=svg.lin(0, 12, 0, 34, [(0, "#f2f5fa"), (1, "#8a94a6")]),
                 stroke="#3a4050", stroke_width=3),
              el("path", d="M22 18 H56", stroke="#ffffff", stroke_width=2.5, stroke_linecap="round", opacity=0.7),
              transform="rotate(-35 40 44)")]


def _tool_cross(svg):
    beam = svg.lin(0, 0, 80, 0, [(0, "#ff9f3a", 0.2), (0.5, "#ffe08a"), (1, "#ff9f3a", 0.2)])
    beam_v = svg.lin(0, 0, 0, 80, [(0, "#ff9f3a", 0.2), (0.5, "#ffe08a"), (1, "#ff9f3a", 0.2)])
    return [el("path", d=rrect_d(4, 32, 72, 16, 8), fill=beam, stroke="#c25a00", stroke_width=2.5),
            el("path", d=rrect_d(32, 4, 16, 72, 8), fill=beam_v, stroke="#c25a00", stroke_width=2.5),
            el("circle", cx=40, cy=40, r=12, fill="#fff3b0", stroke="#c25a00", stroke_width=3),
            sparkle(40, 40, 9)]


def _tool_bomb(svg):
    return [scaled(draw_area_special(svg), 1.05, 2, 0)]


def _tool_windmill(svg):
    out = []
    for k, col in enumerate(RAINBOW[:4]):
        out.append(el("path", d="M40 40 L40 8 Q58 18 40 40 Z", fill=col, stroke="#ffffff", stroke_width=2.5,
                      stroke_linejoin="round", transform=f"rotate({k * 90} 40 40)"))
    return out + [el("path", d="M40 40 L40 76", stroke="#8a5a2b", stroke_width=4, stroke_linecap="round"),
                  el("circle", cx=40, cy=40, r=6, fill="#ffffff", stroke=INK, stroke_width=2.5)]


TOOLS = (("hammer", "hammer", _tool_hammer), ("cross", "orange row and column beams", _tool_cross),
         ("bomb", "round bomb on a yellow burst", _tool_bomb), ("windmill", "four-bladed pinwheel", _tool_windmill))


def draw_tool_button(svg, locked):
    fill = [(0, "#d8d4dc"), (1, "#9a94a4")] if locked else [(0, "#fff3d6"), (1, "#ffc97a")]
    rim = "#5a5466" if locked else "#b5651d"
    out = [shadow_of(rrect_d(6, 6, 88, 88, 20)),
           el("path", d=rrect_d(6, 6, 88, 88, 20), fill=svg.lin(0, 6, 0, 94, fill), stroke=rim, stroke_width=4),
           el("path", d=rrect_d(14, 12, 72, 22, 10), fill="#ffffff", opacity=0.4)]
    if locked:
        out += [el("path", d="M38 46 V38 Q38 26 50 26 Q62 26 62 38 V46", fill="none", stroke="#4a4456",
                   stroke_width=6, stroke_linecap="round"),
                el("path", d=rrect_d(32, 44, 36, 30, 6), fill="#6a6476", stroke="#3a3446", stroke_width=3),
                el("circle", cx=50, cy=57, r=4, fill="#d8d4dc")]
    return out


def draw_tool_plus(svg):
    return [el("circle", cx=20, cy=20, r=17, fill=svg.lin(0, 3, 0, 37, [(0, "#a2e683"), (1, "#2e9e4f")]),
               stroke="#1a5a21", stroke_width=3),
            el("path", d="M11 20 H29 M20 11 V29", stroke="#ffffff", stroke_width=5, stroke_linecap="round")]


def draw_tool_count(svg):
    return [el("circle", cx=20, cy=20, r=17, fill=svg.lin(0, 3, 0, 37, [(0, "#ff8a65"), (1, "#d84315")]),
               stroke="#8a2a08", stroke_width=3)]


def _register_level_badges():
    asset("m3game/banner/target_band", 1280, 240, "wide pink ribbon band with scalloped edges and glints",
          "the goal banner's band (template Prefabs/TargetLayer, node bg)", draw_target_band)
    asset("m3game/banner/girl", 180, 180, "smiling girl with a brown ponytail and a pink bow",
          "the character that comes in with the goal banner (node girl)", draw_banner_girl)
    uses = {"normal": "the template's picture, kept on a level of difficulty 0",
            "hard": "difficulty 1 (entry 0 of the badge's picture list)",
            "superhard": "difficulty 2 (entry 1 of the badge's picture list)"}
    looks = {"normal": "blue shield with a star", "hard": "orange shield with a flame",
             "superhard": "red shield with two flames"}
    for kind in ("normal", "hard", "superhard"):
        asset(f"m3game/badge/{kind}", 120, 96, looks[kind], "difficulty badge: " + uses[kind],
              lambda s, kind=kind: draw_difficulty_badge(s, kind))
    for n, use in ((5, "the template's picture: the paid revive's five moves"),
                   (2, "the win streak's two moves (sp2Step)"), (3, "the video revive's three moves (sp3Step)")):
        asset(f"m3game/badge/add{n}", 144, 124, f"white +{n} on a green disc in a yellow burst",
              f"extra-moves badge (template Prefabs/Add5Step): {use}", lambda s, n=n: draw_extra_moves(s, n))
    asset("m3game/banner/streak", 400, 120, "orange ribbon with a flame between two stars",
          "win-streak tip shown when a level starts after straight wins (template Prefabs/LianshengTip)",
          draw_streak_tip)
    for i, (name, shows, fn) in enumerate(TOOLS):
        asset(f"m3game/tool/{name}", 80, 80, shows, f"icon of tool {i} on its button and in the tool panel", fn)
    asset("m3game/tool/button", 100, 100, "cream rounded button", "a tool button (toolBgSp entry 0)",
          lambda s: draw_tool_button(s, False))
    asset("m3game/tool/locked", 100, 100, "grey rounded button with a padlock",
          "a tool button below its level (toolBgSp entry 1)", lambda s: draw_tool_button(s, True))
    asset("m3game/tool/plus", 40, 40, "white plus on a green disc", "a tool with none left (addSp entry 0)",
          draw_tool_plus)
    asset("m3game/tool/count", 40, 40, "orange disc", "behind a tool's count (addSp entry 1)", draw_tool_count)


_register_level_badges()
# Lives, rewards, gift box and the booster purchase popup
# --------------------------------------------------------------------------

# Seven-segment digits for prices and badges (no text in the pictures).
_SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg",
             "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg", "-": "g"}


def _digit(ch, x, y, w, h, t, colour):
    """One character drawn with bars of thickness t in a w x h box at (x, y)."""
    if ch == "%":
        return [el("circle", cx=x + w * 0.25, cy=y + h * 0.22, r=t * 0.8, fill=colour),
                el("circle", cx=x + w * 0.75, cy=y + h * 0.78, r=t * 0.8, fill=colour),
                el("path", d=d("M", x + w * 0.85, y + h * 0.08, "L", x + w * 0.15, y + h * 0.92), stroke=colour,
                   stroke_width=t * 0.8, stroke_linecap="round")]
    m = h / 2
    bars = {"a": (x, y, x + w, y), "b": (x + w, y, x + w, y + m), "c": (x + w, y + m, x + w, y + h),
            "d": (x, y + h, x + w, y + h), "e": (x, y + m, x, y + h), "f": (x, y, x, y + m),
            "g": (x, y + m, x + w, y + m)}
    return [el("path", d=d("M", *bars[s][:2], "L", *bars[s][2:]), stroke=colour, stroke_width=t,
               stroke_linecap="round") for s in _SEGMENTS[ch]]


def _number(text, cx, cy, h, colour, rim):
    """Text of digits centred at (cx, cy), h high, with a darker rim behind."""
    w, t, gap = h * 0.5, h * 0.16, h * 0.22
    total = len(text) * w + (len(text) - 1) * gap
    x0 = cx - total / 2
    out = []
    for stroke, width in ((rim, t * 2.2), (colour, t)):
        for k, ch in enumerate(text):
            out += _digit(ch, x0 + k * (w + gap), cy - h / 2, w, h, width, stroke)
    return out


def _heart_d(cx, cy, s):
    """The heart silhouette of the 72 x 72 piece, scaled by s about (cx, cy)."""
    return HEART_D, f"translate({num(cx - 36 * s)} {num(cy - 37 * s)}) scale({num(s)})"


def _heart(svg, cx, cy, s):
    path, tf = _heart_d(cx, cy, s)
    return [g(el("path", d=path, transform="translate(1.5 3)", **SHADOW),
              el("path", d=path, fill=svg.lin(0, 10, 0, 64, [(0, "#ff9a9a"), (0.55, "#f0434d"), (1, "#b51d2c")]),
                 stroke="#7a1020", stroke_width=3, stroke_linejoin="round"),
              el("ellipse", cx=21, cy=22, rx=8, ry=5, fill="#ffffff", opacity=0.6, transform="rotate(-40 21 22)"),
              transform=tf)]


def draw_reward_heart(svg):
    return _heart(svg, 50, 52, 1.25)


def draw_reward_unlimited(svg):
    inf = "M50 56 C42 44 28 44 28 56 C28 68 42 68 50 56 C58 44 72 44 72 56 C72 68 58 68 50 56 Z"
    return _heart(svg, 50, 52, 1.25) + [
        el("path", d=inf, fill="none", stroke="#7a1020", stroke_width=9, stroke_linejoin="round"),
        el("path", d=inf, fill="none", stroke="#ffffff", stroke_width=5, stroke_linejoin="round")]


def draw_reward_two_bombs(svg):
    return [scaled(draw_area_special(svg), 0.95, 26, 22), scaled(draw_area_special(svg), 0.95, 4, 4)]


def draw_reward_cross(svg):
    out = [el("circle", cx=50, cy=50, r=44, fill=svg.rad(50, 50, 44, [(0, "#ffe7a0"), (1, "#f59a2a")]),
              stroke="#8a4208", stroke_width=3)]
    for a in (0, 90, 180, 270):
        out.append(el("path", d="M50 50 L50 16 M40 26 L50 14 L60 26", fill="none", stroke="#ffffff",
                      stroke_width=7, stroke_linecap="round", stroke_linejoin="round",
                      transform=f"rotate({a} 50 50)"))
    return out + [el("circle", cx=50, cy=50, r=8, fill="#ffffff")]


def draw_panel(svg, w, h):
    return [el("path", d=rrect_d(6, 12, w - 12, h - 14, 40), **SHADOW),
            el("path", d=rrect_d(4, 4, w - 8, h - 12, 40),
               fill=svg.lin(0, 0, 0, h, [(0, "#ffd89a"), (1, "#f0a54a")]), stroke="#8a4a1a", stroke_width=5),
            el("path", d=rrect_d(22, 40, w - 44, h - 70, 28),
               fill=svg.lin(0, 40, 0, h - 30, [(0, "#fff8e8"), (1, "#ffe9c4")]), stroke="#d98b3a", stroke_width=3)]


def draw_pill(svg, w, h, light, base, dark):
    return [el("path", d=rrect_d(3, 7, w - 6, h - 8, h / 2 - 4), fill=dark),
            el("path", d=rrect_d(3, 3, w - 6, h - 10, h / 2 - 4),
               fill=svg.lin(0, 3, 0, h - 7, [(0, light), (1, base)]), stroke=dark, stroke_width=3),
            el("path", d=rrect_d(16, 9, w - 32, (h - 10) * 0.3, 8), fill="#ffffff", opacity=0.35)]


def draw_close(svg):
    return [el("circle", cx=41, cy=43, r=34, **SHADOW),
            el("circle", cx=40, cy=40, r=34, fill=svg.lin(0, 6, 0, 74, [(0, "#ff8a7a"), (1, "#d8342c")]),
               stroke="#7a1412", stroke_width=4),
            el("path", d="M27 27 L53 53 M53 27 L27 53", stroke="#ffffff", stroke_width=9, stroke_linecap="round")]


def draw_video(svg):
    return [el("path", d=rrect_d(2, 6, 42, 36, 8), fill="#ffffff", stroke="#8a3d00", stroke_width=3),
            el("path", d=poly_d([(44, 18), (58, 10), (58, 38), (44, 30)]), fill="#ffffff", stroke="#8a3d00",
               stroke_width=3, stroke_linejoin="round"),
            el("path", d=poly_d([(17, 15), (31, 24), (17, 33)]), fill="#f5842a")]


def draw_light(svg):
    out = [el("circle", cx=280, cy=280, r=270, fill=svg.rad(280, 280, 270, [(0, "#fff6c0", 0.9), (1, "#ffd24a", 0)]))]
    for k in range(12):
        out.append(el("path", d=sector_d(280, 280, 270, k * 30 - 5, k * 30 + 5), fill="#fff3b0", opacity=0.35))
    return out


def draw_item_bg(svg):
    return [el("path", d=rrect_d(6, 6, 148, 148, 30), fill="#ffffff", opacity=0.18, stroke="#ffffff",
               stroke_width=3)]


def draw_item_card(svg):
    return [el("path", d=rrect_d(6, 10, 268, 316, 26), **SHADOW),
            el("path", d=rrect_d(4, 4, 272, 316, 26), fill=svg.lin(0, 0, 0, 320, [(0, "#ffffff"), (1, "#ffe2b8")]),
               stroke="#d98b3a", stroke_width=4),
            el("path", d=rrect_d(30, 24, 220, 170, 20), fill="#ffd28a", opacity=0.45)]


def draw_tap_bar(svg):
    return [el("path", d=rrect_d(2, 2, 416, 52, 26), fill="#000000", opacity=0.35)]


def draw_diamond_bar(svg):
    return [el("path", d=rrect_d(20, 8, 236, 50, 25), fill="#2b1d5a", opacity=0.75, stroke="#ffffff",
               stroke_width=3)]


def draw_gift_popup_box(svg, w=260):
    s = w / 260
    body = [el("path", d=rrect_d(40, 112, 180, 130, 14), fill=svg.lin(0, 112, 0, 242, [(0, "#ff7aa8"), (1, "#d8336e")]),
               stroke="#7a1440", stroke_width=5),
            el("path", d=rrect_d(26, 78, 208, 48, 12), fill=svg.lin(0, 78, 0, 126, [(0, "#ff9cc0"), (1, "#e6457e")]),
               stroke="#7a1440", stroke_width=5),
            el("rect", x=112, y=78, width=36, height=164, fill="#ffd84a", stroke="#a06a00", stroke_width=4),
            el("path", d="M130 78 C96 30 52 44 78 70 C90 80 112 80 130 78 Z", fill="#ffd84a", stroke="#a06a00",
               stroke_width=4, stroke_linejoin="round"),
            el("path", d="M130 78 C164 30 208 44 182 70 C170 80 148 80 130 78 Z", fill="#ffd84a", stroke="#a06a00",
               stroke_width=4, stroke_linejoin="round"),
            el("path", d=rrect_d(48, 120, 40, 12, 6), fill="#ffffff", opacity=0.4),
            sparkle(222, 70, 12), sparkle(34, 150, 8)]
    return [g(el("ellipse", cx=130, cy=244, rx=100, ry=12, **SHADOW), *body, transform=f"scale({num(s)})")]


def draw_burst(svg):
    return [el("circle", cx=300, cy=300, r=290, fill=svg.rad(300, 300, 290, [(0, "#ffffff", 1), (0.4, "#ffe27a", 0.8),
                                                                        (1, "#ff9a3a", 0)])),
            el("polygon", points=pts(star_points(300, 300, 280, 110, 12)), fill="#fff3b0", opacity=0.6)] + \
        [sparkle(x, y, 18) for x, y, _ in _fx_scatter(10, 300, 300, 160, 260)]


def draw_price(svg, price):
    return draw_pill(svg, 200, 70, "#8fe06a", "#3dab48", "#1a5a21") + \
        [scaled(draw_soup(svg), 0.62, 22, 12)] + _number(str(price), 122, 32, 30, "#ffffff", "#1a5a21")


def draw_off(svg, percent):
    return [el("polygon", points=pts(star_points(48, 50, 46, 38, 14)), **SHADOW),
            el("polygon", points=pts(star_points(48, 47, 46, 38, 14)),
               fill=svg.lin(0, 0, 0, 96, [(0, "#ff6a5a"), (1, "#c81e28")]), stroke="#7a0c12", stroke_width=3),
            ] + _number(f"-{percent}%", 48, 47, 22, "#ffffff", "#7a0c12")


def draw_three(svg, icon):
    return [scaled(icon(svg), 0.8, 0, 30), scaled(icon(svg), 0.8, 80, 30), scaled(icon(svg), 0.9, 35, 0)]


REWARD_ICONS = {
    1: ("two dark bombs with lit fuses", "pre-level booster: two area specials (key 1, BringBomb)",
        draw_reward_two_bombs),
    2: ("striped capsule with arrows left and right", "pre-level booster: a row and a column special (key 2)",
        lambda s: [scaled(draw_row_special(s), 100 / 72)]),
    3: ("dark ball sprinkled with dots of all six colours", "pre-level booster: a colour special (key 3)",
        lambda s: [scaled(draw_colour_special(s), 100 / 72)]),
    4: ("steel hammer", "in-level tool: hammer (key 4)", lambda s: [scaled(draw_fx_hammer(s), 100 / 120)]),
    5: ("dark round bomb with a lit fuse on a yellow burst", "in-level tool: bomb (key 5)",
        lambda s: [scaled(draw_area_special(s), 100 / 72)]),
    6: ("orange disc with four white arrows", "in-level tool: cross (key 6)", draw_reward_cross),
    7: ("four-bladed pinwheel", "in-level tool: pinwheel (key 7)",
        lambda s: [scaled(draw_fx_windmill(s), 100 / 480)]),
    8: ("red heart with a white infinity sign", "unlimited lives (key 8, hours)", draw_reward_unlimited),
    9: ("cut blue diamond", "diamonds (key 9); also the flying diamond of the booster popup's video",
        lambda s: [scaled(draw_soup(s), 100 / 72)]),
    10: ("red heart", "lives flying from the lives popup (key 10)", draw_reward_heart),
    11: ("gold coin with a star", "gold (key 11)", lambda s: [scaled(draw_coin(s), 100 / 72)]),
}

PROP_PRICES = [(80, 180), (60, 150), (70, 170), (50, 125), (90, 230), (100, 250), (35, 90)]


def _register_lives():
    for k, (shows, use, draw) in REWARD_ICONS.items():
        asset(f"reward/tool{k}", 100, 100, shows, f"reward icon: {use}", draw)
    e = "economy/"
    asset(e + "panel", 640, 520, "cream panel in an orange frame", "lives and booster popups: the panel",
          lambda s: draw_panel(s, 640, 520))
    asset(e + "ribbon", 420, 96, "pink title ribbon", "popup title ribbon (the title text sits on it)",
          lambda s: _ribbon(s, 420, 96, "#e6457e", "#ff9cc0", "#7a1440"))
    asset(e + "heart_big", 200, 184, "big red heart", "lives popup: the lives picture",
          lambda s: _heart(s, 100, 94, 2.5))
    asset(e + "btn_green", 240, 96, "green rounded button", "buy buttons (diamonds)",
          lambda s: draw_pill(s, 240, 96, "#8fe06a", "#3dab48", "#1a5a21"))
    asset(e + "btn_orange", 240, 96, "orange rounded button", "video buttons",
          lambda s: draw_pill(s, 240, 96, "#ffcc80", "#f5842a", "#924208"))
    asset(e + "btn_close", 80, 80, "red round button with a white cross", "popup close buttons (Btn_Close)",
          draw_close)
    asset(e + "video", 60, 48, "white camera with an orange play mark", "video button icon", draw_video)
    asset(e + "light", 560, 560, "soft golden glow with rays", "reward popup: behind the rewards", draw_light)
    asset(e + "item_bg", 160, 160, "faint white rounded square", "reward popup: behind each reward", draw_item_bg)
    asset(e + "item_card", 280, 330, "white card fading to peach", "booster popup: the single and triple offers",
          draw_item_card)
    asset(e + "tap_bar", 420, 56, "translucent dark pill", "reward popup: the tap hint", draw_tap_bar)
    asset(e + "diamond_bar", 260, 64, "dark violet pill", "booster popup: the diamond counter", draw_diamond_bar)
    asset(e + "giftbox", 260, 260, "pink gift box with a yellow bow", "gift box popup: the box", draw_gift_popup_box)
    asset(e + "burst", 600, 600, "white and gold star burst with sparkles", "gift box burst effect", draw_burst)
    for i, (one, three) in enumerate(PROP_PRICES):
        icon = REWARD_ICONS[i + 1][2]
        asset(f"{e}prop/title{i}", 80, 80, f"{REWARD_ICONS[i + 1][0]}, small",
              f"booster popup title for tool {i}", lambda s, icon=icon: [scaled(icon(s), 0.8)])
        asset(f"{e}prop/three{i}", 160, 120, f"three of: {REWARD_ICONS[i + 1][0]}",
              f"booster popup: the triple offer of tool {i}", lambda s, icon=icon: draw_three(s, icon))
        asset(f"{e}prop/buy1_{i}", 200, 70, f"green tag: diamond and {one}",
              f"booster popup: price of one booster of tool {i}", lambda s, p=one: draw_price(s, p))
        asset(f"{e}prop/buy3_{i}", 200, 70, f"green tag: diamond and {three}",
              f"booster popup: price of three boosters of tool {i}", lambda s, p=three: draw_price(s, p))
        off = round((3 * one - three) * 100 / (3 * one))
        asset(f"{e}prop/off{i}", 96, 96, f"red star badge: -{off}%",
              f"booster popup: the triple offer's saving for tool {i}", lambda s, off=off: draw_off(s, off))


_register_lives()
# Android bridge: the waiting panel of a rewarded video
# --------------------------------------------------------------------------


def draw_video_wait(svg):
    out = [el("circle", cx=60, cy=60, r=56, fill="#2b1d33", opacity=0.55)]
    for k in range(8):
        a = math.radians(90 - k * 45)
        out.append(el("circle", cx=round(60 + 34 * math.cos(a), 2), cy=round(60 - 34 * math.sin(a), 2),
                      r=9 - k * 0.6, fill="#ffffff", opacity=round(1.0 - k * 0.11, 2)))
    return out


def _register_bridge():
    asset("m3game/ui/buyLoad/spinner", 120, 120, "ring of eight white dots fading round a dark disc",
          "waiting panel while a rewarded video is pending (template Prefabs/buyLoad)", draw_video_wait)


_register_bridge()
# The win popup and the main room screen
# --------------------------------------------------------------------------

def _pill(svg, w, h, base, light, dark, r=None):
    r = h / 2 if r is None else r
    return [el("path", d=rrect_d(2, 6, w - 4, h - 8, r), **SHADOW),
            el("path", d=rrect_d(2, 2, w - 4, h - 8, r), fill=svg.lin(0, 2, 0, h - 6, [(0, light), (1, base)]),
               stroke=dark, stroke_width=3),
            el("path", d=rrect_d(10, 6, w - 20, (h - 8) * 0.32, r * 0.6), fill="#ffffff", opacity=0.3)]


def draw_coin_at(svg, cx, cy, r):
    return [el("circle", cx=cx, cy=cy + 2, r=r, **SHADOW),
            el("circle", cx=cx, cy=cy, r=r, fill=svg.rad(cx - r * 0.3, cy - r * 0.3, r * 1.3,
                                                        [(0, "#fff3a0"), (0.6, "#ffc933"), (1, "#d08a10")]),
               stroke="#8a5200", stroke_width=max(1.5, r * 0.12)),
            el("circle", cx=cx, cy=cy, r=r * 0.62, fill="none", stroke="#b8700a", stroke_width=max(1, r * 0.1)),
            el("path", d=poly_d(star_points(cx, cy, r * 0.42, r * 0.18)), fill="#fff6c0")]


def draw_gold_icon(svg):
    return draw_coin_at(svg, 30, 30, 26)


def draw_diamond_icon(svg):
    top = [(12, 22), (22, 10), (38, 10), (48, 22)]
    return [el("path", d=poly_d([(12, 24), (30, 54), (48, 24)]), **SHADOW),
            el("path", d=poly_d(top + [(30, 50)]), fill=svg.lin(0, 10, 0, 50, [(0, "#bff4ff"), (1, "#2a9be0")]),
               stroke="#0e4f8a", stroke_width=3, stroke_linejoin="round"),
            el("path", d=poly_d([(12, 22), (48, 22)], close=False), stroke="#0e4f8a", stroke_width=2),
            el("path", d=poly_d([(22, 10), (26, 22), (30, 50), (34, 22), (38, 10)], close=False), fill="none",
               stroke="#ffffff", stroke_width=1.5, opacity=0.7)]


def draw_life_icon(svg):
    heart = d("M", 30, 52, "C", 4, 34, 6, 10, 20, 10, "C", 26, 10, 30, 16, 30, 18,
              "C", 30, 16, 34, 10, 40, 10, "C", 54, 10, 56, 34, 30, 52, "Z")
    return [el("path", d=heart, fill=svg.lin(0, 10, 0, 52, [(0, "#ff8a9a"), (1, "#e0243c")]),
               stroke="#7a0d1e", stroke_width=3, stroke_linejoin="round"),
            el("ellipse", cx=21, cy=20, rx=6, ry=4, fill="#ffffff", opacity=0.5)]


def draw_bar(svg):
    return [el("path", d=rrect_d(2, 4, 236, 56, 28), fill="#2b1d33", opacity=0.55),
            el("path", d=rrect_d(2, 4, 236, 56, 28), fill="none", stroke="#ffffff", stroke_width=2, opacity=0.5)]


def draw_win_ribbon(svg):
    out = _ribbon(svg, 520, 150, "#e0502a", "#ffb070", "#7a2410")
    for x, y, r in ((70, 26, 16), (450, 26, 16), (260, 10, 10)):
        out.append(el("path", d=poly_d(star_points(x, y + 4, r, r * 0.45)), fill="#ffe070",
                      stroke="#8a4a00", stroke_width=2))
    return out


def draw_win_shine(svg):
    """Soft golden rays fanning out from the middle, behind the win popup."""
    c = 60
    out = [el("circle", cx=c, cy=c, r=58, fill=svg.rad(c, c, 58, [
        (0, "#fff6c8", 0.9), (0.45, "#ffd54a", 0.45), (1, "#ffb020", 0.0)]))]
    rays = svg.rad(c, c, 60, [(0, "#fff2b0", 0.8), (0.6, "#ffd54a", 0.35), (1, "#ffd54a", 0.0)])
    for k in range(12):
        a0, a1 = math.radians(k * 30 - 6), math.radians(k * 30 + 6)
        out.append(el("path", d=poly_d([(c, c), (c + 60 * math.cos(a0), c + 60 * math.sin(a0)),
                                         (c + 60 * math.cos(a1), c + 60 * math.sin(a1))]), fill=rays))
    return out


def draw_coin_heap(svg):
    out = [el("ellipse", cx=150, cy=200, rx=130, ry=16, **SHADOW)]
    rows = [(190, 8, 26), (165, 7, 26), (140, 6, 26), (115, 5, 25), (90, 4, 24), (66, 3, 23), (44, 2, 22)]
    for y, n, r in rows:
        for k in range(n):
            out += draw_coin_at(svg, 150 + (k - (n - 1) / 2) * r * 1.3, y, r)
    for x, y in ((40, 40), (262, 58), (220, 18)):
        out.append(el("path", d=poly_d(star_points(x, y, 12, 4, n=4, rot=0)), fill="#ffffff", opacity=0.85))
    return out


def draw_girl(svg):
    skin, hair, dress = "#ffd9bf", "#6b3a1e", "#ff7aa8"
    out = [el("ellipse", cx=170, cy=528, rx=110, ry=10, **SHADOW),
           # hair behind
           el("path", d=d("M", 80, 170, "C", 70, 60, 270, 60, 260, 170, "L", 275, 330, "L", 65, 330, "Z"), fill=hair),
           # dress
           el("path", d=d("M", 110, 300, "L", 230, 300, "L", 290, 520, "L", 50, 520, "Z"),
              fill=svg.lin(0, 300, 0, 520, [(0, "#ff9cc0"), (1, dress)]), stroke="#b03060", stroke_width=4),
           el("path", d=d("M", 120, 300, "L", 220, 300, "L", 200, 350, "L", 140, 350, "Z"), fill="#ffffff",
              opacity=0.6),
           # arms, one raised in a cheer
           el("path", d=d("M", 225, 320, "L", 300, 220), stroke=skin, stroke_width=26, stroke_linecap="round"),
           el("path", d=d("M", 115, 320, "L", 80, 420), stroke=skin, stroke_width=26, stroke_linecap="round"),
           el("circle", cx=302, cy=214, r=18, fill=skin),
           # neck and face
           el("rect", x=155, y=260, width=30, height=45, fill=skin),
           el("ellipse", cx=170, cy=190, rx=82, ry=90, fill=skin, stroke="#c08a6a", stroke_width=3),
           # fringe
           el("path", d=d("M", 88, 180, "C", 90, 90, 250, 90, 252, 180, "C", 220, 130, 130, 130, 88, 180, "Z"),
              fill=hair),
           # eyes closed in a smile, cheeks and mouth
           el("path", d=d("M", 128, 200, "Q", 140, 186, 152, 200), fill="none", stroke="#3b2a1a", stroke_width=5,
              stroke_linecap="round"),
           el("path", d=d("M", 188, 200, "Q", 200, 186, 212, 200), fill="none", stroke="#3b2a1a", stroke_width=5,
              stroke_linecap="round"),
           el("ellipse", cx=125, cy=225, rx=14, ry=8, fill="#ff8a9a", opacity=0.6),
           el("ellipse", cx=215, cy=225, rx=14, ry=8, fill="#ff8a9a", opacity=0.6),
           el("path", d=d("M", 150, 238, "Q", 170, 262, 190, 238, "Z"), fill="#c0304a"),
           # bow
           el("path", d=poly_d([(230, 110), (275, 90), (270, 135)]), fill="#ff4f86", stroke="#9a1a46",
              stroke_width=3),
           el("path", d=poly_d([(230, 110), (200, 80), (205, 125)]), fill="#ff4f86", stroke="#9a1a46",
              stroke_width=3),
           # legs
           el("rect", x=130, y=515, width=22, height=14, fill=skin),
           el("rect", x=188, y=515, width=22, height=14, fill=skin)]
    return out


def draw_video_button(svg):
    out = _pill(svg, 300, 96, "#3fae2a", "#9be870", "#1d5a14", r=30)
    out += [el("path", d=rrect_d(196, 24, 76, 46, 10), fill="#1d5a14", opacity=0.8),
            el("path", d=poly_d([(224, 33), (224, 61), (248, 47)]), fill="#ffffff")]
    return out


def draw_main_bg(svg):
    out = [el("rect", x=0, y=0, width=1280, height=470,
              fill=svg.lin(0, 0, 0, 470, [(0, "#f6e6c8"), (1, "#ecd2a8")])),
           el("rect", x=0, y=470, width=1280, height=250,
              fill=svg.lin(0, 470, 0, 720, [(0, "#c98c52"), (1, "#9a6232")]))]
    for x in range(0, 1280, 160):
        out.append(el("rect", x=x, y=470, width=4, height=250, fill="#7a4a22", opacity=0.35))
    for x in range(40, 1280, 80):
        out.append(el("rect", x=x, y=0, width=24, height=470, fill="#ffffff", opacity=0.12))
    out += [el("rect", x=0, y=455, width=1280, height=20, fill="#fff4e0"),
            el("rect", x=0, y=472, width=1280, height=6, fill="#7a4a22", opacity=0.4)]
    return out


def draw_round_button(svg, w, base, light, dark):
    r = w / 2 - 4
    return [el("circle", cx=w / 2, cy=w / 2 + 4, r=r, **SHADOW),
            el("circle", cx=w / 2, cy=w / 2, r=r, fill=svg.rad(w * 0.4, w * 0.35, r * 1.3, [(0, light), (1, base)]),
               stroke=dark, stroke_width=4),
            el("ellipse", cx=w / 2, cy=w * 0.28, rx=r * 0.6, ry=r * 0.22, fill="#ffffff", opacity=0.35)]


def draw_play_button(svg):
    return _pill(svg, 260, 120, "#3fae2a", "#9be870", "#1d5a14", r=40)


def draw_home_button(svg):
    out = draw_round_button(svg, 120, "#2b84e0", "#86cbff", "#0e3a7c")
    out += [el("path", d=poly_d([(60, 26), (94, 56), (84, 56), (84, 84), (36, 84), (36, 56), (26, 56)]),
               fill="#ffffff", stroke="#0e3a7c", stroke_width=3, stroke_linejoin="round"),
            el("rect", x=53, y=64, width=14, height=20, fill="#2b84e0")]
    return out


def draw_sethome_button(svg):
    out = draw_round_button(svg, 120, "#f0a020", "#fff19a", "#8a4a00")
    out += [el("path", d=rrect_d(30, 32, 52, 24, 6), fill="#ffffff", stroke="#8a4a00", stroke_width=3),
            el("path", d=d("M", 82, 44, "L", 90, 44, "L", 90, 64, "L", 62, 64, "L", 62, 72), fill="none",
               stroke="#8a4a00", stroke_width=4, stroke_linejoin="round"),
            el("rect", x=56, y=72, width=12, height=22, rx=3, fill="#7a4a22")]
    return out


def draw_exit_button(svg):
    out = draw_round_button(svg, 120, "#3fae2a", "#9be870", "#1d5a14")
    out.append(el("path", d=d("M", 34, 62, "L", 52, 80, "L", 88, 40), fill="none", stroke="#ffffff",
                  stroke_width=12, stroke_linecap="round", stroke_linejoin="round"))
    return out


def draw_setting_button(svg):
    out = draw_round_button(svg, 80, "#9b4fd6", "#d6a8ff", "#4a1a7a")
    teeth = []
    for k in range(16):
        a = math.radians(k * 22.5)
        r = 24 if k % 2 == 0 else 18
        teeth.append((40 + r * math.cos(a), 40 + r * math.sin(a)))
    out += [el("path", d=poly_d(teeth), fill="#ffffff", stroke="#4a1a7a", stroke_width=2),
            el("circle", cx=40, cy=40, r=8, fill="#9b4fd6")]
    return out


def draw_progress_frame(svg):
    return [el("path", d=rrect_d(2, 4, 456, 36, 18), fill="#2b1d33", opacity=0.5),
            el("path", d=rrect_d(2, 4, 456, 36, 18), fill="none", stroke="#ffffff", stroke_width=3)]


def _register_winmain():
    asset("ui/win/girl", 340, 540, "cheering girl in a pink dress with a bow",
          "win popup: the character that slides in from the left (shown mirrored)", draw_girl)
    asset("ui/win/goodjob", 520, 150, "orange ribbon with three gold stars",
          "win popup: the banner behind its \"太棒了！\" caption", draw_win_ribbon)
    asset("ui/win/shine", 120, 120, "soft golden rays around a bright middle",
          "level scene: the shine behind the win popup (Prefabs/GoodJob)", draw_win_shine)
    asset("ui/win/coin_heap", 300, 220, "heap of gold coins with sparkles",
          "win popup: the coin heap in the middle", draw_coin_heap)
    asset("ui/common/btn_video", 300, 96, "green button with a film-play badge",
          "win popup: the video button worth 15 diamonds", draw_video_button)
    asset("ui/common/bar", 240, 64, "dark translucent pill",
          "counter bars of the win popup and the main screen's top bar", draw_bar)
    asset("ui/common/icon_gold", 60, 60, "gold coin with a star", "gold counter icon", draw_gold_icon)
    asset("ui/common/icon_diamond", 60, 60, "blue cut diamond", "diamond counter icon", draw_diamond_icon)
    asset("ui/common/icon_life", 60, 60, "red heart", "lives counter icon", draw_life_icon)
    asset("ui/main/bg", 1280, 720, "cream striped wall over a wooden floor",
          "main screen: the backdrop behind the room", draw_main_bg)
    asset("ui/main/btn_play", 260, 120, "green pill button", "main screen: the play button (caption and level on top)",
          draw_play_button)
    asset("ui/main/btn_home", 120, 120, "blue round button with a house", "main screen: opens the house and room picker",
          draw_home_button)
    asset("ui/main/btn_sethome", 120, 120, "orange round button with a paint roller",
          "main screen: enters decorate mode", draw_sethome_button)
    asset("ui/main/btn_exit", 120, 120, "green round button with a tick", "main screen: leaves decorate mode",
          draw_exit_button)
    asset("ui/main/btn_setting", 80, 80, "purple round button with a gear", "main screen: the settings button",
          draw_setting_button)
    asset("ui/main/progress_frame", 460, 44, "dark translucent pill with a white rim",
          "main screen: the room progress bar's frame", draw_progress_frame)


# --------------------------------------------------------------------------
# The tool panel and the tool animation object of the level scene.

def draw_tool_panel_frame(svg):
    """The card that slides in from the left with the chosen tool's picture, name and text."""
    card = rrect_d(8, 8, 204, 324, 26)
    return [shadow_of(card, 2, 5),
            el("path", d=card, fill=svg.lin(0, 8, 0, 332, [(0, "#fffaf0"), (1, "#ffe2b0")]),
               stroke="#b5651d", stroke_width=5),
            el("path", d=rrect_d(18, 18, 184, 304, 18), fill="none", stroke="#ffffff", stroke_width=3,
               opacity=0.8),
            el("circle", cx=110, cy=78, r=56, fill=svg.rad(110, 78, 56, [(0, "#fff8d8"), (1, "#ffc97a")]),
               stroke="#d8892f", stroke_width=3),
            el("path", d="M40 150 H180", stroke="#d8892f", stroke_width=3, stroke_linecap="round", opacity=0.6),
            sparkle(40, 40, 9), sparkle(182, 118, 6)]


def draw_tool_ani_hammer(svg):
    """A big hammer about to strike, with swing arcs behind its head."""
    arcs = [el("path", d="M30 100 Q40 40 100 26", fill="none", stroke="#ffffff", stroke_width=w,
               stroke_linecap="round", opacity=o) for w, o in ((10, 0.35), (5, 0.7))]
    return arcs + [scaled(_tool_hammer(svg), 1.7, 12, 12), sparkle(130, 36, 10), sparkle(36, 130, 7)]


def draw_tool_ani_cross(svg):
    """A glowing target ring with four arrows reaching out along the row and the column."""
    out = [el("circle", cx=120, cy=120, r=70, fill=svg.rad(120, 120, 70, [(0, "#fff3b0", 0.9), (1, "#ff9f3a", 0)])),
           el("circle", cx=120, cy=120, r=44, fill="none", stroke="#ff8a1a", stroke_width=8),
           el("circle", cx=120, cy=120, r=44, fill="none", stroke="#fff3b0", stroke_width=3)]
    for k in range(4):
        out.append(el("polygon", points=pts([(120, 6), (138, 40), (126, 40), (126, 70), (114, 70), (114, 40),
                                             (102, 40)]),
                      fill="#ffd35a", stroke="#c25a00", stroke_width=3, stroke_linejoin="round",
                      transform=f"rotate({k * 90} 120 120)"))
    return out + [sparkle(120, 120, 16)]


def draw_tool_ani_windmill(svg):
    """A large pinwheel in the piece colours, with a white wind swirl around it."""
    swirl = el("path", d="M160 30 A130 130 0 0 1 290 160 M160 290 A130 130 0 0 1 30 160", fill="none",
               stroke="#ffffff", stroke_width=8, stroke_linecap="round", opacity=0.6)
    return [swirl, scaled(_tool_windmill(svg), 3.4, 24, 24), sparkle(280, 60, 12), sparkle(48, 262, 9)]


def _register_toolui():
    asset("m3game/toolpanel/frame", 220, 340, "cream card with an orange rim and a round well at the top",
          "the tool panel's sliding frame (node Canvas/m_toolPanel/frame of the level scene)",
          draw_tool_panel_frame)
    asset("m3game/effect/tool/art/ani_hammer", 160, 160, "big hammer with white swing arcs",
          "tool animation (template Prefabs/m3game/effect/tool/toolAni), clip hammer", draw_tool_ani_hammer)
    asset("m3game/effect/tool/art/ani_cross", 240, 240, "orange target ring with four arrows",
          "tool animation, clip cross", draw_tool_ani_cross)
    asset("m3game/effect/tool/art/ani_windmill", 320, 320, "large pinwheel with a wind swirl",
          "tool animation, clip windmill", draw_tool_ani_windmill)


_register_toolui()


# --------------------------------------------------------------------------
# Start and lose: the level start popup, the lose popup and the revive offer
# --------------------------------------------------------------------------

def draw_popup_panel(svg, top, bottom, rim):
    """A rounded popup panel with a lighter header band."""
    w, h = 620, 700
    return [shadow_of(rrect_d(8, 8, w - 16, h - 16, 44), dy=6),
            el("path", d=rrect_d(8, 8, w - 16, h - 16, 44), fill=svg.lin(0, 8, 0, h - 8, [(0, top), (1, bottom)]),
               stroke=rim, stroke_width=8),
            el("path", d=rrect_d(28, 26, w - 56, 120, 30), fill="#ffffff", opacity=0.45),
            el("path", d=rrect_d(40, 420, w - 80, 230, 28), fill="#ffffff", opacity=0.35)]


def sl_draw_round_button(svg, light, dark, rim):
    w, h = 240, 90
    return [shadow_of(rrect_d(4, 4, w - 8, h - 8, 40)),
            el("path", d=rrect_d(4, 4, w - 8, h - 8, 40), fill=svg.lin(0, 4, 0, h - 4, [(0, light), (1, dark)]),
               stroke=rim, stroke_width=4),
            el("path", d=rrect_d(22, 12, w - 44, 24, 12), fill="#ffffff", opacity=0.45)]


def sl_draw_video_button(svg):
    out = sl_draw_round_button(svg, "#c79bff", "#7b3fd1", "#4a1f8a")
    return out + [el("path", d=rrect_d(26, 27, 50, 36, 8), fill="#ffffff"),
                  el("polygon", points="44,35 44,55 60,45", fill="#7b3fd1")]


def sl_draw_close(svg, light, dark):
    return [el("circle", cx=38, cy=38, r=33, fill=svg.lin(0, 5, 0, 71, [(0, light), (1, dark)]),
               stroke="#ffffff", stroke_width=5),
            el("path", d="M25 25 L51 51 M51 25 L25 51", stroke="#ffffff", stroke_width=8, stroke_linecap="round")]


def draw_tick(svg):
    return [el("circle", cx=20, cy=20, r=17, fill=svg.lin(0, 3, 0, 37, [(0, "#a2e683"), (1, "#2e9e4f")]),
               stroke="#1a5a21", stroke_width=3),
            el("path", d="M11 21 L18 28 L30 13", fill="none", stroke="#ffffff", stroke_width=5,
               stroke_linecap="round", stroke_linejoin="round")]


def draw_slot_on(svg):
    return [shadow_of(rrect_d(6, 6, 88, 88, 20)),
            el("path", d=rrect_d(6, 6, 88, 88, 20), fill=svg.lin(0, 6, 0, 94, [(0, "#d9ffc4"), (1, "#7fd35a")]),
               stroke="#2e8a3a", stroke_width=5),
            el("path", d=rrect_d(14, 12, 72, 22, 10), fill="#ffffff", opacity=0.45)]


def sl_draw_coin(svg):
    return [el("circle", cx=32, cy=32, r=28, fill=svg.lin(0, 4, 0, 60, [(0, "#fff08a"), (1, "#e0a000")]),
               stroke="#9a6a00", stroke_width=4),
            el("circle", cx=32, cy=32, r=17, fill="none", stroke="#b07a00", stroke_width=3),
            el("path", d="M32 22 V42", stroke="#b07a00", stroke_width=5, stroke_linecap="round")]


def draw_diamond(svg):
    return [el("polygon", points="24,4 44,18 24,44 4,18", fill=svg.lin(0, 4, 0, 44, [(0, "#b3f0ff"), (1, "#2a8fd6")]),
               stroke="#16568a", stroke_width=3),
            el("polygon", points="24,4 30,18 24,44 18,18", fill="#ffffff", opacity=0.35)]


def draw_broken_heart(svg):
    scale = "scale(1.6)"
    return [el("g", el("path", d=HEART_D, fill=svg.lin(0, 10, 0, 64, [(0, "#ff9282"), (1, "#c0242a")]),
                       stroke="#86181a", stroke_width=3),
               el("path", d="M36 18 L30 32 L40 40 L32 56", fill="none", stroke="#ffffff", stroke_width=4,
                  stroke_linejoin="round"), transform=scale + " translate(4 0)")]


def draw_revive_icon(svg, n):
    """The paid revive's reward: +5 moves and, from the second one, the specials it brings."""
    out = [el("circle", cx=70, cy=90, r=62, fill=svg.rad(70, 90, 62, [(0, "#a2e683"), (1, "#2e9e4f")]),
              stroke="#1a5a21", stroke_width=5)]
    out += _digits(5, 72, 58, 2.0, ink="#1a5a21", width=10)
    out += [el("path", d="M26 90 H48 M37 79 V101", stroke="#ffffff", stroke_width=9, stroke_linecap="round")]
    extras = {0: [], 1: ["col"], 2: ["col", "fly"], 3: ["color", "fly"], 4: ["color", "col", "fly"]}[n]
    colours = {"col": "#3b8be0", "fly": "#f29b30", "color": "#7b3fd1"}
    for k, kind in enumerate(extras):
        cy = 40 + k * 52
        out += [el("circle", cx=190, cy=cy, r=22, fill=colours[kind], stroke="#ffffff", stroke_width=4)]
        if kind == "col":
            out.append(el("path", d=f"M190 {cy - 13} V{cy + 13}", stroke="#ffffff", stroke_width=5,
                          stroke_linecap="round"))
        elif kind == "fly":
            out.append(el("polygon", points=f"178,{cy + 8} 204,{cy} 178,{cy - 8} 183,{cy}", fill="#ffffff"))
        else:
            out += [el("circle", cx=190 + dx, cy=cy + dy, r=4, fill=c) for dx, dy, c in
                    ((-8, -6, "#e63f3a"), (7, -7, "#f5c518"), (-6, 8, "#3fae49"), (8, 6, "#3b8be0"))]
    return out


def _register_startlose():
    asset("ui/startlose/panel", 620, 700, "cream rounded panel with a pink rim",
          "the level start, lose and revive popups' panel (node bg)",
          lambda s: draw_popup_panel(s, "#fff6e8", "#ffd9e4", "#d9668e"))
    asset("ui/startlose/panel_hard", 620, 700, "orange rounded panel with a dark orange rim",
          "the level start popup on a hard level (kuangBgs entry 0)",
          lambda s: draw_popup_panel(s, "#ffe3b8", "#ffb060", "#c2561a"))
    asset("ui/startlose/panel_superhard", 620, 700, "red rounded panel with a dark red rim",
          "the level start popup on a super-hard level (kuangBgs entry 1)",
          lambda s: draw_popup_panel(s, "#ffd0c8", "#f27066", "#9a1a24"))
    asset("ui/startlose/button_green", 240, 90, "green rounded button", "play, retry and the paid revive",
          lambda s: sl_draw_round_button(s, "#a2e683", "#2e9e4f", "#1a5a21"))
    asset("ui/startlose/button_video", 240, 90, "purple rounded button with a film screen",
          "play or revive after a rewarded video", sl_draw_video_button)
    asset("ui/startlose/close", 76, 76, "white cross on a pink disc", "a popup's close button",
          lambda s: sl_draw_close(s, "#ff8aa8", "#c0304a"))
    asset("ui/startlose/close_hard", 76, 76, "white cross on a dark red disc",
          "the level start popup's close button on a hard level (closeSp)",
          lambda s: sl_draw_close(s, "#e0504a", "#7a1018"))
    asset("ui/startlose/tick", 40, 40, "white tick on a green disc", "a chosen booster slot (addSp entry 2)",
          draw_tick)
    asset("ui/startlose/slot_on", 100, 100, "light green rounded button", "a chosen booster slot (toolBgSp entry 1)",
          draw_slot_on)
    asset("ui/startlose/coin", 64, 64, "gold coin", "the coin badge of a hard level (node bg/jinbi)", draw_coin)
    asset("ui/startlose/diamond", 48, 48, "blue diamond", "the revive offer's price and diamond bar", draw_diamond)
    asset("ui/startlose/broken_heart", 130, 120, "red heart with a white crack", "the lose popup's lost life",
          draw_broken_heart)
    for n in range(5):
        asset(f"ui/startlose/revive{n}", 240, 180, "+5 on a green disc" + (" with the specials it brings" if n else ""),
              f"the paid revive's picture after {n} paid revive(s) (iconSps entry {n})",
              lambda s, n=n: draw_revive_icon(s, n))


_register_startlose()


# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------

ART_HEAD = """# Board art

Every picture below is an SVG written by `tools/artgen/artgen.py`; edit the
generator, not the files, and run it again.  Paths are resource paths (the
file is the path plus `.svg` under `assets/`).  Sizes are the pictures'
native sizes in canvas units: pieces and goal icons 72 x 72, everything that
fills or covers one cell 80 x 80, the 2 x 2 obstacles 160 x 160.

Colours keep one silhouette each so they read without telling hues apart:
1 red heart, 2 yellow star, 3 green leaf, 4 blue drop, 5 purple moon,
6 orange square.

Levelled board objects (jelly, grass bags, stones, grass clumps, ice,
rubber, cages, bubble covers, sand floors, cartons, lamps, toy boxes, gift
boxes, jewelry, colour crates, flowerpots) have pictures for levels 1 to 3;
a level file that asks for a higher level has no picture for it.  Cage, bubble-cover
and sand-floor templates list `cage1..3`, `paopao1..3` and `sand1..3` in that
order.  The cake template lays `m3game/big/cake_part1..8` over
`m3game/big/cake_base`, all at the same spot; its eight hideable slices, in
the order they go, are parts 1, 8, 7, 6, 5, 4, 3, 2, which matches the slice
icon that flies off with each hit.  The cloth template lays
`m3game/big/cloth_part1..5` (one per colour, in colour order) over
`m3game/big/cloth_base`.  The tile templates of the background, grass and
oil layers list `ground0..9`, `grass0..9` and `oil0..9`.  A corner tile shows
the quarters of the up to four cells around its corner: TL, TR, BL, BR name
the quarter (top-left ... bottom-right of the unturned tile), A the lighter
checker shade (the cell whose column plus row, counted from the top-left
cell, is even) and B the darker one.  Tiles 8 and 9 are empty.

| path | size | shows | use |
| --- | --- | --- | --- |
"""


ALLOWED_TAGS = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "polygon",
                "linearGradient", "radialGradient", "stop"}
FORBIDDEN_ATTRS = {"style", "class", "href", "filter", "clip-path", "mask"}


def check_svg(path, text):
    """Keep every picture inside the subset the game's rasteriser draws."""
    import re
    import xml.etree.ElementTree as ET
    root = ET.fromstring(text)
    ids = set()
    for node in root.iter():
        tag = node.tag.split("}")[-1]
        if tag not in ALLOWED_TAGS:
            raise ValueError(f"{path}: element <{tag}> is outside the drawable subset")
        for k in node.attrib:
            if k.split("}")[-1] in FORBIDDEN_ATTRS:
                raise ValueError(f"{path}: attribute {k} is outside the drawable subset")
        if "id" in node.attrib:
            ids.add(node.attrib["id"])
    for ref in re.findall(r"url\(#([^)]+)\)", text):
        if ref not in ids:
            raise ValueError(f"{path}: url(#{ref}) names no gradient")
    if not (root.get("width") and root.get("height") and root.get("viewBox")):
        raise ValueError(f"{path}: width, height and viewBox are required")


def write_all(out_root):
    for a in ASSETS:
        svg = Svg(a["w"], a["h"])
        svg.add(*a["draw"](svg))
        check_svg(a["path"], svg.text())
        path = os.path.join(out_root, a["path"] + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(svg.text())
    rows = [f"| `{a['path']}` | {a['w']} x {a['h']} | {a['shows']} | {a['use']} |" for a in ASSETS]
    with open(os.path.join(out_root, "m3game", "ART.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write(ART_HEAD + "\n".join(rows) + "\n")


def check_against(asset_root):
    """Writes everything into a temporary folder and compares it byte for byte
    with `asset_root`; returns the stale paths. A picture in asset_root that the
    generator no longer makes is stale too (the prefabs beside them are hand-made)."""
    import tempfile
    stale = []
    with tempfile.TemporaryDirectory(prefix="artgen-") as tmp:
        write_all(tmp)
        made = set()
        for top, _, files in os.walk(tmp):
            for name in files:
                rel = os.path.relpath(os.path.join(top, name), tmp)
                made.add(rel)
                with open(os.path.join(top, name), "rb") as f:
                    fresh = f.read()
                try:
                    with open(os.path.join(asset_root, rel), "rb") as f:
                        same = f.read() == fresh
                except OSError:
                    same = False
                if not same:
                    stale.append(f"out of date: {rel}")
        for top, _, files in os.walk(os.path.join(asset_root, "m3game")):
            for name in files:
                rel = os.path.relpath(os.path.join(top, name), asset_root)
                if name.endswith(".svg") and rel not in made:
                    stale.append(f"not made by artgen: {rel}")
    return sorted(stale)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets"))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=default_out, help="asset root to write into")
    ap.add_argument("--list", action="store_true", help="print the resource paths and stop")
    ap.add_argument("--check", action="store_true",
                    help="compare a fresh run with the files under --out; write nothing")
    args = ap.parse_args(argv)
    paths = [a["path"] for a in ASSETS]
    if len(set(paths)) != len(paths):
        sys.exit("artgen: duplicate picture path")
    if args.list:
        print("\n".join(paths))
        return 0
    if args.check:
        stale = check_against(args.out)
        for line in stale:
            print(f"artgen: {line}")
        if stale:
            print("artgen: run tools/artgen/artgen.py and commit the result")
            return 1
        print(f"artgen: all {len(ASSETS)} pictures and ART.md are up to date")
        return 0
    write_all(args.out)
    print(f"artgen: wrote {len(ASSETS)} pictures under {args.out}")
    return 0


_register_winmain()


# --------------------------------------------------------------------------
# Home: the glow that rings a buy button
# --------------------------------------------------------------------------

def draw_buy_glow(svg):
    """A soft golden halo, brightest in a ring just outside the button."""
    return [el("circle", cx=60, cy=60, r=58,
               fill=svg.rad(60, 60, 58, [(0, "#fff6c0", 0.0), (0.62, "#ffe27a", 0.0),
                                        (0.78, "#ffd84a", 0.9), (1, "#ffb000", 0.0)]))]


def _register_home():
    asset("ui/home/buy_glow", 120, 120, "soft golden ring of light",
          "the glow behind a room's buy button (Btn_OpenBuy's ani_Quan)", draw_buy_glow)


_register_home()


# --------------------------------------------------------------------------
# Story dialogs: the helper girl, Grandma Wang, the dialog panel and the
# staged pictures
# --------------------------------------------------------------------------

STORY_SKIN = "#ffd9bf"
STORY_INK = "#3b2a1a"


def _story_eyes(cx, cy, mood, gap=34):
    """Closed smiling arcs (mood 'smile'), open eyes ('open') or soft sad ones ('sad')."""
    out = []
    for x in (cx - gap, cx + gap):
        if mood == "smile":
            out.append(el("path", d=d("M", x - 12, cy + 4, "Q", x, cy - 10, x + 12, cy + 4), fill="none",
                          stroke=STORY_INK, stroke_width=5, stroke_linecap="round"))
        elif mood == "sad":
            out.append(el("path", d=d("M", x - 12, cy, "Q", x, cy + 9, x + 12, cy), fill="none",
                          stroke=STORY_INK, stroke_width=5, stroke_linecap="round"))
            out.append(el("path", d=d("M", x - 12, cy - 16, "L", x + 10, cy - 20 if x < cx else cy - 12), fill="none",
                          stroke="#8a6a5a", stroke_width=3, stroke_linecap="round"))
        else:
            out += [el("ellipse", cx=x, cy=cy, rx=9, ry=12, fill=STORY_INK),
                    el("circle", cx=x + 3, cy=cy - 4, r=3.5, fill="#ffffff")]
    return out


def _story_girl(svg, mood):
    """The helper girl of the win popup, as a bust: ponytail, pink bow, pink dress."""
    hair, dress = "#6b3a1e", "#ff7aa8"
    out = [el("path", d=d("M", 70, 160, "C", 60, 50, 240, 50, 230, 160, "L", 250, 300, "L", 50, 300, "Z"), fill=hair),
           el("path", d=d("M", 230, 120, "C", 290, 130, 290, 230, 262, 270, "C", 270, 210, 255, 170, 226, 160, "Z"),
              fill=hair),
           el("path", d=d("M", 60, 380, "C", 60, 300, 90, 280, 150, 280, "C", 210, 280, 240, 300, 240, 380, "Z"),
              fill=svg.lin(0, 280, 0, 380, [(0, "#ff9cc0"), (1, dress)]), stroke="#b03060", stroke_width=4),
           el("path", d=d("M", 120, 282, "L", 180, 282, "L", 150, 318, "Z"), fill="#ffffff", opacity=0.7),
           el("rect", x=136, y=240, width=28, height=45, fill=STORY_SKIN),
           el("ellipse", cx=150, cy=175, rx=78, ry=84, fill=STORY_SKIN, stroke="#c08a6a", stroke_width=3),
           el("path", d=d("M", 72, 168, "C", 74, 82, 226, 82, 228, 168, "C", 196, 120, 112, 120, 72, 168, "Z"),
              fill=hair)]
    out += _story_eyes(150, 185, "smile" if mood == 0 else "open")
    out += [el("ellipse", cx=104, cy=212, rx=14, ry=8, fill="#ff8a9a", opacity=0.6),
            el("ellipse", cx=196, cy=212, rx=14, ry=8, fill="#ff8a9a", opacity=0.6)]
    if mood == 0:
        out.append(el("path", d=d("M", 132, 222, "Q", 150, 242, 168, 222), fill="none", stroke="#c0304a",
                      stroke_width=5, stroke_linecap="round"))
    else:
        out += [el("path", d=d("M", 130, 220, "Q", 150, 252, 170, 220, "Z"), fill="#c0304a"),
                # a raised fist: ready to work
                el("path", d=d("M", 226, 340, "L", 262, 262), stroke=STORY_SKIN, stroke_width=26,
                   stroke_linecap="round"),
                el("circle", cx=266, cy=252, r=20, fill=STORY_SKIN, stroke="#c08a6a", stroke_width=2)]
    out += [el("path", d=poly_d([(212, 100), (258, 80), (252, 126)]), fill="#ff4f86", stroke="#9a1a46",
               stroke_width=3),
            el("path", d=poly_d([(212, 100), (182, 70), (186, 116)]), fill="#ff4f86", stroke="#9a1a46",
               stroke_width=3),
            el("circle", cx=212, cy=100, r=8, fill="#ff86ac", stroke="#9a1a46", stroke_width=2)]
    return out


def _story_grandma(svg, mood):
    """Grandma Wang, the owner of the old house: a grey bun, round glasses, a green cardigan."""
    hair, cardigan = "#d8d4d0", "#5fa36a"
    out = [el("circle", cx=150, cy=78, r=38, fill=hair, stroke="#9a948e", stroke_width=3),
           el("path", d=d("M", 50, 380, "C", 50, 296, 90, 276, 150, 276, "C", 210, 276, 250, 296, 250, 380, "Z"),
              fill=svg.lin(0, 276, 0, 380, [(0, lighter(cardigan, 0.25)), (1, cardigan)]), stroke="#2f6a3a",
              stroke_width=4),
           el("path", d=d("M", 122, 278, "L", 150, 340, "L", 178, 278, "Z"), fill="#fff4e0"),
           el("circle", cx=150, cy=352, r=6, fill="#f3e0a0", stroke="#8a6a30", stroke_width=2),
           el("rect", x=136, y=238, width=28, height=42, fill=STORY_SKIN),
           el("ellipse", cx=150, cy=176, rx=80, ry=82, fill=STORY_SKIN, stroke="#c08a6a", stroke_width=3),
           el("path", d=d("M", 70, 176, "C", 66, 96, 234, 96, 230, 176, "C", 214, 128, 86, 128, 70, 176, "Z"),
              fill=hair, stroke="#9a948e", stroke_width=2)]
    out += _story_eyes(150, 186, {0: "smile", 1: "sad", 2: "smile"}.get(mood, "smile"))
    for x in (116, 184):
        out.append(el("circle", cx=x, cy=186, r=22, fill="#ffffff", opacity=0.25, stroke="#7a5a3a", stroke_width=4))
    out += [el("path", d=d("M", 138, 186, "L", 162, 186), stroke="#7a5a3a", stroke_width=4),
            el("ellipse", cx=100, cy=222, rx=14, ry=8, fill="#ff8a9a", opacity=0.5),
            el("ellipse", cx=200, cy=222, rx=14, ry=8, fill="#ff8a9a", opacity=0.5),
            el("path", d=d("M", 96, 160, "Q", 104, 156, 112, 160), fill="none", stroke="#e0b8a0", stroke_width=2)]
    if mood == 1:
        out.append(el("path", d=d("M", 134, 232, "Q", 150, 226, 166, 232), fill="none", stroke="#a0404a",
                      stroke_width=4, stroke_linecap="round"))
    elif mood == 2:
        out += [el("path", d=d("M", 126, 224, "Q", 150, 258, 174, 224, "Z"), fill="#c0404a"),
                el("path", d=poly_d(star_points(246, 110, 16, 6, n=4, rot=0)), fill="#ffd54a"),
                el("path", d=poly_d(star_points(58, 130, 11, 4, n=4, rot=0)), fill="#ffd54a")]
    else:
        out.append(el("path", d=d("M", 132, 228, "Q", 150, 244, 168, 228), fill="none", stroke="#a0404a",
                      stroke_width=4, stroke_linecap="round"))
    return out


def draw_story_panel(svg):
    """The speech panel: warm cream paper in a pink rim."""
    return [el("path", d=rrect_d(4, 10, 1112, 176, 28), **SHADOW),
            el("path", d=rrect_d(4, 4, 1112, 176, 28), fill=svg.lin(0, 4, 0, 180, [(0, "#fffaf0"), (1, "#ffe9cf")]),
               stroke="#e0708e", stroke_width=6),
            el("path", d=rrect_d(18, 16, 1084, 152, 20), fill="none", stroke="#f4b8c4", stroke_width=2,
               stroke_dasharray="10 8")]


def draw_story_nameplate(svg):
    return _pill(svg, 200, 52, "#ff6f9a", "#ffb0c8", "#9a1a46")


def draw_story_bar(svg):
    return [el("rect", x=0, y=0, width=64, height=32, fill="#120a18")]


def draw_story_skip(svg):
    return _pill(svg, 150, 60, "#6a5a7a", "#a898b8", "#2b1d33")


def draw_story_street(svg):
    """An old street at the end of the subway line: a platform sign, low houses, a tree."""
    out = [el("rect", x=0, y=0, width=640, height=400, fill=svg.lin(0, 0, 0, 400, [(0, "#bfe4ff"), (1, "#fff0d8")])),
           el("rect", x=0, y=300, width=640, height=100, fill="#c9b79a"),
           el("rect", x=0, y=296, width=640, height=8, fill="#8a7a60")]
    for k, (x, w, h, roof) in enumerate([(20, 150, 150, "#b0503a"), (190, 130, 120, "#7a5a9a"),
                                         (340, 160, 170, "#3a7a8a"), (520, 110, 130, "#b07a3a")]):
        out += [el("rect", x=x, y=300 - h, width=w, height=h, fill="#f4e6d0", stroke="#8a6a4a", stroke_width=3),
                el("path", d=poly_d([(x - 10, 300 - h), (x + w / 2, 300 - h - 40), (x + w + 10, 300 - h)]),
                   fill=roof, stroke=darker(roof, 0.4), stroke_width=3),
                el("rect", x=x + w / 2 - 16, y=250, width=32, height=50, fill="#8a5a3a")]
        out.append(el("rect", x=x + 14, y=300 - h + 20, width=28, height=24, fill="#ffe9a0", stroke="#8a6a4a",
                      stroke_width=2))
    out += [el("rect", x=560, y=200, width=10, height=100, fill="#5a5a6a"),
            el("path", d=rrect_d(520, 170, 90, 40, 8), fill="#2b6ac0", stroke="#0e3a7c", stroke_width=3),
            el("rect", x=534, y=186, width=62, height=8, rx=4, fill="#ffffff"),
            el("ellipse", cx=320, cy=420, rx=340, ry=40, fill="#ffffff", opacity=0.3)]
    return out


def draw_story_house(svg):
    """The full-screen view of Grandma Wang's old house, ivy on its walls."""
    out = [el("rect", x=0, y=0, width=1280, height=720,
              fill=svg.lin(0, 0, 0, 720, [(0, "#a8d8ff"), (0.7, "#fff2dc"), (1, "#f6dcb0")])),
           el("circle", cx=1080, cy=130, r=70, fill=svg.rad(1080, 130, 70, [(0, "#fffbe0"), (1, "#ffe08a")])),
           el("rect", x=0, y=560, width=1280, height=160, fill=svg.lin(0, 560, 0, 720, [(0, "#8cc870"), (1, "#5a9a48")])),
           el("rect", x=390, y=280, width=500, height=300, fill="#efe0c4", stroke="#7a5a3a", stroke_width=6),
           el("path", d=poly_d([(350, 290), (640, 110), (930, 290)]), fill="#a4503a", stroke="#5a2a1a", stroke_width=6),
           el("rect", x=590, y=430, width=100, height=150, fill="#8a5a3a", stroke="#4a2a1a", stroke_width=5),
           el("circle", cx=672, cy=510, r=6, fill="#ffd54a")]
    for x in (440, 740):
        out += [el("rect", x=x, y=340, width=100, height=90, fill="#ffe9a0", stroke="#7a5a3a", stroke_width=5),
                el("path", d=d("M", x + 50, 340, "V", 430, "M", x, 385, "H", x + 100), stroke="#7a5a3a", stroke_width=4)]
    for k in range(9):  # ivy on the left wall
        cx, cy = 400 + (k % 3) * 34, 300 + k * 28
        out.append(el("path", d=LEAF_D, transform=f"translate({num(cx)},{num(cy)}) scale(0.5)", fill="#3d9a48",
                      stroke="#1a5a21", stroke_width=3))
    for x in (160, 1120):
        out += [el("rect", x=x - 12, y=440, width=24, height=130, fill="#8a5a3a"),
                el("circle", cx=x, cy=420, r=80, fill="#5aaa50", stroke="#2a6a2a", stroke_width=4)]
    return out


def draw_story_phone(svg):
    """An old red telephone ringing."""
    return [el("ellipse", cx=150, cy=262, rx=110, ry=14, **SHADOW),
            el("path", d=d("M", 60, 250, "L", 90, 150, "L", 210, 150, "L", 240, 250, "Z"), fill="#e0403a",
               stroke="#86181a", stroke_width=5, stroke_linejoin="round"),
            el("circle", cx=150, cy=200, r=32, fill="#fff4e0", stroke="#86181a", stroke_width=4),
            el("circle", cx=150, cy=200, r=10, fill="#86181a"),
            el("path", d=d("M", 50, 130, "C", 50, 80, 250, 80, 250, 130, "L", 226, 146, "C", 200, 118, 100, 118, 74, 146,
                           "Z"), fill="#e0403a", stroke="#86181a", stroke_width=5, stroke_linejoin="round"),
            el("path", d=d("M", 26, 70, "Q", 14, 100, 26, 130), fill="none", stroke="#ffb000", stroke_width=6,
               stroke_linecap="round"),
            el("path", d=d("M", 274, 70, "Q", 286, 100, 274, 130), fill="none", stroke="#ffb000", stroke_width=6,
               stroke_linecap="round"),
            el("path", d=d("M", 8, 56, "Q", -8, 100, 8, 144), fill="none", stroke="#ffd54a", stroke_width=5,
               stroke_linecap="round"),
            el("path", d=d("M", 292, 56, "Q", 308, 100, 292, 144), fill="none", stroke="#ffd54a", stroke_width=5,
               stroke_linecap="round")]


def draw_story_sunset(svg):
    """The finished living room in the evening sun: a sofa, a lamp, a window of orange sky."""
    out = [el("rect", x=0, y=0, width=640, height=400, fill="#f8e2c0"),
           el("rect", x=0, y=300, width=640, height=100, fill=svg.lin(0, 300, 0, 400, [(0, "#c98c52"), (1, "#9a6232")])),
           el("rect", x=380, y=50, width=200, height=170, fill=svg.lin(0, 50, 0, 220, [(0, "#ff9a5a"), (1, "#ffe08a")]),
              stroke="#7a4a22", stroke_width=6),
           el("circle", cx=480, cy=190, r=36, fill="#ffcf5a", opacity=0.9),
           el("path", d=d("M", 480, 50, "V", 220, "M", 380, 135, "H", 580), stroke="#7a4a22", stroke_width=5),
           el("path", d=poly_d([(380, 220), (580, 220), (640, 400), (300, 400)]), fill="#ffd27a", opacity=0.35)]
    out += [el("path", d=rrect_d(60, 200, 260, 110, 26), fill="#e06a8a", stroke="#8a2a4a", stroke_width=5),
            el("path", d=rrect_d(40, 230, 50, 90, 18), fill="#d05a7a", stroke="#8a2a4a", stroke_width=5),
            el("path", d=rrect_d(290, 230, 50, 90, 18), fill="#d05a7a", stroke="#8a2a4a", stroke_width=5),
            el("path", d=rrect_d(100, 214, 80, 40, 14), fill="#ffe0ea", stroke="#8a2a4a", stroke_width=3),
            el("rect", x=596, y=150, width=8, height=160, fill="#5a3a2a"),
            el("path", d=poly_d([(570, 110), (630, 110), (616, 150), (584, 150)]), fill="#ffe9a0", stroke="#8a6a30",
               stroke_width=4),
            el("ellipse", cx=200, cy=340, rx=150, ry=26, fill="#7ab0d8", stroke="#3a6a8a", stroke_width=4)]
    return out


def _register_story():
    for mood, look in ((0, "smiling"), (1, "eager, one fist raised")):
        asset(f"dialog/role1_{mood}", 300, 380, f"the helper girl Xiaomei, {look}",
              f"story dialogs: the left speaker (role 1) with mood {mood}",
              lambda s, m=mood: _story_girl(s, m))
    for mood, look in ((0, "kindly smiling"), (1, "wistful"), (2, "delighted, with sparkles")):
        asset(f"dialog/role2_{mood}", 300, 380, f"Grandma Wang with round glasses and a grey bun, {look}",
              f"story dialogs: the right speaker (role 2) with mood {mood}",
              lambda s, m=mood: _story_grandma(s, m))
    asset("dialog/panel", 1120, 190, "cream speech panel in a pink rim",
          "story dialogs: the speaker frames' text panel (Prefabs/Dialog)", draw_story_panel)
    asset("dialog/nameplate", 200, 52, "pink name plate", "story dialogs: the speaker's name", draw_story_nameplate)
    asset("dialog/bar", 64, 32, "near-black strip", "story dialogs: the letterbox bars, stretched", draw_story_bar)
    asset("dialog/skip", 150, 60, "muted purple pill", "story dialogs: the skip button", draw_story_skip)
    asset("dialog/street", 640, 400, "an old street of low houses by a subway sign",
          "dialog 1: the staged picture of the arrival", draw_story_street)
    asset("dialog/house", 1280, 720, "an old house with ivy under a sunny sky",
          "dialog 1: the full-screen background of the house", draw_story_house)
    asset("dialog/phone", 300, 280, "a ringing red telephone", "dialog 4: the shaken picture of the call",
          draw_story_phone)
    asset("dialog/sunset", 640, 400, "a living room in the evening sun", "dialog 5: the finished first room",
          draw_story_sunset)


_register_story()
# Editor: the level editor's palette pictures, cells and controls
# --------------------------------------------------------------------------

def editor_draw_cake(svg):
    return [el("ellipse", cx=40, cy=54, rx=34, ry=14, fill="#ffffff", stroke="#c9b79c", stroke_width=3),
            el("path", d="M12 30 H68 V52 Q40 62 12 52 Z", fill=svg.lin(0, 30, 0, 60, [(0, "#ffd9a8"), (1, "#e8a766")]),
               stroke="#a4622b", stroke_width=3),
            el("ellipse", cx=40, cy=30, rx=28, ry=10, fill="#ffe9f0", stroke="#d98aa6", stroke_width=3),
            el("circle", cx=40, cy=24, r=6, fill="#e23a4f")]


def editor_draw_cloth(svg):
    return [el("path", d=rrect_d(8, 8, 64, 64, 10), fill="#fff4dc", stroke="#c9a86a", stroke_width=4,
               stroke_dasharray="6 4"),
            el("path", d=rrect_d(18, 18, 20, 20, 4), fill="#e23a4f"),
            el("path", d=rrect_d(42, 18, 20, 20, 4), fill="#f2c230"),
            el("path", d=rrect_d(18, 42, 20, 20, 4), fill="#3fae4f"),
            el("path", d=rrect_d(42, 42, 20, 20, 4), fill="#3b82d6")]


def editor_draw_oil(svg):
    return [el("path", d="M14 44 Q10 22 32 20 Q44 8 58 22 Q74 30 64 50 Q58 70 36 64 Q14 64 14 44 Z",
               fill=svg.rad(40, 40, 32, [(0, "#5b4a3a"), (1, "#2b2119")]), stroke="#1a120c", stroke_width=3),
            el("ellipse", cx=32, cy=32, rx=8, ry=4, fill="#ffffff", opacity=0.35)]


def editor_draw_grass(svg):
    return [el("path", d=rrect_d(4, 4, 72, 72, 12), fill=svg.lin(0, 4, 0, 76, [(0, "#9be37a"), (1, "#4fae3c")]),
               stroke="#2f7a25", stroke_width=3),
            el("path", d="M20 60 L24 40 L28 60 M36 60 L40 34 L44 60 M52 60 L56 42 L60 60", stroke="#2f7a25",
               stroke_width=4, stroke_linecap="round", fill="none")]


def editor_draw_empty(svg):
    return [el("path", d=rrect_d(6, 6, 68, 68, 10), fill="#ffffff", opacity=0.25, stroke="#ffffff",
               stroke_width=4, stroke_dasharray="8 6")]


def editor_draw_cell(svg):
    return [el("path", d=rrect_d(3, 3, 74, 74, 8), fill="#ffffff", opacity=0.08, stroke="#ffffff",
               stroke_width=2, stroke_opacity=0.55)]


def editor_draw_board_code(code):
    marks = {0: ("#8fd0ff", ""), 1: ("#9aa0a6", "M20 20 L60 60 M60 20 L20 60"),
             2: ("#ffb347", "M40 18 V56 M26 44 L40 58 L54 44"), 3: ("#5a5f66", "M18 40 H62 M18 30 H62 M18 50 H62")}
    fill, mark = marks[code]

    def draw(svg):
        out = [el("path", d=rrect_d(4, 4, 72, 72, 10), fill=fill, opacity=0.85, stroke="#ffffff", stroke_width=3)]
        if mark:
            out.append(el("path", d=mark, stroke="#ffffff", stroke_width=7, stroke_linecap="round", fill="none"))
        return out
    return draw


def editor_draw_button(svg):
    return sl_draw_round_button(svg, "#ffd36b", "#f08a24", "#a4541a")


def editor_draw_delete(on):
    def draw(svg):
        light, dark = ("#ff8a8a", "#d22f2f") if on else ("#d8d8d8", "#8a8a8a")
        return [el("circle", cx=40, cy=40, r=34, fill=svg.lin(0, 6, 0, 74, [(0, light), (1, dark)]),
                   stroke="#ffffff", stroke_width=5),
                el("path", d="M26 30 H54 M30 30 L33 58 H47 L50 30 M35 24 H45", stroke="#ffffff", stroke_width=5,
                   stroke_linecap="round", stroke_linejoin="round", fill="none")]
    return draw


def editor_draw_panel(svg):
    return [el("path", d=rrect_d(4, 4, 432, 692, 30), fill=svg.lin(0, 4, 0, 696, [(0, "#fff6e4"), (1, "#f6dcb4")]),
               stroke="#c98a4a", stroke_width=6)]


def editor_draw_field(svg):
    return [el("path", d=rrect_d(2, 2, 156, 46, 12), fill="#ffffff", stroke="#c98a4a", stroke_width=3)]


def _register_editor():
    for name, shows, draw in [("cake", "cake on a plate", editor_draw_cake),
                              ("cloth", "quilt with four colour patches", editor_draw_cloth),
                              ("oil", "dark oil puddle", editor_draw_oil),
                              ("grass", "green grass patch", editor_draw_grass),
                              ("empty", "dashed empty square", editor_draw_empty)]:
        asset("m3game/box/editor/" + name, 80, 80, shows, "level editor palette picture", draw)
    asset("ui/editor/cell", 80, 80, "faint square outline", "level editor grid cell (template Prefabs/Editer/Cell)",
          editor_draw_cell)
    for code, shows in [(0, "light blue tile"), (1, "grey tile with a cross"), (2, "orange tile with a down arrow"),
                        (3, "dark tile with bars")]:
        asset(f"ui/editor/board{code}", 80, 80, shows, f"level editor board code -{code} (boardSps[{code}])",
              editor_draw_board_code(code))
    asset("ui/editor/button", 240, 90, "orange rounded button", "level editor buttons", editor_draw_button)
    asset("ui/editor/delete_off", 80, 80, "grey round bin button", "level editor delete mode off (deleteSp)",
          editor_draw_delete(False))
    asset("ui/editor/delete_on", 80, 80, "red round bin button", "level editor delete mode on (deleteSp2)",
          editor_draw_delete(True))
    asset("ui/editor/panel", 440, 700, "cream panel with an orange rim", "level editor tool panel and message box",
          editor_draw_panel)
    asset("ui/editor/field", 160, 50, "white rounded field", "level editor input fields and drop-downs",
          editor_draw_field)


_register_editor()
# Shop: the shop's item cards, the pack cards and the video offers
# --------------------------------------------------------------------------

SHOP_HEAPS = [1, 2, 3, 4, 5, 6]  # diamonds drawn on the shop's six cards, smallest first


def draw_shop_heap(svg, n):
    """A heap of n diamonds, the biggest in front, centred in 160 x 120."""
    spots = [(40, 40), (80, 30), (20, 18), (60, 14), (100, 18), (40, 0)][:n]
    xs = [x for x, _ in spots]
    dx = 80 - (min(xs) + max(xs) + 65) / 2
    out = []
    for k, (x, y) in reversed(list(enumerate(spots))):
        out.append(scaled(draw_soup(svg), 0.9 - 0.05 * k, x + dx, y + 20))
    return out


def draw_shop_card(svg):
    return [el("path", d=rrect_d(6, 10, 248, 286, 24), **SHADOW),
            el("path", d=rrect_d(4, 4, 252, 286, 24), fill=svg.lin(0, 0, 0, 290, [(0, "#f6f0ff"), (1, "#c9b8ff")]),
               stroke="#5a3aa8", stroke_width=4),
            el("path", d=rrect_d(24, 22, 212, 150, 20), fill="#ffffff", opacity=0.5)]


def draw_shop_price(svg):
    return draw_pill(svg, 200, 70, "#8fe06a", "#3dab48", "#1a5a21")


def draw_shop_more(svg):
    return draw_pill(svg, 240, 90, "#ffe27a", "#f5b82a", "#8a5a08") + [
        el("path", d="M104 30 L124 46 L104 62", stroke="#ffffff", stroke_width=9, fill="none",
           stroke_linecap="round", stroke_linejoin="round"),
        el("path", d="M124 30 L144 46 L124 62", stroke="#ffffff", stroke_width=9, fill="none",
           stroke_linecap="round", stroke_linejoin="round")]


def draw_shop_counter(svg):
    return [el("path", d=rrect_d(30, 8, 226, 50, 25), fill="#2b1d5a", opacity=0.75, stroke="#ffffff",
               stroke_width=3)]


def draw_pack_card(svg, top, bottom, rim):
    return [el("path", d=rrect_d(8, 14, 624, 560, 40), **SHADOW),
            el("path", d=rrect_d(4, 4, 632, 560, 40), fill=svg.lin(0, 0, 0, 564, [(0, top), (1, bottom)]),
                stroke=rim, stroke_width=6),
            el("path", d=rrect_d(34, 120, 572, 300, 28), fill="#ffffff", opacity=0.82, stroke=rim, stroke_width=3)]


PACK_LOOKS = {
    "EpicPack": ("#c79bff", "#6a3ad0", "#2e1470", "violet"),
    "LuckyPack": ("#9ef0a0", "#2fae5a", "#0e5226", "green"),
    "ValuePack": ("#9fd8ff", "#2f86d8", "#0e3a70", "blue"),
    "WarmPack": ("#ffc89a", "#f0762a", "#7a2e08", "orange"),
    "MerryPack": ("#ff9fb8", "#d83a5e", "#6e0e24", "red"),
}


def draw_video_coin_bar(svg, fill):
    if fill:
        return [el("path", d=rrect_d(2, 2, 396, 36, 18), fill=svg.lin(0, 2, 0, 38, [(0, "#9fe8ff"), (1, "#2f9ae8")]))]
    return [el("path", d=rrect_d(2, 2, 396, 36, 18), fill="#3a2a5a", opacity=0.6, stroke="#ffffff", stroke_width=3)]


def draw_video_coin_bubble(svg):
    return [el("path", d=rrect_d(4, 4, 192, 124, 24), fill="#ffffff", stroke="#d98b3a", stroke_width=4),
            el("path", d=poly_d([(86, 126), (100, 146), (114, 126)]), fill="#ffffff", stroke="#d98b3a",
               stroke_width=4, stroke_linejoin="round"),
            el("path", d=rrect_d(84, 120, 32, 10, 2), fill="#ffffff"),
            scaled(draw_gift_popup_box(svg), 0.42, 45, 10)]


def draw_video_fixture_lock(svg):
    return [el("path", d="M40 56 L40 38 A30 30 0 0 1 100 38 L100 56", fill="none", stroke="#8a5a08", stroke_width=12),
            el("path", d=rrect_d(20, 54, 100, 80, 16), fill=svg.lin(0, 54, 0, 134, [(0, "#ffe27a"), (1, "#f5a82a")]),
               stroke="#8a5a08", stroke_width=5),
            el("circle", cx=70, cy=88, r=10, fill="#8a5a08"),
            el("path", d="M70 92 L70 112", stroke="#8a5a08", stroke_width=8, stroke_linecap="round")]


def _register_shop():
    sh = "economy/shop/"
    asset(sh + "card", 260, 300, "lilac card with a white window", "shop: the card of one item", draw_shop_card)
    for k, n in enumerate(SHOP_HEAPS):
        asset(f"{sh}heap{k + 1}", 160, 140, f"heap of {n} blue diamond(s)",
              f"shop: the picture of item {k + 1}", lambda s, n=n: draw_shop_heap(s, n))
    asset(sh + "price", 200, 70, "green price tag", "shop and packs: the price button (the price is text)",
          draw_shop_price)
    asset(sh + "more", 240, 90, "yellow button with a double arrow", "shop: the button to the second page",
          draw_shop_more)
    asset(sh + "counter", 260, 64, "dark violet pill", "shop: the gold and diamond counters", draw_shop_counter)
    for name, (top, bottom, rim, colour) in PACK_LOOKS.items():
        asset(f"PackSell/{name}_bg", 640, 580, f"{colour} pack card with a white window",
              f"pack panel PackSell/{name}: the card",
              lambda s, t=top, b=bottom, r=rim: draw_pack_card(s, t, b, r))
    asset(sh + "bar_bg", 400, 40, "dark rounded track", "free-diamond offer: the track of the video bar",
          lambda s: draw_video_coin_bar(s, False))
    asset(sh + "bar_fill", 400, 40, "blue rounded bar", "free-diamond offer: the video bar (filled 1/5 a video)",
          lambda s: draw_video_coin_bar(s, True))
    asset(sh + "bubble", 200, 150, "white speech bubble holding a pink gift box",
          "free-diamond offer: the preview of the fifth video's gift", draw_video_coin_bubble)
    asset(sh + "lock", 140, 140, "golden padlock", "furniture variant offer: the locked variant", draw_video_fixture_lock)


_register_shop()
# Chooser: the variant chooser's bar, thumbnail frames, badge, OK and
# pointer; the room progress bar's fill, gift boxes and reward bubble.
# --------------------------------------------------------------------------

def chooser_draw_bar(svg):
    """The cream tray behind the thumbnails."""
    tray = rrect_d(4, 4, 512, 132, 30)
    return [shadow_of(tray, 0, 4),
            el("path", d=tray, fill=svg.lin(0, 4, 0, 136, [(0, "#fffaf0"), (1, "#f6dfb4")]),
               stroke="#b5651d", stroke_width=4),
            el("path", d=rrect_d(12, 10, 496, 34, 16), fill="#ffffff", opacity=0.35)]


def _chooser_cell(svg, rim, inner, glow):
    card = rrect_d(4, 4, 112, 112, 20)
    out = [el("path", d=card, fill=svg.lin(0, 4, 0, 116, [(0, "#fffdf6"), (1, inner)]), stroke=rim,
              stroke_width=5)]
    if glow:
        out += [el("path", d=rrect_d(10, 10, 100, 100, 16), fill="none", stroke="#ffffff", stroke_width=3,
                   opacity=0.8),
                sparkle(100, 18, 7)]
    return out


def chooser_draw_cell_off(svg):
    return _chooser_cell(svg, "#c9a77c", "#efe0c6", False)


def chooser_draw_cell_on(svg):
    return _chooser_cell(svg, "#f08a00", "#ffe08a", True)


def chooser_draw_video_cell_off(svg):
    return _chooser_cell(svg, "#9c7fc0", "#e6dbf4", False)


def chooser_draw_video_cell_on(svg):
    return _chooser_cell(svg, "#8a3fd6", "#d8b8ff", True)


def chooser_draw_video_badge(svg):
    """A purple film badge: the variant is unlocked by a video."""
    return [el("circle", cx=22, cy=24, r=19, **SHADOW),
            el("circle", cx=22, cy=22, r=19, fill=svg.rad(16, 16, 24, [(0, "#d6a8ff"), (1, "#7a2fc0")]),
               stroke="#ffffff", stroke_width=3),
            el("path", d=poly_d([(17, 13), (17, 31), (31, 22)]), fill="#ffffff")]


def chooser_draw_ok(svg):
    out = draw_round_button(svg, 110, "#3fae2a", "#9be870", "#1d5a14")
    out.append(el("path", d=d("M", 31, 57, "L", 48, 74, "L", 80, 38), fill="none", stroke="#ffffff",
                  stroke_width=11, stroke_linecap="round", stroke_linejoin="round"))
    return out


def chooser_draw_ok_video(svg):
    """OK while the locked variant is shown: a video button."""
    out = draw_round_button(svg, 110, "#8a3fd6", "#d6a8ff", "#3e1470")
    out += [el("path", d=rrect_d(24, 34, 62, 42, 10), fill="#3e1470", opacity=0.7),
            el("path", d=poly_d([(46, 42), (46, 68), (68, 55)]), fill="#ffffff")]
    return out


def _chooser_pointer(up):
    tip, base = (4, 26) if up else (26, 4)
    return [el("path", d=poly_d([(4, base), (36, base), (20, tip)]), fill="#fffaf0", stroke="#b5651d",
               stroke_width=3, stroke_linejoin="round")]


def chooser_draw_pointer_down(svg):
    return _chooser_pointer(False)


def chooser_draw_pointer_up(svg):
    return _chooser_pointer(True)


def chooser_draw_progress_fill(svg):
    return [el("path", d=rrect_d(2, 2, 452, 28, 14), fill=svg.lin(0, 2, 0, 30, [(0, "#b6f27a"), (1, "#3fae2a")])),
            el("path", d=rrect_d(10, 5, 436, 8, 4), fill="#ffffff", opacity=0.45)]


def _chooser_gift(svg, w, box, lid, ribbon):
    cx = w / 2
    bw, bh = w * 0.7, w * 0.45
    bx, by = cx - bw / 2, w * 0.45
    return [el("path", d=rrect_d(bx, by + 3, bw, bh, 6), **SHADOW),
            el("path", d=rrect_d(bx, by, bw, bh, 6), fill=svg.lin(0, by, 0, by + bh, [(0, box), (1, lid)]),
               stroke="#5a2a10", stroke_width=2.5),
            el("path", d=rrect_d(bx - w * 0.05, by - w * 0.14, bw + w * 0.1, w * 0.16, 5), fill=lid,
               stroke="#5a2a10", stroke_width=2.5),
            el("rect", x=cx - w * 0.06, y=by - w * 0.14, width=w * 0.12, height=bh + w * 0.14, fill=ribbon),
            el("ellipse", cx=cx - w * 0.12, cy=by - w * 0.2, rx=w * 0.13, ry=w * 0.08, fill=ribbon,
               stroke="#5a2a10", stroke_width=2),
            el("ellipse", cx=cx + w * 0.12, cy=by - w * 0.2, rx=w * 0.13, ry=w * 0.08, fill=ribbon,
               stroke="#5a2a10", stroke_width=2),
            sparkle(w * 0.86, w * 0.2, w * 0.07)]


def chooser_draw_gift_half(svg):
    return _chooser_gift(svg, 64, "#ff8fb8", "#e0507f", "#ffe070")


def chooser_draw_gift_full(svg):
    return _chooser_gift(svg, 72, "#ffe070", "#f0a020", "#e0302a")


def chooser_draw_reward_bubble(svg):
    """The preview bubble under a gift box, with its pointer at the top."""
    return [el("path", d=rrect_d(4, 18, 232, 100, 20), **SHADOW),
            el("path", d=rrect_d(4, 14, 232, 100, 20), fill="#fffaf0", stroke="#b5651d", stroke_width=3),
            el("path", d=poly_d([(108, 16), (120, 2), (132, 16)]), fill="#fffaf0", stroke="#b5651d",
               stroke_width=3, stroke_linejoin="round"),
            el("rect", x=106, y=14, width=28, height=5, fill="#fffaf0")]


def _register_chooser():
    asset("ui/home/select_bar", 520, 140, "cream tray with an orange rim",
          "variant chooser: the bar behind the thumbnails (SelectPanel's selectBar)", chooser_draw_bar)
    asset("ui/home/select_cell_0", 120, 120, "cream card with a tan rim",
          "variant chooser: a thumbnail not selected", chooser_draw_cell_off)
    asset("ui/home/select_cell_1", 120, 120, "golden card with an orange rim and a sparkle",
          "variant chooser: the selected thumbnail", chooser_draw_cell_on)
    asset("ui/home/select_video_cell_0", 120, 120, "lilac card with a purple rim",
          "variant chooser: the video-locked thumbnail, not selected", chooser_draw_video_cell_off)
    asset("ui/home/select_video_cell_1", 120, 120, "violet card with a purple rim and a sparkle",
          "variant chooser: the video-locked thumbnail, selected", chooser_draw_video_cell_on)
    asset("ui/home/select_video_badge", 44, 44, "purple round badge with a play sign",
          "variant chooser: the video badge on the locked thumbnail", chooser_draw_video_badge)
    asset("ui/home/select_ok", 110, 110, "green round button with a tick",
          "variant chooser: OK", chooser_draw_ok)
    asset("ui/home/select_ok_video", 110, 110, "purple round button with a film-play badge",
          "variant chooser: OK while the video-locked variant is shown", chooser_draw_ok_video)
    asset("ui/home/select_pointer_down", 40, 30, "cream triangle pointing down",
          "variant chooser: the pointer from the bar down to the item", chooser_draw_pointer_down)
    asset("ui/home/select_pointer_up", 40, 30, "cream triangle pointing up",
          "variant chooser: the pointer when the bar sits below the item", chooser_draw_pointer_up)
    asset("ui/home/progress_fill", 456, 32, "green pill with a shine",
          "room progress bar: the fill (main screen and Prefabs/TopBar_Progress)", chooser_draw_progress_fill)
    asset("ui/home/gift_half", 64, 64, "pink gift box with a yellow bow",
          "room progress bar: the half-way gift box", chooser_draw_gift_half)
    asset("ui/home/gift_full", 72, 72, "golden gift box with a red bow",
          "room progress bar: the full gift box", chooser_draw_gift_full)
    asset("ui/home/reward_bubble", 240, 120, "cream bubble with a pointer at the top",
          "room progress bar: the preview of a gift box's rewards", chooser_draw_reward_bubble)


_register_chooser()

# --------------------------------------------------------------------------
# Pass: the season screen, its track, the gold pass pages and the medal
# --------------------------------------------------------------------------

def pass_draw_panel(svg, w, h, top, bottom, rim):
    return [shadow_of(rrect_d(8, 8, w - 16, h - 16, 40), dy=6),
            el("path", d=rrect_d(8, 8, w - 16, h - 16, 40), fill=svg.lin(0, 8, 0, h - 8, [(0, top), (1, bottom)]),
               stroke=rim, stroke_width=8),
            el("path", d=rrect_d(28, 24, w - 56, 90, 28), fill="#ffffff", opacity=0.4)]


def pass_draw_cell(svg, light, dark, rim):
    return [shadow_of(rrect_d(5, 5, 120, 120, 22)),
            el("path", d=rrect_d(5, 5, 120, 120, 22), fill=svg.lin(0, 5, 0, 125, [(0, light), (1, dark)]),
               stroke=rim, stroke_width=5),
            el("path", d=rrect_d(14, 12, 102, 26, 12), fill="#ffffff", opacity=0.4)]


def pass_draw_lock(svg):
    return [el("path", d="M10 22 V15 C10 4 30 4 30 15 V22", fill="none", stroke="#6a6a78", stroke_width=5),
            el("path", d=rrect_d(4, 20, 32, 26, 6), fill=svg.lin(0, 20, 0, 46, [(0, "#ffe27a"), (1, "#c98a00")]),
               stroke="#7a5200", stroke_width=3),
            el("circle", cx=20, cy=31, r=4, fill="#7a5200"),
            el("rect", x=18, y=32, width=4, height=8, fill="#7a5200")]


def pass_draw_column(svg, light, dark, rim):
    return [el("circle", cx=27, cy=27, r=24, fill=svg.rad(27, 22, 26, [(0, light), (1, dark)]),
               stroke=rim, stroke_width=4)]


def pass_draw_star(svg):
    return [el("polygon", points=star_points(43, 45, 40, 18), fill=svg.lin(0, 5, 0, 85, [(0, "#fff08a"), (1, "#f0a000")]),
               stroke="#9a5a00", stroke_width=4, stroke_linejoin="round")]


def pass_draw_bar(svg, w, h, light, dark, rim):
    return [el("path", d=rrect_d(2, 2, w - 4, h - 4, (h - 4) / 2), fill=svg.lin(0, 2, 0, h - 2, [(0, light), (1, dark)]),
               stroke=rim, stroke_width=3)]


def pass_draw_medal(svg, points):
    """The level's pass medal: a ribbon and a gold disc with the points a win brings."""
    tones = {3: ("#fff08a", "#e0a000"), 2: ("#e8f0ff", "#9aa6c0"), 1: ("#ffd2a8", "#c0703a")}[points]
    out = [el("polygon", points="14,2 26,2 30,22 20,18 10,22", fill="#d9334a"),
           el("polygon", points="30,2 42,2 46,22 36,18 26,22", fill="#3b8be0"),
           el("circle", cx=28, cy=34, r=20, fill=svg.lin(0, 14, 0, 54, [(0, tones[0]), (1, tones[1])]),
              stroke="#7a4a00", stroke_width=3)]
    return out + _digits(points, 19, 22, 0.72, ink="#7a4a00", width=6)


def pass_draw_shine(svg):
    return [el("circle", cx=60, cy=60, r=58, fill=svg.rad(60, 60, 58, [(0, "#fffbe0", 0.95), (0.5, "#ffe27a", 0.6),
                                                                     (1, "#ffb000", 0.0)]))]


def pass_draw_spark(svg):
    return [el("polygon", points=star_points(60, 60, 56, 14, n=4, rot=-90.0), fill="#fff6c0", opacity=0.9),
            el("circle", cx=60, cy=60, r=16, fill="#ffffff")]


def pass_draw_help(svg):
    return [el("circle", cx=32, cy=32, r=28, fill=svg.lin(0, 4, 0, 60, [(0, "#8ad0ff"), (1, "#2a7fd0")]),
               stroke="#ffffff", stroke_width=4),
            el("path", d="M23 25 C23 14 41 14 41 25 C41 32 32 32 32 40", fill="none", stroke="#ffffff",
               stroke_width=6, stroke_linecap="round"),
            el("circle", cx=32, cy=49, r=4, fill="#ffffff")]


def pass_draw_badge(svg):
    return [el("circle", cx=90, cy=90, r=80, fill=svg.rad(90, 80, 86, [(0, "#fff08a"), (1, "#e09000")]),
               stroke="#8a5200", stroke_width=7),
            el("polygon", points=star_points(90, 92, 54, 24), fill="#ffffff", opacity=0.85)]


def _register_pass():
    asset("ui/pass/panel", 1180, 660, "wide lilac rounded panel with a purple rim", "the season screen's panel (bg)",
          lambda s: pass_draw_panel(s, 1180, 660, "#f6ecff", "#d8c2ff", "#7b4fc2"))
    asset("ui/pass/gold_panel", 640, 600, "golden rounded panel with a brown rim", "the gold pass pages' panel (bg)",
          lambda s: pass_draw_panel(s, 640, 600, "#fff8dc", "#ffd98a", "#b07000"))
    asset("ui/pass/cell_free", 130, 130, "light blue rounded tile", "a free-track reward cell",
          lambda s: pass_draw_cell(s, "#e6f6ff", "#9cd2f5", "#3a7fb8"))
    asset("ui/pass/cell_gold", 130, 130, "golden rounded tile", "a gold-track reward cell",
          lambda s: pass_draw_cell(s, "#fff4c2", "#f2c04a", "#a06a00"))
    asset("ui/pass/claim", 112, 44, "green rounded button", "a cell's claim button",
          lambda s: pass_draw_bar(s, 112, 44, "#a2e683", "#2e9e4f", "#1a5a21"))
    asset("ui/pass/lock", 40, 48, "golden padlock", "the lock over a gold cell and the track's lock marker",
          pass_draw_lock)
    asset("ui/pass/lock_line", 8, 420, "thin golden line", "the lock line after the last reached level (suoLine)",
          lambda s: [el("rect", x=1, y=0, width=6, height=420, fill="#f2b000", opacity=0.9)])
    asset("ui/pass/column_off", 54, 54, "grey disc", "an unreached level's marker (spIcon2)",
          lambda s: pass_draw_column(s, "#e4e4ea", "#9a9aa8", "#6a6a78"))
    asset("ui/pass/column_on", 54, 54, "golden disc", "a level reached on this screen (spIcon1)",
          lambda s: pass_draw_column(s, "#fff08a", "#e0a000", "#9a5a00"))
    asset("ui/pass/star", 86, 86, "golden star", "the level being worked toward", pass_draw_star)
    asset("ui/pass/bar_bg", 480, 40, "dark purple pill", "the experience bar's frame",
          lambda s: pass_draw_bar(s, 480, 40, "#6a4a9a", "#3a2266", "#22123f"))
    asset("ui/pass/bar_fill", 468, 30, "green pill", "the experience bar's fill",
          lambda s: pass_draw_bar(s, 468, 30, "#b6f28a", "#3fae49", "#1a5a21"))
    asset("ui/pass/day_bg", 200, 50, "pink pill", "the days left",
          lambda s: pass_draw_bar(s, 200, 50, "#ff9cc0", "#d8336e", "#7a1440"))
    asset("ui/pass/button_gold", 260, 90, "golden rounded button", "buy and upgrade to the gold pass",
          lambda s: pass_draw_bar(s, 260, 90, "#ffe27a", "#e08a00", "#8a4a00"))
    asset("ui/pass/guide_bar", 540, 64, "cream pill", "a line of the pass guide",
          lambda s: pass_draw_bar(s, 540, 64, "#fffdf2", "#ffe8b0", "#c08a30"))
    asset("ui/pass/help", 64, 64, "white question mark on a blue disc", "the season screen's guide button",
          pass_draw_help)
    asset("ui/pass/badge", 180, 180, "golden disc with a white star", "the gold pass emblem", pass_draw_badge)
    asset("ui/pass/shine", 120, 120, "soft golden glow", "the sweep over a newly reached cell", pass_draw_shine)
    asset("ui/pass/spark", 120, 120, "four-pointed white sparkle", "the level-up effects", pass_draw_spark)
    for i, points in enumerate((3, 2, 1)):
        asset(f"ui/pass/medal{i}", 56, 56, f"medal with ribbons showing {points}",
              f"the level's pass medal for {points} points (Jiangpai paiSps entry {i})",
              lambda s, points=points: pass_draw_medal(s, points))
    for n in (1, 2):
        asset(f"reward/lihe{n}", 100, 100, "wrapped gift box" + (" with a gold ribbon" if n == 2 else ""),
              f"a pass reward shown as gift box {n}", lambda s, n=n: [g(*draw_gift_box(s, n), transform="translate(8 6)")])


_register_pass()
def tutorial_draw_hand(svg):
    """A white cartoon hand pointing up with its index finger; the fingertip is near the top middle."""
    hand = d("M", 40, 8, "C", 47, 8, 50, 13, 50, 19, "L", 50, 52,
             "C", 53, 48, 62, 48, 64, 55, "C", 68, 52, 76, 53, 77, 60, "C", 81, 58, 88, 60, 88, 68,
             "L", 88, 92, "C", 88, 110, 76, 122, 58, 122, "L", 50, 122, "C", 36, 122, 28, 114, 22, 104,
             "L", 8, 80, "C", 4, 72, 14, 64, 22, 72, "L", 30, 80, "L", 30, 19, "C", 30, 13, 33, 8, 40, 8, "Z")
    return [el("path", d=hand, fill=svg.lin(0, 8, 0, 122, [(0, "#ffffff"), (1, "#ffe2c8")]),
               stroke="#5a3214", stroke_width=4, stroke_linejoin="round"),
            el("path", d=d("M", 64, 56, "L", 64, 72, "M", 77, 61, "L", 77, 74), fill="none",
               stroke="#5a3214", stroke_width=3, stroke_linecap="round"),
            el("ellipse", cx=37, cy=20, rx=4, ry=6, fill="#ffffff", opacity=0.8)]


def tutorial_draw_bubble(svg):
    """A cream speech bubble with a brown rim and a small tail at the bottom left."""
    body = rrect_d(6, 6, 508, 140, 30)
    return [el("path", d=d("M", 60, 140, "L", 44, 172, "L", 100, 140, "Z"), fill="#fff6e2",
               stroke="#8a4a1e", stroke_width=5, stroke_linejoin="round"),
            el("path", d=body, fill=svg.lin(0, 6, 0, 146, [(0, "#fffdf6"), (1, "#ffeccc")]),
               stroke="#8a4a1e", stroke_width=5),
            el("path", d=rrect_d(18, 14, 484, 30, 15), fill="#ffffff", opacity=0.6)]


def tutorial_draw_frame(svg):
    """A white rounded frame drawn around a rectangular cut-out (stretched to any size)."""
    return [el("path", d=rrect_d(6, 6, 148, 148, 24), fill="none", stroke="#ffffff", stroke_width=8),
            el("path", d=rrect_d(14, 14, 132, 132, 18), fill="none", stroke="#ffe070", stroke_width=3,
               stroke_dasharray="10 8")]


def tutorial_draw_tap(svg):
    """Two rings around a dot: the tap-to-continue mark."""
    return [el("circle", cx=40, cy=40, r=34, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.6),
            el("circle", cx=40, cy=40, r=22, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.85),
            el("circle", cx=40, cy=40, r=10, fill="#ffe070", stroke="#8a4a1e", stroke_width=3)]


def _register_tutorial():
    asset("ui/guide/hand", 96, 128, "white cartoon hand pointing up",
          "tutorial overlay: the hand that taps or swipes (Prefabs/guide)", tutorial_draw_hand)
    asset("ui/guide/bubble", 520, 180, "cream speech bubble with a brown rim",
          "tutorial overlay: the text bubble", tutorial_draw_bubble)
    asset("ui/guide/frame", 160, 160, "white rounded frame with a dashed gold inner line",
          "tutorial overlay: the frame around a rectangular cut-out", tutorial_draw_frame)
    asset("ui/guide/tap", 80, 80, "two white rings around a gold dot",
          "tutorial overlay: the tap-to-continue mark", tutorial_draw_tap)


_register_tutorial()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

