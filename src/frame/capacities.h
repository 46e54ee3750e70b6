// The capacity of every table of the run, in one place. The designed run fills it from the owners'
// designed constants and never changes it: each value is then both the size the table is allocated
// with and the size whose overflow ends the run. Under "--large-tables" each table still starts at
// its designed size but grows on demand, and the value here is its ceiling, the size at which the
// designed overflow report is given (with the ceiling's value) and the run ends. Ceilings are chosen
// so that no table can reach its own before its memory is bounded far below 2 GB.
//
// The entry-string size and the global-string size are not tables but the lengths to which the
// designed run cuts a string entry value and a string global; under the option both are long
// enough for any realistic label.
#pragma once

#include <cstdint>

#include "frame/options.h"

namespace varnok {

// The ceilings of "--large-tables".
constexpr int32_t LARGE_POOL_SIZE = 1 << 28;            // 256 M characters of the string pool
constexpr int32_t LARGE_MAX_STRINGS = 1 << 24;          // 16 M string numbers
constexpr int32_t LARGE_HASH_SIZE = 1 << 23;            // 8 M names
constexpr int32_t LARGE_BUFFER_SIZE = 1 << 24;          // characters of one input line (16 M)
constexpr int32_t LARGE_SCRATCH_CAPACITY = 1 << 24;     // characters assembled at once
constexpr int32_t LARGE_OUTPUT_CAPACITY = 1 << 24;      // characters held for the bibliography
constexpr int32_t LARGE_FILE_NAME_SIZE = 4095;          // the system's limit for a path
constexpr int32_t LARGE_MAX_AUX_LEVELS = 1000;          // auxiliary files open at one time
constexpr int32_t LARGE_MAX_DATABASE_FILES = 1000;      // database files named by "\bibdata"
constexpr int32_t LARGE_MAX_CITES = 1 << 22;            // 4 M entries of the bibliography
constexpr int32_t LARGE_MAX_FIELD_VALUES = 1 << 25;     // 32 M values of fields of entries
constexpr int32_t LARGE_MAX_ENTRY_INTS = 1 << 25;       // 32 M integer entry values
constexpr int32_t LARGE_MAX_ENTRY_STRINGS = 1 << 24;    // 16 M string entry values
constexpr int32_t LARGE_MAX_PREAMBLES = 1 << 20;        // "@preamble" texts kept
constexpr int32_t LARGE_WIZARD_CODE_CAPACITY = 1 << 24; // 16 M slots of all compiled bodies
constexpr int32_t LARGE_SINGLE_FUNCTION_CAPACITY = 1 << 20;  // slots of one body
constexpr int32_t LARGE_MAX_STRING_GLOBALS = 1 << 12;   // 4096 string global variables
constexpr int32_t LARGE_LITERAL_STACK_CAPACITY = 1 << 20;  // values on the literal stack
constexpr int32_t LARGE_ENTRY_STRING_SIZE = 100000;     // characters kept of a string entry value
constexpr int32_t LARGE_GLOBAL_STRING_SIZE = 100000;    // characters kept of a string global
// The characters of all string entry values together, which the store in memory holds; a designed
// run keeps them in slots of its own and has no such limit.
constexpr int64_t LARGE_ENTRY_STRING_CHARACTERS = int64_t{1} << 28;

struct Capacities {
  bool large_tables = false;  // tables grow on demand up to the values below
  int32_t pool_size;
  int32_t max_strings;
  int32_t hash_size;
  int32_t buffer_size;
  int32_t scratch_capacity;
  int32_t output_capacity;
  int32_t file_name_size;
  int32_t max_aux_levels;
  int32_t max_database_files;
  int32_t max_cites;
  int32_t max_field_values;
  int32_t max_entry_ints;
  int32_t max_entry_strings;
  int32_t max_preambles;
  int32_t wizard_code_capacity;
  int32_t single_function_capacity;
  int32_t max_string_globals;
  int32_t literal_stack_capacity;
  int32_t entry_string_size;   // "entry.max$"
  int32_t global_string_size;  // "global.max$"
  int64_t entry_string_characters;  // all string entry values together, under large tables

  Capacities();  // the designed capacities
};

// Sets the run's capacities: the designed ones, or under large tables the ceilings above. Under
// long names a name formed from input may be as long as the system allows for a path.
void set_capacities(const Options& options);

}  // namespace varnok
