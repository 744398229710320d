"""The winning page's next button, on the real scenes: it plays the level after the one won when that level is
open, through the loading bar as the level selection does, and is not there after the last level or while the
next level is still shut. A checkout with no shop floor before it has no customers and is won at once."""
import json
import e2e

WON = "wait 1.5\ndump win.json\n"


class NextLevel(e2e.Case):
    scenes = e2e.REAL

    def win(self, level, stored, script=""):
        self.assertEqual(self.settings("set", "level", str(stored)).rc, 0)
        run = self.game("--offline", "--scene", "cashregister", "--level", str(level), script=WON + script)
        self.assertPassed(run)
        return run

    def test_the_next_button_plays_the_next_level(self):
        run = self.win(1, 1, "tap Canvas/WinningPage/NextButton\nwait 1\ndump loading.json\nwait 3\n"
                             "dump shop.json\n")
        self.assertTrue(self.dump("win.json").get("Canvas/WinningPage/NextButton")["activeInHierarchy"])
        loading = self.dump("loading.json")
        self.assertTrue(loading.get("Canvas/Loading")["activeInHierarchy"], "the loading bar is up")
        self.assertTrue(0.2 < loading.get("Canvas/Loading/Bar/fill")["fillAmount"] < 0.5, "a second of 3.3")
        # Level 2's values, as its button on the selection would set them.
        self.assertIn("time for level160", run.log)
        self.assertIn("------------- Game is in the starting state ---------------", run.log)
        shop = self.dump("shop.json")
        self.assertEqual((shop.get("Canvas/StartPage/LevelCountText")["text"],
                          shop.get("Canvas/StartPage/CustomerCountText")["text"]), ("2", "2"))

    def test_no_next_button_without_an_open_next_level(self):
        # (level won, "level" before): the last level; level 3 won while only level 1 was open, which opens 2.
        last = len(json.loads((e2e.REAL / "levels.json").read_text())["levels"])
        for level, stored in [(last, last), (3, 1)]:
            with self.subTest(level=level):
                run = self.win(level, stored, "tap Canvas/WinningPage/NextButton\nwait 4\n")
                self.assertFalse(self.dump("win.json").get("Canvas/WinningPage/NextButton")["activeInHierarchy"])
                self.assertNotIn("starting state", run.log, "nothing to press, nothing loaded")


if __name__ == "__main__":
    e2e.main()
