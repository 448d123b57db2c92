#!/usr/bin/env python3
"""Draws the level start popup's pictures: the stars, the close and information buttons, the
colour-chase multiplier badges, the advertisement and charged marks, the master-level crown and the lucky-streak panel backgrounds.
Pure Python, the same bytes on every run:

    tools/iconart/generate_level_start.py      # from the repository root
"""
import math
import os

from generate_icons import ROOT, box, circle, polygon, render, star

OUT = os.path.join(ROOT, "assets/Resources/Sprites/LevelStart")
S = 64
m = S / 2
WHITE = (255, 255, 255, 255)
OUTLINE = (40, 30, 60, 255)


def bar(cx, cy, length, width, angle):
    """A rounded bar through (cx, cy) turned by `angle` degrees."""
    a = math.radians(angle)
    c, s = math.cos(a), math.sin(a)
    inner = box(0, 0, length, width, width)
    return lambda x, y: inner((x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c)


def disc_button(color, symbol):
    return [(circle(m, m, 30), OUTLINE), (circle(m, m, 28), WHITE), (circle(m, m, 25), color)] + symbol


def multiplier(count):
    # A flame badge with one notch per step of the streak.
    flame = polygon([(m, 10), (m + 14, m + 2), (m + 10, m + 16), (m - 10, m + 16), (m - 14, m + 2)])
    notches = [(circle(m + (i - (count - 1) / 2) * 9, 52, 3.2), WHITE) for i in range(count)]
    return [(circle(m, m, 30), OUTLINE), (circle(m, m, 28), (255, 150, 40, 255)),
            (flame, (255, 230, 90, 255))] + notches


def panel(fill, edge):
    return [(box(m, m, 31, 31, 14), OUTLINE), (box(m, m, 29, 29, 12), edge), (box(m, m, 26, 26, 10), fill)]


PICTURES = {
    "StarFull": [(star(m, m + 2, 30, 14), OUTLINE), (star(m, m + 2, 26, 12), (250, 200, 40, 255)),
                 (star(m - 3, m - 1, 12, 5), (255, 240, 160, 255))],
    "StarEmpty": [(star(m, m + 2, 30, 14), (150, 140, 210, 255)), (star(m, m + 2, 26, 12), (36, 30, 74, 255))],
    "ButtonCloseX": disc_button((220, 60, 60, 255), [(bar(m, m, 12, 3.5, 45), WHITE), (bar(m, m, 12, 3.5, -45), WHITE)]),
    "ButtonInfo": disc_button((60, 130, 230, 255), [(circle(m, m - 11, 4.5), WHITE), (box(m, m + 7, 3.5, 10, 2), WHITE)]),
    "MasterCrown": [(circle(m, m, 30), OUTLINE), (circle(m, m, 28), (250, 200, 40, 255)), (circle(m, m, 25), (120, 50, 170, 255)),
                    (polygon([(m - 16, m + 10), (m - 18, m - 10), (m - 8, m), (m, m - 16), (m + 8, m), (m + 18, m - 10),
                              (m + 16, m + 10)]), (250, 200, 40, 255))],
    "AdVideo": [(box(m, m, 26, 19, 6), OUTLINE), (box(m, m, 23, 16, 5), WHITE),
                (polygon([(m - 7, m - 10), (m + 11, m), (m - 7, m + 10)]), (92, 186, 64, 255))],
    "ChakraCharged": [(circle(m, m, 30), OUTLINE), (circle(m, m, 27), (92, 186, 64, 255)),
                      (polygon([(m - 15, m + 1), (m - 9, m - 5), (m - 3, m + 5), (m + 11, m - 13), (m + 17, m - 7),
                                (m - 3, m + 16)]), WHITE)],
    "LuckyStreakBackground": panel((40, 110, 120, 255), (120, 220, 200, 255)),
    "LuckyStreakBackgroundHard": panel((120, 30, 40, 255), (240, 120, 90, 255)),
}
for n in range(2, 6):
    PICTURES["MultiplierX%d" % n] = multiplier(n)


def main():
    for name, layers in PICTURES.items():
        render(os.path.join(OUT, name + ".png"), layers, S)


if __name__ == "__main__":
    main()
