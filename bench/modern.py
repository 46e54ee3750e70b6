#!/usr/bin/env python3
"""The cost of --modern: varnok --modern against varnok --utf8 --large-tables on one UTF-8 database.

One run of this script:
  1. builds varnok and the timer of bench/run.py (CMake, Release);
  2. generates the 100 MB database of bench/run.py (genbib.py, seed 1, ISO 8859-2, every key
     cited), writes a copy of the whole case in UTF-8 (as bench/utf8.py does), and a second copy
     whose national letters are written decomposed (a base letter and a combining mark), the text
     that the composing reader must put together;
  3. runs each once and checks that it ends cleanly, and whether --modern writes the same
     bibliography as --utf8 --large-tables and the decomposed copy the same as the composed one;
  4. times "varnok --utf8 --large-tables t" and "varnok --modern t" on the UTF-8 case, and
     "varnok --modern t" on the decomposed case, taken in turn: one warm-up, then the median of RUNS
     runs of each, and the median of the paired ratios --modern / --utf8 --large-tables;
  5. prints the figures (Markdown) beside the target (within 1.1 times) and writes them to
     WORK/modern-results.md.

A figure, never a test: nothing here fails on a time.

    bench/modern.py [--shared DIR] [--work DIR] [--runs N] [--keep-data] [--varnok BINARY]
"""

import os
import shutil
import statistics
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run  # noqa: E402  the benchmark's own building, data and timing
import utf8  # noqa: E402  the UTF-8 copy of the case

TARGET_RATIO = 1.1
ENTRIES = dict(run.SIZES)["100 MB"]
PLAIN = ["--utf8", "--large-tables"]
MODERN = ["--modern"]


def to_decomposed_case(utf8_folder, nfd_folder):
    """The UTF-8 case with the database in Unicode's decomposed form."""
    if os.path.isdir(nfd_folder):
        shutil.rmtree(nfd_folder)
    os.makedirs(nfd_folder)
    for name in os.listdir(utf8_folder):
        if not name.endswith((".bib", ".bst", ".aux")):
            continue
        with open(os.path.join(utf8_folder, name), "rb") as f:
            data = f.read()
        if name.endswith(".bib"):
            data = unicodedata.normalize("NFD", data.decode("utf-8")).encode("utf-8")
        with open(os.path.join(nfd_folder, name), "wb") as f:
            f.write(data)


def main():
    a = utf8.parse_arguments(__doc__.splitlines()[0])
    work = os.path.abspath(a.work)
    os.makedirs(work, exist_ok=True)
    varnok, _, timer = run.build(work)
    if a.varnok:
        varnok = os.path.abspath(a.varnok)

    case = run.generate(os.path.abspath(a.shared), os.path.join(work, "data-100mb"), ENTRIES,
                        a.keep_data)
    utf8_folder = os.path.join(work, "data-100mb-utf8")
    nfd_folder = os.path.join(work, "data-100mb-nfd")
    run.log(f"converting {case['folder']} to UTF-8 in {utf8_folder} and {nfd_folder}")
    utf8.to_utf8_case(case["folder"], utf8_folder)
    to_decomposed_case(utf8_folder, nfd_folder)

    plain_bbl = utf8.clean_run(varnok, PLAIN, utf8_folder)
    modern_bbl = utf8.clean_run(varnok, MODERN, utf8_folder)
    nfd_bbl = utf8.clean_run(varnok, MODERN, nfd_folder)

    runs = [("plain", PLAIN, utf8_folder), ("modern", MODERN, utf8_folder),
            ("decomposed", MODERN, nfd_folder)]
    samples = {name: [] for name, _, _ in runs}
    figures_file = os.path.join(work, "modern-figures.txt")
    for round_number in range(a.runs + 1):
        for name, args, folder in runs:
            sample = run.time_once(timer, [varnok] + args + ["t"], folder, figures_file)
            if round_number > 0:
                samples[name].append(sample)
    wall = {name: statistics.median(s["wall"] for s in got) for name, got in samples.items()}
    peak = {name: statistics.median(s["peak"] for s in got) for name, got in samples.items()}
    ratio = statistics.median(m["wall"] / p["wall"]
                              for m, p in zip(samples["modern"], samples["plain"]))
    nfd_ratio = statistics.median(d["wall"] / p["wall"]
                                  for d, p in zip(samples["decomposed"], samples["plain"]))

    model, cpus, compiler, commit = run.machine()
    utf8_mb = os.path.getsize(os.path.join(utf8_folder, "big.bib")) / 1e6
    nfd_mb = os.path.getsize(os.path.join(nfd_folder, "big.bib")) / 1e6
    out = [
        "# --modern against --utf8 --large-tables",
        "",
        f"Machine: {model}, {cpus} CPUs; {compiler}; commit {commit}; median of {a.runs} runs.",
        f"Data: {case['entries']} entries, {utf8_mb:.1f} MB in UTF-8 ({nfd_mb:.1f} MB decomposed); "
        f"{case['cited']} keys cited.",
        "",
        "| run | wall s | peak MB |",
        "|---|---|---|",
        f"| varnok --utf8 --large-tables t | {wall['plain']:.3f} | {peak['plain'] / 1024:.0f} |",
        f"| varnok --modern t | {wall['modern']:.3f} | {peak['modern'] / 1024:.0f} |",
        f"| varnok --modern t, decomposed | {wall['decomposed']:.3f} | "
        f"{peak['decomposed'] / 1024:.0f} |",
        "",
        f"--modern / --utf8 --large-tables: {ratio:.3f} (target at most {TARGET_RATIO}: "
        f"{run.verdict(ratio <= TARGET_RATIO)})",
        f"decomposed under --modern / composed under --utf8 --large-tables: {nfd_ratio:.3f}",
        f"--modern writes the same bibliography: {'yes' if modern_bbl == plain_bbl else 'no'}",
        f"the decomposed database gives the same bibliography: "
        f"{'yes' if nfd_bbl == modern_bbl else 'NO'}",
    ]
    text = "\n".join(out) + "\n"
    print(text)
    with open(os.path.join(work, "modern-results.md"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
