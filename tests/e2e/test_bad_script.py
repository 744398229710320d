"""A script with a mistake, and a bad command line, are refused with status 2 before any frame runs."""
import e2e


class BadScript(e2e.Case):
    def test_mistake_refused_before_the_run(self):
        run = self.game("--scene", "e2e_start", script="# fine so far\ntap Ping\nwait soon\ntap Ping\n",
                        script_name="bad.txt")
        self.assertEqual((run.rc, run.out), (2, ""), run)
        self.assertEqual(run.err, 'minimart: bad.txt:3: wait: "soon" is not a number of seconds (0 or more)\n')
        self.assertFalse((self.work / "run.log").exists() or self.data.exists(),
                         "a refused script must not start the run (log or store was created)")

    def test_no_script_file(self):
        run = self.game("--scene", "e2e_start", "--input", "absent.txt")
        self.assertFails(run, 2, "can't read the input script absent.txt")

    def test_folder_as_script(self):
        (self.work / "scripts").mkdir()
        run = self.game("--scene", "e2e_start", "--input", "scripts")
        self.assertFails(run, 2, "the input script scripts is a folder, not a file")

    def test_bad_command_lines(self):
        cases = [
            (["--headless", "--frames", "ten"], 'minimart: --frames: "ten" is not a frame count of 1 or more\n'),
            (["--headles"], "--headles"),
            (["--headless"], ""),  # headless without an end
        ]
        for args, stderr in cases:
            with self.subTest(args=args):
                run = self.minimart(*args)
                self.assertFails(run, 2, stderr)
                if stderr.endswith("\n"):
                    self.assertEqual(run.err, stderr)


if __name__ == "__main__":
    e2e.main()
