// The primitives every message goes through. A message is written to the log first and then, with
// the same text, to the terminal; while the log is not open yet it reaches the terminal alone.
// Fixed texts are ASCII and written as they stand; characters that came from input (pooled strings,
// tokens and lines of the line buffer) are translated back to the external character set as they
// are printed.
//
// A message either reports progress (the banner, the line naming each file as it is taken up) or
// is anything else: a warning, an error with its context lines, an overflow or a confusion, the
// summary, the prompt, the texts the command line asks for, what the style program prints. Progress
// is marked where it is printed, with begin_progress_line; under --quiet such a line is kept off
// the terminal up to its line end, while the log gets it as always.
#pragma once

#include <cstdint>
#include <cstdio>

namespace varnok {

// Formats the text and writes it to the log, then to the terminal.
void print_both(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the text to the terminal only (the messages before the log is open, the prompt).
void print_terminal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes a line end to the log, then to the terminal; ends a progress line.
void print_newline_both();

// Chooses, once at the start of the run, whether progress lines reach the terminal: not when quiet.
void choose_terminal_messages(bool quiet);

// Starts a line that reports progress: up to the next print_newline_both (or end_progress_line),
// every message goes to the log and, unless the run is quiet, to the terminal.
void begin_progress_line();

// Ends a progress line that does not end with print_newline_both: what follows reaches the
// terminal again.
void end_progress_line();

// Starts a progress line with the text, written as print_both writes it.
void print_progress(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes pooled string s to one stream, translated to the external code. Ends the run with "Illegal
// string number:" and the confusion report when s cannot be a string.
void print_pool_string_to(FILE* stream, int32_t s);

// Writes pooled string s to the terminal, then to the log.
void print_pool_string(int32_t s);

// Writes the token of the line buffer (from the scan start up to the scan position) to one stream.
void print_token_to(FILE* stream);

// Writes the token to the terminal, then to the log.
void print_token();

// Shows the current input line split at the scan position, on two context lines, with a note when
// nothing but white space precedes the position; counts an error.
void show_error_line();

// Begins the notice "I'm skipping whatever remains of this "; the caller completes the sentence.
void print_skipping_notice();

// Begins the report of an exceeded capacity and marks the run fatal. The caller prints the line
// naming the capacity and calls finish_run.
void report_overflow();

// Completes the report of an internal inconsistency and marks the run fatal. The caller has printed
// the specific text and calls finish_run.
void report_confusion();

// Ends the run with the overflow of the line or scratch buffer, naming the buffer size of the run
// (3000 in a designed run). Never returns.
[[noreturn]] void report_buffer_overflow();

// Ends the run with the overflow of the string pool, naming the pool size of the run (65530 in a
// designed run). Never returns.
[[noreturn]] void report_pool_overflow();

// Ends the run with the overflow of a file name: the file-name size of the names formed from input
// (128 characters in a designed run), or the longer limit of a path found by the search. Never
// returns.
[[noreturn]] void report_file_name_overflow(unsigned size);

}  // namespace varnok
