"""The grown-ups' corner across starts, on the real scenes: what a grown-up sets there (the volumes, the break
reminder) and what the game counts (minutes played, customers served) are kept in the store and shown again
after a restart; the stored volumes reach the sound channels from the first frame; and every ad request the
offline SDK was given says a child plays."""
import re

import e2e

CORNER = "Canvas/Corner"


class GrownUps(e2e.Case):
    scenes = e2e.REAL

    def test_settings_and_progress_are_kept_across_starts(self):
        # First start: the notice and the check, then the shield, the check again, and the corner's settings;
        # then a minute and a half on the title screen.
        first = self.game(script=f"""
wait 1
tap Canvas/start_Privacy/Panel/OK
grown-up
wait 4
tap privacybtn
grown-up
tap {CORNER}/Music/Down
tap {CORNER}/Music/Down
tap {CORNER}/Effects/Down
tap {CORNER}/Break/Switch
tap {CORNER}/Break/Switch
dump corner.json
tap {CORNER}/Close
wait 90
dump title.json
""")
        self.assertPassed(first)
        corner = self.dump("corner.json")
        self.assertEqual([corner.get(f"{CORNER}/{p}")["text"] for p in
                          ("Music/Value", "Effects/Value", "Break/Switch/Label")], ["50%", "75%", "30 min"])
        self.assertEqual(self.dump("title.json").data["channels"], {"music": 0.5, "effects": 0.75})
        requests = [line for line in first.log.splitlines() if line.startswith("Ad request: ")]
        self.assertTrue(requests, "the ads started")
        for line in requests:
            self.assertTrue(line.endswith(" child_directed=1 max_rating=G"), line)

        stored = dict(line.split("=") for line in self.settings("list").out.split())
        self.assertEqual((stored["MusicVolume"], stored["EffectsVolume"], stored["BreakMinutes"]), ("50", "75", "30"))
        self.assertGreaterEqual(int(stored["PlaySecondsToday"]), 90)

        # Second start, as if some customers had been served meanwhile: the volumes from the first frame, and
        # the corner as it was left, with the minutes played.
        self.assertEqual(self.settings("set", "CustomersServed", "7").rc, 0)
        second = self.game(script=f"""
frames 1
dump start.json
wait 4
tap privacybtn
grown-up
dump corner.json
""")
        self.assertPassed(second)
        self.assertEqual(self.dump("start.json").data["channels"], {"music": 0.5, "effects": 0.75})
        corner = self.dump("corner.json")
        self.assertEqual([corner.get(f"{CORNER}/{p}")["text"] for p in
                          ("Music/Value", "Effects/Value", "Break/Switch/Label")], ["50%", "75%", "30 min"])
        report = corner.get(f"{CORNER}/Progress")["text"]
        self.assertIn("Customers served: 7", report)
        self.assertRegex(report, r"Played today: [1-9][0-9]* min")
        self.assertRegex(report, r"Played this week: [1-9][0-9]* min")


if __name__ == "__main__":
    e2e.main()
