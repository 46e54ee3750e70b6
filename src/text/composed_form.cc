#include "text/composed_form.h"

#include <algorithm>
#include <cstring>

#include "frame/run.h"
#include "text/characters.h"
#include "text/unicode_data.h"

namespace varnok {

namespace {

// The codes the character at p takes, never past end.
int32_t length_at(const uint8_t* codes, int32_t p, int32_t end) {
  return std::min<int32_t>(char_length_at(codes + p), end - p);
}

// The value of the character at p: its code point, or past every code point for a kept byte and
// for an escape cut short by the end.
uint32_t value_at(const uint8_t* codes, int32_t p, int32_t end) {
  if (char_length_at(codes + p) > end - p) return KEPT_BYTE_BASE;
  return code_point_at(codes + p);
}

// Appends the internal codes of a code point to out.
void append_code_point(uint32_t code_point, std::vector<uint8_t>& out) {
  uint8_t codes[ESCAPE_LENGTH];
  int n = 1;
  if (code_point < 128) {
    codes[0] = g_run->chars.to_internal[code_point];
  } else {
    n = encode_code_point(code_point, codes);
  }
  out.insert(out.end(), codes, codes + n);
}

}  // namespace

bool may_compose_asking(ComposingTable& table, uint32_t code_point) {
  if (code_point < FIRST_COMPOSING_CODE_POINT) return false;
  if (code_point >= 0x10000) return code_point < KEPT_BYTE_BASE && unicode_may_compose(code_point);
  const uint32_t block = code_point >> 8;
  if (!table.block_known[block]) {
    for (uint32_t c = block << 8; c < (block + 1) << 8; ++c) {
      if (unicode_may_compose(c)) table.bits[c >> 6] |= uint64_t{1} << (c & 63);
    }
    table.block_known[block] = true;
  }
  return (table.bits[code_point >> 6] >> (code_point & 63) & 1) != 0;
}

bool may_compose(uint32_t code_point) { return may_compose(g_run->line.composing, code_point); }

bool compose_codes(const uint8_t* codes, int32_t length, std::vector<uint8_t>& out) {
  out.clear();
  std::vector<uint32_t> piece;
  std::vector<uint32_t> composed;
  bool changed = false;
  int32_t copied = 0;        // the codes before it are in out
  int32_t piece_start = -1;  // the last character that starts a piece; -1 after a kept byte
  int32_t p = 0;
  while (p < length) {
    // Only an escape may compose: the codes up to the next one are ASCII and national letters,
    // which never join what comes before them.
    const void* lead = std::memchr(codes + p, ESCAPE_LEAD, static_cast<size_t>(length - p));
    if (lead == nullptr) break;
    const auto e = static_cast<int32_t>(static_cast<const uint8_t*>(lead) - codes);
    if (e > p) piece_start = e - 1;
    p = e;
    const uint32_t value = value_at(codes, p, length);
    if (value >= KEPT_BYTE_BASE) {
      piece_start = -1;
      p += length_at(codes, p, length);
      continue;
    }
    if (!may_compose(value)) {
      piece_start = p;  // it never joins what comes before it
      p += ESCAPE_LENGTH;
      continue;
    }
    // The piece runs from the character it may join up to the next character that starts a
    // piece, a kept byte or the end of the line.
    const int32_t begin = piece_start >= 0 ? piece_start : p;
    int32_t end = p + ESCAPE_LENGTH;
    while (end < length) {
      const uint32_t next = value_at(codes, end, length);
      if (next >= KEPT_BYTE_BASE || unicode_starts_composition(next)) break;
      end += length_at(codes, end, length);
    }
    piece.clear();
    for (int32_t q = begin; q < end; q += length_at(codes, q, length)) {
      piece.push_back(value_at(codes, q, length));
    }
    // Most pieces are a letter and one mark that make a letter together.
    const uint32_t pair = piece.size() == 2 ? unicode_compose_pair(piece[0], piece[1]) : 0;
    if (pair != 0) {
      composed.assign(1, pair);
    } else {
      unicode_compose(piece.data(), static_cast<int>(piece.size()), composed);
    }
    if (composed != piece) {
      out.insert(out.end(), codes + copied, codes + begin);
      for (const uint32_t c : composed) append_code_point(c, out);
      copied = end;
      changed = true;
    }
    piece_start = -1;  // the character at end starts a piece of its own
    p = end;
  }
  if (changed) out.insert(out.end(), codes + copied, codes + length);
  return changed;
}

}  // namespace varnok
