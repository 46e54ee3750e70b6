#include <string>
#include <vector>

#include "files/platform_files.h"
#include "frame/driver.h"
#include "frame/process_end.h"
#include "frame/run.h"

int main(int argc, char** argv) {
  // The arguments as the system gives them, kept for the whole run.
  std::vector<std::string> arguments = varnok::start_process(argc, argv);
  std::vector<char*> pointers{argc > 0 ? argv[0] : nullptr};
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  const int count = argc > 0 ? static_cast<int>(pointers.size()) : 0;
  pointers.push_back(nullptr);
  try {
    varnok::start_fresh_run();
    varnok::run_program(count, pointers.data());  // always ends in end_process
  } catch (const varnok::ProcessEnd& end) {
    return end.exit_code;  // returning from main closes and flushes open files
  }
  return 0;
}
