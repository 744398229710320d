"""The built voice packs (scripts/voices.py): every number from 1 to the largest total and every page line is in
each language's pack, each clip is a whole Ogg Vorbis file when joined to the pack's header, and each number's
clip says that number.

The text given to espeak-ng is in the pack: a number's digits. What espeak-ng makes of them is held to the table
of number words (number_words.py, itself held to hand-checked numbers where languages trip: teens, the French
seventies and nineties, elisions, "cien" and "cem"): the phonemes of the digits n must be near those of the words
for n, and no nearer to the words of any number easily mistaken for it (n +- 1, 2, 9, 10, 11, 20, 100,
the digits swapped, the teen for the ten).

    test_voices.py PACK_DIR LARGEST ESPEAK SOX WORK_DIR
"""
import array
import pathlib
import subprocess
import sys
import unittest

import number_words

sys.path.insert(0, str(pathlib.Path(__file__).parents[2] / "scripts"))
from voices import VOICES  # noqa: E402  the voice each language's pack is spoken in

PACKS, LARGEST, ESPEAK, SOX, WORK = None, None, None, None, None
PAGES = ["start", "win", "lose", "break"]
RATE = 16000

HAND_CHECKED = {
    "en": {1: "one", 13: "thirteen", 15: "fifteen", 40: "forty", 99: "ninety-nine", 100: "one hundred",
           115: "one hundred fifteen", 203: "two hundred three"},
    "de": {1: "eins", 16: "sechzehn", 17: "siebzehn", 21: "einundzwanzig", 30: "dreißig", 97: "siebenundneunzig",
           100: "einhundert", 101: "einhunderteins", 111: "einhundertelf", 200: "zweihundert"},
    "fr": {17: "dix-sept", 21: "vingt-et-un", 71: "soixante-et-onze", 77: "soixante-dix-sept", 80: "quatre-vingts",
           81: "quatre-vingt-un", 91: "quatre-vingt-onze", 100: "cent", 180: "cent quatre-vingts",
           200: "deux cents", 201: "deux cent un"},
    "es": {16: "dieciséis", 21: "veintiuno", 22: "veintidós", 31: "treinta y uno", 100: "cien", 101: "ciento uno",
           115: "ciento quince", 200: "doscientos"},
    "it": {21: "ventuno", 23: "ventitré", 28: "ventotto", 100: "cento", 101: "centouno", 180: "centottanta",
           200: "duecento", 203: "duecentotre"},
    "pt": {16: "dezasseis", 19: "dezanove", 21: "vinte e um", 100: "cem", 101: "cento e um",
           123: "cento e vinte e três", 200: "duzentos"},
}


def read_pack(code):
    """{key: (words, clip file bytes)}"""
    data = (PACKS / f"{code}.pack").read_bytes()
    index, body = data.split(b"\n\n", 1)
    lines = index.decode("utf-8").split("\n")
    assert lines[0] == "minimart voices 1", lines[0]
    header = None
    clips = {}
    for line in lines[1:]:
        key, at, length, *words = line.split("\t")
        part = body[int(at):int(at) + int(length)]
        if key == "header":
            header = part
        else:
            clips[key] = (words[0] if words else "", part)
    return {k: (w, header + b) for k, (w, b) in clips.items()}


def ogg_seconds(ogg):
    """The length of an Ogg Vorbis file from its last page's granule position; fails on a damaged page."""
    at, granule = 0, 0
    while at < len(ogg):
        if ogg[at:at + 4] != b"OggS":
            raise ValueError(f"no Ogg page at byte {at}")
        granule = int.from_bytes(ogg[at + 6:at + 14], "little")
        count = ogg[at + 26]
        at += 27 + count + sum(ogg[at + 27:at + 27 + count])
    return granule / RATE


def phonemes(voice, texts):
    """espeak-ng's phonemes of each text, as letters only (no stress, length or pause marks)."""
    out = subprocess.run([ESPEAK, "-v", voice, "-x", "-q"], input="\n\n".join(texts) + "\n", capture_output=True,
                         text=True, check=True).stdout
    lines = [line for line in out.split("\n") if line.strip()]
    assert len(lines) == len(texts), f"{len(texts)} texts, {len(lines)} lines of phonemes"
    return ["".join(c for c in line if c.isalpha()) for line in lines]


# espeak-ng says a word in a compound, or unstressed, a little otherwise than alone: a vowel more open, shut or
# reduced, a consonant voiced or not, an r rolled or not, a nasal end. Those say little of which number it is:
# half an edit. (Its reading of the words also has faults of its own, such as the t of "quatre-vingt-sept", so a
# number's digits may read as near to a neighbour's words as to its own; never nearer.)
NEAR = str.maketrans("vdzbgZEyOIUwNmR", "ftspkSeeoiuunnr")


def distance(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        prev, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            swap = 0 if ca == cb else 0.5 if ca.translate(NEAR) == cb.translate(NEAR) else 1
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + swap)
    return row[-1]


def mistakable(n):
    near = {n + d for d in (-100, -20, -11, -10, -9, -2, -1, 1, 2, 9, 10, 11, 20, 100)}
    tens, ones = divmod(n % 100, 10)
    near.add(n - n % 100 + ones * 10 + tens)  # 37 for 73
    if tens == 1 and ones >= 3:
        near.add(n - n % 100 + ones * 10)  # seventy for seventeen
    if ones == 0 and tens >= 3:
        near.add(n - n % 100 + 10 + tens)  # seventeen for seventy
    return sorted(m for m in near if 1 <= m <= LARGEST and m != n)


class Packs(unittest.TestCase):
    packs = {}

    @classmethod
    def setUpClass(cls):
        cls.packs = {code: read_pack(code) for code in VOICES}

    def test_every_number_and_page_line_is_there_as_a_whole_clip(self):
        want = {str(n) for n in range(1, LARGEST + 1)} | set(PAGES)
        for code, pack in self.packs.items():
            with self.subTest(code):
                self.assertEqual(set(pack), want)
                for key, (words, ogg) in pack.items():
                    seconds = ogg_seconds(ogg)
                    self.assertTrue(0.15 <= seconds <= 4, f"{code} {key} ({words}): {seconds:.2f} s")

    def test_a_clip_sounds(self):
        # sox decodes the joined file: a number's and a page line's clips are heard, not silence.
        WORK.mkdir(parents=True, exist_ok=True)
        for code, pack in self.packs.items():
            for key in ("1", str(LARGEST), "lose"):
                with self.subTest(f"{code} {key}"):
                    file = WORK / f"{code}-{key}.ogg"
                    file.write_bytes(pack[key][1])
                    raw = subprocess.run([SOX, str(file), "-t", "raw", "-e", "signed", "-b", "16", "-"],
                                         capture_output=True, check=True).stdout
                    samples = array.array("h")
                    samples.frombytes(raw[: len(raw) // 2 * 2])
                    self.assertGreater(max(abs(v) for v in samples), 8000, "near silent")

    def test_the_table_of_number_words_at_the_hand_checked_numbers(self):
        for code, table in HAND_CHECKED.items():
            for n, words in table.items():
                with self.subTest(f"{code} {n}"):
                    self.assertEqual(number_words.words(code, n), words)

    def test_each_number_says_the_words_of_the_table(self):
        numbers = range(1, LARGEST + 1)
        for code, voice in VOICES.items():
            given = [self.packs[code][str(n)][0] for n in numbers]
            table = [number_words.words(code, n) for n in numbers]
            said, words = phonemes(voice, given), phonemes(voice, table)
            for n in numbers:
                with self.subTest(f"{code} {n}"):
                    self.assertEqual(given[n - 1], str(n), "the digits are given to espeak-ng")
                    own = distance(said[n - 1], words[n - 1])
                    nearest = min((distance(said[n - 1], words[m - 1]), m) for m in mistakable(n))
                    self.assertLessEqual(own, max(2, len(words[n - 1]) // 5),
                                         f"said [{said[n - 1]}], the words {table[n - 1]!r} are [{words[n - 1]}]")
                    self.assertLessEqual(own, nearest[0], f"said [{said[n - 1]}]: nearer the words of {nearest[1]}")


if __name__ == "__main__":
    PACKS, LARGEST, ESPEAK, SOX, WORK = (pathlib.Path(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4],
                                         pathlib.Path(sys.argv[5]))
    unittest.main(argv=sys.argv[:1], verbosity=2)
