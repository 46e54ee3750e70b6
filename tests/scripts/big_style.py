#!/usr/bin/env python3
# The big run: a generated style of 10 000 functions (bodies of up to 500 slots, 40 string globals)
# over a generated database of 5 000 entries with labels of 300 characters, all cited. The script
# writes the three input files, computes the bibliography and the log the run must give from what
# the generated functions do, runs the program with --large-tables and compares the bibliography,
# the log and the exit code; then it runs the same inputs without the option, where the designed
# function space of 3000 slots ends the run with exit code 3.
#
#   big_style.py VARNOK WORK_DIR
#
# Exit code 0 when both runs are as computed, 1 when one is not.

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
from bibliography_lines import OutputBuffer  # noqa: E402  (same folder)

ENTRIES = 5000
ADDERS = 8000  # f00001..f08000: each adds its own number to acc
GROUP = 80  # adders called by one grp function
GLOBALS = 40  # g01..g40, shifted by one for each entry
SUMMERS = 1832  # q0001..q1832: bodies of up to 500 slots
SUMMER_GROUP = 90  # summers called by one qg function
TITLE_LENGTH = 293  # key (6) + "-" + title = a label of 300
WIZARD_CODE_CAPACITY = 3000
SINGLE_FUNCTION_CAPACITY = 100


def titles():
    """Titles of lower-case words and single blanks, from a fixed linear congruential sequence."""
    state = 12345
    result = []
    for _ in range(ENTRIES):
        text = ""
        while len(text) < TITLE_LENGTH:
            state = (state * 1103515245 + 12345) % (1 << 31)
            word_length = 1 + (state >> 16) % 9
            for _ in range(word_length):
                state = (state * 1103515245 + 12345) % (1 << 31)
                text += chr(ord("a") + (state >> 16) % 26)
            text += " "
        text = text[:TITLE_LENGTH - 1].rstrip(" ") + "x"
        text = text + "y" * (TITLE_LENGTH - len(text))
        assert len(text) == TITLE_LENGTH and "  " not in text and text[0] != " "
        result.append(text)
    return result


def summer_pairs(j):
    """How many "#1 +" pairs summer j adds to acc; q0002 is the body of exactly 500 slots."""
    return 247 if j == 2 else (j * 37) % 248


class Style:
    """The style's text, and the slots of each body in the order they are compiled."""

    def __init__(self):
        self.lines = []
        self.bodies = []  # (name, slots including the end marker)
        self.functions = 0

    def command(self, text):
        self.lines.append(text)

    def function(self, name, items):
        # A quoted name ('acc) takes two slots, every other item one, the end marker one.
        slots = sum(2 if item.startswith("'") else 1 for item in items) + 1
        self.bodies.append((name, slots))
        self.functions += 1
        self.lines.append("function {%s} { %s }" % (name, " ".join(items)))


def make_style():
    s = Style()
    s.command("entry { title year } {} { label }")
    s.command("integers { acc }")
    for k in range(1, ADDERS + 1):
        s.function("f%05d" % k, ["acc", "#%d" % k, "+", "'acc", ":="])
    s.command("strings { %s }" % " ".join("g%02d" % k for k in range(1, GLOBALS + 1)))
    s.function("r01", ["cite$", "'g01", ":="])
    for k in range(2, GLOBALS + 1):
        s.function("r%02d" % k, ["g%02d" % (k - 1), "'g%02d" % k, ":="])
    s.function("rotate", ["r%02d" % k for k in range(GLOBALS, 0, -1)])
    groups = ADDERS // GROUP
    for g in range(groups):
        s.function("grp%03d" % (g + 1),
                   ["f%05d" % k for k in range(g * GROUP + 1, (g + 1) * GROUP + 1)])
    s.function("all.groups", ["grp%03d" % (g + 1) for g in range(groups)])
    for j in range(1, SUMMERS + 1):
        items = ["acc"] + ["#1", "+"] * summer_pairs(j) + ["'acc", ":="]
        if j % 2 == 0:
            items.append("skip$")
        s.function("q%04d" % j, items)
    summer_groups = (SUMMERS + SUMMER_GROUP - 1) // SUMMER_GROUP
    for g in range(summer_groups):
        s.function("qg%02d" % (g + 1), ["q%04d" % j for j in
                                         range(g * SUMMER_GROUP + 1,
                                               min(SUMMERS, (g + 1) * SUMMER_GROUP) + 1)])
    s.function("all.q", ["qg%02d" % (g + 1) for g in range(summer_groups)])
    s.function("report", ['"acc "', "acc", "int.to.str$", "*", "write$", "newline$"])
    s.function("book", [])
    s.function("presort", ["cite$", '"-"', "*", "title", "*", "'label", ":=",
                           "year", "'sort.key$", ":="])
    s.function("entry.out", ["rotate", '"\\bibitem{"', "cite$", "*", '"}"', "*", "write$",
                             "newline$", "label", "write$", "newline$", '"g40="', "g%02d" % GLOBALS,
                             "*", "write$", "newline$"])
    s.command("read")
    s.command("execute {all.groups}")
    s.command("execute {report}")
    s.command("execute {all.q}")
    s.command("execute {report}")
    s.command("iterate {presort}")
    s.command("sort")
    s.command("iterate {entry.out}")
    assert s.functions == 10000, s.functions
    assert max(slots for _, slots in s.bodies) == 500
    return s


def make_inputs(work):
    keys = ["k%05d" % i for i in range(1, ENTRIES + 1)]
    year = {k: "%04d" % ((i * 7919) % ENTRIES) for i, k in enumerate(keys, 1)}  # 7919 is prime
    title = dict(zip(keys, titles()))
    with open(os.path.join(work, "big.bib"), "w", encoding="ascii", newline="") as f:
        for k in keys:
            f.write("@book{%s,\n  title = {%s},\n  year = {%s}\n}\n" % (k, title[k], year[k]))
    with open(os.path.join(work, "big.aux"), "w", encoding="ascii", newline="") as f:
        f.write("\\citation{*}\n\\bibdata{big}\n\\bibstyle{big}\n")
    style = make_style()
    with open(os.path.join(work, "big.bst"), "w", encoding="ascii", newline="") as f:
        f.write("\n".join(style.lines) + "\n")
    return keys, year, title, style


def expected_large(keys, year, title):
    out = OutputBuffer()
    acc = ADDERS * (ADDERS + 1) // 2
    out.write("acc %d" % acc)
    out.newline()
    acc += sum(summer_pairs(j) for j in range(1, SUMMERS + 1))
    out.write("acc %d" % acc)
    out.newline()
    # Years are four digits, which weigh nothing in the collation: their bytes decide.
    order = sorted(keys, key=lambda k: year[k])
    shifted = [""] * GLOBALS  # g01..g40 before the first entry
    for k in order:
        shifted = [k] + shifted[:-1]
        out.write("\\bibitem{" + k + "}")
        out.newline()
        label = k + "-" + title[k]
        assert len(label) == 300
        out.write(label)
        out.newline()
        out.write("g40=" + shifted[GLOBALS - 1])
        out.newline()
    log = ("The top-level auxiliary file: big.aux\n"
           "The style file: big.bst\n"
           "Database file #1: big.bib\n")
    return out.text(), log, 0


def expected_designed(style):
    used = 0
    for name, slots in style.bodies:
        assert slots <= SINGLE_FUNCTION_CAPACITY, name  # the function space must fill first
        if used + slots > WIZARD_CODE_CAPACITY:
            log = ("The top-level auxiliary file: big.aux\n"
                   "The style file: big.bst\n"
                   "%d: Sorry---you've exceeded Quillon's wizard-defined function space %d\n"
                   "(That was a fatal error)\n" % (used + slots, WIZARD_CODE_CAPACITY))
            return "", log, 3
        used += slots
    raise AssertionError("the designed function space never fills")


def first_difference(what, want, got):
    if want == got:
        return None
    a = want.splitlines(True)
    b = got.splitlines(True)
    n = 0
    while n < len(a) and n < len(b) and a[n] == b[n]:
        n += 1
    return "%s differs at line %d (expected %d bytes, got %d)\n  expected: %r\n  actual:   %r" % (
        what, n + 1, len(want), len(got), a[n] if n < len(a) else "<end of file>",
        b[n] if n < len(b) else "<end of file>")


def run(varnok, work, args, expected):
    for name in ("big.bbl", "big.blg"):
        if os.path.exists(os.path.join(work, name)):
            os.remove(os.path.join(work, name))
    env = {k: v for k, v in os.environ.items()
           if k not in ("BIBINPUT", "TEXINPUT", "VANTODRV", "TMP", "VMPAGES")}
    done = subprocess.run([varnok] + args, cwd=work, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    bbl_want, log_want, exit_want = expected
    failures = []
    if done.returncode != exit_want:
        failures.append("exit code %d, expected %d" % (done.returncode, exit_want))
    for name, want in (("big.bbl", bbl_want), ("big.blg", log_want)):
        try:
            with open(os.path.join(work, name), encoding="latin-1", newline="") as f:
                got = f.read()
        except OSError as e:
            failures.append("%s: %s" % (name, e))
            continue
        difference = first_difference(name, want, got)
        if difference:
            failures.append(difference)
    if done.stderr:
        failures.append("stderr: %r" % done.stderr[:400])
    for failure in failures:
        print("%s: %s" % (" ".join(args), failure))
    return not failures


def main(argv):
    if len(argv) != 3:
        print("usage: big_style.py VARNOK WORK_DIR", file=sys.stderr)
        return 2
    varnok, work = os.path.abspath(argv[1]), argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    keys, year, title, style = make_inputs(work)
    designed_ok = run(varnok, work, ["big"], expected_designed(style))
    large_ok = run(varnok, work, ["--large-tables", "big"], expected_large(keys, year, title))
    if designed_ok and large_ok:
        shutil.rmtree(work, ignore_errors=True)
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
