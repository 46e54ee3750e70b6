// UTF-8, the form of every file and of the terminal in a "--utf8" run: taking one character from
// bytes read, and the bytes of a code point written. Bytes that are not UTF-8 (a byte that begins
// no character, a sequence cut short, an overlong form, a surrogate, a code point past U+10FFFF)
// are taken one byte at a time, each as a kept byte (KEPT_BYTE_BASE plus the byte), so that nothing
// read is lost and writing it back gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnok {

constexpr int UTF8_MAX_BYTES = 4;  // bytes of the longest character
constexpr uint8_t BYTE_ORDER_MARK[] = {0xEF, 0xBB, 0xBF};

// One character taken from bytes: its value (a code point, or KEPT_BYTE_BASE plus the byte when
// the byte is not UTF-8) and the bytes it took; 0 bytes when the bytes given end inside a
// character that the next bytes may complete.
struct Utf8Char {
  uint32_t value;
  int bytes;
};

// Takes the character that begins at bytes[0], of the available bytes (at least 1). When complete
// is set nothing follows the bytes given (the end of the line or of the file), so a character cut
// short there is not UTF-8.
Utf8Char take_utf8_char(const uint8_t* bytes, size_t available, bool complete);

// Writes the UTF-8 bytes of the code point (at most U+10FFFF, no surrogate) at out and gives their
// number.
int encode_utf8(uint32_t code_point, uint8_t* out);

}  // namespace varnok
