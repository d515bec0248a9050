// Start-up of the main window: a window that cannot be built ends the
// program with exit code 1 after the fatal-error box, without a message
// loop.
#include "ConverterApplication.h"
#include "DialogDriver.h"
#include "ErrorBox.h"

#include <QWidget>

#include <gtest/gtest.h>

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

} // namespace
