// The yardstick of the benchmark: the least work that any reader of a database file must do. It
// reads the file with varnok's own line input, as varnok reads a database: in blocks of the same
// size, split into lines at a line feed, a carriage return or the pair of both (a last line without
// a line end is a line), every byte translated into the internal code, the trailing white space
// dropped. It counts what it read; nothing is parsed and nothing is kept. Being varnok's own code,
// whatever makes that reading faster makes the yardstick shorter too.
//
//   varnok_baseline [/c | /k | /8 | /p | /i | /o] FILE
//
// Prints the number of lines and of characters kept; exit code 0, or 1 when the arguments are
// wrong, the file cannot be opened or a line is longer than varnok accepts.
#include <array>
#include <cstdio>

#include "database/database_reader.h"
#include "files/platform_files.h"
#include "frame/process_end.h"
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
  TextFile* file = new TextFile();
  if (!open_file_for_reading(*file, name)) {
    std::fprintf(stderr, "cannot open %s\n", name);
    delete file;
    return 1;
  }
  lend_read_block(*file, g_run->database.database_block.data(), DATABASE_BLOCK_SIZE);
  unsigned long long lines = 0;
  unsigned long long characters = 0;
  int code = 0;
  try {
    while (read_line(*file)) {
      ++lines;
      characters += g_run->line.line_length;
    }
  } catch (const ProcessEnd&) {
    code = 1;  // a line longer than the buffer: reported on the terminal
  }
  close_file(*file);
  delete file;
  if (code == 0) std::printf("%llu lines, %llu characters\n", lines, characters);
  return code;
}

}  // namespace
}  // namespace varnok

int main(int argc, char** argv) { return varnok::run_baseline(argc, argv); }
