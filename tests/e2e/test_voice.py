"""Spoken numbers, on the real scenes: when the payment starts, at either checkout, the total is asked for in the
language of the run (the speaker "Voice" plays the pack clip of that number), after the start page's line; and
every clip a run may ask for is in the built packs.

Every run replays the same seed, so the shop floor and the prices are the same in every language."""
import json
import pathlib

import e2e
from checkout import calculator_script, digits
from shop_floor import START, read_floor, shop_script
from test_scanner import TO_COUNTER, onto_tag, serve_items

LANGUAGES = ["en", "de", "fr", "es", "it", "pt"]
TO_CALCULATOR = "wait 3\nexpect-log nextBtn\ntap NextButton\nwait 2.3\n"


def voiced(dump_file):
    """The clips the speaker played, in order."""
    return [s["clip"] for s in json.loads(pathlib.Path(dump_file).read_text())["sounds"]
            if s["play"] and s["object"] == "Voice"]


class Voice(e2e.Case):
    scenes = e2e.REAL

    def level_one(self, name, script, *args):
        data = self.work / f"{name}-data"
        self.assertEqual(self.settings("set", "level", "1", data=data).rc, 0)
        run = self.game("--scene", "shopping", "--level", "1", *args, script=script, script_name=f"{name}.txt",
                        data=data, log=f"{name}.log")
        self.assertPassed(run)
        return run

    def test_the_total_is_said_as_the_calculator_payment_starts_in_every_language(self):
        self.level_one("look", START + "dump list.json\n")
        floor = read_floor(self, self.dump("list.json"))
        shop = START + shop_script(floor) + TO_CALCULATOR
        self.level_one("prices", shop + "dump counter.json\n")
        price = {m[1]: o["text"] for m, o in
                 self.dump("counter.json").matching(r"CounterCanvas/Counter/ItemsParent/([^/]+)/Tag/Price")}
        keyed, total = calculator_script(floor.listed, price)
        for code in LANGUAGES:
            with self.subTest(code):
                # Up to the last item's fall: nothing said yet but the start page's line. Then the purse comes
                # forward (1 s) and the total is said as the notes fly out.
                self.level_one(code, shop + keyed + f"dump {code}-bagged.json\nwait 2.8\ndump {code}-paid.json\n",
                               "--lang", code)
                self.assertEqual(voiced(self.work / f"{code}-bagged.json"), [f"voices/{code}#start"])
                self.assertEqual(voiced(self.work / f"{code}-paid.json"),
                                 [f"voices/{code}#start", f"voices/{code}#{total}"])

    def test_the_total_is_said_as_the_scanner_payment_starts(self):
        args = ("--checkout", "scanner", "--lang", "fr")
        self.level_one("look", START + "dump list.json\n", *args)
        floor = read_floor(self, self.dump("list.json"))
        shop = START + shop_script(floor) + TO_COUNTER
        self.level_one("at", shop + "dump counter.json\n", *args)
        script = shop + serve_items(floor.listed, onto_tag(self.dump("counter.json"), floor.listed[0]))
        self.level_one("paid", script + "dump bagged.json\nwait 1.6\ndump paid.json\n", *args)
        total = self.dump("paid.json").get("Canvas/TotalBoard/TotalSum")["text"]
        self.assertEqual(voiced(self.work / "bagged.json"), ["voices/fr#start"])
        self.assertEqual(voiced(self.work / "paid.json"), ["voices/fr#start", f"voices/fr#{int(digits(total))}"])


if __name__ == "__main__":
    e2e.main()
