#!/usr/bin/env python3
"""Makes the nine ISO 690 styles that come with varnok from one template.

The template, iso690.bst.in beside this file, is a style file with two kinds of marks:

  * lines "@if TAG ...", "@else" and "@end" keep the lines between them for the styles that have
    one of the tags (nestable); the tags are an order (num, sort, rok) or a language (cs, sk, en);
  * words "@NAME@" are replaced by the style's words (the tables below).

Three orders times three languages give the nine styles: csnnum csnsort csnrok (Czech words),
stnnum stnsort stnrok (Slovak), isonum isosort isorok (English). Every style file is plain ASCII,
its own words written with TeX accents.

Usage:
  generate.py                      writes the nine styles into the folder of this script
  generate.py --out DIR            writes them into DIR
  generate.py --check DIR          exit code 1 when a style in DIR is not what the template makes
"""

import argparse
import os
import re
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATE = os.path.join(HERE, "iso690.bst.in")

LANGUAGES = {
    # prefix of the style names, the language's words
    "cs": ("csn", {
        "WORDS": "Czech words",
        "AND": " a~",
        "AND_TEXT": " a ",
        "EDITION_EXAMPLE": "2. vyd.",
        "TRANSLATOR": "p{\\v{r}}ekladatel",
        "TRANSLATORS": "p{\\v{r}}ekladatel{\\'e}",
        "EDITOR": "editor",
        "EDITORS": "edito{\\v{r}}i",
        "SUPERVISOR": "vedouc{\\'\\i} pr{\\'a}ce",
        "NO_YEAR": "b.r.",
        "SERIES_NUMBER": "sv.~",
        "SET_VOLUME": "Sv.~",
        "VOLUME": "ro{\\v{c}}.~",
        "NUMBER": "{\\v{c}}.~",
        "CHAPTER": "kap.~",
        "AVAILABLE": "Dostupn{\\'e} z:",
        "CITED": "citov{\\'a}no",
        "CITED11": "cit.",
        "LNG": "#1",
        "CITED_FULL": "citov{\\'a}no",
        "CIT_ABBREV": "cit.",
        "FILED": "P{\\v{r}}ihl.:",
        "UPDATED": "Aktualizov{\\'a}no",
        "ALSO_AVAILABLE": "Dostupn{\\'e} tak{\\'e} z:",
        "VOLUMES": "sv.",
        "PAGES_TOTAL": "s.",
        "ETAL": "et al.",
        "TRANSLATOR_ABBREV": "p{\\v{r}}ekl.",
        "TRANSLATED_BY": "P{\\v{r}}elo{\\v{z}}il",
        "PHD": "Diserta{\\v{c}}n{\\'\\i} pr{\\'a}ce",
        "MASTERS": "Diplomov{\\'a} pr{\\'a}ce",
        "BACHELORS": "Bakal{\\'a}{\\v{r}}sk{\\'a} pr{\\'a}ce",
        "REPORT": "V{\\'y}zkumn{\\'a} zpr{\\'a}va",
        "PATENT": "Patentov{\\'y} spis",
        "UTILITY_MODEL": "U{\\v{z}}itn{\\'y} vzor",
        "INVENTOR": "vyn{\\'a}lezce",
        "INVENTORS": "vyn{\\'a}lezci",
        "GRANTED": "Ud{\\v{e}}l.:",
        "SOFTWARE": "Software",
        "DATASET": "Datov{\\'a} sada",
        "VERSION": "Verze",
    }),
    "sk": ("stn", {
        "WORDS": "Slovak words",
        "AND": " a~",
        "AND_TEXT": " a ",
        "EDITION_EXAMPLE": "2. vyd.",
        "TRANSLATOR": "prekladate{\\v{l}}",
        "TRANSLATORS": "prekladatelia",
        "EDITOR": "editor",
        "EDITORS": "editori",
        "SUPERVISOR": "ved{\\'u}ci pr{\\'a}ce",
        "NO_YEAR": "b.r.",
        "SERIES_NUMBER": "zv.~",
        "SET_VOLUME": "Zv.~",
        "VOLUME": "ro{\\v{c}}.~",
        "NUMBER": "{\\v{c}}.~",
        "CHAPTER": "kap.~",
        "AVAILABLE": "Dostupn{\\'e} na:",
        "CITED": "cit.",
        "CITED11": "cit.",
        "LNG": "#2",
        "CITED_FULL": "citovan{\\'e}",
        "CIT_ABBREV": "cit.",
        "FILED": "Prihl.:",
        "UPDATED": "Aktualizovan{\\'e}",
        "ALSO_AVAILABLE": "Dostupn{\\'e} aj na:",
        "VOLUMES": "zv.",
        "PAGES_TOTAL": "s.",
        "ETAL": "et al.",
        "TRANSLATOR_ABBREV": "prel.",
        "TRANSLATED_BY": "Prelo{\\v{z}}il",
        "PHD": "Dizerta{\\v{c}}n{\\'a} pr{\\'a}ca",
        "MASTERS": "Diplomov{\\'a} pr{\\'a}ca",
        "BACHELORS": "Bakal{\\'a}rska pr{\\'a}ca",
        "REPORT": "V{\\'y}skumn{\\'a} spr{\\'a}va",
        "PATENT": "Patentov{\\'y} spis",
        "UTILITY_MODEL": "{\\'U}{\\v{z}}itkov{\\'y} vzor",
        "INVENTOR": "vyn{\\'a}lezca",
        "INVENTORS": "vyn{\\'a}lezcovia",
        "GRANTED": "Udel.:",
        "SOFTWARE": "Softv{\\'e}r",
        "DATASET": "D{\\'a}tov{\\'y} s{\\'u}bor",
        "VERSION": "Verzia",
    }),
    "en": ("iso", {
        "WORDS": "English words",
        "AND": " and ",
        "AND_TEXT": " and ",
        "EDITION_EXAMPLE": "2nd ed.",
        "TRANSLATOR": "translator",
        "TRANSLATORS": "translators",
        "EDITOR": "editor",
        "EDITORS": "editors",
        "SUPERVISOR": "supervisor",
        "NO_YEAR": "n.d.",
        "SERIES_NUMBER": "vol.~",
        "SET_VOLUME": "Vol.~",
        "VOLUME": "vol.~",
        "NUMBER": "no.~",
        "CHAPTER": "chap.~",
        "AVAILABLE": "Available from:",
        "CITED": "cited",
        "CITED11": "cited",
        "LNG": "#3",
        "CITED_FULL": "cited",
        "CIT_ABBREV": "cit.",
        "FILED": "Filed:",
        "UPDATED": "Updated",
        "ALSO_AVAILABLE": "Also available from:",
        "VOLUMES": "vols.",
        "PAGES_TOTAL": "pp.",
        "ETAL": "et al.",
        "TRANSLATOR_ABBREV": "trans.",
        "TRANSLATED_BY": "Translated by",
        "PHD": "Doctoral thesis",
        "MASTERS": "Master's thesis",
        "BACHELORS": "Bachelor's thesis",
        "REPORT": "Research report",
        "PATENT": "Patent",
        "UTILITY_MODEL": "Utility model",
        "INVENTOR": "inventor",
        "INVENTORS": "inventors",
        "GRANTED": "Granted:",
        "SOFTWARE": "Software",
        "DATASET": "Data set",
        "VERSION": "Version",
    }),
}

ORDERS = {
    "num": ("numbered references in citation order",
            "Entries appear in the order in which the document first cites them and are "
            "numbered [1], [2], ... by LaTeX."),
    "sort": ("numbered references in alphabetical order",
             "Entries are sorted by their creators (else the title), then title, then year, in "
             "varnok's Czech order (CH after H; C, R, S, Z with caron after their base letters), "
             "and numbered [1], [2], ... by LaTeX."),
    "rok": ("author-date references (name and date)",
            "The year follows the creators (\"CAPEK, Karel, 1920.\"), or the title when there are "
            "none.  The labels are written NAMES(YEAR), as the package natbib reads them for "
            "author-year citations (load it with the option round): \\citep shows (CAPEK, 1920), "
            "(CAPEK@AND_TEXT@CAPEK, 1920), (NOVAK et al., 2003); without creators the first 20 "
            "characters of the title, and \"@NO_YEAR@\" without a year.  Labels that repeat get "
            "a, b, c ... after the year.  Entries are sorted by the label, then year, then all "
            "names, then title, in varnok's Czech order (CH after H; C, R, S, Z with caron after "
            "their base letters)."),
}

STYLES = [(LANGUAGES[lang][0] + order, lang, order)
          for lang in ("cs", "sk", "en") for order in ("num", "sort", "rok")]


def comment(text):
    """A paragraph as comment lines of at most 72 characters."""
    return "\n".join("% " + line for line in textwrap.wrap(text, 70, break_on_hyphens=False))


def substitute(text, words):
    for name, value in words.items():
        text = text.replace("@%s@" % name, value)
    return text


def make(name, lang, order, template):
    words = dict(LANGUAGES[lang][1])
    purpose, order_text = ORDERS[order]
    words["STYLE"] = name
    words["PURPOSE"] = purpose
    words["ORDER_TEXT"] = "@ORDER_TEXT@"
    tags = {lang, order}
    out = []
    keep = [True]              # one entry per open @if, and the outermost level
    taken = []                 # whether the branch of each open @if was taken
    for number, line in enumerate(template.splitlines(), 1):
        mark = line.split()
        if mark and mark[0] == "@if":
            on = keep[-1] and bool(tags & set(mark[1:]))
            taken.append(bool(tags & set(mark[1:])))
            keep.append(on)
            continue
        if mark and mark[0] == "@else":
            if not taken:
                sys.exit("%s:%d: @else without @if" % (TEMPLATE, number))
            keep[-1] = keep[-2] and not taken[-1]
            continue
        if mark and mark[0] == "@end":
            if not taken:
                sys.exit("%s:%d: @end without @if" % (TEMPLATE, number))
            keep.pop()
            taken.pop()
            continue
        if keep[-1]:
            out.append(line)
    if taken:
        sys.exit("%s: an @if is not ended" % TEMPLATE)
    text = "\n".join(out) + "\n"
    text = substitute(text, words).replace("% @ORDER_TEXT@",
                                           comment(substitute(order_text, words)))
    # The header's first paragraph, wrapped again for the length of the style's words.
    head, rest = text.split("\n%\n", 1)
    text = comment(" ".join(line[2:] for line in head.splitlines())) + "\n%\n" + rest
    left = re.search(r"@[A-Z_]+@", text)
    if left:
        sys.exit("%s: no word for %s" % (name, left.group(0)))
    try:
        text.encode("ascii")
    except UnicodeEncodeError:
        sys.exit("%s: the style is not plain ASCII" % name)
    return text


def main():
    parser = argparse.ArgumentParser(description="Make the nine ISO 690 styles.")
    parser.add_argument("--out", default=HERE, help="folder to write the styles into")
    parser.add_argument("--check", metavar="DIR",
                        help="compare the styles in DIR with the template's instead")
    args = parser.parse_args()
    with open(TEMPLATE, encoding="ascii") as f:
        template = f.read()
    stale = []
    for name, lang, order in STYLES:
        text = make(name, lang, order, template)
        if args.check:
            path = os.path.join(args.check, name + ".bst")
            try:
                with open(path, encoding="ascii", newline="") as f:
                    if f.read() == text:
                        continue
            except (OSError, UnicodeDecodeError):
                pass
            stale.append(path)
        else:
            os.makedirs(args.out, exist_ok=True)
            with open(os.path.join(args.out, name + ".bst"), "w", encoding="ascii",
                      newline="") as f:
                f.write(text)
    if stale:
        for path in stale:
            print("stale: %s is not what styles/iso690.bst.in makes" % path)
        print("run: python3 styles/generate.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
