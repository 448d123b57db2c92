#!/usr/bin/env python3
"""Draws the reward icons, the monthly pass creature icons and the skin pictures shipped with the
game (and the small pictures of the skin test fixtures). Pure Python, the same bytes on every run:

    tools/iconart/generate_icons.py            # from the repository root
"""
import math
import os
import struct
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SIZE = 64


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def clamp(v):
    return max(0, min(255, int(round(v))))


def cover(d):
    """Coverage of a signed distance (pixels, negative inside), anti-aliased over one pixel."""
    return max(0.0, min(1.0, 0.5 - d))


def over(dst, color, alpha):
    r, g, b, a = dst
    sa = alpha * color[3] / 255.0
    da = a / 255.0
    oa = sa + da * (1 - sa)
    if oa <= 0:
        return (0, 0, 0, 0)
    mix = lambda s, d: (s * sa + d * da * (1 - sa)) / oa
    return (clamp(mix(color[0], r)), clamp(mix(color[1], g)), clamp(mix(color[2], b)), clamp(oa * 255))


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d


def polygon(points):
    def d(x, y):
        inside = False
        best = 1e9
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
            vx, vy = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(x - ax - t * vx, y - ay - t * vy))
        return -best if inside else best
    return d


def heart(cx, cy, s):
    left, right = circle(cx - s * 0.5, cy - s * 0.2, s * 0.55), circle(cx + s * 0.5, cy - s * 0.2, s * 0.55)
    tip = polygon([(cx - s * 1.02, cy - s * 0.05), (cx + s * 1.02, cy - s * 0.05), (cx, cy + s * 1.1)])
    return lambda x, y: min(left(x, y), right(x, y), tip(x, y))


def star(cx, cy, r_out, r_in, points=5):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def bolt(cx, cy, s):
    return polygon([(cx + 0.2 * s, cy - s), (cx - 0.55 * s, cy + 0.15 * s), (cx - 0.05 * s, cy + 0.15 * s),
                    (cx - 0.25 * s, cy + s), (cx + 0.55 * s, cy - 0.15 * s), (cx + 0.05 * s, cy - 0.15 * s)])


def render(path, layers, size=SIZE):
    """layers: (distance function, RGBA) drawn in order."""
    def pixel(x, y):
        c = (0, 0, 0, 0)
        for shape, color in layers:
            a = cover(shape(x + 0.5, y + 0.5))
            if a > 0:
                c = over(c, color, a)
        return c
    write_png(path, size, size, pixel)


def badge(color, symbol_layers, ring=(255, 255, 255, 255)):
    m = SIZE / 2
    return [(circle(m, m, 30), (40, 30, 60, 255)), (circle(m, m, 28), ring), (circle(m, m, 25), color)] + symbol_layers


WHITE = (255, 255, 255, 255)
GOLD = (250, 200, 40, 255)
m = SIZE / 2

# One icon for every reward type a reward display shows (file name = the type's name).
REWARDS = {
    "superstorm": badge((60, 110, 230, 255), [(circle(m, m, 12), WHITE), (circle(m, m, 7), (60, 110, 230, 255)),
                                               (circle(m + 8, m - 8, 4), WHITE)]),
    "thunderbolt": badge((60, 170, 70, 255), [(bolt(m, m, 17), (255, 240, 120, 255))]),
    "shockwave": badge((210, 60, 50, 255), [(circle(m, m, 15), WHITE), (circle(m, m, 11), (210, 60, 50, 255)),
                                             (circle(m, m, 6), WHITE)]),
    "potion": badge((150, 80, 200, 255), [(circle(m, m + 5, 11), (120, 230, 200, 255)),
                                           (box(m, m - 10, 4, 7, 1), (120, 230, 200, 255)), (box(m, m - 17, 6, 2, 1), WHITE)]),
    "infinity_lives": badge((220, 60, 90, 255), [(heart(m, m, 12), WHITE),
                                                  (lambda x, y: min(circle(m - 5, m - 1, 3)(x, y), circle(m + 5, m - 1, 3)(x, y)),
                                                   (220, 60, 90, 255))]),
    "gold": badge((240, 170, 30, 255), [(circle(m, m, 15), GOLD), (circle(m, m, 11), (225, 150, 20, 255)),
                                         (box(m, m, 3, 8, 1), GOLD)]),
    "life": badge((230, 80, 100, 255), [(heart(m, m, 13), WHITE)]),
    "MineField": badge((70, 70, 80, 255), [(circle(m, m + 2, 12), (30, 30, 35, 255)), (box(m, m - 12, 2, 5), (240, 120, 40, 255))]),
    "RainbowRush": badge((250, 250, 250, 255), [(circle(m - 9, m, 7), (230, 60, 60, 255)), (circle(m, m - 7, 7), (250, 210, 50, 255)),
                                                 (circle(m + 9, m, 7), (60, 130, 230, 255)), (circle(m, m + 7, 7), (70, 190, 90, 255))]),
    "ChakraCharge": badge((250, 140, 30, 255), [(star(m, m, 17, 8, 6), (255, 245, 180, 255))]),
    "RazoRaviver": badge((80, 170, 200, 255), [(circle(m, m + 2, 13), (250, 245, 230, 255)), (circle(m, m - 9, 8), (250, 245, 230, 255))]),
    "EightLives": badge((230, 80, 100, 255), [(heart(m - 6, m, 9), WHITE), (heart(m + 7, m + 3, 9), (255, 210, 220, 255))]),
    "SkinItem": badge((200, 90, 160, 255), [(polygon([(m - 14, m - 8), (m - 5, m - 14), (m + 5, m - 14), (m + 14, m - 8),
                                                       (m + 9, m - 2), (m + 7, m + 14), (m - 7, m + 14), (m - 9, m - 2)]), WHITE)]),
    "Gem": badge((40, 160, 170, 255), [(polygon([(m - 14, m - 5), (m - 7, m - 13), (m + 7, m - 13), (m + 14, m - 5), (m, m + 15)]),
                                        (150, 240, 250, 255))]),
    "ShooterGunTime": badge((120, 120, 140, 255), [(box(m, m, 13, 5, 2), WHITE), (box(m - 7, m + 7, 3, 7, 1), WHITE)]),
    "ShooterDefrostTime": badge((90, 170, 240, 255), [(star(m, m, 16, 5, 6), WHITE)]),
    "ShooterDegummyTime": badge((240, 120, 190, 255), [(circle(m, m, 12), (255, 200, 230, 255)), (circle(m + 5, m - 5, 4), WHITE)]),
    "ShooterRicochetTime": badge((90, 90, 200, 255), [(polygon([(m - 14, m + 10), (m, m - 12), (m + 14, m + 10), (m + 8, m + 10),
                                                                 (m, m - 2), (m - 8, m + 10)]), WHITE)]),
    "ShooterMostExpensiveTime": badge((180, 140, 40, 255), [(star(m, m, 16, 7), GOLD)]),
    "InfiniteMineField": badge((70, 70, 80, 255), [(circle(m, m + 2, 12), (30, 30, 35, 255)), (box(m, m - 12, 2, 5), (240, 120, 40, 255)),
                                                    (circle(m + 12, m + 12, 6), GOLD)]),
    "InfiniteRainbowRush": badge((250, 250, 250, 255), [(circle(m - 9, m, 7), (230, 60, 60, 255)), (circle(m, m - 7, 7), (250, 210, 50, 255)),
                                                         (circle(m + 9, m, 7), (60, 130, 230, 255)), (circle(m + 12, m + 12, 6), GOLD)]),
    "InfiniteChakraCharge": badge((250, 140, 30, 255), [(star(m, m, 17, 8, 6), (255, 245, 180, 255)), (circle(m + 12, m + 12, 6), GOLD)]),
}


def creature(body, belly, ears):
    layers = [(circle(m, m + 4, 22), (40, 30, 60, 255)), (circle(m, m + 4, 20), body)]
    if ears == "pointed":
        layers += [(polygon([(m - 18, m - 6), (m - 14, m - 26), (m - 4, m - 12)]), body),
                   (polygon([(m + 18, m - 6), (m + 14, m - 26), (m + 4, m - 12)]), body)]
    elif ears == "round":
        layers += [(circle(m - 15, m - 12, 7), body), (circle(m + 15, m - 12, 7), body)]
    elif ears == "antenna":
        layers += [(box(m - 8, m - 20, 1.5, 7), body), (box(m + 8, m - 20, 1.5, 7), body),
                   (circle(m - 8, m - 27, 3.5), GOLD), (circle(m + 8, m - 27, 3.5), GOLD)]
    elif ears == "horns":
        layers += [(polygon([(m - 12, m - 12), (m - 20, m - 28), (m - 5, m - 16)]), (250, 240, 220, 255)),
                   (polygon([(m + 12, m - 12), (m + 20, m - 28), (m + 5, m - 16)]), (250, 240, 220, 255))]
    elif ears == "leaf":
        layers += [(polygon([(m, m - 14), (m + 4, m - 28), (m + 14, m - 24)]), (90, 190, 80, 255))]
    elif ears == "crest":
        layers += [(circle(m - 6, m - 17, 5), (240, 90, 60, 255)), (circle(m, m - 20, 5), (240, 90, 60, 255)),
                   (circle(m + 6, m - 17, 5), (240, 90, 60, 255))]
    layers += [(circle(m, m + 11, 11), belly),
               (circle(m - 8, m - 1, 5), WHITE), (circle(m + 8, m - 1, 5), WHITE),
               (circle(m - 7, m, 2.5), (30, 25, 40, 255)), (circle(m + 9, m, 2.5), (30, 25, 40, 255)),
               (box(m, m + 8, 3, 1.2, 1), (60, 40, 50, 255))]
    return layers


CREATURES = [
    creature((240, 150, 60, 255), (255, 220, 170, 255), "pointed"),
    creature((120, 180, 240, 255), (220, 240, 255, 255), "round"),
    creature((140, 210, 110, 255), (220, 250, 200, 255), "antenna"),
    creature((170, 110, 200, 255), (235, 210, 245, 255), "horns"),
    creature((250, 210, 80, 255), (255, 245, 200, 255), "leaf"),
    creature((90, 200, 190, 255), (210, 250, 245, 255), "crest"),
]


def button(color, shade, size=(96, 40)):
    w, h = size
    def pixel(x, y):
        d = box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 10)(x + 0.5, y + 0.5)
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        t = y / h
        col = tuple(clamp(color[i] * (1 - t) + shade[i] * t) for i in range(3))
        edge = cover(-d - 2.5)
        col = tuple(clamp(c * edge + 40 * (1 - edge)) for c in col)
        return col + (clamp(255 * a),)
    return w, h, pixel


def ranking_pictures(base):
    """The ranking event's map button (jewel carnival, rune race) and its level-pin gem and crowns."""
    c = 48
    facets = [(c - 26, c - 6), (c - 14, c - 22), (c + 14, c - 22), (c + 26, c - 6), (c, c + 28)]
    render(os.path.join(base, "ReButtonJewelCarnival.png"),
           [(circle(c, c, 46), (40, 30, 60, 255)), (circle(c, c, 43), GOLD), (circle(c, c, 39), (120, 50, 160, 255)),
            (polygon(facets), (230, 60, 120, 255)),
            (polygon([(c - 14, c - 22), (c + 14, c - 22), (c + 8, c - 6), (c - 8, c - 6)]), (255, 150, 190, 255)),
            (polygon([(c - 26, c - 6), (c - 8, c - 6), (c, c + 28)]), (190, 30, 90, 255)),
            (circle(c - 10, c - 14, 3), WHITE)], size=96)
    rune = lambda x, y: min(box(c, c, 3, 20)(x, y),
                            polygon([(c - 2, c - 20), (c + 16, c - 6), (c + 12, c - 2), (c - 2, c - 12)])(x, y),
                            polygon([(c + 2, c + 2), (c - 16, c + 16), (c - 12, c + 20), (c + 2, c + 10)])(x, y))
    render(os.path.join(base, "ReButtonRuneRace.png"),
           [(circle(c, c, 46), (40, 30, 60, 255)), (circle(c, c, 43), (200, 210, 230, 255)),
            (circle(c, c, 39), (70, 80, 110, 255)), (circle(c, c + 3, 30), (40, 45, 70, 255)),
            (rune, (110, 230, 255, 255))], size=96)
    k = 16
    render(os.path.join(base, "RePinJewel.png"),
           [(polygon([(k - 14, k - 4), (k - 7, k - 12), (k + 7, k - 12), (k + 14, k - 4), (k, k + 14)]), (40, 30, 60, 255)),
            (polygon([(k - 11, k - 4), (k - 6, k - 10), (k + 6, k - 10), (k + 11, k - 4), (k, k + 10)]), (230, 60, 120, 255)),
            (polygon([(k - 6, k - 10), (k + 6, k - 10), (k + 3, k - 4), (k - 3, k - 4)]), (255, 150, 190, 255))], size=32)
    render(os.path.join(base, "RePinCrowns.png"),
           [(polygon([(k - 13, k + 9), (k - 13, k - 8), (k - 6, k), (k, k - 12), (k + 6, k), (k + 13, k - 8), (k + 13, k + 9)]),
             (40, 30, 60, 255)),
            (polygon([(k - 11, k + 7), (k - 11, k - 4), (k - 5, k + 3), (k, k - 8), (k + 5, k + 3), (k + 11, k - 4), (k + 11, k + 7)]),
             GOLD)], size=32)


def main():
    for name, layers in REWARDS.items():
        render(os.path.join(ROOT, "assets/Resources/Sprites/RewardIcons", name + ".png"), layers)
    for i, layers in enumerate(CREATURES, start=1):
        render(os.path.join(ROOT, "assets/Resources/Sprites/MonthlyPass", "creature%d.png" % i), layers)
    # The skinned buttons and map icons of the normal and the winter edition.
    for edition, normal, shade in (("NORMAL", (90, 200, 90), (40, 130, 40)), ("WINTER", (120, 190, 250), (50, 110, 200))):
        base = os.path.join(ROOT, "assets/Resources/Skins", edition, "Sprites")
        for state, (col, sh) in {"ButtonNormal": (normal, shade), "ButtonPressed": (shade, normal),
                                 "ButtonDisabled": ((170, 170, 170), (120, 120, 120))}.items():
            w, h, pixel = button(col, sh)
            write_png(os.path.join(base, state + ".png"), w, h, pixel)
        icon_body = (255, 255, 255, 255) if edition == "WINTER" else (250, 200, 60, 255)
        render(os.path.join(base, "MapIcon.png"), badge(tuple(normal) + (255,), [(star(m, m, 18, 8), icon_body)]))
    ranking_pictures(os.path.join(ROOT, "assets/Resources/Skins/NORMAL/Sprites"))
    # The test fixtures' pictures: flat colours that a test can tell apart.
    fixture = os.path.join(ROOT, "tests/support/fixtures/skins/Resources/Skins")
    for edition, colors in {"NORMAL": {"red": (220, 40, 40), "green": (40, 200, 60), "grey": (128, 128, 128)},
                            "WINTER": {"blue": (40, 80, 220), "white": (240, 240, 240)},
                            "THANKSGIVING": {"orange": (240, 140, 30)}}.items():
        for name, col in colors.items():
            write_png(os.path.join(fixture, edition, "Sprites", name + ".png"), 8, 8, lambda x, y, c=col: c + (255,))


if __name__ == "__main__":
    main()
