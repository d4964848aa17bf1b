#!/usr/bin/env python3
"""Draws the program's icon, app/eckenrichter.ico: a skewed quadrilateral
with red corner handles and the corrected point, on a rounded button-face
tile. 32 x 32 pixels, 32-bit colour with alpha, supersampled 8 x 8 per pixel
(the program's own way of smoothing edges). Uses only the standard library;
the same script always writes the same bytes.

    python3 app/make_icon.py app/eckenrichter.ico
"""

import struct
import sys

SIZE = 32
SAMPLES = 8

TILE = (212, 208, 200)      # button face
TILE_EDGE = (120, 120, 120)
BACKGROUND = (191, 205, 219)  # inactive caption
QUAD = (236, 233, 216)
BLACK = (0, 0, 0)
RED = (255, 0, 0)
YELLOW = (255, 255, 0)

CORNERS = [(7.5, 9.0), (24.5, 6.5), (26.0, 25.5), (6.0, 23.5)]  # LO, RO, RU, LU
POINT = (17.0, 16.0)


def inside_rounded_square(x, y, low, high, radius):
    cx = min(max(x, low + radius), high - radius)
    cy = min(max(y, low + radius), high - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def inside_polygon(x, y, points):
    inside = False
    for i, (x1, y1) in enumerate(points):
        x2, y2 = points[(i + 1) % len(points)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def near_segment(x, y, a, b, half_width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= half_width ** 2


def colour_at(x, y):
    """The colour at a point of the tile, or None outside it."""
    if not inside_rounded_square(x, y, 0.5, 31.5, 5.0):
        return None
    if not inside_rounded_square(x, y, 1.5, 30.5, 4.0):
        return TILE_EDGE
    colour = BACKGROUND if inside_rounded_square(x, y, 3.0, 29.0, 2.5) else TILE
    if inside_polygon(x, y, CORNERS):
        colour = QUAD
    if near_segment(x, y, CORNERS[0], CORNERS[2], 0.5):
        colour = YELLOW
    for i in range(4):
        if near_segment(x, y, CORNERS[i], CORNERS[(i + 1) % 4], 0.6):
            colour = BLACK
    for cx, cy in CORNERS:
        if abs(x - cx) <= 2.6 and abs(y - cy) <= 2.6:
            colour = BLACK if abs(x - cx) > 1.8 or abs(y - cy) > 1.8 else RED
    if (x - POINT[0]) ** 2 + (y - POINT[1]) ** 2 <= 2.6 ** 2:
        colour = BLACK
    return colour


def pixel(px, py):
    """Blue, green, red, alpha of one pixel: the mean of its samples."""
    total = [0, 0, 0]
    covered = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            colour = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
            if colour is not None:
                covered += 1
                for c in range(3):
                    total[c] += colour[c]
    if covered == 0:
        return (0, 0, 0, 0)
    red, green, blue = (round(t / covered) for t in total)
    return (blue, green, red, round(255 * covered / (SAMPLES * SAMPLES)))


def icon_bytes():
    rows = []
    for py in reversed(range(SIZE)):  # a DIB's rows run bottom-up
        rows.append(b"".join(bytes(pixel(px, py)) for px in range(SIZE)))
    colour = b"".join(rows)
    mask = bytes(SIZE * SIZE // 8)  # all drawn; alpha decides
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = header + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(icon_bytes())
