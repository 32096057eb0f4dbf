#!/usr/bin/env python3
"""Reference drawings of the benchmarks, for comparing a plot against a PostScript interpreter's
raster output of the same drawing.

  reference_drawings.py lines OUT N [--format ps|list|drawing] [--page WxH_mm] [--seed S]
      N straight lines, 0.35 mm wide, round caps, seven solid colours: a typical CAD line
      drawing. Lengths are log-uniform 2 to 300 mm; 40 % horizontal, 40 % vertical, 20 % at any
      angle. `list` writes one line per drawn line: x1 y1 x2 y2 r g b width, in millimetres from
      the page's lower left corner, colours 0 to 255; `ps` writes the same lines as PostScript;
      `drawing` as a drawing file (docs/drawing-format.md) on A0 roll paper.
  reference_drawings.py image OUT [--format ps|ppm|png] [--page WxH_mm] [--img WxH_px] [--seed S]
      The page covered by one RGB image (default 2000 x 2800 pixels: smooth gradients plus
      noise), as PostScript scaled to the page, or as the image itself in plain binary PPM or
      in PNG.
  reference_drawings.py set DIR
      What the benchmarks plot, into DIR: lines10k, lines100k and image, each as a drawing file
      (.drw, the image's beside it as image.png) and as PostScript (.ps).

The same arguments give the same bytes. Default page: A0 portrait, 841 x 1189 mm.
Compare side by side, in one run, for example:
  gs -q -dNOPAUSE -dBATCH -sDEVICE=pwgraster -r720 -dcupsColorSpace=19 -dcupsBitsPerColor=8 \
     -dBufferSpace=64000000 -sOutputFile=ref.pwg lines.ps
"""
import argparse
import math
import os
import random
import struct
import zlib

PT_PER_MM = 72.0 / 25.4
PAGE = "841x1189"

# A0 roll paper, portrait, as the capability file has it: the printable area starts 2.9633 mm
# inside the sheet, and the drawing format measures from the printable area's lower left corner.
MARGIN_MM = 2.9633

# The benchmarks' drawings: name and line count (0: the image page).
SET = [("lines10k", 10000), ("lines100k", 100000), ("image", 0)]

# (r, g, b, weight): black dominates, as in most CAD plots.
COLOURS = [
    ((0, 0, 0), 50),
    ((1, 0, 0), 10),
    ((0, 0, 1), 10),
    ((0, 0.5, 0), 10),
    ((1, 0, 1), 5),
    ((0, 0.6, 0.8), 5),
    ((0.5, 0.5, 0.5), 10),
]


def ps_header(f, w_mm, h_mm):
    wpt, hpt = w_mm * PT_PER_MM, h_mm * PT_PER_MM
    f.write(b"%!PS-Adobe-3.0\n")
    f.write(b"%%%%BoundingBox: 0 0 %d %d\n" % (math.ceil(wpt), math.ceil(hpt)))
    f.write(b"%%Pages: 1\n%%EndComments\n")
    f.write(b"<< /PageSize [%.3f %.3f] >> setpagedevice\n" % (wpt, hpt))
    f.write(b"%%Page: 1 1\n")


def line_list(n, w_mm, h_mm, seed):
    rng = random.Random(seed)
    cols = [c for c, _ in COLOURS]
    weights = [w for _, w in COLOURS]
    clamp = lambda v, hi: min(max(v, 0.0), hi)
    for _ in range(n):
        c = rng.choices(cols, weights)[0]
        x1, y1 = rng.uniform(0, w_mm), rng.uniform(0, h_mm)
        length = math.exp(rng.uniform(math.log(2), math.log(300)))
        kind = rng.random()
        ang = 0.0 if kind < 0.4 else (math.pi / 2 if kind < 0.8 else rng.uniform(0, math.pi))
        if rng.random() < 0.5:
            ang += math.pi
        x2 = clamp(x1 + length * math.cos(ang), w_mm)
        y2 = clamp(y1 + length * math.sin(ang), h_mm)
        yield round(x1, 2), round(y1, 2), round(x2, 2), round(y2, 2), c


def list_rows(n, w_mm, h_mm, seed):
    """The line list's text lines, as bytes."""
    for x1, y1, x2, y2, c in line_list(n, w_mm, h_mm, seed):
        rgb = tuple(round(v * 255) for v in c)
        yield b"%.2f %.2f %.2f %.2f %d %d %d 0.35\n" % (x1, y1, x2, y2, *rgb)


def list_to_drawing(rows, out):
    """Writes the rows of a line list as a one-page drawing with round caps, moved from the
    sheet's corner to the printable area's."""
    out.write(b"lindram drawing 1\npage\ncap round\n")
    colour = weight = None
    for row in rows:
        x1, y1, x2, y2, r, g, b, w = row.decode().split()
        if (r, g, b) != colour:
            out.write(f"colour {r} {g} {b}\n".encode())
            colour = (r, g, b)
        if w != weight:
            out.write(f"weight {w}\n".encode())
            weight = w
        coords = [float(v) - MARGIN_MM for v in (x1, y1, x2, y2)]
        out.write("line {:.4f} {:.4f} {:.4f} {:.4f}\n".format(*coords).encode())


def lines(path, n, w_mm, h_mm, seed, fmt):
    with open(path, "wb") as f:
        if fmt == "list":
            for row in list_rows(n, w_mm, h_mm, seed):
                f.write(row)
            return
        if fmt == "drawing":
            list_to_drawing(list_rows(n, w_mm, h_mm, seed), f)
            return
        ps_header(f, w_mm, h_mm)
        f.write(b"/L { moveto lineto stroke } bind def\n/C { setrgbcolor } bind def\n")
        f.write(b"gsave 72 25.4 div dup scale\n")
        f.write(b"0.35 setlinewidth 1 setlinecap 1 setlinejoin\n")
        cur = None
        for x1, y1, x2, y2, c in line_list(n, w_mm, h_mm, seed):
            if c != cur:
                f.write(b"%g %g %g C\n" % c)
                cur = c
            f.write(b"%.2f %.2f %.2f %.2f L\n" % (x2, y2, x1, y1))
        f.write(b"grestore\nshowpage\n%%EOF\n")


def image_rows(seed, iw, ih):
    rng = random.Random(seed)
    cx = [int(127 + 127 * math.sin(x * 2 * math.pi / iw * 3)) for x in range(iw)]
    cy = [int(127 + 127 * math.cos(y * 2 * math.pi / ih * 2)) for y in range(ih)]
    for y in range(ih):
        noise = rng.randbytes(iw * 3)
        gy = cy[y]
        row = bytearray(iw * 3)
        row[0::3] = bytes((cx[x] + (noise[3 * x] & 63)) & 255 for x in range(iw))
        row[1::3] = bytes((gy + (noise[3 * x + 1] & 63)) & 255 for x in range(iw))
        row[2::3] = bytes(((cx[x] ^ gy) + (noise[3 * x + 2] & 63)) & 255 for x in range(iw))
        yield bytes(row)


def png(rows, width, height, out):
    """Writes 8-bit RGB rows as a PNG: no filter, one IDAT chunk at zlib level 6."""

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + row for row in rows)
    out.write(b"\x89PNG\r\n\x1a\n")
    out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
    out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
    out.write(chunk(b"IEND", b""))


def image(path, w_mm, h_mm, seed, iw, ih, fmt):
    with open(path, "wb") as f:
        if fmt == "ppm":
            f.write(b"P6\n%d %d\n255\n" % (iw, ih))
            for row in image_rows(seed, iw, ih):
                f.write(row)
            return
        if fmt == "png":
            png(image_rows(seed, iw, ih), iw, ih, f)
            return
        wpt, hpt = w_mm * PT_PER_MM, h_mm * PT_PER_MM
        ps_header(f, w_mm, h_mm)
        f.write(b"gsave %.3f %.3f scale /DeviceRGB setcolorspace\n" % (wpt, hpt))
        f.write(b"<< /ImageType 1 /Width %d /Height %d /BitsPerComponent 8\n" % (iw, ih))
        f.write(b"   /Decode [0 1 0 1 0 1] /ImageMatrix [%d 0 0 %d 0 %d]\n" % (iw, -ih, ih))
        f.write(b"   /DataSource currentfile >> image\n")
        for row in image_rows(seed, iw, ih):
            f.write(row)
        f.write(b"\ngrestore\nshowpage\n%%EOF\n")


def page_mm(page):
    return tuple(float(v) for v in page.split("x"))


def image_drawing(path, png_name, w_mm, h_mm):
    """A one-page drawing of the PNG covering the sheet, sent as rows."""
    with open(path, "w") as out:
        out.write("lindram drawing 1\npage\n")
        out.write(f"image {png_name} {-MARGIN_MM} {-MARGIN_MM} {w_mm} {h_mm} rows\n")


def write_set(folder, names=None):
    """Writes the benchmarks' drawings (all, or those named) into the folder; answers, per name,
    the paths of its PostScript and its drawing file."""
    os.makedirs(folder, exist_ok=True)
    w_mm, h_mm = page_mm(PAGE)
    paths = {}
    for name, count in SET:
        if names is not None and name not in names:
            continue
        ps = os.path.join(folder, name + ".ps")
        drawing = os.path.join(folder, name + ".drw")
        if count:
            lines(ps, count, w_mm, h_mm, 1, "ps")
            lines(drawing, count, w_mm, h_mm, 1, "drawing")
        else:
            image(ps, w_mm, h_mm, 1, 2000, 2800, "ps")
            image(os.path.join(folder, "image.png"), w_mm, h_mm, 1, 2000, 2800, "png")
            image_drawing(drawing, "image.png", w_mm, h_mm)
        paths[name] = (ps, drawing)
    return paths


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("kind", choices=["lines", "image", "set"])
    ap.add_argument("out")
    ap.add_argument("n", nargs="?", type=int, default=10000)
    ap.add_argument("--format", default="ps", choices=["ps", "list", "drawing", "ppm", "png"])
    ap.add_argument("--page", default=PAGE, help="page size WxH in mm (default A0 portrait)")
    ap.add_argument("--img", default="2000x2800", help="image size WxH in pixels")
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    w_mm, h_mm = page_mm(a.page)
    if a.kind == "set":
        write_set(a.out)
    elif a.kind == "lines":
        if a.format not in ("ps", "list", "drawing"):
            ap.error("lines take --format ps, list or drawing")
        lines(a.out, a.n, w_mm, h_mm, a.seed, a.format)
    else:
        if a.format not in ("ps", "ppm", "png"):
            ap.error("an image takes --format ps, ppm or png")
        iw, ih = (int(v) for v in a.img.split("x"))
        image(a.out, w_mm, h_mm, a.seed, iw, ih, a.format)


if __name__ == "__main__":
    main()
