#include "database/unstored_entries.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>

#include "database/database_messages.h"
#include "database/database_reader.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/line_input.h"
#include "text/scanners.h"

namespace varnok {

namespace {

constexpr int CHUNK = 16;
// Sixteen characters are compared from positions before the line's end only; the line buffer has
// room for them after any line it holds, so no comparison reads past it. What it reads after the
// line is masked off or stops the walk at the end.
static_assert(LINE_BUFFER_SLACK + 1 >= CHUNK, "the line buffer has room for a chunk at its end");

// The first position from p on that holds no white space, or end. Runs of white space are short
// (an indentation, the spaces around "="), so one comparison of sixteen characters mostly settles
// it.
int skip_blanks(const uint8_t* buffer, int p, int end) {
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i tab = _mm_set1_epi8('\t');
  while (p < end) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + p));
    const __m128i blanks = _mm_or_si128(_mm_cmpeq_epi8(chunk, space), _mm_cmpeq_epi8(chunk, tab));
    const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(blanks)) & 0xFFFFu;
    if (others != 0) {
      p += __builtin_ctz(others);
      return p < end ? p : end;
    }
    p += CHUNK;
  }
  if (p > end) p = end;
#endif
  while (p < end && is_white_space(buffer[p])) ++p;
  return p;
}

// Where a walk stands: the line being read, the position on it and the line's end. The walk hands
// the position back to the line buffer before anything that reads or reports from there. Reading
// a line may grow the line buffer and so move it: buffer is taken again after every line read.
struct Cursor {
  LineBuffer& l;
  const uint8_t* buffer;
  int p;
  int end;

  explicit Cursor(LineBuffer& line)
      : l(line), buffer(line.buffer.data()), p(line.scan_pos), end(line.line_length) {}

  void hand_back() { l.scan_pos = static_cast<int32_t>(p); }

  // Reads the next line, the position being at the end of this one; false, with the end of the
  // file reported as an error inside the item, when the file ends.
  bool next_line() {
    hand_back();
    if (!next_database_line()) {
      report_unexpected_end();
      return false;
    }
    buffer = l.buffer.data();
    p = 0;
    end = l.line_length;
    return true;
  }

  // White space, across lines; false, with the end of the file reported, when the file ends.
  bool skip_white_space() {
    while (true) {
      p = skip_blanks(buffer, p, end);
      if (p < end) return true;
      if (!next_line()) return false;
    }
  }
};

bool report_unbalanced_braces() {
  print_both(MSG_UNBALANCED_BRACES);
  report_database_error();
  return false;
}

// The text of a delimited part, the cursor just past its opening character, up to and past
// closing_char ("}" or a double quote) outside braces.
bool pass_delimited_text(Cursor& k, uint8_t closing_char) {
  const bool quoted = closing_char == '"';
  int32_t brace_depth = 0;
  while (true) {
    k.p = find_any_of_three(k.p, '{', '}', quoted && brace_depth == 0 ? '"' : '}');
    if (k.p == k.end) {
      if (!k.next_line()) return false;
      continue;
    }
    const uint8_t found = k.buffer[k.p];
    if (brace_depth == 0 && found == closing_char) break;
    if (found == '{') {
      ++brace_depth;
    } else if (brace_depth > 0) {
      --brace_depth;
    } else {
      k.hand_back();
      return report_unbalanced_braces();
    }
    ++k.p;
  }
  ++k.p;
  return true;
}

// A value that is not stored, the cursor at its first character. In this mode the only characters
// ever appended are the spaces that open a delimited part, so the scratch buffer holds spaces alone
// and never more than two of them.
bool pass_value(Cursor& k) {
  LineBuffer& l = k.l;
  int scratch_length = 0;
  while (true) {
    const uint8_t c = k.buffer[k.p];
    if (c == '"' || c == '{') {
      ++k.p;
      if (k.p >= k.end || is_white_space(k.buffer[k.p])) {
        l.scratch_buffer[scratch_length++] = ' ';
        if (!k.skip_white_space()) return false;
      }
      if (scratch_length > 1) --scratch_length;
      if (!pass_delimited_text(k, c == '"' ? '"' : '}')) return false;
    } else {
      k.hand_back();
      if (lex_class_of(c) == LexClass::Digit) {
        if (!scan_unsigned_integer()) report_database_confusion(MSG_DIGIT_DISAPPEARED);
      } else {
        scan_identifier_token(',', g_run->database.right_delimiter, '#');
        if (!identifier_scan_accepted()) {
          report_identifier_error(MSG_A_FIELD_PART);
          return false;
        }
      }
      k.p = l.scan_pos;
    }
    if (!k.skip_white_space()) return false;
    if (k.buffer[k.p] != '#') break;
    ++k.p;
    if (!k.skip_white_space()) return false;
  }
  k.hand_back();
  l.scratch_length = static_cast<int32_t>(scratch_length);
  return true;
}

// A field's name, its "=" and the blanks around them, when all of them stand in the sixteen
// characters from the cursor (a name not beginning with a digit): the usual "title = {" of a line.
// Seen in one comparison of the sixteen, they are taken without a branch per character. True, the
// cursor at the value and the state as the scan of the name leaves it; false, nothing changed,
// for anything else, which the scans one at a time take over.
bool take_field_head(Cursor& k) {
#if defined(__SSE2__)
  const int room = k.end - k.p;
  if (room < 2) return false;
  if (lex_class_of(k.buffer[k.p]) == LexClass::Digit) return false;
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k.buffer + k.p));
  const auto is = [&chunk](char c) { return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(c)); };
  const __m128i space = is(' ');
  const __m128i equals = is('=');
  // The characters that may not stand in an identifier: the codes below 32 (the tab among them)
  // and eleven printable ones.
  __m128i non_id = _mm_cmpeq_epi8(_mm_and_si128(chunk, _mm_set1_epi8(static_cast<char>(0xE0))),
                                  _mm_setzero_si128());
  non_id = _mm_or_si128(non_id, _mm_or_si128(space, equals));
  non_id = _mm_or_si128(non_id, _mm_or_si128(_mm_or_si128(is('"'), is('#')), is('%')));
  non_id = _mm_or_si128(non_id, _mm_or_si128(_mm_or_si128(is('\''), is('(')), is(')')));
  non_id = _mm_or_si128(non_id, _mm_or_si128(_mm_or_si128(is(','), is('{')), is('}')));
  const unsigned in_line = room >= CHUNK ? 0xFFFFu : (1u << room) - 1;
  const unsigned blank = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(space, is('\t'))));
  const unsigned equals_mask = static_cast<unsigned>(_mm_movemask_epi8(equals));
  const int name_length =
      __builtin_ctz(static_cast<unsigned>(_mm_movemask_epi8(non_id)) | ~in_line | 0x10000u);
  if (name_length == 0 || name_length >= room || name_length >= CHUNK) return false;
  const unsigned after_name = ~blank & in_line & ~((1u << name_length) - 1);
  if (after_name == 0) return false;
  const int equals_at = __builtin_ctz(after_name);
  if (((equals_mask >> equals_at) & 1u) == 0) return false;
  const unsigned value_chars = ~blank & in_line & ~((2u << equals_at) - 1);
  if (value_chars == 0) return false;
  LineBuffer& l = k.l;
  l.scan_start = static_cast<int32_t>(k.p);
  l.id_scan_result =
      equals_at == name_length ? IdScanResult::StopCharFollows : IdScanResult::SpaceFollows;
  g_run->database.store_field = false;
  k.p += __builtin_ctz(value_chars);
  return true;
#else
  (void)k;
  return false;
#endif
}

}  // namespace

bool pass_field_value() {
  Cursor k(g_run->line);
  return pass_value(k);
}

void pass_unstored_fields() {
  DatabaseState& d = g_run->database;
  Cursor k(g_run->line);
  LineBuffer& l = k.l;
  const uint8_t* const id_class = g_run->chars.id_class_of.data();
  const LexClass* const lex_class = g_run->chars.lex_class_of.data();
  const uint8_t closer = d.right_delimiter;
  while (true) {
    if (k.buffer[k.p] == closer) {
      l.scan_pos = static_cast<int32_t>(k.p + 1);
      return;
    }
    if (k.buffer[k.p] != ',') {
      k.hand_back();
      print_both(MSG_EXPECTING_ONE_OF, to_external(','), to_external(closer));
      report_database_error();
      return;
    }
    ++k.p;
    if (!k.skip_white_space()) return;
    if (k.buffer[k.p] == closer) {
      l.scan_pos = static_cast<int32_t>(k.p + 1);
      return;
    }
    if (take_field_head(k)) {
      if (!pass_value(k)) return;
      continue;
    }
    // The field name: what the identifier scan with "=" as its stop character would take.
    const int name_start = k.p;
    if (lex_class[k.buffer[k.p]] != LexClass::Digit) {
      const uint8_t* const buffer = k.buffer;
      int q = k.p;
      const int e = k.end;
      while (q < e && id_class[buffer[q]] != 0) ++q;
      k.p = q;
    }
    if (k.p == name_start ||
        (k.p < k.end && !is_white_space(k.buffer[k.p]) && k.buffer[k.p] != '=')) {
      l.scan_pos = static_cast<int32_t>(name_start);
      scan_identifier_token('=', '=', '=');
      report_identifier_error(MSG_A_FIELD_NAME);
      return;
    }
    l.scan_start = static_cast<int32_t>(name_start);
    l.id_scan_result = k.p < k.end && k.buffer[k.p] == '=' ? IdScanResult::StopCharFollows
                                                           : IdScanResult::SpaceFollows;
    d.store_field = false;
    if (!k.skip_white_space()) return;
    if (k.buffer[k.p] != '=') {
      k.hand_back();
      print_both(MSG_EXPECTING, to_external('='));
      report_database_error();
      return;
    }
    ++k.p;
    if (!k.skip_white_space()) return;
    if (!pass_value(k)) return;
  }
}

}  // namespace varnok
