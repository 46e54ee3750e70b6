// The values of string entry variables as a style sees them: ":=" stores a value in the store, cut
// to the entry-string size of the run with a warning that names that size, and the variable pushes
// the stored value back.
#include <gtest/gtest.h>

#include <string>

#include "builtins/core_builtins.h"
#include "engine/execute.h"
#include "engine/literal_stack.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "support/builtin_fixture.h"
#include "text/symbol_table.h"

namespace varnok {
namespace {

class EntryVariableTest : public BuiltinRun {
 protected:
  // Sets the store up and puts the run inside "iterate" at the second of three entries, each with
  // an empty value for its one string entry variable, "sort.key$".
  void enter_entry() {
    init_entry_string_store();
    g_run->cites.cite_count = 3;
    for (int e = 0; e < 3; ++e) {
      g_run->cites.cite_keys[e] = pooled("key" + std::to_string(e));
      write_entry_string(reinterpret_cast<const uint8_t*>(""), 0, e);
    }
    g_run->style.current_entry = 1;
    g_run->style.in_entry_context = true;
    reset_literal_stack();
  }

  static SymbolLoc sort_key_loc() {
    const std::string name = "sort.key$";
    const SymbolLoc loc =
        lookup_symbol(reinterpret_cast<const uint8_t*>(name.data()), 0,
                      static_cast<int>(name.size()), SymbolClass::StyleFunction, false);
    EXPECT_TRUE(symbol_found());
    return loc;
  }

  // Assigns the text to "sort.key$" of the current entry as a temporary string.
  static void assign(const std::string& text) {
    push_new_string(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
    push_literal(sort_key_loc(), LiteralType::Function);
    builtin_assign();
  }

  // What the store holds for an entry.
  static std::string stored(int entry) {
    const EntryStringView value = read_entry_string(entry);
    return std::string(reinterpret_cast<const char*>(value.text),
                       static_cast<size_t>(value.length));
  }

  // A text of the length whose characters vary, so that a cut in the wrong place shows.
  static std::string text_of(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    return text;
  }

  void expect_both(const std::string& text) {
    EXPECT_EQ(text, terminal_text());
    EXPECT_EQ(text, log_text());
  }
};

// The warning for a value cut to the size.
std::string cut_warning(int size) {
  return "Warning--you've exceeded " + std::to_string(size) +
         ", the entry-string-size, for entry key1\n" + WARNING_CONTEXT +
         "*Please notify the bibstyle designer*\n";
}

TEST_F(EntryVariableTest, AssignmentKeepsAValueUpToTheEntryStringSizeAndCutsALongerOne) {
  struct Case {
    const char* name;
    bool large_tables;
    int size;  // the entry-string size the run is given; 0: as the run sets it
    int length;
    int kept;
    std::string messages;
  };
  const Case cases[] = {
      {"designed, empty", false, 0, 0, 0, ""},
      {"designed, at the size", false, 0, 100, 100, ""},
      {"designed, one past the size", false, 0, 101, 100, cut_warning(100)},
      {"designed, far past the size", false, 0, 3000, 100, cut_warning(100)},
      {"large, past the designed size", true, 0, 5000, 5000, ""},
      {"large, at a lowered ceiling", true, 20000, 20000, 20000, ""},
      {"large, one past a lowered ceiling", true, 20000, 20001, 20000, cut_warning(20000)},
      {"large, far past a lowered ceiling", true, 150, 40000, 150, cut_warning(150)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    if (c.large_tables) use_large_tables();
    begin();
    if (c.size != 0) g_run->capacities.entry_string_size = c.size;
    enter_entry();
    assign(text_of(c.length));
    EXPECT_EQ(0, g_run->stack.count);
    EXPECT_EQ(text_of(c.kept), stored(1));
    EXPECT_EQ("", stored(0));
    EXPECT_EQ("", stored(2));
    expect_both(c.messages);
    EXPECT_EQ(c.messages.empty() ? RunHistory::Spotless : RunHistory::WarningIssued,
              g_run->history.run_history);
  }
}

TEST_F(EntryVariableTest, UnderUtf8AShortenedValueEndsWithAWholeCharacter) {
  // 98 letters and two escapes of five codes: the 100 codes end inside the first escape.
  next_row(CodePage::Utf8);
  enter_entry();
  assign(std::string(98, 'a') + internal("ΩΩ"));
  EXPECT_EQ(std::string(98, 'a'), stored(1));
  expect_both(cut_warning(100));
}

TEST_F(EntryVariableTest, VariablePushesTheStoredValueAsANewString) {
  struct Case {
    const char* name;
    bool large_tables;
    int length;
    int pushed;
  };
  const Case cases[] = {
      {"designed, empty", false, 0, 0},
      {"designed, a value cut to the size", false, 250, 100},
      {"large, a value longer than a slot", true, 250, 250},
      {"large, a long value", true, 30000, 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    if (c.large_tables) use_large_tables();
    begin();
    enter_entry();
    assign(text_of(c.length));
    const StrId before = g_run->pool.next_string;
    execute_function(sort_key_loc());
    EXPECT_EQ(before + 1, g_run->pool.next_string);  // a new temporary string
    EXPECT_EQ(text_of(c.pushed), pop_text());
    // Each push makes its own string.
    execute_function(sort_key_loc());
    execute_function(sort_key_loc());
    ASSERT_EQ(2, g_run->stack.count);
    EXPECT_EQ(before + 2, g_run->pool.next_string);
    const Literal top = pop_literal();
    ASSERT_EQ(LiteralType::String, top.type);
    EXPECT_EQ(before + 1, top.value);
    EXPECT_EQ(text_of(c.pushed), pop_text());
  }
}

TEST_F(EntryVariableTest, AValueEndsAtTheEndMarkWithAndWithoutLargeTables) {
  const std::string value = "ab\x7f" + text_of(200);
  for (bool large_tables : {false, true}) {
    SCOPED_TRACE(large_tables ? "large" : "designed");
    restart();
    if (large_tables) use_large_tables();
    begin();
    enter_entry();
    assign(value);
    execute_function(sort_key_loc());
    EXPECT_EQ("ab", pop_text());
    // The cut to the size counts every character, the end mark among them.
    expect_both(large_tables ? "" : cut_warning(100));
  }
}

TEST_F(EntryVariableTest, RewritingAValueShorterAndLongerKeepsItsNeighbours) {
  restart();
  use_large_tables();
  begin();
  enter_entry();
  for (int length : {300, 10, 0, 4000, 120}) {
    SCOPED_TRACE(length);
    assign(text_of(length));
    EXPECT_EQ(text_of(length), stored(1));
  }
  g_run->style.current_entry = 0;
  assign("first");
  g_run->style.current_entry = 2;
  assign(text_of(700));
  EXPECT_EQ("first", stored(0));
  EXPECT_EQ(text_of(120), stored(1));
  EXPECT_EQ(text_of(700), stored(2));
  expect_both("");
}

}  // namespace
}  // namespace varnok
