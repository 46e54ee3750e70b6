// Every text the text store prints, in the order they are described.
#pragma once

namespace varnok {

constexpr char MSG_NUMBER_OF_STRINGS[] = "number of strings %0d\n";
constexpr char MSG_HASH_SIZE[] = "hash size %0d\n";
constexpr char MSG_INVALID_UTF8[] = "Warning--invalid UTF-8 in line %0ld of file ";

}  // namespace varnok
