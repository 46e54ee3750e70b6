#!/usr/bin/env python3
# Writes the end-to-end cases of the ISO 690 styles: iso690_all_<style>, each of the nine styles
# over one database of every kind of source, and iso690_kind_<kind>, one style over the variants
# of one kind. Their inputs and expected files are made here: the text of every reference is
# written out below by hand, after the norm's rules (for the database of every kind once for the
# numbered styles and once for the author-date ones, with the words of each language filled in);
# this script only puts the references in the order each style must give, breaks the lines as the
# bibliography does. Run it from anywhere; it rewrites
# those folders and leaves every other case alone.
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
               granted="Ud{\\v{e}}l.:",
               bach="Bakal{\\'a}{\\v{r}}sk{\\'a} pr{\\'a}ce", sup="vedouc{\\'\\i} pr{\\'a}ce",
               rep="V{\\'y}zkumn{\\'a} zpr{\\'a}va", pat="Patentov{\\'y} spis", soft="Software",
               data="Datov{\\'a} sada", ver="Verze", ed3="3. vyd.", nd="b.r."),
    "sk": dict(a=" a~", tr="prekladate{\\v{l}}", sv="zv.~", roc="ro{\\v{c}}.~", c="{\\v{c}}.~",
               s="s.~", ss="s.~", kap="kap.~", avail="Dostupn{\\'e} na:", cit="cit.",
               granted="Udel.:",
               bach="Bakal{\\'a}rska pr{\\'a}ca", sup="ved{\\'u}ci pr{\\'a}ce",
               rep="V{\\'y}skumn{\\'a} spr{\\'a}va", pat="Patentov{\\'y} spis",
               soft="Softv{\\'e}r", data="D{\\'a}tov{\\'y} s{\\'u}bor", ver="Verzia",
               ed3="3. vyd.", nd="b.r."),
    "en": dict(a=" and ", tr="translator", sv="vol.~", roc="vol.~", c="no.~", s="p.~",
               ss="pp.~", kap="chap.~", avail="Available from:", cit="cited", granted="Granted:",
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
    "chalupa2003": "CHALUPA, Jiří; HRUBÁ, Šárka{a}DVOŘÁK, Tomáš. \\emph{Řazení podle české "
                   "normy}. Online. Naše řeč. 2003, {roc}86, {c}2, {ss}57--69. ISSN 0027-8203. "
                   "{avail} \\url{{https://doi.org/10.1234/nr.2003.2}}.",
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
    "rezac2012": "ŘEZÁČ, Milan; RYBÁŘ, Václav; BENEŠ, Jiří{a}TICHÝ, Adam. \\emph{Frekvenční "
                 "slovník}. {rep} {c}12. Praha: Ústav pro jazyk český, 2012.",
    "csn690": "ČSN ISO 690. \\emph{Informace a dokumentace: Pravidla pro bibliografické odkazy a "
              "citace informačních zdrojů}. Praha: Česká agentura pro standardizaci, 2022.",
    "zcu2023": "ZÁPADOČESKÁ UNIVERZITA V PLZNI (Česká republika). \\emph{Rotační nástroj "
               "s vnitřním chlazením}. {granted} 2023-01-19. {pat} CZ 309503 B6.",
    "ruzicka2021": "RŮŽIČKA, Tomáš. \\emph{Třídič}. {soft}. Online. {ver} 2.1. Brno: Masarykova "
                   "univerzita, 2021. {avail} \\url{{https://example.cz/tridic}}. [{cit} "
                   "2024-05-02].",
    "cnk2020": "ÚSTAV ČESKÉHO NÁRODNÍHO KORPUSU. \\emph{Korpus SYN2020}. {data}. Online. {ver} 1. "
               "Praha: Univerzita Karlova, 2020. {avail} \\url{{https://doi.org/10.5555/syn2020}}.",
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
    "weinberg1998": ("WEINBERG(1998)",
                     "WEINBERG, Steven, 1998. \\emph{První tři minuty: moderní pohled na počátek "
                     "vesmíru}. 2. aktualizované vydání. Michal HORÁK ({tr}). Kolumbus, {sv}138. "
                     "Praha: Mladá fronta. ISBN 80-204-0700-6."),
    "sykora2005": ("SÝKORA(2005)",
                   "SÝKORA, Miloš, 2005. Slovník nespisovné češtiny. In: ZEMAN, Ivo (ed.). "
                   "\\emph{Studie o češtině}. Praha: Karolinum, {ss}101--118."),
    "chalupa2003": ("CHALUPA et al.(2003)",
                    "CHALUPA, Jiří; HRUBÁ, Šárka{a}DVOŘÁK, Tomáš, 2003. \\emph{Řazení podle české "
                    "normy}. Online. Naše řeč, {roc}86, {c}2, {ss}57--69. ISSN 0027-8203. {avail} "
                    "\\url{{https://doi.org/10.1234/nr.2003.2}}."),
    "kral2024": ("KRÁL(2024)",
                 "KRÁL, Petr, 2024. Nové normy citací. \\emph{Lidové noviny}, 2024-03-15, {roc}37, "
                 "{c}62, {s}4."),
    "simkova2020": ("ŠIMKOVÁ(2020)",
                    "ŠIMKOVÁ, Mária, 2020. \\emph{Slovenčina na webe}. Online. Jazykovedný ústav "
                    "Ľudovíta Štúra. {avail} \\url{{http://example.sk/web}}. [{cit} 2024-03-15]."),
    "cibulka2015": ("CIBULKA(2015)",
                    "CIBULKA, Ondřej, 2015. \\emph{Třídicí algoritmy}. {bach}. Jan PELIKÁN ({sup}). "
                    "Brno: Masarykova univerzita, Fakulta informatiky."),
    "novak2001": ("NOVÁK(2001)",
                  "NOVÁK, Jan, 2001. Čeština v počítači. In: \\emph{Počítačové zpracování "
                  "češtiny}. Brno: Masarykova univerzita, {ss}10--25."),
    "riha2001": ("ŘÍHA(2001)",
                 "ŘÍHA, Ondřej (ed.), 2001. \\emph{Počítačové zpracování češtiny 2001}. Brno: "
                 "Masarykova univerzita. ISBN 80-210-2600-1."),
    "rezac2012": ("ŘEZÁČ et al.(2012)",
                  "ŘEZÁČ, Milan; RYBÁŘ, Václav; BENEŠ, Jiří{a}TICHÝ, Adam, 2012. \\emph{Frekvenční "
                  "slovník}. {rep} {c}12. Praha: Ústav pro jazyk český."),
    "csn690": ("ČSN ISO 690(2022)",
               "ČSN ISO 690, 2022. \\emph{Informace a dokumentace: Pravidla pro bibliografické "
               "odkazy a citace informačních zdrojů}. Praha: Česká agentura pro standardizaci."),
    "zcu2023": ("ZÁPADOČESKÁ UNIVERZITA V PLZNI(2023)",
                "ZÁPADOČESKÁ UNIVERZITA V PLZNI (Česká republika), 2023. \\emph{Rotační "
                "nástroj s vnitřním chlazením}. {granted} 2023-01-19. {pat} CZ 309503 B6."),
    "ruzicka2021": ("RŮŽIČKA(2021)",
                    "RŮŽIČKA, Tomáš, 2021. \\emph{Třídič}. {soft}. Online. {ver} 2.1. Brno: "
                    "Masarykova univerzita. {avail} \\url{{https://example.cz/tridic}}. [{cit} "
                    "2024-05-02]."),
    "cnk2020": ("ÚSTAV ČESKÉHO NÁRODNÍHO KORPUSU(2020)",
                "ÚSTAV ČESKÉHO NÁRODNÍHO KORPUSU, 2020. \\emph{Korpus SYN2020}. {data}. Online. "
                "{ver} 1. Praha: Univerzita Karlova. {avail} "
                "\\url{{https://doi.org/10.5555/syn2020}}."),
    "unmz2011": ("ÚŘAD PRO TECHNICKOU NORMALIZACI(2011)",
                 "ÚŘAD PRO TECHNICKOU NORMALIZACI, 2011. \\emph{Pokyny pro tvorbu norem}. {ed3} "
                 "Praha: Úřad pro technickou normalizaci."),
    "pravidla": ("Pravidla českého pra\\dots{{}}({nd})",
                 "\\emph{Pravidla českého pravopisu pro školy}, {nd} Leták. Praha: Fortuna."),
    "sverak1991": ("SVĚRÁK(1991)",
                   "SVĚRÁK, Jan, 1991. \\emph{Obecná škola}. Praha: Bonton. Film."),
    "zacek1999": ("ŽÁČEK(1999)",
                  "ŽÁČEK, Antonín, 1999. \\emph{Dějiny české hudby}. Praha: Supraphon, {kap}3, "
                  "{ss}45--80."),
}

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
        out.write("\\begin{thebibliography}{}")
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



# ---- one case per kind of source -------------------------------------------------------------
# Each case runs one style over the variants of one kind; its references are written out in that
# style's words. A case in UTF-8 runs with --utf8 (a date written as text with a copyright sign).
# (name, style, character set, what it shows, database, cited keys, references in the expected
# order: (key, text) for the numbered styles, (key, label, text) for the author-date ones)
KIND_CASES = [
    ("iso690_kind_book", "csnnum", "utf-8",
     "books: a volume of a set, an e-book with translators, editors as creators with (ed.), a "
     "secondary editor, a numbered edition, a series with its volume, dates written as text",
     r"""@book{halliday2013,
  author    = {Halliday, David and Resnick, Robert and Walker, Jearl},
  title     = {Fyzika},
  volume    = 2,
  edition   = 2,
  address   = {Brno},
  publisher = {VUTIUM},
  year      = 2013,
  isbn      = {978-80-214-4123-1}
}

@book{kotler2013,
  author     = {Kotler, Philip and Keller, Kevin Lane},
  title      = {Marketing management},
  edition    = 14,
  translator = {Novák, Jan and Dvořáková, Eva},
  address    = {Praha},
  publisher  = {Grada},
  year       = 2013,
  isbn       = {978-80-247-4150-5},
  url        = {https://www.example.cz/kniha/741},
  urldate    = {2024-02-10}
}

@book{aymard2011,
  editor    = {Aymard, Maurice},
  title     = {Dějiny Evropy},
  series    = {Edice dějin},
  volume    = 5,
  address   = {Praha},
  publisher = {Academia},
  year      = {©2011}
}

@book{capek1947,
  author    = {Čapek, Karel},
  editor    = {Buriánek, František and Mukařovský, Jan},
  title     = {Povídky z jedné kapsy},
  address   = {Praha},
  publisher = {Fr. Borový},
  year      = {[1947]}
}
""",
     ["halliday2013", "kotler2013", "aymard2011", "capek1947"],
     [("halliday2013", r"HALLIDAY, David; RESNICK, Robert a~WALKER, Jearl. \emph{Fyzika}. Sv.~2. "
                       r"2. vyd. Brno: VUTIUM, 2013. ISBN 978-80-214-4123-1."),
      ("kotler2013", r"KOTLER, Philip a~KELLER, Kevin~Lane. \emph{Marketing management}. Online. "
                     r"14. vyd. Jan NOVÁK a~Eva DVOŘÁKOVÁ (p{\v{r}}ekladatel{\'e}). Praha: Grada, "
                     r"2013. ISBN 978-80-247-4150-5. Dostupn{\'e} z: "
                     r"\url{https://www.example.cz/kniha/741}. [citov{\'a}no 2024-02-10]."),
      ("aymard2011", r"AYMARD, Maurice (ed.). \emph{Dějiny Evropy}. Edice dějin, sv.~5. Praha: "
                     r"Academia, ©2011."),
      ("capek1947", r"ČAPEK, Karel. \emph{Povídky z jedné kapsy}. František BURIÁNEK a~Jan "
                    r"MUKAŘOVSKÝ (edito{\v{r}}i). Praha: Fr. Borový, [1947].")]),

    ("iso690_kind_chapter", "isonum", "iso8859-2",
     "chapters and contributions: in a volume with editors, edition and series; a chapter by its "
     "number; a conference paper whose volume is cited too, as In: \\cite",
     r"""@incollection{sykora2005,
  author    = {Sýkora, Miloš},
  title     = {Slovník nespisovné češtiny},
  booktitle = {Studie o češtině},
  editor    = {Zeman, Ivo and Nová, Eva},
  edition   = 2,
  series    = {Jazyk},
  volume    = 3,
  address   = {Praha},
  publisher = {Karolinum},
  year      = 2005,
  pages     = {101--118},
  isbn      = {80-246-0000-1}
}

@inbook{zacek1999,
  author    = {Žáček, Antonín},
  title     = {Dějiny české hudby},
  chapter   = 3,
  pages     = 45,
  address   = {Praha},
  publisher = {Supraphon},
  year      = 1999
}

@conference{novak2001,
  author   = {Novák, Jan},
  title    = {Čeština v počítači},
  crossref = {sbornik2001},
  pages    = {10--25}
}

@proceedings{sbornik2001,
  editor    = {Říha, Ondřej},
  title     = {Počítačové zpracování češtiny},
  booktitle = {Počítačové zpracování češtiny},
  address   = {Brno},
  publisher = {Masarykova univerzita},
  year      = 2001
}
""",
     ["sykora2005", "zacek1999", "novak2001", "sbornik2001"],
     [("sykora2005", r"SÝKORA, Miloš. Slovník nespisovné češtiny. In: ZEMAN, Ivo and NOVÁ, Eva "
                     r"(eds.). \emph{Studie o češtině}. 2nd ed. Jazyk, vol.~3. Praha: Karolinum, "
                     r"2005, pp.~101--118. ISBN 80-246-0000-1."),
      ("zacek1999", r"ŽÁČEK, Antonín. \emph{Dějiny české hudby}. Praha: Supraphon, 1999, chap.~3, "
                    r"p.~45."),
      ("novak2001", r"NOVÁK, Jan. Čeština v počítači. In: \cite{sbornik2001}, pp.~10--25."),
      ("sbornik2001", r"ŘÍHA, Ondřej (ed.). \emph{Počítačové zpracování češtiny}. Brno: "
                      r"Masarykova univerzita, 2001.")]),

    ("iso690_kind_article", "stnnum", "iso8859-2",
     "journal articles in Slovak words: printed with an ISSN, online with a URL and the date of "
     "citation, four authors with a DOI written as a link",
     r"""@article{chalupa2003,
  author  = {Chalupa, Jiří and Hrubá, Šárka},
  title   = {Radenie podľa normy},
  journal = {Naše řeč},
  volume  = 86,
  number  = 2,
  pages   = {57--69},
  year    = 2003,
  issn    = {0027-8203}
}

@article{kovac2021,
  author  = {Kováč, Peter},
  title   = {Webové zdroje},
  journal = {Knižnica},
  volume  = 22,
  number  = 1,
  year    = 2021,
  url     = {https://example.sk/kniznica/1},
  urldate = {2024-01-05}
}

@article{novak2022,
  author  = {Novák, Jan and Svoboda, Petr and Dvořák, Tomáš and Černá, Eva},
  title   = {Analýza},
  journal = {Economics Letters},
  volume  = 70,
  number  = 1,
  pages   = {220--289},
  year    = 2022,
  doi     = {https://doi.org/10.1000/182}
}
""",
     ["chalupa2003", "kovac2021", "novak2022"],
     [("chalupa2003", r"CHALUPA, Jiří a~HRUBÁ, Šárka. Radenie podľa normy. \emph{Naše řeč}. "
                      r"2003, ro{\v{c}}.~86, {\v{c}}.~2, s.~57--69. ISSN 0027-8203."),
      ("kovac2021", r"KOVÁČ, Peter. \emph{Webové zdroje}. Online. Knižnica. 2021, "
                    r"ro{\v{c}}.~22, {\v{c}}.~1. Dostupn{\'e} na: "
                    r"\url{https://example.sk/kniznica/1}. [cit. 2024-01-05]."),
      ("novak2022", r"NOVÁK, Jan; SVOBODA, Petr; DVOŘÁK, Tomáš a~ČERNÁ, Eva. \emph{Analýza}. "
                    r"Online. Economics Letters. 2022, ro{\v{c}}.~70, {\v{c}}.~1, s.~220--289. "
                    r"Dostupn{\'e} na: \url{https://doi.org/10.1000/182}.")]),

    ("iso690_kind_newspaper", "csnrok", "iso8859-2",
     "newspaper articles by author and date: the day with the numbering, and an online article "
     "without author labelled by its title",
     r"""@newspaper{kral2024,
  author  = {Král, Petr},
  title   = {Nové normy citací},
  journal = {Lidové noviny},
  date    = {2024-03-15},
  volume  = 37,
  number  = 62,
  pages   = 4
}

@newspaper{studenti2023,
  title   = {Studenti píší práce},
  journal = {Zprávy.cz},
  date    = {2023-10-02},
  url     = {https://example.cz/zpravy/1},
  urldate = {2023-10-03}
}
""",
     ["studenti2023", "kral2024"],
     [("kral2024", "KRÁL(2024)",
       r"KRÁL, Petr, 2024. Nové normy citací. \emph{Lidové noviny}, 2024-03-15, ro{\v{c}}.~37, "
       r"{\v{c}}.~62, s.~4."),
      ("studenti2023", "Studenti píší práce(2023)",
       r"\emph{Studenti píší práce}, 2023. Online. Zprávy.cz, 2023-10-02. Dostupn{\'e} z: "
       r"\url{https://example.cz/zpravy/1}. [citov{\'a}no 2023-10-03].")]),

    ("iso690_kind_web", "isorok", "iso8859-2",
     "a web page with its site and publisher, and a web site of an organization, by author and "
     "date in English words",
     r"""@online{simkova2020,
  author       = {Šimková, Mária},
  title        = {Slovenčina na webe},
  howpublished = {Jazykovedný portál},
  publisher    = {Jazykovedný ústav Ľudovíta Štúra},
  year         = 2020,
  url          = {http://example.sk/web},
  urldate      = {2024-03-15}
}

@www{csu2023,
  organization = {Český statistický úřad},
  title        = {Webové sídlo},
  year         = 2023,
  url          = {https://www.example.cz/csu},
  urldate      = {2023-10-19}
}
""",
     ["simkova2020", "csu2023"],
     [("csu2023", "ČESKÝ STATISTICKÝ ÚŘAD(2023)",
       r"ČESKÝ STATISTICKÝ ÚŘAD, 2023. \emph{Webové sídlo}. Online. Český statistický úřad. "
       r"Available from: \url{https://www.example.cz/csu}. [cited 2023-10-19]."),
      ("simkova2020", "ŠIMKOVÁ(2020)",
       r"ŠIMKOVÁ, Mária, 2020. \emph{Slovenčina na webe}. Online. Jazykovedný portál. "
       r"Jazykovedný ústav Ľudovíta Štúra. Available from: \url{http://example.sk/web}. "
       r"[cited 2024-03-15].")]),

    ("iso690_kind_thesis", "stnsort", "iso8859-2",
     "theses in Slovak words, sorted: doctoral with its supervisor, master's online, bachelor's "
     "with the institution for the school, and a thesis whose kind is its type field",
     r"""@phdthesis{ibl2010,
  author     = {Ibl, Roman},
  title      = {Abecedné radenie slovenských mien},
  school     = {Univerzita Komenského v Bratislave},
  address    = {Bratislava},
  year       = 2010,
  supervisor = {Kováč, Ján}
}

@mastersthesis{rybarova2018,
  author  = {Rybárová, Eva},
  title   = {Slovenské priezviská},
  school  = {Žilinská univerzita},
  address = {Žilina},
  year    = 2018,
  url     = {https://opac.example.sk/1},
  urldate = {2024-02-02}
}

@bachelorsthesis{cibulka2015,
  author      = {Cibulka, Ondřej},
  title       = {Triediace algoritmy},
  institution = {Masarykova univerzita},
  address     = {Brno},
  year        = 2015
}

@thesis{adam2019,
  author  = {Adam, Peter},
  title   = {Právo},
  type    = {Rigorózna práca},
  school  = {Univerzita Pavla Jozefa Šafárika},
  address = {Košice},
  year    = 2019
}
""",
     ["ibl2010", "rybarova2018", "cibulka2015", "adam2019"],
     [("adam2019", r"ADAM, Peter. \emph{Právo}. Rigorózna práca. Košice: Univerzita Pavla Jozefa "
                   r"Šafárika, 2019."),
      ("cibulka2015", r"CIBULKA, Ondřej. \emph{Triediace algoritmy}. Bakal{\'a}rska pr{\'a}ca. "
                      r"Brno: Masarykova univerzita, 2015."),
      ("ibl2010", r"IBL, Roman. \emph{Abecedné radenie slovenských mien}. "
                  r"Dizerta{\v{c}}n{\'a} pr{\'a}ca. Ján KOVÁČ (ved{\'u}ci pr{\'a}ce). "
                  r"Bratislava: Univerzita Komenského v Bratislave, 2010."),
      ("rybarova2018", r"RYBÁROVÁ, Eva. \emph{Slovenské priezviská}. Online. Diplomov{\'a} "
                       r"pr{\'a}ca. Žilina: Žilinská univerzita, 2018. Dostupn{\'e} na: "
                       r"\url{https://opac.example.sk/1}. [cit. 2024-02-02].")]),

    ("iso690_kind_report", "csnnum", "iso8859-2",
     "research reports: the kind given in the type field with the report's number, and the "
     "default words with a series and a URL",
     r"""@techreport{rezac2012,
  author      = {Řezáč, Milan and Rybář, Václav},
  title       = {Frekvenční slovník},
  type        = {Technická zpráva},
  number      = 12,
  institution = {Ústav pro jazyk český},
  address     = {Praha},
  year        = 2012
}

@report{novak2023,
  author    = {Novák, Jan},
  title     = {Výsledky měření},
  series    = {Zprávy ústavu},
  volume    = 4,
  publisher = {Ústav informatiky},
  address   = {Brno},
  year      = 2023,
  url       = {https://example.cz/zpravy/4},
  urldate   = {2024-01-20}
}
""",
     ["rezac2012", "novak2023"],
     [("rezac2012", r"ŘEZÁČ, Milan a~RYBÁŘ, Václav. \emph{Frekvenční slovník}. Technická zpráva "
                    r"{\v{c}}.~12. Praha: Ústav pro jazyk český, 2012."),
      ("novak2023", r"NOVÁK, Jan. \emph{Výsledky měření}. Online. V{\'y}zkumn{\'a} zpr{\'a}va. "
                    r"Zprávy ústavu, sv.~4. Brno: Ústav informatiky, 2023. Dostupn{\'e} z: "
                    r"\url{https://example.cz/zpravy/4}. [citov{\'a}no 2024-01-20].")]),

    ("iso690_kind_standard", "isonum", "iso8859-2",
     "technical standards: the designation first, an edition, an organization where there is no "
     "designation, a standard online",
     r"""@standard{csn690,
  number    = {ČSN ISO 690},
  title     = {Information and documentation},
  subtitle  = {Guidelines for bibliographic references},
  edition   = 2,
  address   = {Praha},
  publisher = {Česká agentura pro standardizaci},
  year      = 2022
}

@standard{iso9001,
  organization = {International Organization for Standardization},
  title        = {Quality management systems},
  address      = {Geneva},
  year         = 2015
}

@standard{stn1090,
  number    = {STN EN 1090-2},
  title     = {Zhotovovanie oceľových konštrukcií},
  address   = {Bratislava},
  publisher = {ÚNMS SR},
  year      = 2019,
  url       = {https://example.sk/stn},
  urldate   = {2024-01-01}
}
""",
     ["csn690", "iso9001", "stn1090"],
     [("csn690", r"ČSN ISO 690. \emph{Information and documentation: Guidelines for "
                 r"bibliographic references}. 2nd ed. Praha: Česká agentura pro standardizaci, "
                 r"2022."),
      ("iso9001", r"INTERNATIONAL ORGANIZATION FOR STANDARDIZATION. \emph{Quality management "
                  r"systems}. Geneva: International Organization for Standardization, 2015."),
      ("stn1090", r"STN EN 1090-2. \emph{Zhotovovanie oceľových konštrukcií}. Online. "
                  r"Bratislava: ÚNMS SR, 2019. Available from: \url{https://example.sk/stn}. "
                  r"[cited 2024-01-01].")]),

    ("iso690_kind_patent", "csnnum", "iso8859-2",
     "patents and utility models after the 2022 model of ZČU's guide (www.iso690.zcu.cz, "
     "patenty): the holder and the country, the date of grant, the kind with the number; a "
     "holder that is an organization; the kind from the type field, with a DOI",
     r"""@patent{skala2011,
  author  = {Skala, Petr},
  title   = {Počítačová myš},
  address = {Česká republika},
  number  = {CZ 22391 B6},
  date    = {2011-06-20}
}

@utilitymodel{zcu2008,
  organization = {Západočeská univerzita v Plzni},
  title        = {Zařízení pro lisování},
  address      = {Česká republika},
  number       = {CZ 18429 U1},
  date         = {2008-04-07},
  url          = {https://isdv.example.cz/18429},
  urldate      = {2023-10-19}
}

@patent{honner2022,
  author = {Honner, Milan and Skála, Jiří and Tesař, Jiří},
  title  = {A method of measuring emissivity},
  type   = {Evropský patent},
  number = {EP 4000000},
  year   = 2022,
  doi    = {10.1000/ep4000000}
}
""",
     ["skala2011", "zcu2008", "honner2022"],
     [("skala2011", r"SKALA, Petr (Česká republika). \emph{Počítačová myš}. Ud{\v{e}}l.: "
                    r"2011-06-20. Patentov{\'y} spis CZ 22391 B6."),
      ("zcu2008", r"ZÁPADOČESKÁ UNIVERZITA V PLZNI (Česká republika). \emph{Zařízení pro "
                  r"lisování}. Ud{\v{e}}l.: 2008-04-07. U{\v{z}}itn{\'y} vzor CZ 18429 U1. "
                  r"Dostupn{\'e} z: \url{https://isdv.example.cz/18429}. [citov{\'a}no "
                  r"2023-10-19]."),
      ("honner2022", r"HONNER, Milan; SKÁLA, Jiří a~TESAŘ, Jiří. \emph{A method of measuring "
                     r"emissivity}. Ud{\v{e}}l.: 2022. Evropský patent EP 4000000. "
                     r"Dostupn{\'e} z: \url{https://doi.org/10.1000/ep4000000}.")]),

    ("iso690_kind_software", "stnrok", "iso8859-2",
     "software and data sets by author and date in Slovak words: a version, a URL, a DOI, an "
     "organization as the creator",
     r"""@software{ruzicka2021,
  author    = {Růžička, Tomáš},
  title     = {Triedič},
  version   = {2.1},
  address   = {Brno},
  publisher = {Masarykova univerzita},
  year      = 2021,
  url       = {https://example.cz/tridic},
  urldate   = {2024-05-02}
}

@dataset{novakova2020,
  author    = {Nováková, Eva and Beneš, Jiří},
  title     = {Meteorologické údaje},
  version   = 1,
  address   = {Praha},
  publisher = {Český hydrometeorologický ústav},
  year      = 2020,
  doi       = {10.5555/meteo}
}

@software{esri2010,
  organization = {ESRI},
  title        = {ArcGIS},
  address      = {Redlands},
  year         = 2010
}
""",
     ["ruzicka2021", "novakova2020", "esri2010"],
     [("esri2010", "ESRI(2010)",
       r"ESRI, 2010. \emph{ArcGIS}. Softv{\'e}r. Redlands: ESRI."),
      ("novakova2020", "NOVÁKOVÁ a~BENEŠ(2020)",
       r"NOVÁKOVÁ, Eva a~BENEŠ, Jiří, 2020. \emph{Meteorologické údaje}. "
       r"D{\'a}tov{\'y} s{\'u}bor. Online. Verzia 1. Praha: Český hydrometeorologický ústav. "
       r"Dostupn{\'e} na: \url{https://doi.org/10.5555/meteo}."),
      ("ruzicka2021", "RŮŽIČKA(2021)",
       r"RŮŽIČKA, Tomáš, 2021. \emph{Triedič}. Softv{\'e}r. Online. Verzia 2.1. Brno: "
       r"Masarykova univerzita. Dostupn{\'e} na: \url{https://example.cz/tridic}. [cit. "
       r"2024-05-02].")]),

    ("iso690_kind_manual", "isosort", "iso8859-2",
     "manuals, sorted, in English words: an organization as the creator with a numbered "
     "edition, an author with an edition in words",
     r"""@manual{novak2019,
  author    = {Novák, Jan},
  title     = {Příručka},
  edition   = {Revised edition},
  address   = {Brno},
  publisher = {Host},
  year      = 2019
}

@manual{cvut2020,
  organization = {Czech Technical University},
  title        = {User guide},
  edition      = 3,
  address      = {Praha},
  publisher    = {ČVUT},
  year         = 2020
}
""",
     ["novak2019", "cvut2020"],
     [("cvut2020", r"CZECH TECHNICAL UNIVERSITY. \emph{User guide}. 3rd ed. Praha: ČVUT, 2020."),
      ("novak2019", r"NOVÁK, Jan. \emph{Příručka}. Revised edition. Brno: Host, 2019.")]),

    ("iso690_kind_other", "csnnum", "iso8859-2",
     "anything else: misc with its publisher and place, and two types no style knows written as "
     "misc with a warning each, one with a day",
     r"""@misc{pravidla,
  title        = {Pravidla českého pravopisu},
  howpublished = {Leták},
  address      = {Praha},
  publisher    = {Fortuna},
  year         = 1993
}

@film{sverak1991,
  author    = {Svěrák, Jan},
  title     = {Obecná škola},
  address   = {Praha},
  publisher = {Bonton},
  year      = 1991,
  note      = {Film}
}

@unpublished{novak2001,
  author       = {Novák, Petr},
  title        = {Poznámky},
  howpublished = {Rukopis},
  date         = {2001-05-04},
  note         = {Uloženo v archivu}
}
""",
     ["pravidla", "sverak1991", "novak2001"],
     [("pravidla", r"\emph{Pravidla českého pravopisu}. Leták. Praha: Fortuna, 1993."),
      ("sverak1991", r"SVĚRÁK, Jan. \emph{Obecná škola}. Praha: Bonton, 1991. Film."),
      ("novak2001", r"NOVÁK, Petr. \emph{Poznámky}. Rukopis. 2001-05-04. Uloženo v archivu.")]),
]

KNOWN_TYPES = set(
    "article newspaper book inbook incollection inproceedings conference proceedings online "
    "webpage www phdthesis mastersthesis bachelorsthesis thesis techreport report standard "
    "patent utilitymodel software dataset manual misc".split())


def kind_case(name, style, charset, why, database, cited, references):
    folder = os.path.join(CASES, name)
    os.makedirs(os.path.join(folder, "expect"), exist_ok=True)
    link = os.path.join(folder, style + ".bst")
    if not os.path.islink(link):
        os.symlink(os.path.join("..", "..", "..", "styles", style + ".bst"), link)
    switch = "--utf8" if charset == "utf-8" else "/i"

    def put(path, text):
        with open(os.path.join(folder, path), "w", encoding=charset, newline="") as f:
            f.write(text)

    put("cmd", switch + "\nt\n")
    put("why.txt", "%s: %s.\n" % (style, why))
    put("t.bib", database)
    put("t.aux", "\\citation{%s}\n\\bibstyle{%s}\n\\bibdata{t}\n" % (",".join(cited), style))
    warnings = []
    for number, line in enumerate(database.splitlines(), 1):
        if line.startswith("@"):
            kind, key = line[1:].rstrip(",").split("{")
            if kind.lower() not in KNOWN_TYPES:
                warnings.append("Warning--entry type for \"%s\" isn't style-file defined\n"
                                "--line %d of file t.bib\n" % (key, number))
    log = ("The top-level auxiliary file: t.aux\nThe style file: %s.bst\n"
           "Database file #1: t.bib\n" % style) + "".join(warnings)
    if len(warnings) == 1:
        log += "(There was 1 warning)\n"
    elif warnings:
        log += "(There were %d warnings)\n" % len(warnings)
    put("expect/stdout", BANNER + log)
    put("expect/t.blg", log)
    put("expect/exit", "1\n" if warnings else "0\n")
    out = OutputBuffer()
    out.write("\\providecommand{\\url}[1]{\\texttt{#1}}")
    out.newline()
    if style.endswith("rok"):
        out.write("\\begin{thebibliography}{}")
    else:
        out.write("\\begin{thebibliography}{%d}" % len(references))
    out.newline()
    for reference in references:
        out.newline()
        if style.endswith("rok"):
            key, label, text = reference
            out.write("\\bibitem[{%s}]{%s}" % (label, key))
        else:
            key, text = reference
            out.write("\\bibitem{%s}" % key)
        out.newline()
        out.write(text)
        out.newline()
    out.newline()
    out.write("\\end{thebibliography}")
    out.newline()
    put("expect/t.bbl", out.text())


# ---- the forms as a faculty checks them, and the options entry ----------------------------------
# Each case runs one or more styles over a small database; the references are written out by hand
# after the guide named in the case's why.txt, with {word} standing for the style's own words.
# Guides (the public citation guides of the university libraries):
#   FSV UK   knihovna.fsv.cuni.cz, "Příklady citací" (the 2022 norm)
#   UTB      iva.k.utb.cz, "Struktura bibliografické citace", "Modely a příklady citací" (2022)
#   UTB old  iva.k.utb.cz, "Modely a příklady citací - tištěné dokumenty" (the 2011 edition)
#   ZČU      www.iso690.zcu.cz, the guide to the 2022 norm
#   ZČU old  citace.zcu.cz, the guide to the 2011 edition
#   VŠE      knihovna.vse.cz, "Praktické ukázky citací dle starší verze ČSN ISO 690" (2011)

EXTRA = {
    "cs": dict(filed="P{\\v{r}}ihl.:", upd="Aktualizov{\\'a}no", also="Dostupn{\\'e} tak{\\'e} z:",
               vols="sv.", pp="s.", citfull="citov{\\'a}no", ed14="14. vyd.",
               masters="Diplomov{\\'a} pr{\\'a}ce",
               trs="p{\\v{r}}ekladatel{\\'e}", trabbr="p{\\v{r}}ekl.",
               trby="P{\\v{r}}elo{\\v{z}}il", cit11="cit.", inv="vyn{\\'a}lezci",
               um="U{\\v{z}}itn{\\'y} vzor", avail11="Dostupn{\\'e} z:"),
    "sk": dict(filed="Prihl.:", upd="Aktualizovan{\\'e}", also="Dostupn{\\'e} aj na:", vols="zv.",
               pp="s.", citfull="citovan{\\'e}", ed14="14. vyd.", masters="Diplomov{\\'a} pr{\\'a}ca",
               trs="prekladatelia", trabbr="prel.", trby="Prelo{\\v{z}}il", cit11="cit.",
               inv="vyn{\\'a}lezcovia", um="{\\'U}{\\v{z}}itkov{\\'y} vzor",
               avail11="Dostupn{\\'e} na:"),
    "en": dict(filed="Filed:", upd="Updated", also="Also available from:", vols="vols.", pp="pp.",
               citfull="cited", ed14="14th ed.", masters="Master's thesis",
               trs="translators", trabbr="trans.", trby="Translated by", cit11="cited",
               inv="inventors", um="Utility model", avail11="Available from:"),
}

NUM = ["csnnum", "stnnum", "isonum"]

# A patent held by a university, with its inventors, and a utility model held by its inventor.
ZCU_PATENT_AND_UTILITY_MODEL = r"""@patent{zcu2023,
  organization = {Západočeská univerzita v Plzni},
  author       = {Mařík, Tomáš and Zetek, Miroslav},
  title        = {Rotační nástroj s vnitřním chlazením},
  address      = {CZ},
  number       = {CZ 309503 B6},
  date         = {2023-01-19},
  url          = {https://isdv.example.cz/309503},
  urldate      = {2023-10-19}
}

@utilitymodel{skala2011,
  author  = {Skala, Petr},
  title   = {Počítačová myš},
  address = {CZ},
  number  = {CZ 22391 U1},
  date    = {2011-06-20}
}
"""

FORM_CASES = [
    ("iso690_creators", ["csnnum", "isonum"],
     "up to five creators are all written, six or more give the first five and et al., and so "
     "does a list that ends with and others (cut to five when it is longer) (FSV UK, Příklady citací: \"uvede se prvních pět "
     "autorů a přidá se zkratka et al.\"; UTB, Modely a příklady citací)",
     r"""@book{rezac2012,
  author    = {Řezáč, Milan and Rybář, Václav and Beneš, Jiří and Tichý, Adam},
  title     = {Frekvenční slovník},
  address   = {Praha},
  publisher = {Academia},
  year      = 2012
}

@book{balik2017,
  author    = {Balík, Stanislav and Hloušek, Vít and Kopeček, Lubomír and Holzer, Jan
               and Pšeja, Pavel},
  title     = {Czech Politics},
  subtitle  = {from West to East and back again},
  address   = {Opladen},
  publisher = {Barbara Budrich Publishers},
  year      = 2017,
  isbn      = {978-3-8474-0585-6}
}

@book{balik2011,
  author    = {Balík, Stanislav and Hloušek, Vít and Kopeček, Lubomír and Holzer, Jan
               and Pšeja, Pavel and Kocián, Jiří},
  title     = {Politický systém},
  address   = {Brno},
  publisher = {Centrum pro studium demokracie a kultury},
  year      = 2011
}

@book{novak2010,
  author    = {Novák, Jan and Svoboda, Petr and others},
  title     = {Sborník textů},
  address   = {Praha},
  publisher = {Academia},
  year      = 2010
}

@book{zeman2015,
  author    = {Zeman, Ivo and Tichý, Adam and Beneš, Jiří and Marek, Petr and Žák, Pavel
               and Horák, Jan and others},
  title     = {Slovník},
  address   = {Praha},
  publisher = {Academia},
  year      = 2015
}
""",
     ["rezac2012", "balik2017", "balik2011", "novak2010", "zeman2015"],
     [("rezac2012", None, r"ŘEZÁČ, Milan; RYBÁŘ, Václav; BENEŠ, Jiří{a}TICHÝ, Adam. "
                          r"\emph{Frekvenční slovník}. Praha: Academia, 2012."),
      ("balik2017", None, r"BALÍK, Stanislav; HLOUŠEK, Vít; KOPEČEK, Lubomír; HOLZER, Jan{a}PŠEJA, "
                          r"Pavel. \emph{Czech Politics: from West to East and back again}. Opladen: "
                          r"Barbara Budrich Publishers, 2017. ISBN 978-3-8474-0585-6."),
      ("balik2011", None, r"BALÍK, Stanislav; HLOUŠEK, Vít; KOPEČEK, Lubomír; HOLZER, Jan; PŠEJA, "
                          r"Pavel et al. \emph{Politický systém}. Brno: Centrum pro studium "
                          r"demokracie a kultury, 2011."),
      ("novak2010", None, r"NOVÁK, Jan; SVOBODA, Petr et al. \emph{Sborník textů}. Praha: Academia, "
                          r"2010."),
      ("zeman2015", None, r"ZEMAN, Ivo; TICHÝ, Adam; BENEŠ, Jiří; MAREK, Petr; ŽÁK, Pavel et al. "
                          r"\emph{Slovník}. Praha: Academia, 2015.")]),

    ("iso690_creators", ["isorok"],
     "the author-date labels of many creators: the first surname and et al., the year in "
     "parentheses, and all five creators (or the first five and et al.) in the reference (FSV UK, "
     "Příklady citací)",
     None,  # the database of the case above
     ["rezac2012", "balik2017", "balik2011", "novak2010", "zeman2015"],
     [("balik2011", "BALÍK et al.(2011)",
       r"BALÍK, Stanislav; HLOUŠEK, Vít; KOPEČEK, Lubomír; HOLZER, Jan; PŠEJA, Pavel et al., "
       r"2011. \emph{Politický systém}. Brno: Centrum pro studium demokracie a kultury."),
      ("balik2017", "BALÍK et al.(2017)",
       r"BALÍK, Stanislav; HLOUŠEK, Vít; KOPEČEK, Lubomír; HOLZER, Jan and PŠEJA, Pavel, 2017. "
       r"\emph{Czech Politics: from West to East and back again}. Opladen: Barbara Budrich "
       r"Publishers. ISBN 978-3-8474-0585-6."),
      ("novak2010", "NOVÁK et al.(2010)",
       r"NOVÁK, Jan; SVOBODA, Petr et al., 2010. \emph{Sborník textů}. Praha: Academia."),
      ("rezac2012", "ŘEZÁČ et al.(2012)",
       r"ŘEZÁČ, Milan; RYBÁŘ, Václav; BENEŠ, Jiří and TICHÝ, Adam, 2012. \emph{Frekvenční "
       r"slovník}. Praha: Academia."),
      ("zeman2015", "ZEMAN et al.(2015)",
       r"ZEMAN, Ivo; TICHÝ, Adam; BENEŠ, Jiří; MAREK, Petr; ŽÁK, Pavel et al., 2015. "
       r"\emph{Slovník}. Praha: Academia.")]),

    ("iso690_online_part", NUM,
     "a part reached online by its own link has its own title in italics, the host's title "
     "upright; in print the host's title is in italics (ZČU, elektronické informační zdroje; UTB, "
     "Modely a příklady citací: elektronické dokumenty)",
     r"""@article{chalupa2003,
  author  = {Chalupa, Jiří},
  title   = {Řazení podle české normy},
  journal = {Naše řeč},
  volume  = 86,
  number  = 2,
  pages   = {57--69},
  year    = 2003,
  issn    = {0027-8203}
}

@article{kovac2021,
  author  = {Kováč, Peter},
  title   = {Webové zdroje},
  journal = {Knižnica},
  volume  = 22,
  number  = 1,
  year    = 2021,
  url     = {https://example.sk/kniznica/1},
  urldate = {2024-01-05}
}

@incollection{sykora2005,
  author    = {Sýkora, Miloš},
  title     = {Slovník nespisovné češtiny},
  booktitle = {Studie o češtině},
  editor    = {Zeman, Ivo},
  address   = {Praha},
  publisher = {Karolinum},
  year      = 2005,
  pages     = {101--118},
  url       = {https://example.cz/studie/5},
  urldate   = {2024-02-01}
}
""",
     ["chalupa2003", "kovac2021", "sykora2005"],
     [("chalupa2003", None, r"CHALUPA, Jiří. Řazení podle české normy. \emph{Naše řeč}. 2003, "
                            r"{roc}86, {c}2, {ss}57--69. ISSN 0027-8203."),
      ("kovac2021", None, r"KOVÁČ, Peter. \emph{Webové zdroje}. Online. Knižnica. 2021, {roc}22, "
                          r"{c}1. {avail} \url{https://example.sk/kniznica/1}. [{cit} 2024-01-05]."),
      ("sykora2005", None, r"SÝKORA, Miloš. \emph{Slovník nespisovné češtiny}. Online. In: ZEMAN, "
                           r"Ivo (ed.). Studie o češtině. Praha: Karolinum, 2005, {ss}101--118. "
                           r"{avail} \url{https://example.cz/studie/5}. [{cit} 2024-02-01].")]),

    ("iso690_doi", NUM,
     "a DOI is written as a link in the place of the URL, and the URL is left out; the date of "
     "citation follows (ZČU, elektronické informační zdroje: \"musí být uveden místo běžné adresy "
     "... formou odkazu https://doi.org/\"; UTB: \"Dostupné z: https://doi.org/10.1016/... [cit. "
     "2022-01-16]\")",
     r"""@article{novak2022,
  author  = {Novák, Jan},
  title   = {Analýza},
  journal = {Economics Letters},
  volume  = 70,
  number  = 1,
  pages   = {220--289},
  year    = 2022,
  doi     = {10.1016/j.econlet.2022.1}
}

@article{dvorak2022,
  author  = {Dvořák, Tomáš},
  title   = {Měření},
  journal = {Chemické listy},
  volume  = 116,
  number  = 3,
  year    = 2022,
  doi     = {https://doi.org/10.54779/chl20220150},
  url     = {https://example.cz/chl/150},
  urldate = {2023-05-05}
}
""",
     ["novak2022", "dvorak2022"],
     [("novak2022", None, r"NOVÁK, Jan. \emph{Analýza}. Online. Economics Letters. 2022, {roc}70, "
                          r"{c}1, {ss}220--289. {avail} "
                          r"\url{https://doi.org/10.1016/j.econlet.2022.1}."),
      ("dvorak2022", None, r"DVOŘÁK, Tomáš. \emph{Měření}. Online. Chemické listy. 2022, {roc}116, "
                           r"{c}3. {avail} \url{https://doi.org/10.54779/chl20220150}. [{cit} "
                           r"2023-05-05].")]),

    ("iso690_language_words", NUM,
     "the words of the numbering and of the edition are those of the cited document's language "
     "(its langid field): an English journal in a Czech thesis has vol. and no., a Czech book in "
     "an English thesis 2. vyd.; German, French and Polish too; the pages and the rest keep the "
     "style's words; without the field the style's words (VŠE, Pořadí bibliografických údajů: "
     "\"roč., č.; popř. Vol., No.\"; the German, French and Polish abbreviations are those of "
     "the languages' own usage)",
     r"""@article{smith2013,
  author  = {Smith, John},
  title   = {Sorting},
  journal = {Nature},
  volume  = 500,
  number  = 7,
  pages   = {29--33},
  year    = 2013,
  langid  = {english}
}

@article{schmidt2019,
  author  = {Schmidt, Hans},
  title   = {Sortierung},
  journal = {Zeitschrift für Sprache},
  volume  = 12,
  number  = 4,
  pages   = {5--9},
  year    = 2019,
  langid  = {ngerman}
}

@article{dupont2018,
  author  = {Dupont, Marie},
  title   = {Le tri},
  journal = {Revue de linguistique},
  volume  = 3,
  number  = 2,
  pages   = {1--10},
  year    = 2018,
  langid  = {French}
}

@article{kowalski2018,
  author  = {Kowalski, Jan},
  title   = {Sortowanie},
  journal = {Język Polski},
  volume  = 98,
  number  = 1,
  pages   = {40--50},
  year    = 2018,
  langid  = {polish}
}

@article{hruba2020,
  author  = {Hrubá, Šárka},
  title   = {Řazení},
  journal = {Slovo a slovesnost},
  volume  = 81,
  number  = 3,
  pages   = 7,
  year    = 2020,
  langid  = {czech}
}

@book{novak2010,
  author    = {Novák, Jan},
  title     = {Čeština},
  edition   = 2,
  address   = {Praha},
  publisher = {Academia},
  year      = 2010,
  langid    = {czech}
}

@book{jones2001,
  author    = {Jones, Mary},
  title     = {Collation},
  edition   = 2,
  address   = {London},
  publisher = {Penguin},
  year      = 2001,
  langid    = {american}
}

@book{schmidt2015,
  author    = {Schmidt, Hans},
  title     = {Sprache},
  edition   = 3,
  address   = {Berlin},
  publisher = {Springer},
  year      = 2015,
  langid    = {german}
}

@book{dupont2016,
  author    = {Dupont, Marie},
  title     = {Langue},
  edition   = 2,
  address   = {Paris},
  publisher = {Gallimard},
  year      = 2016,
  langid    = {french}
}

@book{nowak2012,
  author    = {Nowak, Anna},
  title     = {Język},
  edition   = 4,
  address   = {Warszawa},
  publisher = {PWN},
  year      = 2012,
  langid    = {polish}
}

@book{kral2005,
  author    = {Král, Petr},
  title     = {Slovník},
  edition   = 2,
  address   = {Praha},
  publisher = {Academia},
  year      = 2005
}
""",
     ["smith2013", "schmidt2019", "dupont2018", "kowalski2018", "hruba2020", "novak2010",
      "jones2001", "schmidt2015", "dupont2016", "nowak2012", "kral2005"],
     [("smith2013", None, r"SMITH, John. Sorting. \emph{Nature}. 2013, vol.~500, no.~7, "
                          r"{ss}29--33."),
      ("schmidt2019", None, r"SCHMIDT, Hans. Sortierung. \emph{Zeitschrift für Sprache}. 2019, "
                            r"Jg.~12, Nr.~4, {ss}5--9."),
      ("dupont2018", None, r"DUPONT, Marie. Le tri. \emph{Revue de linguistique}. 2018, vol.~3, "
                           r"no~2, {ss}1--10."),
      ("kowalski2018", None, r"KOWALSKI, Jan. Sortowanie. \emph{Język Polski}. 2018, R.~98, nr~1, "
                             r"{ss}40--50."),
      ("hruba2020", None, r"HRUBÁ, Šárka. Řazení. \emph{Slovo a slovesnost}. 2020, "
                          r"ro{{\v{{c}}}}.~81, {{\v{{c}}}}.~3, {s}7."),
      ("novak2010", None, r"NOVÁK, Jan. \emph{Čeština}. 2. vyd. Praha: Academia, 2010."),
      ("jones2001", None, r"JONES, Mary. \emph{Collation}. 2nd ed. London: Penguin, 2001."),
      ("schmidt2015", None, r"SCHMIDT, Hans. \emph{Sprache}. 3. Aufl. Berlin: Springer, 2015."),
      ("dupont2016", None, r"DUPONT, Marie. \emph{Langue}. 2e {\'e}d. Paris: Gallimard, 2016."),
      ("nowak2012", None, r"NOWAK, Anna. \emph{Język}. Wyd.~4. Warszawa: PWN, 2012."),
      ("kral2005", None, r"KRÁL, Petr. \emph{Slovník}. {ed2} Praha: Academia, 2005.")]),

    ("iso690_chapter", NUM,
     "a chapter given by its number is written kap. 3 with the pages; one given by its title is "
     "written as the title of a part, In: the book; without a chapter only the pages (FSV UK, "
     "Příklady citací: \"Autor kapitoly. Název kapitoly. In: ... Název knihy\")",
     r"""@inbook{zacek1999a,
  author    = {Žáček, Antonín},
  title     = {Dějiny české hudby},
  chapter   = 3,
  pages     = {45--80},
  address   = {Praha},
  publisher = {Supraphon},
  year      = 1999
}

@inbook{zacek1999b,
  author    = {Žáček, Antonín},
  title     = {Dějiny české hudby},
  chapter   = {Hudba baroka},
  pages     = {81--120},
  address   = {Praha},
  publisher = {Supraphon},
  year      = 1999
}

@inbook{cerny2005,
  author    = {Černý, Jiří},
  title     = {Dějiny lingvistiky},
  pages     = {10--20},
  address   = {Olomouc},
  publisher = {Votobia},
  year      = 1996
}
""",
     ["zacek1999a", "zacek1999b", "cerny2005"],
     [("zacek1999a", None, r"ŽÁČEK, Antonín. \emph{Dějiny české hudby}. Praha: Supraphon, 1999, "
                           r"{kap}3, {ss}45--80."),
      ("zacek1999b", None, r"ŽÁČEK, Antonín. Hudba baroka. In: \emph{Dějiny české hudby}. Praha: "
                           r"Supraphon, 1999, {ss}81--120."),
      ("cerny2005", None, r"ČERNÝ, Jiří. \emph{Dějiny lingvistiky}. Olomouc: Votobia, 1996, "
                          r"{ss}10--20.")]),

    ("iso690_patent", NUM,
     "patents after the 2022 model of ZČU's guide (www.iso690.zcu.cz, patenty: \"ZÁPADOČESKÁ "
     "UNIVERZITA V PLZNI (CZ). Rotační nástroj ... Tomáš MAŘÍK a Miroslav ZETEK (vynálezci). ... "
     "Uděl.: ... Patentový spis CZ 309503 B6. Dostupné z: ...\"): the holder (the organization) "
     "with the country, the inventors (the authors), the date of grant, the kind and number; an "
     "inventor who is the holder",
     ZCU_PATENT_AND_UTILITY_MODEL,
     ["zcu2023", "skala2011"],
     [("zcu2023", None, r"ZÁPADOČESKÁ UNIVERZITA V PLZNI (CZ). \emph{Rotační nástroj s vnitřním "
                        r"chlazením}. Tomáš MAŘÍK{a}Miroslav ZETEK ({inv}). {granted} 2023-01-19. "
                        r"{pat} CZ 309503 B6. {avail} \url{https://isdv.example.cz/309503}. [{cit} "
                        r"2023-10-19]."),
      ("skala2011", None, r"SKALA, Petr (CZ). \emph{Počítačová myš}. {granted} 2011-06-20. {um} "
                          r"CZ 22391 U1.")]),

    ("iso690_format", NUM,
     "the type or format that the entry gives (Webové sídlo, Online, pdf) in the place of the bare "
     "Online (ZČU, elektronické informační zdroje: \"Český statistický úřad. Webové sídlo. ... "
     "Dostupné z: https://www.czso.cz/. [citováno 2023-10-19]\"; FSV UK, Příklady citací: "
     "\"ČAPEK, Karel. Válka s mloky. Online, pdf. ...\")",
     r"""@online{csu,
  title   = {Český statistický úřad},
  type    = {Webové sídlo},
  url     = {https://www.czso.cz/},
  urldate = {2023-10-19}
}

@book{capek2018,
  author    = {Čapek, Karel},
  title     = {Válka s mloky},
  type      = {Online, pdf},
  edition   = {V MPK 2. oprav. vyd.},
  address   = {Praha},
  publisher = {Městská knihovna v Praze},
  year      = 2018,
  url       = {https://web2.mlp.cz/koweb/valka_s_mloky.pdf},
  urldate   = {2023-09-21},
  note      = {Rovněž dostupné v html, prc a epub}
}
""",
     ["csu", "capek2018"],
     [("csu", None, r"\emph{Český statistický úřad}. Webové sídlo. {avail} "
                    r"\url{https://www.czso.cz/}. [{cit} 2023-10-19]."),
      ("capek2018", None, r"ČAPEK, Karel. \emph{Válka s mloky}. Online, pdf. V MPK 2. oprav. vyd. "
                          r"Praha: Městská knihovna v Praze, 2018. {avail} "
                          r"\url{https://web2.mlp.cz/koweb/valka_s_mloky.pdf}. [{cit} 2023-09-21]. "
                          r"Rovněž dostupné v html, prc a epub.")]),
]

# The database of every kind (above) with an options entry that asks for the 2011 forms, and the
# references in those forms, after the guides to the 2011 edition: "[online]" after the title, the
# date of citation "[cit. ...]" after the date and the numbering, "Dostupné z: URL" last with no
# full stop, the series after the publisher, "Přeložil Michal HORÁK", the first creator inverted
# and the others not, joined with "," and "a", more than three as the first and et al. (UTB old:
# "WEINBERG, Steven. První tři minuty ... 2. aktualizované vydání. Přeložil Michal HORÁK. Praha:
# Mladá fronta, 1998. Kolumbus, sv. 138. ISBN 80-204-0700-6." and "HILSE, Hans-Werner a Jochen
# KOTHE."; ZČU old, elektronické informační zdroje: "... [online]. Rada pro výzkum, vývoj a
# inovace, ©2011. ... [cit. 27.7.2011]. Dostupné z: http://www.vyzkum.cz/...").
OPTIONS_2011 = """
@iso690ctl{nastaveni,
  norm = {2011}
}
"""

NUMBERED_2011 = dict(NUMBERED)
NUMBERED_2011.update({
    "weinberg1998": "WEINBERG, Steven. \\emph{První tři minuty: moderní pohled na počátek "
                    "vesmíru}. 2. aktualizované vydání. {trby} Michal HORÁK. Praha: Mladá fronta, "
                    "1998. Kolumbus, {sv}138. ISBN 80-204-0700-6.",
    "chalupa2003": "CHALUPA, Jiří, Šárka HRUBÁ{a}Tomáš DVOŘÁK. Řazení podle české normy [online]. "
                   "\\emph{Naše řeč}. 2003, {roc}86, {c}2, {ss}57--69. ISSN 0027-8203. DOI: "
                   "\\url{{https://doi.org/10.1234/nr.2003.2}}.",
    "simkova2020": "ŠIMKOVÁ, Mária. \\emph{Slovenčina na webe} [online]. Jazykovedný ústav "
                   "Ľudovíta Štúra, 2020 [{cit11} 2024-03-15]. {avail} "
                   "\\url{{http://example.sk/web}}",
    "rezac2012": "ŘEZÁČ, Milan et al. \\emph{Frekvenční slovník}. {rep} {c}12. Praha: Ústav pro "
                 "jazyk český, 2012.",
    "zcu2023": "ZÁPADOČESKÁ UNIVERZITA V PLZNI. \\emph{Rotační nástroj s vnitřním chlazením}. "
               "Česká republika. {pat} CZ 309503 B6. 2023-01-19.",
    "ruzicka2021": "RŮŽIČKA, Tomáš. \\emph{Třídič} [online]. {soft}. {ver} 2.1. Brno: Masarykova "
                   "univerzita, 2021 [{cit11} 2024-05-02]. {avail} "
                   "\\url{{https://example.cz/tridic}}",
    "cnk2020": "ÚSTAV ČESKÉHO NÁRODNÍHO KORPUSU. \\emph{Korpus SYN2020} [online]. {data}. {ver} 1. "
               "Praha: Univerzita Karlova, 2020. DOI: \\url{{https://doi.org/10.5555/syn2020}}.",
})

# The author-date styles under the 2011 forms: the year after the creators, the rest as above
# (VŠE, "Praktické ukázky citací dle starší verze ČSN ISO 690", harvardský styl: "ECO, Umberto,
# 1997. Jak napsat diplomovou práci. Přeložil Ivan Seidl. Olomouc: Votobia. Velká řada, sv. 27.
# ISBN 80-7198-173-7.").
AUTHOR_DATE_2011 = dict(AUTHOR_DATE)
AUTHOR_DATE_2011.update({
    "weinberg1998": ("WEINBERG(1998)",
                     "WEINBERG, Steven, 1998. \\emph{První tři minuty: moderní pohled na počátek "
                     "vesmíru}. 2. aktualizované vydání. {trby} Michal HORÁK. Praha: Mladá fronta. "
                     "Kolumbus, {sv}138. ISBN 80-204-0700-6."),
    "chalupa2003": ("CHALUPA et al.(2003)",
                    "CHALUPA, Jiří, Šárka HRUBÁ{a}Tomáš DVOŘÁK, 2003. Řazení podle české normy "
                    "[online]. \\emph{Naše řeč}, {roc}86, {c}2, {ss}57--69. ISSN 0027-8203. DOI: "
                    "\\url{{https://doi.org/10.1234/nr.2003.2}}."),
    "simkova2020": ("ŠIMKOVÁ(2020)",
                    "ŠIMKOVÁ, Mária, 2020. \\emph{Slovenčina na webe} [online]. Jazykovedný ústav "
                    "Ľudovíta Štúra [{cit11} 2024-03-15]. {avail} \\url{{http://example.sk/web}}"),
    "rezac2012": ("ŘEZÁČ et al.(2012)",
                  "ŘEZÁČ, Milan et al., 2012. \\emph{Frekvenční slovník}. {rep} {c}12. Praha: Ústav "
                  "pro jazyk český."),
    "zcu2023": ("ZÁPADOČESKÁ UNIVERZITA V PLZNI(2023)",
                "ZÁPADOČESKÁ UNIVERZITA V PLZNI, 2023. \\emph{Rotační nástroj s vnitřním "
                "chlazením}. Česká republika. {pat} CZ 309503 B6. 2023-01-19."),
    "ruzicka2021": ("RŮŽIČKA(2021)",
                    "RŮŽIČKA, Tomáš, 2021. \\emph{Třídič} [online]. {soft}. {ver} 2.1. Brno: "
                    "Masarykova univerzita [{cit11} 2024-05-02]. {avail} "
                    "\\url{{https://example.cz/tridic}}"),
    "cnk2020": ("ÚSTAV ČESKÉHO NÁRODNÍHO KORPUSU(2020)",
                "ÚSTAV ČESKÉHO NÁRODNÍHO KORPUSU, 2020. \\emph{Korpus SYN2020} [online]. {data}. "
                "{ver} 1. Praha: Univerzita Karlova. DOI: \\url{{https://doi.org/10.5555/syn2020}}."),
})

# Books with one translator and with two, under each value of the translator option.
TRANSLATED = r"""@book{weinberg1998,
  author     = {Weinberg, Steven},
  title      = {První tři minuty},
  translator = {Horák, Michal},
  address    = {Praha},
  publisher  = {Mladá fronta},
  year       = 1998
}

@book{kotler2013,
  author     = {Kotler, Philip and Keller, Kevin},
  title      = {Marketing management},
  translator = {Novák, Jan and Dvořáková, Eva},
  address    = {Praha},
  publisher  = {Grada},
  year       = 2013
}
"""


def translator_case(value, one, two, guide):
    return ("iso690_option_translator_" + value, NUM,
            "the options entry with translator = {%s}: %s" % (value, guide),
            TRANSLATED + "\n@iso690ctl{nastaveni,\n  translator = {%s}\n}\n" % value,
            ["weinberg1998", "nastaveni", "kotler2013"],
            [("weinberg1998", None, r"WEINBERG, Steven. \emph{První tři minuty}. %s. Praha: Mladá "
                                    r"fronta, 1998." % one),
             ("kotler2013", None, r"KOTLER, Philip{a}KELLER, Kevin. \emph{Marketing management}. "
                                  r"%s. Praha: Grada, 2013." % two)])


# Six creators, under the words of the etal option (with the 2011 forms too).
MANY = r"""@book{balik2011,
  author    = {Balík, Stanislav and Hloušek, Vít and Kopeček, Lubomír and Holzer, Jan
               and Pšeja, Pavel and Kocián, Jiří},
  title     = {Politický systém},
  address   = {Brno},
  publisher = {Masarykova univerzita},
  year      = 2011
}

@book{novak2010,
  author    = {Novák, Jan and Svoboda, Petr and Dvořák, Tomáš},
  title     = {Sborník},
  address   = {Praha},
  publisher = {Academia},
  year      = 2010
}
"""

OPTION_CASES = [
    ("iso690_option_norm2011", NUM,
     "the options entry with norm = {2011} over one source of every kind: the forms of the guides "
     "to the 2011 edition (UTB old, Modely a příklady citací - tištěné dokumenty; ZČU old, "
     "citace.zcu.cz, elektronické informační zdroje); the options entry itself is neither written "
     "nor counted",
     DATABASE + OPTIONS_2011,
     CITED + ["nastaveni"],
     [(k, None, NUMBERED_2011[k]) for k in CITED],
     ['Warning--entry type for "sverak1991" isn\'t style-file defined\n--line %d of file t.bib'
      % (DATABASE.splitlines().index("@video{sverak1991,") + 1)]),

    ("iso690_option_norm2011", ["csnrok", "stnrok", "isorok"],
     "the options entry with norm = {2011} over one source of every kind in an author-date "
     "style: the forms of the guides to the 2011 edition with the year after the creators (VŠE, "
     "Praktické ukázky citací dle starší verze ČSN ISO 690, harvardský styl; ZČU old, "
     "citace.zcu.cz); the labels as without the option",
     DATABASE + OPTIONS_2011,
     CITED + ["nastaveni"],
     [(k,) + AUTHOR_DATE_2011[k] for k in SORTED],
     ['Warning--entry type for "sverak1991" isn\'t style-file defined\n--line %d of file t.bib'
      % (DATABASE.splitlines().index("@video{sverak1991,") + 1)]),

    translator_case("role", r"Michal HORÁK ({tr})", r"Jan NOVÁK{a}Eva DVOŘÁKOVÁ ({trs})",
                    "the translators' names with their role, as without the option (UTB, "
                    "Modely a příklady citací: \"Michal HORÁK (překladatel)\")"),
    translator_case("abbrev", r"Michal HORÁK ({trabbr})", r"Jan NOVÁK{a}Eva DVOŘÁKOVÁ ({trabbr})",
                    "the role abbreviated, a variant that the norm allows (FSV UK, Příklady "
                    "citací: \"Vedlejší tvůrce (role)\", with the abbreviation of the role)"),
    translator_case("statement", r"{trby} Michal HORÁK", r"{trby} Jan NOVÁK{a}Eva DVOŘÁKOVÁ",
                    "the statement of the 2011 guides (UTB old: \"Přeložil Michal HORÁK\"; VŠE: "
                    "\"Přeložil Ivan Seidl\")"),

    ("iso690_option_etal_akol", ["csnnum"],
     "the options entry with etal = {a kol.}: six creators give the first five and a kol. "
     "(the Czech words of the variant that ZČU old and VŠE name beside et al.)",
     MANY + "\n@iso690ctl{nastaveni,\n  etal = {a kol.}\n}\n",
     ["nastaveni", "balik2011", "novak2010"],
     [("balik2011", None, r"BALÍK, Stanislav; HLOUŠEK, Vít; KOPEČEK, Lubomír; HOLZER, Jan; PŠEJA, "
                          r"Pavel a kol. \emph{Politický systém}. Brno: Masarykova univerzita, "
                          r"2011."),
      ("novak2010", None, r"NOVÁK, Jan; SVOBODA, Petr{a}DVOŘÁK, Tomáš. \emph{Sborník}. Praha: "
                          r"Academia, 2010.")]),

    ("iso690_option_etal_akol", ["csnrok"],
     "the options entry with etal = {a kol.} in the author-date labels too: BALÍK a kol.(2011)",
     MANY + "\n@iso690ctl{nastaveni,\n  etal = {a kol.}\n}\n",
     ["nastaveni", "balik2011", "novak2010"],
     [("balik2011", "BALÍK a kol.(2011)",
       r"BALÍK, Stanislav; HLOUŠEK, Vít; KOPEČEK, Lubomír; HOLZER, Jan; PŠEJA, Pavel a kol., "
       r"2011. \emph{Politický systém}. Brno: Masarykova univerzita."),
      ("novak2010", "NOVÁK a kol.(2010)",
       r"NOVÁK, Jan; SVOBODA, Petr{a}DVOŘÁK, Tomáš, 2010. \emph{Sborník}. Praha: Academia.")]),

    ("iso690_option_etal_adalsi", ["csnnum"],
     "the options entry with norm = {2011} and etal = {a další}: more than three creators give "
     "the first and a další, three are all written, the first inverted (ZČU old and UTB old: "
     "\"HILSE, Hans-Werner a Jochen KOTHE\")",
     MANY + "\n@iso690ctl{nastaveni,\n  norm = {2011},\n  etal = {a další}\n}\n",
     ["balik2011", "novak2010", "nastaveni"],
     [("balik2011", None, r"BALÍK, Stanislav a další. \emph{Politický systém}. Brno: Masarykova "
                          r"univerzita, 2011."),
      ("novak2010", None, r"NOVÁK, Jan, Petr SVOBODA{a}Tomáš DVOŘÁK. \emph{Sborník}. Praha: "
                          r"Academia, 2010.")]),

    ("iso690_option_unknown", ["csnnum"],
     "values the style does not know (norm = {2010}, translator = {short}) give a warning naming "
     "each, and the defaults are kept: the 2022 forms, the translator with the role",
     TRANSLATED + "\n@iso690ctl{nastaveni,\n  norm       = {2010},\n  translator = {short}\n}\n",
     ["weinberg1998", "kotler2013", "nastaveni"],
     [("weinberg1998", None, r"WEINBERG, Steven. \emph{První tři minuty}. Michal HORÁK ({tr}). "
                             r"Praha: Mladá fronta, 1998."),
      ("kotler2013", None, r"KOTLER, Philip{a}KELLER, Kevin. \emph{Marketing management}. Jan "
                           r"NOVÁK{a}Eva DVOŘÁKOVÁ ({trs}). Praha: Grada, 2013.")],
     ["Warning--unknown value 2010 of norm in nastaveni; the default is kept",
      "Warning--unknown value short of translator in nastaveni; the default is kept"]),

    ("iso690_option_not_written", ["csnnum"],
     "an options entry that the document cites (\\nocite) between two sources is never written, "
     "counted or numbered: the bibliography holds two entries, numbered in citation order; an "
     "options entry that is not cited does nothing (its norm = {2011} is not used)",
     TRANSLATED + "\n@iso690ctl{nastaveni,\n  etal = {a kol.}\n}\n"
     "\n@iso690ctl{necitovane,\n  norm = {2011}\n}\n",
     ["weinberg1998", "nastaveni", "kotler2013"],
     [("weinberg1998", None, r"WEINBERG, Steven. \emph{První tři minuty}. Michal HORÁK ({tr}). "
                             r"Praha: Mladá fronta, 1998."),
      ("kotler2013", None, r"KOTLER, Philip{a}KELLER, Kevin. \emph{Marketing management}. Jan "
                           r"NOVÁK{a}Eva DVOŘÁKOVÁ ({trs}). Praha: Grada, 2013.")]),

    ("iso690_option_not_written", ["csnsort"],
     "an options entry that the document cites (\\nocite) between two sources is never written, "
     "counted or numbered when the list is sorted",
     TRANSLATED + "\n@iso690ctl{nastaveni,\n  etal = {a kol.}\n}\n",
     ["weinberg1998", "nastaveni", "kotler2013"],
     [("kotler2013", None, r"KOTLER, Philip{a}KELLER, Kevin. \emph{Marketing management}. Jan "
                           r"NOVÁK{a}Eva DVOŘÁKOVÁ ({trs}). Praha: Grada, 2013."),
      ("weinberg1998", None, r"WEINBERG, Steven. \emph{První tři minuty}. Michal HORÁK ({tr}). "
                             r"Praha: Mladá fronta, 1998.")]),

    ("iso690_option_not_written", ["csnrok"],
     "an options entry cited between two sources in an author-date style: not written, and the "
     "labels of the others are as without it",
     TRANSLATED + "\n@iso690ctl{nastaveni,\n  etal = {a kol.}\n}\n",
     ["weinberg1998", "nastaveni", "kotler2013"],
     [("kotler2013", "KOTLER a~KELLER(2013)",
       r"KOTLER, Philip{a}KELLER, Kevin, 2013. \emph{Marketing management}. Jan NOVÁK{a}Eva "
       r"DVOŘÁKOVÁ ({trs}). Praha: Grada."),
      ("weinberg1998", "WEINBERG(1998)",
       r"WEINBERG, Steven, 1998. \emph{První tři minuty}. Michal HORÁK ({tr}). Praha: Mladá "
       r"fronta.")]),
]

# The order of the sorted and author-date styles: varnok's Czech order (CH after H) unless the run
# asks for the language's collation.
CHOMSKY = r"""@book{chomsky1957,
  author    = {Chomsky, Noam},
  title     = {Syntactic structures},
  address   = {The Hague},
  publisher = {Mouton},
  year      = 1957
}

@book{hyman1975,
  author    = {Hyman, Larry},
  title     = {Phonology},
  address   = {New York},
  publisher = {Holt},
  year      = 1975
}

@book{cook1988,
  author    = {Cook, Vivian},
  title     = {Chomsky's universal grammar},
  address   = {Oxford},
  publisher = {Blackwell},
  year      = 1988
}
"""

SORT_CASES = [
    ("iso690_sort_czech_order", ["isosort"],
     "an English thesis sorted in varnok's Czech order, as without --sort: CH after H, so "
     "Chomsky after Hyman",
     CHOMSKY, ["chomsky1957", "hyman1975", "cook1988"],
     [("cook1988", None, r"COOK, Vivian. \emph{Chomsky's universal grammar}. Oxford: Blackwell, "
                         r"1988."),
      ("hyman1975", None, r"HYMAN, Larry. \emph{Phonology}. New York: Holt, 1975."),
      ("chomsky1957", None, r"CHOMSKY, Noam. \emph{Syntactic structures}. The Hague: Mouton, "
                            r"1957.")]),
    ("iso690_sort_en", ["isosort"],
     "an English thesis sorted with --sort=en: the English order, Chomsky before Cook and Hyman",
     CHOMSKY, ["chomsky1957", "hyman1975", "cook1988"],
     [("chomsky1957", None, r"CHOMSKY, Noam. \emph{Syntactic structures}. The Hague: Mouton, "
                            r"1957."),
      ("cook1988", None, r"COOK, Vivian. \emph{Chomsky's universal grammar}. Oxford: Blackwell, "
                         r"1988."),
      ("hyman1975", None, r"HYMAN, Larry. \emph{Phonology}. New York: Holt, 1975.")],
     (), "--sort=en\n"),
]

# A mandatory element missing: the style's warning naming the element and the key, and the
# reference still written with what there is.
WARNINGS_CASE = (
    "iso690_missing_elements", ["csnnum"],
    "a mandatory element missing (the title; the journal of an article, the book of a chapter; "
    "the date where the kind needs one; the school of a thesis) gives a warning per element, in "
    "the form Warning--empty journal in novak2020, and the reference is still written (a "
    "utility model without its number too)",
    r"""@article{novak2020,
  author = {Novák, Jan},
  title  = {Bez časopisu}
}

@newspaper{kral2024,
  author  = {Král, Petr},
  title   = {Zpráva},
  journal = {Právo}
}

@book{dvorak2001,
  author    = {Dvořák, Tomáš},
  address   = {Praha},
  publisher = {Host},
  year      = 2001
}

@inbook{zacek,
  author    = {Žáček, Antonín},
  title     = {Dějiny hudby},
  chapter   = 2,
  publisher = {Supraphon}
}

@incollection{sykora2005,
  author    = {Sýkora, Miloš},
  title     = {Slovník},
  publisher = {Karolinum},
  year      = 2005,
  pages     = {1--5}
}

@inproceedings{novak2001,
  author = {Novák, Jan},
  title  = {Čeština},
  year   = 2001
}

@proceedings{riha,
  editor    = {Říha, Ondřej},
  title     = {Sborník},
  publisher = {Masarykova univerzita}
}

@phdthesis{ibl2010,
  author = {Ibl, Roman},
  title  = {Řazení},
  year   = 2010
}

@mastersthesis{rybarova2018,
  author = {Rybářová, Eva},
  title  = {Priezviská},
  year   = 2018
}

@bachelorsthesis{cibulka2015,
  author = {Cibulka, Ondřej},
  title  = {Algoritmy},
  year   = 2015
}

@techreport{rezac,
  author      = {Řezáč, Milan},
  title       = {Zpráva},
  institution = {Ústav pro jazyk český}
}

@standard{csn690,
  number    = {ČSN ISO 690},
  title     = {Informace a dokumentace},
  publisher = {Česká agentura pro standardizaci}
}

@patent{zcu,
  organization = {Západočeská univerzita v Plzni},
  title        = {Nástroj},
  number       = {CZ 1 B6}
}

@utilitymodel{skala2011,
  author = {Skala, Petr},
  title  = {Myš},
  date   = {2011-06-20}
}

@online{csu2023,
  organization = {Český statistický úřad},
  url          = {https://www.czso.cz/},
  urldate      = {2023-10-19}
}

@software{ruzicka2021,
  author  = {Růžička, Tomáš},
  version = {2.1},
  year    = 2021
}

@manual{unmz,
  organization = {Úřad pro technickou normalizaci},
  year         = 2011
}

@misc{leták,
  howpublished = {Leták}
}
""",
    ["novak2020", "kral2024", "dvorak2001", "zacek", "sykora2005", "novak2001", "riha",
     "ibl2010", "rybarova2018", "cibulka2015", "rezac", "csn690", "zcu", "skala2011", "csu2023",
     "ruzicka2021", "unmz", "leták"],
    [("novak2020", None, r"NOVÁK, Jan. Bez časopisu."),
     ("kral2024", None, r"KRÁL, Petr. Zpráva. \emph{Právo}."),
     ("dvorak2001", None, r"DVOŘÁK, Tomáš. Praha: Host, 2001."),
     ("zacek", None, r"ŽÁČEK, Antonín. \emph{Dějiny hudby}. Supraphon, {kap}2."),
     ("sykora2005", None, r"SÝKORA, Miloš. Slovník. Karolinum, 2005, {ss}1--5."),
     ("novak2001", None, r"NOVÁK, Jan. Čeština. 2001."),
     ("riha", None, r"ŘÍHA, Ondřej (ed.). \emph{Sborník}. Masarykova univerzita."),
     ("ibl2010", None, r"IBL, Roman. \emph{Řazení}. Diserta{{\v{{c}}}}n{\'\i} pr{\'a}ce. 2010."),
     ("rybarova2018", None, r"RYBÁŘOVÁ, Eva. \emph{Priezviská}. Diplomov{\'a} pr{\'a}ce. 2018."),
     ("cibulka2015", None, r"CIBULKA, Ondřej. \emph{Algoritmy}. {bach}. 2015."),
     ("rezac", None, r"ŘEZÁČ, Milan. \emph{Zpráva}. {rep}. Ústav pro jazyk český."),
     ("csn690", None, r"ČSN ISO 690. \emph{Informace a dokumentace}. Česká agentura pro "
                      r"standardizaci."),
     ("zcu", None, r"ZÁPADOČESKÁ UNIVERZITA V PLZNI. \emph{Nástroj}. {pat} CZ 1 B6."),
     ("skala2011", None, r"SKALA, Petr. \emph{Myš}. {granted} 2011-06-20. {um}."),
     ("csu2023", None, r"ČESKÝ STATISTICKÝ ÚŘAD. Online. Český statistický úřad. {avail} "
                       r"\url{https://www.czso.cz/}. [{cit} 2023-10-19]."),
     ("ruzicka2021", None, r"RŮŽIČKA, Tomáš. {soft}. {ver} 2.1. 2021."),
     ("unmz", None, r"ÚŘAD PRO TECHNICKOU NORMALIZACI. Úřad pro technickou normalizaci, 2011."),
     ("leták", None, r"Leták.")],
    ["Warning--empty journal in novak2020", "Warning--empty year in novak2020",
     "Warning--empty year in kral2024", "Warning--empty title in dvorak2001",
     "Warning--empty year in zacek", "Warning--empty booktitle in sykora2005",
     "Warning--empty booktitle in novak2001", "Warning--empty year in riha",
     "Warning--empty school in ibl2010", "Warning--empty school in rybarova2018",
     "Warning--empty school in cibulka2015", "Warning--empty year in rezac",
     "Warning--empty year in csn690", "Warning--empty year in zcu",
     "Warning--empty title in csu2023", "Warning--empty title in ruzicka2021",
     "Warning--empty title in unmz", "Warning--empty title in leták"])


# The rest of the forms as a faculty checks them: each from the guide named in its why.txt.
ONLINE_CITED = r"""@online{csu2023,
  organization = {Český statistický úřad},
  title        = {Statistiky},
  url          = {https://www.czso.cz/},
  urldate      = {2023-10-19}
}
"""

PATENTS = r"""@patent{zcu2023,
  holder  = {{Západočeská univerzita v Plzni}},
  author  = {Mařík, Tomáš and Zetek, Miroslav},
  title   = {Rotační nástroj s vnitřním chlazením},
  address = {CZ},
  number  = {CZ 309503 B6},
  filed   = {2022-03-18},
  date    = {2023-01-19},
  url     = {https://isdv.example.cz/309503},
  urldate = {2023-10-19}
}

@utilitymodel{skala2011,
  holder  = {Skala, Petr},
  title   = {Počítačová myš},
  address = {CZ},
  number  = {CZ 22391 U1},
  filed   = {2011-03-02},
  date    = {2011-06-20}
}

@patent{honner2022,
  holder  = {{Západočeská univerzita v Plzni}},
  author  = {Honner, Milan and Skála, Jiří and Tesař, Jiří},
  title   = {A method of measuring the area distribution of emissivity},
  address = {CZ},
  number  = {CZ 309999 B6},
  filed   = {2020-11-24},
  date    = {2022-06-02}
}
"""

MORE_CASES = [
    ("iso690_option_maxnames", ["csnnum", "isonum"],
     "the options entry with maxnames = {3} and minnames = {1}: more than three creators give the "
     "first and et al., three are all written, with the punctuation of the 2022 forms (the number "
     "of ZČU's older guide, citace.zcu.cz, tvůrce: \"Do tří autorů uvádíme všechny\", more: the "
     "first and et al.)",
     MANY + "\n@iso690ctl{nastaveni,\n  maxnames = {3},\n  minnames = {1}\n}\n",
     ["nastaveni", "balik2011", "novak2010"],
     [("balik2011", None, r"BALÍK, Stanislav et al. \emph{Politický systém}. Brno: Masarykova "
                          r"univerzita, 2011."),
      ("novak2010", None, r"NOVÁK, Jan; SVOBODA, Petr{a}DVOŘÁK, Tomáš. \emph{Sborník}. Praha: "
                          r"Academia, 2010.")]),

    ("iso690_option_maxnames_only", ["csnnum"],
     "the options entry with maxnames = {3} alone: the number kept after the cut (five by "
     "default) is never more than maxnames, so six creators give the first three and et al.; "
     "under norm = {2011} the same numbers override the three and one of the 2011 forms",
     MANY + "\n@iso690ctl{nastaveni,\n  maxnames = {3}\n}\n",
     ["nastaveni", "balik2011", "novak2010"],
     [("balik2011", None, r"BALÍK, Stanislav; HLOUŠEK, Vít; KOPEČEK, Lubomír et al. "
                          r"\emph{Politický systém}. Brno: Masarykova univerzita, 2011."),
      ("novak2010", None, r"NOVÁK, Jan; SVOBODA, Petr{a}DVOŘÁK, Tomáš. \emph{Sborník}. Praha: "
                          r"Academia, 2010.")]),

    ("iso690_option_minnames_2011", ["csnnum"],
     "the options entry with norm = {2011}, maxnames = {5} and minnames = {2}: the 2011 forms "
     "with the numbers of the entry instead of three and one (six creators: the first two and "
     "et al., the first inverted; three are all written)",
     MANY + "\n@iso690ctl{nastaveni,\n  norm     = {2011},\n  maxnames = {5},\n"
     "  minnames = {2}\n}\n",
     ["nastaveni", "balik2011", "novak2010"],
     [("balik2011", None, r"BALÍK, Stanislav, Vít HLOUŠEK et al. \emph{Politický systém}. Brno: "
                          r"Masarykova univerzita, 2011."),
      ("novak2010", None, r"NOVÁK, Jan, Petr SVOBODA{a}Tomáš DVOŘÁK. \emph{Sborník}. Praha: "
                          r"Academia, 2010.")]),

    ("iso690_option_citedate_cit", NUM,
     "the options entry with citedate = {cit.}: the date of citation after cit. (UTB, Modely a "
     "příklady citací: elektronické dokumenty: \"Dostupné z: https://doi.org/10.1016/... [cit. "
     "2022-01-16].\")",
     ONLINE_CITED + "\n@iso690ctl{nastaveni,\n  citedate = {cit.}\n}\n",
     ["csu2023", "nastaveni"],
     [("csu2023", None, r"ČESKÝ STATISTICKÝ ÚŘAD. \emph{Statistiky}. Online. Český statistický "
                        r"úřad. {avail} \url{https://www.czso.cz/}. [cit. 2023-10-19].")]),

    ("iso690_option_citedate_citovano", NUM,
     "the options entry with citedate = {citováno} after norm = {2011}: the 2011 forms with the "
     "word in full (ZČU, www.iso690.zcu.cz, elektronické informační zdroje: \"[citováno "
     "2023-10-19]\"; Slovak citované, English cited)",
     ONLINE_CITED + "\n@iso690ctl{nastaveni,\n  norm     = {2011},\n  citedate = {citováno}\n}\n",
     ["csu2023", "nastaveni"],
     [("csu2023", None, r"ČESKÝ STATISTICKÝ ÚŘAD. \emph{Statistiky} [online]. Český statistický "
                        r"úřad [{citfull} 2023-10-19]. {avail} \url{https://www.czso.cz/}")]),

    ("iso690_option_bad_counts", ["csnnum"],
     "values the style does not know for maxnames (words), minnames (0) and citedate (vid.) give "
     "a warning naming each, and the defaults are kept: five creators, citováno",
     MANY + "\n" + ONLINE_CITED + "\n@iso690ctl{nastaveni,\n  maxnames = {many},\n"
     "  minnames = {0},\n  citedate = {vid.}\n}\n",
     ["nastaveni", "balik2011", "csu2023"],
     [("balik2011", None, r"BALÍK, Stanislav; HLOUŠEK, Vít; KOPEČEK, Lubomír; HOLZER, Jan; PŠEJA, "
                          r"Pavel et al. \emph{Politický systém}. Brno: Masarykova univerzita, "
                          r"2011."),
      ("csu2023", None, r"ČESKÝ STATISTICKÝ ÚŘAD. \emph{Statistiky}. Online. Český statistický "
                        r"úřad. {avail} \url{https://www.czso.cz/}. [{cit} 2023-10-19].")],
     ["Warning--unknown value many of maxnames in nastaveni; the default is kept",
      "Warning--unknown value 0 of minnames in nastaveni; the default is kept",
      "Warning--unknown value vid. of citedate in nastaveni; the default is kept"]),

    ("iso690_patent_holder", NUM,
     "patents with the holder field after the 2022 model of ZČU's guide (www.iso690.zcu.cz, "
     "patenty: \"ZÁPADOČESKÁ UNIVERZITA V PLZNI (CZ). Rotační nástroj s vnitřím chlazením. Tomáš "
     "MAŘÍK a Miroslav ZETEK (vynálezci). Přihl.: 18.03.2022. Uděl.: 19.01.2023. Patentový spis CZ "
     "309503 B6. Dostupné z: ... [citováno 2023-10-19].\", \"SKALA, Petr (CZ). Počítačová myš. "
     "Přihl.: 02.03.2011. Uděl.: 20.06.2011. Užitný vzor CZ 22391 U1.\", \"Milan HONNER; Jiří "
     "SKÁLA a Jiří TESAŘ (vynálezci)\"): an organization in braces as the holder in capitals, a "
     "person as the holder, the inventors, the dates of filing and grant as the database writes "
     "them",
     PATENTS,
     ["zcu2023", "skala2011", "honner2022"],
     [("zcu2023", None, r"ZÁPADOČESKÁ UNIVERZITA V PLZNI (CZ). \emph{Rotační nástroj s vnitřním "
                        r"chlazením}. Tomáš MAŘÍK{a}Miroslav ZETEK ({inv}). {filed} 2022-03-18. "
                        r"{granted} 2023-01-19. {pat} CZ 309503 B6. {avail} "
                        r"\url{https://isdv.example.cz/309503}. [{cit} 2023-10-19]."),
      ("skala2011", None, r"SKALA, Petr (CZ). \emph{Počítačová myš}. {filed} 2011-03-02. {granted} "
                          r"2011-06-20. {um} CZ 22391 U1."),
      ("honner2022", None, r"ZÁPADOČESKÁ UNIVERZITA V PLZNI (CZ). \emph{A method of measuring the "
                           r"area distribution of emissivity}. Milan HONNER; Jiří SKÁLA{a}Jiří "
                           r"TESAŘ ({inv}). {filed} 2020-11-24. {granted} 2022-06-02. {pat} CZ "
                           r"309999 B6.")]),

    ("iso690_patent_holder", ["csnrok"],
     "patents with the holder field in an author-date style: the label and the order are the "
     "holder's (the inventors are not the creators), the year after the holder (ZČU, patenty)",
     PATENTS,
     ["zcu2023", "skala2011", "honner2022"],
     [("skala2011", "SKALA(2011)",
       r"SKALA, Petr (CZ), 2011. \emph{Počítačová myš}. {filed} 2011-03-02. {granted} 2011-06-20. "
       r"{um} CZ 22391 U1."),
      ("honner2022", "ZÁPADOČESKÁ UNIVERZITA V PLZNI(2022)",
       r"ZÁPADOČESKÁ UNIVERZITA V PLZNI (CZ), 2022. \emph{A method of measuring the area "
       r"distribution of emissivity}. Milan HONNER; Jiří SKÁLA{a}Jiří TESAŘ ({inv}). {filed} "
       r"2020-11-24. {granted} 2022-06-02. {pat} CZ 309999 B6."),
      ("zcu2023", "ZÁPADOČESKÁ UNIVERZITA V PLZNI(2023)",
       r"ZÁPADOČESKÁ UNIVERZITA V PLZNI (CZ), 2023. \emph{Rotační nástroj s vnitřním chlazením}. "
       r"Tomáš MAŘÍK{a}Miroslav ZETEK ({inv}). {filed} 2022-03-18. {granted} 2023-01-19. {pat} CZ "
       r"309503 B6. {avail} \url{https://isdv.example.cz/309503}. [{cit} 2023-10-19].")]),

    ("iso690_patent_organization", ["csnsort"],
     "a patent whose holder is its organization and whose authors are the inventors is sorted "
     "and labelled under the holder that begins the reference, not under the inventors (ZČU, "
     "www.iso690.zcu.cz, patenty: the holder stands first)",
     ZCU_PATENT_AND_UTILITY_MODEL,
     ["zcu2023", "skala2011"],
     [("skala2011", None, r"SKALA, Petr (CZ). \emph{Počítačová myš}. {granted} 2011-06-20. {um} CZ "
                          r"22391 U1."),
      ("zcu2023", None, r"ZÁPADOČESKÁ UNIVERZITA V PLZNI (CZ). \emph{Rotační nástroj s vnitřním "
                        r"chlazením}. Tomáš MAŘÍK{a}Miroslav ZETEK ({inv}). {granted} 2023-01-19. "
                        r"{pat} CZ 309503 B6. {avail} \url{https://isdv.example.cz/309503}. [{cit} "
                        r"2023-10-19].")]),

    ("iso690_patent_organization", ["csnrok"],
     "a patent whose holder is its organization and whose authors are the inventors, in an "
     "author-date style: the label is the holder's, ZÁPADOČESKÁ UNIVERZITA V PLZNI(2023), not the "
     "inventors' (ZČU, www.iso690.zcu.cz, patenty)",
     None,
     ["zcu2023", "skala2011"],
     [("skala2011", "SKALA(2011)",
       r"SKALA, Petr (CZ), 2011. \emph{Počítačová myš}. {granted} 2011-06-20. {um} CZ 22391 U1."),
      ("zcu2023", "ZÁPADOČESKÁ UNIVERZITA V PLZNI(2023)",
       r"ZÁPADOČESKÁ UNIVERZITA V PLZNI (CZ), 2023. \emph{Rotační nástroj s vnitřním chlazením}. "
       r"Tomáš MAŘÍK{a}Miroslav ZETEK ({inv}). {granted} 2023-01-19. {pat} CZ 309503 B6. {avail} "
       r"\url{https://isdv.example.cz/309503}. [{cit} 2023-10-19].")]),

    ("iso690_language_field", NUM,
     "the language field (as biblatex names it) chooses the numbering words when there is no "
     "langid: english, ngerman, and a localisation key such as langfrench; langid wins over "
     "language (VŠE, Pořadí bibliografických údajů: \"roč., č.; popř. Vol., No.\")",
     r"""@article{smith2013,
  author   = {Smith, John},
  title    = {Sorting},
  journal  = {Nature},
  volume   = 500,
  number   = 7,
  pages    = {29--33},
  year     = 2013,
  language = {english}
}

@article{schmidt2019,
  author   = {Schmidt, Hans},
  title    = {Sortierung},
  journal  = {Zeitschrift für Sprache},
  volume   = 12,
  number   = 4,
  year     = 2019,
  language = {ngerman}
}

@book{dupont2016,
  author    = {Dupont, Marie},
  title     = {Langue},
  edition   = 2,
  address   = {Paris},
  publisher = {Gallimard},
  year      = 2016,
  language  = {langfrench}
}

@article{hruba2020,
  author   = {Hrubá, Šárka},
  title    = {Řazení},
  journal  = {Slovo a slovesnost},
  volume   = 81,
  number   = 3,
  year     = 2020,
  langid   = {slovak},
  language = {english}
}
""",
     ["smith2013", "schmidt2019", "dupont2016", "hruba2020"],
     [("smith2013", None, r"SMITH, John. Sorting. \emph{Nature}. 2013, vol.~500, no.~7, "
                          r"{ss}29--33."),
      ("schmidt2019", None, r"SCHMIDT, Hans. Sortierung. \emph{Zeitschrift für Sprache}. 2019, "
                            r"Jg.~12, Nr.~4."),
      ("dupont2016", None, r"DUPONT, Marie. \emph{Langue}. 2e {\'e}d. Paris: Gallimard, 2016."),
      ("hruba2020", None, r"HRUBÁ, Šárka. Řazení. \emph{Slovo a slovesnost}. 2020, "
                          r"ro{{\v{{c}}}}.~81, {{\v{{c}}}}.~3.")]),

    ("iso690_updated", NUM,
     "the date of the last update before the identifiers (ZČU, www.iso690.zcu.cz, elektronické "
     "informační zdroje: \"Český statistický úřad. Webové sídlo. Aktualizováno 19. 10. 2023. "
     "Dostupné z: https://www.czso.cz/. [citováno 2023-10-19].\"; UTB, Modely a příklady citací: "
     "\"... Datum publikování. Licence. Datum úprav. ISBN.\")",
     r"""@online{csu,
  title   = {Český statistický úřad},
  type    = {Webové sídlo},
  updated = {19. 10. 2023},
  url     = {https://www.czso.cz/},
  urldate = {2023-10-19}
}

@book{novak2020,
  author    = {Novák, Jan},
  title     = {Příručka},
  address   = {Praha},
  publisher = {Grada},
  year      = 2020,
  updated   = {2. 6. 2021},
  isbn      = {978-80-247-0000-1}
}
""",
     ["csu", "novak2020"],
     [("csu", None, r"\emph{Český statistický úřad}. Webové sídlo. {upd} 19. 10. 2023. {avail} "
                    r"\url{https://www.czso.cz/}. [{cit} 2023-10-19]."),
      ("novak2020", None, r"NOVÁK, Jan. \emph{Příručka}. Praha: Grada, 2020. {upd} 2. 6. 2021. "
                          r"ISBN 978-80-247-0000-1.")]),

    ("iso690_also_online", NUM,
     "a printed book that is also online, cited as printed, with its online copy after the "
     "identifiers, the eISBN beside the ISBN and an access note as the note (UTB, Modely a "
     "příklady citací: tištěné dokumenty, \"Monografie dostupná i v digitální podobě\": "
     "\"KOTLER, Philip a KELLER, Kevin Lane. Marketing management. 14. vyd. Praha: Grada, 2013. "
     "eISBN 978-80-247-4150-5. Dostupné také z: https://www.bookport.cz/kniha/"
     "marketing-management-741/. [paywall].\")",
     r"""@book{kotler2013,
  author    = {Kotler, Philip and Keller, Kevin Lane},
  title     = {Marketing management},
  edition   = 14,
  address   = {Praha},
  publisher = {Grada},
  year      = 2013,
  eisbn     = {978-80-247-4150-5},
  alsourl   = {https://www.bookport.cz/kniha/marketing-management-741/},
  note      = {[paywall]}
}

@book{hilse2006,
  author    = {Hilse, Hans-Werner and Kothe, Jochen},
  title     = {Implementing persistent identifiers},
  address   = {London},
  publisher = {Consortium of European Research Libraries},
  year      = 2006,
  isbn      = {90-6984-508-3},
  eisbn     = {90-6984-509-1},
  alsourl   = {http://xml.coverpages.org/ECPA-PersistentIdentifiers.pdf},
  urldate   = {2024-03-01}
}
""",
     ["kotler2013", "hilse2006"],
     [("kotler2013", None, r"KOTLER, Philip{a}KELLER, Kevin~Lane. \emph{Marketing management}. "
                           r"{ed14} Praha: Grada, 2013. eISBN 978-80-247-4150-5. {also} "
                           r"\url{https://www.bookport.cz/kniha/marketing-management-741/}. "
                           r"[paywall]."),
      ("hilse2006", None, r"HILSE, Hans-Werner{a}KOTHE, Jochen. \emph{Implementing persistent "
                          r"identifiers}. London: Consortium of European Research Libraries, 2006. "
                          r"ISBN 90-6984-508-3. eISBN 90-6984-509-1. {also} "
                          r"\url{http://xml.coverpages.org/ECPA-PersistentIdentifiers.pdf}. [{cit} "
                          r"2024-03-01].")]),

    ("iso690_also_online_2011", ["csnnum"],
     "a printed book that is also online under norm = {2011}: the online copy last, with no full "
     "stop after the URL (UTB old, Modely a příklady citací - tištěné dokumenty: \"HILSE, "
     "Hans-Werner a Jochen KOTHE. ... ISBN 90-6984-508-3. Digitální kopie ve formátu PDF "
     "dostupná také z: http://xml.coverpages.org/ECPA-PersistentIdentifiers.pdf\")",
     r"""@book{hilse2006,
  author    = {Hilse, Hans-Werner and Kothe, Jochen},
  title     = {Implementing persistent identifiers},
  address   = {London},
  publisher = {Consortium of European Research Libraries},
  year      = 2006,
  isbn      = {90-6984-508-3},
  alsourl   = {http://xml.coverpages.org/ECPA-PersistentIdentifiers.pdf}
}

@iso690ctl{nastaveni,
  norm = {2011}
}
""",
     ["hilse2006", "nastaveni"],
     [("hilse2006", None, r"HILSE, Hans-Werner{a}Jochen KOTHE. \emph{Implementing persistent "
                          r"identifiers}. London: Consortium of European Research Libraries, 2006. "
                          r"ISBN 90-6984-508-3. {also} "
                          r"\url{http://xml.coverpages.org/ECPA-PersistentIdentifiers.pdf}")]),

    ("iso690_extent", NUM,
     "the number of volumes and of pages after the publication data, before the identifiers "
     "(UTB, Modely a příklady citací: tištěné dokumenty: \"Lesnický naučný slovník. Praha: "
     "Agrospoj, 1994-1995. 2 sv. ISBN 80-7084-111-7 (1. sv.), ISBN 80-7084-131-1 (2. sv.).\"; "
     "the pages in the same place, with the style's word for pages)",
     r"""@book{slovnik1995,
  title     = {Lesnický naučný slovník},
  address   = {Praha},
  publisher = {Agrospoj},
  year      = {1994--1995},
  volumes   = 2,
  isbn      = {80-7084-111-7 (1. sv.), ISBN 80-7084-131-1 (2. sv.)}
}

@book{prucha2010,
  author    = {Průcha, Jan},
  title     = {Interkulturní komunikace},
  address   = {Praha},
  publisher = {Grada},
  year      = 2010,
  pagetotal = 200,
  isbn      = {978-80-247-3069-1}
}

@mastersthesis{novak2019,
  author    = {Novák, Jan},
  title     = {Řazení jmen},
  school    = {Masarykova univerzita},
  address   = {Brno},
  year      = 2019,
  volumes   = 2,
  pagetotal = 286
}
""",
     ["slovnik1995", "prucha2010", "novak2019"],
     [("slovnik1995", None, r"\emph{Lesnický naučný slovník}. Praha: Agrospoj, 1994--1995. "
                            r"2~{vols} ISBN 80-7084-111-7 (1. sv.), ISBN 80-7084-131-1 (2. sv.)."),
      ("prucha2010", None, r"PRŮCHA, Jan. \emph{Interkulturní komunikace}. Praha: Grada, 2010. "
                           r"200~{pp} ISBN 978-80-247-3069-1."),
      ("novak2019", None, r"NOVÁK, Jan. \emph{Řazení jmen}. {masters}. Brno: Masarykova "
                          r"univerzita, 2019. 2~{vols} 286~{pp}")]),

    ("iso690_origtitle", NUM,
     "an original or parallel title in brackets after the title (UTB, Modely a příklady citací: "
     "tištěné dokumenty: \"Tvůrce. Název: podnázev. [Vedlejší název]. Vydání. Vedlejší tvůrce "
     "(role). ...\"), also after the title of an article",
     r"""@book{weinberg1998,
  author     = {Weinberg, Steven},
  title      = {První tři minuty},
  origtitle  = {The first three minutes},
  edition    = 2,
  translator = {Horák, Michal},
  address    = {Praha},
  publisher  = {Mladá fronta},
  year       = 1998
}

@article{hruba2020,
  author    = {Hrubá, Šárka},
  title     = {Řazení},
  origtitle = {Sorting},
  journal   = {Naše řeč},
  volume    = 81,
  number    = 3,
  year      = 2020
}
""",
     ["weinberg1998", "hruba2020"],
     [("weinberg1998", None, r"WEINBERG, Steven. \emph{První tři minuty}. [The first three "
                             r"minutes]. {ed2} Michal HORÁK ({tr}). Praha: Mladá fronta, 1998."),
      ("hruba2020", None, r"HRUBÁ, Šárka. Řazení. [Sorting]. \emph{Naše řeč}. 2020, {roc}81, "
                          r"{c}3.")]),
]


def form_case(name, styles, why, database, cited, references, warnings=(), switches=""):
    for style in styles:
        folder = os.path.join(CASES, "%s_%s" % (name, style))
        os.makedirs(os.path.join(folder, "expect"), exist_ok=True)
        link = os.path.join(folder, style + ".bst")
        if not os.path.islink(link):
            os.symlink(os.path.join("..", "..", "..", "styles", style + ".bst"), link)
        lang = {"csn": "cs", "stn": "sk", "iso": "en"}[style[:3]]
        w = dict(WORDS[lang], **EXTRA[lang])
        w["ed2"] = "2nd ed." if lang == "en" else "2. vyd."
        write(os.path.join(folder, "cmd"), switches + "/i\nt\n")
        write(os.path.join(folder, "why.txt"), "%s: %s.\n" % (style, why))
        write(os.path.join(folder, "t.bib"), database)
        write(os.path.join(folder, "t.aux"), "\\citation{%s}\n\\bibstyle{%s}\n\\bibdata{t}\n"
              % (",".join(cited), style))
        log = ("The top-level auxiliary file: t.aux\nThe style file: %s.bst\n"
               "Database file #1: t.bib\n" % style) + "".join(x + "\n" for x in warnings)
        if len(warnings) == 1:
            log += "(There was 1 warning)\n"
        elif warnings:
            log += "(There were %d warnings)\n" % len(warnings)
        write(os.path.join(folder, "expect", "stdout"), BANNER + log)
        write(os.path.join(folder, "expect", "t.blg"), log)
        write(os.path.join(folder, "expect", "exit"), "1\n" if warnings else "0\n")
        out = OutputBuffer()
        out.write("\\providecommand{\\url}[1]{\\texttt{#1}}")
        out.newline()
        if style.endswith("rok"):
            out.write("\\begin{thebibliography}{}")
        else:
            out.write("\\begin{thebibliography}{%d}" % len(references))
        out.newline()
        for key, label, text in references:
            out.newline()
            if label is None:
                out.write("\\bibitem{%s}" % key)
            else:
                out.write("\\bibitem[{%s}]{%s}" % (fill(label, w), key))
            out.newline()
            out.write(fill(text, w))
            out.newline()
        out.newline()
        out.write("\\end{thebibliography}")
        out.newline()
        write(os.path.join(folder, "expect", "t.bbl"), out.text())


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
    for case in KIND_CASES:
        kind_case(*case)
    database = None
    for case in FORM_CASES + OPTION_CASES + [WARNINGS_CASE] + SORT_CASES + MORE_CASES:
        case = list(case)
        if case[3] is None:
            case[3] = database  # the database of the case before
        database = case[3]
        form_case(*case)


if __name__ == "__main__":
    main()
