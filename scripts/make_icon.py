#!/usr/bin/env python3
"""Draws the game's icon at the usual desktop sizes into content/icons/skyguard-N.png: the hero
in his blue suit and red cape flying at a black hole ringed in gold, on a night sky. Pure Python
(no imaging library), deterministic: --check regenerates in memory and compares with the files.
Usage: make_icon.py [--check]"""

import argparse
import math
import pathlib
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
OUT = pathlib.Path(__file__).resolve().parent.parent / 'content' / 'icons'

# The game's own colours (content/materials/HeroSuit, HeroCape, HeroBelt).
SUIT = (0x24, 0x56, 0xc8)
CAPE = (0xc8, 0x24, 0x2e)
GOLD = (0xf2, 0xc2, 0x30)
SKIN = (0xe0, 0xb0, 0x8a)
SKY_TOP = (0x0c, 0x16, 0x30)
SKY_LOW = (0x2a, 0x4c, 0x8c)
HOLE = (0x06, 0x06, 0x0c)


def rounded_square(x, y, half=0.47, radius=0.18):
    qx, qy = abs(x - 0.5) - half + radius, abs(y - 0.5) - half + radius
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius


def segment(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def inside_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def sample(x, y):
    """The colour at (x, y) in [0, 1]² (y down), or None outside the icon."""
    if rounded_square(x, y) > 0:
        return None
    colour = mix(SKY_TOP, SKY_LOW, y)
    hx, hy, r = 0.66, 0.36, 0.17
    d = math.hypot(x - hx, y - hy)
    glow = max(0.0, 1.0 - abs(d - r * 1.18) / (r * 0.32))
    colour = mix(colour, GOLD, glow * glow)
    if d < r:
        colour = HOLE
    if inside_triangle(x, y, (0.46, 0.56), (0.10, 0.64), (0.22, 0.86)):
        colour = CAPE
    if segment(x, y, 0.50, 0.52, 0.58, 0.44) < 0.025:  # the arm, reaching for the hole
        colour = SUIT
    if segment(x, y, 0.24, 0.80, 0.44, 0.60) < 0.06:
        colour = SUIT
    if segment(x, y, 0.36, 0.64, 0.42, 0.70) < 0.02:
        colour = GOLD
    if math.hypot(x - 0.50, y - 0.54) < 0.05:
        colour = SKIN
    return colour


def render(size):
    ss = 4 if size <= 64 else 2
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            acc, hits = [0.0, 0.0, 0.0], 0
            for sy in range(ss):
                for sx in range(ss):
                    c = sample((px + (sx + 0.5) / ss) / size, (py + (sy + 0.5) / ss) / size)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits:
                row += bytes(round(acc[i] / hits) for i in range(3))
                row.append(round(255 * hits / (ss * ss)))
            else:
                row += b'\0\0\0\0'
        rows.append(bytes(row))
    return png(size, size, b''.join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--check', action='store_true', help='compare instead of writing')
    check = ap.parse_args().check
    stale = []
    for size in SIZES:
        path = OUT / f'skyguard-{size}.png'
        data = render(size)
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.name)
        else:
            OUT.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if stale:
        print(f'out of step with scripts/make_icon.py: {", ".join(stale)} '
              '(run it and commit the icons)', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
