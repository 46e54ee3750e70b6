#include "frame/process_end.h"

#include <cstdio>

#include "files/platform_files.h"
#include "frame/run.h"

namespace varnok {

void end_process(int exit_code) {
  if (g_run != nullptr && g_run->frame.terminal != nullptr) std::fflush(g_run->frame.terminal);
  std::fflush(stdout);
  restore_terminal();
  throw ProcessEnd{exit_code};
}

}  // namespace varnok
