#!/usr/bin/env python3
"""Draws the backgrounds of the rune race's leaderboard and tutorial pages: a rune field for the
rune race and a jewel field for the jewel carnival, which shares the leaderboard. Same bytes on
every run:

    tools/iconart/generate_rune_race_popups.py   # from the repository root
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from generate_icons import ROOT, box, circle, cover, over, polygon, write_png  # noqa: E402

W, H = 200, 368


def field(top, bottom, motif, motif_colour, frame):
    shapes = []
    for row in range(6):
        for col in range(4):
            cx = 25 + col * 50 + (25 if row % 2 else 0)
            cy = 30 + row * 62
            shapes.append(motif(cx, cy))
    edge = box(W / 2, H / 2, W / 2 - 3, H / 2 - 3, 14)
    inner = box(W / 2, H / 2, W / 2 - 8, H / 2 - 8, 10)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        outside = cover(edge(px, py))
        if outside <= 0:
            return (0, 0, 0, 0)
        t = y / (H - 1)
        base = tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(3)) + (255,)
        c = over((0, 0, 0, 0), base, outside)
        for shape in shapes:
            a = cover(shape(px, py))
            if a > 0:
                c = over(c, motif_colour, a)
        ring = cover(edge(px, py)) - cover(inner(px, py))
        if ring > 0:
            c = over(c, frame, ring)
        return c
    return pixel


def rune(cx, cy):
    # A diamond-shaped stone with a notch: the rune's outline.
    outer = polygon([(cx, cy - 14), (cx + 11, cy), (cx, cy + 14), (cx - 11, cy)])
    notch = circle(cx, cy, 4)
    return lambda x, y: max(outer(x, y), -notch(x, y))


def jewel(cx, cy):
    return polygon([(cx - 10, cy - 5), (cx - 5, cy - 11), (cx + 5, cy - 11), (cx + 10, cy - 5), (cx, cy + 11)])


def main():
    base = os.path.join(ROOT, "assets/Resources/Ranking/Sprites")
    write_png(os.path.join(base, "RuneRaceBack.png"), W, H,
              field((58, 40, 120), (28, 20, 70), rune, (255, 255, 255, 26), (250, 200, 90, 255)))
    write_png(os.path.join(base, "JewelCarnivalBack.png"), W, H,
              field((30, 90, 120), (14, 40, 70), jewel, (255, 255, 255, 26), (120, 230, 250, 255)))


if __name__ == "__main__":
    main()
