#!/usr/bin/env python3
"""Draws the event skins' pictures of the colour race and the mines streak: map icon, sidebar
icon and the sidebar rows (unlocked, locked). Pure Python, the same bytes on every run:

    tools/liveopsart/make_event_skin_art.py      # from the repository root
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "iconart"))
from generate_icons import ROOT, box, button, circle, polygon, render, write_png  # noqa: E402

SKIN = os.path.join(ROOT, "assets", "Resources", "Skins", "NORMAL", "Sprites")
OUTLINE = (40, 30, 60, 255)
WHITE = (255, 255, 255, 255)
COLOURS = [(230, 50, 56, 255), (56, 115, 242, 255), (64, 200, 82, 255), (250, 220, 50, 255),
           (158, 77, 220, 255), (255, 140, 30, 255)]


def colour_chase_icon():
    m = 32
    layers = [(circle(m, m, 30), OUTLINE), (circle(m, m, 28), WHITE), (circle(m, m, 25), (40, 60, 110, 255))]
    for k, colour in enumerate(COLOURS):
        a = 2 * math.pi * k / len(COLOURS) - math.pi / 2
        cx, cy = m + 14 * math.cos(a), m + 14 * math.sin(a)
        layers += [(circle(cx, cy, 7), OUTLINE), (circle(cx, cy, 6), colour),
                   (circle(cx - 2, cy - 2, 2), (255, 255, 255, 170))]
    return layers


def mines_icon():
    m = 32
    spikes = []
    for k in range(8):
        a = 2 * math.pi * k / 8
        spikes.append((polygon([(m + 22 * math.cos(a), m + 22 * math.sin(a)),
                                (m + 12 * math.cos(a + 0.35), m + 12 * math.sin(a + 0.35)),
                                (m + 12 * math.cos(a - 0.35), m + 12 * math.sin(a - 0.35))]), OUTLINE))
    return ([(circle(m, m, 30), OUTLINE), (circle(m, m, 28), WHITE), (circle(m, m, 25), (250, 170, 40, 255))]
            + spikes + [(circle(m, m, 14), OUTLINE), (circle(m, m, 12), (60, 60, 70, 255)),
                        (circle(m - 4, m - 4, 3), (255, 255, 255, 150)), (box(m, m - 16, 2, 4), (230, 60, 50, 255))])


def main():
    for prefix, icon, colour, shade in (("color_chase", colour_chase_icon(), (70, 120, 220), (30, 60, 140)),
                                        ("mines_lucky_streak", mines_icon(), (235, 150, 40), (150, 80, 20))):
        render(os.path.join(SKIN, prefix + "_map_icon.png"), icon)
        render(os.path.join(SKIN, prefix + "_icon.png"), icon)
        for name, c, s in ((prefix + "_unlocked", colour, shade), (prefix + "_locked", (150, 150, 160), (90, 90, 100))):
            w, h, pixel = button(c, s)
            write_png(os.path.join(SKIN, name + ".png"), w, h, pixel)


if __name__ == "__main__":
    main()
