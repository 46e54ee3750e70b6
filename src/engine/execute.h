// The execution of one function by its class: a literal pushes itself, a variable or a field its
// value, a built-in runs its operation, and a wizard-defined function walks its compiled body.
// Also the string global variables, which the assignment writes and execution reads: 10 of them,
// each keeping at most 1000 characters of a temporary string; under large tables their number grows
// up to its ceiling, and each keeps up to the global-string size of g_run->capacities, its text
// held at the longest length it was given.
#pragma once

#include <cstdint>
#include <vector>

#include "text/string_pool.h"
#include "text/symbol_table.h"

namespace varnok {

constexpr int MAX_STRING_GLOBALS = 10;
constexpr int GLOBAL_STRING_SIZE = 1000;   // characters a global keeps of a temporary string
constexpr int MAX_RECURSION_DEPTH = 1000;  // nested executions, and nested bodies when compiling

// One slot per string global variable, by its slot number.
struct GlobalStrings {
  std::vector<StrId> global_ref =
      std::vector<StrId>(MAX_STRING_GLOBALS);  // 0: the value is the slot's own text
  std::vector<std::vector<uint8_t>> global_text = std::vector<std::vector<uint8_t>>(
      MAX_STRING_GLOBALS, std::vector<uint8_t>(GLOBAL_STRING_SIZE + 1));
  std::vector<int32_t> global_length = std::vector<int32_t>(MAX_STRING_GLOBALS);
};

struct ExecutionState {
  GlobalStrings globals;
  int execution_depth = 0;  // executions in progress, one inside the other
  // A bound on the functions executed in one run, for a harness that runs styles of any kind
  // (whose "while$" may never end); 0, the program's own setting, means no bound.
  int64_t step_limit = 0;
  int64_t steps = 0;  // functions executed so far, counted while a bound is set
};

// Executes the function at loc once. Ends the run with the recursion-depth report when executions
// nest deeper than MAX_RECURSION_DEPTH. When a step limit is set and this execution goes past it,
// ends the process at once with EXIT_STEP_LIMIT, without the end of the run.
void execute_function(SymbolLoc loc);

// Under large tables, makes room for string global slots up to slot number slot, doubling their
// number; the caller has checked slot against the ceiling.
void grow_string_globals(int32_t slot);

// Under large tables, makes the text of a string global slot hold length characters; the caller
// has checked length against the global-string size.
void grow_global_text(int32_t slot, int32_t length);

// Ends the run with "recursion depth" and MAX_RECURSION_DEPTH. Never returns.
[[noreturn]] void report_recursion_overflow();

}  // namespace varnok
