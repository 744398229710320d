"""Ten clumsy levels on each checkout, each from a fresh store, online: won or lost, never stuck."""
import e2e
from test_autoplay import summary

e2e.TIMEOUT = 180  # ten levels are one run of the binary


class AutoplayLevels(e2e.Case):
    scenes = e2e.REAL

    def ten_levels(self, checkout, counted):
        run = self.minimart("--headless", "--seed", "5", "--data-dir", self.data, "--checkout", checkout,
                            "--autoplay", "--autoplay-levels", "10", "--autoplay-mistakes", "0.3", "--log", "run.log")
        self.assertPassed(run)
        got = summary(run)
        self.assertEqual((got["levels"], got["stuck"]), (10, 0), run.out)
        self.assertGreater(got["mistakes"], 0)
        self.assertIn(counted, run.log, "the checkout that was asked for was played")

    def test_ten_clumsy_levels_at_the_calculator(self):
        self.ten_levels("calculator", "Values are matched")

    def test_ten_clumsy_levels_at_the_scanner(self):
        self.ten_levels("scanner", "Trigger Enter in pack")


if __name__ == "__main__":
    e2e.main()
