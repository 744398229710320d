"""A run whose files could not be written fails as the README says: the log or a --screenshot with status 1, the
script's screenshot or dump with status 3. Nothing but the file itself is ever created."""
import e2e


class FailedWrites(e2e.Case):
    def test_every_failed_write_fails_the_run(self):
        cases = [
            (["--frames", "3", "--screenshot", "0:/dev/full"], None, 1, "--screenshot /dev/full: can't write /dev/full"),
            ([], "wait 0.1\nscreenshot /dev/full\n", 3, "screenshot /dev/full: can't write /dev/full"),
            ([], "wait 0.1\ndump /dev/full\n", 3, "dump /dev/full: can't write /dev/full"),
            (["--frames", "3", "--screenshot", "0:no/such/shot.png"], None, 1, "there is no folder no/such"),
            ([], "wait 0.1\nscreenshot no/such/shot.png\n", 3, "there is no folder no/such"),
        ]
        for args, script, status, stderr in cases:
            with self.subTest(args=args, script=script):
                run = self.game("--scene", "e2e_start", *args, script=script)
                self.assertFails(run, status, stderr)
                self.assertFalse((self.work / "no").exists(), "a missing folder must not be created")

    def test_log_on_a_full_disk(self):
        # As one word, so the driver doesn't try to read the log back (/dev/full reads as endless zeros).
        run = self.game("--scene", "e2e_start", "--frames", "3", "--log=/dev/full", log=None)
        self.assertFails(run, 1, "--log: could not write /dev/full")


if __name__ == "__main__":
    e2e.main()
