#include "database/database_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "auxfile/aux_commands.h"
#include "auxfile/cite_table.h"
#include "database/database_messages.h"
#include "database/field_values.h"
#include "database/unstored_entries.h"
#include "files/platform_files.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/external_text.h"
#include "text/line_input.h"
#include "text/scanners.h"

namespace varnok {

namespace {

DatabaseState& database() { return g_run->database; }
LineBuffer& line() { return g_run->line; }
CiteTable& cites() { return g_run->cites; }
TextFile& current_file() { return g_run->frame.database_files[g_run->aux.database_count]; }

uint8_t current_char() { return line().buffer[line().scan_pos]; }
int token_length() { return line().scan_pos - line().scan_start; }

// White space inside an item: the end of the file there is an error.
bool skip_white_space_in_item() {
  const LineBuffer& l = line();
  if (l.scan_pos < l.line_length && !is_white_space(l.buffer[l.scan_pos])) return true;
  if (skip_database_white_space()) return true;
  report_unexpected_end();
  return false;
}

// Reads the "{" or "(" that opens an item, after white space, and notes the closer that matches.
bool read_opener() {
  if (!skip_white_space_in_item()) return false;
  const uint8_t c = current_char();
  if (c != '{' && c != '(') {
    print_both(MSG_EXPECTING_ONE_OF, to_external('{'), to_external('('));
    report_database_error();
    return false;
  }
  database().right_delimiter = c == '{' ? '}' : ')';
  ++line().scan_pos;
  return true;
}

// Reads the "=" after a macro or field name, after white space.
bool read_equals_sign() {
  if (!skip_white_space_in_item()) return false;
  if (current_char() != '=') {
    print_both(MSG_EXPECTING, to_external('='));
    report_database_error();
    return false;
  }
  ++line().scan_pos;
  return true;
}

// Moves past the closer of a "preamble" or "string" command; false when it is not there.
bool pass_command_closer() {
  if (current_char() != database().right_delimiter) return false;
  ++line().scan_pos;
  return true;
}

void read_preamble_command() {
  DatabaseState& d = database();
  const int32_t capacity = g_run->capacities.max_preambles;
  if (d.preamble_count == capacity) {
    print_both(MSG_PREAMBLE_LIMIT, static_cast<unsigned>(capacity));
    report_database_error();
    return;
  }
  if (d.preamble_count == static_cast<int32_t>(d.preamble_texts.size())) grow_preamble_texts();
  if (!read_opener() || !skip_white_space_in_item()) return;
  d.store_field = true;
  if (!read_field_value() || pass_command_closer()) return;
  print_both(MSG_MISSING_IN_PREAMBLE, to_external(d.right_delimiter));
  report_database_error();
}

void read_string_command() {
  DatabaseState& d = database();
  LineBuffer& l = line();
  if (!read_opener() || !skip_white_space_in_item()) return;
  scan_identifier_token('=', '=', '=');
  if (!identifier_scan_accepted()) {
    report_identifier_error(MSG_A_STRING_NAME);
    return;
  }
  lower_case_range(l.buffer.data(), l.scan_start, token_length());
  d.macro_being_defined =
      lookup_symbol(l.buffer.data(), l.scan_start, token_length(), SymbolClass::MacroName, true);
  // Until its value is stored, a macro stands for its own name.
  symbol_info(d.macro_being_defined) = symbol_text(d.macro_being_defined);
  if (!read_equals_sign() || !skip_white_space_in_item()) return;
  d.store_field = true;
  if (!read_field_value() || pass_command_closer()) return;
  print_both(MSG_MISSING_IN_STRING, to_external(d.right_delimiter));
  report_database_error();
}

bool cited_entry_read(int position) {
  return (cites().cited_entry_read[position / 8] & (1u << (position % 8))) != 0;
}

void mark_cited_entry_read(int position) {
  uint8_t& byte = cites().cited_entry_read[position / 8];
  byte = static_cast<uint8_t>(byte | (1u << (position % 8)));
}

// The lower-case cite-class location of a cited key; the key must be there.
SymbolLoc find_folded_key(StrId key) {
  LineBuffer& l = line();
  const int length = string_length(key);
  fold_into_scratch(string_chars(key), length);
  const SymbolLoc loc =
      lookup_symbol(l.scratch_buffer.data(), 0, length, SymbolClass::LowerCaseCite, false);
  if (!symbol_found()) report_database_confusion(MSG_CITE_KEY_DISAPPEARED);
  return loc;
}

// With "*", an entry takes the next position, so that the table follows the database files.
void move_entry_to_next_cite(int position, SymbolLoc folded_loc) {
  DatabaseState& d = database();
  mark_cited_entry_read(position);
  d.entry_position = cites().next_cite;
  add_cite(static_cast<SymbolLoc>(symbol_info(folded_loc)), folded_loc);
  d.store_entry = true;
}

bool report_repeated_entry(int position) {
  if (cites().entry_types[position] == ENTRY_TYPE_NONE) {
    report_database_confusion(MSG_CITE_LIST_MESSED_UP);
  }
  print_both(MSG_REPEATED_ENTRY);
  report_database_error();
  return false;
}

// Matches the key just scanned against the cited keys and decides whether the entry is stored and
// at which position. False, with the error reported, when the key has had an entry already.
bool match_entry_key() {
  LineBuffer& l = line();
  CiteTable& c = cites();
  DatabaseState& d = database();
  const int key_start = l.scan_start;
  const int key_length = token_length();
  const int aux_cite_count = g_run->read.aux_cite_count;

  fold_into_scratch(l.buffer.data() + key_start, key_length);
  const SymbolLoc folded_loc = lookup_symbol(l.scratch_buffer.data(), 0, key_length,
                                             SymbolClass::LowerCaseCite, c.all_entries);
  if (!symbol_found()) {
    if (!c.all_entries) {
      d.store_entry = false;
      return true;
    }
    const SymbolLoc cite_loc =
        lookup_symbol(l.buffer.data(), key_start, key_length, SymbolClass::Cite, true);
    if (symbol_found()) report_cite_hash_error();
    d.entry_position = c.next_cite;
    add_cite(cite_loc, folded_loc);
    d.store_entry = true;
    return true;
  }

  const int p = symbol_info(static_cast<SymbolLoc>(symbol_info(folded_loc)));
  if (c.all_entries && c.all_entries_start <= p && p < aux_cite_count) {
    // A key cited after the "*": its position may meanwhile hold another entry.
    if (cited_entry_read(p)) return report_repeated_entry(p);
    if (find_folded_key(c.entry_order[p]) != folded_loc) return report_repeated_entry(p);
    move_entry_to_next_cite(p, folded_loc);
    return true;
  }
  if (c.entry_types[p] != ENTRY_TYPE_NONE) return report_repeated_entry(p);

  d.store_entry = true;
  if (!c.all_entries) {
    d.entry_position = static_cast<int32_t>(p);
    if (p >= aux_cite_count) {
      // Added for a cross reference: the entry's own spelling of the key becomes the position's.
      const SymbolLoc cite_loc =
          lookup_symbol(l.buffer.data(), key_start, key_length, SymbolClass::Cite, true);
      if (!symbol_found()) {
        symbol_info(folded_loc) = cite_loc;
        symbol_info(cite_loc) = p;
        c.cite_keys[p] = symbol_text(cite_loc);
      }
    }
  } else if (p < c.all_entries_start) {
    d.entry_position = static_cast<int32_t>(p);
  } else {
    move_entry_to_next_cite(p, folded_loc);
  }
  return true;
}

// Reads an entry whose type, folded to lower case, is the token just scanned; type_home is the
// token's home location in the symbol table.
void read_entry(int type_home) {
  DatabaseState& d = database();
  LineBuffer& l = line();
  CiteTable& c = cites();
  // The type matters only for an entry that is stored, which most are not, so a short type is
  // kept aside and looked up once the key has been matched.
  std::array<uint8_t, 32> type_text;
  const int type_length = token_length();
  const bool type_kept = type_length <= static_cast<int>(type_text.size());
  const auto look_up_type = [&](const uint8_t* text, int start) {
    d.entry_type_loc =
        lookup_symbol_from(type_home, text, start, type_length, SymbolClass::StyleFunction, false);
    d.type_defined =
        symbol_found() && function_class_at(d.entry_type_loc) == FunctionClass::WizardDefined;
  };
  if (type_kept) {
    std::memcpy(type_text.data(), l.buffer.data() + l.scan_start, static_cast<size_t>(type_length));
  } else {
    look_up_type(l.buffer.data(), l.scan_start);
  }
  if (!read_opener() || !skip_white_space_in_item()) return;

  // In an entry opened with "(", a "}" is part of the key.
  if (d.right_delimiter == ')') {
    scan_to_char_or_space(',');
  } else {
    scan_to_either_or_space(',', '}');
  }
  if (!match_entry_key()) return;
  if (d.store_entry) {
    if (type_kept) look_up_type(type_text.data(), 0);
    if (d.type_defined) {
      c.entry_types[d.entry_position] = d.entry_type_loc;
    } else {
      c.entry_types[d.entry_position] = ENTRY_TYPE_UNDEFINED;
      print_both(MSG_ENTRY_TYPE_FOR);
      print_token();
      print_both(MSG_NOT_STYLE_DEFINED);
      note_database_warning();
    }
  }

  if (!skip_white_space_in_item()) return;
  if (!d.store_entry) {
    pass_unstored_fields();
    return;
  }
  while (true) {
    if (current_char() == d.right_delimiter) {
      ++l.scan_pos;
      return;
    }
    if (current_char() != ',') {
      print_both(MSG_EXPECTING_ONE_OF, to_external(','), to_external(d.right_delimiter));
      report_database_error();
      return;
    }
    ++l.scan_pos;
    if (!skip_white_space_in_item()) return;
    if (current_char() == d.right_delimiter) {
      ++l.scan_pos;
      return;
    }
    scan_identifier_token('=', '=', '=');
    if (!identifier_scan_accepted()) {
      report_identifier_error(MSG_A_FIELD_NAME);
      return;
    }
    d.store_field = false;
    if (d.store_entry) {
      lower_case_range(l.buffer.data(), l.scan_start, token_length());
      d.field_loc = lookup_symbol(l.buffer.data(), l.scan_start, token_length(),
                                  SymbolClass::StyleFunction, false);
      d.store_field = symbol_found() && function_class_at(d.field_loc) == FunctionClass::Field;
    }
    if (!read_equals_sign() || !skip_white_space_in_item()) return;
    if (!read_field_value()) return;
  }
}

}  // namespace

void read_database_item() {
  DatabaseState& d = database();
  LineBuffer& l = line();
  d.in_command = false;
  while (!scan_to_char('@')) {
    if (!next_database_line()) return;
  }
  if (current_char() != '@') {
    print_both(MSG_CHAR_DISAPPEARED, to_external('@'));
    report_confusion();
    finish_run();
  }
  ++l.scan_pos;
  if (!skip_white_space_in_item()) return;
  scan_identifier_token('{', '(', '(');
  if (!identifier_scan_accepted()) {
    report_identifier_error(MSG_AN_ENTRY_TYPE);
    return;
  }
  lower_case_range(l.buffer.data(), l.scan_start, token_length());
  const int name_home = home_location(l.buffer.data(), l.scan_start, token_length());
  const SymbolLoc command_loc =
      lookup_symbol_from(name_home, l.buffer.data(), l.scan_start, token_length(),
                         SymbolClass::DatabaseCommand, false);
  if (!symbol_found()) {
    read_entry(name_home);
    return;
  }
  d.in_command = true;
  d.command_number = symbol_info(command_loc);
  switch (d.command_number) {
    case DATABASE_COMMAND_COMMENT:
      return;  // the search for the next "@" goes on right after the name
    case DATABASE_COMMAND_PREAMBLE:
      read_preamble_command();
      return;
    case DATABASE_COMMAND_STRING:
      read_string_command();
      return;
    default:
      report_database_confusion(MSG_UNKNOWN_DATABASE_COMMAND);
  }
}

void grow_preamble_texts() {
  std::vector<StrId>& texts = database().preamble_texts;
  texts.resize(std::min(texts.size() * 2, static_cast<size_t>(g_run->capacities.max_preambles)));
}

bool database_file_at_end() {
  const LineBuffer& l = line();
  if (l.scan_pos < l.line_length) return false;
  return at_end_of_file(current_file());
}

bool next_database_line() {
  if (!read_line(current_file())) return false;
  ++database().database_line_number;
  line().scan_pos = 0;
  return true;
}

bool skip_database_white_space() {
  // Called between any two tokens of a database file, so it walks the line itself.
  LineBuffer& l = line();
  while (true) {
    int p = l.scan_pos;
    const int end = l.line_length;
    while (p < end && is_white_space(l.buffer[p])) ++p;
    l.scan_pos = static_cast<int32_t>(p);
    if (p < end) return true;
    if (!next_database_line()) return false;
  }
}

void print_database_position() {
  print_both(MSG_DATABASE_LINE_OF_FILE, static_cast<long>(database().database_line_number));
  print_database_name();
}

void note_database_warning() {
  print_database_position();
  note_warning();
}

void report_database_error() {
  print_both(MSG_ERROR_DASH);
  print_database_position();
  show_error_line();
  print_skipping_notice();
  if (database().in_command) {
    print_both(MSG_SKIP_COMMAND);
  } else {
    print_both(MSG_SKIP_ENTRY);
  }
}

void report_unexpected_end() {
  print_both(MSG_ILLEGAL_END);
  report_database_error();
}

bool identifier_scan_accepted() {
  const IdScanResult result = line().id_scan_result;
  return result == IdScanResult::SpaceFollows || result == IdScanResult::StopCharFollows;
}

void report_identifier_error(const char* what) {
  switch (line().id_scan_result) {
    case IdScanResult::NoIdentifier:
      print_both(MSG_YOURE_MISSING);
      break;
    case IdScanResult::OtherCharFollows:
      print_both(MSG_IMMEDIATELY_FOLLOWS,
                 external_char_at(line().buffer.data() + line().scan_pos).text);
      break;
    default:
      report_database_confusion(MSG_IDENTIFIER_SCANNING_ERROR);
  }
  print_both("%s", what);
  report_database_error();
}

void report_database_confusion(const char* text) {
  print_both("%s", text);
  report_confusion();
  finish_run();
}

}  // namespace varnok
