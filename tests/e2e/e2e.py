"""Shared by the end-to-end tests: run the real `minimart` binary headless and read what it did.

Every test_<name>.py here is one CTest test, e2e.<name> (label e2e), run by tests/e2e/CMakeLists.txt as
`python3 test_<name>.py` with MINIMART, E2E_FIXTURES, E2E_SCENES and E2E_WORK set. Only the standard library.

A new case is a method on a `Case` subclass, in an existing file or a new test_<name>.py that does `import e2e`
and ends with `if __name__ == "__main__": e2e.main()` (the build picks new files up by itself):

    class Ping(e2e.Case):                    # runs on the fixtures in tests/e2e/scenes;
        def test_tap_logs_the_click(self):     # `scenes = e2e.REAL` in the class runs on the real scenes/
            run = self.game("--scene", "e2e_start", script="tap Ping\ndump after.json\n")
            self.assertPassed(run)             # status 0, else fails showing the script and the whole log
            self.assertIn('No method "Ping"', run.log)
            self.assertEqual(self.dump("after.json").get("Crate")["position"][:2], [2.0, 1.0])

Each method runs in a fresh folder of its own (`self.work`, also the binary's working folder, so relative file
names in scripts land there) with its own settings store (`self.data`). To run one file by hand from the build
folder: `ctest -R e2e.menus --output-on-failure`, or `ctest -R e2e.menus -V` for the command line it runs.
"""
import json
import os
import pathlib
import re
import shutil
import subprocess
import unittest

FIXTURES = pathlib.Path(os.environ.get("E2E_FIXTURES", pathlib.Path(__file__).parent / "scenes"))
REAL = pathlib.Path(os.environ.get("E2E_SCENES", pathlib.Path(__file__).parents[2] / "scenes"))
WORK = pathlib.Path(os.environ.get("E2E_WORK", "/tmp/minimart-e2e"))
TIMEOUT = 60  # seconds for one run of the binary; a hung run fails its case instead of stalling ctest


LOCALE = ("LC_ALL", "LC_MESSAGES", "LANG", "MINIMART_LANGUAGES")


class Run:
    """One finished run of the binary: its status, standard output and error, the --log file and the script."""

    def __init__(self, args, rc, out, err, log, script):
        self.args, self.rc, self.out, self.err, self.log, self.script = args, rc, out, err, log, script

    def __str__(self):
        text = f"minimart {' '.join(self.args)}\nstatus {self.rc}\nstderr:\n{self.err}"
        if self.script is not None:
            text += f"\nscript:\n{self.script}"
        return text + f"\nlog:\n{self.log if self.log is not None else self.out}"


class Dump:
    """A `dump FILE` of the loaded objects: a list of records with path, active flags, position and components."""

    def __init__(self, path):
        self.data = json.loads(pathlib.Path(path).read_text())  # the whole dump: objects, sounds, channels...
        self.objects = self.data["objects"]

    def get(self, path):
        """The object at `path`, or None."""
        return next((o for o in self.objects if o["path"] == path), None)

    def matching(self, pattern):
        """(match, object) for every object whose whole path matches the regular expression, in dump order."""
        found = []
        for o in self.objects:
            m = re.fullmatch(pattern, o["path"])
            if m:
                found.append((m, o))
        return found


class Case(unittest.TestCase):
    scenes = FIXTURES

    def setUp(self):
        self.work = WORK / self._testMethodName
        shutil.rmtree(self.work, ignore_errors=True)
        self.work.mkdir(parents=True)
        self.data = self.work / "data"

    def write(self, name, text):
        (self.work / name).write_text(text)
        return name

    def read(self, name):
        return (self.work / name).read_text()

    def minimart(self, *args, script=None, env=None):
        """Runs the binary in `self.work` on `self.scenes`. With `script`, it is written to script.txt (or the
        name in `script_name`) first; a `--log FILE` given in args is read back into `Run.log`. `env`: variables
        set (or, as "", emptied) for this run."""
        args = [str(a) for a in args]
        # The words are English unless a case asks for a language: the tester's own locale doesn't leak in.
        mine = {k: v for k, v in os.environ.items() if k not in LOCALE}
        env = dict(mine, MINIMART_SCENES=str(self.scenes), **(env or {}))
        proc = subprocess.run([os.environ.get("MINIMART", "minimart"), *args], cwd=self.work, env=env,
                              capture_output=True, text=True, timeout=TIMEOUT)
        log = None
        if "--log" in args:
            log_file = self.work / args[args.index("--log") + 1]
            log = log_file.read_text() if log_file.exists() else None
        return Run(args, proc.returncode, proc.stdout, proc.stderr, log, script)

    def game(self, *args, script=None, script_name="script.txt", data=None, log="run.log", env=None):
        """A headless game run with seed 1 and the case's store (or `data`). With `script`, it is the input
        script; the log goes to `log` (None: on standard output)."""
        args = ["--headless", "--seed", "1", "--data-dir", data or self.data, *args]
        if script is not None:
            args += ["--input", self.write(script_name, script)]
        if log is not None:
            args += ["--log", log]
        return self.minimart(*args, script=script, env=env)

    def settings(self, *args, data=None):
        return self.minimart("settings", "--data-dir", data or self.data, *args)

    def dump(self, name):
        return Dump(self.work / name)

    def assertPassed(self, run):
        self.assertEqual(run.rc, 0, f"the run failed:\n{run}")

    def assertFails(self, run, status, stderr_part):
        self.assertEqual(run.rc, status, f"expected status {status}:\n{run}")
        self.assertIn(stderr_part, run.err)


def main():
    unittest.main(module="__main__", verbosity=2)
