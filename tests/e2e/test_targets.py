"""Every page a child meets (the counters' pause pages too), on the real scenes, on a wide phone (2400x1080, also
with a notch and rounded corners reported as insets), a 4:3 tablet (1024x768) and a 21:9 phone (2520x1080),
measured by `targets FILE`: each control is at least 11.7% of the game area's height in both directions (48 dp
on a 6.1-inch phone held sideways), controls that do different things are at least 1.5% of it apart, and each
lies wholly on the screen and outside the insets. A page shows the same controls on every shape.

The walks play as the other end-to-end tests do (same seed, so each pass sees what the pass before it saw), but
find the notes to tap from the targets report itself, as a child finds them by looking."""
import json

import e2e
from checkout import digits
from shop_floor import START, read_floor, shop_script

MIN_SIZE = 0.117  # of the game area's height
MIN_GAP = 0.015
SLACK = 0.5  # pixels: boxes come from float layouts
SHAPES = [("2400x1080", None), ("2400x1080", "110,0,110,40"), ("1024x768", None), ("2520x1080", None)]
CALCULATOR = "CounterCanvas/Counter/Calculator"
RECEIPT = "wait 2\ntargets receipt.json\ndown CashierMachine/receipt\nframes 1\nmove Purse\nwait 0.2\nup\n" \
          "wait 7\nexpect-log Players Pref level value2\nwait 0.6\ntargets win.json\n"
TO_COUNTER = "wait 3\nexpect-log nextBtn\ntap NextButton\n"
# The counter's own pause page, up and gone again before the customer is served.
PAUSE = "tap PauseButton\nwait 0.6\ntargets pause.json\ntap Canvas/PausePage/ResumeButton\nwait 0.6\n"


def pixel(size, x, y):
    """A counter's world point (its camera: 6.7 units tall, 3:2, at the origin) to script pixels on `size`."""
    width, height = (int(v) for v in size.split("x"))
    view_w, view_h = min(width, height * 1.5), min(height, width / 1.5)
    return (round((width - view_w) / 2 + (x / 10.05 + 0.5) * view_w),
            round((height - view_h) / 2 + (0.5 - y / 6.7) * view_h))


def shape_name(size, insets):
    return size + (f"+{insets}" if insets else "")


def problems(report):
    """What a finger would get wrong on one page: too small, too close to a control that does something else,
    off the screen or under an inset."""
    view_h = report["view"][3]
    width, height = report["screen"]
    left, top, right, bottom = report["insets"]
    found = []
    targets = report["targets"]
    for t in targets:
        if min(t["w"], t["h"]) < MIN_SIZE * view_h - SLACK:
            found.append(f"{t['path']}: {t['w']:.0f}x{t['h']:.0f} px, under {MIN_SIZE * view_h:.0f}")
        if t["x"] < left - SLACK or t["y"] < top - SLACK or t["x"] + t["w"] > width - right + SLACK or \
                t["y"] + t["h"] > height - bottom + SLACK:
            found.append(f"{t['path']}: at {t['x']:.0f},{t['y']:.0f} {t['w']:.0f}x{t['h']:.0f}, off the screen "
                         f"{width:.0f}x{height:.0f} less its insets {report['insets']}")
    for i, a in enumerate(targets):
        for b in targets[i + 1:]:
            if a["does"] == b["does"]:
                continue
            gap = max(b["x"] - a["x"] - a["w"], a["x"] - b["x"] - b["w"], b["y"] - a["y"] - a["h"],
                      a["y"] - b["y"] - b["h"])
            if gap < MIN_GAP * view_h - SLACK:
                found.append(f"{a['path']} and {b['path']}: {gap:.0f} px apart, under {MIN_GAP * view_h:.0f}")
    return found


class Targets(e2e.Case):
    scenes = e2e.REAL

    def walk(self, name, script, *args, store=(), online=False):
        """Plays `script` (or {shape: script}) on every shape; returns {shape: {page: report}} for its
        `targets PAGE.json` lines."""
        seen = {}
        for size, insets in SHAPES:
            shape = shape_name(size, insets)
            text = script[shape] if isinstance(script, dict) else script
            pages = [line.split()[1] for line in text.splitlines() if line.startswith("targets ")]
            data = self.work / f"{name}-{shape}"
            for key, value in zip(store[::2], store[1::2]):
                self.assertEqual(self.settings("set", key, str(value), data=data).rc, 0)
            extra = (["--insets", insets] if insets else []) + ([] if online else ["--offline"])
            run = self.game("--size", size, *extra, *args, script=text.replace("targets ", f"targets {shape}-"),
                            script_name=f"{name}-{shape}.txt", data=data, log=f"{name}-{shape}.log")
            self.assertPassed(run)
            seen[shape] = {p: json.loads(self.read(f"{shape}-{p}")) for p in pages}
        return seen

    def judge(self, seen):
        found = []
        for shape, pages in seen.items():
            for page, report in pages.items():
                if not report["targets"]:
                    found.append(f"{shape} {page}: nothing to press")
                found += [f"{shape} {page}: {p}" for p in problems(report)]
        first = next(iter(seen.values()))
        for shape, pages in seen.items():
            for page, report in pages.items():
                names, expected = sorted(t["path"] for t in report["targets"]), \
                    sorted(t["path"] for t in first[page]["targets"])
                if names != expected:
                    found.append(f"{shape} {page}: controls {names}, on the first shape {expected}")
        self.assertEqual(found, [], "\n".join(found))

    def test_the_rule_catches_what_a_finger_would_miss(self):
        view = {"screen": [1000, 500], "view": [0, 0, 1000, 500], "insets": [50, 0, 0, 0]}

        def box(name, x, y, w=60, h=60, does=None):
            return {"path": name, "x": x, "y": y, "w": w, "h": h, "does": does or name}

        cases = [
            ([box("a", 100, 100)], []),
            ([box("a", 100, 100, w=50)], ["a: 50x60 px, under 58"]),
            ([box("a", 100, 100), box("b", 165, 100)], ["a and b: 5 px apart, under 8"]),
            ([box("a", 100, 100, does="pay"), box("b", 120, 100, does="pay")], []),
            ([box("a", 20, 100)], ["a: at 20,100 60x60, off the screen 1000x500 less its insets [50, 0, 0, 0]"]),
            ([box("a", 100, 460)], ["a: at 100,460 60x60, off the screen 1000x500 less its insets [50, 0, 0, 0]"]),
        ]
        for targets, expected in cases:
            self.assertEqual(problems(dict(view, targets=targets)), expected, targets)

    def test_title_notice_grown_up_check_corner_consent_break_and_exit(self):
        notice = "wait 3\ntargets notice.json\ntap Canvas/start_Privacy/Panel/OK\nwait 1\ntargets grownup.json\n"
        # The shield's check, the grown-ups' corner and each of its pages, then the exit dialog.
        title = "wait 3\ntargets title.json\ntap privacybtn\nwait 1\ntargets shieldcheck.json\ngrown-up\n" \
                "wait 1\ntargets corner.json\ntap Canvas/Corner/Privacy\nwait 1\ntargets policy.json\n" \
                "tap Canvas/Corner/PrivacyPolicy/Panel/OK\nwait 1\ntap Canvas/Corner/AdChoices\nwait 1\n" \
                "targets consent.json\ntap Canvas/Corner/ConsentPanel/Box/Accept\nwait 1\ngrown-up\nwait 1\n" \
                "tap Canvas/Corner/StartAgain\nwait 1\ngrown-up\nwait 1\ntargets startagain.json\n" \
                "tap Canvas/Corner/Confirm/Box/No\nwait 1\ntap Canvas/Corner/Close\nwait 1\nback\nwait 1.5\n" \
                "targets exit.json\n"
        # The play-time reminder, due at once: the break page and its check.
        rest = "wait 1\ntargets break.json\ntap BreakCanvas/Break/Box/OK\nwait 1\ntargets breakcheck.json\n"
        self.judge(self.walk("notice", notice))
        self.judge(self.walk("title", title, store=("PRIVACY", 1, "ConsentSet", 0)))
        self.judge(self.walk("break", rest, store=("PRIVACY", 1, "ConsentSet", 0, "BreakMinutes", 15, "PlayDay",
                                                   20089, "PlaySecondsToday", 900)))

    def test_selection(self):
        # The first page, then the next: both arrows show there.
        self.judge(self.walk("selection", "wait 1.5\ntargets selection.json\ntap Canvas/NextPage\nwait 0.6\n"
                             "targets selection2.json\n", "--scene", "selection",
                             store=("PRIVACY", 1, "level", 4, "level1star", 3)))

    def test_shop_floor_start_pause_and_lose(self):
        script = "wait 0.9\ntargets start.json\ntap PlayButton\nwait 2.2\ntargets floor.json\n" \
                 "tap PauseButton\nwait 1\ntargets pause.json\ntap Canvas/PausePage/ResumeButton\nwait 125\n" \
                 "targets lose.json\n"
        self.judge(self.walk("floor", script, "--scene", "shopping", "--level", "1", store=("level", 1)))

    def test_rate_us_box(self):
        self.game("--scene", "shopping", "--level", "1", "--offline", script=START + "dump list.json\n")
        floor = read_floor(self, self.dump("list.json"))
        self.judge(self.walk("rate", START + shop_script(floor) + "wait 3\nexpect-log nextBtn\ntargets rate.json\n",
                             "--scene", "shopping", "--level", "1", store=("level", 1), online=True))

    def counter(self, name, checkout, serve, arrive, money):
        """Level 1's shop floor, then its checkout, paid in `money` (the "Currency" a grown-up picks: its coins
        are targets as its notes are): `serve(floor, counter dump)` gives the script that serves the customer up
        to the payment, with `targets` where it wants them; then the notes, found by the report and tapped until
        none is left, the receipt, the winning page."""
        store = ("level", 1, "Currency", money)
        args = ("--scene", "shopping", "--level", "1", "--checkout", checkout)
        self.game(*args, "--offline", script=START + "dump list.json\n", data=self.work / "look")
        floor = read_floor(self, self.dump("list.json"))
        shop = START + shop_script(floor) + TO_COUNTER + f"wait {arrive}\n"
        self.game(*args, "--offline", script=shop + "dump counter.json\n", data=self.work / "look")
        counter = self.dump("counter.json")
        # Each pass taps, top first, the notes the pass before still saw, where it saw them.
        scripts = {shape_name(size, insets): shop + serve(floor, counter, size) + "wait 2.8\ntargets pay.json\n"
                   for size, insets in SHAPES}
        last = "pay.json"
        for _ in range(6):
            seen = self.walk(name, scripts, *args, store=store)
            left = {s: [t for t in pages[last]["targets"] if t["does"] == "notes into the drawer"]
                    for s, pages in seen.items()}
            if not any(left.values()):
                break
            for s, notes in left.items():
                taps = "".join(f"down {t['x'] + t['w'] / 2:.0f} {t['y'] + t['h'] / 2:.0f}\nframes 1\nup\nframes 1\n"
                               for t in reversed(notes))
                scripts[s] += taps + "wait 0.2\ntargets left.json\n"
            last = "left.json"
        self.assertFalse(any(left.values()), f"notes left after six rounds of taps: {left}")
        return self.walk(name, {s: text + RECEIPT for s, text in scripts.items()}, *args, store=store)

    def test_calculator_counter(self):
        def serve(floor, counter, size):
            price = {m[1]: o["text"]
                     for m, o in counter.matching(r"CounterCanvas/Counter/ItemsParent/([^/]+)/Tag/Price")}
            script = "targets pricing.json\n" + PAUSE
            for k, good in enumerate(floor.listed, 1):
                script += "".join(f"tap {CALCULATOR}/Button ({digit})\n" for digit in digits(price[good]))
                last = k == len(floor.listed)
                script += f"tap {CALCULATOR}/Button (Equal)\n" if last else f"tap {CALCULATOR}/Button (Plus)\n"
                if k == 1:
                    script += "targets bagging.json\n"
                script += f"down CounterCanvas/Counter/ItemsParent/{good}\nframes 1\nmove Bag\nwait 0.2\nup\n"
                script += "" if last else "wait 2.2\n"
            return script

        self.judge(self.counter("calculator", "calculator", serve, 2.3, money=1))  # euros

    def test_scanner_counter(self):
        def serve(floor, counter, size):
            # The scanner's light onto the waiting item's tag (every item stops at the same place).
            tag, scanner, light = (counter.get(p)["position"] for p in
                                   (f"ItemsParent/{floor.listed[0]}/tag", "Scanner", "Scanner/lid"))
            onto = pixel(size, tag[0] - (light[0] - scanner[0]), tag[1] - (light[1] - scanner[1]))
            script = "targets scanning.json\n" + PAUSE
            for k, good in enumerate(floor.listed, 1):
                script += f"down Scanner\nframes 1\nmove {onto[0]} {onto[1]}\nframes 1\nup\nwait 2.1\n"
                if k == 1:
                    script += "targets bagging.json\n"
                script += f"down ItemsParent/{good}\nframes 1\nmove Bag\nwait 0.2\nup\nwait 1.1\n"
                script += "wait 1.4\n" if k < len(floor.listed) else ""
            return script

        self.judge(self.counter("scanner", "scanner", serve, 3.5, money=2))  # pounds


if __name__ == "__main__":
    e2e.main()
