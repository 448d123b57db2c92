#!/usr/bin/env python3
"""Draws the booster pictures of the booster information and purchase popups: the three in-level
boosters at 128 x 128 and the three pre-level boosters at 200 x 200. Pure Python, the same bytes
on every run:

    tools/iconart/generate_boosters.py         # from the repository root
"""
import math
import os

from generate_icons import ROOT, bolt, box, circle, polygon, render, star

OUT = os.path.join(ROOT, "assets/Resources/Sprites/Boosters")
WHITE = (255, 255, 255, 255)
OUTLINE = (40, 30, 60, 255)


def ring(cx, cy, r, width):
    outer = circle(cx, cy, r)
    return lambda x, y: max(outer(x, y), -(math.hypot(x - cx, y - cy) - (r - width)))


def medal(size, fill, shine):
    """The round plate every booster sits on, with a highlight at its top left."""
    m = size / 2
    k = size / 128
    return [(circle(m, m, 62 * k), OUTLINE), (circle(m, m, 58 * k), WHITE), (circle(m, m, 53 * k), fill),
            (circle(m - 16 * k, m - 18 * k, 22 * k), shine)]


def superstorm(size):
    m, k = size / 2, size / 128
    layers = medal(size, (50, 95, 220, 255), (90, 140, 240, 255))
    # A storm cloud of three puffs over a flat base, with its bolt striking below.
    puffs = [circle(m - 20 * k, m - 2 * k, 17 * k), circle(m + 2 * k, m - 14 * k, 22 * k),
             circle(m + 22 * k, m - 1 * k, 16 * k), box(m, m + 8 * k, 36 * k, 10 * k, 10 * k)]
    cloud = lambda x, y: min(f(x, y) for f in puffs)
    outline = lambda x, y: cloud(x, y) - 3 * k
    layers += [(bolt(m + 2 * k, m + 28 * k, 20 * k), OUTLINE), (bolt(m, m + 26 * k, 17 * k), (255, 236, 100, 255)),
               (outline, OUTLINE), (cloud, (205, 220, 240, 255)), (circle(m - 4 * k, m - 20 * k, 8 * k), WHITE)]
    return layers


def thunderbolt(size):
    m, k = size / 2, size / 128
    return medal(size, (50, 160, 70, 255), (100, 200, 110, 255)) + [
        (bolt(m + 2 * k, m + 2 * k, 40 * k), OUTLINE), (bolt(m, m, 36 * k), (255, 236, 100, 255)),
        (bolt(m - 3 * k, m - 4 * k, 16 * k), (255, 252, 210, 255))]


def shockwave(size):
    m, k = size / 2, size / 128
    return medal(size, (200, 55, 45, 255), (235, 110, 90, 255)) + [
        (ring(m, m, 42 * k, 5 * k), (255, 210, 170, 255)), (ring(m, m, 30 * k, 5 * k), (255, 230, 200, 255)),
        (circle(m, m, 16 * k), OUTLINE), (circle(m, m, 13 * k), (40, 40, 50, 255)),
        (box(m + 9 * k, m - 14 * k, 3 * k, 6 * k, 2 * k), (250, 150, 40, 255)), (circle(m + 12 * k, m - 22 * k, 4 * k), (255, 230, 90, 255))]


def chakra_charge(size):
    m, k = size / 2, size / 128
    return medal(size, (245, 135, 30, 255), (255, 180, 80, 255)) + [
        (star(m, m, 44 * k, 22 * k, 6), (255, 215, 110, 255)), (star(m, m, 34 * k, 16 * k, 6), (255, 248, 200, 255)),
        (circle(m, m, 10 * k), (245, 135, 30, 255))]


def mine_field(size):
    m, k = size / 2, size / 128
    layers = medal(size, (80, 80, 95, 255), (120, 120, 140, 255))
    # Three mines of a field, the largest in front, each with its fuse spark.
    for cx, cy, r in ((-22, -12, 14), (24, -14, 12), (0, 14, 22)):
        x, y = m + cx * k, m + cy * k
        layers += [(circle(x, y, r * k), OUTLINE), (circle(x, y, (r - 3) * k), (35, 35, 42, 255)),
                   (circle(x - r * 0.35 * k, y - r * 0.35 * k, r * 0.25 * k), (110, 110, 125, 255)),
                   (box(x, y - (r + 3) * k, 2.5 * k, 4 * k, 1 * k), (240, 120, 40, 255)),
                   (circle(x, y - (r + 8) * k, 3.5 * k), (255, 220, 80, 255))]
    return layers


def rainbow_rush(size):
    m, k = size / 2, size / 128
    colours = [(230, 60, 60, 255), (250, 160, 40, 255), (250, 220, 60, 255), (80, 190, 80, 255), (60, 130, 230, 255)]
    layers = medal(size, (245, 245, 250, 255), (255, 255, 255, 255))
    for i, colour in enumerate(colours):
        r = (44 - i * 7) * k
        arc = ring(m, m + 12 * k, r, 7 * k)
        upper = lambda x, y, arc=arc: max(arc(x, y), y - (m + 12 * k))
        layers.append((upper, colour))
    layers += [(circle(m, m + 22 * k, 10 * k), OUTLINE), (circle(m, m + 22 * k, 8 * k), (230, 60, 60, 255)),
               (circle(m - 3 * k, m + 19 * k, 3 * k), WHITE)]
    return layers


# Sprite name: (drawing, size in pixels).
PICTURES = {
    "Booster1": (superstorm, 128),
    "Booster2": (thunderbolt, 128),
    "Booster3": (shockwave, 128),
    "PreLevelBooster1": (chakra_charge, 200),
    "PreLevelBooster2": (mine_field, 200),
    "PreLevelBooster3": (rainbow_rush, 200),
}


def main():
    for name, (draw, size) in PICTURES.items():
        render(os.path.join(OUT, name + ".png"), draw(size), size)


if __name__ == "__main__":
    main()
