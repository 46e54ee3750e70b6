// The auxiliary file with the files it includes. The input is cut at NUL bytes: the first part is
// t.aux, the following parts are a.aux, b.aux, ... (up to y.aux, enough to nest past the depth
// limit). The style and the database the auxiliary file names as "t" are the fixed ones.
#include <cstddef>
#include <cstdint>

#include "fuzz_run.h"

namespace {
constexpr size_t MAX_PARTS = 26;  // t.aux and a.aux to y.aux
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = varnok::split_at_nul(data, size, MAX_PARTS);
  std::vector<varnok::FuzzFile> files = {{"t.bst", varnok::FIXED_STYLE},
                                         {"t.bib", varnok::FIXED_DATABASE}};
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string name = i == 0 ? "t" : std::string(1, static_cast<char>('a' + i - 1));
    files.push_back({name + ".aux", parts[i]});
  }
  varnok::run_program_on(files, "4", varnok::UNBOUNDED_STEPS, varnok::LARGE_TABLES);
  return 0;
}
