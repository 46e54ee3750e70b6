// Unicode's composed form (NFC) of the internal codes of a line read under "--utf8": a letter
// written as a base and combining marks becomes the composed letter (C and a combining caron the
// national letter of c caron, a and a combining caron the escape of a caron), marks are put in
// their canonical order, and a character that is never in composed form becomes its composed
// equivalent. A kept byte is a wall: nothing composes across it.
#pragma once

#include <cstdint>
#include <vector>

namespace varnok {

// Whether a code point read may change the composed form of its line, so that the reader must
// compose the line before it is used. Asks the Unicode library only from U+0300 up.
bool may_compose(uint32_t code_point);

// The composed form of codes[0 .. length) into out, when it differs; gives false, leaving out in
// no particular state, when the codes are already composed. Only the pieces of the line around
// characters that may compose are composed, each from the character before them that starts a
// piece up to the next one.
bool compose_codes(const uint8_t* codes, int32_t length, std::vector<uint8_t>& out);

}  // namespace varnok
