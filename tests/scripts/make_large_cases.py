#!/usr/bin/env python3
# Writes the end-to-end cases that only make sense under --large-tables: their inputs and their
# expected files, each computed here from what the inputs ask for (the style programs are built so
# that their output is a plain function of the database). Run it from anywhere; it rewrites the
# folders below tests/cases and leaves every other case alone.
#
#   python3 tests/scripts/make_large_cases.py

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
from bibliography_lines import OutputBuffer  # noqa: E402  (same folder)

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases")
BANNER = "This is Varnok, Version 0.99c [3c]/0.1 beta CS\n"
AUX = "\\citation{*}\n\\bibdata{t}\n\\bibstyle{t}\n"


def write_case(name, why, files, bbl, log_lines, exit_code, aux=AUX):
    folder = os.path.join(CASES, name)
    os.makedirs(os.path.join(folder, "expect"), exist_ok=True)
    inputs = dict(files)
    inputs["cmd"] = "--large-tables\nt\n"
    inputs["why.txt"] = why + "\n"
    inputs["t.aux"] = aux
    log = "".join(line + "\n" for line in log_lines)
    expected = {"stdout": BANNER + log, "exit": "%d\n" % exit_code, "t.blg": log, "t.bbl": bbl}
    for path, text in inputs.items():
        with open(os.path.join(folder, path), "w", encoding="latin-1", newline="") as f:
            f.write(text)
    for path, text in expected.items():
        with open(os.path.join(folder, "expect", path), "w", encoding="latin-1", newline="") as f:
            f.write(text)


def clean_log():
    return ["The top-level auxiliary file: t.aux", "The style file: t.bst",
            "Database file #1: t.bib"]


# 2 000 entries, cited one by one, stored in the file in reverse order and sorted by a year that
# is a permutation of 0..1999: more cite keys, strings and names than the designed tables hold.
def bibliography_2000():
    n = 2000
    keys = ["k%04d" % i for i in range(1, n + 1)]
    year = {k: "%04d" % ((i * 7) % n) for i, k in enumerate(keys, 1)}  # 7 is prime to 2000
    aux = "".join("\\citation{%s}\n" % ",".join(keys[i:i + 100]) for i in range(0, n, 100))
    aux += "\\bibdata{t}\n\\bibstyle{t}\n"
    bib = "".join("@misc{%s,year={%s}}\n" % (k, year[k]) for k in reversed(keys))
    bst = ("entry { year } {} {}\n"
           "function {misc} {}\n"
           "function {presort} { year 'sort.key$ := }\n"
           "function {out} { \"\\bibitem{\" cite$ * \"} \" * year * write$ newline$ }\n"
           "read\n"
           "iterate {presort}\n"
           "sort\n"
           "iterate {out}\n")
    # Keys of digits only weigh nothing in both passes of the collation, so the bytes decide:
    # four-digit years sort as numbers.
    order = sorted(keys, key=lambda k: year[k])
    bbl = "".join("\\bibitem{%s} %s\n" % (k, year[k]) for k in order)
    write_case("large_bibliography_2000_entries",
               "Under --large-tables 2000 cited entries, read in reverse and sorted by year, fill no "
               "table: every entry is written once, in year order.",
               {"t.bib": bib, "t.bst": bst}, bbl, clean_log(), 0, aux)


# Labels of 300 characters kept whole in a string entry variable, used as sort keys and written.
def labels_300():
    words = {"a": "Alfa", "b": "Beta", "z": "Zeta"}
    authors = {}
    for key, word in words.items():
        text = ""
        i = 0
        while len(text) < 300:
            text += ("%s%d " % (word, i))
            i += 1
        authors[key] = text[:299] + "x"  # exactly 300, ending in a letter
        assert len(authors[key]) == 300 and "  " not in authors[key]
    cited = ["z", "a", "b"]
    bib = "".join("@misc{%s, author = {%s}}\n" % (k, authors[k]) for k in cited)
    bst = ("entry { author } {} { label }\n"
           "function {misc} {}\n"
           "function {make.label} { author 'label := label 'sort.key$ := }\n"
           "function {out}\n"
           "{ \"\\bibitem[\" label * \"]{\" * cite$ * \"}\" * write$ newline$\n"
           "  label text.length$ int.to.str$ \" of \" * entry.max$ int.to.str$ * write$ newline$\n"
           "}\n"
           "read\n"
           "iterate {make.label}\n"
           "sort\n"
           "iterate {out}\n")
    out = OutputBuffer()
    for k in sorted(cited, key=lambda k: words[k]):  # Alfa, Beta, Zeta by their first letters
        out.write("\\bibitem[" + authors[k] + "]{" + k + "}")
        out.newline()
        out.write("300 of 100000")
        out.newline()
    aux = "\\citation{z,a,b}\n\\bibdata{t}\n\\bibstyle{t}\n"
    write_case("large_labels_300_characters",
               "Under --large-tables a label of 300 characters is kept whole in a string entry "
               "variable (entry.max$ is 100000), sorts by its whole text and is written without a "
               "warning.",
               {"t.bib": bib, "t.bst": bst}, out.text(), clean_log(), 0, aux)


# 3 500 functions: each adds its own number to the top of the stack; 50 groups of 70 call them.
def functions_3500():
    n, group = 3500, 70
    lines = ["entry { title } {} {}", "read"]
    lines += ["function {f%04d} { #%d + }" % (k, k) for k in range(1, n + 1)]
    groups = n // group
    for g in range(groups):
        calls = " ".join("f%04d" % k for k in range(g * group + 1, (g + 1) * group + 1))
        lines.append("function {g%02d} { %s }" % (g + 1, calls))
    lines.append("function {all} { #0 %s int.to.str$ write$ newline$ }" %
                 " ".join("g%02d" % (g + 1) for g in range(groups)))
    lines.append("execute {all}")
    bst = "\n".join(lines) + "\n"
    write_case("large_style_3500_functions",
               "Under --large-tables a style of 3500 functions, far beyond the designed function "
               "space and names, compiles and runs: they sum 1 to 3500.",
               {"t.bib": "", "t.bst": bst}, "%d\n" % (n * (n + 1) // 2), clean_log(), 0)


# 15 string globals, odd ones from literals (kept by reference), even ones from new strings
# (copied into the variable's own text).
def string_globals_15():
    names = ["s%02d" % k for k in range(1, 16)]
    body = []
    values = {}
    for k, name in enumerate(names, 1):
        if k % 2:
            body.append("\"v%02d\" '%s :=" % (k, name))
            values[name] = "v%02d" % k
        else:
            body.append("\"w\" #%d int.to.str$ * '%s :=" % (k, name))
            values[name] = "w%d" % k
    show = " ".join("\"%s \" %s * write$ newline$" % (name, name) for name in names)
    bst = ("entry { title } {} {}\nread\n"
           "strings { %s }\n" % " ".join(names) +
           "function {set} { %s }\n" % " ".join(body) +
           "function {show} { %s }\n" % show +
           "execute {set}\n"
           "execute {show}\n")
    bbl = "".join("%s %s\n" % (name, values[name]) for name in names)
    write_case("large_string_globals_15",
               "Under --large-tables 15 string globals are declared, set from literals and from new "
               "strings, and each keeps its own value.",
               {"t.bib": "", "t.bst": bst}, bbl, clean_log(), 0)


# One body of 152 items: 75 ones and 74 additions, then the result is written.
def body_150():
    items = " ".join(["#1"] * 75) + "\n  " + " ".join(["+"] * 74)
    bst = ("entry { title } {} {}\nread\n"
           "function {big}\n{ %s\n  int.to.str$ write$ newline$\n}\n" % items +
           "execute {big}\n")
    write_case("large_body_150_slots",
               "Under --large-tables one function body of 152 items and its end marker, past the "
               "designed single function space, compiles and runs.",
               {"t.bib": "", "t.bst": bst}, "75\n", clean_log(), 0)


# A database line of 5 000 characters holding one field of 4 980: longer than the designed line
# buffer, field buffer and output buffer.
def database_line_5000():
    title = "abcd " * 995 + "abcde"
    line = "@misc{a, title = {" + title + "}}"
    assert len(title) == 4980 and len(line) == 5000
    bst = ("entry { title } {} {}\n"
           "function {misc} { title text.length$ int.to.str$ write$ newline$ title write$ newline$ }\n"
           "read\n"
           "iterate {call.type$}\n")
    out = OutputBuffer()
    out.write("4980")
    out.newline()
    out.write(title)
    out.newline()
    write_case("large_database_line_5000",
               "Under --large-tables a database line of 5000 characters is read whole, its field of "
               "4980 characters is stored whole and written in lines of at most 79.",
               {"t.bib": line + "\n", "t.bst": bst}, out.text(), clean_log(), 0)


def main():
    bibliography_2000()
    labels_300()
    functions_3500()
    string_globals_15()
    body_150()
    database_line_5000()
    return 0


if __name__ == "__main__":
    sys.exit(main())
