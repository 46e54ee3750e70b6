#include "text/line_input.h"

#include <cstdio>

#include "files/platform_files.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/char_sets.h"

namespace varnok {

bool read_line(TextFile& file) {
  LineBuffer& line = g_run->line;
  line.line_length = 0;
  FILE* stream = file.stream;
  if (stream == nullptr) return false;
  int c = getc_unlocked(stream);
  if (c == EOF) return false;
  const std::array<uint8_t, 256>& to_internal_table = g_run->chars.to_internal;
  int length = 0;
  while (c != EOF && c != '\n' && c != '\r') {
    if (length == BUFFER_SIZE) {
      line.line_length = BUFFER_SIZE;
      report_buffer_overflow();
    }
    line.buffer[length++] = to_internal_table[static_cast<uint8_t>(c)];
    c = getc_unlocked(stream);
  }
  if (c == '\r') {
    const int next = getc_unlocked(stream);
    if (next != '\n' && next != EOF) ungetc(next, stream);
  }
  while (length > 0 && is_white_space(line.buffer[length - 1])) --length;
  line.line_length = static_cast<uint16_t>(length);
  return true;
}

}  // namespace varnok
