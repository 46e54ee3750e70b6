// The compiler of function bodies: a body between braces becomes a run of slots in WizardCode, each
// a symbol location to execute, or the quote marker followed by a location to push as a function
// literal, ended by the end marker. Every name is resolved when the body is read, so a body can
// call only what is defined before it, and never itself. A nested body becomes a function of its
// own, named by an apostrophe and a number, compiled into the slots before its enclosing body.
#pragma once

#include <array>
#include <cstdint>

#include "text/symbol_table.h"

namespace varnok {

constexpr int WIZARD_CODE_CAPACITY = 3000;     // slots of all bodies
constexpr int SINGLE_FUNCTION_CAPACITY = 100;  // slots of one body, its end marker included
constexpr int32_t QUOTE_NEXT = 0;             // push the next slot's location as a function
constexpr int32_t END_OF_BODY = 5001;         // one more than the largest location

struct WizardCode {
  std::array<int32_t, WIZARD_CODE_CAPACITY> wizard_code{};
  int32_t wizard_code_used = 0;                    // slots filled
  int32_t inline_function_count = 0;                // nested bodies compiled so far
  int compile_depth = 0;                            // bodies being compiled, one inside the other
  std::array<bool, HASH_SIZE + 1> body_compiled{};  // a function whose body was copied in
};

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
