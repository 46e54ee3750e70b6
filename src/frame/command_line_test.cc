#include "frame/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/tex_search.h"
#include "frame/driver.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "support/run_fixture.h"

namespace varnok {
namespace {

const char kUsage[] =
    "Navod k pouziti:\n"
    "                 varnok /<kod> [/pv:=<drive>] [<filename>]\n"
    "\n"
    "   Kod:\n"
    "        /c pro zpracovani v character-setu Cork - TeX interni\n"
    "        /k pro zpracovani v character-setu Kamenicky\n"
    "        /8 pro zpracovani v character-setu MS-DOS codepage 852\n"
    "        /p pro zpracovani v character-setu PC LATIN2\n"
    "        /i pro zpracovani v character-setu ISO 8859 LATIN2\n"
    "        /o pro zpracovani v character-setu KOI 8 CS\n"
    "   Neni-li specifikovan kod, je pouzito parametru /c jako default.\n"
    "   Drive:\n"
    "        ma nahradni vyznam promenne VANTODRV\n"
    "\n"
    "\n"
    "Je spustitelny pod DOS, OS/2 real mode, OS/2 protected mode.\n"
    "\n"
    "Autor vas timto prosi o oznameni jakychkoliv problemu a chyb.\n";

class CommandLineTest : public FreshRun {
 protected:
  // Parses the arguments after a program name.
  void parse(const std::vector<std::string>& arguments) {
    storage_ = arguments;
    storage_.insert(storage_.begin(), "varnok");
    pointers_.clear();
    for (std::string& argument : storage_) pointers_.push_back(&argument[0]);
    pointers_.push_back(nullptr);
    parse_command_line(static_cast<int>(storage_.size()), pointers_.data());
    check_command_line();
  }
  std::string name() {
    const FrameState& frame = g_run->frame;
    return std::string(frame.command_line_name.data(),
                       static_cast<size_t>(frame.command_line_name_length));
  }

  std::vector<std::string> storage_;
  std::vector<char*> pointers_;
};

TEST_F(CommandLineTest, SwitchesAndNames) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    CodePage code_page;
    char drive;
    bool name_given;
    std::string file_name;
  };
  const Case cases[] = {
      {"minus and capital K", {"-K", "paper"}, CodePage::Kamenicky, 0, true, "paper"},
      {"slash and small k", {"/k", "paper"}, CodePage::Kamenicky, 0, true, "paper"},
      {"only the second character counts",
       {"/kamenicky", "paper"},
       CodePage::Kamenicky,
       0,
       true,
       "paper"},
      {"the last code page wins", {"/8", "/c", "paper"}, CodePage::Cork, 0, true, "paper"},
      {"the last code page wins again", {"/c", "-8", "paper"}, CodePage::Cp852, 0, true, "paper"},
      {"pc latin 2", {"/p", "paper"}, CodePage::PcLatin2, 0, true, "paper"},
      {"pc latin 2 with more letters", {"-Px", "paper"}, CodePage::PcLatin2, 0, true, "paper"},
      {"iso", {"/I", "paper"}, CodePage::Iso8859_2, 0, true, "paper"},
      {"koi", {"-o", "paper"}, CodePage::Koi8Cs, 0, true, "paper"},
      {"no switch: Cork", {"paper"}, CodePage::Cork, 0, true, "paper"},
      {"two names: the second", {"first", "second"}, CodePage::Cork, 0, true, "second"},
      {"name between switches", {"/k", "paper", "/i"}, CodePage::Iso8859_2, 0, true, "paper"},
      {"switch alone: no name", {"/k"}, CodePage::Kamenicky, 0, false, ""},
      {"drive with colon", {"/pv:d", "paper"}, CodePage::Cork, 'd', true, "paper"},
      {"drive with equals", {"/pv=d", "paper"}, CodePage::Cork, 'd', true, "paper"},
      {"drive with colon and equals", {"/pv:=d", "paper"}, CodePage::Cork, 'd', true, "paper"},
      {"drive alone", {"/pvd", "paper"}, CodePage::Cork, 'd', true, "paper"},
      {"capital drive letter", {"/pvD", "paper"}, CodePage::Cork, 'd', true, "paper"},
      {"capital switch letters", {"-PV:E"}, CodePage::Cork, 'e', false, ""},
      {"drive keeps the code page", {"/8", "/pv:d"}, CodePage::Cp852, 'd', false, ""},
      {"drive digit is ignored", {"/pv1", "paper"}, CodePage::Cork, 0, true, "paper"},
      {"two drive letters are ignored", {"/pvde", "paper"}, CodePage::Cork, 0, true, "paper"},
      {"no drive letter is ignored", {"/pv", "paper"}, CodePage::Cork, 0, true, "paper"},
      {"colon alone is ignored", {"/pv:", "paper"}, CodePage::Cork, 0, true, "paper"},
      {"equals before colon is ignored", {"/pv=:d", "paper"}, CodePage::Cork, 0, true, "paper"},
      {"an ignored drive keeps an earlier one", {"/pvd", "/pv1"}, CodePage::Cork, 'd', false, ""},
      {"absolute path is a name", {"/home/x/paper"}, CodePage::Cork, 0, true, "/home/x/paper"},
      {"switch with a trailing slash is a name", {"/k/"}, CodePage::Cork, 0, true, "/k/"},
      {"minus switch holding a slash is a switch", {"-k/x"}, CodePage::Kamenicky, 0, false, ""},
      {"name with a directory", {"dir/paper"}, CodePage::Cork, 0, true, "dir/paper"},
      {"utf8", {"--utf8", "paper"}, CodePage::Utf8, 0, true, "paper"},
      {"a later switch wins over utf8",
       {"--utf8", "/i", "paper"},
       CodePage::Iso8859_2,
       0,
       true,
       "paper"},
      {"utf8 wins over an earlier switch",
       {"/i", "paper", "--utf8"},
       CodePage::Utf8,
       0,
       true,
       "paper"},
      {"windows 1250", {"--cp1250", "paper"}, CodePage::Cp1250, 0, true, "paper"},
      {"a later switch wins over windows 1250",
       {"--cp1250", "paper", "-I"},
       CodePage::Iso8859_2,
       0,
       true,
       "paper"},
      {"windows 1250 wins over an earlier switch",
       {"/8", "paper", "--cp1250"},
       CodePage::Cp1250,
       0,
       true,
       "paper"},
      {"windows 1250 wins over an earlier utf8",
       {"--utf8", "--cp1250", "paper"},
       CodePage::Cp1250,
       0,
       true,
       "paper"},
      {"utf8 wins over an earlier windows 1250",
       {"--cp1250", "paper", "--utf8"},
       CodePage::Utf8,
       0,
       true,
       "paper"},
      {"windows 1250 keeps the drive", {"/pv:d", "--cp1250"}, CodePage::Cp1250, 'd', false, ""},
      {"windows 1250 twice", {"--cp1250", "/k", "--cp1250", "p"}, CodePage::Cp1250, 0, true, "p"},
      {"only 128 characters of a name",
       {std::string(200, 'n')},
       CodePage::Cork,
       0,
       true,
       std::string(128, 'n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    parse(c.arguments);
    const FrameState& frame = g_run->frame;
    EXPECT_EQ(c.code_page, frame.code_page);
    EXPECT_EQ(c.drive, frame.default_drive);
    EXPECT_EQ(c.name_given, frame.command_line_name_given);
    EXPECT_EQ(c.file_name, name());
    EXPECT_EQ("", terminal_text());
  }
}

TEST_F(CommandLineTest, UnderLargeTablesTheWholeNameCounts) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string file_name;
  };
  const std::string long_name = std::string(3000, 'n') + "/paper";
  const Case cases[] = {
      {"the option before the name", {"--large-tables", long_name}, long_name},
      {"the option after the name", {long_name, "/k", "--large-tables"}, long_name},
      {"a name past any file-name size keeps one character more than the largest",
       {std::string(5000, 'm'), "--large-tables"},
       std::string(4096, 'm')},
      {"without the option still 128", {long_name}, std::string(128, 'n')},
      {"two names: the second", {"--large-tables", long_name, "short"}, "short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    parse(c.arguments);
    EXPECT_TRUE(g_run->frame.command_line_name_given);
    EXPECT_EQ(c.file_name, name());
    EXPECT_EQ("", terminal_text());
  }
}

TEST_F(CommandLineTest, UnderLongNamesTheWholeNameCountsAndNothingElseChanges) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string file_name;
    bool large_tables;
  };
  const std::string long_name = std::string(3000, 'n') + "/diplomova-prace";
  const Case cases[] = {
      {"the option before the name", {"--long-names", long_name}, long_name, false},
      {"the option after the name and a switch",
       {long_name, "/i", "--long-names"},
       long_name,
       false},
      {"a name past any file-name size keeps one character more than the largest",
       {"--long-names", std::string(5000, 'm')},
       std::string(4096, 'm'),
       false},
      {"with large tables", {"--long-names", long_name, "--large-tables"}, long_name, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    parse(c.arguments);
    const FrameState& frame = g_run->frame;
    EXPECT_TRUE(frame.options.long_names);
    EXPECT_EQ(c.large_tables, frame.options.large_tables);
    EXPECT_TRUE(frame.command_line_name_given);
    EXPECT_EQ(c.file_name, name());
    EXPECT_EQ("", terminal_text());
  }
  restart();
  EXPECT_EQ(3, exit_code_of([&] { parse({"--long-names=yes", "paper"}); }));
  EXPECT_EQ("varnok: bad value in --long-names=yes\nTry varnok --help.\n", terminal_text());
}

TEST_F(CommandLineTest, MarkedCapitalsIsAFlagOfItsOwnUnderEveryCharacterSet) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool marked_capitals;
    CodePage code_page;
  };
  const Case cases[] = {
      {"not given", {"/i", "paper"}, false, CodePage::Iso8859_2},
      {"before the switch", {"--marked-capitals", "/i", "paper"}, true, CodePage::Iso8859_2},
      {"after the name", {"/k", "paper", "--marked-capitals"}, true, CodePage::Kamenicky},
      {"without a switch", {"paper", "--marked-capitals"}, true, CodePage::Cork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    parse(c.arguments);
    const FrameState& frame = g_run->frame;
    EXPECT_EQ(c.marked_capitals, frame.options.marked_capitals);
    EXPECT_FALSE(frame.options.large_tables);
    EXPECT_EQ(c.code_page, frame.code_page);
    EXPECT_TRUE(frame.command_line_name_given);
    EXPECT_EQ("", terminal_text());
  }
  restart();
  EXPECT_EQ(3, exit_code_of([&] { parse({"--marked-capitals=no", "paper"}); }));
  EXPECT_EQ("varnok: bad value in --marked-capitals=no\nTry varnok --help.\n", terminal_text());
  restart();
  EXPECT_EQ(3, exit_code_of([&] { parse({"--marked-capital", "paper"}); }));
  EXPECT_EQ("varnok: unknown option --marked-capital\nTry varnok --help.\n", terminal_text());
}

TEST_F(CommandLineTest, BadCommandLinesShowTheUsageAndEndWithCodeZero) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"no arguments", {}},
      {"unknown switch before a name", {"/x", "paper"}},
      {"unknown switch after a name", {"paper", "-ticho"}},
      {"lone minus", {"-"}},
      {"lone slash", {"/"}},
      {"unknown switch between good ones", {"/k", "/z", "/i", "paper"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    EXPECT_EQ(0, exit_code_of([&] { parse(c.arguments); }));
    EXPECT_EQ(kUsage, terminal_text());
    EXPECT_EQ("", log_text());
  }
}

TEST_F(CommandLineTest, ModernIsTheOptionsOfTodaysDocumentsAndACharacterSetSwitchAfterItWins) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    CodePage code_page;
  };
  const Case cases[] = {
      {"alone", {"--modern", "paper"}, CodePage::Utf8},
      {"a switch before it loses", {"/i", "--modern", "paper"}, CodePage::Utf8},
      {"a switch after it wins", {"--modern", "/i", "paper"}, CodePage::Iso8859_2},
      {"after the name, a switch before it", {"/k", "paper", "--modern"}, CodePage::Utf8},
      {"windows 1250 after it wins", {"--modern", "paper", "--cp1250"}, CodePage::Cp1250},
      {"windows 1250 before it loses", {"--cp1250", "--modern", "paper"}, CodePage::Utf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    parse(c.arguments);
    const Options& options = g_run->frame.options;
    EXPECT_TRUE(options.large_tables);
    EXPECT_TRUE(options.long_names);
    EXPECT_TRUE(options.marked_capitals);
    EXPECT_TRUE(options.tex_accents);
    EXPECT_TRUE(options.whole_words);
    EXPECT_TRUE(options.warnings_ok);
    EXPECT_FALSE(options.quiet);
    EXPECT_EQ("", options.sort_language);
    EXPECT_EQ(c.code_page, g_run->frame.code_page);
    EXPECT_EQ("", terminal_text());
  }
  restart();
  EXPECT_EQ(3, exit_code_of([&] { parse({"--modern=yes", "paper"}); }));
  EXPECT_EQ("varnok: bad value in --modern=yes\nTry varnok --help.\n", terminal_text());
}

TEST_F(CommandLineTest, LongOptionsStandAnywhereAndLeaveTheDesignedGrammarAlone) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool large_tables;
    CodePage code_page;
    bool name_given;
  };
  const Case cases[] = {
      {"none", {"/i", "paper"}, false, CodePage::Iso8859_2, true},
      {"before everything", {"--large-tables", "/i", "paper"}, true, CodePage::Iso8859_2, true},
      {"after the name", {"/k", "paper", "--large-tables"}, true, CodePage::Kamenicky, true},
      {"between switches", {"/k", "--large-tables", "/8", "paper"}, true, CodePage::Cp852, true},
      {"twice", {"--large-tables", "paper", "--large-tables"}, true, CodePage::Cork, true},
      {"alone: the name is asked for", {"--large-tables"}, true, CodePage::Cork, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    parse(c.arguments);
    const FrameState& frame = g_run->frame;
    EXPECT_EQ(c.large_tables, frame.options.large_tables);
    EXPECT_EQ(c.code_page, frame.code_page);
    EXPECT_EQ(c.name_given, frame.command_line_name_given);
    EXPECT_EQ("", terminal_text());
  }
}

TEST_F(CommandLineTest, UnknownLongOptionsAndBadValuesEndWithCodeThree) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* report;
  };
  const Case cases[] = {
      {"unknown", {"--larg", "paper"}, "varnok: unknown option --larg\n"},
      {"capitals are not matched",
       {"--Large-Tables", "paper"},
       "varnok: unknown option --Large-Tables\n"},
      {"an unknown value names only the option",
       {"--colour=red", "paper"},
       "varnok: unknown option --colour\n"},
      {"the first of two is reported",
       {"paper", "--one", "--two"},
       "varnok: unknown option --one\n"},
      {"a bare double minus", {"--", "paper"}, "varnok: unknown option --\n"},
      {"a value for utf8", {"--utf8=yes", "paper"}, "varnok: bad value in --utf8=yes\n"},
      {"utf8 in capitals", {"--UTF8", "paper"}, "varnok: unknown option --UTF8\n"},
      {"a value for cp1250", {"--cp1250=yes", "paper"}, "varnok: bad value in --cp1250=yes\n"},
      {"cp1250 in capitals", {"--CP1250", "paper"}, "varnok: unknown option --CP1250\n"},
      {"no abbreviation of cp1250", {"--cp125", "paper"}, "varnok: unknown option --cp125\n"},
      {"the designed switches take no windows letter",
       {"--cp1250", "/w", "paper"},
       "varnok: unknown option /w\n"},
      {"a value for a flag",
       {"--large-tables=yes", "paper"},
       "varnok: bad value in --large-tables=yes\n"},
      // With a long option on the line an unknown switch is an error too, named as typed.
      {"an unknown switch before an unknown option",
       {"/x", "--nothing"},
       "varnok: unknown option /x\n"},
      {"an unknown option before an unknown switch",
       {"--nothing", "-x", "paper"},
       "varnok: unknown option --nothing\n"},
      {"an unknown switch with a known option",
       {"-quiet", "paper", "--warnings-ok"},
       "varnok: unknown option -quiet\n"},
      {"the first of two unknown switches",
       {"--utf8", "/Xy", "-ticho", "paper"},
       "varnok: unknown option /Xy\n"},
      {"an unknown switch wins over help", {"--help", "-h"}, "varnok: unknown option -h\n"},
      {"wins over help", {"--nothing", "--help"}, "varnok: unknown option --nothing\n"},
      {"a language nobody knows", {"--sort=xx", "paper"}, "varnok: bad value in --sort=xx\n"},
      {"no language", {"paper", "--sort="}, "varnok: bad value in --sort=\n"},
      {"sort without a value", {"--sort", "paper"}, "varnok: bad value in --sort\n"},
      {"not a locale name", {"--sort=cs;x", "paper"}, "varnok: bad value in --sort=cs;x\n"},
      {"a known language before a bad one",
       {"--sort=cs", "--sort=qq", "paper"},
       "varnok: bad value in --sort=qq\n"},
      // The databases of an 8-bit run are read in the run's own set.
      {"a database set without a UTF-8 run",
       {"--bib-encoding=cp1250", "paper"},
       "varnok: bad value in --bib-encoding=cp1250\n"},
      {"a database set in a Windows-1250 run",
       {"--cp1250", "--bib-encoding=cp1250", "paper"},
       "varnok: bad value in --bib-encoding=cp1250\n"},
      {"a database set when a switch after --utf8 makes the run 8-bit",
       {"--utf8", "--bib-encoding=cp852", "paper", "/i"},
       "varnok: bad value in --bib-encoding=cp852\n"},
      {"a database set after --modern and a switch",
       {"--modern", "-8", "--bib-encoding=kamenicky", "paper"},
       "varnok: bad value in --bib-encoding=kamenicky\n"},
      {"a database set nobody knows",
       {"--utf8", "--bib-encoding=latin2", "paper"},
       "varnok: bad value in --bib-encoding=latin2\n"},
      {"a database set in capitals",
       {"--utf8", "--bib-encoding=CP1250", "paper"},
       "varnok: bad value in --bib-encoding=CP1250\n"},
      {"no database set",
       {"--utf8", "--bib-encoding=", "paper"},
       "varnok: bad value in --bib-encoding=\n"},
      {"a database set without a value",
       {"--utf8", "--bib-encoding", "paper"},
       "varnok: bad value in --bib-encoding\n"},
      // That fault shows at the end of the line, but the first fault on the line is reported.
      {"a database set without a UTF-8 run before an unknown option",
       {"--bib-encoding=cork", "--nothing", "paper"},
       "varnok: bad value in --bib-encoding=cork\n"},
      {"an unknown option before a database set without a UTF-8 run",
       {"--nothing", "--bib-encoding=cork", "paper"},
       "varnok: unknown option --nothing\n"},
      {"an unknown switch before a database set without a UTF-8 run",
       {"-x", "--bib-encoding=cork", "paper"},
       "varnok: unknown option -x\n"},
      {"a database set without a UTF-8 run before an unknown switch",
       {"--bib-encoding=cork", "-x", "paper"},
       "varnok: bad value in --bib-encoding=cork\n"},
      {"the first of two database sets",
       {"--bib-encoding=cork", "--bib-encoding=cp852", "/i", "paper"},
       "varnok: bad value in --bib-encoding=cork\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    EXPECT_EQ(3, exit_code_of([&] { parse(c.arguments); }));
    EXPECT_EQ(std::string(c.report) + "Try varnok --help.\n", terminal_text());
    EXPECT_EQ("", log_text());
    EXPECT_FALSE(file_exists("paper.blg"));
  }
}

TEST_F(CommandLineTest, BibEncodingTakesTheSevenSetsUnderAUtf8RunTheLastCounting) {
  struct Case {
    std::vector<std::string> arguments;
    CodePage set;
  };
  const Case cases[] = {
      {{"--utf8", "--bib-encoding=cp1250", "paper"}, CodePage::Cp1250},
      {{"--bib-encoding=iso8859-2", "paper", "--utf8"}, CodePage::Iso8859_2},
      {{"--modern", "--bib-encoding=cp852", "paper"}, CodePage::Cp852},
      {{"/i", "--modern", "paper", "--bib-encoding=kamenicky"}, CodePage::Kamenicky},
      {{"--cp1250", "--utf8", "--bib-encoding=pclatin2", "paper"}, CodePage::PcLatin2},
      {{"--utf8", "--bib-encoding=koi8cs", "paper"}, CodePage::Koi8Cs},
      {{"--utf8", "--bib-encoding=cork", "paper"}, CodePage::Cork},
      {{"--utf8", "--bib-encoding=cork", "--bib-encoding=cp1250", "paper"}, CodePage::Cp1250},
      {{"--utf8", "paper"}, CodePage::Utf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    restart();
    parse(c.arguments);
    EXPECT_EQ(c.set, g_run->frame.options.bib_encoding);
    EXPECT_EQ(CodePage::Utf8, g_run->frame.code_page);
    EXPECT_TRUE(g_run->frame.command_line_name_given);
    EXPECT_EQ("", terminal_text());
  }
}

TEST_F(CommandLineTest, SortTakesTheLanguagesOfTheCollationLibraryTheLastCounting) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string language;
  };
  const Case cases[] = {
      {"none: the designed order", {"/i", "paper"}, ""},
      {"Czech", {"--sort=cs", "paper"}, "cs"},
      {"after the name", {"/i", "paper", "--sort=sk"}, "sk"},
      {"a language without a tailoring of its own", {"--sort=en", "paper"}, "en"},
      {"German", {"paper", "--sort=de"}, "de"},
      {"a region of a known language", {"--sort=cs_CZ", "paper"}, "cs_CZ"},
      {"the root order by its name", {"--sort=root", "paper"}, "root"},
      {"the last of two", {"--sort=pl", "paper", "--sort=cs"}, "cs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    parse(c.arguments);
    EXPECT_EQ(c.language, g_run->frame.options.sort_language);
    EXPECT_TRUE(g_run->frame.command_line_name_given);
    EXPECT_EQ("", terminal_text());
  }
}

TEST_F(CommandLineTest, HelpAndVersionEndWithCodeZero) {
  // Help opens with the command of today's documents, before the designed usage text.
  const std::string opening =
      "Dnesni dokument (UTF-8) zpracujte prikazem\n"
      "                 varnok --modern JMENO\n"
      "   JMENO je jmeno dokumentu bez .aux (prace pro prace.aux).\n"
      "\n";
  const std::string long_options =
      "   Dlouhe volby (kdekoli na radku):\n"
      "        --help          tento navod\n"
      "        --version       verze programu a co tato sestava umi\n"
      "        --large-tables  tabulky rostou podle potreby, zadna pevna kapacita beh nezastavi\n"
      "        --long-names    jmena souboru bez zkraceni na 8 + 3, hledani i v instalaci TeXu\n"
      "        --quiet         na terminal jen varovani a chyby, protokol .blg beze zmeny\n"
      "        --sort=JAZYK    radit podle Unicode a jazyka JAZYK (cs, sk, pl, de, en, ...)\n"
      "        --utf8          vsechny soubory i terminal v UTF-8 (prepinac znakove sady),\n"
      "                        text cteny ve slozene podobe NFC\n"
      "        --cp1250        znakova sada Windows-1250 (prepinac znakove sady jako /i)\n"
      "        --bib-encoding=SADA  v behu UTF-8 se databaze, ktera neni v UTF-8, cte v sade "
      "SADA:\n"
      "                        cp1250, iso8859-2, cp852, kamenicky, pclatin2, koi8cs, cork\n"
      "        --marked-capitals  ve jmenech se velke pismeno s diakritikou pocita za velke\n"
      "        --tex-accents   pismeno psane akcentem TeXu ({\\v C}, \\'a) je pro purify$ tim "
      "pismenem\n"
      "        --whole-words   slovo delsi nez radek (URL, DOI) se pise cele, nikdy se nedeli "
      "znakem %\n"
      "        --warnings-ok   beh, jehoz nejhorsi zpravou je varovani, konci kodem 0\n"
      "        --modern        --large-tables --utf8 --long-names --marked-capitals --tex-accents\n"
      "                        --whole-words --warnings-ok najednou\n";
  // Whether the build has the TeX installation's search library is a choice of the build.
  const std::string version = std::string("varnok 0.2.0\nkpathsea: ") +
                              (tex_search_has_library() ? "yes" : "no") +
                              ", icu: yes\nlicence: MIT (Expat), the text in the file LICENSE\n";
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string text;
  };
  const Case cases[] = {
      {"help alone", {"--help"}, opening + kUsage + long_options},
      {"help with a name and a known switch",
       {"paper", "/i", "--help"},
       opening + kUsage + long_options},
      {"version", {"--version"}, version},
      {"the first of the two", {"--version", "--help"}, version},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    EXPECT_EQ(0, exit_code_of([&] { parse(c.arguments); }));
    EXPECT_EQ(c.text, terminal_text());
  }
}

TEST_F(CommandLineTest, AOneLetterDriveVariableOverridesTheSwitch) {
  struct Case {
    const char* name;
    const char* switch_argument;  // or null
    const char* variable;         // VANTODRV, or null for unset
    char drive;
  };
  const Case cases[] = {
      {"switch, variable unset", "/pv:d", nullptr, 'd'},
      {"switch and one letter", "/pv:d", "e", 'e'},
      {"capital letter", "/pv:d", "E", 'e'},
      {"two characters keep the switch", "/pv:d", "ef", 'd'},
      {"empty keeps the switch", "/pv:d", "", 'd'},
      {"a digit keeps the switch", "/pv:d", "1", 'd'},
      {"variable alone", nullptr, "f", 'f'},
      {"neither", nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    if (c.variable != nullptr) {
      setenv("VANTODRV", c.variable, 1);
    } else {
      unsetenv("VANTODRV");
    }
    // The run stops at the prompt that follows the name whose files cannot be opened.
    std::string no_input;
    FILE* input = text_input(no_input);
    g_run->frame.input = input;
    std::vector<std::string> arguments = {"varnok", "missing"};
    if (c.switch_argument != nullptr) arguments.insert(arguments.begin() + 1, c.switch_argument);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    EXPECT_EQ(3,
              exit_code_of([&] { run_program(static_cast<int>(arguments.size()), argv.data()); }));
    std::fclose(input);
    g_run->frame.input = nullptr;
    release_entry_string_store_memory();
    EXPECT_EQ(c.drive, g_run->frame.default_drive);
    EXPECT_EQ(
        "This is Varnok, Version 0.99c [3c]/0.1 beta CS\n"
        "I couldn't open file name `missing.aux'\n"
        "Please type input file name (no extension)--",
        terminal_text());
  }
  unsetenv("VANTODRV");
}

}  // namespace
}  // namespace varnok
