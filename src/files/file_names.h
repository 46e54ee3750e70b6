// The one file-name buffer in which the names of the files named by input are assembled (a stored
// name, then an extension), the 8 + 3 shortening every such name gets before it reaches the system,
// and the opening of files by the name in the buffer. A name formed from input has at most
// FILE_NAME_SIZE characters; under large tables or long names at most the file-name size of the
// run, the buffer growing as longer names arrive. Under long names no name is shortened: it
// reaches the system whole, as formed, blanks included (only the command line can give a name
// with a blank: in an auxiliary file a blank ends an argument).
#pragma once

#include <cstdint>
#include <vector>

#include "text/string_pool.h"

namespace varnok {

struct TextFile;

constexpr int FILE_NAME_SIZE = 128;  // characters of a name formed from input

struct FileNames {
  // Positions 1 to file_name_capacity() hold the name and whatever follows it (blanks after an
  // extension was appended); one terminator position follows. FILE_NAME_SIZE positions in a
  // designed run.
  std::vector<uint8_t> file_name_buffer = blank_buffer(FILE_NAME_SIZE);
  int32_t file_name_length = 0;  // 0 to file_name_capacity()

  static std::vector<uint8_t> blank_buffer(int32_t capacity) {
    std::vector<uint8_t> blanks(static_cast<size_t>(capacity) + 2, ' ');
    blanks[0] = 0;
    blanks[static_cast<size_t>(capacity) + 1] = 0;
    return blanks;
  }
};

// The positions the buffer has now for a name.
int32_t file_name_capacity();

// Under large tables, make the buffer hold names of length characters, doubling it (never past the
// file-name size of the run); the new positions are blanks. The caller has checked the size.
void grow_file_name_buffer(int32_t length);

// The room to give short_file_name and to_short_name for the system form of a name formed from
// input, terminator included: FILE_NAME_SIZE in a designed run, a name of the file-name size of the
// run and its terminator under large tables or long names.
int short_name_size();

// Copies pooled string s (internal codes, untranslated) into the buffer. Ends the run with the
// file-name overflow when it is longer than the file-name size of the run.
void start_file_name(StrId s);

// Copies a name given as text (from the command line or the prompt, used as given) into the buffer;
// the caller has checked that it fits with its extension within the file-name size of the run.
void start_file_name_from_text(const char* name, int length);

// Appends pooled string x and fills the rest of the buffer with blanks. Ends the run with the
// file-name overflow when the name and the extension together are longer than the file-name size
// of the run.
void append_file_extension(StrId x);

// Replaces the buffer's content with the text, cut to the file-name size of the run.
void set_file_name(const char* name, int length);

// The name now in the buffer, as a terminated text: destination holds file_name_length + 1
// characters.
void file_name_text(char* destination);

// Copies the source name into destination (size characters with the terminator) in 8 + 3 form:
// each name part keeps at most 8 characters and each extension at most 3; a drive prefix is kept;
// the name ends at the first blank.
void to_short_name(char* destination, int size, const char* source);

// Open the file under the system form of the name in the buffer (its 8 + 3 form, or under long
// names the name as formed, blanks included); true when it was opened. A file is opened for reading as
// an input of the run (open_input_file).
bool open_for_reading(TextFile& file);
bool open_for_writing(TextFile& file);

// The system form of the name in the buffer, as opened by the two functions above.
void short_file_name(char* destination, int size);

// Opens the named file for reading as an input of the run. A file the run is writing (its log or
// its bibliography, under whatever name) does not open: the run would read its own output back,
// and every message about it would give it more to read.
bool open_input_file(TextFile& file, const char* name);

// Terminal only: "File name `NAME' is too long", the name as typed.
void report_name_too_long(const char* name, int length);

// Terminal only: "I couldn't open file name `NAME'", the name in the buffer with its extension.
void report_cannot_open_name();

// Terminal only, after report_cannot_open_name under a long option: the absolute name of the
// folder the name in the buffer was looked for in (a folder that is not there, as named).
void report_folder_looked_in();

}  // namespace varnok
