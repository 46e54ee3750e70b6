#include "style/czech_collation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace varnok {
namespace {

// Keys are written in the internal code: \xA3 is c caron, \x83 C caron, \xE9 e acute, \xED i
// acute, \xB7 u ring, \xF3 o acute, \xF6 o umlaut, \xF4 o circumflex, \xFA u acute, \xFC u umlaut.
int compare(const std::string& x, const std::string& y) {
  return compare_sort_keys(reinterpret_cast<const uint8_t*>(x.data()), static_cast<int>(x.size()),
                           reinterpret_cast<const uint8_t*>(y.data()), static_cast<int>(y.size()));
}

TEST(CzechCollationTest, KeysSortInCzechOrder) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"ch after h", "hrad", "chata"},
      {"ch before i", "chata", "ihned"},
      {"capital CH after h", "hrad", "CHATA"},
      {"mixed Ch before i", "Chata", "ihned"},
      {"cH counts as the pair too", "hz", "cHa"},
      {"c before d when no h follows", "cz", "d"},
      {"final c is an ordinary letter", "abc", "abd"},
      {"c caron is a letter of its own", "cesta",
       "\xA3"
       "aj"},
      {"c caron before d",
       "\xA3"
       "aj",
       "d\xB7m"},
      {"capital C caron like small", "cz",
       "\x83"
       "a"},
      {"e acute after e at the second level", "dobre", "dobr\xE9"},
      {"e acute before i", "dobr\xE9", "dobr\xED"},
      {"shorter key first", "ab", "ab1"},
      {"hyphen weighs nothing", "a-b", "ab"},
      {"upper case first among equal weights", "Abc", "abc"},
      {"digits decided by bytes", "x1", "x2"},
      {"shorter number first", "x2", "x10"},
      {"o, o acute, o umlaut, o circumflex", "o", "\xF3"},
      {"o acute before o umlaut", "\xF3", "\xF6"},
      {"o umlaut before o circumflex", "\xF6", "\xF4"},
      {"u acute before u ring", "\xFA", "\xB7"},
      {"u ring before u umlaut", "\xB7", "\xFC"},
      {"space below every letter", "a b", "aa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(compare(c.before, c.after), 0);
    EXPECT_GT(compare(c.after, c.before), 0);
  }
}

TEST(CzechCollationTest, IdenticalKeysAreEqual) {
  EXPECT_EQ(0, compare("", ""));
  EXPECT_EQ(0, compare("chata", "chata"));
  EXPECT_LT(compare("", "a"), 0);
}

TEST(CzechCollationTest, WeightTablesGiveLettersTwiceAndFourTimesTheirPlace) {
  EXPECT_EQ(2, PRIMARY_WEIGHTS['A']);
  EXPECT_EQ(4, SECONDARY_WEIGHTS['a']);
  EXPECT_EQ(52, PRIMARY_WEIGHTS['z']);
  EXPECT_EQ(104, SECONDARY_WEIGHTS['Z']);
  EXPECT_EQ(17, PRIMARY_WEIGHTS[CH_WEIGHT_INDEX]);
  EXPECT_EQ(34, SECONDARY_WEIGHTS[CH_WEIGHT_INDEX]);
  EXPECT_EQ(53, PRIMARY_WEIGHTS[154]);  // Z caron
  EXPECT_EQ(105, SECONDARY_WEIGHTS[186]);
  EXPECT_EQ(0, PRIMARY_WEIGHTS['0']);
  EXPECT_EQ(0, PRIMARY_WEIGHTS[200]);  // E grave is no Czech letter
}

TEST(CzechCollationTest, WeighedKeysCompareAsTheKeysThemselves) {
  // Keys drawn from letters that make the pair CH in every mix of cases, accented letters that
  // share a first-level weight with a plain one, letters whose weights differ only at the second
  // level, and characters without a weight.
  const std::string alphabet = "cChHaAbz\xA3\x83\xE9" "e\xB7u\xFC\xF4o 0-.";
  std::mt19937 random(20261225);
  std::vector<std::string> keys = {"", "c", "ch", "cH", "C", "h"};
  for (int k = 0; k < 3000; ++k) {
    std::string key;
    const int length = static_cast<int>(random() % 9);
    for (int i = 0; i < length; ++i) key += alphabet[random() % alphabet.size()];
    keys.push_back(key);
  }
  std::vector<uint8_t> primary;
  std::vector<uint8_t> secondary;
  std::vector<int32_t> starts;
  std::vector<int32_t> units;
  for (const std::string& key : keys) {
    starts.push_back(static_cast<int32_t>(primary.size()));
    units.push_back(weigh_sort_key(reinterpret_cast<const uint8_t*>(key.data()),
                                   static_cast<int>(key.size()), primary, secondary));
    ASSERT_EQ(primary.size(), secondary.size());
  }
  auto weighed = [&](size_t i) {
    return WeighedKey{primary.data() + starts[i], secondary.data() + starts[i], units[i],
                      reinterpret_cast<const uint8_t*>(keys[i].data()),
                      static_cast<int32_t>(keys[i].size())};
  };
  auto sign = [](int c) { return (c > 0) - (c < 0); };
  int disagreements = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const size_t j = random() % keys.size();
    const int expected = sign(compare(keys[i], keys[j]));
    if (expected != sign(compare_weighed_keys(weighed(i), weighed(j)))) {
      ADD_FAILURE() << "\"" << keys[i] << "\" against \"" << keys[j] << "\"";
      if (++disagreements == 10) break;
    }
  }
  EXPECT_EQ(1, units[2]) << "ch is one unit";
  EXPECT_EQ(2, units[5] + units[4]) << "C and h alone are one unit each";
}

TEST(CzechCollationTest, EmptyKeysWithoutAnyTextCompareEqual) {
  // A sort of entries whose keys are all empty weighs nothing: the keys point nowhere.
  const WeighedKey empty{nullptr, nullptr, 0, nullptr, 0};
  EXPECT_EQ(0, compare_weighed_keys(empty, empty));
}

}  // namespace
}  // namespace varnok
