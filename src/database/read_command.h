// The "read" command of the style language: every database file is read, entries are matched to
// the cited keys, cross references resolved and the entry variables set up. It owns the field
// values of every entry and the integer entry variables.
#pragma once

#include <array>
#include <cstdint>

#include "text/line_input.h"
#include "text/string_pool.h"

namespace varnok {

constexpr int MAX_FIELD_VALUES = 17250;
constexpr int MAX_ENTRY_INTS = 3000;
constexpr int MAX_ENTRY_STRINGS = 3000;

struct ReadState {
  bool read_started = false;                           // the reading of database files has begun
  bool read_completed = false;                         // and has ended
  std::array<StrId, MAX_FIELD_VALUES> field_values{};  // entry * field_count + field; 0: missing
  std::array<int32_t, MAX_ENTRY_INTS> entry_ints{};    // entry * integer_entry_var_count + var
  uint8_t preamble_total = 0;                          // preambles read, for "preamble$"
  int32_t aux_cite_count = 0;  // cite_count when "read" began: the keys cited in the aux files
  // The rest of the style line, kept while the line buffer serves the database files.
  std::array<uint8_t, BUFFER_SIZE> saved_style_line{};
  int32_t saved_scan_pos = 0;
  int32_t saved_line_length = 0;
};

// The "read" command; the scan position is just after the command name.
void do_read_command();

}  // namespace varnok
