#!/usr/bin/env python3
"""Writes tests/model/perspective_cases.inc: the perspective method's
expected results, from exact rational arithmetic that shares nothing with
the code under test: the map through four point pairs solved as a linear
system of eight unknowns in fractions. Run again only to change the cases;
the output is committed."""
import random
import sys
from fractions import Fraction

INT32_MIN = -2 ** 31
LIMIT = 2 ** 24


def solve(source, target):
    """The map's nine coefficients, the last one 1."""
    rows = []
    for (x, y), (tx, ty) in zip(source, target):
        rows.append([x, y, 1, 0, 0, 0, -tx * x, -tx * y, tx])
        rows.append([0, 0, 0, x, y, 1, -ty * x, -ty * y, ty])
    m = [[Fraction(v) for v in row] for row in rows]
    for c in range(8):
        p = next(r for r in range(c, 8) if m[r][c] != 0)
        m[c], m[p] = m[p], m[c]
        for r in range(8):
            if r != c and m[r][c] != 0:
                f = m[r][c] / m[c][c]
                m[r] = [a - f * b for a, b in zip(m[r], m[c])]
    return [m[i][8] / m[i][i] for i in range(8)] + [Fraction(1)]


def rounded(q, nearest):
    if not nearest:
        n = abs(q.numerator) // q.denominator
        r = n if q >= 0 else -n
    else:
        r = q.numerator // q.denominator
        rest = q - r
        if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and r % 2 == 1):
            r += 1
    return r if INT32_MIN <= r < 2 ** 31 else INT32_MIN


def turn(a, b, c):
    return (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])


def convex(q):
    turns = [turn(q[i - 1], q[i], q[(i + 1) % 4]) for i in range(4)]
    return all(t > 0 for t in turns) or all(t < 0 for t in turns)


def general(q):
    return all(turn(q[i - 1], q[i], q[(i + 1) % 4]) != 0 for i in range(4))


def landing(h, u, v, nearest):
    w = h[6] * u + h[7] * v + h[8]
    if w == 0:
        return INT32_MIN, INT32_MIN
    return tuple(rounded((h[k] * u + h[k + 1] * v + h[k + 2]) / w, nearest) for k in (0, 3))


def main():
    rng = random.Random(20261217)
    cases = []
    while len(cases) < 160:
        raw_size = rng.choice([2, 3, 17, 256, 256, 1024, 4096, 32768, rng.randint(2, 32768)])
        last = raw_size - 1
        if rng.random() < 0.3:
            source = [(0, 0), (last, 0), (last, last), (0, last)]
        else:
            source = [(rng.randint(0, last), rng.randint(0, last)) for _ in range(4)]
        # Small targets make exact integers and halves common; the largest
        # test the widest numbers.
        limit = rng.choice([2, 5, 40, 1000, 2 ** 16, LIMIT])
        if rng.random() < 0.15:
            target = [(rng.choice([-LIMIT, LIMIT]), rng.choice([-LIMIT, LIMIT])) for _ in range(4)]
        else:
            target = [(rng.randint(-limit, limit), rng.randint(-limit, limit)) for _ in range(4)]
        if not convex(source) or not general(target):
            continue
        nearest = rng.random() < 0.5
        h = solve(source, target)
        points = list(source) + [(0, 0), (last, last), (0, last), (last, 0)]
        points += [(rng.randint(0, last), rng.randint(0, last)) for _ in range(16)]
        # Where the divisor vanishes on the raw square, the points at
        # infinity too.
        for u in range(0, last + 1, max(1, last // 64)):
            if h[7] != 0:
                v = -(h[6] * u + h[8]) / h[7]
                if v.denominator == 1 and 0 <= v <= last:
                    points.append((u, int(v)))
        cases.append((raw_size, nearest, source, target, [(u, v) + landing(h, u, v, nearest) for u, v in points]))

    out = sys.stdout
    out.write("// Made by scripts/perspective-cases.py: where the perspective method must\n"
              "// land, in exact arithmetic of its own. Do not edit.\n")
    for index, (raw_size, nearest, source, target, points) in enumerate(cases):
        out.write("constexpr TLanding Landings%d[] = {%s};\n" % (
            index, ", ".join("{%d, %d, %d, %d}" % p for p in points)))
    out.write("constexpr TPerspectiveCase PerspectiveCases[] = {\n")
    for index, (raw_size, nearest, source, target, points) in enumerate(cases):
        corners = lambda q: "{" + ", ".join("{%d, %d}" % c for c in q) + "}"
        out.write("    {%d, %s, %s, %s, Landings%d, %d},\n" % (
            raw_size, "true" if nearest else "false", corners(source), corners(target), index, len(points)))
    out.write("};\n")


if __name__ == "__main__":
    main()
