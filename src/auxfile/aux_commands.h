// The auxiliary pass: the top-level auxiliary file with the log and the bibliography named after
// it, the four auxiliary-file commands, included auxiliary files read depth-first, and the checks
// made after the last line. What it leaves behind is the list of open database files, the open
// style file with its name, and the table of cited keys. The levels and the database files have
// designed capacities; under large tables both grow on demand (with the files of the frame that
// go with them) up to capacities.max_aux_levels and capacities.max_database_files.
#pragma once

#include <cstdint>
#include <vector>

#include "text/string_pool.h"

namespace varnok {

constexpr int MAX_AUX_LEVELS = 20;      // auxiliary files open at one time (levels 0 to 19)
constexpr int MAX_DATABASE_FILES = 20;  // database files named by "\bibdata"

struct AuxState {
  // One value per level, as many levels as frame.aux_files has.
  std::vector<StrId> aux_name = std::vector<StrId>(MAX_AUX_LEVELS + 1);  // with ".aux", as written
  std::vector<int32_t> aux_line_number =
      std::vector<int32_t>(MAX_AUX_LEVELS + 1);  // lines read from each level
  int32_t aux_level = 0;                         // only the file of this level is read
  bool citation_seen = false;
  bool bibdata_seen = false;
  bool bibstyle_seen = false;
  // One name per database file, as many as frame.database_files has; as written, without ".bib".
  std::vector<StrId> database_names = std::vector<StrId>(MAX_DATABASE_FILES + 1);
  int32_t database_count = 0;       // files opened so far; while reading, the file being read
  int32_t database_file_total = 0;  // database_count at the end of the pass
  StrId style_file_name = 0;        // without ".bst"; 0 when none or not opened
};

// Obtains the top-level name (from the command line or the prompt), opens NAME.aux, NAME.blg and
// NAME.bbl and registers the auxiliary file. Asks again for a name that is too long or whose files
// cannot be opened; ends the process with exit code 3 when standard input ends at the prompt.
void open_top_level_aux();

// Reads the top-level auxiliary file and every file it includes, then makes the final checks.
void run_aux_pass();

// Under large tables, double the levels (aux_name, aux_line_number and the frame's aux_files) or
// the database files (database_names and the frame's database_files), never past the ceiling.
// The files move: no reference to one may be held across the call. A designed run never calls
// them.
void grow_aux_levels();
void grow_database_files();

// Examines the line now in the line buffer and carries out its command.
void process_aux_line();

// Closes the current file; false when it was the top-level file, otherwise returns to the
// including level.
bool end_aux_file();

// Reports what is missing after the last line: citations, database files, the style file.
void check_aux_results();

// Print the name of the current auxiliary file, of the current database file (with ".bib"), or of
// the style file (with ".bst"), each ending the line.
void print_aux_name();
void print_database_name();
void print_style_file_name();

// Completes the report of an error in an auxiliary line: the position, the context lines and the
// skipping notice. The caller then ignores the rest of the line.
void report_aux_error();

// Checks the item just scanned in a command's argument: closed on the line, no white space, and
// when it ends at "}", nothing after the "}". False, with the error reported, when a check fails.
bool check_aux_argument();

}  // namespace varnok
