// The style file, read command by command: the declarations of fields, entry variables and
// globals, the function definitions, the macros, and the commands that read the database, run
// functions and sort the entries. Each command takes effect as soon as it is read. Every declared
// name goes into the style-function class in lower case, once; the flags entry_seen and read_seen
// only ever become set, and they decide which commands may come. An error in a command skips the
// input up to the next blank line; what the command did before the error stays done.
#pragma once

#include <cstdint>

#include "text/symbol_table.h"

namespace varnok {

struct StyleState {
  int32_t style_line_number = 0;  // lines read from the style file so far
  bool entry_seen = false;
  bool read_seen = false;
  int32_t field_count = 0;             // "crossref" is field 0
  int32_t predefined_field_count = 0;  // fields predefined by the program
  int32_t integer_entry_var_count = 0;
  int32_t string_entry_var_count = 0;  // "sort.key$" is number 0
  int32_t string_global_count = 0;     // slots given to string global variables
  int32_t crossref_field = 0;          // field number of "crossref"
  int32_t sort_key_variable = 0;       // string entry-variable number of "sort.key$"
  SymbolLoc default_type_function = 0;  // run by "call.type$" for types without a function
  SymbolLoc defining_function = 0;      // the function whose body is being compiled
  int32_t current_entry = 0;           // the entry fields and entry variables refer to
  bool in_entry_context = false;        // true while "iterate" or "reverse" runs a function
};

// Reads the style file and carries out its commands, in the order they stand. Returns at the end
// of the file; the caller closes it. Ends the run when the file ends while an error is being
// recovered from, and at every overflow.
void process_style_file();

// Moves the scan position to the next character that is neither white space nor inside a comment,
// reading further lines as needed; false at the end of the style file.
bool skip_style_white_space();

// Reads one command name at the scan position and carries out that command.
void process_style_command();

// Ends the report of a style-file error (the position and the context lines) and skips input up to
// and including the next blank line. At the end of the style file the run ends as after the last
// command.
void recover_from_style_error();

// "--line N of file NAME.bst" and a line end.
void print_style_position();

// Reports that the name at loc is already declared, then recovers.
void report_already_declared(SymbolLoc loc);

// Looks up the name just scanned as the function for "execute", "iterate" or "reverse" and sets
// function to it. True when it is unknown or neither built-in nor wizard-defined: then the error is
// reported and recovered from.
bool lookup_runnable_function(SymbolLoc& function);

// Prints the name of the function class of loc ("built-in", "field", ...). Ends the run with the
// confusion "Unknown function class" for any other value.
void print_function_class(SymbolLoc loc);

}  // namespace varnok
