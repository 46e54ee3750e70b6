// What the program needs to know of Unicode characters that have no internal code of their own:
// whether a character is a letter or a digit, its case and simple case mapping, and the base letter
// of a decomposable one. The facts come from the Unicode library the program is built with; this
// pair is the only place that includes it.
#pragma once

#include <cstdint>
#include <vector>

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

// Composition. No code point below FIRST_COMPOSING_CODE_POINT joins the character before it or
// changes in Unicode's composed form (NFC), so a reader asks about no other.
constexpr uint32_t FIRST_COMPOSING_CODE_POINT = 0x300;

// Whether the character may change the composed form of the text it stands in: it may join or be
// reordered with the character before it (a combining mark, a Hangul vowel or final consonant),
// or it is never in composed form itself (a singleton such as the Angstrom sign).
bool unicode_may_compose(uint32_t code_point);

// Whether the composed form of a text never joins the character with what comes before it: a
// text may be composed in pieces that begin at such characters.
bool unicode_starts_composition(uint32_t code_point);

// The composed form (NFC) of the count code points at in, into out (which it empties first).
void unicode_compose(const uint32_t* in, int count, std::vector<uint32_t>& out);

// The letter that the character a and the mark b make together in composed form, or 0 when they
// make none.
uint32_t unicode_compose_pair(uint32_t a, uint32_t b);

// Whether Unicode calls the character a mark (a combining, spacing or enclosing one): a mark stays
// with the character before it.
bool unicode_is_mark(uint32_t code_point);

// The code points of count bytes of ISO 8859-2, the one code page that holds every national
// letter, into code_points (0 where the library cannot tell).
void latin2_code_points(const uint8_t* bytes, int count, uint32_t* code_points);

// The version of the Unicode library, for the abilities "--version" names.
const char* unicode_library_version();

}  // namespace varnok
