// The results file: three lines in Windows-1250 with CR LF ends, the
// WGS-84 position as typed, the Bessel latitude, longitude and height, and
// the plane coordinates, all as the view shows them:
//
//   Poloha ve WGS-84  Šířka: N50°5'0''  Délka: E14°25'0''  Výška: 300 [m]
//   Poloha ve S-JTSK  Šířka: N50°5'2.812''  Délka: E14°25'3.928''  Výška: 254.9 [m]
//   Rovinné souřadnice X: 1043423.5 [m], Y: 743197.6 [m]
#pragma once

#include "FormView.h"

#include <string>

// Writes the file at path (in the system's encoding of file names) in
// thirteen statements over TextFile, each checked at once; computes and
// changes nothing. Each statement reads the texts it writes when it runs. A
// failing step raises EInOutError with its code and leaves what was sent.
void SaveResults(const FormView &view, const std::string &path);
