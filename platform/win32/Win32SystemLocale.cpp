// The system's decimal symbol on Windows: that of the system's default
// locale, as the regional settings give it.
#include "DecimalSeparator.h"

#include <windows.h>

char SystemDecimalSeparator()
{
    // Room for a symbol of up to three bytes and the terminating zero, the
    // most the regional settings let a user type.
    char symbol[4] = {};
    const int length =
            GetLocaleInfoA(GetSystemDefaultLCID(), LOCALE_SDECIMAL, symbol, sizeof symbol);
    // One character and its zero. Number texts are UTF-8 inside the
    // program, so a symbol beyond ASCII, which no locale uses, gives "." too.
    const bool single = length == 2 && static_cast<unsigned char>(symbol[0]) < 0x80;
    return single ? symbol[0] : '.';
}
