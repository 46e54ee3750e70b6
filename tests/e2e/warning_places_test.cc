/*
 * One table drives the whole test: each row's log and style text go through
 * warnings_without_their_place, and the returned warnings must equal the expected list exactly,
 * order included.
 */
#include "e2e/warning_places.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnok_e2e {
namespace {

TEST(WarningPlaces, OnlyWarningsThatLoseTheirPlaceAreFound) {
  struct Case {
    const char* name;
    std::string log;
    std::string style;
    std::vector<std::string> placeless;
  };
  // An empty list means every warning in the log was placed or excused. For "Warning--careful: x",
  // the text after the nine characters of "Warning--" is "careful: x", which begins with the
  // style's literal "careful: ", so nothing is returned.
  const Case cases[] = {
      {"a warning and its line", "Warning--invalid UTF-8\n--line 47 of file kreuz.bib\n", "", {}},
      {"the place in the warning's own line",
       "Warning--invalid UTF-8 in line 47 of file kreuz.bib\n",
       "",
       {"Warning--invalid UTF-8 in line 47 of file kreuz.bib"}},
      {"a warning at the end of the log, no line after it",
       "Warning--invalid UTF-8",
       "",
       {"Warning--invalid UTF-8"}},
      {"a line that is not a place", "Warning--odd\n--line of file t.bib\n", "", {"Warning--odd"}},
      {"a warning about an entry", "Warning--empty year in novak90\n", "", {}},
      {"a warning of the designed kind that names no line",
       "Warning--I didn't find a database entry for \"x\"\n",
       "",
       {}},
      {"a style's own text", "Warning--careful\n", "FUNCTION {f} { \"careful\" warning$ }", {}},
      {"a style's text and a field", "Warning--careful: x\n", "\"careful: \" title * warning$", {}},
      {"no string of the style begins it",
       "Warning--invalid UTF-8\n",
       "\"careful\" \"\" warning$",
       {"Warning--invalid UTF-8"}},
      {"lines that are no warnings", "Database file #1: t.bib\n(There was 1 warning)\n", "", {}},
  };
  for (const Case& c : cases) {
    // The trace puts the row's name into a failure message; EXPECT_EQ does not stop the loop, so
    // later rows are still checked.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.placeless, warnings_without_their_place(c.log, c.style));
  }
}

}  // namespace
}  // namespace varnok_e2e
