/*
 * Runs small style programs through the fixture and then reads the compiled slots, symbols and
 * messages they leave in g_run. Expected bodies are built from symbol locations looked up after
 * the run, since the slots hold locations and not names or numbers. Tests that use several runs
 * call restart between them; those for large tables then call use_large_tables, and one sets its
 * own ceilings, before the style is run. The cases sit mostly at the edges: a body or table
 * exactly full, one slot more, the deepest nesting, and input that ends early.
 */
#include "style/function_compiler.h"

#include <string>
#include <vector>

#include "frame/run.h"
#include "support/style_fixture.h"
#include "text/predefined_names.h"

namespace varnok {

namespace {

// The two body readers differ only in the end marker they stop at and in how they test the mark.
// Both need the run that compiled the function to be still in g_run, so they are called before the
// next restart.
class FunctionCompilerTest : public StyleRun {
 protected:
  // The slots of the function's compiled body, its end marker included.
  std::vector<int32_t> body_of(const std::string& name) {
    // The EXPECT does not stop the test, so for a function without a body the loop still reads
    // from its value on. The bound wizard_code_used keeps that, or a lost end marker, within the
    // filled slots.
    const SymbolLoc loc = loc_of(name);
    EXPECT_TRUE(g_run->wizard.body_compiled[loc]) << name << " has no body";
    std::vector<int32_t> slots;
    const WizardCode& w = g_run->wizard;
    for (int slot = symbol_info(loc); slot < w.wizard_code_used; ++slot) {
      slots.push_back(w.wizard_code[slot]);
      // No location reaches 5001 in the designed tables, and an integer literal is stored as its
      // symbol's location, so even "#5001" in a body would not end the loop early.
      if (w.wizard_code[slot] == 5001) break;
    }
    return slots;
  }

  // The slots a body of these items should have: "#5" the integer literal 5, "\"text" the string
  // literal text, "'name" the quoted function, any other item the function of that name; then the
  // end marker.
  std::vector<int32_t> slots_for(const std::vector<std::string>& items) {
    // An item needs at least one character, as substr(1) throws on an empty string. Only the first
    // is taken off, so "''0" means the quoted function '0, the name of the first nested body.
    std::vector<int32_t> slots;
    for (const std::string& item : items) {
      const std::string rest = item.substr(1);
      if (item[0] == '#') {
        slots.push_back(loc_of(rest, SymbolClass::IntegerLiteral));
      } else if (item[0] == '"') {
        slots.push_back(loc_of(rest, SymbolClass::Text));
      } else if (item[0] == '\'') {
        // The quote marker takes a slot of its own, so a quoted name costs two slots where a plain
        // call costs one.
        slots.push_back(0);
        slots.push_back(loc_of(rest));
      } else {
        slots.push_back(loc_of(item));
      }
    }
    slots.push_back(5001);
    return slots;
  }

  // The slots of the function's body under large tables, their end marker included.
  std::vector<int32_t> large_body_of(const std::string& name) {
    // body_is_compiled checks the size of the marks first; a location under large tables can lie
    // past their end, where plain indexing would read outside the vector.
    const SymbolLoc loc = loc_of(name);
    EXPECT_TRUE(body_is_compiled(g_run->wizard, loc)) << name << " has no body";
    std::vector<int32_t> slots;
    const WizardCode& w = g_run->wizard;
    for (int slot = symbol_info(loc); slot < w.wizard_code_used; ++slot) {
      slots.push_back(w.wizard_code[slot]);
      if (w.wizard_code[slot] == -1) break;
    }
    return slots;
  }

  // n copies of the item, each followed by a blank.
  static std::string repeated(const std::string& item, int n) {
    // The blank is needed: a name is scanned up to white space or a brace, so "skip$skip$" would
    // be one unknown name.
    std::string text;
    for (int i = 0; i < n; ++i) text += item + " ";
    return text;
  }
};

TEST_F(FunctionCompilerTest, IntegerLiteralsAndABuiltInCompileToTheirLocations) {
  EXPECT_EQ(0, run_style("function{f}{#1 #2 +}\n"));
  expect_both("");
  const SymbolLoc one = loc_of("1", SymbolClass::IntegerLiteral);
  const SymbolLoc two = loc_of("2", SymbolClass::IntegerLiteral);
  const SymbolLoc plus = g_run->names.builtin_loc[static_cast<int>(Builtin::Plus)];
  EXPECT_EQ((std::vector<int32_t>{one, two, plus, 5001}), body_of("f"));
  // f is the first body, so it starts at slot 0; its three items and the end marker fill the four
  // slots counted next.
  EXPECT_EQ(0, symbol_info(loc_of("f")));
  EXPECT_EQ(4, g_run->wizard.wizard_code_used);
  EXPECT_EQ(FunctionClass::IntegerLiteral, function_class_at(one));
  EXPECT_EQ(1, symbol_info(one));
  EXPECT_EQ(2, symbol_info(two));
}

// After an error the scan goes on to white space, "}" or "%", so the rest of the body still
// compiles. In "#5x skip$" the literal is read, x is refused, nothing is appended, and skip$
// becomes the only item.
TEST_F(FunctionCompilerTest, BodiesCompileTokenByTokenAndSkipOnlyTheBadToken) {
  struct Case {
    const char* name;
    const char* style;               // defines f, last
    std::vector<std::string> items;  // of f's body
    std::string output;
    int exit_code;
  };
  // In the unclosed string the search for the quote passes the "}" on its line, so the one on the
  // next line closes the body. In the nested self reference f is still the function being defined
  // while '0 is compiled, so the call is refused there, and f keeps its quoted, empty '0.
  const Case cases[] = {
      {"empty body", "function{f}{}\n", {}, "", 0},
      {"negative literal", "function{f}{#-3}\n", {"#-3"}, "", 0},
      {"hash alone and a lone minus",
       "function{f}{# #- skip$}\n",
       {"skip$"},
       "Illegal integer in integer literal---line 1 of file t.bst\n"
       "Illegal integer in integer literal---line 1 of file t.bst\n"
       "(There were 2 error messages)\n",
       2},
      {"letter after an integer",
       "function{f}{#5x skip$}\n",
       {"skip$"},
       "\"x\" can't follow a literal---line 1 of file t.bst\n"
       "(There was 1 error message)\n",
       2},
      {"brace after an integer", "function{f}{#5}\n", {"#5"}, "", 0},
      {"comment after an integer", "function{f}{#5% five\n}\n", {"#5"}, "", 0},
      {"string literals keep case, braces and percent signs",
       "function{f}{\"Mixed {%} Case\" \"\"}\n",
       {"\"Mixed {%} Case", "\""},
       "",
       0},
      {"letter after a string",
       "function{f}{\"abc\"x skip$}\n",
       {"skip$"},
       "\"x\" can't follow a literal---line 1 of file t.bst\n"
       "(There was 1 error message)\n",
       2},
      {"string not closed on its line",
       "function{f}{\"abc }\n}\n",
       {},
       "No `\"' to end string literal---line 1 of file t.bst\n"
       "(There was 1 error message)\n",
       2},
      {"quoted names",
       "entry{title}{}{}\nfunction{f}{'title 'SKIP$ 'nothing}\n",
       {"'title", "'skip$"},
       "nothing is an unknown function---line 2 of file t.bst\n"
       "(There was 1 error message)\n",
       2},
      {"unknown name on a later line",
       "function{f}\n{ skip$\n  Nothing\n}\n",
       {"skip$"},
       "nothing is an unknown function---line 3 of file t.bst\n(There was 1 error message)\n",
       2},
      {"self reference",
       "function{f}{skip$ F}\n",
       {"skip$"},
       "Curse you, wizard, before you recurse me:\n"
       "function f is illegal in its own definition\n"
       "---line 1 of file t.bst\n"
       "(There was 1 error message)\n",
       2},
      {"quoted self reference",
       "function{f}{'f}\n",
       {},
       "Curse you, wizard, before you recurse me:\n"
       "function f is illegal in its own definition\n"
       "---line 1 of file t.bst\n"
       "(There was 1 error message)\n",
       2},
      {"self reference from a nested body",
       "function{f}{{f}}\n",
       {"''0"},
       "Curse you, wizard, before you recurse me:\n"
       "function f is illegal in its own definition\n"
       "---line 1 of file t.bst\n"
       "(There was 1 error message)\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new run for each case lets f be defined again and starts the nested names at '0.
    restart();
    EXPECT_EQ(c.exit_code, run_style(c.style));
    expect_both(c.output);
    EXPECT_EQ(slots_for(c.items), body_of("f"));
  }
}

TEST_F(FunctionCompilerTest, LiteralsAreSymbolsSharedByEveryUse) {
  EXPECT_EQ(2, run_style("function{f}{#-3 \"Ab\" #5x}\nfunction{g}{\"Ab\" #-3 #5}\n"));
  expect_both("\"x\" can't follow a literal---line 1 of file t.bst\n(There was 1 error message)\n");
  const SymbolLoc minus_three = loc_of("-3", SymbolClass::IntegerLiteral);
  EXPECT_EQ(-3, symbol_info(minus_three));
  const SymbolLoc ab = loc_of("Ab", SymbolClass::Text);
  EXPECT_EQ(FunctionClass::StringLiteral, function_class_at(ab));
  // The literal refused after "#5x" stays entered, and g's "#5" is that symbol.
  const SymbolLoc five = loc_of("5", SymbolClass::IntegerLiteral);
  // A literal's value is stored only when its symbol is new, so this 5 comes from the refused use
  // in f; g merely found the symbol.
  EXPECT_EQ(5, symbol_info(five));
  EXPECT_EQ((std::vector<int32_t>{minus_three, ab, 5001}), body_of("f"));
  EXPECT_EQ((std::vector<int32_t>{ab, minus_three, five, 5001}), body_of("g"));
}

TEST_F(FunctionCompilerTest, NamesDefinedLaterAreUnknown) {
  EXPECT_EQ(2, run_style("function{f}{g}\nfunction{g}{}\n"));
  expect_both("g is an unknown function---line 1 of file t.bst\n(There was 1 error message)\n");
  EXPECT_EQ(slots_for({}), body_of("f"));
  // The empty body of f still takes a slot for its end marker, so g starts at slot 1.
  EXPECT_EQ(1, symbol_info(loc_of("g")));
  EXPECT_EQ(slots_for({}), body_of("g"));
}

// A body is copied at its closing brace, and the inner one closes first. Here a, b and c take
// slots 0 to 2, '0 takes 3 and 4 (b, end), and g takes 5 to 9 (a, quote marker, '0, c, end).
TEST_F(FunctionCompilerTest, NestedBodyLiesBeforeItsEnclosingBody) {
  EXPECT_EQ(0, run_style("function{a}{}\nfunction{b}{}\nfunction{c}{}\nfunction{g}{a {b} c}\n"));
  expect_both("");
  const SymbolLoc nested = loc_of("'0");
  EXPECT_EQ(FunctionClass::WizardDefined, function_class_at(nested));
  EXPECT_EQ(3, symbol_info(nested));
  EXPECT_EQ(5, symbol_info(loc_of("g")));
  EXPECT_EQ(slots_for({"b"}), body_of("'0"));
  EXPECT_EQ(slots_for({"a", "''0", "c"}), body_of("g"));
  EXPECT_EQ(10, g_run->wizard.wizard_code_used);
  EXPECT_EQ(1, g_run->wizard.inline_function_count);
}

// The number is taken at the opening brace and the slots at the closing one, so the order of the
// names is not the order of the bodies. The count runs on from f to g, which is why g holds '3.
TEST_F(FunctionCompilerTest, NestedBodiesAreNumberedInOrderOfAppearance) {
  EXPECT_EQ(0, run_style("function{f}{{{}} {}}\nfunction{g}{{}}\n"));
  expect_both("");
  // '0 opens first but closes after '1, which it holds.
  EXPECT_EQ(slots_for({}), body_of("'1"));
  EXPECT_EQ(slots_for({"''1"}), body_of("'0"));
  EXPECT_EQ(slots_for({}), body_of("'2"));
  EXPECT_EQ(slots_for({"''0", "''2"}), body_of("f"));
  EXPECT_EQ(slots_for({"''3"}), body_of("g"));
  EXPECT_EQ(4, g_run->wizard.inline_function_count);
}

// The end marker needs the hundredth slot. With 97 items, a quoted name brings the body to 99 and
// the marker fits; with 98 the body is already at 100 and the marker overflows. A nested body has
// a work area of its own and costs its enclosing body just two slots.
TEST_F(FunctionCompilerTest, OneBodyHoldsNinetyNineSlotsOfItems) {
  struct Case {
    const char* name;
    std::string body;
    bool fits;
  };
  const Case cases[] = {
      {"99 items", repeated("skip$", 99), true},
      {"100 items", repeated("skip$", 100), false},
      {"97 items and a quoted name", repeated("skip$", 97) + "'skip$", true},
      {"98 items and a quoted name", repeated("skip$", 98) + "'skip$", false},
      {"97 items and a nested body of 99",
       repeated("skip$", 97) + "{" + repeated("skip$", 99) + "}", true},
      {"a nested body of 100 items", "{" + repeated("skip$", 100) + "}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    const int exit_code = run_style("function{f}{" + c.body + "}\n");
    if (c.fits) {
      EXPECT_EQ(0, exit_code);
      expect_both("");
      // Each case that fits fills f to the last slot, so a limit one lower would fail here.
      EXPECT_EQ(100u, body_of("f").size());
    } else {
      EXPECT_EQ(3, exit_code);
      expect_both(
          "Sorry---you've exceeded Quillon's single function space 100\n"
          "(That was a fatal error)\n");
    }
  }
}

// Thirty bodies of 99 items and an end marker make 30 * 100 = 3000 slots, and f29 starts at 29 *
// 100. A total equal to the capacity is accepted.
TEST_F(FunctionCompilerTest, AllBodiesTogetherHoldThreeThousandSlots) {
  std::string style;
  for (int i = 0; i < 30; ++i) {
    style += "function{f" + std::to_string(i) + "}{" + repeated("skip$", 99) + "}\n";
  }
  {
    SCOPED_TRACE("exactly full");
    EXPECT_EQ(0, run_style(style));
    expect_both("");
    EXPECT_EQ(3000, g_run->wizard.wizard_code_used);
    EXPECT_EQ(2900, symbol_info(loc_of("f29")));
  }
  {
    SCOPED_TRACE("one slot more");
    restart();
    // The empty z needs one slot for its end marker; the 3001 in the message is the total that was
    // asked for, not the slots in use.
    EXPECT_EQ(3, run_style(style + "function{z}{}\n"));
    expect_both(
        "3001: Sorry---you've exceeded Quillon's wizard-defined function space 3000\n"
        "(That was a fatal error)\n");
  }
}

// Slots past the first hundred of a body are kept in a second store and joined to the others when
// it is copied, so the whole of f is compared slot by slot. Executing show also proves that the
// joined body runs.
TEST_F(FunctionCompilerTest, UnderLargeTablesOneBodyHoldsThreeHundredSlots) {
  // #0 and 149 additions of #1: 299 items, so 300 slots with the end marker.
  const std::string sum = "#0 " + repeated("#1 +", 149);
  restart();
  use_large_tables();
  EXPECT_EQ(0, run_style("entry{title}{}{}\nread\n"
                         "function{f}{" +
                         sum +
                         "}\n"
                         "function{g}{ skip$ {" +
                         repeated("skip$", 150) +
                         "} 'f pop$ }\n"
                         "function{show}{ f top$ }\n"
                         "execute{show}\n"));
  expect_both("149\n");
  // slots_for ends its list with 5001, the marker of the designed tables, so it is dropped here
  // and -1 is added at the end.
  std::vector<int32_t> expected = slots_for({"#0"});
  expected.pop_back();
  for (int i = 0; i < 149; ++i) {
    expected.push_back(loc_of("1", SymbolClass::IntegerLiteral));
    expected.push_back(g_run->names.builtin_loc[static_cast<int>(Builtin::Plus)]);
  }
  expected.push_back(-1);  // the end marker of large tables
  EXPECT_EQ(expected, large_body_of("f"));
  EXPECT_EQ(151u, large_body_of("'0").size());
  EXPECT_EQ(7u, large_body_of("g").size());  // skip$, two quoted functions, pop$, the end
}

TEST_F(FunctionCompilerTest, UnderLargeTablesAllBodiesGrowPastThreeThousandSlots) {
  // 1500 functions, each pushing its number, and one that adds them all up: 3002 slots alone.
  std::string style = "entry{title}{}{}\nread\n";
  // The leading #0 gives the first "+" its second operand; after that each name pushes a number
  // and its "+" adds it to the sum.
  std::string total = "#0";
  for (int i = 0; i < 1500; ++i) {
    const std::string name = "f" + std::to_string(i);
    style += "function{" + name + "}{#" + std::to_string(i) + "}\n";
    total += " " + name + " +";
  }
  style += "function{total}{" + total + " top$}\nexecute{total}\n";
  restart();
  use_large_tables();
  EXPECT_EQ(0, run_style(style));
  expect_both("1124250\n");  // 0 + 1 + ... + 1499
  // Each small body has two slots, a literal and the end marker. The last has 1 + 1500 * 2 + 1 + 1
  // = 3003. The first 3000 slots are then exactly full, and copying total needs 6003, more than
  // twice the old size, so the table grows to what is needed.
  EXPECT_EQ(1500 * 2 + 3003, g_run->wizard.wizard_code_used);
  EXPECT_EQ(2998, symbol_info(loc_of("f1499")));
  EXPECT_EQ(3000, symbol_info(loc_of("total")));
}

// Each case leaves the other ceiling at or far above what it needs, so only one limit can be met.
// The numbers in the messages must be the run's own capacities and not the designed constants.
TEST_F(FunctionCompilerTest, UnderLargeTablesTheCeilingsOfBodiesEndTheRunNamingThem) {
  struct Case {
    const char* name;
    std::string style;
    int32_t single_function_capacity;
    int32_t wizard_code_capacity;
    std::string output;
    int exit_code;
  };
  // Fifty bodies of 100 slots make 5000. The thirty-first needs 3100, and doubling 3000 would give
  // 6000, so the growth is cut to the ceiling of 5000.
  std::string fifty_bodies;
  for (int i = 0; i < 50; ++i) {
    fifty_bodies += "function{f" + std::to_string(i) + "}{" + repeated("skip$", 99) + "}\n";
  }
  const Case cases[] = {
      {"a body at the ceiling", "function{f}{" + repeated("skip$", 299) + "}\n", 300, 100000, "",
       0},
      {"a body past the ceiling", "function{f}{" + repeated("skip$", 300) + "}\n", 300, 100000,
       "Sorry---you've exceeded Quillon's single function space 300\n"
       "(That was a fatal error)\n",
       3},
      {"all bodies at the ceiling", fifty_bodies, 100000, 5000, "", 0},
      {"all bodies past the ceiling", fifty_bodies + "function{z}{}\n", 100000, 5000,
       "5001: Sorry---you've exceeded Quillon's wizard-defined function space 5000\n"
       "(That was a fatal error)\n",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    use_large_tables();
    // The ceilings are set after use_large_tables, so that they replace the ones it brings, and
    // before the run that must obey them.
    g_run->capacities.single_function_capacity = c.single_function_capacity;
    g_run->capacities.wizard_code_capacity = c.wizard_code_capacity;
    EXPECT_EQ(c.exit_code, run_style(c.style));
    expect_both(c.output);
  }
}

// Location 5000 is the last one the designed marks cover, so marking it must not make them grow.
// Only the marks are touched, so no function has to stand at these locations.
TEST_F(FunctionCompilerTest, BodyMarksFollowTheLocationsMarked) {
  start_up();
  mark_body_compiled(5000);
  EXPECT_TRUE(body_is_compiled(g_run->wizard, 5000));
  EXPECT_FALSE(body_is_compiled(g_run->wizard, 4999));
  EXPECT_EQ(5001u, g_run->wizard.body_compiled.size());

  restart();
  use_large_tables();
  start_up();
  // The marks hold 5001 entries and need 20001; doubling gives only 10002, so the size needed is
  // taken.
  mark_body_compiled(20000);
  EXPECT_TRUE(body_is_compiled(g_run->wizard, 20000));
  EXPECT_FALSE(body_is_compiled(g_run->wizard, 19999));
  EXPECT_FALSE(body_is_compiled(g_run->wizard, 1 << 22));  // past every location marked
  EXPECT_LT(g_run->wizard.body_compiled.size(), 1u << 22);
}

// f counts as the first level, so 999 nested bodies make 1000. They take 2998 slots, one for the
// innermost and three for each of the other 999, so the slot limit is not met before the depth
// limit.
TEST_F(FunctionCompilerTest, BodiesNestAThousandDeep) {
  {
    SCOPED_TRACE("a body and 999 nested in it");
    EXPECT_EQ(0, run_style("function{f}{" + std::string(999, '{') + std::string(999, '}') + "}\n"));
    expect_both("");
    EXPECT_EQ(999, g_run->wizard.inline_function_count);
    // Each finished body must lower the depth again, or later functions would start with less room
    // to nest.
    EXPECT_EQ(0, g_run->wizard.compile_depth);
    EXPECT_EQ(slots_for({}), body_of("'998"));
    EXPECT_EQ(slots_for({"''0"}), body_of("f"));
  }
  {
    // The depth is checked when a body opens, so the run ends at the last opening brace, before a
    // single body has been copied.
    SCOPED_TRACE("one level more");
    restart();
    EXPECT_EQ(3,
              run_style("function{f}{" + std::string(1000, '{') + std::string(1000, '}') + "}\n"));
    expect_both(
        "Sorry---you've exceeded Quillon's recursion depth 1000\n"
        "(That was a fatal error)\n");
  }
}

// A body is copied only at its closing brace, so an early end leaves no slots behind. From a
// nested body the failure passes up through the enclosing one, which gives up without a report of
// its own; hence one message in each case.
TEST_F(FunctionCompilerTest, EndOfFileInsideABodyLeavesTheFunctionWithoutOne) {
  struct Case {
    const char* name;
    const char* style;
    std::string output;
  };
  const Case cases[] = {
      // The line buffer still holds the last line when the file ends.
      {"in the body", "function{f}{skip$\n",
       "Illegal end of style file in command: function---line 1 of file t.bst\n" +
           error_context("function{f}{skip$", "")},
      {"in a nested body", "function{f}{ {skip$\n",
       "Illegal end of style file in command: function---line 1 of file t.bst\n" +
           error_context("function{f}{ {skip$", "")},
      {"after a comment line", "function{f}{\n% the end\n",
       "Illegal end of style file in command: function---line 2 of file t.bst\n" +
           error_context("", "") + "(Error may have been on previous line)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    EXPECT_EQ(2, run_style(c.style));
    expect_both(c.output + "(There was 1 error message)\n");
    const SymbolLoc f = loc_of("f");
    EXPECT_EQ(FunctionClass::WizardDefined, function_class_at(f));
    EXPECT_FALSE(g_run->wizard.body_compiled[f]);
    EXPECT_EQ(0, symbol_info(f));
    EXPECT_EQ(0, g_run->wizard.wizard_code_used);
  }
}

TEST_F(FunctionCompilerTest, FailedFunctionCommandLeavesTheNameWithoutABody) {
  EXPECT_EQ(2, run_style("function{f}x{}\n\nfunction{g}{}\n"));
  expect_both("\"{\" is missing in command: function---line 1 of file t.bst\n" +
              error_context("function{f}", "x{}") + "(There was 1 error message)\n");
  const SymbolLoc f = loc_of("f");
  EXPECT_EQ(FunctionClass::WizardDefined, function_class_at(f));
  // f and g both have the value 0, so only this mark tells the function without a body from the
  // one whose body starts there.
  EXPECT_FALSE(g_run->wizard.body_compiled[f]);
  // Its value is the first slot, which is where g's body went.
  EXPECT_EQ(0, symbol_info(f));
  EXPECT_EQ(0, symbol_info(loc_of("g")));
  EXPECT_TRUE(g_run->wizard.body_compiled[loc_of("g")]);
}

// The style text is split before "AJ" because A is a hex digit and would be read as part of the
// \xC8 escape.
TEST_F(FunctionCompilerTest, MessagesShowCharactersInTheirExternalForm) {
  // In ISO 8859-2, 0xC8 is C caron and 0xE8 c caron; names are printed folded.
  EXPECT_EQ(2, run_style("function{f}{#5\xC8 \xC8"
                         "AJ}\n",
                         CodePage::Iso8859_2));
  // A function name is folded before it is looked up, so C caron comes back as 0xE8 in the second
  // message; the character after the literal is shown as it was read.
  expect_both(
      "\"\xC8\" can't follow a literal---line 1 of file t.bst\n"
      "\xE8"
      "aj is an unknown function---line 1 of file t.bst\n"
      "(There were 2 error messages)\n");
}

// The style is opened and run in two steps so that '0 can be entered in between. The nested body
// then finds its own name taken and ends the run instead of overwriting that symbol.
TEST_F(FunctionCompilerTest, NestedNameAlreadyInUseIsAConfusion) {
  open_style("function{f}{{}}\n");
  const uint8_t name[] = {'\'', '0'};
  lookup_symbol(name, 0, 2, SymbolClass::StyleFunction, true);
  EXPECT_EQ(3, run_opened_style());
  expect_both(
      "Already encountered implicit function---this can't happen\n"
      "*Please notify the Quillon maintainer*\n"
      "(That was a fatal error)\n");
}

}  // namespace

}  // namespace varnok
