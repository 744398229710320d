"""The scanner checkout, on the real scenes: level 1 from the shop floor to the winning page with --checkout
scanner (each item scanned by dragging the scanner onto its barcode tag, then bagged, the notes tapped into the
drawer, the receipt dragged into the purse); and the checkout picked by a tap on the level selection, which the
next checkout and the next start both honour.

Every run replays the same seed, so each pass sees what the pass before it saw."""
import json

import e2e
from checkout import NOTES, assert_heard_at_counter, digits, note_taps, pixel
from shop_floor import START, read_floor, shop_script

FIRST_NOTE = (-320, 1450)  # thousandths of a world unit: the hundreds' column, bottom note


def thousandths(position):
    return round(position[0] * 1000), round(position[1] * 1000)


# The counter scene loads, the customer walks in (2 s), the first item slides in (1 s), the scanner is armed 0.3 s
# later.
TO_COUNTER = "wait 3\nexpect-log nextBtn\ntap NextButton\nwait 3.5\n"


def onto_tag(counter, good):
    """Script pixels for the scanner's centre that put its light on the tag of `good`, waiting on the belt, from
    a dump of the counter with the scanner armed."""
    tag = thousandths(counter.get(f"ItemsParent/{good}/tag")["position"])
    scanner = thousandths(counter.get("Scanner")["position"])
    light = thousandths(counter.get("Scanner/lid")["position"])
    return pixel(tag[0] - (light[0] - scanner[0]), tag[1] - (light[1] - scanner[1]))


def scan(onto):
    """The scanner dragged onto the tag; the scan runs 2 s from the contact to the price."""
    return f"down Scanner\nframes 1\nmove {onto[0]} {onto[1]}\nframes 1\nup\nwait 2.1\n"


def bag(good):
    """The scanned item into the bag; it falls for 1 s."""
    return f"down ItemsParent/{good}\nframes 1\nmove Bag\nwait 0.2\nup\nwait 1.1\n"


def serve_items(listed, onto):
    """Each item scanned and bagged; the next one slides in and the scanner is armed again."""
    script = ""
    for k, good in enumerate(listed, 1):
        script += scan(onto) + bag(good)
        script += "wait 1.4\n" if k < len(listed) else ""
    return script


class Scanner(e2e.Case):
    scenes = e2e.REAL

    def play(self, name, script, *args, data=None):
        run = self.game(*args, script=script, script_name=f"{name}.txt", data=data or self.work / f"{name}-data",
                        log=f"{name}.log")
        self.assertPassed(run)
        return run

    def level_one(self, name, script):
        """A run from the shop floor of level 1 with the scanner checkout, on a store of its own."""
        data = self.work / f"{name}-data"
        self.assertEqual(self.settings("set", "level", "1", data=data).rc, 0)
        return self.play(name, script, "--scene", "shopping", "--level", "1", "--checkout", "scanner", data=data)

    def test_level_one_won_at_the_scanner(self):
        # Pass 1: the customer's list off the demand panel. Pass 2: where the first item's tag and the armed
        # scanner are (every item stops at the same place).
        self.level_one("look", START + "dump list.json\n")
        floor = read_floor(self, self.dump("list.json"))
        shop = START + shop_script(floor) + TO_COUNTER
        at = self.level_one("at", shop + "dump counter.json\n")
        self.assertIn("Number Of Character Will play in the Cash counter scene = 1", at.log)
        counter = self.dump("counter.json")
        first = floor.listed[0]
        self.assertEqual(counter.get("Canvas/TotalBoard/TotalSum")["text"], "$0")

        # Pass 3: each item scanned (2 s from the contact to its price), bagged, the next one slides in.
        script = shop + serve_items(floor.listed, onto_tag(counter, first))
        script += "dump paying.json\nwait 1.6\n"
        script += "dump notes.json\n"
        play = self.level_one("total", script)
        total = int(digits(self.dump("paying.json").get("Canvas/TotalBoard/TotalSum")["text"]))
        self.assertTrue(6 * len(floor.listed) <= total <= 29 * len(floor.listed), f"total {total}")
        self.assertEqual(play.log.count("Trigger Enter in pack"), len(floor.listed), "one scan per item")

        script_notes, tapped = note_taps(total, FIRST_NOTE)
        laid = [o["path"] for o in self.dump("notes.json").objects if o["path"] in {str(v) for v in NOTES}]
        self.assertEqual(len(laid), tapped, f"notes laid out for {total}")
        # The drawer leaves, the receipt comes out of the till; into the purse with it, then the purse leaves,
        # the customer walks out and, with no one left, the level is won.
        script += script_notes + "wait 2\ndown CashierMachine/receipt\nframes 1\nmove Purse\nwait 0.2\nup\n" \
                                 "wait 7\nexpect-log Players Pref level value2\nwait 0.6\ndump win.json\n"
        won = self.level_one("won", script)
        self.assertNotIn("losing state", won.log)
        win = self.dump("win.json")
        page, level = win.get("Canvas/WinningPage"), win.get("Canvas/WinningPage/LevelCountText")
        self.assertEqual((page["scale"][0], level["text"]), (1.0, "1"))
        self.assertEqual(len(win.matching(r"CashDrawerTray/[0-9]+")) - 7, tapped, "every note in the drawer")
        heard = [s["object"] for s in json.loads(self.read("win.json"))["sounds"] if s["play"]]
        heard = heard[len(heard) - heard[::-1].index("letsplay"):]  # after the counter's own "Let's play!"
        assert_heard_at_counter(self, heard, len(floor.listed), tapped)

        data = self.work / "won-data"
        self.assertEqual(self.settings("get", "level", data=data).out, "2\n", "level 2 opens")
        self.assertGreaterEqual(int(self.settings("get", "level1star", data=data).out), 1)
        self.assertEqual(self.settings("get", "Coins", data=data).rc, 1, "the scanner counter pays no coins")

    def test_the_pick_on_the_selection_brings_the_scanner(self):
        # The selection opens on the calculator; a tap on the scanner picks it, then level 1 through the shop
        # floor to the counter, which is the scanner's.
        pick = "wait 0.5\ndump before.json\ntap Canvas/Checkout/Scanner\nexpect-log Checkout scanner\n" \
               "tap Level1\nwait 3.6\n"
        self.play("look", pick + START + "dump list.json\n", "--scene", "selection", data=self.data)
        before = self.dump("before.json")
        self.assertTrue(before.get("Canvas/Checkout/Calculator/Chosen")["active"], "the calculator at first")
        self.assertFalse(before.get("Canvas/Checkout/Scanner/Chosen")["active"])
        self.assertEqual(self.settings("get", "Checkout").out, "1\n")
        floor = read_floor(self, self.dump("list.json"))

        self.settings("set", "Checkout", "0")
        counter = self.play("counter", pick + START + shop_script(floor) + TO_COUNTER + "dump counter.json\n",
                            "--scene", "selection", data=self.data)
        dump = self.dump("counter.json")
        self.assertIsNotNone(dump.get("Scanner"), "the scanner's counter")
        self.assertIsNone(dump.get("CounterCanvas/Counter/Calculator"))
        self.assertNotIn("CashRegisterScene", counter.log)

        # The next start shows the scanner as chosen.
        again = self.play("again", "wait 0.5\ndump again.json\n", "--scene", "selection", data=self.data)
        self.assertTrue(self.dump("again.json").get("Canvas/Checkout/Scanner/Chosen")["active"])
        self.assertFalse(self.dump("again.json").get("Canvas/Checkout/Calculator/Chosen")["active"])
        self.assertNotIn("Checkout scanner", again.log)


if __name__ == "__main__":
    e2e.main()
