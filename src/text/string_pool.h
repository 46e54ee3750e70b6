// The string pool: every text kept beyond the current input line, end to end in one array of
// internal codes, with a start offset per string number. Strings are appended and committed, never
// edited; a StrId stays valid for the whole run, except that the newest strings may be released
// again in stack order while the style program runs, and taken back while nothing was appended.
#pragma once

#include <array>
#include <cstdint>

namespace varnok {

using StrId = int32_t;  // 1 up to one below MAX_STRINGS; 0 is never a string

constexpr int POOL_SIZE = 65530;   // characters
constexpr int MAX_STRINGS = 4000;  // string numbers 1 to 3999

struct StringPool {
  std::array<uint8_t, POOL_SIZE> pool_text{};
  int32_t pool_used = 0;  // characters in use; the next one is appended here
  std::array<int32_t, MAX_STRINGS + 1> string_offsets{};  // start of each string; entry
                                                           // next_string starts the one being built
  int32_t next_string = 1;  // the StrId the next committed string receives
};

// Ends the run with the pool overflow when n more characters do not fit.
void ensure_pool_room(int n);

// Appends one character; the caller has made room.
inline void pool_append(StringPool& pool, uint8_t c) { pool.pool_text[pool.pool_used++] = c; }
void pool_append(uint8_t c);

// Makes the characters appended since the last commit a string and returns its number. Ends the run
// with "number of strings" when all numbers are in use.
StrId commit_string();

// Appends the characters (making room first) and commits them as a string.
StrId add_string(const uint8_t* text, int length);

int string_length(StrId s);
int string_start(StrId s);
const uint8_t* string_chars(StrId s);

// True when string s has the length and the characters of buffer[start .. start + length).
bool pool_string_equals_text(StrId s, const uint8_t* buffer, int start, int length);
bool pool_strings_equal(StrId s1, StrId s2);

// Releases the newest string (the pool shrinks to its start) and takes it back again; the take-back
// is valid only while nothing was appended since the release.
void release_newest_string();
void take_back_newest_string();

// Writes the decimal form of value into the 3000-character buffer from start on and returns the
// position after its last character. Ends the run with the buffer overflow at the buffer's end.
int format_integer(int32_t value, uint8_t* buffer, int start);

}  // namespace varnok
