#include "engine/execute.h"

#include "frame/run.h"
#include "support/style_fixture.h"

namespace varnok {

namespace {

class ExecuteTest : public StyleRun {};

// What a harness uses to run styles of any kind: the steps are counted only under a limit, and
// the limit ends the process at once.
TEST_F(ExecuteTest, AStepLimitCountsEveryExecutionAndEndsTheProcessPastIt) {
  const char* style =
      "entry { title } {} {}\n"
      "read\n"
      "function {f} { #1 #2 + pop$ }\n"
      "execute {f}\n";
  EXPECT_EQ(0, run_style(style));
  EXPECT_EQ(0, g_run->execution.steps);

  restart();
  g_run->execution.step_limit = 5;  // f itself, the two literals, "+" and "pop$"
  EXPECT_EQ(0, run_style(style));
  EXPECT_EQ(5, g_run->execution.steps);
  expect_both("");

  restart();
  g_run->execution.step_limit = 4;
  EXPECT_EQ(4, run_style(style));
  EXPECT_EQ(5, g_run->execution.steps);

  restart();
  g_run->execution.step_limit = 1000;
  EXPECT_EQ(4, run_style("entry { title } {} {}\n"
                         "read\n"
                         "function {forever} { { #1 } { } while$ }\n"
                         "execute {forever}\n"));
  EXPECT_EQ(1001, g_run->execution.steps);
  expect_both("");  // no summary: the run's own end never came
}

}  // namespace

}  // namespace varnok
