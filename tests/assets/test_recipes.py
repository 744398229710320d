#!/usr/bin/env python3
"""The sound recipe language (scripts/sound_recipe.py): what each step runs, as a table of recipes and the commands
they plan; real renders where only sox can tell (a tune's exact length, speech mixed with a tone); and each kind of
bad recipe stopped with a message that names the problem, leaving no output behind.

    test_recipes.py SOX ESPEAK WORK_DIR
"""
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import sound_recipe  # noqa: E402

SOX, ESPEAK, WORK = sys.argv[1:4] if len(sys.argv) >= 4 else ("sox", "espeak-ng", "/tmp/recipe-cases")
N = "WORK/notes/"
FINAL = ["sox", "WORK/out.sox", "-C", "3", "WORK/final.ogg", "rate", "22050", "channels", "1", "gain", "-n", "-1"]


def tone(key, tone_name, samples, attack, fade, voice="sine"):
    return ["sox", "-r", "44100", "-c", "1", "-n", f"{N}{key}_{tone_name.replace('#', '_')}.sox", "synth", f"{samples}s", voice,
            tone_name, "fade", "h", f"{attack}s", f"{samples}s", f"{fade}s"]


# (case, recipe, the commands it plans before the final encode[, that encode when not FINAL]).
PLANS = [
    ("a sox step maps @names to scratch files, and -n in the files to a silent mono input",
     "sox -n @a synth 0.1 sine 440\nsox @a -n @out gain -n -3",
     [["sox", "-r", "44100", "-c", "1", "-n", "WORK/a.sox", "synth", "0.1", "sine", "440"],
      ["sox", "WORK/a.sox", "-r", "44100", "-c", "1", "-n", "WORK/out.sox", "gain", "-n", "-3"]]),
    ("comments go at a line start or after a space; F#4 stays a note; an indented line joins the step above",
     "# a comment\ntune @out beat=0.1 release=0.5   # trailing\n    F#4",
     [tone("sine_F_4_4410_2205_220", "F#4", 4410, 220, 2205),
      ["move", f"{N}sine_F_4_4410_2205_220_F_4.sox", f"{N}sine_F_4_4410_2205_220.sox"],
      ["copy", f"{N}sine_F_4_4410_2205_220.sox", "WORK/out.sox"]]),
    ("notes sit on exact samples, a rest is silence, a chord is mixed, a repeated note is made once",
     "tune @out voice=square beat=0.1 attack=0.01 release=1 C5:0.5 -:0.25 C5:0.5 E4+G4",
     [tone("square_C5_2205_1764_441", "C5", 2205, 441, 1764, "square"),
      ["move", f"{N}square_C5_2205_1764_441_C5.sox", f"{N}square_C5_2205_1764_441.sox"],
      ["sox", "-r", "44100", "-c", "1", "-n", f"{N}square___1102_661_441.sox", "trim", "0", "1102s"],
      tone("square_E4_G4_4410_3969_441", "E4", 4410, 441, 3969, "square"),
      tone("square_E4_G4_4410_3969_441", "G4", 4410, 441, 3969, "square"),
      ["sox", "-m", f"{N}square_E4_G4_4410_3969_441_E4.sox", f"{N}square_E4_G4_4410_3969_441_G4.sox",
       f"{N}square_E4_G4_4410_3969_441.sox"],
      ["sox", f"{N}square_C5_2205_1764_441.sox", f"{N}square___1102_661_441.sox",
       f"{N}square_C5_2205_1764_441.sox", f"{N}square_E4_G4_4410_3969_441.sox", "WORK/out.sox"]]),
    ("say speaks with espeak-ng's options and trims the silence around the words",
     "say @out -v en-us -s 160 : Let's play!",
     [["espeak-ng", "-v", "en-us", "-s", "160", "-w", "WORK/speech.wav", "Let's play!"],
      ["sox", "WORK/speech.wav", "WORK/out.sox", "rate", "44100", "silence", "1", "0.005", "0.2%", "reverse",
       "silence", "1", "0.005", "0.2%", "reverse"]]),
    ("peak and quality set the final encode",
     "sox -n @out synth 0.1 sine 440\npeak -3\nquality 1",
     [["sox", "-r", "44100", "-c", "1", "-n", "WORK/out.sox", "synth", "0.1", "sine", "440"]],
     FINAL[:3] + ["1"] + FINAL[4:-1] + ["-3"]),
]

# (case, recipe, what the message says): refused before anything runs.
REFUSED = [
    ("unknown step, with its line", "sox -n @a synth 0.1 sine 440\nplay @out", ":2: unknown step 'play @out'"),
    ("indented first line", "  sox -n @out synth 0.1 sine 440", ":1: indented line with no step above it"),
    ("no @out", "sox -n @a synth 0.1 sine 440", ":end: the recipe never writes @out"),
    ("bad note", "tune @out C5 H5", "'H5' is not a note like C5, F#4 or Bb3"),
    ("bad beat", "tune @out beat=fast C5", "'fast' is not a plain decimal number"),
    ("bad length", "tune @out C5:1/2", "'1/2' is not a plain decimal number"),
    ("tune without notes", "tune @out voice=sine", "tune without notes"),
    ("tune without a name", "tune C5 E5", "tune @name ... notes"),
    ("semicolon", "sox -n @out synth 0.1 sine 440 ; echo hi", "may not contain"),
    ("say without words", "say @out -v en-us", "say needs ': words'"),
    ("say without a name", "say : Hello", "say @name [options] : words"),
    ("peak above zero", "sox -n @out synth 0.1 sine 440\npeak 3", "peak takes a negative dB"),
    ("quality past 10", "sox -n @out synth 0.1 sine 440\nquality 11", "quality takes 0..10"),
]


class Plans(unittest.TestCase):
    def test_each_step_plans_its_commands(self):
        for case, recipe, want, *final in PLANS:
            with self.subTest(case):
                got = sound_recipe.plan(recipe)
                self.assertEqual(got[:-1], want, case)
                self.assertEqual(got[-1], final[0] if final else FINAL, "the final encode")

    def test_bad_recipes_are_refused_by_line(self):
        for case, recipe, message in REFUSED:
            with self.subTest(case):
                with self.assertRaises(sound_recipe.RecipeError) as e:
                    sound_recipe.plan(recipe)
                line = e.exception.line
                self.assertIn(message, f":{line}: {e.exception}", case)


class Renders(unittest.TestCase):
    def render(self, name, text):
        """Runs the tool as the build does: (exit code, its messages, the output's path)."""
        recipe = os.path.join(WORK, name + ".recipe")
        out = os.path.join(WORK, "out", name + ".ogg")
        with open(recipe, "w", encoding="utf-8") as f:
            f.write(text)
        p = subprocess.run([sys.executable, "-B", sound_recipe.__file__, recipe, out, "--work",
                            os.path.join(WORK, "work", name), "--sox", SOX, "--espeak", ESPEAK],
                           capture_output=True, text=True)
        return p.returncode, p.stdout + p.stderr, out

    def test_a_tune_lasts_exactly_its_beats(self):
        # Fractional beats, rests, chords, sharps, comments and a continued line: 5 beats of 0.08 s must come out
        # as exactly 0.4 s (8820 samples at 22050 Hz).
        rc, log, out = self.render("timing", "# a comment line\n"
                                   "tune @out voice=triangle beat=0.08 release=0.5   # trailing comment\n"
                                   "    C5:1.5 -:0.25 E5+G5:2.25\n"
                                   "    F#4\n"
                                   "peak -3\n")
        self.assertEqual(rc, 0, log)
        samples = subprocess.run([SOX, "--i", "-s", out], capture_output=True, text=True).stdout.strip()
        self.assertEqual(samples, "8820")

    def test_speech_mixes_with_a_tone(self):
        # Both sides must be at one rate for sox to mix.
        rc, log, _ = self.render("speech", "say @v -v en-us -s 160 : Hello\n"
                                 "sox -n @tone synth 0.3 sine 880\n"
                                 "sox -m @v @tone @out\n")
        self.assertEqual(rc, 0, log)

    def test_failures_name_the_problem_and_leave_no_output(self):
        cases = [
            ("clip", "sox -n @out synth 0.2 square 440 lowpass 2000", "clipped"),
            ("silent", "sox -n @out trim 0 0.5", "is silent"),
            ("unknown", "sox -n @a synth 0.1 sine 440\nplay @out", ":2: unknown step"),
            ("bad_tool_args", "sox -n @out synth 0.1 nosuchvoice 440", "command failed"),
            ("bad_peak", "sox -n @out synth 0.1 sine 440\npeak 3", "peak takes a negative dB"),
        ]
        for name, body, expect in cases:
            with self.subTest(name):
                rc, log, out = self.render(name, body + "\n")
                self.assertNotEqual(rc, 0, f"rendered, expected an error with '{expect}'")
                self.assertIn(expect, " ".join(log.split()))
                self.assertFalse(os.path.exists(out), f"failed but left {out} behind")


if __name__ == "__main__":
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    unittest.main(argv=[sys.argv[0]], verbosity=1)
