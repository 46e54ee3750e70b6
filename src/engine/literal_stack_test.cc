/*
 * Checks how many literals the stack takes before the run ends, that growth under large tables
 * loses no item, and what reaches the terminal and the log. The tests push through push_integer or
 * push_numbers, read the depth from g_run->stack.count and compare the whole text of both outputs,
 * so a stray message fails them too. A push meant to end the run goes through exit_code_of, which
 * hands back the exit code and lets the test go on.
 */
#include "engine/literal_stack.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/run.h"
#include "support/builtin_fixture.h"

namespace varnok {
namespace {

class LiteralStackTest : public BuiltinRun {
 protected:
  // A fresh run under large tables, ready to execute.
  void begin_large_tables() {
    restart();
    use_large_tables();
    begin();
  }

  // Pushes the values 0 to n - 1, every third as a function, the others as integers.
  static void push_numbers(int n) {
    for (int i = 0; i < n; ++i)
      push_literal(i, i % 3 == 0 ? LiteralType::Function : LiteralType::Integer);
  }

  void expect_both(const std::string& text) {
    EXPECT_EQ(text, terminal_text());
    EXPECT_EQ(text, log_text());
  }
};

TEST_F(LiteralStackTest, OneHundredItemsFitAndTheNextPushEndsTheRun) {
  push_numbers(100);
  EXPECT_EQ(100, g_run->stack.count);
  expect_both("");
  EXPECT_EQ(3, exit_code_of([] { push_integer(100); }));
  expect_both(
      "Sorry---you've exceeded Quillon's literal-stack size 100\n"
      "(That was a fatal error)\n");
}

TEST_F(LiteralStackTest, UnderLargeTablesTheStackGrowsAndKeepsEveryItem) {
  begin_large_tables();
  push_numbers(500);
  EXPECT_EQ(500, g_run->stack.count);
  // The last push comes back first: 499 as an integer (499 % 3 is 1), then 498 as a function.
  for (int i = 499; i >= 0; --i) {
    const Literal literal = pop_literal();
    ASSERT_EQ(i, literal.value);
    ASSERT_EQ(i % 3 == 0 ? LiteralType::Function : LiteralType::Integer, literal.type);
  }
  EXPECT_EQ(0, g_run->stack.count);
  expect_both("");
}

TEST_F(LiteralStackTest, UnderLargeTablesTheCeilingEndsTheRunNamingIt) {
  begin_large_tables();
  // Lowered after the run has begun, so that 300 pushes fill the stack and the value 300 is the
  // 301st item.
  g_run->capacities.literal_stack_capacity = 300;
  push_numbers(300);
  EXPECT_EQ(300, g_run->stack.count);
  expect_both("");
  EXPECT_EQ(3, exit_code_of([] { push_integer(300); }));
  expect_both(
      "Sorry---you've exceeded Quillon's literal-stack size 300\n"
      "(That was a fatal error)\n");
}

// The report of a stack left over names its whole depth, also past 255 items.
TEST_F(LiteralStackTest, ALeftOverStackOfManyItemsIsCountedWhole) {
  begin_large_tables();
  // Equal values keep the expected listing independent of the order in which the items are
  // printed.
  for (int i = 0; i < 300; ++i) push_integer(7);
  check_literal_stack_empty();
  std::string expected = "ptr=300, stack=\n";
  for (int i = 0; i < 300; ++i) expected += "7\n";
  expected += "---the literal stack isn't empty\n" + ERROR_CONTEXT;
  expect_both(expected);
  EXPECT_EQ(0, g_run->stack.count);
}

}  // namespace
}  // namespace varnok
