#!/usr/bin/env python3
"""How often the greedy bot wins each level: the table in assets/maps/README.md.

Every level file assets/maps/map<N>.txt is played by m3sim with the greedy
bot over seeds 1..50, on parallel processes. A game counts as a win when its
result line says "won" (the level end declared the win and the harvest
finished). Every level must be won in 40 % to 95 % of its games, and the
levels must get harder on the whole: the mean win rate of each ten levels
1-10, 11-20, 21-30, 31-40 is at most that of the ten before. A game that ends
"stuck" or "rejected" is a fault of its own.

    tools/winrates/winrates.py            play, check, write the table
    tools/winrates/winrates.py --check    play, check, and compare with the
                                          committed table byte for byte
    tools/winrates/winrates.py --levels 12 30 --no-write
                                          play some levels only and print
                                          their rates (for tuning)

m3sim is taken from --tools DIR (default: the first of build/release/bin,
build/bench/bin and build/test/bin that holds it); every build plays the
same games. Only the Python 3 standard library is used.
"""

import argparse
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

SEEDS = 50
LOW, HIGH = 40, 95  # per cent of the games the greedy bot must win
DECADES = ((1, 10), (11, 20), (21, 30), (31, 40))


def repo_root():
    return os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))


def find_m3sim(given):
    root = repo_root()
    dirs = [given] if given else [os.path.join(root, 'build', p, 'bin') for p in ('release', 'bench', 'test')]
    for d in dirs:
        tool = os.path.join(d, 'm3sim')
        if os.access(tool, os.X_OK):
            return tool
    raise SystemExit(f"winrates: m3sim not found in {', '.join(dirs)}; build it first "
                     "(cmake --build --preset test) or pass --tools DIR")


def level_files(maps):
    """{level number: path} of every map<N>.txt in the folder."""
    found = {}
    for name in os.listdir(maps):
        m = re.fullmatch(r'map([1-9][0-9]*)\.txt', name)
        if m:
            found[int(m.group(1))] = os.path.join(maps, name)
    return dict(sorted(found.items()))


def play(m3sim, path, seed):
    """The result line of one greedy game (a dict), or one saying why there is none."""
    out = subprocess.run([m3sim, '--level-file', path, '--seed', str(seed), '--bot', 'greedy'],
                         capture_output=True, text=True)
    for line in reversed(out.stdout.splitlines()):
        if line.startswith('{"result"'):
            return json.loads(line)
    return {'result': 'rejected', 'error': out.stderr.strip() or f"exit status {out.returncode}"}


def level_record(path):
    with open(path, 'rb') as f:
        return json.loads(f.read().decode('utf-8-sig'))


def measure(m3sim, files, seeds, jobs):
    """{level: {'wins', 'games', 'faults', 'moves_left'}} over seeds 1..seeds."""
    games = [(n, path, seed) for n, path in files.items() for seed in range(1, seeds + 1)]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(lambda g: play(m3sim, g[1], g[2]), games))
    table = {n: {'wins': 0, 'games': 0, 'faults': [], 'moves_left': 0} for n in files}
    for (n, path, seed), r in zip(games, results):
        row = table[n]
        row['games'] += 1
        if r['result'] == 'won':
            row['wins'] += 1
            row['moves_left'] += level_record(path)['move'] - r['moves']
        elif r['result'] in ('stuck', 'rejected'):
            row['faults'].append(f"seed {seed}: {r['result']} {r.get('error', '')}".rstrip())
    return table


def percent(row):
    return round(100 * row['wins'] / row['games']) if row['games'] else 0


GOAL_NAMES = {
    7: 'bottle', 8: 'carton', 9: 'sand', 10: 'grass', 11: 'balloon', 12: 'soup', 13: 'duck', 14: 'cake',
    15: 'jelly', 16: 'bread', 17: 'lamp', 18: 'bubble', 19: 'clump', 20: 'oil', 21: 'cloth', 22: 'jewelry',
    23: 'flowerpot',
}


def goals_text(record):
    parts = []
    for t in record['targets']:
        name = f"colour {t['type']}" if 1 <= t['type'] <= 6 else GOAL_NAMES.get(t['type'], f"type {t['type']}")
        parts.append(f"{t['num']} {name}")
    return ', '.join(parts)


def render(files, table, seeds):
    lines = [
        "# Levels",
        "",
        "`map<N>.txt` is level N, written by `tools/levelgen/levelgen.py` (the levels are",
        "Python data there, each with what it teaches). The table below is written by",
        "`tools/winrates/winrates.py`: the greedy bot of m3sim plays every level with seeds",
        f"1 to {seeds}, and a game is won when the level end declares the win and the harvest",
        f"has finished. Every level is won in {LOW} % to {HIGH} % of the games, and the mean",
        "rate of each ten levels up to level 40 is at most that of the ten before.",
        "The test `level_win_rates_up_to_date` plays them again and fails when the table is stale.",
        "",
        "| level | board | moves | goals | greedy wins | win rate | moves left when won |",
        "|---:|---|---:|---|---:|---:|---:|",
    ]
    for n, path in files.items():
        r = level_record(path)
        row = table[n]
        left = f"{row['moves_left'] / row['wins']:.1f}" if row['wins'] else "-"
        lines.append(f"| {n} | {r['width']} x {r['height']} | {r['move']} | {goals_text(r)} | "
                     f"{row['wins']} of {row['games']} | {percent(row)} % | {left} |")
    means = []
    for lo, hi in DECADES + ((41, 50),):
        rows = [table[n] for n in files if lo <= n <= hi]
        if rows:
            means.append(f"levels {lo} to {hi}: {sum(map(percent, rows)) / len(rows):.0f} %")
    lines += ["", "Mean win rate of " + "; ".join(means) + ".", ""]
    return "\n".join(lines)


def problems_of(files, table):
    problems = []
    for n in files:
        row = table[n]
        problems += [f"map{n}: {f}" for f in row['faults']]
        if not LOW <= percent(row) <= HIGH:
            problems.append(f"map{n}: the greedy bot wins {row['wins']} of {row['games']} games "
                            f"({percent(row)} %); {LOW} % to {HIGH} % are wanted")
    previous = None
    for lo, hi in DECADES:
        rows = [table[n] for n in files if lo <= n <= hi]
        if len(rows) != hi - lo + 1:
            continue
        mean = sum(map(percent, rows)) / len(rows)
        if previous is not None and mean > previous[1]:
            problems.append(f"levels {lo} to {hi} are won more often ({mean:.0f} %) than levels "
                            f"{previous[0]} ({previous[1]:.0f} %): easier levels come first")
        previous = (f"{lo - 10} to {hi - 10}", mean)
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--maps', default=os.path.join(repo_root(), 'assets', 'maps'),
                        help='folder of the level files and the README (default: assets/maps)')
    parser.add_argument('--tools', help='folder holding m3sim')
    parser.add_argument('--check', action='store_true', help='compare with the committed table; write nothing')
    parser.add_argument('--no-write', action='store_true', help='print the rates only')
    parser.add_argument('--levels', type=int, nargs='*', help='only these levels (implies --no-write)')
    parser.add_argument('--seeds', type=int, default=SEEDS, help=argparse.SUPPRESS)
    parser.add_argument('--jobs', type=int, default=os.cpu_count() or 4, help='games played at once')
    args = parser.parse_args(argv)
    m3sim = find_m3sim(args.tools)

    files = level_files(args.maps)
    if not files:
        print(f"winrates: no level files in {args.maps}")
        return 1
    if args.levels:
        files = {n: p for n, p in files.items() if n in args.levels}
        args.no_write = True
    table = measure(m3sim, files, args.seeds, args.jobs)
    if args.no_write:
        for n in files:
            row = table[n]
            print(f"map{n}: {row['wins']} of {row['games']} ({percent(row)} %) {' '.join(row['faults'])}")
        return 0

    problems = problems_of(files, table)
    for p in problems:
        print(p)
    text = render(files, table, args.seeds)
    readme = os.path.join(args.maps, 'README.md')
    if args.check:
        try:
            with open(readme, encoding='utf-8') as f:
                committed = f.read()
        except OSError:
            committed = None
        if committed != text:
            print(f"out of date: {readme}; run tools/winrates/winrates.py and commit the result")
            return 1
        return 1 if problems else 0
    if problems:
        print("table not written: fix the levels above")
        return 1
    with open(readme, 'w', encoding='utf-8') as f:
        f.write(text)
    print(f"wrote {readme}")
    return 0


if __name__ == '__main__':
    sys.exit(main())
