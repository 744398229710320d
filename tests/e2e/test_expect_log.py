"""expect-log looks back over the log so far; a miss, or an object not there, fails the run with status 3."""
import e2e


class ExpectLog(e2e.Case):
    def test_text_in_the_log(self):
        script = 'tap Ping\nexpect-log No method "Ping"\nexpect-log Ping\n'
        self.assertPassed(self.game("--scene", "e2e_start", script=script))

    def test_text_not_yet_logged(self):
        # The text appears only after the line that expects it: "already" means already.
        run = self.game("--scene", "e2e_start", script='frames 2\nexpect-log No method "Ping"\ntap Ping\n',
                        script_name="early.txt")
        self.assertFails(run, 3, 'early.txt:2: expect-log No method "Ping": no log line so far contains')
        self.assertNotIn("No method", run.log, "the run stopped at the failing line")

    def test_object_not_there(self):
        run = self.game("--scene", "e2e_start", script="frames 1\n\ntap Nothing Here\n", script_name="missing.txt")
        self.assertFails(run, 3, 'missing.txt:3: tap Nothing Here: no object "Nothing Here" in scene "e2e_start"')

    def test_frames_cut_the_script_short(self):
        # --frames ends the run: a script still going then has not done what it says.
        run = self.game("--scene", "e2e_start", "--frames", "30", script="wait 1\nexpect-log Ping\n",
                        script_name="long.txt")
        self.assertFails(run, 3, "long.txt:1: wait 1: the run reached --frames 30 before this line was done")


if __name__ == "__main__":
    e2e.main()
