// GoogleTest's main for tests that build windows: the program's application
// object exists for the whole run, on Qt's offscreen platform unless the caller
// chose another (a smoke test under Xvfb does).
#include "ConverterApplication.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ConverterApplication application(argv[0]);
    return RUN_ALL_TESTS();
}
