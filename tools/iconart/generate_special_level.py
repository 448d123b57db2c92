#!/usr/bin/env python3
"""Draws the special-level popups' pictures: the star, arrow, sparkle and ray of each reward
column, and the picture the share popup shows and shares. Pure Python, the same bytes on every run:

    tools/iconart/generate_special_level.py    # from the repository root
"""
import math
import os

from generate_icons import ROOT, box, circle, cover, over, polygon, star, write_png

OUT = os.path.join(ROOT, "assets/Resources/Sprites/SpecialLevel")
GOLD = (250, 200, 40, 255)
DARK = (70, 40, 10, 255)
WHITE = (255, 255, 255, 255)


def draw(path, width, height, layers):
    def pixel(x, y):
        c = (0, 0, 0, 0)
        for shape, color in layers:
            a = cover(shape(x + 0.5, y + 0.5))
            if a > 0:
                c = over(c, color, a)
        return c
    write_png(path, width, height, pixel)


def glow(path, size, color):
    """A soft round glow: full in the middle, clear at the edge."""
    m = size / 2
    def pixel(x, y):
        d = math.hypot(x + 0.5 - m, y + 0.5 - m) / m
        a = max(0.0, 1.0 - d) ** 1.5
        return (color[0], color[1], color[2], int(round(a * 255)))
    write_png(path, size, size, pixel)


def main():
    draw(os.path.join(OUT, "Star.png"), 48, 48, [(star(24, 25, 23, 10), DARK), (star(24, 25, 20, 8.5), GOLD)])
    draw(os.path.join(OUT, "StarEmpty.png"), 48, 48,
         [(star(24, 25, 23, 10), (40, 30, 60, 255)), (star(24, 25, 20, 8.5), (95, 80, 130, 255))])
    draw(os.path.join(OUT, "Arrow.png"), 32, 32,
         [(polygon([(16, 30), (3, 14), (11, 14), (11, 2), (21, 2), (21, 14), (29, 14)]), WHITE)])
    draw(os.path.join(OUT, "Sparkle.png"), 32, 32,
         [(star(16, 16, 15, 3, 4), WHITE), (circle(16, 16, 3), GOLD)])
    glow(os.path.join(OUT, "Ray.png"), 96, (255, 230, 140))
    # The shared picture: a night-blue card with the three stars won and a gold ribbon.
    w, h = 320, 200
    card = [(box(w / 2, h / 2, w / 2, h / 2, 24), (40, 30, 90, 255)),
            (box(w / 2, h / 2, w / 2 - 8, h / 2 - 8, 18), (70, 55, 150, 255)),
            (circle(w / 2, 70, 60), (110, 90, 200, 255))]
    for i, (cx, cy, r) in enumerate([(w / 2 - 78, 86, 30), (w / 2, 64, 40), (w / 2 + 78, 86, 30)]):
        card += [(star(cx, cy, r + 3, r * 0.45 + 1.5), DARK), (star(cx, cy, r, r * 0.45), GOLD)]
    card += [(box(w / 2, 158, 120, 20, 8), (200, 60, 70, 255)), (box(w / 2, 158, 112, 14, 6), (230, 90, 90, 255))]
    draw(os.path.join(OUT, "SharePicture.png"), w, h, card)


if __name__ == "__main__":
    main()
