// "purify$" under "--tex-accents": a letter written with a TeX accent command is that letter. The
// accents are the control symbols \' \` \^ \" \~ \= \. and the one-letter control words \u \v \H
// \r \c \k; their argument is an ASCII letter, \i or \j, given bare (\v C, \'a, \'\i) or in braces
// (\v{C}, \'{\i}), with blanks allowed between the accent and its argument and inside the braces
// around the letter. A command is recognized wherever a backslash starts it: inside a special
// character, and anywhere else in the text at any brace level. It stands for the composed letter:
// the national letter's internal code where the letter has one (under every character set), the
// escape of any other composed letter under "--utf8", and otherwise the base letter alone, as the
// designed walk gives it inside a special character. Everything else of the text is purified as
// without the option.
#pragma once

#include <cstdint>
#include <optional>

namespace varnok {

// A TeX accent command over a letter, found at its backslash.
struct AccentedLetter {
  int end = 0;              // the position right after the command and its argument
  uint8_t base = 0;         // the ASCII letter under the accent ("i" for \i, "j" for \j)
  uint32_t code_point = 0;  // the composed letter, or 0 when the two compose into none
};

// Reads an accent command with its argument whose backslash is at text[start] (of length codes);
// nothing when no such command starts there. The blanks after a bare \i or \j belong to that
// control word, as in TeX, and are passed over with it.
std::optional<AccentedLetter> match_tex_accent(const uint8_t* text, int start, int length);

// Writes the internal form of the letter at out (one code, or an escape under "--utf8"); gives the
// number of codes written.
int write_accented_letter(const AccentedLetter& letter, uint8_t* out);

// Purifies the text of the scratch buffer in place, as "purify$" does under "--tex-accents". The
// result may be longer than the text (an escape for a three-character command); past the scratch
// capacity the run ends with the buffer overflow.
void purify_with_tex_accents();

}  // namespace varnok
