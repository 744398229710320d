"""The debug log: one line per entry, exactly its text, on stdout or in --log FILE; the runner's own words on
stderr."""
import shutil

import e2e

# Click the button by name, then by pixel from the top left: its centre is 300 px in and 200 px down.
CLICKS = "# click the button by name, then by pixel\ntap Ping\ndown 300 200\nup\n"


class Log(e2e.Case):
    def test_lines_in_the_file_and_on_stdout(self):
        # A fresh store says so in the log, once; a tap on the button logs its (unbound) click, once per click.
        first = self.game("--scene", "e2e_start", script=CLICKS)
        self.assertPassed(first)
        self.assertEqual((first.out, first.err), ("", ""))
        lines = first.log.splitlines(keepends=True)
        self.assertEqual(len(lines), 3, first)
        self.assertIn(f"{self.data}/settings.db", lines[0])
        self.assertIn('No method "Ping"', lines[1])
        self.assertEqual(lines[2], lines[1], "both clicks log the same")

        # The same run with the log on stdout writes the very same text there, and nothing else.
        shutil.rmtree(self.data)
        again = self.game("--scene", "e2e_start", script=CLICKS, log=None)
        self.assertPassed(again)
        self.assertEqual(again.out, first.log)

        # Same store again: no notice; a press off the button (top left corner) logs nothing, the tap once.
        second = self.game("--scene", "e2e_start", script="down 5 5\nup\ntap Ping\n", log=None)
        self.assertPassed(second)
        self.assertEqual(second.out, lines[1])

    def test_unwritable_log(self):
        # A log file that can't be written stops the run before it starts.
        run = self.game("--scene", "e2e_start", "--frames", "1", log=f"{self.work}/no/such/dir/run.log")
        self.assertFails(run, 1, f"--log: can't write {self.work}/no/such/dir/run.log")


if __name__ == "__main__":
    e2e.main()
