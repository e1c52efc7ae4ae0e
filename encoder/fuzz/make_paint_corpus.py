#!/usr/bin/env python3
"""Writes the seed corpus of paint_fuzzer: a size id byte, a call byte, then little-endian
module size, dpi, image type, fore and back colours (32 bits each).

Usage: make_paint_corpus.py [directory]   (default: paint-corpus/ next to this script)

Calls: 0 raster file, 1 vector file, 2 raster stream, 3 vector stream, 4 failing stream
(raster; 10 for vector), 5 metafile.
"""
import pathlib
import struct
import sys

RASTER_FILE, VECTOR_FILE, RASTER_STREAM, VECTOR_STREAM, FAILING, METAFILE = range(6)
FAILING_VECTOR = FAILING + 6
PNG, SVG, EMF, EPS, BMP = range(5)
INT_MIN = -(2**31)
INT_MAX = 2**31 - 1


def seed(size_id, call, module, dpi, image_type, fore=0x000000, back=0xFFFFFF):
    return bytes([size_id, call]) + struct.pack("<iiiII", module, dpi, image_type, fore, back)


SEEDS = {
    "png-10x10": seed(0, RASTER_FILE, 4, 0, PNG),
    "bmp-10x10": seed(0, RASTER_FILE, 4, 0, BMP, 0xFF0000, 0x0000FF),
    "bmp-rectangle": seed(29, RASTER_FILE, 2, 0, BMP),
    "png-stream-144": seed(23, RASTER_STREAM, 1, 0, PNG),
    "bmp-int-min": seed(23, RASTER_FILE, INT_MIN, 0, BMP),
    "bmp-int-min-plus-1": seed(23, RASTER_FILE, INT_MIN + 1, 0, BMP),
    "bmp-minus-2-29": seed(23, RASTER_FILE, -(2**29), 0, BMP),
    "bmp-minus-820": seed(23, RASTER_FILE, -820, 0, BMP),
    "bmp-minus-2-30": seed(23, RASTER_FILE, -(2**30), 0, BMP),
    "png-zero": seed(0, RASTER_FILE, 0, 0, PNG),
    "png-57-144": seed(23, RASTER_FILE, 57, 0, PNG),
    "bmp-57-144": seed(23, RASTER_FILE, 57, 0, BMP),
    "png-beyond-libpng": seed(0, RASTER_FILE, 100001, 0, PNG),
    "bmp-beyond-bound": seed(0, RASTER_STREAM, 1639, 0, BMP),
    "raster-unknown-type": seed(0, RASTER_FILE, 4, 0, 2),
    "svg-600": seed(0, VECTOR_FILE, 51, 600, SVG),
    "emf-2400": seed(0, VECTOR_FILE, 51, 2400, EMF),
    "eps-600": seed(29, VECTOR_FILE, 51, 600, EPS),
    "svg-zero-4800-dpi": seed(0, VECTOR_FILE, 0, 4800, SVG),
    "svg-no-dpi": seed(0, VECTOR_STREAM, 51, 0, SVG),
    "vector-beyond-32-bits": seed(23, VECTOR_FILE, 300000000, 600, SVG),
    "vector-unknown-type": seed(0, VECTOR_STREAM, 51, 600, BMP),
    "failing-png": seed(0, FAILING, 4, 0, PNG),
    "failing-bmp": seed(0, FAILING, 4, 0, BMP),
    "failing-svg": seed(0, FAILING_VECTOR, 51, 600, SVG),
    "metafile": seed(0, METAFILE, 51, 600, 0),
    "metafile-extremes": seed(23, METAFILE, INT_MAX, INT_MAX, 0),
}


def main():
    here = pathlib.Path(__file__).resolve().parent
    target = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else here / "paint-corpus"
    target.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (target / name).write_bytes(data)


if __name__ == "__main__":
    main()
