#include "frame/messages.h"

#include <cstdarg>

#include "frame/frame_messages.h"
#include "frame/history.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/line_input.h"
#include "text/string_pool.h"

namespace varnok {

namespace {

FILE* terminal() { return g_run->frame.terminal; }
FILE* log_stream() { return g_run->frame.log_file.stream; }

// Writes the internal codes buffer[from .. to) to both streams, white space as blanks.
void print_context(const uint8_t* buffer, int from, int to) {
  for (FILE* stream : {log_stream(), terminal()}) {
    if (stream == nullptr) continue;
    for (int i = from; i < to; ++i) {
      const uint8_t c = buffer[i];
      std::fputc(lex_class_of(c) == LexClass::WhiteSpace ? to_external(' ') : to_external(c),
                 stream);
    }
  }
}

void print_blanks_both(int count) {
  for (FILE* stream : {log_stream(), terminal()}) {
    if (stream == nullptr) continue;
    for (int i = 0; i < count; ++i) std::fputc(' ', stream);
  }
}

}  // namespace

void print_both(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  if (log_stream() != nullptr) {
    va_list copy;
    va_copy(copy, arguments);
    std::vfprintf(log_stream(), format, copy);
    va_end(copy);
  }
  std::vfprintf(terminal(), format, arguments);
  va_end(arguments);
}

void print_terminal(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(terminal(), format, arguments);
  va_end(arguments);
}

void print_newline_both() { print_both("\n"); }

void print_pool_string_to(FILE* stream, int32_t s) {
  const StringPool& pool = g_run->pool;
  if (s < 0 || s >= pool.next_string + 3 || s >= MAX_STRINGS) {
    print_both(MSG_ILLEGAL_STRING_NUMBER, static_cast<int>(s));
    report_confusion();
    finish_run();
  }
  if (stream == nullptr) return;
  const int start = pool.string_offsets[s];
  const int end = pool.string_offsets[s + 1];
  for (int i = start; i < end; ++i) std::fputc(to_external(pool.pool_text[i]), stream);
}

void print_pool_string(int32_t s) {
  print_pool_string_to(terminal(), s);
  print_pool_string_to(log_stream(), s);
}

void print_token_to(FILE* stream) {
  if (stream == nullptr) return;
  const LineBuffer& line = g_run->line;
  for (int i = line.scan_start; i < line.scan_pos; ++i) {
    std::fputc(to_external(line.buffer[i]), stream);
  }
}

void print_token() {
  print_token_to(terminal());
  print_token_to(log_stream());
}

void show_error_line() {
  const LineBuffer& line = g_run->line;
  const int p = line.scan_pos;
  print_both(MSG_ERROR_CONTEXT);
  print_context(line.buffer.data(), 0, p);
  print_newline_both();
  print_both(MSG_ERROR_CONTEXT);
  print_blanks_both(p);
  print_context(line.buffer.data(), p, line.line_length);
  print_newline_both();
  bool only_white_space = true;
  for (int i = 0; i < p; ++i) {
    if (lex_class_of(line.buffer[i]) != LexClass::WhiteSpace) only_white_space = false;
  }
  if (only_white_space) print_both(MSG_PREVIOUS_LINE);
  note_error();
}

void print_skipping_notice() { print_both(MSG_SKIPPING); }

void report_overflow() {
  print_both(MSG_SORRY);
  note_fatal();
}

void report_confusion() {
  print_both(MSG_CANT_HAPPEN);
  print_both(MSG_NOTIFY);
  note_fatal();
}

void report_buffer_overflow() {
  report_overflow();
  print_both(MSG_BUFFER_SIZE, BUFFER_SIZE);
  finish_run();
}

void report_pool_overflow() {
  report_overflow();
  print_both(MSG_POOL_SIZE, static_cast<unsigned>(POOL_SIZE));
  finish_run();
}

void report_file_name_overflow(unsigned size) {
  report_overflow();
  print_both(MSG_FILE_NAME_SIZE, size);
  finish_run();
}

}  // namespace varnok
