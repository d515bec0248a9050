// What the program needs of its standard streams from the system.
#pragma once

namespace batch {

// Whether standard error is a terminal, where a progress bar may redraw
// itself.
bool StandardErrorIsTerminal();

// Whether standard output is a terminal, where the converted lines would
// meet the progress bar.
bool StandardOutputIsTerminal();

// Makes the standard streams pass bytes unchanged: lines end as the input
// ends them, on every system.
void UseBinaryStandardStreams();

} // namespace batch
