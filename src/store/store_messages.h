// Every text the entry-string store prints, in the order they are described, and its exit codes.
// They go to the standard error stream only, never to the log; the overflow of the store in memory
// is reported on both streams, as every exceeded capacity is.
#pragma once

namespace varnok {

constexpr char MSG_OUT_OF_MEMORY[] = "\n*** Out of memory\n";
constexpr char MSG_CANNOT_CREATE_TEMP_FILE[] = "\n*** Cannot create temporary file %s\n";
constexpr char MSG_CANNOT_WRITE_TEMP_FILE[] = "\n*** Cannot write to temporary file\n";
constexpr char MSG_CANNOT_READ_TEMP_FILE[] = "\n*** Cannot read from temporary file\n";
constexpr char MSG_INTERNAL_VM_ERROR[] = "\n*** Internal vm error: %d\n";

// Under large tables, after "Sorry---you've exceeded Quillon's ", like every other capacity.
constexpr char MSG_ENTRY_STRING_CHARACTERS[] = "entry-string characters %0ld\n";

constexpr int EXIT_OUT_OF_MEMORY = 10;
constexpr int EXIT_CANNOT_CREATE_TEMP_FILE = 20;
constexpr int EXIT_TEMP_FILE_IO = 21;  // a short write or a short read
constexpr int EXIT_INTERNAL_VM_ERROR = 250;

// The numbers an internal error reports.
constexpr int VM_ERROR_VICTIM_WITHOUT_BUFFER = 1;
constexpr int VM_ERROR_LIST_ENDS_EARLY = 90;  // -1 reached before all descriptors were visited
constexpr int VM_ERROR_WRONG_PREVIOUS = 91;   // a previous link that does not point back
constexpr int VM_ERROR_WRONG_TAIL = 92;       // the tail is not the buffer_count-th descriptor
constexpr int VM_ERROR_WRONG_BUFFER = 93;     // a buffer where none belongs, or none where one does
constexpr int VM_ERROR_LIST_DOES_NOT_END = 94;  // the last descriptor has a next

}  // namespace varnok
