// The built-ins for comparison, integer arithmetic, assignment, control flow, stack handling,
// entry data, conversions between integers and characters, the preamble and warnings. Each pops
// its operands (the one pushed last first) and pushes its results; every operand is popped before
// its type is tested, so a failing built-in still removes its operands.
#pragma once

namespace varnok {

void builtin_equals();
void builtin_greater();
void builtin_less();
void builtin_plus();
void builtin_minus();
void builtin_assign();
void builtin_call_type();
void builtin_chr_to_int();
void builtin_cite();
void builtin_duplicate();
void builtin_empty();
void builtin_if();
void builtin_int_to_chr();
void builtin_int_to_str();
void builtin_missing();
void builtin_newline();
void builtin_pop();
void builtin_preamble();
void builtin_quote();
void builtin_skip();
void builtin_stack();
void builtin_swap();
void builtin_top();
void builtin_type();
void builtin_warning();
void builtin_while();
void builtin_write();

}  // namespace varnok
