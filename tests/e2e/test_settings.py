"""minimart settings: set, get and list round trip through the store on disk; bad values change nothing."""
import e2e


class Settings(e2e.Case):
    def test_round_trip_and_bad_values(self):
        for key, value in [("sound", "1"), ("level", "-7"), ("aisles", "2147483647"), ("sound", "0")]:
            run = self.settings("set", key, value)
            self.assertEqual((run.rc, run.out), (0, ""), f"set {key} {value}:\n{run}")
        self.assertEqual(self.settings("get", "level").out, "-7\n")
        listed = self.settings("list")
        self.assertEqual((listed.rc, listed.out), (0, "aisles=2147483647\nlevel=-7\nsound=0\n"))

        for bad in ["2147483648", "1.5", "loud"]:
            with self.subTest(value=bad):
                self.assertFails(self.settings("set", "sound", bad), 2, "is not a 32-bit integer")
        self.assertEqual(self.settings("get", "sound").out, "0\n", "value kept after bad sets")

        absent = self.settings("get", "volume")
        self.assertEqual((absent.rc, absent.out), (1, ""))
        self.assertIn('no setting "volume"', absent.err)

        # The game reads the same store: a run leaves the values where they were.
        self.assertPassed(self.game("--scene", "e2e_start", "--frames", "2"))
        self.assertEqual(self.settings("list").out, "aisles=2147483647\nlevel=-7\nsound=0\n")

    def test_odd_keys_list_so_they_read_back(self):
        # "--" ends the options: a key may start with a dash. A listed key ends at the first "=" not escaped.
        for key, value in [("-x", "1"), ("a=b", "2"), ("new\nline", "3"), ("back\\slash", "4")]:
            run = self.settings("set", "--", key, value)
            self.assertEqual((run.rc, run.out), (0, ""), f"set -- {key!r} {value}:\n{run}")
        self.assertEqual(self.settings("get", "--", "-x").out, "1\n")
        listed = self.settings("list").out
        self.assertEqual(listed, "-x=1\na\\=b=2\nback\\\\slash=4\nnew\\nline=3\n")


if __name__ == "__main__":
    e2e.main()
