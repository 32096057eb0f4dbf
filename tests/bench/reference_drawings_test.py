#!/usr/bin/env python3
"""The benchmarks' generator writes what the shared reference_drawings.py writes: the same
PostScript, and drawing files and PNGs of the same line lists and image pixels. Small sizes keep
it cheap; they run the same code as the benchmarks' full sizes.

  reference_drawings_test.py BENCH_GENERATOR [SHARED_GENERATOR]

Without the shared generator (looked for in shared/bench/ beside the repository, or beside the
folder of its work trees) the test is skipped (exit 77).
"""
import io
import os
import struct
import sys
import tempfile
import types
import zlib

SKIP = 77


def shared_generator(ours):
    repository = os.path.dirname(os.path.dirname(os.path.abspath(ours)))
    for up in (("..",), ("..", "..")):
        candidate = os.path.normpath(os.path.join(repository, *up, "shared", "bench",
                                                  "reference_drawings.py"))
        if os.path.exists(candidate):
            return candidate
    return None


def load(name, path):
    """The generator at path as a module of its own under name."""
    module = types.ModuleType(name)
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module


def png_rows(data):
    """The rows of an 8-bit RGB PNG without filters, as the generator writes it."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert crc == zlib.crc32(kind + body), f"bad CRC in {kind}"
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 2), "not 8-bit RGB"
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = 1 + 3 * width
    assert len(raw) == stride * height, "wrong pixel count"
    assert all(raw[y * stride] == 0 for y in range(height)), "a row is filtered"
    return width, height, b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(height))


def main():
    ours = sys.argv[1]
    shared = sys.argv[2] if len(sys.argv) > 2 else shared_generator(ours)
    if shared is None or not os.path.exists(shared):
        print("no shared reference_drawings.py beside the repository: skipped")
        return SKIP
    ours_module = load("ours", ours)
    shared_module = load("shared", shared)

    failures = []
    with tempfile.TemporaryDirectory() as work:
        def make(module, kind, fmt, page, seed):
            path = os.path.join(work, "out")
            w_mm, h_mm = ours_module.page_mm(page)
            if kind == "lines":
                module.lines(path, 3000, w_mm, h_mm, seed, fmt)
            else:
                module.image(path, w_mm, h_mm, seed, 67, 45, fmt)
            with open(path, "rb") as f:
                return f.read()

        # The set's own page and seed, and another of each, with fewer lines and pixels.
        for page, seed in ((ours_module.PAGE, 1), ("420x297", 7)):
            case = f"page {page}, seed {seed}"
            for kind, fmt in (("lines", "ps"), ("lines", "list"), ("image", "ps"), ("image", "ppm")):
                if make(ours_module, kind, fmt, page, seed) != make(shared_module, kind, fmt, page, seed):
                    failures.append(f"{kind} as {fmt}, {case}: differs")

            listing = make(shared_module, "lines", "list", page, seed)
            converted = io.BytesIO()
            ours_module.list_to_drawing(listing.splitlines(keepends=True), converted)
            if make(ours_module, "lines", "drawing", page, seed) != converted.getvalue():
                failures.append(f"lines as a drawing, {case}: not the shared list")

            ppm = make(shared_module, "image", "ppm", page, seed)
            width, height, pixels = png_rows(make(ours_module, "image", "png", page, seed))
            if ppm != b"P6\n%d %d\n255\n" % (width, height) + pixels:
                failures.append(f"image as a PNG, {case}: not the shared pixels")

    # The drawing file moves each line from the sheet's corner to the printable area's.
    converted = io.BytesIO()
    ours_module.list_to_drawing([b"10.00 20.00 30.50 40.25 255 0 0 0.35\n"], converted)
    if converted.getvalue() != (b"lindram drawing 1\npage\ncap round\ncolour 255 0 0\nweight 0.35\n"
                                b"line 7.0367 17.0367 27.5367 37.2867\n"):
        failures.append("a listed line is not moved onto the printable area")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
