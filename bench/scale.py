#!/usr/bin/env python3
"""Benchmark of varnok --large-tables on whole bibliographies: every entry cited.

One run of this script:
  1. builds varnok, the baseline and the timer with optimisation (as bench/run.py does);
  2. generates databases of 10 000 and 100 000 entries with genbib.py from the benchmark folder
     (ISO 8859-2, seed 1, no \\citation line of its own) and cites them all with \\citation{*},
     with the benchmark style bench.bst;
  3. checks that varnok --large-tables runs them cleanly (exit code 0, nothing reported in the
     log, one \\bibitem per entry of the database and per cross-referenced volume);
  4. times, for each size, varnok --large-tables, the same run with the style cut after its READ
     command ("read only"), and the baseline that only reads the database: one warm-up, then the
     median of RUNS runs, taken in turn;
  5. times the same database with genbib.py's own citations, which fit the designed tables, with
     and without --large-tables: what the option costs a run that does not need it;
  6. prints a report (Markdown) and writes it to WORK/scale.md.

Nothing here asserts a time: the targets are printed beside the figures.

    bench/scale.py [--shared DIR] [--work DIR] [--runs N] [--keep-data] [--varnok BINARY]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run  # noqa: E402  (same folder: the build, the timer and the machine's description)

SIZES = [10000, 100000]
SWITCH = "/i"
OPTION = "--large-tables"

TARGET_RATIO = 10.0        # the whole run against the baseline
TARGET_PER_ENTRY = 0.25    # cost per entry at 100 000 against 10 000
TARGET_PEAK_FACTOR = 3     # peak memory against the database, plus
TARGET_PEAK_EXTRA_MB = 16


def generate(shared, folder, entries, keep):
    """The database cited whole (t.aux, r.aux) and with genbib.py's own citations (g.aux)."""
    stamp = os.path.join(folder, "genbib-summary.txt")
    if not (keep and os.path.exists(stamp)):
        run.log(f"generating {entries} entries in {folder}")
        if os.path.isdir(folder):
            shutil.rmtree(folder)
        summary = run.run_checked([sys.executable, os.path.join(shared, "genbib.py"),
                                   "--entries", str(entries), "--seed", str(run.SEED),
                                   "--encoding", run.ENCODING, "--cite-fraction", "1",
                                   "--style", os.path.join(shared, "bench.bst"),
                                   "--out", folder])
        with open(stamp, "w") as f:
            f.write(summary)
    with open(stamp) as f:
        summary = f.read()
    expected_some = int(re.search(r"(\d+) entries expected in the bibliography", summary).group(1))
    # genbib.py's own auxiliary file is kept as g.aux the first time; t.aux then cites everything.
    own = os.path.join(folder, "g.aux")
    if not os.path.exists(own):
        os.rename(os.path.join(folder, "t.aux"), own)
    with open(own, encoding="latin-1") as f:
        aux = f.read()
    whole = "\\citation{*}\n" + "".join(l for l in aux.splitlines(True)
                                        if not l.startswith("\\citation"))
    with open(os.path.join(folder, "t.aux"), "w", encoding="latin-1") as f:
        f.write(whole)
    with open(os.path.join(folder, "bench.bst"), encoding="latin-1") as f:
        lines = f.readlines()
    cut = next(i for i, l in enumerate(lines) if l.strip().upper() == "READ")
    with open(os.path.join(folder, run.READ_ONLY_STYLE + ".bst"), "w", encoding="latin-1") as f:
        f.writelines(lines[:cut + 1])
    with open(os.path.join(folder, "r.aux"), "w", encoding="latin-1") as f:
        f.write(re.sub(r"\\bibstyle\{[^}]*\}",
                       lambda m: "\\bibstyle{" + run.READ_ONLY_STYLE + "}", whole))
    with open(os.path.join(folder, "big.bib"), encoding="latin-1") as f:
        keys = sum(1 for l in f if re.match(r"@(?!string|preamble|comment)\w+\s*[{(]", l, re.I))
    return {"folder": folder, "entries": entries, "keys": keys, "expected_some": expected_some,
            "mb": os.path.getsize(os.path.join(folder, "big.bib")) / 1e6}


def check_run(varnok, case, args, expected):
    folder = case["folder"]
    result = subprocess.run([varnok] + args, cwd=folder, stdout=subprocess.DEVNULL)
    name = args[-1]
    with open(os.path.join(folder, name + ".blg"), encoding="latin-1") as f:
        blg = f.read()
    with open(os.path.join(folder, name + ".bbl"), encoding="latin-1") as f:
        items = sum(1 for l in f if l.startswith("\\bibitem"))
    problems = []
    if result.returncode != 0:
        problems.append(f"exit code {result.returncode}")
    if re.search(r"Warning--|---line |\(There w", blg):
        problems.append("the log reports warnings or errors")
    if expected is not None and items != expected:
        problems.append(f"{items} entries written, {expected} expected")
    if problems:
        sys.exit(f"{folder}: {' '.join(args)} is not clean: " + "; ".join(problems))
    return items


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--shared", default=os.path.join(run.REPO, "..", "shared", "bench"))
    parser.add_argument("--work", default=os.path.join(run.REPO, "build-bench"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--keep-data", action="store_true")
    parser.add_argument("--varnok", help="measure this varnok binary instead of the one built")
    a = parser.parse_args()
    shared = os.path.abspath(a.shared)
    work = os.path.abspath(a.work)
    os.makedirs(work, exist_ok=True)
    varnok, baseline, timer = run.build(work)
    if a.varnok:
        varnok = os.path.abspath(a.varnok)

    results = []
    for entries in SIZES:
        case = generate(shared, os.path.join(work, f"scale-{entries}"), entries, a.keep_data)
        # Every entry, and every cross-referenced volume the database holds, is an item.
        items = check_run(varnok, case, [OPTION, SWITCH, "t"], None)
        if items < case["entries"]:
            sys.exit(f"{case['folder']}: {items} entries written of {case['entries']}")
        check_run(varnok, case, [OPTION, SWITCH, "g"], case["expected_some"])
        check_run(varnok, case, [SWITCH, "g"], case["expected_some"])
        run.log(f"timing {entries} entries: {a.runs} runs after a warm-up")
        commands = {"varnok": [varnok, OPTION, SWITCH, "t"],
                    "read only": [varnok, OPTION, SWITCH, "r"],
                    "baseline": [baseline, SWITCH, "big.bib"],
                    "some, designed": [varnok, SWITCH, "g"],
                    "some, option": [varnok, OPTION, SWITCH, "g"]}
        medians = run.time_commands(timer, commands, case["folder"], a.runs)
        results.append((case, items, medians))

    model, cores, compiler, commit = run.machine()
    out = [f"Machine: {model}, {cores} cores; {compiler}; Release build of {commit}.",
           f"Data: genbib.py --seed {run.SEED} --encoding {run.ENCODING}, every entry cited "
           f"(\\citation{{*}}), bench.bst; medians of {a.runs} runs after a warm-up.", "",
           "| entries | MB | items | program | wall s | (least) | user s | peak KB | "
           "us / entry | wall / baseline |",
           "|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|"]
    for case, items, m in results:
        for name in ("varnok", "read only", "baseline"):
            r = m[name]
            out.append(f"| {case['entries']} | {case['mb']:.1f} | {items} | {name} | "
                       f"{r['wall']:.3f} | {r['wall_min']:.3f} | {r['user']:.3f} | "
                       f"{r['peak']} | {r['wall'] / case['entries'] * 1e6:.1f} | "
                       f"{r['ratio']:.2f} |")
    out.append("")
    out.append("The same databases with genbib.py's own citations, which fit the designed tables "
               "(the option's cost to a run that does not need it):")
    out.append("")
    out.append("| entries | cited | designed wall s | (least) | peak KB | --large-tables wall s "
               "| (least) | peak KB |")
    out.append("|---:|---:|---:|---:|---:|---:|---:|---:|")
    for case, _, m in results:
        d, o = m["some, designed"], m["some, option"]
        out.append(f"| {case['entries']} | {case['expected_some']} | {d['wall']:.3f} | "
                   f"{d['wall_min']:.3f} | {d['peak']} | {o['wall']:.3f} | {o['wall_min']:.3f} "
                   f"| {o['peak']} |")

    (small, _, ms), (big, _, mb) = results[0], results[-1]
    per_small = ms["varnok"]["wall"] / small["entries"]
    per_big = mb["varnok"]["wall"] / big["entries"]
    least_small = ms["varnok"]["wall_min"] / small["entries"]
    least_big = mb["varnok"]["wall_min"] / big["entries"]
    out.append("")
    out.append("| target | figure | |")
    out.append("|---|---|---|")
    for case, _, m in results:
        ratio = m["varnok"]["ratio"]
        out.append(f"| whole run at most {TARGET_RATIO:.0f} times the baseline, "
                   f"{case['entries']} entries | {ratio:.2f} | "
                   f"{run.verdict(ratio <= TARGET_RATIO)} |")
    change = per_big / per_small - 1
    least_change = least_big / least_small - 1
    out.append(f"| cost per entry at {big['entries']} within {TARGET_PER_ENTRY:.0%} of "
               f"{small['entries']} | {per_big * 1e6:.1f} against {per_small * 1e6:.1f} us "
               f"({change:+.1%}; least times {least_change:+.1%}) | "
               f"{run.verdict(abs(change) <= TARGET_PER_ENTRY)} |")
    for case, _, m in results:
        limit = TARGET_PEAK_FACTOR * case["mb"] * 1000 + TARGET_PEAK_EXTRA_MB * 1024
        peak = m["varnok"]["peak_max"]
        out.append(f"| peak memory at most {TARGET_PEAK_FACTOR} x database + "
                   f"{TARGET_PEAK_EXTRA_MB} MB, {case['entries']} entries | {peak} KB of "
                   f"{limit:.0f} KB | {run.verdict(peak <= limit)} |")
    out.append("")
    out.append("Reproduce: `" + " ".join(["python3", "bench/scale.py"] + sys.argv[1:]) + "`")
    report = "\n".join(out) + "\n"
    with open(os.path.join(work, "scale.md"), "w") as f:
        f.write(report)
    print(report)


if __name__ == "__main__":
    main()
