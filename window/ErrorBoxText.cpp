/*
 * Appends one full stop to the message, even an empty one.
 */
#include "ErrorBoxText.h"

std::string ErrorBoxText(std::string_view message)
{
    return std::string(message) + ".";
}
