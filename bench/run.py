#!/usr/bin/env python3
"""Benchmark of varnok against the least work any reader of its input must do.

One run of this script:
  1. builds varnok, bench/baseline.cc (varnok_baseline) and bench/timer.cc (varnok_bench_timer,
     which times one run) with optimisation (CMake, Release);
  2. generates two databases with genbib.py from the benchmark folder, of about 10 MB and 100 MB,
     in ISO 8859-2, with as many cited keys as the program's tables allow (genbib.py chooses them),
     and the benchmark style bench.bst;
  3. checks that varnok runs them cleanly (exit code 0, nothing reported in the log, every
     expected entry in the bibliography);
  4. times, for each size, varnok, the baseline and a "read only" run of varnok whose style stops
     after its READ command: one warm-up, then the median of RUNS runs, taken in turn;
  5. counts instructions with valgrind's callgrind for the 10 MB case;
  6. prints a report (Markdown) and writes it to WORK/results.md.

Nothing here asserts a time: the targets are printed beside the figures.

    bench/run.py [--shared DIR] [--work DIR] [--runs N] [--no-callgrind] [--keep-data]
                 [--varnok BINARY]

--shared is the folder with genbib.py and bench.bst (default: ../shared/bench beside the
repository). --work holds the build, the data and the results (default: build-bench in the
repository). --varnok measures another varnok binary instead of the one built (to compare two
versions against the same baseline). Needs Python 3, CMake, a C++17 compiler and valgrind.
"""

import argparse
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Entries that give about 10 MB and 100 MB with genbib.py's seed 1.
SIZES = [("10 MB", 23000), ("100 MB", 230000)]
SEED = 1
ENCODING = "iso8859-2"
SWITCH = "/i"
READ_ONLY_STYLE = "benchrd"  # the style cut after READ (at most 8 characters)

TARGET_RATIO = 1.5
TARGET_LINEARITY = 0.10
TARGET_PEAK_KB = 8 * 1024
TARGET_STYLE_SHARE = 0.05


def log(text):
    print(text, file=sys.stderr, flush=True)


def run_checked(args, cwd=None, quiet=True):
    result = subprocess.run(args, cwd=cwd, stdout=subprocess.PIPE if quiet else None,
                            stderr=subprocess.STDOUT if quiet else None, text=True)
    if result.returncode != 0:
        if quiet:
            sys.stderr.write(result.stdout)
        sys.exit(f"failed ({result.returncode}): {' '.join(args)}")
    return result.stdout if quiet else ""


def build(work):
    build_dir = os.path.join(work, "build")
    log(f"building (Release) in {build_dir}")
    run_checked(["cmake", "-S", REPO, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release"])
    run_checked(["cmake", "--build", build_dir, "-j", str(os.cpu_count() or 2),
                 "--target", "varnok", "varnok_baseline", "varnok_bench_timer"])
    return (os.path.join(build_dir, "varnok"),
            os.path.join(build_dir, "bench", "varnok_baseline"),
            os.path.join(build_dir, "bench", "varnok_bench_timer"))


def generate(shared, folder, entries, keep):
    stamp = os.path.join(folder, "genbib-summary.txt")
    style = os.path.join(shared, "bench.bst")
    if not (keep and os.path.exists(stamp)):
        log(f"generating {entries} entries in {folder}")
        if os.path.isdir(folder):
            shutil.rmtree(folder)
        summary = run_checked([sys.executable, os.path.join(shared, "genbib.py"),
                               "--entries", str(entries), "--seed", str(SEED),
                               "--encoding", ENCODING, "--cite-fraction", "1",
                               "--style", style, "--out", folder])
        with open(stamp, "w") as f:
            f.write(summary)
    with open(stamp) as f:
        summary = f.read()
    cited = int(re.search(r"(\d+) keys cited", summary).group(1))
    expected = int(re.search(r"(\d+) entries expected in the bibliography", summary).group(1))

    # The same run, but with a style that stops after reading the database.
    with open(os.path.join(folder, "bench.bst"), encoding="latin-1") as f:
        lines = f.readlines()
    cut = next(i for i, l in enumerate(lines) if l.strip().upper() == "READ")
    with open(os.path.join(folder, READ_ONLY_STYLE + ".bst"), "w", encoding="latin-1") as f:
        f.writelines(lines[:cut + 1])
    with open(os.path.join(folder, "t.aux"), encoding="latin-1") as f:
        aux = f.read()
    aux = re.sub(r"\\bibstyle\{[^}]*\}", lambda m: "\\bibstyle{" + READ_ONLY_STYLE + "}", aux)
    with open(os.path.join(folder, "r.aux"), "w", encoding="latin-1") as f:
        f.write(aux)
    return {"folder": folder, "entries": entries, "cited": cited, "expected": expected,
            "mb": os.path.getsize(os.path.join(folder, "big.bib")) / 1e6}


def check_run(varnok, case):
    folder = case["folder"]
    result = subprocess.run([varnok, SWITCH, "t"], cwd=folder, stdout=subprocess.DEVNULL)
    with open(os.path.join(folder, "t.blg"), encoding="latin-1") as f:
        blg = f.read()
    with open(os.path.join(folder, "t.bbl"), encoding="latin-1") as f:
        items = sum(1 for l in f if l.startswith("\\bibitem"))
    problems = []
    if result.returncode != 0:
        problems.append(f"exit code {result.returncode}")
    if re.search(r"Warning--|---line |\(There w", blg):
        problems.append("the log reports warnings or errors")
    if items != case["expected"]:
        problems.append(f"{items} entries written, {case['expected']} expected")
    if problems:
        sys.exit(f"{case['folder']}: the run is not clean: " + "; ".join(problems))


def time_once(timer, args, cwd, figures_file):
    """Wall, user and system seconds, peak resident KB and exit code of one run of args."""
    subprocess.run([timer, figures_file] + args, cwd=cwd, stdout=subprocess.DEVNULL, check=True)
    with open(figures_file) as f:
        wall, user, system, peak, exit_code = f.read().split()
    return {"wall": float(wall), "user": float(user), "sys": float(system), "peak": int(peak),
            "exit": int(exit_code)}


def time_commands(timer, commands, cwd, runs):
    """Runs the commands in turn, one warm-up round, then runs rounds; medians per command."""
    samples = {name: [] for name in commands}
    figures_file = os.path.join(cwd, "figures.txt")
    for round_number in range(runs + 1):
        for name, args in commands.items():
            sample = time_once(timer, args, cwd, figures_file)
            if round_number > 0:
                samples[name].append(sample)
    medians = {}
    for name, runs_of in samples.items():
        medians[name] = {key: statistics.median(s[key] for s in runs_of)
                         for key in ("wall", "user", "sys", "peak")}
        medians[name]["peak_max"] = max(s["peak"] for s in runs_of)
        medians[name]["wall_min"] = min(s["wall"] for s in runs_of)
        medians[name]["wall_max"] = max(s["wall"] for s in runs_of)
        medians[name]["exits"] = sorted({s["exit"] for s in runs_of})
        # Taken in turn, a run and the baseline's run of the same round share the machine's mood.
        medians[name]["ratio"] = statistics.median(
            s["wall"] / b["wall"] for s, b in zip(runs_of, samples["baseline"]))
    # The share of a run that executing, sorting and writing take, round by round.
    medians["varnok"]["style_share"] = statistics.median(
        (v["wall"] - r["wall"]) / v["wall"]
        for v, r in zip(samples["varnok"], samples["read only"]))
    return medians


def callgrind(args, cwd, out_file):
    if os.path.exists(out_file):
        os.remove(out_file)
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out_file] + args,
                   cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    with open(out_file) as f:
        for line in f:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    sys.exit(f"no instruction count in {out_file}")


def machine():
    model = platform.processor() or platform.machine()
    try:
        out = subprocess.run(["lscpu"], stdout=subprocess.PIPE, text=True).stdout
        found = re.search(r"^Model name:\s*(.+)$", out, re.M)
        if found:
            model = found.group(1).strip()
    except OSError:
        pass
    compiler = subprocess.run(["c++", "--version"], stdout=subprocess.PIPE,
                              text=True).stdout.splitlines()[0]
    commit = subprocess.run(["git", "-C", REPO, "describe", "--always", "--dirty"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True).stdout.strip() or "unknown"
    return model, os.cpu_count(), compiler, commit


def verdict(ok):
    return "met" if ok else "NOT met"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--shared", default=os.path.join(REPO, "..", "shared", "bench"),
                        help="folder with genbib.py and bench.bst (default ../shared/bench)")
    parser.add_argument("--work", default=os.path.join(REPO, "build-bench"),
                        help="folder for the build, the data and the results")
    parser.add_argument("--runs", type=int, default=5, help="timed runs of each command")
    parser.add_argument("--no-callgrind", action="store_true", help="skip the instruction counts")
    parser.add_argument("--keep-data", action="store_true",
                        help="reuse databases generated by an earlier run")
    parser.add_argument("--varnok", help="measure this varnok binary instead of the one built")
    a = parser.parse_args()
    shared = os.path.abspath(a.shared)
    work = os.path.abspath(a.work)
    os.makedirs(work, exist_ok=True)

    varnok, baseline, timer = build(work)
    if a.varnok:
        varnok = os.path.abspath(a.varnok)
    cases = [generate(shared, os.path.join(work, "data-" + label.replace(" ", "").lower()),
                      entries, a.keep_data) for label, entries in SIZES]

    results = []
    for (label, _), case in zip(SIZES, cases):
        check_run(varnok, case)
        log(f"timing {label}: {a.runs} runs after a warm-up")
        commands = {"varnok": [varnok, SWITCH, "t"],
                    "read only": [varnok, SWITCH, "r"],
                    "baseline": [baseline, SWITCH, "big.bib"]}
        medians = time_commands(timer, commands, case["folder"], a.runs)
        results.append((label, case, medians))

    counts = {}
    if not a.no_callgrind:
        folder = cases[0]["folder"]
        log("counting instructions (callgrind) for " + SIZES[0][0])
        counts["varnok"] = callgrind([varnok, SWITCH, "t"], folder,
                                     os.path.join(work, "callgrind.varnok.out"))
        counts["read only"] = callgrind([varnok, SWITCH, "r"], folder,
                                        os.path.join(work, "callgrind.read-only.out"))
        counts["baseline"] = callgrind([baseline, SWITCH, "big.bib"], folder,
                                       os.path.join(work, "callgrind.baseline.out"))

    model, cores, compiler, commit = machine()
    out = []
    out.append(f"Machine: {model}, {cores} cores; {compiler}; Release build of {commit}.")
    out.append(f"Data: genbib.py --seed {SEED} --encoding {ENCODING} --cite-fraction 1 "
               f"(keys cited: {', '.join(str(c['cited']) for c in cases)}); "
               f"medians of {a.runs} runs after a warm-up.")
    out.append("")
    out.append("| database | program | wall s | (least) | user s | sys s | peak KB | MB/s | "
               "wall / baseline |")
    out.append("|---|---|---:|---:|---:|---:|---:|---:|---:|")
    for label, case, m in results:
        for name in ("varnok", "read only", "baseline"):
            r = m[name]
            out.append(f"| {label} ({case['entries']} entries) | {name} | {r['wall']:.3f} | "
                       f"{r['wall_min']:.3f} | {r['user']:.3f} | {r['sys']:.3f} | {r['peak']} | "
                       f"{case['mb'] / r['wall']:.0f} | {r['ratio']:.2f} |")
    for label, _, m in results:
        for name, r in m.items():
            if r["exits"] != [0]:
                out.append(f"\nNote: {name} on {label} ended with exit codes {r['exits']}.")
    out.append("")
    out.append("\"read only\" is varnok with the style cut after its READ command: the run without "
               "executing, sorting and writing the cited entries. \"wall / baseline\" is the median "
               "of the ratios of runs taken in the same round; \"(least)\" is the shortest wall "
               "time of the runs, the figure least disturbed by other work on the machine.")
    if counts:
        out.append("")
        out.append(f"Instructions ({SIZES[0][0]}, callgrind): varnok {counts['varnok']:,}, "
                   f"read only {counts['read only']:,}, baseline {counts['baseline']:,}; "
                   f"varnok/baseline {counts['varnok'] / counts['baseline']:.2f}; "
                   f"executing, sorting and writing "
                   f"{counts['varnok'] - counts['read only']:,} "
                   f"({(counts['varnok'] - counts['read only']) / counts['varnok']:.1%} of the run)."
                   )

    big = results[-1][2]
    small = results[0][2]
    mb_small = results[0][1]["mb"]
    mb_big = results[-1][1]["mb"]
    peaks = [m["varnok"]["peak_max"] for _, _, m in results]

    def figures(key):
        """The targets' figures from the medians (key "wall") or the least times ("wall_min")."""
        if key == "wall":
            ratio = big["varnok"]["ratio"]
            style_share = big["varnok"]["style_share"]
        else:
            ratio = big["varnok"][key] / big["baseline"][key]
            style_share = (big["varnok"][key] - big["read only"][key]) / big["varnok"][key]
        rate_small = mb_small / small["varnok"][key]
        rate_big = mb_big / big["varnok"][key]
        base_small = mb_small / small["baseline"][key]
        base_big = mb_big / big["baseline"][key]
        marginal = (mb_big - mb_small) / (big["varnok"][key] - small["varnok"][key])
        return {"ratio": ratio, "rate_small": rate_small, "rate_big": rate_big,
                "linearity": rate_big / rate_small - 1, "style_share": style_share,
                "base_small": base_small, "base_big": base_big,
                "base_linearity": base_big / base_small - 1,
                "marginal": marginal, "fixed": small["varnok"][key] - mb_small / marginal}

    med = figures("wall")
    least = figures("wall_min")
    out.append("")
    out.append("| target | from the medians | from the least times |")
    out.append("|---|---|---|")
    out.append(f"| varnok/baseline at most {TARGET_RATIO} on {SIZES[-1][0]} | "
               + " | ".join(f"{f['ratio']:.2f}, {verdict(f['ratio'] <= TARGET_RATIO)}"
                            for f in (med, least)) + " |")
    # Cost linear in the input: the larger database may not be read more slowly per MB. Read both
    # ways ("within 10%" either side), a fixed cost of the run counts against the small database
    # alone; the baseline's own figures show what start-up alone does to that reading.
    out.append(f"| MB/s at {SIZES[-1][0]} within {TARGET_LINEARITY:.0%} of {SIZES[0][0]}: "
               f"no slower per MB (cost linear) | "
               + " | ".join(f"{f['rate_big']:.0f} against {f['rate_small']:.0f} "
                            f"({f['linearity']:+.1%}), "
                            f"{verdict(f['linearity'] >= -TARGET_LINEARITY)}"
                            for f in (med, least)) + " |")
    out.append(f"| the same, within {TARGET_LINEARITY:.0%} either way | "
               + " | ".join(f"{verdict(abs(f['linearity']) <= TARGET_LINEARITY)}; "
                            f"the baseline itself {f['base_big']:.0f} against "
                            f"{f['base_small']:.0f} ({f['base_linearity']:+.1%})"
                            for f in (med, least)) + " |")
    peak_ok = max(peaks) <= TARGET_PEAK_KB and max(peaks) - min(peaks) <= 256
    out.append(f"| peak memory at most {TARGET_PEAK_KB} KB, equal for both sizes | "
               f"{' and '.join(str(p) for p in peaks)} KB, {verdict(peak_ok)} | |")
    out.append(f"| executing, sorting and writing under {TARGET_STYLE_SHARE:.0%} of the "
               f"{SIZES[-1][0]} run | "
               + " | ".join(f"{f['style_share']:.1%}, "
                            f"{verdict(f['style_share'] < TARGET_STYLE_SHARE)}"
                            for f in (med, least)) + " |")
    out.append("")
    out.append(f"Between the two sizes varnok reads {med['marginal']:.0f} MB/s "
               f"({least['marginal']:.0f} from the least times); the rest of the 10 MB run, "
               f"{med['fixed'] * 1000:.0f} ms ({least['fixed'] * 1000:.0f}), does not grow with "
               f"the database: start-up and the style's work on the cited entries.")
    out.append("")
    out.append("Reproduce: `" + " ".join(["python3", "bench/run.py"] + sys.argv[1:]) + "`")

    report = "\n".join(out) + "\n"
    with open(os.path.join(work, "results.md"), "w") as f:
        f.write(report)
    print(report)


if __name__ == "__main__":
    main()
