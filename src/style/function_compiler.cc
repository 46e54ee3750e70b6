#include "style/function_compiler.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "engine/execute.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "style/style_commands.h"
#include "style/style_messages.h"
#include "text/char_sets.h"
#include "text/external_text.h"
#include "text/line_input.h"
#include "text/scanners.h"
#include "text/string_pool.h"

namespace varnok {

namespace {

WizardCode& wizard() { return g_run->wizard; }
LineBuffer& line() { return g_run->line; }

// One body's slots while it is read; it is copied to WizardCode at its closing brace. A designed
// body fits in the first slots; a longer one (under large tables) goes on in more_slots.
struct WorkArea {
  std::array<int32_t, SINGLE_FUNCTION_CAPACITY> first_slots{};
  std::vector<int32_t> more_slots;
  int32_t count = 0;
};

// The new size of a growing table: twice the old one or more, never past the ceiling.
size_t grown_size(size_t old_size, size_t needed, size_t ceiling) {
  size_t size = old_size * 2;
  if (size < needed) size = needed;
  if (size > ceiling) size = ceiling;
  return size;
}

[[gnu::cold, gnu::noinline]] void append_long_body_slot(WorkArea& work, int32_t slot) {
  work.more_slots.push_back(slot);
}

// Makes WizardCode hold at least total slots, total being within its ceiling.
[[gnu::cold, gnu::noinline]] void grow_wizard_code(int32_t total) {
  WizardCode& w = wizard();
  w.wizard_code.resize(grown_size(w.wizard_code.size(), static_cast<size_t>(total),
                                  static_cast<size_t>(g_run->capacities.wizard_code_capacity)));
}

uint8_t char_at_scan() { return line().buffer[line().scan_pos]; }

SymbolLoc lookup_token(SymbolClass symbol_class, bool insert) {
  LineBuffer& l = line();
  return lookup_symbol(l.buffer.data(), l.scan_start, l.scan_pos - l.scan_start, symbol_class,
                       insert);
}

// Ends the run with the single-function overflow when the work area is full.
void append_slot(WorkArea& work, int32_t slot) {
  const int32_t capacity = g_run->capacities.single_function_capacity;
  if (work.count == capacity) {
    report_overflow();
    print_both(MSG_SINGLE_FUNCTION_SPACE, static_cast<unsigned>(capacity));
    finish_run();
  }
  if (work.count < SINGLE_FUNCTION_CAPACITY) {
    work.first_slots[work.count] = slot;
  } else {
    append_long_body_slot(work, slot);
  }
  ++work.count;
}

// A literal must end where a token may end: at white space, "}", "%" or the end of the line.
bool literal_properly_followed() {
  if (scan_at_end()) return true;
  const uint8_t c = char_at_scan();
  if (is_white_space(c) || c == '}' || c == '%') return true;
  print_both(MSG_CANT_FOLLOW_LITERAL,
             external_char_at(line().buffer.data() + line().scan_pos).text);
  report_body_error();
  return false;
}

// Scans a function name up to white space, "}" or "%" and resolves it; 0 when it is unknown or
// names the function being defined (both reported).
SymbolLoc scan_function_name() {
  LineBuffer& l = line();
  scan_to_either_or_space('}', '%');
  lower_case_range(l.buffer.data(), l.scan_start, l.scan_pos - l.scan_start);
  const SymbolLoc loc = lookup_token(SymbolClass::StyleFunction, false);
  if (!symbol_found()) {
    print_token();
    print_both(MSG_UNKNOWN_FUNCTION);
    report_body_error();
    return 0;
  }
  if (loc == g_run->style.defining_function) {
    print_both(MSG_CURSE_YOU);
    print_both(MSG_FUNCTION_WORD);
    print_token();
    print_both(MSG_ILLEGAL_IN_OWN_DEFINITION);
    report_body_error();
    return 0;
  }
  return loc;
}

void compile_integer_literal(WorkArea& work) {
  LineBuffer& l = line();
  ++l.scan_pos;
  if (!scan_signed_integer()) {
    print_both(MSG_ILLEGAL_INTEGER_LITERAL);
    report_body_error();
    return;
  }
  const SymbolLoc literal = lookup_token(SymbolClass::IntegerLiteral, true);
  if (!symbol_found()) {
    function_class_at(literal) = FunctionClass::IntegerLiteral;
    symbol_info(literal) = l.scanned_number;
  }
  if (literal_properly_followed()) append_slot(work, literal);
}

void compile_string_literal(WorkArea& work) {
  LineBuffer& l = line();
  ++l.scan_pos;
  if (!scan_to_char('"')) {
    print_both(MSG_NO_END_OF_STRING, to_external('"'));
    report_body_error();
    return;
  }
  const SymbolLoc literal = lookup_token(SymbolClass::Text, true);
  function_class_at(literal) = FunctionClass::StringLiteral;
  ++l.scan_pos;
  if (literal_properly_followed()) append_slot(work, literal);
}

bool compile_body(SymbolLoc function);

// Enters the next nested function under its name (an apostrophe and its number), puts it in the
// enclosing body as a function literal and compiles its body; false when that was abandoned.
bool compile_nested_body(WorkArea& work) {
  WizardCode& w = wizard();
  LineBuffer& l = line();
  uint8_t* name = l.scratch_buffer.data();
  name[0] = '\'';
  const int name_length = format_integer(w.inline_function_count, name, 1);
  l.scratch_length = static_cast<int32_t>(name_length);
  const SymbolLoc nested = lookup_symbol(name, 0, name_length, SymbolClass::StyleFunction, true);
  if (symbol_found()) {
    print_both(MSG_ALREADY_IMPLICIT);
    report_confusion();
    finish_run();
  }
  ++w.inline_function_count;
  function_class_at(nested) = FunctionClass::WizardDefined;
  append_slot(work, QUOTE_NEXT);
  append_slot(work, nested);
  ++l.scan_pos;
  return compile_body(nested);
}

// Copies the finished body to the end of WizardCode and makes it the function's. Ends the run when
// it does not fit.
void copy_body(SymbolLoc function, const WorkArea& work) {
  WizardCode& w = wizard();
  const int64_t total = static_cast<int64_t>(w.wizard_code_used) + work.count;
  const int32_t capacity = g_run->capacities.wizard_code_capacity;
  if (total > capacity) {
    print_both(MSG_WIZARD_TOTAL, static_cast<int>(total));
    report_overflow();
    print_both(MSG_WIZARD_FUNCTION_SPACE, capacity);
    finish_run();
  }
  if (total > static_cast<int64_t>(w.wizard_code.size())) {
    grow_wizard_code(static_cast<int32_t>(total));
  }
  symbol_info(function) = w.wizard_code_used;
  const int32_t first_count = std::min(work.count, SINGLE_FUNCTION_CAPACITY);
  auto to = std::copy(work.first_slots.begin(), work.first_slots.begin() + first_count,
                      w.wizard_code.begin() + w.wizard_code_used);
  std::copy(work.more_slots.begin(), work.more_slots.end(), to);
  w.wizard_code_used = static_cast<int32_t>(total);
  mark_body_compiled(function);
}

// Reads the items of a body up to its closing brace; false when the style file ended first.
bool compile_items(SymbolLoc function) {
  LineBuffer& l = line();
  WorkArea work;
  while (true) {
    if (!skip_style_white_space()) {
      print_both(MSG_ILLEGAL_END_OF_STYLE);
      print_both(MSG_COMMAND_FUNCTION);
      recover_from_style_error();
      return false;
    }
    switch (char_at_scan()) {
      case '}':
        append_slot(work, end_of_body(g_run->capacities.large_tables));
        copy_body(function, work);
        ++l.scan_pos;
        return true;
      case '#':
        compile_integer_literal(work);
        break;
      case '"':
        compile_string_literal(work);
        break;
      case '\'': {
        ++l.scan_pos;
        const SymbolLoc quoted = scan_function_name();
        if (quoted != 0) {
          append_slot(work, QUOTE_NEXT);
          append_slot(work, quoted);
        }
        break;
      }
      case '{':
        if (!compile_nested_body(work)) return false;
        break;
      default: {
        const SymbolLoc called = scan_function_name();
        if (called != 0) append_slot(work, called);
        break;
      }
    }
  }
}

// Each nested body is compiled by a call inside the enclosing one, so their depth is bounded.
bool compile_body(SymbolLoc function) {
  WizardCode& w = wizard();
  if (w.compile_depth == MAX_RECURSION_DEPTH) report_recursion_overflow();
  ++w.compile_depth;
  const bool compiled = compile_items(function);
  --w.compile_depth;
  return compiled;
}

}  // namespace

void compile_function_body(SymbolLoc function) { compile_body(function); }

void mark_body_compiled(SymbolLoc loc) {
  std::vector<uint8_t>& marks = wizard().body_compiled;
  if (static_cast<size_t>(loc) >= marks.size()) {
    // Only under large tables, where the symbol table grows past its designed locations.
    const size_t needed = static_cast<size_t>(loc) + 1;
    const size_t ceiling = static_cast<size_t>(g_run->capacities.hash_size) + 1;
    marks.resize(grown_size(marks.size(), needed, std::max(needed, ceiling)));
  }
  marks[loc] = 1;
}

void report_body_error() {
  print_both(MSG_STYLE_ERROR_DASH);
  print_style_position();
  note_error();
  scan_to_either_or_space('}', '%');
}

}  // namespace varnok
