#!/usr/bin/env python3
"""The comparisons of tools/same-game.sh: two runs of the game, BEFORE and AFTER.

  same_game_compare.py pixels BEFORE_DIR AFTER_DIR
      every .png in either folder decoded and compared pixel by pixel (RGBA);
      one line per picture that differs or is in one folder only.
  same_game_compare.py balance BEFORE_TABLE AFTER_TABLE
      the two `make balance` tables without their timing columns (processor
      seconds per game, wall ms per look), line by line.
  same_game_compare.py bench LIMIT BEFORE_REPORT... -- AFTER_REPORT...
      each scene's mean CPU ms per frame, and the same over the bare loop's,
      the median over the reports of each side, AFTER / BEFORE, and a
      verdict per scene and figure.

Each exits 0 when the two are the same, 1 when they differ (bench: when a
scene's figure moved by more than LIMIT), 3 when bench cannot judge one
(a side's reports spread by more than LIMIT), 2 when an input is unreadable.
"""
import os
import re
import statistics
import sys

from PIL import Image


def pixel_differences(before_path, after_path):
    """The number of pixels that differ, or a sentence when the sizes do."""
    with Image.open(before_path) as a, Image.open(after_path) as b:
        a = a.convert("RGBA")
        b = b.convert("RGBA")
        if a.size != b.size:
            return "size %dx%d, after %dx%d" % (a.size + b.size)
        pa, pb = a.tobytes(), b.tobytes()
    if pa == pb:
        return 0
    return sum(1 for i in range(0, len(pa), 4) if pa[i:i + 4] != pb[i:i + 4])


def compare_pixels(before_dir, after_dir, out):
    names = lambda d: {n for n in os.listdir(d) if n.endswith(".png")}
    before, after = names(before_dir), names(after_dir)
    differ = 0
    for name in sorted(before | after):
        if name not in after:
            out.write("%s: only before\n" % name)
        elif name not in before:
            out.write("%s: only after\n" % name)
        else:
            with Image.open(os.path.join(before_dir, name)) as probe:
                total = probe.size[0] * probe.size[1]
            d = pixel_differences(os.path.join(before_dir, name), os.path.join(after_dir, name))
            if d == 0:
                continue
            if isinstance(d, str):
                out.write("%s: %s\n" % (name, d))
            else:
                out.write("%s: %d of %d pixels differ\n" % (name, d, total))
        differ += 1
    out.write("pictures: %d compared, %d differ\n" % (len(before | after), differ))
    return 1 if differ else 0


# A row of the balance table: plan J P clean +miss late games median worst
# cpu-s retry press aim look-ms causes; median and worst are game time ("179.6 s"
# or "-"), cpu s and look ms are the machine's time.
ROW = re.compile(r"^(\S+ +\d+ +\d+ +\d+ +\d+ +\d+ +\d+ +(?:[\d.]+ s|-) +(?:[\d.]+ s|-)) +[\d.]+"
                 r"( +\d+ +\d+ +\d+) +[\d.]+(  .*)?$")
PER_GAME = re.compile(r"[\d.]+ s of processor time per game")


def without_timing(line):
    m = ROW.match(line)
    if m:
        return m.group(1) + m.group(2) + (m.group(3) or "")
    return PER_GAME.sub("… s of processor time per game", line)


def balance_table(path):
    """The table's lines without timing, from its header on (make's build lines come first), or None."""
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = [l.rstrip("\n") for l in f]
    for i, line in enumerate(lines):
        if re.match(r"^plan +J +P +clean ", line):
            return [without_timing(l) for l in lines[i:]]
    return None


def compare_balance(before_file, after_file, out):
    before, after = balance_table(before_file), balance_table(after_file)
    for table, name in ((before, before_file), (after, after_file)):
        if table is None:
            out.write("%s holds no balance table\n" % name)
            return 2
    differ = 0
    for i in range(max(len(before), len(after))):
        a = before[i] if i < len(before) else "(no line)"
        b = after[i] if i < len(after) else "(no line)"
        if a != b:
            out.write("line %d before: %s\n" % (i + 1, a))
            out.write("line %d after:  %s\n" % (i + 1, b))
            differ += 1
    out.write("balance: %d lines compared without timing, %d differ\n" % (max(len(before), len(after)), differ))
    return 1 if differ else 0


# A row of the bench's scene table: scene frames | game mean median p99 worst | bare mean ... | ratios.
SCENE = re.compile(r"^(\S(?:.*\S)?) +(\d+) \| +([\d.]+) +[\d.]+ +[\d.]+ +[\d.]+ \| +([\d.]+) ")

# The two figures of a scene judged: the game's own frame time, and the same
# over the bare loop's, measured right after each game frame in the same
# process, which the machine's load moves alike and so cancels out.
FIGURES = (("game CPU ms per frame (mean)", "ms", lambda game, bare: game),
           ("game / bare SFML loop (means)", "/bare", lambda game, bare: game / bare if bare > 0 else 0.0))


def scene_means(report):
    """{scene: (game mean ms, bare loop mean ms)} of one bench report."""
    means = {}
    with open(report, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = SCENE.match(line)
            if m:
                means[m.group(1)] = (float(m.group(3)), float(m.group(4)))
    return means


def spread(values):
    """(highest - lowest) / median: how far apart one side's rounds came out."""
    med = statistics.median(values)
    return (max(values) - min(values)) / med if med > 0 else 0.0


def judge(limit, b, a):
    """The verdict on one figure's rounds, before and after, and its status."""
    ratio = statistics.median(a) / statistics.median(b) if statistics.median(b) > 0 else float("inf")
    # Rounds that spread wider than the limit cannot tell a change of that size from noise.
    if max(spread(b), spread(a)) > limit:
        return ratio, "too noisy to judge", 3
    if abs(ratio - 1) <= limit:
        return ratio, "same", 0
    return ratio, "DIFFERENT", 1


def compare_bench(limit, before_reports, after_reports, out):
    before = [scene_means(r) for r in before_reports]
    after = [scene_means(r) for r in after_reports]
    for side, reports, files in (("before", before, before_reports), ("after", after, after_reports)):
        for means, name in zip(reports, files):
            if not means:
                out.write("%s: no scene table in %s\n" % (side, name))
                return 2
    scenes = list(before[0])
    for means in after:
        scenes += [s for s in means if s not in scenes]
    statuses = set()
    for title, unit, figure in FIGURES:
        out.write("%s, the median of %d rounds each\n" % (title, len(before)))
        out.write("%-13s %10s %10s %7s %8s %8s  %s\n" % ("scene", "before " + unit, "after " + unit, "ratio",
                                                      "spread b", "spread a", "verdict"))
        for scene in scenes:
            b = [figure(*m[scene]) for m in before if scene in m]
            a = [figure(*m[scene]) for m in after if scene in m]
            if len(b) != len(before) or len(a) != len(after):
                out.write("%-13s  missing from some reports: DIFFERENT\n" % scene)
                statuses.add(1)
                continue
            ratio, verdict, status = judge(limit, b, a)
            statuses.add(status)
            out.write("%-13s %10.3f %10.3f %7.3f %7.1f%% %7.1f%%  %s\n" % (scene, statistics.median(b),
                                                                        statistics.median(a), ratio, spread(b) * 100,
                                                                        spread(a) * 100, verdict))
    for status in (1, 3):
        if status in statuses:
            return status
    return 0


def main(argv):
    if len(argv) == 4 and argv[1] == "pixels":
        return compare_pixels(argv[2], argv[3], sys.stdout)
    if len(argv) == 4 and argv[1] == "balance":
        return compare_balance(argv[2], argv[3], sys.stdout)
    if len(argv) >= 6 and argv[1] == "bench" and "--" in argv[3:]:
        cut = argv.index("--", 3)
        if cut > 3 and cut < len(argv) - 1:
            return compare_bench(float(argv[2]), argv[3:cut], argv[cut + 1:], sys.stdout)
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
