#!/usr/bin/env python3
"""Writes assets/Animations/ColorSortBottle.json: the colour-sort bottle's pour and cork clips.

A pour clip tilts the bottle while it moves over the receiver (0.3 s), holds while the liquid
flows (to 1.0 s) and turns back while it returns (to 1.2 s); the clip is 1.3 s, the length of the
pour sequence. Clip number k is for a pour that leaves 4 - k segments: the emptier the bottle
ends, the further it tips. "Left" pours stand left of the receiver and tip clockwise.
"""
import json
import pathlib

MOVE, POUR_END, BACK, LENGTH = 0.3, 1.0, 1.2, 1.3
TILT = {1: 55, 2: 65, 3: 75, 4: 85}


def pour_clip(side, number):
    angle = -TILT[number] if side == "Left" else TILT[number]
    return {
        "name": f"{side}Pour{number}",
        "length": LENGTH,
        "loop": False,
        "events": [
            {"time": MOVE, "function": "StartPour", "string": "", "float": 0, "int": 0},
            {"time": 0.95, "function": "EndPour", "string": "", "float": 0, "int": 0},
        ],
        "curves": [{"path": "", "property": "rotation",
                    "keys": [[0, 0], [MOVE, angle], [POUR_END, angle], [BACK, 0], [LENGTH, 0]]}],
    }


def main():
    clips = [pour_clip(side, n) for side in ("Left", "Right") for n in range(1, 5)]
    clips.append({"name": "CorkIn", "length": 0.3, "loop": False, "curves": [
        {"path": "Cork", "property": "active", "keys": [[0, 1], [0.3, 1]]},
        {"path": "Cork", "property": "localPosition.y", "keys": [[0, 0.8], [0.15, 0.47], [0.22, 0.5], [0.3, 0.5]]}]})
    clips.append({"name": "CorkOut", "length": 0.1, "loop": False, "curves": [
        {"path": "Cork", "property": "active", "keys": [[0, 0], [0.1, 0]]}]})
    states = [{"name": "Idle"}]
    for clip in clips:
        states.append({"name": clip["name"], "clip": clip["name"], "speed": 1,
                       "transitions": [{"to": "Idle", "exitTime": 1}]})
    controller = {"name": "ColorSortBottle", "parameters": [], "clips": clips,
                  "layers": [{"name": "Base Layer", "defaultState": "Idle", "weight": 1, "states": states}]}
    out = pathlib.Path(__file__).resolve().parents[2] / "assets/Animations/ColorSortBottle.json"
    out.write_text(json.dumps(controller, indent=1) + "\n")


if __name__ == "__main__":
    main()
