/*
 * Gives the run one record of its table limits, built first from the designed constants, which the
 * headers included here are expected to supply, and then raised to the ceilings that the command
 * line's options ask for.
 */
#include "frame/capacities.h"

#include "auxfile/aux_commands.h"
#include "auxfile/cite_table.h"
#include "builtins/output_buffer.h"
#include "database/database_reader.h"
#include "database/read_command.h"
#include "engine/execute.h"
#include "engine/literal_stack.h"
#include "files/file_names.h"
#include "frame/run.h"
#include "style/function_compiler.h"
#include "text/line_input.h"
#include "text/predefined_names.h"
#include "text/string_pool.h"
#include "text/symbol_table.h"

namespace varnok {

// The flag large_tables is not listed because its default of false holds. The last member takes
// its large ceiling even here, since a designed run has no limit of that kind.
Capacities::Capacities()
    : pool_size(POOL_SIZE),
      max_strings(MAX_STRINGS),
      hash_size(HASH_SIZE),
      buffer_size(BUFFER_SIZE),
      scratch_capacity(SCRATCH_CAPACITY),
      output_capacity(OUTPUT_CAPACITY),
      file_name_size(FILE_NAME_SIZE),
      max_aux_levels(MAX_AUX_LEVELS),
      max_database_files(MAX_DATABASE_FILES),
      max_cites(MAX_CITES),
      max_field_values(MAX_FIELD_VALUES),
      max_entry_ints(MAX_ENTRY_INTS),
      max_entry_strings(MAX_ENTRY_STRINGS),
      max_preambles(MAX_PREAMBLES),
      wizard_code_capacity(WIZARD_CODE_CAPACITY),
      single_function_capacity(SINGLE_FUNCTION_CAPACITY),
      max_string_globals(MAX_STRING_GLOBALS),
      literal_stack_capacity(LITERAL_STACK_CAPACITY),
      entry_string_size(ENTRY_MAX_VALUE),
      global_string_size(GLOBAL_STRING_SIZE),
      entry_string_characters(LARGE_ENTRY_STRING_CHARACTERS) {}

void set_capacities(const Options& options) {
  Capacities& c = g_run->capacities;
  // Start again from the designed values, so that nothing raised by an earlier call survives.
  c = Capacities();
  // Long names alone raise this one limit, to 4095, and leave every table at its designed size.
  if (options.long_names) c.file_name_size = LARGE_FILE_NAME_SIZE;
  if (!options.large_tables) return;
  c.large_tables = true;
  c.pool_size = LARGE_POOL_SIZE;
  c.max_strings = LARGE_MAX_STRINGS;
  c.hash_size = LARGE_HASH_SIZE;
  c.buffer_size = LARGE_BUFFER_SIZE;
  c.scratch_capacity = LARGE_SCRATCH_CAPACITY;
  c.output_capacity = LARGE_OUTPUT_CAPACITY;
  // Repeated here because large tables raise the name size even when long names were not asked
  // for.
  c.file_name_size = LARGE_FILE_NAME_SIZE;
  c.max_aux_levels = LARGE_MAX_AUX_LEVELS;
  c.max_database_files = LARGE_MAX_DATABASE_FILES;
  c.max_cites = LARGE_MAX_CITES;
  c.max_field_values = LARGE_MAX_FIELD_VALUES;
  c.max_entry_ints = LARGE_MAX_ENTRY_INTS;
  c.max_entry_strings = LARGE_MAX_ENTRY_STRINGS;
  c.max_preambles = LARGE_MAX_PREAMBLES;
  c.wizard_code_capacity = LARGE_WIZARD_CODE_CAPACITY;
  c.single_function_capacity = LARGE_SINGLE_FUNCTION_CAPACITY;
  c.max_string_globals = LARGE_MAX_STRING_GLOBALS;
  c.literal_stack_capacity = LARGE_LITERAL_STACK_CAPACITY;
  c.entry_string_size = LARGE_ENTRY_STRING_SIZE;
  c.global_string_size = LARGE_GLOBAL_STRING_SIZE;
}

}  // namespace varnok
