// The fixture of the tests of the database reader: a run started up with a few fields and entry
// types declared as the style's "entry" and "function" commands leave them, keys cited as the
// "\citation" command leaves them, and a database file t.bib read to its end after the cite table
// has been prepared as the "read" command prepares it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "auxfile/cite_table.h"
#include "database/database_reader.h"
#include "files/platform_files.h"
#include "frame/run.h"
#include "support/run_fixture.h"
#include "text/line_input.h"
#include "text/string_pool.h"
#include "text/symbol_table.h"

namespace varnok {

class DatabaseTest : public FreshRun {
 protected:
  static const uint8_t* bytes(const char* text) { return reinterpret_cast<const uint8_t*>(text); }
  static int length_of(const char* text) { return static_cast<int>(std::strlen(text)); }

  static std::string text_of(StrId s) {
    return std::string(reinterpret_cast<const char*>(string_chars(s)),
                       static_cast<size_t>(string_length(s)));
  }

  // Starts the run; the style declares the fields title, year and month besides the predefined
  // "crossref", and functions for the entry types article, book and misc.
  void start_style() {
    start_up();
    for (const char* field : {"title", "year", "month"}) declare_field(field);
    for (const char* type : {"article", "book", "misc"}) declare_type(type);
  }

  void declare_field(const char* name) {
    const SymbolLoc loc =
        lookup_symbol(bytes(name), 0, length_of(name), SymbolClass::StyleFunction, true);
    function_class_at(loc) = FunctionClass::Field;
    symbol_info(loc) = g_run->style.field_count;
    ++g_run->style.field_count;
  }

  SymbolLoc declare_type(const char* name) {
    const SymbolLoc loc =
        lookup_symbol(bytes(name), 0, length_of(name), SymbolClass::StyleFunction, true);
    function_class_at(loc) = FunctionClass::WizardDefined;
    return loc;
  }

  // The location of a name of the style-function class (it must be there).
  SymbolLoc style_name(const char* name) {
    const SymbolLoc loc =
        lookup_symbol(bytes(name), 0, length_of(name), SymbolClass::StyleFunction, false);
    EXPECT_TRUE(symbol_found()) << name;
    return loc;
  }

  // A macro as the style's "macro" command defines it (the name in lower case).
  void define_style_macro(const char* name, const char* text) {
    const SymbolLoc macro =
        lookup_symbol(bytes(name), 0, length_of(name), SymbolClass::MacroName, true);
    const SymbolLoc text_loc =
        lookup_symbol(bytes(text), 0, length_of(text), SymbolClass::Text, true);
    function_class_at(text_loc) = FunctionClass::StringLiteral;
    symbol_info(macro) = symbol_text(text_loc);
  }

  // The text of a macro, or "<undefined>".
  std::string macro_text(const char* name) {
    const SymbolLoc loc =
        lookup_symbol(bytes(name), 0, length_of(name), SymbolClass::MacroName, false);
    if (!symbol_found()) return "<undefined>";
    return text_of(static_cast<StrId>(symbol_info(loc)));
  }

  // Carries out "\citation" with the argument given, e.g. "{a,*,b}", and ends the auxiliary pass.
  void cite(const std::string& argument) {
    LineBuffer& l = g_run->line;
    const std::string text = "\\citation" + argument;
    std::memcpy(l.buffer.data(), text.data(), text.size());
    l.line_length = static_cast<int32_t>(text.size());
    l.scan_pos = 9;
    do_citation();
    g_run->cites.cite_count = g_run->cites.next_cite;
  }

  // Prepares the cite table for reading as the "read" command does.
  void prepare_read() {
    CiteTable& c = g_run->cites;
    ReadState& r = g_run->read;
    r.aux_cite_count = c.cite_count;
    if (c.all_entries) {
      for (int p = c.all_entries_start; p < c.cite_count; ++p) c.entry_order[p] = c.cite_keys[p];
      c.next_cite = c.all_entries_start;
    } else {
      c.next_cite = c.cite_count;
      c.all_entries_start = 0;
    }
    r.read_started = true;
    const SymbolLoc name = lookup_symbol(bytes("t"), 0, 1, SymbolClass::DatabaseFile, true);
    g_run->aux.database_names[0] = symbol_text(name);
    g_run->aux.database_count = 0;
    g_run->aux.database_file_total = 1;
  }

  // Writes t.bib and reads it to its end as the "read" command does.
  void read_file(const std::string& content) {
    write_file("t.bib", content);
    TextFile& file = g_run->frame.database_files[0];
    ASSERT_TRUE(open_file_for_reading(file, "t.bib"));
    g_run->database.database_line_number = 0;
    g_run->line.scan_pos = g_run->line.line_length;
    while (!database_file_at_end()) read_database_item();
    close_file(file);
  }

  void read_database(const std::string& content) {
    prepare_read();
    read_file(content);
  }

  // A fresh run for the next row of a table; a database file left open by a fatal end is closed.
  void next_case() {
    close_file(g_run->frame.database_files[0]);
    restart();
  }

  // The position of a key (exactly as the table spells it), or -1.
  int position_of(const std::string& key) {
    const CiteTable& c = g_run->cites;
    for (int p = 0; p < c.next_cite; ++p) {
      if (text_of(c.cite_keys[p]) == key) return p;
    }
    return -1;
  }

  // The value of a field of the entry at a position, or "<missing>".
  std::string field_at(int position, const char* field) {
    if (position < 0) return "<no entry>";
    const int number = symbol_info(style_name(field));
    const StrId value = g_run->read.field_values[position * g_run->style.field_count + number];
    return value == 0 ? "<missing>" : text_of(value);
  }

  std::string field(const std::string& key, const char* field_name) {
    return field_at(position_of(key), field_name);
  }

  // The report of an error in t.bib: the message, the position line, the line split at the error
  // (the characters before it, then as many blanks and the rest) and the skipping notice.
  static std::string error_report(const std::string& message, int line, const std::string& before,
                                  const std::string& after, const char* item = "entry") {
    return message + "---line " + std::to_string(line) + " of file t.bib\n : " + before +
           "\n : " + std::string(before.size(), ' ') + after +
           "\nI'm skipping whatever remains of this " + item + "\n";
  }

  // Both streams hold exactly the text expected.
  void expect_output(const std::string& expected) {
    EXPECT_EQ(expected, terminal_text());
    EXPECT_EQ(expected, log_text());
  }

  void expect_history(RunHistory history, int count) {
    EXPECT_EQ(history, g_run->history.run_history);
    if (history != RunHistory::Spotless) {
      EXPECT_EQ(count, g_run->history.error_count);
    }
  }
};

}  // namespace varnok
