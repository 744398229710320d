"""The debug log: one line per entry, exactly its text, on stdout or in --log FILE; the runner's own words on
stderr."""
import shutil

import e2e

# Click the button by name, then by pixel from the top left: its centre is 300 px in and 200 px down.
CLICKS = "# click the button by name, then by pixel\ntap Ping\ndown 300 200\nup\n"


class Log(e2e.Case):
    def test_lines_in_the_file_and_on_stdout(self):
        # A tap on the button logs its (unbound) click, once per click. The fresh store says so on stderr, as
        # the program's own words, never in the log: the same run with another data folder logs the same.
        first = self.game("--scene", "e2e_start", script=CLICKS)
        self.assertPassed(first)
        self.assertEqual(first.out, "")
        self.assertEqual(first.err, f"minimart: Settings store {self.data}/settings.db not found; started a fresh one\n")
        lines = first.log.splitlines(keepends=True)
        self.assertEqual(len(lines), 2, first)
        self.assertIn('No method "Ping"', lines[0])
        self.assertEqual(lines[1], lines[0], "both clicks log the same")
        other = self.game("--scene", "e2e_start", script=CLICKS, data=self.work / "elsewhere", log="other.log")
        self.assertEqual(other.log, first.log)

        # The same run with the log on stdout writes the very same text there, and nothing else.
        shutil.rmtree(self.data)
        again = self.game("--scene", "e2e_start", script=CLICKS, log=None)
        self.assertPassed(again)
        self.assertEqual(again.out, first.log)

        # Same store again: no notice; a press off the button (top left corner) logs nothing, the tap once.
        second = self.game("--scene", "e2e_start", script="down 5 5\nup\ntap Ping\n", log=None)
        self.assertPassed(second)
        self.assertEqual((second.out, second.err), (lines[0], ""))

    def test_unwritable_log(self):
        # A log file that can't be written stops the run before it starts.
        run = self.game("--scene", "e2e_start", "--frames", "1", log=f"{self.work}/no/such/dir/run.log")
        self.assertFails(run, 1, f"--log: can't write {self.work}/no/such/dir/run.log (No such file or directory)")


if __name__ == "__main__":
    e2e.main()
