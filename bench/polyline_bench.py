#!/usr/bin/env python3
"""Long polylines through `lindram plot`: A4 portrait roll paper at 360 dpi in colour, pinned with
taskset, reporting the wall time, the processor time (user + system) and the peak resident memory
(/usr/bin/time), as plot_bench.py does.

  bench/polyline_bench.py [--lindram build/stage/lindram] [--cases zigzag8k,zigzag8k_lines,contour100k]
                          [--cores 0] [--repeat 1] [--work DIR]

Cases (fixed seeds, 0.35 mm wide, round caps and joins):
  zigzag8k        one polyline of 8,000 points, each at the left or the right of the page in turn
                  (x 10 and 190 mm), at random whole millimetres of height from 10 to 280
  zigzag8k_lines  the same 7,999 segments as separate `line` items
  zigzag100k      the same zigzag with 100,000 points, the most one command may have
  zigzag100k_lines  its 99,999 segments as separate `line` items
  contour100k     a closed contour line of 100,000 points, to a tenth of a millimetre, winding
                  round (55, 55) mm: a circle of 30 mm radius with waves of 150 and 7 to the
                  turn, 30 % and 10 % of the radius deep
"""
import argparse
import math
import os
import random
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from plot_bench import median_of, run_measured  # noqa: E402

CONFIGURATION = """lindram-host-configuration 1
model-class 2
media-source P0
media-size A4_Roll_Paper_Portrait
res-color-mem 0
copies 1
plot-file {output}
"""

HEADER = "lindram drawing 1\npage\nweight 0.35\ncap round\njoin round\ncolour 0 0 0\n"


def zigzag(count):
    rng = random.Random(8000)
    return [(10 if k % 2 == 0 else 190, rng.randint(10, 280)) for k in range(count)]


def contour(count):
    points = []
    for k in range(count):
        t = 2 * math.pi * k / count
        r = 30 * (1 + 0.3 * math.sin(150 * t) + 0.1 * math.sin(7 * t))
        # A tenth of a millimetre, so that 100,000 points fit in the longest line (1 MiB).
        points.append((round(55 + r * math.cos(t), 1), round(55 + r * math.sin(t), 1)))
    return points


def coordinates(points):
    return " ".join(f"{x:g} {y:g}" for x, y in points)


def write_case(case, path):
    with open(path, "w") as out:
        out.write(HEADER)
        if case == "zigzag8k":
            out.write("polyline " + coordinates(zigzag(8000)) + "\n")
        elif case in ("zigzag8k_lines", "zigzag100k_lines"):
            points = zigzag(8000 if case == "zigzag8k_lines" else 100000)
            for a, b in zip(points, points[1:]):
                out.write("line " + coordinates([a, b]) + "\n")
        elif case == "zigzag100k":
            out.write("polyline " + coordinates(zigzag(100000)) + "\n")
        elif case == "contour100k":
            out.write("polyline closed " + coordinates(contour(100000)) + "\n")
        else:
            sys.exit(f"no case {case}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lindram", default=os.path.join(HERE, "..", "build", "stage", "lindram"))
    parser.add_argument("--work", default=None)
    parser.add_argument("--cases", default="zigzag8k,zigzag8k_lines,contour100k")
    parser.add_argument("--cores", default="0", help="the core sets to pin to, separated by colons")
    parser.add_argument("--repeat", type=int, default=1, help="runs of each, reported as medians")
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="polyline_bench.")
    lindram = os.path.abspath(args.lindram)
    print(f"{'drawing':<15} {'cores':>5} | {'wall s':>7} {'cpu s':>7} {'MiB':>6}")
    for case in args.cases.split(","):
        drawing = os.path.join(work, case + ".drw")
        write_case(case, drawing)
        output = os.path.join(work, case + ".pwg")
        configuration = os.path.join(work, case + ".cfg")
        with open(configuration, "w") as out:
            out.write(CONFIGURATION.format(output="Z:" + output.replace("/", "\\")))
        for cores in args.cores.split(":"):
            runs = [run_measured([lindram, "plot", configuration, drawing, "--no-progress"], work, cores)
                    for _ in range(args.repeat)]
            wall, processor, peak = median_of(runs)
            print(f"{case:<15} {cores:>5} | {wall:>7.2f} {processor:>7.2f} {peak:>6.0f}", flush=True)
            os.remove(output)


if __name__ == "__main__":
    main()
