// Text files as the rest of the program sees them, and the small layer over the Linux file system:
// drive letters have no counterpart (a leading letter and colon is dropped when a name is handed to
// the system), both the backslash and the slash separate directories (every backslash becomes a
// slash on disk), and a path exists when stat succeeds on it.
#pragma once

#include <cstdio>

namespace varnok {

// One of the program's files: closed while stream is null.
struct TextFile {
  FILE* stream = nullptr;
};

// The name as the system sees it: without a leading drive letter and colon, with slashes for
// backslashes. Writes at most size - 1 characters and a terminator.
void to_system_name(char* destination, int size, const char* name);

// True when something (a file or a directory) exists under the name.
bool path_exists(const char* name);

// Opens the named file for reading; a directory is not a file and does not open.
bool open_file_for_reading(TextFile& file, const char* name);

// Opens the named file for writing, replacing an existing file.
bool open_file_for_writing(TextFile& file, const char* name);

// Closes the file if it is open.
void close_file(TextFile& file);

// Closes an output file if it is open; false when some of what was written to it could not be
// written (a full disk, for one).
bool close_output_file(TextFile& file);

// The real absolute path of the directory named (which must exist), into destination of size
// characters; false when it cannot be had or does not fit.
bool real_directory_path(char* destination, int size, const char* directory);

}  // namespace varnok
