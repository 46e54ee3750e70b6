// All run-wide state of the program, one plain struct per concern, gathered in one Run. g_run is
// the program's only mutable static: start_fresh_run replaces it with a new Run whose members hold
// the start-of-run values, so a test can begin every case afresh.
#pragma once

#include "auxfile/aux_commands.h"
#include "auxfile/cite_table.h"
#include "builtins/name_format.h"
#include "builtins/output_buffer.h"
#include "database/database_reader.h"
#include "database/read_command.h"
#include "engine/execute.h"
#include "engine/literal_stack.h"
#include "files/file_names.h"
#include "files/path_search.h"
#include "files/tex_search.h"
#include "frame/capacities.h"
#include "frame/driver.h"
#include "frame/history.h"
#include "store/entry_string_store.h"
#include "style/function_compiler.h"
#include "style/style_commands.h"
#include "text/char_sets.h"
#include "text/line_input.h"
#include "text/not_utf8.h"
#include "text/predefined_names.h"
#include "text/string_pool.h"
#include "text/symbol_table.h"

namespace varnok {

struct Run {
  FrameState frame;
  Capacities capacities;  // the designed sizes, or the ceilings of growing tables
  History history;
  CharTables chars;
  StringPool pool;
  SymbolTable symbols;
  PredefinedNames names;
  LineBuffer line;
  FileNames file_names;
  TexSearch tex_search;              // the TeX installation's search, set up on its first use
  InstalledStyles installed_styles;  // where the styles that come with the program are
  AuxState aux;
  CiteTable cites;
  StyleState style;
  WizardCode wizard;
  LiteralStack stack;
  ExecutionState execution;
  OutputBuffer output;
  NameRules name_rules;  // which letters decide the von particles of names
  DatabaseState database;
  ReadState read;
  EntryStringStore store;
  NotUtf8Trace not_utf8;  // under UTF-8, the bytes that are not UTF-8: where read, whether written
};

extern Run* g_run;

// Replaces the run-wide state with a new Run, built in place on the heap.
void start_fresh_run();

}  // namespace varnok
