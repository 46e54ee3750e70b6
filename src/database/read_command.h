// The "read" command of the style language: every database file is read, entries are matched to
// the cited keys, cross references resolved and the entry variables set up. It owns the field
// values of every entry and the integer entry variables, whose designed capacities grow under
// large tables up to capacities.max_field_values and capacities.max_entry_ints.
#pragma once

#include <cstdint>
#include <vector>

#include "text/line_input.h"
#include "text/string_pool.h"

namespace varnok {

constexpr int MAX_FIELD_VALUES = 17250;
constexpr int MAX_ENTRY_INTS = 3000;
constexpr int MAX_ENTRY_STRINGS = 3000;

struct ReadState {
  bool read_started = false;    // the reading of database files has begun
  bool read_completed = false;  // and has ended
  // entry * field_count + field; 0: missing
  std::vector<StrId> field_values = std::vector<StrId>(MAX_FIELD_VALUES);
  // entry * integer_entry_var_count + var
  std::vector<int32_t> entry_ints = std::vector<int32_t>(MAX_ENTRY_INTS);
  int32_t preamble_total = 0;  // preambles read, for "preamble$"
  int32_t aux_cite_count = 0;  // cite_count when "read" began: the keys cited in the aux files
  // The rest of the style line, kept while the line buffer serves the database files; as long as
  // the line buffer was when the line was saved.
  std::vector<uint8_t> saved_style_line = std::vector<uint8_t>(BUFFER_SIZE);
  int32_t saved_scan_pos = 0;
  int32_t saved_line_length = 0;
};

// The "read" command; the scan position is just after the command name.
void do_read_command();

// Under large tables, makes the field table hold at least values values (the caller has checked
// them against capacities.max_field_values): twice as many as now or more, never past the
// ceiling. New values are missing. A designed run never calls it.
void grow_field_table(int32_t values);

}  // namespace varnok
