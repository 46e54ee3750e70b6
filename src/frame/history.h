// The run history: the worst kind of message issued so far, with a count of the messages of that
// kind, and the end of every run. The history only rises (Spotless, WarningIssued, ErrorIssued,
// FatalError) and is the exit code of the process.
#pragma once

#include <cstdint>

namespace varnok {

enum class RunHistory : uint8_t {
  Spotless = 0,       // nothing reported
  WarningIssued = 1,  // at least one warning, no error
  ErrorIssued = 2,    // at least one error message
  FatalError = 3,     // the run was stopped by an overflow or a confusion
};

struct History {
  RunHistory run_history = RunHistory::Spotless;
  int32_t error_count = 0;  // messages of the current level; 1 when the level rises
};

// Counts a warning: raises a Spotless history to WarningIssued, counts while it is WarningIssued,
// and does nothing once an error has been reported.
void note_warning();

// Counts an error message: raises the history to ErrorIssued (count 1) or adds to the count.
void note_error();

// Marks the run as stopped by an overflow or a confusion; the count is left alone.
void note_fatal();

// Ends the run: the "Aborted at line" report when a database file was being read, the summary line
// of the history, the closing of the log, the removal of the store's temporary file, and the exit
// with the history as code. Never returns.
[[noreturn]] void finish_run();

}  // namespace varnok
