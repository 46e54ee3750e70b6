// The database files under the fixed style, which reads every field and writes it. The first byte
// chooses what the auxiliary file cites (by its value modulo 3: everything; some keys; some keys,
// then everything, then more keys); the rest is cut at the first NUL byte into t.bib and u.bib,
// which the auxiliary file names in that order.
#include <cstddef>
#include <cstdint>

#include "fuzz_run.h"

namespace {

const char* const CITATIONS[] = {
    "\\citation{*}\n",
    "\\citation{a,B,c,d,k,x}\n",
    "\\citation{a}\n\\citation{*}\n\\citation{b,C}\n",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string aux = std::string(CITATIONS[data[0] % 3]) + "\\bibdata{t,u}\n\\bibstyle{t}\n";
  const std::vector<std::string> parts = varnok::split_at_nul(data + 1, size - 1, 2);
  const std::vector<varnok::FuzzFile> files = {
      {"t.aux", aux},
      {"t.bst", varnok::FIXED_STYLE},
      {"t.bib", parts[0]},
      {"u.bib", parts.size() > 1 ? parts[1] : ""},
  };
  varnok::run_program_on(files, "4", varnok::UNBOUNDED_STEPS, varnok::LARGE_TABLES);
  return 0;
}
