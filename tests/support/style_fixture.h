// A fixture for the tests of the style commands and the function compiler: a run started up as far
// as the auxiliary pass leaves it, with the style file t.bst open and its name known.
#pragma once

#include <string>

#include "files/platform_files.h"
#include "frame/history.h"
#include "frame/run.h"
#include "style/style_commands.h"
#include "support/run_fixture.h"
#include "text/char_sets.h"
#include "text/string_pool.h"
#include "text/symbol_table.h"

namespace varnok {

class StyleRun : public FreshRun {
 protected:
  // Writes the style file, builds the tables for the code page and opens the file as "\bibstyle"
  // would have.
  void open_style(const std::string& text, CodePage code_page = CodePage::Cork) {
    start_up(code_page);
    write_file("t.bst", text);
    ASSERT_TRUE(open_file_for_reading(g_run->frame.style_file, "t.bst"));
    g_run->aux.style_file_name = add_string(reinterpret_cast<const uint8_t*>("t"), 1);
  }

  // Reads the whole style file that open_style opened and ends the run as the driver does; gives
  // the exit code.
  int run_opened_style() {
    return exit_code_of([] {
      process_style_file();
      close_file(g_run->frame.style_file);
      close_file(g_run->frame.bbl_file);
      finish_run();
    });
  }

  // Opens the style file, reads it all and ends the run; gives the exit code.
  int run_style(const std::string& text, CodePage code_page = CodePage::Cork) {
    open_style(text, code_page);
    if (::testing::Test::HasFatalFailure()) return -1;
    return run_opened_style();
  }

  // Both streams hold exactly the text.
  void expect_both(const std::string& text) {
    EXPECT_EQ(text, terminal_text());
    EXPECT_EQ(text, log_text());
  }

  // The location of a name in the class, which must be there.
  SymbolLoc loc_of(const std::string& name, SymbolClass symbol_class = SymbolClass::StyleFunction) {
    const SymbolLoc loc = lookup_symbol(reinterpret_cast<const uint8_t*>(name.data()), 0,
                                        static_cast<int>(name.size()), symbol_class, false);
    EXPECT_TRUE(symbol_found()) << name << " is not there";
    return loc;
  }

  // True when the name is in the class.
  bool is_declared(const std::string& name, SymbolClass symbol_class = SymbolClass::StyleFunction) {
    lookup_symbol(reinterpret_cast<const uint8_t*>(name.data()), 0, static_cast<int>(name.size()),
                  symbol_class, false);
    return symbol_found();
  }

  // The two context lines of an error in the style file, for a line that shows before ahead of the
  // scan position and after from there on: the second line has a blank for each character of the
  // first.
  static std::string error_context(const std::string& before, const std::string& after) {
    return " : " + before + "\n : " + std::string(before.size(), ' ') + after + "\n";
  }

  // The characters of a pooled string.
  std::string pooled(StrId s) {
    return std::string(reinterpret_cast<const char*>(string_chars(s)),
                       static_cast<size_t>(string_length(s)));
  }
};

}  // namespace varnok
