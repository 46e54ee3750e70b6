#include "text/string_pool.h"

#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/line_input.h"
#include "text/text_messages.h"

namespace varnok {

namespace {
StringPool& pool() { return g_run->pool; }
}  // namespace

void ensure_pool_room(int n) {
  if (pool().pool_used + n > POOL_SIZE) report_pool_overflow();
}

void pool_append(uint8_t c) { pool_append(pool(), c); }

StrId commit_string() {
  StringPool& p = pool();
  if (p.next_string == MAX_STRINGS) {
    report_overflow();
    print_both(MSG_NUMBER_OF_STRINGS, MAX_STRINGS);
    finish_run();
  }
  ++p.next_string;
  p.string_offsets[p.next_string] = p.pool_used;
  return static_cast<StrId>(p.next_string - 1);
}

StrId add_string(const uint8_t* text, int length) {
  ensure_pool_room(length);
  StringPool& p = pool();
  for (int i = 0; i < length; ++i) pool_append(p, text[i]);
  return commit_string();
}

int string_length(StrId s) { return pool().string_offsets[s + 1] - pool().string_offsets[s]; }

int string_start(StrId s) { return pool().string_offsets[s]; }

const uint8_t* string_chars(StrId s) { return pool().pool_text.data() + pool().string_offsets[s]; }

bool pool_string_equals_text(StrId s, const uint8_t* buffer, int start, int length) {
  if (string_length(s) != length) return false;
  const uint8_t* chars = string_chars(s);
  for (int i = 0; i < length; ++i) {
    if (chars[i] != buffer[start + i]) return false;
  }
  return true;
}

bool pool_strings_equal(StrId s1, StrId s2) {
  return pool_string_equals_text(s1, string_chars(s2), 0, string_length(s2));
}

void release_newest_string() {
  StringPool& p = pool();
  --p.next_string;
  p.pool_used = p.string_offsets[p.next_string];
}

void take_back_newest_string() {
  StringPool& p = pool();
  ++p.next_string;
  p.pool_used = p.string_offsets[p.next_string];
}

int format_integer(int32_t value, uint8_t* buffer, int start) {
  int p = start;
  // The magnitude is taken in 64 bits so that the most negative value keeps all ten digits.
  int64_t magnitude = value;
  if (magnitude < 0) {
    if (p == BUFFER_SIZE) report_buffer_overflow();
    buffer[p++] = '-';
    magnitude = -magnitude;
  }
  const int first_digit = p;
  do {
    if (p == BUFFER_SIZE) report_buffer_overflow();
    buffer[p++] = static_cast<uint8_t>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  for (int i = first_digit, j = p - 1; i < j; ++i, --j) {
    const uint8_t swap = buffer[i];
    buffer[i] = buffer[j];
    buffer[j] = swap;
  }
  return p;
}

}  // namespace varnok
