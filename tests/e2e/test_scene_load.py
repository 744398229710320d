"""A first scene that can't be loaded ends the run with status 1 and says why, naming the file."""
import e2e


class SceneLoad(e2e.Case):
    def test_broken_scene(self):
        run = self.game("--scene", "e2e_broken", "--frames", "1")
        self.assertFails(run, 1, "e2e_broken.json")
        self.assertIn("NoSuchComponent", run.err)

    def test_missing_scene(self):
        self.assertFails(self.game("--scene", "no_such_scene", "--frames", "1"), 1, "no_such_scene")


if __name__ == "__main__":
    e2e.main()
