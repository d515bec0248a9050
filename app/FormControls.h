// The Qt controls of the form, built from its description (FormDescription.h)
// on a page of fixed size inside a scroll area: each control at its designed
// place, with its caption or items, font, hint and focus policy, named as
// the layout names it so that tests find it.
#pragma once

#include "FormDescription.h"

#include <QFont>

#include <array>

class QScrollArea;
class QWidget;

using ControlWidgets = std::array<QWidget *, kControlCount>;

// Builds the controls on a new page in scrollArea, in the order of Control,
// and sets the tab order.
ControlWidgets BuildControls(QScrollArea *scrollArea);

// The window font, which the controls without a font of their own use.
QFont WindowFont();
