// The cited keys, one position each, in the order in which they were first cited; after the
// database files are read, the entries of the bibliography. Keys match without regard to case:
// each is kept as written in the cite class and folded to lower case in the lower-case cite class,
// whose value leads back to the cite-class location, whose value is the position.
#pragma once

#include <array>
#include <cstdint>

#include "text/string_pool.h"
#include "text/symbol_table.h"

namespace varnok {

constexpr int MAX_CITES = 750;
constexpr int32_t ENTRY_TYPE_NONE = 0;          // no database entry read for the position
constexpr int32_t ENTRY_TYPE_UNDEFINED = 5001;  // the entry's type names no style function

struct CiteTable {
  std::array<StrId, MAX_CITES> cite_keys{};
  std::array<int32_t, MAX_CITES> entry_types{};
  std::array<int32_t, MAX_CITES> entry_order{};  // the visiting order once the database is read
  std::array<uint8_t, (MAX_CITES + 7) / 8> cited_entry_read{};  // bit i: bit i % 8 of byte i / 8
  int32_t next_cite = 0;          // where the next key goes; the number of positions in use
  int32_t cite_count = 0;         // positions of the finished table
  bool all_entries = false;        // a "*" was cited
  int32_t all_entries_start = 0;  // next_cite when the "*" was met
  SymbolLoc found_cite_loc = 0;    // results of find_cite
  SymbolLoc found_folded_loc = 0;
  bool exact_found = false;
};

// Carries out one "\citation" line; the scan position is at its "{".
void do_citation();

// Adds a position for a key whose two locations are entered. Ends the run when the table is full,
// or when the field values of the positions then in use would not fit.
void add_cite(SymbolLoc cite_loc, SymbolLoc folded_loc);

// Ends the run with the cite-key overflow, naming the key, when position is MAX_CITES.
void check_cite_capacity(int position, SymbolLoc cite_loc);

// Looks a key up without regard to case, inserting nothing; true when its folded form is cited.
bool find_cite(StrId key);

// Ends the run with the confusion "Cite hash error". Never returns.
[[noreturn]] void report_cite_hash_error();

}  // namespace varnok
