// Text files as the rest of the program sees them, and the small layer over the file system, the
// environment, the installation's look-up program and the terminal. Each system has its own
// implementation, chosen by the build: platform_files_posix.cc on Linux, where drive letters have
// no counterpart (a leading letter and colon is dropped when a name is handed to the system), both
// the backslash and the slash separate directories (every backslash becomes a slash on disk), and
// a path exists when stat succeeds on it; platform_files_windows.cc on Windows, where a drive
// letter is a drive and every name reaches the system in UTF-16. What is the same everywhere (the
// reading of a file in blocks) is in platform_files.cc.
//
// A system name is a name in the form the layer hands to the system and gets back from it: on Linux
// its bytes, on Windows its UTF-16 in UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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
  // A database that is not UTF-8, read in a UTF-8 run in the 8-bit set of "--bib-encoding".
  bool in_bib_encoding = false;
  std::array<uint8_t, TEXT_BLOCK_SIZE> own_block{};
};

// The system name of a name the run holds (in internal codes). On Linux: without a leading drive
// letter and colon, with slashes for backslashes; in a UTF-8 run the characters in UTF-8, in an
// 8-bit run the internal codes as they are. On Windows: drive letters and backslashes kept, the
// characters in UTF-8 in every run (in an 8-bit run each national letter by its code point, any
// other code as the Latin-1 character of its value). Writes at most size - 1 characters and a
// terminator.
void to_system_name(char* destination, int size, const char* name);

// A name in UTF-8 taken into internal codes, each byte that is not UTF-8 kept: the names of a
// UTF-8 run as the system gives them, on every system.
std::string internal_from_utf8(const char* name, size_t length);

// The name as the run holds it, from a system name (a directory the system reports, a list of the
// environment, a path the TeX installation's search found, a name given on the command line or at
// the prompt): in a UTF-8 run its UTF-8 taken into internal codes, each byte that is not UTF-8
// kept, so that to_system_name gives the same bytes back. In an 8-bit run on Linux the bytes as
// they are; on Windows its UTF-8 taken into the run's character set (a character the set lacks
// becomes "?", which no name on the disk holds).
std::string from_system_name(const char* name);
std::string from_system_name(const char* name, size_t length);

// The internal codes of a name given on the command line or at the prompt, as the run's messages
// show it: in a UTF-8 run as from_system_name takes it; in an 8-bit run on Linux each byte read in
// the run's character set, and on Windows as from_system_name takes it.
std::string internal_given_name(const char* name, size_t length);

// Sets the process up for its run and gives its arguments (without argv[0]) as system names. On
// Linux a terminal that goes away must not stop the run (the log and the bibliography are still
// written), so a broken pipe is ignored; on Windows the arguments are read from the command line
// in UTF-16, whatever the code page of the console.
std::vector<std::string> start_process(int argc, char** argv);

// The value of an environment variable as a system name; false when it is not set.
bool system_variable(const char* name, std::string& value);

// Whether a character separates the directories of a system name.
bool is_system_separator(char c);

// The length of the root that begins an absolute system name ("/" on Linux; "C:\", "C:/" or
// "\\server\share\" on Windows), 0 for a name that is not absolute.
size_t system_root_length(const std::string& name);

// How the TeX installation's variables (BIBINPUTS, BSTINPUTS) separate their directories: ":" on
// Linux, ";" on Windows, as the installation's own programs of each system read them. On Windows a
// directory that ends in "//" stands for itself and every directory below it.
char installation_list_separator();
bool installation_lists_search_below();

// True when a regular file exists under the system name.
bool is_system_file(const std::string& name);

// The names of the directories directly inside a directory (its system name), in the order the
// system gives them, "." and ".." left out.
std::vector<std::string> system_subdirectories(const std::string& directory);

// The names of the regular files directly inside a directory (its system name), in the order the
// system gives them.
std::vector<std::string> system_files(const std::string& directory);

// Runs a program found on the PATH by its bare name, with the arguments as they are (never
// through a shell), its input empty and its errors discarded; true when it ran and ended with
// exit code 0, with what it wrote to its output.
bool run_found_program(const char* program, const std::vector<std::string>& arguments,
                       std::string& output);

// The terminal for the run: its output binary (a line ends with a line feed alone), and under
// "--utf8" a Windows console switched to UTF-8 until restore_terminal. Linux has nothing to do.
void prepare_terminal(bool utf8);
void restore_terminal();

// True when something (a file or a directory) exists under the name.
bool path_exists(const char* name);

// Opens the named file for reading; a directory is not a file and does not open.
bool open_file_for_reading(TextFile& file, const char* name);

// Makes the file read from the stream, which the system has just opened, from its start.
void adopt_read_stream(TextFile& file, FILE* stream);

// The block the file is read into.
inline uint8_t* read_block(TextFile& file) {
  return file.lent_block != nullptr ? file.lent_block : file.own_block.data();
}

// Makes the file read again from its start; false when its stream cannot go back (a pipe), and
// then nothing has changed.
bool rewind_read_file(TextFile& file);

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

// An output file written under a new name beside the file it is to replace, and put in that file's
// place with one rename once it is whole; until then the file it replaces stays as it was.
struct ReplacementFile {
  std::string new_name;  // the system name of the file being written; empty while there is none
  std::string target;    // the system name of the file it replaces; a link is followed to the
                         // file it points to, so that the link stays a link
  // On Linux the target's folder, held open, and the names of both files in it: a path as long as
  // the system allows still has room for the new file's longer name.
  int folder = -1;
  std::string new_part;
  std::string target_part;
};

// Opens file for writing as the replacement of the named file (a name the run holds). The target
// must be one the system would let the run write: a file that can be opened for writing, or none
// yet. The new file is made beside the target, in its folder, under a name no other run can have
// (the target's name, ".new-", this process's number and a count), with exclusive creation. False
// when the target cannot be written or no new file can be made.
bool open_replacement_file(TextFile& file, const char* name, ReplacementFile& replacement);

// True when the target of the replacement is the file open in other (a link may lead to it).
bool replaces_open_file(const ReplacementFile& replacement, const TextFile& other);

// Puts the new file, already closed, in the target's place with one rename (on Windows MoveFileExW
// with MOVEFILE_REPLACE_EXISTING); false when that fails, the new file then removed.
bool put_replacement_in_place(ReplacementFile& replacement);

// Removes the new file (closed or not); the target stays as it was. Safe within an interrupt.
void remove_replacement_file(const ReplacementFile& replacement);

// From now on an interrupt (SIGINT, SIGTERM and SIGHUP on Linux; Ctrl-C, Ctrl-Break and the
// closing of the console on Windows) first calls on_interrupt and then ends the process as it
// would have ended it. on_interrupt may only remove files and write with write_at_once.
void catch_interrupts(void (*on_interrupt)());

// Writes the text to the stream's file at once, past its buffer (within an interrupt, where the
// buffer cannot be flushed).
void write_at_once(FILE* stream, const char* text);

// On Windows a name whose last part, up to its first dot, is one of the system's devices (AUX,
// CON, NUL, PRN, COM1 to COM9, LPT1 to LPT9, in any case): no file can have such a name, so it is
// never opened (a system name). False on Linux, where these are names like any other.
bool is_device_name(const char* name);

// The real absolute path of the directory named (which must exist), as the run holds names
// (from_system_name), into destination of size characters; false when it cannot be had or does
// not fit.
bool real_directory_path(char* destination, int size, const char* directory);

// The real absolute path of the running program, as the system keeps it (on Linux /proc/self/exe,
// every link resolved; on Windows the module's own file name); false when it cannot be had.
bool running_program_path(std::string& path);

// True when both files are open and are one file on disk, whatever names or links led to them.
bool same_open_file(const TextFile& a, const TextFile& b);

}  // namespace varnok
