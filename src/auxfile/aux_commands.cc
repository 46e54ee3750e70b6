#include "auxfile/aux_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "auxfile/auxfile_messages.h"
#include "auxfile/cite_table.h"
#include "files/file_names.h"
#include "files/path_search.h"
#include "files/platform_files.h"
#include "frame/bibliography.h"
#include "frame/frame_messages.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/process_end.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/characters.h"
#include "text/line_input.h"
#include "text/scanners.h"
#include "text/symbol_table.h"
#include "text/utf8.h"

namespace varnok {

namespace {

// Looked up through g_run at each use, so that nothing here holds on to the state of an earlier
// run.
AuxState& aux() { return g_run->aux; }
LineBuffer& line() { return g_run->line; }
FrameState& frame() { return g_run->frame; }

constexpr int EXTENSION_LENGTH = 4;  // ".aux", ".blg" and ".bbl" alike

// Reads one name from standard input into name (at most kept characters, the rest of the line
// dropped) and gives its length. Ends the process when standard input is at its end.
int prompt_for_name(char* name, int kept) {
  print_terminal(MSG_PROMPT);
  // The prompt must be visible before the read below waits for an answer.
  std::fflush(frame().terminal);
  FILE* input = frame().input != nullptr ? frame().input : stdin;
  int c = std::getc(input);
  // Only an end of input before the first character ends the process. This also stops
  // open_top_level_aux from prompting for ever once its input has run dry.
  if (c == EOF) end_process(EXIT_PROMPT_END_OF_INPUT);
  int length = 0;
  while (c != EOF && c != '\n') {
    // Characters past kept are still read, so that the next prompt starts on a new line of input.
    if (length < kept) name[length++] = static_cast<char>(c);
    c = std::getc(input);
  }
  return length;
}

// Forms the name with the extension in the file-name buffer and gives the form it is opened under.
void form_name(const char* name, int length, StrId extension, char* short_name) {
  start_file_name_from_text(name, length);
  append_file_extension(extension);
  short_file_name(short_name, short_name_size());
}

// Opens NAME.aux, NAME.blg and NAME.bbl in this order. An output is never opened over the file
// being read or over the log: a name as opened (shortened, or under long names as formed) that
// meets one of theirs counts as one that cannot be opened. On a failure the files opened so far
// are closed again and the name is reported.
bool open_top_level_files(const char* name, int length) {
  const PredefinedNames& names = g_run->names;
  FrameState& f = frame();
  std::vector<char> shorts(static_cast<size_t>(short_name_size()) * 3);
  char* const aux_short = shorts.data();
  char* const log_short = aux_short + short_name_size();
  char* const bbl_short = log_short + short_name_size();

  form_name(name, length, names.extension_aux, aux_short);
  if (!open_for_reading(f.aux_files[0])) {
    report_cannot_open_name();
    return false;
  }
  form_name(name, length, names.extension_blg, log_short);
  close_file(f.log_file);
  if (std::strcmp(log_short, aux_short) == 0 || !open_for_writing(f.log_file)) {
    report_cannot_open_name();
    close_file(f.aux_files[0]);
    return false;
  }
  form_name(name, length, names.extension_bbl, bbl_short);
  if (std::strcmp(bbl_short, aux_short) == 0 || std::strcmp(bbl_short, log_short) == 0 ||
      !open_bibliography(f.aux_files[0], f.log_file)) {
    report_cannot_open_name();
    close_file(f.aux_files[0]);
    close_file(f.log_file);
    return false;
  }
  const size_t bbl_length = static_cast<size_t>(g_run->file_names.file_name_length) + 1;
  if (f.bbl_name.size() < bbl_length) f.bbl_name.resize(bbl_length);
  file_name_text(f.bbl_name.data());
  return true;
}

void do_bibdata() {
  AuxState& a = aux();
  LineBuffer& l = line();
  if (a.bibdata_seen) {
    print_both(MSG_ILLEGAL_ANOTHER);
    print_both(MSG_DATA);
    print_both(MSG_COMMAND);
    report_aux_error();
    return;
  }
  // Set before the argument is examined, so even a faulty command uses up the only one allowed,
  // and check_aux_results then complains of missing database files instead of a missing command.
  a.bibdata_seen = true;
  // Each round starts on the "{" or "," before a name and steps over it. In "\bibdata{t,u}" the
  // first round goes from 8 to the comma at 10 and takes "t", the second stops at the "}" at 12
  // with "u", which ends the loop.
  while (l.buffer[l.scan_pos] != '}') {
    ++l.scan_pos;
    scan_to_either_or_space('}', ',');
    if (!check_aux_argument()) return;
    const int32_t capacity = g_run->capacities.max_database_files;
    if (a.database_count == capacity) {
      report_overflow();
      print_both(MSG_NUMBER_OF_DATABASES, static_cast<unsigned>(capacity));
      finish_run();
    }
    // Grows while a slot is still spare, so that the entry at database_count exists before it is
    // written below.
    if (a.database_count + 1 >= static_cast<int32_t>(a.database_names.size())) {
      grow_database_files();
    }
    const SymbolLoc loc = lookup_symbol(l.buffer.data(), l.scan_start, l.scan_pos - l.scan_start,
                                        SymbolClass::DatabaseFile, true);
    // Stored before the duplicate test because print_database_name reads this slot. The count is
    // not yet raised, so a rejected name is not part of the list.
    a.database_names[a.database_count] = symbol_text(loc);
    if (symbol_found()) {
      print_both(MSG_DATABASE_TWICE);
      print_database_name();
      report_aux_error();
      return;
    }
    start_file_name(a.database_names[a.database_count]);
    append_file_extension(g_run->names.extension_bib);
    if (!open_with_search(frame().database_files[a.database_count], BIB_SEARCH_VARIABLE,
                          BIB_DEFAULT_DIRECTORY, TexFileKind::Database)) {
      print_both(MSG_CANNOT_OPEN_DATABASE);
      print_database_name();
      report_aux_error();
      return;
    }
    // Counted only once the file is open. An error above leaves the loop, which drops the
    // remaining names but keeps the databases opened earlier.
    ++a.database_count;
  }
}

void do_bibstyle() {
  AuxState& a = aux();
  LineBuffer& l = line();
  if (a.bibstyle_seen) {
    print_both(MSG_ILLEGAL_ANOTHER);
    print_both(MSG_STYLE);
    print_both(MSG_COMMAND);
    report_aux_error();
    return;
  }
  a.bibstyle_seen = true;
  ++l.scan_pos;
  scan_to_char_or_space('}');
  if (!check_aux_argument()) return;
  const SymbolLoc loc = lookup_symbol(l.buffer.data(), l.scan_start, l.scan_pos - l.scan_start,
                                      SymbolClass::StyleFile, true);
  a.style_file_name = symbol_text(loc);
  if (symbol_found()) {
    print_both(MSG_ALREADY_STYLE);
    report_confusion();
    finish_run();
  }
  start_file_name(a.style_file_name);
  append_file_extension(g_run->names.extension_bst);
  if (open_with_search(frame().style_file, BST_SEARCH_VARIABLE, BST_DEFAULT_DIRECTORY,
                       TexFileKind::Style)) {
    print_progress(MSG_STYLE_FILE);
    print_style_file_name();
    return;
  }
  print_both(MSG_CANNOT_OPEN_STYLE);
  print_style_file_name();
  a.style_file_name = 0;
  report_aux_error();
  if (frame().options.any) report_style_places(BST_SEARCH_VARIABLE, BST_DEFAULT_DIRECTORY);
}

// Looks at the token between scan_start and scan_pos. The match is exact in case, and ".aux" alone
// passes.
bool has_aux_extension(const LineBuffer& l) {
  const int length = l.scan_pos - l.scan_start;
  if (length < EXTENSION_LENGTH) return false;
  const uint8_t* end = l.buffer.data() + l.scan_pos - EXTENSION_LENGTH;
  return end[0] == '.' && end[1] == 'a' && end[2] == 'u' && end[3] == 'x';
}

// Under long names, an included auxiliary file that is not found as named is opened in the folder
// of the top-level auxiliary file: LaTeX writes a chapter's file beside the top-level one, so a
// document built into an output folder is read whole from the document's own folder. A chapter in
// a subfolder (chapters/kap1.aux) is looked for in that subfolder of it. An absolute name or one
// with a drive, a top-level file in the current folder, and a joined name too long for the run are
// not tried.
bool open_beside_top_level(TextFile& file, StrId name) {
  if (!frame().options.long_names) return false;
  const auto separates = [](uint8_t c) { return c == '/' || c == '\\' || c == ':'; };
  const uint8_t* const top = string_chars(aux().aux_name[0]);
  int folder_length = string_length(aux().aux_name[0]);
  while (folder_length > 0 && !separates(top[folder_length - 1])) --folder_length;
  if (folder_length == 0) return false;
  const uint8_t* const chapter = string_chars(name);
  const int chapter_length = string_length(name);
  if (chapter_length > 0 && (chapter[0] == '/' || chapter[0] == '\\')) return false;
  if (std::memchr(chapter, ':', static_cast<size_t>(chapter_length)) != nullptr) return false;
  if (folder_length + chapter_length > g_run->capacities.file_name_size) return false;
  std::vector<char> joined(top, top + folder_length);
  joined.insert(joined.end(), chapter, chapter + chapter_length);
  set_file_name(joined.data(), static_cast<int>(joined.size()));
  return open_for_reading(file);
}

void do_aux_input() {
  AuxState& a = aux();
  LineBuffer& l = line();
  ++l.scan_pos;
  scan_to_char_or_space('}');
  if (!check_aux_argument()) return;
  ++a.aux_level;
  const int32_t capacity = g_run->capacities.max_aux_levels;
  if (a.aux_level == capacity) {
    print_token();
    print_both(MSG_COLON);
    report_overflow();
    print_both(MSG_AUX_DEPTH, static_cast<unsigned>(capacity));
    finish_run();
  }
  if (a.aux_level + 1 >= static_cast<int32_t>(a.aux_name.size())) grow_aux_levels();
  if (!has_aux_extension(l)) {
    print_token();
    print_both(MSG_WRONG_EXTENSION);
    --a.aux_level;
    report_aux_error();
    return;
  }
  const SymbolLoc loc = lookup_symbol(l.buffer.data(), l.scan_start, l.scan_pos - l.scan_start,
                                      SymbolClass::AuxFile, true);
  a.aux_name[a.aux_level] = symbol_text(loc);
  if (symbol_found()) {
    print_both(MSG_ALREADY_FILE);
    print_aux_name();
    --a.aux_level;
    report_aux_error();
    return;
  }
  start_file_name(a.aux_name[a.aux_level]);
  TextFile& file = frame().aux_files[a.aux_level];
  if (!open_for_reading(file) && !open_beside_top_level(file, a.aux_name[a.aux_level])) {
    print_both(MSG_CANNOT_OPEN_AUX);
    print_aux_name();
    --a.aux_level;
    report_aux_error();
    return;
  }
  print_progress(MSG_LEVEL_AUX, static_cast<unsigned>(a.aux_level));
  print_aux_name();
  a.aux_line_number[a.aux_level] = 0;
}

// Reached after the last file has ended, when aux_level is 0, so the name printed is that of the
// top-level file.
void report_missing(const char* what) {
  print_both(MSG_FOUND_NO);
  print_both("%s", what);
  print_both(MSG_WHILE_READING);
  print_aux_name();
  note_error();
}

}  // namespace

namespace {

// The name the top-level files are formed from (see open_top_level_aux): a name given on the
// command line or at the prompt is a system name.
void internal_top_name(const char* name, int length, std::vector<char>& opened,
                       int& opened_length) {
  const std::string held = from_system_name(name, static_cast<size_t>(length));
  opened.assign(held.size() + 1, '\0');
  std::memcpy(opened.data(), held.data(), held.size());
  opened_length = static_cast<int>(held.size());
}

}  // namespace

void open_top_level_aux() {
  FrameState& f = frame();
  // A name from the command line or the prompt is kept up to the file-name size of the run (one
  // character more under large tables or long names, so that a name past it is still seen to be
  // too long).
  const int32_t size = g_run->capacities.file_name_size;
  const int kept = g_run->capacities.large_tables || f.options.long_names ? size + 1 : size;
  std::vector<char> name_area(
      static_cast<size_t>(std::max(kept, f.command_line_name_length)) + EXTENSION_LENGTH + 1);
  char* const name = name_area.data();
  int length = 0;
  // The name the files are formed from: in a UTF-8 run the name decoded into internal codes, as
  // every other name is, which the system gets back in UTF-8; in an 8-bit run the name as given
  // (from_system_name).
  std::vector<char> opened;
  int opened_length = 0;
  while (true) {
    if (f.command_line_name_given) {
      length = f.command_line_name_length;
      std::memcpy(name, f.command_line_name.data(), static_cast<size_t>(length));
    } else if (f.options.any) {
      // Under a long option the run never waits at the terminal for a name.
      print_terminal(MSG_NO_NAME);
      print_terminal(MSG_TRY_HELP);
      end_process(EXIT_PROMPT_END_OF_INPUT);
    } else {
      length = prompt_for_name(name, kept);
    }
    // Build tools pass the auxiliary file's own name; NAME.aux is then the name meant.
    const int given_length = length;
    if (length >= EXTENSION_LENGTH &&
        std::memcmp(name + length - EXTENSION_LENGTH, ".aux", 4) == 0) {
      length -= EXTENSION_LENGTH;
    }
    if (length + EXTENSION_LENGTH > size) {
      report_name_too_long(name, given_length);
    } else {
      internal_top_name(name, length, opened, opened_length);
      if (open_top_level_files(opened.data(), opened_length)) break;
      if (f.options.any) report_folder_looked_in();
    }
    // Under a long option the run ends here, as a run ends when the input ends at the prompt.
    if (f.options.any) end_process(EXIT_PROMPT_END_OF_INPUT);
    f.command_line_name_given = false;  // every further attempt prompts
  }

  AuxState& a = aux();
  a.aux_level = 0;
  const std::string internal = internal_given_name(name, static_cast<size_t>(length));
  length = static_cast<int>(internal.size());
  std::vector<uint8_t> internal_name(internal.size() + EXTENSION_LENGTH);
  std::memcpy(internal_name.data(), internal.data(), internal.size());
  std::memcpy(internal_name.data() + length, ".aux", EXTENSION_LENGTH);
  const SymbolLoc loc = lookup_symbol(internal_name.data(), 0, length + EXTENSION_LENGTH,
                                      SymbolClass::AuxFile, true);
  a.aux_name[0] = symbol_text(loc);
  if (symbol_found()) {
    print_both(MSG_ALREADY_AUX);
    report_confusion();
    finish_run();
  }
  a.aux_line_number[0] = 0;
}

void grow_aux_levels() {
  AuxState& a = aux();
  // One level more than the ceiling, as in the designed tables.
  const size_t size =
      std::min(a.aux_name.size() * 2, static_cast<size_t>(g_run->capacities.max_aux_levels) + 1);
  // The three tables share the level as their index and must keep the same size. Resizing may move
  // their elements, so references to them do not survive this call.
  a.aux_name.resize(size);
  a.aux_line_number.resize(size);
  frame().aux_files.resize(size);
}

// Doubles both tables together, up to one entry above the ceiling. The caller checks the ceiling
// first, so a full table never needs to grow further.
void grow_database_files() {
  AuxState& a = aux();
  const size_t size = std::min(a.database_names.size() * 2,
                               static_cast<size_t>(g_run->capacities.max_database_files) + 1);
  a.database_names.resize(size);
  frame().database_files.resize(size);
}

void run_aux_pass() {
  AuxState& a = aux();
  while (true) {
    // Counted before the read, so that errors found in the line carry its own number. Each level
    // has its own counter, and an including file resumes where it left off.
    ++a.aux_line_number[a.aux_level];
    if (read_line(frame().aux_files[a.aux_level])) {
      process_aux_line();
    } else if (!end_aux_file()) {
      break;
    }
  }
  check_aux_results();
}

void process_aux_line() {
  LineBuffer& l = line();
  l.scan_pos = 0;
  // A line without "{" holds no command and is skipped silently.
  if (!scan_to_char('{')) return;
  const SymbolLoc loc =
      lookup_symbol(l.buffer.data(), 0, l.scan_pos, SymbolClass::AuxCommand, false);
  // The lookup inserts nothing, so commands meant for other programs are ignored and do not fill
  // the table.
  if (!symbol_found()) return;
  // The cases must agree with the numbers stored with the command names; another value is an
  // internal inconsistency.
  switch (symbol_info(loc)) {
    case 0:
      do_bibdata();
      break;
    case 1:
      do_bibstyle();
      break;
    case 2:
      do_citation();
      break;
    case 3:
      do_aux_input();
      break;
    default:
      print_both(MSG_UNKNOWN_AUX_COMMAND);
      report_confusion();
      finish_run();
  }
}

// Returns false only when the top-level file itself has ended, and then leaves aux_level at 0 for
// the messages that follow.
bool end_aux_file() {
  AuxState& a = aux();
  close_file(frame().aux_files[a.aux_level]);
  if (a.aux_level == 0) return false;
  --a.aux_level;
  return true;
}

void check_aux_results() {
  AuxState& a = aux();
  CiteTable& cites = g_run->cites;
  // From here on the number of cited keys is fixed as the count gathered during the pass.
  cites.cite_count = cites.next_cite;
  a.database_file_total = a.database_count;
  // Each pair tells an absent command from one that gave nothing usable, so at most one message
  // appears per kind. Citing everything counts as having keys even when none is listed.
  if (!a.citation_seen) {
    report_missing(MSG_CITATION_COMMANDS);
  } else if (cites.cite_count == 0 && !cites.all_entries) {
    report_missing(MSG_CITE_KEYS);
  }
  if (!a.bibdata_seen) {
    report_missing(MSG_BIBDATA_COMMAND);
  } else if (a.database_file_total == 0) {
    report_missing(MSG_DATABASE_FILES);
  }
  if (!a.bibstyle_seen) {
    report_missing(MSG_BIBSTYLE_COMMAND);
  } else if (a.style_file_name == 0) {
    report_missing(MSG_STYLE_FILE_MISSING);
  }
}

void print_aux_name() {
  print_pool_string(aux().aux_name[aux().aux_level]);
  print_newline_both();
}

// Prints the slot at database_count, the name being handled, so it must be called before the count
// is raised.
void print_database_name() {
  print_pool_string(aux().database_names[aux().database_count]);
  print_pool_string(g_run->names.extension_bib);
  print_newline_both();
}

void print_style_file_name() {
  print_pool_string(aux().style_file_name);
  print_pool_string(g_run->names.extension_bst);
  print_newline_both();
}

// Completes a message the caller has begun. It uses the current level for both line number and
// name, so aux_level must already be back at the file that holds the command.
void report_aux_error() {
  print_both(MSG_LINE_OF_FILE, static_cast<long>(aux().aux_line_number[aux().aux_level]));
  print_aux_name();
  show_error_line();
  print_skipping_notice();
  print_both(MSG_SKIP_COMMAND);
}

// Judges where the scan stopped. Callers must leave the command when it returns false, as the
// error has been reported already.
bool check_aux_argument() {
  LineBuffer& l = line();
  // Tested first, because at the end of the line scan_pos no longer points at a character of it.
  if (scan_at_end()) {
    print_both(MSG_NO_CHAR, to_external('}'));
    report_aux_error();
    return false;
  }
  if (is_white_space(l.buffer[l.scan_pos])) {
    print_both(MSG_WHITE_SPACE);
    report_aux_error();
    return false;
  }
  // The closing brace must be the last character. In "\bibdata{t}" it is at 10 and the length is
  // 11, which passes; one more character makes the length 12 and the command is refused before "t"
  // is opened.
  if (l.buffer[l.scan_pos] == '}' && l.scan_pos + 1 < l.line_length) {
    print_both(MSG_STUFF_AFTER, to_external('}'));
    report_aux_error();
    return false;
  }
  return true;
}

}  // namespace varnok
