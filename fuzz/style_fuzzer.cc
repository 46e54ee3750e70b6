// The style file over the fixed database, every entry of it cited. A style may loop for ever
// ("while$") or run for exponentially long without looping, so each run stops after STEP_LIMIT
// executed functions; such a stop is the style's own doing, not a fault.
#include <cstddef>
#include <cstdint>

#include "fuzz_run.h"

namespace {
// Real styles take 700 to 2200 steps over the fixed database. A step may print a message with a
// string of 3000 characters on both streams, so the limit keeps even such a loop well within the
// second an input may take.
constexpr int64_t STEP_LIMIT = 5000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<varnok::FuzzFile> files = {
      {"t.aux", "\\citation{a}\n\\citation{*}\n\\bibdata{t}\n\\bibstyle{t}\n"},
      {"t.bib", varnok::FIXED_DATABASE},
      {"t.bst", std::string(reinterpret_cast<const char*>(data), size)},
  };
  varnok::run_program_on(files, "4", STEP_LIMIT, varnok::LARGE_TABLES);
  return 0;
}
