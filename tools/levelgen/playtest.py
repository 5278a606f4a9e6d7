"""Rough play-test of the levels: a greedy player on a simplified board.

It is a designer's aid for choosing move limits and goal counts, not the
game: runs of three and more and 2 x 2 squares clear, runs of 4 and 5, L and
T shapes and squares leave a special, specials fire when swapped or hit, a
popped balloon bursts its eight neighbours, a match breaks the bottles next
to it, and the refill is the game's sweeps (levelgen.refill). Timings, ice,
cages and the other obstacles do not exist here. The player takes, each
move, the swap that collects the most open goal units at once (ties: more
pieces cleared, then at random).
"""

import random
import statistics

import levelgen as lg

NONE, ROW, COL, AREA, COLOUR, FLY = 0, 1, 2, 3, 4, 5
MAX_CASCADES = 60


class EndlessCascade(Exception):
    pass


class Piece:
    __slots__ = ('type', 'special', 'recover')

    def __init__(self, type_, special=NONE, recover=False):
        self.type, self.special, self.recover = type_, special, recover

    def colour(self):
        """The type that matches, or None (specials and bottles never match)."""
        if self.special or self.type == lg.BOTTLE:
            return None
        return self.type


class Game:
    def __init__(self, level, record, rng):
        self.rng = rng
        self.board = lg.Board(record)
        self.goals = [[t["type"], t["num"]] for t in record["targets"]]
        self.moves = record["move"]
        self.creators = record["creators"]
        colour, _ = lg.start_colours(record, rng)
        # The start draws come out of the pool as the board building does.
        self.pool = []
        self.fill_pool()
        for c in self.board.cells:
            if colour[c] in self.pool:
                self.pool.remove(colour[c])
        self.pieces = {}
        listed = {(e["x"], e["y"]): e for e in record["objBoxes"]}
        empty = {(e["x"], e["y"]) for e in record["objIce"]}
        for c in self.board.cells:
            if c in listed:
                e = listed[c]
                special = e["level"] if e["type"] <= 6 else NONE
                self.pieces[c] = Piece(-1 if special else e["type"], special)
            elif c in empty:
                self.pieces[c] = None
            else:
                self.pieces[c] = Piece(colour[c] if colour[c] != -1 else -1,
                                       FLY if colour[c] == -1 else NONE)

    # -- pool -------------------------------------------------------------
    def fill_pool(self):
        for c in self.creators:
            self.pool += [c["k"]] * (3 * c["v"])

    def draw(self):
        if not self.pool:
            self.fill_pool()
        t = self.pool.pop(self.rng.randrange(len(self.pool)))
        return Piece(t, NONE, True)

    # -- goals ------------------------------------------------------------
    def need(self, goal_type):
        for g in self.goals:
            if g[0] == goal_type and g[1] > 0:
                return True
        return False

    def collect(self, goal_type):
        for g in self.goals:
            if g[0] == goal_type and g[1] > 0:
                g[1] -= 1
                return

    def won(self):
        return all(g[1] <= 0 for g in self.goals)

    # -- matching ---------------------------------------------------------
    def col_at(self, c):
        p = self.pieces.get(c)
        return p.colour() if p else None

    def runs(self, c):
        t = self.col_at(c)
        if t is None:
            return 0, 0, False
        return lg.runs_through(self.col_at, c, t)

    def find_matches(self, cells=None):
        """Matched cells and the special each build cell leaves."""
        cells = cells if cells is not None else self.board.cells
        marked, builds = set(), {}
        for c in cells:
            rx, ry, sq = self.runs(c)
            if rx < 3 and ry < 3 and not sq:
                continue
            t = self.col_at(c)
            x, y = c
            group = {c}
            if rx >= 3:
                group |= self.line(c, 1, 0, t)
            if ry >= 3:
                group |= self.line(c, 0, 1, t)
            if sq:
                for ox in (0, -1):
                    for oy in (0, -1):
                        sq_cells = [(x + ox + i, y + oy + j) for i in (0, 1) for j in (0, 1)]
                        if all(self.col_at(s) == t for s in sq_cells):
                            group |= set(sq_cells)
            marked |= group
            if t == lg.BALLOON:
                continue
            if rx >= 5 or ry >= 5:
                code = (5, COLOUR)
            elif rx >= 3 and ry >= 3:
                code = (4, AREA)
            elif rx == 4 or ry == 4:
                code = (3, COL if rx == 4 else ROW)
            elif sq:
                code = (2, FLY)
            else:
                continue
            if c not in builds or builds[c] < code:
                builds[c] = code
        return marked, builds

    def line(self, c, dx, dy, t):
        out = set()
        for s in (1, -1):
            xx, yy = c[0] + s * dx, c[1] + s * dy
            while self.col_at((xx, yy)) == t:
                out.add((xx, yy))
                xx, yy = xx + s * dx, yy + s * dy
        return out

    # -- clearing ---------------------------------------------------------
    def blast(self, c, p, partner_type=None):
        x, y = c
        w, h = self.board.w, self.board.h
        if p.special == ROW:
            return {(i, y) for i in range(w)}
        if p.special == COL:
            return {(x, j) for j in range(h)}
        if p.special == AREA:
            return {(x + i, y + j) for i in range(-2, 3) for j in range(-2, 3)
                    if abs(i) + abs(j) < 4}
        if p.special == COLOUR:
            t = partner_type
            if t is None:
                counts = {}
                for q in self.pieces.values():
                    if q and q.colour() and q.colour() <= 6:
                        counts[q.colour()] = counts.get(q.colour(), 0) + 1
                t = max(counts, key=counts.get) if counts else 1
            return {d for d, q in self.pieces.items() if q and q.colour() == t}
        if p.special == FLY:
            out = {(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)}
            goal_cells = [d for d, q in self.pieces.items() if q and self.is_goal_piece(q)]
            if goal_cells:
                out.add(self.rng.choice(goal_cells))
            return out
        return set()

    def is_goal_piece(self, q):
        if q.type == lg.BALLOON:
            return self.need(lg.GOAL_BALLOON)
        if q.type == lg.BOTTLE:
            return self.need(lg.GOAL_BOTTLE)
        return not q.special and self.need(q.type)

    def pick_builds(self, marked, builds, prefer=()):
        """One special per group of matched cells of one colour: the swapped
        cell when it is in the group, else the cell with the strongest run."""
        chosen, seen = {}, set()
        for start in sorted(marked, key=lambda c: (c[1], c[0])):
            if start in seen:
                continue
            t = self.col_at(start)
            group, todo = set(), [start]
            while todo:
                c = todo.pop()
                if c in group or c not in marked or self.col_at(c) != t:
                    continue
                group.add(c)
                x, y = c
                todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
            seen |= group
            cands = [c for c in group if c in builds]
            if not cands:
                continue
            pref = [c for c in cands if c in prefer]
            best = pref[0] if pref else max(cands, key=lambda c: (builds[c], -c[1], -c[0]))
            chosen[best] = builds[best]
        return chosen

    def resolve(self, marked, builds, fired=(), dry=False, spent=()):
        """Clears `marked` (and everything the blasts reach); returns
        (goal units, pieces cleared). With dry, nothing changes."""
        pieces = self.pieces
        hit_bottles = set()
        # Matches break the bottles next to them.
        for (x, y) in marked:
            for nb in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                q = pieces.get(nb)
                if q and q.type == lg.BOTTLE:
                    hit_bottles.add(nb)
        todo = list(marked) + list(fired)
        cleared = set(marked)
        cleared.update(fired)
        done = set(spent)
        cleared.update(spent)
        while todo:
            c = todo.pop()
            if c in done:
                continue
            done.add(c)
            q = pieces.get(c)
            if q is None:
                continue
            if q.special and c not in builds:
                reach = self.blast(c, q)
            elif q.type == lg.BALLOON:
                reach = {(c[0] + i, c[1] + j) for i in (-1, 0, 1) for j in (-1, 0, 1)} - {c}
            else:
                continue
            for d in reach:
                r = pieces.get(d)
                if r is None:
                    continue
                if r.type == lg.BOTTLE:
                    hit_bottles.add(d)
                elif d not in cleared:
                    cleared.add(d)
                    todo.append(d)
        units, count = 0, 0
        goals_before = [g[1] for g in self.goals]
        for c in cleared | hit_bottles:
            q = pieces.get(c)
            if q is None:
                continue
            count += 1
            if q.type == lg.BALLOON:
                gt = lg.GOAL_BALLOON
            elif q.type == lg.BOTTLE:
                gt = lg.GOAL_BOTTLE
            elif q.special:
                gt = None
            else:
                gt = q.type
            if gt is not None and self.need(gt):
                self.collect(gt)
                units += 1
            if not dry and c not in builds:
                if q.recover and q.type > 0:
                    self.pool.append(q.type)
                pieces[c] = None
        if not dry:
            for c, (_, special) in builds.items():
                q = pieces.get(c)
                if q is not None:
                    if q.type > 0 and q.recover:
                        self.pool.append(q.type)
                    pieces[c] = Piece(-1, special)
        else:
            for g, n in zip(self.goals, goals_before):
                g[1] = n
        return units, count

    # -- moves ------------------------------------------------------------
    def candidate_moves(self):
        out = []
        for (x, y) in self.board.cells:
            for nb in ((x + 1, y), (x, y + 1)):
                if self.board.playable(*nb) and self.pieces[(x, y)] and self.pieces[nb]:
                    out.append(((x, y), nb))
        return out

    def try_move(self, a, b, dry):
        pa, pb = self.pieces[a], self.pieces[b]
        if pa.special or pb.special:
            fired, spent = [], []
            for c, p, other in ((a, pa, pb), (b, pb, pa)):
                if p.special == COLOUR:
                    partner = other.colour()
                    if partner is None and not other.special:
                        continue
                    spent.append(c)
                    fired.extend(self.blast(c, p, partner))
                elif p.special:
                    fired.append(c)
            if not fired and not spent:
                return None
            return self.resolve(set(), {}, fired, dry, spent)
        self.pieces[a], self.pieces[b] = pb, pa
        marked, builds = self.find_matches([a, b])
        if not marked:
            self.pieces[a], self.pieces[b] = pa, pb
            return None
        # The swapped cell names the special.
        builds = self.pick_builds(marked, builds, prefer=(a, b))
        result = self.resolve(marked, builds, (), dry)
        if dry:
            self.pieces[a], self.pieces[b] = pa, pb
        return result

    def settle(self):
        cascades = 0
        while cascades < MAX_CASCADES:
            lg.refill(self.board, self.pieces, self.rng, self.draw)
            empty = [c for c in self.board.cells if self.pieces[c] is None]
            if empty:
                raise lg.LevelError(f"refill left {empty} empty")
            marked, builds = self.find_matches()
            if not marked:
                return cascades
            cascades += 1
            self.resolve(marked, self.pick_builds(marked, builds), (), False)
        # The pool can hand the cleared types straight back into the cells
        # they left; the same match then forms again and again.
        raise EndlessCascade()

    def shuffle(self):
        cells = [c for c in self.board.cells
                 if self.pieces[c] and self.pieces[c].type <= 6]
        ps = [self.pieces[c] for c in cells]
        self.rng.shuffle(ps)
        for c, p in zip(cells, ps):
            self.pieces[c] = p

    def play(self):
        for used in range(1, self.moves + 1):
            best, best_score = [], None
            for a, b in self.candidate_moves():
                r = self.try_move(a, b, dry=True)
                if r is None:
                    continue
                score = (r[0], r[1])
                if best_score is None or score > best_score:
                    best, best_score = [(a, b)], score
                elif score == best_score:
                    best.append((a, b))
            if not best:
                for _ in range(20):
                    self.shuffle()
                    self.settle()
                    if any(self.try_move(a, b, True) for a, b in self.candidate_moves()):
                        break
                else:
                    return False, used
                continue
            a, b = self.rng.choice(best)
            self.try_move(a, b, dry=False)
            self.settle()
            if self.won():
                return True, used
        return False, self.moves


def run(levels, records, games):
    print(f"play-test: {games} greedy games per level")
    for lv, record in zip(levels, records):
        wins, used, left, endless = 0, [], [], 0
        per_goal = [[] for _ in record["targets"]]
        for seed in range(games):
            game = Game(lv, record, random.Random(1000 + seed))
            try:
                won, n = game.play()
            except EndlessCascade:
                endless += 1
                continue
            if won:
                wins += 1
                used.append(n)
            else:
                total = sum(t["num"] for t in record["targets"])
                left.append(sum(max(0, g[1]) for g in game.goals) / total)
                for i, g in enumerate(game.goals):
                    per_goal[i].append(max(0, g[1]))
        line = f"map{lv.number:<2} diff {lv.difficulty} move {lv.move:2}: won {wins:3}/{games}"
        if used:
            line += f", median moves to win {statistics.median(used):4.1f}"
        if left:
            line += f", losses leave {100 * statistics.mean(left):3.0f}% of the goals ("
            line += ' / '.join(f"{statistics.mean(v):.1f} of {t['num']} x{t['type']}"
                               for v, t in zip(per_goal, record["targets"])) + ")"
        if endless:
            line += f", {endless} endless cascades"
        print(line, flush=True)
