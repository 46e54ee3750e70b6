/*
 * Maps the number of a built-in function to the C++ function that carries it out. The number is
 * the index into one constant table, and run_builtin makes a direct call through it. The order of
 * the rows is therefore part of the contract with the code that numbers the names.
 */
#include "builtins/builtin_table.h"

#include <array>

#include "builtins/case_conversion.h"
#include "builtins/core_builtins.h"
#include "builtins/name_format.h"
#include "builtins/text_builtins.h"
#include "text/predefined_names.h"

namespace varnok {

namespace {

struct BuiltinEntry {
  // Shows which number a row belongs to; run_builtin goes by position and does not compare names.
  const char* name;
  BuiltinFunction function;
};

// By number; the names are those entered at start-up.
constexpr std::array<BuiltinEntry, BUILTIN_COUNT> BUILTINS = {{
    {"=", builtin_equals},
    {">", builtin_greater},
    {"<", builtin_less},
    {"+", builtin_plus},
    {"-", builtin_minus},
    {"*", builtin_concatenate},
    {":=", builtin_assign},
    {"add.period$", builtin_add_period},
    {"call.type$", builtin_call_type},
    {"change.case$", builtin_change_case},
    {"chr.to.int$", builtin_chr_to_int},
    {"cite$", builtin_cite},
    {"duplicate$", builtin_duplicate},
    {"empty$", builtin_empty},
    {"format.name$", builtin_format_name},
    {"if$", builtin_if},
    {"int.to.chr$", builtin_int_to_chr},
    {"int.to.str$", builtin_int_to_str},
    {"missing$", builtin_missing},
    {"newline$", builtin_newline},
    {"num.names$", builtin_num_names},
    {"pop$", builtin_pop},
    {"preamble$", builtin_preamble},
    {"purify$", builtin_purify},
    {"quote$", builtin_quote},
    {"skip$", builtin_skip},
    {"stack$", builtin_stack},
    {"substring$", builtin_substring},
    {"swap$", builtin_swap},
    {"text.length$", builtin_text_length},
    {"text.prefix$", builtin_text_prefix},
    {"top$", builtin_top},
    {"type$", builtin_type},
    {"warning$", builtin_warning},
    {"while$", builtin_while},
    {"width$", builtin_width},
    {"write$", builtin_write},
}};
// Ties BUILTIN_COUNT to 37. Surplus rows do not compile, but missing ones would leave null
// functions at the end, so rows and count must change together.
static_assert(BUILTINS.size() == 37, "one function per built-in number");

}  // namespace

// The index is not checked, so number must be within the table; 7, for example, runs
// "add.period$".
void run_builtin(int number) { BUILTINS[static_cast<size_t>(number)].function(); }

}  // namespace varnok
