// The entry-string store's temporary file as the system makes it: its place, its exclusive creation
// under the first free name, reads and writes of whole pages at their positions, closing and
// removal. Each system has its own implementation, chosen by the build: temporary_file_posix.cc on
// Linux, temporary_file_windows.cc on Windows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnok {

// An open temporary file: a file descriptor on Linux, a handle on Windows.
using TemporaryFileHandle = intptr_t;
constexpr TemporaryFileHandle NO_TEMPORARY_FILE = -1;

// Creates the temporary file: in the directory TMP names when it is set and is a directory, else
// in the root of the current drive when a file can be made there, else in the current directory;
// under the first name "vm0" to "vm999999" that nothing has there yet. The creation is exclusive,
// so a file or a link that is already there is never opened; its number is skipped. True with the
// file open in file and its name in name (size characters with the terminator); false with the
// last name tried in name.
bool create_temporary_file(char* name, size_t size, TemporaryFileHandle& file);

// Writes (reads) count bytes at the position of the file; false when fewer could be written (read).
bool write_temporary_file(TemporaryFileHandle file, const uint8_t* bytes, size_t count,
                          int64_t position);
bool read_temporary_file(TemporaryFileHandle file, uint8_t* bytes, size_t count, int64_t position);

void close_temporary_file(TemporaryFileHandle file);
void remove_temporary_file(const char* name);

}  // namespace varnok
