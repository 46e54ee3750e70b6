// The literal stack of the style language: at most 100 values (under large tables it grows up to
// its ceiling), each 32 bits with its type. Strings
// made while a command runs are temporary: they live only on the stack, always newer than every
// temporary string below them, so popping one releases the newest string of the pool. Also the
// reports that tie an execution error to the entry and to the style file.
#pragma once

#include <cstdint>
#include <vector>

#include "text/string_pool.h"

namespace varnok {

enum class LiteralType : uint16_t {
  Integer = 0,       // a signed 32-bit integer
  String = 1,        // a StrId
  Function = 2,      // a SymbolLoc of the style-function class
  MissingField = 3,  // the StrId of the name of a field the entry lacks
  Illegal = 4,       // only from a pop of an empty stack
};

struct Literal {
  int32_t value;
  LiteralType type;
};

constexpr int LITERAL_STACK_CAPACITY = 100;

struct LiteralStack {
  std::vector<int32_t> values = std::vector<int32_t>(LITERAL_STACK_CAPACITY);
  std::vector<LiteralType> types = std::vector<LiteralType>(LITERAL_STACK_CAPACITY);
  int32_t room = LITERAL_STACK_CAPACITY;  // items the two tables hold now: their size
  int32_t count = 0;                      // items held
  StrId first_temp_string = 1;            // strings from here on were made by the running command
};

// Pushes a value. Ends the run with the literal-stack overflow when the stack holds its capacity
// (g_run->capacities.literal_stack_capacity); below it a full stack grows.
void push_literal(int32_t value, LiteralType type);
inline void push_integer(int32_t value) { push_literal(value, LiteralType::Integer); }
inline void push_string(StrId s) { push_literal(s, LiteralType::String); }

// Pops a value; a temporary string is released from the pool (its characters stay in place until
// the pool is written again). On an empty stack reports the error and gives the type Illegal.
Literal pop_literal();

// The slow paths of the two below: a push onto a full stack, a pop from an empty one, and a
// temporary string that is not the newest of the pool.
[[gnu::cold]] void push_onto_full_stack(int32_t value, LiteralType type);
[[gnu::cold]] Literal pop_from_empty_stack();
[[gnu::cold, noreturn]] void report_nontop_string();

// push_literal and pop_literal for the engine's inner loop and the built-ins that run most, given
// the run's stack (and pool): the common case is inline, the rest out of line.
inline void push_literal(LiteralStack& s, int32_t value, LiteralType type) {
  const int32_t count = s.count;
  if (count >= s.room) {
    push_onto_full_stack(value, type);
    return;
  }
  s.values[count] = value;
  s.types[count] = type;
  s.count = count + 1;
}

inline Literal pop_literal(LiteralStack& s, StringPool& pool) {
  if (s.count == 0) return pop_from_empty_stack();
  const int32_t count = s.count - 1;
  s.count = count;
  const Literal literal{s.values[count], s.types[count]};
  if (literal.type == LiteralType::String && literal.value >= s.first_temp_string) {
    if (literal.value != pool.next_string - 1) report_nontop_string();
    // The newest string is released: the pool shrinks to its start.
    pool.next_string = literal.value;
    pool.pool_used = pool.string_offsets[literal.value];
  }
  return literal;
}

// True when the literal is a string made by the running command.
bool is_temporary_string(const Literal& literal);
inline bool is_temporary_string(const LiteralStack& s, const Literal& literal) {
  return literal.type == LiteralType::String && literal.value >= s.first_temp_string;
}

// Takes a just-popped temporary string back onto the pool (it must be the one released last) and
// pushes it again, unchanged.
void push_back_popped(const Literal& literal);

// Reports that an argument has the wrong type (nothing for an Illegal one).
void report_type_mismatch(const Literal& literal, LiteralType expected);

// Check an operand of a built-in: true when it has the expected type; otherwise the mismatch is
// reported, the built-in's failure result (the empty string, or the integer 0) is pushed, and the
// answer is false. Chained with ||, the first failing operand alone is reported.
// The mismatch itself is handled out of line.
[[gnu::cold]] bool mismatch_with_empty_string(const Literal& literal, LiteralType expected);
[[gnu::cold]] bool mismatch_with_zero(const Literal& literal, LiteralType expected);
[[gnu::cold]] bool mismatch(const Literal& literal, LiteralType expected);
inline bool operand_or_empty_string(const Literal& literal, LiteralType expected) {
  return literal.type == expected || mismatch_with_empty_string(literal, expected);
}
inline bool operand_or_zero(const Literal& literal, LiteralType expected) {
  return literal.type == expected || mismatch_with_zero(literal, expected);
}

// The same for built-ins that push nothing when an operand has the wrong type.
inline bool operand_is(const Literal& literal, LiteralType expected) {
  return literal.type == expected || mismatch(literal, expected);
}

// Empties the stack and marks where the temporary strings of the command begin.
void reset_literal_stack();

// The end-of-function check: reports and empties a stack that is not empty.
void check_literal_stack_empty();

// Print a literal for a message (no line end), or on a line of its own.
void print_literal(const Literal& literal);
void print_literal_line(const Literal& literal);

// The built-ins "top$" and "stack$".
void pop_and_print_literal();
void pop_and_print_stack();

// End an error or a warning raised while a function runs, with the entry (inside "iterate" and
// "reverse") and the style-file position; count it.
void report_execution_error();
void report_execution_warning();

// "You can't mess with entries here", for entry data used outside "iterate" and "reverse".
void report_no_entry_context();

// Appends string s to the scratch buffer. Ends the run with the buffer overflow past the scratch
// capacity (3000 characters; under large tables its ceiling, the buffer growing on the way).
void append_to_scratch(StrId s);

// Makes the scratch buffer hold length characters from its start. Ends the run with the buffer
// overflow when length is past the scratch capacity. Growing moves the buffer: no pointer into it
// survives the call.
void reserve_scratch_room(int64_t length);

// Ends the run with the buffer overflow of the scratch buffer ("buffer size" and its capacity).
[[noreturn]] void report_scratch_overflow();

// Makes a new string of the scratch buffer's characters and pushes it.
void push_scratch_string();

// Makes a new string of the characters, which must not lie in the string pool, and pushes it.
void push_new_string(const uint8_t* text, int length);

// Makes a new string of the pool's characters at [start, start + length), which may be those of
// strings just released, and pushes it. The pool may grow on the way, so its characters are taken
// by position, never by pointer.
void push_pool_copy(int32_t start, int length);

}  // namespace varnok
