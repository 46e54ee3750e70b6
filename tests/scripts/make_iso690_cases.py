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


if __name__ == "__main__":
    main()
