#!/usr/bin/env python3
"""Writes a backend stand-in description of a web player with level 1 passed who ran out of lives
MINUTES ago (default 65), so the map shows the lives that came back meanwhile:

    script/web-player-out-of-lives.py /tmp/out-of-lives.json 65
    build/debug/tools/backend-standin/backend-standin --port 8080 --seed /tmp/out-of-lives.json &

The last life's time is written at the moment the script runs; start the game soon after."""
import datetime
import json
import sys


def main():
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and not sys.argv[2].isdigit()):
        sys.exit(__doc__)
    minutes = int(sys.argv[2]) if len(sys.argv) == 3 else 65
    last_life = datetime.datetime.now(datetime.timezone.utc) - datetime.timedelta(minutes=minutes)
    # The record on the device (the web key-value text) holds when the lives began to come back.
    device_record = {"lives": 0, "last5LivesTime": last_life.astimezone().isoformat(timespec="microseconds")}
    web_save = {"privacyPolicyAccepted": True, "userData": json.dumps(device_record)}
    description = {"players": [{"data": {
        "Levels": {"1": {"pointsCollected": 5000, "starsCollected": 3}},
        "Lives": "0",
        "Gold": "120",
        "LastSaveTime": "2026-12-01T10:00:00.0000000Z",
        "WebSave": json.dumps(web_save),
    }}]}
    with open(sys.argv[1], "w") as out:
        json.dump(description, out, indent=1)


if __name__ == "__main__":
    main()
