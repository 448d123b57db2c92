#!/usr/bin/env python3
"""Draws the story dialogues' speaker portraits (busts on a transparent ground). The heroine faces
left, the others right: the dialogue box mirrors her picture the other way. Pure Python, the same
bytes on every run:

    tools/iconart/generate_portraits.py        # from the repository root
"""
import math
import os

from generate_icons import ROOT, box, circle, cover, over, polygon, write_png

W, H = 200, 260
OUTLINE = (50, 34, 40, 255)
WHITE = (255, 255, 255, 255)
SKIN = (250, 212, 180, 255)


def ellipse(cx, cy, rx, ry):
    """Approximate signed distance of an ellipse (exact enough for a one-pixel edge)."""
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * k


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def grow(shape, d):
    return lambda x, y: shape(x, y) - d


def outlined(shape, colour, width=3):
    return [(grow(shape, width), OUTLINE), (shape, colour)]


def eyes(cx, cy, gap, r, look, iris=(60, 40, 30, 255)):
    """Two eyes whose pupils look `look` pixels to the side."""
    layers = []
    for ex in (cx - gap, cx + gap):
        layers += [(circle(ex, cy, r + 1.5), OUTLINE), (circle(ex, cy, r), WHITE),
                   (circle(ex + look, cy + 1, r * 0.55), iris), (circle(ex + look + r * 0.2, cy - r * 0.25, r * 0.18), WHITE)]
    return layers


def smile(cx, cy, w, facing):
    """The lower half of a ring: a smile a little to the side the speaker faces."""
    ox = cx + facing * 3

    def d(x, y):
        if y < cy:
            return 1e9
        return abs(math.hypot(x - ox, y - cy) - w) - 1.6
    return [(d, (150, 60, 60, 255))]


def liora():
    # Facing left: the pupils and the fringe lean that way.
    hair = (170, 70, 40, 255)
    body = outlined(union(ellipse(100, 250, 78, 60), box(100, 250, 70, 30, 10)), (70, 160, 90, 255))
    collar = [(polygon([(72, 200), (100, 232), (128, 200)]), (245, 235, 210, 255))]
    back_hair = outlined(union(ellipse(104, 130, 66, 80), box(104, 170, 60, 40, 20)), hair)
    face = outlined(ellipse(96, 118, 48, 56), SKIN)
    fringe = [(polygon([(48, 100), (60, 64), (110, 52), (150, 78), (140, 96), (96, 82), (62, 112)]), hair)]
    cheeks = [(circle(70, 136, 8), (245, 160, 150, 160)), (circle(118, 136, 8), (245, 160, 150, 160))]
    bow = [(circle(146, 70, 12), (240, 90, 130, 255)), (circle(160, 78, 10), (240, 90, 130, 255))]
    return body + collar + back_hair + face + fringe + cheeks + eyes(94, 118, 20, 9, -4) + smile(94, 146, 10, -1) + bow


def vadu():
    # The owl: round, brown, great eyes, facing right.
    feathers = (150, 100, 60, 255)
    belly = (235, 210, 170, 255)
    body = outlined(ellipse(100, 170, 76, 90), feathers)
    ears = [(polygon([(42, 100), (36, 48), (78, 86)]), feathers), (polygon([(158, 100), (164, 48), (122, 86)]), feathers)]
    tummy = [(ellipse(100, 205, 48, 50), belly)]
    for row in range(3):
        for i in range(3 - row % 2):
            cx = 78 + i * 22 + (row % 2) * 11
            tummy.append((ellipse(cx, 190 + row * 20, 7, 4), (190, 150, 110, 255)))
    discs = [(circle(74, 128, 28), belly), (circle(126, 128, 28), belly)]
    beak = [(polygon([(96, 144), (112, 144), (104, 166)]), (240, 170, 40, 255))]
    wing = [(ellipse(38, 190, 18, 50), (120, 80, 50, 255))]
    return body + ears + wing + tummy + discs + eyes(100, 128, 26, 15, 5, (40, 30, 20, 255)) + beak


def kyra():
    hair = (40, 36, 60, 255)
    cloak = (50, 90, 170, 255)
    body = outlined(union(ellipse(100, 252, 80, 60), box(100, 250, 72, 30, 10)), cloak)
    clasp = [(circle(100, 206, 9), (250, 200, 60, 255))]
    back_hair = outlined(ellipse(100, 112, 60, 62), hair)
    face = outlined(ellipse(104, 122, 44, 52), (236, 190, 150, 255))
    fringe = [(polygon([(56, 110), (64, 70), (120, 58), (152, 84), (150, 104), (110, 86), (70, 116)]), hair)]
    earring = [(circle(62, 150, 5), (250, 200, 60, 255))]
    return body + clasp + back_hair + face + fringe + earring + eyes(106, 122, 19, 8, 4) + smile(108, 150, 9, 1)


def vizozud():
    # Hooded, horned and glowing: the one behind the chains.
    robe = (90, 40, 120, 255)
    shade = (40, 16, 56, 255)
    glow = (140, 255, 170, 255)
    body = outlined(union(ellipse(100, 250, 86, 70), polygon([(28, 260), (100, 110), (172, 260)])), robe)
    horns = [(polygon([(60, 74), (30, 16), (78, 60)]), (230, 220, 200, 255)),
             (polygon([(140, 74), (170, 16), (122, 60)]), (230, 220, 200, 255))]
    hood = outlined(ellipse(100, 110, 62, 70), robe)
    hollow = [(ellipse(104, 124, 42, 48), shade)]
    eye_glow = [(ellipse(92, 122, 9, 5), glow), (ellipse(124, 122, 9, 5), glow),
                (ellipse(92, 122, 14, 9), (140, 255, 170, 60)), (ellipse(124, 122, 14, 9), (140, 255, 170, 60))]
    grin = [(polygon([(92, 150), (132, 150), (112, 160)]), glow)]
    gem = [(polygon([(100, 200), (90, 214), (100, 228), (110, 214)]), (240, 60, 80, 255))]
    return horns + body + hood + hollow + eye_glow + grin + gem


def rarev():
    # The bridge keeper: broad, mossy, bearded.
    skin = (120, 160, 100, 255)
    beard = (200, 190, 170, 255)
    body = outlined(union(ellipse(100, 250, 92, 66), box(100, 250, 86, 26, 12)), (130, 90, 60, 255))
    ears = [(ellipse(40, 112, 16, 22), skin), (ellipse(160, 112, 16, 22), skin)]
    head = outlined(ellipse(100, 114, 60, 62), skin)
    brow = [(box(108, 96, 40, 6, 4), (80, 110, 70, 255))]
    nose = [(ellipse(118, 132, 14, 12), (100, 140, 85, 255))]
    whiskers = outlined(union(ellipse(100, 178, 52, 40), polygon([(60, 160), (100, 236), (140, 160)])), beard)
    moss = [(circle(70, 62, 10), (90, 170, 70, 255)), (circle(88, 56, 12), (90, 170, 70, 255)), (circle(110, 58, 9), (90, 170, 70, 255))]
    return body + ears + head + moss + brow + eyes(102, 112, 20, 8, 4) + nose + whiskers


def render(path, layers):
    def pixel(x, y):
        c = (0, 0, 0, 0)
        for shape, colour in layers:
            a = cover(shape(x + 0.5, y + 0.5))
            if a > 0:
                c = over(c, colour, a)
        return c
    write_png(path, W, H, pixel)


PORTRAITS = {"Liora": liora, "Vadu": vadu, "Kyra": kyra, "Vizozud": vizozud, "Rarev": rarev}


def main():
    for name, draw in PORTRAITS.items():
        render(os.path.join(ROOT, "assets/Resources/Sprites/Portraits", name + ".png"), draw())


if __name__ == "__main__":
    main()
