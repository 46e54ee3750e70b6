// The one way out of the process. Every end of a run (the normal end, the usage text, end of input
// at the file-name prompt, the fatal exits of the entry-string store) flushes the terminal and
// throws a ProcessEnd, which only main (or a test) catches; main returns its code as the exit
// status, and the return from main closes and flushes every file still open.
#pragma once

namespace varnok {

// Carries the exit code from wherever the run ends up to main (or to a test).
struct ProcessEnd {  // deliberately not a std::exception
  int exit_code;
};

// Flushes the terminal and ends the process with the code. Never returns.
[[noreturn]] void end_process(int exit_code);

}  // namespace varnok
