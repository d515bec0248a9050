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
    ConverterApplication application(argc, argv);
    return RunMainWindow([] { return std::make_unique<TForm1>(); });
}
