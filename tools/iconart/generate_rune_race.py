#!/usr/bin/env python3
"""Draws the rune race's pictures: the four main runes (Crown1 .. Crown4: wood, bronze, silver,
gold), their minor runes (Crown1Minor .. Crown4Minor) and the three power-up marks. Same bytes on
every run:

    tools/iconart/generate_rune_race.py   # from the repository root
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from generate_icons import ROOT, box, circle, polygon, render, star  # noqa: E402

OUTLINE = (40, 30, 60, 255)
METALS = [(150, 95, 50, 255), (205, 127, 50, 255), (200, 210, 225, 255), (250, 200, 40, 255)]
GLYPH = (255, 250, 230, 255)


def stone(c, r, color):
    """A rounded rune stone with a carved glyph."""
    pts = [(c + r * math.cos(math.radians(a)), c + r * 1.1 * math.sin(math.radians(a))) for a in range(0, 360, 45)]
    inner = [(c + (r - 4) * math.cos(math.radians(a)), c + (r - 4) * 1.1 * math.sin(math.radians(a)))
             for a in range(0, 360, 45)]
    s = r * 0.5
    return [(polygon(pts), OUTLINE), (polygon(inner), color),
            (box(c, c, 3, s), GLYPH),
            (polygon([(c - 2, c - s * 0.2), (c + s * 0.8, c - s * 0.9), (c + s * 0.9, c - s * 0.6), (c + 2, c + s * 0.1)]), GLYPH),
            (polygon([(c - 2, c + s * 0.2), (c - s * 0.8, c + s * 0.9), (c - s * 0.9, c + s * 0.6), (c + 2, c - s * 0.1)]), GLYPH)]


def main():
    base = os.path.join(ROOT, "assets/Resources/Skins/NORMAL/Sprites/RuneRace")
    for i, metal in enumerate(METALS, start=1):
        render(os.path.join(base, "Crown%d.png" % i), stone(48, 40, metal), size=96)
        render(os.path.join(base, "Crown%dMinor.png" % i), stone(32, 24, metal), size=64)
    ring = [(circle(32, 32, 30), OUTLINE), (circle(32, 32, 27), (70, 40, 120, 255))]
    render(os.path.join(base, "PowerMagnet.png"),
           ring + [(box(32, 26, 16, 6), (220, 40, 50, 255)), (box(20, 38, 4, 10), (220, 40, 50, 255)),
                   (box(44, 38, 4, 10), (220, 40, 50, 255)), (box(20, 46, 4, 3), GLYPH), (box(44, 46, 4, 3), GLYPH)],
           size=64)
    render(os.path.join(base, "PowerDouble.png"),
           ring + [(box(32, 32, 16, 4), (255, 210, 60, 255)), (box(32, 32, 4, 16), (255, 210, 60, 255)),
                   (star(32, 32, 10, 5), GLYPH)], size=64)
    render(os.path.join(base, "PowerSpawn.png"),
           ring + [(polygon([(20, 14), (44, 14), (32, 32)]), (90, 220, 250, 255)),
                   (polygon([(20, 50), (44, 50), (32, 32)]), (90, 220, 250, 255)),
                   (circle(46, 44, 6), GLYPH)], size=64)


if __name__ == "__main__":
    main()
