// Every text the execution engine prints, in the order they are described.
#pragma once

namespace varnok {

constexpr char MSG_LITERAL_STACK_SIZE[] = "literal-stack size %0u\n";
constexpr char MSG_SCRATCH_BUFFER_SIZE[] = "buffer size %0d\n";
constexpr char MSG_EMPTY_STACK[] = "You can't pop an empty literal stack";
constexpr char MSG_NONTOP[] = "Nontop top of string stack";
// This text and the two after it follow print_literal on the same line and end in a comma because
// report_execution_error goes on from there: the integer 5 where a string is expected gives "5 is
// an integer literal, not a string," and then the entry or the line end.
constexpr char MSG_NOT_INTEGER[] = ", not an integer,";
constexpr char MSG_NOT_STRING[] = ", not a string,";
constexpr char MSG_NOT_FUNCTION[] = ", not a function,";
constexpr char MSG_ILLEGAL_LITERAL_TYPE[] = "Illegal literal type";
constexpr char MSG_UNKNOWN_LITERAL_TYPE[] = "Unknown literal type";
// The conversion takes a long, so a caller has to cast the 32-bit value it passes.
constexpr char MSG_INTEGER_LITERAL[] = "%0ld is an integer literal";
constexpr char MSG_QUOTE[] = "\"";
constexpr char MSG_STRING_LITERAL[] = "\" is a string literal";
// Opens both the function and the missing-field text; each of those begins with the closing quote.
constexpr char MSG_BACK_QUOTE[] = "`";
constexpr char MSG_FUNCTION_LITERAL[] = "' is a function literal";
constexpr char MSG_MISSING_FIELD[] = "' is a missing field";
constexpr char MSG_INTEGER_LINE[] = "%0ld\n";
constexpr char MSG_EMPTY_LITERAL[] = "Empty literal\n";
constexpr char MSG_FOR_ENTRY[] = " for entry ";
// Has a space at both ends because it stands between a message and a cite key.
constexpr char MSG_WHILE_EXECUTING_ERROR[] = "while executing-";
constexpr char MSG_WHILE_EXECUTING_WARNING[] = "while executing";
constexpr char MSG_NO_ENTRY_CONTEXT[] = "You can't mess with entries here";
constexpr char MSG_STACK_POINTER[] = "ptr=%0u, stack=\n";
constexpr char MSG_STACK_NOT_EMPTY[] = "---the literal stack isn't empty";
constexpr char MSG_NONEMPTY_STRING_STACK[] = "Nonempty empty string stack";
constexpr char MSG_UNKNOWN_BUILTIN[] = "Unknown built-in function";
constexpr char MSG_UNKNOWN_FUNCTION_CLASS[] = "Unknown function class";
constexpr char MSG_RECURSION_DEPTH[] = "recursion depth %0d\n";

// The end of a run stopped by a harness's step limit; the program itself never sets one.
constexpr int EXIT_STEP_LIMIT = 4;

}  // namespace varnok
