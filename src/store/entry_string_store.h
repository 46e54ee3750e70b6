// The values of string entry variables, kept in pages in memory and, when memory runs short, in a
// temporary file that is removed at the end of the run.
#pragma once

namespace varnok {

struct EntryStringStore {
  bool temporary_file_created = false;
};

// Obtains the page buffers at start-up.
void init_entry_string_store();

// Closes and removes the temporary file, if one was created.
void close_entry_string_store();

}  // namespace varnok
