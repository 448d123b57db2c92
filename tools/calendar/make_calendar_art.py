#!/usr/bin/env python3
"""Draws the calendar event's pictures: the present box with its lid, the rays behind an opened
box, the lock of a missed day, the check of a collected one, the glow of today's box, and the
event skin's map icon and sidebar banners. Pure Python, the same bytes on every run:

    tools/calendar/make_calendar_art.py      # from the repository root
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "iconart"))
from generate_icons import ROOT, box, circle, cover, over, polygon, write_png  # noqa: E402

SPRITES = os.path.join(ROOT, "assets", "Resources", "Sprites", "Calendar")
SKIN = os.path.join(ROOT, "assets", "Resources", "Skins", "NORMAL", "Sprites")
WHITE = (255, 255, 255, 255)
OUTLINE = (90, 30, 60, 255)
RED = (222, 64, 96, 255)
DARK_RED = (170, 40, 72, 255)
GOLD = (255, 210, 80, 255)


def draw(path, w, h, layers):
    def pixel(x, y):
        c = (0, 0, 0, 0)
        for shape, color in layers:
            a = cover(shape(x + 0.5, y + 0.5))
            if a > 0:
                c = over(c, color, a)
        return c
    write_png(path, w, h, pixel)


def present(cx, cy, hw, hh, body, shade):
    return [(box(cx, cy, hw + 3, hh + 3, 8), OUTLINE), (box(cx, cy, hw, hh, 6), body),
            (box(cx, cy + hh * 0.55, hw, hh * 0.45, 6), shade),
            (box(cx, cy, 8, hh), GOLD)]


def lid(w, h):
    m = w / 2
    bow = [(circle(m - 14, 12, 11), OUTLINE), (circle(m + 14, 12, 11), OUTLINE),
           (circle(m - 14, 12, 8), GOLD), (circle(m + 14, 12, 8), GOLD), (circle(m, 16, 7), GOLD)]
    return bow + [(box(m, h - 13, m - 1, 12, 6), OUTLINE), (box(m, h - 13, m - 4, 9, 5), RED),
                  (box(m, h - 13, 8, 9), GOLD)]


def rays(size):
    m = size / 2

    def shape(x, y):
        a = math.atan2(y - m, x - m)
        r = math.hypot(x - m, y - m)
        wedge = abs(((a / (2 * math.pi) * 12) % 1) - 0.5) * 2 - 0.45
        return max(r - m + 2, -wedge * r * 0.5)
    return [(shape, (255, 236, 150, 150)), (circle(m, m, m * 0.45), (255, 246, 200, 120))]


def main():
    os.makedirs(SPRITES, exist_ok=True)
    draw(os.path.join(SPRITES, "present_box.png"), 100, 76, present(50, 38, 44, 32, RED, DARK_RED))
    draw(os.path.join(SPRITES, "present_lid.png"), 108, 50, lid(108, 50))
    draw(os.path.join(SPRITES, "present_rays.png"), 160, 160, rays(160))
    draw(os.path.join(SPRITES, "present_glow.png"), 128, 128,
         [(circle(64, 64, 62), (255, 240, 160, 60)), (circle(64, 64, 48), (255, 240, 160, 90))])
    draw(os.path.join(SPRITES, "present_lock.png"), 44, 52,
         [(lambda x, y: abs(math.hypot(x - 22, y - 20) - 11) - 3 if y < 24 else 99, (90, 90, 100, 255)),
          (box(22, 36, 18, 14, 4), (90, 90, 100, 255)), (box(22, 36, 15, 11, 3), (190, 190, 200, 255)),
          (circle(22, 34, 4), (90, 90, 100, 255)), (box(22, 40, 2, 5), (90, 90, 100, 255))])
    draw(os.path.join(SPRITES, "present_check.png"), 44, 44,
         [(circle(22, 22, 21), (40, 150, 70, 255)),
          (polygon([(10, 22), (15, 17), (20, 24), (32, 11), (36, 16), (20, 33)]), WHITE)])
    # The skin's pictures: the map icon and the sidebar's two banners.
    m = 32
    draw(os.path.join(SKIN, "calendar_map_icon.png"), 64, 64,
         [(circle(m, m, 30), OUTLINE), (circle(m, m, 27), (250, 150, 180, 255))]
         + present(m, m + 6, 15, 12, RED, DARK_RED)
         + [(circle(m - 7, m - 12, 6), GOLD), (circle(m + 7, m - 12, 6), GOLD)])
    for name, body, ground in (("calendar_unlocked", RED, (250, 150, 180, 255)),
                               ("calendar_locked", (150, 150, 160, 255), (200, 200, 210, 255))):
        layers = [(box(100, 36, 98, 34, 14), OUTLINE), (box(100, 36, 95, 31, 12), ground)]
        for k in range(4):
            layers += present(40 + k * 40, 40, 13, 11, body, body)
        draw(os.path.join(SKIN, name + ".png"), 200, 72, layers)


if __name__ == "__main__":
    main()
