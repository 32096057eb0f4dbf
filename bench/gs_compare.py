#!/usr/bin/env python3
"""Compares the inked pixels of a `lindram plot` of the 10,000 reference lines (A0, 720 dpi,
colour) with Ghostscript's rendering of the same drawing's PostScript, on the sheet's pixel grid:
the printable area starts MARGIN_MM inside the sheet's left and bottom edges, so the plot's column
c is the sheet's column c + margin, and its bottom printed row lies margin rows above the sheet's
bottom. Reports recall (Ghostscript's inked pixels the plot inks too) and precision (the plot's
inked pixels Ghostscript inks too) at that placement and at every shift of up to one pixel, so
that a shift shows as a better figure off zero.

  bench/gs_compare.py [--lindram build/stage/lindram] [--work DIR] [--case lines10k]
"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plot_bench  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
import pwg_pages  # noqa: E402

NOT_WHITE = bytes(0 if b == 255 else 1 for b in range(256))


def rows_of(path):
    """Yields (width, height) once, then each row of the first page as an int whose byte k is 1
    where pixel k is inked (not white)."""
    with open(path, "rb") as f:
        data = f.read()
    width, height, bits, _, rows = next(pwg_pages.page_rows(data))
    unit = max(1, bits // 8)
    yield width, height
    for line in rows:
        marks = line.translate(NOT_WHITE)
        mask = 0
        for k in range(unit):
            mask |= int.from_bytes(marks[k::unit], "little")
        yield mask


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lindram", default=os.path.join(plot_bench.HERE, "..", "build", "stage", "lindram"))
    parser.add_argument("--work", default=None)
    parser.add_argument("--case", default="lines10k")
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="gs_compare.")
    ps, drawing = plot_bench.prepare(args.case, work)
    ours_file = os.path.join(work, args.case + ".pwg")
    theirs_file = os.path.join(work, args.case + ".gs.pwg")
    configuration = os.path.join(work, args.case + ".cfg")
    with open(configuration, "w") as out:
        out.write(plot_bench.CONFIGURATION.format(output="Z:" + ours_file.replace("/", "\\")))
    subprocess.run([os.path.abspath(args.lindram), "plot", configuration, drawing, "--no-progress"],
                   cwd=work, check=True)
    subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pwgraster", "-r720",
                    "-dcupsColorSpace=19", "-dcupsBitsPerColor=8", "-sOutputFile=" + theirs_file, ps],
                   cwd=work, check=True)
    ours = rows_of(ours_file)
    theirs = rows_of(theirs_file)
    our_width, our_height = next(ours)
    their_width, their_height = next(theirs)
    margin = round(plot_bench.MARGIN_MM * 720 / 25.4)
    # The plot's row r is the sheet's row their_height - margin - our_height + r.
    first = their_height - margin - our_height
    print(f"plot {our_width}x{our_height}, Ghostscript {their_width}x{their_height}, "
          f"margin {margin} px, plot row 0 on sheet row {first}")
    shifts = [(dy, dx) for dy in (-1, 0, 1) for dx in (-1, 0, 1)]
    both = {s: 0 for s in shifts}
    ours_total = 0
    theirs_total = 0
    window = {}  # sheet row -> mask
    their_row = 0
    for r in range(our_height):
        mask = next(ours)
        ours_total += mask.bit_count()
        sheet_row = first + r
        while their_row <= sheet_row + 1 and their_row < their_height:
            theirs_mask = next(theirs)
            # Ghostscript's inked pixels inside the plot's columns.
            theirs_mask = (theirs_mask >> (8 * margin)) & ((1 << (8 * our_width)) - 1)
            window[their_row] = theirs_mask
            if first <= their_row < first + our_height:
                theirs_total += theirs_mask.bit_count()
            their_row += 1
        for dy, dx in shifts:
            other = window.get(sheet_row + dy, 0)
            other = other >> (8 * dx) if dx >= 0 else other << (8 * -dx)
            both[(dy, dx)] += (mask & other).bit_count()
        window.pop(sheet_row - 1, None)
    print(f"inked: plot {ours_total}, Ghostscript {theirs_total}")
    for (dy, dx), n in sorted(both.items(), key=lambda item: -item[1]):
        print(f"shift rows {dy:+d} columns {dx:+d}: recall {n / theirs_total:.4f} "
              f"precision {n / ours_total:.4f}")


if __name__ == "__main__":
    main()
