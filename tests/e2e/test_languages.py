"""Every page in every language: the walks reach each page a child or a grown-up meets (the notice and its check,
the title's corner and exit dialog, the break page, the selection, the shop floor's start, pause and losing pages,
and every page the scenes hold, shown or not) and dump the labels; a label that says in another language what it
says in English is English left over, unless it is a number, a sign, or a word that language shares with English
(its table's "sameAsEnglish"). --lang picks the language; without it the system's is taken, and a code the game
has no words for is refused with the list."""
import json
import re

import e2e

LANGUAGES = ["de", "fr", "es", "it", "pt"]
TEXTS = e2e.REAL / "texts"
# Each walk: the settings it starts from, the arguments, and the script, with `dump NAME.json` at each page.
WALKS = {
    "notice": ((), (), "wait 3\ndump notice.json\ntap Canvas/start_Privacy/Panel/OK\nwait 1\ndump check.json\n"),
    "title": (("PRIVACY", 1, "ConsentSet", 0), (),
              "wait 3\ntap privacybtn\nwait 1\ngrown-up\nwait 1\ndump corner.json\ntap Canvas/Corner/Close\n"
              "wait 1\nback\nwait 1.5\ndump exit.json\n"),
    "break": (("PRIVACY", 1, "ConsentSet", 0, "BreakMinutes", 15, "PlayDay", 20089, "PlaySecondsToday", 900), (),
              "wait 1\ndump break.json\n"),
    "selection": (("PRIVACY", 1, "level", 4), ("--scene", "selection"), "wait 1.5\ndump selection.json\n"),
    "floor": (("level", 1), ("--scene", "shopping", "--level", "1"),
              "wait 0.9\ndump start.json\ntap PlayButton\nwait 2.2\ntap PauseButton\nwait 1\ndump pause.json\n"
              "tap Canvas/PausePage/ResumeButton\nwait 125\ndump lose.json\n"),
}
NOT_WORDS = re.compile(r"[\d\s\W]*")  # numbers, signs, times: the same in every language


class Languages(e2e.Case):
    scenes = e2e.REAL

    def labels(self, lang, env=None):
        """{page/path: text} of every label over the walks, in `lang` (None: no --lang)."""
        seen = {}
        for walk, (store, args, script) in WALKS.items():
            data = self.work / f"{walk}-{lang}"
            for key, value in zip(store[::2], store[1::2]):
                self.assertEqual(self.settings("set", key, str(value), data=data).rc, 0)
            extra = ("--lang", lang) if lang else ()
            run = self.game("--offline", *args, *extra, script=script, script_name=f"{walk}-{lang}.txt", data=data,
                            log=f"{walk}-{lang}.log", env=env)
            self.assertPassed(run)
            for page in re.findall(r"^dump (\S+)", script, re.M):
                for o in self.dump(page).objects:
                    if "text" in o and o["text"]:
                        seen[f"{page}:{o['path']}"] = o["text"]
        return seen

    def test_every_page_says_it_in_each_language(self):
        english = self.labels("en")
        self.assertIn("Let's shop!", english.values())
        self.assertIn("Hello, grown-ups!", english.values())
        for lang in LANGUAGES:
            shared = set(json.loads((TEXTS / f"{lang}.json").read_text()).get("sameAsEnglish", []))
            theirs = self.labels(lang)
            self.assertEqual(sorted(theirs), sorted(english), f"{lang}: other labels than in English")
            left = [f"{where}: {text!r}" for where, text in theirs.items()
                    if text == english[where] and not NOT_WORDS.fullmatch(text) and text not in shared]
            self.assertEqual(left, [], f"{lang}: English left over:\n" + "\n".join(left))

    def test_the_corners_pick_is_shown_at_once_and_kept(self):
        for key, value in (("PRIVACY", 1), ("ConsentSet", 0)):
            self.settings("set", key, str(value))
        script = "wait 3\ntap privacybtn\nwait 1\ngrown-up\nwait 1\ntap Canvas/Corner/Language\nwait 0.5\n" \
                 "dump picked.json\n"
        self.assertPassed(self.game("--offline", script=script, env={"LANG": "en_US.UTF-8"}))
        picked = self.dump("picked.json")
        self.assertEqual(picked.get("Canvas/Corner/Language/Label")["text"], "Sprache: Deutsch")
        self.assertEqual(picked.get("Canvas/Corner/Heading")["text"], "Für Erwachsene")
        self.assertEqual(self.settings("get", "Language").out.strip(), "2")
        # The next start keeps the pick over the system's language; --lang still wins for its run.
        for args, heading in (((), "Auf zum Einkaufen!"), (("--lang", "it"), "Facciamo la spesa!")):
            run = self.game("--offline", "--scene", "shopping", "--level", "1", *args,
                            script="wait 0.9\ndump s.json\n", env={"LANG": "en_US.UTF-8"})
            self.assertPassed(run)
            self.assertEqual(self.dump("s.json").get("Canvas/StartPage/Title")["text"], heading, args)

    def test_the_systems_language_and_a_code_the_game_has_not(self):
        for env, heading in (({"LANG": "de_DE.UTF-8"}, "Auf zum Einkaufen!"), ({"LANG": "C"}, "Let's shop!"),
                             ({"LC_ALL": "fr_FR.UTF-8", "LANG": "de_DE"}, "On fait les courses !")):
            clean = {k: "" for k in ("LC_ALL", "LC_MESSAGES", "LANG")}
            run = self.game("--offline", "--scene", "shopping", "--level", "1", script="wait 0.9\ndump s.json\n",
                            env=dict(clean, **env))
            self.assertPassed(run)
            self.assertEqual(self.dump("s.json").get("Canvas/StartPage/Title")["text"], heading, env)
        run = self.game("--lang", "xx", "--frames", "1")
        self.assertFails(run, 2, "--lang: \"xx\" is not one of the game's languages (de, en, es, fr, it, pt)")
        # The game's own list, which an APK (whose assets are no folder to list) needs: the tables' folder agrees.
        tables = sorted(p.stem for p in (self.scenes / "texts").glob("*.json"))
        self.assertIn(f"({', '.join(tables)})", run.err)


if __name__ == "__main__":
    e2e.main()
