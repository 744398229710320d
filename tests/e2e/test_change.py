"""Giving change, on the real scenes with level 1 made a give-change level: the shop floor, the items priced (keyed
in, or scanned) and bagged, then the customer pays with a bigger note, which flies into the change drawer while the
board says what was paid. The child taps change from the drawer onto the customer's hand: too little, then too
much, is handed back with a shake of the head (a try counted); the right change, after one note taken back off the
hand, closes the hand, and the receipt goes into the purse as after any payment. At both checkouts; the drawer,
the hand and the check key pass the target rule on every shape, and the board's words fit in every language.

Every run replays the same seed, so each pass sees what the pass before it saw."""
import json
import re
import shutil

import e2e
import test_targets
from checkout import NOTES, calculator_script
from shop_floor import START, read_floor, shop_script
from test_autoplay import summary
from test_languages import LANGUAGES
from test_scanner import serve_items
from test_text_fit import SIZES as TEXT_SIZES, outside

CHECK = "tap ChangeDrawer/Check\nwait 0.8\n"  # the notes fly back and the head shakes for 0.6 s
RECEIPT = "wait 1.2\ndown CashierMachine/receipt\nframes 1\nmove Purse\nwait 0.2\nup\nwait 7\n" \
          "expect-log Players Pref level value2\nwait 0.6\ndump win.json\n"
# The last item falls into the bag (1 s), the purse comes forward (1 s), the customer's notes fly into the drawer.
PAID = "wait 3\n"


def change_notes(amount):
    """The fewest notes that make `amount`, largest first."""
    notes = []
    for value in NOTES:
        count, amount = divmod(amount, value)
        notes += [value] * count
    return notes


def give(notes):
    return "".join(f"tap ChangeDrawer/{value}\nframes 2\n" for value in notes) + "wait 0.4\n"


def on_hand(dump):
    return sorted(int(m[1]) for m, o in dump.matching(r"ChangeHand/(\d+)") if o["activeInHierarchy"])


class Change(e2e.Case):
    def setUp(self):
        super().setUp()
        # The real scenes, with level 1 giving change.
        self.scenes = self.work / "scenes"
        shutil.copytree(e2e.REAL, self.scenes)
        table = json.loads((self.scenes / "levels.json").read_text())
        table["levels"][0]["change"] = True
        (self.scenes / "levels.json").write_text(json.dumps(table))

    def play(self, name, script, checkout, *args, size="1200x800"):
        data = self.work / f"{name}-data"
        self.assertEqual(self.settings("set", "level", "1", data=data).rc, 0)
        run = self.game("--scene", "shopping", "--level", "1", "--checkout", checkout, "--size", size, *args,
                        script=script, script_name=f"{name}.txt", data=data, log=f"{name}.log")
        self.assertPassed(run)
        return run

    def to_payment(self, checkout):
        """Level 1 at `checkout` up to the customer's payment: {screen size: script}, and the total (None at the
        scanner, whose prices are drawn as it scans: its board shows their sum)."""
        self.play("look", START + "dump list.json\n", checkout)
        floor = read_floor(self, self.dump("list.json"))
        # The customer walks in and the first item slides along the belt (and, at the scanner, it is armed).
        arrive = "wait 2.3\n" if checkout == "calculator" else "wait 3.5\n"
        shop = START + shop_script(floor) + "wait 3\nexpect-log nextBtn\ntap NextButton\n" + arrive
        self.play("at", shop + "dump counter.json\n", checkout)
        counter = self.dump("counter.json")
        if checkout == "calculator":
            price = {m[1]: o["text"]
                     for m, o in counter.matching(r"CounterCanvas/Counter/ItemsParent/([^/]+)/Tag/Price")}
            script, total = calculator_script(floor.listed, price)
            return (lambda size: shop + script + PAID), total
        # The scanner's light onto the waiting item's tag (every item stops at the same place).
        tag, scanner, light = (counter.get(p)["position"] for p in
                               (f"ItemsParent/{floor.listed[0]}/tag", "Scanner", "Scanner/lid"))

        def scripts(size):
            onto = test_targets.pixel(size, tag[0] - (light[0] - scanner[0]), tag[1] - (light[1] - scanner[1]))
            return shop + serve_items(floor.listed, onto) + PAID
        return scripts, None

    def give_change(self, checkout):
        paying, total = self.to_payment(checkout)
        paying = paying("1200x800")
        self.play("paid", paying + "dump paid.json\nscreenshot paid.png\n", checkout)
        paid = self.dump("paid.json")
        if total is None:
            total = int(re.sub(r"\D", "", paid.get("Canvas/TotalBoard/TotalSum")["text"]))
        # The smallest note worth more than the total, on its cell of the drawer, and the board saying so.
        amount = min(n for n in NOTES if n > total)
        self.assertEqual(paid.get("Canvas/ChangeBoard/Amount")["text"], f"Paid: ${amount}", "in dollars, as in English")
        self.assertTrue(paid.get("ChangeDrawer")["activeInHierarchy"])
        self.assertTrue(paid.get("ChangeHand")["activeInHierarchy"])
        cell = paid.get(f"ChangeDrawer/{amount}")["position"]
        self.assertEqual(paid.get(f"ChangeDrawer/{amount}/{amount}")["position"][:2],
                         [round(cell[0] + 0.08, 4), round(cell[1] - 0.06, 4)], "the customer's note on its cell")

        due = amount - total
        right = change_notes(due)
        little, much = right[:-1], right + [1]
        # Mid-shake, a tenth of a second after the check key.
        script = paying + give(little) + "dump little.json\ntap ChangeDrawer/Check\nframes 6\ndump shaking.json\n" \
            "wait 0.7\ndump little-back.json\n"
        script += give(much) + "screenshot much.png\n" + CHECK + "dump much-back.json\n"
        # The right change, with one note too many put on the hand and taken off it again.
        script += give(right + [2]) + "tap ChangeHand/2\nwait 0.4\ndump right.json\n" + CHECK + RECEIPT
        play = self.play("play", script, checkout)
        self.assertEqual(on_hand(self.dump("little.json")), sorted(little))
        # The customer at the counter shakes their head: side to side, and back where they stood.
        standing = [m[0] for m, o in self.dump("little.json").matching(r"Customers/Front/[^/]+") if o["active"]]
        self.assertEqual(len(standing), 1, standing)
        at = {name: self.dump(name).get(standing[0])["position"][0]
              for name in ("little.json", "shaking.json", "little-back.json")}
        self.assertGreater(abs(at["shaking.json"] - at["little.json"]), 0.02, at)
        self.assertAlmostEqual(at["little-back.json"], at["little.json"], places=3)
        self.assertEqual(on_hand(self.dump("right.json")), sorted(right), "the 2 taken back off the hand")
        for back in ("little-back.json", "much-back.json"):
            self.assertEqual(on_hand(self.dump(back)), [], f"{back}: the change went back into the drawer")
        self.assertEqual(re.findall(r"Change given (\d+) of (\d+)", play.log),
                         [(str(sum(little)), str(due)), (str(sum(much)), str(due)), (str(due), str(due))])
        sounds = [s for s in json.loads(self.read("win.json"))["sounds"] if s["play"]]
        heard = [s["object"] for s in sounds]
        self.assertEqual(heard.count("tryagain"), 2, heard)
        # The total said as the payment starts, then what the customer paid.
        voiced = [s["clip"] for s in sounds if s["object"] == "Voice"]
        self.assertEqual(voiced, ["voices/en#start", f"voices/en#{total}", f"voices/en#{amount}", "voices/en#win"])
        win = self.dump("win.json")
        self.assertEqual(win.get("Canvas/WinningPage")["scale"][0], 1.0)
        self.assertFalse(win.get("ChangeHand")["activeInHierarchy"])
        self.assertEqual(self.settings("get", "level", data=self.work / "play-data").out, "2\n")

    def test_change_at_the_calculator(self):
        self.give_change("calculator")

    def test_change_at_the_scanner(self):
        self.give_change("scanner")

    def autoplay(self, checkout, *args, seed=1, log="auto.log"):
        data = self.work / f"{log}-data"
        self.assertEqual(self.settings("set", "level", "36", data=data).rc, 0)
        return self.minimart("--headless", "--offline", "--seed", seed, "--data-dir", data, "--checkout", checkout,
                             "--scene", "shopping", "--autoplay", "--autoplay-levels", "1", "--log", log, *args)

    def test_the_autoplayer_gives_change_at_both_checkouts(self):
        for checkout in ("calculator", "scanner"):
            # The real level 25, the first of the band, as a child plays it.
            self.scenes = e2e.REAL
            run = self.autoplay(checkout, "--level", "25", log=f"{checkout}-25.log")
            self.assertPassed(run)
            self.assertEqual(summary(run), {"levels": 1, "won": 1, "lost": 0, "stuck": 0, "mistakes": 0}, run.out)
            given = re.findall(r"Change given (\d+) of (\d+)", run.log)
            self.assertEqual(len(given), run.log.count("Customer pays"), checkout)
            self.assertGreaterEqual(len(given), 6, "each of the level's customers paid")
            self.assertTrue(all(a == b for a, b in given), given)
            # A clumsy finger counts wrong now and then: the customer hands it back and the level goes on. A try
            # whose slips run a clock out before the change is cut short.
            self.scenes = self.work / "scenes"
            for seed in range(1, 21):
                run = self.autoplay(checkout, "--level", "1", "--autoplay-mistakes", "0.3", "--frames", "20000",
                                    seed=seed, log=f"{checkout}-clumsy{seed}.log")
                self.assertIn(run.rc, (0, 1), str(run))
                self.assertEqual(summary(run)["stuck"], 0, str(run))
                given = re.findall(r"Change given (\d+) of (\d+)", run.log)
                if summary(run)["won"] and any(a != b for a, b in given):
                    self.assertEqual(given[-1][0], given[-1][1], "the last count was right")
                    break
            else:
                self.fail(f"{checkout}: no clumsy try of twenty gave wrong change and won")

    def test_the_drawer_the_hand_and_the_check_key_fit_a_finger(self):
        for checkout in ("calculator", "scanner"):
            paying, _ = self.to_payment(checkout)
            seen = {}
            for size, insets in test_targets.SHAPES:
                shape = test_targets.shape_name(size, insets)
                script = paying(size) + f"targets {shape}-paid.json\n" + give([20, 5, 1, 1, 2, 2]) + \
                    f"targets {shape}-hand.json\n"
                self.play(f"{checkout}-{shape}", script, checkout, *(["--insets", insets] if insets else []),
                          size=size)
                seen[shape] = {page: json.loads(self.read(f"{shape}-{page}.json")) for page in ("paid", "hand")}
                changing = [t["path"] for t in seen[shape]["hand"]["targets"] if t["path"].startswith("Change")]
                self.assertEqual(len(changing), 14, f"{checkout} {shape}: seven cells, the check key, six notes")
            test_targets.Targets.judge(self, seen)

    def test_the_board_says_it_in_every_language(self):
        found = []
        for checkout in ("calculator", "scanner"):
            paying, _ = self.to_payment(checkout)
            for lang in ["en"] + LANGUAGES:
                for size in TEXT_SIZES:
                    page = f"{checkout}-{lang}-{size}.json"
                    self.play(page[:-5], paying(size) + f"labels {page}\ndump board-{page}\n", checkout, "--lang", lang,
                              size=size)
                    board = self.dump(f"board-{page}").get("Canvas/ChangeBoard/Amount")
                    self.assertRegex(board["text"], r"\d", page)
                    self.assertTrue(board["activeInHierarchy"], page)
                    found += [f"{page}: {path} {t!r} ink {[round(v, 2) for v in ink]}"
                              for path, t, ink in outside(json.loads(self.read(page)))]
        self.assertEqual(found, [], "\n".join(found))


if __name__ == "__main__":
    e2e.main()
