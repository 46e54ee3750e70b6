#!/usr/bin/env python3
# Every Czech and Slovak letter, small and capital, converts when a database is read in each of
# the seven sets of the option that names one (--bib-encoding with a value): a database holding
# the letters' bytes in SET, read in a --utf8 run, gives a bibliography with the letters in UTF-8,
# no warning and exit code 0.
#
# The bytes of the letters come from sources other than the program's tables:
#   cp1250, iso8859-2, cp852  Python's codecs (cp1250, iso8859_2, cp852).
#   pclatin2   the program's PC Latin 2 is code page 852 with five letters one byte off (C caron,
#              R caron, r caron, Z caron, z caron), the set the designed switch /p reads; the other
#              letters from Python's cp852, those five as the design places them.
#   kamenicky  the published table of the Kamenicky encoding (KEYBCS2): the letters of code page
#              437's places 128 to 171 that its Czech and Slovak letters replace.
#   koi8cs     KOI-8 CS2 of the Czechoslovak standard CSN 36 9103: the small letters at 0xC0 to
#              0xDF, each capital 32 above its small letter, as in every KOI-8 set.
#   cork       the Cork (T1) layout of TeX's fonts: the accented capitals of Central Europe from
#              0x80 in their published order, their small letters 32 above, and above 0xC0 the
#              Latin-1 letters at their own places.
# Where the program's designed table differs from such a source, the difference is listed in
# DESIGNED_PLACES below and checked as the program's own.
#
#   bib_encoding_tables.py VARNOK WORK_DIR
#
# Exit code 0 when every set converts as expected, 1 otherwise.

import os
import shutil
import subprocess
import sys

SMALL = "áäčďéěíĺľňóôŕřšťúůýž"
CAPITAL = SMALL.upper()

KAMENICKY = {
    0x80: "Č", 0x81: "ü", 0x82: "é", 0x83: "ď", 0x84: "ä", 0x85: "Ď", 0x86: "Ť", 0x87: "č",
    0x88: "ě", 0x89: "Ě", 0x8A: "Ĺ", 0x8B: "Í", 0x8C: "ľ", 0x8D: "ĺ", 0x8E: "Ä", 0x8F: "Á",
    0x90: "É", 0x91: "ž", 0x92: "Ž", 0x93: "ô", 0x94: "ö", 0x95: "Ó", 0x96: "ů", 0x97: "Ú",
    0x98: "ý", 0x99: "Ö", 0x9A: "Ü", 0x9B: "Š", 0x9C: "Ľ", 0x9D: "Ý", 0x9E: "Ř", 0x9F: "ť",
    0xA0: "á", 0xA1: "í", 0xA2: "ó", 0xA3: "ú", 0xA4: "ň", 0xA5: "Ň", 0xA6: "Ů", 0xA7: "Ô",
    0xA8: "š", 0xA9: "ř", 0xAA: "ŕ", 0xAB: "Ŕ",
}

KOI8CS_SMALL = {
    0xC1: "á", 0xC3: "č", 0xC4: "ď", 0xC5: "ě", 0xC6: "ŕ", 0xC9: "í", 0xCA: "ů", 0xCB: "ĺ",
    0xCC: "ľ", 0xCE: "ň", 0xCF: "ó", 0xD0: "ô", 0xD1: "ä", 0xD2: "ř", 0xD3: "š", 0xD4: "ť",
    0xD5: "ú", 0xD7: "é", 0xD9: "ý", 0xDA: "ž",
}

CORK_FROM_0X80 = "ĂĄĆČĎĚĘĞĹĽŁŃŇŊŐŔŘŚŠŞŤŢŰŮŸŹŽŻ"

# The program's designed tables, where they differ from the sources above.
DESIGNED_PLACES = {
    "pclatin2": {"Č": 171, "Ř": 253, "ř": 254, "Ž": 165, "ž": 166},
    # KOI-8 puts a capital 32 above its small letter (ý at 0xD9, so Ý at 0xF9); the designed
    # table of /o has Ý at 0xF8.
    "koi8cs": {"Ý": 0xF8},
}


def codec_bytes(codec):
    return {letter: letter.encode(codec)[0] for letter in SMALL + CAPITAL}


def table_bytes(by_byte):
    return {letter: byte for byte, letter in by_byte.items()}


def koi8cs_bytes():
    places = table_bytes(KOI8CS_SMALL)
    for letter, byte in list(places.items()):
        places[letter.upper()] = byte + 32
    return places


def cork_bytes():
    places = {}
    for i, letter in enumerate(CORK_FROM_0X80):
        places[letter] = 0x80 + i
        places[letter.lower()] = 0xA0 + i
    for letter in SMALL + CAPITAL:
        if ord(letter) >= 0xC0 and ord(letter) < 0x100:
            places[letter] = ord(letter)
    return places


def sets():
    result = {
        "cp1250": codec_bytes("cp1250"),
        "iso8859-2": codec_bytes("iso8859_2"),
        "cp852": codec_bytes("cp852"),
        "pclatin2": codec_bytes("cp852"),
        "kamenicky": table_bytes(KAMENICKY),
        "koi8cs": koi8cs_bytes(),
        "cork": cork_bytes(),
    }
    for name, places in DESIGNED_PLACES.items():
        result[name].update(places)
    return result


def run_set(varnok, work, name, places):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    lines = []
    for key, letters in (("small", SMALL), ("capital", CAPITAL)):
        # A blank between the letters: no two bytes can then be taken for one UTF-8 character.
        title = b" ".join(bytes([places[letter]]) for letter in letters)
        lines.append(b"@misc{" + key.encode() + b", title = {" + title + b"}}\n")
    with open(os.path.join(folder, "t.bib"), "wb") as f:
        f.write(b"".join(lines))
    with open(os.path.join(folder, "t.aux"), "w") as f:
        f.write("\\citation{*}\n\\bibdata{t}\n\\bibstyle{t}\n")
    with open(os.path.join(folder, "t.bst"), "w") as f:
        f.write("ENTRY { title } {} {}\nFUNCTION {misc} { title write$ newline$ }\n"
                "READ\nITERATE {call.type$}\n")
    done = subprocess.run([varnok, "--utf8", "--bib-encoding=" + name, "t"], cwd=folder,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    expected = (" ".join(SMALL) + "\n" + " ".join(CAPITAL) + "\n").encode("utf-8")
    with open(os.path.join(folder, "t.bbl"), "rb") as f:
        written = f.read()
    faults = []
    if done.returncode != 0:
        faults.append("exit code %d: %s" % (done.returncode, done.stdout.decode("utf-8", "replace")))
    if written != expected:
        got = written.decode("utf-8", "replace").split()
        for letter, read in zip(SMALL + CAPITAL, got):
            if letter != read:
                faults.append("%s (byte 0x%02X) came out as %r" % (letter, places[letter], read))
        if not faults:
            faults.append("the bibliography is %r" % written)
    return faults


def main():
    varnok, work = os.path.abspath(sys.argv[1]), sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failed = False
    for name, places in sets().items():
        faults = run_set(varnok, work, name, places)
        for fault in faults:
            print("%s: %s" % (name, fault))
        failed = failed or bool(faults)
    if not failed:
        shutil.rmtree(work)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
