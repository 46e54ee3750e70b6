// Every text the database part prints, in the order they are described.
#pragma once

namespace varnok {

constexpr char MSG_ANOTHER_READ[] = "Illegal, another read command";
constexpr char MSG_READ_BEFORE_ENTRY[] = "Illegal, read command before entry command";

// The reader of database files: commands and entries.
constexpr char MSG_DATABASE_LINE_OF_FILE[] = "--line %0ld of file ";
constexpr char MSG_ERROR_DASH[] = "-";
// Ends the skipping notice, so the line end is part of the text; in_command picks this one or the
// entry's.
constexpr char MSG_SKIP_COMMAND[] = "command\n";
constexpr char MSG_SKIP_ENTRY[] = "entry\n";
constexpr char MSG_ILLEGAL_END[] = "Illegal end of database file";
constexpr char MSG_CHAR_DISAPPEARED[] = "An \"%c\" disappeared";
// Keeps its final space because report_identifier_error prints the name of the expected item next,
// as in "You're missing an entry type".
constexpr char MSG_YOURE_MISSING[] = "You're missing ";
// Takes %s, not %c: the argument is the text external_char_at gives for the character at the scan
// position.
constexpr char MSG_IMMEDIATELY_FOLLOWS[] = "\"%s\" immediately follows ";
constexpr char MSG_AN_ENTRY_TYPE[] = "an entry type";
constexpr char MSG_IDENTIFIER_SCANNING_ERROR[] = "Identifier scanning error";
constexpr char MSG_UNKNOWN_DATABASE_COMMAND[] = "Unknown database-file command";
constexpr char MSG_PREAMBLE_LIMIT[] = "You've exceeded %0u preamble commands";
// Serves two places: the opener, with "{" and "(", and the separator after a key or field, with
// "," and whichever closer the item needs.
constexpr char MSG_EXPECTING_ONE_OF[] = "I was expecting a `%c' or a `%c'";
constexpr char MSG_MISSING_IN_PREAMBLE[] = "Missing \"%c\" in preamble command";
constexpr char MSG_A_STRING_NAME[] = "a string name";
constexpr char MSG_EXPECTING[] = "I was expecting an \"%c\"";
constexpr char MSG_MISSING_IN_STRING[] = "Missing \"%c\" in string command";
// read_entry prints the key between this and the next text, so the quotation mark opened here is
// closed there.
constexpr char MSG_ENTRY_TYPE_FOR[] = "Warning--entry type for \"";
constexpr char MSG_NOT_STYLE_DEFINED[] = "\" isn't style-file defined\n";
constexpr char MSG_A_FIELD_NAME[] = "a field name";
constexpr char MSG_CITE_KEY_DISAPPEARED[] = "A cite key disappeared";
constexpr char MSG_CITE_LIST_MESSED_UP[] = "The cite list is messed up";
constexpr char MSG_REPEATED_ENTRY[] = "Repeated entry";

// Field values and macros.
constexpr char MSG_FIELD_TOO_LONG[] = "Your field is more than %0d characters";
constexpr char MSG_UNBALANCED_BRACES[] = "Unbalanced braces";
constexpr char MSG_A_FIELD_PART[] = "a field part";
constexpr char MSG_DIGIT_DISAPPEARED[] = "A digit disappeared";
constexpr char MSG_STRING_NAME[] = "Warning--string name \"";
constexpr char MSG_STRING_NAME_IS[] = "\" is ";
constexpr char MSG_OWN_DEFINITION[] = "used in its own definition\n";
constexpr char MSG_UNDEFINED[] = "undefined\n";
// The start of a warning that continues with the key, MSG_EXTRA, the field name and MSG_FIELD_END:
// "Warning--I'm ignoring b's extra "title" field".
constexpr char MSG_IGNORING[] = "Warning--I'm ignoring ";
constexpr char MSG_EXTRA[] = "'s extra \"";
constexpr char MSG_FIELD_END[] = "\" field\n";

// The read command: the files, cross references and entries.
constexpr char MSG_DATABASE_FILE_NUMBER[] = "Database file #%0u: ";
constexpr char MSG_ENTRY_PAIR[] = "--entry \"";
// Begins by closing the quotation mark that MSG_ENTRY_PAIR opens, then starts a new line for the
// second key.
constexpr char MSG_REFERS_TO[] = "\"\nrefers to entry \"";
constexpr char MSG_BAD_CROSS_REFERENCE[] = "A bad cross reference-";
constexpr char MSG_DOESNT_EXIST[] = "\", which doesn't exist\n";
constexpr char MSG_NESTED_CROSS_REFERENCES[] = "Warning--you've nested cross references";
constexpr char MSG_ALSO_REFERS[] = "\", which also refers to something\n";
constexpr char MSG_NO_DATABASE_ENTRY[] = "Warning--I didn't find a database entry for \"";
constexpr char MSG_QUOTE_LINE[] = "\"\n";
constexpr char MSG_PRODUCT[] = "%ld: ";
constexpr char MSG_TOTAL_ENTRY_INTS[] = "total number of integer entry-variables %0d\n";
constexpr char MSG_TOTAL_ENTRY_STRINGS[] = "total number of string entry-variables %0d\n";

// The capacity of the field table.
constexpr char MSG_FIELDS[] = "%0ld fields:\n";
constexpr char MSG_TOTAL_FIELDS[] = "total number of fields %0d\n";

}  // namespace varnok
