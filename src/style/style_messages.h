// Every text the style-file commands and the function compiler print, in the order they are
// described.
#pragma once

namespace varnok {

// The position line and the end of a style-file error.
constexpr char MSG_STYLE_LINE_OF_FILE[] = "--line %0ld of file ";
constexpr char MSG_STYLE_ERROR_DASH[] = "-";
// The message is built as name, this text, class name, then the closing piece, giving: title is
// already a type "field" function name. The line end in the closing piece puts the position on a
// line of its own.
constexpr char MSG_ALREADY_A_TYPE[] = " is already a type \"";
constexpr char MSG_FUNCTION_NAME[] = "\" function name\n";

// The names of the function classes, by their number.
constexpr char MSG_CLASS_BUILT_IN[] = "built-in";
constexpr char MSG_CLASS_WIZARD_DEFINED[] = "wizard-defined";
constexpr char MSG_CLASS_INTEGER_LITERAL[] = "integer-literal";
constexpr char MSG_CLASS_STRING_LITERAL[] = "string-literal";
constexpr char MSG_CLASS_FIELD[] = "field";
constexpr char MSG_CLASS_INTEGER_ENTRY_VARIABLE[] = "integer-entry-variable";
constexpr char MSG_CLASS_STRING_ENTRY_VARIABLE[] = "string-entry-variable";
constexpr char MSG_CLASS_INTEGER_GLOBAL_VARIABLE[] = "integer-global-variable";
constexpr char MSG_CLASS_STRING_GLOBAL_VARIABLE[] = "string-global-variable";
// Printed in place of a class name when the number matches none of the classes above, as the start
// of a fatal "this can't happen" message.
constexpr char MSG_UNKNOWN_FUNCTION_CLASS[] = "Unknown function class";

// The command names printed after the syntax messages.
constexpr char MSG_COMMAND_ENTRY[] = "entry";
// These words complete messages that end in "command: ", so they carry no punctuation or line end.
// The read and sort commands have no word here; they take no braces or names that could be
// malformed.
constexpr char MSG_COMMAND_EXECUTE[] = "execute";
constexpr char MSG_COMMAND_FUNCTION[] = "function";
constexpr char MSG_COMMAND_INTEGERS[] = "integers";
constexpr char MSG_COMMAND_ITERATE[] = "iterate";
constexpr char MSG_COMMAND_MACRO[] = "macro";
constexpr char MSG_COMMAND_REVERSE[] = "reverse";
constexpr char MSG_COMMAND_STRINGS[] = "strings";

constexpr char MSG_CANT_START_COMMAND[] = "\"%s\" can't start a style-file command";
// Begins with a space because the offending name, already folded, is printed just before it.
constexpr char MSG_ILLEGAL_STYLE_COMMAND[] = " is an illegal style-file command";
constexpr char MSG_UNKNOWN_STYLE_COMMAND[] = "Unknown style-file command";
constexpr char MSG_ILLEGAL_END_OF_STYLE[] = "Illegal end of style file in command: ";
constexpr char MSG_MISSING_IN_COMMAND[] = "\"%c\" is missing in command: ";
constexpr char MSG_BEGINS_IDENTIFIER[] = "\"%s\" begins identifier, command: ";
constexpr char MSG_FOLLOWS_IDENTIFIER[] = "\"%s\" immediately follows identifier, command: ";
constexpr char MSG_IDENTIFIER_SCANNING_ERROR[] = "Identifier scanning error";
constexpr char MSG_ANOTHER_ENTRY[] = "Illegal, another entry command";
// Carries its own "Warning--" and no line end, since the position text follows directly.
constexpr char MSG_NO_FIELDS[] = "Warning--I didn't find any fields";
// Finishes the overflow sentence that begins "Sorry---you've exceeded"; the number filled in is
// the limit, not the count reached.
constexpr char MSG_STRING_GLOBALS[] = "number of string global-variables %0u\n";
constexpr char MSG_MACRO_AFTER_READ[] = "Illegal, macro command after read command";
constexpr char MSG_ALREADY_MACRO[] = " is already defined as a macro";
// The delimiter is filled in as a character; for the double quote the text reads: A macro
// definition must be "-delimited.
constexpr char MSG_MACRO_DELIMITED[] = "A macro definition must be %c-delimited";
constexpr char MSG_NO_END_OF_MACRO[] = "There's no `%c' to end macro definition";
constexpr char MSG_EXECUTE_BEFORE_READ[] = "Illegal, execute command before read command";
constexpr char MSG_ITERATE_BEFORE_READ[] = "Illegal, iterate command before read command";
constexpr char MSG_REVERSE_BEFORE_READ[] = "Illegal, reverse command before read command";
constexpr char MSG_SORT_BEFORE_READ[] = "Illegal, sort command before read command";
constexpr char MSG_UNKNOWN_FUNCTION[] = " is an unknown function";
// The trailing space is needed because the class name follows on the same line, as in "title has
// bad function type field".
constexpr char MSG_BAD_FUNCTION_TYPE[] = " has bad function type ";

// The function compiler.
constexpr char MSG_ILLEGAL_INTEGER_LITERAL[] = "Illegal integer in integer literal";
constexpr char MSG_NO_END_OF_STRING[] = "No `%c' to end string literal";
constexpr char MSG_CANT_FOLLOW_LITERAL[] = "\"%s\" can't follow a literal";
constexpr char MSG_CURSE_YOU[] = "Curse you, wizard, before you recurse me:\n";
// The name of the function goes between this and the next text, so the spaces at their inner ends
// keep the words apart.
constexpr char MSG_FUNCTION_WORD[] = "function ";
constexpr char MSG_ILLEGAL_IN_OWN_DEFINITION[] = " is illegal in its own definition\n";
constexpr char MSG_ALREADY_IMPLICIT[] = "Already encountered implicit function";
constexpr char MSG_SINGLE_FUNCTION_SPACE[] = "single function space %0u\n";
constexpr char MSG_WIZARD_TOTAL[] = "%0d: ";
constexpr char MSG_WIZARD_FUNCTION_SPACE[] = "wizard-defined function space %0d\n";

constexpr char MSG_DUPLICATE_SORT_KEY[] = "Duplicate sort key";
}  // namespace varnok
