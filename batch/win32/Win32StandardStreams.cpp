// The C run-time library of Windows opens the standard streams in text mode,
// which turns "\n" into "\r\n" on output and drops "\r" on input. The
// console takes bytes in its own code page, in which the program's UTF-8
// would show wrong letters: it is given characters instead.
#include "StandardStreams.h"

#include "AnsiText.h"
#include "WholeCharacters.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>

#include <windows.h>

namespace batch {

namespace {

// Writes UTF-8 text to a console as UTF-16; false when the console refuses.
bool WriteToConsole(HANDLE console, std::string_view utf8)
{
    const std::wstring text = WideFromUtf8(utf8);
    std::wstring_view rest = text;
    while (!rest.empty()) {
        DWORD written = 0;
        const DWORD count = rest.size() > 16384 ? 16384 : static_cast<DWORD>(rest.size());
        if (!WriteConsoleW(console, rest.data(), count, &written, nullptr) || written == 0)
            return false;
        rest.remove_prefix(written);
    }
    return true;
}

// The console a standard handle leads to, or nullptr for a file, a pipe or
// another device.
HANDLE ConsoleOf(DWORD standardHandle)
{
    const HANDLE handle = GetStdHandle(standardHandle);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode))
        return nullptr;
    // The progress bar's escape sequences, understood since Windows 10;
    // older consoles keep their mode.
    SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    return handle;
}

} // namespace

bool StandardErrorIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}

bool StandardOutputIsTerminal()
{
    return _isatty(_fileno(stdout)) != 0;
}

void UseBinaryStandardStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

void UseConsoleText()
{
    const std::pair<std::ostream *, DWORD> streams[] = {{&std::cout, STD_OUTPUT_HANDLE},
                                                        {&std::cerr, STD_ERROR_HANDLE}};
    for (const auto &[stream, standardHandle] : streams) {
        const HANDLE console = ConsoleOf(standardHandle);
        if (!console)
            continue;
        stream->flush();
        // Never destroyed: the streams are flushed at the program's exit,
        // after the destruction of any object made here.
        stream->rdbuf(new WholeCharacterBuffer(
                [console](std::string_view utf8) { return WriteToConsole(console, utf8); }));
    }
}

} // namespace batch
