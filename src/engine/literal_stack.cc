/*
 * Keeps the literal stack and the newest end of the string pool in step: making a string commits
 * it to the pool and pushes its number, and popping a temporary one gives its room back. Text
 * built in the scratch buffer enters the pool the same way. reset_literal_stack sets the mark that
 * tells temporary strings from lasting ones, and check_literal_stack_empty later compares the pool
 * with that mark. Errors in a style are reported and execution goes on, while overflow and broken
 * internal state end the run.
 */
#include "engine/literal_stack.h"

#include <cstring>

#include "auxfile/cite_table.h"
#include "engine/engine_messages.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "style/style_commands.h"
#include "text/line_input.h"

namespace varnok {

namespace {

LiteralStack& stack() { return g_run->stack; }

// Reached when a literal to print, or the type an operand was expected to have, is one its switch
// does not handle. It never returns, so those switches need no result for the case.
[[noreturn]] void report_literal_type_confusion(LiteralType type) {
  print_both(type == LiteralType::MissingField || type == LiteralType::Illegal
                 ? MSG_ILLEGAL_LITERAL_TYPE
                 : MSG_UNKNOWN_LITERAL_TYPE);
  report_confusion();
  finish_run();
}

}  // namespace

// The stack holds as many items as it has room for: at the capacity the run ends, below it (only
// under large tables) the room doubles, up to the capacity, and the value is pushed.
void push_onto_full_stack(int32_t value, LiteralType type) {
  LiteralStack& s = stack();
  const int32_t capacity = g_run->capacities.literal_stack_capacity;
  if (s.count >= capacity) {
    report_overflow();
    print_both(MSG_LITERAL_STACK_SIZE, static_cast<unsigned>(capacity));
    finish_run();
  }
  // Doubled in 64 bits so that a large room cannot overflow. With room 100 and a capacity of 250,
  // the room becomes 200 and then 250.
  const int64_t doubled = static_cast<int64_t>(s.room) * 2;
  s.room = static_cast<int32_t>(doubled < capacity ? doubled : capacity);
  s.values.resize(static_cast<size_t>(s.room));
  s.types.resize(static_cast<size_t>(s.room));
  // There is now a free slot, so this call takes the inline path and does not come back here.
  push_literal(s, value, type);
}

// The count stays 0, and the Illegal type keeps a later operand check from reporting the same
// failure twice.
Literal pop_from_empty_stack() {
  print_both(MSG_EMPTY_STACK);
  report_execution_error();
  return Literal{0, LiteralType::Illegal};
}

// Releasing a string that is not the newest would also drop the newer ones, so the run cannot go
// on.
void report_nontop_string() {
  print_both(MSG_NONTOP);
  report_confusion();
  finish_run();
}

void push_literal(int32_t value, LiteralType type) { push_literal(stack(), value, type); }

Literal pop_literal() { return pop_literal(stack(), g_run->pool); }

bool is_temporary_string(const Literal& literal) { return is_temporary_string(stack(), literal); }

void push_back_popped(const Literal& literal) {
  // The pop left the characters in place but gave up the string's number. It must be taken back
  // before anything else is written to the pool, or the pushed number would name other text.
  if (is_temporary_string(literal)) take_back_newest_string();
  push_literal(literal.value, literal.type);
}

void report_type_mismatch(const Literal& literal, LiteralType expected) {
  // The empty pop that gave this literal has already reported its error.
  if (literal.type == LiteralType::Illegal) return;
  print_literal(literal);
  switch (expected) {
    case LiteralType::Integer:
      print_both(MSG_NOT_INTEGER);
      break;
    case LiteralType::String:
      print_both(MSG_NOT_STRING);
      break;
    case LiteralType::Function:
      print_both(MSG_NOT_FUNCTION);
      break;
    default:
      report_literal_type_confusion(expected);
  }
  report_execution_error();
}

bool mismatch_with_empty_string(const Literal& literal, LiteralType expected) {
  report_type_mismatch(literal, expected);
  push_string(g_run->names.empty_string);
  return false;
}

bool mismatch(const Literal& literal, LiteralType expected) {
  report_type_mismatch(literal, expected);
  return false;
}

bool mismatch_with_zero(const Literal& literal, LiteralType expected) {
  report_type_mismatch(literal, expected);
  push_integer(0);
  return false;
}

void reset_literal_stack() {
  stack().count = 0;
  // With next_string at 500, strings 500 and up count as temporary, while popping string 499
  // leaves the pool alone.
  stack().first_temp_string = g_run->pool.next_string;
}

void check_literal_stack_empty() {
  LiteralStack& s = stack();
  if (s.count > 0) {
    // The count is printed first because printing the stack empties it.
    print_both(MSG_STACK_POINTER, static_cast<unsigned>(s.count));
    pop_and_print_stack();
    print_both(MSG_STACK_NOT_EMPTY);
    report_execution_error();
  }
  // Popping has released the temporary strings by now, so a difference means that a string was
  // made and never released through the stack.
  if (g_run->pool.next_string != s.first_temp_string) {
    print_both(MSG_NONEMPTY_STRING_STACK);
    report_confusion();
    finish_run();
  }
}

void print_literal(const Literal& literal) {
  switch (literal.type) {
    case LiteralType::Integer:
      print_both(MSG_INTEGER_LITERAL, static_cast<long>(literal.value));
      break;
    case LiteralType::String:
      print_both(MSG_QUOTE);
      print_pool_string(literal.value);
      print_both(MSG_STRING_LITERAL);
      break;
    case LiteralType::Function:
      print_both(MSG_BACK_QUOTE);
      // A function literal holds a symbol location, so its name is looked up; a missing field
      // already holds the string number of its name.
      print_pool_string(symbol_text(static_cast<SymbolLoc>(literal.value)));
      print_both(MSG_FUNCTION_LITERAL);
      break;
    case LiteralType::MissingField:
      print_both(MSG_BACK_QUOTE);
      print_pool_string(literal.value);
      print_both(MSG_MISSING_FIELD);
      break;
    default:
      report_literal_type_confusion(literal.type);
  }
}

void print_literal_line(const Literal& literal) {
  switch (literal.type) {
    case LiteralType::Integer:
      print_both(MSG_INTEGER_LINE, static_cast<long>(literal.value));
      break;
    case LiteralType::String:
    case LiteralType::MissingField:
      print_pool_string(literal.value);
      print_newline_both();
      break;
    case LiteralType::Function:
      print_pool_string(symbol_text(static_cast<SymbolLoc>(literal.value)));
      print_newline_both();
      break;
    default:
      report_literal_type_confusion(literal.type);
  }
}

void pop_and_print_literal() {
  // A temporary string is already released here, so it must be printed before the pool is written
  // again.
  const Literal literal = pop_literal();
  if (literal.type == LiteralType::Illegal) {
    print_both(MSG_EMPTY_LITERAL);
  } else {
    print_literal_line(literal);
  }
}

// Prints from the top down; testing the count first keeps the empty-stack error from being raised.
void pop_and_print_stack() {
  while (stack().count > 0) pop_and_print_literal();
}

// Completes a message whose text is already printed without a line end, so callers print their
// part first.
void report_execution_error() {
  const StyleState& style = g_run->style;
  if (style.in_entry_context) {
    print_both(MSG_FOR_ENTRY);
    print_pool_string(g_run->cites.cite_keys[style.current_entry]);
  }
  print_newline_both();
  print_both(MSG_WHILE_EXECUTING_ERROR);
  print_style_position();
  note_error();
}

void report_execution_warning() {
  const StyleState& style = g_run->style;
  if (style.in_entry_context) {
    print_both(MSG_FOR_ENTRY);
    print_pool_string(g_run->cites.cite_keys[style.current_entry]);
  }
  print_newline_both();
  print_both(MSG_WHILE_EXECUTING_WARNING);
  print_style_position();
  note_warning();
}

void report_no_entry_context() {
  print_both(MSG_NO_ENTRY_CONTEXT);
  report_execution_error();
}

void append_to_scratch(StrId s) {
  LineBuffer& line = g_run->line;
  const int length = string_length(s);
  // The buffer is never larger than its capacity, so a text that fits it needs no other check.
  const int64_t needed = static_cast<int64_t>(line.scratch_length) + length;
  // Growing comes before the buffer's address is taken below, since it may move the buffer. At a
  // capacity of 3000 with 2990 characters held, 10 more fit and 11 end the run.
  if (needed > static_cast<int64_t>(line.scratch_buffer.size())) reserve_scratch_room(needed);
  if (length > 0) {
    std::memcpy(line.scratch_buffer.data() + line.scratch_length, string_chars(s),
                static_cast<size_t>(length));
  }
  line.scratch_length = static_cast<int32_t>(line.scratch_length + length);
}

void reserve_scratch_room(int64_t length) {
  // Checked before the cast below, so a 64-bit length is narrowed only once it is known to be
  // within the capacity.
  if (length > g_run->capacities.scratch_capacity) report_scratch_overflow();
  reserve_scratch(g_run->line, static_cast<int32_t>(length));
}

void report_scratch_overflow() {
  report_overflow();
  print_both(MSG_SCRATCH_BUFFER_SIZE, g_run->capacities.scratch_capacity);
  finish_run();
}

// The scratch buffer keeps its text and length; emptying it is left to the caller.
void push_scratch_string() {
  const LineBuffer& line = g_run->line;
  push_new_string(line.scratch_buffer.data(), line.scratch_length);
}

void push_new_string(const uint8_t* text, int length) {
  // Room is made before the pool's address is taken, because growing may move the text. That is
  // also why the source must lie outside the pool.
  ensure_pool_room(length);
  StringPool& pool = g_run->pool;
  if (length > 0) {
    std::memcpy(pool.pool_text.data() + pool.pool_used, text, static_cast<size_t>(length));
  }
  // The end moves past the new characters before the commit, which turns them into a string.
  pool.pool_used = static_cast<int32_t>(pool.pool_used + length);
  push_string(commit_string());
}

// Lets a built-in cut a piece out of a string it has just popped. If that string began at 5000,
// pool_used is 5000 again, and copying 4 characters from 5002 writes 5000 to 5003, overlapping the
// source.
void push_pool_copy(int32_t start, int length) {
  ensure_pool_room(length);
  StringPool& pool = g_run->pool;
  // The characters may be those of a string just released, lying at or after pool_used.
  std::memmove(pool.pool_text.data() + pool.pool_used, pool.pool_text.data() + start,
               static_cast<size_t>(length));
  pool.pool_used = static_cast<int32_t>(pool.pool_used + length);
  push_string(commit_string());
}

}  // namespace varnok
