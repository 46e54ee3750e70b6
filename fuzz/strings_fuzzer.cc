// The string built-ins on strings, numbers and format strings of any kind. The input is a small
// stack program, one item a line:
//   "text   pushes text as a string made by the running command (a temporary string)
//   'text   pushes text as a string made before the command (a permanent one)
//   #n      pushes the integer n (decimal, with an optional "-", wrapping at 32 bits)
//   name    runs the built-in of that name, when it is one of those below
// and the stack is checked and emptied at the end, as after every command of a style.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/execute.h"
#include "engine/literal_stack.h"
#include "frame/capacities.h"
#include "frame/process_end.h"
#include "frame/run.h"
#include "fuzz_run.h"
#include "text/char_sets.h"
#include "text/predefined_names.h"
#include "text/symbol_table.h"

namespace varnok {
namespace {

// The built-ins under test, and those that move their operands and results about.
const std::array<const char*, 27> RUNNABLE = {
    "format.name$",
    "num.names$",
    "change.case$",
    "purify$",
    "width$",
    "text.length$",
    "text.prefix$",
    "substring$",
    "add.period$",
    "*",
    "duplicate$",
    "swap$",
    "pop$",
    "top$",
    "stack$",
    "int.to.str$",
    "int.to.chr$",
    "chr.to.int$",
    "quote$",
    "empty$",
    "=",
    "<",
    ">",
    "+",
    "-",
    "write$",
    "newline$",
};

std::vector<std::string> lines_of(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(static_cast<char>(data[i]));
    }
  }
  return lines;
}

const uint8_t* bytes_of(const std::string& text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

int32_t integer_of(const std::string& text) {
  size_t i = 1;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

bool is_runnable(const std::string& name) {
  for (const char* runnable : RUNNABLE) {
    if (name == runnable) return true;
  }
  return false;
}

void run_items(const std::vector<std::string>& lines) {
  // The permanent strings are made first, so that they lie below the command's own.
  std::vector<StrId> permanent;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '\'') {
      permanent.push_back(add_string(bytes_of(line) + 1, static_cast<int>(line.size()) - 1));
    }
  }
  reset_literal_stack();
  size_t next_permanent = 0;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    switch (line[0]) {
      case '"':
        push_new_string(bytes_of(line) + 1, static_cast<int>(line.size()) - 1);
        break;
      case '\'':
        push_string(permanent[next_permanent++]);
        break;
      case '#':
        push_integer(integer_of(line));
        break;
      default: {
        if (!is_runnable(line)) break;
        const SymbolLoc loc = lookup_symbol(bytes_of(line), 0, static_cast<int>(line.size()),
                                            SymbolClass::StyleFunction, false);
        if (symbol_found()) execute_function(loc);
      }
    }
  }
  check_literal_stack_empty();
  write_output_line();
}

}  // namespace
}  // namespace varnok

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varnok;
  const std::vector<std::string> lines = lines_of(data, size);
  release_run();
  start_fresh_run();
  TerminalTail terminal;
  TerminalTail bibliography;
  g_run->frame.terminal = terminal.stream();
  g_run->frame.bbl_file.stream = bibliography.stream();
  if (MODERN) {
    // What "--modern" sets, but for the names of files, which no built-in here opens.
    Options& options = g_run->frame.options;
    options.marked_capitals = true;
    options.tex_accents = true;
    options.whole_words = true;
    options.warnings_ok = true;
  }
  if (LARGE_TABLES || MODERN) {
    g_run->frame.options.large_tables = true;
    set_capacities(g_run->frame.options);
  }
  build_character_tables(UTF8 ? CodePage::Utf8 : CodePage::Cork);
  predefine_names();
  // The position every execution report names.
  g_run->aux.style_file_name = add_string(reinterpret_cast<const uint8_t*>("fuzz"), 4);
  g_run->style.style_line_number = 1;
  g_run->execution.step_limit = UNBOUNDED_STEPS;
  int exit_code = 0;
  try {
    run_items(lines);
  } catch (const ProcessEnd& end) {
    exit_code = end.exit_code;  // an overflow ends the run, and so does the output budget
  }
  const bool stopped = g_run->execution.steps > g_run->execution.step_limit;
  g_run->frame.bbl_file.stream = nullptr;  // the stream is closed with its owner
  release_run();
  check_run_end(terminal.text(), stopped ? 0 : exit_code);
  return 0;
}
