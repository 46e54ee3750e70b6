/*
 * Enters the fixed names of a run in the symbol table and records where they landed. A name goes
 * through the shared line buffer into lookup_symbol, and the location found is left in
 * predefined_loc, which the next step reads to attach a number, a function class or a text. That
 * location holds only until the next name is entered, so each name must be finished before another
 * is begun. The order of entry matters as well, because later steps use locations and counts set
 * by earlier ones.
 */
#include "text/predefined_names.h"

#include <cstring>

#include "frame/run.h"
#include "text/char_sets.h"

namespace varnok {

namespace {

PredefinedNames& names() { return g_run->names; }

// Each fixed name is held as a 12-character text padded with blanks; only length of it is used.
constexpr int FIXED_NAME_WIDTH = 12;

void predefine(const char* text, SymbolClass symbol_class) {
  predefine_symbol(text, static_cast<int>(std::strlen(text)), symbol_class);
}

// The number can be stored only after predefine, which sets predefined_loc to the new symbol.
void predefine_with_info(const char* text, SymbolClass symbol_class, int32_t info) {
  predefine(text, symbol_class);
  symbol_info(names().predefined_loc) = info;
}

}  // namespace

// The number comes from the pair and not from the place: index 34 holds "width$" with 35 and index
// 35 holds "while$" with 34. The table must therefore not be indexed by built-in number.
const std::array<NamedNumber, BUILTIN_COUNT> BUILTIN_NAMES = {{
    {"=", 0},
    {">", 1},
    {"<", 2},
    {"+", 3},
    {"-", 4},
    {"*", 5},
    {":=", 6},
    {"add.period$", 7},
    {"call.type$", 8},
    {"change.case$", 9},
    {"chr.to.int$", 10},
    {"cite$", 11},
    {"duplicate$", 12},
    {"empty$", 13},
    {"format.name$", 14},
    {"if$", 15},
    {"int.to.chr$", 16},
    {"int.to.str$", 17},
    {"missing$", 18},
    {"newline$", 19},
    {"num.names$", 20},
    {"pop$", 21},
    {"preamble$", 22},
    {"purify$", 23},
    {"quote$", 24},
    {"skip$", 25},
    {"stack$", 26},
    {"substring$", 27},
    {"swap$", 28},
    {"text.length$", 29},
    {"text.prefix$", 30},
    {"top$", 31},
    {"type$", 32},
    {"warning$", 33},
    {"width$", 35},
    {"while$", 34},
    {"write$", 36},
}};
static_assert(BUILTIN_NAMES.size() == 37, "the style language has 37 built-ins");

const std::array<NamedNumber, SPECIAL_CHAR_COUNT> SPECIAL_CHAR_NAMES = {{
    {"i", 0},
    {"j", 1},
    {"oe", 2},
    {"OE", 3},
    {"ae", 4},
    {"AE", 5},
    {"aa", 6},
    {"AA", 7},
    {"o", 8},
    {"O", 9},
    {"l", 10},
    {"L", 11},
    {"ss", 12},
}};
static_assert(SPECIAL_CHAR_NAMES.size() == 13, "thirteen special characters");

// The text is placed from buffer position 1, so ".aux" fills 1 to 4 and is looked up from 1 with
// length 4. This overwrites whatever line the buffer held. The length must not exceed 12, since
// lookup_symbol gets it uncut; "default.type" just fits. A length of 0 copies nothing and enters
// the empty text.
void predefine_symbol(const char* text, int length, SymbolClass symbol_class) {
  LineBuffer& line = g_run->line;
  for (int i = 0; i < length && i < FIXED_NAME_WIDTH; ++i) {
    line.buffer[i + 1] = to_internal(static_cast<uint8_t>(text[i]));
  }
  names().predefined_loc = lookup_symbol(line.buffer.data(), 1, length, symbol_class, true);
}

void predefine_builtin(const char* text, int length, int number) {
  predefine_symbol(text, length, SymbolClass::StyleFunction);
  const SymbolLoc loc = names().predefined_loc;
  function_class_at(loc) = FunctionClass::BuiltIn;
  symbol_info(loc) = number;
  // Gives the way back from number to location, so number must lie between 0 and BUILTIN_COUNT -
  // 1.
  names().builtin_loc[number] = loc;
}

void predefine_names() {
  PredefinedNames& n = names();
  StyleState& style = g_run->style;

  predefine(".aux", SymbolClass::FileExtension);
  n.extension_aux = symbol_text(n.predefined_loc);
  predefine(".bbl", SymbolClass::FileExtension);
  n.extension_bbl = symbol_text(n.predefined_loc);
  predefine(".blg", SymbolClass::FileExtension);
  n.extension_blg = symbol_text(n.predefined_loc);
  predefine(".bst", SymbolClass::FileExtension);
  n.extension_bst = symbol_text(n.predefined_loc);
  predefine(".bib", SymbolClass::FileExtension);
  n.extension_bib = symbol_text(n.predefined_loc);

  // These numbers do not follow the order of entry: the first command has 2 and the second 0.
  predefine_with_info("\\citation", SymbolClass::AuxCommand, 2);
  predefine_with_info("\\bibdata", SymbolClass::AuxCommand, 0);
  predefine_with_info("\\bibstyle", SymbolClass::AuxCommand, 1);
  predefine_with_info("\\@input", SymbolClass::AuxCommand, 3);

  // The place in this list is the command's number, from 0 for "entry" to 9 for "strings", so
  // moving a name changes its number.
  const char* const style_commands[] = {"entry", "execute", "function", "integers", "iterate",
                                        "macro", "read",    "reverse",  "sort",     "strings"};
  for (int i = 0; i < 10; ++i) predefine_with_info(style_commands[i], SymbolClass::StyleCommand, i);

  predefine_with_info("comment", SymbolClass::DatabaseCommand, 0);
  predefine_with_info("preamble", SymbolClass::DatabaseCommand, 1);
  predefine_with_info("string", SymbolClass::DatabaseCommand, 2);

  for (const NamedNumber& builtin : BUILTIN_NAMES) {
    predefine_builtin(builtin.name, static_cast<int>(std::strlen(builtin.name)), builtin.number);
  }

  predefine_symbol("", 0, SymbolClass::Text);
  function_class_at(n.predefined_loc) = FunctionClass::StringLiteral;
  n.empty_string = symbol_text(n.predefined_loc);
  predefine("default.type", SymbolClass::Text);
  function_class_at(n.predefined_loc) = FunctionClass::StringLiteral;
  n.default_type_name = symbol_text(n.predefined_loc);
  // Needs the loop over the built-ins to have run, as that fills builtin_loc.
  style.default_type_function = n.builtin_loc[static_cast<int>(Builtin::Skip)];
  g_run->database.preamble_count = 0;

  for (const NamedNumber& special : SPECIAL_CHAR_NAMES) {
    predefine_with_info(special.name, SymbolClass::ControlSequence, special.number);
  }

  predefine("crossref", SymbolClass::StyleFunction);
  function_class_at(n.predefined_loc) = FunctionClass::Field;
  // The field takes the current count as its number and the count then moves on: from 0,
  // "crossref" gets 0 and the count becomes 1. predefined_field_count keeps that count, so fields
  // numbered below it are the predefined ones.
  symbol_info(n.predefined_loc) = style.field_count;
  style.crossref_field = style.field_count;
  ++style.field_count;
  style.predefined_field_count = style.field_count;

  predefine("sort.key$", SymbolClass::StyleFunction);
  function_class_at(n.predefined_loc) = FunctionClass::StringEntryVariable;
  // Numbered in the same way, but from the separate count of string entry variables.
  symbol_info(n.predefined_loc) = style.string_entry_var_count;
  style.sort_key_variable = style.string_entry_var_count;
  ++style.string_entry_var_count;

  // The designed 100 and 1000, or the longer sizes of large tables.
  predefine_with_info("entry.max$", SymbolClass::StyleFunction,
                      g_run->capacities.entry_string_size);
  // For an integer global the symbol's info is its value, already stored by the call above. The
  // class has to be set before "global.max$" moves predefined_loc.
  function_class_at(n.predefined_loc) = FunctionClass::IntegerGlobalVariable;
  predefine_with_info("global.max$", SymbolClass::StyleFunction,
                      g_run->capacities.global_string_size);
  function_class_at(n.predefined_loc) = FunctionClass::IntegerGlobalVariable;
}

}  // namespace varnok
