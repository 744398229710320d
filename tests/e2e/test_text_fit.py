"""Words that fit: every page of the language walks (test_languages), in every language, on a 3:2 screen
(1200x800) and a wide phone (2400x1080), measured by `labels FILE` as drawn: the ink of each shown label (its
glyphs and their outline, after any shrinking) stays inside the label's box. A label whose words run past it
would be cut or run into its neighbours. The counters' own labels (the price tags, the calculator's display
with the money's sign and its total, the scanner's running total) are walked in every money too."""
import json
import re

import e2e
from checkout import CALCULATOR, digits
from shop_floor import START, read_floor, shop_script
from test_languages import LANGUAGES, WALKS
from test_targets import TO_COUNTER, pixel

SIZES = ["1200x800", "2400x1080"]
SLACK = 0.03  # of the box: outlines are rounded to whole pixels


def outside(report):
    """Labels whose ink leaves their box: (path, text, ink)."""
    return [(l["path"], l["text"], l["ink"]) for l in report["labels"]
            if l["ink"][0] < -SLACK or l["ink"][1] < -SLACK or l["ink"][2] > 1 + SLACK or l["ink"][3] > 1 + SLACK]


class TextFit(e2e.Case):
    scenes = e2e.REAL

    def test_the_rule_catches_words_past_their_box(self):
        def label(ink):
            return {"path": "a", "text": "Hallo", "ink": ink}
        self.assertEqual(outside({"labels": [label([0.1, 0.2, 0.9, 0.8]), label([0, 0, 1.02, 1])]}), [])
        self.assertEqual(len(outside({"labels": [label([-0.2, 0.1, 1.2, 0.9])]})), 1)
        self.assertEqual(len(outside({"labels": [label([0.1, 0.1, 0.9, 1.3])]})), 1)

    def test_every_page_in_every_language_keeps_its_words_in_their_boxes(self):
        found = []
        for lang in ["en"] + LANGUAGES:
            for size in SIZES:
                for walk, (store, args, script) in WALKS.items():
                    data = self.work / f"{walk}-{lang}-{size}"
                    for key, value in zip(store[::2], store[1::2]):
                        self.assertEqual(self.settings("set", key, str(value), data=data).rc, 0)
                    text = re.sub(r"^dump (\S+)", rf"labels {lang}-{size}-\1", script, flags=re.M)
                    run = self.game("--offline", "--size", size, "--lang", lang, *args, script=text,
                                    script_name=f"{walk}-{lang}-{size}.txt", data=data, log=f"{walk}-{lang}.log")
                    self.assertPassed(run)
                    for page in re.findall(r"^labels (\S+)", text, re.M):
                        report = json.loads(self.read(page))
                        self.assertTrue(report["labels"], f"{page}: no label shown")
                        found += [f"{page}: {path} {t!r} ink {[round(v, 2) for v in ink]}"
                                  for path, t, ink in outside(report)]
        self.assertEqual(found, [], "\n".join(found))

    def counter_walks(self, checkout):
        """The script for level 1's checkout, by screen size, with `labels` where the counter shows amounts: the
        item waiting with its price tag, a price keyed (the display with its sign) or scanned (the running
        total), and the total the customer pays."""
        args = ("--scene", "shopping", "--level", "1", "--checkout", checkout)
        look = self.work / f"look-{checkout}"
        self.assertPassed(self.game(*args, "--offline", script=START + "dump list.json\n", data=look))
        floor = read_floor(self, self.dump("list.json"))
        shop = START + shop_script(floor) + TO_COUNTER + "wait 3.5\n"
        self.assertPassed(self.game(*args, "--offline", script=shop + "dump counter.json\n", data=look))
        counter = self.dump("counter.json")
        scripts = {}
        for size in SIZES:
            script = shop + "labels waiting.json\n"
            if checkout == "calculator":
                price = {m[1]: digits(o["text"])
                         for m, o in counter.matching(r"CounterCanvas/Counter/ItemsParent/([^/]+)/Tag/Price")}
                for k, good in enumerate(floor.listed, 1):
                    last = k == len(floor.listed)
                    script += "".join(f"tap {CALCULATOR}/Button ({d})\n" for d in price[good])
                    script += "labels keyed.json\n" if k == 1 else ""
                    script += f"tap {CALCULATOR}/Button ({'Equal' if last else 'Plus'})\n"
                    script += f"down CounterCanvas/Counter/ItemsParent/{good}\nframes 1\nmove Bag\nwait 0.2\nup\n"
                    script += "" if last else "wait 2.2\n"
            else:
                tag, scanner, light = (counter.get(p)["position"] for p in
                                       (f"ItemsParent/{floor.listed[0]}/tag", "Scanner", "Scanner/lid"))
                onto = pixel(size, tag[0] - (light[0] - scanner[0]), tag[1] - (light[1] - scanner[1]))
                for k, good in enumerate(floor.listed, 1):
                    script += f"down Scanner\nframes 1\nmove {onto[0]} {onto[1]}\nframes 1\nup\nwait 2.1\n"
                    script += "labels keyed.json\n" if k == 1 else ""
                    script += f"down ItemsParent/{good}\nframes 1\nmove Bag\nwait 0.2\nup\nwait 1.1\n"
                    script += "wait 1.4\n" if k < len(floor.listed) else ""
            scripts[size] = script + "wait 1\nlabels total.json\n"
        return args, scripts

    def test_the_counters_amounts_fit_in_every_language_and_money(self):
        found = []
        for checkout in ("calculator", "scanner"):
            args, scripts = self.counter_walks(checkout)
            for lang in ["en"] + LANGUAGES:
                for money in (1, 2, 3):  # the euro, the pound, the dollar, as a grown-up picks them
                    for size, script in scripts.items():
                        name = f"{checkout}-{lang}-{money}-{size}"
                        data = self.work / name
                        for key, value in (("level", 1), ("Currency", money)):
                            self.assertEqual(self.settings("set", key, str(value), data=data).rc, 0)
                        text = re.sub(r"^labels (\S+)", rf"labels {name}-\1", script, flags=re.M)
                        run = self.game("--offline", "--size", size, "--lang", lang, *args, script=text,
                                        script_name=f"{name}.txt", data=data, log=f"{name}.log")
                        self.assertPassed(run)
                        pages = re.findall(r"^labels (\S+)", text, re.M)
                        amounts = []
                        for page in pages:
                            report = json.loads(self.read(page))
                            amounts += [l["text"] for l in report["labels"] if re.search(r"[€£$]", l["text"])]
                            found += [f"{page}: {path} {t!r} ink {[round(v, 2) for v in ink]}"
                                      for path, t, ink in outside(report)]
                        # The walk did reach the amounts: a price, the keyed display's sign, a total.
                        sign = "€£$"[money - 1]
                        self.assertGreaterEqual(sum(sign in a for a in amounts), 3, f"{name}: {amounts}")
        self.assertEqual(found, [], "\n".join(found))


if __name__ == "__main__":
    e2e.main()
