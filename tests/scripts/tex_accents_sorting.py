#!/usr/bin/env python3
# Letters written with TeX accents sort as the letters themselves under --tex-accents. A word list
# holding every Czech and Slovak letter with a mark (small and capital) is written in several
# spellings: composed, decomposed (a letter followed by its combining mark), {\v{c}}, {\v c}, \v{c},
# a bare \v c or \'a, and the four mixed within one word. Each spelling becomes a database of one
# entry per word, sorted by a style whose key is the title's purify$, and the program writes each
# entry's key and its key in sorted order. Every spelling must give the bibliography of the
# composed words, byte for byte: the same keys in the same order, in the designed Czech order and
# under --sort=cs and --sort=sk, under --utf8 and under ISO 8859-2 and code page 852 (there with the
# words whose letters all have internal codes). Under --utf8 a few more words hold letters without
# an internal code (ń, ő, ç, ą, Å). The composed orders must also agree between the character sets,
# and a short list has orders written out by hand for each collation.
#
# The decomposed spelling is run under --utf8 alone: it needs no accent commands, only the reading
# of text in the composed form.
#
#   tex_accents_sorting.py VARNOK WORK_DIR
#
# Exit code 0 when every run is as expected, 1 otherwise.

import os
import random
import shutil
import subprocess
import sys
import unicodedata

CZECH_AND_SLOVAK = "áäčďéěíĺľňóôŕřšťúůýž"

# Words of our own with every letter of CZECH_AND_SLOVAK, small and capital, and near pairs
# (c and č, e, é and ě, h and ch, o, ó and ô, a, á and ä, u, ú and ů, r, ŕ and ř).
WORDS = [
    "cesta", "čaj", "Čapek", "čárka", "Cibulka", "cizí", "ČEŠTINA", "dub", "ďas", "Ďurčová",
    "dům", "dýka", "DĚDINA", "mena", "méně", "měna", "Měšťan", "Émile", "hrad", "chata",
    "Chýlková", "ihned", "Ír", "ÍRA", "Ivan", "kĺb", "ĹUDIA", "ľad", "Ľudovít", "lad", "lano",
    "ňadro", "ŇUŇU", "nazad", "óda", "Ódy", "ôsmy", "Ôsma", "ozón", "obor", "vŕba", "ŔAŠA",
    "rak", "řeka", "Řehoř", "rýže", "sud", "šuster", "Šárka", "Šedivá", "ťava", "Ťapák", "tábor",
    "úl", "Úvaly", "dul", "důl", "KŮŇ", "týden", "TÝDEN", "Ýmir", "žába", "Žofia", "zub", "zámek",
    "mäso", "MÄSO", "Ärger", "äno", "Ábel", "ÁBECEDA", "Dvořák", "Potůček", "Martínez", "Čermák Šedivý",
]
# Words with letters that have no internal code, for the runs under --utf8.
UNICODE_WORDS = ["Gdańsk", "Poznań", "Erdős", "Çelik", "ąžuolas", "Ångström", "Dvořak"]

# A short list in the order of each collation, worked out by hand: the designed Czech order
# (ä and ô share the primary weight of a and o; a capital before its small letter at the end),
# ČSN 97 6030 (small letters before capitals), Slovak (ä and ô letters of their own).
HAND_DESIGNED = ["äno", "azúr", "cesta", "čaj", "Čáp", "čáp", "dobre", "dobré", "dobrí", "hrad",
                 "chata", "ihned", "ôsmy", "ozón", "sud", "šuster"]
HAND_CS = ["äno", "azúr", "cesta", "čaj", "čáp", "Čáp", "dobre", "dobré", "dobrí", "hrad",
           "chata", "ihned", "ôsmy", "ozón", "sud", "šuster"]
HAND_SK = ["azúr", "äno", "cesta", "čaj", "čáp", "Čáp", "dobre", "dobré", "dobrí", "hrad",
           "chata", "ihned", "ozón", "ôsmy", "sud", "šuster"]

ACCENT_OF_MARK = {
    0x0301: "'", 0x0300: "`", 0x0302: "^", 0x0308: '"', 0x0303: "~", 0x0304: "=", 0x0307: ".",
    0x0306: "u", 0x030C: "v", 0x030B: "H", 0x030A: "r", 0x0327: "c", 0x0328: "k",
}

STYLE = """ENTRY { title } {} {}
FUNCTION {presort} { title purify$ 'sort.key$ := }
FUNCTION {misc} { skip$ }
FUNCTION {show} { cite$ " " * sort.key$ * write$ newline$ }
READ
ITERATE {presort}
SORT
ITERATE {show}
"""

AUX = "\\citation{*}\n\\bibdata{w}\n\\bibstyle{w}\n"

# The character sets: the switch and the encoding of the database.
CHARACTER_SETS = [("--utf8", "utf-8"), ("/i", "iso8859_2"), ("/8", "cp852")]
COLLATIONS = [[], ["--sort=cs"], ["--sort=sk"]]
CLEARED = ["BIBINPUT", "TEXINPUT", "VANTODRV", "TMP", "VMPAGES", "BIBINPUTS", "BSTINPUTS",
           "TEXMFCNF", "TEXMFHOME"]


def accent_parts(letter):
    """The accent command name and the base letter of a letter with one mark, or None."""
    decomposed = unicodedata.normalize("NFD", letter)
    if len(decomposed) != 2 or ord(decomposed[1]) not in ACCENT_OF_MARK:
        return None
    return ACCENT_OF_MARK[ord(decomposed[1])], decomposed[0]


def tex_letter(letter, form):
    """The letter in one TeX spelling: braced ({\\v{c}}), group ({\\v c}), argument (\\v{c}) or
    bare (\\v c, \\'a); an i takes \\i in some of them."""
    parts = accent_parts(letter)
    if parts is None:
        return letter
    accent, base = parts
    word_accent = accent.isalpha()
    if form == "braced":
        return "{\\%s{%s}}" % (accent, "\\i" if base == "i" else base)
    if form == "group":
        return "{\\%s%s%s}" % (accent, " " if word_accent or base != "i" else "",
                                "\\i" if base == "i" else base)
    if form == "argument":
        return "\\%s{%s}" % (accent, base)
    # bare: a control word needs a blank before its letter; the blank after a bare \i is its own
    if base == "i":
        return "\\%s\\i " % accent
    return "\\%s%s%s" % (accent, " " if word_accent else "", base)


TEX_FORMS = ["braced", "group", "argument", "bare"]


def spelled(word, spelling):
    if spelling == "composed":
        return word
    if spelling == "decomposed":
        return unicodedata.normalize("NFD", word)
    if spelling == "mixed":
        out = []
        k = 0
        for letter in word:
            if accent_parts(letter) is None:
                out.append(letter)
            else:
                out.append(tex_letter(letter, TEX_FORMS[k % len(TEX_FORMS)]))
                k += 1
        return "".join(out)
    return "".join(tex_letter(letter, spelling) for letter in word)


def encodable(word, encoding):
    try:
        word.encode(encoding)
        return True
    except UnicodeEncodeError:
        return False


def environment():
    env = dict(os.environ)
    for name in CLEARED:
        env.pop(name, None)
    env["LC_ALL"] = "C"
    return env


def run(varnok, directory, arguments, titles, encoding):
    """Runs the program over one database of the titles (keys w000, w001, ... in that order);
    gives the exit code and the bibliography's text."""
    if os.path.isdir(directory):
        shutil.rmtree(directory)
    os.makedirs(directory)
    with open(os.path.join(directory, "w.aux"), "w", encoding="ascii") as f:
        f.write(AUX)
    with open(os.path.join(directory, "w.bst"), "w", encoding="ascii") as f:
        f.write(STYLE)
    with open(os.path.join(directory, "w.bib"), "wb") as f:
        for k, title in enumerate(titles):
            f.write(("@misc{w%03d, title = {%s}}\n" % (k, title)).encode(encoding))
    result = subprocess.run([varnok] + arguments + ["w"], cwd=directory, env=environment(),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    bbl = os.path.join(directory, "w.bbl")
    text = open(bbl, "rb").read().decode(encoding) if os.path.exists(bbl) else None
    return result.returncode, text


def main():
    varnok, work = sys.argv[1], sys.argv[2]
    failures = []
    for letter in CZECH_AND_SLOVAK + CZECH_AND_SLOVAK.upper():
        assert any(letter in word for word in WORDS), letter
        assert accent_parts(letter) is not None, letter
    spellings = ["braced", "group", "argument", "bare", "mixed", "decomposed"]

    shuffled = random.Random(21).sample(WORDS, len(WORDS))
    composed_orders = {}
    runs = 0
    for switch, encoding in CHARACTER_SETS:
        words = shuffled + (UNICODE_WORDS if switch == "--utf8" else [])
        assert all(encodable(word, encoding) for word in words)
        for collation in COLLATIONS:
            arguments = ["--tex-accents", switch] + collation
            name = "-".join(a.strip("-/").replace("=", "") for a in [switch] + collation)
            status, expected = run(varnok, os.path.join(work, name + "-composed"), arguments,
                                   words, encoding)
            runs += 1
            if status != 0 or expected is None or expected.count("\n") != len(words):
                failures.append("%s: the composed words gave exit code %d" % (name, status))
                continue
            if switch != "--utf8":
                composed_orders.setdefault(tuple(collation), []).append((name, expected))
            for spelling in spellings:
                if spelling == "decomposed" and switch != "--utf8":
                    continue
                titles = [spelled(word, spelling) for word in words]
                status, text = run(varnok, os.path.join(work, name + "-" + spelling), arguments,
                                   titles, encoding)
                runs += 1
                if status != 0 or text != expected:
                    failures.append("%s: the %s spelling does not sort as the composed words"
                                    % (name, spelling))
            if switch == "--utf8":
                # The same words under UTF-8, without those of letters without internal codes.
                status, text = run(varnok, os.path.join(work, name + "-shared"), arguments,
                                   shuffled, encoding)
                runs += 1
                composed_orders.setdefault(tuple(collation), []).append((name, text))
    for collation, orders in composed_orders.items():
        first_name, first = orders[0]
        for other_name, other in orders[1:]:
            if other != first:
                failures.append("%s and %s sort the composed words differently"
                                % (first_name, other_name))

    # The orders written by hand, the words given in the mixed spelling, entered backwards.
    hand = [(HAND_DESIGNED, []), (HAND_CS, ["--sort=cs"]), (HAND_SK, ["--sort=sk"])]
    for expected, collation in hand:
        words = list(reversed(expected))
        for switch, encoding in CHARACTER_SETS[:2]:
            name = "-".join(a.strip("-/").replace("=", "") for a in [switch] + collation)
            status, text = run(varnok, os.path.join(work, name + "-hand"),
                               ["--tex-accents", switch] + collation,
                               [spelled(word, "mixed") for word in words], encoding)
            runs += 1
            lines = text.splitlines() if text is not None else []
            got = [words[int(line.split(" ", 1)[0][1:])] for line in lines]
            if status != 0 or got != expected:
                failures.append("%s: the hand-written order is not kept: %s" % (name, got))

    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        print("%d of %d runs failed; the files are in %s" % (len(failures), runs, work))
        return 1
    shutil.rmtree(work, ignore_errors=True)
    print("%d runs: every spelling sorts as the composed words" % runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
