// The cited keys, one position each, in the order in which they were first cited; after the
// database files are read, the entries of the bibliography. Keys match without regard to case:
// each is kept as written in the cite class and folded to lower case in the lower-case cite class,
// whose value leads back to the cite-class location, whose value is the position. The table holds
// MAX_CITES positions; under large tables it grows on demand up to capacities.max_cites.
#pragma once

#include <cstdint>
#include <vector>

#include "text/string_pool.h"
#include "text/symbol_table.h"

namespace varnok {

constexpr int MAX_CITES = 750;
constexpr int32_t ENTRY_TYPE_NONE = 0;          // no database entry read for the position
// The entry's type names no style function. Never a location: under large tables locations pass
// 5000, so the marker lies below them all.
constexpr int32_t ENTRY_TYPE_UNDEFINED = -1;

struct CiteTable {
  // One value per position; the four tables always hold the same number of positions.
  std::vector<StrId> cite_keys = std::vector<StrId>(MAX_CITES);
  std::vector<int32_t> entry_types = std::vector<int32_t>(MAX_CITES);
  std::vector<int32_t> entry_order =
      std::vector<int32_t>(MAX_CITES);  // the visiting order once the database is read
  std::vector<uint8_t> cited_entry_read =
      std::vector<uint8_t>((MAX_CITES + 7) / 8);  // bit i: bit i % 8 of byte i / 8
  int32_t next_cite = 0;          // where the next key goes; the number of positions in use
  int32_t cite_count = 0;         // positions of the finished table
  bool all_entries = false;       // a "*" was cited
  int32_t all_entries_start = 0;  // next_cite when the "*" was met
  SymbolLoc found_cite_loc = 0;   // results of find_cite
  SymbolLoc found_folded_loc = 0;
  bool exact_found = false;
};

// Carries out one "\citation" line; the scan position is at its "{".
void do_citation();

// Adds a position for a key whose two locations are entered. Ends the run when the table is full,
// or when the field values of the positions then in use would not fit.
void add_cite(SymbolLoc cite_loc, SymbolLoc folded_loc);

// Ends the run with the cite-key overflow, naming the key, when position is the capacity
// (capacities.max_cites). Below it, makes sure the table has room for the position.
void check_cite_capacity(int position, SymbolLoc cite_loc);

// Under large tables, doubles the positions of the cite table, never past capacities.max_cites.
// New positions hold no key, no entry type and order word 0. A designed run never calls it.
void grow_cite_table();

// Copies length characters into the scratch buffer (scratch_length becomes length), or also folds
// them to lower case there. Ends the run with the buffer overflow when they do not fit. The text
// must not lie in the scratch buffer; a pointer into the pool stays valid.
void copy_into_scratch(const uint8_t* text, int length);
void fold_into_scratch(const uint8_t* text, int length);

// Looks a key up without regard to case, inserting nothing; true when its folded form is cited.
bool find_cite(StrId key);

// Ends the run with the confusion "Cite hash error". Never returns.
[[noreturn]] void report_cite_hash_error();

}  // namespace varnok
