#include "builtins/output_buffer.h"

#include <cstdio>
#include <cstring>

#include "builtins/builtins_messages.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/external_text.h"

namespace varnok {

namespace {

OutputBuffer& output() { return g_run->output; }

constexpr int FIRST_BREAK_POSITION = 3;  // positions 0 to 2 are never break points
constexpr int HARD_BREAK_LENGTH = 78;    // characters before the "%" of a line with no break

// Under large tables, makes the buffer hold length characters, doubling it up to the ceiling.
[[gnu::cold, gnu::noinline]] void grow_output_buffer(int32_t length) {
  std::vector<uint8_t>& text = output().output_text;
  int64_t size = static_cast<int64_t>(text.size()) * 2;
  if (size < length) size = length;
  if (size > g_run->capacities.output_capacity) size = g_run->capacities.output_capacity;
  text.resize(static_cast<size_t>(size));
}

// Writes text[0 .. length) as one line of the bibliography, without its trailing white space; an
// empty text is an empty line, and a text of white space alone writes nothing.
void write_line_text(const uint8_t* text, int length) {
  if (length > 0) {
    while (length > 0 && is_white_space(text[length - 1])) --length;
    if (length == 0) return;
  }
  write_external_text(g_run->frame.bbl_file.stream, text, length, ExternalForm::Line);
}

}  // namespace

void append_output_text(StrId s) {
  OutputBuffer& out = output();
  const int n = string_length(s);
  const int32_t capacity = g_run->capacities.output_capacity;
  if (static_cast<int64_t>(out.output_length) + n > capacity) {
    report_overflow();
    print_both(MSG_OUTPUT_BUFFER_SIZE, capacity);
    finish_run();
  }
  if (out.output_length + n > static_cast<int32_t>(out.output_text.size())) {
    grow_output_buffer(out.output_length + n);
  }
  if (n > 0) {
    std::memcpy(out.output_text.data() + out.output_length, string_chars(s),
                static_cast<size_t>(n));
  }
  const int length = out.output_length + n;
  if (length <= OUTPUT_LINE_LIMIT) {
    out.output_length = static_cast<int32_t>(length);
    return;
  }

  // The text still to be broken is text[begin .. length); each line taken off its front leaves the
  // rest in place, so a long text is broken in one pass.
  uint8_t* text = out.output_text.data();
  int begin = 0;
  while (length - begin > OUTPUT_LINE_LIMIT) {
    int p = OUTPUT_LINE_LIMIT;
    while (p >= FIRST_BREAK_POSITION && !is_white_space(text[begin + p])) --p;
    if (p >= FIRST_BREAK_POSITION) {
      write_line_text(text + begin, p);
      // The rest is two spaces and the characters after the break, which are already written.
      begin += p - 1;
      text[begin] = ' ';
      text[begin + 1] = ' ';
    } else {
      const uint8_t kept = text[begin + HARD_BREAK_LENGTH];
      text[begin + HARD_BREAK_LENGTH] = '%';
      write_line_text(text + begin, HARD_BREAK_LENGTH + 1);
      text[begin + HARD_BREAK_LENGTH] = kept;
      begin += HARD_BREAK_LENGTH;
    }
  }
  std::memmove(text, text + begin, static_cast<size_t>(length - begin));
  out.output_length = static_cast<int32_t>(length - begin);
}

void write_output_line() {
  OutputBuffer& out = output();
  const int length = out.output_length;
  out.output_length = 0;
  write_line_text(out.output_text.data(), length);
}

}  // namespace varnok
