// The warnings of a log as editors read them. An editor shows a warning of the bibliography step
// with its place when the log has it in one of two forms: the warning on its line and then
// "--line N of file F" on the next, or a warning that ends with " in KEY" (an entry's key). A
// warning in neither form is shown without a place, which only the warnings that have none may be:
// the program's own warnings of the designed kind that name no line (a missing entry, a nested
// cross reference, ...) and the texts a style gives warning$ itself, which begin with one of its
// strings.
#pragma once

#include <regex>
#include <string>
#include <vector>

namespace varnok_e2e {

// The program's warnings that name no line of a file, by how they begin.
inline const std::vector<std::string>& warnings_without_a_place() {
  static const std::vector<std::string> beginnings = {
      "Warning--entry type for \"",
      "Warning--string name \"",
      "Warning--I'm ignoring ",
      "Warning--you've nested cross references",
      "Warning--I didn't find a database entry for \"",
      "Warning--I didn't find any fields",
      "Warning--you've exceeded ",
      "Warning--\"",
  };
  return beginnings;
}

// The warnings of the log that an editor finds in neither form, leaving out the program's
// warnings that have no place and the warnings whose text begins with a string of the style
// (`style_text`, the style file's text), which the style gave warning$: the warnings that would
// reach the user without the place they have.
inline std::vector<std::string> warnings_without_their_place(const std::string& log,
                                                             const std::string& style_text) {
  static const std::regex line_of_file("^--line [0-9]+ of file \\S+$");
  static const std::regex in_key("^Warning--.+ in \\S+$");
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < log.size()) {
    std::string::size_type end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    lines.push_back(log.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string> placeless;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("Warning--", 0) != 0) continue;
    if (i + 1 < lines.size() && std::regex_match(lines[i + 1], line_of_file)) continue;
    if (std::regex_match(line, in_key)) continue;
    bool has_no_place = false;
    for (const std::string& beginning : warnings_without_a_place()) {
      if (line.rfind(beginning, 0) == 0) has_no_place = true;
    }
    if (has_no_place) continue;
    const std::string text = line.substr(9);
    bool from_style = false;
    for (std::string::size_type open = style_text.find('"'); open != std::string::npos;) {
      const std::string::size_type close = style_text.find('"', open + 1);
      if (close == std::string::npos) break;
      const std::string literal = style_text.substr(open + 1, close - open - 1);
      if (!literal.empty() && text.rfind(literal, 0) == 0) from_style = true;
      open = style_text.find('"', close + 1);
    }
    if (!from_style) placeless.push_back(line);
  }
  return placeless;
}

}  // namespace varnok_e2e
