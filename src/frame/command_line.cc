#include "frame/command_line.h"

#include <cstring>

#include "files/tex_search.h"
#include "frame/capacities.h"
#include "frame/driver.h"
#include "frame/frame_messages.h"
#include "frame/messages.h"
#include "frame/process_end.h"
#include "frame/run.h"
#include "style/icu_collation.h"
#include "text/char_sets.h"

namespace varnok {

namespace {

constexpr int ARGUMENT_LOOKED_AT = 128;  // characters of an argument that count
// Characters of the name that count under large tables or long names: one more than any file-name
// size allows.
constexpr int LARGE_NAME_LOOKED_AT = LARGE_FILE_NAME_SIZE + 1;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// After "pv": an optional ":", an optional "=", then exactly one letter ending the argument.
// Anything else is ignored and sets no drive.
void parse_drive_switch(const char* rest, int length) {
  int i = 0;
  if (i < length && rest[i] == ':') ++i;
  if (i < length && rest[i] == '=') ++i;
  if (i + 1 == length && is_letter(rest[i])) {
    g_run->frame.default_drive = static_cast<char>(lower_char(static_cast<uint8_t>(rest[i])));
  }
}

// Handles one switch; false when it is unknown.
bool parse_switch(const char* argument, int length) {
  if (length < 2) return false;
  FrameState& frame = g_run->frame;
  switch (upper_char(static_cast<uint8_t>(argument[1]))) {
    case 'C':
      frame.code_page = CodePage::Cork;
      return true;
    case 'K':
      frame.code_page = CodePage::Kamenicky;
      return true;
    case '8':
      frame.code_page = CodePage::Cp852;
      return true;
    case 'P':
      if (length > 2 && (argument[2] == 'v' || argument[2] == 'V')) {
        parse_drive_switch(argument + 3, length - 3);
      } else {
        frame.code_page = CodePage::PcLatin2;
      }
      return true;
    case 'I':
      frame.code_page = CodePage::Iso8859_2;
      return true;
    case 'O':
      frame.code_page = CodePage::Koi8Cs;
      return true;
    default:
      return false;
  }
}

bool is_switch(const char* argument) {
  if (argument[0] == '-') return true;
  // No switch holds a slash, so "/home/x/paper" is a name.
  return argument[0] == '/' && std::strchr(argument + 1, '/') == nullptr;
}

// A long option with no value: its name in full, in lower case.
struct Flag {
  const char* name;
  bool Options::*flag;
};
constexpr Flag FLAGS[] = {
    {"large-tables", &Options::large_tables},
    {"long-names", &Options::long_names},
    {"quiet", &Options::quiet},
    {"marked-capitals", &Options::marked_capitals},
    {"tex-accents", &Options::tex_accents},
    {"whole-words", &Options::whole_words},
    {"warnings-ok", &Options::warnings_ok},
};

// The 8-bit sets a database may be read in under "--bib-encoding", by the names the option takes.
struct BibEncoding {
  const char* name;
  CodePage code_page;
};
constexpr BibEncoding BIB_ENCODINGS[] = {
    {"cp1250", CodePage::Cp1250},     {"iso8859-2", CodePage::Iso8859_2},
    {"cp852", CodePage::Cp852},       {"kamenicky", CodePage::Kamenicky},
    {"pclatin2", CodePage::PcLatin2}, {"koi8cs", CodePage::Koi8Cs},
    {"cork", CodePage::Cork},
};

// Handles "--NAME" or "--NAME=VALUE". The first unknown option or bad value is kept for
// check_command_line; the rest of the line is still read.
void parse_long_option(const char* argument) {
  FrameState& frame = g_run->frame;
  const char* name = argument + 2;
  const char* equals = std::strchr(name, '=');
  const size_t name_length = equals == nullptr ? std::strlen(name) : size_t(equals - name);
  auto is = [&](const char* known) {
    return std::strlen(known) == name_length && std::strncmp(name, known, name_length) == 0;
  };
  auto reject = [&](CommandLineFault fault) {
    if (frame.command_line_fault != CommandLineFault::None) return;
    frame.command_line_fault = fault;
    frame.faulty_argument = argument;
    frame.faulty_argument_length = static_cast<int>(
        fault == CommandLineFault::UnknownOption ? name_length + 2 : std::strlen(argument));
  };
  if (is("help") || is("version")) {
    if (equals != nullptr) return reject(CommandLineFault::BadValue);
    if (frame.information == Information::None) {
      frame.information = is("help") ? Information::Help : Information::Version;
    }
    return;
  }
  if (is("sort")) {
    // The language is asked of the collation library now, so that a bad one opens no file.
    if (equals == nullptr || !collation_language_known(equals + 1)) {
      return reject(CommandLineFault::BadValue);
    }
    frame.options.sort_language = equals + 1;
    return;
  }
  if (is("bib-encoding")) {
    // Whether the run is UTF-8 is known when the whole line has been read.
    if (equals != nullptr) {
      for (const BibEncoding& encoding : BIB_ENCODINGS) {
        if (std::strcmp(equals + 1, encoding.name) != 0) continue;
        frame.options.bib_encoding = encoding.code_page;
        frame.bib_encoding_argument = argument;
        return;
      }
    }
    return reject(CommandLineFault::BadValue);
  }
  if (is("utf8") || is("cp1250")) {
    // Character-set switches like the others: the last one on the line counts.
    if (equals != nullptr) return reject(CommandLineFault::BadValue);
    frame.code_page = is("utf8") ? CodePage::Utf8 : CodePage::Cp1250;
    return;
  }
  if (is("modern")) {
    // The options of today's documents together; its "--utf8" stands where it stands, so a
    // character-set switch after it still wins.
    if (equals != nullptr) return reject(CommandLineFault::BadValue);
    frame.options.large_tables = true;
    frame.options.long_names = true;
    frame.options.marked_capitals = true;
    frame.options.tex_accents = true;
    frame.options.whole_words = true;
    frame.options.warnings_ok = true;
    frame.code_page = CodePage::Utf8;
    return;
  }
  for (const Flag& flag : FLAGS) {
    if (!is(flag.name)) continue;
    if (equals != nullptr) return reject(CommandLineFault::BadValue);
    frame.options.*flag.flag = true;
    return;
  }
  reject(CommandLineFault::UnknownOption);
}

}  // namespace

void parse_command_line(int argc, char** argv) {
  FrameState& frame = g_run->frame;
  frame.command_line_bad = argc <= 1;
  const char* name = nullptr;  // the last name given
  bool long_option_given = false;
  const char* unknown_switch = nullptr;  // the first one, while no long option fault came before it
  // Where the first fault stands, and the first "--bib-encoding=SET", whose fault (a run that is
  // not UTF-8) shows only at the end of the line; 0 for none.
  int fault_at = 0;
  int bib_encoding_at = 0;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (argument[0] == '-' && argument[1] == '-') {
      long_option_given = true;
      frame.options.any = true;
      parse_long_option(argument);
      if (fault_at == 0 && frame.command_line_fault != CommandLineFault::None) fault_at = i;
      if (bib_encoding_at == 0 && frame.bib_encoding_argument == argument) bib_encoding_at = i;
      continue;
    }
    if (is_switch(argument)) {
      const int length = static_cast<int>(strnlen(argument, ARGUMENT_LOOKED_AT));
      if (!parse_switch(argument, length)) {
        frame.command_line_bad = true;
        if (unknown_switch == nullptr && frame.command_line_fault == CommandLineFault::None) {
          unknown_switch = argument;
          fault_at = i;
        }
      }
    } else {
      name = argument;
    }
  }
  // With a long option on the line, the caller is a build tool or a user of today's options: an
  // unknown switch (which the designed grammar answers with the usage text and code 0, having done
  // nothing) is reported like an unknown long option, so that nothing done never looks like success.
  if (long_option_given && unknown_switch != nullptr) {
    frame.command_line_fault = CommandLineFault::UnknownOption;
    frame.faulty_argument = unknown_switch;
    frame.faulty_argument_length = static_cast<int>(std::strlen(unknown_switch));
  }
  // The databases of an 8-bit run are read in the run's own set: another set for them is a bad
  // value, reported unless a fault stands before it.
  if (bib_encoding_at != 0 && frame.code_page != CodePage::Utf8 &&
      (fault_at == 0 || bib_encoding_at < fault_at)) {
    frame.command_line_fault = CommandLineFault::BadValue;
    frame.faulty_argument = argv[bib_encoding_at];
    frame.faulty_argument_length = static_cast<int>(std::strlen(argv[bib_encoding_at]));
  }
  if (name == nullptr) return;
  // How much of the name counts depends on the long options, which may follow it.
  const bool long_name = frame.options.large_tables || frame.options.long_names;
  const int looked_at = long_name ? LARGE_NAME_LOOKED_AT : ARGUMENT_LOOKED_AT;
  const int length = static_cast<int>(strnlen(name, static_cast<size_t>(looked_at)));
  if (length > static_cast<int>(frame.command_line_name.size())) {
    frame.command_line_name.resize(static_cast<size_t>(length));
  }
  std::memcpy(frame.command_line_name.data(), name, static_cast<size_t>(length));
  frame.command_line_name_length = length;
  frame.command_line_name_given = true;
}

void check_command_line() {
  const FrameState& frame = g_run->frame;
  switch (frame.command_line_fault) {
    case CommandLineFault::None:
      break;
    case CommandLineFault::UnknownOption:
      print_terminal(MSG_UNKNOWN_OPTION, frame.faulty_argument_length, frame.faulty_argument);
      print_terminal(MSG_TRY_HELP);
      end_process(EXIT_BAD_OPTION);
    case CommandLineFault::BadValue:
      print_terminal(MSG_BAD_VALUE, frame.faulty_argument_length, frame.faulty_argument);
      print_terminal(MSG_TRY_HELP);
      end_process(EXIT_BAD_OPTION);
  }
  switch (frame.information) {
    case Information::None:
      break;
    case Information::Help:
      for (const char* opening_line : MSG_HELP_OPENING) print_terminal("%s", opening_line);
      for (const char* usage_line : MSG_USAGE) print_terminal("%s", usage_line);
      for (const char* option_line : MSG_LONG_OPTIONS) print_terminal("%s", option_line);
      end_process(EXIT_USAGE);
    case Information::Version:
      print_terminal(MSG_VERSION, VARNOK_VERSION);
      print_terminal(MSG_ABILITIES, tex_search_has_library() ? "yes" : "no", "yes");
      print_terminal(MSG_LICENCE);
      end_process(EXIT_USAGE);
  }
  if (frame.command_line_bad) print_usage();
}

void print_usage() {
  for (const char* usage_line : MSG_USAGE) print_terminal("%s", usage_line);
  end_process(EXIT_USAGE);
}

}  // namespace varnok
