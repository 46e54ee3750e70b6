#!/usr/bin/env python3
# The README's section "When something goes wrong": every case it describes is run, and the
# messages it shows must be what varnok prints, line for line.
#
#   readme_troubles.py VARNOK SOURCE_DIR WORK_DIR
#
# The section marks each block of messages with <!-- trouble: NAME --> before its fenced block;
# each NAME is one run below (its files, its arguments), from an installed tree of its own in
# WORK_DIR/usr (bin/varnok, share/varnok with the styles of styles/), in the folder
# WORK_DIR/home/jana/clanek. The folders the run names are shown in the README as they would be
# on the reader's machine: WORK_DIR is taken out of them. Every line of the block must be a line
# of the run's terminal, in the block's order (the README may leave out the lines between). A case the program cannot show yet (the message of a database that is not in
# UTF-8 comes with --bib-encoding; a program whose --help lacks it is skipped there) is named in
# the output. Exit code 0 when every block holds, 1 otherwise.

import os
import re
import shutil
import subprocess
import sys

VARNOK, SOURCE, WORK = (os.path.abspath(a) for a in sys.argv[1:4])
MARK = re.compile(r"<!-- trouble: (\S+) -->\n+```text\n(.*?)```", re.S)
CLEARED = ["BIBINPUT", "TEXINPUT", "VANTODRV", "TMP", "VMPAGES", "BIBINPUTS", "BSTINPUTS"]

def first_run_database():
    """The database of the README's first run, as the reader wrote it."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        found = re.search(r"<!-- test: file zdroje\.bib -->\n+```\n(.*?)```", f.read(), re.S)
    return found.group(1) if found else ""


BIB = first_run_database()
# The same with the closing brace of the first entry's title left out.
BROKEN_BIB = BIB.replace("{R. U. R.},", "{R. U. R.,", 1)


def aux(style="csnnum", database="zdroje", cite=True):
    """The auxiliary file LaTeX writes for the README's clanek.tex."""
    return ("\\relax\n" + ("\\citation{chalupa2003}\n\\citation{capek1920}\n" if cite else "") +
            "\\bibstyle{%s}\n\\bibdata{%s}\n" % (style, database))


def cp1250_database():
    """32 entries whose titles, in Windows-1250, reach the bibliography."""
    lines = ["@book{k%d, author = {Nov\u00e1k, Jan}, title = {\u0160koln\u00ed \u010d\u00edslo %d}}"
             % (i, i) for i in range(32)]
    return ("\n".join(lines) + "\n").encode("cp1250")


# NAME: (files of the document's folder, arguments)
RUNS = {
    "database-not-found": ({"clanek.aux": aux()}, ["--modern", "clanek"]),
    "top-level-not-found": ({}, ["--modern", "clanek"]),
    "cut-at-a-blank": ({"Diplomov\u00e1 pr\u00e1ce/prace.aux": aux(), "zdroje.bib": BIB},
                       ["Diplomov\u00e1 pr\u00e1ce/prace"]),
    "eight-and-three": ({"clanek.aux": aux(database="literatura-2024"),
                         "literatura-2024.bib": BIB}, ["clanek"]),
    "not-utf8": ({"clanek.aux": "\\relax\n\\citation{*}\n\\bibstyle{csnnum}\n"
                                "\\bibdata{literatura}\n",
                  "literatura.bib": cp1250_database()}, ["--modern", "clanek"]),
    "missing-brace": ({"clanek.aux": aux(), "zdroje.bib": BROKEN_BIB}, ["--modern", "clanek"]),
    "style-not-found": ({"clanek.aux": aux(style="csn690"), "zdroje.bib": BIB,
                         "clanek.bbl": "the last good one\n"}, ["--modern", "clanek"]),
    "empty-bibliography": ({"clanek.aux": aux(cite=False), "zdroje.bib": BIB},
                           ["--modern", "clanek"]),
}


def install_tree():
    tree = os.path.join(WORK, "usr")
    os.makedirs(os.path.join(tree, "bin"))
    os.makedirs(os.path.join(tree, "share", "varnok"))
    shutil.copy2(VARNOK, os.path.join(tree, "bin", "varnok"))
    styles = os.path.join(SOURCE, "styles")
    for name in os.listdir(styles):
        if name.endswith(".bst"):
            shutil.copy2(os.path.join(styles, name), os.path.join(tree, "share", "varnok", name))
    return os.path.join(tree, "bin", "varnok")


def run(program, name, files, arguments):
    folder = os.path.join(WORK, "home", "jana", "clanek")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for file_name, text in files.items():
        path = os.path.join(folder, file_name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(text if isinstance(text, bytes) else text.encode("utf-8"))
    environment = {k: v for k, v in os.environ.items() if k not in CLEARED}
    environment["TEXMFCNF"] = os.path.join(WORK, "no-installation")
    done = subprocess.run([program] + arguments, cwd=folder, env=environment,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    out = done.stdout.decode("utf-8", "replace")
    for root in {WORK, os.path.realpath(WORK)}:
        out = out.replace(root, "")
    kept = None
    if name == "style-not-found":
        with open(os.path.join(folder, "clanek.bbl"), encoding="utf-8") as f:
            kept = f.read()
    return out, kept


def shown_in(block, out):
    """Every line of the block is a line of the terminal, in the block's order (the README may
    leave lines out between them, never change one)."""
    lines = out.split("\n")
    at = 0
    for wanted in block.rstrip("\n").split("\n"):
        while at < len(lines) and lines[at] != wanted:
            at += 1
        if at == len(lines):
            return False
        at += 1
    return True


def main():
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    start = readme.find("## When something goes wrong\n")
    end = readme.find("\n## ", start + 1)
    section = readme[start:end if end >= 0 else len(readme)]
    blocks = MARK.findall(section)
    failures = []
    if not BIB or BROKEN_BIB == BIB:
        failures.append("the README's first run has no zdroje.bib whose title is {R. U. R.}")
    if start < 0 or not blocks:
        failures.append("the README has no section \"When something goes wrong\" with its blocks")
    named = [name for name, _ in blocks]
    for name in sorted(set(RUNS) ^ set(named)):
        failures.append("%s: %s" % (name, "no block in the README" if name in RUNS
                                    else "no run for this block"))
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    program = install_tree()
    helps = subprocess.run([program, "--help"], capture_output=True).stdout
    for name, block in blocks:
        if name not in RUNS:
            continue
        if name == "not-utf8" and b"--bib-encoding" not in helps:
            print("skipped %s: this varnok has no --bib-encoding yet" % name)
            continue
        out, kept = run(program, name, *RUNS[name])
        if not shown_in(block, out):
            failures.append("%s: the README shows\n%s\nvarnok printed\n%s" % (name, block, out))
        if kept is not None and kept != "the last good one\n":
            failures.append("%s: the earlier bibliography did not stay: %r" % (name, kept))
    for failure in failures:
        print("FAIL " + failure)
    if failures:
        return 1
    shutil.rmtree(WORK, ignore_errors=True)
    print("%d blocks of the README's troubles are what varnok prints" % len(blocks))
    return 0


if __name__ == "__main__":
    sys.exit(main())
