#include "builtins/output_buffer.h"

#include <cstdio>
#include <cstring>

#include "builtins/builtins_messages.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/char_sets.h"

namespace varnok {

namespace {

OutputBuffer& output() { return g_run->output; }

constexpr int FIRST_BREAK_POSITION = 3;  // positions 0 to 2 are never break points
constexpr int HARD_BREAK_LENGTH = 78;    // characters before the "%" of a line with no break

}  // namespace

void append_output_text(StrId s) {
  OutputBuffer& out = output();
  const int n = string_length(s);
  if (out.output_length + n > OUTPUT_CAPACITY) {
    report_overflow();
    print_both(MSG_OUTPUT_BUFFER_SIZE, OUTPUT_CAPACITY);
    finish_run();
  }
  std::memcpy(out.output_text.data() + out.output_length, string_chars(s), static_cast<size_t>(n));
  out.output_length = static_cast<int32_t>(out.output_length + n);

  uint8_t* text = out.output_text.data();
  while (out.output_length > OUTPUT_LINE_LIMIT) {
    const int length = out.output_length;
    int p = OUTPUT_LINE_LIMIT;
    while (p >= FIRST_BREAK_POSITION && !is_white_space(text[p])) --p;
    if (p >= FIRST_BREAK_POSITION) {
      out.output_length = static_cast<int32_t>(p);
      write_output_line();
      std::memmove(text + 2, text + p + 1, static_cast<size_t>(length - p - 1));
      text[0] = ' ';
      text[1] = ' ';
      out.output_length = static_cast<int32_t>(length - p + 1);
    } else {
      const uint8_t kept = text[HARD_BREAK_LENGTH];
      text[HARD_BREAK_LENGTH] = '%';
      out.output_length = HARD_BREAK_LENGTH + 1;
      write_output_line();
      text[HARD_BREAK_LENGTH] = kept;
      std::memmove(text, text + HARD_BREAK_LENGTH, static_cast<size_t>(length - HARD_BREAK_LENGTH));
      out.output_length = static_cast<int32_t>(length - HARD_BREAK_LENGTH);
    }
  }
}

void write_output_line() {
  OutputBuffer& out = output();
  FILE* stream = g_run->frame.bbl_file.stream;
  int length = out.output_length;
  out.output_length = 0;
  if (length > 0) {
    while (length > 0 && is_white_space(out.output_text[length - 1])) --length;
    if (length == 0) return;
  }
  if (stream == nullptr) return;
  uint8_t line[OUTPUT_CAPACITY + 1];
  for (int i = 0; i < length; ++i) line[i] = to_external(out.output_text[i]);
  line[length] = '\n';
  std::fwrite(line, 1, static_cast<size_t>(length) + 1, stream);
}

}  // namespace varnok
