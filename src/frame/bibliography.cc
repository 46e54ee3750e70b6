#include "frame/bibliography.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/file_names.h"
#include "files/platform_files.h"
#include "frame/frame_messages.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "store/temporary_file.h"
#include "text/utf8.h"

namespace varnok {

namespace {

// Where the replacement stands. An interrupt may come at any moment, so the state is one atomic
// step from each to the next, and only the step from Writing decides who removes the new file.
enum State : int {
  Designed,     // a designed run, or none opened yet
  Writing,      // the new file is being written
  Placing,      // it is being put in place; an interrupt now changes nothing
  NotReplaced,  // the earlier NAME.bbl stays; the log has yet to say so
  Settled,      // put in place, or the log has said it was not
};
std::atomic<int> g_state{Designed};
static_assert(std::atomic<int>::is_always_lock_free, "an interrupt reads the state");

ReplacementFile g_replacement;
std::string g_not_replaced_line;  // formed when the file opens: an interrupt cannot format

FrameState& frame() { return g_run->frame; }

// Within an interrupt: only removals and writes at once.
void on_interrupt() {
  if (g_run != nullptr && g_run->store.temp_file_open) {
    remove_temporary_file(g_run->store.temp_file_name.data());
  }
  int expected = Writing;
  if (g_state.compare_exchange_strong(expected, Settled)) {
    remove_replacement_file(g_replacement);
  } else if (expected != NotReplaced || !g_state.compare_exchange_strong(expected, Settled)) {
    return;
  }
  write_at_once(frame().log_file.stream, g_not_replaced_line.c_str());
  write_at_once(frame().terminal, g_not_replaced_line.c_str());
}

}  // namespace

bool open_bibliography(const TextFile& aux_file, const TextFile& log_file) {
  FrameState& f = frame();
  g_state = Designed;
  if (!f.options.any) return open_for_writing(f.bbl_file);
  std::vector<char> name(static_cast<size_t>(short_name_size()));
  short_file_name(name.data(), short_name_size());
  if (!open_replacement_file(f.bbl_file, name.data(), g_replacement)) return false;
  if (replaces_open_file(g_replacement, aux_file) || replaces_open_file(g_replacement, log_file)) {
    close_file(f.bbl_file);
    remove_replacement_file(g_replacement);
    g_replacement.new_name.clear();
    return false;
  }
  // Every complete line of the log is on the disk, so that a line written at once at an interrupt
  // is its last.
  std::setvbuf(f.log_file.stream, nullptr, _IOLBF, BUFSIZ);
  std::vector<char> shown(std::strlen(name.data()) * UTF8_MAX_BYTES + 1);
  to_system_name(shown.data(), static_cast<int>(shown.size()), name.data());
  std::vector<char> line(shown.size() + sizeof MSG_BBL_NOT_REPLACED);
  std::snprintf(line.data(), line.size(), MSG_BBL_NOT_REPLACED, shown.data());
  g_not_replaced_line = line.data();
  g_state = Writing;
  catch_interrupts(on_interrupt);
  return true;
}

void close_bibliography(bool complete) {
  FrameState& f = frame();
  const bool written = close_output_file(f.bbl_file);
  if (!written) {
    print_both(MSG_CANNOT_WRITE_BBL, f.bbl_name.data());
    note_error();
  }
  int expected = Writing;
  if (!g_state.compare_exchange_strong(expected, complete && written ? Placing : NotReplaced)) {
    return;  // a designed run, or one an interrupt is ending
  }
  if (!complete || !written) {
    remove_replacement_file(g_replacement);
    return;
  }
  if (put_replacement_in_place(g_replacement)) {
    g_state = Settled;
    return;
  }
  print_both(MSG_CANNOT_WRITE_BBL, f.bbl_name.data());
  note_error();
  g_state = NotReplaced;
}

void settle_bibliography() {
  int expected = Writing;
  if (g_state.compare_exchange_strong(expected, NotReplaced)) {
    close_file(frame().bbl_file);
    remove_replacement_file(g_replacement);
  }
  expected = NotReplaced;
  if (g_state.compare_exchange_strong(expected, Settled)) {
    print_both("%s", g_not_replaced_line.c_str());
  }
}

}  // namespace varnok
