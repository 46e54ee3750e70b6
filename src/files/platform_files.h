// Text files as the rest of the program sees them, and the small layer over the Linux file system:
// drive letters have no counterpart (a leading letter and colon is dropped when a name is handed to
// the system), both the backslash and the slash separate directories (every backslash becomes a
// slash on disk), and a path exists when stat succeeds on it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace varnok {

// Bytes an input file reads at a time into its own block. The database file being read borrows a
// larger block (see lend_read_block).
constexpr int TEXT_BLOCK_SIZE = 4096;

// One of the program's files: closed while stream is null. A file open for reading is read a block
// at a time, into its own block or into one lent to it; the bytes from block_pos up to block_end
// are read from the file and not yet taken.
struct TextFile {
  FILE* stream = nullptr;
  uint8_t* lent_block = nullptr;  // a block lent to the file, or null while it uses its own
  uint32_t lent_block_size = 0;   // bytes
  uint32_t block_pos = 0;         // next byte to take
  uint32_t block_end = 0;         // bytes in the block
  int32_t lines_read = 0;         // lines taken by a UTF-8 run's reader, which names them
  std::array<uint8_t, TEXT_BLOCK_SIZE> own_block{};
};

// The name as the system sees it: without a leading drive letter and colon, with slashes for
// backslashes. Writes at most size - 1 characters and a terminator.
void to_system_name(char* destination, int size, const char* name);

// The name as the run holds it, from a name as the system gives it (a directory the system
// reports, a list of the environment, a path the TeX installation's search found): in a UTF-8 run
// its UTF-8 taken into internal codes, each byte that is not UTF-8 kept, so that to_system_name
// gives the same bytes back; in an 8-bit run the bytes as they are.
std::string from_system_name(const char* name);

// True when something (a file or a directory) exists under the name.
bool path_exists(const char* name);

// Opens the named file for reading; a directory is not a file and does not open.
bool open_file_for_reading(TextFile& file, const char* name);

// The block the file is read into.
inline uint8_t* read_block(TextFile& file) {
  return file.lent_block != nullptr ? file.lent_block : file.own_block.data();
}

// Reads the next block of the file, from block_pos 0; the number of bytes read, 0 at the end of the
// file (or when it is closed).
uint32_t fill_read_block(TextFile& file);

// Moves the bytes not yet taken to the front of the block and reads more after them; the number
// of bytes newly read, 0 at the end of the file (or when it is closed).
uint32_t refill_read_block_keeping(TextFile& file);

// Lets the file read into the block of size bytes (at least TEXT_BLOCK_SIZE) from now on, until it
// is closed; the bytes read ahead and not yet taken move into it.
void lend_read_block(TextFile& file, uint8_t* block, uint32_t size);

// Opens the named file for writing, replacing an existing file.
bool open_file_for_writing(TextFile& file, const char* name);

// Closes the file if it is open.
void close_file(TextFile& file);

// Closes an output file if it is open; false when some of what was written to it could not be
// written (a full disk, for one).
bool close_output_file(TextFile& file);

// The real absolute path of the directory named (which must exist), as the run holds names
// (from_system_name), into destination of size characters; false when it cannot be had or does
// not fit.
bool real_directory_path(char* destination, int size, const char* directory);

// The real absolute path of the running program, as the system keeps it (/proc/self/exe, every
// link resolved); false when it cannot be had.
bool running_program_path(std::string& path);

// True when both files are open and are one file on disk, whatever names or links led to them.
bool same_open_file(const TextFile& a, const TextFile& b);

}  // namespace varnok
