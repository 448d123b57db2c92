#!/usr/bin/env python3
"""Draws the classic quest cards' pictures (one per card-image key) and the six reward pictures of
the cards into assets/Resources/Sprites/Quests. Pure Python, the same bytes on every run:

    tools/iconart/generate_quest_icons.py      # from the repository root
"""
import math
import os

from generate_icons import ROOT, SIZE, badge, bolt, box, circle, heart, polygon, render, star

OUT = os.path.join(ROOT, "assets/Resources/Sprites/Quests")
WHITE = (255, 255, 255, 255)
DARK = (40, 30, 60, 255)
GOLD = (250, 200, 40, 255)
m = SIZE / 2

COLOURS = {
    "red": (220, 50, 50, 255), "green": (60, 180, 70, 255), "blue": (50, 110, 230, 255),
    "yellow": (245, 205, 40, 255), "purple": (150, 70, 200, 255), "orange": (245, 140, 30, 255),
}


def marble(colour, extra=()):
    """A marble with its shine, and an optional mark on it."""
    return [(circle(m, m, 26), DARK), (circle(m, m, 24), colour), (circle(m - 8, m - 9, 7), (255, 255, 255, 150))] + list(extra)


def arrow(cx, cy, s, left):
    d = -1 if left else 1
    return polygon([(cx - d * s, cy - s * 0.6), (cx + d * s * 0.2, cy - s * 0.6), (cx + d * s * 0.2, cy - s),
                    (cx + d * s, cy), (cx + d * s * 0.2, cy + s), (cx + d * s * 0.2, cy + s * 0.6), (cx - d * s, cy + s * 0.6)])


def cross(cx, cy, s, w):
    return lambda x, y: min(box(cx, cy, s, w)(x, y), box(cx, cy, w, s)(x, y))


def wings(cx, cy):
    return lambda x, y: min(circle(cx - 10, cy - 4, 9)(x, y), circle(cx + 10, cy - 4, 9)(x, y))


ICONS = {name: marble(colour) for name, colour in COLOURS.items()}
RED = COLOURS["red"]
ICONS.update({
    "red_stop": marble(RED, [(box(m, m, 9, 9, 2), WHITE)]),
    "red_slow": marble(RED, [(circle(m, m, 11), WHITE), (box(m, m - 4, 2, 6), RED), (box(m + 3, m, 5, 2), RED)]),
    "red_reverse": marble(RED, [(arrow(m, m, 12, True), WHITE)]),
    "red_plus5": marble(RED, [(cross(m, m, 11, 3), WHITE)]),
    "mine_ball": [(circle(m, m + 3, 22), DARK), (circle(m, m + 3, 19), (70, 70, 80, 255)),
                  (box(m, m - 20, 3, 7), (240, 120, 40, 255)), (circle(m, m - 27, 4), (255, 220, 80, 255))],
    "skull_ball": marble((230, 225, 210, 255), [(circle(m, m - 3, 12), DARK), (circle(m - 5, m - 4, 4), WHITE),
                                                (circle(m + 5, m - 4, 4), WHITE), (box(m, m + 11, 6, 3), DARK)]),
    "pearl_ball": marble((235, 230, 245, 255), [(circle(m + 6, m + 6, 8), (210, 200, 230, 255))]),
    "ball_dragonFly": [(wings(m, m), (170, 230, 250, 255)), (box(m, m + 4, 3, 18, 3), (60, 140, 90, 255)),
                       (circle(m, m - 14, 5), (60, 140, 90, 255))],
    "firechakra_ball": marble((240, 100, 30, 255), [(star(m, m, 15, 7, 6), (255, 230, 120, 255))]),
    "megakumbafire_ball": marble((200, 40, 30, 255), [(polygon([(m, m - 16), (m + 11, m + 4), (m, m + 14), (m - 11, m + 4)]),
                                                       (255, 190, 60, 255))]),
    "colorBomb_ball": [(circle(m, m, 26), DARK), (circle(m - 9, m - 6, 11), COLOURS["red"]), (circle(m + 9, m - 6, 11), COLOURS["yellow"]),
                       (circle(m - 9, m + 8, 11), COLOURS["blue"]), (circle(m + 9, m + 8, 11), COLOURS["green"])],
    "fire_ball": badge((210, 60, 50, 255), [(circle(m, m, 15), WHITE), (circle(m, m, 11), (210, 60, 50, 255)), (circle(m, m, 6), WHITE)]),
    "light_ball": badge((60, 110, 230, 255), [(circle(m, m, 12), WHITE), (circle(m, m, 7), (60, 110, 230, 255)),
                                              (circle(m + 8, m - 8, 4), WHITE)]),
    "thunder_ball": badge((60, 170, 70, 255), [(bolt(m, m, 17), (255, 240, 120, 255))]),
    "vizozud": [(circle(m, m, 26), DARK), (circle(m, m, 24), (120, 60, 150, 255)),
                (polygon([(m - 16, m - 4), (m - 10, m - 22), (m - 4, m - 8), (m + 4, m - 8), (m + 10, m - 22), (m + 16, m - 4)]), GOLD),
                (circle(m - 7, m + 4, 4), (255, 240, 120, 255)), (circle(m + 7, m + 4, 4), (255, 240, 120, 255))],
    "garden": [(circle(m, m + 10, 20), (90, 170, 70, 255)), (box(m, m + 2, 3, 14), (110, 80, 50, 255)),
               (circle(m, m - 12, 13), (70, 160, 80, 255)), (circle(m - 10, m - 4, 8), (90, 190, 90, 255)),
               (circle(m + 10, m - 4, 8), (90, 190, 90, 255))],
    "flower": [(box(m, m + 14, 2, 12), (70, 150, 70, 255))] + [
        (circle(m + 10 * math.cos(a), m - 6 + 10 * math.sin(a), 7), (240, 120, 180, 255)) for a in
        [i * 2 * math.pi / 5 for i in range(5)]] + [(circle(m, m - 6, 6), GOLD)],
    "firefly_ball": [(wings(m, m + 2), (220, 240, 255, 200)), (circle(m, m + 6, 9), (255, 230, 90, 255)),
                     (circle(m, m - 6, 6), DARK)],
    "stand": [(box(m, m + 16, 20, 6, 2), (90, 80, 110, 255)), (box(m, m, 10, 14, 2), (130, 120, 150, 255)),
              (circle(m, m - 18, 8), (200, 80, 220, 255))],
    "level": [(circle(m, m, 26), DARK), (circle(m, m, 24), (70, 150, 230, 255)), (star(m, m, 16, 7), GOLD)],
    "any": [(circle(m - 9, m - 6, 12), COLOURS["red"]), (circle(m + 9, m - 6, 12), COLOURS["blue"]),
            (circle(m, m + 9, 12), COLOURS["green"])],
    "facebook": badge((60, 90, 170, 255), [(heart(m - 7, m - 2, 7), WHITE), (heart(m + 7, m + 4, 7), (255, 200, 210, 255))]),
    "tribes": badge((70, 130, 90, 255), [(circle(m - 9, m - 4, 6), WHITE), (circle(m + 9, m - 4, 6), WHITE),
                                         (circle(m, m - 8, 7), WHITE), (box(m, m + 10, 15, 6, 5), WHITE)]),
})

REWARDS = {
    "RewardBooster1": ICONS["fire_ball"],
    "RewardBooster2": ICONS["thunder_ball"],
    "RewardBooster3": ICONS["light_ball"],
    "RewardLives": badge((230, 80, 100, 255), [(heart(m, m, 13), WHITE)]),
    "RewardPotion": badge((150, 80, 200, 255), [(circle(m, m + 5, 11), (120, 230, 200, 255)),
                                                (box(m, m - 10, 4, 7, 1), (120, 230, 200, 255)), (box(m, m - 17, 6, 2, 1), WHITE)]),
    "RewardInfinityLives": badge((220, 60, 90, 255), [(heart(m, m, 12), WHITE), (circle(m + 12, m + 12, 6), GOLD)]),
}


def main():
    for name, layers in list(ICONS.items()) + list(REWARDS.items()):
        render(os.path.join(OUT, name + ".png"), layers)


if __name__ == "__main__":
    main()
