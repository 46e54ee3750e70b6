// The reading of one database file, item by item. Each "@" begins an item: a command ("comment",
// "preamble", "string") or an entry (a type, a key and a list of fields). Text outside items is
// ignored. An entry's key is matched against the cited keys; the fields of a matched entry whose
// names the style declared are stored. Errors are reported with the line and its context and the
// rest of the item is skipped: the next item is searched for from where the error was found.
// Several items may stand on one line, the last line of a file included. At most MAX_PREAMBLES
// preamble texts are kept, over all database files together (under large tables, at most
// capacities.max_preambles).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "text/string_pool.h"
#include "text/symbol_table.h"

namespace varnok {

constexpr int MAX_PREAMBLES = 20;
// Bytes read at a time from the database file being read (one file at a time uses the block).
constexpr int DATABASE_BLOCK_SIZE = 65536;

struct DatabaseState {
  int32_t database_line_number = 0;  // lines read from the current database file
  std::vector<StrId> preamble_texts = std::vector<StrId>(MAX_PREAMBLES);  // in the order read
  int32_t preamble_count = 0;  // "@preamble" texts read so far

  // The item being read.
  bool in_command = false;            // the item is a command, not an entry
  int32_t command_number = 0;         // 0 "comment", 1 "preamble", 2 "string"
  uint8_t right_delimiter = '}';      // "}" or ")", whichever closes the item
  SymbolLoc macro_being_defined = 0;  // the macro named by a "string" command
  SymbolLoc entry_type_loc = 0;       // style-function location of the entry's type, if found
  bool type_defined = false;          // the type names a function the style defined
  int32_t entry_position = 0;         // cite-table position of the entry
  bool store_entry = false;           // the entry's type and fields are stored
  bool store_field = false;           // the value being read is stored
  SymbolLoc field_loc = 0;            // style-function location of the field being read

  std::array<uint8_t, DATABASE_BLOCK_SIZE> database_block{};  // lent to the file being read
};

// Command numbers of the database-command class.
constexpr int32_t DATABASE_COMMAND_COMMENT = 0;
constexpr int32_t DATABASE_COMMAND_PREAMBLE = 1;
constexpr int32_t DATABASE_COMMAND_STRING = 2;

// Reads the next item of the current database file (the one at database_count), going on from the
// scan position; returns with nothing done when the file ends before another "@". Ends the run on
// an overflow of a table or on an impossible state of the cite table.
void read_database_item();

// Under large tables, doubles the room for preamble texts, never past capacities.max_preambles. A
// designed run never calls it.
void grow_preamble_texts();

// True when no further line of the current database file can be read and nothing is left to scan
// on the current line. A file is read completely, every item on its last line included, by
//   while (!database_file_at_end()) read_database_item();
// started with database_line_number 0 and the scan position at the end of the line buffer.
bool database_file_at_end();

// Reads the next line of the current database file, counts it and starts scanning it at its first
// character; false when the file has no more lines.
bool next_database_line();

// Moves the scan position over white space, reading further lines of the database file as needed.
// True at a non-white character; false when the file ends (the position is then where the last
// line ended).
bool skip_database_white_space();

// "--line N of file NAME.bib" and a line end.
void print_database_position();

// Ends a warning about the database file: its position line; counts the warning.
void note_database_warning();

// Ends the report of an error in the database file: the position line, the line split at the scan
// position (which counts the error) and the notice that the rest of the command or entry is
// skipped. The caller abandons the item.
void report_database_error();

// Reports the end of the file inside an item, as an error.
void report_unexpected_end();

// True when the identifier just scanned is followed by white space, the end of the line or one of
// the stop characters given to the scan.
bool identifier_scan_accepted();

// Reports an identifier that is missing or followed by a character that may not follow it; what
// names the identifier expected ("an entry type", "a field name", ...). Ends the run with
// "Identifier scanning error" when the scan was in fact accepted.
void report_identifier_error(const char* what);

// Ends the run with the confusion whose text is given. Never returns.
[[noreturn]] void report_database_confusion(const char* text);

}  // namespace varnok
