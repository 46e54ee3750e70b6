// Every text the auxiliary pass prints, in the order they are described.
#pragma once

namespace varnok {

constexpr char MSG_PROMPT[] = "Please type input file name (no extension)--";
constexpr char MSG_ALREADY_AUX[] = "Already encountered auxiliary file";
constexpr char MSG_UNKNOWN_AUX_COMMAND[] = "Unknown auxiliary-file command";
// The %c stands for one character, so with a closing brace the text reads No "}".
constexpr char MSG_NO_CHAR[] = "No \"%c\"";
constexpr char MSG_WHITE_SPACE[] = "White space in argument";
constexpr char MSG_STUFF_AFTER[] = "Stuff after \"%c\"";
// Ends in the middle of a command name: "data" or "style" and then " command" complete it, as in
// "Illegal, another \bibdata command".
constexpr char MSG_ILLEGAL_ANOTHER[] = "Illegal, another \\bib";
constexpr char MSG_DATA[] = "data";
constexpr char MSG_STYLE[] = "style";
constexpr char MSG_COMMAND[] = " command";
constexpr char MSG_NUMBER_OF_DATABASES[] = "number of database files %0u\n";
constexpr char MSG_DATABASE_TWICE[] = "This database file appears more than once: ";
constexpr char MSG_CANNOT_OPEN_DATABASE[] = "I couldn't open database file ";
constexpr char MSG_ALREADY_STYLE[] = "Already encountered style file";
constexpr char MSG_STYLE_FILE[] = "The style file: ";
constexpr char MSG_CANNOT_OPEN_STYLE[] = "I couldn't open style file ";
constexpr char MSG_COLON[] = ": ";
constexpr char MSG_AUX_DEPTH[] = "auxiliary file depth %0u\n";
constexpr char MSG_WRONG_EXTENSION[] = " has a wrong extension";
constexpr char MSG_ALREADY_FILE[] = "Already encountered file ";
constexpr char MSG_CANNOT_OPEN_AUX[] = "I couldn't open auxiliary file ";
constexpr char MSG_LEVEL_AUX[] = "A level-%0u auxiliary file: ";
constexpr char MSG_FOUND_NO[] = "I found no ";
constexpr char MSG_CITATION_COMMANDS[] = "\\citation commands";
constexpr char MSG_CITE_KEYS[] = "cite keys";
constexpr char MSG_BIBDATA_COMMAND[] = "\\bibdata command";
constexpr char MSG_DATABASE_FILES[] = "database files";
constexpr char MSG_BIBSTYLE_COMMAND[] = "\\bibstyle command";
constexpr char MSG_STYLE_FILE_MISSING[] = "style file";
constexpr char MSG_WHILE_READING[] = "---while reading file ";
// The %0ld needs an argument of type long, unlike the %0u texts above, which need an unsigned int.
constexpr char MSG_LINE_OF_FILE[] = "---line %0ld of file ";
constexpr char MSG_SKIP_COMMAND[] = "command\n";

constexpr char MSG_MULTIPLE_STAR[] = "Multiple inclusions of entire database\n";
// do_citation prints the new spelling, MSG_AND and the earlier key after this, then ends the line
// itself, so neither piece carries a newline.
constexpr char MSG_CASE_MISMATCH[] = "Case mismatch error between cite keys ";
constexpr char MSG_AND[] = " and ";
// Follows the key that did not fit; its newline puts the overflow report of check_cite_capacity on
// a line of its own.
constexpr char MSG_IS_THE_KEY[] = " is the key:\n";
// Printed with capacities.max_cites, a signed value, hence %0d.
constexpr char MSG_NUMBER_OF_CITES[] = "number of cite keys %0d\n";
constexpr char MSG_CITE_HASH_ERROR[] = "Cite hash error";

constexpr char BIB_SEARCH_VARIABLE[] = "BIBINPUT";
// Each doubled backslash is one character of the path.
constexpr char BIB_DEFAULT_DIRECTORY[] = "\\vanto\\bibinput";
constexpr char BST_SEARCH_VARIABLE[] = "TEXINPUT";
constexpr char BST_DEFAULT_DIRECTORY[] = "\\vanto\\texinput";

constexpr int EXIT_PROMPT_END_OF_INPUT = 3;

}  // namespace varnok
