// What the window's commands need of a window: its texts, read and written
// one field at a time. A window of any toolkit implements it over its
// controls; TextForm implements it over plain data.
#pragma once

#include "FormFields.h"

#include <string>
#include <string_view>

class FormView
{
public:
    virtual ~FormView() = default;

    virtual std::string InputText(InputField field) const = 0;
    // A text that differs from the one shown is a change of the input: the
    // view runs its change handler, which empties the results
    // (ClearResults), before it returns.
    virtual void SetInputText(InputField field, std::string_view text) = 0;

    virtual std::string ResultText(ResultField field) const = 0;
    virtual void SetResultText(ResultField field, std::string_view text) = 0;
};
