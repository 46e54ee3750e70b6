#include "style/sorting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auxfile/cite_table.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "support/run_fixture.h"
#include "text/characters.h"

namespace varnok {
namespace {

class SortingTest : public FreshRun {
 protected:
  // A fresh run whose entries have the keys, entry e the key keys[e], in citation order.
  void set_up_entries(bool large_tables, const std::vector<std::string>& keys,
                      CodePage code_page = CodePage::Cork) {
    restart();
    if (large_tables) use_large_tables();
    start_up(code_page);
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

// The internal form of a text of code points: what a UTF-8 line of them becomes.
std::string internal(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    uint8_t codes[ESCAPE_LENGTH];
    const int n = encode_code_point(static_cast<uint32_t>(c), codes);
    out.append(reinterpret_cast<const char*>(codes), static_cast<size_t>(n));
  }
  return out;
}

// Each entry e gets the key at place e * 7 % n of in_order: the sort must give them back.
std::vector<int32_t> shuffled(const std::vector<std::string>& in_order,
                              std::vector<std::string>& keys) {
  const size_t n = in_order.size();
  keys.assign(n, "");
  std::vector<int32_t> expected(n);
  for (size_t e = 0; e < n; ++e) {
    const size_t place = e * 7 % n;
    keys[e] = in_order[place];
    expected[place] = static_cast<int32_t>(e);
  }
  return expected;
}

TEST_F(SortingTest, UnderUtf8LettersWithoutInternalCodesSortByTheirBaseLettersAndScripts) {
  // In the order expected (code points): the designed letters keep their places; a caron, c
  // acute and A caron follow the letters of their bases that have internal codes; l stroke, whose
  // base has no weight, follows all those letters; Greek follows all Latin letters; an en dash
  // weighs as the hyphen does.
  const std::vector<std::u32string> in_order = {
      U"a\u2013b", U"a-c",     U"ab",     U"\u00e1b", U"\u00e4b", U"\u01cdb", U"\u01ceb",
      U"ac",       U"c",       U"ca",     U"\u0107a", U"cb",      U"\u010da", U"d",
      U"\u010fa",  U"hrad",    U"chata",  U"ihned",   U"z",       U"\u017e",  U"\u0141a",
      U"\u0142a",  U"\u0142b", U"\u03b1", U"\u03a9a", U"\u03c9b",
  };
  std::vector<std::string> texts;
  set_up_entries(false, {}, CodePage::Utf8);
  for (const std::u32string& text : in_order) texts.push_back(internal(text));
  std::vector<std::string> keys;
  const std::vector<int32_t> expected = shuffled(texts, keys);
  for (bool large_tables : {false, true}) {
    SCOPED_TRACE(large_tables ? "large" : "designed");
    set_up_entries(large_tables, keys, CodePage::Utf8);
    EXPECT_EQ(expected, sorted_order());
  }
}

TEST_F(SortingTest, UnderALanguageTheEntriesGoInItsCollationAndEqualKeysByEntryNumber) {
  // Cork codes: 163 "č", 164 "ď", 170 "ł" (no national letter), 176 "ř", 178 "š", 183 "ů",
  // 186 "ž", 193 "Á", 225 "á", 228 "ä", 244 "ô".
  struct Case {
    const char* name;
    const char* language;
    std::vector<std::string> in_order;
  };
  const Case cases[] = {
      {"Czech: marks at the second level but for c, r, s, z caron and ch; small letters first; "
       "digits last",
       "cs",
       {"a",
        "A",
        "\xe1",
        "\xc1",
        "ab",
        "\xe4"
        "b",
        "az",
        "cesta",
        "\xa3"
        "aj",
        "\xa4"
        "as",
        "d\xb7m",
        "hrad",
        "chata",
        "Chata",
        "CHATA",
        "ihned",
        "rychle",
        "\xb0"
        "ada",
        "syn",
        "\xb2"
        "um",
        "zima",
        "\xba"
        "ena",
        "10",
        "2"}},
      {"Slovak: a umlaut and o circumflex letters of their own, digits first",
       "sk",
       {"1", "a", "\xe1", "az",
        "\xe4"
        "b",
        "hrad", "chata", "oz",
        "\xf4"
        "a",
        "\xb2"
        "um"}},
      {"German: a umlaut with its base letter, ch two letters",
       "de",
       {"ab",
        "\xe4"
        "b",
        "az", "cha", "ci", "ha"}},
      {"Polish: the Cork l stroke a letter of its own after l",
       "pl",
       {"la", "lz",
        "\xaa"
        "a",
        "ma"}},
      {"equal keys keep the entries' order", "cs", {"abc", "abc", "abd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> keys;
    const std::vector<int32_t> expected = shuffled(c.in_order, keys);
    for (bool large_tables : {false, true}) {
      SCOPED_TRACE(large_tables ? "large" : "designed");
      set_up_entries(large_tables, keys);
      g_run->frame.options.sort_language = c.language;
      EXPECT_EQ(expected, sorted_order());
    }
  }
}

}  // namespace
}  // namespace varnok
