#include "files/tex_search.h"

#include <kpathsea/kpathsea.h>

#include <cstdlib>
#include <string>

#include "files/platform_files.h"
#include "frame/run.h"

namespace varnok {

// One instance of the library, so that every run (every test, too) reads its own texmf.cnf.
struct TexLibrary {
  kpathsea instance;
};

void TexLibraryRelease::operator()(TexLibrary* library) const {
  kpathsea_finish(library->instance);
  delete library;
}

namespace {

constexpr char PROGRAM_NAME[] = "varnok";  // the name texmf.cnf may qualify variables with

// Reads the configuration of the installation now, with the library's one warning about a
// missing texmf.cnf switched off by its own variable for just this reading: without an
// installation the library still searches BIBINPUTS and BSTINPUTS, and says nothing.
void read_configuration_quietly(kpathsea instance) {
  constexpr char WARNING_VARIABLE[] = "KPATHSEA_WARNING";
  const char* old = std::getenv(WARNING_VARIABLE);
  const bool had_value = old != nullptr;
  const std::string old_value = had_value ? old : "";
  setenv(WARNING_VARIABLE, "0", 1);
  kpathsea_cnf_get(instance, "TEXMF");
  if (had_value) {
    setenv(WARNING_VARIABLE, old_value.c_str(), 1);
  } else {
    unsetenv(WARNING_VARIABLE);
  }
}

TexLibrary* library() {
  TexSearch& search = g_run->tex_search;
  if (!search.set_up) {
    search.set_up = true;
    // The library finds texmf.cnf relative to the program, so it is given the program's real path.
    std::string program;
    if (running_program_path(program)) {
      const kpathsea instance = kpathsea_new();
      kpathsea_set_program_name(instance, program.c_str(), PROGRAM_NAME);
      read_configuration_quietly(instance);
      search.library.reset(new TexLibrary{instance});
    }
  }
  return search.library.get();
}

}  // namespace

bool tex_search_has_library() { return true; }

std::string find_tex_file(TexFileKind kind, const char* name) {
  TexLibrary* const found_library = library();
  if (found_library == nullptr) return "";
  const kpse_file_format_type format =
      kind == TexFileKind::Database ? kpse_bib_format : kpse_bst_format;
  // Not "must exist": a "!!" directory is then looked up in its ls-R database alone, as the
  // installation's own tools look it up.
  char* const found = kpathsea_find_file(found_library->instance, name, format, false);
  if (found == nullptr) return "";
  std::string path = found;
  std::free(found);
  return path;
}

}  // namespace varnok
