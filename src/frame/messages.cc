#include "frame/messages.h"

#include <cstdarg>

#include "frame/frame_messages.h"
#include "frame/history.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/characters.h"
#include "text/external_text.h"
#include "text/line_input.h"
#include "text/string_pool.h"

namespace varnok {

namespace {

// The terminal as the current message sees it: none within a progress line of a quiet run.
FILE* terminal() {
  const FrameState& frame = g_run->frame;
  return frame.terminal_muted ? nullptr : frame.terminal;
}
FILE* log_stream() { return g_run->frame.log_file.stream; }

constexpr int WRITE_BLOCK_SIZE = 256;  // blanks written at a time

// Writes the internal codes buffer[from .. to) to both streams, white space as blanks.
void print_context(const uint8_t* buffer, int from, int to) {
  for (FILE* stream : {log_stream(), terminal()}) {
    write_external_text(stream, buffer + from, to - from, ExternalForm::WhiteSpaceBlank);
  }
}

void print_blanks_both(int count) {
  uint8_t blanks[WRITE_BLOCK_SIZE];
  for (uint8_t& blank : blanks) blank = ' ';
  for (FILE* stream : {log_stream(), terminal()}) {
    if (stream == nullptr) continue;
    for (int left = count; left > 0; left -= WRITE_BLOCK_SIZE) {
      std::fwrite(blanks, 1, static_cast<size_t>(left < WRITE_BLOCK_SIZE ? left : WRITE_BLOCK_SIZE),
                  stream);
    }
  }
}

}  // namespace

namespace {

__attribute__((format(printf, 1, 0))) void vprint_both(const char* format, va_list arguments) {
  if (log_stream() != nullptr) {
    va_list copy;
    va_copy(copy, arguments);
    std::vfprintf(log_stream(), format, copy);
    va_end(copy);
  }
  if (terminal() != nullptr) std::vfprintf(terminal(), format, arguments);
}

}  // namespace

void print_both(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vprint_both(format, arguments);
  va_end(arguments);
}

void print_terminal(const char* format, ...) {
  if (terminal() == nullptr) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(terminal(), format, arguments);
  va_end(arguments);
}

void print_newline_both() {
  print_both("\n");
  end_progress_line();
}

void choose_terminal_messages(bool quiet) { g_run->frame.progress_on_terminal = !quiet; }

void begin_progress_line() { g_run->frame.terminal_muted = !g_run->frame.progress_on_terminal; }

void end_progress_line() { g_run->frame.terminal_muted = false; }

void print_progress(const char* format, ...) {
  begin_progress_line();
  va_list arguments;
  va_start(arguments, format);
  vprint_both(format, arguments);
  va_end(arguments);
}

void print_pool_string_to(FILE* stream, int32_t s) {
  const StringPool& pool = g_run->pool;
  if (s < 0 || s >= pool.next_string + 3 || s >= g_run->capacities.max_strings) {
    end_progress_line();  // a problem met while a progress line is being written is shown
    print_both(MSG_ILLEGAL_STRING_NUMBER, static_cast<int>(s));
    report_confusion();
    finish_run();
  }
  if (stream == nullptr) return;
  // A number just above the newest string may have no entries yet in offsets that grew; it then
  // stands for no characters.
  const int32_t entries = static_cast<int32_t>(pool.string_offsets.size());
  const int start = s < entries ? pool.string_offsets[s] : 0;
  const int end = s + 1 < entries ? pool.string_offsets[s + 1] : start;
  write_external_text(stream, pool.pool_text.data() + start, end - start, ExternalForm::AsRead);
}

void print_pool_string(int32_t s) {
  print_pool_string_to(terminal(), s);
  print_pool_string_to(log_stream(), s);
}

void print_token_to(FILE* stream) {
  if (stream == nullptr) return;
  const LineBuffer& line = g_run->line;
  write_external_text(stream, line.buffer.data() + line.scan_start, line.scan_pos - line.scan_start,
                      ExternalForm::AsRead);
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
  // One blank for each character before the position, however many codes it takes; under
  // "--utf8" a character with the marks that stay with it takes one.
  const uint8_t* const text = line.buffer.data();
  const bool escapes = char_length_at(&ESCAPE_LEAD) != 1;
  int characters = 0;
  for (int i = 0; i < p; i = escapes ? cluster_end(text, i, p) : i + 1) ++characters;
  print_blanks_both(characters);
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
  end_progress_line();
  print_both(MSG_SORRY);
  note_fatal();
}

void report_confusion() {
  end_progress_line();
  print_both(MSG_CANT_HAPPEN);
  print_both(MSG_NOTIFY);
  note_fatal();
}

void report_buffer_overflow() {
  report_overflow();
  print_both(MSG_BUFFER_SIZE, g_run->capacities.buffer_size);
  finish_run();
}

void report_pool_overflow() {
  report_overflow();
  print_both(MSG_POOL_SIZE, static_cast<unsigned>(g_run->capacities.pool_size));
  finish_run();
}

void report_file_name_overflow(unsigned size) {
  report_overflow();
  print_both(MSG_FILE_NAME_SIZE, size);
  finish_run();
}

}  // namespace varnok
