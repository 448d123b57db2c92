#!/usr/bin/env python3
"""Draws the flower race's pictures: seven flowers (six opponents and the player's), the four
gifts by placing and the event skin's map icon, sidebar rows and sidebar icon. Pure Python, the
same bytes on every run:

    tools/flowerdash/make_flower_dash_art.py      # from the repository root
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "iconart"))
from generate_icons import ROOT, box, button, circle, polygon, render, write_png  # noqa: E402

SPRITES = os.path.join(ROOT, "assets", "Resources", "Sprites", "FlowerDash")
SKIN = os.path.join(ROOT, "assets", "Resources", "Skins", "NORMAL", "Sprites")
OUTLINE = (40, 30, 60, 255)
WHITE = (255, 255, 255, 255)
LEAF = (70, 170, 80, 255)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def blossom(cx, cy, petals, r_petal, reach, turn=0.0):
    return union(*[circle(cx + reach * math.cos(turn + 2 * math.pi * k / petals),
                          cy + reach * math.sin(turn + 2 * math.pi * k / petals), r_petal) for k in range(petals)])


def flower(path, petal, centre, petals=6, size=64):
    m = size / 2
    s = size / 64
    layers = [(blossom(m, m, petals, 13 * s, 15 * s), OUTLINE), (blossom(m, m, petals, 11 * s, 15 * s), petal),
              (circle(m, m, 10 * s), OUTLINE), (circle(m, m, 8.5 * s), centre),
              (circle(m - 3 * s, m - 3 * s, 2.5 * s), (255, 255, 255, 160))]
    render(path, layers, size)


def gift(path, body, ribbon, size=64):
    m = size / 2
    layers = [(box(m, m + 8, 22, 18, 4), OUTLINE), (box(m, m + 8, 20, 16, 3), body),
              (box(m, m - 10, 25, 7, 3), OUTLINE), (box(m, m - 10, 23, 5, 2), body),
              (box(m, m + 3, 4, 25), ribbon),
              (circle(m - 8, m - 20, 7), OUTLINE), (circle(m + 8, m - 20, 7), OUTLINE),
              (circle(m - 8, m - 20, 5), ribbon), (circle(m + 8, m - 20, 5), ribbon)]
    render(path, layers, size)


def main():
    opponents = [((235, 80, 90, 255), (255, 220, 90, 255)), ((150, 90, 220, 255), (255, 240, 150, 255)),
                 ((90, 160, 240, 255), (255, 255, 255, 255)), ((250, 150, 40, 255), (120, 60, 20, 255)),
                 ((240, 120, 200, 255), (255, 250, 200, 255)), ((240, 240, 245, 255), (250, 200, 40, 255))]
    for i, (petal, centre) in enumerate(opponents):
        flower(os.path.join(SPRITES, "flower_%d.png" % (i + 1)), petal, centre, petals=5 + i % 3)
    # The player's sunflower: more petals, a darker heart.
    flower(os.path.join(SPRITES, "flower_player.png"), (255, 205, 40, 255), (130, 70, 20, 255), petals=10)
    gift(os.path.join(SPRITES, "gift_1.png"), (250, 200, 40, 255), (220, 60, 70, 255))
    gift(os.path.join(SPRITES, "gift_2.png"), (200, 210, 225, 255), (70, 110, 220, 255))
    gift(os.path.join(SPRITES, "gift_3.png"), (210, 130, 70, 255), (90, 170, 80, 255))
    gift(os.path.join(SPRITES, "gift_low.png"), (150, 120, 170, 255), (230, 220, 240, 255))

    m = 32
    icon = [(circle(m, m, 30), OUTLINE), (circle(m, m, 28), WHITE), (circle(m, m, 25), (90, 180, 110, 255)),
            (box(m, m + 12, 2, 10), LEAF), (blossom(m, m - 4, 6, 7, 8), (255, 205, 40, 255)),
            (circle(m, m - 4, 5), (130, 70, 20, 255))]
    render(os.path.join(SKIN, "flower_dash_map_icon.png"), icon)
    render(os.path.join(SKIN, "flower_dash_icon.png"), icon)
    for name, colour, shade in (("flower_dash_unlocked", (90, 190, 110), (40, 120, 60)),
                                ("flower_dash_locked", (150, 150, 160), (90, 90, 100))):
        w, h, pixel = button(colour, shade)
        write_png(os.path.join(SKIN, name + ".png"), w, h, pixel)


if __name__ == "__main__":
    main()
