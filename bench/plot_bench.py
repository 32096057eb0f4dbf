#!/usr/bin/env python3
"""End-to-end plot benchmark: the reference drawings on A0 at 720 dpi in colour through
`lindram plot` into a PWG Raster file, beside Ghostscript's pwgraster device on the same drawing's
PostScript, in the same run. Reports wall time and peak memory of both and their ratio.

  bench/plot_bench.py [--lindram build/stage/lindram] [--work DIR] [--cases lines10k,lines100k,image]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import reference_drawings  # noqa: E402  (the benchmarks' own drawings, beside this file)

CONFIGURATION = """lindram-host-configuration 1
model-class 2
media-source P0
media-size A0_Roll_Paper_Portrait
res-color-mem 4
copies 1
plot-file {output}
"""


def run_measured(command, cwd):
    """Runs a command under /usr/bin/time; answers (seconds, peak MiB)."""
    result = subprocess.run(["/usr/bin/time", "-v"] + command, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed ({result.returncode}):\n{result.stdout}\n{result.stderr}")
    wall = re.search(r"Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):([\d.]+)", result.stderr)
    hours, minutes, seconds = wall.groups()
    seconds = (int(hours or 0) * 60 + int(minutes)) * 60 + float(seconds)
    peak_kib = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))
    return seconds, peak_kib / 1024.0


def prepare(case, work):
    """Writes the case's reference drawing; answers its PostScript and drawing file."""
    return reference_drawings.write_set(work, [case])[case]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lindram", default=os.path.join(HERE, "..", "build", "stage", "lindram"))
    parser.add_argument("--work", default=None)
    parser.add_argument("--cases", default="lines10k,lines100k,image")
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="plot_bench.")
    lindram = os.path.abspath(args.lindram)
    print(f"{'drawing':<10} {'lindram s':>10} {'MiB':>8} {'gs s':>8} {'MiB':>8} {'time ratio':>10}")
    for case in args.cases.split(","):
        ps, drawing = prepare(case, work)
        output = os.path.join(work, case + ".pwg")
        configuration = os.path.join(work, case + ".cfg")
        windows_output = "Z:" + output.replace("/", "\\")
        with open(configuration, "w") as out:
            out.write(CONFIGURATION.format(output=windows_output))
        ours = run_measured([lindram, "plot", configuration, drawing, "--no-progress"], work)
        theirs = run_measured(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pwgraster", "-r720",
                               "-dcupsColorSpace=19", "-dcupsBitsPerColor=8", "-dBufferSpace=64000000",
                               "-sOutputFile=" + os.path.join(work, case + ".gs.pwg"), ps], work)
        print(f"{case:<10} {ours[0]:>10.2f} {ours[1]:>8.0f} {theirs[0]:>8.2f} {theirs[1]:>8.0f} "
              f"{ours[0] / theirs[0]:>10.2f}", flush=True)


if __name__ == "__main__":
    main()
