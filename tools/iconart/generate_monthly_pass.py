#!/usr/bin/env python3
"""Draws the monthly pass's view pictures: the quest group icons A to F, the tier backgrounds of
the quests tab and of the drawer, the drawer's panel, the season door and its clouds. Pure Python,
the same bytes on every run:

    tools/iconart/generate_monthly_pass.py      # from the repository root
"""
import math
import os

from generate_icons import ROOT, box, circle, clamp, cover, over, polygon, render, star, write_png

OUT = os.path.join(ROOT, "assets", "Resources", "Sprites", "MonthlyPass")
OUTLINE = (40, 30, 60, 255)
WHITE = (255, 255, 255, 255)
m = 32

TIERS = {
    "bronze": ((205, 130, 70), (140, 80, 40)),
    "silver": ((200, 208, 222), (120, 130, 150)),
    "gold": ((250, 210, 80), (200, 140, 30)),
}


def group_icon(colour, symbol):
    return [(circle(m, m, 30), OUTLINE), (circle(m, m, 28), WHITE), (circle(m, m, 25), colour)] + symbol


GROUPS = {
    "a": group_icon((230, 70, 70, 255), [(circle(m, m, 11), WHITE), (circle(m, m, 6), (230, 70, 70, 255))]),
    "b": group_icon((60, 120, 230, 255), [(star(m, m + 1, 15, 7), WHITE)]),
    "c": group_icon((60, 180, 90, 255), [(polygon([(m - 12, m + 10), (m, m - 14), (m + 12, m + 10)]), WHITE)]),
    "d": group_icon((160, 80, 210, 255), [(box(m, m, 11, 11, 3), WHITE)]),
    "e": group_icon((250, 150, 40, 255), [(circle(m - 7, m, 6), WHITE), (circle(m + 7, m, 6), WHITE)]),
    "f": group_icon((40, 170, 190, 255), [(box(m, m, 3, 13, 1.5), WHITE), (box(m, m, 13, 3, 1.5), WHITE)]),
}


def card(width, height, top, bottom, radius):
    """A rounded card with a vertical gradient, a dark rim and a light top edge."""
    def pixel(x, y):
        d = box(width / 2, height / 2, width / 2 - 1, height / 2 - 1, radius)(x + 0.5, y + 0.5)
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        t = y / height
        col = tuple(clamp(top[i] * (1 - t) + bottom[i] * t) for i in range(3))
        rim = cover(d + 3)
        col = tuple(clamp(c * rim + 50 * (1 - rim)) for c in col)
        shine = cover(abs(y - 6) - 1.5) * 0.35 * rim
        col = tuple(clamp(c + (255 - c) * shine) for c in col)
        return col + (clamp(255 * a),)
    return pixel


def door(width, height):
    """An arched wooden door in a stone frame, with a glowing keyhole star."""
    cx = width / 2
    arch_r = width / 2 - 6

    def inside(x, y, inset):
        r = arch_r - inset
        top = 6 + arch_r
        if y < top:
            return math.hypot(x - cx, y - top) - r
        return max(abs(x - cx) - r, y - (height - 4 - inset))

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        c = (0, 0, 0, 0)
        c = over(c, (90, 90, 110, 255), cover(inside(px, py, -4)))
        c = over(c, (60, 35, 25, 255), cover(inside(px, py, 4)))
        plank = (150, 92, 50, 255) if int(px / 14) % 2 == 0 else (132, 80, 44, 255)
        c = over(c, plank, cover(inside(px, py, 7)))
        c = over(c, (60, 35, 25, 255), cover(abs(px - cx) - 1.5) * cover(inside(px, py, 7)))
        c = over(c, (250, 220, 90, 255), cover(star(cx, height * 0.55, 11, 5)(px, py)))
        return c
    return pixel


def cloud(width, height):
    puffs = [(0.3, 0.6, 0.26), (0.5, 0.45, 0.32), (0.72, 0.6, 0.25), (0.5, 0.7, 0.28)]

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = min(math.hypot(px - fx * width, py - fy * height) - fr * width for fx, fy, fr in puffs)
        a = cover(d)
        return (255, 255, 255, clamp(220 * a)) if a > 0 else (0, 0, 0, 0)
    return pixel


def main():
    for name, layers in GROUPS.items():
        render(os.path.join(OUT, "quest_group_" + name + ".png"), layers)
    for name, (top, bottom) in TIERS.items():
        write_png(os.path.join(OUT, "quest_tier_" + name + ".png"), 160, 64, card(160, 64, top, bottom, 16))
        write_png(os.path.join(OUT, "drawer_tier_" + name + ".png"), 96, 28, card(96, 28, top, bottom, 10))
    write_png(os.path.join(OUT, "drawer_panel.png"), 64, 64, card(64, 64, (70, 58, 130), (44, 36, 90), 14))
    write_png(os.path.join(OUT, "door.png"), 160, 220, door(160, 220))
    write_png(os.path.join(OUT, "door_cloud.png"), 96, 64, cloud(96, 64))


if __name__ == "__main__":
    main()
