// The built-ins that work on the characters of strings: "*", "add.period$", "substring$",
// "text.length$" and "text.prefix$". Each reuses the space of a temporary string it has just
// popped wherever it can: joining two temporaries, cutting one from its start or extending one
// only moves the end of the newest string of the pool.
#pragma once

namespace varnok {

void builtin_concatenate();
void builtin_add_period();
void builtin_substring();
void builtin_text_length();
void builtin_text_prefix();

}  // namespace varnok
