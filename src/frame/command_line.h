// The command line: the character-set switches, the drive switch and the top-level name. A switch
// begins with "-" or "/" and is named by its second character; an argument that begins with "/" and
// holds a further "/" is an absolute path, not a switch.
#pragma once

namespace varnok {

// Reads the arguments after the program name into the frame's state. Prints the usage text and ends
// the process when there is no argument or a switch is unknown.
void parse_command_line(int argc, char** argv);

// Writes the usage text to the terminal and ends the process with exit code 0. Never returns.
[[noreturn]] void print_usage();

}  // namespace varnok
