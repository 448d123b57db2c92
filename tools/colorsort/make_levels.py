#!/usr/bin/env python3
"""Writes the colour-sort level files assets/Resources/Game/Mini-Games/Alchemist/1..20.json.

Each level deals four segments of each of its colours at random (a fixed seed per level, so the
files come out the same on every run) into full bottles, adds two empty bottles, and keeps a deal
only when a breadth-first search proves it can be won; "moves" is the shortest win plus a margin
that shrinks through the set. Colours count from 1 in the order of assets/Resources/Colors
(sorted by name). Capacity is always 4.
"""
import collections
import json
import pathlib
import random

CAPACITY = 4
# (colours, spare moves) for levels 1..20: more colours and less room for mistakes.
PLAN = [(3, 8), (3, 7), (4, 8), (4, 7), (4, 6), (5, 7), (5, 6), (5, 5), (6, 6), (6, 5),
        (6, 4), (6, 4), (7, 5), (7, 4), (7, 3), (7, 3), (8, 4), (8, 3), (8, 2), (8, 2)]
EMPTY = 2
SEARCH_LIMIT = 3_000_000


def can_pour(a, b):
    return bool(a) and len(b) < CAPACITY and (not b or a[-1] == b[-1])


def pour(state, i, j):
    a, b = list(state[i]), list(state[j])
    b.append(a.pop())
    while a and len(b) < CAPACITY and a[-1] == b[-1]:
        b.append(a.pop())
    s = list(state)
    s[i], s[j] = tuple(a), tuple(b)
    return tuple(s)


def won(state):
    return all(not b or (len(b) == CAPACITY and len(set(b)) == 1) for b in state)


def shortest(start):
    """Fewest pours to a win, or None (bottles are interchangeable, so states are sorted)."""
    key = lambda s: tuple(sorted(s))
    seen = {key(start)}
    frontier = collections.deque([(start, 0)])
    while frontier:
        state, depth = frontier.popleft()
        if won(state):
            return depth
        for i in range(len(state)):
            for j in range(len(state)):
                if i != j and can_pour(state[i], state[j]):
                    nxt = pour(state, i, j)
                    k = key(nxt)
                    if k not in seen:
                        if len(seen) > SEARCH_LIMIT:
                            return None
                        seen.add(k)
                        frontier.append((nxt, depth + 1))
    return None


def deal(colours, rng):
    segments = [c for c in range(1, colours + 1) for _ in range(CAPACITY)]
    while True:
        rng.shuffle(segments)
        bottles = [tuple(segments[i * CAPACITY:(i + 1) * CAPACITY]) for i in range(colours)]
        # No bottle may start finished or nearly so.
        if all(len(set(b)) > 1 and max(b.count(c) for c in b) < 3 for b in bottles):
            return tuple(bottles) + tuple(() for _ in range(EMPTY))


def rows_of(bottles):
    n = len(bottles)
    if n <= 5:
        return [bottles]
    top = (n + 1) // 2
    return [bottles[:top], bottles[top:]]


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "assets/Resources/Game/Mini-Games/Alchemist"
    out.mkdir(parents=True, exist_ok=True)
    for number, (colours, spare) in enumerate(PLAN, start=1):
        rng = random.Random(7300 + number)
        while True:
            start = deal(colours, rng)
            best = shortest(start)
            if best is not None:
                break
        grid = [[{"segments": list(reversed(b))} for b in row] for row in rows_of(list(start))]
        level = {"moves": best + spare, "vialLevel": CAPACITY, "grid": grid}
        text = "{\n" + f' "moves": {level["moves"]},\n "vialLevel": {CAPACITY},\n "grid": [\n'
        text += ",\n".join("  [" + ", ".join(json.dumps(b) for b in row) + "]" for row in grid)
        text += "\n ]\n}\n"
        (out / f"{number}.json").write_text(text)
        print(f"level {number}: {colours} colours, shortest {best}, moves {level['moves']}")


if __name__ == "__main__":
    main()
