#include "text/utf8.h"

#include "text/characters.h"

namespace varnok {

namespace {

bool is_continuation(uint8_t b) { return (b & 0xC0) == 0x80; }

Utf8Char kept(uint8_t b) { return {KEPT_BYTE_BASE + b, 1}; }

}  // namespace

Utf8Char take_utf8_char(const uint8_t* bytes, size_t available, bool complete) {
  const uint8_t lead = bytes[0];
  if (lead < 0x80) return {lead, 1};
  int length = 0;
  uint32_t value = 0;
  // The range of the second byte: narrower than a continuation's after the leads whose full
  // range would hold overlong forms (E0, F0), surrogates (ED) or values past U+10FFFF (F4).
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kept(lead);  // a continuation byte, C0, C1 or F5 to FF: it begins no character
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<size_t>(i) == available) return complete ? kept(lead) : Utf8Char{0, 0};
    const uint8_t b = bytes[i];
    if (i == 1 ? (b < low || b > high) : !is_continuation(b)) return kept(lead);
    value = (value << 6) | (b & 0x3Fu);
  }
  return {value, length};
}

int encode_utf8(uint32_t code_point, uint8_t* out) {
  if (code_point < 0x80) {
    out[0] = static_cast<uint8_t>(code_point);
    return 1;
  }
  if (code_point < 0x800) {
    out[0] = static_cast<uint8_t>(0xC0 | (code_point >> 6));
    out[1] = static_cast<uint8_t>(0x80 | (code_point & 0x3F));
    return 2;
  }
  if (code_point < 0x10000) {
    out[0] = static_cast<uint8_t>(0xE0 | (code_point >> 12));
    out[1] = static_cast<uint8_t>(0x80 | ((code_point >> 6) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (code_point & 0x3F));
    return 3;
  }
  out[0] = static_cast<uint8_t>(0xF0 | (code_point >> 18));
  out[1] = static_cast<uint8_t>(0x80 | ((code_point >> 12) & 0x3F));
  out[2] = static_cast<uint8_t>(0x80 | ((code_point >> 6) & 0x3F));
  out[3] = static_cast<uint8_t>(0x80 | (code_point & 0x3F));
  return 4;
}

}  // namespace varnok
