#!/usr/bin/env python3
"""Draws the shooters' pictures and tutorial clips: for each shooter its icon, its selection
icons (colour and grey), its shop card picture under assets/Resources/Sprites/Shooters, and its
tutorial clip, in the engine's clip form, under assets/Resources/Shooters/<id>/Tutorial. Pure
Python, the same bytes on every run:

    tools/shooterart/generate_shooters.py            # from the repository root
"""
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "videoart"))
import generate_videos as video  # noqa: E402
sys.path.insert(0, os.path.join(ROOT, "tools", "iconart"))
from generate_icons import write_png  # noqa: E402

SPRITES = os.path.join(ROOT, "assets", "Resources", "Sprites", "Shooters")
SHOOTERS = os.path.join(ROOT, "assets", "Resources", "Shooters")

# Body, trim and power colours; the same looks as the models the level builds.
LOOKS = {
    "Default": ((77, 56, 92), (217, 199, 140), (255, 140, 40)),
    "Defrost": ((46, 92, 140), (199, 237, 255), (140, 224, 255)),
    "Degummy": ((107, 51, 102), (250, 158, 217), (255, 115, 191)),
    "Gun": ((61, 66, 71), (184, 189, 199), (255, 90, 38)),
    "Ricochet": ((115, 77, 26), (255, 214, 77), (140, 255, 115)),
}
# Gold, silver, bronze card frames by tier.
TIERS = {"Default": (205, 127, 50), "Defrost": (205, 127, 50), "Degummy": (205, 127, 50),
         "Gun": (192, 192, 200), "Ricochet": (255, 200, 40)}
MARBLES = [(230, 60, 60), (60, 120, 230), (250, 210, 50), (70, 190, 80), (170, 80, 200)]


def shooter_pixel(x, y, cx, cy, r, look, grey=False):
    """The shooter seen from above: horns, body, trim, mouth and the power's two marks."""
    body, trim, mark = look
    def colour(c):
        if grey:
            g = int(0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2])
            return (g, g, g, 255)
        return c + (255,)
    dx, dy = (x - cx) / r, (y - cy) / r
    for hx in (-0.62, 0.62):
        if ((dx - hx) / 0.2) ** 2 + ((dy + 0.62) / 0.3) ** 2 <= 1:
            return colour((245, 245, 245))
    d = math.hypot(dx / 0.95, dy)
    if d > 1:
        return None
    if math.hypot(dx, dy - 0.45) < 0.33:
        return colour((20, 14, 26))
    if math.hypot(dx, dy - 0.45) < 0.42:
        return colour(trim)
    for mx in (-0.32, 0.32):
        if math.hypot(dx - mx, dy + 0.05) < 0.13:
            return colour(mark)
    if d > 0.86:
        return colour(trim)
    return colour(body)


def icon(path, look, size, grey=False):
    def pixel(x, y):
        c = shooter_pixel(x + 0.5, y + 0.5, size / 2, size / 2, size * 0.44, look, grey)
        return c if c else (0, 0, 0, 0)
    write_png(path, size, size, pixel)


def card(path, look, frame):
    w, h = 180, 240
    def pixel(x, y):
        border = min(x, y, w - 1 - x, h - 1 - y)
        if border < 6:
            return frame + (255,)
        c = shooter_pixel(x + 0.5, y + 0.5, w / 2, h * 0.45, 66, look)
        if c:
            return c
        t = y / h
        return (int(40 + 40 * t), int(50 + 30 * t), int(90 + 40 * t), 255)
    write_png(path, w, h, pixel)


# ---- Tutorial clips: the shooter at the bottom shows its power on a chain ----

def draw_shooter(f, p, look, x, y, r):
    body, trim, mark = look
    for hx in (-0.45, 0.45):
        f.disc(x + hx * r, y - 0.45 * r, 0.3 * r, p(245, 245, 245))
    f.disc(x, y, r, p(*trim))
    f.disc(x, y, r * 0.86, p(*body))
    f.disc(x - 0.32 * r, y + 0.05 * r, 0.13 * r, p(*mark))
    f.disc(x + 0.32 * r, y + 0.05 * r, 0.13 * r, p(*mark))
    f.disc(x, y - 0.45 * r, 0.4 * r, p(*trim))
    f.disc(x, y - 0.45 * r, 0.32 * r, p(20, 14, 26))


def chain(f, p, t, special, hit, hit_time):
    """A row of marbles across the top; `special(i)` draws marble i its power's way, `hit` are
    the marbles the power clears from `hit_time` on."""
    for i in range(11):
        x = 18 + i * 22
        if i in hit and t >= hit_time:
            burst = (t - hit_time) * 50
            if burst < 30:
                for k in range(6):
                    a = k * math.pi / 3 + i
                    f.disc(x + math.cos(a) * burst, 30 + math.sin(a) * burst, max(0, 4 - burst / 8), p(255, 240, 180))
            continue
        special(f, p, i, x, 30, t)


def plain(f, p, i, x, y, t):
    video.marble(f, p, x, y, 9, MARBLES[i % 5])


def tutorial(name):
    look = LOOKS[name]
    mark = look[2]

    def draw(f, p, t):
        f.bands((24, 30, 60), (60, 70, 120), p)
        sx, sy = f.w / 2, f.h - 28
        flight = min(1.0, t / 1.2)
        if name == "Default":
            chain(f, p, t, plain, {4, 5, 6}, 1.2)
            if t < 1.2:
                f.disc(sx, sy - 20 - (sy - 50) * video.ease(flight), 9, p(*mark))
                f.disc(sx, sy - 20 - (sy - 50) * video.ease(flight) + 6, 5, p(255, 220, 90))
        elif name == "Defrost":
            def frozen(f, p, i, x, y, t):
                thawed = t >= 1.2 and abs(i - 5) <= 3
                video.marble(f, p, x, y, 9, MARBLES[i % 5])
                if not thawed:
                    f.ring(x, y, 10, 3, p(220, 245, 255))
            chain(f, p, t, frozen, set(), 99)
            if t < 1.2:
                f.disc(sx, sy - 20 - (sy - 50) * video.ease(flight), 8, p(*mark))
            elif t < 1.8:
                f.ring(sx, 30, (t - 1.2) * 160, 3, p(220, 245, 255))
        elif name == "Degummy":
            def gummy(f, p, i, x, y, t):
                video.marble(f, p, x, y, 9, MARBLES[i % 5])
                if not (t >= 1.2 and abs(i - 5) <= 3):
                    f.disc(x + 4, y - 5, 5, p(*mark))
            chain(f, p, t, gummy, set(), 99)
            if t < 1.2:
                f.disc(sx, sy - 20 - (sy - 50) * video.ease(flight), 8, p(*mark))
        elif name == "Gun":
            chain(f, p, t, plain, {int(t * 4) % 11 for _ in [0]} | {i for i in range(11) if t > 0.4 + i * 0.25}, 0.4)
            for k in range(4):
                by = sy - 20 - ((t * 3 + k * 0.25) % 1.0) * (sy - 40)
                f.disc(sx, by, 3, p(*mark))
        else:  # Ricochet
            chain(f, p, t, plain, {0, 1, 9, 10}, 2.4)
            if t < 2.4:
                phase = t / 2.4
                x = sx + math.sin(phase * math.pi * 3) * (f.w / 2 - 14)
                y = sy - 20 - (sy - 50) * phase
                f.disc(x, y, 7, p(*mark))
        draw_shooter(f, p, look, sx, sy, 20)

    return draw


def write_tutorial(name):
    folder = os.path.join(SHOOTERS, name, "Tutorial")
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    seconds, width, height = 4, 256, 144
    count = seconds * video.RATE
    draw = tutorial(name)
    for i in range(count):
        p = video.Palette()
        f = video.Frame(width, height, p(0, 0, 0))
        draw(f, p, i / video.RATE)
        with open(os.path.join(folder, "%04d.png" % i), "wb") as out:
            out.write(f.png(p))
    with open(os.path.join(folder, "clip.json"), "w") as out:
        out.write('{"frameRate": %d, "frameCount": %d, "width": %d, "height": %d}\n' %
                  (video.RATE, count, width, height))


def main():
    for name, look in LOOKS.items():
        icon(os.path.join(SPRITES, name + "Icon.png"), look, 96)
        icon(os.path.join(SPRITES, name + "Selection.png"), look, 128)
        icon(os.path.join(SPRITES, name + "SelectionGrey.png"), look, 128, grey=True)
        card(os.path.join(SPRITES, name + "Card.png"), look, TIERS[name])
        write_tutorial(name)


if __name__ == "__main__":
    main()
