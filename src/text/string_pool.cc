#include "text/string_pool.h"

#include <cstddef>
#include <cstring>
#include <functional>

#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/text_messages.h"

namespace varnok {

namespace {

StringPool& pool() { return g_run->pool; }

// The new size of a table: twice the old one or more, never past the ceiling.
int64_t grown_size(int64_t old_size, int64_t needed, int64_t ceiling) {
  int64_t size = old_size * 2;
  if (size < needed) size = needed;
  if (size > ceiling) size = ceiling;
  return size;
}

// Makes room for n more characters when the pool has not got it: the pool grows when the pool size
// of the run allows it, and the run ends otherwise (always so in a designed run).
void make_pool_room(int n) {
  const int64_t needed = static_cast<int64_t>(pool().pool_used) + n;
  if (needed > g_run->capacities.pool_size) report_pool_overflow();
  grow_pool(needed);
}

bool lacks_room(const StringPool& p, int n) {
  return static_cast<int64_t>(p.pool_used) + n > static_cast<int64_t>(p.pool_text.size());
}

}  // namespace

void ensure_pool_room(int n) {
  if (lacks_room(pool(), n)) make_pool_room(n);
}

void grow_pool(int64_t characters) {
  StringPool& p = pool();
  const int64_t size =
      grown_size(static_cast<int64_t>(p.pool_text.size()), characters, g_run->capacities.pool_size);
  p.pool_text.resize(static_cast<size_t>(size));
}

void grow_string_offsets(int32_t strings) {
  StringPool& p = pool();
  // Entry s + 1 ends string s, so numbers up to the ceiling need one entry more.
  const int64_t size =
      grown_size(static_cast<int64_t>(p.string_offsets.size()), static_cast<int64_t>(strings) + 1,
                 static_cast<int64_t>(g_run->capacities.max_strings) + 1);
  p.string_offsets.resize(static_cast<size_t>(size));
}

void pool_append(uint8_t c) { pool_append(pool(), c); }

void pool_append_text(const uint8_t* text, int length) {
  if (length <= 0) return;
  StringPool& p = pool();
  if (lacks_room(p, length)) {
    // The text may be pooled characters, which move with the pool.
    const uint8_t* const begin = p.pool_text.data();
    const uint8_t* const end = begin + p.pool_text.size();
    const std::less_equal<const uint8_t*> at_or_before;
    const bool pooled = at_or_before(begin, text) && std::less<const uint8_t*>()(text, end);
    const ptrdiff_t offset = pooled ? text - begin : 0;
    make_pool_room(length);
    if (pooled) text = p.pool_text.data() + offset;
  }
  std::memmove(p.pool_text.data() + p.pool_used, text, static_cast<size_t>(length));
  p.pool_used += length;
}

StrId commit_string() {
  StringPool& p = pool();
  if (p.next_string == g_run->capacities.max_strings) {
    report_overflow();
    print_both(MSG_NUMBER_OF_STRINGS, static_cast<int>(g_run->capacities.max_strings));
    finish_run();
  }
  ++p.next_string;
  if (p.next_string >= static_cast<int32_t>(p.string_offsets.size())) {
    grow_string_offsets(p.next_string);
  }
  p.string_offsets[p.next_string] = p.pool_used;
  return static_cast<StrId>(p.next_string - 1);
}

StrId add_string(const uint8_t* text, int length) {
  pool_append_text(text, length);
  return commit_string();
}

StrId add_string_from_pool(StrId s) {
  pool_append_text(string_chars(s), string_length(s));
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

int format_integer(int32_t value, uint8_t* buffer, int start, int size) {
  int p = start;
  // The magnitude is taken in 64 bits so that the most negative value keeps all ten digits.
  int64_t magnitude = value;
  if (magnitude < 0) {
    if (p == size) report_buffer_overflow();
    buffer[p++] = '-';
    magnitude = -magnitude;
  }
  const int first_digit = p;
  do {
    if (p == size) report_buffer_overflow();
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
