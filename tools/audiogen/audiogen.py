#!/usr/bin/env python3
"""Sound generator.

Synthesises every sound clip of the game as a small WAV file (mono,
22050 Hz, 16-bit) under assets/Audios, plus the list assets/Audios/SOUNDS.md.
Python 3 standard library only, and deterministic: the noise comes from a
seeded generator of our own, so the same script always writes the same bytes.
Run it again after a change and commit the result:

    python3 tools/audiogen/audiogen.py            # writes into assets/Audios
    python3 tools/audiogen/audiogen.py --out DIR  # writes into DIR instead
    python3 tools/audiogen/audiogen.py --list     # prints the clip names only
    python3 tools/audiogen/audiogen.py --check    # fails when assets/Audios differs

The clip names are the ones the game plays ("Audios/<name>"); names are
case-sensitive.
"""

import argparse
import filecmp
import math
import os
import struct
import sys
import tempfile
import wave

RATE = 22050
TAU = 2.0 * math.pi
NYQUIST_SAFE = 0.45 * RATE
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Audios"))

# --------------------------------------------------------------------------
# Building blocks. A sound is a list of floats in [-1, 1] at RATE.
# --------------------------------------------------------------------------


def samples(seconds):
    return int(round(seconds * RATE))


class Noise:
    """White noise from a 32-bit xorshift, seeded by a name."""

    def __init__(self, name):
        seed = 2166136261
        for ch in name.encode("utf-8"):
            seed = ((seed ^ ch) * 16777619) & 0xFFFFFFFF
        self.state = seed or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def lerp(a, b, t):
    return a + (b - a) * t


def env_ad(i, n, attack, curve=4.0):
    """Attack then exponential-like decay over n samples; attack in seconds."""
    a = max(1, samples(attack))
    if i < a:
        return i / a
    t = (i - a) / max(1, n - a)
    return (1.0 - t) ** curve


def tone(freq, seconds, f_end=None, attack=0.005, curve=4.0, partials=((1, 1.0),),
         vibrato=(0.0, 0.0), gain=1.0):
    """A pitched note with a glide from freq to f_end and a decaying envelope.
    partials: (multiple, level) pairs; vibrato: (rate Hz, depth as a ratio)."""
    n = samples(seconds)
    f_end = freq if f_end is None else f_end
    out = [0.0] * n
    phase = 0.0
    vib_rate, vib_depth = vibrato
    for i in range(n):
        t = i / n
        f = freq * (f_end / freq) ** t  # exponential glide sounds even
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(TAU * vib_rate * i / RATE)
        phase += f / RATE
        v = 0.0
        for mult, level in partials:
            if f * mult < NYQUIST_SAFE:  # higher partials would fold back as noise
                v += level * math.sin(TAU * phase * mult)
        out[i] = v * env_ad(i, n, attack, curve) * gain
    return out


def noise(name, seconds, low=None, high=None, low_end=None, high_end=None,
          attack=0.003, curve=3.0, gain=1.0):
    """Filtered noise: `high` is the high-pass corner, `low` the low-pass
    corner (Hz), each gliding to its *_end value over the sound."""
    n = samples(seconds)
    src = Noise(name)
    out = [0.0] * n
    lp = 0.0
    hp_state = 0.0
    for i in range(n):
        t = i / n
        x = src.next()
        if high is not None:
            fc = lerp(high, high if high_end is None else high_end, t)
            a = 1.0 - math.exp(-TAU * fc / RATE)
            hp_state += a * (x - hp_state)
            x = x - hp_state
        if low is not None:
            fc = lerp(low, low if low_end is None else low_end, t)
            a = 1.0 - math.exp(-TAU * fc / RATE)
            lp += a * (x - lp)
            x = lp
        out[i] = x * env_ad(i, n, attack, curve) * gain
    return out


def mix(*parts):
    """Mixes (offset seconds, sound) pairs into one sound."""
    length = max(samples(off) + len(s) for off, s in parts)
    out = [0.0] * length
    for off, s in parts:
        start = samples(off)
        for i, v in enumerate(s):
            out[start + i] += v
    return out


def tremolo(sound, rate, depth):
    return [v * (1.0 - depth * 0.5 * (1.0 + math.sin(TAU * rate * i / RATE)))
            for i, v in enumerate(sound)]


def finish(sound, peak):
    """Scales to the peak and fades the ends by 4 ms so nothing clicks."""
    top = max(abs(v) for v in sound) or 1.0
    scale = peak / top
    out = [v * scale for v in sound]
    fade = min(samples(0.004), len(out) // 2)
    for i in range(fade):
        k = i / fade
        out[i] *= k
        out[-1 - i] *= k
    return out


def note(name):
    """Frequency of a note name such as "C5", "F#4" or "Bb3" (A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    semis += (int(rest) - 4) * 12
    return 440.0 * 2.0 ** (semis / 12.0)


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))
GLASS = ((1, 1.0), (2.76, 0.5), (5.4, 0.25), (8.9, 0.1))
WOOD = ((1, 1.0), (2.3, 0.4), (4.1, 0.15))
SOFT = ((1, 1.0), (2, 0.2))


def chime(freq, seconds=0.35, gain=1.0):
    return tone(freq, seconds, attack=0.003, curve=3.0, partials=BELL, gain=gain)


def arpeggio(notes, step, seconds=0.35, gain=1.0):
    return mix(*[(k * step, chime(note(n), seconds, gain)) for k, n in enumerate(notes)])


def thud(freq=120, seconds=0.12, gain=1.0):
    return tone(freq, seconds, f_end=freq * 0.5, attack=0.002, curve=3.0, partials=SOFT, gain=gain)


def whoosh(name, seconds, rising=True, gain=1.0):
    lo, hi = (300.0, 3500.0) if rising else (3500.0, 300.0)
    return noise(name, seconds, high=lo * 0.5, high_end=hi * 0.5, low=lo * 2, low_end=hi * 2,
                 attack=seconds * 0.4, curve=1.5, gain=gain)


def boom(name, seconds=0.6, gain=1.0):
    return mix((0, noise(name, seconds, low=900, low_end=150, attack=0.002, curve=2.5, gain=gain)),
               (0, tone(90, seconds, f_end=35, attack=0.002, curve=2.0, gain=gain * 0.9)))


def pop(freq=350, seconds=0.06, gain=1.0):
    return tone(freq, seconds, f_end=freq * 3, attack=0.001, curve=2.0, partials=SOFT, gain=gain)


def zap(start, end, seconds, gain=1.0):
    return tone(start, seconds, f_end=end, attack=0.002, curve=2.0,
                partials=((1, 1.0), (2, 0.3), (3, 0.1)), gain=gain)


# --------------------------------------------------------------------------
# The clips: name, what it is, how it is made.
# --------------------------------------------------------------------------

MATCH_NOTES = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"]


def match_sound(k):
    root = note(MATCH_NOTES[k - 1])
    return mix((0, chime(root, 0.3)), (0.05, chime(root * 1.5, 0.3, 0.6)), (0.1, chime(root * 2, 0.3, 0.3)))


CLIPS = []


def clip(name, what, peak=0.8):
    def register(make):
        CLIPS.append((name, what, peak, make))
        return make
    return register


for _k in range(1, 9):
    clip(f"match{_k}", f"cascade step {_k} of a clear: a bright chime, step by step higher")(
        lambda k=_k: match_sound(k))

clip("button", "tap on a button: a soft click", 0.6)(
    lambda: mix((0, tone(1400, 0.045, f_end=900, attack=0.001, curve=3.0, partials=SOFT)),
                (0, noise("button", 0.012, high=2000, gain=0.3))))
clip("button2", "not enough gold: a low two-note bonk", 0.6)(
    lambda: mix((0, tone(392, 0.14, attack=0.003, curve=2.5, partials=WOOD)),
                (0.12, tone(294, 0.2, attack=0.003, curve=2.5, partials=WOOD))))
clip("button3", "closing button: a lower, rounder click", 0.6)(
    lambda: mix((0, tone(900, 0.06, f_end=600, attack=0.001, curve=3.0, partials=SOFT)),
                (0, noise("button3", 0.01, high=1500, gain=0.25))))

clip("m_swap", "a swap that is refused: a short swoosh there and back")(
    lambda: mix((0, whoosh("m_swap_a", 0.12, True, 0.7)), (0.16, whoosh("m_swap_b", 0.12, False, 0.7))))
clip("m_5left", "five moves left: two gentle warning beeps")(
    lambda: mix((0, tone(880, 0.14, attack=0.005, curve=1.5, partials=((1, 1), (3, 0.15)))),
                (0.2, tone(880, 0.14, attack=0.005, curve=1.5, partials=((1, 1), (3, 0.15))))))
clip("m_bubble", "a bubble bursts: a quick pop")(lambda: mix((0, pop(380, 0.07)), (0.01, noise("m_bubble", 0.02, high=3000, gain=0.2))))
clip("target", "the goal banner slides: a short rising three-note chime")(lambda: arpeggio(["G5", "C6", "E6"], 0.07, 0.35))
clip("hengshu", "a row or column rocket: a rising whoosh")(
    lambda: mix((0, whoosh("hengshu", 0.35, True)), (0, tone(300, 0.35, f_end=1200, attack=0.05, curve=1.5, gain=0.25))))
clip("bomb", "an area special goes off: a round boom")(lambda: boom("bomb", 0.55))
clip("color_begin", "a colour special starts: a rising shimmer")(
    lambda: mix(*[(0.04 * k, chime(note(n), 0.3, 0.7)) for k, n in enumerate(["C6", "E6", "G6", "B6", "D7"])]))
clip("color_line", "a colour trail leaves: a short sparkling zap", 0.6)(lambda: zap(1500, 2600, 0.1))
clip("rookie_fly", "a fly special takes off: a rising whoosh with a whistle")(
    lambda: mix((0, whoosh("rookie_fly", 0.4, True, 0.8)), (0.05, tone(600, 0.35, f_end=1500, attack=0.05, curve=1.5, gain=0.3))))
clip("m_qiqiu", "a balloon bursts: a bigger pop")(
    lambda: mix((0, pop(250, 0.09)), (0, noise("m_qiqiu", 0.06, high=1200, curve=2.0, gain=0.5))))
clip("color_color", "two colour specials combined: a wide sweeping shimmer")(
    lambda: mix(*[(0.05 * k, chime(note(n), 0.45, 0.6)) for k, n in
                  enumerate(["C5", "G5", "C6", "E6", "G6", "C7", "E7"])]))
clip("m_super", "two area specials combined: a deep double boom")(
    lambda: mix((0, boom("m_super_a", 0.7)), (0.12, boom("m_super_b", 0.5, 0.7))))
clip("col_bomb", "an area and a line special combined: a boom with a whoosh")(
    lambda: mix((0, whoosh("col_bomb", 0.3, True, 0.6)), (0.15, boom("col_bomb_b", 0.5))))
clip("col_col", "two line specials combined: two crossing whooshes")(
    lambda: mix((0, whoosh("col_col_a", 0.3, True)), (0.1, whoosh("col_col_b", 0.3, True, 0.8))))
clip("game_fly_end", "a fly lands on its cell: a soft thud with a tick")(
    lambda: mix((0, thud(160, 0.12)), (0, noise("game_fly_end", 0.02, high=2500, gain=0.3))))
clip("m_energy", "the energy bar fills: a rising charge")(
    lambda: tone(300, 0.3, f_end=900, attack=0.1, curve=1.5, partials=((1, 1), (2, 0.3)), vibrato=(18, 0.02)))
clip("m_drop", "a piece lands: a soft low thud", 0.5)(lambda: thud(150, 0.08))
clip("m_cage", "a cage is hit: a metallic clank")(
    lambda: mix((0, tone(520, 0.25, attack=0.001, curve=4.0, partials=GLASS)), (0, noise("m_cage", 0.03, high=2000, gain=0.4))))
clip("m_sand", "a sand floor or oil is hit: a dry crunch")(lambda: noise("m_sand", 0.15, high=800, low=5000, curve=2.5))
clip("m_wood", "a carton or cover is hit: a wooden knock")(lambda: tone(330, 0.12, attack=0.001, curve=4.0, partials=WOOD))
clip("m_dengpao", "a lamp is hit: a glassy tink")(lambda: tone(1800, 0.2, attack=0.001, curve=4.0, partials=GLASS))
clip("m_cake", "a cake is hit: a soft squish")(
    lambda: mix((0, noise("m_cake", 0.15, low=1200, low_end=400, curve=2.0)), (0, tone(200, 0.12, f_end=140, curve=3.0, gain=0.5))))
clip("m_bubble_machine", "a bubble machine charges: a short bubbling")(
    lambda: mix((0, pop(300, 0.06)), (0.07, pop(420, 0.06, 0.8)), (0.14, pop(360, 0.06, 0.7))))
clip("m_washing", "a bread machine works: a brief whirr")(
    lambda: tremolo(noise("m_washing", 0.3, high=300, low=2000, attack=0.05, curve=1.5), 30, 0.6))
clip("m_giftbox", "a gift or toy box is hit: paper rustle and a jingle")(
    lambda: mix((0, noise("m_giftbox", 0.12, high=1500, low=6000, curve=2.0, gain=0.6)), (0.04, chime(note("E6"), 0.25, 0.6)),
                (0.09, chime(note("A6"), 0.25, 0.5))))
clip("m_jerry1", "a jewel is hit: a high sparkle")(lambda: mix((0, chime(note("B6"), 0.25)), (0.05, chime(note("E7"), 0.2, 0.5))))
clip("m_jerry2", "a jewel grows back: a two-note sparkle upward")(
    lambda: mix((0, chime(note("E6"), 0.2, 0.7)), (0.08, chime(note("B6"), 0.3))))
clip("m_ice", "ice is hit: a crisp crack")(
    lambda: mix((0, noise("m_ice", 0.1, high=3000, curve=3.0)), (0, tone(2400, 0.15, attack=0.001, curve=4.0, partials=GLASS, gain=0.5))))
clip("m_ice_machine", "an ice machine freezes a piece: a falling frosty shimmer")(
    lambda: mix(*[(0.04 * k, chime(note(n), 0.25, 0.6)) for k, n in enumerate(["E7", "C7", "A6", "E6"])]))
clip("m_rubber", "rubber is hit: a boing")(lambda: tone(180, 0.28, f_end=320, attack=0.003, curve=2.0, partials=SOFT, vibrato=(14, 0.08)))
clip("m_pingzi", "a bottle breaks: a glass clink")(
    lambda: mix((0, tone(1300, 0.2, attack=0.001, curve=4.0, partials=GLASS)), (0.03, tone(1750, 0.15, attack=0.001, curve=4.0, partials=GLASS, gain=0.6))))
clip("m_jelly", "a jelly is hit: a wobbly squelch")(lambda: tone(140, 0.22, f_end=220, attack=0.005, curve=2.0, partials=SOFT, vibrato=(20, 0.12)))
clip("m_grassbag", "a grass bag is hit: a leafy rustle")(lambda: noise("m_grassbag", 0.2, high=1500, low=7000, attack=0.02, curve=2.0))
clip("m_stone", "a stone is hit: a low stony crack")(
    lambda: mix((0, noise("m_stone", 0.12, low=1500, curve=3.0)), (0, thud(110, 0.12, 0.6))))
clip("grass", "grass grows on a cell: a soft rustle rising into a note")(
    lambda: mix((0, noise("grass", 0.18, high=2000, low=8000, attack=0.03, curve=2.0, gain=0.5)), (0.05, chime(note("G6"), 0.25, 0.6))))
clip("m_duck", "a duck leaves the board: a small quack")(
    lambda: tone(520, 0.16, f_end=380, attack=0.01, curve=1.5, partials=((1, 1), (2, 0.6), (3, 0.4), (4, 0.25), (5, 0.15)), vibrato=(30, 0.03)))
clip("game_target_complete", "a goal is complete: a bright four-note chime")(lambda: arpeggio(["C6", "E6", "G6", "C7"], 0.08, 0.45))
clip("m_timebomb", "a time bomb goes off: a tick, then a boom")(
    lambda: mix((0, tone(2000, 0.03, attack=0.001, curve=3.0)), (0.06, boom("m_timebomb", 0.5))))
clip("m_jumpdown", "a thrown special lands: a thud with a small bounce")(
    lambda: mix((0, thud(140, 0.12)), (0.13, thud(170, 0.08, 0.4))))
clip("ui_prop_show", "the tool shop opens: a quick upward swoosh")(
    lambda: mix((0, whoosh("ui_prop_show", 0.18, True, 0.7)), (0.1, chime(note("C6"), 0.2, 0.5))))
clip("m_tool1", "the hammer: a solid bonk")(
    lambda: mix((0, tone(220, 0.18, f_end=150, attack=0.001, curve=3.0, partials=WOOD)), (0, noise("m_tool1", 0.04, low=3000, gain=0.5))))
clip("m_tool2", "the row and column tool: two zaps across")(
    lambda: mix((0, zap(800, 2000, 0.15)), (0.1, zap(800, 2000, 0.15, 0.8))))
clip("m_tool3", "the bomb tool: a fuse fizz and a pop")(
    lambda: mix((0, noise("m_tool3", 0.2, high=4000, attack=0.02, curve=1.0, gain=0.4)), (0.18, pop(260, 0.08))))
clip("m_tool4", "the windmill: a whirling whoosh")(lambda: tremolo(whoosh("m_tool4", 0.6, True), 12, 0.7))
clip("ui_streak_reward", "the win-streak gift: a short fanfare")(lambda: arpeggio(["C5", "E5", "G5", "C6", "E6"], 0.08, 0.5))
clip("m_step", "extra moves are added: two rising blips")(
    lambda: mix((0, tone(660, 0.09, attack=0.003, curve=2.0, partials=SOFT)), (0.09, tone(990, 0.12, attack=0.003, curve=2.0, partials=SOFT))))
clip("combine1", "a special is placed by a booster: an upward sparkle")(
    lambda: mix((0, zap(900, 1800, 0.15, 0.5)), (0.05, chime(note("A6"), 0.3, 0.7))))
clip("combine2", "a special forms: a bright metallic shimmer")(
    lambda: mix((0, tone(1100, 0.3, attack=0.002, curve=3.0, partials=GLASS, gain=0.6)), (0.03, chime(note("E6"), 0.3, 0.6))))
clip("bomb_bomb", "the double bomb's second blast: a big boom")(lambda: boom("bomb_bomb", 0.75))
clip("m_collect", "a piece reaches its goal: a soft high blip", 0.6)(
    lambda: tone(1320, 0.1, f_end=1600, attack=0.003, curve=2.0, partials=SOFT))

# The shuffle and the combo voices: the longer the cascade, the higher and
# longer the fanfare.
clip("m_exchange", "the board is shuffled: a swirling whoosh up and down")(
    lambda: mix((0, whoosh("m_exchange_a", 0.35, True, 0.7)), (0.3, whoosh("m_exchange_b", 0.35, False, 0.7))))
clip("m_good", "a cascade of 4: a bright two-note call")(lambda: arpeggio(["E5", "G5"], 0.09, 0.4))
clip("m_great", "a cascade of 5: a bright three-note call")(lambda: arpeggio(["E5", "G5", "C6"], 0.09, 0.4))
clip("m_nice", "a cascade of 6: a four-note call")(lambda: arpeggio(["G5", "C6", "E6", "G6"], 0.08, 0.4))
clip("m_excellent", "a cascade of 7 or more: a five-note fanfare")(
    lambda: arpeggio(["C5", "E5", "G5", "C6", "E6"], 0.08, 0.5))

# The level end: the win banner, the win popup's entrance and the moves
# running out.
clip("ui_win", "the level is won: a rising major fanfare")(
    lambda: mix((0, arpeggio(["C5", "E5", "G5", "C6"], 0.1, 0.5)), (0.4, chime(note("E6"), 0.6, 0.8))))
clip("ui_win_show", "the win popup comes in: a soft sparkling sweep")(
    lambda: mix(*[(0.05 * k, chime(note(n), 0.35, 0.6)) for k, n in enumerate(["G5", "C6", "E6", "G6"])]))
clip("ui_noStep", "the moves ran out: a falling two-note sigh")(
    lambda: mix((0, tone(523, 0.22, attack=0.01, curve=2.0, partials=SOFT)),
                (0.2, tone(392, 0.35, f_end=370, attack=0.01, curve=2.0, partials=SOFT))))

def _register_lives():
    """The lives, reward and booster popups."""
    clip("ui_booster", "a booster is bought: a bright coin-like double ping")(
        lambda: mix((0, chime(note("A5"), 0.25, 0.8)), (0.07, chime(note("E6"), 0.35, 0.8))))
    clip("ui_gift_showup", "a gift box bursts open: a pop and a rising sparkle")(
        lambda: mix((0, pop(300, 0.08)), (0.04, whoosh("ui_gift_showup", 0.3, True, 0.5)),
                    *[(0.08 + 0.05 * k, chime(note(n), 0.3, 0.6)) for k, n in enumerate(["C6", "E6", "G6", "C7"])]))


_register_lives()

def _register_startlose():
    """The level start popup's entrance and the lose popup's sad fall."""
    clip("ui_play", "the level start popup comes in: a bright rising pair of chimes")(
        lambda: mix((0, chime(note("C6"), 0.25, 0.6)), (0.1, chime(note("G6"), 0.35, 0.7))))
    clip("ui_lose", "the level is lost: a slow falling three-note phrase")(
        lambda: mix((0, tone(440, 0.25, attack=0.01, curve=2.0, partials=SOFT)),
                    (0.22, tone(370, 0.25, attack=0.01, curve=2.0, partials=SOFT)),
                    (0.44, tone(294, 0.5, f_end=280, attack=0.01, curve=2.0, partials=SOFT))))


_register_startlose()

# --------------------------------------------------------------------------
# Music: a gentle loop for the level scene. Every note's tail that runs
# past the end is mixed back onto the start, so the loop has no seam.
# --------------------------------------------------------------------------

MUSIC_NAME = "music_game"
MUSIC_BEAT = 0.5  # seconds; 120 beats a minute
MUSIC_CHORDS = [  # one bar of four beats each
    ["C4", "E4", "G4"],
    ["A3", "C4", "E4"],
    ["F3", "A3", "C4"],
    ["G3", "B3", "D4"],
]
MUSIC_MELODY = [  # eighth notes, None for a rest
    "E5", "G5", "C6", "G5", "E5", None, "D5", "E5",
    "C5", "E5", "A5", "E5", "C5", None, "B4", "C5",
    "A4", "C5", "F5", "C5", "A4", None, "G4", "A4",
    "B4", "D5", "G5", "D5", "B4", "D5", "F5", "D5",
]


def music():
    bar = 4 * MUSIC_BEAT
    total = samples(bar * len(MUSIC_CHORDS))
    parts = []
    for k, chord in enumerate(MUSIC_CHORDS):
        start = k * bar
        for n in chord:  # a soft pad: slow attack, held through the bar
            parts.append((start, tone(note(n), bar + 0.4, attack=0.35, curve=1.2, partials=SOFT, gain=0.16)))
        parts.append((start, tone(note(chord[0]) / 2, bar, attack=0.02, curve=1.5, partials=SOFT, gain=0.3)))
    for k, n in enumerate(MUSIC_MELODY):
        if n:
            parts.append((k * MUSIC_BEAT / 2, tone(note(n), 0.6, attack=0.004, curve=3.0, partials=BELL, gain=0.22)))
    long = mix(*parts)
    loop = long[:total] + [0.0] * max(0, total - len(long))
    for i in range(total, len(long)):
        loop[i - total] += long[i]
    top = max(abs(v) for v in loop)
    return [v * 0.5 / top for v in loop]


# --------------------------------------------------------------------------
# Writing
# --------------------------------------------------------------------------


def wav_bytes_write(path, sound):
    frames = bytearray()
    for v in sound:
        v = max(-1.0, min(1.0, v))
        frames += struct.pack("<h", int(round(v * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def sounds_md():
    lines = [
        "# Sounds",
        "",
        "Every file here is written by `tools/audiogen/audiogen.py` (mono, 22050 Hz,",
        "16-bit WAV); change the generator and run it again rather than editing a",
        "file. The game plays a clip as \"Audios/<name>\".",
        "",
        "| clip | what it is |",
        "|---|---|",
    ]
    for name, what, _, _ in CLIPS:
        lines.append(f"| `{name}` | {what} |")
    lines.append(f"| `{MUSIC_NAME}` | background music of the level scene: a gentle "
                 f"{len(MUSIC_CHORDS) * 4 * MUSIC_BEAT:g} s loop (C, Am, F, G), seamless |")
    return "\n".join(lines) + "\n"


def names():
    return [name for name, _, _, _ in CLIPS] + [MUSIC_NAME]


def write_all(out):
    os.makedirs(out, exist_ok=True)
    for name, _, peak, make in CLIPS:
        wav_bytes_write(os.path.join(out, name + ".wav"), finish(make(), peak))
    wav_bytes_write(os.path.join(out, MUSIC_NAME + ".wav"), music())
    with open(os.path.join(out, "SOUNDS.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write(sounds_md())


def check(committed):
    """Regenerates into a temporary folder and compares byte for byte."""
    with tempfile.TemporaryDirectory() as tmp:
        write_all(tmp)
        wanted = sorted(os.listdir(tmp))
        have = sorted(os.listdir(committed)) if os.path.isdir(committed) else []
        problems = []
        for f in wanted:
            if f not in have:
                problems.append(f"missing: {f}")
            elif not filecmp.cmp(os.path.join(tmp, f), os.path.join(committed, f), shallow=False):
                problems.append(f"differs from the generator: {f}")
        for f in have:
            if f not in wanted:
                problems.append(f"not made by the generator: {f}")
    for p in problems:
        print(f"audiogen --check: {committed}: {p}", file=sys.stderr)
    if problems:
        print("audiogen --check: run python3 tools/audiogen/audiogen.py and commit the result", file=sys.stderr)
        return 1
    print(f"audiogen --check: {len(wanted)} files match", file=sys.stderr)
    return 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder to write (default: assets/Audios)")
    parser.add_argument("--list", action="store_true", help="print the clip names only")
    parser.add_argument("--check", action="store_true", help="compare the folder with a fresh run")
    args = parser.parse_args(argv)
    if args.list:
        print("\n".join(names()))
        return 0
    if args.check:
        return check(args.out)
    write_all(args.out)
    return 0


def _register_winmain():
    """The win popup's coins and the main screen's reward icons."""
    clip("ui_win_coin", "coins fly from the win popup to its gold bar: a quick run of coin clinks")(
        lambda: mix(*[(0.07 * k, tone(note(n), 0.12, attack=0.001, curve=3.0, partials=GLASS))
                      for k, n in enumerate(["E6", "G6", "C7", "E6", "G6", "C7"])]))
    clip("ui_item_fly", "reward icons fly to their counters: a light rising swish with a chime")(
        lambda: mix((0, whoosh("ui_item_fly", 0.3, True, 0.5)), (0.22, chime(note("A6"), 0.3, 0.6))))


_register_winmain()
def _register_rooms():
    """Sounds of the room scene and the step purchase."""
    clip("furniture_buy", "a step is bought: a coin jingle falling into place", 0.7)(
        lambda: mix((0, chime(note("A5"), 0.2, 0.7)), (0.08, chime(note("E6"), 0.3, 0.8)),
                    (0, noise("furniture_buy", 0.05, high=6000, gain=0.2))))
    clip("ui_fixture_click", "a bought furniture item is tapped: a light wooden knock", 0.6)(
        lambda: mix((0, tone(660, 0.08, attack=0.002, curve=3.0, partials=WOOD)),
                    (0, noise("ui_fixture_click", 0.015, high=2500, gain=0.25))))
    clip("ui_room_complete", "a room is finished: a warm rising arpeggio with a bell")(
        lambda: mix((0, arpeggio(["G4", "C5", "E5", "G5", "C6"], 0.12, 0.6)), (0.6, chime(note("C6"), 0.8, 0.9))))


_register_rooms()


def _register_story():
    """The story dialogs: the speaker's chime, the staged pictures and the subway of the first scene."""
    clip("ui_guide", "a speaker's line or a dialog closes: a soft two-note bubble", 0.6)(
        lambda: mix((0, chime(note("E6"), 0.18, 0.6)), (0.07, chime(note("A6"), 0.22, 0.5))))
    clip("dialog_ditie", "the first story scene: a subway train rolling in and slowing down", 0.6)(
        lambda: mix((0, tremolo(noise("dialog_ditie", 1.6, high=180, low=900, attack=0.3, curve=1.2), 6, 0.5)),
                    (1.2, tone(660, 0.35, attack=0.01, curve=2.0, partials=SOFT, gain=0.5)),
                    (1.5, tone(523, 0.5, attack=0.01, curve=2.0, partials=SOFT, gain=0.5))))
    clip("dialog_day", "a staged picture darkens the screen: a warm rising shimmer")(
        lambda: mix(*[(0.08 * k, chime(note(n), 0.5, 0.5)) for k, n in enumerate(["C5", "G5", "C6", "E6"])]))
    clip("dialog_fb", "a staged picture comes in shaking: a quick buzz", 0.6)(
        lambda: tremolo(tone(220, 0.3, attack=0.005, curve=1.5, partials=((1, 1), (2, 0.5), (3, 0.3))), 40, 0.8))
    clip("dialog_ring", "a telephone's ring: a bright bell trill", 0.6)(
        lambda: tremolo(tone(1320, 0.18, attack=0.002, curve=1.5, partials=GLASS), 30, 0.7))
    clip("dialog_share", "a photo is taken and sent: a shutter click and a whoosh")(
        lambda: mix((0, noise("dialog_share", 0.03, high=3000, gain=0.6)), (0.05, pop(900, 0.04)),
                    (0.12, whoosh("dialog_share_b", 0.3, True, 0.6))))


_register_story()
def _register_chooser():
    """The variant chooser and the room progress bar."""
    clip("furniture_chose", "a thumbnail of the variant chooser is tapped: a soft pop", 0.6)(
        lambda: mix((0, tone(880, 0.07, attack=0.002, curve=3.0, partials=WOOD)),
                    (0.03, chime(note("E6"), 0.15, 0.4))))
    clip("ui_fixture_change", "a variant is placed: a sparkling two-note chime", 0.7)(
        lambda: mix((0, chime(note("C6"), 0.25, 0.6)), (0.1, chime(note("G6"), 0.35, 0.7)),
                    (0, noise("ui_fixture_change", 0.04, high=7000, gain=0.15))))
    clip("ui_progress", "the room progress bar fills: a short rising run", 0.7)(
        lambda: arpeggio(["C5", "E5", "G5", "C6"], 0.08, 0.5))


_register_chooser()

def _register_pass():
    """The season pass and the gold pass."""
    clip("ui_purchase", "a purchase goes through: a cash-register ding with a bright sparkle")(
        lambda: mix((0, chime(note("C6"), 0.3, 0.8)), (0.08, chime(note("G6"), 0.4, 0.8)),
                    *[(0.16 + 0.05 * k, chime(note(n), 0.25, 0.5)) for k, n in enumerate(["C7", "E7", "G7"])]))
    clip("ui_goldPassUnlock1", "a pass level-up starts: a rising shimmer toward the lock")(
        lambda: mix((0, whoosh("ui_goldPassUnlock1", 0.45, True, 0.5)), (0.3, chime(note("E6"), 0.3, 0.6))))
    clip("ui_goldPassUnlock2", "a pass level opens: a lock clicks and a fanfare rings")(
        lambda: mix((0, pop(500, 0.05)), (0.06, arpeggio(["G5", "C6", "E6", "G6"], 0.08, 0.5)),
                    (0.4, chime(note("C7"), 0.6, 0.7))))
    clip("ui_get_jp", "a pass medal is earned: a short golden ping")(
        lambda: mix((0, chime(note("A5"), 0.25, 0.7)), (0.06, chime(note("A6"), 0.3, 0.6))))
    clip("ui_get_jp2", "the pass medal reaches the pass banner: a soft landing chime")(
        lambda: mix((0, chime(note("E6"), 0.35, 0.6)), (0.1, chime(note("B6"), 0.4, 0.5))))


_register_pass()

def _register_tutorial():
    """The tutorial overlay."""
    clip("guide", "a tutorial tip pops up: two soft rising chimes", 0.6)(
        lambda: mix((0, chime(note("E5"), 0.25, 0.6)), (0.1, chime(note("B5"), 0.35, 0.7))))


_register_tutorial()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
