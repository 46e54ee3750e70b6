// The spine of a run: start-up in a fixed order (the entry-string store, the command line, the
// character tables, the predefined names, the top-level files), the auxiliary pass, the style pass
// and the end of the run. Also the run-wide state of the frame: the chosen character set and drive,
// the name from the command line, and the program's files.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "auxfile/aux_commands.h"
#include "files/file_names.h"
#include "files/platform_files.h"
#include "frame/options.h"
#include "text/char_sets.h"

namespace varnok {

// The first thing wrong with the long options of the command line.
enum class CommandLineFault : uint8_t { None, UnknownOption, BadValue };
// What the command line asks to be shown instead of a run.
enum class Information : uint8_t { None, Help, Version };

struct FrameState {
  CodePage code_page = CodePage::Cork;
  char default_drive = 0;  // "a" to "z", or 0 for none
  // The name as given, at most FILE_NAME_SIZE characters of it (under large tables one more than
  // the largest file-name size, so that a name too long is seen as such).
  std::vector<char> command_line_name = std::vector<char>(FILE_NAME_SIZE);
  int command_line_name_length = 0;      // 0 to the size of command_line_name
  bool command_line_name_given = false;  // cleared when that name proves unusable
  Options options;                       // what the long options asked for
  bool command_line_bad = false;         // no argument, or an unknown switch: the usage is shown
  CommandLineFault command_line_fault = CommandLineFault::None;
  const char* faulty_argument = nullptr;  // the argument at fault, as given
  int faulty_argument_length = 0;         // of it, what the report shows
  Information information = Information::None;
  const char* bib_encoding_argument = nullptr;  // the last "--bib-encoding=SET", as given

  std::vector<char> bbl_name = std::vector<char>(FILE_NAME_SIZE + 1);  // NAME.bbl as formed, for
                                                                       // its messages

  FILE* terminal = nullptr;          // standard output unless a test binds it elsewhere
  bool progress_on_terminal = true;  // false under --quiet: progress lines reach the log only
  bool terminal_muted = false;       // within a progress line that the terminal does not get
  FILE* input = nullptr;             // where the prompt reads from; standard input when null
  // The console's output code page before a UTF-8 run switched it to UTF-8 (Windows), 0 while it
  // is not switched.
  uint32_t console_code_page = 0;
  TextFile log_file;
  TextFile bbl_file;
  TextFile style_file;
  // One file per auxiliary level and per database file, as many as the auxiliary pass has room
  // for (they grow with it under large tables).
  std::vector<TextFile> aux_files = std::vector<TextFile>(MAX_AUX_LEVELS + 1);
  std::vector<TextFile> database_files = std::vector<TextFile>(MAX_DATABASE_FILES + 1);
};

// Runs the whole program on the arguments after argv[0]. Never returns: every run ends in
// end_process.
[[noreturn]] void run_program(int argc, char** argv);

}  // namespace varnok
