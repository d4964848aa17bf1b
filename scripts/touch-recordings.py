#!/usr/bin/env python3
"""Writes evemu recordings of a calibration from a known map between the
screen and a touchscreen's readings, for the calibrator's tests.

    scripts/touch-recordings.py FOLDER

For each panel, FOLDER/NAME.evemu is what evemu-record would have written
while a user tapped the crosses (in the text format libevemu reads), and
FOLDER/NAME.expect what the calibrator must find in it:

    screen W H
    tap CROSS U V           the raw tap taken at each cross, in order
    refusal CROSS WORD      each tap refused, in order: drag, finger, corners, far
    point X Y SX SY         the device reading (X, Y) and the screen position the
                            panel's map gives it, where the map is one a stack
                            can apply (affine, perspective)
    map KIND                affine, perspective or bowed

The panels: an affine one with single touch; a perspective one with
multi-touch protocol B, axes with a minimum other than 0 and of unequal
range; a bowed one, not linear, whose axes pass 32768 and are shifted; a
resistive one, affine and single touch, whose axes run through 0 from a
negative minimum, its y reading falling down the screen, and which sets no
INPUT_PROP_DIRECT, as older resistive drivers do; a rotated one, affine
and of protocol B, mounted a quarter turn round, so that its x reading runs
down the screen and its y reading from right to left, with axes of unequal
range and resolution. The
taps carry noise and bounce samples, and the recordings a drag, a second
finger and misclicks, one of them repeated at the same place and taken.
The recordings whose name begins with "bad-" are what the calibrator must
refuse. Python's standard library only; the same files on every run.
"""

import argparse
import math
import os
import random

SCREEN = (1280, 800)
CROSS_NAMES = ["LO", "RO", "RU", "LU", "centre", "top", "right", "bottom", "left"]

EV_SYN, EV_KEY, EV_ABS = 0x00, 0x01, 0x03
SYN_REPORT = 0
BTN_TOUCH = 0x14A
ABS_X, ABS_Y = 0x00, 0x01
ABS_MT_SLOT, ABS_MT_POSITION_X, ABS_MT_POSITION_Y, ABS_MT_TRACKING_ID = 0x2F, 0x35, 0x36, 0x39
INPUT_PROP_DIRECT = 0x01


def crosses(width, height):
    """The crosses' screen positions in the calibrator's order."""
    left, middle, right = width // 8, width // 2, 7 * width // 8
    top, centre, bottom = height // 8, height // 2, 7 * height // 8
    positions = [(left, top), (right, top), (right, bottom), (left, bottom), (middle, centre),
                 (middle, top), (right, centre), (middle, bottom), (left, centre)]
    return dict(zip(CROSS_NAMES, positions))


def solve(matrix, vector):
    """Gaussian elimination with partial pivoting."""
    size = len(vector)
    rows = [list(row) + [value] for row, value in zip(matrix, vector)]
    for column in range(size):
        pivot = max(range(column, size), key=lambda row: abs(rows[row][column]))
        rows[column], rows[pivot] = rows[pivot], rows[column]
        for row in range(size):
            if row != column:
                factor = rows[row][column] / rows[column][column]
                rows[row] = [a - factor * b for a, b in zip(rows[row], rows[column])]
    return [rows[row][size] / rows[row][row] for row in range(size)]


def projective_through(source, target):
    """The 3 x 3 matrix (last element 1) carrying four source points onto four targets."""
    matrix, vector = [], []
    for (x, y), (u, v) in zip(source, target):
        matrix.append([x, y, 1, 0, 0, 0, -u * x, -u * y])
        vector.append(u)
        matrix.append([0, 0, 0, x, y, 1, -v * x, -v * y])
        vector.append(v)
    h = solve(matrix, vector) + [1.0]
    return [h[0:3], h[3:6], h[6:9]]


def apply(h, x, y):
    w = h[2][0] * x + h[2][1] * y + h[2][2]
    return ((h[0][0] * x + h[0][1] * y + h[0][2]) / w, (h[1][0] * x + h[1][1] * y + h[1][2]) / w)


def inverse(h):
    a, b, c = h[0]
    d, e, f = h[1]
    g, i, k = h[2]
    adjugate = [[e * k - f * i, c * i - b * k, b * f - c * e],
                [f * g - d * k, a * k - c * g, c * d - a * f],
                [d * i - e * g, b * g - a * i, a * e - b * d]]
    return [[value / adjugate[2][2] for value in row] for row in adjugate]


class Panel:
    """A touchscreen: its axes, its protocol, and where a finger at a screen
    position reads (Reading); Screen, where it can, maps back."""

    def __init__(self, name, axes, multi_touch, reading, kind, screen_of=None, direct=True, resolution=(0, 0)):
        self.name = name
        self.axes = axes  # ((min, max), (min, max))
        self.multi_touch = multi_touch
        self.reading = reading
        self.kind = kind
        self.screen_of = screen_of
        self.direct = direct  # INPUT_PROP_DIRECT
        self.resolution = resolution  # units per millimetre of each axis, 0 where the driver gives none

    def shift(self):
        larger = max(high - low + 1 for low, high in self.axes)
        shift = 0
        while larger > 32768:
            larger = (larger + 1) // 2
            shift += 1
        return shift

    def raw(self, reading):
        return tuple((value - low) >> self.shift() for value, (low, _) in zip(reading, self.axes))


def affine_panel():
    # A 12-bit panel, slightly turned and sheared, that covers a little more than the screen.
    forward = [[2.9, 0.05, 200.0], [-0.04, 4.6, 150.0], [0.0, 0.0, 1.0]]
    return Panel("Eckenrichter affine panel", ((0, 4095), (0, 4095)), False,
                 lambda x, y: apply(forward, x, y), "affine", lambda u, v: apply(inverse(forward), u, v))


def perspective_panel():
    # Seen at an angle: the screen's corners land on a quadrilateral of the
    # device's readings, x 100..9099 and y 50..6049.
    width, height = SCREEN
    forward = projective_through([(0, 0), (width, 0), (width, height), (0, height)],
                                 [(500, 350), (8800, 520), (8650, 5800), (380, 5950)])
    return Panel("Eckenrichter perspective panel", ((100, 9099), (50, 6049)), True,
                 lambda x, y: apply(forward, x, y), "perspective", lambda u, v: apply(inverse(forward), u, v))


def bowed_panel():
    # Not linear: each axis bows by up to 1500 and 900 readings in the middle;
    # readings 0..99999 and 0..59999, two bits more than the correction takes.
    width, height = SCREEN

    def reading(x, y):
        return (4000 + 72 * x + 1500 * math.sin(math.pi * x / width),
                3000 + 66 * y + 900 * math.sin(math.pi * y / height))

    return Panel("Eckenrichter bowed panel", ((0, 99999), (0, 59999)), True, reading, "bowed")


def resistive_panel():
    # Readings -2048..2047 and -1536..1535, 0 near the middle; y falls as the
    # finger moves down the screen.
    forward = [[2.95, 0.04, -1900.0], [-0.03, -3.6, 1450.0], [0.0, 0.0, 1.0]]
    return Panel("Eckenrichter resistive panel", ((-2048, 2047), (-1536, 1535)), False,
                 lambda x, y: apply(forward, x, y), "affine", lambda u, v: apply(inverse(forward), u, v),
                 direct=False)


def rotated_panel():
    # Mounted a quarter turn clockwise: x 0..3839 along the screen's height,
    # y 0..5759 along its width, from the right; 15 and 22 readings a
    # millimetre.
    forward = [[0.02, 4.5, 150.0], [-4.3, 0.03, 5600.0], [0.0, 0.0, 1.0]]
    return Panel("Eckenrichter rotated panel", ((0, 3839), (0, 5759)), True,
                 lambda x, y: apply(forward, x, y), "affine", lambda u, v: apply(inverse(forward), u, v),
                 resolution=(15, 22))


class Recording:
    def __init__(self, panel, seed):
        self.panel = panel
        self.random = random.Random(seed)
        self.lines = []
        self.time = 1_000_000
        self.state = {}
        self.tracking_id = 100
        self.taps = []
        self.refusals = []

    def event(self, kind, code, value):
        """One event; an absolute value the device already holds is not
        sent again, as the kernel filters it (the slot starts at 0)."""
        if kind == EV_ABS and code == ABS_MT_SLOT:
            if self.state.get("slot", 0) == value:
                return
            self.state["slot"] = value
        elif kind == EV_ABS and code != ABS_MT_TRACKING_ID:
            key = (self.state.get("slot", 0), code) if code in (ABS_MT_POSITION_X, ABS_MT_POSITION_Y) else code
            if self.state.get(key) == value:
                return
            self.state[key] = value
        self.lines.append("E: %d.%06d %04x %04x %04d" % (self.time // 1_000_000, self.time % 1_000_000,
                                                           kind, code, value))

    def frame(self):
        self.event(EV_SYN, SYN_REPORT, 0)
        self.time += 8000

    def finger(self, slot, position):
        u, v = position
        if self.panel.multi_touch:
            self.event(EV_ABS, ABS_MT_SLOT, slot)
            self.event(EV_ABS, ABS_MT_POSITION_X, u)
            self.event(EV_ABS, ABS_MT_POSITION_Y, v)
        if slot == 0:
            self.event(EV_ABS, ABS_X, u)
            self.event(EV_ABS, ABS_Y, v)

    def down(self, slot, position):
        if self.panel.multi_touch:
            self.event(EV_ABS, ABS_MT_SLOT, slot)
            self.tracking_id += 1
            self.event(EV_ABS, ABS_MT_TRACKING_ID, self.tracking_id)
        self.finger(slot, position)
        if slot == 0:
            self.event(EV_KEY, BTN_TOUCH, 1)

    def up(self, slot):
        if self.panel.multi_touch:
            self.event(EV_ABS, ABS_MT_SLOT, slot)
            self.event(EV_ABS, ABS_MT_TRACKING_ID, -1)
        if slot == 0:
            self.event(EV_KEY, BTN_TOUCH, 0)

    def samples(self, reading, count, noise, bounce):
        """The readings of a finger resting at Reading: noise around it, and
        at touch-down bounce samples off to one side, which a median
        ignores and a mean would not."""
        u, v = (round(value) for value in reading)
        result = []
        if bounce:
            result = [(u + bounce[0], v - bounce[1]), (u + bounce[0] // 2, v - bounce[1] // 2)]
        for _ in range(count):
            result.append((u + self.random.randint(-noise, noise), v + self.random.randint(-noise, noise)))
        return result

    def touch(self, samples, second=None):
        """A touch of the first finger; Second, (index, samples), puts a
        second finger down at that sample."""
        self.down(0, samples[0])
        self.frame()
        for index, sample in enumerate(samples[1:], 1):
            if second and index == second[0]:
                self.down(1, second[1][0])
            self.finger(0, sample)
            self.frame()
        if second:
            self.up(1)
            self.frame()
        self.up(0)
        self.frame()
        self.time += 400_000

    def noise(self):
        return max(1, (self.panel.axes[0][1] - self.panel.axes[0][0]) // 2000)

    def bounce(self):
        # Within the drag limit (2 % of each axis's range), far beyond the noise.
        return tuple((high - low) // 80 for low, high in self.panel.axes)

    def tap(self, cross, position, count=9):
        """A clean tap at a screen position, which the calibrator takes."""
        samples = self.samples(self.panel.reading(*position), count, self.noise(), self.bounce())
        self.touch(samples)
        ordered_u = sorted(u for u, _ in samples)
        ordered_v = sorted(v for _, v in samples)
        median = (ordered_u[(len(samples) - 1) // 2], ordered_v[(len(samples) - 1) // 2])
        self.taps.append((cross, self.panel.raw(median)))
        return samples

    def exact(self, cross, reading):
        """A tap whose every sample is Reading."""
        self.touch([reading] * 5)
        self.taps.append((cross, self.panel.raw(reading)))

    def refused(self, cross, word, samples, second=None):
        self.touch(samples, second)
        self.refusals.append((cross, word))

    def drag(self, cross, position):
        start = self.panel.reading(*position)
        span = (self.panel.axes[0][1] - self.panel.axes[0][0]) * 0.05
        samples = [(round(start[0] + span * step / 8), round(start[1])) for step in range(9)]
        self.refused(cross, "drag", samples)

    def second_finger(self, cross, position, other):
        first = self.samples(self.panel.reading(*position), 9, self.noise(), 0)
        second = self.samples(self.panel.reading(*other), 3, self.noise(), 0)
        self.refused(cross, "finger", first, (4, second))

    def header(self):
        (x_low, x_high), (y_low, y_high) = self.panel.axes
        key_bytes = [0] * 96
        key_bytes[BTN_TOUCH // 8] |= 1 << (BTN_TOUCH % 8)
        abs_codes = [ABS_X, ABS_Y]
        if self.panel.multi_touch:
            abs_codes += [ABS_MT_SLOT, ABS_MT_POSITION_X, ABS_MT_POSITION_Y, ABS_MT_TRACKING_ID]
        abs_bytes = [0] * 8
        for code in abs_codes:
            abs_bytes[code // 8] |= 1 << (code % 8)
        lines = ["# EVEMU 1.3", "# Written by scripts/touch-recordings.py: a %s map" % self.panel.kind,
                 "# Input device name: \"%s\"" % self.panel.name,
                 "N: %s" % self.panel.name, "I: 0018 04f3 2a1c 0100",
                 "P: %02x 00 00 00 00 00 00 00" % (1 << INPUT_PROP_DIRECT if self.panel.direct else 0),
                 "B: 00 0b 00 00 00 00 00 00 00"]
        for offset in range(0, len(key_bytes), 8):
            lines.append("B: 01 " + " ".join("%02x" % byte for byte in key_bytes[offset:offset + 8]))
        lines.append("B: 02 00 00 00 00 00 00 00 00")
        lines.append("B: 03 " + " ".join("%02x" % byte for byte in abs_bytes))
        x_resolution, y_resolution = self.panel.resolution
        ranges = {ABS_X: (x_low, x_high, x_resolution), ABS_Y: (y_low, y_high, y_resolution), ABS_MT_SLOT: (0, 9, 0),
                  ABS_MT_POSITION_X: (x_low, x_high, x_resolution), ABS_MT_POSITION_Y: (y_low, y_high, y_resolution),
                  ABS_MT_TRACKING_ID: (0, 65535, 0)}
        for code in abs_codes:
            lines.append("A: %02x %d %d 0 0 %d" % ((code,) + ranges[code]))
        return lines

    def write(self, folder, name, points=True):
        with open(os.path.join(folder, name + ".evemu"), "w") as recording:
            recording.write("\n".join(self.header() + self.lines) + "\n")
        expect = ["screen %d %d" % SCREEN, "map " + self.panel.kind]
        expect += ["tap %s %d %d" % (cross, raw[0], raw[1]) for cross, raw in self.taps]
        expect += ["refusal %s %s" % refusal for refusal in self.refusals]
        if points and self.panel.screen_of:
            width, height = SCREEN
            for x in range(0, width, width // 16):
                for y in range(0, height, height // 10):
                    u, v = (round(value) for value in self.panel.reading(x + 0.5, y + 0.5))
                    screen_x, screen_y = self.panel.screen_of(u, v)
                    if 0 <= screen_x < width and 0 <= screen_y < height:
                        expect.append("point %d %d %.4f %.4f" % (u, v, screen_x, screen_y))
        with open(os.path.join(folder, name + ".expect"), "w") as expectation:
            expectation.write("\n".join(expect) + "\n")


def between(a, b, share):
    return (a[0] + (b[0] - a[0]) * share, a[1] + (b[1] - a[1]) * share)


def affine_recording(folder):
    at = crosses(*SCREEN)
    recording = Recording(affine_panel(), 1)
    recording.tap("LO", at["LO"])
    recording.drag("RO", at["RO"])
    recording.tap("RO", at["RO"])
    recording.tap("RU", at["RU"])
    # Inside the triangle of the other three: the quadrilateral bends inward.
    recording.refused("LU", "corners", recording.samples(recording.panel.reading(700, 350), 7, 2, 0))
    recording.tap("LU", at["LU"])
    recording.tap("centre", at["centre"], count=10)
    # A third of the way to the next cross: beyond a quarter of the spacing.
    recording.refused("top", "far", recording.samples(recording.panel.reading(*between(at["top"], at["RO"], 0.34)),
                                                      7, 2, 0))
    recording.tap("top", at["top"])
    for cross in ["right", "bottom", "left"]:
        recording.tap(cross, at[cross])
    recording.write(folder, "affine")


def perspective_recording(folder):
    at = crosses(*SCREEN)
    recording = Recording(perspective_panel(), 2)
    for cross in ["LO", "RO", "RU", "LU"]:
        recording.tap(cross, at[cross])
    recording.second_finger("centre", at["centre"], at["right"])
    recording.tap("centre", at["centre"], count=12)
    for cross in ["top", "right", "bottom", "left"]:
        recording.tap(cross, at[cross])
    recording.write(folder, "perspective")


def bowed_recording(folder):
    at = crosses(*SCREEN)
    recording = Recording(bowed_panel(), 3)
    for cross in ["LO", "RO", "RU", "LU", "centre", "top"]:
        recording.tap(cross, at[cross])
    # The same misplaced tap twice: the second is taken.
    off = between(at["right"], at["RU"], 0.3)
    recording.refused("right", "far", recording.samples(recording.panel.reading(*off), 7, 3, 0))
    recording.tap("right", off)
    for cross in ["bottom", "left"]:
        recording.tap(cross, at[cross])
    recording.write(folder, "bowed")


def resistive_recording(folder):
    at = crosses(*SCREEN)
    recording = Recording(resistive_panel(), 8)
    for cross in ["LO", "RO"]:
        recording.tap(cross, at[cross])
    recording.drag("RU", at["RU"])
    for cross in CROSS_NAMES[2:]:
        recording.tap(cross, at[cross])
    recording.write(folder, "resistive")


def rotated_recording(folder):
    at = crosses(*SCREEN)
    recording = Recording(rotated_panel(), 9)
    for cross in ["LO", "RO", "RU", "LU", "centre", "top"]:
        recording.tap(cross, at[cross])
    recording.second_finger("right", at["right"], at["LO"])
    for cross in ["right", "bottom", "left"]:
        recording.tap(cross, at[cross])
    recording.write(folder, "rotated")


def bad_recordings(folder):
    at = crosses(*SCREEN)
    recording = Recording(affine_panel(), 4)
    for cross in ["LO", "RO", "RU"]:
        recording.tap(cross, at[cross])
    recording.write(folder, "bad-too-few", points=False)

    # RU tapped on the line through LO and RO: whatever LU is, three corner
    # taps lie on one line; LU repeated at the same place is taken, and the
    # calibration cannot go on.
    recording = Recording(affine_panel(), 5)
    left, right = (1000, 600), (3000, 600)
    recording.exact("LO", left)
    recording.exact("RO", right)
    recording.exact("RU", (2000, 600))
    recording.refused("LU", "corners", [(1000, 3000)] * 5)
    recording.exact("LU", (1000, 3000))
    recording.write(folder, "bad-one-line", points=False)

    recording = Recording(affine_panel(), 6)
    header = [line for line in recording.header() if not line.startswith(("A:", "B: 03"))]
    with open(os.path.join(folder, "bad-no-axes.evemu"), "w") as file:
        file.write("\n".join(header + ["E: 0.000001 0001 014a 0001", "E: 0.000001 0000 0000 0000"]) + "\n")

    with open(os.path.join(folder, "bad-not-evemu.evemu"), "w") as file:
        file.write("This is no recording.\nIt has no device description.\n")

    recording = Recording(affine_panel(), 7)
    with open(os.path.join(folder, "bad-event-line.evemu"), "w") as file:
        file.write("\n".join(recording.header() + ["E: 0.000001 0003 0000", "E: 0.008000 0000 0000 0000"]) + "\n")


def main():
    parser = argparse.ArgumentParser(
        description="Writes evemu recordings of calibrations of emulated touchscreens, and what the "
        "calibrator must find in each, into FOLDER (made where missing).")
    parser.add_argument("folder", metavar="FOLDER", help="where NAME.evemu and NAME.expect go")
    folder = parser.parse_args().folder
    os.makedirs(folder, exist_ok=True)
    affine_recording(folder)
    perspective_recording(folder)
    bowed_recording(folder)
    resistive_recording(folder)
    rotated_recording(folder)
    bad_recordings(folder)


if __name__ == "__main__":
    main()
