// The style file, read command by command: the declarations of fields, entry variables and
// globals, the function definitions, the macros, and the commands that read the database, run
// functions and sort the entries.
#pragma once

#include <cstdint>

#include "text/symbol_table.h"

namespace varnok {

struct StyleState {
  int32_t style_line_number = 0;  // lines read from the style file so far
  bool entry_seen = false;
  bool read_seen = false;
  uint16_t field_count = 0;             // "crossref" is field 0
  uint16_t predefined_field_count = 0;  // fields predefined by the program
  uint16_t integer_entry_var_count = 0;
  uint16_t string_entry_var_count = 0;  // "sort.key$" is number 0
  uint8_t string_global_count = 0;
  uint16_t crossref_field = 0;     // field number of "crossref"
  uint16_t sort_key_variable = 0;  // string entry-variable number of "sort.key$"
  SymbolLoc default_type_function = 0;  // run by "call.type$" for types without a function
  SymbolLoc defining_function = 0;      // the function whose body is being compiled
  uint16_t current_entry = 0;           // the entry fields and entry variables refer to
  bool in_entry_context = false;        // true while "iterate" or "reverse" runs a function
};

// Reads the style file and carries out its commands, in the order they stand.
void process_style_file();

}  // namespace varnok
