#!/usr/bin/env python3
"""Synthesises the game's sound effects and music clips as 16-bit mono WAV files.

Everything is made here from sines, simple waveforms and seeded noise, so the output is the same
on every run. Usage: tools/clipgen/generate_clips.py [assets/Audio]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 16000


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def envelope(n, attack=0.005, release=0.05):
    a = max(1, int(RATE * attack))
    r = max(1, int(RATE * release))
    out = []
    for i in range(n):
        g = 1.0
        if i < a:
            g = i / a
        if i > n - r:
            g = min(g, max(0.0, (n - i) / r))
        out.append(g)
    return out


def tone(freq, seconds, shape="sine", volume=0.5, attack=0.005, release=0.05, freq_end=None, decay=0.0):
    n = int(RATE * seconds)
    env = envelope(n, attack, release)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        f = freq if freq_end is None else freq * (freq_end / freq) ** t
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 0.6 if math.sin(phase) >= 0 else -0.6
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:  # soft saw: a few harmonics
            v = sum(math.sin(phase * k) / k for k in range(1, 5)) * 0.6
        g = env[i] * (math.exp(-decay * i / RATE) if decay else 1.0)
        out.append(v * g * volume)
    return out


def noise(seconds, volume=0.4, seed=1, smooth=0.0, decay=8.0):
    rng = random.Random(seed)
    n = int(RATE * seconds)
    env = envelope(n, 0.002, 0.03)
    out, last = [], 0.0
    for i in range(n):
        v = rng.uniform(-1, 1)
        last = last * smooth + v * (1 - smooth)
        out.append(last * env[i] * volume * math.exp(-decay * i / RATE))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def at(part, seconds, total):
    out = silence(total)
    start = int(RATE * seconds)
    for i, v in enumerate(part):
        if start + i < len(out):
            out[start + i] += v
    return out


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


def melody(notes, beat, shape="triangle", volume=0.25):
    out = []
    for n, beats in notes:
        length = beat * beats
        out.extend(silence(length) if n == "-" else tone(note(n), length, shape, volume, 0.01, length * 0.4))
    return out


def loop_exact(samples, seconds):
    """Cut or pad to exactly `seconds`, with short fades so a loop has no click at the seam."""
    n = int(RATE * seconds)
    out = (samples + silence(seconds))[:n]
    fade = int(RATE * 0.01)
    for i in range(fade):
        out[i] *= i / fade
        out[n - 1 - i] *= i / fade
    return out


def music(bass_notes, lead_notes, seconds, beat=0.25, seed=0):
    bass = melody(bass_notes, beat, "saw", 0.18)
    lead = melody(lead_notes, beat, "triangle", 0.2)
    hats = []
    for i in range(int(seconds / beat)):
        hats.extend(noise(beat, 0.06, seed + i, 0.0, 40.0))
    return loop_exact(mix(bass, lead, hats), seconds)


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * scale)) * 32767)) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def effects():
    pop = lambda f, seed: mix(tone(f, 0.12, "sine", 0.5, 0.002, 0.08, f * 1.8, 20), noise(0.05, 0.2, seed, 0.5, 60))
    star = lambda base: seq(tone(note(base), 0.08, "sine", 0.4), tone(note(base) * 1.5, 0.16, "sine", 0.4, 0.005, 0.12))
    return {
        "Click0": tone(1200, 0.04, "square", 0.3, 0.001, 0.03, 900),
        "Click1": tone(900, 0.05, "square", 0.3, 0.001, 0.04, 700),
        "PopupOpen": tone(400, 0.18, "sine", 0.4, 0.01, 0.08, 900),
        "PopupClose": tone(900, 0.16, "sine", 0.4, 0.01, 0.08, 400),
        # The rune race's splash: a bright rising fanfare.
        "Liora_RuneRace_Jingle1": melody([("G4", 1), ("C5", 1), ("E5", 1), ("G5", 2), ("E5", 1), ("C6", 4)], 0.09, "triangle", 0.35),
        "BallPop1": pop(600, 3),
        "BallPop2": pop(680, 41),
        # The colour-sort event's bottles.
        "pour_bottle": mix(noise(0.45, 0.25, 50, 0.9, 3), tone(520, 0.45, "sine", 0.2, 0.02, 0.2, 300)),
        "raise_bottle": tone(440, 0.12, "triangle", 0.35, 0.005, 0.08, 660),
        "move_bottle": tone(330, 0.1, "sine", 0.35, 0.005, 0.07, 400),
        "move2_bottle": tone(400, 0.1, "sine", 0.35, 0.005, 0.07, 300),
        "finish_bottle": melody([("E5", 1), ("G5", 1), ("C6", 2)], 0.08, "triangle", 0.35),
        "BallRelease": tone(300, 0.1, "triangle", 0.4, 0.002, 0.06, 500),
        "ballInPath": mix(tone(180, 0.12, "sine", 0.5, 0.002, 0.1, 120, 15), noise(0.04, 0.2, 4, 0.7, 50)),
        "ballHitPath1": mix(tone(220, 0.08, "sine", 0.5, 0.001, 0.06, 160, 25), noise(0.03, 0.3, 5, 0.3, 80)),
        "BallSwap_Error": seq(tone(200, 0.08, "square", 0.3), tone(150, 0.14, "square", 0.3)),
        "BallRollInStop": tone(160, 0.25, "saw", 0.3, 0.005, 0.2, 60),
        "Combo1": pop(700, 6),
        "Combo2": seq(pop(700, 7), pop(880, 8)),
        "Combo3": seq(pop(700, 9), pop(880, 10), pop(1050, 11)),
        "Combo4": seq(pop(700, 12), pop(880, 13), pop(1050, 14), pop(1320, 15)),
        "ColorBombExplode": mix(noise(0.6, 0.6, 16, 0.85, 6), tone(90, 0.5, "sine", 0.5, 0.002, 0.3, 40, 5)),
        "ChakraCharged": tone(300, 0.5, "triangle", 0.35, 0.02, 0.2, 1200),
        "Strike": seq(tone(note("C5"), 0.1, "square", 0.25), tone(note("G5"), 0.2, "square", 0.25, 0.005, 0.15)),
        "GapScore": star("E5"),
        "collectStar1": star("C5"),
        "collectStar2": star("E5"),
        "collectStar3": star("G5"),
        # The star award of a map pin, one chime per star.
        "GetStarOnMap": star("E5"),
        "Get2StarOnMap": seq(star("E5"), star("G5")),
        "Get3StarOnMap": seq(star("E5"), star("G5"), star("C6")),
        # The heroine's jump between map pins: the push off and the landing.
        "LioraJump": tone(260, 0.22, "triangle", 0.35, 0.005, 0.12, 620),
        "LioraLand": mix(tone(140, 0.14, "sine", 0.45, 0.002, 0.1, 90, 18), noise(0.06, 0.2, 23, 0.6, 40)),
        "lvlSucceed": melody([("C5", 1), ("E5", 1), ("G5", 1), ("C6", 3)], 0.1, "triangle", 0.4),
        "lvlFailed": melody([("G4", 1), ("E4", 1), ("C4", 3)], 0.14, "triangle", 0.4),
        "ohNoEndLevel": tone(330, 0.5, "saw", 0.3, 0.01, 0.3, 160),
        # The timed level's end banner: a clock's last ticks and a buzzer.
        "TimeEndLevel": seq(tone(1200, 0.05, "square", 0.25, 0.001, 0.03), silence(0.1),
                            tone(1200, 0.05, "square", 0.25, 0.001, 0.03), silence(0.1),
                            tone(220, 0.45, "saw", 0.3, 0.01, 0.25)),
        # The dragonfly level's banner: a rising flutter.
        "DragonflyLvlEndPopup": melody([("C5", 1), ("E5", 1), ("A5", 1), ("C6", 3)], 0.08, "sine", 0.35),
        "LevelComplete": melody([("G4", 1), ("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("G5", 3)], 0.1, "square", 0.25),
        # The dragonfly level's marbles sucked into the hole as it ends.
        "DragonflyDragAllBallsToHole": mix(noise(0.8, 0.3, 23, 0.9, 2), tone(500, 0.8, "sine", 0.25, 0.02, 0.3, 120)),
        "Chapters": melody([("E5", 1), ("G5", 1), ("C6", 1), ("E6", 3)], 0.09, "sine", 0.35),
        # Loops: whole cycles so they repeat without a click.
        "BallRollIn": loop_exact(mix(noise(1.0, 0.25, 20, 0.95, 0.0), tone(55, 1.0, "sine", 0.2, 0, 0)), 1.0),
        "ColorBombFuse": loop_exact(noise(0.5, 0.3, 21, 0.2, 0.0), 0.5),
        "DragonFlyRollLoop": loop_exact(mix(noise(1.0, 0.15, 22, 0.95, 0.0), tone(220, 1.0, "sine", 0.1, 0, 0)), 1.0),
    }


def music_clips():
    b = 0.25  # one beat: 120 per minute in eighths
    intro = lambda root: music([(root, 8)], [("C5", 2), ("E5", 2), ("G5", 2), ("E5", 2)], 2.0, b, 30)
    return {
        "MapIntro1": intro("C3"),
        "MapIntro2": music([("A2", 8)], [("A4", 2), ("C5", 2), ("E5", 4)], 2.0, b, 31),
        "MapLoop": music([("C3", 4), ("G2", 4), ("A2", 4), ("F2", 4)],
                         [("E5", 2), ("G5", 2), ("A5", 2), ("G5", 2), ("E5", 2), ("D5", 2), ("C5", 4)], 4.0, b, 32),
        "GameNormal1": music([("D3", 8)], [("D5", 2), ("F5", 2), ("A5", 4)], 2.0, b, 33),
        "GameNormal2": music([("D3", 4), ("A2", 4)], [("A5", 2), ("G5", 2), ("F5", 2), ("E5", 2)], 2.0, b, 34),
        "GameNormal3": music([("D3", 4), ("C3", 4), ("A2", 4), ("D3", 4)],
                             [("D5", 2), ("E5", 2), ("F5", 4), ("E5", 2), ("C5", 2), ("D5", 4)], 4.0, b, 35),
        "GameNormal4": music([("F2", 8)], [("C5", 4), ("F5", 4)], 2.0, b, 36),
        "GameHard1": music([("E2", 8)], [("E5", 1), ("G5", 1), ("B5", 2), ("E6", 4)], 2.0, b, 37),
        "GameHard2": music([("E2", 4), ("G2", 4)], [("B4", 2), ("E5", 2), ("G5", 2), ("B5", 2)], 2.0, b, 38),
        "GameHard3": music([("E2", 2), ("D2", 2), ("C2", 2), ("B1", 2)], [("G5", 4), ("F#5", 4)], 2.0, b, 39),
        "GameHard4": music([("E2", 4), ("C2", 4), ("D2", 4), ("B1", 4)],
                           [("E5", 2), ("F#5", 2), ("G5", 4), ("B5", 2), ("A5", 2), ("G5", 4)], 4.0, b, 40),
        "GameHard5": music([("C2", 8)], [("G5", 2), ("E5", 2), ("C5", 4)], 2.0, b, 41),
        "GameHard6": music([("B1", 8)], [("B4", 2), ("D#5", 2), ("F#5", 4)], 2.0, b, 42),
        "LevelCompleteMusic": music([("C3", 4), ("G2", 4)], [("C5", 1), ("E5", 1), ("G5", 2), ("C6", 4)], 2.0, b, 43),
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Audio")
    for name, samples in effects().items():
        write(os.path.join(root, "FX", "Sounds", name + ".wav"), samples)
    for name, samples in music_clips().items():
        write(os.path.join(root, "FX", "Music", name + ".wav"), samples)


if __name__ == "__main__":
    main()
