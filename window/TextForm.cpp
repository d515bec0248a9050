/*
 * Keeps the fields in two arrays and empties the results when an input really changes.
 */
#include "TextForm.h"

#include "ConversionCommand.h"

std::string TextForm::InputText(InputField field) const
{
    return inputs[Index(field)];
}

void TextForm::SetInputText(InputField field, std::string_view text)
{
    std::string &shown = inputs[Index(field)];
    if (shown == text)
        return;
    // Stored first, so ClearResults already sees the new input.
    shown = text;
    ClearResults(*this);
}

std::string TextForm::ResultText(ResultField field) const
{
    return results[Index(field)];
}

void TextForm::SetResultText(ResultField field, std::string_view text)
{
    results[Index(field)] = text;
}
