// The pass over what a database file holds but the run does not keep: the fields of entries that
// are not cited, and values of fields the style does not declare. Most of a large database is read
// this way, so these walks keep the line, the position and its end in locals and look only at the
// characters that shape an entry: white space, the field names, "=", "#", braces and quotes. Every
// error is reported from the same state as by the general scanners, with the same messages.
#pragma once

namespace varnok {

// The fields of an entry that is not stored, from the scan position (a non-white character where a
// "," or the closer is expected) to the end of the entry: past the closer, or where an error was
// reported.
void pass_unstored_fields();

// Passes over a value that is not stored, from the scan position, with the checks and the reports
// of the storing scan but without building anything. True, with the scan position at the first
// non-white character after the value; false when an error has been reported.
bool pass_field_value();

}  // namespace varnok
