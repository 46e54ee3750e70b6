#include "text/symbol_table.h"

#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/text_messages.h"

namespace varnok {

namespace {
SymbolTable& symbols() { return g_run->symbols; }
}  // namespace

int home_location(const uint8_t* buffer, int start, int length) {
  // h = 2 * h + c, taken modulo HASH_PRIME. The remainder is taken once per block of up to 32
  // characters: from below HASH_PRIME, 32 steps keep h below 2^46.
  constexpr int BLOCK = 32;
  uint64_t h = 0;
  const uint8_t* p = buffer + start;
  const uint8_t* const end = p + length;
  while (p < end) {  // nothing for a length of 0 or less
    const uint8_t* const block_end = end - p > BLOCK ? p + BLOCK : end;
    for (; p != block_end; ++p) h = 2 * h + *p;
    h %= HASH_PRIME;
  }
  return static_cast<int>(h) + 1;
}

SymbolLoc lookup_symbol(const uint8_t* buffer, int start, int length, SymbolClass symbol_class,
                        bool insert) {
  return lookup_symbol_from(home_location(buffer, start, length), buffer, start, length,
                            symbol_class, insert);
}

SymbolLoc lookup_symbol_from(int home, const uint8_t* buffer, int start, int length,
                             SymbolClass symbol_class, bool insert) {
  SymbolTable& t = symbols();
  int p = home;
  t.symbol_found = false;
  StrId existing_text = 0;
  while (true) {
    const StrId text = t.symbol_text[p];
    if (text != 0 && pool_string_equals_text(text, buffer, start, length)) {
      if (t.symbol_class[p] == symbol_class) {
        t.symbol_found = true;
        return static_cast<SymbolLoc>(p);
      }
      existing_text = text;
    }
    if (t.chain_next[p] == 0) break;
    p = t.chain_next[p];
  }
  if (!insert) return static_cast<SymbolLoc>(p);

  if (t.symbol_text[p] != 0) {
    do {
      if (t.free_search_start == 1) {
        report_overflow();
        print_both(MSG_HASH_SIZE, HASH_SIZE);
        finish_run();
      }
      --t.free_search_start;
    } while (t.symbol_text[t.free_search_start] != 0);
    t.chain_next[p] = t.free_search_start;
    p = t.free_search_start;
  }
  const StrId text = existing_text != 0 ? existing_text : add_string(buffer + start, length);
  t.symbol_text[p] = text;
  t.symbol_class[p] = symbol_class;
  return static_cast<SymbolLoc>(p);
}

bool symbol_found() { return symbols().symbol_found; }
StrId symbol_text(SymbolLoc loc) { return symbols().symbol_text[loc]; }
int32_t& symbol_info(SymbolLoc loc) { return symbols().symbol_info[loc]; }
FunctionClass& function_class_at(SymbolLoc loc) { return symbols().function_class_at[loc]; }

}  // namespace varnok
