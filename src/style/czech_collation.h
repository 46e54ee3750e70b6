// The Czech order of sort keys: two levels of weights per character, the pair CH (in any mix of
// cases) as one letter after H, and the bytes of the keys deciding between keys that weigh the
// same at both levels.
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
// another sorting first, which is the order compare_sort_keys gives.
struct WeighedKey {
  const uint8_t* primary;    // units weights at the first level
  const uint8_t* secondary;  // and at the second
  int32_t units;
  const uint8_t* text;
  int32_t length;
};

// Appends the weights of the key's units at both levels to the two strings; gives the number of
// units.
int32_t weigh_sort_key(const uint8_t* key, int length, std::vector<uint8_t>& primary,
                       std::vector<uint8_t>& secondary);

// compare_sort_keys for keys weighed with weigh_sort_key.
int compare_weighed_keys(const WeighedKey& x, const WeighedKey& y);

}  // namespace varnok
