#include "builtins/output_buffer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "builtins/builtin_chars.h"
#include "builtins/builtins_messages.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/external_text.h"
#include "text/not_utf8.h"

namespace varnok {

namespace {

OutputBuffer& output() { return g_run->output; }

constexpr int FIRST_BREAK_POSITION = 3;  // positions 0 to 2 are never break points
constexpr int HARD_BREAK_LENGTH = 78;    // characters before the "%" of a line with no break

// Makes the buffer hold length codes, doubling it up to the capacity (under large tables its
// ceiling) or to length, when escapes make the codes of the characters it may hold more.
[[gnu::cold, gnu::noinline]] void grow_output_buffer(int32_t length) {
  std::vector<uint8_t>& text = output().output_text;
  int64_t size = static_cast<int64_t>(text.size()) * 2;
  if (size < length) size = length;
  const int64_t ceiling = std::max<int64_t>(g_run->capacities.output_capacity, length);
  if (size > ceiling) size = ceiling;
  text.resize(static_cast<size_t>(size));
}

// The capacity counts characters: when escapes make the codes more than the capacity, the
// characters of the buffer and of s may still fit.
[[gnu::cold, gnu::noinline]] bool characters_fit(StrId s, int32_t capacity) {
  if (!run_has_escapes()) return false;
  const OutputBuffer& out = output();
  const int64_t characters =
      static_cast<int64_t>(count_chars(out.output_text.data(), out.output_length)) +
      count_chars(string_chars(s), string_length(s));
  return characters <= capacity;
}

// Writes text[0 .. length) as one line of the bibliography, without its trailing white space; an
// empty text is an empty line, and a text of white space alone writes nothing.
void write_line_text(const uint8_t* text, int length) {
  if (length > 0) {
    while (length > 0 && is_white_space(text[length - 1])) --length;
    if (length == 0) return;
  }
  if (run_has_escapes()) note_bibliography_line(text, length);
  write_external_text(g_run->frame.bbl_file.stream, text, length, ExternalForm::Line);
}

// Under whole words, where the line from begin has no break point: the line runs on to the first
// white space at or after from (past the line's 80th character; no code of an escape is white
// space, so none is cut), is written up to it, and the rest goes on as after a break point. Gives
// the start of the rest, or -1 when the text so far ends inside the word: the word stays whole in
// the buffer, for a later append to end it at a blank or for the end of the line.
int run_on_to_blank(uint8_t* text, int begin, int from, int length) {
  int blank = from;
  while (blank < length && !is_white_space(text[blank])) ++blank;
  if (blank == length) return -1;
  write_line_text(text + begin, blank - begin);
  text[blank - 1] = ' ';
  text[blank] = ' ';
  return blank - 1;
}

// Breaks text[begin .. length) as append_output_text does when it may hold escapes: positions
// count characters, so a line of 79 characters may hold more codes, and no escape is cut. A
// character and the marks that stay with it take one column, and no break falls between them.
// Gives the start of the text that stays in the buffer. Under whole words, text[0 .. searched) is
// known to hold no white space past position 2.
int break_lines_with_escapes(uint8_t* text, int begin, int length, int searched) {
  // offset[i]: the position of character i of the rest, from its start.
  std::array<int, OUTPUT_LINE_LIMIT + 1> offset{};
  while (true) {
    int count = 0;
    for (int q = begin; count <= OUTPUT_LINE_LIMIT && q < length;
         q = cluster_end(text, q, length)) {
      offset[count++] = q - begin;
    }
    if (count <= OUTPUT_LINE_LIMIT) return begin;
    int p = OUTPUT_LINE_LIMIT;
    while (p >= FIRST_BREAK_POSITION && !is_white_space(text[begin + offset[p]])) --p;
    if (p < FIRST_BREAK_POSITION && g_run->frame.options.whole_words) {
      const int from = std::max(begin + offset[OUTPUT_LINE_LIMIT], searched);
      const int rest = run_on_to_blank(text, begin, from, length);
      if (rest < 0) return begin;
      begin = rest;
      continue;
    }
    if (p >= FIRST_BREAK_POSITION) {
      write_line_text(text + begin, offset[p]);
      begin += offset[p] - 1;
      text[begin] = ' ';
      text[begin + 1] = ' ';
    } else {
      const int hard = offset[HARD_BREAK_LENGTH];
      const uint8_t kept = text[begin + hard];
      text[begin + hard] = '%';
      write_line_text(text + begin, hard + 1);
      text[begin + hard] = kept;
      begin += hard;
    }
  }
}

}  // namespace

void append_output_text(StrId s) {
  OutputBuffer& out = output();
  const int n = string_length(s);
  const int32_t capacity = g_run->capacities.output_capacity;
  if (static_cast<int64_t>(out.output_length) + n > capacity && !characters_fit(s, capacity)) {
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
  // Under whole words a buffer left with more than 79 characters holds one word, waiting for a
  // blank or the end of the line: it has no white space past position 2.
  const int searched = out.output_length;
  const int length = out.output_length + n;
  if (length <= OUTPUT_LINE_LIMIT) {
    out.output_length = static_cast<int32_t>(length);
    return;
  }

  // The text still to be broken is text[begin .. length); each line taken off its front leaves the
  // rest in place, so a long text is broken in one pass.
  uint8_t* text = out.output_text.data();
  int begin = 0;
  if (run_has_escapes()) {
    begin = break_lines_with_escapes(text, begin, length, searched);
  } else {
    while (length - begin > OUTPUT_LINE_LIMIT) {
      int p = OUTPUT_LINE_LIMIT;
      while (p >= FIRST_BREAK_POSITION && !is_white_space(text[begin + p])) --p;
      if (p < FIRST_BREAK_POSITION && g_run->frame.options.whole_words) {
        const int from = std::max(begin + OUTPUT_LINE_LIMIT, searched);
        const int rest = run_on_to_blank(text, begin, from, length);
        if (rest < 0) break;
        begin = rest;
        continue;
      }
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
