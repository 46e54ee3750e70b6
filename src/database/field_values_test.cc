/*
 * Checks what becomes of the values in a database file: the text stored, the macros defined, the
 * positions added by cross references, and the reports when a value is wrong or too long. Most
 * tests start the run, declare fields and types, cite keys and only then read a whole t.bib,
 * because what is declared and cited decides which values are stored. Table-driven tests call
 * next_case() before each row, so that symbols, positions and output do not carry over. Error rows
 * compare the complete report, whose split line also shows where scanning stopped. Overflows end
 * the run, so they are provoked inside exit_code_of().
 */
#include "database/field_values.h"

#include <gtest/gtest.h>

#include <string>

#include "database/database_test_fixture.h"

namespace varnok {
namespace {

class FieldValuesTest : public DatabaseTest {};

TEST_F(FieldValuesTest, WhiteSpaceIsCompressedAndPartsAreJoined) {
  struct Case {
    const char* name;
    const char* value;  // as it stands after "title = "
    const char* stored;
  };
  // For "{ a } # { b }" the first part leaves " a " in the scratch buffer. The second adds a
  // space, which is dropped because two would meet, then "b" and a space. The result " a b " loses
  // one space at each end when it is stored as an entry's field, giving "a b".
  const Case cases[] = {
      {"spaces inside braces", "{  a   b  }", "a b"},
      {"spaces where two parts meet", "\"a \" # \" b\"", "a b"},
      {"spaces at both ends of both parts", "{ a } # { b }", "a b"},
      {"parts without spaces", "\"a\"#\"b\"", "ab"},
      {"spread over three lines", "{a\n    b\n\tc}", "a b c"},
      {"a quoted part over an empty line", "\"a\n\nb\"", "a b"},
      {"parts on lines of their own", "\n  {a}\n  #\n  {b}\n", "ab"},
      {"inner braces are kept", "{a {B  C} d}", "a {B C} d"},
      {"a double quote inside braces", "\"a {\"} b\"", "a {\"} b"},
      {"empty braces", "{}", ""},
      {"a number as written", "007", "007"},
      {"a number and a part", "1984 # { x}", "1984 x"},
      {"a macro in capitals", "JAN # { 1}", "January 1"},
      {"macros joined without spaces", "jan#jan", "JanuaryJanuary"},
      {"a macro text with tabs and blanks", "sp", "a b"},
      {"a macro after a part", "{x} # sp", "x a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    // This has to follow next_case(), since the restart discards the symbols and fields of the row
    // before.
    start_style();
    define_style_macro("jan", "January");
    // The macro text is stored with its white space as given, so the compression tested is the one
    // made when the macro is appended. Alone it gives " a b ", trimmed to "a b"; after "{x}" it
    // gives "x a b ", trimmed to "x a b".
    define_style_macro("sp", "  a\t\tb  ");
    cite("{a}");
    read_database(std::string("@misc{a, title = ") + c.value + "}\n");
    expect_output("");
    EXPECT_EQ(c.stored, field("a", "title"));
  }
}

// Trimming is done only for an entry's field. Macro s therefore keeps " a b ", t becomes " a b c"
// by appending to it, and the leading space goes only when t is used as the title.
TEST_F(FieldValuesTest, CommandValuesKeepTheirSpaces) {
  start_style();
  cite("{a}");
  read_database(
      "@string{s = {  a   b  }}\n"
      "@string{t = s # {c}}\n"
      "@misc{a, title = t}\n");
  expect_output("");
  EXPECT_EQ(" a b ", macro_text("s"));
  EXPECT_EQ(" a b c", macro_text("t"));
  EXPECT_EQ("a b c", field("a", "title"));
}

TEST_F(FieldValuesTest, MacrosFromStringCommandsAndFromTheStyle) {
  start_style();
  define_style_macro("feb", "February");
  cite("{a,b,c}");
  read_database(
      "@string{jan = \"January\"}\n"
      "@STRING(Mar = {Mar} # \"ch\")\n"
      "@string{feb = \"Febr.\"}\n"
      "@misc{a, title = jan # \" 1\", month = MAR, year = feb}\n"
      "@misc{b, title = apr, month = {x}}\n"
      "@string{self = SELF # \"s\"}\n"
      "@string{broken = \"a}b\"}\n"
      "@misc{c, title = self # broken}\n"
      "@misc{zz, title = nomacro}\n");
  // The name is printed as "self" although the file has SELF, because the lookup folds the token
  // to lower case in the line buffer itself. The last entry causes no warning about nomacro: zz is
  // not cited, so its macros are not looked up.
  expect_output(
      "Warning--string name \"apr\" is undefined\n"
      "--line 5 of file t.bib\n"
      "Warning--string name \"self\" is used in its own definition\n"
      "--line 6 of file t.bib\n" +
      error_report("Unbalanced braces", 7, "@string{broken = \"a", "}b\"}", "command"));
  // The two warnings come before the error and are not part of the count that goes with
  // ErrorIssued.
  expect_history(RunHistory::ErrorIssued, 1);
  EXPECT_EQ("January 1", field("a", "title"));
  EXPECT_EQ("March", field("a", "month"));
  EXPECT_EQ("Febr.", field("a", "year"));  // the style's macro is redefined silently
  EXPECT_EQ("", field("b", "title"));      // an undefined macro adds nothing, the field is there
  EXPECT_EQ("x", field("b", "month"));
  // A macro used in its own definition adds nothing, but the value goes on, so only the "s" of the
  // second part is stored.
  EXPECT_EQ("s", macro_text("self"));
  EXPECT_EQ("broken", macro_text("broken"));  // a failed definition leaves the macro's own name
  EXPECT_EQ("sbroken", field("c", "title"));
}

// Two reasons for not storing are covered: zz is an entry nobody cited, and note is a field the
// style did not declare. In neither case is nomacro reported as undefined, yet the stray brace
// still is.
TEST_F(FieldValuesTest, ValuesThatAreNotStoredAreStillChecked) {
  start_style();
  cite("{a}");
  read_database(
      "@misc{zz, title = nomacro # \"a}b\"}\n"
      "@misc{a, note = nomacro # {x}, title = {kept}}\n");
  expect_output(error_report("Unbalanced braces", 1, "@misc{zz, title = nomacro # \"a", "}b\"}"));
  EXPECT_EQ("kept", field("a", "title"));
}

TEST_F(FieldValuesTest, AValueThatIsNotStoredIsPassedToItsEnd) {
  struct Case {
    const char* name;
    const char* value;  // of the title of an entry that is not cited, before ", year = {1}}"
    std::string output;
  };
  // A further field after the value shows that passing stopped exactly at the value's end: had it
  // stopped early or late, the year would not parse and a report would appear.
  const char* rest = ", year = {1}}";
  // In the last row the value itself is accepted and ends after "12"; the complaint is about the
  // letters found where a comma or the closing brace should stand.
  const Case cases[] = {
      {"braces nested over lines", "{a {b\n  {c} d} e}", ""},
      {"a double quote inside braces", "\"a {\"} b\"", ""},
      {"parts joined over lines", "{a}\n  #\n  \"b\" # 12 # nomacro", ""},
      {"an opener at the end of a line, then an empty line", "{\n\n  x}", ""},
      {"a quoted part whose braces close at a line end", "\"a {b}\n  c\"", ""},
      {"the closing brace alone on the next line", "{a\n}", ""},
      {"a closing brace outside braces in a quoted part", "\"a } b\"",
       error_report("Unbalanced braces", 1, "@misc{zz, title = \"a ", "} b\", year = {1}}")},
      {"no part after a number sign", "{a} # , x",
       error_report("You're missing a field part", 1, "@misc{zz, title = {a} # ",
                    ", x, year = {1}}")},
      {"a macro name followed by a percent sign", "mac%x",
       error_report("\"%\" immediately follows a field part", 1, "@misc{zz, title = mac",
                    "%x, year = {1}}")},
      {"a number followed by letters", "12ab",
       error_report("I was expecting a `,' or a `}'", 1, "@misc{zz, title = 12",
                    "ab, year = {1}}")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_style();
    cite("{a}");
    read_database(std::string("@misc{zz, title = ") + c.value + rest +
                  "\n@misc{a, title = {kept}}\n");
    expect_output(c.output);
    EXPECT_EQ("kept", field("a", "title"));
    EXPECT_EQ(-1, position_of("zz"));
  }
}

TEST_F(FieldValuesTest, AValueHoldsAtMost3000Characters) {
  struct Case {
    const char* name;
    const char* key;
    int second_line_length;  // characters of the value on its second line
    std::string output;
    std::string title;
  };
  const std::string first_half(1500, 'a');
  // The line end inside the value counts as one space, so 1500 + 1 + 1499 makes exactly 3000. With
  // 1500 characters on the second line the last "b" does not fit. The scan position has not moved
  // past it, so the report puts it after the split. The uncited row has no limit because nothing
  // is built.
  const Case cases[] = {
      {"exactly 3000", "a", 1499, "", first_half + " " + std::string(1499, 'b')},
      {"one more", "a", 1500,
       error_report("Your field is more than 3000 characters", 2, std::string(1499, 'b'), "b}}"),
       "<missing>"},
      {"one more, not cited", "zz", 1500, "", "<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_style();
    cite("{a}");
    read_database(std::string("@misc{") + c.key + ", title = {" + first_half + "\n" +
                  std::string(static_cast<size_t>(c.second_line_length), 'b') + "}}\n");
    expect_output(c.output);
    // The key a has position 0 from the citation even when its value failed or no such entry was
    // read, hence "<missing>" and not "<no entry>".
    EXPECT_EQ(c.title, field("a", "title"));
  }
}

// The four cited keys take positions 0 to 3, so a key added by a cross reference starts at 4. The
// order of the entries matters: p is read after the first reference to it, early before.
TEST_F(FieldValuesTest, CrossReferencesAreCountedAndAddPositions) {
  start_style();
  cite("{a,b,c,d}");
  read_database(
      "@misc{a, crossref = {P}}\n"
      "@misc{b, CROSSREF = \"p\"}\n"
      "@misc{c, crossref = {a}}\n"
      "@misc{zz, crossref = {P}}\n"
      "@book{early, title = {E}}\n"
      "@book{p, title = {Proc}}\n"
      "@misc{d, crossref = {early}}\n");
  expect_output("");
  const CiteTable& c = g_run->cites;
  ASSERT_EQ(6, c.next_cite);
  // The first reference added the key; the entry read later gives it its own spelling.
  EXPECT_EQ("p", text_of(c.cite_keys[4]));
  // The references of a and b count, since P and p fold to the same key. The one in zz does not,
  // because the value of an uncited entry is not stored.
  EXPECT_EQ(2, c.entry_order[4]);
  EXPECT_EQ(style_name("book"), c.entry_types[4]);
  EXPECT_EQ("Proc", field_at(4, "title"));
  // An uncited entry before its first reference is not kept.
  EXPECT_EQ("early", text_of(c.cite_keys[5]));
  EXPECT_EQ(1, c.entry_order[5]);
  // The key has a position but no entry: its entry had already gone by when d referred to it.
  EXPECT_EQ(ENTRY_TYPE_NONE, c.entry_types[5]);
  // A reference to a key cited in the auxiliary files is not counted.
  EXPECT_EQ(0, c.entry_order[0]);
  // The field keeps the spelling used in its own entry, although both references lead to the one
  // position.
  EXPECT_EQ("P", field("a", "crossref"));
  EXPECT_EQ("p", field("b", "crossref"));
  EXPECT_EQ("a", field("c", "crossref"));
}

TEST_F(FieldValuesTest, TheFieldTableHolds17250Values) {
  struct Case {
    const char* name;
    long values;
    std::string output;
  };
  const Case cases[] = {
      {"at the limit", 17250, ""},
      {"one past it", 17251,
       "17251 fields:\nSorry---you've exceeded Quillon's total number of fields 17250\n"
       "(That was a fatal error)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_up();
    if (c.output.empty()) {
      check_field_capacity(c.values);
    } else {
      // Past the limit the check ends the run instead of returning. No database is being read
      // here, so the report names no line, unlike that of the next test.
      EXPECT_EQ(3, exit_code_of([&c] { check_field_capacity(c.values); }));
    }
    expect_output(c.output);
  }
}

TEST_F(FieldValuesTest, APositionAddedWhileReadingMustFitTheFieldTable) {
  struct Case {
    const char* name;
    int32_t positions;  // in use when the cross reference is met
    std::string output;
  };
  // The table needs positions times fields: 690 * 25 = 17250 just fits, while 691 * 25 = 17275
  // does not.
  const Case cases[] = {
      {"the 690th position of 25 fields", 689, ""},
      {"the 691st", 690,
       "17275 fields:\nSorry---you've exceeded Quillon's total number of fields 17250\n"
       "Aborted at line 1 of file t.bib\n(That was a fatal error)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_up();
    // With the predefined crossref these make 25 fields. Only start_up() is called above, as
    // start_style() would add three more and upset the arithmetic.
    for (int i = 1; i <= 24; ++i) declare_field(("f" + std::to_string(i)).c_str());
    declare_type("misc");
    cite("{a}");
    prepare_read();
    // This must come after prepare_read(), which sets next_cite from the number of cited keys. The
    // positions skipped stay unused; they only bring the next one to the limit.
    g_run->cites.next_cite = c.positions;
    if (c.output.empty()) {
      read_file("@misc{a, crossref = {x}}\n");
      EXPECT_EQ(c.positions + 1, g_run->cites.next_cite);
      EXPECT_EQ("x", text_of(g_run->cites.cite_keys[c.positions]));
    } else {
      EXPECT_EQ(3, exit_code_of([this] { read_file("@misc{a, crossref = {x}}\n"); }));
    }
    expect_output(c.output);
  }
}

// Under large tables the field table grows with the positions added while reading, here one for
// every entry of the files after a "*", up to its ceiling.
TEST_F(FieldValuesTest, UnderLargeTablesTheFieldTableGrowsUpToItsCeiling) {
  struct Case {
    const char* name;
    int entries;
    std::string output;
  };
  const Case cases[] = {
      {"200 entries of 100 fields, at the ceiling of 20000", 200, ""},
      {"one entry more", 201,
       "20100 fields:\nSorry---you've exceeded Quillon's total number of fields 20000\n"
       "Aborted at line 201 of file t.bib\n(That was a fatal error)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    use_large_tables();
    start_style();
    // Together with crossref, title, year and month these make 100 fields, so 200 positions need
    // exactly 20000 values. As the last field declared, f96 has number 99 and fills the last slot
    // of a position.
    for (int i = 1; i <= 96; ++i) declare_field(("f" + std::to_string(i)).c_str());
    g_run->capacities.max_field_values = 20000;
    cite("{*}");
    std::string content;
    for (int i = 1; i <= c.entries; ++i) {
      content += "@misc{e" + std::to_string(i) + ", title = {T" + std::to_string(i) +
                 "}, f96 = " + std::to_string(1000 + i) + "}\n";
    }
    if (c.output.empty()) {
      read_database(content);
      ASSERT_EQ(c.entries, g_run->cites.next_cite);
      for (int p = 0; p < c.entries; ++p) {
        ASSERT_EQ("e" + std::to_string(p + 1), text_of(g_run->cites.cite_keys[p]));
        ASSERT_EQ("T" + std::to_string(p + 1), field_at(p, "title"));
        ASSERT_EQ(std::to_string(1001 + p), field_at(p, "f96"));
        // A slot not written must read as zero even in the part of the table that was added by
        // growing, or an absent field would seem to have a value.
        ASSERT_EQ("<missing>", field_at(p, "f95"));
      }
    } else {
      EXPECT_EQ(3, exit_code_of([&] { read_database(content); }));
    }
    expect_output(c.output);
  }
}

// Each cross reference to a key not cited adds a position; past the designed tables the cite
// table and the field table grow while the reference is being stored.
TEST_F(FieldValuesTest, UnderLargeTablesCrossReferencesAddPositionsPastTheDesignedTables) {
  use_large_tables();
  start_style();
  for (int i = 1; i <= 21; ++i) declare_field(("f" + std::to_string(i)).c_str());
  // 25 fields: the 691st position passes the designed 17250 values, the 751st the designed table.
  const int children = 400;
  // The keys are cited a hundred at a time because cite() copies its argument into the line buffer
  // without enlarging it. Each call continues at next_cite, so c1 to c400 take positions 0 to 399.
  for (int first = 1; first <= children; first += 100) {
    std::string keys;
    for (int k = first; k < first + 100; ++k) {
      keys += (keys.empty() ? "" : ",") + ("c" + std::to_string(k));
    }
    cite("{" + keys + "}");
  }
  std::string content;
  for (int i = 1; i <= children; ++i) {
    const std::string n = std::to_string(i);
    content += "@misc{c" + n + ", crossref = {P" + n + "}, title = {T" + n + "}}\n";
  }
  // The parents come after all the children, so their positions already exist, in the order of the
  // references: p1 at 400, p400 at 799.
  for (int i = 1; i <= children; ++i) {
    content += "@book{p" + std::to_string(i) + ", f21 = {N" + std::to_string(i) + "}}\n";
  }
  read_database(content);
  expect_output("");
  const CiteTable& c = g_run->cites;
  ASSERT_EQ(2 * children, c.next_cite);
  for (int i = 1; i <= children; ++i) {
    const std::string n = std::to_string(i);
    const int child = i - 1;
    const int parent = children + i - 1;
    ASSERT_EQ("c" + n, text_of(c.cite_keys[child]));
    ASSERT_EQ("P" + n, field_at(child, "crossref"));
    ASSERT_EQ("T" + n, field_at(child, "title"));
    // The first reference added the key; the entry read later gives it its own spelling.
    ASSERT_EQ("p" + n, text_of(c.cite_keys[parent]));
    ASSERT_EQ(1, c.entry_order[parent]);
    ASSERT_EQ(style_name("book"), c.entry_types[parent]);
    // f21 is the last of the 25 fields, so for the last parent this reads slot 799 * 25 + 24 =
    // 19999, the very end of the values in use.
    ASSERT_EQ("N" + n, field_at(parent, "f21"));
  }
}

// Under large tables a value may be longer than the designed 3000 characters, up to the ceiling
// of the scratch buffer, which the report then names.
TEST_F(FieldValuesTest, UnderLargeTablesAValueGrowsUpToTheScratchCeiling) {
  struct Case {
    const char* name;
    int32_t ceiling;         // of the scratch buffer; 0 keeps that of the option
    int second_line_length;  // characters of the value on its second line
    std::string output;
    std::string title;
  };
  const std::string first_half(2500, 'a');
  // The space for the line end counts again: 2500 + 1 + 17499 = 20000 and 2500 + 1 + 2499 = 5000.
  const Case cases[] = {
      {"20000 characters on a line that grows the buffer", 0, 17499, "",
       first_half + " " + std::string(17499, 'b')},
      {"exactly at a ceiling of 5000", 5000, 2499, "", first_half + " " + std::string(2499, 'b')},
      {"one more", 5000, 2500,
       error_report("Your field is more than 5000 characters", 2, std::string(2499, 'b'), "b}}"),
       "<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    use_large_tables();
    start_style();
    // append_char() reads the ceiling whenever the buffer is full, so setting it after the start
    // still takes effect, and the message prints this number.
    if (c.ceiling != 0) g_run->capacities.scratch_capacity = c.ceiling;
    cite("{a}");
    read_database("@misc{a, title = {" + first_half + "\n" +
                  std::string(static_cast<size_t>(c.second_line_length), 'b') +
                  "}}\n@misc{b, title = {x}}\n");
    expect_output(c.output);
    EXPECT_EQ(c.title, field("a", "title"));
  }
}

}  // namespace
}  // namespace varnok
