#include "store/entry_string_store.h"

namespace varnok {

// No string entry variable is stored yet: the store takes no pages and makes no temporary file.
void init_entry_string_store() {}

void close_entry_string_store() {}

}  // namespace varnok
