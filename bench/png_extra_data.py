#!/usr/bin/env python3
"""Writes a small PNG whose image data inflates far past its picture, and a drawing that places
it: the work of reading such a file must follow its picture (or its compressed size), not what
its image data inflates to. The picture is black, SIDE x SIDE RGB pixels; the image data is one
deflate stream of zeros, INFLATED bytes long (the rows first, the rest past them), in IDAT chunks
of at most 1 MiB. Zeros deflate about 1,030 to 1, so 2 GiB of image data take about 2 MB. With
--texts N, N compressed text chunks (zTXt) of 8 MiB of zeros each, 8 KB in the file, stand
before the image data: texts make no pixels, and reading them must cost no more than their size.
With --padding M, M MiB of plain text chunks (tEXt, 1 MiB each) stand before the image data:
they are passed over by their length, and cost neither the time to read them nor memory.

  bench/png_extra_data.py [--inflated 2048] [--side 16] [--texts 0] [--padding 0] [FOLDER]

writes FOLDER/extra.png (INFLATED in MiB) and FOLDER/extra.drw, to time with, for example,
  time build/stage/lindram plot plot.cfg FOLDER/extra.drw --no-progress
"""
import argparse
import os
import struct
import zlib

MIB = 1 << 20


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def zeros_stream(total_bytes):
    """A zlib stream of `total_bytes` zeros, a whole number of MiB. After a flush, one MiB of zeros
    after zeros deflates to the same bytes every time: that segment is repeated, not recomputed."""
    assert total_bytes % MIB == 0 and total_bytes >= 2 * MIB
    compressor = zlib.compressobj(9)
    zero_mib = bytes(MIB)
    first = compressor.compress(zero_mib) + compressor.flush(zlib.Z_SYNC_FLUSH)
    segment = compressor.compress(zero_mib) + compressor.flush(zlib.Z_SYNC_FLUSH)
    again = compressor.compress(zero_mib) + compressor.flush(zlib.Z_SYNC_FLUSH)
    if segment != again:
        raise SystemExit("zlib does not repeat the segment of zeros")
    body = first + segment * (total_bytes // MIB - 1)
    # A last, empty block with fixed codes (the final bit, type 01, the end code: 0x03 0x00), then
    # the Adler-32 of the zeros: sum 1, and the sum of sums total_bytes, modulo 65521.
    adler = (total_bytes % 65521) << 16 | 1
    return body + b"\x03\x00" + struct.pack(">I", adler)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--inflated", type=int, default=2048, help="image data in MiB")
    parser.add_argument("--side", type=int, default=16, help="pixels a side")
    parser.add_argument("--texts", type=int, default=0, help="zTXt chunks of 8 MiB of zeros")
    parser.add_argument("--padding", type=int, default=0, help="MiB of tEXt chunks")
    parser.add_argument("folder", nargs="?", default=".")
    arguments = parser.parse_args()
    side = arguments.side
    total = arguments.inflated * MIB
    if total < side * (1 + 3 * side):
        raise SystemExit("the image data must hold the picture's rows")
    stream = zeros_stream(total)
    check = zlib.decompressobj()
    assert check.decompress(stream[:4096], 1 << 16) == bytes(1 << 16)  # the stream starts right
    header = struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)  # 8-bit RGB, not interlaced
    os.makedirs(arguments.folder, exist_ok=True)
    with open(os.path.join(arguments.folder, "extra.png"), "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header))
        text = chunk(b"zTXt", b"Comment\0\0" + zlib.compress(bytes(8 * MIB), 9))
        for _ in range(arguments.texts):
            png.write(text)
        padding = chunk(b"tEXt", b"Padding\0" + b"x" * (MIB - 8))
        for _ in range(arguments.padding):
            png.write(padding)
        for at in range(0, len(stream), MIB):
            png.write(chunk(b"IDAT", stream[at:at + MIB]))
        png.write(chunk(b"IEND", b""))
    with open(os.path.join(arguments.folder, "extra.drw"), "w") as drawing:
        drawing.write("lindram drawing 1\npage\nimage extra.png 10 10 50 50\n")
    print(f"extra.png: {side} x {side} pixels, {total >> 20} MiB of image data in "
          f"{len(stream)} bytes")


if __name__ == "__main__":
    main()
