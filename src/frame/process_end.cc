#include "frame/process_end.h"

#include <cstdio>

#include "files/platform_files.h"
#include "frame/bibliography.h"
#include "frame/run.h"

namespace varnok {

void end_process(int exit_code) {
  // The ends that pass by the end of the run (the entry-string store's failures) also leave the
  // earlier bibliography as it was.
  if (g_run != nullptr) settle_bibliography();
  if (g_run != nullptr && g_run->frame.terminal != nullptr) std::fflush(g_run->frame.terminal);
  std::fflush(stdout);
  restore_terminal();
  throw ProcessEnd{exit_code};
}

}  // namespace varnok
