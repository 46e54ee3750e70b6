// The "sort" command's ordering of the entries: entry_order permuted so that the entries stand in
// the Czech order of their "sort.key$" values, equal keys by entry number. The order is a strict
// total one, so the result is the same as that of any correct sort.
#pragma once

namespace varnok {

// Sorts positions left to right (both included) of entry_order: a quicksort with a median-of-three
// pivot that leaves ranges of up to ten positions to insertion sort. Ends the run with the
// confusion "Duplicate sort key" if an entry is ever compared with itself.
void sort_entries(int left, int right);

}  // namespace varnok
