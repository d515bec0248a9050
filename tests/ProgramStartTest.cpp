// Start-up of the main window: a window that cannot be built ends the
// program with exit code 1 after the fatal-error box, without a message
// loop; a pipe whose reader has gone does not end the program.
#include "ConverterApplication.h"
#include "DialogDriver.h"
#include "ErrorBox.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

namespace {

TEST(ProgramStart, WindowThatCannotBeBuiltEndsWithExitCodeOne)
{
    MessageBoxSeen &box = ExpectMessageBoxes();
    const int exitCode = RunMainWindow(
            []() -> std::unique_ptr<QWidget> { throw std::runtime_error("no layout"); });
    StopDriving();
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(box.count, 1);
    EXPECT_EQ(box.title, ApplicationTitle());
    EXPECT_TRUE(box.text.contains("no layout"));
}

TEST(ProgramStart, ApplicationObjectIgnoresBrokenPipes)
{
    // The tests' main has made the application object.
    struct sigaction action
    {
    };
    ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_IGN);
}

} // namespace
