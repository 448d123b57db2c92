#!/usr/bin/env python3
"""Writes the map art of every map part (background and pins layer) into
assets/Resources/MapParts, in the format of docs/map-art.md. Run it again after changing the
layout; the output is deterministic."""
import json
import math
import os
import random
import sys

HEIGHT = 1200
MARGIN = 220
SPACING = 175
# Levels per map part of the shipped game (boundaries 0, 10, 25, 40, 60, 80).
PARTS = {1: 10, 2: 15, 3: 15, 4: 20, 5: 20}
THEMES = {
    1: ("#8fd3f4", "#5cb85c", "#3e8e41", "#f0e2b6"),
    2: ("#f6c28b", "#c58b4c", "#8d5a2b", "#f3e0c0"),
    3: ("#b9e4f7", "#e8f4fb", "#9cc3d5", "#ffffff"),
    4: ("#c9b6e4", "#6c8f5a", "#4b6b3d", "#efe3c8"),
    5: ("#2c3e66", "#3c6e71", "#284b4d", "#d9d2a6"),
}


def darker(colour, f=0.7):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


def width(levels):
    return 2 * MARGIN + (levels - 1) * SPACING


def pin_position(i):
    return [MARGIN + i * SPACING, round(600 + 230 * math.sin(i * 0.85), 1)]


def background(part, levels):
    sky, hill, hill_dark, road = THEMES[part]
    w = width(levels)
    rnd = random.Random(part)
    nodes = [{"name": "Sky", "pos": [0, 0], "pivot": [0, 0], "size": [w, HEIGHT], "shape": "box", "color": sky},
             {"name": "Ground", "pos": [0, 0], "pivot": [0, 0], "size": [w, 260], "shape": "box", "color": hill}]
    # Rolling hills along the bottom half.
    x = -200
    k = 0
    while x < w + 200:
        r = rnd.randint(320, 520)
        nodes.append({"name": "Hill%d" % k, "pos": [x, rnd.randint(150, 380)], "size": [2 * r, 2 * r],
                      "shape": "disc", "color": hill_dark if k % 2 else hill})
        x += rnd.randint(260, 420)
        k += 1
    # Trees between the pins.
    for t in range(levels):
        tx = MARGIN + t * SPACING + SPACING / 2
        ty = rnd.randint(120, 230) if t % 2 else rnd.randint(940, 1080)
        nodes.append({"name": "Tree%d" % t, "pos": [tx, ty], "size": [26, 70], "shape": "box", "color": "#6b4226",
                      "children": [{"name": "Crown", "pos": [13, 95], "size": [90, 90], "shape": "disc",
                                    "color": darker(hill_dark)}]})
    nodes.extend(decorations(part, w, rnd))
    # The road: dots from pin to pin.
    dots = []
    for i in range(levels - 1):
        a, b = pin_position(i), pin_position(i + 1)
        for s in range(1, 6):
            f = s / 6
            dots.append({"name": "Road%d_%d" % (i, s), "pos": [a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f],
                         "size": [18, 18], "shape": "disc", "color": road})
    nodes.append({"name": "Road", "pos": [0, 0], "pivot": [0, 0], "size": [w, HEIGHT], "children": dots})
    return {"format": "map-art", "version": 1, "name": "MapBkg%d" % part, "size": [w, HEIGHT], "children": nodes}


def decorations(part, w, rnd):
    """The self-running decorations (docs/map.md): clouds that shift with the scroll, birds on
    looping paths, glowing fireflies, swaying flowers with staggered starts, rising motes and a
    garland kept at the top."""
    nodes = []
    for c in range(3):
        x = (c + 0.5) * w / 3 + rnd.randint(-80, 80)
        nodes.append({"name": "Cloud%d" % c, "pos": [x, rnd.randint(860, 960)], "size": [240, 80],
                      "shape": "rounded", "color": "#ffffffd0",
                      "components": [{"type": "ParalaxMapElements", "maxMove": 0.4 + 0.2 * c}]})
    for b in range(2):
        x = (b + 0.5) * w / 2 + rnd.randint(-120, 120)
        nodes.append({"name": "BirdPath%d" % b, "pos": [x, rnd.randint(780, 900)], "size": [0, 0],
                      "children": [{"name": "Bird", "pos": [0, 0], "size": [48, 20], "shape": "disc",
                                    "color": "#3b3b4f",
                                    "children": [{"name": "Head", "pos": [6, 18], "size": [20, 20],
                                                  "shape": "disc", "color": "#3b3b4f"},
                                                 {"name": "Beak", "pos": [-2, 20], "size": [9, 7],
                                                  "shape": "disc", "color": "#f0a030"}],
                                    "components": [{"type": "MapAnimeWaver", "amplitudeX": 90,
                                                    "amplitudeY": 12, "speed": 3 + b}]}]})
    for f in range(4):
        x = rnd.randint(120, w - 120)
        nodes.append({"name": "Firefly%d" % f, "pos": [x, rnd.randint(300, 520)], "size": [22, 22],
                      "shape": "disc", "color": "#fff27a",
                      "components": [{"type": "FadeAnimation", "random": True, "frequency": 0.4,
                                      "minAlpha": 0.15, "maxAlpha": 1}]})
    for f in range(3):
        x = rnd.randint(140, w - 140)
        nodes.append({"name": "Flower%d" % f, "pos": [x, rnd.randint(200, 250)], "size": [30, 30],
                      "shape": "disc", "color": ["#f25f8a", "#f7c948", "#b784f0"][f], "animator": "MapDecor",
                      "components": [{"type": "RandomizeAnimationStart", "random": True, "speed": 1}]})
    for m in range(5):
        x = rnd.randint(80, w - 80)
        nodes.append({"name": "Mote%d" % m, "pos": [x, rnd.randint(0, 600)], "size": [10, 10], "shape": "disc",
                      "color": "#ffffffa0",
                      "components": [{"type": "PositionWaverFlyOffscrean", "yMovingSpeed": 18 + 4 * m}]})
    lights = [{"name": "Light%d" % i, "pos": [30 + 70 * i, 0], "size": [22, 22], "shape": "disc",
               "color": ["#ff6b6b", "#ffd93d", "#6bcBff"][i % 3]} for i in range(int(w // 70))]
    nodes.append({"name": "Garland", "pos": [0, 1000], "pivot": [0, 0.5], "size": [w, 0], "children": lights,
                  "components": [{"type": "KTopDecalsAdjust", "Y_ValuePortrait": 1040}]})
    return nodes


def switch_button(name, x):
    return {"name": name, "tag": "SwitchButton", "pos": [x, 600], "size": [96, 96], "shape": "rounded",
            "color": "#ffffffd8", "button": True,
            "children": [
                {"name": "Progress", "pos": [48, 48], "size": [96, 96], "shape": "rounded", "color": "#f5b81f",
                 "fill": True},
                {"name": "Arrow", "pos": [48, 48], "size": [46, 46], "shape": "disc", "color": "#2d6cdf"},
            ]}


def addons(part, levels):
    w = width(levels)
    nodes = [{"name": "LvlButton%d" % (i + 1), "tag": "LevelButton", "pos": pin_position(i), "size": [110, 110]}
             for i in range(levels)]
    if part > 1:
        nodes.append(switch_button("Switch_0", 70))
    nodes.append(switch_button("Switch_1" if part > 1 else "Switch_0", w - 70))
    return {"format": "map-art", "version": 1, "name": "MapAddons%d" % part, "size": [w, HEIGHT], "children": nodes}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../assets/Resources")
    for part, levels in PARTS.items():
        for folder, art in (("Bkg", background(part, levels)), ("Addons", addons(part, levels))):
            out = os.path.join(root, "MapParts", folder)
            os.makedirs(out, exist_ok=True)
            with open(os.path.join(out, art["name"] + ".json"), "w") as f:
                json.dump(art, f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()
