"""The README's input script, taken from the README's own text, plays as written on a fresh store; it is also
tests/play.txt, which the README's examples run."""
import json
import pathlib

import e2e

ROOT = pathlib.Path(__file__).parents[2]


def plain_blocks(text):
    """The fenced blocks that name no language (```, not ```json), in order."""
    blocks, inside, plain = [], False, False
    for line in text.splitlines(keepends=True):
        if line.startswith("```"):
            if not inside:
                plain = line.strip() == "```"
                if plain:
                    blocks.append("")
            inside = not inside
        elif inside and plain:
            blocks[-1] += line
    return blocks


class Readme(e2e.Case):
    scenes = e2e.REAL

    def test_the_example_script_runs_as_written(self):
        readme = (ROOT / "README.md").read_text()
        script = plain_blocks(readme[readme.index("**expect-log** looks back"):])[0]
        self.assertEqual(script, (ROOT / "tests" / "play.txt").read_text(), "tests/play.txt is the README's script")
        run = self.game(script=script)
        self.assertPassed(run)
        self.assertIn("Game is in the starting state", run.log)
        self.assertEqual(json.loads(self.read("shop.json"))["scene"], "shopping")
        self.assertGreater((self.work / "dragged.png").stat().st_size, 10000)


if __name__ == "__main__":
    e2e.main()
