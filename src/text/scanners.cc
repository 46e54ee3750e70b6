#include "text/scanners.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "frame/run.h"
#include "text/char_sets.h"
#include "text/characters.h"

namespace varnok {

namespace {

LineBuffer& line() { return g_run->line; }

// What a scan stops at: up to three characters (a set of fewer repeats one), and white space when
// WITH_SPACE is set.
struct StopChars {
  uint8_t c1;
  uint8_t c2;
  uint8_t c3;
};

template <bool WITH_SPACE>
bool stops_at(const StopChars& stop, uint8_t x) {
  return x == stop.c1 || x == stop.c2 || x == stop.c3 || (WITH_SPACE && is_white_space(x));
}

// The position of the first character from position from on that the scan stops at, or the end of
// the line. Most of a database file passes through here, so where the processor allows it sixteen
// characters are compared at once: the characters after the end of the line, up to the end of the
// buffer, are read but never taken.
template <bool WITH_SPACE>
int find_stop(const LineBuffer& l, int from, const StopChars& stop) {
  const uint8_t* const buffer = l.buffer.data();
  const int end = l.line_length;
  int p = from;
#if defined(__SSE2__)
  constexpr int CHUNK = 16;
  const int last_chunk = static_cast<int>(l.buffer.size()) - CHUNK;
  const __m128i c1 = _mm_set1_epi8(static_cast<char>(stop.c1));
  const __m128i c2 = _mm_set1_epi8(static_cast<char>(stop.c2));
  const __m128i c3 = _mm_set1_epi8(static_cast<char>(stop.c3));
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i tab = _mm_set1_epi8('\t');
  while (p < end && p <= last_chunk) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + p));
    __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, c1), _mm_cmpeq_epi8(chunk, c2)),
                                _mm_cmpeq_epi8(chunk, c3));
    if (WITH_SPACE) {
      hits = _mm_or_si128(hits,
                          _mm_or_si128(_mm_cmpeq_epi8(chunk, space), _mm_cmpeq_epi8(chunk, tab)));
    }
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) {
      p += __builtin_ctz(mask);
      return p < end ? p : end;
    }
    p += CHUNK;
  }
  if (p > end) p = end;
#endif
  while (p < end && !stops_at<WITH_SPACE>(stop, buffer[p])) ++p;
  return p;
}

// Moves scan_pos to the first character from scan_pos on that the scan stops at, or to the end of
// the line; true when it stopped before the end.
template <bool WITH_SPACE>
bool scan_to_stop(const StopChars& stop) {
  LineBuffer& l = line();
  l.scan_start = l.scan_pos;
  const int p = find_stop<WITH_SPACE>(l, l.scan_pos, stop);
  l.scan_pos = static_cast<int32_t>(p);
  return p < l.line_length;
}

// Moves scan_pos over digits, accumulating their value in 32 bits with wrap-around.
bool scan_digits() {
  LineBuffer& l = line();
  const LexClass* const lex_class = g_run->chars.lex_class_of.data();
  int p = l.scan_pos;
  const int start = p;
  uint32_t value = 0;
  while (p < l.line_length && lex_class[l.buffer[p]] == LexClass::Digit) {
    value = value * 10u + static_cast<uint32_t>(l.buffer[p] - '0');
    ++p;
  }
  l.scan_pos = static_cast<int32_t>(p);
  l.scanned_number = static_cast<int32_t>(value);
  return p > start;
}

}  // namespace

bool scan_to_char(uint8_t c) { return scan_to_stop<false>({c, c, c}); }

bool scan_to_char_or_space(uint8_t c) { return scan_to_stop<true>({c, c, c}); }

bool scan_to_either(uint8_t c1, uint8_t c2) { return scan_to_stop<false>({c1, c2, c2}); }

bool scan_to_either_or_space(uint8_t c1, uint8_t c2) { return scan_to_stop<true>({c1, c2, c2}); }

bool scan_to_any_of_three(uint8_t c1, uint8_t c2, uint8_t c3) {
  return scan_to_stop<false>({c1, c2, c3});
}

int find_any_of_three(int from, uint8_t c1, uint8_t c2, uint8_t c3) {
  return find_stop<false>(line(), from, {c1, c2, c3});
}

int find_any_of_three_or_space(int from, uint8_t c1, uint8_t c2, uint8_t c3) {
  return find_stop<true>(line(), from, {c1, c2, c3});
}

bool scan_letters() {
  LineBuffer& l = line();
  const LexClass* const lex_class = g_run->chars.lex_class_of.data();
  l.scan_start = l.scan_pos;
  int p = l.scan_pos;
  const uint8_t* const lengths = g_run->chars.char_length_of.data();
  while (p < l.line_length && lex_class[l.buffer[p]] == LexClass::Letter) {
    if (lengths[l.buffer[p]] == 1) {
      ++p;
    } else if (lex_class_at(l.buffer.data() + p) == LexClass::Letter) {
      p += lengths[l.buffer[p]];
    } else {
      break;
    }
  }
  l.scan_pos = static_cast<int32_t>(p);
  return p > l.scan_start;
}

bool skip_spaces() {
  LineBuffer& l = line();
  int p = l.scan_pos;
  while (p < l.line_length && is_white_space(l.buffer[p])) ++p;
  l.scan_pos = static_cast<int32_t>(p);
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
  if (negative)
    l.scanned_number = static_cast<int32_t>(0u - static_cast<uint32_t>(l.scanned_number));
  return any;
}

void scan_identifier_token(uint8_t c1, uint8_t c2, uint8_t c3) {
  LineBuffer& l = line();
  l.scan_start = l.scan_pos;
  const uint8_t* const id_class = g_run->chars.id_class_of.data();
  int p = l.scan_pos;
  if (p < l.line_length && g_run->chars.lex_class_of[l.buffer[p]] != LexClass::Digit) {
    while (p < l.line_length && id_class[l.buffer[p]] != 0) ++p;
  }
  l.scan_pos = static_cast<int32_t>(p);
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
