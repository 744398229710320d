"""The money of home at the calculator checkout: the same level paid in euros, pounds and dollars (as a grown-up
picks them in the corner, stored) shows each money's own notes and coins in the screenshot of the payment, and
the total in that money's sign. A money whose art were not drawn, or drawn as another's, fails it."""
import e2e
from checkout import CALCULATOR, calculator_script
from picture import Picture
from shop_floor import START, read_floor, shop_script
from test_targets import TO_COUNTER, pixel

SIZE = "1200x800"
MONIES = {1: "€", 2: "£", 3: "$"}
OUTLINE = (0x3a, 0x2e, 0x39)  # every note's and coin's outline
DENOMINATIONS = {"1", "2", "5", "10", "20", "50", "100"}


def near(a, b, tolerance=24):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class Money(e2e.Case):
    scenes = e2e.REAL

    def test_each_money_pays_in_its_own_notes_and_sign(self):
        args = ("--scene", "shopping", "--level", "1", "--checkout", "calculator", "--offline", "--size", SIZE)
        self.assertPassed(self.game(*args, script=START + "dump list.json\n", data=self.work / "look"))
        floor = read_floor(self, self.dump("list.json"))
        shop = START + shop_script(floor) + TO_COUNTER + "wait 2.3\n"
        self.assertPassed(self.game(*args, script=shop + "dump counter.json\n", data=self.work / "look"))
        price = {m[1]: o["text"] for m, o in
                 self.dump("counter.json").matching(r"CounterCanvas/Counter/ItemsParent/([^/]+)/Tag/Price")}
        keyed, total = calculator_script(floor.listed, price)

        crops = {}
        for money, sign in MONIES.items():
            data = self.work / f"money-{money}"
            for key, value in (("level", 1), ("Currency", money)):
                self.assertEqual(self.settings("set", key, str(value), data=data).rc, 0)
            script = shop + keyed + f"wait 2.8\nscreenshot pay-{money}.png\ndump pay-{money}.json\n"
            self.assertPassed(self.game(*args, script=script, data=data, script_name=f"pay-{money}.txt"))
            paid = self.dump(f"pay-{money}.json")
            self.assertEqual(paid.get(f"{CALCULATOR}/TotelAreaText")["text"], f"Total = {sign}{total}")
            notes = [o for o in paid.objects if o["path"] in DENOMINATIONS and "Sprite" in o["components"]]
            self.assertTrue(notes, f"no notes for {total}")
            picture = Picture(self.work / f"pay-{money}.png")
            for note in notes:
                x, y = pixel(SIZE, note["position"][0], note["position"][1])
                box = picture.box(x - 18, y - 18, x + 18, y + 18)
                drawn = sum(near(p, OUTLINE) for p in box)
                self.assertGreater(drawn, 20, f"{sign}: the {note['path']} at {x},{y} is not drawn")
                crops.setdefault(note["path"], {})[money] = box

        # The same payment in three monies: each note's picture differs from the same note in the others.
        for note, by_money in crops.items():
            self.assertEqual(len(by_money), len(MONIES), note)
            for a in MONIES:
                for b in MONIES:
                    if a < b:
                        diff = sum(sum(abs(p - q) for p, q in zip(pa, pb))
                                   for pa, pb in zip(by_money[a], by_money[b])) / len(by_money[a])
                        self.assertGreater(diff, 30, f"the {note}: {MONIES[a]} and {MONIES[b]} look the same")


if __name__ == "__main__":
    e2e.main()
