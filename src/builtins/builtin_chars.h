// The characters of a string as the built-ins walk them. In an 8-bit run every internal code is a
// character; under "--utf8" a character without an internal code is an escape of ESCAPE_LENGTH
// codes (text/characters.h), which every built-in takes as one character: it is counted once,
// never cut, and written whole. The class and the case of an escape come from Unicode; those of a
// one-code character from the tables of its code, so the 8-bit path stays a table look-up.
#pragma once

#include <array>
#include <cstdint>

#include "frame/run.h"
#include "text/char_sets.h"
#include "text/characters.h"

namespace varnok {

// The internal codes of the character that begins with code c.
inline int char_length_of_code(uint8_t c) { return char_length(g_run->chars.char_length_of, c); }

// True when the run's characters may be escapes (only under "--utf8"); asked once per built-in
// where a whole string is measured in characters.
inline bool run_has_escapes() { return char_length_of_code(ESCAPE_LEAD) != 1; }

// The position after the character at p, never past end.
inline int next_char(const uint8_t* text, int p, int end) {
  const int next = p + char_length_of_code(text[p]);
  return next < end ? next : end;
}

// The characters of a text as it is counted and cut, when a base and the marks that stay with it
// (text/characters.h) are one: count_chars and char_offset of such characters.
int count_clusters_with_escapes(const uint8_t* text, int length);
int cluster_offset_with_escapes(const uint8_t* text, int length, int64_t index);

inline int count_clusters(const uint8_t* text, int length) {
  return run_has_escapes() ? count_clusters_with_escapes(text, length) : length;
}

inline int cluster_offset(const uint8_t* text, int length, int64_t index) {
  if (run_has_escapes()) return cluster_offset_with_escapes(text, length, index);
  return index < length ? static_cast<int>(index) : length;
}

// The lexical class of the character at p: that of its code, or for an escape Letter or Digit when
// Unicode calls it so and Other otherwise (a kept byte is Other).
LexClass char_class_at(const uint8_t* p);

inline bool is_letter_at(const uint8_t* p) { return char_class_at(p) == LexClass::Letter; }

// count_chars and char_offset where the text may hold escapes.
int count_chars_with_escapes(const uint8_t* text, int length);
int char_offset_with_escapes(const uint8_t* text, int length, int64_t index);

// The number of characters of text[0 .. length).
inline int count_chars(const uint8_t* text, int length) {
  return run_has_escapes() ? count_chars_with_escapes(text, length) : length;
}

// The position of character number index (from 0) of text[0 .. length), or length when there are
// fewer characters.
inline int char_offset(const uint8_t* text, int length, int64_t index) {
  if (run_has_escapes()) return char_offset_with_escapes(text, length, index);
  return index < length ? static_cast<int>(index) : length;
}

// Changes the case of the character at position p of text[0 .. length): a one-code character by
// the case mapping of the internal code, an escape by Unicode's simple case mapping. A result with
// an internal code is shorter than the escape it replaces; the rest of the text then moves up and
// length shrinks. Gives the position after the converted character.
int convert_char_case(uint8_t* text, int& length, int p, bool to_upper);

// Converts every character of text[start .. end) as convert_char_case does; gives the new end.
int convert_case_range(uint8_t* text, int& length, int start, int end, bool to_upper);

// The steps of a walk over a text, chosen once per built-in by run_has_escapes(): with kEscapes
// false every code is one character and each step is the designed one of a byte, so an 8-bit run
// walks its texts as fast as if escapes did not exist.
template <bool kEscapes>
inline int step(const uint8_t* text, int p, int end) {
  if constexpr (kEscapes) {
    return next_char(text, p, end);
  } else {
    static_cast<void>(text);
    static_cast<void>(end);
    return p + 1;
  }
}

// A step over a character with the marks that stay with it.
template <bool kEscapes>
inline int step_cluster(const uint8_t* text, int p, int end) {
  if constexpr (kEscapes) {
    return cluster_end(text, p, end);
  } else {
    static_cast<void>(text);
    static_cast<void>(end);
    return p + 1;
  }
}

template <bool kEscapes>
inline LexClass class_at(const uint8_t* p) {
  if constexpr (kEscapes) {
    return char_class_at(p);
  } else {
    return lex_class_of(p[0]);
  }
}

template <bool kEscapes>
inline bool letter_at(const uint8_t* p) {
  return class_at<kEscapes>(p) == LexClass::Letter;
}

template <bool kEscapes>
inline int convert_case_at(uint8_t* text, int& length, int p, bool to_upper) {
  if constexpr (kEscapes) {
    return convert_char_case(text, length, p, to_upper);
  } else {
    text[p] = to_upper ? upper_char(text[p]) : lower_char(text[p]);
    return p + 1;
  }
}

template <bool kEscapes>
inline int convert_case_in(uint8_t* text, int& length, int start, int end, bool to_upper) {
  if constexpr (kEscapes) {
    return convert_case_range(text, length, start, end, to_upper);
  } else {
    if (to_upper) {
      upper_case_range(text, start, end - start);
    } else {
      lower_case_range(text, start, end - start);
    }
    return end;
  }
}

}  // namespace varnok
