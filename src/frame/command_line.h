// The command line: the character-set switches, the drive switch and the top-level name. A switch
// begins with "-" or "/" and is named by its second character; an argument that begins with "/" and
// holds a further "/" is an absolute path, not a switch. An argument that begins with "--" is a long
// option.
#pragma once

namespace varnok {

// Reads the arguments after the program name into the frame's state: the switches, the name and
// the long options ("--NAME" or "--NAME=VALUE", anywhere on the line, matched in full). Prints
// nothing; what the line asks to be shown instead of a run is shown by check_command_line.
void parse_command_line(int argc, char** argv);

// Acts on the command line read: the first unknown long option or bad value is reported on the
// terminal and ends the process with exit code 3; "--help" and "--version" print their texts and
// end it with exit code 0; a line with no argument or an unknown switch prints the usage text and
// ends it with exit code 0. Returns when the run is to go on.
void check_command_line();

// Writes the usage text to the terminal and ends the process with exit code 0. Never returns.
[[noreturn]] void print_usage();

}  // namespace varnok
