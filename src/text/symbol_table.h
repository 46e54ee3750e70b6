// The one hash table of names. A name is stored once per class, with a 32-bit value whose meaning
// the class decides; the same text in several classes shares one StrId. Locations are 1 to
// HASH_SIZE; home locations are 1 to HASH_PRIME, and collision chains take free locations from the
// top of the table downwards. Entries are never removed.
#pragma once

#include <array>
#include <cstdint>

#include "text/string_pool.h"

namespace varnok {

using SymbolLoc = int32_t;  // 1 to HASH_SIZE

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

struct SymbolTable {
  std::array<StrId, HASH_SIZE + 1> symbol_text{};  // 0: the location is free
  std::array<SymbolClass, HASH_SIZE + 1> symbol_class{};
  std::array<int32_t, HASH_SIZE + 1> symbol_info{};
  std::array<int32_t, HASH_SIZE + 1> chain_next{};  // 0 ends the chain
  std::array<FunctionClass, HASH_SIZE + 1> function_class_at{};
  int32_t free_search_start = HASH_SIZE + 1;  // chain extensions are taken just below it
  bool symbol_found = false;                   // result of the last lookup
};

// The home location (1 to HASH_PRIME) of the name buffer[start .. start + length).
int home_location(const uint8_t* buffer, int start, int length);

// Looks the name up in the class and sets symbol_found. A name not there is entered when insert is
// set (with info 0); otherwise the returned location must not be used. Ends the run with "hash
// size" when no location is free, or with a pool overflow while the text is stored.
SymbolLoc lookup_symbol(const uint8_t* buffer, int start, int length, SymbolClass symbol_class,
                        bool insert);

// lookup_symbol for a name whose home location (home_location of the same text) is known, so that
// a name looked up in several classes is hashed once.
SymbolLoc lookup_symbol_from(int home, const uint8_t* buffer, int start, int length,
                             SymbolClass symbol_class, bool insert);

bool symbol_found();
StrId symbol_text(SymbolLoc loc);
int32_t& symbol_info(SymbolLoc loc);
FunctionClass& function_class_at(SymbolLoc loc);

}  // namespace varnok
