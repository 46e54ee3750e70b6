// The reading of one database file, item by item: comments, preambles, string macros and entries.
#pragma once

#include <cstdint>

namespace varnok {

struct DatabaseState {
  int32_t database_line_number = 0;  // lines read from the current database file
  uint8_t preamble_count = 0;        // "@preamble" texts read so far
};

}  // namespace varnok
