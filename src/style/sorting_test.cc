#include "style/sorting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auxfile/cite_table.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "support/run_fixture.h"

namespace varnok {
namespace {

class SortingTest : public FreshRun {
 protected:
  // A fresh run whose entries have the keys, entry e the key keys[e], in citation order.
  void set_up_entries(bool large_tables, const std::vector<std::string>& keys) {
    restart();
    if (large_tables) use_large_tables();
    start_up();
    init_entry_string_store();
    const StyleState& style = g_run->style;
    ASSERT_EQ(1, style.string_entry_var_count);  // "sort.key$" alone
    CiteTable& cites = g_run->cites;
    cites.cite_count = static_cast<int32_t>(keys.size());
    for (int e = 0; e < cites.cite_count; ++e) {
      const std::string& key = keys[static_cast<size_t>(e)];
      write_entry_string(reinterpret_cast<const uint8_t*>(key.data()),
                         static_cast<int32_t>(key.size()), e + style.sort_key_variable);
      cites.entry_order[e] = e;
    }
  }

  // The entry numbers in the order the sort of all entries leaves them.
  static std::vector<int32_t> sorted_order() {
    const CiteTable& cites = g_run->cites;
    sort_entries(0, cites.cite_count - 1);
    return std::vector<int32_t>(cites.entry_order.begin(),
                                cites.entry_order.begin() + cites.cite_count);
  }
};

TEST_F(SortingTest, EntriesGoInCzechOrderOfTheirKeysAndEqualKeysByEntryNumber) {
  // In the order expected; the entries get them shuffled. Cork codes: 163 is "č", 183 "ů", 233
  // "é", 237 "í".
  const std::vector<std::string> in_order = {
      "a-b",
      "ab",
      "ab1",
      "Abc",
      "abc",
      "cesta",
      "\xa3"
      "aj",
      "dobre",
      "dobr\xe9",
      "dobr\xed",
      "d\xb7m",
      "hrad",
      "hrad",
      "CHATA",
      "Chata",
      "chata",
      "ihned",
      "x1",
      "x2",
      "x10",
  };
  const int n = static_cast<int>(in_order.size());
  // Entry e gets the key at place (e * 7) % n; both "hrad" keys keep their entry numbers' order.
  std::vector<std::string> keys(static_cast<size_t>(n));
  std::vector<int32_t> expected(static_cast<size_t>(n));
  for (int e = 0; e < n; ++e) {
    const int place = e * 7 % n;
    keys[static_cast<size_t>(e)] = in_order[static_cast<size_t>(place)];
    expected[static_cast<size_t>(place)] = e;
  }
  // The two equal keys, at places 11 and 12, go by entry number.
  if (expected[11] > expected[12]) std::swap(expected[11], expected[12]);
  for (bool large_tables : {false, true}) {
    SCOPED_TRACE(large_tables ? "large" : "designed");
    set_up_entries(large_tables, keys);
    EXPECT_EQ(expected, sorted_order());
  }
}

TEST_F(SortingTest, FewEntriesAreSortedByInsertionAlone) {
  for (bool large_tables : {false, true}) {
    SCOPED_TRACE(large_tables ? "large" : "designed");
    set_up_entries(large_tables, {"ihned", "chata", "hrad"});
    EXPECT_EQ((std::vector<int32_t>{2, 1, 0}), sorted_order());
  }
}

TEST_F(SortingTest, KeysThatDifferOnlyPastASlotSortApartOnlyUnderLargeTables) {
  const std::string common(100, 'q');
  struct Case {
    const char* name;
    int entries;  // up to ten by insertion, more through the partitions
  };
  const Case cases[] = {{"insertion", 5}, {"partitions", 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Entry e ends in a letter that falls as e rises, after 100 equal characters.
    std::vector<std::string> keys;
    std::vector<int32_t> by_number, by_last_letter;
    for (int e = 0; e < c.entries; ++e) {
      keys.push_back(common + static_cast<char>('a' + c.entries - 1 - e) + "tail");
      by_number.push_back(e);
      by_last_letter.push_back(c.entries - 1 - e);
    }
    // Cut to a slot, all keys are equal and keep the entries' order.
    set_up_entries(false, keys);
    EXPECT_EQ(by_number, sorted_order());
    set_up_entries(true, keys);
    EXPECT_EQ(by_last_letter, sorted_order());
  }
}

}  // namespace
}  // namespace varnok
