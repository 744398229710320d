#!/usr/bin/env python3
"""Makes one language's voices: the numbers 1 to LARGEST and the pages' lines (from the language's text table),
spoken by espeak-ng, slowed and brightened by sox, as Vorbis clips gathered into one pack (sounds/voices/CODE.pack).

    voices.py CODE --texts DIR --largest N --out PACK --work DIR [--sox SOX] [--espeak ESPEAK] [--jobs J]

A pack is a text index, a blank line, then the clips' bytes:
    minimart voices 1
    header<TAB>OFFSET<TAB>LENGTH
    KEY<TAB>OFFSET<TAB>LENGTH<TAB>TEXT         one a clip: "32", "start", ...; TEXT as given to espeak-ng
Offsets count from the first byte after the blank line. Every clip is encoded alike, so their Ogg Vorbis headers
are the same bytes: kept once, as "header", and a clip's file is the header followed by its own bytes.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys

# espeak-ng's voice for each language; +f3 is its friendliest female variant.
VOICES = {"en": "en-us", "de": "de", "fr": "fr-fr", "es": "es", "it": "it", "pt": "pt"}
# The lines the pages say, from the language's text table: what a child who can't read yet needs to hear.
PAGE_LINES = {"start": ["start.title"], "win": ["win.wellDone"], "lose": ["lose.timesUp", "lose.tryAgain"],
              "break": ["page.break"]}
RATE = 16000  # speech needs no more; a quarter less to download than the effects' 22050


class VoiceError(Exception):
    pass


def page_lines(texts_dir, code):
    def table(c):
        with open(os.path.join(texts_dir, f"{c}.json"), encoding="utf-8") as f:
            return json.load(f)["texts"]
    english = table("en")
    own = table(code) if code != "en" else english
    lines = {}
    for key, ids in PAGE_LINES.items():
        parts = []
        for i in ids:
            text = own.get(i, english.get(i))
            if not isinstance(text, str):
                raise VoiceError(f"{code}.json: \"{i}\" is not a plain text")
            parts.append(text.replace("\n", " "))
        lines[key] = " ".join(parts)
    return lines


def run(cmd):
    p = subprocess.run(cmd, capture_output=True, text=True)
    if p.returncode != 0:
        raise VoiceError(f"command failed ({p.returncode}): {' '.join(cmd)}\n{p.stdout}{p.stderr}")
    if "clipped" in p.stderr:
        raise VoiceError(f"sox clipped: {' '.join(cmd)}\n{p.stderr}")


def speak(code, key, words, work, sox, espeak):
    wav, ogg = os.path.join(work, f"{key}.wav"), os.path.join(work, f"{key}.ogg")
    run([espeak, "-v", VOICES[code] + "+f3", "-p", "70", "-s", "145", "-w", wav, words])
    # Headroom for the treble; slower without going lower (tempo keeps the pitch), brighter, trimmed of espeak's
    # silence, then as loud as the other sounds; Vorbis's lowest quality, plenty for a voice. -R: sox's random
    # draws (the Ogg stream's serial number, the dither) fixed, so every clip has the same header bytes.
    run([sox, "-R", wav, "-C", "-1", ogg, "gain", "-6", "tempo", "-s", "0.88", "treble", "+5", "3000",
         "highpass", "80", "silence", "1", "0.005", "0.2%", "reverse", "silence", "1", "0.005", "0.2%", "reverse",
         "rate", str(RATE), "channels", "1", "gain", "-n", "-1"])
    with open(ogg, "rb") as f:
        return f.read()


def header_length(ogg):
    """Bytes of the pages that hold Vorbis's three header packets (audio starts on a page of its own)."""
    at, packets = 0, 0
    while at < len(ogg):
        if ogg[at:at + 4] != b"OggS" or at + 27 > len(ogg):
            raise VoiceError("not an Ogg stream")
        count = ogg[at + 26]
        lacing = ogg[at + 27:at + 27 + count]
        packets += sum(1 for v in lacing if v < 255)
        at += 27 + count + sum(lacing)
        if packets >= 3:
            return at
    raise VoiceError("no Vorbis headers")


def make(code, texts_dir, largest, out, work, sox, espeak, jobs):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    # A number is given as its digits: espeak-ng's own reading of numbers says them in one phrase, as counted
    # (tests/assets/test_voices.py holds it to a table of the words).
    lines = [(str(n), str(n)) for n in range(1, largest + 1)]
    lines += sorted(page_lines(texts_dir, code).items())
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        clips = list(pool.map(lambda kw: speak(code, kw[0], kw[1], work, sox, espeak), lines))
    head = header_length(clips[0])
    header = clips[0][:head]
    index, data = [f"minimart voices 1\nheader\t0\t{head}\n"], [header]
    at = head
    for (key, words), clip in zip(lines, clips):
        if clip[:head] != header:
            raise VoiceError(f"{key}: its Vorbis header differs from the others'")
        body = clip[head:]
        index.append(f"{key}\t{at}\t{len(body)}\t{words}\n")
        data.append(body)
        at += len(body)
    tmp = out + ".tmp"
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(tmp, "wb") as f:
        f.write("".join(index).encode("utf-8") + b"\n")
        for d in data:
            f.write(d)
    os.replace(tmp, out)
    shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description="Make one language's voice pack.")
    ap.add_argument("code", choices=sorted(VOICES))
    ap.add_argument("--texts", required=True)
    ap.add_argument("--largest", type=int, required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--sox", default="sox")
    ap.add_argument("--espeak", default="espeak-ng")
    ap.add_argument("--jobs", type=int, default=2)
    a = ap.parse_args()
    try:
        make(a.code, a.texts, a.largest, a.out, a.work, a.sox, a.espeak, a.jobs)
    except (VoiceError, OSError, ValueError) as e:
        print(f"voices.py {a.code}: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
