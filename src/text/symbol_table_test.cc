/*
 * Checks the table of names in both of its forms: the designed one, with 5000 locations and
 * collision chains, and the one under large tables, which gives out locations in order and grows.
 * The tests enter and look up names through two small helpers, then compare locations, shared
 * texts and the state of the table with values worked out by hand. A lookup leaves its outcome in
 * symbol_found(), so that must be read before the next lookup. One group calls start_up() first
 * and fixes the numbers of the predefined names and of their strings.
 */
#include "text/symbol_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frame/run.h"
#include "support/run_fixture.h"
#include "text/predefined_names.h"

namespace varnok {
namespace {

// The table hashes unsigned bytes, so a char above 127 has to be seen as 128 to 255 and not as a
// negative number. The pointer is good while text lives unchanged.
const uint8_t* bytes(const std::string& text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

class SymbolTableTest : public FreshRun {
 protected:
  // Gives the location of the name whether it is new or was there before; symbol_found() tells the
  // two apart. A new text is copied into the pool, so name may be a temporary.
  SymbolLoc insert(const std::string& name, SymbolClass symbol_class = SymbolClass::Text) {
    return lookup_symbol(bytes(name), 0, static_cast<int>(name.size()), symbol_class, true);
  }
  // For a missing name the result is the last location probed in a designed run and 0 under large
  // tables. Neither belongs to the name, so symbol_found() has to be checked before the result is
  // used.
  SymbolLoc look(const std::string& name, SymbolClass symbol_class) {
    return lookup_symbol(bytes(name), 0, static_cast<int>(name.size()), symbol_class, false);
  }
  std::string text_at(SymbolLoc loc) {
    const StrId s = symbol_text(loc);
    return std::string(reinterpret_cast<const char*>(string_chars(s)),
                       static_cast<size_t>(string_length(s)));
  }
  SymbolTable& table() { return g_run->symbols; }
};

// The classes a name can be stored in (class 8 holds no names).
const SymbolClass kClasses[] = {
    SymbolClass::Text,          SymbolClass::IntegerLiteral,  SymbolClass::AuxCommand,
    SymbolClass::AuxFile,       SymbolClass::StyleCommand,    SymbolClass::StyleFile,
    SymbolClass::DatabaseFile,  SymbolClass::FileExtension,   SymbolClass::Cite,
    SymbolClass::LowerCaseCite, SymbolClass::StyleFunction,   SymbolClass::DatabaseCommand,
    SymbolClass::MacroName,     SymbolClass::ControlSequence,
};

// Each character c takes h to 2 * h + c modulo 4253, and the location is the remainder plus 1. The
// added 1 keeps location 0 out of use, which chain_next needs as its end mark. The cases reach
// both ends of the range, 1 and 4253.
TEST_F(SymbolTableTest, HomeLocations) {
  struct Case {
    const char* name;
    std::string text;
    int home;
  };
  const Case cases[] = {
      {"a: 97", "a", 98},
      {"ab: 2*97+98", "ab", 293},
      {"entry", "entry", 3310},                   // 101, 312, 740, 1594, 3309
      {"six z: 7686 less 4253", "zzzzzz", 3434},  // 3782 after five, then 7686
      {"reduced to exactly 0", "CCCCCc", 1},      // 2*2077 + 99 = 4253
      {"largest home location", "CCCCCb", 4253},  // 2*2077 + 98 = 4252
      {"empty name", "", 1},
      {"upper half code", std::string(1, '\xc8'), 201},  // 200
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.home, home_location(bytes(c.text), 0, static_cast<int>(c.text.size())));
  }
  // Start 2 and length 2 pick "ab" out of the longer buffer; the characters before it must not
  // enter the hash.
  const std::string padded = "xxab";
  EXPECT_EQ(293, home_location(bytes(padded), 2, 2));
  EXPECT_EQ(98, insert("a"));
}

TEST_F(SymbolTableTest, ANameIsFoundOnlyInItsOwnClassAndSharesItsTextWithOtherClasses) {
  // start_up() enters "entry" as a style command, which gives the test a text stored in one class
  // and missing from another.
  start_up();
  const SymbolLoc command = look("entry", SymbolClass::StyleCommand);
  ASSERT_TRUE(symbol_found());
  EXPECT_EQ("entry", text_at(command));
  EXPECT_EQ(0, symbol_info(command));

  look("entry", SymbolClass::StyleFunction);
  EXPECT_FALSE(symbol_found());

  // The walk along the chain meets the text in the other class and reuses its StrId, so the
  // insertion below must spend neither a string number nor pool characters.
  const int32_t strings_before = g_run->pool.next_string;
  const int32_t pool_before = g_run->pool.pool_used;
  const SymbolLoc function = insert("entry", SymbolClass::StyleFunction);
  EXPECT_FALSE(symbol_found());
  // Equal texts have equal home locations, so the second class has to take another location on the
  // same chain.
  EXPECT_NE(command, function);
  EXPECT_EQ(symbol_text(command), symbol_text(function));
  EXPECT_EQ(0, symbol_info(function));
  EXPECT_EQ(strings_before, g_run->pool.next_string);
  EXPECT_EQ(pool_before, g_run->pool.pool_used);

  EXPECT_EQ(function, look("entry", SymbolClass::StyleFunction));
  EXPECT_TRUE(symbol_found());
  EXPECT_EQ(command, look("entry", SymbolClass::StyleCommand));
  EXPECT_TRUE(symbol_found());
  look("Entry", SymbolClass::StyleCommand);
  EXPECT_FALSE(symbol_found());
}

TEST_F(SymbolTableTest, CollisionChainsTakeLocationsDownwardsFrom5000) {
  // 2*c1 + c2 = 292 for all three: home location 293.
  EXPECT_EQ(293, insert("ab"));
  // Location 293 is taken, so a free one is sought from free_search_start, which begins at 5001
  // and is lowered before each test: 5000 comes first, then 4999.
  EXPECT_EQ(5000, insert("b`"));
  EXPECT_EQ(4999, insert("`d"));
  // The chain runs 293, 5000, 4999 and ends with 0. New links go to its end, so locations given
  // earlier do not change.
  EXPECT_EQ(5000, table().chain_next[293]);
  EXPECT_EQ(4999, table().chain_next[5000]);
  EXPECT_EQ(0, table().chain_next[4999]);
  // The same text in another class also extends the chain; it keeps the StrId.
  EXPECT_EQ(4998, insert("b`", SymbolClass::Cite));
  EXPECT_EQ(symbol_text(5000), symbol_text(4998));
  // A name with a free home location takes it.
  EXPECT_EQ(98, insert("a"));
  EXPECT_EQ(5000, look("b`", SymbolClass::Text));
  EXPECT_TRUE(symbol_found());
  // The walk from 293 meets the same text at 5000 first, but in the wrong class, and has to go on
  // to 4998.
  EXPECT_EQ(4998, look("b`", SymbolClass::Cite));
  EXPECT_TRUE(symbol_found());
  EXPECT_EQ(4999, look("`d", SymbolClass::Text));
  EXPECT_TRUE(symbol_found());
}

TEST_F(SymbolTableTest, ChainExtensionsSkipLocationsInUse) {
  // The remainders of these two names are 4252 and 4251, so they take home locations 4253 and
  // 4252, right in the way of the downward search.
  EXPECT_EQ(4253, insert("CCCCCb"));
  EXPECT_EQ(4252, insert("CCCCCa"));
  EXPECT_EQ(293, insert("ab"));
  // Names of home location 293: two characters c1, c2 with 2*c1 + c2 = 292, each in several
  // classes, until the locations 5000 down to 4254 are taken.
  std::vector<std::pair<std::string, SymbolClass>> names;
  // 292 is below 4253, so no reduction takes place. For c1 = 20, c2 is 252, which the hash reads
  // back as an unsigned byte. With 14 classes per text, 54 texts give 756 names, enough for the
  // indexes up to 748 used below.
  for (int c1 = 20; c1 <= 146 && names.size() < 750; ++c1) {
    const std::string text = {static_cast<char>(c1), static_cast<char>(292 - 2 * c1)};
    for (SymbolClass symbol_class : kClasses) {
      if (text == "ab" && symbol_class == SymbolClass::Text) continue;
      names.emplace_back(text, symbol_class);
    }
  }
  ASSERT_GE(names.size(), 749u);
  // The 747 insertions take 5000 down to 5000 - 746 = 4254.
  for (int k = 0; k < 747; ++k) {
    ASSERT_EQ(5000 - k, insert(names[k].first, names[k].second)) << k;
  }
  // 4253 and 4252 are in use, so the search passes both before it finds 4251.
  EXPECT_EQ(4251, insert(names[747].first, names[747].second));
  EXPECT_EQ(4250, insert(names[748].first, names[748].second));
  // The link leads over the gap: the two names that were passed sit on chains of their own.
  EXPECT_EQ(4251, table().chain_next[4254]);
  EXPECT_EQ(4252, look("CCCCCa", SymbolClass::Text));
  EXPECT_TRUE(symbol_found());
}

TEST_F(SymbolTableTest, AFullTableEndsTheRunOnTheNextNewName) {
  std::set<int> used;
  int inserted = 0;
  // n counts texts and inserted counts names. The 357 texts n0 to n356 give 4998 names, and n357
  // gives the last two.
  for (int n = 0; inserted < 5000; ++n) {
    const std::string text = "n" + std::to_string(n);
    for (SymbolClass symbol_class : kClasses) {
      // The class loop needs this check too: 5000 is not a multiple of 14, and one name more would
      // end the run here.
      if (inserted == 5000) break;
      const SymbolLoc loc = insert(text, symbol_class);
      ASSERT_FALSE(symbol_found()) << text;
      used.insert(loc);
      ++inserted;
    }
  }
  // 5000 different locations from 1 to 5000 leave none free and show that none was given twice.
  EXPECT_EQ(5000u, used.size());
  EXPECT_EQ(1, *used.begin());
  EXPECT_EQ(5000, *used.rbegin());
  // Names already there are still found.
  look("n0", SymbolClass::Text);
  EXPECT_TRUE(symbol_found());

  const int32_t strings_before = g_run->pool.next_string;
  // A free location is sought before the text is stored, so the run ends with the number of
  // strings unchanged.
  EXPECT_EQ(3, exit_code_of([&] { insert("another"); }));
  const std::string expected =
      "Sorry---you've exceeded Quillon's hash size 5000\n(That was a fatal error)\n";
  EXPECT_EQ(expected, terminal_text());
  EXPECT_EQ(expected, log_text());
  EXPECT_EQ(strings_before, g_run->pool.next_string);
}

TEST_F(SymbolTableTest, ALookupWithoutInsertionChangesNothing) {
  start_up();
  insert("ab");  // home 293, so "b`" below walks a chain
  // A full copy, vectors included, so that later changes to the table cannot show in it.
  // symbol_found is not compared below, because a lookup sets it.
  const SymbolTable before = table();
  const int32_t strings_before = g_run->pool.next_string;
  const int32_t pool_before = g_run->pool.pool_used;
  for (const char* name : {"unknown", "b`", "ab"}) {
    SCOPED_TRACE(name);
    look(name, SymbolClass::MacroName);
    EXPECT_FALSE(symbol_found());
  }
  EXPECT_EQ(before.symbol_text, table().symbol_text);
  EXPECT_EQ(before.symbol_class, table().symbol_class);
  EXPECT_EQ(before.symbol_info, table().symbol_info);
  EXPECT_EQ(before.chain_next, table().chain_next);
  EXPECT_EQ(before.free_search_start, table().free_search_start);
  EXPECT_EQ(strings_before, g_run->pool.next_string);
  EXPECT_EQ(pool_before, g_run->pool.pool_used);
}

class PredefinedNamesTest : public SymbolTableTest {
 protected:
  // The base SetUp has to come first, as start_up() enters its names into the run prepared there.
  void SetUp() override {
    SymbolTableTest::SetUp();
    start_up();
  }
  // The location of a predefined name, which must be there.
  SymbolLoc find(const std::string& name, SymbolClass symbol_class) {
    const SymbolLoc loc = look(name, symbol_class);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that returns one. The caller goes on with loc even after a failure.
    EXPECT_TRUE(symbol_found()) << name;
    return loc;
  }
};

TEST_F(PredefinedNamesTest, TheExtensionsAreTheFirstFiveStrings) {
  const PredefinedNames& names = g_run->names;
  EXPECT_EQ(1, names.extension_aux);
  EXPECT_EQ(2, names.extension_bbl);
  EXPECT_EQ(3, names.extension_blg);
  EXPECT_EQ(4, names.extension_bst);
  EXPECT_EQ(5, names.extension_bib);
  const char* extensions[] = {".aux", ".bbl", ".blg", ".bst", ".bib"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(extensions[i]);
    // The extensions are entered first and in this order, so element i of the array has StrId i +
    // 1.
    EXPECT_EQ(i + 1, symbol_text(find(extensions[i], SymbolClass::FileExtension)));
  }
}

TEST_F(PredefinedNamesTest, CommandsWithTheirNumbers) {
  struct Case {
    const char* name;
    SymbolClass symbol_class;
    int info;
  };
  // info is the number of a command within its own class. Each class counts from 0, so the class
  // is needed to tell equal numbers apart.
  const Case cases[] = {
      {"\\citation", SymbolClass::AuxCommand, 2},   {"\\bibdata", SymbolClass::AuxCommand, 0},
      {"\\bibstyle", SymbolClass::AuxCommand, 1},   {"\\@input", SymbolClass::AuxCommand, 3},
      {"entry", SymbolClass::StyleCommand, 0},      {"execute", SymbolClass::StyleCommand, 1},
      {"function", SymbolClass::StyleCommand, 2},   {"integers", SymbolClass::StyleCommand, 3},
      {"iterate", SymbolClass::StyleCommand, 4},    {"macro", SymbolClass::StyleCommand, 5},
      {"read", SymbolClass::StyleCommand, 6},       {"reverse", SymbolClass::StyleCommand, 7},
      {"sort", SymbolClass::StyleCommand, 8},       {"strings", SymbolClass::StyleCommand, 9},
      {"comment", SymbolClass::DatabaseCommand, 0}, {"preamble", SymbolClass::DatabaseCommand, 1},
      {"string", SymbolClass::DatabaseCommand, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.info, symbol_info(find(c.name, c.symbol_class)));
  }
  // The order of entry fixes the string numbers: 5 extensions, then the commands.
  EXPECT_EQ(6, symbol_text(find("\\citation", SymbolClass::AuxCommand)));
  // 5 extensions and 4 auxiliary commands come before, so the style commands begin at 10. Ten of
  // these and three database commands bring the count to 22.
  EXPECT_EQ(10, symbol_text(find("entry", SymbolClass::StyleCommand)));
  EXPECT_EQ(22, symbol_text(find("string", SymbolClass::DatabaseCommand)));
}

TEST_F(PredefinedNamesTest, BuiltInsWithTheirNumbers) {
  struct Case {
    const char* name;
    int number;
  };
  const Case cases[] = {
      {"=", 0},
      {">", 1},
      {"<", 2},
      {"+", 3},
      {"-", 4},
      {"*", 5},
      {":=", 6},
      {"add.period$", 7},
      {"call.type$", 8},
      {"change.case$", 9},
      {"chr.to.int$", 10},
      {"cite$", 11},
      {"duplicate$", 12},
      {"empty$", 13},
      {"format.name$", 14},
      {"if$", 15},
      {"int.to.chr$", 16},
      {"int.to.str$", 17},
      {"missing$", 18},
      {"newline$", 19},
      {"num.names$", 20},
      {"pop$", 21},
      {"preamble$", 22},
      {"purify$", 23},
      {"quote$", 24},
      {"skip$", 25},
      {"stack$", 26},
      {"substring$", 27},
      {"swap$", 28},
      {"text.length$", 29},
      {"text.prefix$", 30},
      {"top$", 31},
      {"type$", 32},
      {"warning$", 33},
      {"while$", 34},
      {"width$", 35},
      {"write$", 36},
  };
  std::set<int> numbers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SymbolLoc loc = find(c.name, SymbolClass::StyleFunction);
    EXPECT_EQ(c.number, symbol_info(loc));
    EXPECT_EQ(FunctionClass::BuiltIn, function_class_at(loc));
    // builtin_loc leads the other way, from number to location, and must agree with the table of
    // names.
    EXPECT_EQ(loc, g_run->names.builtin_loc[c.number]);
    numbers.insert(c.number);
  }
  // A number standing twice in the cases above would leave the set smaller than 37.
  EXPECT_EQ(37u, numbers.size());
  // Entered after the 22 command texts, in table order: "width$" before "while$".
  EXPECT_EQ(23, symbol_text(find("=", SymbolClass::StyleFunction)));
  // Strings and numbers run in different orders here: while$ is number 34 and width$ 35, yet
  // width$ has string 57 and while$ 58. A StrId can thus not be worked out as 23 + number.
  EXPECT_EQ(57, symbol_text(find("width$", SymbolClass::StyleFunction)));
  EXPECT_EQ(58, symbol_text(find("while$", SymbolClass::StyleFunction)));
  EXPECT_EQ(59, symbol_text(find("write$", SymbolClass::StyleFunction)));
}

TEST_F(PredefinedNamesTest, TextsSpecialCharactersFieldsAndVariables) {
  const PredefinedNames& names = g_run->names;
  const StyleState& style = g_run->style;

  const SymbolLoc empty = find("", SymbolClass::Text);
  // The built-ins end at string 59, so the two texts entered next have 60 and 61.
  EXPECT_EQ(60, names.empty_string);
  EXPECT_EQ(names.empty_string, symbol_text(empty));
  EXPECT_EQ(0, string_length(names.empty_string));
  EXPECT_EQ(FunctionClass::StringLiteral, function_class_at(empty));
  const SymbolLoc default_type = find("default.type", SymbolClass::Text);
  EXPECT_EQ(61, names.default_type_name);
  EXPECT_EQ(names.default_type_name, symbol_text(default_type));
  EXPECT_EQ(FunctionClass::StringLiteral, function_class_at(default_type));
  // The default type function is kept as a location in the style-function class, and it begins as
  // that of skip$.
  EXPECT_EQ(find("skip$", SymbolClass::StyleFunction), style.default_type_function);

  const char* specials[] = {"i", "j", "oe", "OE", "ae", "AE", "aa", "AA", "o", "O", "l", "L", "ss"};
  // info is the index in this list, and the strings follow on from 61: "i" has 62 and "ss" has 74.
  // Case matters, as "oe" and "OE" are separate names.
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(specials[i]);
    const SymbolLoc loc = find(specials[i], SymbolClass::ControlSequence);
    EXPECT_EQ(i, symbol_info(loc));
    EXPECT_EQ(62 + i, symbol_text(loc));
  }

  const SymbolLoc crossref = find("crossref", SymbolClass::StyleFunction);
  EXPECT_EQ(FunctionClass::Field, function_class_at(crossref));
  // The info of a field is its number. crossref is the first, number 0, so the field count is
  // already 1 after start-up.
  EXPECT_EQ(0, symbol_info(crossref));
  EXPECT_EQ(0, style.crossref_field);
  EXPECT_EQ(1, style.field_count);
  EXPECT_EQ(1, style.predefined_field_count);

  const SymbolLoc sort_key = find("sort.key$", SymbolClass::StyleFunction);
  EXPECT_EQ(FunctionClass::StringEntryVariable, function_class_at(sort_key));
  EXPECT_EQ(0, symbol_info(sort_key));
  EXPECT_EQ(0, style.sort_key_variable);
  EXPECT_EQ(1, style.string_entry_var_count);

  const SymbolLoc entry_max = find("entry.max$", SymbolClass::StyleFunction);
  EXPECT_EQ(FunctionClass::IntegerGlobalVariable, function_class_at(entry_max));
  // For these two variables info holds the value itself, here 100 and 1000 in a designed run;
  // under large tables both are 100000.
  EXPECT_EQ(100, symbol_info(entry_max));
  const SymbolLoc global_max = find("global.max$", SymbolClass::StyleFunction);
  EXPECT_EQ(FunctionClass::IntegerGlobalVariable, function_class_at(global_max));
  EXPECT_EQ(1000, symbol_info(global_max));

  // Four names in a row take 75 to 78, directly after the special characters, which leaves 79 as
  // the next number to give.
  EXPECT_EQ(75, symbol_text(crossref));
  EXPECT_EQ(78, symbol_text(global_max));
  EXPECT_EQ(79, g_run->pool.next_string);
  EXPECT_EQ(0, g_run->database.preamble_count);
}

// Under large tables names take locations in order and the table grows past 5000 locations.
class LargeSymbolTableTest : public SymbolTableTest {
 protected:
  void SetUp() override {
    SymbolTableTest::SetUp();
    // The switch comes before a name is entered: the large form finds names through its slots and
    // does not look along the chains.
    use_large_tables();
  }
};

TEST_F(LargeSymbolTableTest, HundredsOfThousandsOfNamesKeepTheirLocations) {
  // A bibliography's keys twice over: as cited and folded to lower case.
  constexpr int KEYS = 150000;
  std::vector<SymbolLoc> cited(KEYS);
  std::vector<SymbolLoc> folded(KEYS);
  for (int i = 0; i < KEYS; ++i) {
    const std::string key = "Key:" + std::to_string(i);
    // Cited and folded keys alternate, so key i gets 2 * i + 1 and 2 * i + 2: key 0 has 1 and 2,
    // key 149999 has 299999 and 300000.
    cited[i] = insert(key, SymbolClass::Cite);
    ASSERT_FALSE(symbol_found()) << key;
    ASSERT_EQ(2 * i + 1, cited[i]) << key;
    // symbol_info returns a reference into a vector that a later insertion may move, so it is
    // assigned at once and not kept.
    symbol_info(cited[i]) = i;
    folded[i] = insert("key:" + std::to_string(i), SymbolClass::LowerCaseCite);
    ASSERT_EQ(2 * i + 2, folded[i]) << key;
    symbol_info(folded[i]) = cited[i];
  }
  // Index 0 is unused, so 300000 locations need 300001 entries. Doubling from 5001 passes that at
  // the sixth step, with 320064 unless the hash size cuts it shorter.
  EXPECT_GE(symbol_table_size(), 2 * KEYS + 1);
  for (int i = 0; i < KEYS; ++i) {
    const std::string key = "Key:" + std::to_string(i);
    // This second pass runs after the last growth. The slots were entered again at each doubling,
    // yet a name must still lead to the location it was first given.
    ASSERT_EQ(cited[i], look(key, SymbolClass::Cite)) << key;
    ASSERT_TRUE(symbol_found()) << key;
    ASSERT_EQ(i, symbol_info(cited[i])) << key;
    ASSERT_EQ(key, text_at(cited[i]));
    ASSERT_EQ(folded[i], look("key:" + std::to_string(i), SymbolClass::LowerCaseCite)) << key;
    ASSERT_EQ(cited[i], symbol_info(folded[i])) << key;
    // With its capital K the key is stored as Cite alone, so the other class must not have it
    // although the text is in the table.
    look(key, SymbolClass::LowerCaseCite);
    ASSERT_FALSE(symbol_found()) << key;
  }
  EXPECT_EQ("", terminal_text());
}

TEST_F(LargeSymbolTableTest, ANameSharesItsTextAcrossClassesAndUnknownNamesChangeNothing) {
  // The first name fills the single slot of an empty table. As 1 * 2 exceeds 1, the slots are at
  // once raised to 8192 and the name is entered again.
  const SymbolLoc command = insert("entry", SymbolClass::StyleCommand);
  const int32_t strings = g_run->pool.next_string;
  // Both entries have the same hash. The probe passes the slot of the other class, remembers its
  // StrId and ends at a free slot.
  const SymbolLoc function = insert("entry", SymbolClass::StyleFunction);
  EXPECT_FALSE(symbol_found());
  EXPECT_EQ(command + 1, function);
  EXPECT_EQ(symbol_text(command), symbol_text(function));
  EXPECT_EQ(strings, g_run->pool.next_string);
  EXPECT_EQ(function, look("entry", SymbolClass::StyleFunction));
  EXPECT_TRUE(symbol_found());

  const int32_t given = table().locations_given;
  const int32_t pool_used = g_run->pool.pool_used;
  // One name is absent, one is stored in other classes, and the empty one has not been entered, as
  // start_up() was not called. Each probe ends at a free slot and gives out no location.
  for (const char* name : {"unknown", "entry", ""}) {
    SCOPED_TRACE(name);
    look(name, SymbolClass::MacroName);
    EXPECT_FALSE(symbol_found());
  }
  EXPECT_EQ(given, table().locations_given);
  EXPECT_EQ(strings, g_run->pool.next_string);
  EXPECT_EQ(pool_used, g_run->pool.pool_used);
}

TEST_F(LargeSymbolTableTest, ANameTakenFromThePoolIsStoredAsThePoolGrows) {
  // The name's characters lie in the pool, which must grow to store the name's own string.
  ensure_pool_room(POOL_SIZE - 10);
  for (int i = 0; i < POOL_SIZE - 10; ++i) pool_append('v');
  commit_string();
  const uint8_t name[] = "a field value taken as a key";
  // sizeof counts the terminating zero, which must not become part of the string; 28 characters
  // remain.
  const StrId value = add_string(name, sizeof name - 1);
  const SymbolLoc loc =
      lookup_symbol(string_chars(value), 0, string_length(value), SymbolClass::Cite, true);
  EXPECT_GT(g_run->pool.pool_text.size(), static_cast<size_t>(POOL_SIZE));
  EXPECT_EQ("a field value taken as a key", text_at(loc));
  // The table shares texts among its own names and does not search the pool, so the name gets a
  // StrId other than value although the characters are equal.
  EXPECT_NE(value, symbol_text(loc));
}

TEST_F(LargeSymbolTableTest, TheHashSizeOfTheRunEndsTheRun) {
  // A limit above the 5000 locations the tables begin with, so that they have to grow before it is
  // reached.
  g_run->capacities.hash_size = 6000;
  for (int i = 1; i <= 6000; ++i) ASSERT_EQ(i, insert("n" + std::to_string(i)));
  look("n6000", SymbolClass::Text);
  EXPECT_TRUE(symbol_found());
  // Location 5001 makes the tables grow. Doubling 5001 entries gives 10002, which is cut to the
  // hash size plus 1 for the unused index 0.
  EXPECT_EQ(6001, symbol_table_size());
  EXPECT_EQ(3, exit_code_of([&] { insert("another"); }));
  const std::string expected =
      "Sorry---you've exceeded Quillon's hash size 6000\n(That was a fatal error)\n";
  EXPECT_EQ(expected, terminal_text());
  EXPECT_EQ(expected, log_text());
}

TEST_F(LargeSymbolTableTest, ThePredefinedNamesTakeTheSameStrings) {
  // The order of the strings decides the numbers that every later part sees.
  start_up();
  // A copy, because after restart() g_run->names holds the names of the second run.
  const PredefinedNames large = g_run->names;
  const int32_t large_strings = g_run->pool.next_string;
  const SymbolLoc entry = look("entry", SymbolClass::StyleCommand);
  // Checked first because a missing name gives location 0, whose info is 0 too, the very value
  // expected next.
  EXPECT_TRUE(symbol_found());
  EXPECT_EQ(0, symbol_info(entry));
  const SymbolLoc width = look("width$", SymbolClass::StyleFunction);
  EXPECT_TRUE(symbol_found());
  EXPECT_EQ(35, symbol_info(width));
  EXPECT_EQ(FunctionClass::BuiltIn, function_class_at(width));
  // The two limits that a style can read are those of the run.
  EXPECT_EQ(100000, symbol_info(look("entry.max$", SymbolClass::StyleFunction)));
  // No check of symbol_found() is needed: location 0, the result for a missing name, does not have
  // 100000 as its info.
  EXPECT_EQ(100000, symbol_info(look("global.max$", SymbolClass::StyleFunction)));

  // The second start-up is that of a designed run. String numbers must agree between the two
  // forms; locations may differ and are not compared.
  restart();
  start_up();
  EXPECT_EQ(g_run->pool.next_string, large_strings);
  EXPECT_EQ(g_run->names.extension_aux, large.extension_aux);
  EXPECT_EQ(g_run->names.extension_bib, large.extension_bib);
  EXPECT_EQ(g_run->names.empty_string, large.empty_string);
  EXPECT_EQ(g_run->names.default_type_name, large.default_type_name);
}

}  // namespace
}  // namespace varnok
