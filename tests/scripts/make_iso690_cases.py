#!/usr/bin/env python3
# Writes the end-to-end cases of the ISO 690 styles over one database of every kind of source:
# iso690_all_<style> for each of the nine styles. Their inputs and expected files are made here:
# the text of every reference is written out below by hand, after the norm's rules, once for the
# numbered styles and once for the author-date ones, with the words of each language; this script
# only puts the references in the order each style must give, breaks the lines as the bibliography
# does, and works out the widest author-date label. Run it from anywhere; it rewrites those
# folders and leaves every other case alone.
#
#   python3 tests/scripts/make_iso690_cases.py

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
from bibliography_lines import OutputBuffer  # noqa: E402  (same folder)

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases")
BANNER = "This is Varnok, Version 0.99c [3c]/0.1 beta CS\n"
ENCODING = "iso8859-2"  # the cases run with /i

# The database: one source of every kind, and one of a type no style knows (written as misc).
DATABASE = r"""% One source of every kind, ISO 8859-2 (switch /i).

@book{weinberg1998,
  author     = {Weinberg, Steven},
  title      = {První tři minuty},
  subtitle   = {moderní pohled na počátek vesmíru},
  edition    = {2. aktualizované vydání},
  translator = {Horák, Michal},
  series     = {Kolumbus},
  number     = 138,
  address    = {Praha},
  publisher  = {Mladá fronta},
  year       = 1998,
  isbn       = {80-204-0700-6}
}

@incollection{sykora2005,
  author    = {Sýkora, Miloš},
  title     = {Slovník nespisovné češtiny},
  booktitle = {Studie o češtině},
  editor    = {Zeman, Ivo},
  address   = {Praha},
  publisher = {Karolinum},
  year      = 2005,
  pages     = {101--118}
}

@article{chalupa2003,
  author  = {Chalupa, Jiří and Hrubá, Šárka and Dvořák, Tomáš},
  title   = {Řazení podle české normy},
  journal = {Naše řeč},
  volume  = 86,
  number  = 2,
  pages   = {57--69},
  year    = 2003,
  issn    = {0027-8203},
  doi     = {10.1234/nr.2003.2}
}

@newspaper{kral2024,
  author  = {Král, Petr},
  title   = {Nové normy citací},
  journal = {Lidové noviny},
  date    = {2024-03-15},
  volume  = 37,
  number  = 62,
  pages   = 4
}

@online{simkova2020,
  author    = {Šimková, Mária},
  title     = {Slovenčina na webe},
  publisher = {Jazykovedný ústav Ľudovíta Štúra},
  year      = 2020,
  url       = {http://example.sk/web},
  urldate   = {2024-03-15}
}

@bachelorsthesis{cibulka2015,
  author     = {Cibulka, Ondřej},
  title      = {Třídicí algoritmy},
  school     = {Masarykova univerzita, Fakulta informatiky},
  address    = {Brno},
  year       = 2015,
  supervisor = {Pelikán, Jan}
}

@inproceedings{novak2001,
  author    = {Novák, Jan},
  title     = {Čeština v počítači},
  booktitle = {Počítačové zpracování češtiny},
  address   = {Brno},
  publisher = {Masarykova univerzita},
  year      = 2001,
  pages     = {10--25}
}

@proceedings{riha2001,
  editor    = {Říha, Ondřej},
  title     = {Počítačové zpracování češtiny 2001},
  address   = {Brno},
  publisher = {Masarykova univerzita},
  year      = 2001,
  isbn      = {80-210-2600-1}
}

@techreport{rezac2012,
  author      = {Řezáč, Milan and Rybář, Václav and Beneš, Jiří and Tichý, Adam},
  title       = {Frekvenční slovník},
  institution = {Ústav pro jazyk český},
  address     = {Praha},
  number      = 12,
  year        = 2012
}

@standard{csn690,
  number    = {ČSN ISO 690},
  title     = {Informace a dokumentace},
  subtitle  = {Pravidla pro bibliografické odkazy a citace informačních zdrojů},
  address   = {Praha},
  publisher = {Česká agentura pro standardizaci},
  year      = 2022
}

@patent{zcu2023,
  organization = {Západočeská univerzita v Plzni},
  title        = {Rotační nástroj s vnitřním chlazením},
  address      = {Česká republika},
  number       = {CZ 309503 B6},
  date         = {2023-01-19}
}

@software{ruzicka2021,
  author    = {Růžička, Tomáš},
  title     = {Třídič},
  version   = {2.1},
  address   = {Brno},
  publisher = {Masarykova univerzita},
  year      = 2021,
  url       = {https://example.cz/tridic},
  urldate   = {2024-05-02}
}

@dataset{cnk2020,
  organization = {Ústav Českého národního korpusu},
  title        = {Korpus SYN2020},
  version      = 1,
  address      = {Praha},
  publisher    = {Univerzita Karlova},
  year         = 2020,
  doi          = {10.5555/syn2020}
}

@manual{unmz2011,
  organization = {Úřad pro technickou normalizaci},
  title        = {Pokyny pro tvorbu norem},
  edition      = 3,
  address      = {Praha},
  year         = 2011
}

@misc{pravidla,
  title        = {Pravidla českého pravopisu pro školy},
  howpublished = {Leták},
  address      = {Praha},
  publisher    = {Fortuna}
}

@video{sverak1991,
  author    = {Svěrák, Jan},
  title     = {Obecná škola},
  address   = {Praha},
  publisher = {Bonton},
  year      = 1991,
  note      = {Film}
}

@inbook{zacek1999,
  author    = {Žáček, Antonín},
  title     = {Dějiny české hudby},
  chapter   = 3,
  pages     = {45--80},
  address   = {Praha},
  publisher = {Supraphon},
  year      = 1999
}
"""

# Citation order, as the document cites them.
CITED = ["weinberg1998", "sykora2005", "chalupa2003", "kral2024", "simkova2020", "cibulka2015",
         "novak2001", "riha2001", "rezac2012", "csn690", "zcu2023", "ruzicka2021", "cnk2020",
         "unmz2011", "pravidla", "sverak1991", "zacek1999"]

# Varnok's Czech order of the heads (the creators, the standard's number, the title without
# creators): C, C with caron, CH (after H), K, N, P, R, R with caron (e before i), S (v before y
# with acute), S with caron, U with acute (r with caron before s), W, Z, Z with caron. The labels
# of the author-date styles begin with the same heads, so they sort the same.
SORTED = ["cibulka2015", "csn690", "chalupa2003", "kral2024", "novak2001", "pravidla",
          "ruzicka2021", "rezac2012", "riha2001", "sverak1991", "sykora2005", "simkova2020",
          "unmz2011", "cnk2020", "weinberg1998", "zcu2023", "zacek1999"]

# The style's own words, by language.
WORDS = {
    "cs": dict(a=" a~", tr="p{\\v{r}}ekladatel", sv="sv.~", roc="ro{\\v{c}}.~", c="{\\v{c}}.~",
               s="s.~", ss="s.~", kap="kap.~", avail="Dostupn{\\'e} z:", cit="citov{\\'a}no",
               bach="Bakal{\\'a}{\\v{r}}sk{\\'a} pr{\\'a}ce", sup="vedouc{\\'\\i} pr{\\'a}ce",
               rep="V{\\'y}zkumn{\\'a} zpr{\\'a}va", pat="Patentov{\\'y} spis", soft="Software",
               data="Datov{\\'a} sada", ver="Verze", ed3="3. vyd.", nd="b.r."),
    "sk": dict(a=" a~", tr="prekladate{\\v{l}}", sv="zv.~", roc="ro{\\v{c}}.~", c="{\\v{c}}.~",
               s="s.~", ss="s.~", kap="kap.~", avail="Dostupn{\\'e} na:", cit="cit.",
               bach="Bakal{\\'a}rska pr{\\'a}ca", sup="ved{\\'u}ci pr{\\'a}ce",
               rep="V{\\'y}skumn{\\'a} spr{\\'a}va", pat="Patentov{\\'y} spis",
               soft="Softv{\\'e}r", data="D{\\'a}tov{\\'y} s{\\'u}bor", ver="Verzia",
               ed3="3. vyd.", nd="b.r."),
    "en": dict(a=" and ", tr="translator", sv="vol.~", roc="vol.~", c="no.~", s="p.~",
               ss="pp.~", kap="chap.~", avail="Available from:", cit="cited",
               bach="Bachelor's thesis", sup="supervisor", rep="Research report", pat="Patent",
               soft="Software", data="Data set", ver="Version", ed3="3rd ed.", nd="n.d."),
}

# The references of the numbered styles: the date stands with the publication data.
NUMBERED = {
    "weinberg1998": "WEINBERG, Steven. \\emph{První tři minuty: moderní pohled na počátek "
                    "vesmíru}. 2. aktualizované vydání. Michal HORÁK ({tr}). Kolumbus, {sv}138. "
                    "Praha: Mladá fronta, 1998. ISBN 80-204-0700-6.",
    "sykora2005": "SÝKORA, Miloš. Slovník nespisovné češtiny. In: ZEMAN, Ivo (ed.). \\emph{Studie "
                  "o češtině}. Praha: Karolinum, 2005, {ss}101--118.",
    "chalupa2003": "CHALUPA, Jiří; HRUBÁ, Šárka{a}DVOŘÁK, Tomáš. Řazení podle české normy. "
                   "Online. \\emph{Naše řeč}. 2003, {roc}86, {c}2, {ss}57--69. ISSN 0027-8203. "
                   "DOI: \\url{{https://doi.org/10.1234/nr.2003.2}}.",
    "kral2024": "KRÁL, Petr. Nové normy citací. \\emph{Lidové noviny}. 2024-03-15, {roc}37, "
                "{c}62, {s}4.",
    "simkova2020": "ŠIMKOVÁ, Mária. \\emph{Slovenčina na webe}. Online. Jazykovedný ústav Ľudovíta "
                   "Štúra, 2020. {avail} \\url{{http://example.sk/web}}. [{cit} 2024-03-15].",
    "cibulka2015": "CIBULKA, Ondřej. \\emph{Třídicí algoritmy}. {bach}. Jan PELIKÁN ({sup}). "
                   "Brno: Masarykova univerzita, Fakulta informatiky, 2015.",
    "novak2001": "NOVÁK, Jan. Čeština v počítači. In: \\emph{Počítačové zpracování češtiny}. Brno: "
                 "Masarykova univerzita, 2001, {ss}10--25.",
    "riha2001": "ŘÍHA, Ondřej (ed.). \\emph{Počítačové zpracování češtiny 2001}. Brno: Masarykova "
                "univerzita, 2001. ISBN 80-210-2600-1.",
    "rezac2012": "ŘEZÁČ, Milan et al. \\emph{Frekvenční slovník}. {rep} {c}12. Praha: Ústav pro "
                 "jazyk český, 2012.",
    "csn690": "ČSN ISO 690. \\emph{Informace a dokumentace: Pravidla pro bibliografické odkazy a "
              "citace informačních zdrojů}. Praha: Česká agentura pro standardizaci, 2022.",
    "zcu2023": "ZÁPADOČESKÁ UNIVERZITA V PLZNI. \\emph{Rotační nástroj s vnitřním chlazením}. "
               "Česká republika. {pat} CZ 309503 B6. 2023-01-19.",
    "ruzicka2021": "RŮŽIČKA, Tomáš. \\emph{Třídič}. {soft}. Online. {ver} 2.1. Brno: Masarykova "
                   "univerzita, 2021. {avail} \\url{{https://example.cz/tridic}}. [{cit} "
                   "2024-05-02].",
    "cnk2020": "ÚSTAV ČESKÉHO NÁRODNÍHO KORPUSU. \\emph{Korpus SYN2020}. {data}. Online. {ver} 1. "
               "Praha: Univerzita Karlova, 2020. DOI: \\url{{https://doi.org/10.5555/syn2020}}.",
    "unmz2011": "ÚŘAD PRO TECHNICKOU NORMALIZACI. \\emph{Pokyny pro tvorbu norem}. {ed3} Praha: "
                "Úřad pro technickou normalizaci, 2011.",
    "pravidla": "\\emph{Pravidla českého pravopisu pro školy}. Leták. Praha: Fortuna.",
    "sverak1991": "SVĚRÁK, Jan. \\emph{Obecná škola}. Praha: Bonton, 1991. Film.",
    "zacek1999": "ŽÁČEK, Antonín. \\emph{Dějiny české hudby}. Praha: Supraphon, 1999, {kap}3, "
                 "{ss}45--80.",
}

# The author-date styles: the label, and the reference with the year after the creators (after
# the title without creators); the publication data keep only a day.
AUTHOR_DATE = {
    "weinberg1998": ("WEINBERG, 1998",
                     "WEINBERG, Steven, 1998. \\emph{První tři minuty: moderní pohled na počátek "
                     "vesmíru}. 2. aktualizované vydání. Michal HORÁK ({tr}). Kolumbus, {sv}138. "
                     "Praha: Mladá fronta. ISBN 80-204-0700-6."),
    "sykora2005": ("SÝKORA, 2005",
                   "SÝKORA, Miloš, 2005. Slovník nespisovné češtiny. In: ZEMAN, Ivo (ed.). "
                   "\\emph{Studie o češtině}. Praha: Karolinum, {ss}101--118."),
    "chalupa2003": ("CHALUPA et al., 2003",
                    "CHALUPA, Jiří; HRUBÁ, Šárka{a}DVOŘÁK, Tomáš, 2003. Řazení podle české normy. "
                    "Online. \\emph{Naše řeč}, {roc}86, {c}2, {ss}57--69. ISSN 0027-8203. DOI: "
                    "\\url{{https://doi.org/10.1234/nr.2003.2}}."),
    "kral2024": ("KRÁL, 2024",
                 "KRÁL, Petr, 2024. Nové normy citací. \\emph{Lidové noviny}, 2024-03-15, {roc}37, "
                 "{c}62, {s}4."),
    "simkova2020": ("ŠIMKOVÁ, 2020",
                    "ŠIMKOVÁ, Mária, 2020. \\emph{Slovenčina na webe}. Online. Jazykovedný ústav "
                    "Ľudovíta Štúra. {avail} \\url{{http://example.sk/web}}. [{cit} 2024-03-15]."),
    "cibulka2015": ("CIBULKA, 2015",
                    "CIBULKA, Ondřej, 2015. \\emph{Třídicí algoritmy}. {bach}. Jan PELIKÁN ({sup}). "
                    "Brno: Masarykova univerzita, Fakulta informatiky."),
    "novak2001": ("NOVÁK, 2001",
                  "NOVÁK, Jan, 2001. Čeština v počítači. In: \\emph{Počítačové zpracování "
                  "češtiny}. Brno: Masarykova univerzita, {ss}10--25."),
    "riha2001": ("ŘÍHA, 2001",
                 "ŘÍHA, Ondřej (ed.), 2001. \\emph{Počítačové zpracování češtiny 2001}. Brno: "
                 "Masarykova univerzita. ISBN 80-210-2600-1."),
    "rezac2012": ("ŘEZÁČ et al., 2012",
                  "ŘEZÁČ, Milan et al., 2012. \\emph{Frekvenční slovník}. {rep} {c}12. Praha: Ústav "
                  "pro jazyk český."),
    "csn690": ("ČSN ISO 690, 2022",
               "ČSN ISO 690, 2022. \\emph{Informace a dokumentace: Pravidla pro bibliografické "
               "odkazy a citace informačních zdrojů}. Praha: Česká agentura pro standardizaci."),
    "zcu2023": ("ZÁPADOČESKÁ UNIVERZITA V PLZNI, 2023",
                "ZÁPADOČESKÁ UNIVERZITA V PLZNI, 2023. \\emph{Rotační nástroj s vnitřním "
                "chlazením}. Česká republika. {pat} CZ 309503 B6. 2023-01-19."),
    "ruzicka2021": ("RŮŽIČKA, 2021",
                    "RŮŽIČKA, Tomáš, 2021. \\emph{Třídič}. {soft}. Online. {ver} 2.1. Brno: "
                    "Masarykova univerzita. {avail} \\url{{https://example.cz/tridic}}. [{cit} "
                    "2024-05-02]."),
    "cnk2020": ("ÚSTAV ČESKÉHO NÁRODNÍHO KORPUSU, 2020",
                "ÚSTAV ČESKÉHO NÁRODNÍHO KORPUSU, 2020. \\emph{Korpus SYN2020}. {data}. Online. "
                "{ver} 1. Praha: Univerzita Karlova. DOI: "
                "\\url{{https://doi.org/10.5555/syn2020}}."),
    "unmz2011": ("ÚŘAD PRO TECHNICKOU NORMALIZACI, 2011",
                 "ÚŘAD PRO TECHNICKOU NORMALIZACI, 2011. \\emph{Pokyny pro tvorbu norem}. {ed3} "
                 "Praha: Úřad pro technickou normalizaci."),
    "pravidla": ("Pravidla českého pra\\dots{{}}, {nd}",
                 "\\emph{Pravidla českého pravopisu pro školy}, {nd} Leták. Praha: Fortuna."),
    "sverak1991": ("SVĚRÁK, 1991",
                   "SVĚRÁK, Jan, 1991. \\emph{Obecná škola}. Praha: Bonton. Film."),
    "zacek1999": ("ŽÁČEK, 1999",
                  "ŽÁČEK, Antonín, 1999. \\emph{Dějiny české hudby}. Praha: Supraphon, {kap}3, "
                  "{ss}45--80."),
}

# Widths of the characters, in the units of width$ (the program's table): ASCII, then the
# national letters by their Unicode character.
ASCII_WIDTHS = {
    " ": 278, "!": 278, '"': 500, "#": 833, "$": 500, "%": 833, "&": 778, "'": 278, "(": 389,
    ")": 389, "*": 500, "+": 778, ",": 278, "-": 333, ".": 278, "/": 500, ":": 278, ";": 278,
    "<": 278, "=": 778, ">": 472, "?": 472, "@": 778, "[": 278, "\\": 500, "]": 278, "^": 500,
    "_": 278, "`": 278, "{": 500, "|": 1000, "}": 500, "~": 500,
}
for ch, w in zip("0123456789", [500] * 10):
    ASCII_WIDTHS[ch] = w
for ch, w in zip("ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                 [750, 708, 722, 764, 681, 653, 785, 750, 361, 514, 778, 625, 917, 750, 778,
                  681, 778, 736, 556, 722, 750, 750, 1028, 750, 750, 611]):
    ASCII_WIDTHS[ch] = w
for ch, w in zip("abcdefghijklmnopqrstuvwxyz",
                 [500, 556, 444, 556, 444, 306, 500, 556, 278, 306, 528, 278, 833, 556, 500,
                  556, 528, 392, 394, 389, 556, 528, 722, 528, 528, 444]):
    ASCII_WIDTHS[ch] = w
# Each national letter has the width of its base letter, but for the ones the table leaves at 0.
NATIONAL = "ČĎĚĹĽŇŔŘŠŤŮŽčďěĺľňŕřšťůžÁÄÉÍÓÔÖÚÜÝáäéíóôöúüý"
BASE = "CDELLNRRSTUZcdellnrrstuzAAEIOOOUUYaaeiooouuy"


def width(text):
    """width$ of a label: plain characters and braces; "\\dots{}" has no special character."""
    total = 0
    for ch in text:
        if ch in NATIONAL:
            ch = BASE[NATIONAL.index(ch)]
        total += ASCII_WIDTHS[ch]
    return total


def fill(text, words):
    """The text with {NAME} replaced by the style's word; {{ and }} stand for braces."""
    def one(match):
        if match.group(0) in ("{{", "}}"):
            return match.group(0)[0]
        return words.get(match.group(1), match.group(0))
    return re.sub(r"\{\{|\}\}|\{([a-z0-9]+)\}", one, text)


def words_of(style):
    return WORDS[{"csn": "cs", "stn": "sk", "iso": "en"}[style[:3]]]


def bibliography(style):
    w = words_of(style)
    order = style[3:]
    out = OutputBuffer()
    out.write("\\providecommand{\\url}[1]{\\texttt{#1}}")
    out.newline()
    if order == "rok":
        labels = {k: fill(AUTHOR_DATE[k][0], w) for k in SORTED}
        widest = ""
        for k in SORTED:  # the first of the widest, in the sorted order
            if width(labels[k]) > width(widest):
                widest = labels[k]
        out.write("\\begin{thebibliography}{%s}" % widest)
    else:
        out.write("\\begin{thebibliography}{%d}" % len(CITED))
    out.newline()
    for key in (CITED if order == "num" else SORTED):
        out.newline()
        if order == "rok":
            label, text = AUTHOR_DATE[key]
            out.write("\\bibitem[{%s}]{%s}" % (fill(label, w), key))
            out.newline()
            out.write(fill(text, w))
        else:
            out.write("\\bibitem{%s}" % key)
            out.newline()
            out.write(fill(NUMBERED[key], w))
        out.newline()
    out.newline()
    out.write("\\end{thebibliography}")
    out.newline()
    return out.text()


def write(path, text):
    with open(path, "w", encoding=ENCODING, newline="") as f:
        f.write(text)


def main():
    video_line = DATABASE.splitlines().index("@video{sverak1991,") + 1
    language = {"csn": "Czech", "stn": "Slovak", "iso": "English"}
    kind = {"num": "numbered in citation order", "sort": "numbered in Czech alphabetical order",
            "rok": "author-date, with labels and the year after the creators"}
    for lang in ("csn", "stn", "iso"):
        for order in ("num", "sort", "rok"):
            style = lang + order
            folder = os.path.join(CASES, "iso690_all_" + style)
            os.makedirs(os.path.join(folder, "expect"), exist_ok=True)
            link = os.path.join(folder, style + ".bst")
            if not os.path.islink(link):
                os.symlink(os.path.join("..", "..", "..", "styles", style + ".bst"), link)
            write(os.path.join(folder, "cmd"), "/i\nt\n")
            write(os.path.join(folder, "why.txt"),
                  "%s over one source of every kind (%s words, %s): every element of ISO 690 in "
                  "its place, a type the style does not know written as misc.\n"
                  % (style, language[lang], kind[order]))
            write(os.path.join(folder, "t.bib"), DATABASE)
            aux = "\\relax\n"
            for i in range(0, len(CITED), 4):
                aux += "\\citation{%s}\n" % ",".join(CITED[i:i + 4])
            aux += "\\bibstyle{%s}\n\\bibdata{t}\n" % style
            write(os.path.join(folder, "t.aux"), aux)
            log = ("The top-level auxiliary file: t.aux\n"
                   "The style file: %s.bst\n"
                   "Database file #1: t.bib\n"
                   "Warning--entry type for \"sverak1991\" isn't style-file defined\n"
                   "--line %d of file t.bib\n"
                   "(There was 1 warning)\n" % (style, video_line))
            write(os.path.join(folder, "expect", "stdout"), BANNER + log)
            write(os.path.join(folder, "expect", "t.blg"), log)
            write(os.path.join(folder, "expect", "exit"), "1\n")
            write(os.path.join(folder, "expect", "t.bbl"), bibliography(style))


if __name__ == "__main__":
    main()
