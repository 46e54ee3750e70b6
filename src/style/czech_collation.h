// The Czech order of sort keys: two levels of weights per character, the pair CH (in any mix of
// cases) as one letter after H, and the bytes of the keys deciding between keys that weigh the
// same at both levels.
#pragma once

#include <array>
#include <cstdint>

namespace varnok {

constexpr int CH_WEIGHT_INDEX = 256;  // the weight entry of the pair "CH"

extern const std::array<uint8_t, 257> PRIMARY_WEIGHTS;
extern const std::array<uint8_t, 257> SECONDARY_WEIGHTS;

// Negative, zero or positive as key x sorts before, equal to or after key y.
int compare_sort_keys(const uint8_t* x, int x_length, const uint8_t* y, int y_length);

}  // namespace varnok
