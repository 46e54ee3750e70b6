#include "database/unstored_entries.h"

#include <gtest/gtest.h>

#include <string>

#include "database/database_test_fixture.h"
#include "text/char_sets.h"

namespace varnok {
namespace {

class UnstoredEntriesTest : public DatabaseTest {};

// The entry zz is not cited; the cited entry after it shows where reading went on.
TEST_F(UnstoredEntriesTest, TheFieldsOfAnUncitedEntryArePassedWithTheirChecks) {
  struct Case {
    const char* name;
    std::string entry;
    std::string output;
  };
  const std::string blanks17(17, ' ');
  const std::string blanks33(33, ' ');
  const std::string tabs20(20, '\t');
  const Case cases[] = {
      {"runs of blanks longer than sixteen characters",
       "@misc{zz," + blanks17 + "title" + blanks33 + "=" + tabs20 + "{x}" + blanks17 + "," +
           blanks33 + "year" + blanks17 + "=" + blanks17 + "1999" + blanks33 + "}",
       ""},
      {"every token on a line of its own, with empty lines between",
       "@misc{zz\n,\n\t \t\n   title\n =\n\n {x}\n #\n \"y\"\n ,\n }", ""},
      {"a closer right after the last comma", "@misc{zz, title = {x},}", ""},
      {"an entry in parentheses", "@misc(zz, title = {a}, year = 1)", ""},
      {"a missing equals sign", "@misc{zz, title {x}}",
       error_report("I was expecting an \"=\"", 1, "@misc{zz, title ", "{x}}")},
      // The search for "=" goes on over the empty line and stops at the next item.
      {"an equals sign missing before the next item", "@misc{zz, title\n",
       "I was expecting an \"=\"---line 3 of file t.bib\n : \n : @misc{a, title = {kept}}\n"
       "(Error may have been on previous line)\n"
       "I'm skipping whatever remains of this entry\n"},
      {"a field name beginning with a digit", "@misc{zz, 1title = {x}}",
       error_report("You're missing a field name", 1, "@misc{zz, ", "1title = {x}}")},
      {"a field name followed by a parenthesis", "@misc{zz, ti(tle = {x}}",
       error_report("\"(\" immediately follows a field name", 1, "@misc{zz, ti", "(tle = {x}}")},
      {"no comma between two fields", "@misc{zz, title = {x} year = 1}",
       error_report("I was expecting a `,' or a `}'", 1, "@misc{zz, title = {x} ", "year = 1}")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_style();
    cite("{a}");
    read_database(c.entry + "\n@misc{a, title = {kept}}\n");
    expect_output(c.output);
    EXPECT_EQ("kept", field("a", "title"));
    EXPECT_EQ(-1, position_of("zz"));
  }
}

// A field's name, "=" and the blanks around them are taken sixteen characters at a time when they
// fit: every split of them over that window reads as one character at a time would.
TEST_F(UnstoredEntriesTest, AFieldHeadIsTakenWhereverItEnds) {
  for (int name_length = 1; name_length <= 18; ++name_length) {
    for (int before : {0, 1, 5, 14}) {
      for (int after : {0, 1, 9}) {
        SCOPED_TRACE(std::to_string(name_length) + " " + std::to_string(before) + " " +
                     std::to_string(after));
        next_case();
        start_style();
        cite("{a}");
        const std::string name(static_cast<size_t>(name_length), 'n');
        read_database("@misc{zz, " + name + std::string(static_cast<size_t>(before), ' ') + "=" +
                      std::string(static_cast<size_t>(after), '\t') +
                      "{x}}\n@misc{a, title = {kept}}\n");
        expect_output("");
        EXPECT_EQ("kept", field("a", "title"));
      }
    }
  }
}

// Whether a character may stand in a field name is decided for sixteen characters at once; it must
// agree with the character classes for every code.
TEST_F(UnstoredEntriesTest, EveryCodeInAFieldNameIsJudgedByItsClass) {
  for (int c = 0; c < 256; ++c) {
    if (c == '\n' || c == '\r') continue;
    SCOPED_TRACE(c);
    next_case();
    start_style();
    cite("{a}");
    std::string entry = "@misc{zz, a";
    entry += static_cast<char>(c);
    entry += "b = {x}}\n@misc{a, title = {kept}}\n";
    read_database(entry);
    const bool name_char = is_id_char(to_internal(static_cast<uint8_t>(c)));
    EXPECT_EQ(name_char, terminal_text().empty());
    EXPECT_EQ("kept", field("a", "title"));
  }
}

// Sixteen characters are compared at a time: what stands after the end of a line, left there by a
// longer line before, is never taken, and a line that fills the buffer is read to its last
// character.
TEST_F(UnstoredEntriesTest, TheLineEndsWhereItsLastCharacterIs) {
  struct Case {
    const char* name;
    std::string lines;
    std::string output;
  };
  const std::string head = "@misc{zz, title = {";
  const std::string full_line = head + std::string(3000 - head.size() - 2, 'x') + "}}";
  const std::string blank_tail = "@misc{zz, title = {x}" + std::string(3000 - 22, ' ') + "}";
  const Case cases[] = {
      {"a value closed by the last character of a full line", full_line, ""},
      {"blanks up to the last character of a full line", blank_tail, ""},
      // The long line leaves letters and then braces after the end of the short one.
      {"a value going on after a short line",
       "%" + std::string(30, 'x') + std::string(70, '}') + "\n@misc{zz, title = {x\n y}}", ""},
      // Blanks of the long line stand after the field name; the search for "=" goes on.
      {"a field name that ends a short line after a long one",
       "%" + std::string(100, ' ') + "x\n@misc{zz,title",
       "I was expecting an \"=\"---line 3 of file t.bib\n : \n : @misc{a, title = {kept}}\n"
       "(Error may have been on previous line)\n"
       "I'm skipping whatever remains of this entry\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_style();
    cite("{a}");
    read_database(c.lines + "\n@misc{a, title = {kept}}\n");
    expect_output(c.output);
    EXPECT_EQ("kept", field("a", "title"));
  }
}

// A field that the style does not declare, in an entry that is stored, goes the same way.
TEST_F(UnstoredEntriesTest, AnUndeclaredFieldOfACitedEntryIsPassed) {
  start_style();
  cite("{a}");
  read_database("@misc{a, abstract = {one {two}\n three} # \"four\" # 12, title = {kept}}\n");
  expect_output("");
  EXPECT_EQ("kept", field("a", "title"));
  EXPECT_EQ(RunHistory::Spotless, g_run->history.run_history);
}

// Under large tables a line longer than the buffer grows it, and the buffer moves: a walk that
// reads such a line goes on in the moved buffer, through fields that stand past the designed end.
TEST_F(UnstoredEntriesTest, UnderLargeTablesAWalkGoesOnInALineThatGrewTheBuffer) {
  use_large_tables();
  start_style();
  cite("{a,b}");
  const std::string padding(5000, ' ');
  read_database("@misc{zz, title = {x\n" + std::string(10000, 'y') + "}," + padding +
                "note = \"q\" # {" + std::string(20000, 'z') + "},\n" + padding +
                "year = 1, abstract = {" + std::string(40000, 'w') + "\n}}\n" +
                "@misc{a, title = {kept}}" + padding + "@misc{zz2," + padding +
                "x = 1}@misc{b, title = {also kept}}\n");
  expect_output("");
  EXPECT_EQ("kept", field("a", "title"));
  EXPECT_EQ("also kept", field("b", "title"));
  EXPECT_EQ(RunHistory::Spotless, g_run->history.run_history);
}

}  // namespace
}  // namespace varnok
