// The window's fields with no window: the texts as plain data, changed as a
// window changes them. For a command run without a toolkit (tests, fuzzing).
#pragma once

#include "FormView.h"

class TextForm : public FormView
{
public:
    std::string InputText(InputField field) const override;
    void SetInputText(InputField field, std::string_view text) override;
    std::string ResultText(ResultField field) const override;
    void SetResultText(ResultField field, std::string_view text) override;

    // All results empty: the fields of a window just opened.
    InputTexts inputs;
    ResultTexts results;
};
