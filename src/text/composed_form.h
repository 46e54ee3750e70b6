// Unicode's composed form (NFC) of the internal codes of a line read under "--utf8": a letter
// written as a base and combining marks becomes the composed letter (C and a combining caron the
// national letter of c caron, a and a combining caron the escape of a caron), marks are put in
// their canonical order, and a character that is never in composed form becomes its composed
// equivalent. A kept byte is a wall: nothing composes across it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "text/unicode_data.h"

namespace varnok {

// What the Unicode library says of may_compose for the characters of the first plane, a block of
// 256 at a time as the run meets them: a reader asks about nearly every character that is not
// ASCII or a national letter, and the library's answer takes longer than a look-up.
struct ComposingTable {
  std::array<bool, 256> block_known{};  // the bits of the block have been asked for
  std::array<uint64_t, 1024> bits{};    // one bit for each code point below U+10000
};

// may_compose of a code point from U+0300 up, asking the library (and filling the table).
bool may_compose_asking(ComposingTable& table, uint32_t code_point);

// Whether a code point read may change the composed form of its line, so that the reader must
// compose the line before it is used. Asks the Unicode library only from U+0300 up, and about a
// character of the first plane only once.
inline bool may_compose(ComposingTable& table, uint32_t code_point) {
  if (code_point < FIRST_COMPOSING_CODE_POINT) return false;
  if (code_point < 0x10000 && table.block_known[code_point >> 8]) {
    return (table.bits[code_point >> 6] >> (code_point & 63) & 1) != 0;
  }
  return may_compose_asking(table, code_point);
}
bool may_compose(uint32_t code_point);  // with the table of the run

// The composed form of codes[0 .. length) into out, when it differs; gives false, leaving out in
// no particular state, when the codes are already composed. Only the pieces of the line around
// characters that may compose are composed, each from the character before them that starts a
// piece up to the next one.
bool compose_codes(const uint8_t* codes, int32_t length, std::vector<uint8_t>& out);

}  // namespace varnok
