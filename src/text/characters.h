// What a character is in the internal code. In an 8-bit run every internal code is one character.
// Under "--utf8" the internal code keeps one code for every character the 8-bit character sets
// share: ASCII and the national letters at their internal codes, so that they behave exactly as
// under those sets. Every other Unicode character, and every input byte that is not UTF-8, becomes
// an escape: ESCAPE_LEAD followed by four payload codes, each carrying six bits of a 24-bit value
// (the code point, or KEPT_BYTE_BASE plus the byte). No payload code is ASCII, a national letter or
// the lead itself, so the scanners, which stop at ASCII characters, never stop inside an escape,
// and an escape is never taken for a national letter. An escape is one character wherever the
// program counts characters.
#pragma once

#include <array>
#include <cstdint>

#include "text/char_sets.h"

namespace varnok {

constexpr uint8_t ESCAPE_LEAD = 128;
constexpr int ESCAPE_LENGTH = 5;               // internal codes of one escaped character
constexpr uint32_t KEPT_BYTE_BASE = 0x110000;  // past every code point: a byte kept as it came
constexpr int ESCAPE_PAYLOAD_BITS = 6;

// The payload code of each six-bit value.
extern const std::array<uint8_t, 64> ESCAPE_PAYLOAD;

// The internal codes the character starting at p takes: 1, or ESCAPE_LENGTH for an escape (only
// under "--utf8"). The table is chosen with the character set, so the 8-bit path asks nothing else.
inline int char_length(const std::array<uint8_t, 256>& lengths, uint8_t first) {
  return lengths[first];
}
int char_length_at(const uint8_t* p);

// Marks. Under "--utf8" a combining mark (a character Unicode calls a mark) that is left in the
// text once its line is composed stays with the character before it: the two, with any further
// marks, are one character wherever the program counts, cuts, breaks or measures text. White
// space, a brace and a kept byte carry no marks: a mark after one of them, or at the start of a
// text, has no base and is a character of its own, and the marks after it stay with it.
//
// The end of the character at p of text[0 .. end) with the marks that stay with it, never past end.
// Only for a run under "--utf8"; an 8-bit run has no marks and steps a code at a time.
int cluster_end(const uint8_t* text, int p, int end);

// Whether the character at p of text[0 .. end) is a mark (an escape whose code point Unicode
// calls a mark).
bool is_mark_at(const uint8_t* text, int p, int end);

// The 24-bit value of the escape at p (p[0] is ESCAPE_LEAD).
uint32_t escape_value(const uint8_t* p);
// Writes the escape of value (a code point, or KEPT_BYTE_BASE plus a byte) at out.
void write_escape(uint32_t value, uint8_t* out);

// The Unicode code point of the character at p: ASCII as it is, a national letter's own, an
// escape's; a kept byte gives KEPT_BYTE_BASE plus the byte. In an 8-bit run the internal code of
// a character without a code point of its own is given as it is.
uint32_t code_point_at(const uint8_t* p);

// Writes the internal form of a code point at out (ASCII and national letters in one code, any
// other as an escape) and gives the number of codes written.
int encode_code_point(uint32_t code_point, uint8_t* out);

// The national letter of a code point, or 0 when it has none.
uint8_t national_code_of(uint32_t code_point);

// The lexical class of the character at p: that of its internal code, or for an escape the letter
// class when Unicode calls its code point a letter and the other class otherwise (a kept byte is
// other). Identifier classes need no such question: every code of an escape may stand in an
// identifier, as every code from 128 to 255 may.
LexClass lex_class_at(const uint8_t* p);

}  // namespace varnok
