#include "style/sorting.h"

#include <utility>
#include <vector>

#include "auxfile/cite_table.h"
#include "engine/execute.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "style/czech_collation.h"
#include "style/style_messages.h"

namespace varnok {

namespace {

constexpr int INSERTION_SORT_LIMIT = 10;  // right - left below this: insertion sort
constexpr int SAMPLE_INSET = 4;           // the outer samples of the pivot, inside each end

// The sort keys of the entries sorted, read and weighed once for the whole sort and kept end to
// end at their own lengths: the order is the same as with the keys read and weighed afresh for
// every comparison, and the store is not paged through again and again.
struct SortKeys {
  std::vector<uint8_t> text;
  std::vector<uint8_t> primary;    // the weights of the keys' units at the first level
  std::vector<uint8_t> secondary;  // and at the second
  std::vector<WeighedKey> keys;    // by entry number
};

void read_sort_keys(SortKeys& keys) {
  const StyleState& style = g_run->style;
  const int count = g_run->cites.cite_count;
  std::vector<int64_t> text_starts(static_cast<size_t>(count));
  std::vector<int64_t> weight_starts(static_cast<size_t>(count));
  keys.keys.resize(static_cast<size_t>(count));
  for (int e = 0; e < count; ++e) {
    const int index = e * style.string_entry_var_count + style.sort_key_variable;
    const EntryStringView key = read_entry_string(static_cast<int32_t>(index));
    const size_t at = static_cast<size_t>(e);
    text_starts[at] = static_cast<int64_t>(keys.text.size());
    weight_starts[at] = static_cast<int64_t>(keys.primary.size());
    keys.text.insert(keys.text.end(), key.text, key.text + key.length);
    keys.keys[at].length = key.length;
    keys.keys[at].units = weigh_sort_key(key.text, key.length, keys.primary, keys.secondary);
  }
  // The strings are whole now and no longer move.
  for (size_t at = 0; at < keys.keys.size(); ++at) {
    keys.keys[at].text = keys.text.data() + text_starts[at];
    keys.keys[at].primary = keys.primary.data() + weight_starts[at];
    keys.keys[at].secondary = keys.secondary.data() + weight_starts[at];
  }
}

bool entry_precedes(const SortKeys& keys, int x, int y) {
  if (x == y) {
    print_both(MSG_DUPLICATE_SORT_KEY);
    report_confusion();
    finish_run();
  }
  const int c =
      compare_weighed_keys(keys.keys[static_cast<size_t>(x)], keys.keys[static_cast<size_t>(y)]);
  if (c != 0) return c < 0;
  return x < y;
}

// Sorts positions left to right (both included) of the order.
void sort_range(const SortKeys& keys, int32_t* order, int left, int right) {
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
  SortKeys keys;
  read_sort_keys(keys);
  sort_range(keys, g_run->cites.entry_order.data(), left, right);
}

}  // namespace varnok
