#!/usr/bin/env python3
"""Reads the --stats files a benchmark run left and prints its tables.

    stats_table.py frames LABEL FILE...      one row per scene of each file: frames, median, worst, first frame
    stats_table.py startup FILE...           the start-up split, median of the runs
A frame costs its step, draw and present (the time to keep to 60 frames a second is not in it).
"""
import json
import statistics
import sys


def load(path):
    with open(path) as f:
        return json.load(f)


def cost(frame):
    return frame["step_ms"] + frame["draw_ms"] + frame["present_ms"]


def scenes_of(doc):
    """Runs of frames on one scene, in order: [(scene, [costs])]; a scene shown twice makes two runs."""
    runs = []
    for fr in doc["frames"]:
        if not runs or runs[-1][0] != fr["scene"]:
            runs.append((fr["scene"], []))
        runs[-1][1].append(cost(fr))
    return runs


def frames_table(label, files):
    for path in files:
        doc = load(path)
        for scene, costs in scenes_of(doc):
            med = statistics.median(costs)
            first = costs[0]
            ratio = first / med if med > 0 else float("inf")
            print(f"| {label} | {scene} | {len(costs)} | {med:.2f} | {max(costs):.2f} | {first:.2f} | "
                  f"{ratio:.1f}x | {doc['peak_rss_kb'] / 1024:.0f} |")


def startup_table(files):
    docs = [load(p) for p in files]
    keys = ["store_ms", "backend_ms", "audio_ms", "first_scene_ms", "first_frame_ms"]
    cells = []
    for k in keys:
        values = [d["startup"][k] for d in docs]
        cells.append(f"{statistics.median(values):.1f}")
    firsts = sorted(d["startup"]["first_frame_ms"] for d in docs)
    print("| " + " | ".join(cells) + " | " + " ".join(f"{v:.0f}" for v in firsts) + " |")


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "frames":
        frames_table(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) >= 3 and sys.argv[1] == "startup":
        startup_table(sys.argv[2:])
    else:
        sys.exit(__doc__)
