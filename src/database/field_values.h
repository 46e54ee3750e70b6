// The values of database files: of an entry's fields, of "preamble" and of "string" commands. A
// value is one or more parts joined by "#": a quoted text, a braced text, a number or a macro name.
// Its text is built in the scratch buffer (at most SCRATCH_CAPACITY characters) with every run of
// white space and line ends made one space and macros replaced by their texts, and is then stored
// as a pooled string: in the field table, as the next preamble text, or as a macro's text. A value
// that is not stored is still scanned and its syntax errors reported, but nothing is built and no
// macro is looked up. Storing a cross reference counts it, or adds a position for the key named.
#pragma once

#include <cstdint>

namespace varnok {

// Scans the value at the scan position and stores it as the item being read asks. True, with the
// scan position at the first non-white character after the value; false when an error has been
// reported and the item is to be abandoned.
bool read_field_value();

// Scans one part of a value that is stored, building its text, and the white space after it.
bool scan_value_part();

// Scans a part of a value that is stored between a double quote or "{" (at the scan position) and
// closing_char, a double quote or "}", outside braces; the text between keeps its inner braces.
bool scan_delimited_part(uint8_t closing_char);

// Appends one space to the value and skips white space, across lines.
bool compress_white_space();

// Appends one character to the value; false, with the error reported, when the value is full.
bool append_char(uint8_t c);

// Ends the run with the overflow of the field table when n field values do not fit.
void check_field_capacity(long n);

}  // namespace varnok
