#include "database/read_command.h"

#include <algorithm>
#include <cstring>

#include "auxfile/aux_commands.h"
#include "auxfile/cite_table.h"
#include "database/database_messages.h"
#include "database/database_reader.h"
#include "database/field_values.h"
#include "engine/execute.h"
#include "files/platform_files.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "style/style_commands.h"
#include "text/char_sets.h"
#include "text/line_input.h"

namespace varnok {

namespace {

ReadState& read_state() { return g_run->read; }
CiteTable& cites() { return g_run->cites; }
StyleState& style() { return g_run->style; }

constexpr int MIN_CROSSREFS = 2;  // references that keep an uncited cross-referenced entry

StrId& field_value(int position, int field) {
  return read_state().field_values[static_cast<size_t>(position * style().field_count + field)];
}

void save_style_line() {
  const LineBuffer& line = g_run->line;
  ReadState& r = read_state();
  r.saved_scan_pos = line.scan_pos;
  r.saved_line_length = line.line_length;
  const int rest = line.line_length - line.scan_pos;
  // The style line may be longer than the designed buffer when the line buffer has grown.
  if (rest > static_cast<int>(r.saved_style_line.size())) {
    r.saved_style_line.resize(static_cast<size_t>(line.line_capacity));
  }
  std::memcpy(r.saved_style_line.data(), line.buffer.data() + line.scan_pos,
              static_cast<size_t>(rest > 0 ? rest : 0));
}

void restore_style_line() {
  LineBuffer& line = g_run->line;
  const ReadState& r = read_state();
  line.scan_pos = r.saved_scan_pos;
  line.line_length = r.saved_line_length;
  const int rest = r.saved_line_length - r.saved_scan_pos;
  std::memcpy(line.buffer.data() + r.saved_scan_pos, r.saved_style_line.data(),
              static_cast<size_t>(rest > 0 ? rest : 0));
}

// Makes the integer entry variables hold at least values of them: twice as many as now or more,
// never past the ceiling, which the caller has checked.
void grow_entry_ints(int32_t values) {
  std::vector<int32_t>& entry_ints = read_state().entry_ints;
  const size_t size = std::min(std::max(entry_ints.size() * 2, static_cast<size_t>(values)),
                               static_cast<size_t>(g_run->capacities.max_entry_ints));
  entry_ints.resize(size);
}

// "--entry "KEY"\nrefers to entry "NAMED" (the caller finishes the line).
void print_reference_pair(int position, StrId named) {
  print_both(MSG_ENTRY_PAIR);
  print_pool_string(cites().cite_keys[position]);
  print_both(MSG_REFERS_TO);
  print_pool_string(named);
}

void report_bad_cross_reference(int position, StrId named) {
  print_both(MSG_BAD_CROSS_REFERENCE);
  print_reference_pair(position, named);
  print_both(MSG_DOESNT_EXIST);
  note_error();
}

// Under "--bib-encoding": a database that is not UTF-8 throughout is read in the option's set,
// one that is, as UTF-8. The whole file is looked at first, and then read from its start; a stream
// that cannot go back to its start (a pipe) is read as UTF-8.
void choose_database_reading(TextFile& file) {
  g_run->chars.bib_encoding_letters = national_letters_by_byte(g_run->frame.options.bib_encoding);
  if (!rewind_read_file(file)) return;
  const bool utf8 = read_whole_file_as_utf8(file);
  if (!rewind_read_file(file)) return;
  file.in_bib_encoding = !utf8;
}

void read_database_files() {
  AuxState& aux = g_run->aux;
  DatabaseState& database = g_run->database;
  LineBuffer& line = g_run->line;
  read_state().read_started = true;
  for (int i = 0; i < aux.database_file_total; ++i) {
    aux.database_count = static_cast<int32_t>(i);
    print_progress(MSG_DATABASE_FILE_NUMBER, static_cast<unsigned>(i + 1));
    print_database_name();
    database.database_line_number = 0;
    line.scan_pos = line.line_length;
    lend_read_block(g_run->frame.database_files[i], database.database_block.data(),
                    DATABASE_BLOCK_SIZE);
    if (g_run->frame.options.bib_encoding != CodePage::Utf8) {
      choose_database_reading(g_run->frame.database_files[i]);
    }
    while (!database_file_at_end()) read_database_item();
    close_file(g_run->frame.database_files[i]);
  }
  read_state().read_completed = true;
}

void inherit_cross_referenced_fields() {
  CiteTable& c = cites();
  const StyleState& s = style();
  for (int p = 0; p < c.cite_count; ++p) {
    const StrId reference = field_value(p, s.crossref_field);
    if (reference == 0 || !find_cite(reference)) continue;
    const SymbolLoc referenced_loc = static_cast<SymbolLoc>(symbol_info(c.found_folded_loc));
    field_value(p, s.crossref_field) = symbol_text(referenced_loc);
    const int q = symbol_info(referenced_loc);
    for (int k = s.predefined_field_count; k < s.field_count; ++k) {
      if (field_value(p, k) == 0) field_value(p, k) = field_value(q, k);
    }
  }
}

void check_cross_references() {
  CiteTable& c = cites();
  const ReadState& r = read_state();
  const StyleState& s = style();
  for (int p = 0; p < c.cite_count; ++p) {
    const StrId reference = field_value(p, s.crossref_field);
    if (reference == 0) continue;
    if (!find_cite(reference)) {
      if (c.exact_found) report_cite_hash_error();
      report_bad_cross_reference(p, reference);
      field_value(p, s.crossref_field) = 0;
      continue;
    }
    if (symbol_info(c.found_folded_loc) != c.found_cite_loc) report_cite_hash_error();
    const int q = symbol_info(c.found_cite_loc);
    if (c.entry_types[q] == ENTRY_TYPE_NONE) {
      report_bad_cross_reference(p, reference);
      field_value(p, s.crossref_field) = 0;
      continue;
    }
    if (field_value(q, s.crossref_field) != 0) {
      print_both(MSG_NESTED_CROSS_REFERENCES);
      print_reference_pair(p, c.cite_keys[q]);
      print_both(MSG_ALSO_REFERS);
      note_warning();
    }
    if (!c.all_entries && q >= r.aux_cite_count && c.entry_order[q] < MIN_CROSSREFS) {
      field_value(p, s.crossref_field) = 0;
    }
  }
}

void report_missing_entry(StrId key) {
  print_both(MSG_NO_DATABASE_ENTRY);
  print_pool_string(key);
  print_both(MSG_QUOTE_LINE);
  note_warning();
}

void compact_cite_table() {
  CiteTable& c = cites();
  const ReadState& r = read_state();
  const StyleState& s = style();
  int n = 0;
  for (int p = 0; p < c.cite_count; ++p) {
    if (c.entry_types[p] == ENTRY_TYPE_NONE) {
      report_missing_entry(c.cite_keys[p]);
      continue;
    }
    if (!c.all_entries && p >= r.aux_cite_count && c.entry_order[p] < MIN_CROSSREFS) continue;
    if (n < p) {
      c.cite_keys[n] = c.cite_keys[p];
      c.entry_types[n] = c.entry_types[p];
      if (!find_cite(c.cite_keys[p])) {
        print_both(MSG_CITE_KEY_DISAPPEARED);
        report_confusion();
        finish_run();
      }
      if (!c.exact_found || symbol_info(c.found_folded_loc) != c.found_cite_loc) {
        report_cite_hash_error();
      }
      symbol_info(c.found_cite_loc) = n;
      for (int k = 0; k < s.field_count; ++k) field_value(n, k) = field_value(p, k);
    }
    ++n;
  }
  c.cite_count = static_cast<int32_t>(n);
  if (c.all_entries) {
    for (int p = c.all_entries_start; p < r.aux_cite_count; ++p) {
      if ((c.cited_entry_read[p / 8] & (1u << (p % 8))) == 0)
        report_missing_entry(c.entry_order[p]);
    }
  }
}

void set_up_entry_variables() {
  const CiteTable& c = cites();
  const StyleState& s = style();
  const Capacities& capacities = g_run->capacities;
  std::vector<int32_t>& entry_ints = read_state().entry_ints;
  const long ints = static_cast<long>(c.cite_count) * s.integer_entry_var_count;
  if (ints > capacities.max_entry_ints) {
    print_both(MSG_PRODUCT, ints);
    report_overflow();
    print_both(MSG_TOTAL_ENTRY_INTS, capacities.max_entry_ints);
    finish_run();
  }
  if (ints > static_cast<long>(entry_ints.size())) grow_entry_ints(static_cast<int32_t>(ints));
  std::fill(entry_ints.begin(), entry_ints.begin() + ints, 0);
  const long strings = static_cast<long>(c.cite_count) * s.string_entry_var_count;
  if (strings > capacities.max_entry_strings) {
    print_both(MSG_PRODUCT, strings);
    report_overflow();
    print_both(MSG_TOTAL_ENTRY_STRINGS, capacities.max_entry_strings);
    finish_run();
  }
  const uint8_t no_characters = 0;
  for (long i = 0; i < strings; ++i) write_entry_string(&no_characters, 0, static_cast<int32_t>(i));
}

}  // namespace

void grow_field_table(int32_t values) {
  std::vector<StrId>& field_values = read_state().field_values;
  const size_t size = std::min(std::max(field_values.size() * 2, static_cast<size_t>(values)),
                               static_cast<size_t>(g_run->capacities.max_field_values));
  field_values.resize(size);
}

void do_read_command() {
  StyleState& s = style();
  CiteTable& c = cites();
  ReadState& r = read_state();
  if (s.read_seen) {
    print_both(MSG_ANOTHER_READ);
    recover_from_style_error();
    return;
  }
  s.read_seen = true;
  if (!s.entry_seen) {
    // No entry is read, so there are none for the commands that run over entries.
    c.cite_count = 0;
    print_both(MSG_READ_BEFORE_ENTRY);
    recover_from_style_error();
    return;
  }
  save_style_line();
  check_field_capacity(static_cast<long>(s.field_count) * c.cite_count);
  std::fill(r.field_values.begin(), r.field_values.end(), 0);
  std::fill(c.entry_types.begin(), c.entry_types.end(), ENTRY_TYPE_NONE);
  std::fill(c.entry_order.begin(), c.entry_order.end(), 0);

  r.aux_cite_count = c.cite_count;
  if (c.all_entries) {
    for (int p = c.all_entries_start; p < r.aux_cite_count; ++p) {
      c.entry_order[p] = c.cite_keys[p];
      c.cited_entry_read[p / 8] =
          static_cast<uint8_t>(c.cited_entry_read[p / 8] & ~(1u << (p % 8)));
    }
    c.next_cite = c.all_entries_start;
  } else {
    c.next_cite = c.cite_count;
    c.all_entries_start = 0;
  }

  read_database_files();
  c.cite_count = c.next_cite;
  r.preamble_total = g_run->database.preamble_count;

  inherit_cross_referenced_fields();
  check_cross_references();
  compact_cite_table();
  set_up_entry_variables();
  for (int p = 0; p < c.cite_count; ++p) c.entry_order[p] = static_cast<int32_t>(p);
  restore_style_line();
}

}  // namespace varnok
