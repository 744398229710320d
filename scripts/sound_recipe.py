#!/usr/bin/env python3
"""Renders one sound recipe (assets/sounds/README has the language) into an OGG with sox and espeak-ng.

    sound_recipe.py RECIPE OUTPUT --work DIR [--sox SOX] [--espeak ESPEAK]
    sound_recipe.py RECIPE --plan            prints the commands the recipe runs, one a line, and runs none

Nothing goes through a shell: every step is an argument list. A failed step stops the recipe with
"RECIPE:LINE: problem" and leaves no output behind.
"""
import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys

# Scratch audio is 44.1 kHz mono (sox's pluck voice needs that rate) so every step can mix and join; only the
# finished sound is resampled to the game's 22050 Hz.
WORK_RATE = 44100
OUT_RATE = 22050


class RecipeError(Exception):
    def __init__(self, line, message):
        super().__init__(message)
        self.line = line


def micro(text, line):
    """ "0.125" -> 125000: plain decimals in millionths, so every note starts on an exact sample."""
    m = re.fullmatch(r"([0-9]*)(\.([0-9]*))?", text)
    if not m or text in ("", "."):
        raise RecipeError(line, f"'{text}' is not a plain decimal number")
    whole = int(m.group(1) or "0")
    frac = int(((m.group(3) or "") + "000000")[:6])
    return whole * 1000000 + frac


def c_identifier(text):
    """A scratch file's name from its parameters: letters, digits and '_', not starting with a digit."""
    name = re.sub(r"[^A-Za-z0-9_]", "_", text)
    return "_" + name if name[:1].isdigit() else name


def steps_of(text):
    """The recipe's steps as (line number, text): comments dropped, indented lines joined onto the step above."""
    # '#' opens a comment at a line start or after a space; F#4 stays a note.
    text = re.sub(r"(\n|[ \t])#[^\n]*", r"\1", "\n" + text)[1:]
    if re.search(r"[;\\\[\]]", text):
        raise RecipeError(None, "recipes may not contain ';', '\\', '[' or ']'")
    steps = []
    for n, raw in enumerate(text.split("\n"), start=1):
        line = raw.strip(" \t\r\n")
        if not line:
            continue
        if raw[:1] in (" ", "\t"):
            if not steps:
                raise RecipeError(n, "indented line with no step above it")
            steps[-1] = (steps[-1][0], steps[-1][1] + " " + line)
        else:
            steps.append((n, line))
    return steps


class Renderer:
    """Turns steps into commands. `run` is given each command as an argument list; it returns sox's stderr."""

    def __init__(self, work, sox, espeak, run, exists):
        self.work, self.sox, self.espeak = work, sox, espeak
        self.run, self.exists = run, exists
        self.peak, self.quality = "-1", "3"

    def ref(self, token):
        m = re.fullmatch(r"@([A-Za-z0-9_]+)", token)
        return os.path.join(self.work, m.group(1) + ".sox") if m else None

    def step(self, n, line):
        kind = re.match(r"[a-z]*", line).group(0)
        handler = {"sox": self.sox_step, "say": self.say, "tune": self.tune, "peak": self.set_peak,
                   "quality": self.set_quality}.get(kind)
        if not handler:
            raise RecipeError(n, f"unknown step '{line}' (expected sox, say, tune, peak or quality)")
        handler(n, line)

    def sox_step(self, n, line):
        # Literal sox arguments; @name is a scratch file, -n a silent mono input at the work rate. Effects never
        # name files, so everything before the last @name is the file section, where alone -n is the null input.
        args = shlex.split(re.sub(r"^sox[ \t]*", "", line))
        last_ref = max((k for k, a in enumerate(args) if a.startswith("@")), default=-1)
        cmd = [self.sox]
        for k, a in enumerate(args):
            path = self.ref(a)
            if path:
                cmd.append(path)
            elif a == "-n" and k < last_ref:
                cmd += ["-r", str(WORK_RATE), "-c", "1", "-n"]
            else:
                cmd.append(a)
        self.run(n, cmd)

    def say(self, n, line):
        # say @name [espeak-ng options] : words
        head, colon, words = line.partition(":")
        if not colon:
            raise RecipeError(n, "say needs ': words'")
        words = words.strip(" \t\r\n")
        head = shlex.split(head)[1:]
        path = self.ref(head[0]) if head else None
        if not path or not words:
            raise RecipeError(n, "say @name [options] : words")
        speech = os.path.join(self.work, "speech.wav")
        self.run(n, [self.espeak] + head[1:] + ["-w", speech, words])
        # espeak-ng pads words with silence; trimmed so a word plays the moment it is due.
        self.run(n, [self.sox, speech, path, "rate", str(WORK_RATE),
                     "silence", "1", "0.005", "0.2%", "reverse", "silence", "1", "0.005", "0.2%", "reverse"])

    def tune(self, n, line):
        # tune @name [voice=.. beat=.. attack=.. release=..] notes...; a note is C5, F#4, Bb3, a chord C4+E4+G4
        # or '-' for a rest, optionally :beats. Each note rises over `attack` s and fades over `release` of it.
        args = shlex.split(line)[1:]
        path = self.ref(args[0]) if args else None
        if not path:
            raise RecipeError(n, "tune @name ... notes")
        opts = {"voice": "sine", "beat": "0.25", "attack": "0.005", "release": "0.9"}
        notes = []
        for a in args[1:]:
            m = re.fullmatch(r"(voice|beat|attack|release)=(.+)", a)
            if m:
                opts[m.group(1)] = m.group(2)
            else:
                notes.append(a)
        if not notes:
            raise RecipeError(n, "tune without notes")
        voice = opts["voice"]
        beat_us, attack_us, release_u = (micro(opts[k], n) for k in ("beat", "attack", "release"))
        attack_s = attack_us * WORK_RATE // 1000000
        at = 0  # in millionths of a beat, so the total stays exact
        parts = []
        for note in notes:
            m = re.fullmatch(r"([^:]+):(.+)", note)
            note, length = (m.group(1), m.group(2)) if m else (note, "1")
            start = at * beat_us // 1000000 * WORK_RATE // 1000000
            at += micro(length, n)
            samples = at * beat_us // 1000000 * WORK_RATE // 1000000 - start
            fade_s = min(samples * release_u // 1000000, samples - attack_s)
            key = c_identifier(f"{voice}_{note}_{samples}_{fade_s}_{attack_s}")
            file = os.path.join(self.work, "notes", key + ".sox")
            if not self.exists(file):
                self.note(n, file, key, note, voice, samples, fade_s, attack_s)
            parts.append(file)
        if len(parts) == 1:
            self.run(n, ["copy", parts[0], path])
        else:
            self.run(n, [self.sox] + parts + [path])

    def note(self, n, file, key, note, voice, samples, fade_s, attack_s):
        if note == "-":
            self.run(n, [self.sox, "-r", str(WORK_RATE), "-c", "1", "-n", file, "trim", "0", f"{samples}s"])
            return
        tone_files = []
        for tone in note.split("+"):
            if not re.fullmatch(r"[A-G][#b]?[0-9]", tone):
                raise RecipeError(n, f"'{tone}' is not a note like C5, F#4 or Bb3")
            tone_file = os.path.join(self.work, "notes", c_identifier(f"{key}_{tone}") + ".sox")
            self.run(n, [self.sox, "-r", str(WORK_RATE), "-c", "1", "-n", tone_file, "synth", f"{samples}s", voice,
                         tone, "fade", "h", f"{attack_s}s", f"{samples}s", f"{fade_s}s"])
            tone_files.append(tone_file)
        if len(tone_files) == 1:
            self.run(n, ["move", tone_files[0], file])
        else:
            self.run(n, [self.sox, "-m"] + tone_files + [file])

    def set_peak(self, n, line):
        # peak <dBFS>: the level the finished sound is normalised to.
        value = re.sub(r"^peak[ \t]+", "", line)
        if not re.fullmatch(r"-[0-9]+(\.[0-9]+)?", value):
            raise RecipeError(n, "peak takes a negative dB value, e.g. peak -3")
        self.peak = value

    def set_quality(self, n, line):
        # quality <0-10>: Vorbis quality; 3 is plenty for short mono effects, long tracks can go lower.
        value = re.sub(r"^quality[ \t]+", "", line)
        if not re.fullmatch(r"[0-9]|10", value):
            raise RecipeError(n, "quality takes 0..10")
        self.quality = value

    def finish(self, final):
        out = os.path.join(self.work, "out.sox")
        if not self.exists(out):
            raise RecipeError("end", "the recipe never writes @out")
        self.run("end", [self.sox, out, "-C", self.quality, final, "rate", str(OUT_RATE), "channels", "1",
                         "gain", "-n", self.peak])


def plan(recipe_text, work="WORK", sox="sox", espeak="espeak-ng"):
    """The commands a recipe runs, as argument lists, without running any (for the recipe language's tests)."""
    commands, made = [], set()

    def run(_, cmd):
        commands.append(cmd)
        made.update(a for a in cmd if a.endswith(".sox"))  # enough to tell a note made before
        return ""

    r = Renderer(work, sox, espeak, run, lambda f: f in made)
    for n, line in steps_of(recipe_text):
        r.step(n, line)
    r.finish(os.path.join(work, "final.ogg"))
    return commands


def render(recipe, output, work, sox, espeak):
    def run(n, cmd):
        if cmd[0] == "copy":
            shutil.copyfile(cmd[1], cmd[2])
            return ""
        if cmd[0] == "move":
            os.replace(cmd[1], cmd[2])
            return ""
        if cmd[0] == sox:
            # Repeatable: noise and dither from a fixed seed, so every build makes the same sound (and clips or
            # not alike).
            cmd = [cmd[0], "-R"] + cmd[1:]
        p = subprocess.run(cmd, capture_output=True, text=True)
        if p.returncode != 0:
            raise RecipeError(n, f"command failed ({p.returncode}): {' '.join(cmd)}\n{p.stdout}{p.stderr}")
        # The final normalise would hide an intermediate that was already distorted.
        if "clipped" in p.stderr:
            raise RecipeError(n, f"sox clipped: {' '.join(cmd)}\n{p.stderr}\nLower a -v or add a gain step.")
        return p.stderr

    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "notes"))
    with open(recipe, encoding="utf-8") as f:
        text = f.read()
    r = Renderer(work, sox, espeak, run, os.path.exists)
    for n, line in steps_of(text):
        r.step(n, line)
    final = os.path.join(work, "final.ogg")
    r.finish(final)
    stat = subprocess.run([sox, final, "-n", "stat"], capture_output=True, text=True).stderr
    m = re.search(r"RMS[ \t]+amplitude:[ \t]+([0-9.]+)", stat)
    if not m:
        raise RecipeError("end", f"could not read the level of {final}:\n{stat}")
    name = os.path.splitext(os.path.basename(recipe))[0]
    if float(m.group(1)) < 0.002:
        raise RecipeError("end", f"{name} is silent (RMS {m.group(1)})")
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    os.replace(final, output)
    shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description="Render a sound recipe into an OGG.")
    ap.add_argument("recipe")
    ap.add_argument("output", nargs="?")
    ap.add_argument("--work", help="scratch folder, emptied first and removed after")
    ap.add_argument("--sox", default="sox")
    ap.add_argument("--espeak", default="espeak-ng")
    ap.add_argument("--plan", action="store_true", help="print the commands instead of running them")
    a = ap.parse_args()
    try:
        if a.plan:
            with open(a.recipe, encoding="utf-8") as f:
                for cmd in plan(f.read()):
                    print(shlex.join(cmd))
            return 0
        if not a.output or not a.work:
            ap.error("OUTPUT and --work are needed to render")
        render(a.recipe, a.output, a.work, a.sox, a.espeak)
    except RecipeError as e:
        where = f"{a.recipe}:{e.line}" if e.line is not None else a.recipe
        print(f"{where}: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
