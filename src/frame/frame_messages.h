// Every text the program frame prints, in the order they are described, and its exit codes.
#pragma once

namespace varnok {

constexpr char MSG_BANNER[] = "This is Varnok, Version 0.99c [3c]/0.1 beta CS\n";

constexpr const char* MSG_USAGE[] = {
    "Navod k pouziti:\n",
    "                 varnok /<kod> [/pv:=<drive>] [<filename>]\n",
    "\n",
    "   Kod:\n",
    "        /c pro zpracovani v character-setu Cork - TeX interni\n",
    "        /k pro zpracovani v character-setu Kamenicky\n",
    "        /8 pro zpracovani v character-setu MS-DOS codepage 852\n",
    "        /p pro zpracovani v character-setu PC LATIN2\n",
    "        /i pro zpracovani v character-setu ISO 8859 LATIN2\n",
    "        /o pro zpracovani v character-setu KOI 8 CS\n",
    "   Neni-li specifikovan kod, je pouzito parametru /c jako default.\n",
    "   Drive:\n",
    "        ma nahradni vyznam promenne VANTODRV\n",
    "\n",
    "\n",
    "Je spustitelny pod DOS, OS/2 real mode, OS/2 protected mode.\n",
    "\n",
    "Autor vas timto prosi o oznameni jakychkoliv problemu a chyb.\n",
};

// The opening of --help, before the usage text: the command today's documents need.
constexpr const char* MSG_HELP_OPENING[] = {
    "Dnesni dokument (UTF-8) zpracujte prikazem\n",
    "                 varnok --modern JMENO\n",
    "   JMENO je jmeno dokumentu bez .aux (prace pro prace.aux).\n",
    "\n",
};

// One line per long option, after the usage text.
constexpr const char* MSG_LONG_OPTIONS[] = {
    "   Dlouhe volby (kdekoli na radku):\n",
    "        --help          tento navod\n",
    "        --version       verze programu a co tato sestava umi\n",
    "        --large-tables  tabulky rostou podle potreby, zadna pevna kapacita beh nezastavi\n",
    "        --long-names    jmena souboru bez zkraceni na 8 + 3, hledani i v instalaci TeXu\n",
    "        --quiet         na terminal jen varovani a chyby, protokol .blg beze zmeny\n",
    "        --sort=JAZYK    radit podle Unicode a jazyka JAZYK (cs, sk, pl, de, en, ...)\n",
    "        --utf8          vsechny soubory i terminal v UTF-8 (prepinac znakove sady),\n",
    "                        text cteny ve slozene podobe NFC\n",
    "        --cp1250        znakova sada Windows-1250 (prepinac znakove sady jako /i)\n",
    "        --bib-encoding=SADA  v behu UTF-8 se databaze, ktera neni v UTF-8, cte v sade SADA:\n",
    "                        cp1250, iso8859-2, cp852, kamenicky, pclatin2, koi8cs, cork\n",
    "        --marked-capitals  ve jmenech se velke pismeno s diakritikou pocita za velke\n",
    "        --tex-accents   pismeno psane akcentem TeXu ({\\v C}, \\'a) je pro purify$ tim "
    "pismenem\n",
    "        --whole-words   slovo delsi nez radek (URL, DOI) se pise cele, nikdy se nedeli znakem "
    "%\n",
    "        --warnings-ok   beh, jehoz nejhorsi zpravou je varovani, konci kodem 0\n",
    "        --modern        --large-tables --utf8 --long-names --marked-capitals --tex-accents\n",
    "                        --whole-words --warnings-ok najednou\n",
};
constexpr char MSG_UNKNOWN_OPTION[] = "varnok: unknown option %.*s\n";
constexpr char MSG_BAD_VALUE[] = "varnok: bad value in %.*s\n";
constexpr char MSG_TRY_HELP[] = "Try varnok --help.\n";
constexpr char MSG_VERSION[] = "varnok %s\n";
constexpr char MSG_ABILITIES[] = "kpathsea: %s, icu: %s\n";
constexpr char MSG_LICENCE[] = "licence: MIT (Expat), the text in the file LICENSE\n";

constexpr char MSG_TOP_LEVEL_AUX[] = "The top-level auxiliary file: ";
constexpr char MSG_CANNOT_WRITE_BBL[] = "I couldn't write the whole bibliography file %s\n";
// Under a long option, the last line of a run that did not finish its bibliography.
constexpr char MSG_BBL_NOT_REPLACED[] = "%s was not replaced: this run did not finish a bibliography\n";
// Under a long option, where a designed run would ask for the name at the terminal.
constexpr char MSG_NO_NAME[] = "varnok: no file name on the command line\n";

constexpr char MSG_ILLEGAL_STRING_NUMBER[] = "Illegal string number:%0d";
constexpr char MSG_SKIPPING[] = "I'm skipping whatever remains of this ";
constexpr char MSG_ERROR_CONTEXT[] = " : ";
constexpr char MSG_PREVIOUS_LINE[] = "(Error may have been on previous line)\n";

constexpr char MSG_SORRY[] = "Sorry---you've exceeded Quillon's ";
constexpr char MSG_CANT_HAPPEN[] = "---this can't happen\n";
constexpr char MSG_NOTIFY[] = "*Please notify the Quillon maintainer*\n";

constexpr char MSG_BUFFER_SIZE[] = "buffer size %0d\n";
constexpr char MSG_POOL_SIZE[] = "pool size %0u\n";
constexpr char MSG_FILE_NAME_SIZE[] = "file name size %0u\n";

constexpr char MSG_ABORTED_AT[] = "Aborted at line %0ld of file ";
constexpr char MSG_ONE_WARNING[] = "(There was 1 warning)\n";
constexpr char MSG_WARNINGS[] = "(There were %0ld warnings)\n";
constexpr char MSG_ONE_ERROR[] = "(There was 1 error message)\n";
constexpr char MSG_ERRORS[] = "(There were %0ld error messages)\n";
constexpr char MSG_FATAL[] = "(That was a fatal error)\n";
constexpr char MSG_HISTORY_BUNK[] = "History is bunk";

constexpr int EXIT_USAGE = 0;
constexpr int EXIT_BAD_OPTION = 3;

}  // namespace varnok
