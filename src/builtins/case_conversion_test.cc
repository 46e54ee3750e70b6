/*
 * Runs the three text built-ins the way a style program would: operands are pooled and pushed on
 * the literal stack, the built-in runs, and the test pops the result and compares the messages
 * written to the terminal and the log. Most tests walk a table of rows, and next_row gives a row a
 * fresh state wherever messages or the error count must not carry over. One base fixture supplies
 * the push-run-pop helpers; a second runs the same helpers under UTF-8 and a third with the option
 * for TeX accents. The scratch buffer limit is tested at its exact edge, under the designed tables
 * and under large ones.
 */
#include "builtins/case_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/literal_stack.h"
#include "frame/run.h"
#include "support/builtin_fixture.h"

namespace varnok {
namespace {

// The helpers are static because they keep nothing in the fixture: operands, results and messages
// live in the current run. Each one pops what its built-in pushed, so consecutive calls in one row
// don't see each other's results.
class CaseConversionTest : public BuiltinRun {
 protected:
  // The string goes on the stack before the kind because the built-in pops the kind first. Swapped
  // pushes would make the string be read as the conversion.
  static std::string change_case(const std::string& s, const std::string& kind) {
    const StrId text = pooled(s);
    const StrId kind_text = pooled(kind);
    push_string(text);
    push_string(kind_text);
    builtin_change_case();
    return pop_text();
  }

  static std::string purify(const std::string& s) {
    push_string(pooled(s));
    builtin_purify();
    return pop_text();
  }

  static int32_t width(const std::string& s) {
    push_string(pooled(s));
    builtin_width();
    return pop_integer();
  }

  // Compares the whole text of both outputs, so an extra message fails as surely as a missing one,
  // and an empty argument demands silence. The text gathers until next_row clears it.
  void expect_messages(const std::string& expected) {
    EXPECT_EQ(expected, terminal_text());
    EXPECT_EQ(expected, log_text());
  }
};

TEST_F(CaseConversionTest, ChangeCaseConvertsLettersOutsideBracesAndSpecialCharacters) {
  // Accented letters are internal codes: \203 (0x83) is a capital C with caron, \243 its small
  // letter; \301 (0xC1) a capital A with acute, \341 its small letter.
  struct Case {
    const char* name;
    const char* s;
    const char* kind;
    const char* expected;
    // Left out in the rows whose braces match; set where the row must also produce one warning
    // naming its input string.
    bool unbalanced = false;
  };
  // In title, "The {TeX} Book: A Guide" keeps T as the very first character and A because white
  // space stands between it and the colon, while B and G are lowered. "Part:Two" has no such white
  // space, so its T is lowered, and in " Leading" the blank takes the first position, so L is
  // lowered too. In upper, \ss turns into plain letters, which need no blank to end a name, hence
  // "{\ss a}" gives "{SSA}", while "{\v c}" keeps both backslash and blank.
  const Case cases[] = {
      {"title keeps the first letter, a group and the word after a colon",
       "The {TeX} Book: A Guide", "t", "The {TeX} book: A guide"},
      {"title in capitals; only one word after the colon keeps its case", "ONE: TWO THREE", "T",
       "One: Two three"},
      {"title lowers a letter right after a colon", "Part:Two", "t", "Part:two"},
      {"title ignores a colon inside braces", "A {x:} B", "t", "A {x:} b"},
      {"title lowers a capital after leading white space", " Leading", "t", " leading"},
      {"title keeps a special character at the start, lowers one in the middle",
       "{\\AE}GEAN {\\AE}GEAN", "t", "{\\AE}gean {\\ae}gean"},
      {"title keeps a special character after a colon and a space", "Intro: {\\v C}ESKY", "t",
       "Intro: {\\v C}esky"},
      {"title lowers the letters of an unknown control sequence", "Jan {\\v C}ERNY", "t",
       "Jan {\\v c}erny"},
      {"title lowers a ligature name in the middle", "The {\\OE}uvre", "t", "The {\\oe}uvre"},
      {"title lowers accented capitals of the internal code", "\203ESK\301 REPUBLIKA", "t",
       "\203esk\341 republika"},
      {"lower leaves plain groups and lowers special characters", "The {TeX} {\\OE}UVRE {\\v C}",
       "l", "the {TeX} {\\oe}uvre {\\v c}"},
      {"lower with a capital kind", "MIXED Case", "L", "mixed case"},
      {"lower converts every control sequence of one special character", "{\\OE\\AE X}", "l",
       "{\\oe\\ae x}"},
      {"lower maps accented capitals 32 codes up", "\x83\xC1\x9A", "l", "\xA3\xE1\xBA"},
      {"upper turns the sharp s into two capitals without backslash", "stra{\\ss}e", "u",
       "STRA{SS}E"},
      {"upper drops the backslash of i and j, keeps that of oe", "{\\i}{\\j} {\\oe}", "u",
       "{I}{J} {\\OE}"},
      {"upper closes up the white space after a dropped backslash", "{\\ss a}b", "u", "{SSA}B"},
      {"upper leaves plain groups and raises an unknown control sequence's letters",
       "x{ab}y {\\v c}", "U", "X{ab}Y {\\v C}"},
      {"upper raises the other ligatures and slashed letters", "{\\aa}{\\o}{\\l}{\\ae}", "u",
       "{\\AA}{\\O}{\\L}{\\AE}"},
      {"upper maps accented small letters 32 codes down", "\xA3\xE1", "u", "\x83\xC1"},
      {"fewer than three characters after the brace make no special character", "a{\\i", "u",
       "A{\\i", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a fresh row the warning of an unbalanced string would still be in the output when
    // the next row is compared.
    next_row();
    EXPECT_EQ(c.expected, change_case(c.s, c.kind));
    expect_messages(c.unbalanced ? unbalanced_warning(c.s) : "");
  }
}

// A bad kind is an error, yet the string still comes back unchanged and its braces are still
// followed. In "A}B{C" the "}" arrives at level 0 and the "{" is still open at the end, which
// makes two warnings for one string.
TEST_F(CaseConversionTest, ChangeCaseReportsIllegalKindsAndUnbalancedBraces) {
  struct Case {
    const char* name;
    const char* s;
    const char* kind;
    const char* expected;
    std::string messages;
    RunHistory history;
    // Counts only the messages of the gravest level reached. Two warnings alone give 2, but an
    // error followed by the same two warnings gives 1, since warnings no longer count once an
    // error has been issued.
    int32_t count;
  };
  const Case cases[] = {
      {"a letter other than t, l and u", "AbC", "x", "AbC",
       "x is an illegal case-conversion string\n" + ERROR_CONTEXT, RunHistory::ErrorIssued, 1},
      {"two characters", "AbC", "tl", "AbC",
       "tl is an illegal case-conversion string\n" + ERROR_CONTEXT, RunHistory::ErrorIssued, 1},
      {"an empty kind", "AbC", "", "AbC", " is an illegal case-conversion string\n" + ERROR_CONTEXT,
       RunHistory::ErrorIssued, 1},
      {"an unmatched closing and an unclosed opening brace", "A}B{C", "l", "a}b{C",
       unbalanced_warning("A}B{C") + unbalanced_warning("A}B{C"), RunHistory::WarningIssued, 2},
      {"an illegal kind still checks the braces", "A}B{C", "q", "A}B{C",
       "q is an illegal case-conversion string\n" + ERROR_CONTEXT + unbalanced_warning("A}B{C") +
           unbalanced_warning("A}B{C"),
       RunHistory::ErrorIssued, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_row();
    EXPECT_EQ(c.expected, change_case(c.s, c.kind));
    expect_messages(c.messages);
    EXPECT_EQ(c.history, g_run->history.run_history);
    EXPECT_EQ(c.count, g_run->history.error_count);
  }
}

// Whatever is wrong with the operands, one string is still pushed, so the code after the call
// finds the result it expects. The first block puts the integer where the kind is popped, the
// second where the text is popped, and each gives a single message.
TEST_F(CaseConversionTest, ChangeCaseWithWrongOperandsPushesTheEmptyString) {
  push_string(pooled("abc"));
  push_integer(3);
  builtin_change_case();
  EXPECT_EQ("", pop_text());
  expect_messages("3 is an integer literal, not a string,\n" + ERROR_CONTEXT);

  next_row();
  push_integer(4);
  push_string(pooled("t"));
  builtin_change_case();
  EXPECT_EQ("", pop_text());
  expect_messages("4 is an integer literal, not a string,\n" + ERROR_CONTEXT);

  // Operands from an empty stack are reported once, by the pop.
  next_row();
  // Both pops fail here, one for the kind and one for the text, so the same message appears twice
  // and no complaint about a wrong literal type follows.
  builtin_change_case();
  EXPECT_EQ("", pop_text());
  const std::string empty = "You can't pop an empty literal stack\n" + ERROR_CONTEXT;
  expect_messages(empty + empty);
}

// The same character is treated differently by position. In "x-{\v y-z}" the first hyphen is at
// level 0 and becomes a space, while the blank after \v and the second hyphen are inside the
// special character and vanish, giving "x yz". The ligatures and \ss give two letters, but \aa and
// \AA give only one, so "{\AA}ngstr" starts with a single A.
TEST_F(CaseConversionTest, PurifyKeepsLettersDigitsAndSpaces) {
  struct Case {
    const char* name;
    const char* s;
    const char* expected;
  };
  const Case cases[] = {
      {"hyphen and tie become spaces, punctuation and braces go",
       "Jean-Paul~Sartre: {\\AE}sop's {Fables}.", "Jean Paul Sartre AEsops Fables"},
      {"a special character with a control symbol keeps its letter", "{\\AA}ngstr{\\\"o}m",
       "Angstrom"},
      {"the two-letter names", "{\\ss}{\\oe}{\\OE}{\\ae}{\\AE}", "ssoeOEaeAE"},
      {"the one-letter names", "{\\i}{\\j}{\\aa}{\\o}{\\O}{\\l}{\\L}", "ijaoOlL"},
      {"inside a special character a hyphen and white space are dropped", "x-{\\v y-z}", "x yz"},
      {"an unknown name writes nothing", "{\\xyz}", ""},
      {"letters after a known name are kept", "{\\i j}", "ij"},
      {"accented letters and digits are kept", "\203esk\341 1984, part~2",
       "\203esk\341 1984 part 2"},
      {"a tab becomes a space and unbalanced braces are dropped", "a\tb}c{d", "a bcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_row();
    EXPECT_EQ(c.expected, purify(c.s));
    // Silence is expected even for "a<tab>b}c{d": unlike the other two built-ins, this one drops
    // unbalanced braces without a warning.
    expect_messages("");
  }
}

TEST_F(CaseConversionTest, PurifyOfANonStringPushesTheEmptyString) {
  push_integer(9);
  builtin_purify();
  EXPECT_EQ("", pop_text());
  expect_messages("9 is an integer literal, not a string,\n" + ERROR_CONTEXT);
}

// Widths are plain sums over the characters that count. "a b" is 500 + 278 + 556 = 1334, and
// "{ab}" adds 500 for each brace: 500 + 500 + 556 + 500 = 2056. The braces of a special character
// add nothing, so "{\v C}" is just the 722 of C, and "{\xyz Ab}" is 750 + 556 = 1306.
TEST_F(CaseConversionTest, WidthAddsTableWidths) {
  struct Case {
    const char* name;
    const char* s;
    int32_t expected;
    int warnings;
  };
  const Case cases[] = {
      {"plain letters", "Hello", 2250, 0},
      {"a space between letters", "a b", 1334, 0},
      {"a tie and a hyphen", "M~-", 1750, 0},
      {"a tab has no width", "\t", 0, 0},
      {"plain braces count 500 each", "{ab}", 2056, 0},
      {"the sharp s", "{\\ss}", 500, 0},
      {"an accent control symbol adds nothing, its letter counts", "{\\'e}", 444, 0},
      {"an unknown name adds nothing, the letter after it counts", "{\\v C}", 722, 0},
      {"an unknown longer name, then letters", "{\\xyz Ab}", 1306, 0},
      {"the ligatures have widths of their own", "{\\OE}{\\AE}{\\ae}{\\oe}", 3417, 0},
      {"the other names count their first letter", "{\\i}{\\j}{\\aa}{\\AA}{\\o}{\\O}{\\l}{\\L}",
       4015, 0},
      {"two control sequences in one special character", "{\\i\\j}", 584, 0},
      {"accented letters of the internal code", "\x83\xA3\xC1\xE1\x86", 2416, 0},
      {"an unmatched closing brace counts and warns", "a}b", 1556, 1},
      {"an unclosed brace counts and warns", "{ab", 1556, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_row();
    EXPECT_EQ(c.expected, width(c.s));
    // An unmatched brace is still added to the width, so "a}b" is 500 + 500 + 556 = 1556 as well
    // as being reported.
    expect_messages(c.warnings == 1 ? unbalanced_warning(c.s) : "");
  }
}

// The fallback result has the type of a normal one: an integer 0, where the two string built-ins
// push an empty string.
TEST_F(CaseConversionTest, WidthOfANonStringPushesZero) {
  push_integer(-2);
  builtin_width();
  EXPECT_EQ(0, pop_integer());
  expect_messages("-2 is an integer literal, not a string,\n" + ERROR_CONTEXT);
}

// Pins the limit from both sides: 3000 characters are accepted and give 2751000, one more ends the
// run.
TEST_F(CaseConversionTest, AStringFillsTheScratchBufferExactly) {
  EXPECT_EQ(3000 * 917, width(std::string(3000, 'M')));
  next_row();
  // The string is pooled and pushed before the call that expects an exit, so the exit can only
  // come from the built-in and not from preparing its operand.
  const StrId too_long = pooled(std::string(3001, 'M'));
  push_string(too_long);
  EXPECT_EQ(3, exit_code_of(builtin_width));
  // Looks for the message inside the terminal text instead of comparing the whole, which leaves
  // whatever is printed around it open.
  EXPECT_NE(std::string::npos,
            terminal_text().find("Sorry---you've exceeded Quillon's buffer size 3000\n"));
}

// n copies of the text.
std::string times(int n, const std::string& text) {
  std::string result;
  for (int i = 0; i < n; ++i) result += text;
  return result;
}

// The inputs are far beyond the designed 3000 characters: "ab{\ss}: c" has 10, so 3000 copies make
// 30000. The repeated pattern would show a piece lost or converted twice where the buffer has to
// grow. In the title case only the first copy keeps its A; in later copies the A follows a C and
// is lowered.
TEST_F(CaseConversionTest, UnderLargeTablesLongStringsAreConvertedWhole) {
  restart();
  // The larger tables are chosen after restart and before begin, so that the run begins with them.
  use_large_tables();
  begin();
  EXPECT_EQ(times(3000, "AB{SS}: C"), change_case(times(3000, "ab{\\ss}: c"), "u"));
  // A capital after a colon and a space keeps its case.
  EXPECT_EQ("Ab: C" + times(2999, "ab: C"), change_case(times(3000, "AB: C"), "t"));
  EXPECT_EQ(times(3000, "a bss "), purify(times(3000, "a-b{\\ss} ")));
  EXPECT_EQ(20000 * 917, width(std::string(20000, 'M')));
  expect_messages("");
}

TEST_F(CaseConversionTest, UnderLargeTablesTheScratchCapacityEndsTheRunNamingIt) {
  restart();
  use_large_tables();
  begin();
  // Lowers the ceiling for this run so that the limit is reached with a short string. The message
  // must then name 10000, which shows that it reports the capacity in force and not the designed
  // 3000.
  g_run->capacities.scratch_capacity = 10000;
  EXPECT_EQ(10000 * 917, width(std::string(10000, 'M')));
  push_string(pooled(std::string(10001, 'M')));
  EXPECT_EQ(3, exit_code_of(builtin_width));
  expect_messages(
      "Sorry---you've exceeded Quillon's buffer size 10000\n(That was a fatal error)\n");
}

// The case of the letters matters: "OE" and "ss" are names, "Oe" and "SS" are not. An empty name
// is simply not found.
TEST_F(CaseConversionTest, SpecialCharacterNamesAreFoundExactlyAsWritten) {
  struct Case {
    const char* text;
    bool found;
    // Read only when found is true; the rows of unknown names carry a filler value here.
    SpecialChar number;
  };
  const Case cases[] = {
      {"i", true, SpecialChar::i},  {"OE", true, SpecialChar::OE}, {"ss", true, SpecialChar::ss},
      {"L", true, SpecialChar::L},  {"SS", false, SpecialChar::i}, {"Oe", false, SpecialChar::i},
      {"v", false, SpecialChar::i}, {"", false, SpecialChar::i},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const auto found = find_special_char(reinterpret_cast<const uint8_t*>(text.data()), 0,
                                         static_cast<int>(text.size()));
    // Has to be an ASSERT: it leaves the test on a mismatch, so the optional is never dereferenced
    // below while it is empty.
    ASSERT_EQ(c.found, found.has_value());
    if (c.found) {
      EXPECT_EQ(c.number, *found);
    }
  }
}

// Under UTF-8 the characters without an internal code are escapes; ASCII and the national letters
// keep their designed behaviour.
class Utf8CaseConversionTest : public CaseConversionTest {
 protected:
  // The base set-up must come first, because next_row works on a run that has already begun. The
  // tests of this class then stay in that one row, so their single check for silence after the
  // loop covers the whole table.
  void SetUp() override {
    CaseConversionTest::SetUp();
    next_row(CodePage::Utf8);
  }
};

TEST_F(Utf8CaseConversionTest, ChangeCaseMapsEscapesByUnicodeUnderTheDesignedRules) {
  struct Case {
    const char* name;
    std::string s;
    const char* kind;
    std::string expected;
  };
  // A kept byte carries no letter, so it has to pass through a case change as it is.
  const std::string kept = kept_byte(0xC8);
  const Case cases[] = {
      {"title keeps the first letter and lowers the others", internal("Ωmega ΖETA"), "t",
       internal("Ωmega ζeta")},
      {"title keeps the first letter after a colon and a space", internal("Ωmega: ΑΒΓ"), "t",
       internal("Ωmega: Αβγ")},
      {"title lowers a letter right after a colon", internal("Ω:ΑΒ"), "t", internal("Ω:αβ")},
      {"upper", internal("ωmega жж ǎ"), "u", internal("ΩMEGA ЖЖ Ǎ")},
      {"lower", internal("ΩMEGA ЖЖ Ǎ"), "l", internal("ωmega жж ǎ")},
      {"national letters as designed", internal("Čapek ŠÁRKA"), "u", internal("ČAPEK ŠÁRKA")},
      {"national letters lowered", internal("ŠÁRKA Ω"), "l", internal("šárka ω")},
      {"brace groups are left alone", internal("{Ω}ω{ж}"), "u", internal("{Ω}Ω{ж}")},
      {"escapes after a control sequence are converted", internal("{\\v Ж}Ω"), "l",
       internal("{\\v ж}ω")},
      {"a special character at the start keeps its case in title", internal("{\\v Ж}ΩΩ"), "t",
       internal("{\\v Ж}ωω")},
      {"a ligature next to escapes", internal("Ω{\\OE}Ж"), "l", internal("ω{\\oe}ж")},
      {"dashes, quotes and kept bytes have no case", internal("„–“") + kept, "u",
       internal("„–“") + kept},
      {"a dotless i becomes an ASCII capital", internal("ıx"), "u", "IX"},
      {"a long s becomes an ASCII capital inside a special character", internal("{\\v ſa}b"), "u",
       "{\\v SA}B"},
      {"the Kelvin sign becomes an ASCII small letter", internal("ΩK"), "l", internal("ωk")},
      {"a capital I with a dot becomes an ASCII small letter", internal("Aİ"), "t", "Ai"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, change_case(c.s, c.kind));
  }
  expect_messages("");
}

// A combining mark shares the fate of the character before it. After q it stays; after "!" it goes
// with the "!"; after a hyphen the hyphen becomes a space and the mark is lost. Only the ASCII
// hyphen is a separator: the en dash in the first row disappears without leaving a space, and so
// does a no-break space.
TEST_F(Utf8CaseConversionTest, PurifyKeepsUnicodeLettersAndDigitsWhole) {
  struct Case {
    const char* name;
    std::string s;
    std::string expected;
  };
  const Case cases[] = {
      {"a dash between letters is dropped", internal("Ω–ω"), internal("Ωω")},
      {"quotes and a fraction are dropped", internal("„Ωmega“ 2½"), internal("Ωmega 2")},
      {"a digit of another script is kept", internal("x٣"), internal("x٣")},
      {"separators become spaces", internal("Жж-ǎ~Ǎ"), internal("Жж ǎ Ǎ")},
      {"a kept byte is dropped", "a" + kept_byte(0x41) + "b", "ab"},
      {"a no-break space is not white space", internal("a\u00A0b"), "ab"},
      {"an escape inside a special character", internal("{\\v Ж}ω"), internal("Жω")},
      {"national letters", internal("Šárka, Hrubá!"), internal("Šárka Hrubá")},
      {"a letter keeps its marks", internal("q\u0301\u0323 Č\u0323x"),
       internal("q\u0301\u0323 Č\u0323x")},
      {"other characters are dropped with their marks", internal("a!\u0301b\u00BD\u0301c"),
       internal("abc")},
      {"a separator becomes a space without its marks", internal("a-\u0301b"), internal("a b")},
      {"a mark with no base is neither letter nor digit", internal("a \u0301\u0345b"),
       internal("a b")},
      {"a letter keeps its marks inside a special character", internal("{\\v q\u0301}x"),
       internal("q\u0301x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, purify(c.s));
  }
  expect_messages("");
}

// An escape with a base letter in the table takes that letter's width, so a small a with a caron
// is 500 whatever its marks. Without such a base it counts 833, which is not the 917 of a capital
// M. A mark after a letter adds nothing, but after a blank it stands alone: "a", blank and mark
// give 500 + 278 + 833 = 1611.
TEST_F(Utf8CaseConversionTest, WidthOfAnEscapeIsThatOfItsBaseLetterOrOfM) {
  struct Case {
    const char* name;
    std::string s;
    int32_t expected;
  };
  const Case cases[] = {
      {"a small letter with a caron", internal("ǎ"), 500},
      {"a capital with a caron", internal("Ǎ"), 750},
      {"a letter with two marks", internal("Ǟ"), 750},
      {"a y with a grave", internal("ỳ"), 528},
      {"a Greek letter", internal("Ω"), 833},
      {"a Greek letter with a mark, whose base has no width", internal("ά"), 833},
      {"an en dash", internal("–"), 833},
      {"a kept byte", kept_byte(0x9A), 833},
      {"a national letter keeps its table width", internal("Ž"), 611},
      {"an escape after a control sequence", internal("{\\v Ω}"), 833},
      {"escapes in a brace group", internal("ǎ{Ω}"), 500 + 500 + 833 + 500},
      {"the marks that stay with a letter add nothing", internal("q\u0301\u0323"), 528},
      {"a national letter with a mark", internal("Č\u0323"), 722},
      {"a mark with no base is a character of its own", internal("a \u0301"), 500 + 278 + 833},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, width(c.s));
  }
  expect_messages("");
}

// Under --tex-accents a letter written with a TeX accent command is that letter for purify$.
class TexAccentsTest : public CaseConversionTest {
 protected:
  // The option is set after next_row because a new row starts with it switched off.
  void begin_with_accents(CodePage code_page) {
    next_row(code_page);
    g_run->frame.options.tex_accents = true;
  }
};

// Every character set, the seven 8-bit ones and UTF-8.
const CodePage ALL_CODE_PAGES[] = {CodePage::Cork,     CodePage::Kamenicky, CodePage::Cp852,
                                   CodePage::PcLatin2, CodePage::Iso8859_2, CodePage::Koi8Cs,
                                   CodePage::Cp1250,   CodePage::Utf8};

// Crosses accents, spellings, surroundings and character sets, so that a spelling can't work for
// one letter or at one brace level only. The accent of \'a, for example, is tried in 10 spellings
// and 3 surroundings under each set.
TEST_F(TexAccentsTest, EveryAccentInEverySpellingUnderEveryCharacterSetIsItsLetter) {
  // An accent over a letter: what purify$ gives under UTF-8 and under the 8-bit sets (the national
  // letter where there is one, the base letter otherwise), both written in UTF-8.
  struct Accented {
    const char* accent;  // the command without its backslash
    const char* base;    // a letter, or \i, \j
    const char* utf8;
    const char* eight_bit;
  };
  // Where no composed letter exists the base letter alone is expected, even under UTF-8: \v over q
  // gives a bare q and no combining mark. A dot over \i gives the ordinary i.
  const Accented letters[] = {
      {"'", "a", "á", "á"},    {"'", "E", "É", "É"},   {"'", "\\i", "í", "í"},
      {"'", "y", "ý", "ý"},    {"'", "Y", "Ý", "Ý"},   {"'", "l", "ĺ", "ĺ"},
      {"'", "L", "Ĺ", "Ĺ"},    {"'", "r", "ŕ", "ŕ"},   {"'", "R", "Ŕ", "Ŕ"},
      {"'", "o", "ó", "ó"},    {"'", "U", "Ú", "Ú"},   {"'", "n", "ń", "n"},
      {"'", "z", "ź", "z"},    {"`", "a", "à", "a"},   {"`", "E", "È", "E"},
      {"^", "o", "ô", "ô"},    {"^", "O", "Ô", "Ô"},   {"^", "a", "â", "a"},
      {"\"", "a", "ä", "ä"},   {"\"", "A", "Ä", "Ä"},  {"\"", "o", "ö", "ö"},
      {"\"", "u", "ü", "ü"},   {"\"", "U", "Ü", "Ü"},  {"\"", "e", "ë", "e"},
      {"\"", "\\i", "ï", "i"}, {"~", "n", "ñ", "n"},   {"~", "a", "ã", "a"},
      {"=", "a", "ā", "a"},    {"=", "\\i", "ī", "i"}, {".", "z", "ż", "z"},
      {".", "I", "İ", "I"},    {".", "\\i", "i", "i"}, {"u", "a", "ă", "a"},
      {"u", "G", "Ğ", "G"},    {"v", "C", "Č", "Č"},   {"v", "c", "č", "č"},
      {"v", "D", "Ď", "Ď"},    {"v", "d", "ď", "ď"},   {"v", "E", "Ě", "Ě"},
      {"v", "e", "ě", "ě"},    {"v", "N", "Ň", "Ň"},   {"v", "n", "ň", "ň"},
      {"v", "R", "Ř", "Ř"},    {"v", "r", "ř", "ř"},   {"v", "S", "Š", "Š"},
      {"v", "s", "š", "š"},    {"v", "T", "Ť", "Ť"},   {"v", "t", "ť", "ť"},
      {"v", "Z", "Ž", "Ž"},    {"v", "z", "ž", "ž"},   {"v", "L", "Ľ", "Ľ"},
      {"v", "l", "ľ", "ľ"},    {"v", "a", "ǎ", "a"},   {"v", "\\j", "ǰ", "j"},
      {"v", "q", "q", "q"},    {"H", "o", "ő", "o"},   {"H", "U", "Ű", "U"},
      {"r", "u", "ů", "ů"},    {"r", "U", "Ů", "Ů"},   {"r", "a", "å", "a"},
      {"c", "c", "ç", "c"},    {"c", "S", "Ş", "S"},   {"k", "a", "ą", "a"},
      {"k", "E", "Ę", "E"},
  };
  // The spellings, with A for the accent and L for its letter; each stands between "x" and "-y",
  // and again inside a plain brace group, where the command is outside a special character too.
  const char* const spellings[] = {
      "{\\A{L}}", "{\\A L}", "\\A{L}", "\\A L", "\\A {L}", "{\\A {L}}", "\\A{ L }", "{\\A\tL}",
  };
  // A control symbol takes its letter without a blank, a control word needs one or braces.
  const char* const symbol_spellings[] = {"\\AL", "{\\AL}"};
  // Only the first A and the first L are replaced, and the base goes in last, so a base that is
  // itself "A" or "L" is never taken for a placeholder. With "v" and "C", "{\A{L}}" becomes
  // "{\v{C}}".
  auto spelled = [](std::string spelling, const std::string& accent, const std::string& base) {
    spelling.replace(spelling.find('A'), 1, accent);
    spelling.replace(spelling.find('L'), 1, base);
    return spelling;
  };
  for (const CodePage code_page : ALL_CODE_PAGES) {
    begin_with_accents(code_page);
    for (const Accented& a : letters) {
      const std::string letter = internal(code_page == CodePage::Utf8 ? a.utf8 : a.eight_bit);
      std::vector<std::string> texts;
      for (const char* spelling : spellings) texts.push_back(spelled(spelling, a.accent, a.base));
      // True for commands made of a non-letter such as \' or \". H is tested apart because it is
      // the one capital among the commands of the table.
      const bool symbol = !(a.accent[0] >= 'a' && a.accent[0] <= 'z') && a.accent[0] != 'H';
      // A command named by a letter can't be followed directly by its base, since \vC would be
      // read as one longer name. A base such as \i is no such problem, because its backslash ends
      // the name before it.
      if (symbol || a.base[0] == '\\') {
        for (const char* spelling : symbol_spellings) {
          texts.push_back(spelled(spelling, a.accent, a.base));
        }
      }
      for (const std::string& text : texts) {
        SCOPED_TRACE(std::to_string(static_cast<int>(code_page)) + ": " + text);
        // The x and the -y around the text show that nothing next to the accent is swallowed: the
        // hyphen is still at a place where it becomes a space.
        EXPECT_EQ("x" + letter + " y", purify("x" + text + "-y"));
        EXPECT_EQ("x" + letter + " y", purify("{x" + text + "-y}"));
        // The doubled braces put the command at level 2 or deeper, where a "{" followed by a
        // backslash opens no special character.
        EXPECT_EQ("x" + letter + " y", purify("x{{" + text + "}}-y"));
      }
    }
  }
  expect_messages("");
}

// Accent commands and combining marks meet in one string here. Handling the one must not detach
// the other: a mark stays with its letter, or is dropped together with a character that is itself
// dropped.
TEST_F(TexAccentsTest, UnderUtf8ACharacterAndItsMarksStayTogether) {
  struct Case {
    const char* name;
    const char* s;
    const char* expected;
  };
  const Case cases[] = {
      {"a letter keeps its marks beside an accent", "q\u0301\\v{c}", "q\u0301č"},
      {"other characters are dropped with their marks", "!\u0301\\'a\u00BD\u0301", "á"},
      {"a separator becomes a space without its marks", "\\v{c}-\u0301b", "č b"},
      {"a letter keeps its marks inside a special character", "{\\'a q\u0301}", "áq\u0301"},
      {"a mark with no base is dropped", "\\v{c} \u0301x", "č x"},
  };
  begin_with_accents(CodePage::Utf8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(internal(c.expected), purify(internal(c.s)));
  }
  expect_messages("");
}

// Mostly about which blanks belong to the command. The blanks after \i end its name and vanish, so
// "Mart\'\i  nez" is one word, while after "\'{\i}" the brace has already ended it and the blank
// stays. In "\v C ech" the blank after C is ordinary text at level 0 and is kept, but inside a
// special character it is dropped like any other.
TEST_F(TexAccentsTest, AccentsInWordsAndSpecialCharacters) {
  struct Case {
    const char* name;
    const char* s;
    const char* expected;  // in UTF-8, the same under every character set
  };
  const Case cases[] = {
      {"accents at level 0 inside a word", "Pot\\r{u}\\v{c}ek", "Potůček"},
      {"a bare letter after a blank, the rest of the word follows", "\\v Cech", "Čech"},
      {"the rest of a special character after the accent's letter", "{\\v Cech}", "Čech"},
      {"a special character of two accents", "{\\v{C}\\v{S}}", "ČŠ"},
      {"an accent after another control sequence of a special character", "{\\em \\v{C}apek}",
       "Čapek"},
      {"a blank after the letter stays at level 0", "\\v C ech", "Č ech"},
      {"a blank after the letter is dropped inside a special character", "{\\v C ech}", "Čech"},
      {"a hyphen after the letter is dropped inside a special character", "{\\v C-x}", "Čx"},
      {"the blanks after a bare \\i belong to it", "Mart\\'\\i  nez", "Martínez"},
      {"a braced \\i", "Mart{\\'{\\i}}nez", "Martínez"},
      {"a blank after a braced letter stays", "Mart\\'{\\i} nez", "Mart\xC3\xAD nez"},
      {"mixed spellings in one word", "{\\v{C}}e\\v r{\\'\\i}k \\v{Z}\\'{a}k", "Čeřík Žák"},
      {"a national letter of the text next to an accent", "Č\\'a", "Čá"},
  };
  for (const CodePage code_page : ALL_CODE_PAGES) {
    begin_with_accents(code_page);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(static_cast<int>(code_page)) + ": " + c.name);
      // The input is converted as well as the expected text, because one row contains a national
      // letter written directly.
      EXPECT_EQ(internal(c.expected), purify(internal(c.s)));
    }
  }
  expect_messages("");
}

// When a command doesn't qualify as an accent the usual rules apply: at level 0 only its backslash
// goes and the letters of its name stay, inside a special character the name vanishes too. So
// "\v{\v{C}}" gives "v" from the outer command, whose argument is no single letter, and the
// accented letter from the inner one. In "\\'a" the second backslash already belongs to the first,
// which leaves the apostrophe as punctuation.
TEST_F(TexAccentsTest, OtherControlSequencesKeepTheirDesignedTreatment) {
  struct Case {
    const char* name;
    const char* s;
    const char* expected;
  };
  const Case cases[] = {
      {"the special-character names", "{\\ss}{\\o}{\\l}{\\aa}{\\AE}{\\i}", "ssolaAEi"},
      {"the same names outside special characters keep their letters", "\\ss \\o \\AA", "ss o AA"},
      {"an unknown name inside a special character writes nothing", "{\\relax x}", "x"},
      {"a longer name is no accent", "\\vC {\\vC}", "vC "},
      {"a name that only starts like \\i is no letter", "\\'\\im", "im"},
      {"an accent without a letter", "\\v{} \\'{} x\\^", "v  x"},
      {"an accent over two letters", "\\v{CD}", "vCD"},
      {"an accent over a digit", "\\'1", "1"},
      {"an accent over a special character", "\\v{\\ss}", "vss"},
      {"an accent over an accented letter: the inner one counts", "\\v{\\v{C}}", "vČ"},
      {"an accent over a national letter", "\\'Č {\\'Č}", "Č Č"},
      {"an accent not in the list", "\\t{oo}\\d{a}{\\b z}", "toodaz"},
      {"the second backslash of \\\\ starts no accent", "\\\\'a {\\\\'a}", "a a"},
      {"a third backslash does", "\\\\\\'a {\\\\\\'a}", "á á"},
      {"an unclosed argument", "\\v{C", "vC"},
      {"an accent at the end", "x\\v", "xv"},
  };
  for (const CodePage code_page : ALL_CODE_PAGES) {
    begin_with_accents(code_page);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(static_cast<int>(code_page)) + ": " + c.name);
      EXPECT_EQ(internal(c.expected), purify(internal(c.s)));
    }
  }
  expect_messages("");
}

// Without the option the outcome depends on the braces: "{\v{C}}apek" is a special character and
// loses the v, "\v{C}apek" is not and keeps it.
TEST_F(TexAccentsTest, WithoutTheOptionPurifyDropsTheAccents) {
  struct Case {
    const char* s;
    const char* without;
    const char* with;
  };
  const Case cases[] = {
      {"{\\v{C}}apek", "Capek", "Čapek"},
      {"\\v{C}apek", "vCapek", "Čapek"},
      {"\\v Capek", "v Capek", "Čapek"},
      {"Mart{\\'\\i}nez", "Martinez", "Martínez"},
      {"Pot\\r{u}\\v{c}ek", "Potruvcek", "Potůček"},
  };
  for (const CodePage code_page : {CodePage::Iso8859_2, CodePage::Utf8}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.s);
      // Also switches the option off again after the previous case, which ended with it on.
      next_row(code_page);
      EXPECT_EQ(internal(c.without), purify(c.s));
      begin_with_accents(code_page);
      EXPECT_EQ(internal(c.with), purify(c.s));
    }
  }
  expect_messages("");
}

// In the second group of the case change the C is in plain braces, which protect it, so only the C
// of the special character is lowered. The width leaves out \v and the outer braces: 722 for C and
// 500 for a.
TEST_F(TexAccentsTest, OtherBuiltInsKeepTheAccentCommands) {
  begin_with_accents(CodePage::Utf8);
  EXPECT_EQ("{\\v c}apek \\v{C}", change_case("{\\v C}apek \\v{C}", "l"));
  EXPECT_EQ(722 + 500, width("{\\v C}a"));
  expect_messages("");
}

// The result can't simply overwrite the text it is read from: "\'n" has 3 characters and its
// escape 5, so the writing position would overtake the reading position.
TEST_F(TexAccentsTest, AResultLongerThanItsTextIsWrittenWhole) {
  // Under UTF-8 a letter without an internal code is an escape, longer than "\'n".
  restart();
  use_large_tables();
  begin(CodePage::Utf8);
  g_run->frame.options.tex_accents = true;
  // 6000 characters become 10000, both past the designed capacity, hence the large tables.
  EXPECT_EQ(times(2000, internal("ń")), purify(times(2000, "\\'n")));
  // Longer and shorter results in turn, with text after them, within the designed capacity.
  begin_with_accents(CodePage::Utf8);
  // The letter of "\'n" grows from 3 to 5 characters and that of "{\v C}" shrinks from 6 to 1, so
  // an offset kept wrongly after either would garble the text that follows.
  EXPECT_EQ(times(100, internal("ńČa ǎx")), purify(times(100, "\\'n{\\v C}a \\v ax")));
  // 600 escapes of 5 characters make 3000, which fills the designed capacity exactly.
  EXPECT_EQ(times(600, internal("ń")), purify(times(600, "\\'n")));
  expect_messages("");
}

// The limit holds for the result as well as for the operand: the text fits exactly, and the run
// ends because its accents grow while being written.
TEST_F(TexAccentsTest, AResultPastTheScratchCapacityEndsTheRun) {
  begin_with_accents(CodePage::Utf8);
  push_string(pooled(times(1000, "\\'n")));  // 3000 characters, a result of 5000
  EXPECT_EQ(3, exit_code_of(builtin_purify));
  EXPECT_NE(std::string::npos,
            terminal_text().find("Sorry---you've exceeded Quillon's buffer size 3000\n"));
}

}  // namespace
}  // namespace varnok
