#!/usr/bin/env python3
"""Draws the chapters popup's pictures into assets/Resources/ChapterImages: 0 is the locked card,
n the landscape of chapter n, in the colours of its map part. Pure Python, the same bytes on
every run:

    tools/iconart/generate_chapter_images.py        # from the repository root
"""
import math
import os

from generate_icons import ROOT, box, circle, cover, over, polygon, write_png

W = H = 180
OUT = os.path.join(ROOT, "assets", "Resources", "ChapterImages")
# sky, far hill, near hill, sun per chapter (the map parts' themes)
THEMES = {
    1: ((143, 211, 244), (92, 184, 92), (62, 142, 65), (255, 226, 120)),
    2: ((246, 194, 139), (197, 139, 76), (141, 90, 43), (255, 244, 214)),
    3: ((185, 228, 247), (232, 244, 251), (156, 195, 213), (255, 255, 255)),
    4: ((201, 182, 228), (108, 143, 90), (75, 107, 61), (255, 214, 160)),
    5: ((44, 62, 102), (60, 110, 113), (40, 75, 77), (217, 210, 166)),
}


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def hill(base, amp, freq, phase):
    """Below a sine crest: signed distance along y only, good enough for a soft edge."""
    return lambda x, y: (base - amp * math.sin(x * freq + phase)) - y


def tree(cx, cy, s):
    return polygon([(cx, cy - 2 * s), (cx - s, cy + s * 0.6), (cx + s, cy + s * 0.6)])


def rounded_mask(x, y):
    return cover(box(W / 2, H / 2, W / 2 - 1, H / 2 - 1, 22)(x + 0.5, y + 0.5))


def landscape(n):
    sky, far, near, sun = THEMES[n]
    layers = [
        (circle(130, 52, 22), rgba(sun)),
        (hill(112, 14, 0.035, n), rgba(far)),
        (hill(140, 10, 0.05, 2 * n + 1), rgba(near)),
    ]
    for i in range(n + 1):
        layers.append((tree(24 + i * 30, 128 - 6 * math.sin(i + n), 9), rgba(tuple(v * 0.7 for v in near))))

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        t = py / H
        c = (int(sky[0] * (1 - 0.3 * t)), int(sky[1] * (1 - 0.2 * t)), int(sky[2] * (1 - 0.1 * t)), 255)
        for shape, colour in layers:
            c = over(c, colour, cover(shape(px, py)))
        return (c[0], c[1], c[2], int(c[3] * rounded_mask(x, y)))

    return pixel


def locked():
    body = box(90, 108, 34, 28, 8)
    shackle_out = circle(90, 78, 24)
    shackle_in = circle(90, 78, 14)
    keyhole = circle(90, 104, 6)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        c = (120, 124, 136, 255)
        ring = max(shackle_out(px, py), -shackle_in(px, py), py - 90)
        c = over(c, (220, 222, 228, 255), cover(ring))
        c = over(c, (235, 236, 240, 255), cover(body(px, py)))
        c = over(c, (90, 94, 106, 255), cover(keyhole(px, py)))
        return (c[0], c[1], c[2], int(c[3] * rounded_mask(x, y)))

    return pixel


def main():
    write_png(os.path.join(OUT, "0.png"), W, H, locked())
    for n in THEMES:
        write_png(os.path.join(OUT, f"{n}.png"), W, H, landscape(n))


if __name__ == "__main__":
    main()
