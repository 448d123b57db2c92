#!/usr/bin/env python3
"""Draws the level start popup's five level-type pictures (none, destroy all, timed, dragonfly,
boss). Pure Python, the same bytes on every run:

    tools/iconart/generate_level_types.py      # from the repository root
"""
import os

from generate_icons import ROOT, badge, box, circle, polygon, render, star

OUT = os.path.join(ROOT, "assets/Resources/Sprites/LevelStart")
S = 64
m = S / 2
WHITE = (255, 255, 255, 255)

TYPES = {
    "LevelTypeNone": badge((120, 120, 140, 255), [(circle(m, m, 6), WHITE)]),
    "LevelTypeDestroyAll": badge((210, 70, 60, 255), [(circle(m - 8, m + 4, 7), WHITE), (circle(m + 8, m + 4, 7), WHITE),
                                                      (circle(m, m - 8, 7), WHITE)]),
    "LevelTypeTimed": badge((60, 120, 220, 255), [(circle(m, m, 15), WHITE), (circle(m, m, 12), (60, 120, 220, 255)),
                                                  (box(m, m - 5, 1.5, 6), WHITE), (box(m + 4, m, 5, 1.5), WHITE)]),
    "LevelTypeDragonfly": badge((60, 170, 110, 255), [(box(m, m, 2.5, 14, 2), WHITE),
                                                      (polygon([(m - 2, m - 4), (m - 17, m - 10), (m - 15, m - 1)]), WHITE),
                                                      (polygon([(m + 2, m - 4), (m + 17, m - 10), (m + 15, m - 1)]), WHITE)]),
    "LevelTypeBoss": badge((150, 60, 170, 255), [(star(m, m, 16, 7), (250, 200, 40, 255))]),
}


def main():
    for name, layers in TYPES.items():
        render(os.path.join(OUT, name + ".png"), layers, S)


if __name__ == "__main__":
    main()
