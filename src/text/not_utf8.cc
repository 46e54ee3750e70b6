#include "text/not_utf8.h"

#include <array>
#include <bitset>
#include <cstring>

#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/characters.h"
#include "text/text_messages.h"
#include "text/utf8.h"

namespace varnok {

namespace {

NotUtf8Trace& trace() { return g_run->not_utf8; }

// For each guessed set, which bytes are national letters in it.
struct GuessTables {
  std::array<std::array<bool, 256>, GUESSED_SET_COUNT> letter{};
  GuessTables() {
    for (int k = 0; k < GUESSED_SET_COUNT; ++k) {
      const std::array<uint8_t, 256> letters = national_letters_by_byte(GUESSED_SETS[k]);
      for (int b = 0; b < 256; ++b) letter[k][b] = letters[b] != 0;
    }
  }
};

const GuessTables& guess_tables() {
  static const GuessTables tables;
  return tables;
}

// The name of a set in the messages, and the value of "--bib-encoding" that reads it.
const char* set_name(CodePage set) {
  switch (set) {
    case CodePage::Cp1250:
      return "Windows-1250";
    case CodePage::Iso8859_2:
      return "ISO 8859-2";
    case CodePage::Cp852:
      return "code page 852";
    case CodePage::Kamenicky:
      return "Kamenicky";
    case CodePage::PcLatin2:
      return "PC Latin 2";
    case CodePage::Koi8Cs:
      return "KOI8-CS";
    default:
      return "Cork";
  }
}

const char* option_value(CodePage set) {
  switch (set) {
    case CodePage::Cp1250:
      return "cp1250";
    case CodePage::Iso8859_2:
      return "iso8859-2";
    default:
      return "cp852";
  }
}

// The record of the file, made when its first such line is met.
NotUtf8File& record_of(const TextFile& file) {
  const FrameState& frame = g_run->frame;
  const AuxState& aux = g_run->aux;
  const std::vector<TextFile>& databases = frame.database_files;
  NotUtf8File named;
  if (&file == &frame.style_file) {
    named.name = aux.style_file_name;
    named.extension = g_run->names.extension_bst;
  } else if (!databases.empty() && &file >= &databases.front() && &file <= &databases.back()) {
    named.name = aux.database_names[static_cast<size_t>(aux.database_count)];
    named.extension = g_run->names.extension_bib;
    named.database = true;
  } else {
    named.name = aux.aux_name[static_cast<size_t>(aux.aux_level)];
  }
  std::vector<NotUtf8File>& files = trace().files;
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    if (it->name == named.name && it->extension == named.extension) return *it;
  }
  named.in_bib_encoding = file.in_bib_encoding;
  files.push_back(std::move(named));
  return files.back();
}

bool is_ascii_alphanumeric(uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Adds each word of codes[0 .. length) that holds a kept byte to words, and the kept bytes to
// bytes. A word runs between ASCII characters other than letters and digits (white space,
// punctuation, braces), so that the braces and the punctuation a style adds or drops do not count;
// its ASCII and national letters are taken in small letters, as a style may change their case (a
// kept byte has no case).
void gather_words(const uint8_t* codes, int length, std::set<std::string>& words,
                  std::bitset<256>* bytes) {
  const std::array<uint8_t, 256>& lengths = g_run->chars.char_length_of;
  std::string word;
  bool kept = false;  // the word holds a kept byte
  auto end_word = [&]() {
    if (kept) words.insert(word);
    word.clear();
    kept = false;
  };
  int i = 0;
  while (i < length) {
    const uint8_t c = codes[i];
    if (lengths[c] == ESCAPE_LENGTH && length - i >= ESCAPE_LENGTH) {
      const uint32_t value = escape_value(codes + i);
      if (value >= KEPT_BYTE_BASE) {
        kept = true;
        if (bytes != nullptr) bytes->set(value - KEPT_BYTE_BASE);
      }
      word.append(reinterpret_cast<const char*>(codes + i), ESCAPE_LENGTH);
      i += ESCAPE_LENGTH;
      continue;
    }
    if (c < 128 && !is_ascii_alphanumeric(c)) {
      end_word();
    } else {
      word.push_back(static_cast<char>(lower_char(c)));
    }
    ++i;
  }
  end_word();
}

// The kept bytes of a word gathered.
std::bitset<256> kept_bytes_of(const std::string& word) {
  std::bitset<256> bytes;
  const auto* codes = reinterpret_cast<const uint8_t*>(word.data());
  const int length = static_cast<int>(word.size());
  const std::array<uint8_t, 256>& lengths = g_run->chars.char_length_of;
  for (int i = 0; i < length;) {
    if (lengths[codes[i]] == ESCAPE_LENGTH && length - i >= ESCAPE_LENGTH) {
      const uint32_t value = escape_value(codes + i);
      if (value >= KEPT_BYTE_BASE) bytes.set(value - KEPT_BYTE_BASE);
      i += ESCAPE_LENGTH;
    } else {
      ++i;
    }
  }
  return bytes;
}

// Whether the file holds the word written: as one of its words, or (whole set false) as a part of
// one, a word cut by the style or at the end of a line.
bool holds(const NotUtf8File& file, const std::string& written, bool whole) {
  if (whole) return file.words.count(written) != 0;
  for (const std::string& word : file.words) {
    if (word.find(written) != std::string::npos) return true;
  }
  return false;
}

void print_file_line(const NotUtf8File& file) {
  print_pool_string(file.name);
  if (file.extension != 0) print_pool_string(file.extension);
  if (file.lines == 1) {
    print_both(MSG_NOT_UTF8_ONE_LINE);
  } else {
    print_both(MSG_NOT_UTF8_LINES, static_cast<long>(file.lines));
  }
  if (file.in_bib_encoding) {
    print_both(MSG_NOR_IN_SET, set_name(g_run->frame.options.bib_encoding));
    return;
  }
  for (int k = 0; k < GUESSED_SET_COUNT; ++k) {
    if ((file.reads_as & (1u << k)) == 0) continue;
    if (file.database) {
      print_both(MSG_READS_AS_WITH_OPTION, set_name(GUESSED_SETS[k]),
                 option_value(GUESSED_SETS[k]));
    } else {
      print_both(MSG_READS_AS, set_name(GUESSED_SETS[k]));
    }
    return;
  }
  print_both(MSG_READS_AS_NONE);
}

}  // namespace

uint8_t sets_reading_as_letters(const uint8_t* bytes, size_t count) {
  const GuessTables& tables = guess_tables();
  uint8_t sets = ALL_GUESSED_SETS;
  for (size_t i = 0; i < count && sets != 0; ++i) {
    const uint8_t b = bytes[i];
    if (b < 0x80) continue;
    for (int k = 0; k < GUESSED_SET_COUNT; ++k) {
      if (!tables.letter[k][b]) sets &= static_cast<uint8_t>(~(1u << k));
    }
  }
  return sets;
}

void note_line_not_utf8(const TextFile& file, const uint8_t* codes, int length) {
  NotUtf8File& record = record_of(file);
  ++record.lines;
  gather_words(codes, length, record.words, &record.kept_bytes);
  if (record.reads_as == 0 || record.in_bib_encoding) return;
  // The line's bytes from 128 up as the file has them: a national letter and any other character
  // by their UTF-8, a kept byte as itself.
  const CharTables& t = g_run->chars;
  std::string bytes;
  uint8_t utf8[UTF8_MAX_BYTES];
  for (int i = 0; i < length;) {
    const uint8_t c = codes[i];
    if (t.char_length_of[c] == ESCAPE_LENGTH && length - i >= ESCAPE_LENGTH) {
      const uint32_t value = escape_value(codes + i);
      if (value >= KEPT_BYTE_BASE) {
        bytes.push_back(static_cast<char>(value - KEPT_BYTE_BASE));
      } else {
        bytes.append(reinterpret_cast<const char*>(utf8),
                     static_cast<size_t>(encode_utf8(value, utf8)));
      }
      i += ESCAPE_LENGTH;
      continue;
    }
    if (c >= 128 && t.code_point_of[c] != 0) {
      bytes.append(reinterpret_cast<const char*>(utf8),
                   static_cast<size_t>(encode_utf8(t.code_point_of[c], utf8)));
    }
    ++i;
  }
  record.reads_as &=
      sets_reading_as_letters(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void note_bibliography_line(const uint8_t* codes, int length) {
  if (length <= 0 || std::memchr(codes, ESCAPE_LEAD, static_cast<size_t>(length)) == nullptr) {
    return;
  }
  gather_words(codes, length, trace().written_words, nullptr);
}

void report_bibliography_not_utf8() {
  NotUtf8Trace& t = trace();
  if (t.written_words.empty()) return;
  // Each word written is traced to the files that hold it, else to those that hold it as part of
  // a word, else to those that hold one of its kept bytes.
  for (const std::string& written : t.written_words) {
    bool traced = false;
    for (const bool whole : {true, false}) {
      for (NotUtf8File& file : t.files) {
        if (holds(file, written, whole)) file.reached_bibliography = traced = true;
      }
      if (traced) break;
    }
    if (traced) continue;
    const std::bitset<256> bytes = kept_bytes_of(written);
    for (NotUtf8File& file : t.files) {
      if ((file.kept_bytes & bytes).any()) file.reached_bibliography = true;
    }
  }
  bool named = false;
  for (const NotUtf8File& file : t.files) {
    if (!file.reached_bibliography) continue;
    print_file_line(file);
    named = true;
  }
  if (!named) print_both(MSG_BIBLIOGRAPHY_NOT_UTF8, g_run->frame.bbl_name.data());
  note_error();
}

}  // namespace varnok
