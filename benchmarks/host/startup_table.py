"""The start-up marks of bench.sh's runs as milliseconds after each process's
launch: per mark the median over the rounds for each program, then the
content frame's ratio of the last program named to the first.
Usage: startup_table.py RUN.out... (each file a "LAUNCH ms" line then the
program's "MARK name ms" lines; the name up to its first "-" says which
program ran, as in bare-1.out and program-1.out)."""

import os
import re
import statistics
import sys

MARK = re.compile(r"MARK (\S+) ([0-9.]+)")
GOAL = "page.contentFrame"


def read(path):
    marks = {}
    launch = None
    with open(path, encoding="utf-8") as run:
        for line in run:
            if line.startswith("LAUNCH "):
                launch = float(line.split()[1])
            found = MARK.search(line)
            if found and found.group(1) not in marks:
                marks[found.group(1)] = float(found.group(2))
    if launch is None or GOAL not in marks:
        return None
    return {name: at - launch for name, at in marks.items()}


def main(paths):
    runs = {}
    for path in paths:
        kind = os.path.basename(path).split("-")[0]
        marks = read(path)
        runs.setdefault(kind, [])
        if marks is None:
            print(f"{path}: no content frame (run failed)")
            continue
        runs[kind].append(marks)
    kinds = list(runs)
    if len(kinds) < 2 or not all(runs.values()):
        print("no complete run of one of the programs")
        return 1
    medians = {}
    for kind in kinds:
        names = set().union(*runs[kind])
        medians[kind] = {name: statistics.median(m[name] for m in runs[kind] if name in m) for name in names}
    first, last = kinds[0], kinds[-1]
    order = sorted(set().union(*medians.values()),
                   key=lambda name: next(medians[kind][name] for kind in reversed(kinds) if name in medians[kind]))
    print("medians in ms after launch, " + ", ".join(f"{len(runs[kind])} {kind} runs" for kind in kinds))
    print(f"{'mark':36}" + "".join(f" {kind:>9}" for kind in kinds))
    for name in order:
        cells = [f"{medians[kind][name]:9.1f}" if name in medians[kind] else f"{'-':>9}" for kind in kinds]
        print(f"{name:36} " + " ".join(cells))
    for kind in kinds:
        print(f"{kind} content frame per round: " + ", ".join(f"{m[GOAL]:.0f}" for m in runs[kind]))
    ratio = medians[last][GOAL] / medians[first][GOAL]
    print(f"process start to first content frame: {first} {medians[first][GOAL]:.0f} ms, "
          f"{last} {medians[last][GOAL]:.0f} ms, ratio {ratio:.2f} (goal <= 1.5)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
