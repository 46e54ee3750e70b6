#include "store/entry_string_store.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "database/read_command.h"
#include "frame/messages.h"
#include "frame/process_end.h"
#include "frame/run.h"
#include "store/store_messages.h"
#include "store/temporary_file.h"

namespace varnok {

namespace {

EntryStringStore& store() { return g_run->store; }

// What a value without characters points to, so that a view never holds a null address.
constexpr uint8_t NO_CHARACTERS[1] = {ENTRY_SLOT_END};

// The text is compacted only when its unused part exceeds both what is held and what a pass over
// the places costs, and never for less than this many characters.
constexpr int64_t COMPACTION_MINIMUM = 1 << 20;

FILE* error_stream() { return store().error_stream != nullptr ? store().error_stream : stderr; }

// The store's own failures bypass the messages and the end-of-run summary, and leave the temporary
// file where it is.
[[noreturn]] void fail_store(int exit_code) {
  std::fflush(error_stream());
  end_process(exit_code);
}

[[noreturn]] void report_internal_vm_error(int code) {
  std::fprintf(error_stream(), MSG_INTERNAL_VM_ERROR, code);
  fail_store(EXIT_INTERNAL_VM_ERROR);
}

// The number of buffers VMPAGES asks for: a whole number, at most PAGE_COUNT; anything else (or
// nothing) asks for all of them.
int requested_buffer_count() {
  const char* value = std::getenv("VMPAGES");
  if (value == nullptr || value[0] == '\0') return PAGE_COUNT;
  int count = 0;
  for (const char* p = value; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return PAGE_COUNT;
    // Past the limit more digits change nothing, and the count cannot overflow.
    if (count <= PAGE_COUNT) count = count * 10 + (*p - '0');
  }
  return count > PAGE_COUNT ? PAGE_COUNT : count;
}

// Creates the temporary file under the first free name in its place.
void create_temp_file() {
  EntryStringStore& s = store();
  TemporaryFileHandle file = NO_TEMPORARY_FILE;
  if (create_temporary_file(s.temp_file_name.data(), s.temp_file_name.size(), file)) {
    s.temp_file = file;
    s.temp_file_open = true;
    return;
  }
  // The name shown is the last one tried.
  std::fprintf(error_stream(), MSG_CANNOT_CREATE_TEMP_FILE, s.temp_file_name.data());
  fail_store(EXIT_CANNOT_CREATE_TEMP_FILE);
}

int64_t file_position(int16_t file_page) { return static_cast<int64_t>(file_page) * PAGE_SIZE; }

// Writes a whole page at its file position; false when fewer than PAGE_SIZE bytes could be written.
bool write_file_page(const uint8_t* buffer, int16_t file_page) {
  return write_temporary_file(store().temp_file, buffer, PAGE_SIZE, file_position(file_page));
}

// Reads a whole page from its file position; false when fewer than PAGE_SIZE bytes are there.
bool read_file_page(uint8_t* buffer, int16_t file_page) {
  return read_temporary_file(store().temp_file, buffer, PAGE_SIZE, file_position(file_page));
}

// Makes page p the most recently used: it leaves its place in the recency list and becomes the
// head. When it was the tail, the buffered part of the list now ends just before it.
void move_to_head(int16_t p) {
  EntryStringStore& s = store();
  PageDescriptor& page = s.descriptors[p];
  if (p == s.tail) s.tail = page.previous;
  s.descriptors[page.previous].next = page.next;
  if (page.next != -1) s.descriptors[page.next].previous = page.previous;
  page.next = s.head;
  page.previous = -1;
  s.descriptors[s.head].previous = p;
  s.head = p;
}

// Gives page p, which holds no buffer, the buffer of the least recently used page, saving that
// page first when it was written, and fills the buffer with p's file copy or, when p was never
// saved, with question marks.
void bring_into_memory(int16_t p) {
  EntryStringStore& s = store();
  // The victim is checked before the file is made, so that a store that was never set up fails
  // without leaving a file behind.
  const int16_t v = s.tail;
  PageDescriptor& victim = s.descriptors[v];
  if (victim.buffer == nullptr) report_internal_vm_error(VM_ERROR_VICTIM_WITHOUT_BUFFER);
  if (!s.temp_file_open) create_temp_file();
  s.tail = victim.previous;
  PageDescriptor& page = s.descriptors[p];
  page.buffer = victim.buffer;
  victim.buffer = nullptr;
  if ((victim.flags & PAGE_DIRTY) != 0) {
    // A page keeps the file page it was given at its first save for the whole run.
    if (victim.file_page == -1) victim.file_page = static_cast<int16_t>(s.next_file_page++);
    if (!write_file_page(page.buffer, victim.file_page)) {
      std::fputs(MSG_CANNOT_WRITE_TEMP_FILE, error_stream());
      fail_store(EXIT_TEMP_FILE_IO);
    }
    victim.flags = static_cast<uint8_t>(victim.flags & ~PAGE_DIRTY);
  }
  if (page.file_page == -1) {
    std::memset(page.buffer, '?', PAGE_SIZE);
  } else if (!read_file_page(page.buffer, page.file_page)) {
    std::fputs(MSG_CANNOT_READ_TEMP_FILE, error_stream());
    fail_store(EXIT_TEMP_FILE_IO);
  }
}

// Walks the recency list from the head and ends the run with an internal error at the first
// descriptor that breaks the invariant.
void check_recency_list() {
  const EntryStringStore& s = store();
  int16_t before = -1;
  int16_t current = s.head;
  for (int step = 0; step < PAGE_COUNT; ++step) {
    if (current == -1) report_internal_vm_error(VM_ERROR_LIST_ENDS_EARLY);
    const PageDescriptor& d = s.descriptors[current];
    if (d.previous != before) report_internal_vm_error(VM_ERROR_WRONG_PREVIOUS);
    if ((current == s.tail) != (step + 1 == s.buffer_count)) {
      report_internal_vm_error(VM_ERROR_WRONG_TAIL);
    }
    if ((d.buffer != nullptr) != (step < s.buffer_count)) {
      report_internal_vm_error(VM_ERROR_WRONG_BUFFER);
    }
    before = current;
    current = d.next;
  }
  if (current != -1) report_internal_vm_error(VM_ERROR_LIST_DOES_NOT_END);
}

// Makes room for index among the places: the table doubles (from the designed number of values),
// up to the ceiling of entry strings; an index the ceiling does not cover still gets its place.
void grow_entry_string_places(int32_t index) {
  std::vector<EntryStringPlace>& places = store().values.places;
  const int64_t ceiling = g_run->capacities.max_entry_strings;
  int64_t size = static_cast<int64_t>(places.size()) * 2;
  if (size < MAX_ENTRY_STRINGS) size = MAX_ENTRY_STRINGS;
  if (size > ceiling) size = ceiling;
  if (size <= index) size = static_cast<int64_t>(index) + 1;
  places.resize(static_cast<size_t>(size));
}

// Copies every value to a new text, end to end in index order, each with no more room than its
// length; the unused characters are gone.
void compact_entry_strings() {
  EntryStringText& v = store().values;
  std::vector<uint8_t> text;
  text.reserve(static_cast<size_t>(v.room_held));
  for (EntryStringPlace& place : v.places) {
    const uint8_t* chars = v.text.data() + place.start;
    place.start = static_cast<int64_t>(text.size());
    text.insert(text.end(), chars, chars + place.length);
    place.room = place.length;
  }
  v.room_held = static_cast<int64_t>(text.size());
  v.text.swap(text);
}

// Gives value index, whose room is too small for length characters, new room at the end of the
// text and copies the characters there. Its old room becomes unused. A value that outgrows room
// it had is given half as much again, so that one growing a little at a time moves seldom; a
// first value gets its length.
void move_entry_string(const uint8_t* chars, int32_t length, int32_t index) {
  EntryStringText& v = store().values;
  EntryStringPlace& place = v.places[static_cast<size_t>(index)];
  const int64_t wanted = place.room == 0 ? length : length + static_cast<int64_t>(length) / 2;
  const int32_t room = static_cast<int32_t>(wanted < INT32_MAX ? wanted : INT32_MAX);
  v.room_held -= place.room;
  place.length = 0;
  place.room = 0;
  const int64_t unused = static_cast<int64_t>(v.text.size()) - v.room_held;
  const int64_t pass = static_cast<int64_t>(v.places.size() * sizeof(EntryStringPlace));
  const int64_t ceiling = g_run->capacities.entry_string_characters;
  const bool past_ceiling = static_cast<int64_t>(v.text.size()) + room > ceiling;
  if (past_ceiling || (unused > v.room_held && unused > pass && unused > COMPACTION_MINIMUM)) {
    compact_entry_strings();
  }
  if (static_cast<int64_t>(v.text.size()) + room > ceiling) {
    report_overflow();
    print_both(MSG_ENTRY_STRING_CHARACTERS, static_cast<long>(ceiling));
    finish_run();
  }
  place.start = static_cast<int64_t>(v.text.size());
  v.text.insert(v.text.end(), chars, chars + length);
  v.text.resize(v.text.size() + static_cast<size_t>(room - length));
  place.length = length;
  place.room = room;
  v.room_held += room;
}

EntryStringView read_from_memory(int32_t index) {
  const EntryStringText& v = store().values;
  if (index < 0 || static_cast<size_t>(index) >= v.places.size()) return {NO_CHARACTERS, 0};
  const EntryStringPlace& place = v.places[static_cast<size_t>(index)];
  if (place.length == 0) return {NO_CHARACTERS, 0};
  return {v.text.data() + place.start, place.length};
}

void write_to_memory(const uint8_t* text, int32_t length, int32_t index) {
  // A value ends at its first end mark, as it does in a slot, so that it reads back the same.
  const void* mark = std::memchr(text, ENTRY_SLOT_END, static_cast<size_t>(length));
  if (mark != nullptr) length = static_cast<int32_t>(static_cast<const uint8_t*>(mark) - text);
  EntryStringText& v = store().values;
  if (static_cast<size_t>(index) >= v.places.size()) grow_entry_string_places(index);
  EntryStringPlace& place = v.places[static_cast<size_t>(index)];
  if (length <= place.room) {
    if (length > 0) std::memmove(v.text.data() + place.start, text, static_cast<size_t>(length));
    place.length = length;
  } else {
    move_entry_string(text, length, index);
  }
}

}  // namespace

void init_entry_string_store() {
  // Only a test sets a store up twice; the buffers of the first setting go back first.
  release_entry_string_store_memory();
  EntryStringStore& s = store();
  if (g_run->capacities.large_tables) {
    // The values take memory as they are written; there are no pages to obtain.
    s.in_memory = true;
    s.started = true;
    return;
  }
  s.buffer_count = 0;
  s.paging_in_effect = false;
  s.temp_file_open = false;
  s.next_file_page = 0;
  // The heap does not run out here before all buffers are had, so VMPAGES plays its part: the
  // allocation after that many buffers counts as failed. No reserve is held back meanwhile, since
  // the heap is not drained.
  const int wanted = requested_buffer_count();
  bool allocation_failed = false;
  for (int i = 0; i < PAGE_COUNT; ++i) {
    PageDescriptor& d = s.descriptors[i];
    d.buffer = nullptr;
    if (!allocation_failed) {
      // Cleared, so that a page saved before all its slots were written carries no stale heap
      // bytes.
      if (i < wanted) d.buffer = static_cast<uint8_t*>(std::calloc(1, PAGE_SIZE));
      if (d.buffer == nullptr) {
        allocation_failed = true;
        s.paging_in_effect = true;
      } else {
        ++s.buffer_count;
      }
    }
    d.file_page = -1;
    d.flags = 0;
    d.next = static_cast<int16_t>(i + 1);
    d.previous = static_cast<int16_t>(i - 1);
  }
  if (s.buffer_count == 0) {
    std::fputs(MSG_OUT_OF_MEMORY, error_stream());
    fail_store(EXIT_OUT_OF_MEMORY);
  }
  s.head = 0;
  s.tail = static_cast<int16_t>(s.buffer_count - 1);
  s.descriptors[0].previous = -1;
  s.descriptors[PAGE_COUNT - 1].next = -1;
  s.started = true;
}

uint8_t* locate_entry_slot(int32_t index, bool for_writing) {
  EntryStringStore& s = store();
  const int16_t p = static_cast<int16_t>(index / SLOTS_PER_PAGE);
  // Without paging every page keeps its buffer and the order of the list does not matter.
  if (s.paging_in_effect && p != s.head) move_to_head(p);
  PageDescriptor& page = s.descriptors[p];
  if (page.buffer == nullptr) bring_into_memory(p);
  if (for_writing) page.flags |= PAGE_DIRTY;
  return page.buffer + (index % SLOTS_PER_PAGE) * ENTRY_SLOT_SIZE;
}

EntryStringView read_entry_string(int32_t index) {
  if (store().in_memory) return read_from_memory(index);
  const uint8_t* slot = locate_entry_slot(index, false);
  const void* end = std::memchr(slot, ENTRY_SLOT_END, ENTRY_SLOT_SIZE);
  const int32_t length = end != nullptr
                             ? static_cast<int32_t>(static_cast<const uint8_t*>(end) - slot)
                             : ENTRY_SLOT_SIZE;
  return {slot, length};
}

void write_entry_string(const uint8_t* text, int32_t length, int32_t index) {
  if (store().in_memory) {
    write_to_memory(text, length, index);
    return;
  }
  // The slot must keep its end mark, whatever a caller hands in.
  if (length > ENTRY_SLOT_SIZE - 1) length = ENTRY_SLOT_SIZE - 1;
  uint8_t* slot = locate_entry_slot(index, true);
  std::memcpy(slot, text, static_cast<size_t>(length));
  slot[length] = ENTRY_SLOT_END;
}

void read_entry_string(uint8_t* area, int32_t index) {
  if (store().in_memory) {
    const EntryStringView value = read_from_memory(index);
    const int32_t length = value.length < ENTRY_SLOT_SIZE ? value.length : ENTRY_SLOT_SIZE - 1;
    std::memcpy(area, value.text, static_cast<size_t>(length));
    area[length] = ENTRY_SLOT_END;
    return;
  }
  std::memcpy(area, locate_entry_slot(index, false), ENTRY_SLOT_SIZE);
}

void write_entry_string(const uint8_t* area, int32_t index) {
  if (store().in_memory) {
    const void* end = std::memchr(area, ENTRY_SLOT_END, ENTRY_SLOT_SIZE);
    const int32_t length = end != nullptr
                               ? static_cast<int32_t>(static_cast<const uint8_t*>(end) - area)
                               : ENTRY_SLOT_SIZE;
    write_to_memory(area, length, index);
    return;
  }
  std::memcpy(locate_entry_slot(index, true), area, ENTRY_SLOT_SIZE);
}

void close_entry_string_store() {
  EntryStringStore& s = store();
  if (s.temp_file_open) {
    close_temporary_file(s.temp_file);
    remove_temporary_file(s.temp_file_name.data());
    s.temp_file = NO_TEMPORARY_FILE;
    s.temp_file_open = false;
  }
  // A run that ends before start-up has set the store up has no list to check, and neither has a
  // store in memory.
  if (s.started && !s.in_memory) check_recency_list();
}

void release_entry_string_store_memory() {
  if (g_run == nullptr) return;
  EntryStringStore& s = store();
  for (PageDescriptor& d : s.descriptors) {
    std::free(d.buffer);
    d.buffer = nullptr;
  }
  if (s.temp_file_open) {
    close_temporary_file(s.temp_file);
    s.temp_file = NO_TEMPORARY_FILE;
    s.temp_file_open = false;
  }
  s.buffer_count = 0;
  s.paging_in_effect = false;
  s.started = false;
  s.in_memory = false;
  std::vector<uint8_t>().swap(s.values.text);
  std::vector<EntryStringPlace>().swap(s.values.places);
  s.values.room_held = 0;
}

}  // namespace varnok
