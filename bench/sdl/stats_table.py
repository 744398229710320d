#!/usr/bin/env python3
"""Reads the --stats files a benchmark run left and prints its tables.

    stats_table.py frames LABEL FILE...      one row per scene of each file: frames, median, worst, first frame
    stats_table.py startup FILE...           the start-up split, median of the runs
    stats_table.py fill SCENE FILE           frames presented, median fill (screens) and frame time of one run
    stats_table.py replay LABEL GAME RECORDED REPLAY
                                             the game's drawing against frame_replay's of the frames it recorded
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


def fill_row(scene, path):
    frames = load(path)["frames"]
    shown = [f for f in frames if f.get("presented", True)]
    fills = [f["fill"] for f in shown if "fill" in f]
    fill = f"{statistics.median(fills):.2f}" if fills else "n/a"
    print(f"| {scene} | {len(shown)} of {len(frames)} | {fill} | {statistics.median(cost(f) for f in shown):.2f} |")


def startup_table(files):
    docs = [load(p) for p in files]
    keys = ["store_ms", "backend_ms", "audio_ms", "first_scene_ms", "first_frame_ms"]
    cells = []
    for k in keys:
        values = [d["startup"][k] for d in docs]
        cells.append(f"{statistics.median(values):.1f}")
    firsts = sorted(d["startup"]["first_frame_ms"] for d in docs)
    print("| " + " | ".join(cells) + " | " + " ".join(f"{v:.0f}" for v in firsts) + " |")


def replay_row(label, game_path, recorded_path, replay_path):
    """The game's frames from the first one recorded on against the replay's, both as drawing plus present (the
    replay has no game step); the recording run's too, without the recorded frames, which the recording slows, and
    the ones after them. The ratio takes the frames of both runs of the game, since the run next to the replay in
    time sees the machine most alike. Scenes are read from the recording run at the recorded frames."""
    replay = load(replay_path)["frames"]
    numbers = [f["frame"] for f in replay]
    recorded = load(recorded_path)["frames"]
    by_frame = {f["frame"]: f["scene"] for f in recorded}
    scenes = sorted({by_frame.get(n, "?") for n in numbers})

    def drawn(frames, skip=(), part=lambda f: f["draw_ms"] + f["present_ms"]):
        return [part(f) for f in frames
                if f["frame"] >= min(numbers) and f["scene"] in scenes and f["frame"] not in skip]

    skip = {m for n in numbers for m in (n, n + 1)}
    game = drawn(load(game_path)["frames"])
    again = drawn(recorded, skip)
    both = statistics.median(game + again)
    r = statistics.median([d + p for f in replay for d, p in zip(f["draw_ms"], f["present_ms"])])
    only_draw = lambda f: f["draw_ms"]
    game_draw = statistics.median(drawn(load(game_path)["frames"], (), only_draw) + drawn(recorded, skip, only_draw))
    plain_draw = statistics.median([d for f in replay for d in f["draw_ms"]])
    same = "yes" if all(f["same_picture"] for f in replay) else "no"
    print(f"| {label} | {', '.join(scenes)} | {', '.join(map(str, numbers))} | {same} | "
          f"{statistics.median(game):.2f} | {statistics.median(again):.2f} | {r:.2f} | "
          f"{both / r if r > 0 else float('inf'):.2f} | {game_draw:.2f} / {plain_draw:.2f} |")


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "frames":
        frames_table(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) == 6 and sys.argv[1] == "replay":
        replay_row(*sys.argv[2:])
    elif len(sys.argv) == 4 and sys.argv[1] == "fill":
        fill_row(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 3 and sys.argv[1] == "startup":
        startup_table(sys.argv[2:])
    else:
        sys.exit(__doc__)
