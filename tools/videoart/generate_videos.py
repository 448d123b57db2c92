#!/usr/bin/env python3
"""Draws the video clips shipped with the game: the intro story and the returning player's
clip. Each clip is a folder under assets/Resources/Video with "clip.json" and numbered
palette PNG pictures. Pure Python, the same bytes on every run:

    tools/videoart/generate_videos.py            # from the repository root
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Resources", "Video")
RATE = 10


class Palette:
    def __init__(self):
        self.colors = []
        self.index = {}

    def __call__(self, r, g, b):
        key = (int(r), int(g), int(b))
        if key not in self.index:
            if len(self.colors) == 256:
                raise ValueError("palette full")
            self.index[key] = len(self.colors)
            self.colors.append(key)
        return self.index[key]

    def mix(self, a, b, t, steps=8):
        """A colour between two (r, g, b) triples, quantised to `steps` so the palette stays small."""
        t = round(max(0.0, min(1.0, t)) * steps) / steps
        return self(*(a[i] + (b[i] - a[i]) * t for i in range(3)))


class Frame:
    def __init__(self, width, height, fill):
        self.w, self.h = width, height
        self.px = bytearray([fill]) * (width * height)

    def span(self, y, x0, x1, c):
        if y < 0 or y >= self.h:
            return
        x0, x1 = max(0, int(x0)), min(self.w, int(x1))
        if x1 > x0:
            start = y * self.w
            self.px[start + x0:start + x1] = bytes([c]) * (x1 - x0)

    def rect(self, x, y, w, h, c):
        for row in range(max(0, int(y)), min(self.h, int(y + h))):
            self.span(row, x, x + w, c)

    def disc(self, cx, cy, r, c):
        if r <= 0:
            return
        for row in range(max(0, int(cy - r)), min(self.h, int(cy + r) + 1)):
            dy = row + 0.5 - cy
            if abs(dy) > r:
                continue
            dx = math.sqrt(r * r - dy * dy)
            self.span(row, round(cx - dx), round(cx + dx), c)

    def ring(self, cx, cy, r, thickness, c):
        inner = max(0.0, r - thickness)
        for row in range(max(0, int(cy - r)), min(self.h, int(cy + r) + 1)):
            dy = row + 0.5 - cy
            if abs(dy) > r:
                continue
            outer_dx = math.sqrt(r * r - dy * dy)
            if abs(dy) < inner:
                inner_dx = math.sqrt(inner * inner - dy * dy)
                self.span(row, round(cx - outer_dx), round(cx - inner_dx), c)
                self.span(row, round(cx + inner_dx), round(cx + outer_dx), c)
            else:
                self.span(row, round(cx - outer_dx), round(cx + outer_dx), c)

    def bands(self, top, bottom, palette, y0=0, y1=None, steps=8):
        """A vertical gradient in `steps` flat bands between two colours."""
        y1 = self.h if y1 is None else y1
        for row in range(max(0, y0), min(self.h, y1)):
            t = (row - y0) / max(1, y1 - y0 - 1)
            self.span(row, 0, self.w, palette.mix(top, bottom, t, steps))

    def png(self, palette):
        rows = bytearray()
        for y in range(self.h):
            rows.append(0)
            rows.extend(self.px[y * self.w:(y + 1) * self.w])

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        plte = b"".join(bytes(c) for c in palette.colors)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 3, 0, 0, 0)) +
                chunk(b"PLTE", plte) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


MARBLES = [(230, 60, 60), (250, 200, 40), (60, 170, 80), (60, 120, 230), (170, 80, 200)]


def ease(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def marble(f, p, x, y, r, rgb):
    f.disc(x, y, r, p(*rgb))
    f.disc(x - r * 0.35, y - r * 0.35, r * 0.3, p.mix(rgb, (255, 255, 255), 0.6, 4))


# ---- The intro: four pictures of three seconds, landscape ----

def intro_night(f, p, t):
    f.bands((10, 14, 40), (40, 50, 110), p, 0, 160)
    for i in range(40):
        x = (i * 97 + 13) % f.w
        y = (i * 53 + 7) % 140
        if (i + int(t * 6)) % 5:
            f.rect(x, y, 2, 2, p(240, 240, 255))
    moon_y = 120 - 70 * ease(t / 3)
    f.disc(300, moon_y, 26, p(245, 240, 210))
    f.disc(290, moon_y - 6, 5, p(220, 214, 180))
    for k, (h, col) in enumerate(((170, (20, 40, 60)), (185, (16, 60, 50)), (200, (12, 40, 30)))):
        for x in range(0, f.w, 4):
            top = h - 14 * math.sin(x / (40 + 15 * k) + k)
            f.rect(x, top, 4, f.h - top, p(*col))


def intro_road(f, p, t):
    f.bands((90, 170, 230), (200, 230, 250), p, 0, 130)
    f.rect(0, 130, f.w, f.h - 130, p(90, 160, 70))
    # The marble road and a chain rolling along it.
    for x in range(0, f.w, 2):
        y = 160 + 22 * math.sin(x / 48)
        f.rect(x, y - 9, 2, 18, p(170, 130, 80))
    for i in range(12):
        x = t * 70 - i * 17
        if 0 <= x < f.w:
            marble(f, p, x, 160 + 22 * math.sin(x / 48), 8, MARBLES[(i * 7) % 5])
    f.disc(360, 160 + 22 * math.sin(360 / 48), 14, p(20, 20, 24))


def intro_shot(f, p, t):
    f.bands((50, 30, 80), (120, 60, 110), p)
    cx, cy = 192, 150
    f.disc(cx, cy, 30, p(60, 170, 80))
    f.disc(cx, cy - 8, 18, p(90, 200, 110))
    f.disc(cx - 10, cy - 14, 5, p(255, 255, 255))
    f.disc(cx + 10, cy - 14, 5, p(255, 255, 255))
    # A chain across the top, and a shot that flies into it and bursts three.
    for i in range(14):
        x = 20 + i * 25
        colour = MARBLES[1] if 6 <= i <= 8 else MARBLES[(i * 3) % 5 if (i * 3) % 5 != 1 else 0]
        if 6 <= i <= 8 and t > 1.6:
            burst = (t - 1.6) * 60
            for k in range(6):
                a = k * math.pi / 3 + i
                f.disc(x + math.cos(a) * burst, 40 + math.sin(a) * burst, max(0, 5 - burst / 10), p(*colour))
            continue
        marble(f, p, x, 40, 11, colour)
    if t < 1.6:
        shot_y = cy - 36 - (cy - 76) * ease(t / 1.6)
        marble(f, p, 192 + 8, shot_y, 11, MARBLES[1])


def intro_dawn(f, p, t):
    glow = ease(t / 3)
    f.bands(p.colors[p.mix((40, 40, 90), (250, 170, 90), glow)], (250, 220, 150), p)
    sun_y = 200 - 90 * glow
    for k in range(12):
        a = k * math.pi / 6 + t * 0.3
        for s in range(6):
            f.disc(192 + math.cos(a) * (50 + s * 10), sun_y + math.sin(a) * (50 + s * 10), 3, p(255, 240, 180))
    f.disc(192, sun_y, 40, p(255, 210, 80))
    for i in range(10):
        a = i * 2 * math.pi / 10 - t
        marble(f, p, 192 + math.cos(a) * 110, 108 + math.sin(a) * 70, 10, MARBLES[i % 5])


def intro(f, p, seconds):
    picture = min(3, int(seconds // 3))
    (intro_night, intro_road, intro_shot, intro_dawn)[picture](f, p, seconds - picture * 3)


# ---- The returning player's clip: the old map gives way to the new home screen, portrait ----

def returning(f, p, seconds):
    if seconds < 4:
        # The old map scrolling by: a winding path of level buttons.
        f.rect(0, 0, f.w, f.h, p(70, 140, 80))
        scroll = seconds * 40
        for i in range(24):
            y = f.h - i * 40 + scroll - 40
            x = 108 + 60 * math.sin(i * 0.8)
            f.disc(x, y, 13, p(240, 230, 200))
            f.disc(x, y, 9, p(*MARBLES[i % 5]))
        return
    if seconds < 8:
        # A door opens on the light of the new home.
        t = ease((seconds - 4) / 3)
        f.bands((255, 240, 200), (250, 200, 120), p)
        gap = t * f.w / 2
        f.rect(0, 0, f.w / 2 - gap, f.h, p(120, 70, 40))
        f.rect(f.w / 2 + gap, 0, f.w / 2, f.h, p(120, 70, 40))
        f.disc(f.w / 2 - gap - 14, f.h / 2, 5, p(250, 200, 40))
        f.disc(f.w / 2 + gap + 14, f.h / 2, 5, p(250, 200, 40))
        return
    # The new home screen: header, a row of reward pins, a pulsing play button, the tab bar.
    t = seconds - 8
    f.bands((28, 44, 86), (70, 90, 160), p)
    f.rect(0, 0, f.w, 40, p(20, 30, 60))
    for i in range(10):
        shown = ease(t * 2 - i * 0.15)
        if shown > 0:
            f.disc(20 + i * 19, 250, 6 * shown, p(250, 200, 40))
    pulse = 1 + 0.06 * math.sin(t * 6)
    f.rect(108 - 60 * pulse, 280 - 22 * pulse, 120 * pulse, 44 * pulse, p(60, 170, 80))
    f.rect(108 - 50 * pulse, 280 - 14 * pulse, 100 * pulse, 28 * pulse, p(90, 200, 110))
    f.rect(0, f.h - 44, f.w, 44, p(20, 30, 60))
    for i in range(5):
        f.disc(22 + i * 43, f.h - 22, 12 if i == 2 else 9, p(250, 200, 40) if i == 2 else p(140, 150, 190))


def write_clip(name, width, height, seconds, draw):
    folder = os.path.join(OUT, name)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    count = int(round(seconds * RATE))
    for i in range(count):
        p = Palette()
        f = Frame(width, height, p(0, 0, 0))
        draw(f, p, i / RATE)
        with open(os.path.join(folder, "%04d.png" % i), "wb") as out:
            out.write(f.png(p))
    with open(os.path.join(folder, "clip.json"), "w") as out:
        json.dump({"frameRate": RATE, "frameCount": count, "width": width, "height": height}, out)
        out.write("\n")


def main():
    write_clip("intro", 384, 216, 12, intro)
    write_clip("returning_player", 216, 384, 12, returning)


if __name__ == "__main__":
    main()
