// The search of the TeX installation in a build without its library: BIBINPUTS and BSTINPUTS as
// plain ":"-separated lists of directories, tried in order with the name appended. Empty elements
// are skipped; nothing else in them has a meaning of its own.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "files/tex_search.h"

namespace varnok {

struct TexLibrary {};

void TexLibraryRelease::operator()(TexLibrary* library) const { delete library; }

bool tex_search_has_library() { return false; }

std::string find_tex_file(TexFileKind kind, const char* name) {
  const char* list = std::getenv(kind == TexFileKind::Database ? "BIBINPUTS" : "BSTINPUTS");
  // An absolute name was tried as it stands before.
  if (list == nullptr || name[0] == '/') return "";
  const char* p = list;
  while (*p != '\0') {
    const char* end = std::strchr(p, ':');
    if (end == nullptr) end = p + std::strlen(p);
    if (end > p) {
      std::string candidate(p, static_cast<size_t>(end - p));
      if (candidate.back() != '/') candidate += '/';
      candidate += name;
      std::error_code ignored;
      if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
    }
    p = *end == ':' ? end + 1 : end;
  }
  return "";
}

}  // namespace varnok
