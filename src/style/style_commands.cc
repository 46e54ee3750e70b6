#include "style/style_commands.h"

#include "auxfile/aux_commands.h"
#include "auxfile/cite_table.h"
#include "database/read_command.h"
#include "engine/execute.h"
#include "engine/literal_stack.h"
#include "files/platform_files.h"
#include "frame/bibliography.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "style/function_compiler.h"
#include "style/sorting.h"
#include "style/style_messages.h"
#include "text/char_sets.h"
#include "text/external_text.h"
#include "text/line_input.h"
#include "text/scanners.h"

namespace varnok {

namespace {

StyleState& style() { return g_run->style; }
LineBuffer& line() { return g_run->line; }

// The command numbers of the ten style-file commands, as the names are entered at start-up.
constexpr int32_t COMMAND_ENTRY = 0;
constexpr int32_t COMMAND_EXECUTE = 1;
constexpr int32_t COMMAND_FUNCTION = 2;
constexpr int32_t COMMAND_INTEGERS = 3;
constexpr int32_t COMMAND_ITERATE = 4;
constexpr int32_t COMMAND_MACRO = 5;
constexpr int32_t COMMAND_READ = 6;
constexpr int32_t COMMAND_REVERSE = 7;
constexpr int32_t COMMAND_SORT = 8;
constexpr int32_t COMMAND_STRINGS = 9;

uint8_t char_at_scan() { return line().buffer[line().scan_pos]; }

SymbolLoc lookup_token(SymbolClass symbol_class, bool insert) {
  LineBuffer& l = line();
  return lookup_symbol(l.buffer.data(), l.scan_start, l.scan_pos - l.scan_start, symbol_class,
                       insert);
}

void lower_case_token() {
  LineBuffer& l = line();
  lower_case_range(l.buffer.data(), l.scan_start, l.scan_pos - l.scan_start);
}

// Skips to the next token of the command; at the end of the file reports it and recovers, and
// gives false.
bool skip_within_command(const char* command) {
  if (skip_style_white_space()) return true;
  print_both(MSG_ILLEGAL_END_OF_STYLE);
  print_both("%s", command);
  recover_from_style_error();
  return false;
}

// Skips to the next token, which must be the character c, and moves past it; false, with the
// error reported and recovered from, when it is not there.
bool expect_char(uint8_t c, const char* command) {
  if (!skip_within_command(command)) return false;
  if (char_at_scan() != c) {
    print_both(MSG_MISSING_IN_COMMAND, to_external(c));
    print_both("%s", command);
    recover_from_style_error();
    return false;
  }
  ++line().scan_pos;
  return true;
}

// Scans an identifier at the scan position and folds it to lower case in the line. It must be
// followed by white space, the end of the line, "}" or "%"; false, with the error reported and
// recovered from, otherwise.
bool scan_style_identifier(const char* command) {
  LineBuffer& l = line();
  scan_identifier_token('}', '%', '%');
  switch (l.id_scan_result) {
    case IdScanResult::SpaceFollows:
    case IdScanResult::StopCharFollows:
      lower_case_token();
      return true;
    case IdScanResult::NoIdentifier:
      print_both(MSG_BEGINS_IDENTIFIER,
                 external_char_at(line().buffer.data() + line().scan_pos).text);
      break;
    case IdScanResult::OtherCharFollows:
      print_both(MSG_FOLLOWS_IDENTIFIER,
                 external_char_at(line().buffer.data() + line().scan_pos).text);
      break;
    default:
      print_both(MSG_IDENTIFIER_SCANNING_ERROR);
      report_confusion();
      finish_run();
  }
  print_both("%s", command);
  recover_from_style_error();
  return false;
}

// Skips to the next token and scans an identifier there: the name a command's group holds.
bool scan_group_identifier(const char* command) {
  return skip_within_command(command) && scan_style_identifier(command);
}

// Gives a newly entered name its function class and its value, which for fields and entry
// variables is the next number of their kind. Ends the run when an eleventh string global is
// declared.
void declare(SymbolLoc loc, FunctionClass function_class) {
  StyleState& s = style();
  function_class_at(loc) = function_class;
  int32_t& info = symbol_info(loc);
  switch (function_class) {
    case FunctionClass::Field:
      info = s.field_count++;
      break;
    case FunctionClass::IntegerEntryVariable:
      info = s.integer_entry_var_count++;
      break;
    case FunctionClass::StringEntryVariable:
      info = s.string_entry_var_count++;
      break;
    case FunctionClass::IntegerGlobalVariable:
      info = 0;
      break;
    case FunctionClass::StringGlobalVariable:
      info = s.string_global_count;
      if (s.string_global_count == g_run->capacities.max_string_globals) {
        report_overflow();
        print_both(MSG_STRING_GLOBALS, static_cast<unsigned>(g_run->capacities.max_string_globals));
        finish_run();
      }
      if (static_cast<size_t>(s.string_global_count) >=
          g_run->execution.globals.global_ref.size()) {
        grow_string_globals(s.string_global_count);
      }
      ++s.string_global_count;
      break;
    default:
      break;
  }
}

// Reads a group of zero or more names and declares each with the function class; false when the
// command was abandoned after an error.
bool read_declaration_list(const char* command, FunctionClass function_class) {
  if (!expect_char('{', command)) return false;
  while (true) {
    if (!skip_within_command(command)) return false;
    if (char_at_scan() == '}') {
      ++line().scan_pos;
      return true;
    }
    if (!scan_style_identifier(command)) return false;
    const SymbolLoc loc = lookup_token(SymbolClass::StyleFunction, true);
    if (symbol_found()) {
      report_already_declared(loc);
      return false;
    }
    declare(loc, function_class);
  }
}

void do_entry() {
  StyleState& s = style();
  if (s.entry_seen) {
    print_both(MSG_ANOTHER_ENTRY);
    recover_from_style_error();
    return;
  }
  s.entry_seen = true;
  if (!read_declaration_list(MSG_COMMAND_ENTRY, FunctionClass::Field)) return;
  // The warning names the line on which the next group begins.
  if (!skip_within_command(MSG_COMMAND_ENTRY)) return;
  if (s.field_count == s.predefined_field_count) {
    print_both(MSG_NO_FIELDS);
    print_style_position();
    note_warning();
  }
  if (!read_declaration_list(MSG_COMMAND_ENTRY, FunctionClass::IntegerEntryVariable)) return;
  read_declaration_list(MSG_COMMAND_ENTRY, FunctionClass::StringEntryVariable);
}

void do_function() {
  StyleState& s = style();
  if (!expect_char('{', MSG_COMMAND_FUNCTION)) return;
  if (!scan_group_identifier(MSG_COMMAND_FUNCTION)) return;
  const SymbolLoc function = lookup_token(SymbolClass::StyleFunction, true);
  if (symbol_found()) {
    report_already_declared(function);
    return;
  }
  s.defining_function = function;
  function_class_at(function) = FunctionClass::WizardDefined;
  if (symbol_text(function) == g_run->names.default_type_name) {
    s.default_type_function = function;
  }
  if (!expect_char('}', MSG_COMMAND_FUNCTION)) return;
  if (!expect_char('{', MSG_COMMAND_FUNCTION)) return;
  compile_function_body(function);
}

void do_macro() {
  LineBuffer& l = line();
  if (style().read_seen) {
    print_both(MSG_MACRO_AFTER_READ);
    recover_from_style_error();
    return;
  }
  if (!expect_char('{', MSG_COMMAND_MACRO)) return;
  if (!scan_group_identifier(MSG_COMMAND_MACRO)) return;
  const SymbolLoc macro = lookup_token(SymbolClass::MacroName, true);
  if (symbol_found()) {
    print_token();
    print_both(MSG_ALREADY_MACRO);
    recover_from_style_error();
    return;
  }
  // Until its text is read the macro stands for its own name, and so it stays when the command
  // fails.
  symbol_info(macro) = symbol_text(macro);
  if (!expect_char('}', MSG_COMMAND_MACRO)) return;
  if (!expect_char('{', MSG_COMMAND_MACRO)) return;
  if (!skip_within_command(MSG_COMMAND_MACRO)) return;
  if (char_at_scan() != '"') {
    print_both(MSG_MACRO_DELIMITED, to_external('"'));
    recover_from_style_error();
    return;
  }
  ++l.scan_pos;
  if (!scan_to_char('"')) {
    print_both(MSG_NO_END_OF_MACRO, to_external('"'));
    recover_from_style_error();
    return;
  }
  const SymbolLoc text = lookup_token(SymbolClass::Text, true);
  function_class_at(text) = FunctionClass::StringLiteral;
  symbol_info(macro) = symbol_text(text);
  ++l.scan_pos;
  expect_char('}', MSG_COMMAND_MACRO);
}

// "execute", "iterate" and "reverse": the order check, the function's group and the lookup; false
// when the command was abandoned.
bool read_function_to_run(const char* command, const char* before_read_message,
                          SymbolLoc& function) {
  if (!style().read_seen) {
    print_both("%s", before_read_message);
    recover_from_style_error();
    return false;
  }
  if (!expect_char('{', command)) return false;
  if (!scan_group_identifier(command)) return false;
  if (lookup_runnable_function(function)) return false;
  return expect_char('}', command);
}

void do_execute() {
  SymbolLoc function = 0;
  if (!read_function_to_run(MSG_COMMAND_EXECUTE, MSG_EXECUTE_BEFORE_READ, function)) return;
  reset_literal_stack();
  style().in_entry_context = false;
  execute_function(function);
  check_literal_stack_empty();
}

void do_iterate() {
  SymbolLoc function = 0;
  if (!read_function_to_run(MSG_COMMAND_ITERATE, MSG_ITERATE_BEFORE_READ, function)) return;
  const CiteTable& cites = g_run->cites;
  reset_literal_stack();
  style().in_entry_context = true;
  for (int i = 0; i < cites.cite_count; ++i) {
    style().current_entry = cites.entry_order[i];
    execute_function(function);
    check_literal_stack_empty();
  }
}

void do_reverse() {
  SymbolLoc function = 0;
  if (!read_function_to_run(MSG_COMMAND_REVERSE, MSG_REVERSE_BEFORE_READ, function)) return;
  const CiteTable& cites = g_run->cites;
  reset_literal_stack();
  style().in_entry_context = true;
  for (int i = cites.cite_count - 1; i >= 0; --i) {
    style().current_entry = cites.entry_order[i];
    execute_function(function);
    check_literal_stack_empty();
  }
}

void do_sort() {
  if (!style().read_seen) {
    print_both(MSG_SORT_BEFORE_READ);
    recover_from_style_error();
    return;
  }
  if (g_run->cites.cite_count > 1) sort_entries(0, g_run->cites.cite_count - 1);
}

}  // namespace

void process_style_file() {
  LineBuffer& l = line();
  style().style_line_number = 0;
  // Whatever the line buffer holds is used up, so the first skip reads the first line.
  l.scan_pos = l.line_length;
  while (skip_style_white_space()) process_style_command();
}

bool skip_style_white_space() {
  LineBuffer& l = line();
  while (true) {
    skip_spaces();
    if (!scan_at_end() && char_at_scan() != '%') return true;
    if (!read_line(g_run->frame.style_file)) return false;
    ++style().style_line_number;
    l.scan_pos = 0;
  }
}

void process_style_command() {
  if (!scan_letters()) {
    print_both(MSG_CANT_START_COMMAND,
               external_char_at(line().buffer.data() + line().scan_pos).text);
    recover_from_style_error();
    return;
  }
  lower_case_token();
  const SymbolLoc command = lookup_token(SymbolClass::StyleCommand, false);
  if (!symbol_found()) {
    print_token();
    print_both(MSG_ILLEGAL_STYLE_COMMAND);
    recover_from_style_error();
    return;
  }
  switch (symbol_info(command)) {
    case COMMAND_ENTRY:
      do_entry();
      break;
    case COMMAND_EXECUTE:
      do_execute();
      break;
    case COMMAND_FUNCTION:
      do_function();
      break;
    case COMMAND_INTEGERS:
      read_declaration_list(MSG_COMMAND_INTEGERS, FunctionClass::IntegerGlobalVariable);
      break;
    case COMMAND_ITERATE:
      do_iterate();
      break;
    case COMMAND_MACRO:
      do_macro();
      break;
    case COMMAND_READ:
      do_read_command();
      break;
    case COMMAND_REVERSE:
      do_reverse();
      break;
    case COMMAND_SORT:
      do_sort();
      break;
    case COMMAND_STRINGS:
      read_declaration_list(MSG_COMMAND_STRINGS, FunctionClass::StringGlobalVariable);
      break;
    default:
      print_both(MSG_UNKNOWN_STYLE_COMMAND);
      report_confusion();
      finish_run();
  }
}

void recover_from_style_error() {
  FrameState& frame = g_run->frame;
  LineBuffer& l = line();
  print_both(MSG_STYLE_ERROR_DASH);
  print_style_position();
  show_error_line();
  do {
    if (!read_line(frame.style_file)) {
      // The end of the file ends the run as the end of the last command would.
      close_file(frame.style_file);
      close_bibliography(true);
      finish_run();
    }
    ++style().style_line_number;
  } while (l.line_length > 0);
  l.scan_pos = 0;
}

void print_style_position() {
  print_both(MSG_STYLE_LINE_OF_FILE, static_cast<long>(style().style_line_number));
  print_style_file_name();
}

void report_already_declared(SymbolLoc loc) {
  print_pool_string(symbol_text(loc));
  print_both(MSG_ALREADY_A_TYPE);
  print_function_class(loc);
  print_both(MSG_FUNCTION_NAME);
  recover_from_style_error();
}

void print_function_class(SymbolLoc loc) {
  switch (function_class_at(loc)) {
    case FunctionClass::BuiltIn:
      print_both(MSG_CLASS_BUILT_IN);
      break;
    case FunctionClass::WizardDefined:
      print_both(MSG_CLASS_WIZARD_DEFINED);
      break;
    case FunctionClass::IntegerLiteral:
      print_both(MSG_CLASS_INTEGER_LITERAL);
      break;
    case FunctionClass::StringLiteral:
      print_both(MSG_CLASS_STRING_LITERAL);
      break;
    case FunctionClass::Field:
      print_both(MSG_CLASS_FIELD);
      break;
    case FunctionClass::IntegerEntryVariable:
      print_both(MSG_CLASS_INTEGER_ENTRY_VARIABLE);
      break;
    case FunctionClass::StringEntryVariable:
      print_both(MSG_CLASS_STRING_ENTRY_VARIABLE);
      break;
    case FunctionClass::IntegerGlobalVariable:
      print_both(MSG_CLASS_INTEGER_GLOBAL_VARIABLE);
      break;
    case FunctionClass::StringGlobalVariable:
      print_both(MSG_CLASS_STRING_GLOBAL_VARIABLE);
      break;
    default:
      print_both(MSG_UNKNOWN_FUNCTION_CLASS);
      report_confusion();
      finish_run();
  }
}

bool lookup_runnable_function(SymbolLoc& function) {
  function = lookup_token(SymbolClass::StyleFunction, false);
  if (!symbol_found()) {
    print_token();
    print_both(MSG_UNKNOWN_FUNCTION);
    recover_from_style_error();
    return true;
  }
  const FunctionClass function_class = function_class_at(function);
  if (function_class != FunctionClass::BuiltIn && function_class != FunctionClass::WizardDefined) {
    print_token();
    print_both(MSG_BAD_FUNCTION_TYPE);
    print_function_class(function);
    recover_from_style_error();
    return true;
  }
  return false;
}

}  // namespace varnok
