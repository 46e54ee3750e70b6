/*
 * Carries out the basic built-in functions of a style program on a shared literal stack in the
 * current run. Operands are popped from the top down, tested for type, then used to push a result,
 * change a variable or run another style function. State passes between calls through the run: the
 * stack and string pool, the style state with its current entry, the cite tables, the globals and
 * the scratch buffer. Much of the care here goes to temporary strings, whose characters sit in the
 * pool in the same order as their literals on the stack and can still be read after a pop until
 * the pool is next written.
 */
#include "builtins/core_builtins.h"

#include <cstring>

#include "auxfile/cite_table.h"
#include "builtins/builtin_chars.h"
#include "builtins/builtins_messages.h"
#include "builtins/output_buffer.h"
#include "engine/execute.h"
#include "engine/literal_stack.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "style/style_commands.h"
#include "text/char_sets.h"

namespace varnok {

namespace {

// The stack operations inline: the built-ins here run for most items of a body.
Literal pop() { return pop_literal(g_run->stack, g_run->pool); }
void push(int32_t value, LiteralType type) { push_literal(g_run->stack, value, type); }
void push_int(int32_t value) { push(value, LiteralType::Integer); }
void push_str(StrId s) { push(s, LiteralType::String); }
// True for a string made by the running command, which does not outlive it. Assignment,
// duplication and swapping must tell these from permanent strings, which can be shared freely by
// their number.
bool is_temporary(const Literal& literal) { return is_temporary_string(g_run->stack, literal); }

StyleState& style() { return g_run->style; }
StrId empty_string() { return g_run->names.empty_string; }

bool is_string(const Literal& x) { return x.type == LiteralType::String; }

// Pops b, then a, for the integer built-ins; false (with 0 pushed and the mismatch reported) when
// either is not an integer.
bool pop_two_integers(Literal& a, Literal& b) {
  b = pop();
  a = pop();
  // The test of a runs only if b passed, so two wrong operands still leave a single 0 on the
  // stack, not two. Both are popped before either test, which keeps the stack depth the same in
  // success and failure.
  return operand_or_zero(b, LiteralType::Integer) && operand_or_zero(a, LiteralType::Integer);
}

constexpr int32_t MAX_CODE_POINT = 0x10FFFF;
// The code points from D800 to DFFF are reserved for UTF-16 pairs and stand for no character by
// themselves.
constexpr int32_t FIRST_SURROGATE = 0xD800;
constexpr int32_t LAST_SURROGATE = 0xDFFF;

// Arithmetic of the style language wraps around modulo 2 to the power 32.
int32_t wrap(uint32_t value) { return static_cast<int32_t>(value); }

void warn_string_size(const char* size_format, int size) {
  print_both(MSG_EXCEEDED);
  // The format is told apart by its pointer, not its text, so a caller passes one of the two
  // message constants itself. Each has its own argument type: unsigned for the entry size, int for
  // the global size.
  if (size_format == MSG_ENTRY_STRING_SIZE) {
    print_both(MSG_ENTRY_STRING_SIZE, static_cast<unsigned>(size));
  } else {
    print_both(MSG_GLOBAL_STRING_SIZE, size);
  }
  print_both(MSG_STRING_SIZE);
  report_execution_warning();
  print_both(MSG_NOTIFY_DESIGNER);
}

// The codes of the characters of text[0 .. length) (longer than size codes) that fit in size codes
// whole: a shortened text never ends in part of an escape, nor between a character and its marks.
int32_t whole_chars_within(const uint8_t* text, int32_t length, int32_t size) {
  // The length must exceed size: neither loop tests for the end of the text, and both stop only
  // because some later character ends past size.
  int32_t p = 0;
  if (run_has_escapes()) {
    // Here p trails one cluster behind next and so holds the last end that still fits. With a size
    // of 1000, 998 letters and then an escape of five codes, next jumps from 998 to 1003 and the
    // result is 998.
    for (int32_t next = 0; next <= size; next = cluster_end(text, p, length)) p = next;
    return p;
  }
  while (p + char_length_of_code(text[p]) <= size) p += char_length_of_code(text[p]);
  return p;
}

// Stores a copy of the string v in the variable f for the current entry, cut to the entry string
// size with a warning if it is too long. The caller has already checked both types and that there
// is a current entry.
void assign_string_entry_variable(const Literal& f, const Literal& v) {
  const StrId s = static_cast<StrId>(v.value);
  int32_t length = string_length(s);
  const int32_t size = g_run->capacities.entry_string_size;
  if (length > size) {
    warn_string_size(MSG_ENTRY_STRING_SIZE, size);
    length = whole_chars_within(string_chars(s), length, size);
  }
  // The values of one entry lie side by side, so with 3 string variables, variable 1 of entry 2 is
  // at 2 * 3 + 1 = 7.
  const int index = style().current_entry * style().string_entry_var_count +
                    symbol_info(static_cast<SymbolLoc>(f.value));
  // The characters of a string just popped stay in the pool until it is next written.
  write_entry_string(string_chars(s), length, static_cast<int32_t>(index));
}

// Gives the global f either a reference to a permanent string or its own copy of a temporary one.
// The size limit applies only to the copy; a permanent string of any length is kept whole by its
// number.
void assign_string_global(const Literal& f, const Literal& v) {
  GlobalStrings& globals = g_run->execution.globals;
  const int32_t slot = symbol_info(static_cast<SymbolLoc>(f.value));
  if (!is_temporary(v)) {
    globals.global_ref[slot] = static_cast<StrId>(v.value);
    return;
  }
  // A temporary string dies with its command, so the global keeps a copy of its characters.
  globals.global_ref[slot] = 0;
  int length = string_length(static_cast<StrId>(v.value));
  const int32_t size = g_run->capacities.global_string_size;
  if (length > size) {
    warn_string_size(MSG_GLOBAL_STRING_SIZE, size);
    length = whole_chars_within(string_chars(static_cast<StrId>(v.value)), length, size);
  }
  // The buffer must be large enough before the copy below. It is never shrunk here, so a later
  // short text reuses it.
  if (static_cast<size_t>(length) > globals.global_text[slot].size()) {
    grow_global_text(slot, length);
  }
  // A global declared past the designed ten has no text until it is first given one.
  if (length > 0) {
    std::memcpy(globals.global_text[slot].data(), string_chars(static_cast<StrId>(v.value)),
                static_cast<size_t>(length));
  }
  // The length alone marks the end of the text: after 20000 characters and then "ab", the old
  // characters remain in the buffer beyond position 2.
  globals.global_length[slot] = static_cast<int32_t>(length);
}

}  // namespace

// Pushes 1 for equal integers or equal strings and 0 otherwise. An illegal operand gives 0 without
// a report, while two operands of another shared type, such as two functions, or of differing
// types are reported and also give 0.
void builtin_equals() {
  const Literal b = pop();
  const Literal a = pop();
  if (a.type == b.type) {
    switch (a.type) {
      case LiteralType::Integer:
        push_int(a.value == b.value ? 1 : 0);
        return;
      case LiteralType::String:
        push_int(pool_strings_equal(static_cast<StrId>(a.value), static_cast<StrId>(b.value)) ? 1
                                                                                              : 0);
        return;
      case LiteralType::Illegal:
        push_int(0);
        return;
      default:
        print_literal(b);
        print_both(MSG_NOT_INTEGER_OR_STRING);
        report_execution_error();
        push_int(0);
        return;
    }
  }
  if (a.type != LiteralType::Illegal && b.type != LiteralType::Illegal) {
    print_literal(b);
    print_both(MSG_COMMA_SPACE);
    print_literal(a);
    print_newline_both();
    print_both(MSG_NOT_SAME_TYPES);
    report_execution_error();
  }
  push_int(0);
}

void builtin_greater() {
  Literal a, b;
  if (pop_two_integers(a, b)) push_int(a.value > b.value ? 1 : 0);
}

void builtin_less() {
  Literal a, b;
  if (pop_two_integers(a, b)) push_int(a.value < b.value ? 1 : 0);
}

void builtin_plus() {
  Literal a, b;
  if (pop_two_integers(a, b)) {
    push_int(wrap(static_cast<uint32_t>(a.value) + static_cast<uint32_t>(b.value)));
  }
}

void builtin_minus() {
  Literal a, b;
  if (pop_two_integers(a, b)) {
    push_int(wrap(static_cast<uint32_t>(a.value) - static_cast<uint32_t>(b.value)));
  }
}

// Takes the variable from the top of the stack and the value from below it. Nothing is pushed, and
// the value's type must match the class of the variable exactly.
void builtin_assign() {
  const Literal f = pop();
  const Literal v = pop();
  if (!operand_is(f, LiteralType::Function)) return;
  const SymbolLoc loc = static_cast<SymbolLoc>(f.value);
  const FunctionClass function_class = function_class_at(loc);
  // This must come before the switch, since the slot of an entry variable is computed from the
  // current entry, which has no meaning outside an entry.
  if (!style().in_entry_context && (function_class == FunctionClass::IntegerEntryVariable ||
                                    function_class == FunctionClass::StringEntryVariable)) {
    report_no_entry_context();
    return;
  }
  switch (function_class) {
    case FunctionClass::IntegerEntryVariable:
      if (!operand_is(v, LiteralType::Integer)) return;
      g_run->read
          .entry_ints[style().current_entry * style().integer_entry_var_count + symbol_info(loc)] =
          v.value;
      return;
    case FunctionClass::StringEntryVariable:
      if (!operand_is(v, LiteralType::String)) return;
      assign_string_entry_variable(f, v);
      return;
    case FunctionClass::IntegerGlobalVariable:
      if (!operand_is(v, LiteralType::Integer)) return;
      // An integer global keeps its value directly in its symbol's info, whereas for the other
      // variable classes that info is a slot number and must not be overwritten.
      symbol_info(loc) = v.value;
      return;
    case FunctionClass::StringGlobalVariable:
      if (!operand_is(v, LiteralType::String)) return;
      assign_string_global(f, v);
      return;
    default:
      print_both(MSG_CANT_ASSIGN);
      print_function_class(loc);
      print_both(MSG_NONVARIABLE);
      report_execution_error();
  }
}

// Expects the condition lowest, then the function for true, then the one for false on top. Any
// integer above 0 counts as true, so both 0 and -1 choose the false branch.
void builtin_if() {
  const Literal e = pop();
  const Literal t = pop();
  const Literal c = pop();
  if (operand_is(e, LiteralType::Function) && operand_is(t, LiteralType::Function) &&
      operand_is(c, LiteralType::Integer)) {
    execute_function(static_cast<SymbolLoc>(c.value > 0 ? t.value : e.value));
  }
}

// Both operands are functions, popped once and kept here for the whole loop. The condition
// function runs before each turn and must leave an integer on top, which is popped before the body
// runs; what the body leaves stays on the stack.
void builtin_while() {
  const Literal body = pop();
  const Literal c = pop();
  if (!operand_is(body, LiteralType::Function)) return;
  if (!operand_is(c, LiteralType::Function)) return;
  while (true) {
    execute_function(static_cast<SymbolLoc>(c.value));
    const Literal condition = pop();
    if (!operand_is(condition, LiteralType::Integer)) return;
    if (condition.value <= 0) return;
    execute_function(static_cast<SymbolLoc>(body.value));
  }
}

// Runs the function for the current entry's type. The table holds either a function's location or
// one of two markers: undefined falls back to the style's default function, and none runs nothing.
void builtin_call_type() {
  if (!style().in_entry_context) {
    report_no_entry_context();
    return;
  }
  const int32_t type = g_run->cites.entry_types[style().current_entry];
  if (type == ENTRY_TYPE_UNDEFINED) {
    execute_function(style().default_type_function);
  } else if (type != ENTRY_TYPE_NONE) {
    execute_function(type);
  }
}

void builtin_skip() {}

void builtin_pop() { pop(); }

void builtin_duplicate() {
  const Literal x = pop();
  if (!is_string(x)) {
    push(x.value, x.type);
    push(x.value, x.type);
    return;
  }
  // A popped temporary string gets its place in the pool back first; only then may its copy be
  // written behind it.
  push_back_popped(x);
  if (!is_temporary(x)) {
    push_str(static_cast<StrId>(x.value));
    return;
  }
  // Two temporaries must stand in pool order, so the second is a copy.
  push_pool_copy(string_start(static_cast<StrId>(x.value)),
                 string_length(static_cast<StrId>(x.value)));
}

// Exchanges the top two literals. Only when both are temporary must characters move; otherwise at
// most one of them has a place in the pool to restore, and pushing the other by value leaves the
// pool alone.
void builtin_swap() {
  const Literal y = pop();
  const Literal x = pop();
  const bool y_temporary = is_temporary(y);
  const bool x_temporary = is_temporary(x);
  if (!y_temporary) {
    push(y.value, y.type);
    push_back_popped(x);
    return;
  }
  if (!x_temporary) {
    push_back_popped(y);
    push(x.value, x.type);
    return;
  }
  // Both are temporary and x is the older: each is rebuilt, y's text first, so that the two stay in
  // pool order. The characters of both are still in place after the pops.
  LineBuffer& line = g_run->line;
  line.scratch_length = 0;
  // The older text is saved before anything is written, because y's copy goes where x stood. With
  // x "abc" and y "de" the pool ends in "abcde" before and "deabc" after.
  append_to_scratch(static_cast<StrId>(x.value));
  const int y_start = string_start(static_cast<StrId>(y.value));
  const int y_length = string_length(static_cast<StrId>(y.value));
  push_pool_copy(y_start, y_length);
  push_scratch_string();
}

void builtin_top() { pop_and_print_literal(); }

void builtin_stack() { pop_and_print_stack(); }

void builtin_cite() {
  if (!style().in_entry_context) {
    report_no_entry_context();
    return;
  }
  push_str(g_run->cites.cite_keys[style().current_entry]);
}

void builtin_type() {
  if (!style().in_entry_context) {
    report_no_entry_context();
    return;
  }
  const int32_t type = g_run->cites.entry_types[style().current_entry];
  // Both markers give the empty string, unlike in the type call above, where they part. They must
  // be tested first, since neither is a location whose symbol text could be read.
  if (type == ENTRY_TYPE_UNDEFINED || type == ENTRY_TYPE_NONE) {
    push_str(empty_string());
  } else {
    push_str(symbol_text(type));
  }
}

// Pushes 1 only for a missing field. A string counts as present even when it has no characters,
// which is where this differs from the test for emptiness below.
void builtin_missing() {
  const Literal x = pop();
  if (!style().in_entry_context) {
    report_no_entry_context();
    return;
  }
  if (x.type == LiteralType::MissingField) {
    push_int(1);
  } else if (x.type == LiteralType::String || x.type == LiteralType::Illegal) {
    push_int(0);
  } else {
    print_literal(x);
    print_both(MSG_NOT_STRING_OR_MISSING);
    report_execution_error();
    push_int(0);
  }
}

// Pushes 1 for a missing field and for a string with nothing but white space, including one of
// length 0, for which the loop never runs. The first other character settles the answer as 0.
void builtin_empty() {
  const Literal x = pop();
  if (x.type == LiteralType::String) {
    const uint8_t* chars = string_chars(static_cast<StrId>(x.value));
    const int length = string_length(static_cast<StrId>(x.value));
    for (int i = 0; i < length; ++i) {
      if (!is_white_space(chars[i])) {
        push_int(0);
        return;
      }
    }
    push_int(1);
  } else if (x.type == LiteralType::MissingField) {
    push_int(1);
  } else if (x.type == LiteralType::Illegal) {
    push_int(0);
  } else {
    print_literal(x);
    print_both(MSG_NOT_STRING_OR_MISSING);
    report_execution_error();
    push_int(0);
  }
}

// Joins the preamble texts in their stored order, adding nothing between them. With none, the
// scratch stays at length 0 and an empty string is pushed.
void builtin_preamble() {
  g_run->line.scratch_length = 0;
  const DatabaseState& database = g_run->database;
  for (int i = 0; i < g_run->read.preamble_total; ++i) {
    append_to_scratch(database.preamble_texts[i]);
  }
  push_scratch_string();
}

void builtin_quote() {
  const uint8_t quote = '"';
  push_new_string(&quote, 1);
}

void builtin_int_to_str() {
  const Literal i = pop();
  if (!operand_or_empty_string(i, LiteralType::Integer)) return;
  // At most eleven characters, which the scratch buffer always has room for.
  LineBuffer& line = g_run->line;
  line.scratch_length =
      static_cast<int32_t>(format_integer(i.value, line.scratch_buffer.data(), 0));
  push_scratch_string();
}

void builtin_int_to_chr() {
  const Literal i = pop();
  if (!operand_or_empty_string(i, LiteralType::Integer)) return;
  // Where characters may be escapes, every Unicode character has a form, so the integer is a code
  // point (a surrogate is none); otherwise only ASCII is a character of its own.
  const bool escapes = run_has_escapes();
  const int32_t largest = escapes ? MAX_CODE_POINT : 127;
  const bool surrogate = escapes && i.value >= FIRST_SURROGATE && i.value <= LAST_SURROGATE;
  // In a run with escapes 269 passes and 55296 (D800) is refused; in a run without them even 128
  // is refused. Zero passes in both and gives a string of one character with code 0.
  if (i.value < 0 || i.value > largest || surrogate) {
    print_both(MSG_NOT_ASCII, static_cast<long>(i.value));
    report_execution_error();
    push_str(empty_string());
    return;
  }
  uint8_t c[ESCAPE_LENGTH];
  const int length = encode_code_point(static_cast<uint32_t>(i.value), c);
  push_new_string(c, length);
}

// Pushes the number of a string's single character, the reverse of the conversion above for the
// values that one accepts. Any other string, the empty one included, is reported and gives 0.
void builtin_chr_to_int() {
  const Literal s = pop();
  if (!operand_or_zero(s, LiteralType::String)) return;
  const uint8_t* chars = string_chars(static_cast<StrId>(s.value));
  const int length = string_length(static_cast<StrId>(s.value));
  // Without escapes a code is its own number, even above 127: the byte A3 gives 163 and is not
  // translated to a Unicode code point.
  if (length == 1 && !run_has_escapes()) {
    push_int(chars[0]);
    return;
  }
  // Where characters may be escapes, a character that is not ASCII gives its code point (a kept
  // byte, KEPT_BYTE_BASE plus the byte).
  if (length > 0 && char_length_of_code(chars[0]) == length) {
    push_int(static_cast<int32_t>(code_point_at(chars)));
    return;
  }
  print_both(MSG_QUOTE_MARK);
  print_pool_string(s.value);
  print_both(MSG_NOT_SINGLE_CHAR);
  report_execution_error();
  push_int(0);
}

void builtin_warning() {
  const Literal s = pop();
  if (!operand_is(s, LiteralType::String)) return;
  print_both(MSG_WARNING_PREFIX);
  print_pool_string(s.value);
  print_newline_both();
  // Counts the message in the run's history, so that a warning from the style affects the outcome
  // of the run and not just the printed text.
  note_warning();
}

// Only adds the text to the pending output; ending the line is left to the newline built-in below,
// so several writes can build up one line.
void builtin_write() {
  const Literal s = pop();
  if (!operand_is(s, LiteralType::String)) return;
  append_output_text(static_cast<StrId>(s.value));
}

void builtin_newline() { write_output_line(); }

}  // namespace varnok
