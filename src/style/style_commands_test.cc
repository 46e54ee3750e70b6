/*
 * Feeds short style files to the command reader and compares the exit code, the exact printed text
 * and the declarations left in the symbol table and in g_run->style. Most tests go through
 * run_style; where something must be inspected or altered between opening and running, open_style
 * comes first and the run follows separately. The expected exit codes are 0 for no messages, 1 for
 * a warning, 2 for errors and 3 for a fatal end. Table-driven tests call restart before each case,
 * because counts, flags and declared names would otherwise carry over from the case before.
 */
#include "style/style_commands.h"

#include <string>

#include "auxfile/cite_table.h"
#include "files/platform_files.h"
#include "frame/run.h"
#include "support/style_fixture.h"
#include "text/predefined_names.h"

namespace varnok {

namespace {

class StyleCommandsTest : public StyleRun {};

// One input covers the mixed-case spellings of five commands, names packed against braces, and a
// comment that runs from the percent sign to the end of its line. Exit code 0 and empty output
// show that none of this counts as an error.
TEST_F(StyleCommandsTest, CommandsAndDeclaredNamesMatchWithoutRegardToCase) {
  EXPECT_EQ(0, run_style("ENTRY { Title author% the rest {is} a comment\n"
                         "  TITLE2 } {Count} {Label}\n"
                         "Integers{N}\n"
                         "STRINGS{S}\n"
                         "FUNCTION{F}{title}\n"
                         "MaCrO{JAN}{\"January\"}\n"));
  expect_both("");
  struct Name {
    const char* name;
    FunctionClass function_class;
    int32_t info;
  };
  // Numbering starts at 1 where the program has already declared a name of that kind: "crossref"
  // is field 0, so title gets 1, and "sort.key$" is string entry variable 0, so label gets 1. The
  // kinds without such a name start at 0. The function f has info 0 as its body is never looked at
  // here.
  const Name names[] = {
      {"title", FunctionClass::Field, 1},
      {"author", FunctionClass::Field, 2},
      {"title2", FunctionClass::Field, 3},
      {"count", FunctionClass::IntegerEntryVariable, 0},
      {"label", FunctionClass::StringEntryVariable, 1},
      {"n", FunctionClass::IntegerGlobalVariable, 0},
      {"s", FunctionClass::StringGlobalVariable, 0},
      {"f", FunctionClass::WizardDefined, 0},
  };
  for (const Name& n : names) {
    SCOPED_TRACE(n.name);
    const SymbolLoc loc = loc_of(n.name);
    EXPECT_EQ(n.function_class, function_class_at(loc));
    EXPECT_EQ(n.info, symbol_info(loc));
  }
  // The first four spellings are as written in the input; they must be absent since only the
  // folded form is entered. The last two stand inside the comment, so finding either would mean
  // that comment text had been scanned as field names.
  for (const char* spelling : {"Title", "TITLE2", "N", "F", "comment", "is"}) {
    EXPECT_FALSE(is_declared(spelling)) << spelling;
  }
  const StyleState& style = g_run->style;
  // Four fields are crossref plus title, author and title2; two string entry variables are
  // sort.key$ plus label. The counts include the predefined names, so each equals the next free
  // number.
  EXPECT_EQ(4, style.field_count);
  EXPECT_EQ(1, style.integer_entry_var_count);
  EXPECT_EQ(2, style.string_entry_var_count);
  EXPECT_EQ(1, style.string_global_count);
  // The info of a macro name is the pool number of its replacement text, hence the cast to StrId
  // before the text is fetched.
  EXPECT_EQ("January",
            pooled(static_cast<StrId>(symbol_info(loc_of("jan", SymbolClass::MacroName)))));
}

// Each case holds exactly one error and no blank line after it, so recovery reaches the end of the
// file and the run ends with code 2. The split between before and after pins down how far the
// scanner had moved when it gave up.
TEST_F(StyleCommandsTest, ErrorsAreReportedWithTheLineSplitAtTheScanPosition) {
  struct Case {
    const char* name;
    const char* style;
    const char* message;  // up to the position line
    const char* before;   // the line ahead of the scan position
    const char* after;    // the line from the scan position on
  };
  const Case cases[] = {
      {"unknown command, printed folded", "Foo{x}\n",
       "foo is an illegal style-file command---line 1 of file t.bst\n", "foo", "{x}"},
      {"missing opening brace", "entry title\n",
       "\"{\" is missing in command: entry---line 1 of file t.bst\n", "entry ", "title"},
      {"identifier beginning with a digit", "strings{ 9lives }\n",
       "\"9\" begins identifier, command: strings---line 1 of file t.bst\n", "strings{ ",
       "9lives }"},
      {"identifier followed by a comma", "entry{title,author}{}{}\n",
       "\",\" immediately follows identifier, command: entry---line 1 of file t.bst\n",
       "entry{title", ",author}{}{}"},
      {"missing closing brace of execute", "entry{t}{}{}\nread\nexecute{skip$ x}\n",
       "\"}\" is missing in command: execute---line 3 of file t.bst\n", "execute{skip$ ", "x}"},
      // The line buffer still holds the last line when the file ends.
      {"end of the file inside a command", "integers{a b\n",
       "Illegal end of style file in command: integers---line 1 of file t.bst\n", "integers{a b",
       ""},
      {"a name declared twice, in two spellings", "entry{Title TITLE}{}{}\n",
       "title is already a type \"field\" function name\n---line 1 of file t.bst\n",
       "entry{title title", "}{}{}"},
      {"crossref declared again", "entry{crossref}{}{}\n",
       "crossref is already a type \"field\" function name\n---line 1 of file t.bst\n",
       "entry{crossref", "}{}{}"},
      {"sort.key$ declared again", "entry{title}{}{SORT.KEY$}\n",
       "sort.key$ is already a type \"string-entry-variable\" function name\n"
       "---line 1 of file t.bst\n",
       "entry{title}{}{sort.key$", "}"},
      {"a built-in defined as a function", "function{skip$}{}\n",
       "skip$ is already a type \"built-in\" function name\n---line 1 of file t.bst\n",
       "function{skip$", "}{}"},
      {"second entry", "entry{title}{}{}\nentry{year}{}{}\n",
       "Illegal, another entry command---line 2 of file t.bst\n", "entry", "{year}{}{}"},
      {"second read on the same line", "entry{t}{}{}\nread read\n",
       "Illegal, another read command---line 2 of file t.bst\n", "read read", ""},
      {"read before entry", "read\n",
       "Illegal, read command before entry command---line 1 of file t.bst\n", "read", ""},
      {"macro after read", "entry{t}{}{}\nread\nmacro{jan}{\"a\"}\n",
       "Illegal, macro command after read command---line 3 of file t.bst\n", "macro",
       "{jan}{\"a\"}"},
      {"macro defined twice", "macro{jan}{\"a\"}\nmacro{JAN}{\"b\"}\n",
       "jan is already defined as a macro---line 2 of file t.bst\n", "macro{jan", "}{\"b\"}"},
      {"macro text not closed on its line", "macro{jan}{\"January}\n",
       "There's no `\"' to end macro definition---line 1 of file t.bst\n", "macro{jan}{\"January}",
       ""},
      {"execute before read", "execute{skip$}\n",
       "Illegal, execute command before read command---line 1 of file t.bst\n", "execute",
       "{skip$}"},
      {"iterate before read", "iterate{skip$}\n",
       "Illegal, iterate command before read command---line 1 of file t.bst\n", "iterate",
       "{skip$}"},
      {"reverse before read", "reverse{skip$}\n",
       "Illegal, reverse command before read command---line 1 of file t.bst\n", "reverse",
       "{skip$}"},
      {"sort before read", "sort\n",
       "Illegal, sort command before read command---line 1 of file t.bst\n", "sort", ""},
      {"unknown function to run", "entry{t}{}{}\nread\niterate{nothing}\n",
       "nothing is an unknown function---line 3 of file t.bst\n", "iterate{nothing", "}"},
      {"a field to run", "entry{title}{}{}\nread\nexecute{title}\n",
       "title has bad function type field---line 3 of file t.bst\n", "execute{title", "}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    EXPECT_EQ(2, run_style(c.style));
    expect_both(c.message + error_context(c.before, c.after) + "(There was 1 error message)\n");
  }
}

// With nothing but white space ahead of the scan position, the cause may be a command left
// unfinished on the line above, so an extra hint follows the context lines. The two leading spaces
// in the input make the before part non-empty yet still blank.
TEST_F(StyleCommandsTest, ErrorAfterOnlyWhiteSpaceMayBeOnThePreviousLine) {
  EXPECT_EQ(2, run_style("  {entry}\n"));
  expect_both("\"{\" can't start a style-file command---line 1 of file t.bst\n" +
              error_context("  ", "{entry}") +
              "(Error may have been on previous line)\n"
              "(There was 1 error message)\n");
}

TEST_F(StyleCommandsTest, EntryWithoutFieldsWarnsWithTheLineOfTheNextGroup) {
  EXPECT_EQ(1, run_style("entry{}\n  {}\n  {}\n"));
  expect_both(
      "Warning--I didn't find any fields--line 2 of file t.bst\n"
      "(There was 1 warning)\n");
  EXPECT_TRUE(g_run->style.entry_seen);
}

TEST_F(StyleCommandsTest, OrderRulesRestOnFlagsSetWhenTheCommandBegins) {
  struct Case {
    const char* name;
    const char* style;
    std::string output;
  };
  const Case cases[] = {
      {"a second entry after a failed one", "entry{title,}{}{}\n\nentry{year}{}{}\n",
       "\",\" immediately follows identifier, command: entry---line 1 of file t.bst\n" +
           error_context("entry{title", ",}{}{}") +
           "Illegal, another entry command---line 3 of file t.bst\n" +
           error_context("entry", "{year}{}{}") + "(There were 2 error messages)\n"},
      {"a read refused before entry counts as the read", "read\n\nentry{t}{}{}\nread\n",
       "Illegal, read command before entry command---line 1 of file t.bst\n" +
           error_context("read", "") + "Illegal, another read command---line 4 of file t.bst\n" +
           error_context("read", "") + "(There were 2 error messages)\n"},
      {"read after an entry that failed part-way", "entry{a,b}{}{}\n\nread\nexecute{skip$}\n",
       "\",\" immediately follows identifier, command: entry---line 1 of file t.bst\n" +
           error_context("entry{a", ",b}{}{}") + "(There was 1 error message)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    EXPECT_EQ(2, run_style(c.style));
    expect_both(c.output);
  }
}

// Functions may still be defined after read, unlike macros, and a command may follow another on
// the same line, as sort does after reverse. With no citations there is no entry to iterate over
// or sort, and that must pass silently.
TEST_F(StyleCommandsTest, RunningCommandsAfterReadWithoutEntriesReportNothing) {
  EXPECT_EQ(0, run_style("entry{title}{}{}\n"
                         "read\n"
                         "function{f}{}\n"
                         "execute{skip$}\n"
                         "EXECUTE{F}\n"
                         "iterate{f}\n"
                         "reverse{f} sort\n"
                         "sort\n"));
  expect_both("");
  EXPECT_TRUE(g_run->style.read_seen);
  EXPECT_EQ(0, g_run->cites.cite_count);
  EXPECT_TRUE(g_run->read.read_started);  // no database file to read
  EXPECT_TRUE(g_run->read.read_completed);
}

// Forty globals are more than the ten allowed under the default tables. Assigning all of them in
// one function and reading them in another shows that a value outlives the function that built it
// and that no two globals share storage.
TEST_F(StyleCommandsTest, UnderLargeTablesFortyStringGlobalsKeepTheirOwnValues) {
  // Each global gets the decimal form of its number, a temporary string; all are joined after.
  std::string names;
  std::string assign;
  std::string join = "\"\"";
  std::string expected;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "g" + std::to_string(i);
    names += " " + name;
    // For i = 3 this appends " #3 int.to.str$ 'g3 :=", which turns the number into a string and
    // stores it; the quote pushes the variable itself instead of its value.
    assign += " #" + std::to_string(i) + " int.to.str$ '" + name + " :=";
    // Each global is pushed and joined to what is already on the stack, so after the loop one
    // string remains for top$ to print: the digits of 0 to 39 in order.
    join += " " + name + " *";
    expected += std::to_string(i);
  }
  restart();
  use_large_tables();
  EXPECT_EQ(0, run_style("entry{title}{}{}\nread\nstrings{" + names + "}\n" + "function{set}{" +
                         assign + "}\n" + "function{show}{" + join + " top$}\n" +
                         "execute{set}\nexecute{show}\n"));
  expect_both(expected + "\n");
  EXPECT_EQ(40, g_run->style.string_global_count);
  // Slots count from 0, so the fortieth global holds slot 39 while the count is 40.
  EXPECT_EQ(39, symbol_info(loc_of("g39")));
}

// Checks both sides of the limit: forty names fit, and one more in a separate strings command ends
// the run with code 3.
TEST_F(StyleCommandsTest, UnderLargeTablesTheCeilingOfStringGlobalsEndsTheRunNamingIt) {
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += " g" + std::to_string(i);
  struct Case {
    const char* name;
    std::string style;
    const char* output;
    int exit_code;
  };
  const Case cases[] = {
      {"forty", "strings{" + forty + "}\n", "", 0},
      {"forty-one", "strings{" + forty + "}\nstrings{h}\n",
       "Sorry---you've exceeded Quillon's number of string global-variables 40\n"
       "(That was a fatal error)\n",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    use_large_tables();
    // The limit is set to 40 for this case, and the overflow message must print that same number
    // rather than the default of 10.
    g_run->capacities.max_string_globals = 40;
    EXPECT_EQ(c.exit_code, run_style(c.style));
    expect_both(c.output);
  }
}

TEST_F(StyleCommandsTest, TenStringGlobalsFitAndTheEleventhEndsTheRun) {
  struct Case {
    const char* name;
    const char* style;
    const char* output;
    int exit_code;
  };
  const char* overflow =
      "Sorry---you've exceeded Quillon's number of string global-variables 10\n"
      "(That was a fatal error)\n";
  // The limit counts globals over the whole style file, not per command, so ten split as five and
  // five still fit, and an eleventh fails whether it stands in the same command or a later one.
  const Case cases[] = {
      {"ten in one command", "strings{a b c d e f g h i j}\n", "", 0},
      {"ten in two commands", "strings{a b c d e}\nstrings{f g h i j}\n", "", 0},
      {"eleven in one command", "strings{a b c d e f g h i j k}\n", overflow, 3},
      {"the eleventh in a later command", "strings{a b c d e f g h i j}\nstrings{k}\n", overflow,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    EXPECT_EQ(c.exit_code, run_style(c.style));
    expect_both(c.output);
    if (c.exit_code == 0) {
      const char* const names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
      // Checks that a to j hold slots 0 to 9 in order of declaration. In the two-command case f
      // must get slot 5, so numbering continues from one strings command to the next.
      for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(slot, symbol_info(loc_of(names[slot])));
      EXPECT_EQ(10, g_run->style.string_global_count);
    }
  }
}

// Name and text live in different symbol classes: the name is entered folded as a macro name, the
// text unfolded as a string literal. The macro refers to the literal by its string number, which
// the last check compares.
TEST_F(StyleCommandsTest, MacroNameIsFoldedButItsTextKeepsItsCase) {
  EXPECT_EQ(0, run_style("macro{JAN}{ \"January\" }\n"));
  expect_both("");
  EXPECT_FALSE(is_declared("JAN", SymbolClass::MacroName));
  const SymbolLoc text = loc_of("January", SymbolClass::Text);
  EXPECT_EQ(FunctionClass::StringLiteral, function_class_at(text));
  EXPECT_EQ(symbol_text(text), symbol_info(loc_of("jan", SymbolClass::MacroName)));
}

// The name is entered before its definition is read, with itself as the text. An error in the
// definition undoes neither, so jan stays declared and expands to "jan".
TEST_F(StyleCommandsTest, MacroWithoutQuotesStandsForItsOwnName) {
  EXPECT_EQ(2, run_style("macro{jan}{January}\n"));
  expect_both("A macro definition must be \"-delimited---line 1 of file t.bst\n" +
              error_context("macro{jan}{", "January}") + "(There was 1 error message)\n");
  EXPECT_EQ("jan", pooled(static_cast<StrId>(symbol_info(loc_of("jan", SymbolClass::MacroName)))));
}

TEST_F(StyleCommandsTest, RecoverySkipsToTheNextBlankLine) {
  open_style(
      "entry{title author,}{}{}\n"
      "strings{s}\n"
      "  \t\n"
      "integers{n}\n"
      "foo\n");
  // The command reader is called directly here, so the output file has to be opened by hand for
  // the end of the run to find and close it.
  ASSERT_TRUE(open_file_for_writing(g_run->frame.bbl_file, "t.bbl"));
  // The end of the file while recovering ends the run; the driver is not needed for it.
  EXPECT_EQ(2, exit_code_of(process_style_file));
  expect_both("\",\" immediately follows identifier, command: entry---line 1 of file t.bst\n" +
              error_context("entry{title author", ",}{}{}") +
              "foo is an illegal style-file command---line 5 of file t.bst\n" +
              error_context("foo", "") + "(There were 2 error messages)\n");
  EXPECT_TRUE(is_declared("title"));    // declared before the error
  EXPECT_FALSE(is_declared("author"));  // the bad token
  EXPECT_FALSE(is_declared("s"));       // skipped
  EXPECT_TRUE(is_declared("n"));        // after the blank line
  // Ending the run out of recovery closes both files, though the reader itself leaves the style
  // file to its caller when it returns normally.
  EXPECT_EQ(nullptr, g_run->frame.style_file.stream);
  EXPECT_EQ(nullptr, g_run->frame.bbl_file.stream);
}

TEST_F(StyleCommandsTest, ErrorLinesShowInputCharactersInTheirExternalForm) {
  // In ISO 8859-2, 0xC8 is C caron and 0xE8 c caron. A good identifier is folded in the line
  // itself; the bad one is left as written.
  EXPECT_EQ(2, run_style("entry{\xC8"
                         "AJ \xC8"
                         "AJ,}{}{}\n",
                         CodePage::Iso8859_2));
  // The literals are split right after each hex escape because the letter that follows, A or a, is
  // itself a hex digit and would be taken as part of the escape.
  expect_both("\",\" immediately follows identifier, command: entry---line 1 of file t.bst\n" +
              error_context("entry{\xE8"
                            "aj \xC8"
                            "AJ",
                            ",}{}{}") +
              "(There was 1 error message)\n");
}

TEST_F(StyleCommandsTest, FunctionNamedDefaultTypeBecomesTheDefaultTypeFunction) {
  open_style("function{Default.Type}{}\n");
  // A fatal assertion inside a helper returns only from that helper, so the test has to stop
  // itself before it uses the state that open_style sets up.
  ASSERT_FALSE(HasFatalFailure());
  // Until the style defines its own, skip$ serves as the default type function. This must be
  // checked between opening and running, since the definition replaces it.
  EXPECT_EQ(g_run->names.builtin_loc[static_cast<int>(Builtin::Skip)],
            g_run->style.default_type_function);
  EXPECT_EQ(0, run_opened_style());
  EXPECT_EQ(loc_of("default.type"), g_run->style.default_type_function);
}

// Both blocks damage a symbol-table entry after open_style has set up the table and before the
// commands run, to reach branches that no style text can reach. Each must end the run with code 3.
TEST_F(StyleCommandsTest, ImpossibleValuesAreConfusions) {
  const std::string confusion =
      "---this can't happen\n"
      "*Please notify the Quillon maintainer*\n"
      "(That was a fatal error)\n";
  {
    SCOPED_TRACE("command number out of range");
    open_style("entry{}{}{}\n");
    // The info of a style-command name is the number that selects the command, so 10 makes "entry"
    // match none of them.
    symbol_info(loc_of("entry", SymbolClass::StyleCommand)) = 10;
    EXPECT_EQ(3, run_opened_style());
    expect_both("Unknown style-file command" + confusion);
  }
  {
    SCOPED_TRACE("function class out of range");
    restart();
    open_style("entry{t}{}{}\nread\nexecute{skip$}\n");
    // The class is changed on skip$, so execute first rejects it as not runnable and starts the
    // bad-type message. The confusion arises while the class name is being printed, which is why
    // both texts stand on one line.
    function_class_at(loc_of("skip$")) = static_cast<FunctionClass>(9);
    EXPECT_EQ(3, run_opened_style());
    expect_both("skip$ has bad function type Unknown function class" + confusion);
  }
}

}  // namespace

}  // namespace varnok
