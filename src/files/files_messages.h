// Every text the file layer prints, in the order they are described.
#pragma once

namespace varnok {

constexpr char MSG_FILE_EQUALS[] = "File=";
constexpr char MSG_NAME_COMMA[] = ",\n";
constexpr char MSG_FILE_WITH_EXTENSION[] = "File=%s, extension=";
constexpr char MSG_FOUND_FILE[] = "file=%s,";
constexpr char MSG_NAME_TOO_LONG[] = "File name `%.*s' is too long\n";
constexpr char MSG_CANNOT_OPEN_NAME[] = "I couldn't open file name `%s'\n";
constexpr char MSG_STYLE_PLACES[] =
    "The style file was looked for %s; the styles that come with varnok: %s\n";
// Without long names the styles that come with varnok are not looked for: the line says which
// option finds them.
constexpr char MSG_STYLE_PLACES_UNDER_LONG_NAMES[] =
    "The style file was looked for %s; the styles that come with varnok, found under --long-names "
    "or --modern: %s\n";
constexpr char MSG_STYLE_PLACES_NO_STYLES[] =
    "The style file was looked for %s; no styles that come with varnok were found\n";
constexpr char MSG_FOLDER_LOOKED_IN[] = "I looked in the folder %s\n";

}  // namespace varnok
