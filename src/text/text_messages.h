// Every text the text store prints, in the order they are described.
#pragma once

namespace varnok {

constexpr char MSG_NUMBER_OF_STRINGS[] = "number of strings %0d\n";
constexpr char MSG_HASH_SIZE[] = "hash size %0d\n";
// A line with bytes that are not UTF-8 is warned of as every warning with a place is: the warning,
// then its line and file on a line of their own, which editors read to show the place.
constexpr char MSG_INVALID_UTF8[] = "Warning--invalid UTF-8\n";
constexpr char MSG_INVALID_UTF8_LINE_OF_FILE[] = "--line %0ld of file ";
// When such bytes reach the bibliography: a line for each file they came from, its name first,
// then how many of its lines hold them, then what to do.
constexpr char MSG_NOT_UTF8_ONE_LINE[] = " is not in UTF-8 (1 line)";
constexpr char MSG_NOT_UTF8_LINES[] = " is not in UTF-8 (%0ld lines)";
constexpr char MSG_READS_AS_WITH_OPTION[] =
    "; it reads as %s: save it in UTF-8, or run with --bib-encoding=%s\n";
constexpr char MSG_READS_AS[] = "; it reads as %s: save it in UTF-8\n";
constexpr char MSG_READS_AS_NONE[] = ": save it in UTF-8\n";
constexpr char MSG_NOR_IN_SET[] = ", nor in %s: save it in UTF-8\n";
// Such bytes that no file read holds.
constexpr char MSG_BIBLIOGRAPHY_NOT_UTF8[] = "%s holds bytes that are not UTF-8\n";

}  // namespace varnok
