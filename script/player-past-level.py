#!/usr/bin/env python3
"""Gives the stored player of a data folder scores on levels 1..N (three stars each) and a name,
so a run starts as a player that far on the map:

    script/player-past-level.py DIR 45

The folder must hold a player already (play a level in it first, see script/inputs/)."""
import json
import sqlite3
import sys


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit():
        sys.exit(__doc__)
    folder, count = sys.argv[1], int(sys.argv[2])
    db = sqlite3.connect(folder + "/prefs.sqlite")
    rows = db.execute("select key, value from kv where key like '%userData'").fetchall()
    if not rows:
        sys.exit("no stored player in " + folder)
    for key, value in rows:
        data = json.loads(value)
        scores = data.get("levelScores") or {}
        for level in range(1, count + 1):
            scores.setdefault(str(level), {"pointsCollected": 30000, "starsCollected": 3})
        data["levelScores"] = scores
        # A named player: past level 10 the home screen asks an unnamed one first.
        if not data.get("playerName"):
            data["playerName"] = "Rowan"
        data["starsCollected"] = sum(s.get("starsCollected", 0) for s in scores.values())
        db.execute("update kv set value = ? where key = ?", (json.dumps(data, separators=(",", ":")), key))
    db.execute("update kv set value = ? where key = 'META_DATA_CURRENT_LEVEL'", (count + 1,))
    db.commit()


if __name__ == "__main__":
    main()
