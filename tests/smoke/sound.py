"""What comes out of the speaker: the real game in a real X window (Xvfb), its mixed output captured by SDL's
`disk` audio driver (no sound card needed) and measured. The music is there on the title screen within half a
second of the first frame, holds while the window is hidden and comes back with it, and is silenced by the sound
switch and by the grown-ups' corner's music volume, with no gap from one scene to the next; the first sound of a scene that starts before the device is
open is heard as soon as it is; at the calculator checkout each key press clicks and each note clinks into the drawer, higher and higher;
and as the payment starts the total is heard, said in the language of the run, in each of the game's languages; on
a give-change level what the customer paid follows it, each heard whole.

    MINIMART=... E2E_SCENES=... E2E_WORK=... python3 sound.py

The output file grows with the audio clock (the driver writes a buffer at a time, paced to real time), so waits
here are for the output to reach a length, with a deadline only against a hung run."""
import array
import json
import math
import operator
import os
import pathlib
import shutil
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).parents[1] / "e2e"))
import e2e  # noqa: E402
from checkout import calculator_script, digits, note_taps  # noqa: E402
from shop_floor import START, read_floor, shop_script  # noqa: E402

RATE = 44100   # SDL_mixer's output: 16-bit stereo at 44.1 kHz
LANGUAGES = ["en", "de", "fr", "es", "it", "pt"]
FRAME = 4      # bytes a frame
SILENT = 0.002  # below this a sample is quiet
DEADLINE = 60  # seconds of real time any one wait may take before the run counts as hung


class Output:
    """The captured output as mono samples from -1 to 1."""

    def __init__(self, path):
        data = pathlib.Path(path).read_bytes()
        raw = array.array("h")
        raw.frombytes(data[: len(data) // FRAME * FRAME])
        self.x = [(raw[i] + raw[i + 1]) / 65536 for i in range(0, len(raw), 2)]

    def seconds(self):
        return len(self.x) / RATE

    def part(self, start, end):
        return self.x[max(0, int(start * RATE)): max(0, int(end * RATE))]

    def rms(self, start, end):
        part = self.part(start, end)
        return math.sqrt(sum(v * v for v in part) / len(part)) if part else 0.0

    def peak(self, start, end):
        return max((abs(v) for v in self.part(start, end)), default=0.0)

    def first_sound(self, level):
        """Start (s) of the first 10 ms whose RMS is over `level`, or None."""
        step = RATE // 100
        for i in range(0, len(self.x) - step, step):
            if math.sqrt(sum(v * v for v in self.x[i:i + step]) / step) > level:
                return i / RATE
        return None

    def quietest(self, start, end, step=0.05):
        """The lowest RMS of the `step`-second windows from `start` to `end`, and where it is."""
        return min((self.rms(t, t + step), t) for t in [start + i * step for i in range(int((end - start) / step))])

    def last_sound(self):
        """Time (s) of the last sample that is not exactly zero, or 0."""
        for i in range(len(self.x) - 1, -1, -1):
            if self.x[i] != 0:
                return i / RATE
        return 0.0

    def onsets(self, level=0.02, gap=0.05):
        """Sample indices where a sound starts: over `level` after `gap` seconds of quiet."""
        out, quiet, need = [], 0, int(gap * RATE)
        for i, v in enumerate(self.x):
            if abs(v) > level:
                if quiet >= need:
                    out.append(i)
                quiet = 0
            elif abs(v) < SILENT:
                quiet += 1
        return out


class Clips:
    """The game's built sounds, decoded by sox at the output's rate, for telling which one starts where."""
    LENGTH = 1024  # samples compared: the start of a sound is what tells it apart

    def __init__(self, folder, names):
        self.clips, self.whole = {}, {}
        for name in names:
            raw = subprocess.run([shutil.which("sox"), str(folder / f"{name}.ogg"), "-t", "raw", "-r", str(RATE),
                                  "-e", "signed", "-b", "16", "-c", "1", "-"], capture_output=True, check=True).stdout
            a = array.array("h")
            a.frombytes(raw[: len(raw) // 2 * 2])
            y = [v / 32768 for v in a]
            start = next(i for i, v in enumerate(y) if abs(v) > 0.02)
            self.clips[name] = y[start:start + self.LENGTH]
            self.whole[name] = y[start:]

    @classmethod
    def packed(cls, work, pack, keys):
        """Clips of a voice pack (platform/core/SoundPack.h), each the pack's header and the clip's own bytes,
        named CODE-KEY."""
        index, body = pack.read_bytes().split(b"\n\n", 1)
        where = {row.split("\t")[0]: row.split("\t")[1:3] for row in index.decode("utf-8").split("\n")[1:]}
        part = lambda k: body[int(where[k][0]):int(where[k][0]) + int(where[k][1])]
        for key in keys:
            (work / f"{pack.stem}-{key}.ogg").write_bytes(part("header") + part(str(key)))
        return cls(work, [f"{pack.stem}-{key}" for key in keys])

    def whole_match(self, out, at, name):
        """How well the whole of clip `name` matches the output from sample `at` (normalised correlation): a
        clip's start tells it from other sounds, its whole from a clip that starts alike ("twenty-two" and
        "twenty-three")."""
        clip, best = self.whole[name], 0.0
        norm = math.sqrt(sum(v * v for v in clip))
        for lag in range(-16, 17):
            seg = out.x[max(0, at + lag): at + lag + len(clip)]
            seg_norm = math.sqrt(sum(v * v for v in seg))
            if len(seg) == len(clip) and seg_norm and norm:
                best = max(best, sum(map(operator.mul, seg, clip)) / (seg_norm * norm))
        return best

    def which(self, out, at):
        """The clip whose start matches the output at sample `at` best, and how well (normalised correlation)."""
        best = (None, 0.0)
        for name, clip in self.clips.items():
            norm = math.sqrt(sum(v * v for v in clip))
            for lag in range(-16, 17):
                seg = out.x[at + lag: at + lag + len(clip)]
                if len(seg) < len(clip) or at + lag < 0:
                    continue
                seg_norm = math.sqrt(sum(v * v for v in seg))
                if seg_norm and norm:
                    r = sum(map(operator.mul, seg, clip)) / (seg_norm * norm)
                    if r > best[1]:
                        best = (name, r)
        return best


class Sound(e2e.Case):
    scenes = e2e.REAL

    @classmethod
    def setUpClass(cls):
        read, write = os.pipe()
        cls.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten",
                                     "tcp"], pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        cls.display = f":{number}"

    @classmethod
    def tearDownClass(cls):
        cls.xvfb.terminate()
        cls.xvfb.wait()

    def window(self, name, *args, script=None, data=None):
        """Starts the game in a window with its output going to NAME.raw; NAME.log, NAME-stats.json."""
        self.raw = self.work / f"{name}.raw"
        env = dict(os.environ, MINIMART_SCENES=str(self.scenes), DISPLAY=self.display, SDL_AUDIODRIVER="disk",
                   SDL_DISKAUDIOFILE=str(self.raw))
        args = ["--size", "1200x800", "--seed", "1", "--dt", "0.0166667", "--data-dir", str(data or self.data),
                "--log", f"{name}.log", "--stats", f"{name}-stats.json", *args]
        if script is not None:
            args += ["--input", self.write(f"{name}.txt", script)]
        self.err = open(self.work / f"{name}.stderr", "w")
        self.addCleanup(self.err.close)
        game = subprocess.Popen([os.environ["MINIMART"], *args], cwd=self.work, env=env,
                                stdout=subprocess.DEVNULL, stderr=self.err)
        self.addCleanup(lambda: game.poll() is None and game.kill())
        return game

    def heard(self):
        """Seconds of output so far."""
        return self.raw.stat().st_size / FRAME / RATE if self.raw.exists() else 0.0

    def until_heard(self, seconds, game):
        deadline = time.monotonic() + DEADLINE
        while self.heard() < seconds:
            self.assertIsNone(game.poll(), f"the game ended early: {pathlib.Path(self.err.name).read_text()}")
            self.assertLess(time.monotonic(), deadline, f"the output stopped at {self.heard():.2f} s")
            time.sleep(0.02)
        return self.heard()

    def finish(self, game, name):
        """Waits for the run to end (status 0) and returns its captured output and its start-up figures."""
        self.assertEqual(game.wait(timeout=DEADLINE * 2), 0, f"{name}: {(self.work / f'{name}.stderr').read_text()}")
        startup = json.loads(self.read(f"{name}-stats.json"))["startup"]
        return Output(self.raw), startup

    def assertMusic(self, out, start, end, what):
        self.assertGreater(out.rms(start, end), 0.03, f"{what}: RMS {out.rms(start, end):.4f} from {start:.2f} s "
                                                      f"to {end:.2f} s")

    def test_the_title_music_starts_at_once_and_holds_while_the_window_is_hidden(self):
        self.assertPassed(self.settings("set", "PRIVACY", "1"))
        game = self.window("title")
        self.until_heard(1.5, game)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Minimart$"],
                                env=dict(os.environ, DISPLAY=self.display), capture_output=True, text=True,
                                timeout=DEADLINE).stdout.split()[0]
        xdotool = lambda *a: subprocess.run(["xdotool", *a, window], env=dict(os.environ, DISPLAY=self.display),
                                            check=True)
        hidden = self.heard()
        xdotool("windowunmap")
        shown = self.until_heard(hidden + 2, game)
        xdotool("windowmap")
        self.until_heard(shown + 2, game)
        game.terminate()
        out, startup = self.finish(game, "title")

        # The output starts when the device opens, at most audio_ms after the first frame.
        first = out.first_sound(0.01)
        self.assertIsNotNone(first, "no music at all")
        self.assertLessEqual(first + startup["audio_ms"] / 1000, 0.5,
                             f"music {first:.3f} s into the output, which opened {startup['audio_ms']:.0f} ms after "
                             "the first frame")
        self.assertMusic(out, first, first + 1, "the title's music")
        # The game hears of the hidden window at its next frame; the buffer already mixed still plays out. Half a
        # second leaves room for a busy machine's slow frames.
        self.assertEqual(out.peak(hidden + 0.5, shown), 0, f"sound while hidden ({hidden:.2f} s to {shown:.2f} s)")
        self.assertMusic(out, shown + 0.5, shown + 2, "the music back with the window")

    def test_the_sound_switch_silences_the_music_from_the_title(self):
        self.assertPassed(self.settings("set", "PRIVACY", "1"))
        game = self.window("switch", script="""
wait 1.5
tap Play
wait 1
tap Level1
wait 3.6
expect-log HandleInterstitialOpened event received
wait 2.5
tap AdsOverlay/Interstitial/Card/Close
wait 1
expect-log ------------- Game is in the starting state ---------------
tap PlayButton
wait 1.5
tap SoundButton
wait 2
""")
        out, _ = self.finish(game, "switch")
        last = out.last_sound()
        self.assertMusic(out, last - 1, last, "the music up to the switch")
        # One track through the selection, the ad and the shop floor: never a gap, not even in a scene load.
        rms, at = out.quietest(out.first_sound(0.01), last - 0.1)
        self.assertGreater(rms, 0.008, f"a gap in the music at {at:.2f} s")
        self.assertGreaterEqual(out.seconds() - last, 1.5,
                                f"the output goes on to {last:.2f} s of {out.seconds():.2f} s: not silenced")

    def test_the_corners_music_volume_turns_the_playing_music_down_and_is_kept(self):
        # The music playing on the title, then the shield, the check and the music volume down to 0 (4 steps).
        # The ad choice made already, so the corner opens on its settings, not on the question.
        self.assertPassed(self.settings("set", "PRIVACY", "1"))
        self.assertPassed(self.settings("set", "ConsentSet", "0"))
        game = self.window("corner", script="wait 1.5\ntap privacybtn\nwait 0.2\ngrown-up\nwait 0.2\n" +
                           "tap Canvas/Corner/Music/Down\n" * 4 + "wait 2\n")
        out, _ = self.finish(game, "corner")
        last = out.last_sound()
        self.assertMusic(out, last - 1, last, "the music up to the last step down")
        self.assertGreaterEqual(out.seconds() - last, 1.5,
                                f"the output goes on to {last:.2f} s of {out.seconds():.2f} s: not silenced")
        # The next start: silent from the first frame, as stored.
        game = self.window("corner-again", script="wait 2\n")
        out, _ = self.finish(game, "corner-again")
        self.assertEqual(out.peak(0, out.seconds()), 0, "music at the next start")

    def level_one(self, store="level-data", *options):
        """Level 1 on a store of its own, headless first with the same seed: the first customer's list, then the
        prices the counter gives. Returns the store, the options, the list, the shop floor's script up to the
        counter and the prices."""
        data = self.work / store
        self.assertPassed(self.settings("set", "level", "1", data=data))
        level = ("--scene", "shopping", "--level", "1", *options)
        self.assertPassed(self.game(*level, data=data, script=START + "dump list.json\n", script_name="look.txt"))
        floor = read_floor(self, self.dump("list.json"))
        shop = START + shop_script(floor) + "wait 3\nexpect-log nextBtn\ntap NextButton\nwait 2.3\n"
        self.assertPassed(self.game(*level, data=data, script=shop + "dump counter.json\n", script_name="prices.txt"))
        price = {m[1]: o["text"] for m, o in
                 self.dump("counter.json").matching(r"CounterCanvas/Counter/ItemsParent/([^/]+)/Tag/Price")}
        return data, level, floor, shop, price

    def test_keys_click_and_notes_clink_at_the_calculator_checkout(self):
        data, level, floor, shop, price = self.level_one()

        # In the window: each key and each note with time to be heard alone (a clink lands 0.5 s after its tap).
        keyed, total = calculator_script(floor.listed, price, pause="wait 0.3\n")
        taps, notes = note_taps(total, (1201, -550), pause="wait 0.7\n")
        game = self.window("counter", *level, data=data, script=shop + keyed + "wait 2.8\n" + taps + "wait 0.5\n")
        out, _ = self.finish(game, "counter")

        folder = pathlib.Path(os.environ["MINIMART"]).parent / "assets" / "sounds"
        names = sorted(p.stem for p in folder.glob("*.ogg") if p.stem != "music")
        clips = Clips(folder, names)
        # The shop floor's "Let's play!" is asked for as the scene starts, before the device is open: not lost.
        first = next(i for i, v in enumerate(out.x) if abs(v) > 0.02)
        self.assertLess(first / RATE, 0.5)
        self.assertEqual(clips.which(out, first)[0], "letsplay")
        found = [clips.which(out, at) for at in out.onsets()]
        keys = sum(len(digits(price[good])) + 1 for good in floor.listed)
        clicks = [score for name, score in found if name == "key"]
        self.assertEqual(len(clicks), keys, f"{keys} key presses; heard {found}")
        self.assertGreater(min(clicks), 0.9, found)
        clinks = [(int(name[5:]), score) for name, score in found if name and name.startswith("clink")]
        self.assertEqual(len(clinks), notes, f"{notes} notes; heard {found}")
        steps = [step for step, _ in clinks]
        self.assertEqual(steps, sorted(steps), "each clink at least as high as the one before")
        self.assertEqual(steps[-1], 6, "the last note clinks highest")
        self.assertGreater(min(score for _, score in clinks), 0.9, found)

    def test_the_total_is_heard_as_the_payment_starts_in_every_language(self):
        data, level, floor, shop, price = self.level_one()
        keyed, total = calculator_script(floor.listed, price)
        # The last item falls into the bag; the purse comes forward over 1 s and the total is said.
        script = shop + keyed + "wait 4\n"
        games = {}
        for code in LANGUAGES:  # at once: each is paced to real time
            store = self.work / f"{code}-data"
            shutil.copytree(data, store)
            games[code] = (self.window(f"voice-{code}", *level, "--lang", code, script=script, data=store), self.raw)
        packs = pathlib.Path(os.environ["MINIMART"]).parent / "assets" / "sounds" / "voices"
        for code, (game, raw) in games.items():
            with self.subTest(code):
                self.assertEqual(game.wait(timeout=DEADLINE * 2), 0, (self.work / f"voice-{code}.stderr").read_text())
                out = Output(raw)
                said = Clips.packed(self.work, packs / f"{code}.pack", [total, total - 1, total + 1])
                # Where the output starts as the number does: late in the run, after every key and the bag's
                # thump, as the payment starts; heard there, and heard whole as this number, not its neighbours.
                heard = max((said.which(out, at) + (at,) for at in out.onsets()), key=lambda h: h[1])
                self.assertGreater(heard[1], 0.9, f"{code}: the total {total} not heard (best match {heard})")
                start = heard[2] / RATE
                self.assertGreater(start, out.seconds() - 4, f"{code}: heard at {start:.2f} s of {out.seconds():.2f}")
                self.assertGreater(out.rms(start, start + 0.3), 0.02, f"{code}: quiet at {start:.2f} s")
                whole = {n: said.whole_match(out, heard[2], f"{code}-{n}") for n in (total, total - 1, total + 1)}
                self.assertGreater(whole[total], 0.7, f"{code}: {whole}")
                self.assertGreater(whole[total], max(whole[total - 1], whole[total + 1]) + 0.1, f"{code}: {whole}")

    def test_on_a_give_change_level_the_total_then_what_was_paid_is_heard_whole(self):
        # Level 1 made a give-change level, in English: the total is said as the payment starts, and what the
        # customer paid waits for it to end, each heard whole.
        self.scenes = self.work / "scenes"
        shutil.copytree(e2e.REAL, self.scenes)
        table = json.loads((self.scenes / "levels.json").read_text())
        table["levels"][0]["change"] = True
        (self.scenes / "levels.json").write_text(json.dumps(table))
        data, level, floor, shop, price = self.level_one("change-data", "--lang", "en")
        keyed, total = calculator_script(floor.listed, price)
        paid = min(n for n in (1, 2, 5, 10, 20, 50, 100) if n > total)
        out, _ = self.finish(self.window("change", *level, script=shop + keyed + "wait 6\n", data=data), "change")
        packs = pathlib.Path(os.environ["MINIMART"]).parent / "assets" / "sounds" / "voices"
        said = Clips.packed(self.work, packs / "en.pack", [total, paid])
        # The total, heard whole where an onset starts as it does.
        score, total_at = max((said.whole_match(out, at, f"en-{total}"), at) for at in out.onsets())
        self.assertGreater(score, 0.7, f"the total {total} not heard whole")
        # What was paid follows it with no gap, so with no onset of its own: looked for from just before the
        # total's end. Had it cut the total short, it would start earlier and not be found here.
        total_end = total_at + len(said.whole[f"en-{total}"])
        starts = [(said.which(out, at), at) for at in range(total_end - RATE // 20, total_end + RATE // 2, 32)]
        (name, _), paid_at = max(starts, key=lambda s: s[0][1])
        self.assertEqual(name, f"en-{paid}", f"after the total: {starts[:3]}")
        self.assertGreater(said.whole_match(out, paid_at, f"en-{paid}"), 0.7, f"{paid} not heard whole")

if __name__ == "__main__":
    e2e.main()
