// What the long options of the command line asked for ("--modern" sets every flag below but quiet,
// and the character set UTF-8). The command line is read once into these
// flags; every part that behaves differently under an option chooses once, at the start of the run,
// from here, and nothing else looks at the arguments.
#pragma once

#include <string>

#include "text/char_sets.h"

namespace varnok {

struct Options {
  bool large_tables = false;  // "--large-tables": tables grow on demand up to their ceilings
  bool long_names = false;    // "--long-names": no 8 + 3, names up to the system's limit, and
                              // files also found where the TeX installation finds them
  bool quiet = false;         // "--quiet": the terminal shows problems only, the log everything
  std::string sort_language;  // "--sort=LANG": the CLDR locale to sort by; empty for the designed
                              // Czech order
  // "--marked-capitals": in names, a letter with a mark decides a word's case as A to Z and a to
  // z do.
  bool marked_capitals = false;
  // "--tex-accents": purify$ gives the letter that a TeX accent command over a letter makes.
  bool tex_accents = false;
  // "--whole-words": a word longer than the room left on a line is written whole, never cut.
  bool whole_words = false;
  // "--warnings-ok": a run whose worst message is a warning ends with exit code 0.
  bool warnings_ok = false;
  // "--bib-encoding=SET": under a UTF-8 run, a database that is not UTF-8 is read in the 8-bit set
  // SET; Utf8 when not asked for.
  CodePage bib_encoding = CodePage::Utf8;
  // Any long option at all: the run never waits for a name at the terminal, and a run that stops
  // before its style has run to the end leaves the earlier bibliography as it was.
  bool any = false;
};

}  // namespace varnok
