#!/usr/bin/env python3
"""Decodes a PWG Raster file and prints one line per page: its geometry and a digest of its
decoded pixels, so that pages written by different builds can be compared whatever the
encoder's choices. The file may hold several streams one after the other (the print engine
writes one per page and copy), each starting with its synchronisation word."""
import hashlib
import struct
import sys


def page_rows(data):
    """Yields, for each page, (width, height, bits per pixel, resolution, rows), where rows yields
    each decoded line once per row it stands for; a page's rows are read before the next page."""
    if data[:4] != b"RaS2":
        raise SystemExit("not PWG Raster: no RaS2 sync word")
    at = 4
    while at < len(data):
        if data[at:at + 4] == b"RaS2":
            at += 4
        header = data[at:at + 1796]
        if len(header) < 1796:
            raise SystemExit("a page header is cut short")
        at += 1796
        width, height = struct.unpack(">II", header[372:380])
        bits_per_pixel, bytes_per_line = struct.unpack(">II", header[388:396])
        resolution = struct.unpack(">II", header[276:284])
        unit = max(1, bits_per_pixel // 8)
        end = [at]

        def rows(at=at, height=height, bytes_per_line=bytes_per_line, unit=unit):
            done = 0
            while done < height:
                repeat = data[at] + 1
                at += 1
                line = bytearray()
                while len(line) < bytes_per_line:
                    count = data[at]
                    at += 1
                    if count < 128:
                        line += data[at:at + unit] * (count + 1)
                        at += unit
                    else:
                        n = (257 - count) * unit
                        line += data[at:at + n]
                        at += n
                if len(line) != bytes_per_line:
                    raise SystemExit("a line overruns its width")
                for _ in range(min(repeat, height - done)):
                    yield bytes(line)
                done += repeat
            end[0] = at

        yield width, height, bits_per_pixel, resolution, rows()
        at = end[0]


def pages(data):
    for width, height, bits_per_pixel, resolution, rows in page_rows(data):
        digest = hashlib.sha256()
        for line in rows:
            digest.update(line)
        yield f"{width}x{height} {bits_per_pixel} bpp {resolution[0]}x{resolution[1]} dpi " + digest.hexdigest()


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    for page in pages(data):
        print(page)


if __name__ == "__main__":
    main()
