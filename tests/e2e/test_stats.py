"""--stats FILE: one JSON object at the end of a run with each frame's times and scene, the start-up split and the
peak memory."""
import json

import e2e


class Stats(e2e.Case):
    scenes = e2e.REAL

    def test_every_frame_its_scene_and_the_start_up(self):
        # Play taps through to the selection: the frames carry the scene they drew, in order.
        run = self.game("--stats", "stats.json", script="wait 1\ntap Canvas/start_Privacy/Panel/OK\n"
                        "grown-up\nwait 1.5\ntap Play\nwait 0.5\n")
        self.assertPassed(run)
        doc = json.loads(self.read("stats.json"))
        self.assertEqual(set(doc), {"frames", "startup", "peak_rss_kb"})
        frames = doc["frames"]
        self.assertEqual([f["frame"] for f in frames], list(range(1, len(frames) + 1)))
        scenes = [f["scene"] for f in frames]
        first_selection = scenes.index("selection")
        self.assertEqual(set(scenes[:first_selection]), {"mainmenu"})
        self.assertEqual(set(scenes[first_selection:]), {"selection"})
        for f in frames:
            self.assertEqual(set(f), {"frame", "scene", "step_ms", "draw_ms", "present_ms", "fill", "presented"})
            self.assertGreaterEqual(min(f["step_ms"], f["draw_ms"], f["present_ms"]), 0)
        startup = doc["startup"]
        self.assertEqual(set(startup), {"store_ms", "backend_ms", "audio_ms", "first_scene_ms", "first_frame_ms"})
        self.assertGreater(startup["first_frame_ms"], startup["first_scene_ms"])
        self.assertGreater(doc["peak_rss_kb"], 1000)

    def test_unwritable_stats_file(self):
        # The run itself goes as usual; the figures that can't be written fail it at the end.
        run = self.game("--scene", "mainmenu", "--frames", "2", "--stats", "no/such/dir/stats.json")
        self.assertFails(run, 1, "--stats: can't write no/such/dir/stats.json")


if __name__ == "__main__":
    e2e.main()
