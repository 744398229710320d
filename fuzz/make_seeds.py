#!/usr/bin/env python3
"""Starting files for the fuzz targets that read binary files, made fresh so the repository keeps no binaries:
settings stores (a sound one, one a crash left with its -wal, a tampered one) and PNGs of each kind the art
pipeline writes (truecolour, with alpha, palette with transparency).

Usage: make_seeds.py SETTINGS_DIR PNG_DIR"""
import os
import shutil
import sqlite3
import struct
import sys
import tempfile
import zlib

settings_dir, png_dir = sys.argv[1:3]
os.makedirs(settings_dir, exist_ok=True)
os.makedirs(png_dir, exist_ok=True)

CREATE = "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)"


def store(name, rows, wal=False, extra=()):
    """A seed as the fuzz target reads it: a flag byte, then the database (and, with the flag odd, the -wal)."""
    with tempfile.TemporaryDirectory() as tmp:
        db = os.path.join(tmp, "settings.db")
        con = sqlite3.connect(db)
        if wal:
            con.execute("PRAGMA journal_mode=WAL")
            con.execute("PRAGMA wal_autocheckpoint=0")
        con.execute(CREATE)
        for sql in extra:
            con.execute(sql)
        con.executemany("INSERT INTO settings VALUES(?, ?)", rows)
        con.commit()
        main = open(db, "rb").read()
        side = open(db + "-wal", "rb").read() if wal and os.path.exists(db + "-wal") else b""
        con.close()
    if side:
        blob = bytes([1, len(main) & 255, len(main) >> 8 & 255]) + main + side
    else:
        blob = bytes([0]) + main
    open(os.path.join(settings_dir, name), "wb").write(blob)


progress = [("level", 3), ("level1star", 3), ("level2star", 2), ("Coins", 650), ("PRIVACY", 1)]
store("sound", progress)
store("crashed", progress, wal=True)
store("tampered", [("level", 1)], extra=["INSERT INTO settings VALUES('Coins', 99999999999)",
                                          "INSERT INTO settings VALUES(x'00ff', 'ten')"])


def png(name, width, height, colour_type, rows, palette=None, trns=None):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", palette)
    if trns:
        out += chunk(b"tRNS", trns)
    raw = b"".join(bytes([y % 5]) + row for y, row in enumerate(rows))  # every filter type
    out += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    open(os.path.join(png_dir, name), "wb").write(out)


w, h = 7, 5
png("rgb.png", w, h, 2, [bytes((x * 30 + y) % 256 for x in range(w * 3)) for y in range(h)])
png("rgba.png", w, h, 6, [bytes((x * 17 + y * 3) % 256 for x in range(w * 4)) for y in range(h)])
png("palette.png", w, h, 3, [bytes((x + y) % 4 for x in range(w)) for y in range(h)],
    palette=bytes(range(12)), trns=bytes([0, 128]))
