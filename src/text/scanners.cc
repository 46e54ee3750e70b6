#include "text/scanners.h"

#include "frame/run.h"
#include "text/char_sets.h"

namespace varnok {

namespace {

LineBuffer& line() { return g_run->line; }

// Moves scan_pos over the characters for which stop() is false; true when it stopped before the end.
template <typename StopAt>
bool scan_until(StopAt stop) {
  LineBuffer& l = line();
  l.scan_start = l.scan_pos;
  int p = l.scan_pos;
  const int end = l.line_length;
  while (p < end && !stop(l.buffer[p])) ++p;
  l.scan_pos = static_cast<uint16_t>(p);
  return p < end;
}

// Moves scan_pos over digits, accumulating their value in 32 bits with wrap-around.
bool scan_digits() {
  LineBuffer& l = line();
  int p = l.scan_pos;
  const int start = p;
  uint32_t value = 0;
  while (p < l.line_length && lex_class_of(l.buffer[p]) == LexClass::Digit) {
    value = value * 10u + static_cast<uint32_t>(l.buffer[p] - '0');
    ++p;
  }
  l.scan_pos = static_cast<uint16_t>(p);
  l.scanned_number = static_cast<int32_t>(value);
  return p > start;
}

}  // namespace

bool scan_to_char(uint8_t c) {
  return scan_until([c](uint8_t x) { return x == c; });
}

bool scan_to_char_or_space(uint8_t c) {
  return scan_until([c](uint8_t x) { return x == c || is_white_space(x); });
}

bool scan_to_either(uint8_t c1, uint8_t c2) {
  return scan_until([c1, c2](uint8_t x) { return x == c1 || x == c2; });
}

bool scan_to_either_or_space(uint8_t c1, uint8_t c2) {
  return scan_until([c1, c2](uint8_t x) { return x == c1 || x == c2 || is_white_space(x); });
}

bool scan_to_any_of_three(uint8_t c1, uint8_t c2, uint8_t c3) {
  return scan_until([c1, c2, c3](uint8_t x) { return x == c1 || x == c2 || x == c3; });
}

bool scan_letters() {
  LineBuffer& l = line();
  const uint16_t start = l.scan_pos;
  scan_until([](uint8_t x) { return lex_class_of(x) != LexClass::Letter; });
  return l.scan_pos > start;
}

bool skip_spaces() {
  LineBuffer& l = line();
  int p = l.scan_pos;
  while (p < l.line_length && is_white_space(l.buffer[p])) ++p;
  l.scan_pos = static_cast<uint16_t>(p);
  return p < l.line_length;
}

bool scan_unsigned_integer() {
  line().scan_start = line().scan_pos;
  return scan_digits();
}

bool scan_signed_integer() {
  LineBuffer& l = line();
  l.scan_start = l.scan_pos;
  const bool negative = l.scan_pos < l.line_length && l.buffer[l.scan_pos] == '-';
  if (negative) ++l.scan_pos;
  const bool any = scan_digits();
  if (negative) l.scanned_number = static_cast<int32_t>(0u - static_cast<uint32_t>(l.scanned_number));
  return any;
}

void scan_identifier_token(uint8_t c1, uint8_t c2, uint8_t c3) {
  LineBuffer& l = line();
  l.scan_start = l.scan_pos;
  int p = l.scan_pos;
  if (p < l.line_length && lex_class_of(l.buffer[p]) != LexClass::Digit) {
    while (p < l.line_length && is_id_char(l.buffer[p])) ++p;
  }
  l.scan_pos = static_cast<uint16_t>(p);
  if (p == l.scan_start) {
    l.id_scan_result = IdScanResult::NoIdentifier;
  } else if (p == l.line_length || is_white_space(l.buffer[p])) {
    l.id_scan_result = IdScanResult::SpaceFollows;
  } else if (l.buffer[p] == c1 || l.buffer[p] == c2 || l.buffer[p] == c3) {
    l.id_scan_result = IdScanResult::StopCharFollows;
  } else {
    l.id_scan_result = IdScanResult::OtherCharFollows;
  }
}

bool scan_at_end() { return line().scan_pos >= line().line_length; }

}  // namespace varnok
