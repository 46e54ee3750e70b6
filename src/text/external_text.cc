#include "text/external_text.h"

#include <algorithm>

#include "frame/run.h"
#include "text/char_sets.h"
#include "text/characters.h"
#include "text/utf8.h"

namespace varnok {

namespace {

constexpr int WRITE_BLOCK_SIZE = 256;  // bytes gathered before each write

// Bytes gathered for the stream, written a block at a time: the error reports repeat whole lines
// and strings, as often as the input has errors.
struct ByteBlock {
  explicit ByteBlock(FILE* to) : stream(to) {}
  FILE* stream;
  uint8_t bytes[WRITE_BLOCK_SIZE];
  int used = 0;

  void flush() {
    if (used > 0) std::fwrite(bytes, 1, static_cast<size_t>(used), stream);
    used = 0;
  }
  // Makes room for n bytes (at most UTF8_MAX_BYTES + 1).
  uint8_t* room(int n) {
    if (used + n > WRITE_BLOCK_SIZE) flush();
    uint8_t* const at = bytes + used;
    used += n;
    return at;
  }
};

void write_8bit(ByteBlock& out, const uint8_t* text, int length, bool blank_white_space) {
  const CharTables& t = g_run->chars;
  // A block's worth at a time: error reports write whole lines, as often as a line has errors.
  for (int i = 0; i < length;) {
    if (out.used == WRITE_BLOCK_SIZE) out.flush();
    const int n = std::min(length - i, WRITE_BLOCK_SIZE - out.used);
    uint8_t* const at = out.bytes + out.used;
    if (blank_white_space) {
      for (int k = 0; k < n; ++k) {
        const uint8_t c = text[i + k];
        at[k] = t.to_external[t.lex_class_of[c] == LexClass::WhiteSpace ? ' ' : c];
      }
    } else {
      for (int k = 0; k < n; ++k) at[k] = t.to_external[text[i + k]];
    }
    out.used += n;
    i += n;
  }
}

// The bytes of the character at text[i], which has length - i codes left; gives the codes it took.
int utf8_form(const uint8_t* text, int i, int length, bool blank_white_space, uint8_t* bytes,
              int* count) {
  const CharTables& t = g_run->chars;
  const uint8_t c = text[i];
  if (t.char_length_of[c] == ESCAPE_LENGTH && length - i >= ESCAPE_LENGTH) {
    const uint32_t value = escape_value(text + i);
    if (value >= KEPT_BYTE_BASE) {
      bytes[0] = static_cast<uint8_t>(value - KEPT_BYTE_BASE);
      *count = 1;
    } else {
      *count = encode_utf8(value, bytes);
    }
    return ESCAPE_LENGTH;
  }
  if (c >= 128 && t.code_point_of[c] != 0) {
    *count = encode_utf8(t.code_point_of[c], bytes);
    return 1;
  }
  // ASCII, and any code that is neither a national letter nor an escape, as the byte tables have
  // it.
  const bool blank = blank_white_space && t.lex_class_of[c] == LexClass::WhiteSpace;
  bytes[0] = t.to_external[blank ? ' ' : c];
  *count = 1;
  return 1;
}

void write_utf8(ByteBlock& out, const uint8_t* text, int length, bool blank_white_space) {
  int i = 0;
  while (i < length) {
    if (text[i] < 128) {
      // A run of ASCII goes as an 8-bit run writes it.
      int end = i + 1;
      while (end < length && text[end] < 128) ++end;
      write_8bit(out, text + i, end - i, blank_white_space);
      i = end;
      continue;
    }
    uint8_t bytes[UTF8_MAX_BYTES];
    int count = 0;
    i += utf8_form(text, i, length, blank_white_space, bytes, &count);
    uint8_t* const at = out.room(count);
    for (int k = 0; k < count; ++k) at[k] = bytes[k];
  }
}

}  // namespace

void write_external_text(FILE* stream, const uint8_t* text, int length, ExternalForm form) {
  if (stream == nullptr) return;
  ByteBlock out(stream);
  const bool blank_white_space = form == ExternalForm::WhiteSpaceBlank;
  if (g_run->chars.code_page == CodePage::Utf8) {
    write_utf8(out, text, length, blank_white_space);
  } else {
    write_8bit(out, text, length, blank_white_space);
  }
  if (form == ExternalForm::Line) *out.room(1) = '\n';
  out.flush();
}

ExternalChar external_char_at(const uint8_t* p) {
  ExternalChar external{};
  const CharTables& t = g_run->chars;
  if (t.code_page != CodePage::Utf8) {
    external.text[0] = static_cast<char>(t.to_external[p[0]]);
    return external;
  }
  uint8_t bytes[UTF8_MAX_BYTES];
  int count = 0;
  utf8_form(p, 0, t.char_length_of[p[0]], false, bytes, &count);
  for (int k = 0; k < count; ++k) external.text[k] = static_cast<char>(bytes[k]);
  return external;
}

}  // namespace varnok
