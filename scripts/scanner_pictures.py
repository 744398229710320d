#!/usr/bin/env python3
"""The README's pictures of the scanner checkout, for scripts/pictures.sh: a scan under way (the scanner on an
item's barcode, its light on) and the payment laid out in notes. Level 1 is played headless with the input
scripts the end-to-end test of the scanner plays, on seed 1 and a store of its own, at 900x600 like the other
pictures.

    scripts/scanner_pictures.py GAME OUT_DIR"""
import os
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "e2e"))

import e2e  # noqa: E402
from shop_floor import START, Floor, shop_script  # noqa: E402
from test_scanner import TO_COUNTER, onto_tag, serve_items  # noqa: E402

SCALE = 0.75  # the scripts' pixels are for 1200x800; the pictures are 900x600


class Pictures(e2e.Case):
    scenes = e2e.REAL

    def runTest(self):
        pass

    def level_one(self, name, script, size="1200x800"):
        run = self.game("--scene", "shopping", "--level", "1", "--checkout", "scanner", "--size", size,
                        script=script, script_name=f"{name}.txt", data=self.work / f"{name}-data", log=f"{name}.log")
        if run.rc != 0:
            raise SystemExit(f"{name}: the run failed\n{run}")

    def take(self, out):
        self.level_one("look", START + "dump list.json\n")
        floor = Floor(self.dump("list.json"))
        to_counter = START + shop_script(floor) + TO_COUNTER
        self.level_one("at", to_counter + "dump counter.json\n")
        onto = onto_tag(self.dump("counter.json"), floor.listed[0])
        small = (round(onto[0] * SCALE), round(onto[1] * SCALE))
        # The light is on for 0.5 s from the contact; a few frames in, the scanner sits on the tag.
        on_tag = f"down Scanner\nframes 1\nmove {small[0]} {small[1]}\nframes 1\nup\nframes 6\n"
        self.level_one("scan", to_counter + on_tag + f"screenshot {out / 'scanner-scan.png'}\n", "900x600")
        paying = to_counter + serve_items(floor.listed, small) + "wait 1.7\n"
        self.level_one("pay", paying + f"screenshot {out / 'scanner-pay.png'}\n", "900x600")


def main():
    game, out = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    os.environ["MINIMART"] = str(game)
    with tempfile.TemporaryDirectory() as scratch:
        e2e.WORK = pathlib.Path(scratch)
        pictures = Pictures()
        pictures.setUp()
        pictures.take(out)


if __name__ == "__main__":
    main()
