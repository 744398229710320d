"""Words that fit: every page of the language walks (test_languages), in every language, on a 3:2 screen
(1200x800) and a wide phone (2400x1080), measured by `labels FILE` as drawn: the ink of each shown label (its
glyphs and their outline, after any shrinking) stays inside the label's box. A label whose words run past it
would be cut or run into its neighbours."""
import json
import re

import e2e
from test_languages import LANGUAGES, WALKS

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


if __name__ == "__main__":
    e2e.main()
