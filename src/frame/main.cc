#include <csignal>

#include "frame/driver.h"
#include "frame/process_end.h"
#include "frame/run.h"

int main(int argc, char** argv) {
  // A terminal that goes away must not stop the run: the log and the bibliography are still
  // written.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    varnok::start_fresh_run();
    varnok::run_program(argc, argv);  // always ends in end_process
  } catch (const varnok::ProcessEnd& end) {
    return end.exit_code;  // returning from main closes and flushes open files
  }
  return 0;
}
