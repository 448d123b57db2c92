#!/usr/bin/env python3
"""Writes the heroine skin catalogue ("Skins/Player") with the pictures its items name, and the
seasonal slot pictures ("SeasonalSkins/<season>/<season><key>"). Pure Python, the same bytes on
every run:

    tools/skinart/make_skin_art.py      # from the repository root
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "iconart"))
from generate_icons import ROOT, box, circle, polygon, render  # noqa: E402

RES = os.path.join(ROOT, "assets", "Resources")
SKINS = os.path.join(RES, "Skins", "Player")
SPRITES = os.path.join(SKINS, "Sprites")
OUTLINE = (40, 30, 60, 255)
HEAD, SHOULDERS, BODY, STAFF, NONE = 0, 1, 2, 3, -1

# id, order, colours (main, accent), items: (slot, suffix, gold, free, bonus, parts)
# parts: list of (list, key, picture kind) with list one of images / sprites / templates.
SKIN_LIST = [
    ("amazonian_princess", 0, ((225, 70, 140, 255), (250, 210, 50, 255)), [
        (HEAD, "head", 0, True, False, [("images", "Hair", "hair")]),
        (SHOULDERS, "shoulders", 0, True, False, [("sprites", "Cape", "cape")]),
        (BODY, "body", 0, True, False, [("images", "Dress", "dress")]),
        (STAFF, "staff", 0, True, False, [("images", "Staff", "staff")]),
    ]),
    ("ice_queen", 20, ((120, 200, 245, 255), (240, 250, 255, 255)), [
        (HEAD, "head", 90, False, False, [("images", "Hair", "hair"), ("templates", "Headpiece", "crown")]),
        (SHOULDERS, "shoulders", 120, False, False, [("sprites", "Cape", "cape")]),
        (BODY, "body", 0, True, False, [("images", "Dress", "dress")]),
        (STAFF, "staff", 150, False, False, [("images", "Staff", "staff")]),
        (NONE, "bonus", 0, False, True, []),
    ]),
    ("forest_ranger", 10, ((70, 150, 80, 255), (170, 120, 60, 255)), [
        (HEAD, "head", 80, False, False, [("images", "Hair", "hair"), ("templates", "Headpiece", "hood")]),
        (SHOULDERS, "shoulders", 100, False, False, []),
        (BODY, "body", 0, True, False, [("images", "Dress", "dress")]),
        # Sold for real money in the shop under the same id.
        (STAFF, "staff", 200, False, False, [("images", "Staff", "staff")]),
        (NONE, "bonus", 0, False, True, []),
    ]),
]


def shape(kind, main, accent):
    m = 32
    if kind == "hair":
        return [(circle(m, 30, 26), OUTLINE), (circle(m, 30, 24), main), (circle(m - 8, 22, 5), accent)]
    if kind == "dress":
        return [(polygon([(m - 12, 6), (m + 12, 6), (m + 26, 60), (m - 26, 60)]), OUTLINE),
                (polygon([(m - 10, 8), (m + 10, 8), (m + 23, 58), (m - 23, 58)]), main),
                (box(m, 24, 16, 3), accent)]
    if kind == "cape":
        return [(polygon([(m - 18, 4), (m + 18, 4), (m + 30, 62), (m - 30, 62)]), OUTLINE),
                (polygon([(m - 16, 6), (m + 16, 6), (m + 27, 60), (m - 27, 60)]), accent)]
    if kind == "staff":
        return [(box(m, 38, 4, 24), OUTLINE), (box(m, 38, 2.5, 23), (150, 100, 50, 255)),
                (circle(m, 12, 9), OUTLINE), (circle(m, 12, 7), accent)]
    if kind == "crown":
        return [(polygon([(10, 50), (14, 18), (24, 34), (32, 10), (40, 34), (50, 18), (54, 50)]), OUTLINE),
                (polygon([(13, 47), (16, 24), (24, 38), (32, 16), (40, 38), (48, 24), (51, 47)]), accent),
                (circle(32, 40, 4), main)]
    if kind == "hood":
        return [(circle(m, 36, 28), OUTLINE), (circle(m, 36, 26), main), (circle(m, 44, 16), (0, 0, 0, 0))]
    if kind == "tiara":
        return [(polygon([(14, 46), (32, 14), (50, 46)]), OUTLINE), (polygon([(18, 43), (32, 20), (46, 43)]), accent)]
    if kind == "bonus":
        return [(circle(m, m, 26), OUTLINE), (circle(m, m, 24), accent), (circle(m, m, 12), main)]
    return [(circle(m, m, 24), OUTLINE), (circle(m, m, 22), main)]


def icon(kind, main, accent):
    return [(box(32, 32, 30, 30, 10), (255, 255, 255, 230))] + shape(kind, main, accent)


def sprite_path(name):
    return "Resources/Skins/Player/Sprites/" + name


def write_skins():
    os.makedirs(SPRITES, exist_ok=True)
    render(os.path.join(SPRITES, "amazonian_princess_tiara.png"), shape("tiara", *SKIN_LIST[0][2]))
    for skin_id, order, (main, accent), items in SKIN_LIST:
        pairs = []
        for slot, suffix, gold, free, bonus, parts in items:
            item_id = skin_id + "_" + suffix
            kind = {HEAD: "hair", SHOULDERS: "cape", BODY: "dress", STAFF: "staff"}.get(slot, "bonus")
            render(os.path.join(SPRITES, item_id + "_icon.png"), icon(kind, main, accent))
            render(os.path.join(SPRITES, item_id + "_slot.png"), icon(kind, main, accent), 32)
            item = {"ID": item_id, "GoldCost": gold, "IsFreeItem": free, "isBonusItem": bonus,
                    "itemIcon": sprite_path(item_id + "_icon"), "slotIcon": sprite_path(item_id + "_slot"),
                    "images": [], "templates": [], "sprites": []}
            for lst, key, picture in parts:
                name = skin_id + "_" + picture
                render(os.path.join(SPRITES, name + ".png"), shape(picture, main, accent))
                if lst == "templates":
                    item[lst].append({"Key": key, "Template": "SkinPart_" + name})
                else:
                    item[lst].append({"Key": key, "Image": sprite_path(name)})
            pairs.append({"key": slot, "value": item})
        with open(os.path.join(SKINS, skin_id + ".json"), "w") as out:
            json.dump({"ID": skin_id, "OrderIndex": order, "items": pairs}, out, indent=1)
            out.write("\n")


SEASONS = {
    "Halloween": ((240, 130, 30, 255), (70, 40, 90, 255)),
    "Thanksgiving": ((190, 110, 40, 255), (250, 200, 90, 255)),
    "Christmas": ((200, 40, 50, 255), (240, 250, 255, 255)),
}
KEYS = ["HomescreenBackground", "HomescreenCreatures", "Door", "MonthlyPassBanner", "MonthlyPassBackground",
        "MonthlyPassTitle", "DoorAfterVideo"]


def seasonal(key_index, main, accent):
    layers = [(box(32, 32, 32, 32), main)]
    for k in range(5):
        layers.append((circle(8 + k * 12, 10 + (k * 17 + key_index * 7) % 44, 3 + key_index % 3), accent))
    if "Door" in KEYS[key_index]:
        layers.append((box(32, 40, 14, 24, 8), accent))
    return layers


def write_seasons():
    for season, (main, accent) in SEASONS.items():
        for index, key in enumerate(KEYS):
            render(os.path.join(RES, "SeasonalSkins", season, season + key + ".png"), seasonal(index, main, accent))


def write_popups():
    base = os.path.join(SPRITES, "Popups")
    gold, rose, plum = (250, 205, 70, 255), (240, 120, 170, 255), (90, 50, 120, 255)
    stand = lambda top: [(box(32, 40, 30, 12, 10), OUTLINE), (box(32, 38, 28, 10, 9), top)]
    render(os.path.join(base, "stand_default.png"), stand((170, 150, 200, 255)))
    render(os.path.join(base, "stand_complete.png"), stand(gold) + [(circle(16, 36, 3), WHITE), (circle(48, 36, 3), WHITE)])
    banner = lambda fill: [(box(32, 32, 31, 14, 6), OUTLINE), (box(32, 32, 29, 12, 5), fill)]
    render(os.path.join(base, "title_default.png"), banner(rose))
    render(os.path.join(base, "title_complete.png"), banner(gold))
    render(os.path.join(base, "header_portrait.png"), [(box(32, 32, 32, 32), plum), (circle(32, 64, 30), rose)])


WHITE = (255, 255, 255, 255)


if __name__ == "__main__":
    write_popups()
    write_skins()
    write_seasons()
