// The one line buffer that every reader of auxiliary, database and style files fills, a line at a
// time, translated to internal codes and without trailing white space; and the scratch buffer, the
// one work area in which text is assembled or folded outside the line.
#pragma once

#include <array>
#include <cstdint>

namespace varnok {

struct TextFile;

constexpr int BUFFER_SIZE = 3000;       // characters of one input line
constexpr int SCRATCH_CAPACITY = 3000;  // characters of the scratch buffer

enum class IdScanResult : uint8_t {
  NoIdentifier = 0,      // nothing scanned
  StopCharFollows = 1,   // one of the three stop characters follows
  OtherCharFollows = 2,  // some other character follows
  SpaceFollows = 3,      // white space or the end of the line follows
};

struct LineBuffer {
  std::array<uint8_t, BUFFER_SIZE + 1> buffer{};  // internal codes; one spare position at the end
  int32_t line_length = 0;                       // characters of the current line
  int32_t scan_start = 0;  // the token just scanned runs from scan_start up to scan_pos
  int32_t scan_pos = 0;
  int32_t scanned_number = 0;  // value found by the last integer scanner
  IdScanResult id_scan_result = IdScanResult::NoIdentifier;
  std::array<uint8_t, SCRATCH_CAPACITY> scratch_buffer{};
  int32_t scratch_length = 0;  // characters in use
};

// Reads the next line of the file into the line buffer, translated to internal codes, with its
// trailing white space removed. Returns false, with an empty line, when the file has no more
// characters. Ends the run with the buffer overflow when a line (as read, before its trailing white
// space is removed) is longer than BUFFER_SIZE. Leaves the scan positions alone.
bool read_line(TextFile& file);

// True when the file has no more characters to read.
bool at_end_of_file(TextFile& file);

}  // namespace varnok
