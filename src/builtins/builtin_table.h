// The 37 built-in functions of the style language, by the numbers their names were entered with.
#pragma once

namespace varnok {

using BuiltinFunction = void (*)();

// Runs built-in number (0 to 36) on the literal stack.
void run_builtin(int number);

}  // namespace varnok
