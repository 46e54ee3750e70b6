// The compiler of function bodies: a body between braces becomes a run of slots in WizardCode, each
// a symbol location to execute, or the quote marker followed by a location to push as a function
// literal, ended by the end marker. Every name is resolved when the body is read, so a body can
// call only what is defined before it, and never itself. A nested body becomes a function of its
// own, named by an apostrophe and a number, compiled into the slots before its enclosing body.
// WizardCode holds 3000 slots and one body 100; under large tables both grow up to their ceilings
// (g_run->capacities), and so does the table of compiled bodies, which follows the symbol table.
#pragma once

#include <cstdint>
#include <vector>

#include "text/symbol_table.h"

namespace varnok {

constexpr int WIZARD_CODE_CAPACITY = 3000;     // slots of all bodies
constexpr int SINGLE_FUNCTION_CAPACITY = 100;  // slots of one body, its end marker included
constexpr int32_t QUOTE_NEXT = 0;             // push the next slot's location as a function
constexpr int32_t END_OF_BODY = 5001;         // one more than the largest location
// Under large tables the symbol table grows past 5000 locations, so the end marker is a value no
// location can take.
constexpr int32_t LARGE_END_OF_BODY = -1;

struct WizardCode {
  std::vector<int32_t> wizard_code = std::vector<int32_t>(WIZARD_CODE_CAPACITY);
  int32_t wizard_code_used = 0;       // slots filled
  int32_t inline_function_count = 0;  // nested bodies compiled so far
  int compile_depth = 0;              // bodies being compiled, one inside the other
  // By symbol location: 1 for a function whose body was copied in. It covers the designed symbol
  // table; under large tables it grows with the locations marked.
  std::vector<uint8_t> body_compiled = std::vector<uint8_t>(HASH_SIZE + 1);
};

// The end marker of the run's bodies.
inline int32_t end_of_body(bool large_tables) {
  return large_tables ? LARGE_END_OF_BODY : END_OF_BODY;
}

// True when the function at loc has a compiled body.
inline bool body_is_compiled(const WizardCode& wizard, SymbolLoc loc) {
  return loc < static_cast<SymbolLoc>(wizard.body_compiled.size()) &&
         wizard.body_compiled[loc] != 0;
}

// Records that the function at loc has its body, making room for the location first.
void mark_body_compiled(SymbolLoc loc);

// Compiles the body that begins just after the scan position's "{" into WizardCode and records its
// first slot in the function's value; the scan position ends just after the closing "}". Reports
// errors in the body and goes on; ends the run when the body or all bodies overflow, or when bodies
// nest deeper than the recursion limit. At the end of the style file the definition is abandoned
// with the function left without a body.
void compile_function_body(SymbolLoc function);

// Ends the report of an error inside a body (the position line, the count) and skips the rest of
// the bad token; compiling goes on with the next token.
void report_body_error();

}  // namespace varnok
