// Characters that came from input, written back in the external character set: the one place that
// knows how the bibliography, the log and the terminal get them. In an 8-bit run each internal code
// is one byte of the code page, a table look-up. Under "--utf8" ASCII is written as it is, a
// national letter as its UTF-8, an escape as the UTF-8 of its code point, and a kept byte as the
// byte itself, so that every character is written back as it came. In every character set a
// control character (and the invalid code) is written as a blank and the tab as a tab.
#pragma once

#include <cstdint>
#include <cstdio>

namespace varnok {

enum class ExternalForm : uint8_t {
  AsRead,           // every character as it is
  WhiteSpaceBlank,  // white space as blanks: the context lines of an error
  Line,             // every character as it is, then a line end: a line of the bibliography
};

// Writes the internal codes text[0 .. length) to the stream in the external character set.
void write_external_text(FILE* stream, const uint8_t* text, int length, ExternalForm form);

// The external form of one character, as a text for a "%s" of a message.
struct ExternalChar {
  char text[8];
};

// The external form of the character that begins at p.
ExternalChar external_char_at(const uint8_t* p);

}  // namespace varnok
