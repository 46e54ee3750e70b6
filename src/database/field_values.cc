#include "database/field_values.h"

#include <cstring>

#include "auxfile/cite_table.h"
#include "database/database_messages.h"
#include "database/database_reader.h"
#include "database/read_command.h"
#include "database/unstored_entries.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/line_input.h"
#include "text/scanners.h"
#include "text/symbol_table.h"

namespace varnok {

namespace {

DatabaseState& database() { return g_run->database; }
LineBuffer& line() { return g_run->line; }
CiteTable& cites() { return g_run->cites; }

uint8_t current_char() { return line().buffer[line().scan_pos]; }

bool at_white_space_or_line_end() {
  const LineBuffer& l = line();
  return l.scan_pos >= l.line_length || is_white_space(l.buffer[l.scan_pos]);
}

// White space inside a value: the end of the file there is an error.
bool skip_white_space_in_value() {
  const LineBuffer& l = line();
  if (l.scan_pos < l.line_length && !is_white_space(l.buffer[l.scan_pos])) return true;
  if (skip_database_white_space()) return true;
  report_unexpected_end();
  return false;
}

// Moves past the character at the scan position; white space or a line end that follows becomes
// one space of the value.
bool advance() {
  ++line().scan_pos;
  return !at_white_space_or_line_end() || compress_white_space();
}

bool append_and_advance() { return append_char(current_char()) && advance(); }

bool report_unbalanced_braces() {
  print_both(MSG_UNBALANCED_BRACES);
  report_database_error();
  return false;
}

// Most characters of a value are plain: neither a brace, nor the closing character, nor white
// space. Of a run of them on the line, all but the last are appended at once; the last is taken
// on its own, as every character is, so that what follows it is looked at as always.
void append_plain_run(uint8_t closing_char) {
  LineBuffer& l = line();
  const uint8_t* const text = l.buffer.data();
  const int32_t from = l.scan_pos;
  const int32_t to = find_any_of_three_or_space(from, '{', '}', closing_char);
  const int32_t count = to - from - 1;
  if (count <= 0 || l.scratch_length + count > static_cast<int32_t>(l.scratch_buffer.size())) {
    return;  // near a full buffer every character goes on its own
  }
  std::memcpy(l.scratch_buffer.data() + l.scratch_length, text + from, static_cast<size_t>(count));
  l.scratch_length += count;
  l.scan_pos = from + count;
}

// Builds the text of a delimited part up to its closing_char, which is not looked for inside
// braces. The scan position is always at a non-white character here.
bool build_delimited_text(uint8_t closing_char) {
  int32_t brace_depth = 0;
  while (current_char() != closing_char) {
    append_plain_run(closing_char);
    const uint8_t c = current_char();
    if (c == '{') {
      ++brace_depth;
      if (!append_and_advance()) return false;
      while (brace_depth > 0) {
        append_plain_run('}');
        const uint8_t inner = current_char();
        if (inner == '{') {
          ++brace_depth;
        } else if (inner == '}') {
          --brace_depth;
        }
        if (!append_and_advance()) return false;
      }
    } else if (c == '}') {
      return report_unbalanced_braces();
    } else if (!append_and_advance()) {
      return false;
    }
  }
  return true;
}

// A warning about the macro name just scanned (printed in lower case); what ends the sentence.
void warn_about_macro(const char* what) {
  print_both(MSG_STRING_NAME);
  print_token();
  print_both(MSG_STRING_NAME_IS);
  print_both("%s", what);
  note_database_warning();
}

// Appends the text of the macro named by the token just scanned, white space compressed.
bool append_macro_text() {
  LineBuffer& l = line();
  const DatabaseState& d = database();
  const int length = l.scan_pos - l.scan_start;
  lower_case_range(l.buffer.data(), l.scan_start, length);
  const SymbolLoc loc =
      lookup_symbol(l.buffer.data(), l.scan_start, length, SymbolClass::MacroName, false);
  const bool found = symbol_found();
  if (d.in_command && d.command_number == DATABASE_COMMAND_STRING && found &&
      loc == d.macro_being_defined) {
    warn_about_macro(MSG_OWN_DEFINITION);
    return true;
  }
  if (!found) {
    warn_about_macro(MSG_UNDEFINED);
    return true;
  }
  const StrId text = static_cast<StrId>(symbol_info(loc));
  const uint8_t* chars = string_chars(text);
  const int text_length = string_length(text);
  int i = 0;
  if (l.scratch_length == 0 && text_length > 0 && is_white_space(chars[0])) {
    if (!append_char(' ')) return false;
    while (i < text_length && is_white_space(chars[i])) ++i;
  }
  for (; i < text_length; ++i) {
    if (!is_white_space(chars[i])) {
      if (!append_char(chars[i])) return false;
    } else if (l.scratch_length == 0 || l.scratch_buffer[l.scratch_length - 1] != ' ') {
      if (!append_char(' ')) return false;
    }
  }
  return true;
}

// Counts a stored cross reference. A key not cited yet gets a position of its own at the end of
// the table, with count 1; a key cited in the auxiliary files is not counted.
void note_cross_reference(StrId value) {
  LineBuffer& l = line();
  CiteTable& c = cites();
  const int length = string_length(value);
  fold_into_scratch(string_chars(value), length);
  const SymbolLoc folded_loc =
      lookup_symbol(l.scratch_buffer.data(), 0, length, SymbolClass::LowerCaseCite, true);
  if (symbol_found()) {
    const int p = symbol_info(static_cast<SymbolLoc>(symbol_info(folded_loc)));
    if (p >= g_run->read.aux_cite_count) ++c.entry_order[p];
    return;
  }
  // The key as written is entered from a copy: entering it adds to the pool, which may move.
  copy_into_scratch(string_chars(value), length);
  const SymbolLoc cite_loc =
      lookup_symbol(l.scratch_buffer.data(), 0, length, SymbolClass::Cite, true);
  if (symbol_found()) report_cite_hash_error();
  const int32_t position = c.next_cite;
  add_cite(cite_loc, folded_loc);
  c.entry_order[position] = 1;
}

// Stores the value of the field being read in the current entry; the first value of a field stays.
void store_entry_field(StrId value) {
  const DatabaseState& d = database();
  const StyleState& s = g_run->style;
  CiteTable& c = cites();
  const int field = symbol_info(d.field_loc);
  StrId& slot = g_run->read.field_values[d.entry_position * s.field_count + field];
  if (slot != 0) {
    print_both(MSG_IGNORING);
    print_pool_string(c.cite_keys[d.entry_position]);
    print_both(MSG_EXTRA);
    print_pool_string(symbol_text(d.field_loc));
    print_both(MSG_FIELD_END);
    note_database_warning();
    return;
  }
  slot = value;
  if (field == s.crossref_field && !c.all_entries) note_cross_reference(value);
}

void store_command_value(StrId value) {
  DatabaseState& d = database();
  switch (d.command_number) {
    case DATABASE_COMMAND_PREAMBLE:
      d.preamble_texts[d.preamble_count] = value;
      ++d.preamble_count;
      return;
    case DATABASE_COMMAND_STRING:
      symbol_info(d.macro_being_defined) = value;
      return;
    default:
      report_database_confusion(MSG_UNKNOWN_DATABASE_COMMAND);
  }
}

}  // namespace

bool read_field_value() {
  LineBuffer& l = line();
  const DatabaseState& d = database();
  if (!d.store_field) return pass_field_value();
  l.scratch_length = 0;
  while (true) {
    if (!scan_value_part()) return false;
    if (current_char() != '#') break;
    ++l.scan_pos;
    if (!skip_white_space_in_value()) return false;
  }

  // An entry's field loses one space at each end; a command's value keeps them.
  int value_start = 0;
  if (!d.in_command) {
    if (l.scratch_length > 0 && l.scratch_buffer[l.scratch_length - 1] == ' ') --l.scratch_length;
    if (l.scratch_length > 0 && l.scratch_buffer[0] == ' ') value_start = 1;
  }
  const SymbolLoc text_loc = lookup_symbol(l.scratch_buffer.data(), value_start,
                                           l.scratch_length - value_start, SymbolClass::Text, true);
  function_class_at(text_loc) = FunctionClass::StringLiteral;
  const StrId value = symbol_text(text_loc);
  if (d.in_command) {
    store_command_value(value);
  } else {
    store_entry_field(value);
  }
  return true;
}

bool scan_value_part() {
  LineBuffer& l = line();
  const DatabaseState& d = database();
  const uint8_t c = current_char();
  if (c == '"') {
    if (!scan_delimited_part('"')) return false;
  } else if (c == '{') {
    if (!scan_delimited_part('}')) return false;
  } else if (lex_class_of(c) == LexClass::Digit) {
    if (!scan_unsigned_integer()) report_database_confusion(MSG_DIGIT_DISAPPEARED);
    for (int i = l.scan_start; i < l.scan_pos; ++i) {
      if (!append_char(l.buffer[i])) return false;
    }
  } else {
    scan_identifier_token(',', d.right_delimiter, '#');
    if (!identifier_scan_accepted()) {
      report_identifier_error(MSG_A_FIELD_PART);
      return false;
    }
    if (!append_macro_text()) return false;
  }
  return skip_white_space_in_value();
}

bool scan_delimited_part(uint8_t closing_char) {
  LineBuffer& l = line();
  ++l.scan_pos;
  if (at_white_space_or_line_end() && !compress_white_space()) return false;
  // Where two parts meet, no two spaces follow each other.
  if (l.scratch_length > 1 && l.scratch_buffer[l.scratch_length - 1] == ' ' &&
      l.scratch_buffer[l.scratch_length - 2] == ' ') {
    --l.scratch_length;
  }
  if (!build_delimited_text(closing_char)) return false;
  ++l.scan_pos;
  return true;
}

bool compress_white_space() {
  if (!append_char(' ')) return false;
  return skip_white_space_in_value();
}

bool append_char(uint8_t c) {
  LineBuffer& l = line();
  if (l.scratch_length >= static_cast<int32_t>(l.scratch_buffer.size())) {
    const int32_t capacity = g_run->capacities.scratch_capacity;
    if (l.scratch_length >= capacity) {
      print_both(MSG_FIELD_TOO_LONG, capacity);
      report_database_error();
      return false;
    }
    grow_scratch_buffer(l.scratch_length + 1);
  }
  l.scratch_buffer[l.scratch_length] = c;
  ++l.scratch_length;
  return true;
}

void check_field_capacity(long n) {
  const int32_t capacity = g_run->capacities.max_field_values;
  if (n <= capacity) {
    if (n > static_cast<long>(g_run->read.field_values.size())) {
      grow_field_table(static_cast<int32_t>(n));
    }
    return;
  }
  print_both(MSG_FIELDS, n);
  report_overflow();
  print_both(MSG_TOTAL_FIELDS, capacity);
  finish_run();
}

}  // namespace varnok
