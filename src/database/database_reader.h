// The reading of one database file, item by item: comments, preambles, string macros and entries.
#pragma once

#include <array>
#include <cstdint>

#include "text/string_pool.h"

namespace varnok {

constexpr int MAX_PREAMBLES = 20;

struct DatabaseState {
  int32_t database_line_number = 0;  // lines read from the current database file
  std::array<StrId, MAX_PREAMBLES> preamble_texts{};  // in the order read
  uint8_t preamble_count = 0;                         // "@preamble" texts read so far
};

}  // namespace varnok
