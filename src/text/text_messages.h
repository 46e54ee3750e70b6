// Every text the text store prints, in the order they are described.
#pragma once

namespace varnok {

constexpr char MSG_NUMBER_OF_STRINGS[] = "number of strings %0d\n";
constexpr char MSG_HASH_SIZE[] = "hash size %0d\n";
// A line with bytes that are not UTF-8 is warned of as every warning with a place is: the warning,
// then its line and file on a line of their own, which editors read to show the place.
constexpr char MSG_INVALID_UTF8[] = "Warning--invalid UTF-8\n";
constexpr char MSG_INVALID_UTF8_LINE_OF_FILE[] = "--line %0ld of file ";

}  // namespace varnok
