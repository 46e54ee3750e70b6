// The string pool: every text kept beyond the current input line, end to end in one array of
// internal codes, with a start offset per string number. Strings are appended and committed, never
// edited; a StrId stays valid for the whole run, except that the newest strings may be released
// again in stack order while the style program runs, and taken back while nothing was appended.
//
// The pool holds POOL_SIZE characters and MAX_STRINGS string numbers. Under large tables both
// start at that size and grow on demand up to the ceilings of the run's capacities. Growing moves
// the characters: a pointer from string_chars() or pool_text.data() is valid only until the next
// call that may make room (ensure_pool_room, pool_append_text, add_string, and whatever calls
// them, such as lookup_symbol with insertion). Offsets and StrIds never move.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "text/line_input.h"

namespace varnok {

using StrId = int32_t;  // 1 up to one below MAX_STRINGS; 0 is never a string

constexpr int POOL_SIZE = 65530;   // characters
constexpr int MAX_STRINGS = 4000;  // string numbers 1 to 3999

// Leaves the elements that a growing vector adds unwritten (they are written before they are read):
// a pool grown to twice its size then occupies memory only as its characters arrive.
template <typename T>
struct UnwrittenAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnwrittenAllocator<U>;
  };
  UnwrittenAllocator() = default;
  template <typename U>
  UnwrittenAllocator(const UnwrittenAllocator<U>&) {}
  template <typename U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

struct StringPool {
  // The characters; its size is the room the pool has now (POOL_SIZE in a designed run).
  std::vector<uint8_t, UnwrittenAllocator<uint8_t>> pool_text =
      std::vector<uint8_t, UnwrittenAllocator<uint8_t>>(POOL_SIZE, 0);
  int32_t pool_used = 0;  // characters in use; the next one is appended here
  // The start of each string; entry next_string starts the one being built. Its size is one more
  // than the string numbers it has room for now.
  std::vector<int32_t> string_offsets = std::vector<int32_t>(MAX_STRINGS + 1);
  int32_t next_string = 1;  // the StrId the next committed string receives
};

// Makes room for n more characters. Ends the run with the pool overflow when they do not fit
// within the pool size of the run; under large tables the pool grows to make room, which moves its
// characters.
void ensure_pool_room(int n);

// Appends one character; the caller has made room.
inline void pool_append(StringPool& pool, uint8_t c) { pool.pool_text[pool.pool_used++] = c; }
void pool_append(uint8_t c);

// Makes room for length characters and appends them. The text may be anywhere in the pool, even
// at or after pool_used (the characters of a string just released): it is read from its new place
// when the pool grows.
void pool_append_text(const uint8_t* text, int length);

// Makes the characters appended since the last commit a string and returns its number. Ends the run
// with "number of strings" when all numbers of the run are in use.
StrId commit_string();

// Appends the characters (making room first) and commits them as a string. The text may lie in the
// pool, as for pool_append_text.
StrId add_string(const uint8_t* text, int length);

// A new string with the characters of string s.
StrId add_string_from_pool(StrId s);

int string_length(StrId s);
int string_start(StrId s);
// The characters of s, valid until the pool next makes room.
const uint8_t* string_chars(StrId s);

// True when string s has the length and the characters of buffer[start .. start + length).
bool pool_string_equals_text(StrId s, const uint8_t* buffer, int start, int length);
bool pool_strings_equal(StrId s1, StrId s2);

// Releases the newest string (the pool shrinks to its start) and takes it back again; the take-back
// is valid only while nothing was appended since the release.
void release_newest_string();
void take_back_newest_string();

// Under large tables, make the pool hold at least characters characters, or the string offsets
// room for string number strings, growing to twice the size or more, never past the ceiling. The
// caller has checked the ceiling; a designed run never grows.
void grow_pool(int64_t characters);
void grow_string_offsets(int32_t strings);

// Writes the decimal form of value into the buffer of size characters (BUFFER_SIZE, the size of
// the designed line and scratch buffers, unless given) from start on and returns the position after
// its last character. Ends the run with the buffer overflow at the buffer's end.
int format_integer(int32_t value, uint8_t* buffer, int start, int size = BUFFER_SIZE);

}  // namespace varnok
