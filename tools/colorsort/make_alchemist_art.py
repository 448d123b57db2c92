#!/usr/bin/env python3
"""Draws the colour-sort event's pictures: the event scene's tall backdrop, the three tower flasks
(glass and the white inside that the liquid is drawn through), the reward chest and the event
skin's images. Pure Python, the same bytes on every run:

    tools/colorsort/make_alchemist_art.py      # from the repository root
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "iconart"))
from generate_icons import ROOT, box, circle, cover, over, polygon, star, write_png  # noqa: E402

SPRITES = os.path.join(ROOT, "assets", "Resources", "Sprites", "Alchemist")
SKIN = os.path.join(ROOT, "assets", "Resources", "Skins", "NORMAL", "Sprites")
WHITE = (255, 255, 255, 255)
OUTLINE = (40, 30, 70, 255)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def draw(path, w, h, layers, ground=None):
    def pixel(x, y):
        c = ground(x, y) if ground else (0, 0, 0, 0)
        for shape, color in layers:
            a = cover(shape(x + 0.5, y + 0.5))
            if a > 0:
                c = over(c, color, a)
        return c
    write_png(path, w, h, pixel)


def backdrop():
    w, h = 360, 1440
    rng = random.Random(79)
    stars = [(rng.uniform(0, w), rng.uniform(0, h * 0.7), rng.uniform(0.8, 2.2)) for _ in range(90)]
    top, bottom = (18, 14, 48), (70, 40, 110)

    def ground(x, y):
        t = y / h
        c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        return c

    layers = [(circle(x, y, r), (255, 250, 220, 200)) for x, y, r in stars]
    layers.append((circle(280, 150, 40), (250, 240, 200, 255)))
    layers.append((circle(296, 140, 36), (24, 18, 56, 255)))
    # The alchemist's tower: a stone column with windows, on a hill.
    layers.append((box(180, 860, 120, 600, 18), (58, 44, 92, 255)))
    layers.append((box(180, 860, 108, 590, 14), (84, 64, 122, 255)))
    for k in range(9):
        layers.append((box(180, 330 + k * 120, 110, 3), (64, 48, 100, 255)))
    layers.append((polygon([(50, 270), (310, 270), (180, 120)]), (120, 60, 90, 255)))
    layers.append((circle(0, 1500, 260), (40, 80, 60, 255)))
    layers.append((circle(360, 1520, 240), (34, 70, 54, 255)))
    draw(os.path.join(SPRITES, "scene_picture.png"), w, h, layers, ground)


FLASKS = {
    # name: (body, neck) shapes in a 160 x 200 picture
    "base": lambda: union(circle(80, 130, 62), box(80, 48, 20, 40, 6)),
    "mid": lambda: union(box(80, 112, 46, 78, 24), box(80, 28, 18, 20, 4)),
    "top": lambda: union(polygon([(22, 190), (138, 190), (98, 70), (62, 70)]), box(80, 48, 16, 28, 4)),
}


def flasks():
    for name, make in FLASKS.items():
        inside = make()
        edge = lambda x, y, s=inside: abs(s(x, y)) - 3.0
        draw(os.path.join(SPRITES, "flask_%s.png" % name), 160, 200,
             [(inside, (220, 235, 255, 60)), (edge, (235, 245, 255, 230)),
              (box(52, 120, 5, 36, 5), (255, 255, 255, 90))])
        shrunk = lambda x, y, s=inside: s(x, y) + 5.0
        draw(os.path.join(SPRITES, "flask_%s_liquid.png" % name), 160, 200, [(shrunk, WHITE)])


def chest():
    draw(os.path.join(SPRITES, "reward_chest.png"), 200, 160,
         [(box(100, 105, 84, 48, 10), OUTLINE), (box(100, 105, 78, 42, 8), (170, 100, 50, 255)),
          (box(100, 52, 84, 26, 14), OUTLINE), (box(100, 52, 78, 20, 10), (200, 130, 60, 255)),
          (box(100, 80, 16, 20, 4), (250, 210, 70, 255))])


def badge(path, inner, color):
    m = 32
    draw(path, 64, 64, [(circle(m, m, 30), OUTLINE), (circle(m, m, 27), color)] + inner)


def skin():
    m = 32
    badge(os.path.join(SKIN, "alchemist_map_icon.png"),
          [(circle(m, m + 8, 14), (120, 230, 200, 255)), (box(m, m - 12, 6, 10, 2), (120, 230, 200, 255)),
           (box(m, m - 22, 8, 3, 1), WHITE)], (110, 60, 170, 255))
    badge(os.path.join(SKIN, "alchemist_add_tickets.png"),
          [(box(m, m, 20, 12, 3), (250, 210, 80, 255)), (circle(m - 20, m, 5), (110, 60, 170, 255)),
           (circle(m + 20, m, 5), (110, 60, 170, 255))], (110, 60, 170, 255))
    badge(os.path.join(SKIN, "alchemist_add_vial.png"),
          [(box(m, m + 4, 8, 16, 6), (220, 235, 255, 255)), (box(m, m - 14, 10, 3, 1), WHITE)],
          (60, 130, 210, 255))
    badge(os.path.join(SKIN, "alchemist_add_undo.png"),
          [(lambda x, y: abs(math.hypot(x - m, y - m) - 13) - 3, WHITE),
           (polygon([(m - 22, m - 2), (m - 6, m - 2), (m - 14, m + 10)]), WHITE)], (230, 140, 40, 255))
    badge(os.path.join(SKIN, "alchemist_add_moves.png"),
          [(star(m, m, 18, 8), (255, 240, 140, 255))], (60, 170, 90, 255))
    for name, sky in (("alchemist_intro_bkg", (70, 40, 120, 255)), ("alchemist_failed_bkg", (60, 60, 70, 255))):
        draw(os.path.join(SKIN, name + ".png"), 128, 128,
             [(box(64, 64, 64, 64), sky), (circle(64, 150, 80), (40, 80, 60, 255)),
              (box(64, 70, 18, 48, 6), (84, 64, 122, 255))])


if __name__ == "__main__":
    os.makedirs(SPRITES, exist_ok=True)
    backdrop()
    flasks()
    chest()
    skin()
