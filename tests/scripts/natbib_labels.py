#!/usr/bin/env python3
"""Every label of the author-date styles in the form that the package natbib reads for
author-year citations, as its documentation states it: the optional argument of \\bibitem is
"Short(Year)" or "Short(Year)Long" (one pair of braces around the whole is removed by LaTeX
when it reads the argument), so that \\citep gives "(Short, Year)" and \\citet "Short (Year)".
The list is begun with an empty widest label, "\\begin{thebibliography}{}", so that it has no
label column. The numbered styles write no label.

The expected bibliographies of every end-to-end case are read, the style taken from the case's
t.aux. The pattern is written here from natbib's documented label form.

Usage: natbib_labels.py CASES_DIR
"""

import os
import re
import sys

# natbib's author-year label: the short names, the year in parentheses, the long names (may be
# empty). Neither the short names nor the year holds a parenthesis.
LABEL = re.compile(r"^(?P<short>[^()]+)\((?P<year>[^()]+)\)(?P<long>[^()]*)$")


def optional_argument(line):
    """The text between \\bibitem[ and its closing ], braces balanced; None without one."""
    if not line.startswith("\\bibitem["):
        return None
    depth, i = 0, len("\\bibitem[")
    start = i
    while i < len(line):
        c = line[i]
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
        elif c == "]" and depth == 0:
            return line[start:i]
        i += 1
    raise ValueError("no closing ] in " + line)


def strip_group(arg):
    """LaTeX drops one pair of braces around a whole delimited argument."""
    if arg.startswith("{") and arg.endswith("}"):
        depth = 0
        for i, c in enumerate(arg):
            depth += c == "{"
            depth -= c == "}"
            if depth == 0 and i < len(arg) - 1:
                return arg  # the first group closes before the end
        return arg[1:-1]
    return arg


def main():
    cases = sys.argv[1]
    failures, labels, styles = 0, 0, 0
    citep = {}
    for name in sorted(os.listdir(cases)):
        aux = os.path.join(cases, name, "t.aux")
        bbl = os.path.join(cases, name, "expect", "t.bbl")
        if not (os.path.isfile(aux) and os.path.isfile(bbl)):
            continue
        with open(aux, encoding="latin-1") as f:
            style = re.search(r"\\bibstyle\{([^}]*)\}", f.read())
        if not style or style.group(1) not in [l + o for l in ("csn", "stn", "iso")
                                               for o in ("num", "sort", "rok")]:
            continue
        styles += 1
        author_date = style.group(1).endswith("rok")
        with open(bbl, encoding="latin-1") as f:
            lines = f.read().splitlines()
        begins = [l for l in lines if l.startswith("\\begin{thebibliography}")]
        if author_date and begins != ["\\begin{thebibliography}{}"]:
            print("FAIL: %s: the list begins %s, not with an empty widest label" % (name, begins))
            failures += 1
        for line in lines:
            if not line.startswith("\\bibitem"):
                continue
            arg = optional_argument(line)
            if not author_date:
                if arg is not None:
                    print("FAIL: %s: a numbered style writes a label: %s" % (name, line))
                    failures += 1
                continue
            labels += 1
            match = LABEL.match(strip_group(arg)) if arg is not None else None
            if not match:
                print("FAIL: %s: natbib cannot read the label of %s" % (name, line))
                failures += 1
                continue
            key = line[line.index("]{") + 2:-1]
            citep[(name, key)] = "(%s, %s)" % (match.group("short"), match.group("year"))
    # One label read as a reader of the document sees it.
    seen = citep.get(("csn_rok", "braun1969"))
    if seen != "(BRAUN et al., 1969)":
        print("FAIL: \\citep{braun1969} of the case csn_rok gives %s" % seen)
        failures += 1
    if labels == 0:
        print("FAIL: no author-date label found in %s" % cases)
        failures += 1
    print("%d cases of the nine styles, %d author-date labels read" % (styles, labels))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
