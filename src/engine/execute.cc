#include "engine/execute.h"

#include <cstddef>
#include <vector>

#include "builtins/builtin_table.h"
#include "engine/engine_messages.h"
#include "engine/literal_stack.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/process_end.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "style/function_compiler.h"

namespace varnok {

namespace {

template <bool COUNTED>
void execute_body(SymbolLoc loc);

void push_string_entry_variable(int variable) {
  const StyleState& style = g_run->style;
  const int index = style.current_entry * style.string_entry_var_count + variable;
  // The characters go straight from the store into the pool; the store is not used in between.
  const EntryStringView value = read_entry_string(static_cast<int32_t>(index));
  push_new_string(value.text, value.length);
}

void push_string_global(int32_t slot) {
  const GlobalStrings& globals = g_run->execution.globals;
  if (globals.global_ref[slot] > 0) {
    push_string(globals.global_ref[slot]);
    return;
  }
  push_new_string(globals.global_text[slot].data(), globals.global_length[slot]);
}

// The new size of a growing table: twice the old one or more, never past the ceiling.
size_t grown_size(size_t old_size, size_t needed, size_t ceiling) {
  size_t size = old_size * 2;
  if (size < needed) size = needed;
  if (size > ceiling) size = ceiling;
  return size;
}

[[gnu::cold, noreturn]] void report_unknown_builtin() {
  print_both(MSG_UNKNOWN_BUILTIN);
  report_confusion();
  finish_run();
}

[[gnu::cold, noreturn]] void report_unknown_function_class() {
  print_both(MSG_UNKNOWN_FUNCTION_CLASS);
  report_confusion();
  finish_run();
}

// One execution of the function at loc. It is inlined both into execute_function and into the
// loop over a body, so that the items of a body (mostly literals, fields and built-ins) run without
// a call of their own; only a wizard-defined function calls the loop again. Steps are COUNTED only
// while a bound is set (never in a run of the program itself), and the loop without the count is a
// loop of its own.
template <bool COUNTED>
[[gnu::always_inline]] inline void execute_at(SymbolLoc loc) {
  Run& run = *g_run;
  if (COUNTED) {
    ExecutionState& execution = run.execution;
    if (++execution.steps > execution.step_limit) end_process(EXIT_STEP_LIMIT);
  }
  const SymbolTable& symbols = run.symbols;
  const int32_t info = symbols.symbol_info[static_cast<size_t>(loc)];
  switch (symbols.function_class_at[static_cast<size_t>(loc)]) {
    case FunctionClass::BuiltIn:
      if (info < 0 || info >= BUILTIN_COUNT) report_unknown_builtin();
      run_builtin(info);
      break;
    case FunctionClass::WizardDefined:
      execute_body<COUNTED>(loc);
      break;
    case FunctionClass::IntegerLiteral:
    case FunctionClass::IntegerGlobalVariable:
      push_literal(run.stack, info, LiteralType::Integer);
      break;
    case FunctionClass::StringLiteral:
      push_literal(run.stack, symbols.symbol_text[static_cast<size_t>(loc)], LiteralType::String);
      break;
    case FunctionClass::Field: {
      const StyleState& style = run.style;
      if (!style.in_entry_context) {
        report_no_entry_context();
        break;
      }
      const StrId value =
          run.read
              .field_values[static_cast<size_t>(style.current_entry * style.field_count + info)];
      if (value == 0) {
        push_literal(run.stack, symbols.symbol_text[static_cast<size_t>(loc)],
                     LiteralType::MissingField);
      } else {
        push_literal(run.stack, value, LiteralType::String);
      }
      break;
    }
    case FunctionClass::IntegerEntryVariable: {
      const StyleState& style = run.style;
      if (!style.in_entry_context) {
        report_no_entry_context();
        break;
      }
      push_literal(run.stack,
                   run.read.entry_ints[static_cast<size_t>(
                       style.current_entry * style.integer_entry_var_count + info)],
                   LiteralType::Integer);
      break;
    }
    case FunctionClass::StringEntryVariable:
      if (!run.style.in_entry_context) {
        report_no_entry_context();
      } else {
        push_string_entry_variable(info);
      }
      break;
    case FunctionClass::StringGlobalVariable:
      push_string_global(info);
      break;
    default:
      report_unknown_function_class();
  }
}

// Walks a compiled body. A function whose definition failed before its body was copied runs
// nothing.
template <bool COUNTED>
[[gnu::noinline]] void execute_body(SymbolLoc loc) {
  const WizardCode& wizard = g_run->wizard;
  if (!body_is_compiled(wizard, loc)) return;
  ExecutionState& execution = g_run->execution;
  if (execution.execution_depth == MAX_RECURSION_DEPTH) report_recursion_overflow();
  ++execution.execution_depth;
  // No body is compiled while one runs, so the code stays where it is.
  const std::vector<int32_t>& code = wizard.wizard_code;
  const int32_t end = end_of_body(g_run->capacities.large_tables);
  for (int slot = symbol_info(loc); code[slot] != end; ++slot) {
    if (code[slot] == QUOTE_NEXT) {
      ++slot;
      push_literal(g_run->stack, code[slot], LiteralType::Function);
    } else {
      execute_at<COUNTED>(code[slot]);
    }
  }
  --execution.execution_depth;
}

}  // namespace

void execute_function(SymbolLoc loc) {
  if (g_run->execution.step_limit != 0) {
    execute_at<true>(loc);
  } else {
    execute_at<false>(loc);
  }
}

void grow_string_globals(int32_t slot) {
  GlobalStrings& globals = g_run->execution.globals;
  const size_t size = grown_size(globals.global_ref.size(), static_cast<size_t>(slot) + 1,
                                 static_cast<size_t>(g_run->capacities.max_string_globals));
  globals.global_ref.resize(size);
  globals.global_text.resize(size);  // a new slot's text grows when it is first given one
  globals.global_length.resize(size);
}

void grow_global_text(int32_t slot, int32_t length) {
  std::vector<uint8_t>& text = g_run->execution.globals.global_text[slot];
  text.resize(grown_size(text.size(), static_cast<size_t>(length),
                         static_cast<size_t>(g_run->capacities.global_string_size)));
}

void report_recursion_overflow() {
  report_overflow();
  print_both(MSG_RECURSION_DEPTH, MAX_RECURSION_DEPTH);
  finish_run();
}

}  // namespace varnok
