// The one decimal separator that number texts use: the decimal symbol of the
// system's default locale if it is a single character, "." otherwise. It is
// read at start and again whenever the system announces a settings change;
// every parse and format uses the one in force at the moment of the call.
#pragma once

char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The decimal symbol of the system's default locale. On Linux that is the
// LC_NUMERIC category of the environment (LC_ALL, then LC_NUMERIC, then
// LANG); a locale that is not installed, or whose symbol is not one byte,
// gives ".".
char SystemDecimalSeparator();

// SetDecimalSeparator(SystemDecimalSeparator()).
void ReadDecimalSeparatorFromSystem();
