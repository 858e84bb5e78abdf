#!/usr/bin/env python3
"""Writes the level table, assets/Data/LevelData.csv, from the item table next to it.

Run it from anywhere after changing the item weights or the ramp below:

    python3 tools/make_levels.py            # rewrites assets/Data/LevelData.csv
    python3 tools/make_levels.py --out F    # writes F instead
    python3 tools/make_levels.py --stats    # also prints one line per level

The seed is fixed, so the same item table always gives the same levels. Then run level_check,
which proves the table again with the game's own C++ arithmetic.

The table:
  * every tenth level (index 9, 19, ...) is a Challenge: a heavy special item alone on the left
    plate, a subset of at most 8 of the items balances it, the rest are decoys;
  * the other levels are Normal: every item goes on a plate, at most 8 per plate, and the plates
    must show the same weight. They grow from 2 items to 12; early ones have one obvious split,
    later ones are picked for near misses (splits that are off by 0.01 to 0.1) and few solutions;
  * no level puts on the plates the weights an earlier level of its mode puts there: a Normal
    level's items, or a Challenge's special item with a set of items that balances it, are the
    same puzzle, as a multiset of weights, whatever the items are called;
  * no Normal level but the first is made only of equal pairs (every weight an even number of
    times): one of each pair on each plate balances it without a thought. The first level is the
    first tutorial's lesson, one item on each plate, so its two items weigh the same.

Each level is the candidate nearest the ramp among those that keep both rules, so a level the
rules do not touch comes out as it did before they were made. Every level is verified here with
the scale's arithmetic before the file is written: a plate is 0.3 plus its items, each addition
rounded to single precision, and two plates balance when their weights rounded half-to-even to
hundredths are equal. The ramp, the mean difficulty of every twenty levels, must rise. The
level checker holds the table to the same rules.
"""

import argparse
import math
import os
import random
import struct
import sys
from collections import Counter

SEED = 20240611
LEVELS = 160
CAPACITY = 8  # stacks per plate
MIN_ITEMS, MAX_ITEMS = 2, 12
MAX_PLATE_LOAD = 570  # hundredths of item weight per plate, so a plate shows at most about 6
MAX_COPIES = 2  # of one kind in one level
CANDIDATES = 40  # levels built per slot; the one nearest the ramp is kept
MORE_CANDIDATES = 400  # built one by one when none of the first CANDIDATES keeps the rules
NEAR_MISS = 10  # hundredths
RAMP_BLOCK = 20  # levels one step of the ramp averages, as the level checker counts them

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "assets", "Data")
HEADER = ["GameMode", "Time", "Turn", "SpecialItem"] + ["Item_%d" % i for i in range(1, 13)]


# ---------------------------------------------------------------------------------------------
# The scale's arithmetic
# ---------------------------------------------------------------------------------------------

def f32(x):
    """Rounds a double to the nearest single-precision value."""
    return struct.unpack("f", struct.pack("f", x))[0]


INIT_WEIGHT = f32(0.3)


def add(plate, item):
    """One item landing on a plate: the sum of two floats is exact in a double, then rounded."""
    return f32(plate + item)


def shown(weight):
    """The weight in hundredths as the balance compares it (round() is half-to-even, as the
    game's nearbyint is)."""
    return round(weight * 100.0)


# ---------------------------------------------------------------------------------------------
# Items
# ---------------------------------------------------------------------------------------------

def read_items(path):
    """Name -> (weight in hundredths, weight as the game parses it)."""
    items = {}
    with open(path, encoding="utf-8") as f:
        lines = [line.strip() for line in f if line.strip()]
    if lines[0] != "Name;Weight":
        sys.exit("%s: unexpected header %r" % (path, lines[0]))
    for number, line in enumerate(lines[1:], start=2):
        name, text = line.split(";")
        whole, _, frac = text.partition(".")
        if len(frac) > 2:
            sys.exit("%s:%d: %s has more than two decimals" % (path, number, name))
        hundredths = int(whole) * 100 + int((frac + "00")[:2])
        items[name] = (hundredths, f32(float(text)))
    return items


# ---------------------------------------------------------------------------------------------
# Solving
# ---------------------------------------------------------------------------------------------

def count_exact(weights, special=None):
    """(solutions, near misses) in whole hundredths, the fast model used to rank candidates.

    weights are hundredths; special is None for a Normal level. An assignment is a mask of the
    items put on the right plate, as the C++ solver counts them."""
    sums, sizes = [0], [0]
    for w in weights:
        sums += [s + w for s in sums]
        sizes += [c + 1 for c in sizes]
    n = len(weights)
    solutions = near = 0
    if special is None:
        total = sum(weights)
        for s, c in zip(sums, sizes):
            if c > CAPACITY or n - c > CAPACITY:
                continue
            d = abs(2 * s - total)
            if d == 0:
                solutions += 1
            elif d <= NEAR_MISS:
                near += 1
    else:
        for s, c in zip(sums, sizes):
            if c == 0 or c > CAPACITY:
                continue
            d = abs(s - special)
            if d == 0:
                solutions += 1
            elif d <= NEAR_MISS:
                near += 1
    return solutions, near


def solve_float(weights, special=None):
    """(solutions, near misses, first solution mask) with the game's single-precision sums.

    weights are the parsed floats in item order; items are stacked in index order. The first
    solution is the lowest balancing mask (bit i = item i on the right), as in the C++ solver."""
    n = len(weights)
    left_special = add(INIT_WEIGHT, special) if special is not None else None
    solutions = near = 0
    first = None
    for mask in range(1 << n):
        on_right = bin(mask).count("1")
        on_left = 0 if special is not None else n - on_right
        if on_right > CAPACITY or on_left > CAPACITY or (special is not None and on_right == 0):
            continue
        right = left = INIT_WEIGHT
        for i, w in enumerate(weights):
            if mask >> i & 1:
                right = add(right, w)
            elif special is None:
                left = add(left, w)
        if special is not None:
            left = left_special
        d = abs(shown(right) - shown(left))
        if d == 0:
            solutions += 1
            if first is None:
                first = mask
        elif d <= NEAR_MISS:
            near += 1
    return solutions, near, first


def difficulty(items, solutions, near):
    """The checker's figure: items - log2(solutions) + log2(1 + near misses)."""
    if solutions == 0:
        return 0.0
    return items - math.log2(solutions) + math.log2(1 + near)


# ---------------------------------------------------------------------------------------------
# The rules every level keeps besides being solvable
# ---------------------------------------------------------------------------------------------

def plate_sets(mode, special, weights):
    """The weights a win puts on the plates, as multisets, one for each way to win: a Normal
    level has one, all its items; a Challenge has one for every set of items that balances its
    special item, with the special item (the decoys never reach a plate). Two levels of one mode
    that share one are the same puzzle to a player, whatever their items are called. All in
    hundredths."""
    if mode == "Normal":
        return {("Normal", None, tuple(sorted(weights)))}
    sets = set()
    n = len(weights)
    for mask in range(1, 1 << n):
        chosen = [weights[i] for i in range(n) if mask >> i & 1]
        if len(chosen) <= CAPACITY and sum(chosen) == special:
            sets.add(("Challenge", special, tuple(sorted(chosen))))
    return sets


def equal_pairs_only(weights):
    """Whether every weight comes an even number of times, so one of each pair on each plate
    balances the level."""
    return all(count % 2 == 0 for count in Counter(weights).values())


def rule_broken(index, mode, special, weights, seen):
    """Why a level breaks a rule, given the plate sets of the levels before it (plate set ->
    index of the first level with it); None if it keeps both."""
    for key in sorted(plate_sets(mode, special, weights)):
        if key in seen:
            return "puts the weights of level %d on the plates" % seen[key]
    if mode == "Normal" and index > 0 and equal_pairs_only(weights):
        return "is made only of equal pairs"
    return None


def remember(index, mode, special, weights, seen):
    """Adds a level's plate sets to seen."""
    for key in plate_sets(mode, special, weights):
        seen.setdefault(key, index)


# ---------------------------------------------------------------------------------------------
# Building levels
# ---------------------------------------------------------------------------------------------

class Builder:
    def __init__(self, items, rng):
        self.items = items
        self.rng = rng
        self.names = sorted(items)
        self.by_weight = {}
        for name in self.names:
            self.by_weight.setdefault(items[name][0], []).append(name)
        self.pairs = {}
        for i, a in enumerate(self.names):
            for b in self.names[i:]:
                self.pairs.setdefault(items[a][0] + items[b][0], []).append((a, b))

    def w(self, name):
        return self.items[name][0]

    def pick(self, count, pool):
        return [self.rng.choice(pool) for _ in range(count)]

    def fill(self, missing, pool, two):
        """One item, or a pair, from pool weighing exactly missing hundredths; None if none."""
        if two:
            options = [p for p in self.pairs.get(missing, []) if p[0] in pool and p[1] in pool]
            return list(self.rng.choice(options)) if options else None
        options = [name for name in self.by_weight.get(missing, []) if name in pool]
        return [self.rng.choice(options)] if options else None

    def too_many_copies(self, names):
        return any(names.count(name) > MAX_COPIES for name in set(names))

    def normal(self, n):
        """n items that split onto the two plates, at most CAPACITY each."""
        pool = set(self.names)
        while True:
            right_count = self.rng.randint(max(1, n - CAPACITY), min(CAPACITY, n - 1))
            right_count = max(right_count, n - right_count)  # the filled side is the larger
            left = self.pick(n - right_count, self.names)
            right = self.pick(right_count - (2 if right_count >= 2 else 1), self.names)
            missing = sum(map(self.w, left)) - sum(map(self.w, right))
            if missing <= 0:
                continue
            filled = self.fill(missing, pool, right_count >= 2)
            if filled is None:
                continue
            right += filled
            if sum(map(self.w, left)) > MAX_PLATE_LOAD:
                continue
            level = left + right
            if self.too_many_copies(level):
                continue
            self.rng.shuffle(level)
            return level

    def challenge(self, special, subset, decoys):
        """subset items that balance special, plus decoys; none of them is the special kind."""
        target = self.w(special)
        pool = [name for name in self.names if name != special and self.w(name) < target]
        while True:
            part = self.pick(subset - 2, pool)
            missing = target - sum(map(self.w, part))
            if missing <= 0:
                continue
            filled = self.fill(missing, set(pool), True)
            if filled is None:
                continue
            level = part + filled + self.pick(decoys, pool)
            if self.too_many_copies(level):
                continue
            self.rng.shuffle(level)
            return level


def normal_items(k, count):
    """Item count of the k-th Normal level out of count: 2 at the start, 12 at the end."""
    p = k / (count - 1)
    return round(2.5 + 9.5 * p ** 0.7)


def excess(solutions, near):
    """The part of the difficulty that does not come from the item count."""
    return math.log2(1 + near) - math.log2(solutions)


def nearest(make, score, keeps):
    """The candidate with the lowest score among CANDIDATES that keep the rules. All of them are
    built whatever is kept, so the random numbers drawn, and every later level, stay the same;
    only when none keeps the rules are more built, one at a time."""
    built = [make() for _ in range(CANDIDATES)]
    kept = [level for level in built if keeps(level)]
    if kept:
        return min(kept, key=score)
    for _ in range(MORE_CANDIDATES):
        level = make()
        if keeps(level):
            return level
    sys.exit("no level keeps the rules after %d candidates" % (CANDIDATES + MORE_CANDIDATES))


def make_table(items, rng):
    b = Builder(items, rng)
    seen = {}  # plate set -> index of the first level with it

    def keeps(index, mode, special):
        sw = b.w(special) if special else None
        return lambda level: rule_broken(index, mode, sw, [b.w(x) for x in level], seen) is None

    def keep(index, mode, special, level):
        remember(index, mode, b.w(special) if special else None, [b.w(x) for x in level], seen)

    heavy = sorted((name for name in items if b.w(name) >= 100), key=b.w)
    normal_count = LEVELS - LEVELS // 10
    rows = []
    k = 0
    for index in range(LEVELS):
        if index % 10 == 9:
            c = index // 10
            p = c / (LEVELS // 10 - 1)
            # Heavier specials and larger subsets as the game goes on.
            lo = round(p * (len(heavy) - 3))
            special = rng.choice(heavy[lo:lo + 3])
            subset = 2 + round(5 * p)
            decoys = 1 + round(4 * p) + rng.randint(0, 1)
            subset = min(subset, CAPACITY)
            decoys = min(decoys, MAX_ITEMS - subset)
            want = -1 + 6 * p

            def score(level):
                sol, near = count_exact([b.w(x) for x in level], b.w(special))
                return abs(excess(sol, near) - want) + 0.5 * p * math.log2(sol)

            level = nearest(lambda: b.challenge(special, subset, decoys), score,
                            keeps(index, "Challenge", special))
            keep(index, "Challenge", special, level)
            n = len(level)
            rows.append(["Challenge", str(60 + 10 * n), str(subset + 3), special] + level)
            continue

        if index == 0:
            # The first lesson: one item on each plate. Apple and Pear weigh the same.
            level = ["Apple", "Pear"]
            assert b.w("Apple") == b.w("Pear")
        else:
            p = k / (normal_count - 1)
            n = normal_items(k, normal_count)
            if k >= 10:
                n += rng.choice((-1, 0, 0, 1))
            n = max(3, min(MAX_ITEMS, n))
            # Early levels: one clear split and nothing that looks almost right. Later levels:
            # many near misses and as few solutions as can be found.
            want = -1 + 8 * p ** 1.2

            def score(level):
                sol, near = count_exact([b.w(x) for x in level])
                return abs(excess(sol, near) - want) + (0.2 * p * math.log2(sol))

            level = nearest(lambda: b.normal(n), score, keeps(index, "Normal", ""))
        keep(index, "Normal", "", level)
        k += 1
        n = len(level)
        rows.append(["Normal", str(min(180, 60 + 10 * (n - 2))), str(n + 2 + n // 4), ""] + level)
    return rows


# ---------------------------------------------------------------------------------------------
# Verification and output
# ---------------------------------------------------------------------------------------------

def verify(rows, items, stats):
    """Proves every row with single-precision sums and holds it to the rules; exits on the first
    that fails; the ramp, the mean difficulty of every RAMP_BLOCK levels, must rise. With stats,
    prints each level and the ramp."""
    seen = {}
    ramp = []
    for index, row in enumerate(rows):
        mode, special, names = row[0], row[3], row[4:]
        where = "level %d (%s)" % (index, ";".join(row))
        if not MIN_ITEMS <= len(names) <= MAX_ITEMS:
            sys.exit(where + ": item count out of range")
        if (mode == "Challenge") != (index % 10 == 9):
            sys.exit(where + ": every tenth level, and only those, is a Challenge")
        floats = [items[x][1] for x in names]
        exact = count_exact([items[x][0] for x in names], items[special][0] if special else None)
        sol, near, first = solve_float(floats, items[special][1] if special else None)
        if sol == 0:
            sys.exit(where + ": cannot be balanced")
        if (sol, near) != exact:
            sys.exit(where + ": single precision disagrees with hundredths: %r vs %r"
                     % ((sol, near), exact))
        hundredths = [items[x][0] for x in names]
        special_w = items[special][0] if special else None
        broken = rule_broken(index, mode, special_w, hundredths, seen)
        if broken:
            sys.exit(where + ": " + broken)
        remember(index, mode, special_w, hundredths, seen)
        if index % RAMP_BLOCK == 0:
            ramp.append([])
        ramp[-1].append(difficulty(len(names), sol, near))
        if stats:
            right = [names[i] for i in range(len(names)) if first >> i & 1]
            print("%3d %-9s %2d items  solutions %4d  near %4d  difficulty %5.2f  right: %s"
                  % (index, mode, len(names), sol, near, difficulty(len(names), sol, near),
                     " ".join(right)))
    steps = [sum(block) / len(block) for block in ramp]
    if stats:
        print("ramp (mean difficulty of every %d levels): %s"
              % (RAMP_BLOCK, " ".join("%.2f" % step for step in steps)))
    for i in range(1, len(steps)):
        if not steps[i] > steps[i - 1]:
            sys.exit("the ramp falls at levels %d-%d" % (i * RAMP_BLOCK, (i + 1) * RAMP_BLOCK - 1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--items", default=os.path.join(DATA, "ItemData.csv"))
    parser.add_argument("--out", default=os.path.join(DATA, "LevelData.csv"))
    parser.add_argument("--stats", action="store_true", help="print one line per level")
    args = parser.parse_args()

    items = read_items(args.items)
    rows = make_table(items, random.Random(SEED))
    verify(rows, items, args.stats)
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(";".join(HEADER) + "\n")
        for row in rows:
            f.write(";".join(row + [""] * (len(HEADER) - len(row))) + "\n")
    print("wrote %d levels to %s" % (len(rows), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
