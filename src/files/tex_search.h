// The search of the TeX installation, the places after all of our own where "--long-names" looks
// for a style or database file: along BSTINPUTS and BIBINPUTS and in the installation's trees,
// exactly as the installation's own tools find their files. With the path-search library of TeX
// (kpathsea) this is the library's search, with its texmf.cnf, "//", "!!", empty elements and
// TEXMFHOME; a build without the library compiles a stand-in that reads BSTINPUTS and BIBINPUTS as
// plain ":"-separated lists of directories. Either way nothing but this pair knows which it is.
//
// The library is set up on the first search of a run and kept for the rest of it. A machine
// without a TeX installation is no error: the library is then set up without one, quietly (it
// would otherwise warn on the terminal that it found no texmf.cnf), and still honours the two
// variables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace varnok {

// What is looked for, which decides the variable and the installation's directories.
enum class TexFileKind : uint8_t {
  Database,  // ".bib": BIBINPUTS
  Style,     // ".bst": BSTINPUTS
};

// The library's state for one run, opaque outside tex_search.cc.
struct TexLibrary;
struct TexLibraryRelease {
  void operator()(TexLibrary* library) const;
};

struct TexSearch {
  bool set_up = false;  // the first search of the run has set up the library (or found it unusable)
  std::unique_ptr<TexLibrary, TexLibraryRelease> library;  // null without one
};

// True when this build searches through the TeX installation's library.
bool tex_search_has_library();

// The path under which the installation's search finds the named file (the name with its
// extension, as formed), or an empty text when it finds none. The path is as the search gives it,
// relative or absolute; the caller forms its absolute name.
std::string find_tex_file(TexFileKind kind, const char* name);

}  // namespace varnok
