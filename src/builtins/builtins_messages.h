// Every text the built-in functions print, in the order they are described.
#pragma once

namespace varnok {

constexpr char MSG_OUTPUT_BUFFER_SIZE[] = "output buffer size %0d\n";

// Starts with a comma because it continues a line on which the offending literal already stands.
constexpr char MSG_NOT_INTEGER_OR_STRING[] = ", not an integer or a string,";
constexpr char MSG_COMMA_SPACE[] = ", ";
constexpr char MSG_NOT_SAME_TYPES[] = "---they aren't the same literal types";
// The size texts below continue this one: with 100 for the entry size the pieces join to
// "Warning--you've exceeded 100, the entry-string-size,".
constexpr char MSG_EXCEEDED[] = "Warning--you've exceeded ";
constexpr char MSG_ENTRY_STRING_SIZE[] = "%0u, the entry";
constexpr char MSG_GLOBAL_STRING_SIZE[] = "%0d, the global";
constexpr char MSG_STRING_SIZE[] = "-string-size,";
constexpr char MSG_NOTIFY_DESIGNER[] = "*Please notify the bibstyle designer*\n";
constexpr char MSG_CANT_ASSIGN[] = "You can't assign to type ";
constexpr char MSG_NONVARIABLE[] = ", a nonvariable function class";
constexpr char MSG_NOT_STRING_OR_MISSING[] = ", not a string or missing field,";
constexpr char MSG_NOT_ASCII[] = "%0ld isn't valid ASCII";
constexpr char MSG_QUOTE_MARK[] = "\"";
// Closes the quotation that MSG_QUOTE_MARK opens, so the string belongs between the two.
constexpr char MSG_NOT_SINGLE_CHAR[] = "\" isn't a single character";
constexpr char MSG_WARNING_PREFIX[] = "Warning--";

constexpr char MSG_NO_NAME[] = "There is no name in \"";
// Like its neighbours, it leaves a quotation open, to be closed by a text that begins with a quote
// mark.
constexpr char MSG_TOO_FEW_NAMES[] = "There aren't %0ld names in \"";
constexpr char MSG_NAME_IN[] = "Name %0ld in \"";
constexpr char MSG_COMMA_AT_END[] = "\" has a comma at the end";
constexpr char MSG_TOO_MANY_COMMAS[] = "Too many commas in name %0ld of \"";
constexpr char MSG_NAME_OF[] = "Name %0ld of \"";
constexpr char MSG_NAME_NOT_BRACE_BALANCED[] = "\" isn't brace balanced";
constexpr char MSG_FORMAT_STRING[] = "The format string \"";
constexpr char MSG_ILLEGAL_LEVEL_ONE_LETTER[] = "\" has an illegal brace-level-1 letter";

// report_unbalanced_braces prints the string between this and the next text, giving
// Warning--"{abc" isn't a brace-balanced string.
constexpr char MSG_UNBALANCED_WARNING[] = "Warning--\"";
constexpr char MSG_NOT_BRACE_BALANCED_STRING[] = "\" isn't a brace-balanced string";
// builtin_change_case prints the rejected conversion string first, hence the leading space.
constexpr char MSG_ILLEGAL_CASE_CONVERSION[] = " is an illegal case-conversion string";

}  // namespace varnok
