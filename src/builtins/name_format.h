// "num.names$" and "format.name$": a list of names split at "and", and one name split into its
// first, von, last and jr parts and formatted after a pattern. The names are separated by "and" in
// any case with white space on both sides, outside braces. Both built-ins copy the list into the
// scratch buffer, and "format.name$" builds its result there, so a list or a result longer than the
// scratch capacity (3000 characters; under large tables its ceiling) ends the run with the buffer
// overflow.
#pragma once

#include <array>
#include <cstdint>

namespace varnok {

// How the character that begins with a code counts in the test for von particles: a capital makes
// a word part of the first or last names, a small letter a von particle, and every other character
// is passed over; an escape asks Unicode for its case.
enum class NameLetterCase : uint8_t {
  PassedOver = 0,
  Capital = 1,
  Small = 2,
  ByUnicode = 3,
};

// Only A to Z and a to z decide, and every other character is passed over.
constexpr std::array<NameLetterCase, 256> designed_name_letter_cases() {
  std::array<NameLetterCase, 256> cases{};
  for (int c = 'A'; c <= 'Z'; ++c) cases[c] = NameLetterCase::Capital;
  for (int c = 'a'; c <= 'z'; ++c) cases[c] = NameLetterCase::Small;
  return cases;
}

// Which letters decide whether a word of a name is a von particle, chosen once at the start.
struct NameRules {
  std::array<NameLetterCase, 256> letter_case_of = designed_name_letter_cases();
};

// Chooses the rules after the character tables are built: the designed ones, or under
// "--marked-capitals" also every letter of the internal code by its own case and, under "--utf8",
// every escaped Unicode letter by its Unicode case.
void choose_name_rules(bool marked_capitals);

// A group of a format string whose text is shorter than this many text characters is joined to
// what follows by a tie.
constexpr int TIE_THRESHOLD = 3;

// A word of the chosen name: its characters lie at [start, end) of the token buffer. Deliberately
// without initialisers, so that a table of them is not cleared before it is filled.
struct NameToken {
  int32_t start;
  int32_t end;
  uint8_t separator_before;  // ' ', '-', '~' or ','; 0 for the first token
};

// "num.names$": pops a names list; pushes the number of names in it.
void builtin_num_names();

// "format.name$": pops the format, the name number and the names list; pushes that name formatted.
// A missing name, a comma at the end of the name, a third comma, an unmatched "}" and a bad group
// of the format are reported as errors, and a result is pushed all the same.
void builtin_format_name();

}  // namespace varnok
