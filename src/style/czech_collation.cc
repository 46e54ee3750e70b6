#include "style/czech_collation.h"

#include <cstring>

#include "text/char_sets.h"
#include "text/characters.h"
#include "text/unicode_data.h"

namespace varnok {

namespace {

struct Weights {
  uint8_t primary;
  uint8_t secondary;
};

struct Weights32 {
  uint32_t primary;
  uint32_t secondary;
};

// The accented letters: upper-case code, lower-case code and their weights.
struct AccentedLetter {
  uint8_t upper;
  uint8_t lower;
  Weights weights;
};

constexpr AccentedLetter ACCENTED_LETTERS[] = {
    {193, 225, {2, 5}},    {196, 228, {2, 6}},    {131, 163, {7, 13}},  {132, 164, {9, 17}},
    {201, 233, {10, 21}},  {133, 165, {10, 22}},  {205, 237, {18, 37}}, {136, 168, {24, 49}},
    {137, 169, {24, 50}},  {140, 172, {29, 57}},  {211, 243, {30, 61}}, {214, 246, {30, 62}},
    {212, 244, {30, 63}},  {143, 175, {36, 73}},  {144, 176, {37, 74}}, {146, 178, {39, 77}},
    {148, 180, {41, 81}},  {218, 250, {42, 85}},  {151, 183, {42, 86}}, {220, 252, {42, 87}},
    {221, 253, {50, 101}}, {154, 186, {53, 105}},
};
constexpr Weights CH_WEIGHTS = {17, 34};

constexpr std::array<uint8_t, 257> build_weights(bool primary) {
  std::array<uint8_t, 257> table{};
  for (int k = 1; k <= 26; ++k) {
    const uint8_t weight = static_cast<uint8_t>(primary ? 2 * k : 4 * k);
    table['A' + k - 1] = weight;
    table['a' + k - 1] = weight;
  }
  for (const AccentedLetter& letter : ACCENTED_LETTERS) {
    const uint8_t weight = primary ? letter.weights.primary : letter.weights.secondary;
    table[letter.upper] = weight;
    table[letter.lower] = weight;
  }
  table[CH_WEIGHT_INDEX] = primary ? CH_WEIGHTS.primary : CH_WEIGHTS.secondary;
  return table;
}

// The weight of the unit at position i of the key (a character, or the pair CH), moving i past it.
int next_weight(const std::array<uint8_t, 257>& weights, const uint8_t* key, int length, int& i) {
  if (i + 1 < length && upper_char(key[i]) == 'C' && upper_char(key[i + 1]) == 'H') {
    i += 2;
    return weights[CH_WEIGHT_INDEX];
  }
  return weights[key[i++]];
}

int compare_pass(const std::array<uint8_t, 257>& weights, const uint8_t* x, int x_length,
                 const uint8_t* y, int y_length) {
  int i = 0;
  int j = 0;
  while (i < x_length && j < y_length) {
    const int wx = next_weight(weights, x, x_length, i);
    const int wy = next_weight(weights, y, y_length, j);
    if (wx != wy) return wx - wy;
  }
  if (i < x_length) return 1;
  if (j < y_length) return -1;
  return 0;
}

}  // namespace

const std::array<uint8_t, 257> PRIMARY_WEIGHTS = build_weights(true);
const std::array<uint8_t, 257> SECONDARY_WEIGHTS = build_weights(false);

int compare_sort_keys(const uint8_t* x, int x_length, const uint8_t* y, int y_length) {
  int c = compare_pass(PRIMARY_WEIGHTS, x, x_length, y, y_length);
  if (c != 0) return c;
  c = compare_pass(SECONDARY_WEIGHTS, x, x_length, y, y_length);
  if (c != 0) return c;
  for (int k = 0; k < x_length && k < y_length; ++k) {
    if (x[k] != y[k]) return x[k] < y[k] ? -1 : 1;
  }
  return 0;
}

int32_t weigh_sort_key(const uint8_t* key, int length, std::vector<uint8_t>& primary,
                       std::vector<uint8_t>& secondary) {
  // A key has at most as many units as characters: room for them all, cut to the units found.
  const size_t old_size = primary.size();
  primary.resize(old_size + static_cast<size_t>(length));
  secondary.resize(old_size + static_cast<size_t>(length));
  uint8_t* const first = primary.data() + old_size;
  uint8_t* const second = secondary.data() + old_size;
  int32_t units = 0;
  for (int i = 0; i < length; ++units) {
    const int start = i;
    first[units] = static_cast<uint8_t>(next_weight(PRIMARY_WEIGHTS, key, length, i));
    int j = start;
    second[units] = static_cast<uint8_t>(next_weight(SECONDARY_WEIGHTS, key, length, j));
  }
  primary.resize(old_size + static_cast<size_t>(units));
  secondary.resize(old_size + static_cast<size_t>(units));
  return units;
}

namespace {

// The wide weights of the characters without an internal code. Every designed weight is below
// 256, so a secondary weight from SECONDARY_AFTER_CODES on follows every letter of the same base
// that has an internal code; the Latin letters whose base has no designed weight follow the
// designed letters, and the other scripts (and the bytes kept as they came, whose values lie past
// every code point) follow those.
constexpr uint32_t SECONDARY_AFTER_CODES = 0x100;
constexpr uint32_t LATIN_WITHOUT_WEIGHTS = 0x200000;
constexpr uint32_t OTHER_SCRIPTS = 0x400000;

Weights32 escape_weights(uint32_t value) {
  if (value >= KEPT_BYTE_BASE) return {OTHER_SCRIPTS + value, 0};
  if (!unicode_is_letter(value)) return {0, 0};
  const uint32_t lower = unicode_lower(value);
  if (!unicode_is_latin(value)) return {OTHER_SCRIPTS + lower, 0};
  uint32_t base = unicode_base(value);
  if (base == 0) base = value;
  const uint8_t code = base < 128 ? static_cast<uint8_t>(base) : national_code_of(base);
  const uint32_t primary = code != 0 && PRIMARY_WEIGHTS[code] != 0
                               ? PRIMARY_WEIGHTS[code]
                               : LATIN_WITHOUT_WEIGHTS + unicode_lower(base);
  return {primary, SECONDARY_AFTER_CODES + lower};
}

void append_wide(std::vector<uint8_t>& weights, uint32_t weight) {
  for (int shift = 8 * (WIDE_WEIGHT_BYTES - 1); shift >= 0; shift -= 8) {
    weights.push_back(static_cast<uint8_t>(weight >> shift));
  }
}

}  // namespace

int32_t weigh_wide_sort_key(const uint8_t* key, int length, std::vector<uint8_t>& primary,
                            std::vector<uint8_t>& secondary) {
  int32_t units = 0;
  for (int i = 0; i < length; ++units) {
    if (char_length_at(key + i) == ESCAPE_LENGTH && i + ESCAPE_LENGTH <= length) {
      const Weights32 weights = escape_weights(escape_value(key + i));
      append_wide(primary, weights.primary);
      append_wide(secondary, weights.secondary);
      i += ESCAPE_LENGTH;
      continue;
    }
    const int start = i;
    append_wide(primary, static_cast<uint32_t>(next_weight(PRIMARY_WEIGHTS, key, length, i)));
    int j = start;
    append_wide(secondary, static_cast<uint32_t>(next_weight(SECONDARY_WEIGHTS, key, length, j)));
  }
  return units * WIDE_WEIGHT_BYTES;
}

namespace {

// Two strings of weights: the first difference decides, else the shorter sorts first.
int compare_weights(const uint8_t* x, int32_t x_length, const uint8_t* y, int32_t y_length) {
  const int32_t common = x_length < y_length ? x_length : y_length;
  // Empty keys may have no characters anywhere: their strings are then no place at all.
  const int c = common > 0 ? std::memcmp(x, y, static_cast<size_t>(common)) : 0;
  if (c != 0) return c;
  return x_length < y_length ? -1 : (x_length > y_length ? 1 : 0);
}

}  // namespace

int compare_weighed_keys(const WeighedKey& x, const WeighedKey& y) {
  int c = compare_weights(x.primary, x.weight_length, y.primary, y.weight_length);
  if (c != 0) return c;
  c = compare_weights(x.secondary, x.weight_length, y.secondary, y.weight_length);
  if (c != 0) return c;
  const int32_t common = x.length < y.length ? x.length : y.length;
  return common > 0 ? std::memcmp(x.text, y.text, static_cast<size_t>(common)) : 0;
}

}  // namespace varnok
