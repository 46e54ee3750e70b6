/*
 * Runs the two name built-ins inside a live run and compares what they leave behind with tables of
 * expected results. Operands go through the literal stack: a helper pushes them, calls the
 * built-in and pops the result, and the printed messages are then often compared as well. All
 * tests work on the shared state behind g_run, so rows are set apart by next_row(), or by
 * restart() and begin() where tables, options or the code page change. The later tests take the
 * same calls to the limits of the scratch buffer, and then to national letters and Unicode
 * escapes.
 */
#include "builtins/name_format.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/literal_stack.h"
#include "frame/run.h"
#include "support/builtin_fixture.h"

namespace varnok {
namespace {

// Formats used throughout: full first, von, last and jr parts; von, last and abbreviated first
// names after a comma; abbreviated first names in front.
constexpr char FULL[] = "{ff }{vv }{ll}{, jj}";
// A group whose part is empty is dropped with all its punctuation, so a name without first names
// gets no stray comma. The tie after the von part turns into a space once that part has three text
// characters: "van" gives "van Beethoven".
constexpr char LAST_FIRST[] = "{vv~}{ll}{, f.}";
// The period after the last initial comes from the format; those between initials are put in by
// the default separators. "L." counts two text characters, so its tie stays, while "J.-P." counts
// five and its tie becomes a space.
constexpr char INITIALS[] = "{f.~}{vv~}{ll}{, jj}";

// Both helpers leave the stack as they found it, because each built-in pushes one result even
// after reporting an error, and the helper pops it.
class NameFormatTest : public BuiltinRun {
 protected:
  // The operands are pushed in the order names, number, format, because the built-in pops them in
  // reverse. Both texts are pooled before the first push.
  static std::string format_name(const std::string& names, int32_t n, const std::string& format) {
    const StrId names_text = pooled(names);
    const StrId format_text = pooled(format);
    push_string(names_text);
    push_integer(n);
    push_string(format_text);
    builtin_format_name();
    return pop_text();
  }

  // The count comes back as an integer literal. A wrong operand can't be tried through this
  // helper, which pushes a string in each call.
  static int32_t num_names(const std::string& names) {
    push_string(pooled(names));
    builtin_num_names();
    return pop_integer();
  }

  // Compares the whole text on the terminal and in the log, not a part of it, so an empty
  // expectation asserts that nothing was printed.
  void expect_messages(const std::string& expected) {
    EXPECT_EQ(expected, terminal_text());
    EXPECT_EQ(expected, log_text());
  }
};

TEST_F(NameFormatTest, NumNamesCountsTheNamesBetweenAnds) {
  struct Case {
    const char* names;
    int32_t expected;
  };
  // An "and" counts only with white space on both sides within the current pass. "Alpha and" stays
  // one name because nothing follows the "d", while "Alpha and " gives two: the first pass stops
  // at the last space, which is still inside the list, so another, blank name is counted. In
  // "Alpha and and Beta" the second pass begins at the space between the two words, and that space
  // serves as the white space before the second "and", which makes three.
  const Case cases[] = {
      {"", 0},
      {"   ", 1},
      {"Alpha", 1},
      {"Alpha and Beta", 2},
      {"Alpha AND Beta aNd Gamma", 3},
      {"A\tand\tB", 2},
      {"{Alpha and Beta}", 1},
      {"Alpha and", 1},
      {"and Beta", 1},
      {"Alpha and ", 2},
      {"Alpha andBeta", 1},
      {"Ann and Andy", 2},
      {"Sand and Band", 2},
      {"{Alpha} and Beta", 2},
      {"{Alpha}and Beta", 1},
      {"Alpha and and Beta", 3},
      {"Alpha {and} Beta", 1},
      {"Alpha {x}and Beta", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    next_row();
    EXPECT_EQ(c.expected, num_names(c.names));
    expect_messages("");
  }
}

// The search for the end of a name looks at many characters at a time: an "and" (in either case),
// a brace group or a word that only starts like "and" must be found wherever it stands, and the
// characters left in the buffer after a shorter list must never count.
TEST_F(NameFormatTest, NamesEndAtAnAndWhereverItStands) {
  // The "a" of "and" stands at index before + 1, so it moves from 2 to 41 and crosses the edges of
  // the sixteen-character chunks at 16 and 32.
  for (int before = 1; before <= 40; ++before) {
    const std::string first(static_cast<size_t>(before), 'x');
    SCOPED_TRACE(before);
    next_row();
    EXPECT_EQ(2, num_names(first + " and Yy"));
    EXPECT_EQ(2, num_names(first + " AND Yy"));
    // The next three lists hold an "and" that must not end the name: the first has no white space
    // after the "d", the second lies inside braces, and the third has a bracket instead of white
    // space before it.
    EXPECT_EQ(1, num_names(first + " andy Yy"));
    EXPECT_EQ(1, num_names("{" + first + " and} Yy"));
    EXPECT_EQ(1, num_names(first + " [and] Yy"));
    // Checks the end of the name as well as the count. For "x and Yy" the pass stops at index 5,
    // the space after "and"; four less is 1, the space before it, so the name is exactly "x".
    EXPECT_EQ(first, format_name(first + " and Yy", 1, "{ll}"));
    EXPECT_EQ("Yy", format_name(first + " aNd Yy", 2, "{ll}"));
    // A longer list leaves an "and" in the buffer past the end of this one.
    EXPECT_EQ(3, num_names(first + " and Yy and " + first));
    // A chunk may reach past the end of the list, so a hit there must be cut back to the list's
    // length instead of being taken as an "and".
    EXPECT_EQ(1, num_names(first));
    expect_messages("");
  }
}

TEST_F(NameFormatTest, NumNamesWarnsAboutUnbalancedBraces) {
  // The unmatched brace is reported but does not stop the search, so the "and" after it still
  // separates two names.
  EXPECT_EQ(2, num_names("Alpha } and Beta"));
  expect_messages(unbalanced_warning("Alpha } and Beta"));
  EXPECT_EQ(RunHistory::WarningIssued, g_run->history.run_history);

  next_row();
  // Here the open group swallows the rest of the list, and the warning comes when the second pass
  // reaches the end with the brace still open.
  EXPECT_EQ(2, num_names("Alpha and {Beta"));
  expect_messages(unbalanced_warning("Alpha and {Beta"));

  next_row();
  push_integer(4);
  builtin_num_names();
  // The type is read from the stack before the pop, to show that a wrong operand leaves an integer
  // 0 there and not an empty string.
  EXPECT_EQ(LiteralType::Integer, g_run->stack.types[0]);
  EXPECT_EQ(0, pop_literal().value);
  expect_messages("4 is an integer literal, not a string,\n" + ERROR_CONTEXT);
}

TEST_F(NameFormatTest, FormatNameSplitsAndFormatsTheParts) {
  struct Case {
    const char* name;
    const char* names;
    // Names are numbered from 1. With 0 or a negative number no name is looked for, so an empty
    // name is formatted and nothing is reported.
    int32_t n;
    const char* format;
    const char* expected;
  };
  // Default separators depend on the text written so far in the group, counted from its start. For
  // "A B C D Last" the first gap follows "A.", two characters, and gets a tie; the second follows
  // "A.~B.", five characters, and gets a space; the gap before the last initial gets a tie
  // whatever the length. In "{, f.}" the comma and the space count too, so ", C." already has four
  // characters and the first gap is a space.
  const Case cases[] = {
      {"a lower-case particle is the von part", "Ludwig van Beethoven", 1, FULL,
       "Ludwig van Beethoven"},
      {"von and last first, initials after the comma", "Ludwig van Beethoven", 1, LAST_FIRST,
       "van Beethoven, L."},
      {"a short initial keeps its tie, a long von part gets a space", "Ludwig van Beethoven", 1,
       INITIALS, "L.~van Beethoven"},
      {"a capitalised particle belongs to the first names", "Ludwig Van Beethoven", 1, FULL,
       "Ludwig~Van Beethoven"},
      {"a single lower-case word is the last name", "aristotle", 1, FULL, "aristotle"},
      {"several von words and a two-word last name",
       "Charles Louis Xavier Joseph de la Vallee Poussin", 1, LAST_FIRST,
       "de~la Vallee~Poussin, C. L. X.~J."},
      {"initials of a hyphenated first name keep the hyphen", "Jean-Paul Sartre", 1, INITIALS,
       "J.-P. Sartre"},
      {"full hyphenated first name", "Jean-Paul Sartre", 1, FULL, "Jean-Paul Sartre"},
      {"a tie between first names is kept", "Jean~Paul Sartre", 1, INITIALS, "J.~P. Sartre"},
      {"the first separator after a word is the one recorded", "Jean- Paul Sartre", 1, INITIALS,
       "J.-P. Sartre"},
      {"white space before a hyphen wins", "  Jean  -  Paul   Sartre  ", 1, FULL,
       "Jean~Paul Sartre"},
      {"a hyphen joins the words of the last name", "Marie Curie-Sklodowska", 1, "{ll}{, f.}",
       "Curie-Sklodowska, M."},
      {"a tie does not join the words of the last name", "Marie Curie~Sklodowska", 1, "{ll}{, f.}",
       "Sklodowska, M.~C."},
      {"ties after the first and before the last of three initials", "John Ronald Reuel Tolkien", 1,
       "{f.~}{ll}", "J.~R.~R. Tolkien"},
      {"a space between initials once the text is long", "A B C D Last", 1, "{f.~}{ll}",
       "A.~B. C.~D. Last"},
      {"one comma: last, then first names", "Beethoven, Ludwig van", 1, FULL,
       "Ludwig~van Beethoven"},
      {"one comma: von before the last name", "van Beethoven, Ludwig", 1, "{vv~}{ll}{, ff}",
       "van Beethoven, Ludwig"},
      {"one comma: two von words", "de la Fontaine, Jean", 1, "{vv~}{ll}", "de~la Fontaine"},
      {"two commas: the middle is the jr part", "Ford, Jr., Henry", 1, FULL, "Henry Ford, Jr."},
      {"two commas with initials", "Ford, Jr., Henry", 1, INITIALS, "H.~Ford, Jr."},
      {"a comma before every word leaves von and last empty", ", Jean", 1, "{ff }{ll}", "Jean "},
      {"a braced group is one word", "{Barnes and Noble, Inc.}", 1, "{ll}",
       "{Barnes and Noble, Inc.}"},
      {"a special character in the last name", "Karel {\\v C}apek", 1, "{f.~}{ll}",
       "K.~{\\v C}apek"},
      {"an initial that is a special character is written whole", "{\\v S}imon Bolivar", 1,
       "{f.~}{ll}", "{\\v S}.~Bolivar"},
      {"an accented capital then small letters starts the von part", "Jan \x92imon Novak", 1,
       "{vv}|{ll}|{ff}", "\x92imon|Novak|Jan"},
      {"the same word with a special character for the capital does not", "Jan {\\v S}imon Novak",
       1, "{vv}|{ll}|{ff}", "|Novak|Jan~{\\v S}imon"},
      {"an initial that is an accented letter", "Bolivar, \x92imon", 1, "{f.~}{ll}",
       "\x92.~Bolivar"},
      {"a special character with a lower-case name is von", "Anders {\\o}ster Berg", 1, "{vv}|{ll}",
       "{\\o}ster|Berg"},
      {"a special character with a capital name is not", "Anders {\\O}ster Berg", 1, "{vv}|{ll}",
       "|Berg"},
      {"the second of two names", "Alpha Beta and Gamma Delta", 2, "{ff }{ll}", "Gamma Delta"},
      {"the first of two names", "Alpha Beta and Gamma Delta", 1, "{ff }{ll}", "Alpha Beta"},
      {"a number of 0 selects an empty name", "Alpha Beta", 0, "x{ll}y", "xy"},
      {"a negative number selects an empty name", "Alpha Beta", -1, "x{ll}y", "xy"},
      {"groups without letters are plain text", "Jan Novak", 1, "{ll}{ -- }{!}", "Novak -- !"},
      {"the group's own separator joins initials", "John Ronald Reuel Tolkien", 1, "{f{.}.~}{ll}",
       "J.R.R. Tolkien"},
      {"the group's own separator joins full names", "John Ronald Reuel Tolkien", 1, "{ff{_}}",
       "John_Ronald_Reuel"},
      {"a nested group is written with its braces", "John Tolkien", 1, "{ll {(x)}}",
       "Tolkien {(x)}"},
      {"two ties at the end of a group become one", "John Tolkien", 1, "{ll~~}", "Tolkien~"},
      {"a tie after a long group becomes a space", "John Tolkien", 1, "{ll~}", "Tolkien "},
      {"a tie after a short group stays", "Jo Li", 1, "{ll~}", "Li~"},
  };
  // In the separator rows only the first separator after a word is recorded: "Jean- Paul" keeps
  // the hyphen, while "Jean  -  Paul" keeps the space. In the rows with byte 0x92 the accented
  // letter is passed over and the small "i" decides, so the word is a von particle; in "{\v
  // S}imon" the capital S inside the special character decides against it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_row();
    EXPECT_EQ(c.expected, format_name(c.names, c.n, c.format));
    expect_messages("");
  }
}

TEST_F(NameFormatTest, FormatNameReportsFaultsAndStillPushesAResult) {
  struct Case {
    const char* name;
    const char* names;
    int32_t n;
    const char* format;
    const char* expected;
    std::string messages;
    // An error outranks a warning here: "Smith} John" causes both, and the history expected is
    // ErrorIssued.
    RunHistory history;
  };
  // Faults are dropped or passed over so that formatting can go on. With too few names the start
  // stays at the last one found, so asking for name 3 of two formats the second. In "A, B, C, D"
  // the third comma is reported but not recorded: the first two still bound the last and jr parts,
  // and "C" and "D" are both first names. A group with an illegal letter writes nothing, while the
  // other groups are still written.
  const Case cases[] = {
      {"too few names formats the last", "Alpha Beta and Gamma Delta", 3, "{ff }{ll}",
       "Gamma Delta", "There aren't 3 names in \"Alpha Beta and Gamma Delta\"\n" + ERROR_CONTEXT,
       RunHistory::ErrorIssued},
      {"no name at all", "", 1, "{ff }{ll}", "", "There is no name in \"\"\n" + ERROR_CONTEXT,
       RunHistory::ErrorIssued},
      {"a comma at the end is dropped", "Smith, John,", 1, "{ff }{ll}", "John Smith",
       "Name 1 in \"Smith, John,\" has a comma at the end\n" + ERROR_CONTEXT,
       RunHistory::ErrorIssued},
      {"each comma at the end is reported", "Smith, John, ,", 1, "{ff }{ll}", "John Smith",
       "Name 1 in \"Smith, John, ,\" has a comma at the end\n" + ERROR_CONTEXT +
           "Name 1 in \"Smith, John, ,\" has a comma at the end\n" + ERROR_CONTEXT,
       RunHistory::ErrorIssued},
      {"a third comma is ignored", "A, B, C, D", 1, FULL, "C~D A, B",
       "Too many commas in name 1 of \"A, B, C, D\"\n" + ERROR_CONTEXT, RunHistory::ErrorIssued},
      {"an unmatched closing brace in a name is dropped", "Smith} John", 1, "{ff }{ll}",
       "Smith John",
       unbalanced_warning("Smith} John") + "Name 1 of \"Smith} John\" isn't brace balanced\n" +
           ERROR_CONTEXT,
       RunHistory::ErrorIssued},
      {"an unbalanced name before the chosen one", "Alpha } and Beta", 2, "{ll}", "Beta",
       unbalanced_warning("Alpha } and Beta"), RunHistory::WarningIssued},
      {"two letters in a group", "Jan Novak", 1, "{fl}", "",
       "The format string \"{fl}\" has an illegal brace-level-1 letter\n" + ERROR_CONTEXT,
       RunHistory::ErrorIssued},
      {"a letter other than f, v, l and j", "Jan Novak", 1, "{x}{ll}", "Novak",
       "The format string \"{x}{ll}\" has an illegal brace-level-1 letter\n" + ERROR_CONTEXT,
       RunHistory::ErrorIssued},
      {"an unmatched closing brace in the format", "Jan Novak", 1, "{ll}}", "Novak",
       unbalanced_warning("{ll}}"), RunHistory::WarningIssued},
      {"a group cut off by the end of the format", "Jan Novak", 1, "{ll}{ff", "Novak",
       unbalanced_warning("{ll}{ff"), RunHistory::WarningIssued},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_row();
    EXPECT_EQ(c.expected, format_name(c.names, c.n, c.format));
    expect_messages(c.messages);
    EXPECT_EQ(c.history, g_run->history.run_history);
  }
}

// All three operands are popped before the first is checked, so one empty string is the whole
// result whichever of them is wrong. Each row has a single wrong operand and so expects a single
// message.
TEST_F(NameFormatTest, FormatNameWithWrongOperandsPushesTheEmptyString) {
  struct Case {
    const char* name;
    bool names_is_string;
    bool n_is_integer;
    bool format_is_string;
    std::string messages;
  };
  const Case cases[] = {
      {"the format", true, true, false, "7 is an integer literal, not a string,\n" + ERROR_CONTEXT},
      {"the number", true, false, true,
       "\"1\" is a string literal, not an integer,\n" + ERROR_CONTEXT},
      {"the names", false, true, true, "5 is an integer literal, not a string,\n" + ERROR_CONTEXT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_row();
    // The pushes must keep the order names, number, format even when a literal of the wrong type
    // takes a place.
    if (c.names_is_string) {
      push_string(pooled("Jan Novak"));
    } else {
      push_integer(5);
    }
    if (c.n_is_integer) {
      push_integer(1);
    } else {
      push_string(pooled("1"));
    }
    if (c.format_is_string) {
      push_string(pooled("{ll}"));
    } else {
      push_integer(7);
    }
    builtin_format_name();
    EXPECT_EQ("", pop_text());
    expect_messages(c.messages);
  }
}

TEST_F(NameFormatTest, TheResultFillsTheScratchBufferExactly) {
  const std::string last(1500, 'x');
  // Twice 1500 characters is exactly the capacity of 3000, which must still fit. The result is
  // written over the list in the same buffer, so the second group also shows that the name is read
  // from its own copy.
  EXPECT_EQ(last + last, format_name(last, 1, "{ll}{ll}"));

  next_row();
  // The operands are pushed by hand because the next call ends the run at character 3001, the "!",
  // and leaves no result for the helper to pop.
  push_string(pooled(last));
  push_integer(1);
  push_string(pooled("{ll}{ll}!"));
  EXPECT_EQ(3, exit_code_of(builtin_format_name));
  EXPECT_NE(std::string::npos,
            terminal_text().find("Sorry---you've exceeded Quillon's buffer size 3000\n"));
}

// n copies of the text.
std::string times(int n, const std::string& text) {
  std::string result;
  for (int i = 0; i < n; ++i) result += text;
  return result;
}

TEST_F(NameFormatTest, UnderLargeTablesALongNameListIsSplitAndFormattedWhole) {
  // 500 short names, and a last one of 2800 first names and a last name: 20 004 characters.
  const std::string list = times(500, "Ann Bee and ") + times(2800, "Jxyz ") + "Last";
  // Large tables are asked for between restart() and begin(), so they are in force when the new
  // run starts.
  restart();
  use_large_tables();
  begin();
  // The 500 occurrences of "and" separate 501 names. The last one, with the space before it, has
  // 14005 characters, more than the fixed tables hold, so formatting it takes tables of its own
  // length.
  EXPECT_EQ(501, num_names(list));
  // Full first names are set apart by spaces, the last two by a tie.
  EXPECT_EQ(times(2798, "Jxyz ") + "Jxyz~Jxyz Last", format_name(list, 501, "{ff }{ll}"));
  // A tie after the first initial and before the last; the group's closing tie becomes a space.
  EXPECT_EQ("J.~" + times(2797, "J. ") + "J.~J. Last", format_name(list, 501, "{f.~}{ll}"));
  // A short name of the same long list goes back to the fixed tables, whose size is chosen by the
  // length of the name and not of the list.
  EXPECT_EQ("Bee, A.", format_name(list, 500, LAST_FIRST));
  expect_messages("");
}

TEST_F(NameFormatTest, UnderLargeTablesTheScratchCapacityEndsTheRunNamingIt) {
  // The message must name the lowered capacity of 10000, not the 3000 of a run without large
  // tables.
  const std::string overflow =
      "Sorry---you've exceeded Quillon's buffer size 10000\n(That was a fatal error)\n";
  const std::string last(6000, 'x');
  {
    SCOPED_TRACE("a result at the capacity");
    restart();
    use_large_tables();
    begin();
    // Lowered after begin(), so that texts of a few thousand characters are enough to reach the
    // limit.
    g_run->capacities.scratch_capacity = 10000;
    // The 6000 letters and 4000 exclamation marks fill the buffer to exactly 10000, which is still
    // allowed.
    EXPECT_EQ(last + std::string(4000, '!'), format_name(last, 1, "{ll}" + std::string(4000, '!')));
    expect_messages("");
  }
  {
    SCOPED_TRACE("a result past the capacity");
    restart();
    use_large_tables();
    begin();
    g_run->capacities.scratch_capacity = 10000;
    push_string(pooled(last));
    push_integer(1);
    // Two copies would need 12000 characters, so the run ends partway through the second group.
    push_string(pooled("{ll}{ll}"));
    EXPECT_EQ(3, exit_code_of(builtin_format_name));
    expect_messages(overflow);
  }
  {
    SCOPED_TRACE("a list past the capacity");
    restart();
    use_large_tables();
    begin();
    g_run->capacities.scratch_capacity = 10000;
    // 2001 copies of five characters make 10005, so the overflow comes while the list is copied
    // into the buffer, before any name is counted.
    push_string(pooled(times(2001, "Ab Cd")));
    EXPECT_EQ(3, exit_code_of(builtin_num_names));
    expect_messages(overflow);
  }
}

// A fresh run under the code page, with "--marked-capitals" or without it.
class CharacterSetNameFormatTest : public NameFormatTest {
 protected:
  // The option has to be set before begin(), because the rules for von particles are chosen once
  // at the start of a run and don't follow later changes of the option.
  void next_run(CodePage code_page, bool marked_capitals) {
    restart();
    g_run->frame.options.marked_capitals = marked_capitals;
    begin(code_page);
  }
};

TEST_F(CharacterSetNameFormatTest, UnderUtf8EscapesNeverSeparateNames) {
  struct Case {
    const char* name;
    std::string names;
    int32_t expected;
  };
  // Only white space next to "and" separates names. An escape or an en dash directly before it
  // does not, so those rows give 1. In the last row a plain space follows the kept byte, and that
  // space makes the "and" count.
  const Case cases[] = {
      {"two names of escapes", internal("Ωmega Ζeta and Жора Ǎda"), 2},
      {"an escape before and", internal("Ωmega Жand Ǎda"), 1},
      {"an en dash around and", internal("Ωmega –and– Ǎda"), 1},
      {"a kept byte and national letters",
       internal("Šárka") + kept_byte(0xA0) + internal(" and Žofie"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_run(CodePage::Utf8, false);
    EXPECT_EQ(c.expected, num_names(c.names));
  }
  next_run(CodePage::Utf8, false);
  EXPECT_EQ(internal("Жора Ǎda"), format_name(internal("Ωmega Ζeta and Жора Ǎda"), 2, "{ff }{ll}"));
  expect_messages("");
}

TEST_F(CharacterSetNameFormatTest, AnInitialIsTheWholeFirstCharacterOfAWord) {
  struct Case {
    const char* name;
    const char* names;
    const char* format;
    const char* expected;
  };
  // Most rows put the last name before a comma, which sends every word after it to the first names
  // whatever its letter case. An escape counts as one text character, and so does a letter with
  // its marks: "Ω." and the marked "Q." both count two and are followed by a tie, while "Ω.~Ж."
  // counts five and is followed by a space. A brace without a backslash after it, or a dash, is
  // passed over on the way to the first letter.
  const Case cases[] = {
      {"a Greek first name", "Ζeta, Ωmega", "{f.}", "Ω."},
      {"Greek von and last initials, a tie after a short group", "Ωmega Ζeta", "{v.~}{l.}",
       "Ω.~Ζ."},
      {"a national letter", "Hrubá, Šárka", "{f.}", "Š."},
      {"a brace before a Greek letter", "Ζeta, {Ω}mega", "{f.}", "Ω."},
      {"a dash before a Greek letter is passed over", "Ζeta, –Ωmega", "{f.}", "Ω."},
      {"hyphenated first names of escapes", "Ζeta, Ωmega-Жора", "{f.}", "Ω.-Ж."},
      {"four initials: ties and spaces by the characters counted", "Ζeta, Ωmega Жора Ǎda Ψi",
       "{f.}{ ll}", "Ω.~Ж. Ǎ.~Ψ. Ζeta"},
      {"a letter with the marks that stay with it", "Novák, Q\u0301\u0323uido Č\u0323eněk", "{f.}",
       "Q\u0301\u0323.~Č\u0323."},
      {"an initial with marks is a short text before a tie", "Novák, Q\u0301\u0323uido",
       "{f.~}{ll}", "Q\u0301\u0323.~Novák"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_run(CodePage::Utf8, false);
    EXPECT_EQ(internal(c.expected), format_name(internal(c.names), 1, internal(c.format)));
    expect_messages("");
  }
}

TEST_F(CharacterSetNameFormatTest, MarkedCapitalsSplitNamesByTheCaseOfMarkedLetters) {
  constexpr char ABBREVIATED[] = "{f.~}{ll}";
  constexpr char SORTING[] = "{ll}{ ff}";
  // The brackets and bars stand outside the groups and are written as they are, so an empty part
  // shows as nothing between its marks.
  constexpr char PARTS[] = "[{ff}|{vv}|{ll}]";
  struct Case {
    const char* name;
    const char* names;
    const char* format;
    const char* designed;  // without the option
    const char* marked;    // with it
  };
  // By the designed rules "Š" and "á" are passed over and the small "r" makes "Šárka" a von
  // particle, which leaves the first names empty and drops their group. With the option "Š" is a
  // capital and the word is a first name. In "{\relax ž}ofie" the decision is made inside the
  // braces: when "ž" is passed over the word is not a von particle, and the "o" after the group is
  // never looked at.
  const Case cases[] = {
      {"Sarka abbreviated", "Šárka Hrubá", ABBREVIATED, "Hrubá", "Š.~Hrubá"},
      {"Sarka sorted", "Šárka Hrubá", SORTING, "Hrubá", "Hrubá Šárka"},
      {"Zofie abbreviated", "Žofie Nováková", ABBREVIATED, "Nováková", "Ž.~Nováková"},
      {"Zofie sorted", "Žofie Nováková", SORTING, "Nováková", "Nováková Žofie"},
      {"Rehor abbreviated", "Řehoř Samsa", ABBREVIATED, "Samsa", "Ř.~Samsa"},
      {"Rehor sorted", "Řehoř Samsa", SORTING, "Samsa", "Samsa Řehoř"},
      {"the parts of a name with a marked capital", "Šárka Hrubá", PARTS, "[|Šárka|Hrubá]",
       "[Šárka||Hrubá]"},
      {"a small marked letter starts a von part", "Jan ďAlembert Novák", PARTS,
       "[Jan~ďAlembert||Novák]", "[Jan|ďAlembert|Novák]"},
      {"ASCII letters still decide", "Karel van Beethoven", PARTS, "[Karel|van|Beethoven]",
       "[Karel|van|Beethoven]"},
      {"inside an unknown special character", "{\\relax ž}ofie Nováková", PARTS,
       "[{\\relax ž}ofie||Nováková]", "[|{\\relax ž}ofie|Nováková]"},
  };
  // The marked rules are built from the letter class and case tables of the run, so the same
  // expectations must hold under each of these code pages.
  for (const CodePage code_page : {CodePage::Iso8859_2, CodePage::Cork, CodePage::Utf8}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << c.name << " under code page " << static_cast<int>(code_page));
      // Each row is run without the option and then with it, in a fresh run each time, so that the
      // rules of one can't carry over into the other.
      next_run(code_page, false);
      EXPECT_EQ(internal(c.designed), format_name(internal(c.names), 1, internal(c.format)));
      next_run(code_page, true);
      EXPECT_EQ(internal(c.marked), format_name(internal(c.names), 1, internal(c.format)));
      expect_messages("");
    }
  }
}

TEST_F(CharacterSetNameFormatTest, UnderUtf8MarkedCapitalsAskUnicodeForTheCaseOfEscapes) {
  constexpr char PARTS[] = "[{ff}|{vv}|{ll}]";
  // A kept byte is no Unicode letter: its value is recognised before Unicode is asked for a case,
  // so it is passed over even with the option.
  const std::string kept = kept_byte(0xFF);
  struct Case {
    const char* name;
    std::string names;
    std::string designed;
    std::string marked;
  };
  // Without the option "Жора" has no letter that decides and so is no von particle, while "Ωmega"
  // becomes one through its Latin "m". With the option the first letter decides in both. "中" has
  // no case, so the "x" after it decides under either rule.
  const Case cases[] = {
      {"a Greek name", internal("Ωmega Ζeta"), internal("[|Ωmega|Ζeta]"),
       internal("[Ωmega||Ζeta]")},
      {"a Greek von particle", internal("Ωmega ωmega Ζeta"), internal("[|Ωmega~ωmega|Ζeta]"),
       internal("[Ωmega|ωmega|Ζeta]")},
      {"a Cyrillic von particle", internal("Жора жук Li"), internal("[Жора~жук||Li]"),
       internal("[Жора|жук|Li]")},
      {"a letter without case is passed over", internal("中xu Li"), internal("[|中xu|Li]"),
       internal("[|中xu|Li]")},
      {"a kept byte is passed over", kept + "van Li", "[|" + kept + "van|Li]",
       "[|" + kept + "van|Li]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_run(CodePage::Utf8, false);
    EXPECT_EQ(c.designed, format_name(c.names, 1, PARTS));
    next_run(CodePage::Utf8, true);
    EXPECT_EQ(c.marked, format_name(c.names, 1, PARTS));
    expect_messages("");
  }
  // With the option the Greek capital makes the word a first name, so it can be abbreviated and
  // sorted; "Ω." counts two characters and keeps its tie.
  next_run(CodePage::Utf8, true);
  EXPECT_EQ(internal("Ω.~Ζeta"), format_name(internal("Ωmega Ζeta"), 1, "{f.~}{ll}"));
  EXPECT_EQ(internal("Ζeta Ωmega"), format_name(internal("Ωmega Ζeta"), 1, "{ll}{ ff}"));
}

}  // namespace
}  // namespace varnok
