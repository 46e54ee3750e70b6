#include "style/sorting.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "auxfile/cite_table.h"
#include "engine/execute.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "style/czech_collation.h"
#include "style/icu_collation.h"
#include "style/style_messages.h"
#include "text/characters.h"

namespace varnok {

namespace {

constexpr int INSERTION_SORT_LIMIT = 10;  // right - left below this: insertion sort
constexpr int SAMPLE_INSET = 4;           // the outer samples of the pivot, inside each end

// The sort key of entry e, as the store holds it.
EntryStringView sort_key_of(int e) {
  const StyleState& style = g_run->style;
  const int index = e * style.string_entry_var_count + style.sort_key_variable;
  return read_entry_string(static_cast<int32_t>(index));
}

// The sort keys of the entries sorted, read and weighed once for the whole sort and kept end to
// end at their own lengths: the order is the same as with the keys read and weighed afresh for
// every comparison, and the store is not paged through again and again.
struct SortKeys {
  std::vector<uint8_t> text;
  std::vector<uint8_t> primary;    // the weights of the keys' units at the first level
  std::vector<uint8_t> secondary;  // and at the second
  std::vector<WeighedKey> keys;    // by entry number

  int compare(int x, int y) const {
    return compare_weighed_keys(keys[static_cast<size_t>(x)], keys[static_cast<size_t>(y)]);
  }
};

void read_sort_keys(SortKeys& keys) {
  const int count = g_run->cites.cite_count;
  // Escapes need weights wider than a byte; a run without them keeps the bytes.
  const bool wide = char_length(g_run->chars.char_length_of, ESCAPE_LEAD) == ESCAPE_LENGTH;
  std::vector<int64_t> text_starts(static_cast<size_t>(count));
  std::vector<int64_t> weight_starts(static_cast<size_t>(count));
  keys.keys.resize(static_cast<size_t>(count));
  for (int e = 0; e < count; ++e) {
    const EntryStringView key = sort_key_of(e);
    const size_t at = static_cast<size_t>(e);
    text_starts[at] = static_cast<int64_t>(keys.text.size());
    weight_starts[at] = static_cast<int64_t>(keys.primary.size());
    keys.text.insert(keys.text.end(), key.text, key.text + key.length);
    keys.keys[at].length = key.length;
    keys.keys[at].weight_length =
        wide ? weigh_wide_sort_key(key.text, key.length, keys.primary, keys.secondary)
             : weigh_sort_key(key.text, key.length, keys.primary, keys.secondary);
  }
  // The strings are whole now and no longer move.
  for (size_t at = 0; at < keys.keys.size(); ++at) {
    keys.keys[at].text = keys.text.data() + text_starts[at];
    keys.keys[at].primary = keys.primary.data() + weight_starts[at];
    keys.keys[at].secondary = keys.secondary.data() + weight_starts[at];
  }
}

// The Unicode meaning of the upper half of the internal code, for the codes that are no national
// letter: the Cork encoding's own characters. An 8-bit run passes such bytes through unchanged, so
// this is what they are inside the program whatever the character set.
constexpr uint16_t CORK_UPPER_HALF[128] = {
    0x0102, 0x0104, 0x0106, 0x010C, 0x010E, 0x011A, 0x0118, 0x011E,  // 128
    0x0139, 0x013D, 0x0141, 0x0143, 0x0147, 0x014A, 0x0150, 0x0154,  // 136
    0x0158, 0x015A, 0x0160, 0x015E, 0x0164, 0x0162, 0x0170, 0x016E,  // 144
    0x0178, 0x0179, 0x017D, 0x017B, 0x0132, 0x0130, 0x0111, 0x00A7,  // 152
    0x0103, 0x0105, 0x0107, 0x010D, 0x010F, 0x011B, 0x0119, 0x011F,  // 160
    0x013A, 0x013E, 0x0142, 0x0144, 0x0148, 0x014B, 0x0151, 0x0155,  // 168
    0x0159, 0x015B, 0x0161, 0x015F, 0x0165, 0x0163, 0x0171, 0x016F,  // 176
    0x00FF, 0x017A, 0x017E, 0x017C, 0x0133, 0x00A1, 0x00BF, 0x00A3,  // 184
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // 192
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // 200
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x0152,  // 208
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x1E9E,  // 216
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // 224
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // 232
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x0153,  // 240
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00DF,  // 248
};

// The characters of a sort key as code points: ASCII, national letters and escapes as the
// characters they are, the other codes of an 8-bit run as their Cork characters.
void code_points_of(const uint8_t* text, int length, std::vector<uint32_t>& code_points) {
  code_points.clear();
  for (int i = 0; i < length;) {
    int n = char_length_at(text + i);
    if (i + n > length) n = 1;
    const bool without_code_point = n == 1 && g_run->chars.code_point_of[text[i]] == 0;
    code_points.push_back(without_code_point && text[i] >= 128 ? CORK_UPPER_HALF[text[i] - 128]
                                                               : code_point_at(text + i));
    i += n;
  }
}

// The sort keys of a language: one collation key per entry, compared as bytes.
struct LanguageKeys {
  std::vector<uint8_t> bytes;
  std::vector<int64_t> starts;   // by entry number
  std::vector<int32_t> lengths;  // by entry number

  int compare(int x, int y) const {
    const size_t at_x = static_cast<size_t>(x);
    const size_t at_y = static_cast<size_t>(y);
    const int32_t common = lengths[at_x] < lengths[at_y] ? lengths[at_x] : lengths[at_y];
    const int c = common > 0 ? std::memcmp(bytes.data() + starts[at_x], bytes.data() + starts[at_y],
                                           static_cast<size_t>(common))
                             : 0;
    if (c != 0) return c;
    return lengths[at_x] < lengths[at_y] ? -1 : (lengths[at_x] > lengths[at_y] ? 1 : 0);
  }
};

void read_language_keys(const std::string& language, LanguageKeys& keys) {
  const int count = g_run->cites.cite_count;
  LanguageCollation collation(language);
  std::vector<uint32_t> code_points;
  keys.starts.resize(static_cast<size_t>(count));
  keys.lengths.resize(static_cast<size_t>(count));
  for (int e = 0; e < count; ++e) {
    const EntryStringView key = sort_key_of(e);
    code_points_of(key.text, key.length, code_points);
    keys.starts[static_cast<size_t>(e)] = static_cast<int64_t>(keys.bytes.size());
    keys.lengths[static_cast<size_t>(e)] = collation.append_sort_key(code_points, keys.bytes);
  }
}

template <typename Keys>
bool entry_precedes(const Keys& keys, int x, int y) {
  if (x == y) {
    print_both(MSG_DUPLICATE_SORT_KEY);
    report_confusion();
    finish_run();
  }
  const int c = keys.compare(x, y);
  if (c != 0) return c < 0;
  return x < y;
}

// Sorts positions left to right (both included) of the order.
template <typename Keys>
void sort_range(const Keys& keys, int32_t* order, int left, int right) {
  while (right - left >= INSERTION_SORT_LIMIT) {
    const int l = left + SAMPLE_INSET;
    const int m = (left + right) / 2;
    const int r = right - SAMPLE_INSET;
    int chosen;
    if (entry_precedes(keys, order[l], order[m])) {
      if (entry_precedes(keys, order[m], order[r])) {
        chosen = m;
      } else if (entry_precedes(keys, order[l], order[r])) {
        chosen = r;
      } else {
        chosen = l;
      }
    } else if (entry_precedes(keys, order[r], order[m])) {
      chosen = m;
    } else if (entry_precedes(keys, order[r], order[l])) {
      chosen = r;
    } else {
      chosen = l;
    }
    std::swap(order[left], order[chosen]);
    const int pivot = order[left];
    int i = left + 1;
    int j = right;
    do {
      // The samples left on either side of the pivot stop both scans; the bounds only guard.
      while (i <= right && entry_precedes(keys, order[i], pivot)) ++i;
      while (j > left && entry_precedes(keys, pivot, order[j])) --j;
      if (i < j) {
        std::swap(order[i], order[j]);
        ++i;
        --j;
      }
    } while (i != j + 1 && i <= j);
    std::swap(order[left], order[j]);
    sort_range(keys, order, left, j - 1);
    left = i;
  }
  for (int jj = left + 1; jj <= right; ++jj) {
    for (int k = jj; k >= left + 1 && !entry_precedes(keys, order[k - 1], order[k]); --k) {
      std::swap(order[k - 1], order[k]);
    }
  }
}

}  // namespace

void sort_entries(int left, int right) {
  const std::string& language = g_run->frame.options.sort_language;
  if (!language.empty()) {
    LanguageKeys keys;
    read_language_keys(language, keys);
    sort_range(keys, g_run->cites.entry_order.data(), left, right);
    return;
  }
  SortKeys keys;
  read_sort_keys(keys);
  sort_range(keys, g_run->cites.entry_order.data(), left, right);
}

}  // namespace varnok
