/*
 * Builds the escape alphabet and its inverse at start, then uses the pair to write and read
 * escapes. Questions about a character are settled by its first code where possible, and the
 * escape value and the Unicode library are consulted when that is not enough. The length, class
 * and code point tables come from g_run->chars, so the run's character set must be in place before
 * they are asked.
 */
#include "text/characters.h"

#include "frame/run.h"
#include "text/char_sets.h"
#include "text/unicode_data.h"

namespace varnok {

namespace {

// The codes of 128 to 255 that are neither a national letter nor the lead, in order: the first 64
// carry the payload.
constexpr std::array<uint8_t, 64> make_payload() {
  std::array<bool, 256> taken{};
  taken[ESCAPE_LEAD] = true;
  constexpr uint8_t NATIONAL[] = {131, 132, 133, 136, 137, 140, 143, 144, 146, 148, 151,
                                  154, 163, 164, 165, 168, 169, 172, 175, 176, 178, 180,
                                  183, 186, 193, 196, 201, 205, 211, 212, 214, 218, 220,
                                  221, 225, 228, 233, 237, 243, 244, 246, 250, 252, 253};
  for (uint8_t c : NATIONAL) taken[c] = true;
  std::array<uint8_t, 64> payload{};
  int n = 0;
  // With the lead and the 44 national letters taken, 83 codes remain, enough for 64. The order
  // fixes the digits: 129 is 0, 130 is 1, and 134 is 2 because 131 to 133 are letters.
  for (int c = 129; c < 256 && n < 64; ++c) {
    if (!taken[c]) payload[n++] = static_cast<uint8_t>(c);
  }
  return payload;
}

constexpr std::array<int8_t, 256> make_payload_values(const std::array<uint8_t, 64>& payload) {
  std::array<int8_t, 256> values{};
  for (int8_t& v : values) v = -1;
  for (int i = 0; i < 64; ++i) values[payload[i]] = static_cast<int8_t>(i);
  return values;
}

}  // namespace

const std::array<uint8_t, 64> ESCAPE_PAYLOAD = make_payload();

namespace {
// Defined after ESCAPE_PAYLOAD because it is computed from it.
const std::array<int8_t, 256> PAYLOAD_VALUES = make_payload_values(ESCAPE_PAYLOAD);
}  // namespace

int char_length_at(const uint8_t* p) { return g_run->chars.char_length_of[p[0]]; }

uint32_t escape_value(const uint8_t* p) {
  uint32_t value = 0;
  for (int i = 1; i < ESCAPE_LENGTH; ++i) {
    value = (value << ESCAPE_PAYLOAD_BITS) | static_cast<uint32_t>(PAYLOAD_VALUES[p[i]] & 63);
  }
  return value;
}

void write_escape(uint32_t value, uint8_t* out) {
  out[0] = ESCAPE_LEAD;
  // Low six bits go last: 0x1CE has the digits 0, 0, 7, 14 and becomes 128, 129, 129, 142, 155.
  for (int i = ESCAPE_LENGTH - 1; i >= 1; --i) {
    out[i] = ESCAPE_PAYLOAD[value & 63];
    value >>= ESCAPE_PAYLOAD_BITS;
  }
}

uint32_t code_point_at(const uint8_t* p) {
  const CharTables& t = g_run->chars;
  // Asks the length table, not the lead, since 128 is an ordinary code in an 8-bit run.
  if (t.char_length_of[p[0]] == ESCAPE_LENGTH) return escape_value(p);
  const uint32_t code_point = t.code_point_of[p[0]];
  return code_point != 0 || p[0] == 0 ? code_point : p[0];
}

uint8_t national_code_of(uint32_t code_point) {
  if (code_point < 128 || code_point >= NATIONAL_CODE_POINT_LIMIT) return 0;
  return g_run->chars.national_of_code_point[code_point];
}

LexClass lex_class_at(const uint8_t* p) {
  const CharTables& t = g_run->chars;
  if (t.char_length_of[p[0]] != ESCAPE_LENGTH) return t.lex_class_of[p[0]];
  const uint32_t value = escape_value(p);
  return value < KEPT_BYTE_BASE && unicode_is_letter(value) ? LexClass::Letter : LexClass::Other;
}

bool is_mark_at(const uint8_t* text, int p, int end) {
  // The length check must precede escape_value, which reads four codes past the lead.
  if (text[p] != ESCAPE_LEAD || end - p < ESCAPE_LENGTH) return false;
  const uint32_t value = escape_value(text + p);
  return value < KEPT_BYTE_BASE && unicode_is_mark(value);
}

int cluster_end(const uint8_t* text, int p, int end) {
  const uint8_t c = text[p];
  int next = p + g_run->chars.char_length_of[c];
  // Also covers an escape cut short by end, and keeps text[next] within the text.
  if (next >= end) return end;
  if (text[next] != ESCAPE_LEAD) return next;  // no mark follows: nearly every character
  if (c == '{' || c == '}' || is_white_space(c)) return next;
  if (c == ESCAPE_LEAD && escape_value(text + p) >= KEPT_BYTE_BASE) return next;
  while (next < end && is_mark_at(text, next, end)) next += ESCAPE_LENGTH;
  return next;
}

int encode_code_point(uint32_t code_point, uint8_t* out) {
  if (code_point < 128) {
    out[0] = static_cast<uint8_t>(code_point);
    return 1;
  }
  // 0 means no national letter, so out needs room for ESCAPE_LENGTH codes.
  const uint8_t national = national_code_of(code_point);
  if (national != 0) {
    out[0] = national;
    return 1;
  }
  write_escape(code_point, out);
  return ESCAPE_LENGTH;
}

}  // namespace varnok
