#include "text/symbol_table.h"

#include <cstddef>
#include <cstring>

#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/text_messages.h"

namespace varnok {

namespace {

SymbolTable& symbols() { return g_run->symbols; }

bool large_tables() { return g_run->capacities.large_tables; }

// Slots of the open hash under large tables once the first names are in, a power of two.
constexpr size_t FIRST_SLOTS = 8192;

// The hash of a name under large tables: eight characters at a time, mixed so that the low bits,
// which choose the bucket, depend on every character.
uint32_t name_hash(const uint8_t* text, int length) {
  constexpr uint64_t MIX_1 = 0xFF51AFD7ED558CCDull;
  constexpr uint64_t MIX_2 = 0xC4CEB9FE1A85EC53ull;
  uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(length);
  int i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    std::memcpy(&word, text + i, sizeof word);
    h = (h ^ word) * MIX_1;
    h ^= h >> 32;
  }
  uint64_t tail = 0;
  for (int shift = 0; i < length; ++i, shift += 8) tail |= static_cast<uint64_t>(text[i]) << shift;
  h = (h ^ tail) * MIX_2;
  h ^= h >> 29;
  h *= MIX_1;
  h ^= h >> 32;
  return static_cast<uint32_t>(h);
}

[[noreturn]] void report_hash_overflow() {
  report_overflow();
  print_both(MSG_HASH_SIZE, static_cast<int>(g_run->capacities.hash_size));
  finish_run();
}

// Doubles the slots (to FIRST_SLOTS at least) and enters every location in use again.
void rehash() {
  SymbolTable& t = symbols();
  size_t count = t.symbol_slots.size() * 2;
  if (count < FIRST_SLOTS) count = FIRST_SLOTS;
  std::vector<SymbolSlot> slots(count, SymbolSlot{0, 0});
  const uint32_t mask = static_cast<uint32_t>(count - 1);
  for (const SymbolSlot& slot : t.symbol_slots) {
    if (slot.loc == 0) continue;
    uint32_t i = slot.hash & mask;
    while (slots[i].loc != 0) i = (i + 1) & mask;
    slots[i] = slot;
  }
  t.symbol_slots.swap(slots);
  t.slot_mask = mask;
}

// Enters a name that its probe sequence lacks at the next location in order, in the free slot
// where the sequence ended.
SymbolLoc enter_in_order(uint32_t hash, uint32_t free_slot, const uint8_t* buffer, int start,
                         int length, SymbolClass symbol_class, StrId existing_text) {
  SymbolTable& t = symbols();
  if (t.locations_given == g_run->capacities.hash_size) report_hash_overflow();
  const SymbolLoc p = t.locations_given + 1;
  if (p >= static_cast<SymbolLoc>(t.symbol_text.size())) grow_symbol_table(p);
  t.locations_given = p;
  const StrId text = existing_text != 0 ? existing_text : add_string(buffer + start, length);
  t.symbol_text[p] = text;
  t.symbol_class[p] = symbol_class;
  t.symbol_slots[free_slot] = SymbolSlot{hash, p};
  // At most half of the slots are taken, so probe sequences stay short and always end.
  if (static_cast<size_t>(p) * 2 > t.symbol_slots.size()) rehash();
  return p;
}

// lookup_symbol_from under large tables.
SymbolLoc lookup_in_order(uint32_t hash, const uint8_t* buffer, int start, int length,
                          SymbolClass symbol_class, bool insert) {
  SymbolTable& t = symbols();
  t.symbol_found = false;
  StrId existing_text = 0;
  const uint32_t mask = t.slot_mask;
  uint32_t i = hash & mask;
  for (;; i = (i + 1) & mask) {
    const SymbolSlot slot = t.symbol_slots[i];
    if (slot.loc == 0) break;
    if (slot.hash != hash) continue;
    const StrId text = t.symbol_text[slot.loc];
    if (!pool_string_equals_text(text, buffer, start, length)) continue;
    if (t.symbol_class[slot.loc] == symbol_class) {
      t.symbol_found = true;
      return slot.loc;
    }
    existing_text = text;
  }
  if (!insert) return 0;
  return enter_in_order(hash, i, buffer, start, length, symbol_class, existing_text);
}

}  // namespace

int home_location(const uint8_t* buffer, int start, int length) {
  if (large_tables()) return static_cast<int>(name_hash(buffer + start, length));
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
  if (large_tables()) {
    return lookup_in_order(static_cast<uint32_t>(home), buffer, start, length, symbol_class,
                           insert);
  }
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
      if (t.free_search_start == 1) report_hash_overflow();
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

int32_t symbol_table_size() { return static_cast<int32_t>(symbols().symbol_text.size()); }

void grow_symbol_table(SymbolLoc loc) {
  SymbolTable& t = symbols();
  int64_t size = static_cast<int64_t>(t.symbol_text.size());
  if (loc >= size) {
    size *= 2;
    const int64_t ceiling = static_cast<int64_t>(g_run->capacities.hash_size) + 1;
    if (size > ceiling) size = ceiling;
  }
  const size_t n = static_cast<size_t>(size);
  t.symbol_text.resize(n);
  t.symbol_class.resize(n);
  t.symbol_info.resize(n);
  // The chains of a designed run are not used under large tables: chain_next keeps its size.
  t.function_class_at.resize(n);
}

bool symbol_found() { return symbols().symbol_found; }
StrId symbol_text(SymbolLoc loc) { return symbols().symbol_text[loc]; }
int32_t& symbol_info(SymbolLoc loc) { return symbols().symbol_info[loc]; }
FunctionClass& function_class_at(SymbolLoc loc) { return symbols().function_class_at[loc]; }

}  // namespace varnok
