#include "frame/run.h"

namespace varnok {

Run* g_run = nullptr;

void start_fresh_run() {
  delete g_run;
  g_run = new Run();
}

}  // namespace varnok
