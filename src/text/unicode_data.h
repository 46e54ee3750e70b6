// What the program needs to know of Unicode characters that have no internal code of their own:
// whether a character is a letter or a digit, its case and simple case mapping, and the base letter
// of a decomposable one. The facts come from the Unicode library the program is built with; this
// pair is the only place that includes it.
#pragma once

#include <cstdint>

namespace varnok {

bool unicode_is_letter(uint32_t code_point);
bool unicode_is_digit(uint32_t code_point);
bool unicode_is_upper(uint32_t code_point);
bool unicode_is_lower(uint32_t code_point);
bool unicode_is_white_space(uint32_t code_point);
// Whether the character belongs to the Latin script.
bool unicode_is_latin(uint32_t code_point);

// Unicode's simple (one to one) case mappings; a character without one maps to itself.
uint32_t unicode_upper(uint32_t code_point);
uint32_t unicode_lower(uint32_t code_point);

// The first character of the canonical decomposition (the base letter of a letter with marks), or
// 0 when the character does not decompose.
uint32_t unicode_base(uint32_t code_point);

// The character that the base character followed by the combining mark composes into (the
// canonical composition, as in the composed form NFC), or 0 when the two compose into nothing.
uint32_t unicode_compose(uint32_t base, uint32_t mark);

// The code points of count bytes of ISO 8859-2, the one code page that holds every national
// letter, into code_points (0 where the library cannot tell).
void latin2_code_points(const uint8_t* bytes, int count, uint32_t* code_points);

// The version of the Unicode library, for the abilities "--version" names.
const char* unicode_library_version();

}  // namespace varnok
