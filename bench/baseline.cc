// The yardstick of the benchmark: the least work that any reader of a database file must do. It
// reads the file in blocks of the size varnok reads a database with, splits it into lines at a line
// feed, a carriage return or the pair of both (a last line without a line end is a line),
// translates every byte into the internal code with varnok's own table, drops the trailing white
// space and counts what it read. Nothing is parsed and nothing is kept.
//
//   varnok_baseline [/c | /k | /8 | /p | /i | /o] FILE
//
// Prints the number of lines and of characters kept; exit code 0, or 1 when the arguments are
// wrong, the file cannot be read or a line is longer than varnok accepts.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "database/database_reader.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/line_input.h"

namespace varnok {
namespace {

struct Switch {
  char letter;
  CodePage code_page;
};
constexpr std::array<Switch, 6> SWITCHES = {{{'c', CodePage::Cork},
                                             {'k', CodePage::Kamenicky},
                                             {'8', CodePage::Cp852},
                                             {'p', CodePage::PcLatin2},
                                             {'i', CodePage::Iso8859_2},
                                             {'o', CodePage::Koi8Cs}}};

bool code_page_of(const char* argument, CodePage& code_page) {
  if ((argument[0] != '/' && argument[0] != '-') || argument[1] == '\0' || argument[2] != '\0') {
    return false;
  }
  for (const Switch& s : SWITCHES) {
    if (argument[1] == s.letter || argument[1] == s.letter - 'a' + 'A') {
      code_page = s.code_page;
      return true;
    }
  }
  return false;
}

struct Reader {
  std::array<uint8_t, DATABASE_BLOCK_SIZE> block;
  size_t pos = 0;
  size_t end = 0;
  std::array<uint8_t, BUFFER_SIZE> line;
  uint64_t lines = 0;
  uint64_t characters = 0;
};

int read_file(FILE* stream, const std::array<uint8_t, 256>& to_internal, Reader& r) {
  size_t length = 0;
  bool in_line = false;  // bytes of a line not yet ended have been read
  while (true) {
    if (r.pos == r.end) {
      r.pos = 0;
      r.end = std::fread(r.block.data(), 1, r.block.size(), stream);
      if (r.end == 0) break;
    }
    const uint8_t* from = r.block.data() + r.pos;
    const size_t available = r.end - r.pos;
    const void* line_feed = std::memchr(from, '\n', available);
    size_t n =
        line_feed ? static_cast<size_t>(static_cast<const uint8_t*>(line_feed) - from) : available;
    const void* carriage_return = std::memchr(from, '\r', n);
    if (carriage_return)
      n = static_cast<size_t>(static_cast<const uint8_t*>(carriage_return) - from);
    const bool ended = line_feed != nullptr || carriage_return != nullptr;
    if (length + n > BUFFER_SIZE) {
      std::fprintf(stderr, "a line longer than %d characters\n", BUFFER_SIZE);
      return 1;
    }
    uint8_t* to = r.line.data() + length;
    for (size_t i = 0; i < n; ++i) to[i] = to_internal[from[i]];
    length += n;
    r.pos += n;
    in_line = true;
    if (!ended) continue;  // the line goes on in the next block
    const uint8_t line_end = r.block[r.pos++];
    if (line_end == '\r') {
      if (r.pos == r.end) {
        r.pos = 0;
        r.end = std::fread(r.block.data(), 1, r.block.size(), stream);
      }
      if (r.pos < r.end && r.block[r.pos] == '\n') ++r.pos;
    }
    while (length > 0 && is_white_space(r.line[length - 1])) --length;
    ++r.lines;
    r.characters += length;
    length = 0;
    in_line = false;
  }
  if (in_line) {
    while (length > 0 && is_white_space(r.line[length - 1])) --length;
    ++r.lines;
    r.characters += length;
  }
  if (std::ferror(stream)) {
    std::fprintf(stderr, "the file could not be read\n");
    return 1;
  }
  return 0;
}

int run_baseline(int argc, char** argv) {
  CodePage code_page = CodePage::Cork;
  const bool arguments_fit = argc == 2 || (argc == 3 && code_page_of(argv[1], code_page));
  if (!arguments_fit) {
    std::fprintf(stderr, "usage: varnok_baseline [/c | /k | /8 | /p | /i | /o] FILE\n");
    return 1;
  }
  const char* name = argv[argc - 1];
  start_fresh_run();
  build_character_tables(code_page);
  FILE* stream = std::fopen(name, "rb");
  if (stream == nullptr) {
    std::fprintf(stderr, "cannot open %s\n", name);
    return 1;
  }
  std::setvbuf(stream, nullptr, _IONBF, 0);
  static_assert(sizeof(Reader) < 80 * 1024, "the reader is meant to be small");
  Reader* reader = new Reader();
  const int code = read_file(stream, g_run->chars.to_internal, *reader);
  std::fclose(stream);
  if (code == 0) {
    std::printf("%llu lines, %llu characters\n", static_cast<unsigned long long>(reader->lines),
                static_cast<unsigned long long>(reader->characters));
  }
  delete reader;
  return code;
}

}  // namespace
}  // namespace varnok

int main(int argc, char** argv) { return varnok::run_baseline(argc, argv); }
