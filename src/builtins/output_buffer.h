// The one line buffer everything written to the bibliography passes through. Text that grows past
// 79 characters is broken by itself: at the rightmost white space from position 79 down to 3 (the
// next line then begins with two spaces), or, where there is none, after 78 characters with a "%".
// Under whole words such a line runs on to the next white space instead, or stays in the buffer
// until one comes or the line is ended, so a long word (a URL, a DOI) is written whole.
// The buffer holds 3000 characters after an append; under large tables it grows up to its ceiling.
#pragma once

#include <cstdint>
#include <vector>

#include "text/string_pool.h"

namespace varnok {

constexpr int OUTPUT_CAPACITY = 3000;  // characters held after an append
constexpr int OUTPUT_LINE_LIMIT = 79;  // the longest line written

struct OutputBuffer {
  std::vector<uint8_t> output_text = std::vector<uint8_t>(OUTPUT_CAPACITY);  // internal codes
  int32_t output_length = 0;
};

// Appends string s and writes every complete line. Ends the run with the output-buffer overflow
// when the buffer would hold more than its capacity (g_run->capacities.output_capacity).
void append_output_text(StrId s);

// Writes the buffer as one line (without its trailing white space) and empties it. A buffer of
// white space alone writes nothing.
void write_output_line();

}  // namespace varnok
