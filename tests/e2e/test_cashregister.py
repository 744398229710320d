"""Level 1 from the shop floor's start to the winning page, played headless as a child would: the listed goods
into the trolley, the next button, then at the calculator checkout each item's price keyed in and the item bagged,
the notes tapped into the drawer and the receipt dragged into the purse. It runs on the real scenes.

Every run replays the same seed, so each pass sees the same lists and prices as the one before: pass 1 reads the
list, pass 2 the prices, pass 3 plays it all."""
import json

import e2e
from checkout import CALCULATOR, assert_heard_at_counter, calculator_script, digits, note_taps
from shop_floor import START, read_floor, shop_script


class CashRegister(e2e.Case):
    scenes = e2e.REAL

    def play(self, name, script, relaxed=False):
        """A run from the shop floor of level 1 on a store of its own that holds what the level selection
        writes when first opened (level 1 open), and relaxed play when asked for."""
        data = self.work / f"{name}-data"
        self.assertEqual(self.settings("set", "level", "1", data=data).rc, 0)
        if relaxed:
            self.assertEqual(self.settings("set", "Relaxed", "1", data=data).rc, 0)
        run = self.game("--scene", "shopping", "--level", "1", script=script, script_name=f"{name}.txt",
                        data=data, log=f"{name}.log")
        self.assertPassed(run)
        return run

    def test_level_one_won(self):
        play, win, data = self.level_one()
        self.assertGreaterEqual(int(self.settings("get", "level1star", data=data).out), 1)

    def test_relaxed_play_has_no_clock_to_lose_to_and_stars_by_slips(self):
        # The shop clock (120 s) and the customer's patience (60 s) both far exceeded, one price cleared and
        # keyed again: still won, with the two stars of one slip.
        play, win, data = self.level_one(relaxed=True, shop_wait=200, counter_wait=90, slip=True)
        self.assertEqual(self.settings("get", "level1star", data=data).out, "2\n", "one slip: two stars")
        self.assertEqual(self.settings("get", "PricesFirstTime", data=data).out,
                         f"{self.items - 1}\n", "all but the cleared price right the first time")
        self.assertEqual(self.settings("get", "CustomersServed", data=data).out, "1\n")

    def level_one(self, relaxed=False, shop_wait=0, counter_wait=0, slip=False):
        """Level 1 played to the win; the run, the winning dump and the store's folder."""
        # Pass 1: the first customer's list, read off the demand panel, and where each good is shelved.
        self.play("look", START + "dump list.json\n", relaxed)
        floor = read_floor(self, self.dump("list.json"))
        self.assertEqual(self.dump("list.json").get("Canvas/TimerCount")["activeInHierarchy"], not relaxed,
                         "the shop clock shows unless in relaxed play")
        listed = floor.listed
        self.items = len(listed)
        # The shop floor, then on to the counter: the scene loads, the customer walks in (1 s) and the first item
        # slides along the belt (1 s).
        shop = START + (f"wait {shop_wait}\n" if shop_wait else "") + shop_script(floor) + \
            "wait 3\nexpect-log nextBtn\ntap NextButton\nwait 2.3\n"

        # Pass 2: the prices the counter gave its items, and the item waiting on the belt.
        prices = self.play("prices", shop + "dump counter.json\n", relaxed)
        self.assertIn("Number Of Character Will play in the Cash counter scene = 1", prices.log)
        self.assertIn(f"Size Of Current Character Items{len(listed)}", prices.log)
        counter = self.dump("counter.json")
        price = {m[1]: o["text"] for m, o in counter.matching(r"CounterCanvas/Counter/ItemsParent/([^/]+)/Tag/Price")}
        items = counter.matching(r"CounterCanvas/Counter/ItemsParent/([^/]+)")
        self.assertEqual(len(items), 38, "the goods of the shop floor under ItemsParent")
        self.assertEqual([m[1] for m, o in items if o["activeInHierarchy"]], listed[:1], "on the belt")

        # Pass 3: the checkout. Each price keyed, confirmed with plus (equal for the last), the item into the bag.
        for good in listed:
            self.assertRegex(price[good], r"^\$[0-9]+$", "an English price, in dollars")
            self.assertTrue(3 <= int(digits(price[good])) <= 14, f"{good}: price {price[good]}, expected 3 to 14")
        keyed, total = calculator_script(listed, price)
        script = shop + (f"wait {counter_wait}\n" if counter_wait else "")
        if slip:  # a wrong first digit, cleared
            wrong = "1" if digits(price[listed[0]])[0] != "1" else "2"
            script += f"tap {CALCULATOR}/Button ({wrong})\ntap {CALCULATOR}/Button (Clear)\n"
        script += keyed
        # The fall, the drawer opening and the purse coming forward, the notes flying out of it.
        script += "wait 2.8\n"

        # The notes of the total, in columns from x 1.201 leftwards, from y -0.55 upwards.
        taps, tapped = note_taps(total, (1201, -550))
        script += taps
        # The drawer closes and the receipt comes out of the till where its template is; into the purse with it,
        # then the purse leaves, the coins are counted, the customer walks out and, with no one left, the level
        # is won.
        script += "wait 2\ndown CashierMachine/receipt\nframes 1\nmove Purse\nwait 0.2\nup\nwait 6\n" \
                  "expect-log User Earned Coins Until Now50\nexpect-log Players Pref level value2\n" \
                  "wait 0.6\ndump win.json\n"
        play = self.play("play", script, relaxed)
        self.assertNotIn("losing state", play.log)
        self.assertNotIn("CashRegisterScene:", play.log)

        # The winning page is up with the level's number and the first star lit; every note went into the
        # drawer, where the seven slots are.
        win = self.dump("win.json")
        page, level = win.get("Canvas/WinningPage"), win.get("Canvas/WinningPage/LevelCountText")
        self.assertEqual((page["scale"][0], level["scale"][0], level["text"]), (1.0, 1.0, "1"))
        self.assertTrue(win.get("Canvas/WinningPage/Star (0)/Lit")["active"])
        self.assertEqual(len(win.matching(r"CashDrawerTray/[0-9]+")) - 7, tapped, f"notes in the drawer ({total})")

        # What the child heard at the counter: a click for every key, a grab of each item, note and the receipt,
        # and what both checkouts play.
        heard = [s["object"] for s in json.loads(self.read("win.json"))["sounds"] if s["play"]]
        heard = heard[heard.index("keyclick"):]  # the counter's part
        # The slip's wrong digit clicks too.
        self.assertEqual(heard.count("keyclick"), sum(len(digits(price[good])) + 1 for good in listed) + slip, heard)
        self.assertNotIn("keywrong", heard)
        self.assertEqual(heard.count("btnsound"), len(listed) + tapped + 1, heard)
        assert_heard_at_counter(self, heard, len(listed), tapped)

        data = self.work / "play-data"
        self.assertEqual(self.settings("get", "Coins", data=data).out, "50\n")
        self.assertEqual(self.settings("get", "level", data=data).out, "2\n", "level after winning level 1")
        return play, win, data


if __name__ == "__main__":
    e2e.main()
