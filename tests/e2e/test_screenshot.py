"""Headless screenshots: --screenshot at a game time and the script's screenshot, at the --size of the run."""
import struct

import e2e


class Screenshot(e2e.Case):
    def assertPng(self, name, width, height):
        path = self.work / name
        self.assertTrue(path.exists(), f"{name} was not written")
        head = path.read_bytes()[:24]
        self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n", f"{name}: PNG signature")
        self.assertEqual(struct.unpack(">II", head[16:24]), (width, height), f"{name}: size")

    def test_timed_and_scripted(self):
        run = self.game("--scene", "e2e_start", "--size", "640x480", "--screenshot", "0.25:timed.png",
                        script="wait 0.5\nscreenshot scripted.png\n")
        self.assertPassed(run)
        self.assertPng("timed.png", 640, 480)
        self.assertPng("scripted.png", 640, 480)

    def test_picture_due_after_the_end(self):
        # A picture due after the run ends is a failed run, not a silent miss.
        run = self.game("--scene", "e2e_start", "--frames", "10", "--screenshot", "5:late.png")
        self.assertFails(run, 1, "--screenshot 5 s:late.png: the run ended at")


if __name__ == "__main__":
    e2e.main()
