// The Czech order of sort keys: two levels of weights per character, the pair CH (in any mix of
// cases) as one letter after H, and the bytes of the keys deciding between keys that weigh the
// same at both levels. Under UTF-8 the characters without an internal code get weights of their
// own: a Latin letter those of its base letter at the first level and, at the second, a place
// after every letter of that base that has an internal code; a letter of another script a place
// after all Latin letters, by its code point; any other character (punctuation, marks, digits)
// weight 0, as the designed punctuation has.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace varnok {

constexpr int CH_WEIGHT_INDEX = 256;  // the weight entry of the pair "CH"

extern const std::array<uint8_t, 257> PRIMARY_WEIGHTS;
extern const std::array<uint8_t, 257> SECONDARY_WEIGHTS;

// Negative, zero or positive as key x sorts before, equal to or after key y.
int compare_sort_keys(const uint8_t* x, int x_length, const uint8_t* y, int y_length);

// A key weighed once, for a sort that compares it many times: the weights of its units (its
// characters, the pair CH counting as one) at the first and at the second level, and the key
// itself. The weights of a level are compared as strings of bytes, a string that is a beginning of
// another sorting first, which is the order compare_sort_keys gives. A unit's weight is one byte
// in an 8-bit run and WIDE_WEIGHT_BYTES bytes, most significant first, under UTF-8.
struct WeighedKey {
  const uint8_t* primary;    // units' weights at the first level
  const uint8_t* secondary;  // and at the second
  int32_t weight_length;     // bytes of each of the two
  const uint8_t* text;
  int32_t length;
};

constexpr int WIDE_WEIGHT_BYTES = 3;  // bytes of a unit's weight under UTF-8

// Appends the weights of the key's units at both levels to the two strings, one byte a unit; gives
// the number of units. For the runs without escapes.
int32_t weigh_sort_key(const uint8_t* key, int length, std::vector<uint8_t>& primary,
                       std::vector<uint8_t>& secondary);

// The same with WIDE_WEIGHT_BYTES bytes a unit, for a run with escapes: every unit of an internal
// code keeps its designed weights, and an escape weighs as the characters without an internal code
// do. Gives the bytes appended to each string.
int32_t weigh_wide_sort_key(const uint8_t* key, int length, std::vector<uint8_t>& primary,
                            std::vector<uint8_t>& secondary);

// compare_sort_keys for keys weighed with weigh_sort_key.
int compare_weighed_keys(const WeighedKey& x, const WeighedKey& y);

}  // namespace varnok
