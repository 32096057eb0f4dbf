#!/usr/bin/env python3
"""End-to-end plot benchmark: the reference drawings on A0 at 720 dpi in colour through
`lindram plot` into a PWG Raster file, beside Ghostscript's pwgraster device on the same drawing's
PostScript, in the same run, pinned with taskset to one core and to four (Ghostscript with four
rendering threads there). Reports wall time, processor time (user + system) and peak memory of
both, and the ratio of the wall times; with --repeat, the medians of the runs.

  bench/plot_bench.py [--lindram build/stage/lindram] [--work DIR] [--cases lines10k,lines100k,image]
                      [--cores 0:0-3] [--repeat 1]
"""
import argparse
import os
import re
import statistics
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


def run_measured(command, cwd, cores):
    """Runs a command pinned to `cores` under /usr/bin/time; answers (wall s, processor s, peak MiB)."""
    result = subprocess.run(["taskset", "-c", cores, "/usr/bin/time", "-v"] + command, cwd=cwd,
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed ({result.returncode}):\n{result.stdout}\n{result.stderr}")
    wall = re.search(r"Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):([\d.]+)", result.stderr)
    hours, minutes, seconds = wall.groups()
    seconds = (int(hours or 0) * 60 + int(minutes)) * 60 + float(seconds)
    processor = sum(float(re.search(rf"{kind} time \(seconds\): ([\d.]+)", result.stderr).group(1))
                    for kind in ("User", "System"))
    peak_kib = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))
    return seconds, processor, peak_kib / 1024.0


def median_of(runs):
    """The median of each figure over the runs."""
    return tuple(statistics.median(run[k] for run in runs) for k in range(len(runs[0])))


def core_count(cores):
    count = 0
    for part in cores.split(","):
        low, _, high = part.partition("-")
        count += int(high or low) - int(low) + 1
    return count


def prepare(case, work):
    """Writes the case's reference drawing; answers its PostScript and drawing file."""
    return reference_drawings.write_set(work, [case])[case]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lindram", default=os.path.join(HERE, "..", "build", "stage", "lindram"))
    parser.add_argument("--work", default=None)
    parser.add_argument("--cases", default="lines10k,lines100k,image")
    parser.add_argument("--cores", default="0:0-3",
                        help="the core sets to pin to (taskset lists), separated by colons")
    parser.add_argument("--repeat", type=int, default=1, help="runs of each, reported as medians")
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="plot_bench.")
    lindram = os.path.abspath(args.lindram)
    print(f"{'drawing':<10} {'cores':>5} | {'lindram s':>9} {'cpu s':>7} {'MiB':>6} | "
          f"{'gs s':>7} {'cpu s':>7} {'MiB':>6} | {'ratio':>5}")
    for case in args.cases.split(","):
        ps, drawing = prepare(case, work)
        output = os.path.join(work, case + ".pwg")
        configuration = os.path.join(work, case + ".cfg")
        windows_output = "Z:" + output.replace("/", "\\")
        with open(configuration, "w") as out:
            out.write(CONFIGURATION.format(output=windows_output))
        for cores in args.cores.split(":"):
            threads = core_count(cores)
            ghostscript = ["gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pwgraster", "-r720",
                           "-dcupsColorSpace=19", "-dcupsBitsPerColor=8", "-dBufferSpace=64000000"]
            if threads > 1:
                ghostscript.append(f"-dNumRenderingThreads={threads}")
            ghostscript += ["-sOutputFile=" + os.path.join(work, case + ".gs.pwg"), ps]
            ours, theirs = [], []
            for _ in range(args.repeat):
                ours.append(run_measured([lindram, "plot", configuration, drawing, "--no-progress"], work, cores))
                theirs.append(run_measured(ghostscript, work, cores))
            ours, theirs = median_of(ours), median_of(theirs)
            print(f"{case:<10} {threads:>5} | {ours[0]:>9.2f} {ours[1]:>7.2f} {ours[2]:>6.0f} | "
                  f"{theirs[0]:>7.2f} {theirs[1]:>7.2f} {theirs[2]:>6.0f} | {ours[0] / theirs[0]:>5.2f}",
                  flush=True)


if __name__ == "__main__":
    main()
