#!/usr/bin/env python3
"""Writes the seed corpus of encode_fuzzer: each file is a little-endian SizeID word and data.

Usage: make_corpus.py [directory]   (default: corpus/ next to this script)

Only the seeds named here are (re)written; other files in the directory, such as inputs kept
from fuzzing runs, stay.
"""
import pathlib
import struct
import sys

AUTO_SQUARE = 30
AUTO_ANY = 31
EXACT = 0x8000


def word(size_byte, selector=0, exact=False):
    return size_byte | selector << 8 | (EXACT if exact else 0)


SEEDS = {
    # SizeID words
    "whole-auto-square": (0xFFFFFFFF, b"Whole word AutoSquare"),
    "whole-auto-any": (0xFFFFFFFE, b"Whole word AutoAny"),
    "auto-square-byte": (word(AUTO_SQUARE), b"HELLO WORLD"),
    "auto-any-byte": (word(AUTO_ANY), b"HELLO WORLD"),
    "size-byte-above-auto": (word(200, 5, True), b"size byte 200"),
    "ignored-high-bits": (0xABCD7000 | word(3, 5), b"HELLO"),
    "exact-fits": (word(0, 5, True), b"123456"),
    "exact-too-small": (word(0, 5, True), b"ABCDEFG"),
    "grows-from-10x10": (word(0, 5), b"ABCDEFGHIJKL"),
    "largest-exact": (word(23, 0, True), b"x"),
    "rectangle-8x18": (word(24, 0, True), b"ABCDE"),
    "rectangle-8x32": (word(25), b"0123456789"),
    "rectangle-12x26-grows": (word(26, 5), b"x" * 23),
    "rectangle-16x48": (word(29, 0, True), b"Rectangle 16x48 with text"),
    "rectangle-grows-to-square": (word(27, 5), b"x" * 50),
    # each selector, the invalid ones included
    **{
        f"selector-{s:02d}": (word(AUTO_ANY, s), b"Selector Test 123 *>\r abc")
        for s in range(16)
    },
    # data shapes
    "empty": (word(0), b""),
    "short-word-only": (0, b""),
    "nul-bytes": (word(AUTO_SQUARE), b"\x00\x00A\x00"),
    "digit-run": (word(AUTO_SQUARE), b"0123456789" * 12 + b"1"),
    "digit-run-c40": (word(AUTO_SQUARE, 1), b"9" * 61),
    "extended-bytes": (word(AUTO_SQUARE), bytes(range(128, 256))),
    "every-byte-base256": (word(AUTO_SQUARE, 6), bytes(range(256))),
    "text-lower": (word(AUTO_ANY, 3), b"lower case text for text mode"),
    "x12-set": (word(AUTO_ANY, 2), b"X12*>\rSET 0123"),
    "edifact-set": (word(AUTO_ANY, 4), b"EDIFACT@[\\]^ 09:;"),
    "c40-then-look-ahead": (word(AUTO_SQUARE, 8), b"C40 START" * 6 + b"then bytes \xe9\xff"),
    "mixed-schemes": (word(AUTO_SQUARE), b"ABC123abc\xe9*>\r" * 4),
    "most-digits": (word(AUTO_SQUARE, 5), b"7" * 3116),
    "too-many-entries": (word(AUTO_SQUARE), b"7" * 3117),
    "no-symbol-fits": (word(AUTO_SQUARE, 6), bytes([0xA5]) * 1600),
    # escapes
    "tilde-literal": (word(AUTO_SQUARE), b"~~A~~"),
    "tilde-at-end": (word(AUTO_SQUARE), b"AB~"),
    "tilde-unknown": (word(AUTO_SQUARE), b"~x~9~"),
    "control-escapes": (word(AUTO_SQUARE), b"~@~A~M~Z"),
    "byte-escape": (word(AUTO_SQUARE), b"~d065~d000~d255"),
    "byte-escape-faults": (word(AUTO_SQUARE), b"~d256~d12x~d9"),
    "fnc1-first": (word(AUTO_SQUARE), b"~10112345678901234~1"),
    "fnc1-second-letter": (word(AUTO_SQUARE, 5), b"A~1BC"),
    "fnc1-second-digits": (word(AUTO_SQUARE, 5), b"12~1AB"),
    "fnc1-later": (word(AUTO_SQUARE), b"1234~1AB~1CD"),
    "fnc1-c40": (word(AUTO_SQUARE, 1), b"AB~1CD"),
    "fnc1-edifact": (word(AUTO_SQUARE, 4), b"AB~1"),
    "fnc1-base256": (word(AUTO_SQUARE, 6), b"~1\xe9"),
    "eci-leading": (word(AUTO_SQUARE), b"~7000026\xc3\xa9"),
    "eci-after-data": (word(AUTO_SQUARE), b"AB~7000003XY"),
    "eci-two-byte": (word(AUTO_SQUARE), b"~7000899\x00\x01"),
    "eci-three-byte": (word(AUTO_SQUARE), b"~7999999A"),
    "eci-short": (word(AUTO_SQUARE), b"~700002"),
    "eci-not-digits": (word(AUTO_SQUARE), b"~70000a6B"),
    "append": (word(AUTO_SQUARE), b"~2[1][77][3]HELLO"),
    "append-extremes": (word(AUTO_SQUARE), b"~2[16][64515][16]~1A"),
    "append-empty-file-id": (word(AUTO_SQUARE), b"~2[2][][5]A"),
    "append-missing-field": (word(AUTO_SQUARE), b"~2[1][77]"),
    "append-no-control-block": (word(AUTO_SQUARE), b"~2[x][1][2]"),
    "append-bad-sequence": (word(AUTO_SQUARE), b"~2[17][1][2]"),
    "append-bad-total": (word(AUTO_SQUARE), b"~2[1][1][1]"),
    "append-bad-file-id": (word(AUTO_SQUARE), b"~2[1][64516][2]"),
    "append-file-id-low-255": (word(AUTO_SQUARE), b"~2[1][255][2]"),
    "append-not-at-start": (word(AUTO_SQUARE), b"A~2[1][1][2]"),
    "reader-programming": (word(AUTO_SQUARE), b"~3HELLO"),
    "reader-programming-fnc1": (word(AUTO_SQUARE, 5), b"~3~1AB"),
    "macro-05": (word(AUTO_SQUARE), b"~5HELLO"),
    "macro-06": (word(AUTO_SQUARE), b"~6~7000026A"),
    "header-not-at-start": (word(AUTO_SQUARE), b"A~3~5~6"),
}


def main():
    here = pathlib.Path(__file__).resolve().parent
    target = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else here / "corpus"
    target.mkdir(parents=True, exist_ok=True)
    for name, (size_word, data) in SEEDS.items():
        (target / name).write_bytes(struct.pack("<I", size_word) + data)
    # Inputs shorter than the word itself.
    (target / "short-input-2-bytes").write_bytes(b"\x1e\x05")
    (target / "short-input-empty").write_bytes(b"")


if __name__ == "__main__":
    main()
