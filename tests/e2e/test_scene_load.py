"""A first scene that can't be loaded ends the run with status 1 and says why, naming the file."""
import e2e


class SceneLoad(e2e.Case):
    def test_broken_scene(self):
        run = self.game("--scene", "e2e_broken", "--frames", "1")
        self.assertFails(run, 1, "e2e_broken.json")
        self.assertIn("NoSuchComponent", run.err)

    def test_missing_scene(self):
        self.assertFails(self.game("--scene", "no_such_scene", "--frames", "1"), 1, "no_such_scene")


class DeepFiles(e2e.Case):
    """A scene, a prefab and the level table nested 100,000 deep: each refused with its file and the place, by
    every reader of it (the image lists at start, the read-ahead, the loader, the level table); nothing crashes."""
    DEEP = "[" * 100000 + "]" * 100000
    PLACE = "[0]" * 20

    def setUp(self):
        super().setUp()
        self.scenes = self.work / "scenes"
        self.scenes.mkdir()
        self.file("deep.json", '{"scene": "deep", "objects": %s}' % self.DEEP)
        self.file("p.json", '{"prefabs": {"p": {"objects": %s}}}' % self.DEEP)
        self.file("s.json", '{"scene": "s", "include": ["p.json"], "objects": []}')
        # Shows, and reads both ahead while it does.
        self.file("ok.json", '{"scene": "ok", "next": ["deep", "s"], "objects": []}')

    def file(self, name, text):
        (self.scenes / name).write_text(text)

    def test_a_deep_scene_or_prefab_is_refused_by_name_and_place(self):
        for scene, place in [("deep", "deep.json: objects" + self.PLACE),
                             ("s", "s.json: p.json: prefabs.p.objects" + self.PLACE)]:
            with self.subTest(scene=scene):
                run = self.game("--scene", scene, "--frames", "1")
                self.assertFails(run, 1, f"{self.scenes / place}")
                self.assertIn("nested deeper than 32 levels, the limit", run.err)

    def test_reading_them_ahead_is_quiet(self):
        self.assertPassed(self.game("--scene", "ok", "--frames", "30"))

    def test_a_deep_level_table_is_refused_by_name_and_place(self):
        self.file("levels.json", self.DEEP)
        run = self.game("--scene", "ok", "--frames", "1")
        self.assertFails(run, 1, f"{self.scenes / 'levels.json'}: {self.PLACE}")
        self.assertIn("nested deeper than 32 levels, the limit", run.err)


if __name__ == "__main__":
    e2e.main()
