#!/usr/bin/env python3
"""Draws the headers' lives pictures: a heart with each count from 0 to 10 and the infinite-lives
symbol, and the level start popup's booster and shooter panels in their normal and hard looks.
Pure Python, the same bytes on every run:

    tools/iconart/generate_lives.py            # from the repository root
"""
import math
import os

from generate_icons import ROOT, box, circle, heart, render, write_png, cover, over, clamp

SIZE = 96
OUT = os.path.join(ROOT, "assets/Resources/Sprites/Lives")
PANELS = os.path.join(ROOT, "assets/Resources/Sprites/LevelStart")

# Seven segments: a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle.
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def digit(ch, cx, cy, w, h, t):
    """The segments of one digit as one distance function (w, h: half sizes, t: half stroke)."""
    parts = []
    for s in SEGMENTS[ch]:
        if s == "a":
            parts.append(box(cx, cy - h, w, t, t))
        elif s == "d":
            parts.append(box(cx, cy + h, w, t, t))
        elif s == "g":
            parts.append(box(cx, cy, w, t, t))
        elif s in "bc":
            parts.append(box(cx + w, cy - h / 2 if s == "b" else cy + h / 2, t, h / 2 + t, t))
        else:
            parts.append(box(cx - w, cy - h / 2 if s == "f" else cy + h / 2, t, h / 2 + t, t))
    return lambda x, y: min(p(x, y) for p in parts)


def number(text, cx, cy):
    w, h, t = (9, 12, 3.2) if len(text) == 1 else (7, 12, 2.8)
    step = 2 * w + 9
    x0 = cx - step * (len(text) - 1) / 2
    shapes = [digit(ch, x0 + i * step, cy, w, h, t) for i, ch in enumerate(text)]
    return lambda x, y: min(s(x, y) for s in shapes)


def outline(shape, width):
    return lambda x, y: shape(x, y) - width


def lives_picture(n):
    m = SIZE / 2
    red = (226, 52, 74, 255)
    if n == 0:
        red = (150, 120, 130, 255)
    body = heart(m, m - 2, 34)
    shine = circle(m - 16, m - 18, 7)
    figure = number(str(n), m, m - 4)
    return [(outline(body, 3), (70, 20, 40, 255)), (body, red), (shine, (255, 255, 255, 90)),
            (outline(figure, 2.5), (90, 20, 40, 255)), (figure, (255, 255, 255, 255))]


def infinity_picture():
    m = SIZE / 2
    left, right = circle(m - 15, m, 13), circle(m + 15, m, 13)
    loop = lambda x, y: min(abs(left(x, y)), abs(right(x, y))) - 4.5
    body = heart(m, m - 2, 34)
    return [(outline(body, 3), (70, 20, 40, 255)), (body, (226, 52, 74, 255)),
            (outline(loop, 2.5), (90, 20, 40, 255)), (loop, (255, 230, 120, 255))]


def panel(path, w, h, top, bottom, border):
    """A rounded panel with a vertical gradient and a light border."""
    shape = box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 14)
    def pixel(x, y):
        d = shape(x + 0.5, y + 0.5)
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        f = y / max(1, h - 1)
        col = tuple(clamp(top[i] * (1 - f) + bottom[i] * f) for i in range(3))
        if d > -4:
            col = border
        return over((0, 0, 0, 0), col + (255,), a)
    write_png(path, w, h, pixel)


def main():
    for n in range(11):
        render(os.path.join(OUT, "Lives%d.png" % n), lives_picture(n), SIZE)
    render(os.path.join(OUT, "LivesInfinity.png"), infinity_picture(), SIZE)
    # The booster and shooter panels: blue for a normal level, red for a hard one.
    looks = {"": ((70, 120, 210), (40, 70, 150), (150, 200, 255)),
             "Hard": ((210, 70, 70), (140, 30, 40), (255, 170, 150))}
    for suffix, (top, bottom, border) in looks.items():
        panel(os.path.join(PANELS, "BoosterBackground%s.png" % suffix), 160, 96, top, bottom, border)
        panel(os.path.join(PANELS, "BoosterTitle%s.png" % suffix), 160, 32, border, top, bottom)
        panel(os.path.join(PANELS, "ShooterBackground%s.png" % suffix), 160, 96, top, bottom, border)
        render(os.path.join(PANELS, "BoosterXCorner%s.png" % suffix),
               [(circle(16, 16, 14), bottom + (255,)), (circle(16, 16, 11), border + (255,))], 32)
        render(os.path.join(PANELS, "BoosterLights%s.png" % suffix),
               [(circle(16 + 32 * (i % 2), 16 + 32 * (i // 2), 10), border + (255,)) for i in range(4)], 64)


if __name__ == "__main__":
    main()
