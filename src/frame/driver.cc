#include "frame/driver.h"

#include <cstdlib>

#include "files/platform_files.h"
#include "frame/bibliography.h"
#include "frame/capacities.h"
#include "frame/command_line.h"
#include "frame/frame_messages.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "style/style_commands.h"
#include "text/not_utf8.h"
#include "text/predefined_names.h"

namespace varnok {

namespace {

// "VANTODRV" holding exactly one letter names the default drive, whatever the switch said.
void take_drive_from_environment() {
  const char* value = std::getenv("VANTODRV");
  if (value == nullptr || value[0] == '\0' || value[1] != '\0') return;
  const char c = value[0];
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
    g_run->frame.default_drive = static_cast<char>(lower_char(static_cast<uint8_t>(c)));
  }
}

}  // namespace

void run_program(int argc, char** argv) {
  FrameState& frame = g_run->frame;
  if (frame.terminal == nullptr) frame.terminal = stdout;
  // The command line only records what it finds, so it can be read before the banner, which
  // depends on it.
  parse_command_line(argc, argv);
  prepare_terminal(frame.code_page == CodePage::Utf8);
  choose_terminal_messages(frame.options.quiet);
  begin_progress_line();
  print_terminal(MSG_BANNER);
  end_progress_line();
  set_capacities(frame.options);
  init_entry_string_store();
  check_command_line();
  g_run->history.run_history = RunHistory::Spotless;
  build_character_tables(frame.code_page);
  choose_name_rules(frame.options.marked_capitals);
  take_drive_from_environment();
  predefine_names();
  open_top_level_aux();

  print_progress(MSG_TOP_LEVEL_AUX);
  print_aux_name();
  run_aux_pass();
  const bool style_found = g_run->aux.style_file_name != 0;
  if (style_found) {
    process_style_file();
    close_file(frame.style_file);
  }
  close_bibliography(style_found);
  // A bibliography with bytes that are not UTF-8 would stop the next LaTeX run.
  report_bibliography_not_utf8();
  finish_run();
}

}  // namespace varnok
