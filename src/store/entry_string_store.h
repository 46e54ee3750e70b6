// The values of string entry variables. A designed run keeps them in 3000 slots of 101 bytes,
// grouped eight to a page. The pages live in buffers on the heap, as many as were obtained at
// start-up (VMPAGES of them, 376 when it is not set), and the pages without a buffer of their own
// are kept in a temporary file that is created when the first of them is needed and removed at the
// end of the run. A value in a slot is its characters followed by the end mark; the bytes after
// the mark do not count. The rest of the program hands values in and out with their lengths;
// paging is invisible to it.
//
// The descriptors of all pages form one recency list: walking it from the head visits all 376, the
// first buffer_count of them hold buffers and the others do not, and the tail is the last one that
// holds a buffer. The least recently used buffered page (the tail) gives up its buffer when a page
// without one is used.
//
// Under large tables the store lives wholly in memory instead: every value is kept at its own
// length, end to end with the others in one text, and neither pages, VMPAGES nor the temporary
// file take part. A value rewritten no longer than the room it had stays in place; a longer one
// moves to the end of the text, and the text is compacted when more of it lies unused than is
// held.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "store/temporary_file.h"

namespace varnok {

constexpr int ENTRY_SLOT_SIZE = 101;  // bytes: up to 100 characters and the end mark
constexpr int SLOTS_PER_PAGE = 8;
constexpr int PAGE_SIZE = SLOTS_PER_PAGE * ENTRY_SLOT_SIZE;  // 808 bytes
constexpr int PAGE_COUNT = 376;                              // pages 0 to 375: 3008 slots
// The longest directory the temporary file may be made in: the system's limit for a path.
constexpr int TEMP_DIRECTORY_LIMIT = 4095;
// The temporary file is "vm" and a number of at most six digits, so that its name keeps to 8
// characters; a number whose name exists already is skipped.
constexpr int TEMP_NAME_LAST_NUMBER = 999999;
// The directory, a slash and the name.
constexpr int TEMP_NAME_SIZE = TEMP_DIRECTORY_LIMIT + 1 + 8;

constexpr uint8_t ENTRY_SLOT_END = 127;  // ends a value in its slot

constexpr uint8_t PAGE_DIRTY = 1;  // descriptor flag: written since last saved to the file

struct PageDescriptor {
  uint8_t* buffer = nullptr;  // PAGE_SIZE bytes holding the page, or none
  int16_t file_page = -1;     // the page's copy in the temporary file; -1: never written there
  int16_t next = -1;          // recency list: the next less recently used descriptor, -1 at the end
  int16_t previous = -1;      // the next more recently used descriptor, -1 at the head
  uint8_t flags = 0;          // PAGE_DIRTY
};

// Where one value lies in the text of the store in memory.
struct EntryStringPlace {
  int64_t start = 0;   // offset of its first character in the text
  int32_t length = 0;  // characters of the value
  int32_t room = 0;    // characters it may take in place, at least length
};

// The store in memory, under large tables. Every character of the text belongs to the room of one
// value or is unused; unused characters come from values that moved.
struct EntryStringText {
  std::vector<uint8_t> text;             // the values end to end
  std::vector<EntryStringPlace> places;  // one per index up to the highest written so far
  int64_t room_held = 0;                 // the rooms of all places together
};

// A value as the store gives it out: its characters and their number. The characters lie inside
// the store and stay valid until the store is next used (a read may give a page's buffer to
// another page, a write may move the text).
struct EntryStringView {
  const uint8_t* text;
  int32_t length;
};

struct EntryStringStore {
  bool in_memory = false;  // under large tables: values at their own length, no pages
  EntryStringText values;
  std::array<PageDescriptor, PAGE_COUNT> descriptors{};
  int16_t head = 0;               // the most recently used descriptor
  int16_t tail = 0;               // the least recently used descriptor that holds a buffer
  int32_t buffer_count = 0;       // buffers obtained at start-up, 1 to PAGE_COUNT
  bool paging_in_effect = false;  // fewer than PAGE_COUNT buffers were obtained
  bool started = false;           // init_entry_string_store has set the store up
  bool temp_file_open = false;
  TemporaryFileHandle temp_file = NO_TEMPORARY_FILE;  // while open
  std::array<char, TEMP_NAME_SIZE + 1> temp_file_name{};
  int32_t next_file_page = 0;    // the file page the next first-time eviction receives
  FILE* error_stream = nullptr;  // where the fatal messages go; null: standard error
};

// Sets the store up at start-up, once the capacities of the run are known. Under large tables it
// keeps the values in memory and takes nothing yet. Otherwise it obtains the page buffers: VMPAGES
// of them when it holds a whole number from 1 to 376, else 376; it ends the run with "Out of
// memory" (code 10) when no buffer at all can be had, which is also what VMPAGES=0 gives.
void init_entry_string_store();

// Gives value index: in a slot, its characters up to the end mark (all 101 bytes when the slot has
// none, as one of a page never written holds); in memory, the characters last written there (none
// for an index never written). The view is good until the store is next used. A slot may end the
// run as locate_entry_slot does.
EntryStringView read_entry_string(int32_t index);

// Stores length characters of text as value index. A slot takes at most 100 of them and the end
// mark (the callers cut a value to the entry-string size first); in memory the value is kept
// whole. Either way a character with the code of the end mark ends the value. The text must not
// lie inside the store. A slot may end the run as locate_entry_slot does.
void write_entry_string(const uint8_t* text, int32_t length, int32_t index);

// Copies slot index (0 to 2999) into the ENTRY_SLOT_SIZE bytes at area. In memory: the value's
// first 100 characters and the end mark.
void read_entry_string(uint8_t* area, int32_t index);

// Copies the ENTRY_SLOT_SIZE bytes at area into slot index (0 to 2999). In memory: the characters
// up to the end mark, or all 101 when there is none.
void write_entry_string(const uint8_t* area, int32_t index);

// Gives the address of the slot in memory, bringing its page into a buffer and making it the most
// recently used; marks the page written when for_writing. The address is good for one copy only.
// Ends the run with code 20 when the temporary file cannot be created, with 21 when it cannot be
// written or read back, and with an internal error (code 250) when the recency list has no buffer
// to give. Only for a store of slots.
uint8_t* locate_entry_slot(int32_t index, bool for_writing);

// Closes and removes the temporary file, if one was created, and checks the recency list. Ends the
// run with an internal error (code 250) when the list is inconsistent. A store in memory has
// neither.
void close_entry_string_store();

// Frees the page buffers (or the values in memory) and closes the temporary file without removing
// it, leaving a store that holds nothing. The end of the process does this by itself; a run that is
// thrown away without ending the process (a test) calls it.
void release_entry_string_store_memory();

}  // namespace varnok
