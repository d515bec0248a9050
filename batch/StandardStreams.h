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

// Makes std::cout and std::cerr show the program's UTF-8 text as its
// characters where they are a console that takes characters, not bytes
// (Windows: written as UTF-16 with WriteConsoleW). A file or pipe gets the
// UTF-8 bytes, as does a POSIX terminal, which takes them as they are.
void UseConsoleText();

} // namespace batch
