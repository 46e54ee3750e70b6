#include "frame/history.h"

#include "auxfile/aux_commands.h"
#include "files/platform_files.h"
#include "frame/bibliography.h"
#include "frame/frame_messages.h"
#include "frame/messages.h"
#include "frame/process_end.h"
#include "frame/run.h"
#include "store/entry_string_store.h"

namespace varnok {

namespace {
History& history() { return g_run->history; }
}  // namespace

void note_warning() {
  History& h = history();
  if (h.run_history == RunHistory::Spotless) {
    h.run_history = RunHistory::WarningIssued;
    h.error_count = 1;
  } else if (h.run_history == RunHistory::WarningIssued) {
    ++h.error_count;
  }
}

void note_error() {
  History& h = history();
  if (h.run_history == RunHistory::Spotless || h.run_history == RunHistory::WarningIssued) {
    h.run_history = RunHistory::ErrorIssued;
    h.error_count = 1;
  } else {
    ++h.error_count;
  }
}

void note_fatal() { history().run_history = RunHistory::FatalError; }

void finish_run() {
  const ReadState& read = g_run->read;
  if (read.read_started && !read.read_completed) {
    print_both(MSG_ABORTED_AT, static_cast<long>(g_run->database.database_line_number));
    print_database_name();
  }
  History& h = history();
  switch (h.run_history) {
    case RunHistory::Spotless:
      break;
    case RunHistory::WarningIssued:
      if (h.error_count == 1) {
        print_both(MSG_ONE_WARNING);
      } else {
        print_both(MSG_WARNINGS, static_cast<long>(h.error_count));
      }
      break;
    case RunHistory::ErrorIssued:
      if (h.error_count == 1) {
        print_both(MSG_ONE_ERROR);
      } else {
        print_both(MSG_ERRORS, static_cast<long>(h.error_count));
      }
      break;
    case RunHistory::FatalError:
      print_both(MSG_FATAL);
      break;
    default:
      print_both(MSG_HISTORY_BUNK);
      report_confusion();
  }
  settle_bibliography();
  close_file(g_run->frame.log_file);
  close_entry_string_store();
  // Build tools take any code but 0 for a failed step; under "--warnings-ok" warnings alone pass.
  if (h.run_history == RunHistory::WarningIssued && g_run->frame.options.warnings_ok) {
    end_process(0);
  }
  end_process(static_cast<int>(h.run_history));
}

}  // namespace varnok
