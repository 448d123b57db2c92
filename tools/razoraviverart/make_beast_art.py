#!/usr/bin/env python3
"""Writes the hatching event's beast catalogue (one definition per species the nests offer, at
stage Egg) and draws every beast's picture at its four stages. Pure Python, the same bytes on
every run:

    tools/razoraviverart/make_beast_art.py      # from the repository root
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "iconart"))
from generate_icons import ROOT, box, circle, polygon, render  # noqa: E402

BASE = os.path.join(ROOT, "assets", "Resources", "Events", "RazoRaviver")
TYPES = ["Fire", "Wind", "Earth", "Watter", "Halloween", "Christmas", "Seasonal", "Easter"]
SUBTYPES = ["Chameleon", "Seal", "Sloth", "SnakeCake", "SpiderPumpkin", "SugarMaskBat", "Ostrich", "Mandrill",
            "Giraffe", "Bear", "Bunny", "Crab", "Fox", "Flamingos", "EasterBunny", "Otter", "Lama", "Pangolin",
            "OtterNew", "LamaNew", "PangolinNew", "Deer", "Raccoon", "Squirrel", "Pegasus", "Pig", "Cat",
            "Hummingbird", "Dragon", "Cow"]
STAGES = ["Egg", "Baby", "Teen", "Adult"]

# (type, subtype, display name, rarity, thresholds)
CATALOGUE = [
    ("Fire", "Chameleon", "Blaze Chameleon", 0, [3, 8, 15]),
    ("Fire", "Fox", "Ember Fox", 1, [3, 9, 16]),
    ("Fire", "Dragon", "Cinder Dragon", 3, [4, 10, 18]),
    ("Wind", "Ostrich", "Gale Ostrich", 0, [3, 8, 15]),
    ("Wind", "Pegasus", "Cloud Pegasus", 2, [4, 10, 18]),
    ("Wind", "Hummingbird", "Breeze Hummingbird", 1, [3, 9, 16]),
    ("Earth", "Sloth", "Moss Sloth", 0, [3, 8, 15]),
    ("Earth", "Giraffe", "Canopy Giraffe", 1, [3, 9, 16]),
    ("Earth", "Bear", "Boulder Bear", 2, [4, 10, 18]),
    ("Earth", "Pig", "Truffle Pig", 0, [3, 8, 15]),
    ("Watter", "Seal", "Ripple Seal", 0, [3, 8, 15]),
    ("Watter", "Crab", "Coral Crab", 1, [3, 9, 16]),
    ("Watter", "Flamingos", "Lagoon Flamingos", 2, [4, 10, 18]),
    ("Watter", "Otter", "River Otter", 1, [3, 9, 16]),
    ("Halloween", "SnakeCake", "Snake Cake", 1, [3, 8, 15]),
    ("Halloween", "SpiderPumpkin", "Spider Pumpkin", 2, [3, 9, 16]),
    ("Halloween", "SugarMaskBat", "Sugar Mask Bat", 3, [4, 10, 18]),
    ("Christmas", "Deer", "Frost Deer", 1, [3, 8, 15]),
    ("Christmas", "Raccoon", "Snowy Raccoon", 1, [3, 9, 16]),
    ("Christmas", "Squirrel", "Tinsel Squirrel", 2, [4, 10, 18]),
    ("Easter", "EasterBunny", "Easter Bunny", 1, [3, 8, 15]),
    ("Easter", "Bunny", "Meadow Bunny", 0, [3, 9, 16]),
    ("Easter", "Lama", "Blossom Lama", 2, [4, 10, 18]),
    ("Seasonal", "Cat", "Lantern Cat", 4, [4, 10, 18]),
]

COLOURS = {
    "Fire": ((235, 90, 45, 255), (255, 200, 90, 255)),
    "Wind": ((120, 190, 235, 255), (235, 250, 255, 255)),
    "Earth": ((120, 160, 70, 255), (200, 170, 110, 255)),
    "Watter": ((50, 110, 210, 255), (140, 220, 240, 255)),
    "Halloween": ((240, 130, 30, 255), (70, 40, 90, 255)),
    "Christmas": ((200, 40, 50, 255), (240, 250, 255, 255)),
    "Seasonal": ((160, 90, 200, 255), (250, 220, 120, 255)),
    "Easter": ((240, 160, 200, 255), (250, 240, 140, 255)),
}
OUTLINE = (40, 30, 60, 255)
WHITE = (255, 255, 255, 255)
DARK = (30, 25, 40, 255)


def egg(main, spot, subtype_index):
    m = 32
    def oval(cx, cy, rx, ry):
        return lambda x, y: (((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2) ** 0.5 * min(rx, ry) - min(rx, ry)
    layers = [(oval(m, 34, 22, 28), OUTLINE), (oval(m, 34, 20, 26), main)]
    # Each species has its own spots, so the three eggs of a nest differ.
    for k in range(3 + subtype_index % 3):
        sx = m - 10 + (k * 7 + subtype_index * 3) % 20
        sy = 22 + (k * 11 + subtype_index * 5) % 24
        layers.append((circle(sx, sy, 3 + (k + subtype_index) % 3), spot))
    layers.append((circle(m - 8, 20, 4), (255, 255, 255, 150)))
    return layers


def creature(main, spot, stage, subtype_index):
    m = 32
    r = 12 + 4 * stage
    cy = 40 - stage * 2
    ear = 4 + 2 * stage
    layers = [
        (polygon([(m - r + 2, cy - r + 6), (m - r + 2 + ear, cy - r - ear), (m - r + 4 + 2 * ear, cy - r + 4)]), OUTLINE),
        (polygon([(m + r - 2, cy - r + 6), (m + r - 2 - ear, cy - r - ear), (m + r - 4 - 2 * ear, cy - r + 4)]), OUTLINE),
        (circle(m, cy, r + 2), OUTLINE), (circle(m, cy, r), main),
        (circle(m, cy + r // 3, r // 2), spot),
        (circle(m - r // 3, cy - r // 4, 3), WHITE), (circle(m + r // 3, cy - r // 4, 3), WHITE),
        (circle(m - r // 3, cy - r // 4, 1.5), DARK), (circle(m + r // 3, cy - r // 4, 1.5), DARK),
    ]
    if subtype_index % 2:
        layers.append((box(m, cy + 2, 3, 2), DARK))
    if stage == 3:
        layers.append((polygon([(m - 8, cy - r - 2), (m, cy - r - 12), (m + 8, cy - r - 2)]), (250, 210, 60, 255)))
    return layers


def main():
    defs = os.path.join(BASE, "ScriptableObjects")
    sprites = os.path.join(BASE, "Sprites")
    os.makedirs(defs, exist_ok=True)
    os.makedirs(sprites, exist_ok=True)
    for beast_type, subtype, name, rarity, thresholds in CATALOGUE:
        record = {"beastName": name, "beastType": TYPES.index(beast_type), "beastSubType": SUBTYPES.index(subtype),
                  "evolutionStage": 0, "rarity": rarity,
                  "info": "A %s beast that hatches from a %s egg." % (beast_type.lower(), name.split()[0].lower()),
                  "levelsForEvolution": thresholds}
        with open(os.path.join(defs, beast_type + subtype + ".json"), "w") as out:
            json.dump(record, out, indent=1)
            out.write("\n")
        main_colour, spot = COLOURS[beast_type]
        index = SUBTYPES.index(subtype)
        for stage, stage_name in enumerate(STAGES):
            layers = egg(main_colour, spot, index) if stage == 0 else creature(main_colour, spot, stage, index)
            render(os.path.join(sprites, beast_type + subtype + stage_name + ".png"), layers)


if __name__ == "__main__":
    main()
