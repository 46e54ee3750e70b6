#include "database/read_command.h"

#include <gtest/gtest.h>

#include <string>

#include "database/database_test_fixture.h"
#include "frame/capacities.h"
#include "store/entry_string_store.h"

namespace varnok {
namespace {

class ReadCommandTest : public DatabaseTest {
 protected:
  // Cites k1 to kN, a hundred at a time, and makes t.bib the one database file, open.
  void cite_keys_and_open(int keys, const std::string& content) {
    for (int first = 1; first <= keys; first += 100) {
      std::string list;
      for (int k = first; k < first + 100 && k <= keys; ++k) {
        list += (list.empty() ? "" : ",") + ("k" + std::to_string(k));
      }
      cite("{" + list + "}");
    }
    write_file("t.bib", content);
    const SymbolLoc name = lookup_symbol(bytes("t"), 0, 1, SymbolClass::DatabaseFile, true);
    g_run->aux.database_names[0] = symbol_text(name);
    g_run->aux.database_file_total = 1;
    ASSERT_TRUE(open_file_for_reading(g_run->frame.database_files[0], "t.bib"));
    g_run->style.entry_seen = true;
  }

  // Puts a style line in the line buffer, growing it as a long line read would, with the scan
  // position after its first characters.
  void set_style_line(const std::string& text, int scan_pos) {
    LineBuffer& l = g_run->line;
    if (static_cast<int32_t>(text.size()) > l.line_capacity) {
      grow_line_buffer(static_cast<int32_t>(text.size()));
    }
    std::memcpy(l.buffer.data(), text.data(), text.size());
    l.line_length = static_cast<int32_t>(text.size());
    l.scan_pos = scan_pos;
  }

  // The style line from the scan position to its end, as the line buffer now holds it.
  static std::string rest_of_line() {
    const LineBuffer& l = g_run->line;
    return std::string(reinterpret_cast<const char*>(l.buffer.data()) + l.scan_pos,
                       static_cast<size_t>(l.line_length - l.scan_pos));
  }
};

// Under large tables 800 cited keys (past the designed 750) with four integer entry variables
// each (past the designed 3000) are read from lines long enough to grow the line buffer, which
// moves it while the rest of a style line just as long is kept aside.
TEST_F(ReadCommandTest, UnderLargeTablesEightHundredEntriesAreReadAndKeptInOrder) {
  use_large_tables();
  init_entry_string_store();  // for the sort key of every entry
  start_style();
  g_run->style.integer_entry_var_count = 4;
  // The entries, ten to a line, in the reverse order; k500 has none.
  std::string content;
  for (int k = 800; k >= 1; --k) {
    if (k != 500)
      content += "@misc{k" + std::to_string(k) + ", title = {T" + std::to_string(k) + "}}";
    content += k % 10 == 1 ? "\n" : std::string(1000, ' ');
  }
  cite_keys_and_open(800, content);
  const std::string rest = " execute {x}" + std::string(5000, ' ') + "% the end";
  set_style_line("read" + rest, 4);
  do_read_command();

  const std::string messages =
      "Database file #1: t.bib\n"
      "Warning--I didn't find a database entry for \"k500\"\n";
  expect_output(messages);
  expect_history(RunHistory::WarningIssued, 1);
  EXPECT_EQ(rest, rest_of_line());
  const CiteTable& c = g_run->cites;
  ASSERT_EQ(799, c.cite_count);
  for (int p = 0; p < 799; ++p) {
    const int k = p < 499 ? p + 1 : p + 2;
    ASSERT_EQ("k" + std::to_string(k), text_of(c.cite_keys[p]));
    ASSERT_EQ("T" + std::to_string(k), field_at(p, "title"));
    ASSERT_EQ(style_name("misc"), c.entry_types[p]);
    ASSERT_EQ(p, c.entry_order[p]);
    // The key leads to its new position.
    const SymbolLoc loc = lookup_symbol(string_chars(c.cite_keys[p]), 0,
                                        string_length(c.cite_keys[p]), SymbolClass::Cite, false);
    ASSERT_EQ(p, symbol_info(loc));
  }
  for (int i = 0; i < 799 * 4; ++i) ASSERT_EQ(0, g_run->read.entry_ints[static_cast<size_t>(i)]);
}

TEST_F(ReadCommandTest, UnderLargeTablesTheCeilingsOfTheEntryTablesEndTheRun) {
  struct Case {
    const char* name;
    void (*lower)(Capacities&);
    int integer_variables;
    int string_variables;
    std::string output;
  };
  const Case cases[] = {
      {"field values", [](Capacities& c) { c.max_field_values = 3199; }, 0, 0,
       "3200 fields:\nSorry---you've exceeded Quillon's total number of fields 3199\n"
       "(That was a fatal error)\n"},
      {"integer entry values", [](Capacities& c) { c.max_entry_ints = 3999; }, 5, 0,
       "Database file #1: t.bib\n"
       "4000: Sorry---you've exceeded Quillon's total number of integer entry-variables 3999\n"
       "(That was a fatal error)\n"},
      {"string entry values", [](Capacities& c) { c.max_entry_strings = 3999; }, 0, 5,
       "Database file #1: t.bib\n"
       "4000: Sorry---you've exceeded Quillon's total number of string entry-variables 3999\n"
       "(That was a fatal error)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    use_large_tables();
    start_style();
    c.lower(g_run->capacities);
    g_run->style.integer_entry_var_count = c.integer_variables;
    g_run->style.string_entry_var_count = c.string_variables;
    std::string content;
    for (int k = 1; k <= 800; ++k) content += "@misc{k" + std::to_string(k) + "}\n";
    cite_keys_and_open(800, content);
    set_style_line("read", 4);
    EXPECT_EQ(3, exit_code_of(do_read_command));
    expect_output(c.output);
  }
}

}  // namespace
}  // namespace varnok
