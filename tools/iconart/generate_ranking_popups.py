#!/usr/bin/env python3
"""Draws the ranking popups' pictures: the five closed and opened prize chests (gold, silver,
bronze, blue, purple) and the five league flags (Rank1 .. Rank5). Same bytes on every run:

    tools/iconart/generate_ranking_popups.py   # from the repository root
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from generate_icons import ROOT, box, circle, polygon, render  # noqa: E402

OUTLINE = (40, 30, 60, 255)
CHESTS = [(250, 200, 40, 255), (210, 215, 230, 255), (205, 127, 50, 255), (70, 140, 230, 255), (150, 90, 220, 255)]
LEAGUES = [(232, 150, 40, 255), (50, 90, 220, 255), (40, 170, 90, 255), (200, 30, 60, 255), (190, 230, 250, 255)]
WOOD = (120, 70, 40, 255)


def chest(trim, opened):
    c = 48
    layers = [(box(c, c + 14, 38, 24, 6), OUTLINE), (box(c, c + 14, 35, 21, 5), WOOD),
              (box(c, c + 14, 35, 4), trim), (box(c, c + 14, 6, 21), trim)]
    if opened:
        layers += [(box(c, c - 22, 34, 10, 5), OUTLINE), (box(c, c - 22, 31, 7, 4), WOOD),
                   (box(c, c - 8, 30, 5), (255, 240, 150, 255)), (circle(c, c - 6, 6), (255, 255, 220, 255))]
    else:
        layers += [(box(c, c - 12, 38, 14, 8), OUTLINE), (box(c, c - 12, 35, 11, 7), WOOD),
                   (box(c, c - 12, 35, 3), trim), (box(c, c, 7, 8, 2), trim)]
    return layers


def flag(color):
    c = 48
    return [(box(c, c - 4, 30, 36, 6), OUTLINE), (box(c, c - 4, 27, 33, 5), color),
            (polygon([(c - 30, c + 30), (c + 30, c + 30), (c, c + 46)]), OUTLINE),
            (polygon([(c - 26, c + 30), (c + 26, c + 30), (c, c + 42)]), color),
            (circle(c, c - 4, 12), (255, 255, 255, 200))]


def main():
    base = os.path.join(ROOT, "assets/Resources/Ranking/Sprites")
    for i, trim in enumerate(CHESTS, start=1):
        render(os.path.join(base, "ChestClosed%d.png" % i), chest(trim, False), size=96)
        render(os.path.join(base, "ChestOpened%d.png" % i), chest(trim, True), size=96)
    # The league movement arrow, white so that rows tint it green or red.
    render(os.path.join(base, "Arrow.png"),
           [(polygon([(16, 2), (30, 18), (21, 18), (21, 30), (11, 30), (11, 18), (2, 18)]), (255, 255, 255, 255))], size=32)
    for i, color in enumerate(LEAGUES, start=1):
        render(os.path.join(base, "Rank%d.png" % i), flag(color), size=96)


if __name__ == "__main__":
    main()
