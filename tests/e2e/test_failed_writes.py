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
        run = self.game("--scene", "e2e_start", "--log=/dev/full", script="tap Ping\n", log=None)
        self.assertFails(run, 1, "--log: could not write /dev/full (No space left on device)")

    def test_stats_on_a_full_disk(self):
        run = self.game("--scene", "e2e_start", "--frames", "3", "--stats", "/dev/full")
        self.assertFails(run, 1, "--stats: can't write /dev/full (No space left on device)")

    def test_nothing_is_written_onto_the_store(self):
        # Every output a run has, aimed at the store's files by name, by a folder's other name or by a link, is
        # refused before the run starts (status 2); the store is as it was.
        self.assertPassed(self.game("--scene", "e2e_start", "--frames", "1"))
        self.assertEqual(self.settings("set", "level", "4").rc, 0)
        before = (self.data / "settings.db").read_bytes()
        (self.work / "link.db").symlink_to(self.data / "settings.db")
        store = self.data / "settings.db"
        cases = [
            # "--log=" as one word, so the driver doesn't read the "log" back.
            ([f"--log={store}", "--frames", "3"], None, "--log"),
            ([f"--log={self.data}/../data/settings.db-wal", "--frames", "3"], None, "--log"),
            (["--stats", store, "--frames", "3"], None, "--stats"),
            (["--frames", "3", "--screenshot", f"0.1:{store}"], None, "--screenshot"),
            (["--screenshot", "0:link.db"], "wait 0.1\n", "--screenshot"),
            ([], f"wait 0.1\ndump {store}\n", "script.txt:2: dump"),
            ([], "wait 0.1\nscreenshot link.db\n", "script.txt:2: screenshot"),
        ]
        for args, script, what in cases:
            with self.subTest(args=args, script=script):
                run = self.minimart("--headless", "--data-dir", self.data, "--scene", "e2e_start", *args,
                                    *(["--input", self.write("script.txt", script)] if script else []))
                self.assertFails(run, 2, f"minimart: {what} ")
                self.assertIn("that is a file of the settings store; write elsewhere", run.err)
                self.assertEqual(store.read_bytes(), before)
        self.assertEqual(self.settings("get", "level").out, "4\n")


if __name__ == "__main__":
    e2e.main()
