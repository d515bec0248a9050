// Prepocet: one WGS-84 position into S-JTSK, in one window.
#include "ConverterApplication.h"
#include "DecimalSeparator.h"
#include "Unit1.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!DisplayAvailable()) {
        std::fputs("Prepocet needs a graphical display, and none is set (DISPLAY or "
                   "WAYLAND_DISPLAY).\nOn a machine without one, run it under a virtual "
                   "display: xvfb-run -a Prepocet\n",
                   stderr);
        return 1;
    }
    ReadDecimalSeparatorFromSystem();
    // The program takes no command line: only its name reaches Qt.
    static char fallbackName[] = "Prepocet";
    char *programName = argc > 0 && argv[0] ? argv[0] : fallbackName;
    std::unique_ptr<ConverterApplication> application;
    {
        const StartFailureExit exitWithOneIfTheDisplayFails;
        application = std::make_unique<ConverterApplication>(programName);
    }
    return RunMainWindow([] { return std::make_unique<TForm1>(); });
}
