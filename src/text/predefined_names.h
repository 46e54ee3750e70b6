// The names every run starts with, entered in a fixed order (which fixes their string numbers): the
// file extensions, the commands of the three file kinds, the 37 built-in functions, two texts, the
// special-character names and the predefined fields and variables of the style language.
#pragma once

#include <array>
#include <cstdint>

#include "text/string_pool.h"
#include "text/symbol_table.h"

namespace varnok {

// The built-in functions by number.
enum class Builtin : uint8_t {
  Equals = 0,
  Greater = 1,
  Less = 2,
  Plus = 3,
  Minus = 4,
  Concatenate = 5,
  Assign = 6,
  AddPeriod = 7,
  CallType = 8,
  ChangeCase = 9,
  ChrToInt = 10,
  Cite = 11,
  Duplicate = 12,
  Empty = 13,
  FormatName = 14,
  If = 15,
  IntToChr = 16,
  IntToStr = 17,
  Missing = 18,
  Newline = 19,
  NumNames = 20,
  Pop = 21,
  Preamble = 22,
  Purify = 23,
  Quote = 24,
  Skip = 25,
  Stack = 26,
  Substring = 27,
  Swap = 28,
  TextLength = 29,
  TextPrefix = 30,
  Top = 31,
  Type = 32,
  Warning = 33,
  While = 34,
  Width = 35,
  Write = 36,
};
constexpr int BUILTIN_COUNT = 37;

// A name of a fixed table with the number it is entered with.
struct NamedNumber {
  const char* name;
  int number;
};

// The built-ins in the order they are entered ("width$" before "while$").
extern const std::array<NamedNumber, BUILTIN_COUNT> BUILTIN_NAMES;

constexpr int SPECIAL_CHAR_COUNT = 13;
extern const std::array<NamedNumber, SPECIAL_CHAR_COUNT> SPECIAL_CHAR_NAMES;

// The values of the two predefined integer globals (each equals a length limit, which does not
// depend on it).
constexpr int32_t ENTRY_MAX_VALUE = 100;
constexpr int32_t GLOBAL_MAX_VALUE = 1000;

struct PredefinedNames {
  StrId extension_aux = 0;
  StrId extension_bbl = 0;
  StrId extension_blg = 0;
  StrId extension_bst = 0;
  StrId extension_bib = 0;
  StrId empty_string = 0;                              // pushed by built-ins with an empty result
  StrId default_type_name = 0;                         // "default.type"
  std::array<SymbolLoc, BUILTIN_COUNT> builtin_loc{};  // by built-in number
  SymbolLoc predefined_loc = 0;  // the location entered by the last predefine_symbol
};

// Enters the first length characters of text in the class, through the line buffer.
void predefine_symbol(const char* text, int length, SymbolClass symbol_class);

// Enters a built-in in the style-function class with its number.
void predefine_builtin(const char* text, int length, int number);

// Enters every predefined name, in order, and sets the counts that depend on them.
void predefine_names();

}  // namespace varnok
