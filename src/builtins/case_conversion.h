// "change.case$", "purify$" and "width$": case changes that leave brace groups and the special
// characters of TeX alone, the removal of everything but letters, digits and blanks, and the width
// of a text in the units of a fixed table. A special character is a "{" that raises the brace level
// from 0 to 1 and is directly followed by a backslash; it runs to the "}" that brings the level
// back to 0, or to the end of the string. Its control sequences are looked up among the 13
// special-character names of the control-sequence class. Also the brace-balance checks that the
// name built-ins share. All three work in the scratch buffer, so a string longer than the scratch
// capacity (3000 characters; under large tables its ceiling) ends the run with the buffer overflow.
#pragma once

#include <cstdint>
#include <optional>

#include "text/string_pool.h"

namespace varnok {

// The special-character names by the numbers they are entered with.
enum class SpecialChar : int32_t {
  i = 0,
  j = 1,
  oe = 2,
  OE = 3,
  ae = 4,
  AE = 5,
  aa = 6,
  AA = 7,
  o = 8,
  O = 9,
  l = 10,
  L = 11,
  ss = 12,
};

// The conversion asked of "change.case$", by the first character of its kind string.
enum class CaseKind : uint8_t {
  Title = 0,    // "t" or "T"
  Lower = 1,    // "l" or "L"
  Upper = 2,    // "u" or "U"
  Invalid = 3,  // anything else
};

// Looks the control-sequence name text[start .. start + length) up among the special-character
// names, exactly as written; nothing is entered.
std::optional<SpecialChar> find_special_char(const uint8_t* text, int start, int length);

// At a "}" of string s: lowers the brace level, or warns that s is unbalanced when it is already 0.
void leave_brace_level(StrId s, int32_t& brace_level);

// Moves forward from p over the rest of a brace group open at level (above 0), following every
// brace, to just after the brace that closes it or to end; gives the position reached.
int pass_brace_group(const uint8_t* text, int p, int end, int32_t& level);

// At the end of string s: warns that s is unbalanced when a brace is still open.
void check_braces_closed(StrId s, int32_t brace_level);

// Warns, as a warning of the running function, that string s isn't brace-balanced.
void report_unbalanced_braces(StrId s);

// "change.case$": pops the kind, then the string; pushes the string with its case changed.
void builtin_change_case();

// "purify$": pops a string; pushes its letters, digits and blanks.
void builtin_purify();

// "width$": pops a string; pushes its width in the units of the glyph width table.
void builtin_width();

}  // namespace varnok
