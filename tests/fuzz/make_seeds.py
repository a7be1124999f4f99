#!/usr/bin/env python3
# Makes the fuzzers' seed corpora under corpus/ from the fixture books and a few state
# files of every kind the reader meets (complete, short, another version, a paragraph out
# of range, a longer file). Run: python3 make_seeds.py (rewrites corpus/ byte for byte).
import os
import re
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
BOOKS = os.path.join(HERE, "..", "fixtures", "books")
CORPUS = os.path.join(HERE, "corpus")

RECORD = 6844
VARIABLES = 32     # 179 slots of 20 bytes, the state bytes at 6 and 7
SNAPSHOTS = 3612   # nine blocks of 358 bytes
SAVED = 6834       # nine saved flags


def record(paragraph, version=203, sound=1, coins=0, saved=()):
    r = bytearray(RECORD)
    struct.pack_into("<hb", r, 0, paragraph, sound)
    struct.pack_into("<i", r, 28, version)
    struct.pack_into("<h", r, VARIABLES + 5 * 20 + 6, coins)
    for slot in saved:
        r[SAVED + slot] = 1
        r[SNAPSHOTS + 358 * slot + 10] = 0x2C
    return bytes(r)


def state_seeds():
    yield "empty", b""
    yield "resume_100", record(100, coins=300, saved=(2,))
    yield "short_100", record(100)[:100]
    yield "version_202", record(100, version=202, sound=0)
    yield "paragraph_714", record(714, saved=(0, 8))
    yield "longer_file", record(57) + bytes(range(256)) * 2


def paragraphs(book):
    """The paragraph texts of a fixture book, without headers and comments."""
    for name in sorted(os.listdir(os.path.join(BOOKS, book, "text"))):
        text = open(os.path.join(BOOKS, book, "text", name), encoding="utf-8").read()
        for chunk in re.split(r"^=== \d+\n", text, flags=re.M)[1:]:
            lines = [l for l in chunk.splitlines() if not l.startswith("#")]
            body = " ".join(lines).strip()
            if body:
                yield body.encode("cp1252")


def markup_seeds():
    for book in ("interp_book", "core_markup", "nav_story"):
        for i, text in enumerate(paragraphs(book)):
            # The first hotword tapped with a riddle's answer; the second on a scrambled state.
            yield "%s_%02d" % (book, i), text + b"\0\x00\x00a river"
            yield "%s_%02d_scrambled" % (book, i), text + b"\0\x01\x01THE MOON"


def bookc_seeds():
    for book in ("startup_basic", "nav_story", "interp_book"):
        parts = []
        for name in ("text/" + sorted(os.listdir(os.path.join(BOOKS, book, "text")))[0], "variables.txt", "book.facts"):
            parts.append(open(os.path.join(BOOKS, book, name), "rb").read())
        joined = b"\n%%%%\n".join(parts)
        yield book + "_fixture", b"0" + joined
        yield book + "_full", b"1" + joined


def main():
    for fuzzer, seeds in (("state_file", state_seeds()), ("markup", markup_seeds()), ("bookc", bookc_seeds())):
        folder = os.path.join(CORPUS, fuzzer)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for name, data in seeds:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
