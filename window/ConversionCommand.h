// The window's conversion command and its change rule, on any view.
#pragma once

#include "FormView.h"

// Converts the nine input texts into the five result texts. Empty numeric
// inputs are first filled with "0" through the view, so each filling runs
// the view's change handler before the conversion goes on. A hemisphere
// turns the sign only as the exact capital "S" or "W". Results are written
// X, Y, latitude, longitude, height, so a failure leaves the earlier ones;
// it is raised as its exception (EConvertError naming the text, or a
// floating-point failure) after the floating-point settings are restored.
void ConvertInputs(FormView &view);

// Empties the five results: they belong to the inputs they came from, so
// every change of an input runs this.
void ClearResults(FormView &view);
