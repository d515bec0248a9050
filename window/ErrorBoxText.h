// The text of the error box that shows a failed command.
#pragma once

#include <string>
#include <string_view>

// The failure's message followed by a full stop: "Disk full.".
std::string ErrorBoxText(std::string_view message);
