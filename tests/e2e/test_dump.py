"""dump FILE writes the loaded objects as JSON, with their positions."""
import e2e


class DumpFile(e2e.Case):
    def test_positions(self):
        self.assertPassed(self.game("--scene", "e2e_start", script="frames 3\ndump state.json\n"))
        self.assertEqual(self.dump("state.json").get("Crate")["position"][:2], [2.0, 1.0])

    def test_unwritable(self):
        run = self.game("--scene", "e2e_start", script=f"dump {self.work}/no/such/dir/state.json\n",
                        script_name="nowhere.txt")
        self.assertFails(run, 3, "nowhere.txt:1:")


if __name__ == "__main__":
    e2e.main()
