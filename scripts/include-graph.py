#!/usr/bin/env python3
"""The house's include graph: which part of src/ includes which, read from the #include lines.

    scripts/include-graph.py            prints the arrows between parts, then any circle or arrow that runs back
                                        up; fails when there is one, or on a circle between files but those
                                        still allowed below (FILE_CIRCLES_ALLOWED)
    scripts/include-graph.py --files    the same between files (a header and its source count as one), every
                                        circle a fault

Either way it also fails when a file of the autoplayer other than Sight and Finger includes anything from outside
src/autoplay.

A part is a folder: src/platform/<x>, src/platform/backend/<x>, or a top folder of the game. Parts sit on floors,
lowest first; an arrow may run down or along a floor, never up, and nothing may come back round to where it left.
"""
import os
import re
import sys

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")

# Lowest first. Along a floor, arrows are allowed as long as they make no circle.
FLOORS = [
    ("core", ["platform/core"]),
    ("engine services", ["platform/ui", "platform/tween", "platform/settings", "platform/scene_data",
                         "platform/toolkit", "platform/ads", "platform"]),
    ("backends", ["platform/backend/sdl", "platform/backend/headless"]),
    ("game flow", ["flow"]),
    ("game", ["menus", "shopping", "counter", "scanner_counter", "effects", "ads"]),
    ("autoplayer", ["autoplay"]),
    ("app", ["app"]),
]
FLOOR = {part: i for i, (_, parts) in enumerate(FLOORS) for part in parts}

# The autoplayer sees the game only through Sight and touches it only through Finger: its other files include
# nothing from outside src/autoplay.
AUTOPLAY_SEAMS = {"autoplay/Sight", "autoplay/Finger"}


# Circles between files not untangled yet, each with why. A circle among some of these files passes; any other,
# or one that takes in a file more, fails the default run.
FILE_CIRCLES_ALLOWED = [
    ({"platform/ui/Button", "platform/ui/Canvas", "platform/ui/Image", "platform/ui/Text", "platform/ui/UISystem"},
     "the UI system steps its components and each installs it"),
    ({"platform/ads/AdsSdk", "platform/ads/OfflineAds"}, "the SDK in use falls back to the offline one, which is one"),
    ({"platform/toolkit/SpriteAnimator", "platform/toolkit/ToolkitButton"},
     "one Late system steps both components and each installs it"),
    ({"shopping/ShoppingScene", "shopping/ShoppingTimeManager"},
     "the scene reads the clock, the clock stops the scene's walker on a loss"),
]


def file_graph():
    graph = {}
    for src, inc in includes():
        a, b = unit_of(src), unit_of(inc)
        if a != b:
            graph.setdefault(a, set()).add(b)
            graph.setdefault(b, set())
    return graph


def part_of(path):
    p = path.split("/")
    if p[0] != "platform":
        return p[0]
    if len(p) > 3 and p[1] == "backend":
        return "/".join(p[:3])
    return "/".join(p[:2]) if len(p) > 2 else "platform"


def unit_of(path):
    return re.sub(r"\.(h|cpp)$", "", path)


def includes():
    """(including file, included file) for every quoted include of a file under src/."""
    for d, _, files in os.walk(SRC):
        for f in sorted(files):
            path = os.path.relpath(os.path.join(d, f), SRC).replace(os.sep, "/")
            with open(os.path.join(d, f), encoding="utf-8", errors="replace") as text:
                for inc in re.findall(r'^\s*#\s*include\s+"([^"]+)"', text.read(), re.M):
                    if os.path.exists(os.path.join(SRC, inc)):
                        yield path, inc


def circles(graph):
    """The strongly connected groups of more than one node (Tarjan's algorithm, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    group = []
                    while True:
                        n = stack.pop()
                        on_stack.discard(n)
                        group.append(n)
                        if n == node:
                            break
                    if len(group) > 1:
                        found.append(sorted(group))
            elif child not in index:
                index[child] = low[child] = len(index)
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(sorted(graph.get(child, ())))))
            elif child in on_stack:
                low[node] = min(low[node], index[child])
    return found


def main():
    by_file = "--files" in sys.argv[1:]
    graph, why = {}, {}
    for src, inc in includes():
        a, b = (unit_of(src), unit_of(inc)) if by_file else (part_of(src), part_of(inc))
        if a == b:
            continue
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
        why.setdefault((a, b), f"{src} includes {inc}")
    faults = []
    for src, inc in includes():
        if part_of(src) == "autoplay" and unit_of(src) not in AUTOPLAY_SEAMS and part_of(inc) != "autoplay":
            faults.append(f"past the autoplayer's eyes: {src} includes {inc} (only Sight and Finger see the engine)")
    for group in circles(graph):
        faults.append("circle: " + " <-> ".join(group))
    for (a, b), because in sorted(why.items()):
        pa, pb = part_of(a) if by_file else a, part_of(b) if by_file else b
        unknown = [p for p in (pa, pb) if p not in FLOOR]
        if unknown:
            faults.append(f"on no floor: {', '.join(unknown)} ({because})")
        elif FLOOR[pa] < FLOOR[pb]:
            faults.append(f"runs back up: {pa} ({FLOORS[FLOOR[pa]][0]}) -> {pb} ({FLOORS[FLOOR[pb]][0]}): {because}")
    if not by_file:
        for group in circles(file_graph()):
            allowed = next((why for files, why in FILE_CIRCLES_ALLOWED if set(group) <= files), None)
            if allowed:
                print(f"allowed for now, circle of files: {' <-> '.join(group)} ({allowed})")
            else:
                faults.append("circle of files: " + " <-> ".join(group))
        for i, (name, parts) in reversed(list(enumerate(FLOORS))):
            print(f"{name}:")
            for p in parts:
                print(f"  {p} -> {', '.join(sorted(graph.get(p, ()))) or '(nothing)'}")
    for f in faults:
        print(f)
    count = sum(len(v) for v in graph.values())
    print(f"{count} arrows between {len(graph)} {'files' if by_file else 'parts'}: "
          + (f"{len(faults)} faults" if faults else "no circles, none runs back up"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
