// The one line buffer that every reader of auxiliary, database and style files fills, a line at a
// time, translated to internal codes and without trailing white space; and the scratch buffer, the
// one work area in which text is assembled or folded outside the line.
#pragma once

#include <cstdint>
#include <vector>

#include "text/composed_form.h"

namespace varnok {

struct TextFile;
enum class CodePage : uint16_t;

// Reads one line of a file into the line buffer: the reader of the run's character set.
using LineReader = bool (*)(TextFile& file);

// The reader of the 8-bit character sets: a table look-up per byte.
bool read_8bit_line(TextFile& file);

constexpr int BUFFER_SIZE = 3000;       // characters of one input line
constexpr int SCRATCH_CAPACITY = 3000;  // characters of the scratch buffer

enum class IdScanResult : uint8_t {
  NoIdentifier = 0,      // nothing scanned
  StopCharFollows = 1,   // one of the three stop characters follows
  OtherCharFollows = 2,  // some other character follows
  SpaceFollows = 3,      // white space or the end of the line follows
};

// Positions past the end of the line buffer's capacity that a sixteen-character comparison may
// read.
constexpr int LINE_BUFFER_SLACK = 16;

struct LineBuffer {
  // Internal codes; the capacity (line_capacity) is followed by one spare position and the slack.
  std::vector<uint8_t> buffer = std::vector<uint8_t>(BUFFER_SIZE + 1 + LINE_BUFFER_SLACK);
  int32_t line_capacity = BUFFER_SIZE;  // characters a line may have now
  int32_t line_length = 0;              // characters of the current line
  int32_t scan_start = 0;  // the token just scanned runs from scan_start up to scan_pos
  int32_t scan_pos = 0;
  int32_t scanned_number = 0;  // value found by the last integer scanner
  IdScanResult id_scan_result = IdScanResult::NoIdentifier;
  std::vector<uint8_t> scratch_buffer = std::vector<uint8_t>(SCRATCH_CAPACITY);
  int32_t scratch_length = 0;               // characters in use
  LineReader line_reader = read_8bit_line;  // chosen with the character set
  std::vector<uint8_t> composed_codes;      // under "--utf8", a line being put in composed form
  ComposingTable composing;                 // and what may change that form
};

// Under large tables, make the line buffer hold lines of at least length characters, or the scratch
// buffer at least length characters, growing it to twice its size or more. The caller has checked
// length against the capacity's ceiling (g_run->capacities); a designed run never grows. Growing
// moves the buffer: no pointer into it survives the call.
void grow_line_buffer(int32_t length);
void grow_scratch_buffer(int32_t length);

// Makes the scratch buffer hold at least length characters, length being within the ceiling.
inline void reserve_scratch(LineBuffer& line, int32_t length) {
  if (length > static_cast<int32_t>(line.scratch_buffer.size())) grow_scratch_buffer(length);
}

// Chooses the line reader for the character set, once, as its tables are built.
void choose_line_reader(CodePage code_page);

// Reads the next line of the file into the line buffer, translated to internal codes, with its
// trailing white space removed. Returns false, with an empty line, when the file has no more
// characters. Ends the run with the buffer overflow when a line (as read, before its trailing white
// space is removed) is longer than the buffer size of the run, in internal codes; under large
// tables the buffer grows on the way, which moves it. Leaves the scan positions alone.
//
// Under "--utf8" a line is UTF-8: ASCII and the national letters take one internal code each,
// every other character an escape, and every byte that is not UTF-8 is kept as an escape of its
// own; a line holding such bytes gets one warning naming its file and line, and is noted with its
// file (text/not_utf8.h). A byte-order mark at the start of a file is passed over. The line is put
// in Unicode's composed form (NFC), never across a kept byte: a letter written decomposed is the
// composed letter from here on. The buffer size applies to the line as read, before it is
// composed. A database read in the set of "--bib-encoding" (its TextFile says so) takes ASCII and
// the set's national letters as their internal codes and keeps every other byte as a byte that is
// not UTF-8 is kept.
bool read_line(TextFile& file);

// True when the file has no more characters to read.
bool at_end_of_file(TextFile& file);

// Reads the file on from where its stream stands (the block is filled anew) and tells whether all
// of it is UTF-8, a character cut by the end of the file counting as not UTF-8. The file is then
// read past the first byte that is not: the caller reads it again from its start
// (rewind_read_file).
bool read_whole_file_as_utf8(TextFile& file);

}  // namespace varnok
