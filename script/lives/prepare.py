#!/usr/bin/env python3
"""Copies the stored player of script/lives/player-no-lives (3 passed levels, privacy accepted)
into DIR with no lives left and the lives clock starting now, so the first life comes back only
after 30 minutes:

    D=$(mktemp -d) && script/lives/prepare.py "$D"
    script/play --headless --data "$D" --input script/lives/home-play-without-lives.txt \\
        --frames 800 --screenshot lives.png

A stamp kept in the repository would be hours old by the time anyone runs it, and the game gives
back the lives counted since then; so the stamp is written when the script runs."""
import datetime
import json
import os
import shutil
import sqlite3
import sys


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit(__doc__)
    kept = os.path.join(os.path.dirname(os.path.abspath(__file__)), "player-no-lives", "prefs.sqlite")
    target = os.path.join(sys.argv[1], "prefs.sqlite")
    shutil.copyfile(kept, target)
    now = datetime.datetime.now(datetime.timezone.utc).astimezone().isoformat(timespec="microseconds")
    db = sqlite3.connect(target)
    for key, value in db.execute("select key, value from kv where key like '%userData'").fetchall():
        data = json.loads(value)
        data["lives"] = 0
        data["last5LivesTime"] = now
        db.execute("update kv set value = ? where key = ?", (json.dumps(data, separators=(",", ":")), key))
    db.commit()


if __name__ == "__main__":
    main()
