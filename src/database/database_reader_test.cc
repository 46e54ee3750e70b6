/*
 * Feeds small database texts to the reader and checks what it prints, the history it leaves and
 * what it stores in the cite table, the fields and the preamble list. The tests share the state
 * behind g_run, which is set up in a fixed order: the style first, then the citations, then the
 * database text. Tests that must change that state just before reading call prepare_read and
 * read_file separately instead of read_database. Tables of cases call next_case first in each
 * round, because the expected positions and error counts assume a fresh run.
 */
#include "database/database_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "database/database_test_fixture.h"

namespace varnok {
namespace {

class DatabaseReaderTest : public DatabaseTest {};

// KNUTH84 matches the cited Knuth84 because keys are compared in lower case. The loose "title =
// {x}" and the stray brace lie outside items, where the reader looks for nothing but "@".
TEST_F(DatabaseReaderTest, StoresCitedEntriesAndIgnoresTextBetweenItems) {
  start_style();
  cite("{Knuth84,lamport}");
  read_database(
      "Text before {with braces} and title = {x},\n"
      "@ARTICLE{KNUTH84,\n"
      "  TITLE = {The Art},\n"
      "  Year = 1984\n"
      "}\n"
      "between } items\n"
      "@misc(uncited, title = {skipped})\n"
      "@Book{lamport, title = \"LaTeX\", }\n"
      "and after the last one\n");
  expect_output("");
  expect_history(RunHistory::Spotless, 0);
  const CiteTable& c = g_run->cites;
  // The uncited entry takes no position: without a "*", match_entry_key clears store_entry for an
  // unknown key and its fields are passed over.
  ASSERT_EQ(2, c.next_cite);
  EXPECT_EQ("Knuth84", text_of(c.cite_keys[0]));  // the key keeps its cited spelling
  EXPECT_EQ(style_name("article"), c.entry_types[0]);
  EXPECT_EQ("The Art", field_at(0, "title"));
  EXPECT_EQ("1984", field_at(0, "year"));
  EXPECT_EQ("<missing>", field_at(0, "month"));
  EXPECT_EQ(style_name("book"), c.entry_types[1]);
  EXPECT_EQ("LaTeX", field("lamport", "title"));
  // Includes the line after the last item, which is read in the search for another "@".
  EXPECT_EQ(9, g_run->database.database_line_number);
}

// Each error leaves the scan position where it was found, and the search for the next "@" starts
// there. The entry for b on the second line must therefore be stored whatever went wrong on the
// first.
TEST_F(DatabaseReaderTest, SyntaxErrorsAreReportedAndTheRestOfTheItemIsSkipped) {
  struct Case {
    const char* name;
    const char* line;  // the first line of t.bib; the second holds an entry for b
    // Holds the message, the line number and the line split at the scan position. For "@book,{a}"
    // the split comes after "@book", since the scan stopped on the comma. A final "command" is
    // given where in_command was already set, which changes the skipping notice.
    std::string output;
  };
  // The echoed line shows what was folded in place: "@BOOK" and "@STRING" come back in lower case.
  // A key is folded in the scratch buffer instead, so the repeated entry still shows its "A".
  const Case cases[] = {
      {"no entry type", "@ {a}", error_report("You're missing an entry type", 1, "@ ", "{a}")},
      {"character after the entry type", "@book,{a}",
       error_report("\",\" immediately follows an entry type", 1, "@book", ",{a}")},
      {"no opener (the type is folded in the line)", "@BOOK a, title={x}}",
       error_report("I was expecting a `{' or a `('", 1, "@book ", "a, title={x}}")},
      {"no separator", "@book{a title={x}}",
       error_report("I was expecting a `,' or a `}'", 1, "@book{a ", "title={x}}")},
      {"no separator in parentheses", "@book(a title={x})",
       error_report("I was expecting a `,' or a `)'", 1, "@book(a ", "title={x})")},
      {"no field name", "@book{a, ={x}}",
       error_report("You're missing a field name", 1, "@book{a, ", "={x}}")},
      {"character after the field name", "@book{a, ti{tle={x}}",
       error_report("\"{\" immediately follows a field name", 1, "@book{a, ti", "{tle={x}}")},
      {"no equals sign", "@book{a, title {x}}",
       error_report("I was expecting an \"=\"", 1, "@book{a, title ", "{x}}")},
      {"no field part", "@book{a, title = (x)}",
       error_report("You're missing a field part", 1, "@book{a, title = ", "(x)}")},
      {"character after a macro name", "@book{a, title = jan(}",
       error_report("\"(\" immediately follows a field part", 1, "@book{a, title = jan", "(}")},
      {"unbalanced braces", "@book{a, title = \"x}y\"}",
       error_report("Unbalanced braces", 1, "@book{a, title = \"x", "}y\"}")},
      {"letters after a number", "@book{a, title = 12ab}",
       error_report("I was expecting a `,' or a `}'", 1, "@book{a, title = 12", "ab}")},
      {"repeated entry", "@book{a, title={one}} @book{A, title={two}}",
       error_report("Repeated entry", 1, "@book{a, title={one}} @book{A", ", title={two}}")},
      {"string without equals sign", "@STRING{jan 1}",
       error_report("I was expecting an \"=\"", 1, "@string{jan ", "1}", "command")},
      {"no string name", "@string{=x}",
       error_report("You're missing a string name", 1, "@string{", "=x}", "command")},
      {"string not closed", "@string{jan = {x} y}",
       error_report("Missing \"}\" in string command", 1, "@string{jan = {x} ", "y}", "command")},
      {"string opened with a parenthesis", "@string(jan = {x}}",
       error_report("Missing \")\" in string command", 1, "@string(jan = {x}", "}", "command")},
      {"preamble not closed", "@preamble{ {x} {y}}",
       error_report("Missing \"}\" in preamble command", 1, "@preamble{ {x} ", "{y}}", "command")},
      {"preamble without opener", "@preamble x",
       error_report("I was expecting a `{' or a `('", 1, "@preamble ", "x", "command")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_style();
    cite("{a,b}");
    read_database(std::string(c.line) + "\n@misc{b, title = {after}}\n");
    expect_output(c.output);
    expect_history(RunHistory::ErrorIssued, 1);
    // Shows that reading recovered, which the error text alone would not prove.
    EXPECT_EQ("after", field("b", "title"));
  }
}

// The type is stored once the key matches, and a value is stored before the character after it is
// checked. An error therefore loses only what follows: in "12ab" the 12 is kept, "ab" is reported
// and the year is never reached.
TEST_F(DatabaseReaderTest, WhatWasReadBeforeAnErrorStaysStored) {
  start_style();
  cite("{a,b}");
  read_database(
      "@book{a, title = 12ab, year = {1}}\n"
      "@book{b, title={one}} @book{B, title={two}}\n"
      "@preamble{ {x} {y}}\n");
  EXPECT_EQ(style_name("book"), g_run->cites.entry_types[0]);
  EXPECT_EQ("12", field("a", "title"));
  EXPECT_EQ("<missing>", field("a", "year"));
  EXPECT_EQ("one", field("b", "title"));
  // The value {x} is stored and counted before the missing closer is noticed, so a faulty command
  // still leaves its text.
  ASSERT_EQ(1, g_run->database.preamble_count);
  EXPECT_EQ("x", text_of(g_run->database.preamble_texts[0]));
  expect_history(RunHistory::ErrorIssued, 3);
}

// White space inside an item may run over line ends, so the error appears only when no further
// line can be read. The scan position is then at the end of the last line, which leaves the second
// half of the split empty.
TEST_F(DatabaseReaderTest, TheEndOfTheFileInsideAnItemIsAnError) {
  struct Case {
    const char* name;
    const char* content;
    std::string output;
  };
  // Some texts end without a line end, to show that the last line is counted either way. An item
  // that breaks off right after "@" is reported as an entry, since in_command is set only once a
  // command name has been recognised.
  const Case cases[] = {
      {"inside a braced value", "@book{a, title = {x\n",
       error_report("Illegal end of database file", 1, "@book{a, title = {x", "")},
      {"after the entry type", "@book\n",
       error_report("Illegal end of database file", 1, "@book", "")},
      {"after the comma", "@misc{b, title = {b}}\n@book{a,",
       error_report("Illegal end of database file", 2, "@book{a,", "")},
      {"after an at sign", "@misc{b, title = {b}}\n@\n",
       error_report("Illegal end of database file", 2, "@", "")},
      {"inside a string command", "@string{jan = \"Jan",
       error_report("Illegal end of database file", 1, "@string{jan = \"Jan", "", "command")},
      // An entry that is not stored is scanned all the same; the last line read was empty.
      {"inside an uncited entry", "@book{zz, title = {x\n\n",
       "Illegal end of database file---line 2 of file t.bib\n : \n : \n"
       "(Error may have been on previous line)\n"
       "I'm skipping whatever remains of this entry\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_style();
    cite("{a,b}");
    read_database(c.content);
    expect_output(c.output);
    expect_history(RunHistory::ErrorIssued, 1);
  }
}

// "@comment" ends right after its name, so its braces protect nothing: the "@" in "a@b" begins an
// item of type "b", which the "}" then makes an error. On the second line, the search after the
// error at "(x)" finds the entry for b inside the one for a.
TEST_F(DatabaseReaderTest, AnAtSignAnywhereBeginsAnItem) {
  start_style();
  cite("{a,b}");
  read_database(
      "@comment{mail to a@b} junk\n"
      "@misc{a, title = (x) @misc{b, title = {y}}}\n");
  expect_output(
      error_report("\"}\" immediately follows an entry type", 1, "@comment{mail to a@b", "} junk") +
      error_report("You're missing a field part", 2,
                   "@misc{a, title = ", "(x) @misc{b, title = {y}}}"));
  expect_history(RunHistory::ErrorIssued, 2);
  // The entry for a keeps its type, because that was stored before its title failed.
  EXPECT_EQ(style_name("misc"), g_run->cites.entry_types[0]);
  EXPECT_EQ("y", field("b", "title"));
}

// The file itself is at its end once its last line has been read, so database_file_at_end must
// look for unscanned text on the line first. Without that check the loop would stop after the
// entry for a.
TEST_F(DatabaseReaderTest, EveryItemOnTheLastLineIsRead) {
  struct Case {
    const char* name;
    const char* content;
    std::string output;
  };
  const Case cases[] = {
      {"two entries on the only line", "@misc{a, title={x}} @misc{b, title={y}}\n", ""},
      {"without a line end", "@misc{a, title={x}} @misc{b, title={y}}", ""},
      {"after other lines and a comment",
       "\n@comment\n@misc{a, title={x}} @comment @misc{b, title={y}}", ""},
      {"after an error on that line", "@misc{a, title={x} junk} @misc{b, title={y}}",
       error_report("I was expecting a `,' or a `}'", 1, "@misc{a, title={x} ",
                    "junk} @misc{b, title={y}}")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_style();
    cite("{a,b}");
    read_database(c.content);
    expect_output(c.output);
    EXPECT_EQ("x", field("a", "title"));
    EXPECT_EQ("y", field("b", "title"));
  }
}

TEST_F(DatabaseReaderTest, AnEmptyFileIsAtItsEndAtOnce) {
  start_style();
  cite("{a}");
  prepare_read();
  write_file("t.bib", "");
  ASSERT_TRUE(open_file_for_reading(g_run->frame.database_files[0], "t.bib"));
  // Characters left on the line would count as unread input, so the scan position has to be at the
  // end of the line for the file alone to decide.
  g_run->line.scan_pos = g_run->line.line_length;
  EXPECT_TRUE(database_file_at_end());
  close_file(g_run->frame.database_files[0]);
  read_file("@misc{a}\n\n");
  // After the entry one empty line is still unread, so the reader is called once more; it counts
  // that line and returns without an item.
  EXPECT_EQ(2, g_run->database.database_line_number);
  EXPECT_EQ(style_name("misc"), g_run->cites.entry_types[0]);
}

// Forms that must be accepted silently. In the entry opened with "(", the key scan stops at a
// comma or white space but not at "}", which gives the key "a}b". An empty key is a key of length
// zero, not an error.
TEST_F(DatabaseReaderTest, EntryForms) {
  struct Case {
    const char* name;
    const char* content;
    const char* key;
    const char* title;
  };
  const Case cases[] = {
      {"no fields", "@misc{a}", "a", "<missing>"},
      {"a comma before the closer", "@misc{a,}", "a", "<missing>"},
      {"a comma after the last field", "@misc{a, title = {x}, }", "a", "x"},
      {"a brace in a key in parentheses", "@misc(a}b, title = {x})", "a}b", "x"},
      {"the comma on the next line", "@misc{a\n, title = {x}}", "a", "x"},
      {"an empty key", "@misc{, title = {x}}", "", "x"},
      {"white space between all tokens", "@misc { a , title = {x} }", "a", "x"},
      {"one token a line", "@misc\n{\na\n,\ntitle\n=\n{x}\n}", "a", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_style();
    // The "*" stores an entry under any key, so the odd keys need not be cited, and each one lands
    // at position 0.
    cite("{*}");
    read_database(c.content);
    expect_output("");
    ASSERT_EQ(1, g_run->cites.next_cite);
    EXPECT_EQ(c.key, text_of(g_run->cites.cite_keys[0]));
    EXPECT_EQ(style_name("misc"), g_run->cites.entry_types[0]);
    EXPECT_EQ(c.title, field_at(0, "title"));
  }
}

// An undefined type costs only a warning, and the entry's fields are still stored. The first title
// wins over a repeated one, and the warning names the key as cited, "b", not as written, "B". The
// uncited entry gives no warning, because its type is not checked and its fields are not stored.
TEST_F(DatabaseReaderTest, WarningsAboutTypesAndRepeatedFieldsAreCounted) {
  start_style();
  cite("{a,b,c}");
  read_database(
      "@unknown{a, title = {x}}\n"
      "@misc{B, title = {one}, TITLE = {two}, note = {dropped}, year = {y}}\n"
      "@write${c}\n"
      "@unknown{zz, title = nomacro, title = {again}}\n");
  expect_output(
      "Warning--entry type for \"a\" isn't style-file defined\n"
      "--line 1 of file t.bib\n"
      "Warning--I'm ignoring b's extra \"title\" field\n"
      "--line 2 of file t.bib\n"
      "Warning--entry type for \"c\" isn't style-file defined\n"
      "--line 3 of file t.bib\n");
  expect_history(RunHistory::WarningIssued, 3);
  const CiteTable& c = g_run->cites;
  // Differs from ENTRY_TYPE_NONE, which means that no entry has been read; a second entry for a
  // would still be recognised as repeated.
  EXPECT_EQ(ENTRY_TYPE_UNDEFINED, c.entry_types[0]);
  EXPECT_EQ("x", field("a", "title"));
  EXPECT_EQ(style_name("misc"), c.entry_types[1]);
  EXPECT_EQ("one", field("b", "title"));
  EXPECT_EQ("y", field("b", "year"));
  EXPECT_EQ(ENTRY_TYPE_UNDEFINED, c.entry_types[2]);  // a built-in's name is no entry type
  EXPECT_EQ(3, c.next_cite);
}

// At first b has position 0 and d position 1. The new key a takes position 1, then D is found and
// moves to 2, and c gets 3, while b keeps its place before the "*". The second d is refused
// because position 2 has a type, and the second A because position 1 is already marked as read.
TEST_F(DatabaseReaderTest, WithTheStarEntriesFollowTheDatabaseOrder) {
  start_style();
  cite("{b,*,d}");
  read_database(
      "@misc{a, title = {A}}\n"
      "@misc{D, title = {D}}\n"
      "@misc{b, title = {B}}\n"
      "@misc{c, title = {C}, crossref = {zz}}\n"
      "@misc{d, title = {again}}\n"
      "@misc{A, title = {again}}\n");
  expect_output(error_report("Repeated entry", 5, "@misc{d", ", title = {again}}") +
                error_report("Repeated entry", 6, "@misc{A", ", title = {again}}"));
  const CiteTable& c = g_run->cites;
  ASSERT_EQ(4, c.next_cite);  // no position for the cross reference
  const char* keys[] = {"b", "a", "d", "c"};
  const char* titles[] = {"B", "A", "D", "C"};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(keys[p], text_of(c.cite_keys[p]));
    EXPECT_EQ(titles[p], field_at(p, "title"));
    EXPECT_EQ(style_name("misc"), c.entry_types[p]);
  }
  EXPECT_EQ("zz", field_at(3, "crossref"));
  EXPECT_EQ(0x02, c.cited_entry_read[0]);  // d, cited after the "*" at position 1, was found
}

// Here x and y start at positions 0 and 1. The entry "new" takes position 0 and overwrites the key
// of x there, so entry_order is what still tells which key was cited at a position. Y then matches
// y, whose spelling is kept.
TEST_F(DatabaseReaderTest, AKeyCitedAfterTheStarWithoutEntryKeepsItsSavedKey) {
  start_style();
  cite("{*,x,y}");
  read_database("@misc{new, title = {N}}\n@misc{Y, title = {Y}}\n");
  expect_output("");
  const CiteTable& c = g_run->cites;
  ASSERT_EQ(2, c.next_cite);
  EXPECT_EQ("new", text_of(c.cite_keys[0]));
  EXPECT_EQ("y", text_of(c.cite_keys[1]));
  EXPECT_EQ("Y", field_at(1, "title"));
  EXPECT_EQ("x", text_of(c.entry_order[0]));  // the key of x is still known for the warning
  // Bit 1 stands for y; bit 0 stays clear because x had no entry, even though position 0 is now in
  // use.
  EXPECT_EQ(0x02, c.cited_entry_read[0]);
}

TEST_F(DatabaseReaderTest, AtMostTwentyPreamblesAreKept) {
  start_style();
  cite("{a}");
  std::string content = "@preamble{\" p1 \"}\n";
  for (int i = 2; i <= 21; ++i) content += "@PREAMBLE(\"p" + std::to_string(i) + "\")\n";
  read_database(content);
  // The limit is checked before the opener is read, so the split falls right after the command
  // name and no twenty-first text is stored.
  expect_output(error_report("You've exceeded 20 preamble commands", 21, "@preamble", "(\"p21\")",
                             "command"));
  const DatabaseState& d = g_run->database;
  ASSERT_EQ(20, d.preamble_count);
  EXPECT_EQ(" p1 ", text_of(d.preamble_texts[0]));  // a command's value keeps its spaces
  for (int i = 1; i < 20; ++i) {
    EXPECT_EQ("p" + std::to_string(i + 1), text_of(d.preamble_texts[i]));
  }
}

TEST_F(DatabaseReaderTest, ThePreambleLimitCountsEveryDatabaseFile) {
  start_style();
  cite("{a}");
  std::string twenty;
  for (int i = 1; i <= 20; ++i) twenty += "@preamble{\"p" + std::to_string(i) + "\"}\n";
  read_database(twenty);
  expect_output("");
  // Reads a second text in the same run: the preamble count goes on from 20, while the line number
  // in the error starts again. The entry before the refused command is still stored.
  read_file("@misc{a}\n@preamble{\"more\"}\n");
  expect_output(error_report("You've exceeded 20 preamble commands", 2, "@preamble", "{\"more\"}",
                             "command"));
  EXPECT_EQ(20, g_run->database.preamble_count);
  EXPECT_EQ(style_name("misc"), g_run->cites.entry_types[0]);
}

// A position marked as read must have an entry type. Finding the mark without one,
// report_repeated_entry ends the run instead of reporting a repeated entry.
TEST_F(DatabaseReaderTest, AnEntryMarkedAsReadWithoutTypeIsAConfusion) {
  start_style();
  cite("{*,a}");
  prepare_read();
  g_run->cites.cited_entry_read[0] = 0x01;  // as if a had been read, but it has no entry type
  // The confusion does not return to its caller, so the read runs inside exit_code_of, which gives
  // the exit code back to the test.
  EXPECT_EQ(3, exit_code_of([this] { read_file("@misc{a}\n"); }));
  expect_output(
      "The cite list is messed up---this can't happen\n"
      "*Please notify the Quillon maintainer*\n"
      "Aborted at line 1 of file t.bib\n"
      "(That was a fatal error)\n");
}

// The list starts with room for 20 texts and grows when the twenty-first arrives, to double its
// size or to the ceiling if that is lower. With a ceiling of 25 it grows from 20 to 25, not 40,
// and the twenty-sixth preamble is refused before any further growth.
TEST_F(DatabaseReaderTest, UnderLargeTablesPreamblesAreKeptUpToTheirCeiling) {
  struct Case {
    const char* name;
    int32_t ceiling;  // 0 keeps that of the option
    int written;
    int kept;
    std::string output;
  };
  const Case cases[] = {
      {"thirty preambles", 0, 30, 30, ""},
      {"the twenty-sixth over a ceiling of 25", 25, 26, 25,
       error_report("You've exceeded 25 preamble commands", 26, "@preamble", "(\"p26\")",
                    "command")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    use_large_tables();
    start_style();
    // Set after the large tables are chosen, so that it replaces the ceiling that came with them.
    if (c.ceiling != 0) g_run->capacities.max_preambles = c.ceiling;
    cite("{a}");
    std::string content;
    for (int i = 1; i <= c.written; ++i) content += "@PREAMBLE(\"p" + std::to_string(i) + "\")\n";
    // The entry comes last to show that reading goes on after a refused preamble.
    read_database(content + "@misc{a}\n");
    expect_output(c.output);
    const DatabaseState& d = g_run->database;
    ASSERT_EQ(c.kept, d.preamble_count);
    for (int i = 0; i < c.kept; ++i) {
      EXPECT_EQ("p" + std::to_string(i + 1), text_of(d.preamble_texts[static_cast<size_t>(i)]));
    }
    EXPECT_EQ(style_name("misc"), g_run->cites.entry_types[0]);
  }
}

}  // namespace
}  // namespace varnok
