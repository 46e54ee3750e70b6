#include "frame/command_line.h"

#include <cstring>

#include "frame/driver.h"
#include "frame/frame_messages.h"
#include "frame/messages.h"
#include "frame/process_end.h"
#include "frame/run.h"
#include "text/char_sets.h"

namespace varnok {

namespace {

constexpr int ARGUMENT_LOOKED_AT = 128;  // characters of an argument that count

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

}  // namespace

void parse_command_line(int argc, char** argv) {
  FrameState& frame = g_run->frame;
  bool bad = argc <= 1;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    const int length = static_cast<int>(strnlen(argument, ARGUMENT_LOOKED_AT));
    if (is_switch(argument)) {
      if (!parse_switch(argument, length)) bad = true;
    } else {
      std::memcpy(frame.command_line_name.data(), argument, static_cast<size_t>(length));
      frame.command_line_name_length = length;
      frame.command_line_name_given = true;
    }
  }
  if (bad) print_usage();
}

void print_usage() {
  for (const char* usage_line : MSG_USAGE) print_terminal("%s", usage_line);
  end_process(EXIT_USAGE);
}

}  // namespace varnok
