#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/process.h"

namespace vyr {

/// Whether the caller is a process that runs the current test alone. Otherwise it runs the test again in a child
/// process of its own, reports the child's failure as the test's, and returns false: the caller then returns.
///
/// For the few tests whose promise spans the whole life of a process, such as the program's run and its quit, which
/// close the engine for good. The rest of their program still runs in one process, as a developer runs it.
///
///     TEST_F(Program, QuitsOnce) {
///         if (!InOwnProcess()) return;
[[nodiscard]] inline bool InOwnProcess() {
    constexpr const char* kChildVariable = "VYR_TEST_IN_OWN_PROCESS";
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    const testing::TestInfo& test = *tests.current_test_info();
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    const char* child = std::getenv(kChildVariable);
    if (tests.test_to_run_count() == 1 || (child && name == child)) return true;

    setenv(kChildVariable, name.c_str(), /*overwrite=*/1);
    Process process({"/proc/self/exe", "--gtest_filter=" + name, "--gtest_color=no"});
    unsetenv(kChildVariable);
    const int status = process.Wait();
    EXPECT_EQ(status, 0) << "in a process of its own, " << name << " says:\n" << process.Output();
    return false;
}

}  // namespace vyr
