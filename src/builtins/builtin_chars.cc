/*
 * Measures and converts text whose characters may take several codes, walking from the first code
 * because an index alone doesn't give a character's place. Case conversion works in place:
 * convert_char_case closes the gap left by a shorter result and updates length, and
 * convert_case_range carries that change into its end.
 */
#include "builtins/builtin_chars.h"

#include <cstring>

#include "text/unicode_data.h"

namespace varnok {

LexClass char_class_at(const uint8_t* p) {
  if (char_length_of_code(p[0]) == 1) return lex_class_of(p[0]);
  const uint32_t value = escape_value(p);
  if (value >= KEPT_BYTE_BASE) return LexClass::Other;
  if (unicode_is_letter(value)) return LexClass::Letter;
  if (unicode_is_digit(value)) return LexClass::Digit;
  return LexClass::Other;
}

int count_chars_with_escapes(const uint8_t* text, int length) {
  int count = 0;
  for (int p = 0; p < length; p = next_char(text, p, length)) ++count;
  return count;
}

int char_offset_with_escapes(const uint8_t* text, int length, int64_t index) {
  int p = 0;
  // A zero or negative index gives 0; one past the last character stops at length.
  for (int64_t i = 0; i < index && p < length; ++i) p = next_char(text, p, length);
  return p;
}

int count_clusters_with_escapes(const uint8_t* text, int length) {
  int count = 0;
  for (int p = 0; p < length; p = cluster_end(text, p, length)) ++count;
  return count;
}

int cluster_offset_with_escapes(const uint8_t* text, int length, int64_t index) {
  int p = 0;
  for (int64_t i = 0; i < index && p < length; ++i) p = cluster_end(text, p, length);
  return p;
}

int convert_char_case(uint8_t* text, int& length, int p, bool to_upper) {
  if (char_length_of_code(text[p]) == 1) {
    text[p] = to_upper ? upper_char(text[p]) : lower_char(text[p]);
    return p + 1;
  }
  // An escape cut off by the end of the text stays unconverted, and the walk ends there.
  if (p + ESCAPE_LENGTH > length) return length;
  const uint32_t value = escape_value(text + p);
  if (value >= KEPT_BYTE_BASE) return p + ESCAPE_LENGTH;
  const uint32_t mapped = to_upper ? unicode_upper(value) : unicode_lower(value);
  if (mapped == value) return p + ESCAPE_LENGTH;
  uint8_t converted[ESCAPE_LENGTH];
  const int n = encode_code_point(mapped, converted);
  std::memcpy(text + p, converted, static_cast<size_t>(n));
  if (n < ESCAPE_LENGTH) {
    // The two ranges can overlap, hence memmove; a one-code result moves the tail by ESCAPE_LENGTH
    // - 1.
    std::memmove(text + p + n, text + p + ESCAPE_LENGTH,
                 static_cast<size_t>(length - p - ESCAPE_LENGTH));
    length -= ESCAPE_LENGTH - n;
  }
  return p + n;
}

int convert_case_range(uint8_t* text, int& length, int start, int end, bool to_upper) {
  int p = start;
  while (p < end) {
    const int before = length;
    p = convert_char_case(text, length, p, to_upper);
    // If length drops from 20 to 17, end drops by 3 too; otherwise the loop would convert
    // characters beyond the range.
    end -= before - length;
  }
  return end;
}

}  // namespace varnok
