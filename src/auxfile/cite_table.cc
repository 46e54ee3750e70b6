/*
 * Enters cited keys into the run's cite table and looks them up again. A key has two symbols, its
 * exact spelling and its folded form: the folded symbol leads to the exact one, which holds the
 * position in cite_keys. do_citation builds both from the scanned line, while add_cite takes
 * symbols that its caller has entered. Both check the capacity before they write a position. All
 * work goes through g_run, and symbol_found tells about the latest lookup, so it must be read
 * before the next one.
 */
#include "auxfile/cite_table.h"

#include <algorithm>
#include <cstring>

#include "auxfile/aux_commands.h"
#include "auxfile/auxfile_messages.h"
#include "database/field_values.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/line_input.h"
#include "text/scanners.h"

namespace varnok {

namespace {

CiteTable& cites() { return g_run->cites; }
LineBuffer& line() { return g_run->line; }

}  // namespace

void copy_into_scratch(const uint8_t* text, int length) {
  LineBuffer& l = line();
  // The limit is tested before the buffer is enlarged, so an overlong text ends the run without a
  // copy.
  if (length > g_run->capacities.scratch_capacity) report_buffer_overflow();
  reserve_scratch(l, length);
  std::memcpy(l.scratch_buffer.data(), text, static_cast<size_t>(length));
  l.scratch_length = static_cast<int32_t>(length);
}

void fold_into_scratch(const uint8_t* text, int length) {
  copy_into_scratch(text, length);
  lower_case_range(line().scratch_buffer.data(), 0, length);
}

void do_citation() {
  g_run->aux.citation_seen = true;
  CiteTable& c = cites();
  LineBuffer& l = line();
  while (l.buffer[l.scan_pos] != '}') {
    // Steps over the "{" on the first pass and over the "," on later ones, so the scan starts at
    // the key itself.
    ++l.scan_pos;
    scan_to_either_or_space('}', ',');
    if (!check_aux_argument()) return;
    const int length = l.scan_pos - l.scan_start;
    if (length == 1 && l.buffer[l.scan_start] == '*') {
      if (c.all_entries) {
        print_both(MSG_MULTIPLE_STAR);
        report_aux_error();
        return;
      }
      c.all_entries = true;
      // Divides keys cited before the "*" from those after it: for "a,b,*,c" in an empty table
      // this is 2, and c then takes position 2.
      c.all_entries_start = c.next_cite;
      continue;
    }
    fold_into_scratch(l.buffer.data() + l.scan_start, length);
    // Entering the folded form at once also tests for a repeat, because symbol_found is true if it
    // was there before this call.
    const SymbolLoc folded_loc =
        lookup_symbol(l.scratch_buffer.data(), 0, length, SymbolClass::LowerCaseCite, true);
    if (symbol_found()) {
      // The folded form is known, so this tells a plain repeat from a change of case. After "Foo",
      // a second "Foo" is skipped, while "foo" is reported and the rest of the line is dropped.
      lookup_symbol(l.buffer.data(), l.scan_start, length, SymbolClass::Cite, false);
      if (symbol_found()) continue;
      print_both(MSG_CASE_MISMATCH);
      print_token();
      print_both(MSG_AND);
      const SymbolLoc first_loc = static_cast<SymbolLoc>(symbol_info(folded_loc));
      print_pool_string(c.cite_keys[symbol_info(first_loc)]);
      print_newline_both();
      report_aux_error();
      return;
    }
    const SymbolLoc cite_loc =
        lookup_symbol(l.buffer.data(), l.scan_start, length, SymbolClass::Cite, true);
    // The folded form was new, so the exact spelling cannot have been entered by a citation;
    // finding it means that the two classes disagree.
    if (symbol_found()) report_cite_hash_error();
    check_cite_capacity(c.next_cite, cite_loc);
    c.cite_keys[c.next_cite] = symbol_text(cite_loc);
    symbol_info(cite_loc) = c.next_cite;
    symbol_info(folded_loc) = cite_loc;
    ++c.next_cite;
  }
}

// Does no lookup and no test for repeats. Both limits are checked before anything is stored; with
// 9 positions in use and 20 fields per entry, room for 200 field values is required.
void add_cite(SymbolLoc cite_loc, SymbolLoc folded_loc) {
  CiteTable& c = cites();
  check_cite_capacity(c.next_cite, cite_loc);
  check_field_capacity((static_cast<long>(c.next_cite) + 1) * g_run->style.field_count);
  c.cite_keys[c.next_cite] = symbol_text(cite_loc);
  symbol_info(cite_loc) = c.next_cite;
  symbol_info(folded_loc) = cite_loc;
  ++c.next_cite;
}

void check_cite_capacity(int position, SymbolLoc cite_loc) {
  const int32_t capacity = g_run->capacities.max_cites;
  // Equality is enough because next_cite rises by one at a time and is checked before each store.
  // For the same reason a single doubling makes room.
  if (position == capacity) {
    print_pool_string(symbol_text(cite_loc));
    print_both(MSG_IS_THE_KEY);
    report_overflow();
    print_both(MSG_NUMBER_OF_CITES, capacity);
    finish_run();
  }
  if (position >= static_cast<int>(cites().cite_keys.size())) grow_cite_table();
}

// With a limit of 2000 the table goes from 750 to 1500 and then to 2000 positions. Resizing may
// move the vectors, so no pointer or reference to an element may be held across a call.
void grow_cite_table() {
  CiteTable& c = cites();
  const size_t size =
      std::min(c.cite_keys.size() * 2, static_cast<size_t>(g_run->capacities.max_cites));
  c.cite_keys.resize(size);
  c.entry_types.resize(size, ENTRY_TYPE_NONE);
  c.entry_order.resize(size);
  c.cited_entry_read.resize((size + 7) / 8);
}

bool find_cite(StrId key) {
  CiteTable& c = cites();
  LineBuffer& l = line();
  const int length = string_length(key);
  copy_into_scratch(string_chars(key), length);
  // The exact spelling must be looked up first, since the scratch text is then folded in place. If
  // "Foo" was cited, "foo" gives exact_found false but a true result.
  c.found_cite_loc = lookup_symbol(l.scratch_buffer.data(), 0, length, SymbolClass::Cite, false);
  c.exact_found = symbol_found();
  lower_case_range(l.scratch_buffer.data(), 0, length);
  c.found_folded_loc =
      lookup_symbol(l.scratch_buffer.data(), 0, length, SymbolClass::LowerCaseCite, false);
  return symbol_found();
}

void report_cite_hash_error() {
  print_both(MSG_CITE_HASH_ERROR);
  report_confusion();
  finish_run();
}

}  // namespace varnok
