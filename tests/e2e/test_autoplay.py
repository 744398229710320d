"""The autoplayer on the real scenes: a fresh install played from the title screen to a won level 1, the shop
floor on its own, three levels in a row with a clumsy finger in one of them, and a run that can only get stuck."""
import json
import re
import shutil

import e2e

SUMMARY = re.compile(r"autoplay: levels (\d+), won (\d+), lost (\d+) \(shop clock (\d+), patience (\d+)\), "
                     r"stuck (\d+), mistakes (\d+), frames (\d+), wall [0-9.]+ s")


def summary(run):
    """levels, won, lost, stuck and mistakes from the run's summary line; None without one."""
    m = SUMMARY.search(run.out)
    if not m:
        return None
    levels, won, lost, _, _, stuck, mistakes, _ = (int(g) for g in m.groups())
    return {"levels": levels, "won": won, "lost": lost, "stuck": stuck, "mistakes": mistakes}


class Autoplay(e2e.Case):
    scenes = e2e.REAL

    def autoplay(self, *args, seed=1, data=None, log="run.log"):
        return self.minimart("--headless", "--offline", "--seed", seed, "--data-dir", data or self.data,
                             "--autoplay", "--log", log, *args)

    def setting(self, key, data=None):
        run = self.settings("get", key, data=data)
        return run.out.strip() if run.rc == 0 else None

    def test_a_fresh_install_wins_level_1_from_the_title_screen(self):
        run = self.autoplay("--autoplay-levels", "1", "--frames", "40000")
        self.assertPassed(run)
        self.assertEqual(summary(run), {"levels": 1, "won": 1, "lost": 0, "stuck": 0, "mistakes": 0}, run.out)
        # The notice, passed by a grown-up; the selection; the shop floor; the checkout; the winning page.
        for line in ("initialize", "------------- Game is in the starting state ---------------",
                     "nextBtn", "User Earned Coins Until Now50", "Players Pref level value2"):
            self.assertIn(line, run.log)
        self.assertEqual(
            {k: self.setting(k) for k in ("PRIVACY", "ConsentSet", "level", "Coins")},
            {"PRIVACY": "1", "ConsentSet": "1", "level": "2", "Coins": "50"})
        self.assertIn(self.setting("level1star"), ("1", "2", "3"))

    def test_a_declined_grown_up_check_still_passes_the_notice(self):
        # A clumsy run that says no at the grown-up check (the first slip it draws): no consent, and on it goes.
        for seed in range(1, 40):
            data = self.work / f"data{seed}"
            run = self.autoplay("--autoplay-mistakes", "0.5", "--frames", "1200", seed=seed, data=data,
                                log=f"run{seed}.log")
            self.assertIn(run.rc, (0, 1), str(run))
            if self.setting("ConsentSet", data=data) == "0":
                break
        else:
            self.fail("no seed of 39 declined the grown-up check")
        self.assertEqual(self.setting("PRIVACY", data=data), "1")
        self.assertIn("------------- Game is in the starting state ---------------", run.log)

    def test_the_shop_floor_on_its_own(self):
        run = self.autoplay("--scene", "shopping", "--level", "1", "--frames", "3000")
        self.assertPassed(run)
        self.assertIn("chracter call with next button", run.log)
        self.assertIn("nextBtn", run.log)

    def test_three_levels_in_a_row_one_of_them_clumsy(self):
        levels = json.loads((e2e.REAL / "levels.json").read_text())["levels"]
        coins = sum(50 * level["customers"] for level in levels[:3])
        first = self.autoplay("--autoplay-levels", "1", seed=11)
        self.assertEqual(summary(first)["won"], 1, str(first))
        # A clumsy level may be lost (a dawdle runs a bar out); then the next seed tries it again on the store
        # as it was before, so the coins of a lost try don't count.
        for seed in range(21, 31):
            tried = self.work / "tried"
            shutil.rmtree(tried, ignore_errors=True)
            shutil.copytree(self.data, tried)
            clumsy = self.autoplay("--autoplay-levels", "1", "--autoplay-mistakes", "0.3", seed=seed, data=tried,
                                   log=f"clumsy{seed}.log")
            got = summary(clumsy)
            self.assertIsNotNone(got, str(clumsy))
            self.assertEqual(got["stuck"], 0, str(clumsy))
            if got["won"] == 1 and got["mistakes"] > 0:
                break
        else:
            self.fail("no clumsy try of ten won level 2")
        third = self.autoplay("--autoplay-levels", "1", seed=31, data=tried)
        self.assertEqual(summary(third)["won"], 1, str(third))
        self.assertEqual(self.setting("level", data=tried), "4")
        self.assertEqual(self.setting("Coins", data=tried), str(coins))

    def test_without_a_checkout_given_the_two_take_turns(self):
        run = self.autoplay("--autoplay-levels", "3")
        self.assertPassed(run)
        self.assertEqual(summary(run)["won"], 3, run.out)
        # Calculator, scanner, calculator: the first is a fresh store's own, so only the other two are tapped.
        self.assertEqual(re.findall(r"^Checkout (\w+)$", run.log, re.M), ["scanner", "calculator"])
        self.assertIn("Values are matched", run.log)
        self.assertIn("Trigger Enter in pack", run.log)

    def test_a_clumsy_run_replays_exactly_from_its_seed(self):
        runs = [self.autoplay("--autoplay-levels", "2", "--autoplay-mistakes", "0.4", seed=9,
                              data=self.work / f"data{i}", log=f"run{i}.log") for i in (0, 1)]
        for run in runs:
            self.assertEqual(run.rc, 0, str(run))
        self.assertGreater(summary(runs[0])["mistakes"], 0)
        self.assertEqual(*(re.sub(r"wall [0-9.]+ s", "", run.out) for run in runs))
        self.assertEqual(runs[0].log, runs[1].log)

    def test_nothing_changing_for_a_minute_is_stuck(self):
        # A scene the autoplayer has no play for: it waits, nothing it can see changes, and after 60 s of game
        # time the run stops with status 4, one line naming the scene, and a dump beside the log.
        self.scenes = e2e.FIXTURES  # the ad test panel is a test scene, not one of the game's
        run = self.autoplay("--scene", "adstest", "--frames", "5000", log="stuck.log")
        self.assertFails(run, 4, 'autoplay: stuck: nothing changed for 60 s in scene "adstest"; state: ')
        self.assertIn("last action: ", run.err)
        self.assertEqual([l for l in run.err.splitlines() if "Settings store" not in l], [run.err.splitlines()[-1]])
        self.assertEqual(summary(run)["stuck"], 1)
        dump = json.loads((self.work / "stuck.stuck.json").read_text())
        self.assertEqual(dump["scene"], "adstest")

    def test_frames_running_out_before_the_levels_is_a_failure(self):
        self.assertFails(self.autoplay("--autoplay-levels", "2", "--frames", "600"), 1,
                         "--frames 600 ran out after 0 of 2 levels")


if __name__ == "__main__":
    e2e.main()
