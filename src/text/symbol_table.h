// The one hash table of names. A name is stored once per class, with a 32-bit value whose meaning
// the class decides; the same text in several classes shares one StrId. A name keeps its location
// (its number for the rest of the program) for the whole run. Entries are never removed.
//
// A designed run has HASH_SIZE locations: home locations are 1 to HASH_PRIME, and collision chains
// take free locations from the top of the table downwards. Under large tables the locations are
// given in order, 1, 2, 3, ..., up to the hash size of the run; the tables indexed by location
// double as they fill, and a separate open hash of slots (a power of two, doubled before half of
// them are taken) finds them: each slot holds a name's hash beside its location, so that a probe
// reads one slot, and the name itself is compared only when the hashes agree.
#pragma once

#include <cstdint>
#include <vector>

#include "text/string_pool.h"

namespace varnok {

using SymbolLoc = int32_t;  // 1 to the hash size of the run

constexpr int HASH_SIZE = 5000;
constexpr int HASH_PRIME = 4253;

enum class SymbolClass : uint8_t {
  Text = 0,            // string literals, the top-level name, "default.type", the empty text
  IntegerLiteral = 1,  // integer literals by their text; info: the value
  AuxCommand = 2,      // info: command number
  AuxFile = 3,         // auxiliary file names with ".aux"
  StyleCommand = 4,    // info: command number
  StyleFile = 5,
  DatabaseFile = 6,
  FileExtension = 7,
  Unused = 8,            // no names are stored in this class
  Cite = 9,              // cite keys as written; info: position in the cite table
  LowerCaseCite = 10,    // folded cite keys; info: the key's location in the cite class
  StyleFunction = 11,    // style functions, fields, entry and global variables
  DatabaseCommand = 12,  // info: command number
  MacroName = 13,        // lower case; info: StrId of the macro text
  ControlSequence = 14,  // special-character names; info: their number
};

// What a name of the style-function class (or a literal) stands for in a function body.
enum class FunctionClass : uint8_t {
  BuiltIn = 0,
  WizardDefined = 1,
  IntegerLiteral = 2,
  StringLiteral = 3,
  Field = 4,
  IntegerEntryVariable = 5,
  StringEntryVariable = 6,
  IntegerGlobalVariable = 7,
  StringGlobalVariable = 8,
};

// A slot of the open hash of large tables: a location and the hash of its name; location 0 marks
// a free slot, which ends every probe sequence.
struct SymbolSlot {
  uint32_t hash;
  SymbolLoc loc;
};

struct SymbolTable {
  // Indexed by location; their size is symbol_table_size() (HASH_SIZE + 1 in a designed run), but
  // for chain_next, which only the designed chains use and which keeps HASH_SIZE + 1.
  std::vector<StrId> symbol_text = std::vector<StrId>(HASH_SIZE + 1);  // 0: the location is free
  std::vector<SymbolClass> symbol_class = std::vector<SymbolClass>(HASH_SIZE + 1);
  std::vector<int32_t> symbol_info = std::vector<int32_t>(HASH_SIZE + 1);
  std::vector<int32_t> chain_next = std::vector<int32_t>(HASH_SIZE + 1);  // 0 ends the chain
  std::vector<FunctionClass> function_class_at = std::vector<FunctionClass>(HASH_SIZE + 1);
  int32_t free_search_start = HASH_SIZE + 1;  // chain extensions are taken just below it
  bool symbol_found = false;                  // result of the last lookup

  // Under large tables only.
  int32_t locations_given = 0;  // locations 1 to this are in use
  std::vector<SymbolSlot> symbol_slots = std::vector<SymbolSlot>(1);  // probed from hash & mask
  uint32_t slot_mask = 0;                                             // slots - 1
};

// The home location (1 to HASH_PRIME) of the name buffer[start .. start + length); under large
// tables its hash (any value), which only lookup_symbol_from takes.
int home_location(const uint8_t* buffer, int start, int length);

// Looks the name up in the class and sets symbol_found. A name not there is entered when insert is
// set (with info 0); otherwise the returned location must not be used. Ends the run with "hash
// size" when no location is free, or with a pool overflow while the text is stored. The buffer
// may be pooled characters: their place in the pool is kept if the pool grows.
SymbolLoc lookup_symbol(const uint8_t* buffer, int start, int length, SymbolClass symbol_class,
                        bool insert);

// lookup_symbol for a name whose home location (home_location of the same text) is known, so that
// a name looked up in several classes is hashed once.
SymbolLoc lookup_symbol_from(int home, const uint8_t* buffer, int start, int length,
                             SymbolClass symbol_class, bool insert);

// The entries a table indexed by location needs now: every location in use is below it. It grows
// only under large tables, when a new name takes a location at or past the old size.
int32_t symbol_table_size();

// Under large tables, make the tables indexed by location hold location loc, doubling them (never
// past the hash size of the run). A designed run never grows.
void grow_symbol_table(SymbolLoc loc);

bool symbol_found();
StrId symbol_text(SymbolLoc loc);
int32_t& symbol_info(SymbolLoc loc);
FunctionClass& function_class_at(SymbolLoc loc);

}  // namespace varnok
