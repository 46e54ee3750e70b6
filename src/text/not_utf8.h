// Bytes that are not UTF-8 in a UTF-8 run, and the bibliography. Each such byte is kept and written
// back as it came; a bibliography that holds one stops the next LaTeX run, so when one reaches it
// the run ends with an error that names the files it came from and what to do about each.
//
// Every line read with such bytes is noted with its file: the file's count of such lines, the
// 8-bit sets in which every such line reads as national letters, and the words holding such bytes
// (each distinct word once). Every line of the bibliography holding such bytes notes its words
// too. At the end a word written is traced to the files that hold it; where none does, to those
// that hold it as part of a word (a word cut by the style or broken at the end of a line); where
// none does either, to those that hold one of its bytes. Only lines with such bytes cost anything.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "text/char_sets.h"
#include "text/string_pool.h"

namespace varnok {

struct TextFile;

// The 8-bit sets a file that is not UTF-8 may be read as, in the order they are tried: bit k of a
// set of them stands for GUESSED_SETS[k].
constexpr CodePage GUESSED_SETS[] = {CodePage::Cp1250, CodePage::Iso8859_2, CodePage::Cp852};
constexpr int GUESSED_SET_COUNT = 3;
constexpr uint8_t ALL_GUESSED_SETS = (1u << GUESSED_SET_COUNT) - 1;

// The guessed sets in which every byte from 128 up of bytes[0 .. count) is a national letter (ASCII
// reads alike in all of them).
uint8_t sets_reading_as_letters(const uint8_t* bytes, size_t count);

// One file that held bytes that are not UTF-8.
struct NotUtf8File {
  StrId name = 0;       // as the messages name the file
  StrId extension = 0;  // its extension where the name has none, else 0
  bool database = false;
  bool in_bib_encoding = false;  // read in the set of "--bib-encoding"
  int32_t lines = 0;             // its lines that hold such bytes
  uint8_t reads_as = ALL_GUESSED_SETS;
  std::set<std::string> words;  // its words with such bytes, as gathered (internal codes)
  std::bitset<256> kept_bytes;  // the bytes it holds that are not UTF-8
  bool reached_bibliography = false;
};

struct NotUtf8Trace {
  std::vector<NotUtf8File> files;       // in the order they were first met
  std::set<std::string> written_words;  // the words with such bytes the bibliography got
};

// Notes a line of the file, read under UTF-8, holding bytes that are not UTF-8: the internal codes
// codes[0 .. length) as taken from the file, before the line is put in composed form.
void note_line_not_utf8(const TextFile& file, const uint8_t* codes, int length);

// Notes the words with kept bytes in a line written to the bibliography (internal codes); nothing
// when it holds none.
void note_bibliography_line(const uint8_t* codes, int length);

// When bytes that are not UTF-8 reached the bibliography: one message, counted as an error, with a
// line for each file they came from.
void report_bibliography_not_utf8();

}  // namespace varnok
