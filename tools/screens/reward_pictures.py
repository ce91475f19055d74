#!/usr/bin/env python3
"""Paints the reward pictures of the lucky spin and the wardrobe into content/textures/rewards: gem
heaps, the experience star and one swatch per smoke trail in that trail's colours and particle shape."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "textures", "rewards")
SAMPLES = 3  # per axis, for smooth edges

# The smoke trails' looks, in trail order: the same colours and shapes as the particle presets
# (engine/render/particle_presets.cpp) so the swatch matches the trail drawn in a race.
TRAILS = [
    ((0xffffff, 0xf2f2f2, 0xe6e6e6), "puff"), ((0xff8fc8, 0xff5fa8, 0xffc2e0), "heart"),
    ((0xffe14d, 0xffc400, 0xfff3a0), "star"), ((0x6fe8ff, 0x33b5ff, 0xb8f4ff), "puff"),
    ((0xff4d4d, 0xffd84d, 0x4dd2ff), "square"), ((0x0fa968, 0x087a4a, 0xd9fff0), "diamond"),
    ((0xb86bff, 0x8c3dff, 0xe0c2ff), "puff"), ((0xff9a3d, 0xff5e1a, 0xffd08a), "puff"),
    ((0x4a4a5a, 0x2e2e3a, 0x6a6a7a), "puff"), ((0x9dfcff, 0xffffff, 0xff9de0), "star"),
]
GEM, GEM_LIGHT, GEM_DARK = 0x5CE1E6, 0xC9FBFF, 0x1FA9B8
OUTLINE = 0x22304F


def inside(shape, x, y):
    """Whether the point (in -1..1 around the shape's centre, y up) is inside a unit shape."""
    if shape == "puff":
        return x * x + y * y <= 1
    if shape == "diamond":
        return abs(x) + abs(y) <= 1
    if shape == "square":
        return abs(x) <= 0.8 and abs(y) <= 0.8
    if shape == "heart":
        x, y = x * 1.15, y * 1.15 + 0.25
        return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0
    if shape == "star":
        r, a = math.hypot(x, y), math.atan2(y, x) - math.pi / 2
        k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
        edge = 0.45 + 0.55 * abs(1 - 2 * k) ** 1.6
        return r <= edge
    raise ValueError(shape)


def paint(size, layers):
    """layers: (shape, cx, cy, radius, colour) in picture units 0..1, later ones drawn on top."""
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (px + (sx + 0.5) / SAMPLES) / size
                    v = 1 - (py + (sy + 0.5) / SAMPLES) / size
                    colour = None
                    for shape, cx, cy, r, c in layers:
                        if inside(shape, (u - cx) / r, (v - cy) / r):
                            colour = c
                    if colour is not None:
                        acc[0] += (colour >> 16) & 255
                        acc[1] += (colour >> 8) & 255
                        acc[2] += colour & 255
                        acc[3] += 255
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            cover = acc[3] / 255 or 1
            row += bytes([round(acc[0] / cover), round(acc[1] / cover), round(acc[2] / cover), round(alpha)])
        rows.append(bytes(row))
    return rows


def write_png(name, size, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png)


def gem(cx, cy, r):
    return [("diamond", cx, cy - 0.02, r * 1.08, GEM_DARK), ("diamond", cx, cy, r, GEM),
            ("diamond", cx - r * 0.25, cy + r * 0.25, r * 0.35, GEM_LIGHT)]


def heap(places):
    layers = []
    for cx, cy, r in places:
        layers += gem(cx, cy, r)
    return layers


def trail(colours, shape):
    a, b, c = colours
    big = {"puff": 0.2, "heart": 0.2, "star": 0.22, "square": 0.16, "diamond": 0.2}[shape]
    return [(shape, 0.26, 0.3, big * 0.7, c), (shape, 0.5, 0.5, big * 0.85, b), (shape, 0.72, 0.7, big, a)]


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png("gem", 96, paint(96, gem(0.5, 0.5, 0.4)))
    write_png("gems5", 96, paint(96, heap([(0.3, 0.36, 0.24), (0.7, 0.36, 0.24), (0.5, 0.62, 0.28)])))
    write_png("gems50", 160, paint(160, heap([(0.2, 0.28, 0.18), (0.5, 0.26, 0.2), (0.8, 0.28, 0.18),
                                              (0.35, 0.52, 0.2), (0.65, 0.52, 0.2), (0.5, 0.76, 0.22)])))
    write_png("exp", 96, paint(96, [("star", 0.5, 0.48, 0.46, 0xE0A800), ("star", 0.5, 0.5, 0.42, 0xFFC93C),
                                    ("puff", 0.5, 0.5, 0.14, 0xFFF2C2)]))
    for n, (colours, shape) in enumerate(TRAILS):
        write_png("smoke_%d" % n, 96, paint(96, [("puff", 0.5, 0.5, 0.48, 0x2A3D6E)] + trail(colours, shape)))


if __name__ == "__main__":
    main()
