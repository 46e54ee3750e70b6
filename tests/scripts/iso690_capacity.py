#!/usr/bin/env python3
"""The nine ISO 690 styles within the designed tables, and where those tables end.

The designed field table holds 17250 values, one per field (the declared ones and crossref) of
each entry, so a style of F fields holds floor(17250 / F) entries. Each style runs a database of
that many entries, all cited, without --large-tables: entries of every kind of source with every
field the kind reads, and among them an options entry that sets every option. It ends cleanly
(exit code 0, no message but the progress lines, no capacity report) with every entry but the
options entry in the bibliography. With one entry more the same run stops at that entry with the
fields overflow (exit code 3). The styles must hold several hundred entries (at least 300).

Usage: iso690_capacity.py VARNOK SOURCE_DIR WORK_DIR
"""

import os
import re
import shutil
import subprocess
import sys

STYLES = ["csnnum", "csnsort", "csnrok", "stnnum", "stnsort", "stnrok", "isonum", "isosort",
          "isorok"]
FIELD_VALUES = 17250  # the designed field table
SEVERAL_HUNDRED = 300

SURNAMES = ["Novák", "Svobodová", "Dvořák", "Černá", "Procházka", "Kučerová", "Veselý", "Horák",
            "Němcová", "Pokorný", "Marek", "Růžičková", "Šťastný", "Žák", "Chalupa", "Ďurčová",
            "Ľupták", "Beneš", "Tichý", "Říha"]
FIRST = ["Jan", "Eva", "Petr", "Jana", "Tomáš", "Lucie", "Martin", "Šárka", "Jiří", "Žofia"]
WORDS = ["řazení", "písmena", "čeština", "slovenčina", "normy", "citace", "zdroje", "knihovny",
         "databáze", "sbírky", "dějiny", "jazyk", "tvary", "slova", "věty", "texty"]
PLACES = ["Praha", "Brno", "Bratislava", "Olomouc", "Košice"]
PUBLISHERS = ["Academia", "Karolinum", "Masarykova univerzita", "Veda", "Grada"]

# Each kind with the fields it reads.
KINDS = ["article", "newspaper", "book", "inbook", "incollection", "inproceedings", "proceedings",
         "online", "bachelorsthesis", "mastersthesis", "phdthesis", "techreport", "standard",
         "patent", "utilitymodel", "software", "dataset", "manual", "misc"]


# The options entry, among the others: one more cited entry in the tables, never written.
OPTIONS = ("@iso690ctl{nastaveni,\n  norm = {2011},\n  maxnames = {4},\n  minnames = {2},\n"
           "  etal = {a kol.},\n  citedate = {cit.},\n  translator = {abbrev}\n}\n\n")


def person(i):
    return "%s, %s" % (SURNAMES[i % len(SURNAMES)], FIRST[(i // 3) % len(FIRST)])


def entry(i):
    kind = KINDS[i % len(KINDS)]
    n = 1 + i % 5  # 1 to 5 creators: the "et al." form too
    authors = " and ".join(person(i + k) for k in range(n))
    title = "%s %s %d" % (WORDS[i % len(WORDS)].capitalize(), WORDS[(i * 7) % len(WORDS)], i)
    year = str(1990 + i % 35)
    place, publisher = PLACES[i % len(PLACES)], PUBLISHERS[i % len(PUBLISHERS)]
    fields = {"title": title, "year": year, "note": "Poznámka %d" % (i % 7)}
    if i % 2:
        fields["langid"] = ["czech", "slovak", "english", "german"][i % 4]
    else:
        fields["language"] = ["czech", "slovak", "english", "german"][i % 4]
    if kind in ("article", "newspaper"):
        fields.update(author=authors, journal="Naše řeč", volume=str(i % 90), number=str(i % 6),
                      pages="%d--%d" % (i, i + 9), issn="0027-8203",
                      doi="10.1234/nr.%d" % i)
        if kind == "newspaper":
            fields["date"] = "%s-03-%02d" % (year, 1 + i % 28)
    elif kind in ("book", "inbook", "manual", "misc"):
        fields.update(author=authors, subtitle="úvod", edition=str(1 + i % 4),
                      translator=person(i + 11), editor=person(i + 5), series="Kolumbus",
                      number=str(i), address=place, publisher=publisher,
                      isbn="80-204-%04d-6" % i, eisbn="978-80-204-%04d-1" % i,
                      origtitle="Original %d" % i, volumes=str(1 + i % 3),
                      pagetotal=str(100 + i), updated="1. 2. 2024",
                      alsourl="https://example.cz/kniha/%d" % i)
        if kind == "inbook":
            fields.update(chapter=str(1 + i % 9), pages="%d--%d" % (i, i + 20))
        if kind == "misc":
            fields["howpublished"] = "Rukopis"
            fields["type"] = "Online, pdf"
        if kind == "manual":
            fields["organization"] = "Ústav pro jazyk český"
    elif kind in ("incollection", "inproceedings", "proceedings"):
        fields.update(editor=person(i + 2), booktitle="Sborník %d" % (i % 9), address=place,
                      publisher=publisher, pages="%d--%d" % (i, i + 5), isbn="80-210-%04d-1" % i)
        if kind != "proceedings":
            fields["author"] = authors
    elif kind == "online":
        fields.update(author=authors, howpublished="Web jazyka", publisher=publisher,
                      url="https://example.cz/%d" % i, urldate="2024-05-%02d" % (1 + i % 28),
                      updated="19. 10. 2023")
    elif kind.endswith("thesis"):
        fields.update(author=person(i), school="Univerzita Karlova, Filozofická fakulta",
                      address="Praha", supervisor=person(i + 1),
                      url="https://is.example.cz/th/%d" % i, urldate="2024-01-15")
    elif kind == "techreport":
        fields.update(author=authors, institution="Ústav pro jazyk český", address="Praha",
                      number=str(i), type="Výzkumná zpráva")
    elif kind == "standard":
        fields.update(number="ČSN ISO %d" % (600 + i), address="Praha",
                      publisher="Česká agentura pro standardizaci", edition="2")
    elif kind in ("patent", "utilitymodel"):
        fields.update(organization="Západočeská univerzita v Plzni", address="CZ", author=authors,
                      holder="{Západočeská univerzita v Plzni}", filed="%s-03-18" % year,
                      number="CZ %d B6" % (300000 + i), date="%s-01-19" % year,
                      url="https://isdv.example.cz/%d" % i, urldate="2024-02-01")
    elif kind in ("software", "dataset"):
        fields.update(author=authors, version="%d.%d" % (i % 4, i % 10), address=place,
                      publisher=publisher, url="https://example.cz/sw/%d" % i,
                      urldate="2024-04-04", doi="10.5555/d%d" % i)
    body = ",\n".join("  %s = {%s}" % kv for kv in fields.items())
    return "@%s{k%03d,\n%s\n}\n" % (kind, i, body)


def declared_fields(style_file):
    """The fields of the style's ENTRY command, and crossref."""
    with open(style_file, encoding="ascii") as f:
        text = f.read()
    group = re.search(r"^ENTRY\s*\{([^}]*)\}", text, re.M).group(1)
    return len(group.split()) + 1


def write_database(path, count):
    """count entries, the options entry among them after the first half; the line of the last."""
    lines = ["% Entries of every kind and an options entry, ISO 8859-2", ""]
    last = 0
    for i in range(count - 1):
        last = len(lines) + 1
        lines.extend(entry(i).splitlines() + [""])
        if i == (count - 1) // 2:
            lines.extend(OPTIONS.splitlines() + [""])
    with open(path, "w", encoding="iso8859-2") as f:
        f.write("\n".join(lines) + "\n")
    return last


def run(varnok, work, style):
    with open(os.path.join(work, "t.aux"), "w", encoding="ascii") as f:
        f.write("\\citation{*}\n\\bibstyle{%s}\n\\bibdata{t}\n" % style)
    done = subprocess.run([varnok, "/i", "t"], cwd=work, capture_output=True,
                          env={k: v for k, v in os.environ.items()
                               if k not in ("BIBINPUT", "TEXINPUT", "VANTODRV", "VMPAGES")})
    return done.returncode, done.stdout.decode("iso8859-2")


def main():
    varnok, source, work = (os.path.abspath(p) for p in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = 0
    for style in STYLES:
        style_file = os.path.join(source, "styles", style + ".bst")
        shutil.copy(style_file, work)
        fields = declared_fields(style_file)
        entries = FIELD_VALUES // fields  # the options entry included
        if entries < SEVERAL_HUNDRED:
            failures += 1
            print("FAIL: %s: %d fields hold only %d entries" % (style, fields, entries))
            continue
        banner = ["This is Varnok, Version 0.99c [3c]/0.1 beta CS",
                  "The top-level auxiliary file: t.aux",
                  "The style file: %s.bst" % style, "Database file #1: t.bib"]
        # As many entries as the table holds: a clean run.
        write_database(os.path.join(work, "t.bib"), entries)
        code, out = run(varnok, work, style)
        with open(os.path.join(work, "t.bbl"), encoding="iso8859-2") as f:
            items = sum(1 for line in f if line.startswith("\\bibitem"))
        if code != 0 or out.splitlines() != banner or items != entries - 1:
            failures += 1
            print("FAIL: %s: %d entries: exit code %d, %d written, terminal:\n%s"
                  % (style, entries, code, items, out))
        else:
            print("%s: %d fields, %d entries (%d written and the options entry), exit code 0, "
                  "no message" % (style, fields, entries, items))
        # One entry more: the fields overflow at the last entry.
        line = write_database(os.path.join(work, "t.bib"), entries + 1)
        code, out = run(varnok, work, style)
        overflow = banner + ["%d fields:" % ((entries + 1) * fields),
                             "Sorry---you've exceeded Quillon's total number of fields %d"
                             % FIELD_VALUES,
                             "Aborted at line %d of file t.bib" % line,
                             "(That was a fatal error)"]
        if code != 3 or out.splitlines() != overflow:
            failures += 1
            print("FAIL: %s: %d entries: exit code %d, terminal:\n%s"
                  % (style, entries + 1, code, out))
        else:
            print("%s: %d entries, the fields overflow at line %d, exit code 3"
                  % (style, entries + 1, line))
    if failures:
        print("%d check(s) failed; the files are in %s" % (failures, work))
        return 1
    shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
