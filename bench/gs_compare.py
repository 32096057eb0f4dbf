#!/usr/bin/env python3
"""Compares a `lindram plot` of a reference drawing (A0, 720 dpi, colour) pixel for pixel.

Line drawings (lines10k, lines100k) are compared with Ghostscript's rendering of the same
drawing's PostScript through its pwgraster device, twice:

- as Ghostscript renders by default: it inks every pixel a shape touches (fill adjust), so its
  lines are about a pixel wider than the plot's, and the fair figure is the tolerant one (a pixel
  matches when the other side inks a pixel of its 3 x 3 neighbourhood);
- on the plot's rule: a prologue given on Ghostscript's command line sets, at the start of the
  page, fill adjust 0 (a pixel is inked when its centre is inside), stroke adjustment off and the
  finest flatness PostScript allows (0.2), and moves the page by the fraction of a pixel between the two grids, so that
  the exact figures apply.

Placement: the plot's pixel lattice starts at the printable area's lower left corner, MARGIN_MM
inside the sheet's left and bottom edges. Ghostscript's pwgraster device puts the PostScript
origin not at its raster's bottom edge but at the page height in whole points as its page header
holds it (3370 pt for A0's 3370.394, so 3.94 pixels above the bottom edge at 720 dpi); the plot's
row 0 is therefore Ghostscript's row (header height in points x dpi / 72) - margin - plot rows.

For each rendering page_compare (bench/compare) prints, exactly at every shift of up to one pixel,
recall (Ghostscript's inked pixels the plot inks too) and precision (the plot's inked pixels
Ghostscript inks too), the tolerant figures, a few pixels inked on one side only, and a map of
parts of the page with their figures and best shift (a fractional offset of the grids shows as
the same best shift everywhere, a scale fault as one that drifts across the page). On the plot's
rule it then tells how far from the exact outline of the nearest line lie the centres of the
pixels that only one side inks.

The photograph page (image) is compared with the exact nearest-neighbour answer computed from
its PNG: the share of device pixels showing the image pixel their centre lies in.

  bench/gs_compare.py [--lindram build/stage/lindram] [--compare build/bench/compare/page_compare]
                      [--work DIR] [--case lines10k|lines100k|image] [--blocks 6]
"""
import argparse
import collections
import math
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import plot_bench  # noqa: E402
import reference_drawings  # noqa: E402

DPI = 720


def ghostscript(ps, output, prologue=None):
    command = ["gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pwgraster", f"-r{DPI}",
               "-dcupsColorSpace=19", "-dcupsBitsPerColor=8", "-sOutputFile=" + output]
    if prologue:
        command += ["-c", prologue, "-f"]
    subprocess.run(command + [ps], check=True)


def page_header(path):
    """(height in pixels, page height in points) of a PWG file's first page."""
    with open(path, "rb") as f:
        header = f.read(4 + 1796)[4:]
    _, page_height_pt = struct.unpack(">II", header[352:360])
    _, height = struct.unpack(">II", header[372:380])
    return height, page_height_pt


def outline_distances(list_path, count, plot_height):
    """Summarises, for the pixels inked by one side only, how far their centres lie from the
    exact outline of the nearest stroke of the drawing (0.35 mm round-capped lines): negative
    inside, positive outside; by side of the comparison and by part of the stroke."""
    w_mm, h_mm = reference_drawings.page_mm(reference_drawings.PAGE)
    units = DPI / 25.4
    margin_mm = reference_drawings.MARGIN_MM
    half = 0.35 * units / 2
    segments = [tuple((v - margin_mm) * units for v in (x1, y1, x2, y2))
                for x1, y1, x2, y2, _ in reference_drawings.line_list(count, w_mm, h_mm, 1)]
    cell = 128
    grid = collections.defaultdict(list)
    for i, (ax, ay, bx, by) in enumerate(segments):
        for gx in range(int((min(ax, bx) - half - 2) // cell), int((max(ax, bx) + half + 2) // cell) + 1):
            for gy in range(int((min(ay, by) - half - 2) // cell), int((max(ay, by) + half + 2) // cell) + 1):
                grid[(gx, gy)].append(i)

    def signed_distance(px, py):
        best, at_cap = math.inf, False
        for i in grid[(int(px // cell), int(py // cell))]:
            ax, ay, bx, by = segments[i]
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else ((px - ax) * dx + (py - ay) * dy) / length2
            clamped = min(max(t, 0.0), 1.0)
            d = math.hypot(px - ax - clamped * dx, py - ay - clamped * dy) - half
            if d < best:
                best, at_cap = d, t != clamped
        return best, at_cap

    found = collections.defaultdict(list)
    with open(list_path) as pixels:
        for line in pixels:
            side, column, row = line.split()
            d, at_cap = signed_distance(int(column) + 0.5, plot_height - int(row) - 0.5)
            found[(side, "cap" if at_cap else "side")].append(d)
    print("pixels inked by one side only: centre's signed distance (px) from the exact outline")
    for (side, part), ds in sorted(found.items()):
        print(f"  {side:<5} at a line's {part:<4} {len(ds):>8}: from {min(ds):+.5f} to {max(ds):+.5f}, "
              f"within 1/256 px: {sum(abs(d) < 1 / 256 for d in ds) / len(ds):.4f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lindram", default=os.path.join(HERE, "..", "build", "stage", "lindram"))
    parser.add_argument("--compare", default=os.path.join(HERE, "..", "build", "bench", "compare", "page_compare"))
    parser.add_argument("--work", default=None)
    parser.add_argument("--case", default="lines10k", choices=[name for name, _ in reference_drawings.SET])
    parser.add_argument("--blocks", type=int, default=6, help="the map's parts each way")
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="gs_compare.")
    compare = os.path.abspath(args.compare)
    ps, drawing = plot_bench.prepare(args.case, work)
    ours = os.path.join(work, args.case + ".pwg")
    configuration = os.path.join(work, args.case + ".cfg")
    with open(configuration, "w") as out:
        out.write(plot_bench.CONFIGURATION.format(output="Z:" + ours.replace("/", "\\")))
    subprocess.run([os.path.abspath(args.lindram), "plot", configuration, drawing, "--no-progress"],
                   cwd=work, check=True)
    margin_mm = reference_drawings.MARGIN_MM
    if args.case == "image":
        w_mm, h_mm = reference_drawings.page_mm(reference_drawings.PAGE)
        print("photograph page against the exact nearest-neighbour answer:", flush=True)
        subprocess.run([compare, "image", ours, os.path.join(work, "image.png"), str(-margin_mm),
                        str(-margin_mm), str(w_mm), str(h_mm)], check=True)
        return

    our_height, _ = page_header(ours)
    margin = margin_mm * DPI / 25.4
    # The grids differ by the margin's fraction of a pixel; Ghostscript's page is moved by it (in
    # default user space, points) so that the printable area's corner falls on a pixel corner.
    move_pt = (round(margin) - margin) * 72 / DPI
    prologues = [
        ("Ghostscript as it renders by default", None),
        ("Ghostscript on the plot's grid and rule",
         "<< /BeginPage { pop 0 0 .setfilladjust2 false setstrokeadjust 0.2 setflat "
         f"{move_pt:.9f} {move_pt:.9f} translate }} >> setpagedevice"),
    ]
    for k, (title, prologue) in enumerate(prologues):
        theirs = os.path.join(work, f"{args.case}.gs{k}.pwg")
        ghostscript(ps, theirs, prologue)
        their_height, page_height_pt = page_header(theirs)
        origin_row = math.floor(page_height_pt * DPI / 72)
        first_row = origin_row - round(margin) - our_height
        print(f"{title}: PostScript origin on row {origin_row} of {their_height}, "
              f"margin {margin:.4f} px", flush=True)
        command = [compare, "ink", ours, theirs, str(round(margin)), str(first_row), str(args.blocks)]
        if not prologue:
            subprocess.run(command, check=True)
            continue
        one_sided = os.path.join(work, f"{args.case}.one-sided.txt")
        subprocess.run(command + [one_sided], check=True)
        outline_distances(one_sided, dict(reference_drawings.SET)[args.case], our_height)


if __name__ == "__main__":
    main()
