#include "builtins/core_builtins.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/execute.h"
#include "engine/literal_stack.h"
#include "frame/history.h"
#include "frame/run.h"
#include "support/builtin_fixture.h"

namespace varnok {
namespace {

// Adds to the fixture the steps that these tests share: starting a run with large tables, finding
// or declaring style names, and a full round trip through a string global.
class CoreBuiltinsTest : public BuiltinRun {
 protected:
  // A fresh run under large tables, ready to execute.
  void begin_large_tables() {
    restart();
    use_large_tables();
    begin();
  }

  // The location of a predefined name of the style-function class.
  static SymbolLoc style_name(const std::string& name) {
    // The last argument is false, so the name is only looked up and not entered; a misspelled name
    // shows up through symbol_found() instead of becoming a new symbol.
    const SymbolLoc loc =
        lookup_symbol(reinterpret_cast<const uint8_t*>(name.data()), 0,
                      static_cast<int>(name.size()), SymbolClass::StyleFunction, false);
    EXPECT_TRUE(symbol_found()) << name;
    return loc;
  }

  // Declares a string global variable in the next slot, as "strings" does, before the running
  // command began.
  static SymbolLoc declare_string_global(const std::string& name) {
    const SymbolLoc loc =
        lookup_symbol(reinterpret_cast<const uint8_t*>(name.data()), 0,
                      static_cast<int>(name.size()), SymbolClass::StyleFunction, true);
    function_class_at(loc) = FunctionClass::StringGlobalVariable;
    // The slot number is the count before it is raised, so the first global declared in a run that
    // has none gets slot 0 and the next slot 1.
    symbol_info(loc) = g_run->style.string_global_count++;
    reset_literal_stack();
    return loc;
  }

  // Assigns a temporary string of the text to the global, then reads the global back.
  static std::string assign_and_read(SymbolLoc global, const std::string& text) {
    push_new_string(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
    // The global goes on top of its new value, because the built-in pops the target first and the
    // value second.
    push_literal(global, LiteralType::Function);
    builtin_assign();
    EXPECT_EQ(0, g_run->stack.count);
    // Executing a string global pushes its current text, so the result shows what was stored and
    // not what was passed in.
    execute_function(global);
    return pop_text();
  }

  // Compares the whole of both outputs, so an empty text asserts that nothing was reported.
  void expect_both(const std::string& text) {
    EXPECT_EQ(text, terminal_text());
    EXPECT_EQ(text, log_text());
  }
};

std::string truncation_warning(int size) {
  return "Warning--you've exceeded " + std::to_string(size) + ", the global-string-size,\n" +
         WARNING_CONTEXT + "*Please notify the bibstyle designer*\n";
}

// The same two names must follow the tables of the current run: 100 and 1000 by default, 100000
// for both under large tables.
TEST_F(CoreBuiltinsTest, TheSizeNamesGiveTheSizesOfTheRun) {
  execute_function(style_name("entry.max$"));
  EXPECT_EQ(100, pop_integer());
  execute_function(style_name("global.max$"));
  EXPECT_EQ(1000, pop_integer());

  begin_large_tables();
  execute_function(style_name("entry.max$"));
  EXPECT_EQ(100000, pop_integer());
  execute_function(style_name("global.max$"));
  EXPECT_EQ(100000, pop_integer());
  expect_both("");
}

TEST_F(CoreBuiltinsTest, AGlobalKeepsATemporaryStringUpToTheGlobalStringSize) {
  std::string text;
  // The 50000 characters exceed the limits 1000 and 30000, equal the limit 50000 and stay below
  // the ceiling of 100000, so one text serves every row.
  for (int i = 0; i < 50000; ++i) text += static_cast<char>('a' + i % 26);
  struct Case {
    const char* name;
    bool large_tables;
    int32_t global_string_size;  // under large tables; 0 for its ceiling
    int kept;
    bool warned;
  };
  const Case cases[] = {
      {"designed", false, 0, 1000, true},
      {"large tables", true, 0, 50000, false},
      {"large tables, a string of exactly the size", true, 50000, 50000, false},
      {"large tables, a lower size", true, 30000, 30000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.large_tables) {
      begin_large_tables();
      // The limit is lowered after the run has begun and before the assignment that is measured
      // against it.
      if (c.global_string_size != 0) g_run->capacities.global_string_size = c.global_string_size;
    } else {
      next_row();
    }
    const SymbolLoc global = declare_string_global("long");
    EXPECT_EQ(text.substr(0, static_cast<size_t>(c.kept)), assign_and_read(global, text));
    // A shortened text is exactly as long as the limit here, so kept is also the size named in the
    // warning.
    expect_both(c.warned ? truncation_warning(c.kept) : "");
    EXPECT_EQ(c.warned ? RunHistory::WarningIssued : RunHistory::Spotless,
              g_run->history.run_history);
  }
}

TEST_F(CoreBuiltinsTest, UnderLargeTablesEachGlobalKeepsItsOwnText) {
  begin_large_tables();
  const SymbolLoc first = declare_string_global("first");
  const SymbolLoc second = declare_string_global("second");
  const std::string long_one(20000, 'x');
  EXPECT_EQ(long_one, assign_and_read(first, long_one));
  EXPECT_EQ("short", assign_and_read(second, "short"));
  EXPECT_EQ("ab", assign_and_read(first, "ab"));
  execute_function(second);
  EXPECT_EQ("short", pop_text());
  // The first global now holds only "ab", yet its storage keeps the room it grew to for the 20000
  // characters.
  EXPECT_LE(20000u, g_run->execution.globals.global_text[0].size());
  EXPECT_EQ(1001u, g_run->execution.globals.global_text[1].size());  // a short text: its start size
  expect_both("");
}

TEST_F(CoreBuiltinsTest, ATypeFunctionJustPastTheDesignedTableIsCalledUnderLargeTables) {
  // Under large tables locations are given in order, so names pad the table until the type
  // function takes location 5001, one past the designed table: once the marker of an undefined
  // type, which would make call.type$ run the default function and type$ give "".
  begin_large_tables();
  // The loop watches the locations given and not i, because names entered earlier already hold
  // some; it stops at 5000, so the next new name takes 5001.
  for (int i = 0; g_run->symbols.locations_given < 5000; ++i) {
    const std::string name = "pad" + std::to_string(i);
    lookup_symbol(reinterpret_cast<const uint8_t*>(name.data()), 0, static_cast<int>(name.size()),
                  SymbolClass::Text, true);
  }
  const std::string type = "thesis";
  const SymbolLoc loc =
      lookup_symbol(reinterpret_cast<const uint8_t*>(type.data()), 0, static_cast<int>(type.size()),
                    SymbolClass::StyleFunction, true);
  // The rest of the test means nothing at another location, so a mismatch stops it here.
  ASSERT_EQ(5001, loc);
  // As an integer global with value 7, the type leaves a 7 on the stack when called, which proves
  // that this function ran and not the default one.
  function_class_at(loc) = FunctionClass::IntegerGlobalVariable;
  symbol_info(loc) = 7;
  g_run->cites.entry_types[0] = loc;
  g_run->style.current_entry = 0;
  g_run->style.in_entry_context = true;
  reset_literal_stack();
  execute_function(style_name("call.type$"));
  ASSERT_EQ(1, g_run->stack.count);
  EXPECT_EQ(7, pop_literal().value);
  execute_function(style_name("type$"));
  EXPECT_EQ(type, pop_text());
}

TEST_F(CoreBuiltinsTest, UnderUtf8ChrToIntGivesCodePointsOfCharactersThatAreNotAscii) {
  next_row(CodePage::Utf8);
  struct Case {
    const char* name;
    std::string s;
    int32_t expected;
  };
  // A kept byte is reported above the last code point 0x10FFFF: 0xE8 gives 1114112 + 232 =
  // 1114344, which no real character can have.
  const Case cases[] = {
      {"ASCII", "A", 65},
      {"a national letter", internal("č"), 269},
      {"a national capital", internal("Š"), 352},
      {"Greek", internal("Ω"), 937},
      {"Cyrillic", internal("ж"), 1078},
      {"a caron without an internal code", internal("ǎ"), 462},
      {"an en dash", internal("–"), 8211},
      {"a low quote", internal("„"), 8222},
      {"beyond the first plane", internal("𝔄"), 0x1D504},
      {"a kept byte", kept_byte(0xE8), 0x110000 + 0xE8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    push_new_string(reinterpret_cast<const uint8_t*>(c.s.data()), static_cast<int>(c.s.size()));
    builtin_chr_to_int();
    EXPECT_EQ(c.expected, pop_integer());
  }
  expect_both("");
  // Two characters, one of them an escape, are no single character.
  const std::string two = internal("Ωa");
  push_new_string(reinterpret_cast<const uint8_t*>(two.data()), static_cast<int>(two.size()));
  builtin_chr_to_int();
  // A string that is not a single character still yields an integer, 0, so the caller finds a
  // result on the stack.
  EXPECT_EQ(0, pop_integer());
  // The terminal shows the text in UTF-8.
  EXPECT_EQ("\"Ωa\" isn't a single character\n" + ERROR_CONTEXT, terminal_text());
}

TEST_F(CoreBuiltinsTest, UnderUtf8IntToChrTakesACodePoint) {
  struct Case {
    const char* name;
    int32_t code_point;
    const char* utf8;  // the character expected; nullptr for the report
  };
  const Case cases[] = {
      {"ASCII", 65, "A"},
      {"zero", 0, nullptr},
      {"a national letter", 269, "č"},
      {"Greek", 937, "Ω"},
      {"an en dash", 8211, "–"},
      {"the last code point", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {"past the last code point", 0x110000, nullptr},
      {"a surrogate", 0xD800, nullptr},
      {"negative", -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts anew, so its messages are compared without those of earlier rows.
    next_row(CodePage::Utf8);
    push_integer(c.code_point);
    builtin_int_to_chr();
    // Zero is tested before the pointer, since its row also holds nullptr: a C string cannot carry
    // the NUL character, which is nevertheless a valid result of length one.
    if (c.code_point == 0) {
      EXPECT_EQ(std::string(1, '\0'), pop_text());
      expect_both("");
    } else if (c.utf8 != nullptr) {
      EXPECT_EQ(internal(c.utf8), pop_text());
      expect_both("");
    } else {
      EXPECT_EQ("", pop_text());
      // The number is printed in decimal, so the surrogate 0xD800 is reported as 55296.
      expect_both(std::to_string(c.code_point) + " isn't valid ASCII\n" + ERROR_CONTEXT);
    }
  }
}

// Without escapes the numbers are internal codes and not code points: the letter gives 0xA3 and
// not 269, and in the other direction both 269 and 128 are refused with an empty string.
TEST_F(CoreBuiltinsTest, InAnEightBitRunTheCharacterBuiltinsStayAsDesigned) {
  next_row(CodePage::Iso8859_2);
  const uint8_t c_caron = 0xA3;  // the internal code of a small c with caron
  push_new_string(&c_caron, 1);
  builtin_chr_to_int();
  EXPECT_EQ(0xA3, pop_integer());
  push_integer(269);
  builtin_int_to_chr();
  EXPECT_EQ("", pop_text());
  push_integer(128);
  builtin_int_to_chr();
  EXPECT_EQ("", pop_text());
  expect_both("269 isn't valid ASCII\n" + ERROR_CONTEXT + "128 isn't valid ASCII\n" +
              ERROR_CONTEXT);
}

TEST_F(CoreBuiltinsTest, UnderUtf8AShortenedGlobalEndsWithAWholeCharacter) {
  next_row(CodePage::Utf8);
  // The text has 998 + 5 + 5 = 1008 codes. Cutting at 1000 would leave two codes of the first
  // escape, so these go too and 998 remain.
  const SymbolLoc global = declare_string_global("greek");
  // 998 letters and then escapes of five codes: the 1000 codes end inside the first escape.
  const std::string text = std::string(998, 'a') + internal("ΩΩ");
  EXPECT_EQ(std::string(998, 'a'), assign_and_read(global, text));
  // The warning names the limit of 1000, not the 998 codes that were kept.
  expect_both(truncation_warning(1000));
}

TEST_F(CoreBuiltinsTest, UnderUtf8AShortenedGlobalKeepsALetterWithItsMarks) {
  struct Case {
    const char* name;
    std::string text;
    std::string kept;
  };
  const std::string a993(993, 'a');
  const Case cases[] = {
      // q takes code 994, its marks codes 995 to 1004: the cut falls before q.
      {"the marks pass the size", a993 + internal("q\u0301\u0323x"), a993},
      // q and its mark take codes 994 to 999, and x the last code.
      {"letter and mark fit", a993 + internal("q\u0301xy"), a993 + internal("q\u0301x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_row(CodePage::Utf8);
    const SymbolLoc global = declare_string_global("marked");
    EXPECT_EQ(c.kept, assign_and_read(global, c.text));
    expect_both(truncation_warning(1000));
  }
}

}  // namespace
}  // namespace varnok
