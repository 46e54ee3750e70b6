// The scanners that every file reader walks its line with. Each (but skip_spaces) marks where it
// began in scan_start and moves scan_pos forward over the characters it accepts, so that the token
// just scanned is the stretch from scan_start up to scan_pos; nothing is copied.
#pragma once

#include <cstdint>

namespace varnok {

// Each returns true when it stopped before the end of the line (at the character looked for).
bool scan_to_char(uint8_t c);
bool scan_to_char_or_space(uint8_t c);
bool scan_to_either(uint8_t c1, uint8_t c2);
bool scan_to_either_or_space(uint8_t c1, uint8_t c2);
bool scan_to_any_of_three(uint8_t c1, uint8_t c2, uint8_t c3);

// The position of the first of c1, c2 and c3 in the line at or after from, or line_length when
// none follows. Moves neither scan position.
int find_any_of_three(int from, uint8_t c1, uint8_t c2, uint8_t c3);
// The same, stopping at white space too.
int find_any_of_three_or_space(int from, uint8_t c1, uint8_t c2, uint8_t c3);

// True when at least one letter was passed.
bool scan_letters();

// Moves over white space; true when something is left on the line. Leaves scan_start alone.
bool skip_spaces();

// Scan decimal digits (after an optional "-" for the signed form) into scanned_number, with 32-bit
// wrap-around; true when at least one digit was passed.
bool scan_unsigned_integer();
bool scan_signed_integer();

// Scans an identifier (a run of identifier characters not beginning with a digit) and sets
// id_scan_result by what follows it: one of the three stop characters, white space or the end of
// the line, or anything else.
void scan_identifier_token(uint8_t c1, uint8_t c2, uint8_t c3);

// True when the scan position has reached the end of the line.
bool scan_at_end();

}  // namespace varnok
